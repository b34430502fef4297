// The skill rings that stand between the duellists and the bullets, on a bullet range:
// absorbing and clearing rings, shields, guards, turrets, snowflakes, frost flakes, ice orbs,
// the lord's bubble and the crescent slash.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "bosses/trait_guards.h"
#include "core/global.h"
#include "core/markup.h"
#include "effects/effects.h"
#include "engine/gfx/draw.h"
#include "engine/util/clock.h"
#include "engine/world/motion.h"
#include "engine/world/world.h"
#include "equipment/items.h"
#include "guns/fire.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "objects/system.h"
#include "skills/o_ef_snow.h"
#include "tests/skills/skill_range.h"

namespace game::testing {
namespace {

// Bullets are made by hand with no speed and alarm 1 off, so the test decides where each one lies
// and when it meets a ring. The helpers drop one on the ring's centre, run a single step and look
// it up by id to learn whether it was taken.
class Wards : public SkillRange {
protected:
    // A ring grown to its size, so its reach is what the test says.
    ef_circle& grown(double x, double y, double size, double type) {
        ef_circle& c = ring(x, y, size, type);
        // The scale is set at once because a ring from the fixture takes some steps to grow, and
        // until then its reach would be smaller than the size asked for.
        c.image_xscale = c.image_yscale = size;
        return c;
    }
    o_bu& still_shot(double x, double y, double style = 0) {
        o_bu* s = fire_bu(nullptr, x, y);
        s->rsp = 0;
        s->pp = 1;
        // An alarm at -1 is off, so nothing timed changes the shot while a test waits on it.
        s->alarms[1] = -1;
        s->sprite_index = s_qq_type(style);
        return *s;
    }
    ob_bu2& still_bullet(double x, double y, double style = 0, double atk = 1) {
        ob_bu2* b = eng::instance_create<ob_bu2>(x, y);
        b->alarms[1] = -1;
        b->pp = 1;
        b->hit_flag = 1;
        b->rsp = 0;
        b->atk = atk;
        b->sprite_index = s_qq_type(style);
        return *b;
    }
    // Puts a still enemy bullet on the ring and steps once: whether it was taken.
    bool takes(ef_circle& c, double style = 0, double special = 0, double atk = 1) {
        ob_bu2& b = still_bullet(c.x, c.y, style, atk);
        b.sp_cc_flag = special;
        // The id is read before the step because the bullet may be destroyed in it; afterwards the
        // lookup by id is the way to ask, not the reference.
        const double id = b.id();
        g().step();
        const bool gone = eng::find<ob_bu2>(id) == nullptr;
        // A bullet that was let through is removed, or it would still lie on the ring at the next
        // call and be tested a second time.
        if (!gone) eng::instance_destroy(b);
        return gone;
    }
    bool takes_shot(ef_circle& c, double style = 0) {
        o_bu& b = still_shot(c.x, c.y, style);
        const double id = b.id();
        g().step();
        const bool gone = eng::find<o_bu>(id) == nullptr;
        if (!gone) eng::instance_destroy(b);
        return gone;
    }
    // Counts the turret shots alive now, told from other shots by turn -1 together with rsp 10. It
    // is not a running total, so callers compare it with the step before to notice a new shot.
    int turret_shots() {
        int n = 0;
        g().world().with<o_bu>([&](o_bu& b) { n += b.turn == -1 && b.rsp == 10; });
        return n;
    }
};

// ---- absorbing and clearing rings ----------------------------------------------------------

struct LookCase {
    // The flags all and supercc go to the ring, style and special to the bullet; taken is what the
    // pair should lead to.
    const char* what;
    double all, supercc, style, special;
    bool taken;
};

TEST_F(Wards, AnAbsorbingRingTakesByLookAndSpecialBulletsOnlyWithSupercc) {
    // Look 6 passes a plain ring and is taken once all_flag is set. A special bullet passes even
    // then, and needs supercc as well.
    const LookCase cases[] = {
        {"ordinary", 0, 0, 0, 0, true},
        {"another look", 0, 0, 6, 0, false},
        {"another look, all", 1, 0, 6, 0, true},
        {"special, all", 1, 0, 0, 1, false},
        {"special, all and supercc", 1, 1, 6, 1, true},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.what);
        ef_circle& r = grown(300, 500, 1, 1);
        r.spp = 0.001;
        r.all_flag = c.all;
        r.supercc = c.supercc;
        EXPECT_EQ(takes(r, c.style, c.special), c.taken);
        // Each row puts its ring at the same point, so the old one has to go or it could take the
        // next row's bullet.
        eng::instance_destroy(r);
    }
}

TEST_F(Wards, TheEvolvedGun24RingPaysAmmunitionAndGoesWhenItCannot) {
    // The price rises by one with each bullet: 5 - 1 leaves 4, 4 - 2 leaves 2, and the third would
    // cost 3. It is then refused, nothing is paid, and the ring is destroyed.
    set_v2s(4, 5);
    ef_circle& r = grown(300, 500, 1, 1);
    r.spp = 0.001;
    r.c_evo_24_count = 1;
    r.all_flag = 1;
    const double id = r.id();
    EXPECT_TRUE(takes(r));
    EXPECT_EQ(get_v2s(4), 4);
    EXPECT_TRUE(takes(r));
    EXPECT_EQ(get_v2s(4), 2);
    EXPECT_FALSE(takes(r)) << "the third costs 3 of 2";
    EXPECT_EQ(eng::find<ef_circle>(id), nullptr);
    EXPECT_EQ(get_v2s(4), 2);
}

TEST_F(Wards, TheTenthBulletOfAHeroRingArmsItsBadgeOnce) {
    ef_circle& r = grown(300, 500, 1, 1);
    r.spp = 0.001;
    r.all_flag = 1;
    r.ac_flag = 137;
    // Counting starts from zero, so nine bullets leave the flag at 137 and the tenth brings the
    // count to 10 and clears the flag to 0.
    r.destroy_bullet_num = 0;
    for (int i = 1; i <= 9; ++i) ASSERT_TRUE(takes(r));
    EXPECT_EQ(r.ac_flag, 137);
    EXPECT_TRUE(takes(r));
    EXPECT_EQ(r.destroy_bullet_num, 10);
    EXPECT_EQ(r.ac_flag, 0);
}

TEST_F(Wards, AReflectingRingSendsTheBulletBackAsTheHeros) {
    ef_circle& r = grown(300, 500, 1, 1);
    r.spp = 0.001;
    r.all_flag = 1;
    r.re_flag = 1;
    const int before = g().count<o_bu>();
    EXPECT_TRUE(takes(r));
    // Asserted rather than expected: the new shot is what guarantees that the loop below finds
    // something, and back is dereferenced after it.
    ASSERT_EQ(g().count<o_bu>(), before + 1);
    o_bu* back = nullptr;
    eng::with<o_bu>([&](o_bu& b) { back = &b; });
    EXPECT_EQ(back->sprite_index, s_qq_type(6));
}

TEST_F(Wards, AClearingRingTakesTheHerosOrdinaryShotsOrAllWithItsFlag) {
    // Without the flag the ring takes look 0 and lets look 6 pass; with it both go. Enemy bullets
    // pass in both cases.
    for (double all : {0.0, 1.0}) {
        SCOPED_TRACE(all);
        ef_circle& r = grown(300, 500, 1, 2);
        r.spp = 0.001;
        r.all_flag = all;
        EXPECT_TRUE(takes_shot(r, 0));
        EXPECT_EQ(takes_shot(r, 6), all == 1);
        EXPECT_FALSE(takes(r)) << "enemy bullets pass a clearing ring";
        eng::instance_destroy(r);
    }
}

TEST_F(Wards, TheChaosLordClearsBulletsWhenTheyCrowdALowFrameRate) {
    // The first row meets every condition, and each later row changes one of them: the frame rate,
    // the size of the crowd or the first anima entry.
    struct Case {
        const char* what;
        double essence, fps;
        int crowd;
        bool ring;
    } cases[] = {
        {"crowded at 20 frames", -1, 20, 210, true},
        {"crowded at full speed", -1, 60, 210, false},
        {"few bullets", -1, 20, 20, false},
        {"essence 0 asleep", 0, 20, 210, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rings and shots of the row before are cleared, since a leftover ring would count as a
        // new one and leftover shots would swell the crowd.
        g().world().destroy_all<ef_circle>();
        g().world().destroy_all<o_bu>();
        foe().big_boss = 71;
        foe().anima = eng::GArray{c.essence, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        eng::set_fake_fps(c.fps);
        // The crowd is still and far from the duel, so it counts by its number and hits nobody;
        // the moving shot made next is the one that hits.
        for (int i = 0; i < c.crowd; ++i) still_shot(-500, -500 - i);
        o_bu& b = shot(kFeetX, kBodyY, 10);
        hit_at(b);
        int rings = 0;
        eng::with<ef_circle>([&](ef_circle& r) { rings += r.type == 2 && r.all_flag == 1; });
        EXPECT_EQ(rings > 0, c.ring);
    }
    // The last row leaves the fake rate at 20, so it is put back.
    eng::set_fake_fps(60);
}

// ---- shields -------------------------------------------------------------------------------

TEST_F(Wards, ASlotShieldBreaksOnTheFirstBulletAndASkillShieldTakesLevelPlusOne) {
    hero().safes = eng::GArray{-10, -10, -10};
    ef_circle& slot = grown(300, 500, 0.7, 3);
    slot.sp = 1;
    EXPECT_TRUE(takes(slot));
    EXPECT_EQ(slot.pp, 1) << "broken at once";
    EXPECT_FALSE(takes(slot)) << "a broken shield takes nothing more";

    ef_circle& skill = grown(300, 500, 0.8, 3);
    // With sp_flag 2 the shield lasts three bullets: the first leaves 1 and recolours it, the
    // second sets -10 while it still stands, and the third breaks it.
    skill.sp = 3;
    skill.sp_flag = 2;
    EXPECT_TRUE(takes(skill));
    EXPECT_EQ(skill.image_blend, s_get_color(1));
    EXPECT_EQ(skill.pp, 0);
    EXPECT_TRUE(takes(skill));
    EXPECT_EQ(skill.sp_flag, -10) << "exhausted";
    EXPECT_EQ(skill.pp, 0);
    EXPECT_TRUE(takes(skill));
    EXPECT_EQ(skill.pp, 1);
}

TEST_F(Wards, AShieldRidesOnItsOwnerAndBreaksWhenItDies) {
    enemy& p = foe();
    ef_circle& s = ring(p.x, p.y, 0.7, 3);
    s.myid = p.id();
    s.sp = 1;
    // Unlike the rings from grown, this one starts small, and twelve steps are enough for it to
    // reach 0.7.
    g().step(12);
    EXPECT_EQ(s.x, p.x);
    EXPECT_EQ(s.y, p.y + p.digy);
    EXPECT_NEAR(s.image_xscale, 0.7, 1e-9) << "grown to its size";
    // The owner is marked dead but not removed, so it is the die flag that breaks the shield here,
    // not a missing instance.
    p.die = 1;
    g().step();
    EXPECT_EQ(s.pp, 1);
}

TEST_F(Wards, ATimedElfShieldEndsAfterItsTimeAndLeavesNoSlot) {
    player& p = hero();
    p.safes = eng::GArray{0, 0, 0};
    ef_circle& s = grown(300, 500, 0.5, 3);
    s.sprite_index = sprite_of("spr_ef_safe");
    s.sp = 3;
    s.sp_flag = 2;
    // The time counts down one a step: after 39 steps the shield still stands, and the 40th ends
    // it. The 30 steps after that leave room for the fade before the ring is gone.
    s.ptime = 40;
    const double id = s.id();
    g().step(39);
    EXPECT_EQ(s.pp, 0);
    g().step(1);
    EXPECT_EQ(s.pp, 1);
    g().step(30);
    EXPECT_EQ(eng::find<ef_circle>(id), nullptr);
    // The slot stays at 0, so this ending starts no wait, unlike the enemy's slot shield, whose
    // slot ends at 780.
    EXPECT_EQ(p.safes.num(2), 0);
}

TEST_F(Wards, AnEnemyShieldWithFiveChargesTakesSixShotsThenItsSlotWaits780) {
    foe().safes = eng::GArray{-10, 0, 0};
    ef_circle* s = trait_shield(foe(), 0, 5);
    // The shield is given time to grow before the shots are handed to it directly, with no step
    // between them.
    g().step(20);
    for (int k = 1; k <= 6; ++k) {
        o_bu& b = still_shot(s->x, s->y);
        EXPECT_TRUE(trait_guards_take(b)) << "shot " << k;
        if (k < 6) {
            EXPECT_EQ(s->pp, 0);
            // Five charges count down as 4, 3, 2, 1, 0 over the first five shots. The shield still
            // stands at 0, so the sixth is the one that breaks it.
            EXPECT_EQ(s->sp_flag, 5 - k);
        }
        if (k < 5) {
            EXPECT_EQ(s->image_blend, s_get_color(5 - k));
        }
    }
    EXPECT_EQ(s->pp, 1) << "broken by the sixth";
    const double id = s->id();
    g().step(30);
    EXPECT_EQ(eng::find<ef_circle>(id), nullptr);
    EXPECT_EQ(foe().safes.num(0), 780);
}

// ---- guards and turrets --------------------------------------------------------------------

TEST_F(Wards, AGuardOrbitsItsOwnerAndTakesEveryBulletWithoutWeakening) {
    enemy& p = foe();
    ef_circle& guard = ring(p.x, p.y, 0.2, 5);
    guard.myid = p.id();
    guard.sp = 1;
    g().step(12);
    // The angle moves with the owner's anitime2: at 1.5 it is 120 + 60 = 180 degrees, which puts
    // the guard 80 to the left. The sine is subtracted below because y grows downwards.
    const double a = 120 + p.get_field("anitime2").num() * 40;
    EXPECT_NEAR(guard.x, p.x + eng::dcos(a) * 80, 1e-6);
    EXPECT_NEAR(guard.y, p.y + p.digy - eng::dsin(a) * 80, 1e-6);
    for (int i = 0; i < 5; ++i) {
        // The place is read anew for each bullet because the guard keeps circling. Look 6 and
        // attack 50 show that neither look nor strength matters to it.
        ob_bu2& b = still_bullet(guard.x + 4, guard.y, 6, 50);
        const double id = b.id();
        g().step();
        EXPECT_EQ(eng::find<ob_bu2>(id), nullptr) << "bullet " << i;
    }
    EXPECT_EQ(guard.pp, 0);
    EXPECT_NEAR(guard.image_xscale, 0.2, 1e-9);
    // Nothing far from its ball is taken.
    ob_bu2& far = still_bullet(guard.x + 200, guard.y, 0);
    const double far_id = far.id();
    g().step();
    EXPECT_NE(eng::find<ob_bu2>(far_id), nullptr);
    p.die = 1;
    g().step();
    EXPECT_EQ(guard.pp, 1) << "fades with its dead owner";
}

struct TurretCase {
    const char* what;
    double medal, hold;
    int first, every;   // steps to the first shot, then between shots; 0 never
};

TEST_F(Wards, ATurretFiresWhenItsTimeComesAtTheLivingOpponent) {
    const TurretCase cases[] = {
        {"plain", 0, 0, 141, 61},
        {"medal 32 at 100", 100, 0, 141, 31},
        {"hold fire", 0, 1, 0, 0},
    };
    for (const TurretCase& c : cases) {
        SCOPED_TRACE(c.what);
        player& p = hero();
        run().cab.set(32, c.medal);
        run().jj_stop = c.hold;
        ef_circle& t = ring(p.x, p.y, 0.15, 7);
        t.myid = p.id();
        t.sp = 2;
        // The wait is 140 steps and the shot comes in the step after it runs out, hence 141 in the
        // table.
        t.ptime = 100 + 20 * 2;
        // A medal of 100 halves the interval, 60 / (1 + 1) = 30. As with the first wait the shot
        // takes one step more, so shots are 31 apart, or 61 without the medal.
        t.ptime2 = 60 / (1 + c.medal / 100);
        set_v2s(3, 40);
        int steps = 0, first = 0, second = 0, shots = turret_shots();
        // The limit ends the row that holds fire, where no shot comes; the slowest firing row
        // needs 141 + 61 = 202 steps.
        while (steps < 400 && second == 0) {
            g().step();
            ++steps;
            const int now = turret_shots();
            // A rise in the count marks a shot. The conditional picks the variable to assign:
            // first while it is still 0, second after that.
            if (now > shots) (first == 0 ? first : second) = steps;
            shots = now;
        }
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(c.every ? second - first : 0, c.every);
        if (c.first) {
            o_bu* b = nullptr;
            eng::with<o_bu>([&](o_bu& s) { if (s.turn == -1 && s.rsp == 10) b = &s; });
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->bln, 1);
            EXPECT_EQ(b->pp, 1) << "armed at once";
        }
        // The turret goes before the next row, or two would fire from the same player and spoil
        // the intervals.
        eng::instance_destroy(t);
        g().world().destroy_all<o_bu>();
    }
}

TEST_F(Wards, AnEnemyTurretFiresAfterItsFirstWaitThenAtItsLongerInterval) {
    hero();
    trait_attack_orb(foe(), 0);
    std::vector<int> at;
    int before = g().count<ob_bu2>();
    // Three shots are due by about 100 + 150 + 150 = 400 steps, so 420 leaves a little slack.
    for (int n = 1; n <= 420 && at.size() < 3; ++n) {
        g().step();
        const int now = g().count<ob_bu2>();
        if (now > before) at.push_back(n);
        before = now;
    }
    // The size is asserted because the checks below index all three entries.
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], 100, 2);
    EXPECT_NEAR(at[1] - at[0], 150, 2);
    EXPECT_NEAR(at[2] - at[1], 150, 2);
}

