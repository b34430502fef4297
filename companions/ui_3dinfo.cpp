// The detail card's life: opening, input, its recycle, soul and awaken buttons, the twins'
// secret and closing. Its faces are in ui_3dinfo_faces.cpp, its drawing in ui_3dinfo_draw.cpp.
#include "core/ui_3dinfo.h"

#include <algorithm>
#include <cmath>

#include "achievements/badges.h"
#include "achievements/medal_run.h"
#include "achievements/ui_flag.h"
#include "core/digit_string.h"
#include "core/global.h"
#include "core/markup.h"
#include "core/message_box.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/sound.h"
#include "core/sys_all.h"
#include "core/ui_button.h"
#include "effects/bbg.h"
#include "core/fonts.h"
#include "effects/gain_fx.h"
#include "effects/screen_fx.h"
#include "effects/ui_bg_star.h"
#include "engine/gfx/draw.h"
#include "engine/input/input.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "equipment/attributes.h"
#include "equipment/elf_items.h"
#include "equipment/floor_shop.h"
#include "equipment/goods.h"
#include "equipment/items.h"
#include "equipment/ui_bag.h"
#include "equipment/ui_item.h"
#include "growth/awakening.h"
#include "growth/o_symbol_text.h"
#include "growth/ui_awake.h"
#include "growth/wallet.h"
#include "hub/ui_get_swipe.h"
#include "objects/player.h"
#include "objects/sys_level.h"
#include "objects/system.h"
#include "player/hero_records.h"
#include "player/hp.h"

