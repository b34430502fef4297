#pragma once
// The element skill the element elves cast: fire, water and wind fill the hero's timed
// buffs (capped here, unlike hero 1's own skill), earth shields the hero, dark sets off a
// screen-wide final bomb.

namespace game {

// Element kinds of the skill: 0 fire, 1 water, 2 wind, 3 earth, 4 dark.
// (x, y) is where its look shows; s the strength (1 small elf, 4 large one).
void element_skill(double kind, double x, double y, double s);

// Colour of an element kind of the skill; white for an unknown kind.
int element_skill_colour(double kind);

}  // namespace game
