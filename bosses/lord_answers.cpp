// The lords' answers to the shared rules of fire, hits, bombs and bullet time: each hook asks
// the script of the lord on the floor, so the shared rules name no lord.
#include "bosses/lord.h"
#include "objects/enemy.h"
#include "player/lord_hits.h"

namespace game {

namespace {

// Null for an enemy that is no lord (big_boss of 0 or below) and for an id without a script, so
// one test in each hook covers both cases.
const LordScript* script_of(const enemy& e) { return e.big_boss > 0 ? lord_script(e.big_boss) : nullptr; }

}  // namespace

// An empty result means this lord has no aim rule of its own. It is kept apart from an angle of 0,
// which is a real answer.
std::optional<double> lord_aim(const enemy& self, double chest_x, double chest_y) {
    const LordScript* s = script_of(self);
    if (!s || !s->aim) return std::nullopt;
    return s->aim(self, chest_x, chest_y);
}

std::optional<MuzzlePoint> lord_muzzle(const enemy& self, double angle) {
    const LordScript* s = script_of(self);
    if (!s || !s->muzzle) return std::nullopt;
    return s->muzzle(self, angle);
}

void lord_bullet_made(const enemy& lord, ob_bu2& b) {
    const LordScript* s = script_of(lord);
    if (s && s->bullet_made) s->bullet_made(lord, b);
}

void lord_bullet_armed(const enemy& lord, ob_bu2& b) {
    const LordScript* s = script_of(lord);
    if (s && s->bullet_armed) s->bullet_armed(lord, b);
}

// The chain stops at the first missing link, so a lord without this hook answers false and the
// bullet is left alone here.
bool lord_touched(enemy& self, o_bu& bullet) {
    const LordScript* s = script_of(self);
    return s && s->touched && s->touched(self, bullet);
}

void lord_hit(enemy& self) {
    const LordScript* s = script_of(self);
    if (s && s->hit) s->hit(self);
}

// True says that a bombed hook exists and has run, whatever it did with cri. False leaves the bomb
// to the caller.
bool lord_bombed(enemy& self, double cri) {
    const LordScript* s = script_of(self);
    if (!s || !s->bombed) return false;
    s->bombed(self, cri);
    return true;
}

bool lord_turns_finishers_aside(const enemy& self) {
    const LordScript* s = script_of(self);
    return s && s->turns_finishers_aside;
}

void lord_hurts_hero(enemy& lord, player& hero, ob_bu2& bullet) {
    const LordScript* s = script_of(lord);
    if (s && s->hurts_hero) s->hurts_hero(lord, hero, bullet);
}

// Without a hook the speed comes back as it was given.
double lord_bullet_time(const enemy& lord, double speed) {
    const LordScript* s = script_of(lord);
    return s && s->bullet_time ? s->bullet_time(lord, speed) : speed;
}

}  // namespace game
