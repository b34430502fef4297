/*
 * Runs the pet screen's life: it lays out the buttons, animates dice and levels, and turns taps
 * into rolls, switches, detail cards or a summon. create() sets the hub's layout, first_step()
 * reshapes it for the mode the opener chose, and until that sets ready to 1 taps and box answers
 * are ignored. A paid action either runs at once or asks through a box whose answer step() picks
 * up on a later frame. Once pp is 9 the screen is closing and step() does little more than advance
 * its clocks. The system object may be absent, as in the hub, so uses of it are guarded.
 */
#include "companions/ui_elf.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "achievements/medal_run.h"
#include "art/art.h"
#include "companions/pet_run.h"
#include "companions/pet_skills.h"
#include "core/ui_3dinfo.h"
#include "core/digit_string.h"
#include "core/message_box.h"
#include "core/panel_kit.h"
#include "core/save_store.h"
#include "core/sound.h"
#include "core/utility.h"
#include "core/particle_catalogue.h"
#include "effects/screen_fx.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "equipment/sys_event.h"
#include "objects/system.h"
#include "online/net_requests.h"

namespace game {

namespace {

constexpr double kOff = -9999;   // a centre off the screen: the button is out of reach

// Answer ids of the boxes this screen asks.
constexpr double kAskAdd = 1, kAskRe = 2, kAskReRefund = 3;

void close_wheel() {
    eng::with<sys_event>([](sys_event& w) { w.pp = 9; });
}

// The button keeps its index and stays in the list, so the fixed button numbers hold in every
// mode.
void off(ui_elf& e, int b) { s_ui_btn_set(e, b, kOff, kOff, 1); }

std::string num(double v) { return eng::num_to_text(v); }

void switch_sound(bool now_off) { SC_Sound(sound_of("snd_elf_switch"), now_off ? 0.5 : 1.5); }

void deny(ui_elf& e) {
    const DesignMap m = DesignMap::now();
    ef_cancel(pointer_room_x(m), pointer_room_y(m));
    (void)e;
}

// The box carries this screen's id and the question's number; answers() relies on both to find the
// reply and know which action it confirms.
void ask(ui_elf& e, double answer, const std::string& text) {
    ui_info* box = s_call_info(1, text);
    box->myid = e.id();
    box->my_back_id = answer;
}

std::string on_off(const char* what, double off_flag) { return std::string(what) + (off_flag == 1 ? "关" : "开"); }

}  // namespace

// In mode 3 the button moves right to make room for the set switch at x 200; otherwise it sits in
// the middle.
double elf_confirm_x(double mtype) { return mtype == 3 ? 520 : 360; }

void ui_elf::create() {
    ui_basic::create();
    depth = -1500;   // over the duel and its HUD unless the opener places it
    spelf_ini();
    for (int k = 0; k < 5; ++k) s_ui_btn_set(*this, k, 70, 300 + 100 * k, 45);
    s_ui_btn_set(*this, kElfRe, 150, 980, 80);
    s_ui_btn_set(*this, kElfSwitch, 360, 1010, 70);
    s_ui_btn_set(*this, kElfAdd, 570, 980, 80);
    s_ui_btn_set(*this, kElfClose, 360, 1140, 50);
    s_ui_btn_set(*this, kElfSkip, 70, 1140, 50);
    // Buttons that only other modes use start out of reach, and first_step() brings them in.
    off(*this, kElfConfirm);
    s_ui_btn_set(*this, kElfCard, 360, 900, 80);
    off(*this, kElfEdit);
    off(*this, kElfPassive);
    off(*this, kElfHoming);
    // Must cover the highest button index, kElfHoming at 14.
    btn_num = 15;
    for (std::size_t k = 0; k < 15; ++k) btn_s.set(k, 1);
    spelfre = SC_INI_R(kSaveSection, "spelfre", 1);
    re_cost = 20 * spelfre;
    add_cost = 0;
    spelf_num = 0;
    block_on<ui_info>();
    block_on<par_info>();
    for (std::size_t i = 0; i < 5; ++i) {
        elfid.set(i, 0);
        elflv.set(i, 0);
        elflv2.set(i, 0);
        lvani.set(i, 0);
        elf_off.set(i, 0);
        btn_cc.set(i, eng::c_white);
        elfname.set(i, std::string("无"));
        elfinfo.set(i, std::string(""));
    }
    for (std::size_t d = 0; d < 8; ++d) {
        add_show.set(d, 0);
        add_show_ani.set(d, 0);
        add_landed.set(d, 0);
    }
    alarms[1] = 1;
}

void ui_elf::first_step() {
    // The opener sets the mode and the hero just after creating the screen.
    if (mtype == 1) {
        // Edit takes the very place of the skip button, so skip has to be moved away below.
        s_ui_btn_set(*this, kElfEdit, 70, 1140, 50);
        s_ui_btn_set(*this, kElfPassive, 260, 1010, 70);
        s_ui_btn_set(*this, kElfHoming, 460, 1010, 70);
        for (int b : {kElfRe, kElfSwitch, kElfAdd, kElfSkip}) off(*this, b);
        if (const system* s = eng::first<system>()) {
            // Anything but 1 in the run's flags counts as on, so the screen's copy holds just 0 or
            // 1.
            for (std::size_t i = 0; i < 5; ++i) elf_off.set(i, s->spelf_off.num(i) == 1 ? 1 : 0);
            pet_off = s->pet_off;
            atk_off = s->atk_off;
        }
    } else if (mtype == 2) {
        off(*this, kElfSwitch);
    } else if (mtype == 3) {
        for (int b : {kElfRe, kElfAdd, kElfSkip}) off(*this, b);
        s_ui_btn_set(*this, kElfSwitch, kElfSwitchX, kElfSwitchY, 80);
        s_ui_btn_set(*this, kElfConfirm, elf_confirm_x(3), kElfConfirmY, 80);
    } else if (mtype == 4) {
        for (int b : {kElfRe, kElfSwitch, kElfAdd, kElfSkip}) off(*this, b);
        s_ui_btn_set(*this, kElfConfirm, elf_confirm_x(4), kElfConfirmY, 80);
        // The hero is settled before the roll. The super pet keeps its -9, which a random draw
        // would overwrite.
        if (!super()) type = eng::irand(12);
        roll_re();
    }
    refresh();
    // Comes last, so no tap or answer reaches a half-arranged screen.
    ready = 1;
}

void ui_elf::step() {
    ui_basic::step();
    atime += 0.1;
    name_time += 1;
    tips_time -= 0.01;
    if (pp == 9) return;
    // Covers a tenth of the remaining way each step: 0, 0.1, 0.19 and so on towards 1.
    if (image_alpha >= 1) ani += (1 - ani) / 10;
    for (std::size_t i = 0; i < 5; ++i)
        if (lvani.num(i) > 0) lvani.set(i, lvani.num(i) - 1);
    // Dice land from the last to the first, 10 frames apart, then flip to their pips.
    for (int d = 0; d < static_cast<int>(spelfad_sp); ++d) {
        const auto k = static_cast<std::size_t>(d);
        // The landed flag splits a die's life in two: before it the die waits for its moment,
        // after it only the flip runs down. It also keeps the sound and sparks to one burst per
        // die.
        if (add_landed.num(k) == 1) {
            if (add_show_ani.num(k) > 0) add_show_ani.set(k, add_show_ani.num(k) - 1);
        } else if (counting() && alarms[3] <= 10 * d + 40 && add_show.num(k) > 0) {
            add_landed.set(k, 1);
            SC_Sound(sound_of("snd_elf_dice"), 1.5);
            const DesignMap m = DesignMap::now();
            // Keeps the row centred on 355 for any number of dice: one sits at 355, two at 315 and
            // 395, three at 275, 355 and 435.
            const double dx = m.room_x(395 + 80 * d - 40 * spelfad_sp), dy = m.room_y(800);
            q_ppc(parts()._p_ui, dx, dy, parts()._p_star_bomb, 3, eng::c_white);
        }
    }
    if (super()) pet_clock();
    if (ready == 1) answers();
}

// The super pet's ears twitch and its eyes blink at random waits; its hand follows the finger.
void ui_elf::pet_clock() {
    eng::Rng& r = eng::cosmetic_rng();
    if (--ear_time < 0) ear_time = 18 + r.irand2(61, 121);
    if (--blink_time < 0) blink_time = 16 + r.irand2(20, 160);
    const panel_kit::Point p = panel_kit::pointer();
    // Screen y grows downwards, so the difference is negated to give an anticlockwise angle in
    // degrees from the pet's place at (360, 900).
    const double want = std::atan2(-(p.y - 900), p.x - 360) * 180 / 3.14159265358979323846;
    // Brings the turn into -180 to 180 so the hand takes the short way round: from 350 to 10 it
    // turns +20, not -340. This also copes with look_dir growing past a full circle.
    const double turn = std::remainder(want - look_dir, 360.0);
    look_dir += std::clamp(turn, -10.0, 10.0);
}

void ui_elf::answers() {
    const auto taken = take_answer(*this);
    if (!taken) return;
    const auto [id, answer] = *taken;
    if (answer != 1) return;
    if (id == kAskAdd) {
        _spelf_ad();
    } else if (id == kAskRe) {
        _spelf_re();
    } else if (id == kAskReRefund) {
        // The re-enchant returns the enhancement count from before its roll, which is what has to
        // be paid back; when refused it returns 0.
        refund(_spelf_re());
    }
}

void ui_elf::user_event(int n) {
    if (n == 0) refresh();
    else if (n == 2) roll_re();
    else if (n == 3) roll_ad();
    else if (n == 6) not_enough();
    else if (n == 1 && ready == 1) tap(static_cast<int>(i));
}

void ui_elf::tap(int b) {
    system* s = eng::first<system>();
    if (b >= 0 && b <= 4) {
        const auto k = static_cast<std::size_t>(b);
        // While editing, a slot tap flips the skill instead of opening its card. 1 means off, and
        // the run's copy is written at once, so there is nothing to confirm.
        if (skill_off == 1) {
            const double now = elf_off.num(k) == 1 ? 0 : 1;
            elf_off.set(k, now);
            if (s) s->spelf_off.set(k, now);
            switch_sound(now == 1);
            return;
        }
        ui_3dinfo* card = eng::instance_create<ui_3dinfo>(0, 0);
        // Kind 1 is the skill card, which needs the level and colour as well as the id. The pet's
        // card further down is kind 2 and needs only the type.
        card->istype = 1;
        card->type = elfid.num(k);
        card->level = elflv.num(k);
        card->pre_cc = btn_cc.num(k);
        card->depth = depth - 1;
        info_id = card->id();
        SC_Sound_n(kSndClick, 2);
        return;
    }
    switch (b) {
        case kElfRe: {
            if (super()) {
                s_call_info(0, "重新附个锤子魔啊");
                return;
            }
            if (counting()) return deny(*this);
            if (mtype == 2) {
                if (skip_pay == 1) {
                    _spelf_re();
                    return;
                }
                ask(*this, kAskRe, "想要重新附魔刷新该精灵所有技能?#附魔次数越多消耗越多#当前需要消耗[1]空星");
                return;
            }
            // The save keeps two digits per hero in one string, counted from 1: hero 0 starts at
            // position 1 and hero 3 at position 7.
            const double count = get_str_i(SC_INI_STR_R(kSaveSection, spelfad_str, "0"), std::clamp(type, 0.0, 12.0) * 2 + 1, 2);
            spelfre = SC_INI_R(kSaveSection, "spelfre", 1);
            const double price = 20 * spelfre;
            // Beyond 8 enhancements the box appears even when skip_pay is on, and its answer id
            // leads to the refund.
            if (count > 8) {
                ask(*this, kAskReRefund,
                    "当前附魔已经被强化多次#确定想要刷新附魔吗?#刷新会返还所有强化消耗的星星#当前可以返还[" +
                        num(elf_refund(count)) + "]星星#重新附魔需要消耗[" + num(price) + "]星星");
                return;
            }
            if (skip_pay == 1) {
                _spelf_re();
                if (eng::irand(20) == 7) net_save();
                return;
            }
            ask(*this, kAskRe, "想要重新附魔刷新该精灵所有技能?#附魔次数越多消耗越多(次日重置)#当前需要消耗[" + num(price) + "]星星");
            return;
        }
        case kElfSwitch:
            if (mtype != 0 && mtype != 3) return;
            if (counting()) return deny(*this);
            change = change == 0 ? 1 : 0;
            // The chosen set is remembered per hero before refresh() runs, so the choice and the
            // shown set agree.
            set_sv("spelfc", std::clamp(type, 0.0, 12.0), change);
            refresh();
            SC_Sound_n(kSndClick, 1.1);
            return;
        case kElfAdd: {
            if (super()) {
                s_call_info(0, "都天花板之上了还咋个搞?");
                return;
            }
            // An empty first slot means the set was never enchanted, so there is nothing to
            // enhance.
            if (elfid.num(0) == 0) {
                s_call_info(0, "请附魔之后再进行强化哦");
                return;
            }
            if (counting()) return deny(*this);
            if (skip_pay == 1) {
                _spelf_ad();
                return;
            }
            // Priced for the next enhancement: in a run with 4 done the fifth costs 5 empty stars,
            // while the hub asks get_elf_spcost for the next number.
            const std::string price = mtype == 2 ? num((s ? s->spelfad_now : 0) + 1) + "]空星"
                                                 : num(get_elf_spcost(spelfad_now + 1)) + "]星星";
            ask(*this, kAskAdd, "想要强化该精灵的技能?#强化次数越多消耗越多#当前需要消耗[" + price);
            return;
        }
        case kElfClose:
            pp = 9;
            if (mtype == 2) close_wheel();
            SC_Sound_n(kSndClick, 1.1);
            return;
        case kElfSkip:
            skip_pay = skip_pay == 1 ? 0 : 1;
            SC_Sound_n(kSndClick, 2);
            return;
        case kElfConfirm:
            if (mtype != 3 && mtype != 4) return;
            pp = 9;
            // Confirming ends the wheel together with this screen, then hands the pet's type,
            // skills and levels to the run. The off flags are cleared, so a new pet starts with
            // all five skills on.
            close_wheel();
            if (super()) ac_aac(*this, 181);
            if (s) {
                s->spelf_type = type;
                for (std::size_t k = 0; k < 5; ++k) {
                    s->spelf_id.set(k, elfid.num(k));
                    s->spelf_lv.set(k, elflv.num(k));
                    s->spelf_off.set(k, 0);
                }
            }
            spelf_reset();
            SC_Sound_n(kSndClick, 1.1);
            return;
        case kElfCard: {
            ui_3dinfo* card = eng::instance_create<ui_3dinfo>(0, 0);
            card->istype = 2;
            card->type = type;
            card->depth = depth - 1;
            info_id = card->id();
            SC_Sound_n(kSndClick, 2);
            return;
        }
        case kElfEdit:
            if (mtype != 1) return;
            skill_off = skill_off == 1 ? 0 : 1;
            SC_Sound_n(kSndClick, 2);
            return;
        case kElfPassive:
        case kElfHoming: {
            if (mtype != 1 || skill_off != 1) return;
            // A reference to the chosen flag lets both switches share one path; the run's copy is
            // then set to the same value.
            double& flag = b == kElfPassive ? pet_off : atk_off;
            flag = flag == 1 ? 0 : 1;
            if (s) (b == kElfPassive ? s->pet_off : s->atk_off) = flag;
            switch_sound(flag == 1);
            return;
        }
        default: return;
    }
}

void ui_elf::destroy() { spelf_reset(); }

// Captions that depend on the switches, for the drawing.
std::string elf_switch_caption(const ui_elf& e, int b) {
    if (b == kElfSwitch) return e.change == 0 ? "附魔切换:A" : "附魔切换:B";
    if (b == kElfPassive) return on_off("精灵技能:", e.pet_off);
    if (b == kElfHoming) return on_off("追踪子弹:", e.atk_off);
    return "";
}

}  // namespace game