TEST_F(Wards, ATurretKeepsItsShotReadyWhileNoOpponentStands) {
    player& p = hero();
    ef_circle& t = ring(p.x, p.y, 0.15, 7);
    t.myid = p.id();
    // The wait runs out early in the 30 steps without an opponent, so the turret is long overdue
    // when an enemy appears.
    t.ptime = 3;
    eng::instance_destroy(foe());
    // The fixture keeps its own pointer to the foe, which would otherwise still point at the
    // destroyed instance.
    foe_ = nullptr;
    g().step(30);
    EXPECT_EQ(turret_shots(), 0);
    EXPECT_LE(t.ptime, 0);
    g().world().create<enemy>(kFeetX, kFeetY);
    g().step();
    EXPECT_EQ(turret_shots(), 1) << "it shoots in the first step a target stands";
}

TEST_F(Wards, AwakenedTurretsSitOppositeOnTheWideCircle) {
    player& p = hero();
    ef_circle* t[2];
    for (int i = 0; i < 2; ++i) {
        t[i] = &ring(p.x, p.y, 0.12, 119);
        t[i]->myid = p.id();
        t[i]->sp = i;
        // Here 130 is the radius and 180 the angle between neighbours, so sp 0 and sp 1 face each
        // other.
        t[i]->sp_v = eng::GArray{130, 180, -10};
    }
    g().step(3);
    const double cx = p.x, cy = p.y + p.digy;
    EXPECT_NEAR(std::hypot(t[0]->x - cx, t[0]->y - cy), 130, 1e-6);
    // Opposite points mirror each other about the centre, so their coordinates add up to twice the
    // centre's whatever the current angle is.
    EXPECT_NEAR(t[0]->x + t[1]->x, 2 * cx, 1e-6) << "180 degrees apart";
    EXPECT_NEAR(t[0]->y + t[1]->y, 2 * cy, 1e-6);
}

