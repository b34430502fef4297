/*
 * Rolls the buffs that the current map lends an opponent on arrival, applies them to its fields
 * and floats the names of those that show one. scene_skill reads the map's row from a table, tries
 * the map gun first and then the further buffs, each against a roll and a difficulty threshold,
 * and ends with the scenery pickup. The gun has to come first because arming the opponent sets its
 * reload rate anew, which a haste buff then multiplies. The step that applies a buff reports back
 * whether a name is due.
 */
#include "bosses/scene_skill.h"

#include <cmath>
#include <string>

#include "art/art.h"
#include "bosses/lord_hazards.h"
#include "bosses/scaling.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/str_catalogue.h"
#include "core/utility.h"
#include "effects/ef_num.h"
#include "effects/effects.h"
#include "core/particle_catalogue.h"
#include "effects/scene_pickups.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "equipment/gun_table.h"
#include "objects/ef_ani.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/o_jj.h"
#include "objects/system.h"
#include "skills/summon.h"

namespace game {

namespace {

// Buffs a map gives an arriving opponent, in the order they are rolled.
enum class Buff { gun, haste, rage, blessing, power, vines, ice, fireball, split, hard, healing };

// Just the first rest_count entries of rest are meant to be used. Entries left out of a row are
// zero, which equals Buff::gun, so rest_count must match the list written beside it.
struct MapBuffs {
    double gun;          // the map's gun below difficulty 5
    double gun5;         // its gun at difficulty 5 (or an X gun)
    Buff rest[2];        // further buffs after the gun
    int rest_count;
};

// Skill k of each map's name is entry 3m + k - 1 of the scene texts.
constexpr MapBuffs kMaps[10] = {
    {6, 5, {Buff::haste, Buff::rage}, 2},
    {10, 38, {Buff::blessing}, 1},
    {11, 25, {Buff::power, Buff::vines}, 2},
    {21, 28, {Buff::ice}, 1},
    {16, 27, {Buff::fireball}, 1},
    {24, 31, {Buff::split}, 1},
    {34, 41, {Buff::hard}, 1},
    {35, 49, {}, 0},
    {25, 45, {}, 0},
    {36, 48, {Buff::healing}, 1},
};

constexpr int kCyan = eng::make_colour_rgb(51, 167, 247);
constexpr int kYellow = eng::make_colour_rgb(235, 235, 2);

int puffs(int lo, int hi) { return static_cast<int>(eng::cosmetic_rng().irand2(lo, hi)); }

void puff(const enemy& e, double y, int kind, int count) { q_ppc(parts()._p_OBJ, e.x, y, kind, count); }

// A granted buff's name floats over the opponent.
void name_over(const enemy& e, double map, double k, double above) {
    if (ef_num* n = c_ef_num(e.x, e.y - above, eng::Value{get_ss_name(map, k)}, 20)) {
        n->image_xscale = n->image_yscale = 0.7;
        n->image_alpha = 2;
    }
}


// s_boss_set_qqtimesp needs the new gun's stats in place, so it must follow s_set_qq_atr.
void give_gun(enemy& e, double gun) {
    e.gunid = gun;
    e.sprg = s_qq(static_cast<int>(gun));
    // A negative sprite number has no offset to look up, so the length falls back to 0.
    e.gunlen = e.sprg >= 0 ? eng::sprite_get_yoffset(static_cast<int>(e.sprg)) : 0;
    s_set_qq_atr(e, gun);
    s_boss_set_qqtimesp(e);
    c_ef_blured(e.x, e.y + e.guny, 0.06, eng::c_white);
    puff(e, e.y + e.guny, parts()._p_wstar_t, puffs(15, 30));
}


// Each orb draws its own sp below 360, so the two orbs given at difficulty 5 need not start alike.
void ice_orb(enemy& e) {
    ef_circle* o = eng::instance_create<ef_circle>(e.x, e.y + e.digy);
    o->type = 10;
    o->sprite_index = sprite_of_number(static_cast<int>(eng::choose(392.0, 393.0, 394.0)));
    o->myid = e.id();
    o->sp = eng::cosmetic_rng().random(360);
    o->ny = o->y;
    o->image_xscale = o->image_yscale = 1;
    c_ef_circle(o->x, o->y, 0.6, kCyan);
}

// Applies one buff other than the gun; true when its name is shown.
bool grant(enemy& e, Buff b, double d) {
    const bool top = d >= 5;
    const ParticleHandles& p = parts();
    switch (b) {
        case Buff::haste:
            e.guntimesp *= top ? 2 : 1.5;
            puff(e, e.y + e.digy, p._p_fire, puffs(15, 30));
            return true;
        case Buff::rage:
            e.crazy_time = top ? 100 : 50;
            puff(e, e.y + e.digy, p._p_firered, 5);
            return true;
        case Buff::blessing: {
            // The current hit points are multiplied and then become the new maximum, so 1000 turns
            // into 2000, or 3000 at difficulty 5, and the opponent stands at full health.
            e.hp *= top ? 3 : 2;
            e.hpmax = e.hp;
            if (e.boss > 0) boss_event(e.hp, e.cc);
            if (system* s = eng::first<system>()) s->bosshpmax = e.hpmax;
            puff(e, e.y + e.digy - e.heady - 40, p._p_bs_2_water, 30);
            return true;
        }
        case Buff::power:
            e.se_skill_atk = top ? 2 : 1;
            puff(e, e.y + e.digy, p._p_skill_1_wind, 20);
            return true;
        case Buff::vines:
            // The stalks, like the ice orbs below, return false, so the caller floats no name for
            // them.
            arrival_stalk(e, 60);
            if (top) arrival_stalk(e, 70);
            return false;
        case Buff::ice:
            ice_orb(e);
            if (top) ice_orb(e);
            return false;
        case Buff::fireball:
            e.se_skill_fire = top ? 20 : 10;
            puff(e, e.y + e.digy, p._p_fire, puffs(10, 15));
            return true;
        case Buff::split:
            for (int i = 0; i < (top ? 4 : 2); ++i)
                jj::c_jj_hostile(e.x, e.y + e.digy, eng::random(360), 9 + eng::random(8), 601);
            puff(e, e.y + e.digy, p._p_line_t, puffs(10, 25));
            return true;
        case Buff::hard: {
            e.se_skill_block = top ? 40 : 20;
            ef_ani* shield = eng::instance_create<ef_ani>(e.x, e.y + e.digy);
            shield->sprite_index = sprite_of("spr_ef_safe");
            shield->image_xscale = shield->image_yscale = 2;
            shield->image_blend = kYellow;
            shield->myid = e.id();
            shield->image_alpha = 0;   // it glows in over its first steps, on the body's centre
            shield->image_angle = eng::cosmetic_rng().random(360);
            shield->sp_time = 60;
            shield->depth = e.depth - 1;
            return true;
        }
        case Buff::healing:
            e.se_skill_reborn = top ? 50 : 25;
            puff(e, e.y + e.digy, p._p_cure_t, puffs(10, 15));
            return true;
        case Buff::gun: break;
    }
    return false;
}

}  // namespace

// Lords leave before the scenery pickup as well. A negative map number skips the buffs but still
// reaches the pickup.
void scene_skill(enemy& self) {
    if (self.big_boss > 0) return;
    const double d = get_v2s(v2s_difficulty);
    double map = std::floor(global.GAME_MAP);
    // The last map lends the buffs (and their names) of one of the others at each arrival.
    if (map >= 10) map = eng::irand(9);
    if (map >= 0 && map <= 9) {
        const MapBuffs& m = kMaps[static_cast<int>(map)];
        const bool gun_roll = eng::irand(100) > 50;
        // Guns need difficulty 3, and on map 0 an opponent with a sin keeps the gun it came with.
        const bool may_arm = d >= 3 && !(map == 0 && self.is_sin > 0);
        if (gun_roll && may_arm) {
            // On map 1 this gives gun 10 at difficulties 3 and 4; at 5 it is either gun 38 or a
            // random top-grade one.
            give_gun(self, d >= 5 ? (eng::irand(1) == 0 ? m.gun5 : get_Xqq()) : m.gun);
            name_over(self, map, 2, 130);
        }
        const double above = 160;
        for (int i = 0; i < m.rest_count; ++i) {
            const Buff b = m.rest[i];
            const double roll = eng::irand(100);
            // Split needs a roll above 40 where the others need one above 50, so it comes a little
            // more often.
            const bool passes = b == Buff::split ? roll > 40 : roll > 50;
            // Haste, power and blessing open at difficulty 2, the rest at 4, and rage also needs a
            // boss. On map 0 at difficulty 4 a soldier can therefore get haste but not rage.
            const bool ready = b == Buff::haste || b == Buff::power || b == Buff::blessing ? d >= 2
                             : b == Buff::rage ? d >= 4 && self.boss > 0
                                               : d >= 4;
            if (!passes || !ready) continue;
            // The stat buffs are each map's first skill, the rest its third; map 0's rage is
            // named higher than its haste.
            const double k = b == Buff::haste || b == Buff::blessing || b == Buff::power ? 1 : 3;
            const double at = b == Buff::rage ? 190 : above;
            // map is the number after any borrowing above, so the name shown belongs to the row
            // the buff came from.
            if (grant(self, b, d)) name_over(self, map, k, at);
        }
    }
    scene_pickups(self);
}

}  // namespace game
