#pragma once
// The player's settings: each a real number under its own key of the save, copied at start
// into the app controller's field of the same name. Their editors write key and field
// together; the app controller writes them back only for the start-up corrections below.
#include <span>
#include <string_view>

namespace game {

struct sys_ALL;

struct SettingDef {
    std::string_view key;       // save key and field name
    double sys_ALL::*field;
    double fallback;            // window_size's depends on the platform: see setting_default
};

// The settings in the order start-up reads them (G_TILT last: start-up reads it late).
std::span<const SettingDef> settings_table();
const SettingDef* setting_def(std::string_view key);
// The default of a setting on the platform in use; 0 for an unknown key.
double setting_default(std::string_view key);

// Reads every setting but G_TILT from the save into the fields. A stored hit_ef above 1 is
// rewritten to 1 in the save and the field; btn_size1 and btn_size2 are stored 0-based and
// kept 1-based in the fields.
void settings_read(sys_ALL& app);
// The window is the design size divided by its shrink: a window maximised on the largest
// screens takes about 0.3, one dragged down to a thumbnail about 15. A shrink outside that
// comes back clamped, a non-number or one of 0 or less as the platform's default.
inline constexpr double kLeastWindowShrink = 0.25;
inline constexpr double kMostWindowShrink = 20;
double window_shrink_in_range(double shrink);
// The tilt switch, read at its own place in start-up.
void settings_read_tilt(sys_ALL& app);

// The theme colour of a hue 0-1 (0: none, white), merged halfway toward white: main_ccr.
double main_ccr_of(double main_cc);

}  // namespace game