// ---- snow and ice --------------------------------------------------------------------------

TEST_F(Wards, ASnowflakeShrinksByTheAttackItTakesAndGrowsBack) {
    player& p = hero();
    s_get_item(34);
    o_ef_snow* f = make_snowflake(p);
    f->image_xscale = f->image_yscale = 1;
    // The bullet lies far away so that the direct call is its one contact with the flake; its
    // attack of 20 counts as 10 and costs 0.2 of scale.
    ob_bu2& b = still_bullet(-900, -900, 6, 20);
    f->touch_enemy_bullet(b);
    EXPECT_FALSE(b.alive()) << "taken, whatever its look";
    EXPECT_NEAR(f->image_xscale, 0.8, 1e-9);
    ob_bu2& big = still_bullet(-900, -900, 0, 500);
    f->touch_enemy_bullet(big);
    EXPECT_NEAR(f->image_xscale, 0.6, 1e-9) << "an attack counts up to 10";
    // The two hits took 0.4 off, and at 0.01 a step it takes 40 steps to win that back.
    g().step(40);
    EXPECT_NEAR(f->image_xscale, 1, 1e-9) << "a hundredth a step back to full size";
}

TEST_F(Wards, ASnowflakeNeverShrinksBelowATenthAndKeepsItsOrbitInBulletTime) {
    player& p = hero();
    s_get_item(34);
    o_ef_snow* f = make_snowflake(p);
    f->image_xscale = f->image_yscale = 0.12;
    // One attack of 10 would take 0.2 from 0.12 and turn the scale negative, so the floor of 0.1
    // is reached on the first bullet and must hold for the others.
    for (int i = 0; i < 3; ++i) {
        ob_bu2& b = still_bullet(-900, -900, 0, 10);
        f->touch_enemy_bullet(b);
        EXPECT_GE(f->image_xscale, 0.1 - 1e-12);
    }
    global.GAME_SPEED = 0.1;
    const double before = f->sp;
    g().step();
    // Near scale 0.1 the flake turns by about 9 a step; slowed by the clock it would be about 0.9.
    // The tolerance covers the hundredth of scale it may regain within the step.
    EXPECT_NEAR(f->sp - before, std::max(10 * (1 - f->image_xscale), 1.0), 0.1) << "not scaled by the clock";
    global.GAME_SPEED = 1;
}

