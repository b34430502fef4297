#pragma once
// The fire patterns behind fire_e: what one pattern leaves behind besides its bullets.
// Only the fire frame and the pattern files include this.

namespace eng {
class Instance;
}

namespace game {

struct enemy;
struct ob_bu2;

struct PatternResult {
    eng::Instance* last = nullptr;   // the last bullet made
    bool made = false;               // false: the pattern made no bullet of its own
    bool no_shot = false;            // it handled its own sound, flash and shell
    bool no_cost = false;            // it spends no ammunition
    bool none = false;               // it returns no instance at all
};

// The gun patterns, kGunPatterns (any id without a pattern of its own fires one plain shot).
PatternResult gun_pattern(enemy& self, int pattern);
// The seven devils' patterns, kDevilPatterns.
PatternResult devil_pattern(enemy& self, int pattern);
// True for the devil pattern ids.
bool is_devil_pattern(double pattern);

// Throws the held gun away and takes up gun 1 (a regular enemy also refreshes its gun).
void enemy_throw_gun(enemy& self);

}  // namespace game
