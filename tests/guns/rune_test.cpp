// Runes: how they are made, grow, circle their owner, fade and come back.
#include <cmath>
#include <vector>

#include "core/global.h"
#include "engine/world/motion.h"
#include "guns/o_rune.h"
#include "objects/player.h"
#include "objects/system.h"
#include "tests/guns/bullet_fixture.h"

namespace game::testing {
namespace {

class Runes : public BulletRange {
protected:
    // The player is created once and then found again, so repeated calls in a test change the same
    // hero.
    player& hero() {
        if (player* p = g().first<player>()) return *p;
        return *g().world().create<player>(150, 1000);
    }
    template <class T>
    std::vector<T*> all() {
        std::vector<T*> v;
        g().world().with<T>([&](T& r) { v.push_back(&r); });
        return v;
    }
    // A new opponent arriving on floor `floor` (this one included).
    enemy& next_foe(double floor, double boss = 0) {
        g().world().with<enemy>([](enemy& e) { eng::instance_destroy(e); });
        // The arriving opponent counts itself, so the stored value starts one below the wanted
        // floor: 2 for floor 3.
        set_v2s(1, floor - 1);
        enemy* e = g().world().create<enemy>(kFeetX, kFeetY);
        // The flag is set after creation, so a rune made while the opponent is being created
        // cannot take it into account.
        e->boss = boss;
        return *e;
    }
    // Degrees run anticlockwise from the right, in the range 0 to 360. The y difference is negated
    // because y grows downwards: a rune straight above the body centre gives 90, one straight
    // below gives -90 + 360 = 270. The field is read by name so that players and enemies both
    // work.
    static double angle_of(const eng::Instance& r, const eng::Instance& owner) {
        const double cy = owner.y + owner.get_field("digy").num();
        return std::fmod(std::atan2(-(r.y - cy), r.x - owner.x) * 180 / 3.14159265358979 + 360, 360);
    }
    static double radius_of(const eng::Instance& r, const eng::Instance& owner) {
        return std::hypot(r.x - owner.x, r.y - (owner.y + owner.get_field("digy").num()));
    }
};

TEST_F(Runes, TheBodyPieceGivesEachNewOpponentARewardRune) {
    hero().body_id = 33;
    enemy& e = next_foe(3);
    std::vector<o_rune*> made = all<o_rune>();
    ASSERT_EQ(made.size(), 1u) << "made as the opponent is created";
    EXPECT_EQ(made[0]->type, 2);
    EXPECT_EQ(made[0]->myid, e.id());
    EXPECT_EQ(made[0]->num, 1);
}

TEST_F(Runes, ARewardRuneIsStrongerEveryFiftyFloorsAndDoubleOnABoss) {
    hero().body_id = 33;
    // The expected strengths follow 1 + 2 for each full fifty floors, doubled on a boss: floor 49
    // gives 1, floor 50 gives 3, and floor 120 gives 1 + 2 x 2 = 5, or 10 with boss set.
    struct Case {
        double floor, boss, num;
    } cases[] = {{1, 0, 1}, {49, 0, 1}, {50, 0, 3}, {120, 0, 5}, {120, 1, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.floor);
        // Runes left from the previous case would break the check for exactly one.
        g().world().with<o_rune>([](o_rune& r) { eng::instance_destroy(r); });
        // No opponent arrives here, so the floor is stored as it is, without the one taken off in
        // next_foe.
        set_v2s(1, c.floor);
        foe().boss = c.boss;
        make_enemy_runes(foe());
        const std::vector<o_rune*> made = all<o_rune>();
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0]->num, c.num);
        EXPECT_GE(made[0]->image_index, 0);
        EXPECT_LE(made[0]->image_index, 3);
    }
}

TEST_F(Runes, WithoutThePieceNoRuneIsMade) {
    hero().body_id = 5;
    hero().head_id = 5;
    next_foe(3);
    // Creating the opponent covers its reward rune; this call covers the hero's own slots.
    stage_hero_runes(hero());
    EXPECT_EQ(g().count<o_rune>(), 0);
}