TEST_F(Wards, AFrostFlakeMeltsAwayAndASpecialBulletCutsItToATenth) {
    player& p = hero();
    ef_circle& f = ring(p.x, p.y, 0.8, 201);
    f.myid = p.id();
    f.image_xscale = f.image_yscale = 0.8;
    f.supercc = 1;
    const double id = f.id();
    int steps = 0;
    // The bound keeps a flake that does not melt from hanging the test; it then shows as 500 steps
    // against 360.
    while (eng::find<ef_circle>(id) && steps < 500) {
        g().step();
        ++steps;
    }
    EXPECT_NEAR(steps, 360, 2);

    ef_circle& g2 = ring(p.x, p.y, 0.8, 201);
    g2.myid = p.id();
    g2.supercc = 1;
    g2.image_xscale = 0.8;
    ob_bu2& special = still_bullet(-900, -900);
    special.sp_cc_flag = 1;
    g2.touch_enemy_bullet(special);
    EXPECT_EQ(g2.image_xscale, 0.1);
}

TEST_F(Wards, AnIceOrbShrinksToATenthThenShattersOnTheNextHit) {
    ef_circle& orb = grown(300, 500, 0.15, 10);
    // The orb needs a living owner, or it would shatter for want of one and the hits would prove
    // nothing.
    orb.myid = foe().id();
    o_bu& a = still_shot(-900, -900);
    orb.touch_shot(a);
    EXPECT_NEAR(orb.image_xscale, 0.1, 1e-9);
    EXPECT_GT(orb.ptime, 0);
    o_bu& b = still_shot(-900, -900);
    orb.touch_shot(b);
    // At the smallest size a hit ends the orb's time instead of shrinking it, and the step below
    // then removes it.
    EXPECT_LE(orb.ptime, 0);
    const double id = orb.id();
    g().step();
    EXPECT_EQ(eng::find<ef_circle>(id), nullptr) << "shattered";
}

