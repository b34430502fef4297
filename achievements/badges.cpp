#include "achievements/badges.h"

#include <algorithm>
#include <cmath>

#include "core/digit_string.h"
#include "core/save_store.h"
#include "engine/input/input.h"
#include "engine/world/world.h"
#include "engine/util/numtext.h"
#include "engine/util/real.h"
#include "run/system.h"

namespace game {

void ac_eneny(double, double, double, std::optional<double>) {
    // stand-in: the boss badges arrive with the badge engine; nothing is counted yet.
}

namespace {

constexpr double kParked = -10;

eng::GArray* run_counters() {
    system* s = eng::first<system>();
    return s ? &s->ac_flag_count : nullptr;
}

}  // namespace

void ac_fc(double slot, double add, double target, double badge, double level) {
    eng::GArray* c = run_counters();
    if (!c || slot < 0) return;
    const auto i = static_cast<std::size_t>(slot);
    if (!(c->num(i) > -9)) return;
    c->set(i, c->num(i) + add);
    if (eng::rge(c->num(i), target)) {
        ac_player(0, badge, level);
        c->set(i, kParked);
    }
}

void ac_fcs(double slot, double value) {
    eng::GArray* c = run_counters();
    if (!c || slot < 0) return;
    const auto i = static_cast<std::size_t>(slot);
    if (c->num(i) > -9) c->set(i, value);
}

double get_aac(double id) { return SC_INI_R("game_db", "aac_" + eng::num_to_text(id), 0); }

double get_ac(double id) { return get_sv("ac0", id); }

void set_ac(double id, double level) {
    if (!(id >= 1 && id <= 211) || !(level >= 0 && level <= 9)) return;
    if (level > 6 && open_nodie() == 1) return;
    set_sv("ac0", id, std::floor(level));
}

double ac2item(double id) {
    if (!(id >= 1 && id <= 80) || id != std::floor(id)) return -1;
    const int b = static_cast<int>(id);
    switch (b) {
        case 1: return 41;
        case 2: return 42;
        case 3: return 43;
        case 4: return 45;
        case 5: return 44;
        case 7: return 1;
        case 8: return 2;
        case 9: return 3;
        case 10: return 10;
        case 17: return 4;
        case 18: return 5;
        case 19: return 6;
        case 20: return 11;
        case 27: return 7;
        case 28: return 8;
        case 29: return 9;
        case 40: return 47;
        case 50: return 46;
        case 51: return 31;
        case 52: return 33;
        case 53: return 32;
        case 61: return 49;
        case 79: return 50;
        default: break;
    }
    if (b >= 30 && b <= 39) return b - 18;
    if (b >= 41 && b <= 49) return b - 19;
    if (b >= 54 && b <= 60) return b - 20;
    if (b >= 62 && b <= 69) return b + 19;
    if (b >= 71 && b <= 77) return 150 - b;
    return -1;
}

void set_aac(double id, double n) {
    const std::string key = "aac_" + eng::num_to_text(id);
    SC_INI_W("game_db", key, SC_INI_R("game_db", key, 0) + n);
}

void ac_title_set(double, double) {}

void ui_acinfo::step() {
    if (eng::touch_released(0) || eng::back_pressed()) eng::instance_destroy(*this);
}

ui_acinfo* ac_show(double id, double level) {
    ui_acinfo* card = eng::instance_create<ui_acinfo>(0, 0);
    card->id = id;
    card->level = std::min(level, 9.0);
    return card;
}

}  // namespace game