TEST_F(Runes, AHeroRuneGrowsInFiveStepsThenCirclesThreeDegreesAStep) {
    player& p = hero();
    p.head_id = 33;
    // Slot 0 holds a countdown. From 2, the first call makes nothing and the second makes the rune
    // and writes -10, which keeps the third from making another.
    p.rune.set(0, 2);
    stage_hero_runes(p);
    EXPECT_EQ(g().count<o_rune>(), 0) << "the timer runs out first";
    stage_hero_runes(p);
    ASSERT_EQ(g().count<o_rune>(), 1);
    EXPECT_EQ(p.rune.num(0), -10) << "the slot is marked as out";
    stage_hero_runes(p);
    EXPECT_EQ(g().count<o_rune>(), 1) << "one rune per slot";
    o_rune& r = *all<o_rune>()[0];
    EXPECT_GE(r.image_index, 4);
    EXPECT_LE(r.image_index, 10);
    // pp is checked before each step, so the rune must still be growing going into the fifth and
    // be active right after it.
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(r.pp, 0);
        r.step();
    }
    EXPECT_EQ(r.pp, 1);
    EXPECT_NEAR(r.image_xscale, 0.5, 1e-9);
    EXPECT_NEAR(radius_of(r, p), 160, 1e-6);
    const double a0 = angle_of(r, p);
    p.anitime3 += 0.1;   // the hero's own clock, one step's worth
    r.step();
    // Adding 360 before the remainder handles the wrap: from 358 to 1 degree is 1 - 358 + 360 = 3.
    EXPECT_NEAR(std::fmod(angle_of(r, p) - a0 + 360, 360), 3, 1e-6);
}

TEST_F(Runes, TwoRunesOfOneOwnerSitOppositeEachOther) {
    enemy& e = foe();
    o_rune* a = g().world().create<o_rune>(e.x, e.y);
    o_rune* b = g().world().create<o_rune>(e.x, e.y);
    a->type = 2;
    b->type = 3;
    a->myid = b->myid = e.id();
    // Runes of one owner share its clock, so the clock's value cancels out and only the type
    // separates them, by 180 degrees for neighbouring types. One step is enough to place them,
    // even while they grow.
    e.anitime3 = 1.7;
    a->step();
    b->step();
    EXPECT_NEAR(radius_of(*a, e), 110, 1e-6);
    EXPECT_NEAR(std::fmod(angle_of(*a, e) - angle_of(*b, e) + 360, 360), 180, 1e-6);
    player& p = hero();
    o_rune* c = g().world().create<o_rune>(p.x, p.y);
    o_rune* d = g().world().create<o_rune>(p.x, p.y);
    c->type = 0;
    d->type = 1;
    c->myid = d->myid = p.id();
    c->step();
    d->step();
    EXPECT_NEAR(std::fmod(angle_of(*c, p) - angle_of(*d, p) + 360, 360), 180, 1e-6);
}

TEST_F(Runes, WhenTheOpponentDiesItsRunesFadeAndNeverReturn) {
    g().world().create<system>(0, 0);
    system& s = *g().first<system>();
    s.cab.set(46, 100);   // even the medal that brings shot runes back
    enemy& e = foe();
    o_rune* r = g().world().create<o_rune>(e.x, e.y);
    r->type = 2;
    r->myid = e.id();
    g().step(6);
    ASSERT_EQ(r->pp, 1);
    e.die = 1;
    g().step(3);
    EXPECT_EQ(g().count<o_rune>(), 0);
    // The extra steps leave time for a rune to come back, which the medal would bring about for
    // one that was shot.
    g().step(20);
    EXPECT_EQ(g().count<o_rune>(), 0);
}

TEST_F(Runes, AShotRuneRegrowsWithTheMedalAndAHeroRuneElseWaits120Steps) {
    g().world().create<system>(0, 0);
    system& s = *g().first<system>();
    player& p = hero();
    struct Case {
        double medal;
        bool back;
    } cases[] = {{100, true}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.medal);
        s.cab.set(46, c.medal);
        g().world().with<o_rune>([](o_rune& r) { eng::instance_destroy(r); });
        o_rune* r = g().world().create<o_rune>(p.x, p.y);
        r->type = 0;
        r->myid = p.id();
        r->image_index = 7;
        for (int k = 0; k < 6; ++k) r->step();
        // Here pp 2 means used up. One more step settles it: with the medal the rune restarts from
        // scale 0, without it the rune is destroyed and its countdown goes back into the hero's
        // slot.
        r->pp = 2;   // a bullet used it up
        r->step();
        if (c.back) {
            ASSERT_TRUE(r->alive());
            EXPECT_EQ(r->pp, 0);
            EXPECT_EQ(r->image_index, 7) << "the same face";
            EXPECT_EQ(r->image_alpha, 1);
            EXPECT_EQ(r->image_xscale, 0);
        } else {
            EXPECT_FALSE(r->alive());
            EXPECT_EQ(p.rune.num(0), 120);
        }
    }
}

