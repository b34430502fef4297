// The outfits that keep working through the duel: shield orbs, orbiting guards and turrets,
// the angel's heal-back and the devil's gauge, drain and flight.
#include <array>
#include <cmath>

#include "achievements/badges.h"
#include "achievements/medal.h"
#include "art/art.h"
#include "core/global.h"
#include "core/markup.h"
#include "core/pet_hooks.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/ef_num.h"
#include "effects/effects.h"
#include "core/particle_catalogue.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "equipment/items.h"
#include "equipment/outfits.h"
#include "growth/awakening.h"
#include "growth/evolution.h"
#include "guns/fire.h"
#include "guns/o_rune.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/abilities.h"
#include "player/damage.h"
#include "player/hp.h"
#include "player/stages.h"

namespace game {

namespace {

constexpr int kRose = 0x7D1BFF;   // (255, 27, 125)

bool head(const player& p, double id) { return p.head_id == id; }
bool body(const player& p, double id) { return p.body_id == id; }
bool set(double id) { return s_out_isex(id) == 1; }

// Makes a ring at the hero's centre that knows its slot and its owner's id; guards and turrets
// keep its id in their slot array.
ef_circle* orbiter(player& p, double size, double palette, double kind, double slot) {
    auto* c = static_cast<ef_circle*>(c_ef_circle(p.x, p.y + p.digy, size, s_get_color(palette)));
    c->type = kind;
    c->sp = slot;
    c->myid = p.id();
    c->depth = -4;
    return c;
}

// A slot holds its object while the id still finds a live ring; anything else is empty.
bool slot_held(const eng::GArray& slots, std::size_t i) {
    const double id = slots.num(i);
    return id >= 0 && eng::find<ef_circle>(id) != nullptr;
}

void send_away(eng::GArray& slots, std::size_t i) {
    // The ring is told to leave through pp, but the slot is emptied at once, so putting the outfit
    // back on can make a new ring straight away.
    if (ef_circle* c = eng::find<ef_circle>(slots.num(i))) c->pp = 1;
    slots.set(i, -1);
}

void shield_orbs(player& p) {
    // Body, head and full set each feed their own slot, so wearing matching pieces can give up to
    // three rings. guards and turrets use the same layout.
    const std::array<bool, 3> on{body(p, 17), head(p, 23) || head(p, 17), set(17)};
    for (std::size_t i = 0; i < 3; ++i) {
        if (!on[i]) continue;
        double t = p.safes.num(i);
        if (t > 0) {
            t -= global.GAME_SPEED;
            p.safes.set(i, t);
        }
        // A slot at 0 or just below is due for an orb, and -10 marks it as already served, so no
        // second one appears until the slot is given a new value. A slot whose outfit is off keeps
        // its countdown where it stands.
        if (t <= 0 && t > -2) {
            orbiter(p, 0.7 - 0.1 * static_cast<double>(i), 2, 3, static_cast<double>(i) + 1);
            p.safes.set(i, -10);
        }
    }
}

void guards(player& p) {
    const std::array<bool, 3> on{body(p, 24) || body(p, 23) || body(p, 18), head(p, 18), set(18)};
    // The bonus has diminishing returns: get_cab(31) at 100 gives 0.2 + 0.2 * 0.5 = 0.3, and the
    // size stays below 0.4.
    const double size = 0.2 + 0.2 * (1 - 100 / (100 + get_cab(31)));
    for (std::size_t i = 0; i < 3; ++i) {
        if (!on[i]) {
            if (p.safefs.num(i) != -1) send_away(p.safefs, i);
            continue;
        }
        // A ring that has vanished by itself is replaced here on the next pass.
        if (!slot_held(p.safefs, i)) p.safefs.set(i, orbiter(p, size, 3, 5, static_cast<double>(i))->id());
    }
}

void turrets(player& p) {
    const std::array<bool, 3> on{body(p, 19), head(p, 22) || head(p, 19), set(19)};
    for (std::size_t i = 0; i < 3; ++i) {
        if (!on[i]) {
            if (p.atks.num(i) != -1) send_away(p.atks, i);
            continue;
        }
        if (slot_held(p.atks, i)) continue;
        ef_circle* t = orbiter(p, 0.15, 4, 7, static_cast<double>(i));
        // The offset of 20 per slot keeps the turrets' timers apart. ptime2 is fixed when the ring
        // is made: get_cab(32) at 50 gives 60 / 1.5 = 40, and a later change reaches new rings
        // only.
        t->ptime += 20 * static_cast<double>(i);
        t->ptime2 = 60 / (1 + get_cab(32) / 100);
        p.atks.set(i, t->id());
    }
}

void angel(player& p) {
    double t = p.angel.num(0);
    if (t >= 0) {
        t -= 1;
        p.angel.set(0, t);
    }
    // The timer comes to rest at -1, and slot 1 holds the amount owed, its sign ignored. Clearing
    // that slot after the cure makes the payment happen once.
    if (!(t < 0) || !set(29) || p.angel.num(1) == 0) return;
    const double healed = std::fabs(p.angel.num(1));
    q_pcure(&p, healed);
    ako_to_suc(29, 2, healed);
    ac_fc(32, healed, 5000, 129, 7);
    p.angel.set(1, 0);
    SC_Sound_n(40, 1.2);
    const ParticleHandles& h = parts();
    q_ppc(h._p_OBJ, p.x, p.y + p.digy, h._p_cure_t, 10);
}

// The devil's charge ends in a flight: gauge full, the hero rises and fires by itself.
void devil_charge(player& p) {
    // The gauge is emptied first, so the charge does not repeat on the next step, and slot 1 then
    // carries the length of the flight.
    p.devil.set(0, 0);
    p.devil.set(1, 90);
    const double hp = get_v2s(v2s_hp);
    if (s_item_do(p, 96) > 0) {
        auto* ring = static_cast<ef_circle*>(c_ef_circle(p.x, p.y + p.digy, 0.5, kRose));
        ring->type = 1;
        ring->all_flag = 1;
        ring->supercc = 1;
        ring->image_alpha = 1.5;
        const system* s = eng::first<system>();
        const double full = s && s->bhp_max > 0 ? s->bhp_max : hp;
        // The bonus grows with the health lost: at a quarter of the full health it is 20 + 75 =
        // 95. If no full value is known, hp stands in for it and 20 remains.
        p.wudi += 20 + 100 * std::max(1 - (full > 0 ? hp / full : 1), 0.0);
    }
    if (eng::irand(5) == 0 && hp > 18) {
        set_v2s(v2s_hp, hp - 6);
        if (ef_num* n = c_ef_num(p.x, p.y + p.digy - 40, 6, 0)) n->image_blend = s_get_color(4);
    }
    SC_Sound(sound_of("snd_devilshoot"), 1);
    if (get_gunevo(37) > 0) SC_Sound(sound_of("snd_devilshoot"), 0.6);
    p.evo_37_count = p.max_xuli;
    c_ef_blured(p.x, p.y + p.digy, 0.5, kRose);
    const ParticleHandles& h = parts();
    q_ppc(h._p_OBJ, p.x, p.y + p.digy, h._p_devil_t, 12);
}

void devil_drain(player& p) {
    const double hp = get_v2s(v2s_hp);
    if (!(s_is_devil() > 0 && eng::exists<enemy>() && hp > 1)) {
        p.devil.set(3, 0);
        return;
    }
    // Slot 3 remembers that the label was shown; it is cleared when the drain's conditions lapse,
    // so the label returns with the next drain.
    if (p.devil.num(3) == 0) {
        if (ef_num* n = c_ef_num(p.x, p.y + p.digy - 180, "解封", 20)) {
            n->image_xscale = n->image_yscale = 0.7;
            n->image_alpha = 1.5;
        }
        p.devil.set(3, 1);
    }
    double t = p.devil.num(2);
    if (t > 0) {
        t -= global.GAME_SPEED;
        if (static_cast<long long>(std::floor(std::fmod(t, 3))) == 1) {
            // The extra point moves the timer out of this window, so slow motion gives one
            // particle per window instead of several. It also shortens the wait: 70 runs out in 47
            // steps at speed 1.
            t -= 1;
            const ParticleHandles& h = parts();
            q_ppc(h._p_OBJ, p.x, p.y + p.digy, h._p_devil_t2, 1);
        }
        p.devil.set(2, t);
        return;
    }
    // The item suspends the drain, and the question is asked again after another 100.
    if (s_item_num(96) > 0) {
        p.devil.set(2, 100);
        return;
    }
    p.devil.set(2, 70 + 70 * get_cab(41) / 100);
    // A tenth of the current health plus 1: 100 loses 11, and 5 loses 1.
    const double loss = std::floor(hp / 10) + 1;
    s_add_ghp(-loss);
    ako_to_suc(28, 0, loss);
    if (loss >= 666) ac_player(p, 0, 128, 7);
    if (ef_num* n = c_ef_num(p.x, p.y + p.digy - 40, loss, 0)) n->image_blend = s_get_color(9);
    // The drain wears the hero down but never takes the last point.
    if (get_v2s(v2s_hp) < 1) set_v2s(v2s_hp, 1);
}

void devil_volley(player& p) {
    const ParticleHandles& h = parts();
    q_ppc(h._p_OBJ, p.x, p.y + p.digy, h._p_devil_t3, 3);
    // A quarter turn flips the swing between its two ends from volley to volley, or mirrors it in
    // between; in the devil state each volley draws a fresh phase from 0.3 to 0.7 instead.
    if (s_is_devil() > 0) p.atime = 0.3 + eng::random(0.4);
    else p.atime += 3.14159265358979323846 / 2;
    p.nofire = spelf_do(6) > 0 ? 0 : 10;
    const double gun = global.g_gunid;
    // The flight's shots are the outfit's, not the player's: no trigger pull is counted.
    const double turn = global.g_turn;
    s_fire(p, gun);
    if (gun == 41 && get_gunevo(41) > 0) s_fire(p, -41);
    hero_wawa_fire(p);
    if (p.alarms[3] > 0) {
        if (gun == 23 && get_gunevo(23) > 0) s_fire(p, -23);
        else if (gun == 37 && get_gunevo(37) > 0) s_fire(p, -100);
        else s_fire(p, 1, 1);
    }
    global.g_turn = turn;
    p.rvsp = -3 * global.GAME_SPEED;
    s_drop_qq(p, 0);
    if (enemy* e = eng::first<enemy>()) {
        e->player_fire = 1;
        e->player_nofire = 1;
    }
    ac_eneny(0, 71, 6);
}

void devil(player& p) {
    if (!set(28)) return;
    // Exactly 1000 is not enough. Below that the gauge leaks at the game speed, so jumps must come
    // quickly enough to fill it.
    if (p.devil.num(0) > 1000) {
        devil_charge(p);
    } else {
        if (p.devil.num(0) > 0) p.devil.set(0, std::max(0.0, p.devil.num(0) - global.GAME_SPEED));
        devil_drain(p);
    }
    double left = p.devil.num(1);
    if (!(left > 0)) return;
    // The hero is first thrown up above 700, and the countdown waits until then, so the climb
    // costs none of the 90 steps.
    if (p.y >= 700) {
        p.rvsp = -30;
        return;
    }
    left -= 1;
    p.devil.set(1, left);
    p.rvsp = -3 * global.GAME_SPEED;
    // One step in three fires, from 88 down to 1, which makes 30 volleys in a full flight.
    if (static_cast<long long>(std::floor(std::fmod(left, 3))) == 1) devil_volley(p);
}

}  // namespace

// Each part tests its outfit itself, because guards and turrets must still run after an outfit
// comes off in order to send their rings away.
void stage_outfit_effects(player& p) {
    shield_orbs(p);
    guards(p);
    turrets(p);
    angel(p);
    devil(p);
    stage_hero_runes(p);
}

}  // namespace game
