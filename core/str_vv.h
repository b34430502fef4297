#pragma once
// Filling the "vv" placeholders of catalogue templates. The catalogue hands templates out as
// stored; whoever shows one fills a copy with these.
#include <string>
#include <string_view>

#include "engine/util/value.h"

namespace game {

// One value: every "vv" becomes the value's text (numbers through the one formatter).
// A list of values: "vv0" becomes item 0, "vv1" item 1 and so on, for the items the list has;
// slots the list does not reach stay as written.
std::string vv_fill(std::string_view tmpl, const eng::Value& value);

// A value's text in the highlight colour that makes numbers stand out on cards.
std::string vv_mark(const eng::Value& value);

// Two values for one slot, as a before-and-after comparison: "10 > 15".
std::string vv_compare(const eng::Value& now, const eng::Value& next);

}  // namespace game
