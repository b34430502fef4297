#include "companions/ui_elf.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "achievements/medal_run.h"
#include "companions/heroes.h"
#include "companions/pet.h"
#include "companions/pet_run.h"
#include "companions/pet_skills.h"
#include "core/digit_string.h"
#include "core/save_store.h"
#include "core/sound.h"
#include "core/str_catalogue.h"
#include "core/utility.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/util/utf8.h"
#include "engine/world/world.h"
#include "equipment/sys_event.h"
#include "hub/panel_icons.h"
#include "hub/panel_kit.h"
#include "run/system.h"

namespace game {

namespace kit = panel_kit;

namespace {

constexpr int kConfirm = 10, kSwitch = 6;
const char* const kSuperNames[5] = {"真正的看心情炸裂攻击", "死了花点星星让你原地复活", "没事儿给你加亿丢丢属性",
                                     "这开官方挂的感觉它不香吗", "做好准备开始嗨皮了吗"};

// A pet skill drawn for hero h: below 10 another hero's, below 30 the hero's own, else generic.
double roll_skill(int h) {
    const double r = eng::irand(99);
    return get_elf_spskill(r < 10 ? 2 : r < 30 ? 1 : 0, h);
}

// The random summon's pet: five different skills, levels 1 climbing by 20 with even chances.
void roll_pet(ui_elf& e) {
    const int h = static_cast<int>(std::clamp(e.type, 0.0, 12.0));
    for (std::size_t i = 0; i < 5; ++i) {
        double id = roll_skill(h);
        for (std::size_t j = 0; j < i; ++j)
            if (e.elfid.num(j) == id) {
                id = roll_skill(h);
                j = static_cast<std::size_t>(-1);   // check every earlier slot again
            }
        e.elfid.set(i, id);
        double lv = 1;
        for (int k = 0; k < 4 && eng::irand(1) == 1; ++k) lv += 20;
        e.elflv.set(i, lv);
    }
}

// The chosen summon shows the hero's saved set A or B.
void load_saved(ui_elf& e) {
    const int h = static_cast<int>(std::clamp(e.type, 0.0, 12.0));
    e.change = get_sv("spelfc", h);
    const std::string ids = SC_INI_STR_R("game_db", e.change == 0 ? "spelf" : "spelf2", "0");
    const std::string lvs = SC_INI_STR_R("game_db", e.change == 0 ? "spelflv" : "spelflv2", "0");
    for (std::size_t i = 0; i < 5; ++i) {
        const double at = h * 10 + static_cast<double>(i) * 2 + 1;
        e.elfid.set(i, ids == "0" ? 0 : get_str_i(ids, at, 2));
        e.elflv.set(i, ids == "0" ? 0 : get_str_i(lvs, at, 2));
    }
}

void show_super(ui_elf& e) {
    for (std::size_t i = 0; i < 5; ++i) {
        e.elfid.set(i, 0);
        e.elflv.set(i, 1);
    }
}

void close_wheel() {
    eng::with<sys_event>([](sys_event& w) { w.pp = 9; });
}

int slot_colour(double id, double hero) {
    if (hero == -9) return eng::make_colour_rgb(106, 206, 255);
    if (id >= 66 || id <= 0) return eng::c_white;
    const int h = static_cast<int>(hero);
    return id >= 5 * h + 1 && id <= 5 * h + 5 ? eng::make_colour_rgb(235, 235, 2) : eng::make_colour_rgb(247, 115, 255);
}

}  // namespace

double elf_confirm_x(double mtype) { return mtype == 3 ? 520 : 360; }

void ui_elf::create() {
    ui_basic::create();
    depth = -1500;   // over the duel and its HUD unless the opener places it
    spelf_ini();
    s_ui_btn_set(*this, 0, -9999, -9999, 1);   // the base's close button: this screen closes on 8
    s_ui_btn_set(*this, 8, 360, 1140, 50);
    // Buttons the mode does not use stay off the screen until the first step places them.
    for (double k : {6.0, 10.0}) s_ui_btn_set(*this, k, -9999, -9999, 1);
    for (std::size_t k = 1; k <= 10; ++k)
        if (k != 6 && k != 8 && k != 10) s_ui_btn_set(*this, static_cast<double>(k), -9999, -9999, 1);
    btn_num = 11;
    for (std::size_t k = 0; k < 11; ++k) btn_s.set(k, 1);
    block_on<par_info>();
    elfid = eng::GArray{0, 0, 0, 0, 0};
    elflv = eng::GArray{0, 0, 0, 0, 0};
}

void ui_elf::step() {
    ui_basic::step();
    if (pp == 9 || ready == 1) return;
    // The opener sets the mode and the hero just after creating the screen.
    if (mtype != 3 && mtype != 4) {
        eng::instance_destroy(*this);
        return;
    }
    ready = 1;
    if (mtype == 3) {
        s_ui_btn_set(*this, kSwitch, kElfSwitchX, kElfSwitchY, 80);
        load_saved(*this);
    } else {
        if (type != -9) type = eng::irand(12);
        roll_pet(*this);
    }
    if (type == -9) show_super(*this);
    s_ui_btn_set(*this, kConfirm, elf_confirm_x(mtype), kElfConfirmY, 80);
}

void ui_elf::user_event(int n) {
    if (n != 1 || ready != 1) return;
    const int b = static_cast<int>(i);
    if (b == 8) {
        pp = 9;
        SC_Sound_n(kSndClick, 1);
    } else if (b == kSwitch && mtype == 3) {
        change = change == 0 ? 1 : 0;
        set_sv("spelfc", type, change);
        load_saved(*this);
        SC_Sound_n(kSndClick, 1);
    } else if (b == kConfirm) {
        if (type == -9) ac_aac(181);
        if (system* s = eng::first<system>()) {
            s->spelf_type = type;
            for (std::size_t k = 0; k < 5; ++k) {
                s->spelf_id.set(k, elfid.num(k));
                s->spelf_lv.set(k, elflv.num(k));
                s->spelf_off.set(k, 0);
            }
        }
        spelf_reset();
        pp = 9;
        close_wheel();
        SC_Sound_n(kSndClick, 1);
    }
}

void ui_elf::destroy() { spelf_reset(); }

void ui_elf::draw() {
    const double a = image_alpha;
    if (!(a > 0) || ready != 1) return;
    const kit::Map m = kit::map_now();
    draw_black_bg(*this, 0.6 * a);
    const bool super = type == -9;
    const std::string title = super ? "Nova" : "星座精灵";
    kit::text(m, 360, 150, title, 2.4, eng::c_white, a);
    kit::text(m, 360, 205, super ? "-" : get_hero_name(type), 1.4, get_hero_color(static_cast<int>(type)), a);
    kit::box(m, 250, 180, 470, 183, eng::c_white, 0.6 * a);
    for (std::size_t k = 0; k < 5; ++k) {
        const double y = 300 + 100 * static_cast<double>(k), id = elfid.num(k), lv = elflv.num(k);
        const int c = slot_colour(id, type);
        kit::box(m, 30, y - 42, 690, y + 42, 0x302a36, 0.75 * a);
        kit::text(m, 70, y, eng::num_to_text(lv), 1.6, eng::make_colour_rgb(232, 200, 104), a);
        const std::string name = super ? kSuperNames[k] : s_get_str(29, id);
        kit::text(m, 130, y - 14, name, 1.5, c, a, kit::Align::left);
        std::string info = super ? "？？？" : s_get_str(30, id);
        if (eng::utf8_length(info) > 11) info = eng::utf8_substr(info, 0, 11) + "...";
        kit::text(m, 670, y + 20, info, 1.1, c, a, kit::Align::right);
    }
    if (!super) draw_spelf(type, m.X(360), m.Y(860), 0.9 * m.d.sxs, a, 999, atime / 2);
    const double cx = elf_confirm_x(mtype);
    panel_icons::disc(m, cx, kElfConfirmY, 70 * btn_s.num(kConfirm), eng::make_colour_rgb(70, 150, 100), 1, eng::c_white, a);
    kit::text(m, cx, kElfConfirmY, "确认选择", 1.3, eng::c_white, a);
    if (mtype == 3) {
        panel_icons::disc(m, kElfSwitchX, kElfSwitchY, 70 * btn_s.num(kSwitch), eng::make_colour_rgb(51, 167, 247), 1,
                          eng::c_white, a);
        kit::text(m, kElfSwitchX, kElfSwitchY, change == 0 ? "附魔切换:A" : "附魔切换:B", 1.1, eng::c_white, a);
    }
    panel_icons::close(m, 360, 1140, btn_s.num(8), static_cast<int>(main_ccr), a);
}

}  // namespace game
