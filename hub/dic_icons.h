#pragma once
// The encyclopedia's small pictures, drawn with shapes at a design point: scale 1 is about
// 100 design pixels across, `angle` turns them (degrees), alpha is the caller's opacity.
#include "core/panel_kit.h"

namespace game::dic_icons {

// The first four are the home quadrants, in quadrant order.
enum class Kind { catalogue, scene, help, badges, gun, outfit, enemy, treasure, lock, evil, good, star,
                  medal_book, crown, gift, close };

void draw(Kind k, const panel_kit::Map& m, double x, double y, double s, double angle, int colour, double a);
// A medal of tier 0 bronze, 1 silver, 2 gold, 3 platinum (-1: an empty grey placeholder); a
// star badge's medal has a star face.
void medal(const panel_kit::Map& m, double x, double y, double s, double angle, double tier, bool star, double a);

}  // namespace game::dic_icons