TEST_F(Wards, AnIceOrbWithoutItsOwnerShattersInTheNextStep) {
    ef_circle& orb = grown(300, 500, 0.5, 10);
    // No instance has the id -1, so the orb counts as ownerless. No shot is near it, so nothing
    // else can shatter it.
    orb.myid = -1;
    const double id = orb.id();
    g().step(2);
    EXPECT_EQ(eng::find<ef_circle>(id), nullptr);
}

// ---- the lord's bubble and the crescent ---------------------------------------------------

TEST_F(Wards, APoppedBubbleLetsShotsThroughUntilItRegrows) {
    ef_circle& bub = grown(300, 500, 2, 29);
    bub.myid = -1;   // staying where it is
    EXPECT_TRUE(takes_shot(bub));
    EXPECT_EQ(bub.pp, 1);
    // A popped bubble passes through pp 1 while fading and pp 2 while down; it is whole again at
    // 0.
    ASSERT_TRUE(g().step_until([&] { return bub.pp == 2; }, 20)) << "faded";
    EXPECT_FALSE(takes_shot(bub)) << "down";
    // The check above already ran one step of the wait, so counting starts at 1.
    int steps = 1;
    while (bub.pp != 0 && steps < 700) {
        g().step();
        ++steps;
    }
    EXPECT_NEAR(steps, 600, 1) << "back after 600 steps";
    EXPECT_EQ(bub.image_alpha, 1);
    EXPECT_TRUE(takes_shot(bub)) << "and whole again";
}