TEST_F(Runes, ALostRuneNeverRegrowsEvenWithTheMedal) {
    g().world().create<system>(0, 0);
    g().first<system>()->cab.set(46, 100);
    o_rune* r = g().world().create<o_rune>(0, 0);
    r->type = 2;
    r->myid = foe().id();
    // pp 3 differs from 2 in that the rune ends for good, whatever the medal says.
    r->pp = 3;
    r->step();
    EXPECT_FALSE(r->alive());
}

TEST_F(Runes, ASlothRuneThatIsNeverShotExpiresAfterItsLap) {
    enemy& devil = foe();
    devil.boss_skill_v.set(2, 2);   // rune level
    devil.boss_skill_v.set(3, 6);   // the marked face
    devil.boss_skill_v.set(4, 3);   // rings
    // The skill values must be in place first, because the rune takes its settings from the devil
    // when it is made.
    o_rune2* r = make_sin_rune(devil);
    EXPECT_EQ(r->type, 1) << "the devil stands right of the middle";
    EXPECT_EQ(r->len, 15);
    EXPECT_GE(r->image_index, 4);
    EXPECT_LE(r->image_index, 7);
    int steps = 0;
    // The limit makes a rune that never expires fail the checks below instead of hanging the test.
    while (r->alive() && steps < 1000) {
        r->step();
        ++steps;
        if (r->alive() && r->pp == 1) {
            EXPECT_NEAR(radius_of(*r, devil), 215, 1e-6);
        }
    }
    // Five steps to grow, 315 degrees of travel, one to fade.
    EXPECT_GE(steps, 5 + 315);
    // At one degree a step the expected total is 5 + 315 + 1 = 321, and the bounds of 320 and 322
    // leave one step of slack on either side.
    EXPECT_LE(steps, 5 + 317);
}

TEST_F(Runes, WhilePausedRunesKeepTheirPlaceOnTheOwnerButNeitherGrowTurnNorFade) {
    enemy& e = foe();
    o_rune* growing = g().world().create<o_rune>(e.x, e.y);
    o_rune* active = g().world().create<o_rune>(e.x, e.y);
    o_rune* fading = g().world().create<o_rune>(e.x, e.y);
    for (o_rune* r : {growing, active, fading}) {
        r->type = 2;
        r->myid = e.id();
    }
    // Six steps carry these two past the five of growth, while the third gets a single step and is
    // caught half grown.
    for (int k = 0; k < 6; ++k) {
        active->step();
        fading->step();
    }
    growing->step();
    fading->pp = 2;
    global.GAME_SPEED = 0;
    const double scale = growing->image_xscale, angle = active->angle, alpha = fading->image_alpha;
    // Moving the owner and advancing its clock separates the two effects: the runes must follow
    // the move but ignore the clock.
    e.x -= 40;
    e.anitime3 += 1;
    // Ten steps would be enough to finish both the growth and the fade if the pause did not hold
    // them.
    for (int k = 0; k < 10; ++k)
        for (o_rune* r : {growing, active, fading}) r->step();
    EXPECT_EQ(growing->image_xscale, scale);
    EXPECT_EQ(active->angle, angle);
    EXPECT_EQ(fading->image_alpha, alpha);
    EXPECT_TRUE(fading->alive());
    EXPECT_NEAR(radius_of(*active, e), 110, 1e-6) << "it followed the owner";
    // The speed is global state, so it is set back for whatever runs next. The checks above are
    // EXPECTs, which carry on after a failure, so this line is still reached.
    global.GAME_SPEED = 1;
}

}  // namespace
}  // namespace game::testing
