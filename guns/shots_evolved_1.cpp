// Evolved trigger pulls of guns 1 to 28, and the evolved sub-shots -1 and -23.
#include <algorithm>
#include <cmath>

#include "achievements/medal_run.h"
#include "art/art.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/effects.h"
#include "effects/gain_fx.h"
#include "core/particle_catalogue.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "equipment/items.h"
#include "guns/shot_kit.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/o_jj.h"
#include "objects/player.h"
#include "player/jump.h"

namespace game::shot {

namespace {

// evolved_low indexes this with irand(6), so the length and that bound have to change together.
constexpr double kStatusKinds[] = {4, 6, 8, 9, 14, 16, 17};

// Each pull raises the hero's count up to evo_1_clv and starts a burst timed at twice the count.
// With evo_1_clv 3, pulls one to three give timers 2, 4 and 6. The fourth finds the count full,
// sets evo_1_lv to 3 and plays the sound. Later pulls keep the timer at 6 without the sound,
// because evo_1_lv now equals the count.
o_bu* evo_1(const Ctx& c) {
    player* p = c.hero;
    if (p) {
        if (c.by_hero) {
            if (p->evo_1_count == p->evo_1_clv && p->evo_1_lv != p->evo_1_count) SC_Sound_n(283, 2);
            if (p->evo_1_count >= p->evo_1_clv) {
                p->evo_1_lv = p->evo_1_clv;
                if (eng::Instance* gear = c_ef_circle(c.mx, c.my, 0.1 + 0.03 * p->evo_1_count, 0xFFFFFF)) {
                    gear->sprite_index = sprite_of("spr_big_gear");
                    gear->image_angle = eng::cosmetic_rng().random(180);
                }
            }
            p->evo_1_count += 1;
        } else if (p->evo_1_count < p->evo_1_clv) {
            p->evo_1_count += 1;
        }
        p->evo_1_count = std::min(p->evo_1_count, p->evo_1_clv);
    }
    burst(c, 2 * (p ? p->evo_1_count : 1));
    return nullptr;
}

o_bu* evo_2(const Ctx& c) {
    o_bu* b = pellet(c, 2);
    b->hit_sp = 2;
    b->rsp = 11;
    style(*b, 1);
    if (!c.hero) return b;
    b->atkadd += c.hero->r_gunlen / 100;
    if (c.hero->r_lock_head == 1) {
        b->image_blend = rgb(235, 235, 2);
        b->sp_cc_flag = 1;
        b->rsp = 20;
        // The bonus scales with the foe's full health: 10000 health and a length of 60 add 10000 *
        // 60 / 2000 = 300. Without a foe it adds 0.
        b->buff_atk += eng::rfloor(c.foe_hpmax() * s_supertime_len(*c.hero) / 2000);
    }
    return b;
}

o_bu* evo_3(const Ctx& c, bool silent) {
    o_bu* b = one(c);
    style(*b, 2);
    b->hit_sp = 3;
    double sp = 0;
    if (c.hero) {
        // Every pull spends 2 points while the value is above 100. At 302 it drops to 300, which
        // still selects auto_ 2 and pitch 3.5; the next pull drops to 298 and switches to
        // sp_cc_flag.
        if (c.hero->evo_3_sp > 100) c.hero->evo_3_sp -= 2;
        sp = c.hero->evo_3_sp;
    }
    if (sp < 300) b->sp_cc_flag = 1;
    else b->auto_ = 2;
    evo_sound(silent, 3, 2 + sp / 200);
    return b;
}

o_bu* evo_5(const Ctx& c) {
    const double s = c.hero ? c.hero->evo_5_count : 0;
    const double t11 = s_item_num(11);
    const double z = 0.7 + 0.3 * t11 + 0.3 * pieces(c, 15) + (full_set(15) ? 0.6 : 0);
    o_bu* last = nullptr;
    for (int i = 0; i < 5; ++i) {
        o_bu* b = pellet(c, 5);
        b->rsp = 5;
        style(*b, 57);
        b->budebu = 1;
        b->sp_cc_flag = 1;
        grow(*b, z);
        // This has to follow grow, because the gap between pellets is 7 degrees times the grown
        // width. The middle pellet, i 2, flies straight along the aim.
        b->direction = c.aim + 7 * b->image_xscale * (i - 2);
        // The first evo_5_count pellets get the stronger form and the rest carry the
        // bu_evo_5_count mark. A count of 2 gives two strong and three marked; 5 or more leaves
        // none marked.
        if (i < s) {
            b->auto_ = 2;
            b->atkadd += 2 * t11;
            b->image_blend = rgb(146, 2, 255);
        } else {
            b->bu_evo_5_count = 1;
            b->image_blend = rgb(247, 115, 255);
        }
        last = b;
    }
    q_ppc(parts()._p_OBJ, c.mx, c.my, parts()._p_spelf_36, 5);
    return last;
}

o_bu* evo_7(const Ctx& c) {
    o_bu* b = one(c);
    style(*b, 1);
    b->hit_sp = 7;
    if (!c.hero) return b;
    // A reference, so the increment is stored on the hero at once and this pull already counts:
    // the twentieth pull gets 0.3 * 20 = 6 extra attack.
    double& n = c.hero->evo_7_count;
    n += 1;
    b->atkadd += 0.3 * n;
    if (n >= 20) {
        b->image_blend = rgb(106, 206, 255);
        b->sp_cc_flag = 1;
    }
    // Tested after the 20 step so that its colour wins, while sp_cc_flag from that step stays set.
    if (n >= 40) {
        b->image_blend = rgb(247, 115, 255);
        b->auto_ = 2;
    }
    // First true at 334 pulls, since 334 * 30 is 10020 and 333 * 30 is only 9990.
    if (n * 30 >= 10000) ac_aac(c.self, 204);
    return b;
}

o_bu* evo_9(const Ctx& c, bool silent) {
    o_bu* b = one(c);
    style(*b, 6);
    b->hit_sp = 9;
    const double n = c.hero ? c.hero->evo_9_count : 0;
    b->buff_atk += eng::rfloor(c.foe_hp() * n / 100);
    b->rsp += n / 10;
    b->image_xscale += n / 130;
    // Pitch falls from 1.5 at count 0 to 0.5 at count 50 and stays there, though attack, speed and
    // width go on growing with the count.
    evo_sound(silent, 9, 1.5 - std::min(n, 50.0) / 50);
    return b;
}

o_bu* evo_11(const Ctx& c) {
    o_bu* b = one(c);
    b->sprite_index = sprite_of("spr_buble");
    b->hit_sp = 11;
    b->budebu = 1;
    b->bu_evo_11_count = 1;
    b->rsp = 10;
    size(*b, 0.5 + eng::random(0.3));
    return b;
}

o_bu* evo_14(const Ctx& c) {
    // A shooter without a hero in the world fires one bullet and keeps its own attack and colour.
    // A hero whose evo_14_count2 is 0 fires none, and the result is nullptr.
    const double n = c.hero ? c.hero->evo_14_count2 : 1;
    o_bu* last = nullptr;
    for (int i = 0; i < fan_count(n); ++i) {
        o_bu* b = pellet(c, 14);
        fan(*b, c, i, n, 3);
        if (c.hero) {
            b->atk += c.hero->evo_14_count;
            b->image_blend = c.hero->evo_14_cc;
        }
        style(*b, 4);
        size(*b, 0.4);
        b->hit_sp = 3;
        last = b;
    }
    return last;
}

o_bu* evo_16(const Ctx& c) {
    const double hy = c.hero ? c.hero->y : 1000;
    const double jv = c.hero ? c.hero->jumpv : 0;
    // A smaller y and a higher jumpv add bullets: y 600 and jumpv 6 give 1 + 4 + 1.5 = 6.5, which
    // fan_count rounds up to 7. At y 1200 with jumpv 0 the sum is -1 and nothing is fired.
    const double n = 1 + eng::rfloor((1000 - hy) / 100) + eng::rfloor(jv) / 4;
    o_bu* last = nullptr;
    for (int i = 0; i < fan_count(n); ++i) {
        o_bu* b = pellet(c, 16);
        fan(*b, c, i, n, 3);
        b->hit_sp = 16;
        b->rsp = 11;
        b->image_blend = rgb(255, 27, 125);
        style(*b, 5);
        size(*b, 0.4);
        b->fix_a = 1 + eng::random(180);
        last = b;
    }
    // Tests the raw sum, not the number of bullets left after the kMaxVolley cap.
    if (n >= 20) ac_aac(c.self, 207);
    q_ppc(parts()._p_OBJ, c.mx, c.my, parts()._p_sword_flower, n);
    return last;
}

o_bu* evo_19(const Ctx& c) {
    o_bu* b = one(c);
    style(*b, 1);
    b->hit_sp = 19;
    const double price = eng::irand2(1, 8);
    const double coins = get_v2s(v2s_coins);
    // The comparison is strict, so paying never empties the purse; a balance equal to the price
    // goes to the payout below.
    if (coins > price) {
        set_v2s(v2s_coins, coins - price);
        return b;
    }
    const double r = eng::irand(99);
    double amount;
    if (r > 90) amount = eng::irand2(300, 888);
    else if (r > 70) amount = eng::irand2(200, 666);
    else if (r > 30) amount = eng::irand2(50, 400);
    else amount = eng::irand2(1, 300);
    // The price is not taken on this path. With 3 coins, a price of 5 and a draw of 120 the
    // balance becomes 123, and the particle burst has 120 / 30 + 1 = 5 pieces.
    set_v2s(v2s_coins, coins + amount);
    if (c.hero) {
        q_ppc(parts()._p_OBJ, c.hero->x, c.hero->y + c.hero->digy, parts()._p_evo_19, eng::rfloor(amount / 30) + 1);
        SEF_gold(c.hero, amount);
    }
    return b;
}

o_bu* evo_20(const Ctx& c) {
    o_bu* b = one(c);
    b->lineshot.set(0, 1);
    style(*b, 1);
    b->rsp = 30;
    size(*b, 0.2);
    b->hit_sp = 20;
    b->bu_evo_20_count = 1;
    const double streak = c.hero ? c.hero->evo_20_count : 0;
    // The streak multiplies the attack: 10 gives four times, and 30 gives ten times plus the flags
    // from protect_and_home.
    b->atk *= 1 + 0.3 * streak;
    if (streak >= 30) protect_and_home(*b, 1);
    return b;
}

o_bu* evo_22(const Ctx& c) {
    o_bu* b = one(c);
    style(*b, 3);
    size(*b, 0.4);
    b->hit_sp = 2;
    muzzle_glow(c, 5, 0xFFFFFF);
    // Each pull feeds all type 2 o_jj objects in the world. pro_bb stops at 5, while pnum and
    // pnummax rise together without a cap here.
    eng::with<o_jj>([](o_jj& j) {
        if (j.type != 2) return;
        j.pro_bb = std::min(5.0, j.pro_bb + 1);
        j.pnummax += 1;
        j.pnum += 1;
    });
    return b;
}

o_bu* evo_24(const Ctx& c) {
    o_bu* b = one(c);
    style(*b, 3);
    grow(*b, 0.2);
    b->hit_sp = 3;
    if (ef_circle* r = c_ef_circle(c.mx, c.my, 1.5, 0xFFFFFF)) {
        r->type = 1;
        r->c_evo_24_count = 1;
        r->supercc = 1;
        r->all_flag = 1;
        r->spp = 0.03;
        r->image_alpha = 1.5;
        // Two pieces of outfit 15 with the full set give 1.5 + 1 + 1 = 3.5; no pieces and no set
        // leave 1.5.
        r->size = 1.5 + 0.5 * pieces(c, 15) + (full_set(15) ? 1 : 0);
    }
    return b;
}

// Ten snowflake rings at most; past that each pull sends an attacking flake.
o_bu* snowflake_28(const Ctx& c) {
    // Counted afresh on every pull, so a ring that has gone frees its place without any
    // bookkeeping.
    int rings = 0;
    eng::with<ef_circle>([&](ef_circle& r) { rings += r.type == 201 ? 1 : 0; });
    if (rings < 10) {
        if (ef_circle* r = c_ef_circle(c.mx, c.my, 1.5, rgb(106, 206, 255))) {
            r->type = 201;
            r->image_xscale = r->image_yscale = 0.8;
            r->image_angle = eng::random(180);
            r->sprite_index = sprite_of("spr_ef_snow1");
            r->supercc = 1;
            r->myid = c.hero ? c.hero->id() : -1;
        }
        // Nullptr tells evolved_low to keep the bullet it has already fired.
        return nullptr;
    }
    o_bu* f = one(c);
    static constexpr int flakes[] = {392, 393, 394};
    f->sprite_index = sprite_of_number(flakes[eng::to_int(eng::irand(2))]);
    size(*f, 0.3);
    f->image_blend = rgb(106, 206, 255);
    f->direction = eng::random(360);
    f->hit_sp = 28;
    f->type = 9;
    protect_and_home(*f);
    f->rsp = 3;
    spin(*f);
    const double t = s_item_num(34);
    // Adds twice the foe's current health per item 34: one item against 500 health adds 1000.
    if (t > 0) f->buff_atk += eng::rfloor(c.foe_hp() * t * 2);
    return f;
}

// A row that only sets looks, kinds and markers.
const SimpleEvolved kSimple[] = {
    {4, 2, 0, kKeep, kKeep, 1, kKeep, nullptr, 0},
    {6, 7, 0.2, kKeep, kKeep, 6, kKeep, &o_bu::bu_evo_6_count, 1},
    {10, 2, 0, kKeep, kKeep, 10, kKeep, &o_bu::bu_evo_10_count, 5},
    {13, 5, 0, kKeep, kKeep, 2, kKeep, nullptr, 0},
    {21, 2, 0, kKeep, kKeep, 21, 20, &o_bu::bu_evo_21_count, 1},
    {25, 3, 0, 0.5, 0x00FF00, 25, 6, &o_bu::bu_evo_25_count, 1},
    {26, 2, 0, 0.3, 0xFF73F7, 26, kKeep, &o_bu::bu_evo_26_count, 1},
    {27, 1, 0, 0.3, 0x5A5FFF, 27, 8, &o_bu::bu_evo_27_count, 1},
};

}  // namespace

o_bu* evolved_low(const Ctx& c, int code, bool silent, bool& listed) {
    // Set first and cleared only in the default case, so a nullptr from a burst is not taken for
    // an unknown gun.
    listed = true;
    o_bu* b = fire_simple(c, code, kSimple, std::size(kSimple));
    if (b) {
        if (code == 4) b->atkadd += get_v2s(v2s_ammo) / 1000;
        if (code == 21) {
            b->reset_time = 180;
            b->buff_atk += eng::rfloor(c.foe_hp() * (c.hero ? c.hero->evo_21_count : 0) / 100);
        }
        // The bonus needs a running supertime and a foe. An attack of 200 with e_evo_26_count 50
        // gains 200 * 50 * 0.01 = 100.
        if (code == 26 && c.hero && c.hero->supertime > 0 && c.foe)
            b->atk += eng::rfloor(b->atk * c.foe->e_evo_26_count * 0.01);
        evo_sound(silent, code);
        return b;
    }
    switch (code) {
        case 1: return evo_1(c);
        case 2: b = evo_2(c); break;
        case 3: return evo_3(c, silent);
        case 5: b = evo_5(c); break;
        case 7: b = evo_7(c); break;
        case 9: return evo_9(c, silent);
        case 11: b = evo_11(c); break;
        case 14: b = evo_14(c); break;
        case 16: b = evo_16(c); break;
        case 19: b = evo_19(c); break;
        case 20: b = evo_20(c); break;
        case 22: b = evo_22(c); break;
        case 23: burst(c, 2 * eng::irand(10) + 2); return nullptr;
        case 24: b = evo_24(c); break;
        case 28: {
            b = one(c);
            b->sprite_index = sprite_of("spr_ef_snow1");
            size(*b, 0.3);
            b->hit_sp = 28;
            b->type = 4;
            b->bu_evo_28_count = 1;
            // The base bullet is in the air either way; a flake is a second bullet and only takes
            // over as the returned one.
            if (o_bu* flake = snowflake_28(c)) b = flake;
            break;
        }
        // The sub-shots return directly and so skip the evolved sound at the end.
        case -1:
            b = one(c);
            grow(*b, -0.1);
            b->atk = eng::rfloor(b->atk * 0.5);
            return b;
        case -23:
            b = one(c);
            style(*b, eng::irand(7));
            grow(*b, 0.1);
            b->fix_a = -1;
            b->image_blend = palette(eng::irand(9));
            b->type = kStatusKinds[eng::to_int(eng::irand(6))];
            return b;
        default: listed = false; return nullptr;
    }
    // Guns 3 and 9 do not get here because they play their own pitched sound, and guns 1 and 23
    // only start a burst.
    evo_sound(silent, code);
    return b;
}

}  // namespace game::shot
