#pragma once
// What the medal screens share: the names and missing entries of id lists, effect and
// mysterious-entry texts, and the hit areas of their rectangle buttons.
#include <string>
#include <string_view>

#include "engine/util/value.h"

namespace game {

// The names of the positive ids joined by "|".
std::string medal_names_joined(const eng::GArray& ids);
// Whether every positive id stands among the unlocked entries; the names of those that do
// not, each in "[" "]", written together.
std::string medal_missing_names(const eng::GArray& ids, const eng::GArray& unlocked);
// Only the ASCII digits of a text.
std::string digits_of(std::string_view s);

// The mysterious entry's text of a list of ids, evaluated under the player's own id.
std::string medal_mysterious_text(const eng::GArray& ids);
// The unlocked entries (badge order) as the screens keep them.
eng::GArray medal_unlocked_array();

// The entry's effect template with `value` in place of every "vv".
std::string medal_effect_text(double id, const std::string& value);
// A colour value kept as a number, for drawing (white when it is not a number).
int medal_colour(double c);

struct ui_basic;
// Rectangle buttons of a panel sized in design pixels (w x h; 0 leaves a circle), refitted
// to the view's scale before each hit test so they keep their size when a run's camera zooms.
void fit_rect_buttons(ui_basic& s, const eng::GArray& w, const eng::GArray& h);

}  // namespace game