namespace game {

namespace {

constexpr double kParked = -1000;   // buttons not offered sit outside the design space
// Ceiling on the souls held. soul_stage() limits the offered amount by it and buy_souls() trims a
// purchase that would pass it.
constexpr double kSoulCap = 3000;
// Tags written into a box, slider or picker when it opens. handle_answer() compares the returned
// tag with these to tell which question was answered.
constexpr int kAnswerRecycle = 1, kAnswerSouls = 2, kAnswerOutfit = 3;
constexpr double kButtonRadius = 60;
// The card's own depth when the opener sets none: in front of the hub's bars and panels,
// behind the message boxes.
constexpr double kCardDepth = -9000;
// Stars are made with depths around this one: the far ones above it, the near ones below.
constexpr double kStarPivot = -2480;

std::string num(double v) { return eng::num_to_text(v); }
std::size_t at(double k) { return static_cast<std::size_t>(k); }

const sys_ALL* app() { return eng::first<sys_ALL>(); }

// Folds the stored setting to 0 or 1; a setting not yet saved reads as 0, the side-by-side layout.
double saved_layout() { return SC_INI_R("game_db", "infost", 0) > 0 ? 1 : 0; }

// The gold a recycled treasure pays: a fifth of its shop price, raised by the imprint.
double recycle_gold(double treasure) {
    // Both steps round down: a price of 103 gives 20, and an imprint of 15 adds floor(20 * 15 /
    // 100) = 3, so 23 is paid.
    double n = std::floor(s_getcost(8, treasure, 0).num() / 5);
    const double v = ako_symbol(13);
    if (v > 0) n += std::floor(n * v / 100);
    return n;
}

}  // namespace

void ui_3dinfo::create() {
    // Every opener sets it; this draw must not move the game's seeded stream.
    type = scenery_rng().irand2(1, 35);
    // Starts invisible; step() raises it by 0.1 a step once the faces are ready, and input waits
    // until it reaches 1.
    image_alpha = 0;
    image_speed = 0;   // the figure's frame is the faces' choice
    pp = 0;
    depth = kCardDepth;
    if (const sys_ALL* a = app()) {
        tilt_x = a->tilt_x;
        tilt_y = a->tilt_y;
        ui_ani = a->G_TILT;
    }
    // All five begin parked. place_buttons() and soul_stage() move the offered ones into view,
    // while the hit test and the drawing skip the rest.
    for (std::size_t k = 0; k < 5; ++k) {
        btn_x.set(k, kParked);
        btn_y.set(k, kParked);
        btn_area.set(k, kButtonRadius);
        btn_s.set(k, 1);
        btn_text.set(k, std::string());
    }
    btn_text.set(0, std::string("回收"));
    btn_text.set(3, std::string("切换显示"));
    btn_text.set(4, std::string("觉醒"));
    // Icon frames of the round button sheet: recycle, count, buy, switch, awaken.
    btn_type.set(0, 6);
    btn_type.set(1, 9);
    btn_type.set(2, 4);
    btn_type.set(3, 12);
    btn_type.set(4, 14);
    infost = saved_layout();
    show_type = infost == 0 ? 0 : 2;
    cc.set(0, 0xFFFFFF);
    // Chooses the rule in input_open(): 0 lets any open message box block the card, 1 lets just
    // the box this card last opened do so.
    info_filter = eng::exists<sys_level>() ? 1 : 0;
    myid = static_cast<double>(id());
    // The tip must be measured in the font and at the 0.6 scale it is later drawn with, or its
    // backing plate would not fit. The caller's font is put back afterwards.
    const int font = eng::draw_get_font();
    eng::draw_set_font(fx_text_font());
    tip_w = measure_text_custom(kTiltTip, 0.6).width;
    eng::draw_set_font(font);
    // Building waits for the alarm, because the opener fills in the card's kind and type after
    // create() has run.
    alarms[1] = 1;
}

void ui_3dinfo::alarm(int n) {
    if (n != 1) return;
    // A hero's faces sit 80 higher, and in the stacked layout the extra 350 moves them down the
    // screen. switch_view() must apply the same 350.
    if (ishero == 1) {
        info_y = -80;
        fix_y2 = infost == 0 ? 0 : 350;
    }
    build_faces();
    const int stars = 10 + (app() && app()->hit_ef > 0 ? 100 : 0);
    for (int k = 0; k < stars; ++k) {
        // A star made at depth -2380 on a card at -9000 ends at -8900, still 100 behind the card.
        ui_bg_star* s = eng::instance_create<ui_bg_star>(0, 0);
        s->image_blend = cc.num(0);
        // Far stars stay behind the card and near ones in front, whatever depth it was given.
        s->depth += depth - kStarPivot;
    }
    place_buttons();
}

// Runs on opening and again after a soul purchase, so the old pictures are released first. It may
// be called at any time after the opener's fields are set.
void ui_3dinfo::build_faces() {
    if (surf_spr1 >= 0) free_face(surf_spr1);
    if (surf_spr2 >= 0) free_face(surf_spr2);
    // The builders measure and break their lines in the font the faces are painted in.
    const int font = eng::draw_get_font();
    eng::draw_set_font(fx_text_font());
    // The order decides when several flags are set: istype 2 and 1 win over the iself, ishero,
    // isitem and isboss flags. The values 9 and 10 that twins_secret() sets match neither, so such
    // a card still gets its hero faces.
    if (istype == 2) ui_3dinfo_pet_ini(*this);
    else if (istype == 1) ui_3dinfo_spelf_ini(*this);
    else if (iself == 1) ui_3dinfo_elf_ini(*this);
    else if (ishero == 1) ui_3dinfo_hero_ini(*this);
    else if (isitem == 1) ui_3dinfo_item_ini(*this);
    else if (isboss == 1) ui_3dinfo_boss_ini(*this);
    else ui_3dinfo_out_ini(*this);
    eng::draw_set_font(font);
    paint_faces();
    // Set last, since step(), draw() and input_open() all hold back until then.
    built = 1;
}

bool ui_3dinfo::faces_ready() const { return built > 0; }

void ui_3dinfo::place_buttons() {
    if (_delete > 0) s_ui_btn_set(*this, 0, 360, 1150, kButtonRadius);
    if (istype != 1) s_ui_btn_set(*this, 3, 100, 1150, kButtonRadius);
    if (sp_type == 1) soul_stage();
    if (sp_type == 2 || sp_type == 3) s_ui_btn_set(*this, 4, 620, 1150, kButtonRadius);
}

// Works out the offer from the saved count, both on opening and after a purchase. With no souls
// held it clears sp_type, which also keeps the exchange panel from being drawn.
void ui_3dinfo::soul_stage() {
    const double have = hero_soul_num();
    if (have <= 0) {
        sp_type = 0;
        return;
    }
    const double bought = SC_INI_R("game_db", "buy_soul", 0);
    buy_soul_now = 0;
    // The smaller of what the stage has left and what fits under the cap, not below 0: 200 left
    // with 2900 held offers 100.
    buy_soul_max = std::max(0.0, std::min(hero_soul_next(bought), kSoulCap - have));
    buy_soul_cost = hero_soul_cost(bought);
    s_ui_btn_set(*this, 1, 120, 250, kButtonRadius);
    s_ui_btn_set(*this, 2, 600, 250, kButtonRadius);
    btn_text.set(1, std::string("选择数量"));
    btn_text.set(2, std::string("购买灵魂"));
}

// ---- step -------------------------------------------------------------------------------

void ui_3dinfo::step() {
    if (const sys_ALL* a = app()) {
        tilt_x = a->tilt_x;
        tilt_y = a->tilt_y;
    }
    twins_secret();
    // The awakening screen over the card takes the back key for itself.
    if (eng::back_pressed() && pp != 9 && !eng::exists<ui_awake>()) start_closing(0.6);
    // The fade takes about ten steps. Repeated subtraction of 0.1 can leave a tiny positive
    // remainder, hence the comparison with 1e-9 and not 0. Returning here keeps a closing card
    // from taking input or answers.
    if (pp == 9) {
        image_alpha -= 0.1;
        if (image_alpha <= 1e-9) eng::instance_destroy(*this);
        return;
    }
    if (!faces_ready()) return;
    if (image_alpha < 1) image_alpha = std::min(1.0, image_alpha + 0.1);
    take_input();
    handle_answer();
}

// Counts sideways swings of the device on card 9 and changes the figures at 10, 100 and 666. On
// the pet card, secret is instead the pose that draw_floor_and_figure() passes on.
void ui_3dinfo::twins_secret() {
    if (type != 9) return;
    if (istype == 2) {
        secret = ui_ani == 1 && tilt_y > 0 ? tilt_y * 2 : 0;
        return;
    }
    if (ishero < 1 || istype == 1) return;
    // An even count waits for the tilt to be below 0.2 and an odd one for it to be above, so
    // holding the device still adds one at most and a full swing adds two.
    const bool odd = std::fmod(secret, 2) == 1;
    if (odd ? tilt_x > 0.2 : tilt_x < 0.2) secret += 1;
    // Stepping on to 11 keeps the swap from repeating on the next step. The new count is odd like
    // the one before 10, so the alternation goes on; 101 and 667 do the same for their stages.
    if (secret == 10) {
        ac_aac(*this, 173);
        secret = 11;
        std::swap(sprb, sprb2);
        std::swap(sprh, sprh2);
    } else if (secret == 100) {
        ac_aac(*this, 174);
        secret = 101;
        std::swap(sprb, sprb2);   // the brother back, his sister beside him
        std::swap(sprh, sprh2);
        istype = 9;
    } else if (secret == 666) {
        ac_aac(*this, 175);
        secret = 667;
        istype = 10;
    }
}

// Shared by take_input() and handle_answer(), so neither presses nor answers are taken while the
// card fades or one of these screens holds it.
bool ui_3dinfo::input_open() const {
    if (info_filter == 0 && eng::exists<ui_info>()) return false;
    if (info_filter == 1 && ui_call >= 0 && eng::find(ui_call)) return false;
    if (image_alpha < 1 || pp == 9) return false;
    if (eng::exists<ui_get_swipe>() || eng::exists<ui_awake>()) return false;
    if (sp_type == 3 && (eng::exists<ui_flag>() || eng::exists<ui_info>())) return false;
    return faces_ready();
}

// A press picks a button and a release on that same button fires it; sliding off before letting go
// cancels. A press that hits no button closes the card.
void ui_3dinfo::take_input() {
    if (!input_open()) return;
    const DesignMap m = DesignMap::now();
    if (pointer_pressed()) {
        btnid = -1;
        const double mx = pointer_room_x(m), my = pointer_room_y(m);
        // There is no break, so where two buttons overlap the higher index wins.
        for (int k = 0; k < 5; ++k)
            if (btn_x.num(at(k)) != kParked && ui_btn_hit(*this, k, mx, my, m)) btnid = k;
        if (btnid >= 0) {
            btn_s.set(at(btnid), 1.1);
        } else {
            start_closing(0.6);
            return;
        }
    }
    if (pointer_released()) {
        const int b = static_cast<int>(btnid);
        if (b >= 0 && ui_btn_hit(*this, b, pointer_room_x(m), pointer_room_y(m), m)) {
            // The index travels in the member i, which buy_souls() reads as well to tell the
            // amount button from the buy button.
            i = b;
            user_event(1);
        }
        btnid = -1;
        for (std::size_t k = 0; k < 5; ++k) btn_s.set(k, 1);
    }
}

void ui_3dinfo::user_event(int n) {
    if (n != 1) return;
    switch (static_cast<int>(i)) {
        case 0: recycle_ask(); break;
        case 1: case 2: buy_souls(); break;
        case 3: switch_view(); break;
        case 4: awaken(); break;
        default: break;
    }
}

void ui_3dinfo::handle_answer() {
    if (!input_open()) return;
    const auto taken = take_answer(*this);
    if (!taken) return;
    const auto [id_now, answer] = *taken;
    if (id_now == kAnswerRecycle && answer == 1) {
        recycle_do();
    } else if (id_now == kAnswerSouls) {
        // The slider answers with a fraction of the maximum: 0.5 of 75 gives floor(37.5) = 37
        // souls.
        buy_soul_now = std::min(std::floor(answer * buy_soul_max), buy_soul_max);
    } else if (id_now == kAnswerOutfit && answer > 0) {
        open_awakening(answer);
    }
}

// Begins the fade that step() finishes. A second call does nothing, so the sound plays once and
// the stars are told once.
void ui_3dinfo::start_closing(double pitch) {
    if (pp == 9) return;
    pp = 9;
    SC_Sound_n(kSndClick, pitch);
    eng::with<ui_bg_star>([](ui_bg_star& s) { s.pp = 9; });
    if (isitem == 1 && type == 63) imprint_lines_end();
}

// ---- recycle ----------------------------------------------------------------------------

void ui_3dinfo::recycle_ask() {
    if (_delete <= 0) return;
    std::string text;
    // The amounts shown come from elf_delete() and recycle_gold(), which recycle_do() pays by too.
    // Change them together, or the question will promise a different sum.
    if (iself == 1) text = "是否回收1个精灵？#(可以获得[" + num(elf_delete(type)) + "]星辉)";
    else text = "是否回收宝物？#(可以获得[" + num(recycle_gold(type)) + "]金币)";
    ui_info* box = s_call_info(1, text);
    box->depth = depth - 1;
    box->myid = myid;
    box->my_back_id = kAnswerRecycle;
    // Remembered so that input_open() can look the box up by its id and stay shut while it exists.
    ui_call = static_cast<double>(box->id());
}

void ui_3dinfo::recycle_do() {
    // The card starts to fade first, and the exchange below takes effect at once without waiting
    // for the fade.
    start_closing(1.1);
    system* s = eng::first<system>();
    if (isitem == 1 && type == 80 && _delete == 8 && s && !eng::exists<player>()) {
        // Sold by the run controller once the pause has let the hero go.
        eng::with<ui_bag>([](ui_bag& b) { eng::instance_destroy(b); });
        eng::with<ui_item>([](ui_item& b) { eng::instance_destroy(b); });
        // The event is stored before game_pause_com() is called, and the player is looked up after
        // it. The early return leaves out the ordinary sale and payment below.
        s->back_event_type = 80;
        s->back_event_state = 1;
        game_pause_com(*s);
        if (player* p = eng::first<player>()) s_set_atr(*p, 1);
        return;
    }
    if (iself == 1) {
        if (s) {
            const double held = get_str_i(s->elf, type);
            // The count is checked again at this point, so with none held nothing is paid and the
            // count cannot fall below 0.
            if (type >= 1 && held > 0) {
                s->elf = set_str_i(s->elf, held - 1, type);
                set_v2s(v2s_star_glow, get_v2s(v2s_star_glow) + elf_delete(type));
                if (get_v2s(v2s_star_glow) > 19) ac_player(*this, 0, 147, 2, -99);
                eng::with<ui_bag>([](ui_bag& b) { b.elf_num = "X " + num(get_v2s(v2s_star_glow)); });
                eng::with<sys_choose>([](sys_choose& c) { c.user_event(5); });
            }
        }
    } else {
        // Worked out before sell_item(), so nothing the sale changes can alter the sum.
        const double n = recycle_gold(type);
        sell_item(*this, type);
        set_v2s(v2s_coins, get_v2s(v2s_coins) + n);
        if (player* p = eng::first<player>()) {
            p->evo_29_count2 += n;
            if (global.g_hero == 7) {
                // The counter is raised before it is used: from 2 it becomes 3, and q_pcure()
                // receives 3 times ability 7.
                p->item_sp.set(39, p->item_sp.num(39) + 1);
                q_pcure(p, p->item_sp.num(39) * p->ability.num(7));
            }
        }
    }
    eng::with<ui_bag>([](ui_bag& b) { b.alarms[ui_bag::kRebuildAlarm] = 1; });
}

// ---- souls ------------------------------------------------------------------------------

void ui_3dinfo::buy_souls() {
    const double have = hero_soul_num();
    if (have >= kSoulCap) {
        ui_call = static_cast<double>(s_call_info(0, "已经收集足够多的灵魂了")->id());
        return;
    }
    const DesignMap m = DesignMap::now();
    if (i == 1) {
        // Besides ending a used-up stage, this keeps the slider's starting fraction below from
        // dividing by 0.
        if (buy_soul_max <= 0) return;
        buy_soul_now = std::min(buy_soul_now, buy_soul_max);
        ui_get_swipe* slider = eng::instance_create<ui_get_swipe>(pointer_room_x(m), pointer_room_y(m));
        slider->depth = depth - 1;
        slider->type = 2;
        slider->maximum = buy_soul_max;
        slider->value = buy_soul_now / buy_soul_max;
        slider->call_id = kAnswerSouls;
        slider->myid = myid;
        return;
    }
    const double b = SC_INI_R("game_db", "buy_soul", 0);
    const double p = hero_soul_cost(b);
    double n = buy_soul_now;
    if (n <= 0) return;
    // Trimmed to the stage's remainder, then to the cap: with 2950 held, a choice of 80 becomes
    // 50. The total is taken after both cuts, so only the souls granted are charged.
    n = std::min(n, hero_soul_next(b));
    if (have + n > kSoulCap) {
        n = kSoulCap - have;
        ui_call = static_cast<double>(s_call_info(0, "因为灵魂已经溢出#所以返还了部分星星")->id());
    }
    const double total = n * p;
    // Turns the pointer's room position back into design units, which the effects take as their
    // target.
    const double tx = (pointer_room_x(m) - m.vx) / m.sxs, ty = (pointer_room_y(m) - m.vy - m.fix_y) / m.sys;
    if (get_v2s(v2s_star_wallet) >= total) {
        set_star(-total);
        // The new count must be saved before soul_stage() runs, as that reads it back for the next
        // offer. It also resets the chosen amount to 0, so a second tap on buy does nothing.
        SC_INI_W("game_db", "buy_soul", b + n);
        build_faces();
        soul_stage();
        ef_cost* star = eng::instance_create<ef_cost>(360, -50);
        star->tx = tx;
        star->ty = ty;
        SC_Sound_n(kSndClick, 1.1);
    } else {
        ef_cancel(tx, ty);
        ui_call = static_cast<double>(s_call_info(0, "星星不足")->id());
    }
}

// ---- view and awakening -----------------------------------------------------------------

void ui_3dinfo::switch_view() {
    infost = infost == 0 ? 1 : 0;
    SC_INI_W("game_db", "infost", infost);
    SC_Sound_n(kSndClick, 1.1);
    // With istype 1 the choice is stored but the faces on screen stay as they are.
    if (istype == 1) return;
    show_type = infost == 0 ? 0 : 2;
    if (ishero >= 1) fix_y2 = infost == 0 ? 0 : 350;
}

void ui_3dinfo::awaken() {
    if (SC_INI_R("game_db", "canbe_use12", 0) <= 0) {
        s_call_info(0, "需要先激活[天蝎座]的星座宝物");
        return;
    }
    if (sp_type == 2) {
        // sp_type 2 opens the screen for this card's own type. With sp_type 3 the picker comes
        // first, and its answer reaches open_awakening() through handle_answer().
        open_awakening(type);
    } else if (sp_type == 3) {
        ui_flag* picker = eng::instance_create<ui_flag>(0, 0);
        picker->type = 5;
        picker->sp_type = 5;
        picker->depth = depth - 2;
        picker->myid = myid;
        picker->my_back_id = kAnswerOutfit;
        picker->user_event(2);   // fills its list of outfits
    }
}

void ui_3dinfo::open_awakening(double outfit) { ui_awake_open(outfit, depth - 2); }

// ---- end --------------------------------------------------------------------------------

void ui_3dinfo::destroy() {
    // The card owns both pictures. free_face() skips an id of -1, so closing before the faces were
    // built works too.
    free_face(surf_spr1);
    free_face(surf_spr2);
    surf_spr1 = surf_spr2 = -1;
    if (isitem == 1 && type == 63) imprint_lines_clear();
}

// Hands out the lean from the card's last draw, each axis within -1 to 1, or 0 when no card is
// open.
void card_tilt(double& tx, double& ty) {
    tx = ty = 0;
    eng::with<ui_3dinfo>([&](const ui_3dinfo& card) {
        tx = card.vx;
        ty = card.vy;
    });
}

}  // namespace game
