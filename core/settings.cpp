/*
 * Ties save keys, controller fields and fallbacks together in one table, which the start-up reads
 * and the lookups share. Values come from the save through SC_INI_R, then settings_read corrects
 * the few that need it. The tilt switch shares the table but is loaded by its own call.
 */
#include "core/settings.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/app_services.h"
#include "core/save_store.h"
#include "core/sys_all.h"
#include "engine/gfx/draw.h"
#include "effects/theme.h"

namespace game {

namespace {

using A = sys_ALL;

// The count must match the rows: with a row removed and 42 kept, the array would end in an empty
// key and a null field pointer, which settings_read would write through.
constexpr std::array<SettingDef, 42> kSettings{{
    {"control_mode", &A::control_mode, 1},
    {"control_mode2", &A::control_mode2, 1},
    {"hit_ef", &A::hit_ef, 1},
    {"flash_ef", &A::flash_ef, 1},
    {"bus_ef", &A::bus_ef, 1},
    {"show_fps", &A::show_fps, 0},
    {"show_rate", &A::show_rate, 0},
    {"config_alpha", &A::config_alpha, 0},
    {"music_gain", &A::music_gain, 0.5},
    {"sound_gain", &A::sound_gain, 1},
    {"ad_flag", &A::ad_flag, 1},
    {"autoup", &A::autoup, 1},
    {"autoshot", &A::autoshot, 0},
    {"movetype", &A::movetype, 0},
    {"movex", &A::movex, 360},
    {"movey", &A::movey, 960},
    {"movex2", &A::movex2, 300},
    {"movey2", &A::movey2, 1000},
    {"movex3", &A::movex3, 420},
    {"movey3", &A::movey3, 1000},
    {"moveshow", &A::moveshow, 1},
    {"moves", &A::moves, 0},
    {"moves2", &A::moves2, 0},
    {"moves3", &A::moves3, 0},
    {"aksx", &A::aksx, 100},
    {"aksy", &A::aksy, 600},
    {"akss", &A::akss, 0},
    {"aksx2", &A::aksx2, 620},
    {"aksy2", &A::aksy2, 600},
    {"akss2", &A::akss2, 0},
    {"camara", &A::camara, 1},
    {"save_sp", &A::save_sp, 0},
    {"seed_f", &A::seed_f, 0},
    {"skip_e", &A::skip_e, 0},
    {"dpi_ratio", &A::dpi_ratio, 0},
    {"window_size", &A::window_size, 1.6},
    {"back_mask", &A::back_mask, 0},
    {"floor_mask", &A::floor_mask, 0},
    {"main_cc", &A::main_cc, 0},
    {"btn_size1", &A::btn_size1, 0},
    {"btn_size2", &A::btn_size2, 0},
    {"G_TILT", &A::G_TILT, 0},
}};

constexpr std::string_view kSection = "game_db";

// Asks setting_default instead of using s.fallback, so window_size gets its platform's value.
double read_setting(const SettingDef& s) { return SC_INI_R(kSection, s.key, setting_default(s.key)); }

}  // namespace

std::span<const SettingDef> settings_table() { return kSettings; }

const SettingDef* setting_def(std::string_view key) {
    for (const SettingDef& s : kSettings)
        if (s.key == key) return &s;
    return nullptr;
}

double setting_default(std::string_view key) {
    // Tested before the table, so the row's own 1.6 is not what other platforms get.
    if (key == "window_size") return on_windows() ? 1.6 : 1;
    const SettingDef* s = setting_def(key);
    return s ? s->fallback : 0;
}

double window_shrink_in_range(double shrink) {
    // Infinity and NaN must go before the clamp, which would pass NaN through. So 0.1 becomes 0.25
    // and 50 becomes 20, but -1 gives the default.
    if (!std::isfinite(shrink) || shrink <= 0) return setting_default("window_size");
    return std::clamp(shrink, kLeastWindowShrink, kMostWindowShrink);
}

void settings_read(sys_ALL& app) {
    for (const SettingDef& s : kSettings) {
        if (s.key == "G_TILT") continue;
        app.*s.field = read_setting(s);
    }
    // Only the field is corrected; the stored value stays as it was.
    app.window_size = window_shrink_in_range(app.window_size);
    if (app.hit_ef > 1) {
        app.hit_ef = 1;
        SC_INI_W(kSection, "hit_ef", 1);
    }
    // The loop has just reloaded both fields, so a second call does not add up.
    app.btn_size1 += 1;
    app.btn_size2 += 1;
}

// The lookup is dereferenced unchecked, so the G_TILT row must stay in the table.
void settings_read_tilt(sys_ALL& app) { app.G_TILT = read_setting(*setting_def("G_TILT")); }

double main_ccr_of(double main_cc) { return theme_shade(get_main_ccr(main_cc), eng::c_white, 0.5); }

}  // namespace game
