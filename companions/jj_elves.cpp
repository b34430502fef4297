// Element elves on stage (summon type 7): how each kind is summoned, what it does on its own
// rhythm until its uses run out, and how it looks.
#include <algorithm>
#include <cmath>

#include "achievements/medal_run.h"
#include "art/art.h"
#include "companions/elves.h"
#include "companions/jj_elves.h"
#include "core/digit_string.h"
#include "core/global.h"
#include "core/markup.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/ui_basic.h"
#include "core/utility.h"
#include "effects/effects.h"
#include "effects/fx_util.h"
#include "effects/gain_fx.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/world/motion.h"
#include "engine/world/world.h"
#include "equipment/elf_items.h"
#include "guns/fire.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"
#include "objects/obj_heart.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/element_skill.h"
#include "player/energy.h"
#include "player/hp.h"
#include "skills/ef_blackhole.h"
#include "skills/summon.h"

namespace game {

namespace {

// What summoning sets per kind: uses (0 keeps the object's start value and the elf acts once),
// the range of its first delay (none when both are 0) and the size it grows to (0 keeps 0.5).
struct ElfRow {
    double uses, delay_lo, delay_hi, size;
};

// The tens digit of the id gives the size and the units digit the family. Below 30 there are three
// sizes, and the 30s and 40s have two. Id 15 is band 1, family 5: 2 + 2 * 1 = 4 uses and size 0.8.
// A size of 0 for ids below 10 leaves the object's own size in place.
ElfRow row_of(int id) {
    const int band = id / 10, family = id % 10;
    if (id < 30) {
        static const double sizes[3] = {0, 0.8, 1.5};
        const double size = sizes[band];
        switch (family) {
            case 1: return {5.0 + 5 * band, 0, 0, size};
            case 2:
            case 3: return {0, 10, 70, size};
            case 4: return {0, 100, 160, size};
            case 5: return {2.0 + 2 * band, 0, 0, size};
            case 6: return {id == 6 ? 2.0 : id == 16 ? 80.0 : 120.0, 0, 0, size};
            case 7: return {4.0 + band, 0, 0, size};
            default: return {0, 0, 0, 0};
        }
    }
    const bool large = id >= 40;
    const double size = large ? 2 : 1;
    switch (family) {
        case 0: return {large ? 20.0 : 10.0, 0, 0, size};
        case 1: return {0, 30, 60, size};
        case 2: return {10, 30, 60, size};
        case 3: return {large ? 10.0 : 3.0, 30, 60, size};
        case 4: return {large ? 3.0 : 2.0, 0, 0, size};
        case 5: return {large ? 3.0 : 2.0, 30, 60, size};
        case 6: return {0, 30, 60, size};
        case 7: return {large ? 5.0 : 2.0, 30, 60, size};
        case 8: return {large ? 5.0 : 2.0, 30, 60, size};
        case 9: return {large ? 2.0 : 1.0, 30, 60, size};
        default: return {0, 0, 0, 0};
    }
}

// Kinds the repeated skill casts against one opponent do not bring back.
bool one_time_kind(int id) {
    // These are blue, yellow, element, shield, recover and life in each size listed. Purple (4,
    // 14, 24) and charge (32, 42) are not in the list, so elf_summon lets them come again.
    switch (id) {
        case 2: case 12: case 22: case 3: case 13: case 23: case 31: case 41:
        case 36: case 46: case 37: case 47: case 39: case 49: return true;
        default: return false;
    }
}

bool hurtable(const enemy& e) { return e.wudi <= 0 && e.boss_wudi <= 0; }

double attack() { return get_v2s(v2s_attack); }

// The enemy an elf's shot may go at now; nullptr when it may not (and the reason is set).
enum class Aim { ok, none, wait };
// The null test comes first because the other tests read the enemy. The two refusals differ for
// shoot_gate: wait sets a pause of 10, none sets no delay at all.
Aim aim_state(const enemy* e) {
    if (!e) return Aim::none;
    const system* s = eng::first<system>();
    if (!hurtable(*e) || e->pp != 1 || (s && s->jj_stop != 0)) return Aim::wait;
    return Aim::ok;
}

// Screen y grows downward, so subtracting rise lifts the aim point; digy moves it from the enemy's
// origin to the height the elves aim at.
double aim_at(const o_jj& self, const enemy& e, double rise = 0) {
    return fx::point_direction(self.x, self.y, e.x, e.y + e.digy - rise);
}

// One shot from the elf at the enemy, re-aimed and given its own attack.
o_bu* shot(o_jj& self, const enemy& e, double code, double atk, double spread, double rise = 0) {
    o_bu* b = s_o_jj_fire(self, code);
    if (!b) return nullptr;
    // The spread is drawn afresh for each shot, so the bullets of one volley fan out. A spread of
    // 5 turns a shot by up to 5 degrees to either side.
    b->direction = aim_at(self, e, rise) + eng::random_range(-spread, spread);
    b->image_angle = b->direction;
    b->atk = atk;
    return b;
}

// A negative colour and a scale of 0 mean "leave as it is": the ray passes -1 to keep the bullet's
// colour, the homing volley passes 0 to keep its scale.
void look(o_bu& b, double style, double colour, double scale) {
    b.sprite_index = s_qq_type(style);
    if (colour >= 0) b.image_blend = colour;
    if (scale > 0) b.image_xscale = b.image_yscale = scale;
}

void ring(const o_jj& self) { c_ef_circle(self.x, self.y, 0.5, self.image_blend); }
void blur(const o_jj& self, double size) { c_ef_blured(self.x, self.y, size, self.image_blend); }

// For elves ptime counts the uses left, not time. Once it is 0 or less, jj_elf_kind_step stops the
// elf from acting and lets it vanish.
void use_one(o_jj& self) { self.ptime -= 1; }
// Sets ptime below zero whatever it held before, so a kind whose row gives no uses still ends
// after one action.
void end_single(o_jj& self) { self.ptime = -1; }

void energy_gains(const o_jj& self, double n) {
    for (int i = 0; i < static_cast<int>(n); ++i) {
        const system* s = eng::first<system>();
        // The energy is read again before each gain, so the loop ends as soon as the first
        // hero_energy value reaches the second, even if n is larger.
        if (!s || s->hero_energy.num(0) >= s->hero_energy.num(1)) break;
        playerskill_add(2, self.x, self.y);
    }
}

// True when the elf may shoot at the opponent now; when the opponent cannot be hurt or is not
// fighting, the elf looks again in 10 steps.
bool shoot_gate(o_jj& self, const enemy* e) {
    // A true result also means that e is not null, which is why the callers may dereference it
    // afterwards. With no enemy ptime2 stays below 0, so the elf tries again on its next step.
    const Aim a = aim_state(e);
    if (a == Aim::wait) self.ptime2 = 10;
    return a == Aim::ok;
}

// A colour elf (S, M, L by tens): green, red, black and white shoot; blue, yellow and purple give
// ammunition, coins and energy once. False when it must wait for its target.
bool colour_elf_acts(o_jj& self, int id) {
    const int band = id / 10;   // S 0, M 1, L 2
    const int family = id % 10;
    const double A = attack();
    enemy* e = eng::first<enemy>();
    player* hero = eng::first<player>();
    switch (family) {
        case 1: {   // green: one aimed weak shot
            if (!shoot_gate(self, e)) return false;
            // The damage factor goes by size. With an attack of 105, id 1 hits for floor(26.25) =
            // 26 and id 21 for floor(262.5) = 262.
            static const double f[3] = {0.25, 1, 2.5};
            shot(self, *e, -1, std::floor(A * f[band]), 2);
            use_one(self);
            self.ptime2 = 100 + eng::irand(20);
            return true;
        }
        case 2: {   // blue: ammunition, only for a gun that holds any
            // An elf that finds the ammunition at 0 adds nothing, yet it still flashes and ends
            // below.
            if (get_v2s(v2s_ammo) > 0) {
                const double n = band == 0 ? 10 : band == 1 ? eng::irand2(30, 60) : eng::irand2(100, 300);
                set_v2s(v2s_ammo, get_v2s(v2s_ammo) + n);
                SEF_gnum(hero, n);
            }
            ring(self);
            self.release_time = 1.5;
            end_single(self);
            return true;
        }
        case 3: {   // yellow: coins
            const double n = band == 0 ? 2 : band == 1 ? eng::irand2(8, 11) : eng::irand2(30, 42);
            set_v2s(v2s_coins, get_v2s(v2s_coins) + n);
            SEF_gold(hero, n);
            ring(self);
            self.release_time = 1.5;
            end_single(self);
            return true;
        }
        case 4: {   // purple: energy
            // The amount is an upper limit, since energy_gains stops when the energy is full. The
            // elf ends either way.
            energy_gains(self, band == 0 ? 1 : band == 1 ? eng::irand2(3, 5) : eng::irand2(10, 20));
            ring(self);
            self.release_time = 1.5;
            end_single(self);
            return true;
        }
        case 5: {   // red: a volley of weak shots
            if (!shoot_gate(self, e)) return false;
            static const int count[3] = {2, 4, 10};
            static const double f[3] = {0.1, 0.15, 0.2};
            // Each bullet of the volley is aimed on its own and may be null, so rsp is set only on
            // those that exist. Id 5 with an attack of 105 fires two shots of floor(10.5) = 10.
            for (int i = 0; i < count[band]; ++i)
                if (o_bu* b = shot(self, *e, -1, std::floor(A * f[band]), 5)) b->rsp = 15;
            use_one(self);
            self.ptime2 = eng::irand2(20, 30);
            return true;
        }
        case 6: {   // black: strong shots; M and L shoot fast with every twentieth strong
            if (!shoot_gate(self, e)) return false;
            // ptime3 counts the shots of this elf. It rises after the gate, so steps spent waiting
            // for a target do not bring the next strong shot closer.
            self.ptime3 += 1;
            // Id 6 fires strong shots only. For 16 and 26 the strong ones come when ptime3 is 21,
            // 41, 61 and so on: 41 - 21 = 20 leaves no remainder, 42 - 21 = 21 leaves 1. The cast
            // is needed because ptime3 is a double and % takes integers.
            const bool big = id == 6 || (self.ptime3 >= 21 && static_cast<int>(self.ptime3 - 21) % 20 == 0);
            if (big) {
                const double f = id == 26 ? 20 : 10;
                if (o_bu* b = shot(self, *e, -1, std::floor(A * f), 2)) {
                    b->image_blend = self.image_blend;
                    b->image_xscale = b->image_yscale = id == 26 ? 0.7 : 0.5;
                    b->rsp = 5;
                }
            } else {
                // The ordinary shot carries the full attack for 26 and half of it, rounded down,
                // for 16.
                shot(self, *e, -1, id == 26 ? A : std::floor(A * 0.5), 2);
            }
            use_one(self);
            // The single strong shots of id 6 are 200 to 300 apart. The larger sizes keep a fixed
            // gap of 10, so their uses (80 or 120) go by quickly.
            self.ptime2 = id == 6 ? eng::irand2(200, 300) : 10;
            return true;
        }
        case 7: {   // white: homing volleys, M and L also strike from above
            if (!shoot_gate(self, e)) return false;
            static const int count[3] = {4, 5, 10};
            static const double f[3] = {0.5, 1, 1.5};
            for (int i = 0; i < count[band]; ++i) {
                o_bu* b = s_o_jj_fire(self, 1);
                if (!b) continue;
                // The start direction is random because these bullets are not aimed here; auto_ is
                // what marks them as homing.
                b->direction = b->image_angle = eng::random(360);
                b->auto_ = 2;
                b->rsp = 10;
                b->atk = std::floor(A * f[band]);
                look(*b, 6, self.image_blend, 0);
            }
            if (band > 0) {
                if (o_bu* b = s_o_jj_fire(self, 1)) {
                    b->x = e->x;
                    // The strike starts above the top edge, straight over the enemy, and 270
                    // degrees points down the screen.
                    b->y = -90;
                    b->direction = b->image_angle = 270;
                    b->atk = A * (band == 1 ? 4 : 5);
                    b->rsp = 35;
                    look(*b, 6, self.image_blend, 0.6);
                    // The line start is copied from the bullet, so this has to come after x and y
                    // have been moved; set earlier, the line would begin at the place where the
                    // bullet was created.
                    b->lineshot = eng::GArray{1, b->x, b->y, band == 1 ? 10 : 15};
                }
            }
            use_one(self);
            self.ptime2 = eng::irand2(20, 30);
            return true;
        }
        default: return true;
    }
}

// A function elf (M 30s, L 40s): ray, element, charge, black hole, freeze, create, shield, recover,
// burn and life. False when it must wait for its target.
bool function_elf_acts(o_jj& self, int id) {
    const int band = id >= 40 ? 1 : 0;   // M 0, L 1
    const int family = id % 10;
    const double A = attack();
    enemy* e = eng::first<enemy>();
    player* hero = eng::first<player>();
    const double k_size = band == 0 ? 0.2 : 0.5;   // blur ring of M and L
    switch (family) {
        case 0: {   // ray: a piercing line shot just above the aim point
            if (!shoot_gate(self, e)) return false;
            // The two sizes round differently: with an attack of 10.5 the M ray does floor(10.5) *
            // 2 = 20 and the L ray floor(52.5) = 52. The last argument raises the aim point by 5.
            if (o_bu* b = shot(self, *e, -1, band == 0 ? std::floor(A) * 2 : std::floor(A * 5), 2, 5)) {
                look(*b, 1, -1, 0.2);
                b->rsp = 35;
                // The fourth value is kept when the bullet already has a positive one; otherwise
                // it becomes 4.
                b->lineshot = eng::GArray{1, b->x, b->y, b->lineshot.num(3) > 0 ? b->lineshot.num(3) : 4};
            }
            use_one(self);
            self.ptime2 = eng::irand2(30, 50);
            return true;
        }
        case 1: {   // element: one random element power; dark only now and then
            // One single result out of each range picks the dark power, so the L elf gets it about
            // five times as often as the M elf.
            const bool dark = band == 0 ? eng::irand(99) == 50 : eng::irand(19) == 10;
            element_skill(dark ? 4 : eng::irand(3), self.x, self.y, band == 0 ? 1 : 4);
            blur(self, k_size);
            self.release_time = 1.5;
            end_single(self);
            return true;
        }
        case 2:   // charge: energy
            // The use is spent even when the energy is already full and nothing is added.
            energy_gains(self, band == 0 ? 2 : 10);
            blur(self, k_size);
            self.release_time = 1.5;
            use_one(self);
            self.ptime2 = eng::irand2(60, 120);
            return true;
        case 3: {   // black hole at the nearest enemy bullet
            ob_bu2* b = eng::nearest<ob_bu2>(self.x, self.y);
            // Without an enemy bullet on stage no use is spent; the elf looks again after a delay
            // of 10.
            if (!b) {
                self.ptime2 = 10;
                return false;
            }
            c_blackhole(b->x, b->y, 1, band == 0 ? 0.5 : 2, band == 0 ? 150 : 600, self.image_blend);
            blur(self, k_size);
            self.release_time = 1.5;
            use_one(self);
            self.ptime2 = eng::irand2(200, 260);
            return true;
        }
        case 4: {   // freeze
            // This kind does not go through shoot_gate. Only a missing enemy makes it wait; with
            // an enemy that cannot be hurt it still blurs, spends a use and starts the next delay.
            if (!e) {
                self.ptime2 = 10;
                return false;
            }
            const double k = band == 0 ? 1 : 4;
            if (hurtable(*e) && e->pp == 1) {
                // An enemy that is not frozen gets the full amount, 120 for M and 480 for L. One
                // that is already frozen gets a random part of it on top, without the sound.
                if (e->freeze <= 0) {
                    e->freeze += 120 * k;
                    SC_Sound_n(116, 1);
                } else {
                    e->freeze += eng::irand(120) * k;
                }
            }
            blur(self, k_size);
            self.release_time = 2;
            use_one(self);
            // The pause grows with the strength: it starts at 80 + 120 = 200 for M and at 80 + 480
            // = 560 for L, plus the random part.
            self.ptime2 = 80 + 120 * k + eng::irand(60);
            return true;
        }
        case 5: {   // create: bullet orbs
            // The number of orbs is rolled once before the loop: 1 to 3 for M, 1 to 10 for L. Each
            // orb then gets its own direction and its own roll from 5 to 10.
            const int n = static_cast<int>(band == 0 ? eng::irand2(1, 3) : eng::irand2(1, 10));
            for (int i = 0; i < n; ++i)
                c_jj_orb(self.x, self.y, 0, eng::irand(360), eng::irand2(5, 10), band == 0 ? 123 : 410);
            SC_Sound_n(40, 1.2);
            ring(self);
            self.release_time = 1.5;
            use_one(self);
            self.ptime2 = eng::irand2(100, 160);
            return true;
        }
        case 6: {   // shield: a bubble that turns bullets back
            // One factor sets both strength and duration: M gives sp_flag 2 and ptime 1200, L
            // gives 10 and 6000. It also chooses the colour.
            const double k = band == 0 ? 2 : 10;
            ef_circle* c = eng::instance_create<ef_circle>(self.x, self.y);
            c->type = 3;
            c->re_flag = 1;
            c->sp = 3;
            c->sp_flag = k;
            c->ptime = 600 * k;
            c->sprite_index = sprite_of("spr_ef_safe");
            c->mask_index = sprite_of("spr_circle_small");
            c->image_blend = s_get_color(k);
            c->size = band == 0 ? 0.3 : 0.5;
            // A smaller depth is drawn nearer to the viewer, so the bubble lies in front of the
            // elf.
            c->depth = self.depth - 1;
            ring(self);
            self.release_time = 1.5;
            end_single(self);
            return true;
        }
        case 7: {   // recover: heals unless it would reach the maximum
            const system* s = eng::first<system>();
            const double k = band == 0 ? 2 : 5;
            const double top = s ? s->php_max : 0;
            // The heal is a random share of the maximum, but at least 1. With a maximum of 200 the
            // M elf rolls up to floor(200 / 100 * 2) = 4 and the L elf up to 10.
            const double t = std::max(eng::irand(std::floor(top / 100 * k)), 1.0);
            // The comparison is strict: at 197 of 200 a roll of 2 heals, while a roll of 3 would
            // reach 200 and is dropped. The use is spent in both cases. Without a system object
            // top is 0, so there is no heal.
            if (hero && get_v2s(v2s_hp) + t < top) q_pcure(hero, t);
            blur(self, k_size);
            self.release_time = 1.5;
            use_one(self);
            self.ptime2 = eng::irand2(100, 160);
            return true;
        }
        case 8: {   // burn
            // As with freeze, only a missing enemy makes the elf wait; an enemy that cannot be
            // hurt still costs it a use.
            if (!e) {
                self.ptime2 = 10;
                return false;
            }
            const double k = band == 0 ? 1 : 4;
            if (hurtable(*e) && e->pp == 1) {
                if (e->ffire <= 0) {
                    e->ffire += 1500 * k;
                    SC_Sound_n(117, 1);
                } else {
                    e->ffire += eng::irand(1500) * k;
                }
                // Brings the burn value to a multiple of 30 plus 2, whatever was added before.
                // 1500 has remainder 0 and becomes 1562; 1510 has remainder 10, gains 52 and
                // becomes 1562 as well.
                e->ffire += 62 - std::fmod(e->ffire, 30);
            }
            blur(self, k_size);
            self.release_time = 2;
            use_one(self);
            self.ptime2 = band == 0 ? eng::irand2(300, 360) : eng::irand2(200, 260);
            return true;
        }
        case 9: {   // life: heart pickups
            const int n = band == 0 ? 5 : 20;
            for (int i = 0; i < n; ++i) eng::instance_create<obj_heart>(self.x, self.y);
            blur(self, k_size);
            self.release_time = 1.5;
            use_one(self);
            self.ptime2 = eng::irand2(200, 260);
            return true;
        }
        default: return true;
    }
}

// The elf's action once its delay has run out. False when it must wait for its target.
bool act(o_jj& self) {
    // Both branches handle their own waiting through ptime2, which is why jj_elf_kind_step can
    // ignore the returned value.
    const int id = static_cast<int>(self.elf_type);
    return id < 30 ? colour_elf_acts(self, id) : function_elf_acts(self, id);
}

// The large black elf's void: the hero inside it dodges every hit.
void black_void(o_jj& self) {
    player* hero = eng::first<player>();
    if (!hero) return;
    const double g = global.GAME_SPEED;
    const double hy = hero->y + hero->digy;
    // The void gathers around the hero: drawn behind it so it never covers the face.
    self.depth = hero->depth + 2;
    if (fx::point_distance(self.x, self.y, hero->x, hy) <= 200) {
        // With 10 uses or fewer left, the dodge value is held at 60 instead of 2.
        const double floor_avoid = self.ptime <= 10 ? 60 : 2;
        // This raises the value but does not lower it, so a higher dodge value from elsewhere is
        // kept.
        if (hero->getavoid < floor_avoid) hero->getavoid = floor_avoid;
    } else {
        // Outside the radius of 200 the void creeps after the hero on each axis separately, at a
        // quarter of the usual pace while boss_time is 1. Inside the radius it stands still.
        const double pace = (hero->boss_time == 1 ? 0.05 : 0.2) * g;
        self.x += self.x < hero->x ? pace : -pace;
        self.y += self.y < hy ? pace : -pace;
    }
}

void set_scale(o_jj& self, double s) { self.image_xscale = self.image_yscale = s; }

}  // namespace

// Runs the elf's life in order: bobbing, then vanishing if the uses are gone, otherwise growing,
// counting down and acting. An action that spends the last use takes effect here on the next step,
// when the shrinking starts.
void jj_elf_kind_step(o_jj& self) {
    const double g = global.GAME_SPEED;
    if (g > 0) {
        self.atime += 0.1 * g;
        if (self.release_time > 0) self.release_time = std::max(0.0, self.release_time - 0.1 * g);
        // The sine is added to the position, not set as an offset, so the elf swings around
        // wherever it currently is. With atime rising by 0.1 a step the swing spans about 20
        // units.
        self.y += std::sin(self.atime) * g;
    }
    // A used-up elf shrinks by 0.04 a step until its scale is 0.4 or less, about 15 steps from
    // size 1, and then bursts into particles in its own colour. The return keeps it from growing
    // back or acting meanwhile.
    if (self.ptime <= 0) {
        if (self.image_xscale > 0.4) {
            set_scale(self, self.image_xscale - 0.04 * g);
        } else {
            const ParticleHandles& p = parts();
            const int colour = fx::tint(self.image_blend);
            q_ppc(p._p_OBJ, self.x, self.y, p._p_elf_disappear, self.size * 10, colour);
            q_ppc(p._p_OBJ, self.x, self.y, p._p_elf_disappear_circle, 1, colour);
            q_ppc(p._p_OBJ, self.x, self.y, p._p_elf_disappear_pix, self.size * 20, colour);
            eng::instance_destroy(self);
        }
        return;
    }
    // The min stops the growth exactly at the target size, so the last step of 0.05 cannot
    // overshoot it.
    if (self.image_xscale < self.size) set_scale(self, std::min(self.size, self.image_xscale + 0.05 * g));
    if (ui_isopen() == 0) {
        // The delay stands still while a window is open. The elf acts only below 0, so a delay of
        // exactly 0 still takes one more countdown.
        if (self.ptime2 < 0) act(self);
        else self.ptime2 -= g;
        if (self.elf_type == 26 && self.present()) black_void(self);
    }
    // Comes last, after the bobbing and the void's drift, so that it works on the final position
    // of this step.
    if (self.present()) jj::clamp(self);
}

void jj_elf_kind_draw(o_jj& self) {
    const int id = static_cast<int>(self.elf_type);
    const double s = self.image_xscale, a = self.image_alpha, t = self.atime;
    const int colour = fx::tint(self.image_blend);
    if (id == 26) {
        // The share of uses already spent: with ptime_max 120 and 90 uses left it is 0.25, so the
        // red circle has a quarter of the outer circle's size. The lower limit of 1 prevents a
        // division by zero.
        const double fill = std::clamp(1 - self.ptime / std::max(1.0, self.ptime_max), 0.0, 1.0);
        eng::draw_sprite_ext(sprite_of("spr_glow"), 0, self.x, self.y, 4.1 * s, 4.1 * s, 0, colour, a * 0.8);
        eng::draw_sprite_ext(sprite_of("spr_circle"), 0, self.x, self.y, 1.1 * s, 1.1 * s, t * 30,
                             eng::make_colour_rgb(200, 204, 214), a);
        eng::draw_sprite_ext(sprite_of("spr_circle"), 0, self.x, self.y, fill * 1.1 * s, fill * 1.1 * s, -t * 30,
                             eng::make_colour_rgb(255, 95, 90), a);
    }
    const int spr = sprite_of("spr_jj_elf");
    const int frame = id < 10 ? 0 : 1;
    eng::draw_sprite_ext(spr, frame, self.x, self.y, s, s, t * 30, colour, a);
    // After an action a white copy lies over the elf, larger by a tenth of release_time. As the
    // value falls to 0 the copy shrinks onto the body and fades out.
    if (self.release_time > 0) {
        const double rs = s + 0.1 * self.release_time;
        eng::draw_sprite_ext(spr, frame, self.x, self.y, rs, rs, t * 30, eng::c_white, self.release_time);
    }
    if ((id >= 21 && id <= 27) || (id >= 41 && id <= 49))
        eng::draw_sprite_ext(sprite_of("spr_jj_sparkle"), 0, self.x, self.y, 1.5 * s, 1.5 * s, 0, colour,
                             a + std::sin(t));
}

// Returns 0 when there is no hero or when a one-time kind is held back. An unknown id still
// returns 1, although its object is destroyed at once and no elf remains.
double elf_summon(double id) {
    player* hero = eng::first<player>();
    if (!hero) return 0;
    const bool known = elf_kind(id);
    if (known && hero->item_sp.num(43) > 1 && one_time_kind(static_cast<int>(id))) return 0;
    o_jj* elf = eng::instance_create<o_jj>(hero->x, hero->y + hero->digy);
    elf->direction = eng::irand(360);
    elf->spp = 5 + eng::random(15);
    elf->type = 7;
    elf->elf_type = id;
    elf->image_alpha = 0.8;
    elf->depth = kDepthOverFloor;
    if (!known) {
        eng::instance_destroy(*elf);
        return 1;
    }
    const ElfRow r = row_of(static_cast<int>(id));
    // Zeros in the row mean "not set" and leave the object's start values. Id 34 has 2 uses and no
    // delay range, so ptime becomes 2 and ptime2 is not touched.
    if (r.uses > 0) elf->ptime = r.uses;
    if (r.delay_hi > 0) elf->ptime2 = eng::irand2(r.delay_lo, r.delay_hi);
    if (r.size > 0) elf->size = r.size;
    elf->image_blend = elf_color(id);
    // Each large white elf adds one immunity, as long as the hero has fewer than 10.
    if (id == 27 && hero->getimmune < 10) hero->getimmune += 1;
    return 1;
}

// Brings the stage in line with the held elves by summoning just the missing ones. If three of id
// 5 are held and two still have uses, one is summoned. Running it again therefore does not double
// elves that are still active.
void elf_ini() {
    system* s = eng::first<system>();
    if (!s) return;
    const std::string held = s->elf;
    const player* hero = eng::first<player>();
    if (!hero) return;
    int function_kinds = 0, black_white = 0;
    for (int i = 1; i <= 61; ++i) {
        double n = get_str_i(held, i);
        if (n > 0) {
            // The counters go up once per kind, not per copy, and only when the tests before them
            // hold. Ten matches thus means that all kinds from 30 to 39 are held; the next line
            // needs both 26 and 27.
            if (i >= 30 && i <= 39 && ++function_kinds >= 10) ac_aac(*hero, 189);
            if ((i == 26 || i == 27) && ++black_white >= 2) ac_aac(*hero, 185);
        }
        eng::with<o_jj>([&](o_jj& j) {
            // Elves with no uses left are already vanishing and do not count, so they get
            // replaced. If more are active than held, n turns negative and the loop below does
            // nothing.
            if (j.type == 7 && j.elf_type == i && j.ptime > 0) n -= 1;
        });
        for (int k = 0; k < static_cast<int>(n); ++k) elf_summon(i);
    }
}

}  // namespace game