TEST_F(Wards, SlashesAnimateFadeAndGoOnTheFightClock) {
    struct Case {
        double type, alpha, speed;
        int steps;   // -1: still there after 100
        double frame;
    } cases[] = {{203, 1, 1, 20, 2}, {204, 1.2, 1, 24, 2}, {204, 1.2, 0.5, 48, 2}, {203, 1, 0, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        global.GAME_SPEED = c.speed;
        ef_circle& r = ring(300, 500, 7, c.type);
        r.image_alpha = c.alpha;
        r.image_xscale = 8;
        r.image_yscale = -2;
        const double id = r.id();
        int n = 0;
        double frame = 0, yscale = 0;
        while (n < 100) {
            ef_circle* live = eng::find<ef_circle>(id);
            if (!live) break;
            // Frame and scale are noted before each step because the slash may be gone after it;
            // the last values kept are those of its final step alive.
            frame = live->image_index;
            yscale = live->image_yscale;
            g().step();
            ++n;
        }
        EXPECT_NEAR(n == 100 ? -1 : n, c.steps, 1);
        EXPECT_NEAR(frame, c.frame, 1e-9);
        if (c.type == 204 && c.speed > 0) {
            EXPECT_LT(yscale, 0) << "the y scale keeps its sign";
        }
        // A frozen slash is still there and must be removed by hand; the others have already
        // destroyed themselves, so the reference is not touched.
        if (c.steps < 0) eng::instance_destroy(r);
    }
    global.GAME_SPEED = 1;
}

TEST_F(Wards, TheCrescentTurnsBulletsBackOnlyWhileBright) {
    ef_circle& c = grown(300, 500, 1, 204);
    c.image_alpha = 1.2;
    c.supercc = 1;
    c.all_flag = 1;
    set_v2s(4, 10);
    const int before = g().count<o_bu>();
    ob_bu2& b = still_bullet(-900, -900);
    // The touch is called directly, without a step, so the alpha is exactly what was set. The
    // reflection costs one of the ten rounds.
    c.touch_enemy_bullet(b);
    EXPECT_EQ(g().count<o_bu>(), before + 1);
    EXPECT_EQ(get_v2s(4), 9);
    // Nothing but the alpha has changed since the bullet that was turned back, so the refusal
    // comes from faintness alone.
    c.image_alpha = 0.35;
    ob_bu2& late = still_bullet(-900, -900);
    c.touch_enemy_bullet(late);
    EXPECT_TRUE(late.alive()) << "too faint to reflect";
    EXPECT_EQ(g().count<o_bu>(), before + 1);
}

}  // namespace
}  // namespace game::testing
