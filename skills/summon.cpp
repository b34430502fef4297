// A gun that leaves the hero's hands may stay on the field as a floating turret.
#include "core/pet_hooks.h"
#include "effects/scenery.h"
#include "skills/summon.h"

#include <cmath>

#include "achievements/badges.h"
#include "achievements/medal.h"
#include "art/art.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "effects/effects.h"
#include "effects/gain_fx.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "equipment/gun_table.h"
#include "equipment/items.h"
#include "equipment/outfits.h"
#include "growth/awakening.h"
#include "objects/o_jj.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/abilities.h"

namespace game {

namespace {

// Guns whose ammunition cannot be left behind.
bool keeps_no_ammunition(double gun) { return gun == 1 || gun == 8 || gun == 44; }

void make_turret(player& hero, double gun, double ammunition, double direction, double speed) {
    SC_Sound_n(43, 1);
    o_jj* t = eng::instance_create<o_jj>(hero.x, hero.y);
    t->direction = direction;
    t->spp = speed;
    t->type = 2;
    // float_step does not run this down for turrets; it just has to be above 0 for the turret to
    // float and fire instead of shrinking away.
    t->ptime = 5;
    t->pnum = ammunition;
    t->gunid = gun;
    t->sprg = s_qq(eng::to_int(gun));
    if (gun == 52) {
        t->ssgun = hero.ssgun;
        t->ssgunc = get_map_cc(eng::rfloor(hero.ssgun / 5));
    }
    // Comes before the lines below, which read p_asp, p_num and p_patk from the turret itself.
    s_set_qq_atr(*t, gun);
    t->psp = t->p_asp.num(1) + 0.1 * s_item_num(43);
    t->pnum += t->p_num.num(1) + 30 * s_item_num(44);
    // The doubling covers the bonuses too: 40 rounds, p_num 10 and one copy of treasure 44 give
    // (40 + 10 + 30) * 2 = 160, which is also the capacity.
    t->pnum *= 2;
    t->pnummax = t->pnum;
    t->gunlen2 = t->sprg >= 0 ? eng::sprite_get_yoffset(static_cast<int>(t->sprg)) * 0.5 : 11;
    t->shotangle = direction;
    t->gatk = eng::rfloor(get_v2s(v2s_attack) / 2) + t->p_patk.num(1);
    t->size = 0.8;
    // The new turret is among them, so all turrets start the same 60 again.
    eng::with<o_jj>([](o_jj& j) {
        if (j.type == 2) j.col_time = 60;
    });
}

}  // namespace

void s_player_summon(double gun, double ammunition, double direction, double speed, std::optional<double> force) {
    player* hero = eng::first<player>();
    system* s = eng::first<system>();
    if (!hero) return;
    // Whether force is given matters, not its value: it skips this bonus and guarantees a turret
    // further down. Ammo 200 with ability 15 gives 30.
    if (!force && global.g_hero == 3) {
        const double v = eng::rfloor(get_v2s(v2s_ammo) * hero->ability.num(5) / 100);
        if (v > 0) add_ef_atk(*hero, v);
    }
    if (s) {
        if (global.GAME_MAP == 9) s->ac_flag_count.set(17, 1);
        // Entry 37 follows the turret count, taken before this gun's own turret is made. At 30 it
        // drops to -10, which closes this branch and keeps the award from repeating.
        if (s->ac_flag_count.num(37) > -9) {
            s->ac_flag_count.set(37, get_jj_num(2));
            if (s->ac_flag_count.num(37) >= 30) {
                ac_player(*hero, 0, 134, 7);
                s->ac_flag_count.set(37, -10);
            }
        }
    }
    spelf_do(18, ammunition);
    ac_eneny(0, 51, 3);
    ac_eneny(0, 42, 2);
    // Placed after the bookkeeping, so these guns still count for it, but even force cannot make
    // them a turret.
    if (keeps_no_ammunition(gun)) return;
    bool make = force.has_value();
    if (s_out_isex(34) > 0) {
        ako_to_suc(34, 0, 1);
        make = true;
    }
    // The draw runs from 0 to 99, so a value of 25 succeeds 25 times in 100 and 0 never does.
    if (get_cab(47) > eng::irand(99)) make = true;
    if (make) make_turret(*hero, gun, ammunition, direction, speed);
}

void jj_turrets_refill(double amount) {
    eng::with<o_jj>([&](o_jj& j) {
        if (j.type != 2) return;
        j.digy = 0;
        SEF_gnum(&j, amount);
        // Capacity grows first and the turret is then filled to it: 30 left of 100 with an amount
        // of 20 becomes 120 of 120.
        j.pnummax += amount;
        j.pnum = j.pnummax;
    });
}

}  // namespace game
