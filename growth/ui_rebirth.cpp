/*
 * Runs the samsara chooser as a small state machine held in pp, from the rising panel to the saved
 * choice. create loads the stored level and fills the texts; step then advances the opening, lets
 * the entries appear and, after a confirm, takes them away again before telling the mode select to
 * reload. Button presses arrive in user_event(1) with the button in i, and user_event(0) rebuilds
 * the shown strings, so it has to follow every change of level. The level is saved at the confirm
 * press, before the closing animation starts.
 */
#include "growth/ui_rebirth.h"

#include <algorithm>
#include <cmath>

#include "core/easing.h"
#include "core/message_box.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/sound.h"
#include "engine/util/numtext.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "growth/rebirth.h"
#include "hub/ui_start.h"

namespace game {

namespace {

constexpr int kSndOpen = 17, kSndTick = 6, kSndTurn = 39, kSndConfirm = 29;

// Read afresh on each call; without a stored value the limit is 1, so level 1 can be chosen from
// the start.
double saved_max() { return eng::Value(SC_INI_STR_R("game_db", "RBLVMAX", eng::Value(std::string("1")))).num(); }

std::string num(double v) { return eng::num_to_text(v); }

}  // namespace

std::string rb_hard_name(double d) {
    static const char* const kNames[] = {"-轻松-", "-正常-", "-困难-", "-噩梦-", "-深渊-"};
    // The negated range test also rejects NaN, and it runs before the cast to an index. 3 gives
    // the third name, 2.5 gives none.
    if (!(d >= 1 && d <= 5) || d != std::floor(d)) return "";
    return kNames[static_cast<int>(d) - 1];
}

void ui_rebirth::create() {
    ui_basic::create();
    block_on<ui_info>();
    if (const ui_start* s = eng::first<ui_start>()) depth = s->depth - 10;
    else depth = -4010;
    pp = kRbRise;
    level = eng::Value(SC_INI_STR_R("game_db", "RBLV", eng::Value(std::string("0")))).num();
    // Written as a negation so that NaN becomes 0 like a negative value.
    if (!(level >= 0)) level = 0;
    level = std::floor(level);
    s_ui_btn_set(*this, 0, 360, 1140, 80);
    s_ui_btn_set(*this, 1, 210, 640, 80);
    s_ui_btn_set(*this, 2, 510, 640, 80);
    btn_num = 3;
    for (std::size_t k = 0; k < 3; ++k) btn_s.set(k, 1);
    user_event(0);
}

void ui_rebirth::step() {
    ui_basic::step();
    if (pp == kRbGone) return;
    atime += 1;
    image_alpha = std::min(1.0, image_alpha + 0.05);
    if (pp == kRbRise) {
        rise = std::min(1.0, rise + 0.02);
        cy = ease_in_out_back(900, 640, rise);
        if (eng::rge(rise, 1)) {
            cy = 640;
            pp = kRbUnfold;
            SC_Sound_n(kSndOpen, 1);
            SC_Sound_n(kSndTurn, 0.8);
        }
    } else if (pp == kRbUnfold) {
        fan = std::min(1.0, fan + 0.02);
        if (eng::rge(fan, 1)) {
            pp = kRbShown;
            SC_Sound_n(kSndTurn, 1.2);
        }
    } else if (pp == kRbShown) {
        const double before = reveal;
        reveal = std::min(11.0, reveal + 0.15);
        // Ticks once per whole number passed, a little higher each time. The 1e-9 catches sums of
        // 0.15 that end just below a whole number.
        if (std::floor(reveal + 1e-9) > std::floor(before + 1e-9)) SC_Sound_n(kSndTick, 1 + 0.1 * std::floor(reveal + 1e-9));
    } else if (pp == kRbConfirmed) {
        reveal = std::max(0.0, reveal - 0.5);
        if (!eng::rgt(reveal, 0)) {
            reveal = 0;
            if (ui_start* s = eng::first<ui_start>()) s->reload_samsara();
            pp = kRbGone;
        }
    }
    // The gear turns a notch every 100 steps; the notch lands with a small overshoot.
    gear_t += 1;
    if (gear_t >= 100) {
        gear_t = 0;
        // Moves the base angle on by the 30 degrees that draw has already eased through, so the
        // gear doesn't jump when gear_t restarts.
        gear_a = std::fmod(gear_a + 30, 360);
    }
}

void ui_rebirth::user_event(int n) {
    if (n == 0) {
        const double L = level, d = get_v2s(v2s_difficulty);
        static const char* const kNames[kRbEntries] = {"领主真实%伤害", "敌人攻击", "敌人真实伤害", "玩家子弹减伤", "头目觉醒轮回",
                                                         "敌人生命",     "领主能量上限", "星星加成",   "分数加成"};
        // The order must match kNames: draw puts 0-6 on the arc and 7-8 above the centre. Level 3
        // gives 90% in the second entry and 60 in the seventh.
        const std::string values[kRbEntries] = {
            num(L) + "%", num(30 * L) + "%", num(L), "0~" + num(L) + "%*杀敌", num(L), num(30 * L) + "%", num(20 * L),
            "0~" + num(rbstar_cost(d, L)) + "%", num(2 * L) + "%"};
        for (std::size_t k = 0; k < kRbEntries; ++k) {
            text.set(k, std::string(kNames[k]));
            lv.set(k, values[k]);
        }
        hard_txt = rb_hard_name(d);
        return;
    }
    if (n != 1) return;
    const bool arrows = eng::rge(reveal, 9) && pp == kRbShown;
    switch (static_cast<int>(i)) {
        case 0:
            // Leaving kRbShown here makes a second press do nothing.
            if (pp != kRbShown) return;
            pp = kRbConfirmed;
            SC_Sound_n(kSndConfirm, 1);
            SC_Sound_n(kSndOpen, 0.8);
            SC_Sound_n(kSndClick, 1.1);
            // The inner max keeps the upper bound from falling below the lower one, which
            // std::clamp requires. Level 5 with a limit of 3 is saved as 3.
            SC_INI_STR_W("game_db", "RBLV", std::clamp(level, 0.0, std::max(0.0, saved_max())));
            break;
        case 1:
            if (!arrows || level <= 0) return;
            level -= 1;
            SC_Sound_n(kSndTick, 0.8 + 0.02 * level);
            user_event(0);
            break;
        case 2:
            if (!arrows) return;
            if (level < saved_max()) {
                level += 1;
                SC_Sound_n(kSndTick, 0.8 + 0.02 * level);
                user_event(0);
            } else {
                s_call_info(0, "需要通过当前等级轮回之后\n才能解锁更高级的哦");
            }
            break;
        default: break;
    }
}

}  // namespace game
