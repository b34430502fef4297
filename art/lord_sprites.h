#pragma once
// The head and body sprite numbers of every lord, which the sprite table registers under the
// lord's name: bosses/lord_registry.cpp answers from each lord's record.
#include <vector>

namespace game {

struct LordSprites {
    int lord, head, body;
};
// Every lord's, in the order of their ids.
std::vector<LordSprites> lord_sprite_numbers();

}  // namespace game
