/*
 * Loads the shown hero into the theatre and answers the hero page's buttons. The shared state is
 * `sys_level`: `hero_id` and `ability_type` pick what is shown, and `rest_hero_spr` refills the
 * levels, prices, caps, lock and treasure from them. Code that changes either field must therefore
 * call `rest_hero_spr` before those values are used again. Purchases are judged on the loaded
 * values, written to the store, and then loaded again. Unlocking takes two steps: a question box
 * here, then `hero_unlock` to take the payment.
 */
#include "hub/theatre_heroes.h"

#include <cmath>
#include <string>

#include "achievements/badges.h"
#include "achievements/o_ac.h"
#include "core/ui_3dinfo.h"
#include "companions/ui_elf.h"
#include "core/global.h"
#include "core/heroes.h"
#include "core/hub_font.h"
#include "core/message_box.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/sound.h"
#include "core/ui_button.h"
#include "core/utility.h"
#include "effects/effects.h"
#include "effects/gain_fx.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "engine/util/utf8.h"
#include "engine/world/world.h"
#include "hub/obj_nova.h"
#include "objects/sys_level.h"
#include "player/hero_records.h"

namespace game {

namespace {

// Per-hero save keys are a stem followed by the hero's number. Changing a stem, or how the number
// is written, would lose touch with values already saved.
std::string key_of(const char* stem, double hero) { return stem + eng::num_to_text(hero); }

// Each hero owns four consecutive ids, and the temple set starts at 60. Hero 3, slot 2 is 14 in
// the base set and 74 in the temple set. Hero 12's last base id is 51, so the two sets do not
// meet.
double talent_id(const sys_level& lv, int slot) {
    return (lv.ability_type == 1 ? 60 : 0) + 4 * lv.hero_id + slot;
}

void say_talents(const sys_level& lv) { nova_talk(600, get_hero_ablity_info(lv.hero_id)); }

// Breaks the description into lines 600 pixels wide in the text font at the panel's scale.
std::string broken_lines(const std::string& text) {
    std::string out, line;
    for (std::size_t k = 0; k < eng::utf8_length(text); ++k) {
        const std::string ch = eng::utf8_substr(text, k, 1);
        // The width is tested with the next character included, so the character that would
        // overflow starts the new line. At scale 0.8 the limit equals 750 unscaled units. The
        // empty-line test lets one over-wide character stand alone instead of producing a blank
        // line.
        if (!line.empty() && eng::string_width(line + ch) * kHeroDetailScale > 600) {
            out += line + "\n";
            line.clear();
        }
        line += ch;
    }
    return out + line;
}

}  // namespace

// Slots outside 0-3 give an empty string instead of reading past the table.
const char* talent_element_name(int slot) {
    static const char* names[] = {"地", "火", "风", "水"};
    return slot >= 0 && slot < 4 ? names[slot] : "";
}

void rest_hero_spr(sys_level& lv) {
    const double h = lv.hero_id;
    get_hero_spr(lv, h);
    lv.spr_hero_item = 50 + h;
    // The font has to be chosen before `broken_lines` measures, or the breaks would be worked out
    // for whichever font was last in use.
    use_text_font();
    lv.hero_detail_str = broken_lines(get_hero_detail(h));
    bool full = true;
    for (int k = 0; k < 4; ++k) {
        const auto kk = static_cast<std::size_t>(k);
        const double level = s_get_ability(talent_id(lv, k));
        lv.ability.set(kk, level);
        if (lv.ability_type == 1) {
            // Temple talents all price on curve 3, while base talents use the hero's own curve.
            // The purchase code in `hero_button` picks the curve in the same way.
            lv.cost.set(kk, s_getAbilityCost(3, level));
            // Slots count from 0 but elements from 1. An element value of 2 caps the talent at 10,
            // so level 9 can still rise and level 10 cannot.
            lv.a_max.set(kk, 5 * hero_get_ele(h, k + 1));
            lv.a_can.set(kk, level < lv.a_max.num(kk) ? 1.0 : 0.0);
        } else {
            // The caps belong to the temple set; the base set leaves them as they were.
            lv.cost.set(kk, s_getAbilityCost(get_hero_ability_type(h), level));
        }
        full = full && level >= kTalentMaxLevel;
    }
    // A hero with no saved entry counts as locked.
    lv.hero_islock = SC_INI_R(kSaveSection, key_of("hero_islock", h), 1);
    // -1 means the treasure is not earned yet, 0 earned but not worn, 1 worn.
    lv.canbe_use = SC_INI_R(kSaveSection, key_of("canbe_use", h), -1);
    // Granted from -1 alone, so reloading a hero whose treasure is worn does not take it off.
    if (lv.canbe_use == -1 && full) {
        lv.canbe_use = 0;
        SC_INI_W(kSaveSection, key_of("canbe_use", h), 0);
    }
    lv.atime5 = 0;
}

void hero_button(sys_level& lv, int button) {
    // The panel's own buttons answer only while it is open.
    if (button >= kBtnTalent0 && button <= kBtnElfScreen && lv.show_ability == 0) return;
    switch (button) {
        case kBtnHeroPrev:
        case kBtnHeroNext: {
            SC_Sound_n(kSndClick, 1.1);
            const double was = lv.hero_id;
            const bool down = button == kBtnHeroPrev;
            // Browsing wraps over heroes 0-12: back from 0 gives 12, and forward from 12 gives 0.
            lv.hero_id = down ? (was <= 0 ? 12 : was - 1) : (was >= 12 ? 0 : was + 1);
            // Restarts the wheel's turn. Leaving hero 0 starts it from a fixed angle, 330 going
            // back and 0 going forward; stepping back from 1 to 0 keeps the earlier start angle.
            lv.hero_time = 0;
            // The wheel turns from where it stands, except around hero 0.
            if (down && was == 0) lv.hero_angle_old = 330;
            else if (!down && was == 0) lv.hero_angle_old = 0;
            else if (!(down && lv.hero_id == 0)) lv.hero_angle_old = lv.hero_angle;
            rest_hero_spr(lv);
            if (lv.show_ability == 1) say_talents(lv);
            break;
        }
        case kBtnHeroChoose:
            if (lv.hero_islock == 1) {
                ui_info* box = s_call_info(5, "\n星星解锁:" + eng::num_to_text(get_hero_cost(0, lv.hero_id)) + "\n是否解锁该英雄？");
                box->text_title = "解锁英雄：" + get_hero_name(lv.hero_id);
                box->btntext.set(0, std::string("星星解锁"));
                box->btntext.set(1, std::string("稍后解锁"));
                box->myid = lv.id();
                // Marks the box as the unlock question. Nothing is paid here; `hero_unlock` does
                // that.
                box->my_back_id = 10;
            } else if (global.g_hero != lv.hero_id) {
                SC_Sound_n(76, 1.2);
                // The choice goes to both the running game and the save. Pressing the button for
                // the hero already chosen skips this whole branch.
                global.g_hero = lv.hero_id;
                SC_INI_W(kSaveSection, "g_hero", lv.hero_id);
                const ParticleHandles& p = parts();
                q_ppc(p._p_ui, 360, 2200, p._p_title, 12);
                q_ppc(p._p_ui, 360, 2200, p._p_circle_t, 2);
            }
            break;
        case kBtnTalentPanel:
            SC_Sound_n(kSndClick, 1.1);
            lv.atime5 = 0;
            lv.show_ability = lv.show_ability == 1 ? 0 : 1;
            if (lv.show_ability == 1) say_talents(lv);
            break;
        case kBtnHeroItem: {
            // The hero's full-talent treasure on the detail card.
            ui_3dinfo* card = eng::instance_create<ui_3dinfo>(0, 0);
            // Hero 8 gives 51 + 8 = 59, the value tested below, so the offset and that test must
            // change together.
            card->type = 51 + lv.hero_id;
            card->isitem = 1;
            // Hero 8's treasure powers up with souls, so its card sells them.
            if (card->type == 59) card->sp_type = 1;
            card->depth = lv.depth - 5000;
            SC_Sound_n(kSndClick, 1.1);
            break;
        }
        case kBtnHeroCard: {
            // The hero's constellation skill on the detail card.
            ui_3dinfo* card = eng::instance_create<ui_3dinfo>(0, 0);
            card->type = lv.hero_id;
            // Here `type` is the bare hero number; this flag, in place of `isitem`, marks the card
            // as a hero's.
            card->ishero = 1;
            card->depth = lv.depth - 5000;
            SC_Sound_n(kSndClick, 1.1);
            break;
        }
        case kBtnElfScreen: {
            if (lv.show_pet <= 0) break;
            if (lv.hero_id >= 13) {
                s_call_info(0, "暂未开放");
                break;
            }
            ui_elf* pet = eng::instance_create<ui_elf>(0, 0);
            pet->type = lv.hero_id;
            pet->mtype = 0;
            pet->depth = -5000;
            SC_Sound_n(kSndClick, 1.1);
            break;
        }
        case kBtnWear: {
            // An unearned treasure (-1) cannot be worn, so the lines below deal with 0 and 1
            // alone.
            if (lv.canbe_use < 0) break;
            if (lv.canbe_use == 0) {
                lv.canbe_use = 1;
                ac_player(lv, 2, 137 + lv.hero_id, 1);
                const double souls = hero_soul_num();
                // Both tests are strict: 99 souls bring neither deed, 100 bring the first, and
                // 1000 bring both.
                if (souls > 99) ac_player(lv, 0, 145, 2);
                if (souls > 999) ac_player(lv, 0, 145, 8);
                // The theatre's deeds are written at once: no run save point follows.
                ac_confirm_all();
            } else {
                lv.canbe_use = 0;
            }
            SC_Sound_n(kSndClick, 1.1);
            SC_INI_W(kSaveSection, key_of("canbe_use", lv.hero_id), lv.canbe_use);
            if (lv.hero_id == 10) {
                // Hero 10's pet follows the treasure: shown while worn, hidden once it is taken
                // off.
                lv.show_pet = lv.canbe_use;
                const ParticleHandles& p = parts();
                q_ppc(p._p_ui, lv.btn_x.num(30), lv.btn_y.num(30), p._p_recycle, 30);
                q_ppc(p._p_ui, lv.btn_x.num(30), lv.btn_y.num(30), p._p_star_bomb, 10);
                c_ef_circle(lv.btn_x.num(30), lv.btn_y.num(30), 1, eng::c_white);
                SC_Sound_n(41, lv.canbe_use == 1 ? 1.3 : 0.7);
            }
            break;
        }
        case kBtnTalentKind:
            SC_Sound_n(kSndClick, 1.1);
            lv.ability_type = lv.ability_type == 1 ? 0 : 1;
            // The reload comes after the flip because talent ids, prices and caps all depend on
            // `ability_type`.
            rest_hero_spr(lv);
            say_talents(lv);
            break;
        default:
            if (button >= kBtnTalent0 && button < kBtnTalent0 + 4) {
                const int k = button - kBtnTalent0;
                const auto kk = static_cast<std::size_t>(k);
                // 1.
                if (lv.hero_islock == 1) {
                    s_call_info(0, "该英雄未解锁！\n请先点击英雄下方解锁按钮");
                    return;
                }
                const double level = lv.ability.num(kk);
                // 2. A temple talent held back by its temple.
                if (lv.ability_type == 1 && lv.a_can.num(kk) == 0) {
                    const std::string e = talent_element_name(k);
                    // Three reasons for a refusal: already at the top level, no temple level yet,
                    // or the cap reached so far is used up.
                    if (level >= kTalentMaxLevel) s_call_info(0, "你的能力已经升满啦!");
                    else if (level == 0) s_call_info(0, "需要使用该英雄通过\n[" + e + "之神殿]\n才可以升级该天赋");
                    else s_call_info(0, "需要使用该英雄通过\n更高难度的[" + e + "之神殿]\n才可以继续升级该天赋");
                    return;
                }
                // 3-4.
                const double price = lv.cost.num(kk);
                // A wallet that holds exactly the price is enough.
                if (level < kTalentMaxLevel && get_v2s(v2s_star_wallet) >= price) {
                    SC_Sound_n(77, 1);
                    lv.ability.set(kk, level + 1);
                    lv.pay(price);
                    const DesignMap m = DesignMap::now();
                    ef_create_cost(pointer_room_x(m), pointer_room_y(m));
                    const double curve = lv.ability_type == 1 ? 3 : get_hero_ability_type(lv.hero_id);
                    lv.cost.set(kk, s_getAbilityCost(curve, level + 1));
                    // Must be written before the reload below, which reads levels from the store
                    // and would otherwise bring the old level back.
                    s_set_ability(talent_id(lv, k), level + 1);
                } else if (level >= kTalentMaxLevel) {
                    s_call_info(0, "你的能力已经升满啦!");
                } else {
                    // Event 6 takes no argument, so the pressed button's number is left in `lv.i`
                    // before the call.
                    lv.i = button;
                    lv.user_event(6);
                }
                // 5. The treasure is earned once the fourth talent is full.
                rest_hero_spr(lv);
            }
            break;
    }
}

// The price and the wallet are checked again at the time of the answer, for the hero shown then.
// If the stars do not suffice, the lock, save and wallet stay as they were.
void hero_unlock(sys_level& lv) {
    const double price = get_hero_cost(0, lv.hero_id);
    if (!lv.can_pay(price)) return;
    lv.hero_islock = 0;
    SC_INI_W(kSaveSection, key_of("hero_islock", lv.hero_id), 0);
    SC_Sound_n(77, 1);
    lv.pay(price);
}

}  // namespace game
