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

void ac_player(double, double, double, std::optional<double>) {
    // stand-in: the hero badges arrive with the badge engine; nothing is counted yet.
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

void set_aac(double id, double n) {
    const std::string key = "aac_" + eng::num_to_text(id);
    SC_INI_W("game_db", key, SC_INI_R("game_db", key, 0) + n);
}

std::string ac_name(double id) { return "徽章" + eng::num_to_text(id); }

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
