// Evolved trigger pulls of guns 29 to 56, and the evolved sub-shots -41 and -46.
#include <algorithm>
#include <cmath>

#include "achievements/medal_run.h"
#include "art/art.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/effects.h"
#include "core/particle_catalogue.h"
#include "engine/util/clock.h"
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

namespace game::shot {

namespace {

// Kinds that grow with the floors met, the difficulty and the rebirth level.
double floor_scaled(double divisor) {
    // The 1 added to the floor value keeps the result above zero on floor 0. Floor 9, difficulty
    // 2, rebirth level 5 and divisor 20 give 10 * 2 / 20 * 1.5 = 1.5.
    return (1 + get_v2s(v2s_floor)) * get_v2s(v2s_difficulty) / divisor * (1 + 0.1 * get_v2s(v2s_rblv));
}

// evo_29_count2 sets the volley and the attack share, evo_29_count a flat bonus. With 1200 and 10,
// four coins fly, each with its attack raised by 1.2 times itself and 100 more in buff_atk. Both
// limits are passed, so sp_cc_flag and auto_ are set too. Without a hero both counts are 0 and one
// coin flies.
o_bu* evo_29(const Ctx& c) {
    const double picked = c.hero ? c.hero->evo_29_count : 0;
    const double recycled = c.hero ? c.hero->evo_29_count2 : 0;
    const double n = 1 + eng::rfloor(recycled / 400);
    o_bu* last = nullptr;
    for (int i = 0; i < fan_count(n); ++i) {
        o_bu* b = pellet(c, 29);
        fan(*b, c, i, n, 3);
        b->atk += eng::rfloor(b->atk * recycled / 1000);
        b->buff_atk += 10 * picked;
        b->sprite_index = sprite_of("spr_ui_coin3");
        size(*b, 0.5);
        b->hit_sp = 29;
        b->fix_a = 1 + eng::random(180);
        if (recycled > 500) b->sp_cc_flag = 1;
        if (recycled > 1000) b->auto_ = 1;
        last = b;
    }
    return last;
}

o_bu* evo_31(const Ctx& c) {
    o_bu* b = one(c);
    style(*b, 1);
    size(*b, 0.3);
    b->hit_sp = 4;
    muzzle_glow(c, 10, rgb(235, 235, 2));
    eng::with<o_jj>([](o_jj& j) {
        // Only type 0 objects with pp 1 and no ptime left are renewed. The width limit ends the
        // cycle: each renewal takes 0.1 off, so an object at 0.5 can be renewed four times, down
        // to 0.1, and the scale never reaches zero.
        if (j.type != 0 || j.ptime > 0 || j.pp != 1 || j.image_xscale <= 0.15) return;
        j.pp = 0;
        j.ptime = 301;
        j.image_alpha = 1;
        j.image_xscale -= 0.1;
        j.image_yscale -= 0.1;
        j.ac_re_count += 1;
        // An exact match, so one object can trigger this only once as its count climbs.
        if (j.ac_re_count == 5) ac_aac(j, 201);
    });
    if (get_v2s(v2s_difficulty) > eng::irand(4)) c_jj_orb(c.self.x, c.self.y, 0, c.aim, 9 + eng::random(4), 601);
    return b;
}

o_bu* evo_32(const Ctx& c) {
    o_bu* b = one(c);
    style(*b, 1);
    size(*b, 0.3);
    b->hit_sp = 32;
    // The base attack drops to a tenth; the strength comes back through buff_atk once
    // evo_32_count2 passes 1000.
    b->atk = eng::rfloor(b->atk * 0.1);
    b->bu_evo_32_count = 1;
    if (!c.hero) return b;
    c.hero->evo_32_count += 1;
    const double g = c.hero->evo_32_count2;
    if (g >= 114514) ac_aac(c.self, 209);
    // Grows in whole thousands: 2500 adds twice the foe's current health, 3000 adds three times.
    if (g > 1000) b->buff_atk += eng::rfloor(c.foe_hp() * eng::rfloor(g / 1000));
    if (g > 3000) b->sp_cc_flag = 1;
    if (g > 5000) b->auto_ = 2;
    return b;
}

o_bu* evo_34(const Ctx& c) {
    const double t = s_item_num(31);
    // Item 31 adds one pellet apiece and also one percent of the foe's health to each pellet. Two
    // items give seven pellets from -12 to 12 degrees.
    const double n = 5 + t;
    o_bu* last = nullptr;
    for (int i = 0; i < fan_count(n); ++i) {
        o_bu* b = pellet(c, 34);
        fan(*b, c, i, n, 4);
        style(*b, 1);
        b->image_xscale = 0.3;
        b->image_yscale = 0.1;
        b->hit_sp = 34;
        b->buff_atk += eng::rfloor(c.foe_hp() * t / 100);
        if (t >= 3) b->sp_cc_flag = 1;
        if (t >= 5) b->auto_ = 2;
        last = b;
    }
    return last;
}

o_bu* evo_43(const Ctx& c) {
    // Going through the plain gun keeps this bullet in the shooter's `line` chain; only the marks
    // on top are evolved.
    o_bu* b = plain_gun(c, 43);
    b->bu_evo_43_count = 1;
    b->hit_sp = 43;
    b->lineCount = 6;
    return b;
}

o_bu* evo_45(const Ctx& c) {
    o_bu* b = one(c);
    b->bounce_times = 5;
    style(*b, 1);
    b->rsp = 23;
    size(*b, 0.2);
    b->hit_sp = 3;
    // Without a charge the bullet keeps the modest values above. A charged pull spends one and
    // overwrites bounces, speed and hit_sp, so this check has to stay after the basic setup.
    if (!c.hero || c.hero->evo_45_count <= 0) return b;
    c.hero->evo_45_count -= 1;
    b->bounce_times = 10;
    b->bu_evo_45_count = 1;
    b->step_lv = 20;
    b->sp_cc_flag = 1;
    b->rsp = 200;
    b->hit_sp = 45;
    b->atk_step = 2;
    // The list starts with the bullet's own position as an x, y pair, and the count of 1 below
    // stands for that pair.
    b->bu_evo_45_list = eng::GArray{b->x, b->y};
    b->bu_evo_45_listmax = 1;
    return b;
}

// One step of the stream that gun 46 starts. The longer the stream runs, the wider it gets: step
// 45 has g 4, fires 5 bullets and costs 4 * 1 = 4 extra ammo. Below step 30, g / 3 rounds down to
// 0 and nothing extra is charged.
o_bu* evo_stream_shot(const Ctx& c) {
    double count = 1;
    if (c.hero) count = c.hero->evo_46_count += 1;
    double n = 1 + eng::rfloor(count / 10);
    const double g = eng::rfloor(count / 10);
    if (g > 0) {
        const double extra = g * eng::rfloor(g / 3);
        // When the ammo does not exceed the extra cost, nothing is taken and the volley is still
        // fired.
        if (get_v2s(v2s_ammo) > extra) set_v2s(v2s_ammo, get_v2s(v2s_ammo) - extra);
    }
    // A slow frame rate thins the volley to keep the object count down. The random draw can give
    // 0, in which case no bullet is made and the result is nullptr.
    const double fps = eng::fps();
    if (fps < 5) n = 1;
    else if (fps < 15) n = eng::irand(eng::irand(n));
    else if (fps < 30) n = eng::irand(n);
    o_bu* last = nullptr;
    for (int i = 0; i < std::min(eng::to_int(n), kMaxVolley); ++i) {
        o_bu* b = pellet(c, 46);
        b->hit_sp = 46;
        grow(*b, -0.1);
        // The first bullet keeps the direction it was created with. Only the later ones are placed
        // by this formula: with n 3 they fly at 0 and 6 degrees from the aim.
        if (i > 0) b->direction = c.aim + 6 * i - 3 * n + 3;
        last = b;
    }
    return last;
}

o_bu* evo_48(const Ctx& c) {
    double n = 1;
    if (c.hero && c.hero->evo_48_count > 0) {
        // A reference, so the drain below is stored on the hero. The volley size is drawn before
        // the drain, from 1 to one more than the stored amount, with 66 as the ceiling.
        double& magic = c.hero->evo_48_count;
        n = std::min(66.0, eng::irand2(1, 1 + eng::rfloor(magic)));
        magic = std::max(0.0, magic - eng::irand2(1, magic / 2));
    }
    o_bu* last = nullptr;
    for (int i = 0; i < fan_count(n); ++i) {
        o_bu* b = pellet(c, 48);
        fan(*b, c, i, n, 4);
        style(*b, 2);
        b->hit_sp = 48;
        b->image_blend = palette(11);
        b->bu_evo_48_count = 1;
        last = b;
    }
    return last;
}

o_bu* evo_49(const Ctx& c) {
    o_bu* b = one(c);
    b->type = 24;
    b->rsp = 11;
    b->bu_evo_49_count = 1;
    size(*b, 1);
    b->sprite_index = sprite_of("spr_ef_splash");
    b->sp_cc_flag = 1;
    spin(*b);
    b->no_imgs = 1;
    if (!c.hero) return b;
    eng::GArray& sp = c.hero->item_sp;
    sp.set(27, sp.num(27) + 1);
    // Every fourth pull resets the counter and fires the type 25 form. Slot 27 is shared with the
    // plain gun_49, which already resets on the third.
    if (sp.num(27) > 3) {
        sp.set(27, 0);
        b->type = 25;
        b->image_blend = rgb(255, 95, 90);
    }
    return b;
}

o_bu* evo_50(const Ctx& c, bool silent) {
    // These five are extra bullets; only the sixth one made below is returned and tied to the
    // objects.
    for (int i = 0; i < 5; ++i) pellet_50(c)->lineshot.set(0, 1);
    o_bu* k = one(c);
    k->rsp = 5;
    style(*k, 57);
    size(*k, 0.3);
    k->hit_sp = 50;
    k->sp_cc_flag = 1;
    k->atk_step = 3;
    k->bu_evo_50_count = 1;
    int bound = 0;
    eng::with<o_jj>([&](o_jj& j) {
        // Takes type 0 and 1 objects that have no owner. Setting pp to 3 and myid afterwards keeps
        // a later pull from binding them again.
        if ((j.type != 0 && j.type != 1) || j.pp >= 2 || j.myid >= 0 || j.king_flag > 0) return;
        j.pp = 3;
        j.myid = k->id();
        ++bound;
    });
    if (bound >= 100) ac_aac(c.self, 206);
    if (bound > 1) {
        k->auto_ = 2;
        if (eng::Instance* r = c_ef_circle(c.mx, c.my, 7, 0xFFFFFF)) r->image_alpha = 0.8;
    }
    // The pitch drops as more are bound: 20 give 1.1, and from 60 on it stays at 0.3.
    if (bound > 5 && !silent) SC_Sound_n(20, std::max(0.3, 1.5 - bound / 50.0));
    return k;
}

o_bu* evo_54(const Ctx& c) {
    player* p = c.hero;
    const double s = p ? p->item_sp.num(33) : 0;
    const double j = p ? p->evo_54_on : 0;
    // Below 50, slot 34 gains more the lower slot 33 is: a value of 20 adds 0.3 per pull.
    if (p && s < 50) p->item_sp.set(34, p->item_sp.num(34) + (50 - s) * 0.01);
    const double n = 1 + std::min(5.0, eng::rfloor(s / 10));
    // An extra finisher fired beside the fan; it is not the bullet returned.
    if (s >= 40 && j == 3) {
        o_bu* chaos = one(c);
        finisher(*chaos, c);
        chaos->hit_sp = 56;
        chaos->clone = 1;
        chaos->kill = 1;
        if (p) bullet_time(c, p->x, p->y, 120, rgb(146, 2, 255));
    }
    if (s >= 30 && j > 0) {
        if (ef_circle* r = c_ef_circle(c.self.x, c.self.y, 2, 0xFFFFFF)) {
            r->type = 1;
            if (j > 1) r->all_flag = 1;
            if (j > 2) r->spp = 0.003;
        }
    }
    o_bu* last = nullptr;
    for (int i = 0; i < fan_count(n); ++i) {
        o_bu* b = pellet(c, 54);
        fan(*b, c, i, n, 3);
        // Everything here scales with slot 33. A value of 20 gives three bullets at speed 33, each
        // with five times its attack and a fifth of the foe's health added.
        b->rsp = 13 + s;
        b->atk += eng::rfloor(b->atk * s * 0.2);
        b->buff_atk += eng::rfloor(c.foe_hp() * s / 100);
        style(*b, 5);
        size(*b, 0.3);
        b->hit_sp = 54;
        b->fix_a = 1 + eng::random(180);
        if (s >= 10) b->sp_cc_flag = 1;
        if (s >= 20) b->auto_ = 2;
        last = b;
    }
    return last;
}

o_bu* evo_56(const Ctx& c) {
    o_bu* b = one(c);
    finisher(*b, c);
    b->hit_sp = 56;
    // by_hero is true only when the hero exists, so the hero needs no null check after this line.
    if (!c.by_hero || c.hero->evo_56_count < 10) return b;
    c.hero->evo_56_count -= 10;
    bullet_time(c, c.hero->x, c.hero->y, 120, rgb(146, 2, 255));
    b->clone = 1;
    b->kill = 1;
    return b;
}

o_bu* volley_41(const Ctx& c) {
    o_bu* last = nullptr;
    for (int i = 0; i < 6; ++i) {
        o_bu* b = one(c);
        b->myid = c.self.id();
        fan(*b, c, i, 6, 3);
        b->rsp = 18 + i;
        b->hit_sp = 16;
        // Set to 0 here, where pellet would have filled in the gun's own value; that is why the
        // volley uses one and sets myid itself.
        b->res = 0;
        b->image_blend = rgb(255, 27, 125);
        style(*b, 66);
        size(*b, 0.4);
        b->fix_a = 1 + eng::random(180);
        last = b;
    }
    q_ppc(parts()._p_OBJ, c.mx, c.my, parts()._p_sword_flower, 6);
    return last;
}

// The columns are gun, style, growth, size, colour, hit_sp, type and marker. The mark is left out,
// so it takes the default of SimpleEvolved.
const SimpleEvolved kSimple[] = {
    {30, 2, 0, 0.3, kKeep, 30, 11, nullptr},
    {33, 2, 0, 0.3, kKeep, 33, 12, nullptr},
    {35, 1, 0, 0.3, 0xFF73F7, 35, 13, &o_bu::bu_evo_35_count},
    {38, 3, 0.2, kKeep, 0x404040, 38, 14, &o_bu::bu_evo_38_count},
    {40, 1, 0, kKeep, 0x00FFFF, 40, kKeep, &o_bu::bu_evo_40_count},
    {42, 1, 0, 0.2, kKeep, 42, kKeep, &o_bu::bu_evo_42_count},
    {47, 2, 0, kKeep, kKeep, 5, 17, &o_bu::bu_evo_47_count},
};

}  // namespace

o_bu* evolved_high(const Ctx& c, int code, bool silent, bool& listed) {
    listed = true;
    o_bu* b = fire_simple(c, code, kSimple, std::size(kSimple));
    if (b) {
        if (code == 30) b->reset_time = floor_scaled(20);
        // Half the divisor of gun 30, so gun 33 gets twice its reset_time under the same
        // conditions.
        if (code == 33) b->reset_time = floor_scaled(10);
        if (code == 42) {
            b->lineshot.set(0, 1);
            b->rsp = 35;
        }
        evo_sound(silent, code);
        return b;
    }
    switch (code) {
        case 29: b = evo_29(c); break;
        case 31: b = evo_31(c); break;
        case 32: b = evo_32(c); break;
        case 34: b = evo_34(c); break;
        case 37: charge_37(c, silent ? 2 : 1); return nullptr;
        case 41: return beam_41(c, silent);
        case 43: b = evo_43(c); break;
        case 45: b = evo_45(c); break;
        case 46:
            burst(c, silent ? 2 : 1);
            // Each new pull restarts the stream count that evo_stream_shot raises, so the volley
            // begins at one bullet again.
            if (c.hero) c.hero->evo_46_count = 0;
            return nullptr;
        case -46: b = evo_stream_shot(c); break;
        case -41: b = volley_41(c); break;
        case 48: b = evo_48(c); break;
        case 49: b = evo_49(c); break;
        case 50: b = evo_50(c, silent); break;
        // Fires exactly the plain volley; only the sound differs.
        case 51: b = plain_gun(c, 51); break;
        case 53: b = laser_53(c, true); break;
        case 54: b = evo_54(c); break;
        case 56: b = evo_56(c); break;
        default: listed = false; return nullptr;
    }
    evo_sound(silent, code);
    return b;
}

}  // namespace game::shot
