// The plain trigger pull of every gun, and the sub-shots of bursts and special shots.
#include <algorithm>
#include <cmath>

#include "achievements/medal_run.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "effects/ef_num.h"
#include "effects/effects.h"
#include "engine/util/clock.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "equipment/outfits.h"
#include "growth/stars.h"
#include "guns/shot_kit.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/o_jj.h"
#include "objects/player.h"
#include "player/hp.h"

namespace game::shot {

namespace {

// Bullet kinds and the styles that go with them, for the rows that only set those.
struct Kinded {
    int gun;
    // A style of 0 leaves the bullet's sprite as it was created.
    double type, style, grow;
};
// plain_gun searches this table first and returns on a match, so a case in its switches for a gun
// listed here would never run.
constexpr Kinded kKinded[] = {
    {9, 1, 1, 0},   {10, 16, 0, 0},  {19, 2, 1, 0},   {20, 3, 1, 0},   {21, 4, 0, 0},
    {25, 6, 3, 0.2}, {26, 7, 2, 0},  {27, 8, 1, 0},   {28, 9, 2, 0},   {30, 11, 3, 0.2},
    {33, 12, 3, 0.2}, {35, 13, 0, 0}, {38, 14, 3, 0.2}, {40, 15, 1, 0}, {47, 17, 2, 0},
};

// Pellets: count, spread ±10, a size change and half or full attack, each with the gun's element.
void pellets(const Ctx& c, double gun, int n, double d_size, bool halved, double st, o_bu*& last) {
    // With n 0 or less `last` is left untouched, so the caller's nullptr comes back. A style of 0
    // keeps the sprite.
    for (int i = 0; i < n; ++i) {
        o_bu* b = pellet(c, gun);
        spread(*b, c);
        if (st > 0) style(*b, st);
        grow(*b, d_size);
        if (halved) b->atk = half(b->atk);
        last = b;
    }
}

// The result is always nullptr because the orb is not a bullet. The callers ignore it and return
// the bullet they made themselves.
o_bu* orb_chance(const Ctx& c, bool roll) {
    if (roll) c_jj_orb(c.self.x, c.self.y, 0, c.aim, 9 + eng::random(4), 601);
    return nullptr;
}

void ring_24(const Ctx& c) {
    ef_circle* r = c_ef_circle(c.mx, c.my, 0.5, 0xFFFFFF);
    if (!r) return;
    r->type = 1;
    // Both pieces of outfit 15 with the full set give 0.5 + 0.2 + 0.2 + 0.5 = 1.4.
    double sz = 0.5;
    if (c.hero) {
        if (c.hero->head_id == 15) sz += 0.2;
        if (c.hero->body_id == 15) sz += 0.2;
    }
    if (s_out_isex(15) > 0) sz += 0.5;
    r->size = sz;
}

// Alarm 4 serves as a recovery clock that each shot sets to 60. Firing with 60 left gives half
// attack, with 30 left 0.65 of it, and with none left 1.15 times. The clock is reset last because
// the attack and the jitter on `atime` both depend on the old value.
void gun_13(o_bu& b, const Ctx& c) {
    double& a4 = c.self.alarms[4];
    const double t = std::max(a4 / 60, 0.0);
    if (a4 > 0) c.set("atime", c.get("atime") + eng::random_range(-t / 10, t / 10));
    b.atk = eng::rfloor(b.atk * std::max(1.15 - t, 0.5));
    a4 = 60;
}

void gun_29(o_bu& b, const Ctx& c) {
    const double coins = get_v2s(v2s_coins);
    // Only the hero pays. Having more than 100 coins keeps the upper bound of the draw at 10 or
    // more, and the stake is at most a tenth of the purse.
    if (!c.by_hero || coins <= 100) return;
    const double v = eng::irand2(1, eng::rfloor(coins / 10));
    set_v2s(v2s_coins, coins - v);
    // The bullet carries the amount that was paid.
    b.snum = v;
    if (v >= 1000) ac_aac(c.self, 205);
}

o_bu* gun_41(const Ctx& c) {
    o_bu* b = one(c, true);
    const double hp = get_v2s(v2s_hp);
    // More than 10 health is required and the dearest outcome costs 3, so this pull cannot bring
    // the hero to zero.
    if (!(eng::irand(5) == 1 && hp > 10)) return b;
    bullet_time(c, c.self.x, c.self.y, 30, 0xFFFFFF);
    double cost;
    if (eng::irand(2) == 0) {
        b->atkadd += 8;
        grow(*b, 1);
        cost = 3;
    } else if (eng::irand(2) == 0) {
        b->atkadd += 5;
        grow(*b, 0.5);
        cost = 2;
    } else {
        b->atkadd += 2;
        grow(*b, 0.3);
        cost = 1;
    }
    b->image_blend = 1;
    b->ef_devil_flag = 1;
    if (c.hero) {
        if (ef_num* n = c_ef_num(c.hero->x, c.hero->y - 100, -cost)) n->COL_FLAG = 1;
    }
    s_add_ghp(-cost);
    return b;
}

o_bu* gun_43(const Ctx& c) {
    o_bu* b = one(c);
    b->type = 18;
    b->rsp = 5;
    // The bullet takes the previous id before the shooter's field is overwritten, which forms a
    // chain. If `line` was 5 and the new bullet has id 9, the bullet stores 5 and the shooter 9.
    // Swapping the two lines would make the bullet point at itself.
    b->line = c.get("line");
    c.set("line", b->id());
    return b;
}

void gun_48(o_bu& b, const Ctx& c) {
    style(b, 2);
    if (!c.hero) return;
    c.hero->absorb += 1;
    // True on the fifth pull, which resets the counter and fires the type 22 form.
    if (c.hero->absorb > 4) {
        c.hero->absorb = 0;
        b.type = 22;
        b.image_blend = palette(11);
    }
}

void gun_49(o_bu& b, const Ctx& c) {
    b.type = 24;
    b.rsp = 11;
    size(b, 0.3);
    spin(b);
    style(b, 8);
    if (!c.hero) return;
    eng::GArray& sp = c.hero->item_sp;
    sp.set(27, sp.num(27) + 1);
    // The third pull in a row of counts resets the slot and fires the larger type 25 form.
    if (sp.num(27) > 2) {
        sp.set(27, 0);
        b.type = 25;
        size(b, 0.4);
        b.image_blend = rgb(255, 95, 90);
    }
}

o_bu* gun_50(const Ctx& c) {
    o_bu* last = nullptr;
    for (int i = 0; i < 6; ++i) {
        o_bu* b = pellet_50(c);
        // Each pellet draws for itself, so a volley can hold any mix; evo_50 sets the same flag on
        // all of its pellets.
        if (eng::irand(4) == 0) b->lineshot.set(0, 1);
        last = b;
    }
    return last;
}

o_bu* gun_51(const Ctx& c) {
    const double v = get_estar(4);
    // Splits half of v to a whole number: 4 always gives 2 side bullets, 5 gives 2 or 3.
    double n = eng::irand2(eng::rfloor(v / 2), eng::rfloor((v + 1) / 2));
    const double fps = eng::fps();
    const int count = eng::count<o_bu>();
    // Side bullets are dropped, or their number redrawn, when frames are slow and many bullets are
    // already alive. The main bullet below is not affected.
    if (fps < 15 && count > 300) n = 0;
    else if (fps < 30 && count > 200) n = eng::irand(n);
    double f = 0.6;
    // Each side bullet is weaker than the one before: 60, 36, then 21.6 percent of the attack,
    // rounded down.
    for (int i = 0; i < eng::to_int(n); ++i, f *= 0.6) {
        o_bu* b = pellet(c, 51);
        spread(*b, c);
        b->estar = 1;
        style(*b, 4);
        spin(*b);
        size(*b, 0.3);
        b->atk = eng::rfloor(b->atk * f);
    }
    // The full-strength bullet is made last, so it is the one returned and exists even when n is
    // 0.
    o_bu* b = one(c);
    b->estar = 1;
    style(*b, 4);
    spin(*b);
    size(*b, 0.3);
    return b;
}

o_bu* gun_52(const Ctx& c) {
    const double ss = c.get("ssgun");
    // `ssgun` packs two numbers: the kind in steps of five and the strength from the remainder. A
    // value of 13 means K 2 and s 3, so the bullet gets type 12 and reset_time 4 + 2 * 3 = 10.
    const int K = eng::to_int(eng::rfloor(ss / 5));
    const double s = std::fmod(ss, 5);
    // Kinds 0 and 6 return before the shared bullet is made; otherwise a burst or a pellet volley
    // would come with one bullet too many.
    if (K == 0) {
        burst(c, 3 * (1 + s) + 1);
        return nullptr;
    }
    if (K == 6) {
        o_bu* last = nullptr;
        pellets(c, 52, eng::to_int(s) + 2, 0, true, 1, last);
        return last;
    }
    o_bu* b = one(c);
    switch (K) {
        case 1: b->type = 11; b->reset_time = 2 + s; style(*b, 3); grow(*b, 0.2); break;
        case 2: b->type = 12; b->reset_time = 4 + 2 * s; style(*b, 3); grow(*b, 0.2); break;
        case 3: b->type = 20; b->reset_time = 80 + 80 * s; style(*b, 2); break;
        case 4: b->type = 21; b->reset_time = 200 + 200 * s; style(*b, 2); break;
        // Higher strength makes the orb likelier, as 2 * s + 2 runs from 2 up to 10 against
        // irand(9). The ordinary bullet flies as well.
        case 5: orb_chance(c, 2 * s + 2 > eng::irand(9)); break;
        case 7: style(*b, 2); b->atk += eng::rfloor(b->atk * (0.8 + 0.8 * s)); break;
        case 8: b->type = 26; b->reset_time = 10 + s; style(*b, 5); break;
        case 9: b->type = 27; b->reset_time = 2 + 2 * s; style(*b, 3); break;
        // Taken by every kind from 10 up, which means `ssgun` values of 50 and more.
        default: {
            static constexpr double kinds[] = {4, 6, 8, 9, 14, 16, 17};
            style(*b, eng::irand(7));
            b->image_blend = palette(eng::irand(9));
            b->type = kinds[eng::to_int(eng::irand(6))];
            break;
        }
    }
    return b;
}

o_bu* gun_54(const Ctx& c) {
    o_bu* b = one(c);
    const double s = c.hero ? c.hero->item_sp.num(33) : 0;
    // Slot 33 raises speed and attack together: a value of 4 gives speed 17 and three times the
    // attack.
    b->rsp = 13 + s;
    b->atk += eng::rfloor(b->atk * s * 0.5);
    style(*b, 5);
    size(*b, 0.3);
    if (c.hero && c.hero->evo_54_on > 0) protect_and_home(*b);
    return b;
}

o_bu* gun_56(const Ctx& c) {
    o_bu* b = one(c);
    finisher(*b, c);
    // Other shooters get the finisher's look and speed, but neither clone and kill nor the cost.
    if (!c.by_hero) return b;
    bullet_time(c, c.hero->x, c.hero->y, 120, rgb(146, 2, 255));
    b->clone = 1;
    b->kill = 1;
    // The hero pays with all ammo and a call to s_drop_qq. evo_56 spends 10 of evo_56_count
    // instead and leaves the ammo alone.
    set_v2s(v2s_ammo, 0);
    s_drop_qq(*c.hero, 0);
    return b;
}

}  // namespace

// Makes no bullet itself: it arms alarm 3 and sets `fire_nofire`. A new call overwrites the time
// left, and charge_37 uses the same alarm.
void burst(const Ctx& c, double timer) {
    c.self.alarms[3] = timer;
    c.set("fire_nofire", 1);
}

o_bu* pellet_50(const Ctx& c) {
    o_bu* b = pellet(c, 50);
    spread(*b, c);
    b->rsp = 25 + eng::random(10);
    style(*b, 2);
    size(*b, 0.1);
    b->atk = half(b->atk);
    return b;
}

// Builds up a charge over repeated pulls. The first sets it to 60 and puts 60 on alarm 3. Each
// further pull costs 1 ammo, adds at least 60 to the charge and at least 30 to the alarm, until
// the charge reaches 600.
void charge_37(const Ctx& c, double release_timer) {
    double charge = c.get("max_xuli");
    double& T = c.self.alarms[3];
    // Once a charge exists and the alarm is down to 9 or less, the pull shortens the alarm to the
    // release time and leaves the charge as it is.
    if (charge > 0 && T <= 9) {
        T = release_timer;
    } else if (charge < 600) {
        if (charge == 0) {
            charge = 60;
            T = std::max(T, 0.0) + 60;
        } else if (get_v2s(v2s_ammo) > 1) {
            charge += 60 + eng::irand(30);
            T = std::max(T, 0.0) + 30 + eng::irand(30);
            set_v2s(v2s_ammo, get_v2s(v2s_ammo) - 1);
        }
        c.set("max_xuli", std::min(charge, 600.0));
    }
    c.set("fire_nofire", 1);
}

// Works in three stages: the table of simple kinds, then guns that make their own bullets or none,
// then one bullet changed by gun.
o_bu* plain_gun(const Ctx& c, int gun) {
    for (const Kinded& k : kKinded) {
        if (k.gun != gun) continue;
        o_bu* b = one(c);
        b->type = k.type;
        if (k.style > 0) style(*b, k.style);
        grow(*b, k.grow);
        return b;
    }
    o_bu* last = nullptr;
    switch (gun) {
        case 5: pellets(c, 5, 5, -0.1, true, 0, last); return last;
        case 16: pellets(c, 16, 3, 0, false, 0, last); return last;
        case 34: pellets(c, 34, 5, 0, true, 1, last); return last;
        // The burst and charge guns have to return here, because the code after this switch fires
        // a bullet at once.
        case 6: burst(c, 11); return nullptr;
        case 12: burst(c, eng::irand(1) == 0 ? 1 : 6); return nullptr;
        case 23: burst(c, 3 * (1 + eng::irand(4))); return nullptr;
        case 46: burst(c, 2); return nullptr;
        case 37:
            // The hero's charge is released one tick sooner than that of other shooters.
            charge_37(c, c.by_hero ? 1 : 2);
            return nullptr;
        case 41: return gun_41(c);
        case 43: return gun_43(c);
        case 50: return gun_50(c);
        case 51: return gun_51(c);
        case 52: return gun_52(c);
        case 53: return laser_53(c, false);
        case 54: return gun_54(c);
        case 56: return gun_56(c);
        default: break;
    }
    o_bu* b = one(c);
    switch (gun) {
        case 11:
            grow(*b, 0.3);
            b->atk += eng::rfloor(b->atk * 0.3);
            break;
        case 13: gun_13(*b, c); break;
        case 14:
            if (eng::irand(4) == 0) {
                b->atk *= 3;
                b->image_blend = palette(4);
                style(*b, 1);
            }
            break;
        case 18:
            if (eng::irand(9) < 4) {
                b->atk *= 2;
                b->image_blend = palette(4);
                style(*b, 1);
            }
            break;
        case 22: style(*b, 2); break;
        case 24:
            b->type = 5;
            style(*b, 3);
            grow(*b, 0.2);
            ring_24(c);
            break;
        case 29:
            b->type = 10;
            style(*b, 3);
            grow(*b, 0.2);
            gun_29(*b, c);
            break;
        // The orb comes on top of the bullet already made, which is returned in either case.
        case 31: orb_chance(c, eng::irand(4) == 0); break;
        case 36: case 44: style(*b, 1); break;
        // Adds between nothing and three times the attack, so a shot has from one to four times
        // its base.
        case 39: b->atk += eng::rfloor(b->atk * eng::random(3)); break;
        case 42:
            b->lineshot.set(0, 1);
            style(*b, 1);
            b->rsp = 35;
            size(*b, 0.2);
            break;
        case 45:
            b->type = 19;
            b->bounce_times = 5;
            break;
        case 48: gun_48(*b, c); break;
        case 49: gun_49(*b, c); break;
        case 55:
            b->rsp = 25;
            style(*b, 6);
            b->no_res = 1;
            break;
        default: break;  // the guns whose pull is one ordinary bullet
    }
    return b;
}

namespace {

// Evolved gun 1's burst shot: charged once the hero's sequence is complete.
o_bu* evolved_1_burst(const Ctx& c) {
    o_bu* b = one(c);
    b->hit_sp = 1;
    style(*b, 1);
    player* p = c.hero;
    // A charged shot needs a full count and evo_1_lv equal to the current step. After a gun change
    // evo_1_lv still holds the old step, so shots stay uncharged until the new step is filled.
    if (!p || !(p->evo_1_lv == p->evo_1_clv && p->evo_1_count >= p->evo_1_clv)) {
        snd_play(1, SndGroup::gun_shot);
        return b;
    }
    SC_Sound_n(3, 1 + p->evo_1_lv / 10);
    b->rsp += p->evo_1_clv;
    double m = 1;
    // Looks at the slot the hero is not holding. Gun 1 there doubles m, and player_is_mix doubles
    // it again, so m is 1, 2 or 4.
    const double other = p->com_gun.num(p->gun_no == 0 ? 1 : 0);
    if (other == 1) m *= 2;
    if (player_is_mix() > 0) m *= 2;
    switch (eng::to_int(p->evo_1_lv)) {
        case 1: b->bu_evo_1_count = 10 * m; b->image_blend = rgb(21, 205, 81); break;
        // The hundreds separate the steps within one field: step 1 gives 10 to 40, step 2 gives
        // 120 to 180, step 3 gives 201 to 204.
        case 2: b->bu_evo_1_count = 100 + 20 * m; b->image_blend = rgb(255, 95, 90); break;
        case 3: b->bu_evo_1_count = 200 + m; b->image_blend = rgb(233, 106, 149); break;
        case 4:
            // The limit is checked before adding, so the value can end slightly above it: 98 plus
            // 4 becomes 102.
            if (p->evo_1_sp < 100) p->evo_1_sp += m;
            b->image_blend = rgb(106, 206, 255);
            break;
        case 5: b->bounce_times = 2 * m; b->image_blend = rgb(235, 235, 2); break;
        case 6:
            // Rounded down before multiplying: 1234 health and m 4 give 24 * 4 = 96.
            b->buff_atk += eng::rfloor(c.foe_hp() / 50) * m;
            b->image_blend = rgb(146, 2, 255);
            break;
        default: break;
    }
    return b;
}

o_bu* devil_flight_shot(const Ctx& c) {
    o_bu* b = one(c);
    b->ptype = 1;
    b->sp_cc_flag = 1;
    // One for each full hundred of evo_37_count: 350 gives 3, and below 100 it is 0.
    b->atk_times = c.hero ? eng::rfloor(c.hero->evo_37_count / 100) : 0;
    b->atk_step = 5;
    b->visible = false;
    size(*b, 0.5);
    b->auto_ = 2;
    b->rsp = 10;
    b->autoatk = 1;
    b->direction = eng::random(360);
    // Clears the alarm and the charge, so the next charge_37 call begins with its first step
    // again.
    c.self.alarms[3] = 0;
    c.set("max_xuli", 0);
    return b;
}

}  // namespace

// Receives the codes outside the gun range. One without a branch here fires a single ordinary
// bullet.
o_bu* plain_sub(const Ctx& c, double code) {
    const int k = eng::to_int(code);
    if (k == -1 || k == -200) {
        o_bu* b = one(c);
        grow(*b, -0.1);
        b->atk = eng::rfloor(b->atk * 0.66);
        return b;
    }
    if (k == -105 || k == -5) return evolved_1_burst(c);
    // The same finisher as gun_56, but the hero loses neither ammo nor gun.
    if (k == -103) {
        o_bu* b = one(c);
        finisher(*b, c);
        if (c.by_hero) {
            bullet_time(c, c.hero->x, c.hero->y, 120, rgb(146, 2, 255));
            b->clone = 1;
            b->kill = 1;
        }
        return b;
    }
    if (k == -100) return devil_flight_shot(c);
    return one(c);
}

}  // namespace game::shot
