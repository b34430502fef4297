// Summons: the frame every kind shares (growing in, floating, life bonus, countdown by frame
// rate, expiry, clamp), their answers to bullets, gun turrets and hostile orbs.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/ui_basic.h"
#include "engine/util/clock.h"
#include "equipment/gun_table.h"
#include "equipment/items.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "objects/system.h"
#include "skills/summon.h"
#include "tests/guns/bullet_fixture.h"

namespace game::testing {
namespace {

// Fixture for the summon tests: it adds a system object, an enemy too tough to die and a hero made
// on demand to the bullet range. Tests loop over cases inside one fixture, so whatever a case
// leaves in the world, in sys_ or in the globals carries into the next one; that is why the loops
// end by destroying objects and putting values back.
class Summons : public BulletRange {
protected:
    void SetUp() override {
        BulletRange::SetUp();
        sys_ = g().world().create<system>(0, 0);
        foe().hp = foe().hpmax = 1e12;   // summons' shots must never end the duel
    }
    // The hero is made at the first call and then reused. Until then the world holds no player,
    // which the hold-fire test for hostile orbs depends on.
    player& hero() {
        if (!hero_) hero_ = g().world().create<player>(150, 1000);
        return *hero_;
    }
    // Direction and default launch speed are 0, so the summon stays where it was put apart from
    // its bobbing. The reference must not be used once the summon may have vanished; take its id
    // beforehand and ask alive().
    o_jj& summon(double type, double x = 360, double y = 640, double spp = 0, double ptime = 301) {
        o_jj* j = c_jj_orb(x, y, type, 0, spp, ptime);
        return *j;
    }
    // An enemy bullet held still on (x, y).
    ob_bu2& enemy_bullet(double x, double y, double atk = 10) {
        ob_bu2* b = g().world().create<ob_bu2>(x, y);
        b->rsp = 0;
        b->speed = 0;
        b->atk = atk;
        b->pp = 1;
        return *b;
    }
    // A hero bullet held still on (x, y), already past its first step.
    o_bu& hero_bullet(double x, double y) {
        o_bu* b = fire_bu(nullptr, x, y);
        b->alarms[1] = -1;
        b->pp = 1;
        b->rsp = 0;
        b->speed = 0;
        return *b;
    }
    // Looks the id up in the world, so it can be asked after the object is gone, when a reference
    // to it would no longer do.
    bool alive(double id) { return eng::world().find(id) != nullptr; }

    system* sys_ = nullptr;
    player* hero_ = nullptr;
};

// The bonus is a percentage of the starting life, rounded down: a hostile orb with 201 and 50
// percent gains floor(100.5) = 100 and shows 301 after one step. That first step takes nothing off
// the life; the countdown shows from the second step on.
TEST_F(Summons, TheLifeBonusComesOnceOneStepAfterBirthAndNeverOnARestore) {
    struct Case {
        double type, ptime, jj_time, loading;
        double after_one, after_two;
    } cases[] = {
        {0, 301, 0, 0, 301, 300},
        {0, 301, 50, 0, 451, 450},    // 301 + floor(150.5)
        {0, 301, 50, 1, 301, 300},    // made while a snapshot is restored
        {1, 201, 50, 0, 301, 300},
        {2, 5, 50, 0, 7, 7},          // a turret's life is a flag: it never counts down
        {2, 5, 0, 1, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << " p_jj_time " << c.jj_time << " loading " << c.loading);
        hero().p_jj_time = c.jj_time;
        // The flag is up just while the summon is made and is down again before the first step.
        // The restored cases still get no bonus, so the choice has to be made at creation and not
        // when the bonus falls due.
        global.g_load_status = c.loading;
        o_jj& j = summon(c.type, 360, 640, 0, c.ptime);
        global.g_load_status = 0;
        j.ptime2 = 1e6;   // no shots in the way
        const double id = j.id();
        g().step(1);
        ASSERT_TRUE(alive(id));
        EXPECT_DOUBLE_EQ(j.ptime, c.after_one);
        g().step(1);
        EXPECT_DOUBLE_EQ(j.ptime, c.after_two);
        g().world().destroy_all<o_jj>();
        g().world().destroy_all<o_bu>();
        g().step(1);
    }
}

// A summon leaves state 0 when its glide has ended, even if it is still small. A speed of 13
// losing 0.5 a step lasts 26 steps, so step 25 still shows state 0 and step 26 shows state 1. At
// half speed the same glide needs 52 steps, hence state 0 after 51. The dark ball goes by its size
// instead: 2 at 0.2 a step takes 10 steps, and it is active by step 11 although its speed of 7
// would last 14 steps at the orbs' rate.
TEST_F(Summons, GrowingInGlidesToAStopWhileGrowingThenTurnsActive) {
    struct Case {
        double type, spp, size, g;
        int steps;             // steps stepped
        double pp, scale;      // state and scale after them
        bool moved;
    } cases[] = {
        {0, 13, 0.5, 1, 25, 0, 0.5, true},    // still gliding: 13 falls 0.5 a step
        {0, 13, 0.5, 1, 26, 1, 0.5, true},
        {0, 3, 0.5, 1, 6, 1, 0.3, true},      // stops before it has grown: six steps of 0.05
        {0, 13, 0.5, 0.5, 51, 0, 0.5, true},  // half speed: twice the glide
        {0, 13, 0.5, 0, 40, 0, 0, false},     // the stopped clock holds everything
        {9, 7, 2, 1, 9, 0, 1.8, true},        // a dark ball grows by 0.2 until it is full size
        {9, 7, 2, 1, 11, 1, 2, true},
        {4, 13, 1.5, 1, 1, 1, 0.05, true},    // the doll wakes after its first step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << " spp " << c.spp << " g " << c.g << " steps " << c.steps);
        global.GAME_SPEED = c.g;
        sys_->jj_stop = 1;   // no shots in the way
        o_jj& j = summon(c.type, 360, 640, c.spp, 9000);
        // The target size is set before the first step, because growth stops at it: at 0.05 a step
        // an orb of size 0.5 is full after 10 steps and stays there for the rest of its glide.
        j.size = c.size;
        j.dark_flag = c.type == 9 ? 1 : 0;
        g().step(c.steps);
        EXPECT_EQ(j.pp, c.pp);
        EXPECT_NEAR(j.image_xscale, c.scale, 1e-9);
        // The launch goes along x and the bobbing along y, so a changed x can come from the glide
        // alone.
        EXPECT_EQ(j.x != 360, c.moved) << j.x;
        g().world().destroy_all<o_jj>();
        global.GAME_SPEED = 1;
        sys_->jj_stop = 0;
    }
}

// The interval is the delay divided by its fall per step, rounded up, plus one step for the shot.
// An orb at 60 fps has 40 / 0.3 = 133.3, so 134 steps and the shot on the 135th. A turret first
// divides the delay by its own rate psp, then the frame rate slows it as well: 133.3 / 0.3 =
// 444.4, so 445 + 1 = 446.
TEST_F(Summons, TheFireCountdownFollowsTheFrameRate) {
    struct Case {
        double type, fast, psp, fps;
        int interval;          // steps between two shots
    } cases[] = {
        {0, 1, 1, 30, 41},     // delay 40 falling 1 a step, the shot on the step after
        {0, 1, 1, 60, 135},    // falling 0.3 a step at 40 fps or more
        {0, 10, 1, 60, 5},     // fast orb: 40, falling 10
        {0, 10, 1, 25, 1001},  // fast orb below 30 fps: 100 falling 0.1
        {2, 1, 0.3, 30, 135},  // turret: 40 / 0.3 = 133.3
        {2, 1, 0.3, 60, 446},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << " fast " << c.fast << " fps " << c.fps);
        eng::set_fake_fps(c.fps);
        o_jj& j = summon(c.type, 360, 400, 0, 1e7);
        j.fast_atk_jj = c.fast;
        j.psp = c.psp;
        // A turret spends its store as it fires; a million shots keep it from running dry and
        // fading in the middle of the measurement.
        j.pnum = j.pnummax = 1e6;
        std::vector<int> shots;
        double last = j.ptime2;
        // The bound leaves room for two full intervals, so a summon that stops firing ends the
        // loop and fails the size check below instead of hanging.
        for (int s = 0; s < 2 * c.interval + 5 && shots.size() < 3; ++s) {
            g().step(1);
            // The countdown falls between shots and jumps up when one is fired, so a rise marks
            // the step of a shot.
            if (j.ptime2 > last) shots.push_back(s);
            last = j.ptime2;
            // Bullets are cleared after each step because plain orbs skip shots when many are in
            // the air, and a skipped shot restarts the countdown just as a real one does.
            g().world().destroy_all<o_bu>();
        }
        ASSERT_GE(shots.size(), 2u);
        // The gap between two shots is compared, not the step of the first one, since that also
        // contains the time spent growing in.
        EXPECT_EQ(shots[1] - shots[0], c.interval);
        g().world().destroy_all<o_jj>();
    }
}

// A life of 0 makes the summon shrink from its current scale until it is gone: 0.5 / 0.02 = 25
// steps, or 50 at half game speed. During that time it must not fire, even with an enemy or a hero
// to aim at.
TEST_F(Summons, AnExpiredSummonShrinksAwayAndNeverFires) {
    struct Case {
        double type, g;
        int steps_to_go;
    } cases[] = {
        {0, 1, 25},     // 0.5 at 0.02 a step
        {0, 0.5, 50},
        {1, 1, 25},
        {2, 1, 25},
    };
    // A hostile orb holds its fire without a living hero, so its case would prove nothing if there
    // were none.
    hero();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << " g " << c.g);
        global.GAME_SPEED = c.g;
        o_jj& j = summon(c.type, 360, 400, 0, 0);
        // State and scale are set by hand to skip the growing in; the fade then starts from a
        // known 0.5.
        j.pp = 1;
        j.image_xscale = j.image_yscale = 0.5;
        j.pnum = 10;
        const double id = j.id();
        // Both bullet classes are counted because a hostile orb's shots are enemy bullets while
        // the other kinds fire the hero's.
        const int shots_before = g().count<o_bu>() + g().count<ob_bu2>();
        // Stopping one step short checks both sides of the end: still there after 24 steps, gone
        // after 25.
        g().step(c.steps_to_go - 1);
        EXPECT_TRUE(alive(id));
        EXPECT_EQ(j.pnum, 10) << "a fading turret keeps its shots";
        g().step(1);
        EXPECT_FALSE(alive(id));
        EXPECT_EQ(g().count<o_bu>() + g().count<ob_bu2>(), shots_before);
        global.GAME_SPEED = 1;
    }
}

// Life falls by the game speed each step: ten steps take 10 off at full speed and 5 at half speed,
// leaving 290 and 295. An open menu freezes this fall and nothing else here, while a game speed of
// 0 freezes the bobbing too.
TEST_F(Summons, AnOpenMenuOrAStoppedClockKeepsTheLifeOfOrbs) {
    struct Case {
        double type, ui, g, life_after;
        bool bobbed;
    } cases[] = {
        {0, 0, 1, 290, true},
        {0, 1, 1, 300, true},    // a menu holds the life, not the bobbing
        {1, 1, 1, 300, true},
        {0, 0, 0, 300, false},   // the stopped clock holds both
        {1, 0, 0.5, 295, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << " ui " << c.ui << " g " << c.g);
        sys_->jj_stop = 1;
        o_jj& j = summon(c.type, 360, 400, 0, 300);
        j.pp = 1;
        j.alarms[9] = -1;
        j.ptime2 = 1e6;
        global.G_UI_ISOPEN = c.ui;
        global.GAME_SPEED = c.g;
        g().step(10);
        EXPECT_NEAR(j.ptime, c.life_after, 1e-9);
        // The launch speed is 0, so a changed y can come from the bobbing alone.
        EXPECT_EQ(j.y != 400, c.bobbed);
        global.G_UI_ISOPEN = 0;
        global.GAME_SPEED = 1;
        sys_->jj_stop = 0;
        g().world().destroy_all<o_jj>();
    }
}

// A launch at speed 60 covers about 1800 units before it stops, far more than the way to any
// border from (360, 640), so the clamp decides where the orb ends. Direction 90 leads to the small
// y: angles turn upward while y grows downward.
TEST_F(Summons, ALaunchTowardAnEdgeStopsAtTheScreensBorder) {
    struct Case {
        double dir, x, y;   // where it ends; -1: stays near where it started
    } cases[] = {{0, 715, -1}, {180, 5, -1}, {90, -1, 5}, {270, -1, 1270}};
    sys_->jj_stop = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "direction " << c.dir);
        o_jj* j = c_jj_orb(360, 640, 0, c.dir, 60, 9000);
        // Losing 0.5 a step, a speed of 60 is used up after exactly 120 steps, so the orb is at
        // rest but for its bobbing when the checks begin.
        g().step(120);
        // Bobbing moves it off the border and back, so it meets the border now and then.
        double lo = 1e9, hi = -1e9;
        // The limits are checked at each step and not just at the end, since the bobbing could
        // otherwise carry the orb across the border for a moment.
        for (int s = 0; s < 80; ++s) {
            g().step(1);
            EXPECT_GE(j->x, 5);
            EXPECT_LE(j->x, 715);
            EXPECT_GE(j->y, 5);
            EXPECT_LE(j->y, 1270);
            lo = std::min(lo, j->y);
            hi = std::max(hi, j->y);
        }
        // Bobbing leaves x alone, so x can be compared directly. For y the extreme reached over
        // the 80 steps has to lie exactly on the border.
        if (c.x >= 0) { EXPECT_DOUBLE_EQ(j->x, c.x); }
        if (c.y == 5) { EXPECT_DOUBLE_EQ(lo, 5); }
        if (c.y == 1270) { EXPECT_DOUBLE_EQ(hi, 1270); }
        g().world().destroy_all<o_jj>();
    }
}

// Whether the bullet survives depends on the summon's kind and state and on flags of the bullet.
// Must-hit and special bullets get past even the king orb. A turret with charges loses one per
// bullet and is then immune for a while; during immunity neither the bullet nor the charge is
// spent.
TEST_F(Summons, EnemyBulletsMeetEachKindAsItsRulesSay) {
    struct Case {
        const char* name;
        double type, king, pp, must_hit, special, shields, hit_time;
        bool bullet_gone;
        double shields_after;
    } cases[] = {
        {"the king orb eats it", 0, 1, 1, 0, 0, 0, 0, true, 0},
        {"a must-hit bullet flies on past the king", 0, 1, 1, 1, 0, 0, 0, false, 0},
        {"a special bullet flies on past the king", 0, 1, 1, 0, 1, 0, 0, false, 0},
        {"a dark ball eats it", 9, 0, 1, 0, 0, 0, 0, true, 0},
        {"a shielded turret spends a charge", 2, 0, 1, 0, 0, 2, 0, true, 1},
        {"a turret still immune lets it pass", 2, 0, 1, 0, 0, 2, 3, false, 2},
        {"a hostile orb lets it pass", 1, 0, 1, 0, 0, 0, 0, false, 0},
    };
    sys_->jj_stop = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        o_jj& j = summon(c.type, 300, 400, 0, 9000);
        j.pp = c.pp;
        j.king_flag = c.king;
        j.pro_bb = c.shields;
        j.hit_time = c.hit_time;
        j.pnum = 50;
        // A new summon starts at scale 0 and its collision shape scales with it, so it is brought
        // to full size at once for the bullet to meet it.
        j.image_xscale = j.image_yscale = 1;
        ob_bu2& b = enemy_bullet(300, 400);
        b.must_hit = c.must_hit;
        b.sp_cc_flag = c.special;
        // The immunity comes from the bullet and not from a constant of the turret, so an odd
        // value such as 7 can be recognised in hit_time afterwards.
        b.hit_time_step = 7;
        const double bid = b.id();
        g().step(1);
        EXPECT_EQ(!alive(bid), c.bullet_gone);
        EXPECT_EQ(j.pro_bb, c.shields_after);
        if (c.type == 2) {
            EXPECT_EQ(j.pnum, 50) << "a shield or immunity keeps every shot";
            if (c.hit_time == 0) { EXPECT_NEAR(j.hit_time, 7, 1e-9) << "immune for the bullet's pause"; }
        }
        g().world().destroy_all<ob_bu2>();
        g().world().destroy_all<o_jj>();
    }
}

// States 2 and 3 switch the contact off. The handler is called directly, without a step, and the
// same bullet is offered twice, so the state is the one thing that differs between being ignored
// and being eaten.
TEST_F(Summons, ASummonBeingPulledIgnoresEnemyBullets) {
    for (double pp : {2, 3}) {
        o_jj& j = summon(0, 300, 400, 0, 9000);
        j.pp = pp;
        j.king_flag = 1;   // the king would eat it otherwise
        ob_bu2& b = enemy_bullet(300, 400);
        j.touch_enemy_bullet(b);
        EXPECT_TRUE(b.present()) << "pp " << pp;
        j.pp = 1;
        j.touch_enemy_bullet(b);
        EXPECT_FALSE(b.present());
        g().world().destroy_all<o_jj>();
    }
}

// The loss is a random amount from 0 to attack x turrets, here 6 x 2 = 12. A single hit proves
// little, so 40 are collected and judged by their extremes: none above 12, and at least one above
// 6, which one turret's share could not reach.
TEST_F(Summons, AnUnshieldedTurretLosesUpToTheBulletsAttackTimesTheTurretsOnTheField) {
    // Firing also lowers pnum, so the summons are told to hold; what is missing after the step is
    // then the hit's doing alone.
    sys_->jj_stop = 1;
    std::vector<double> losses;
    for (int k = 0; k < 40; ++k) {
        o_jj& a = summon(2, 200, 400, 0, 5);
        summon(2, 600, 200, 0, 5);   // two turrets: each hit may cost up to atk x 2
        a.pp = 1;
        a.pnum = 1000;
        a.image_xscale = a.image_yscale = 1;
        enemy_bullet(200, 400, 6);
        g().step(1);
        losses.push_back(1000 - a.pnum);
        g().world().destroy_all<ob_bu2>();
        g().world().destroy_all<o_jj>();
    }
    EXPECT_GE(*std::min_element(losses.begin(), losses.end()), 0);
    EXPECT_LE(*std::max_element(losses.begin(), losses.end()), 12);
    EXPECT_GT(*std::max_element(losses.begin(), losses.end()), 6) << "the turret count multiplies the loss";
}

// The flag given at creation selects speed, type and scale of the bullet. All three kinds share
// the aim, within 15 degrees of the hero, and a pause of 120, three times the 40 of a plain orb.
TEST_F(Summons, AHostileOrbFiresItsKindOfBulletAtTheHero) {
    struct Case {
        double sp_flag, speed, type, scale;
    } cases[] = {{0, 10, 0, -1}, {1, 2, 71, -1}, {2, 2, 211, 0.4}};
    hero();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "sp_flag " << c.sp_flag);
        o_jj* j = jj::c_jj_hostile(400, 500, 0, 0, 9000, c.sp_flag);
        j->pp = 1;
        g().step(1);
        ob_bu2* b = nullptr;
        // This keeps the last bullet visited, which is the right one as long as each case clears
        // its bullets at the end.
        g().world().with<ob_bu2>([&](ob_bu2& e) { b = &e; });
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->rsp, c.speed);
        EXPECT_EQ(b->type, c.type);
        if (c.scale > 0) { EXPECT_DOUBLE_EQ(b->image_xscale, c.scale); }
        if (c.sp_flag == 2) { EXPECT_EQ(b->atk_add, 10); }
        // The y difference is negated because y grows downward on the screen while angles count
        // upward.
        const double to_hero = std::atan2(-(hero().y - 500), hero().x - 400) * 180 / 3.14159265358979;
        // Brings the difference into -180 to 180, so that angles a full turn apart count as equal.
        // With a direction of 243.4 and a hero at -116.6 the sum is 900, the remainder 180 and the
        // result 0.
        double off = std::fmod(b->direction - to_hero + 540, 360) - 180;
        EXPECT_LE(std::fabs(off), 15.0001);
        EXPECT_EQ(j->ptime2, 120);
        EXPECT_NEAR(j->image_xscale, 0.8, 1e-9) << "the orb swells as it fires";
        g().world().destroy_all<ob_bu2>();
        g().world().destroy_all<o_jj>();
    }
}

// No hero exists in the first 20 steps and a dying one in the next 20; both hold the fire. Holding
// does not restart the countdown, so a single step with a living hero is enough for the shot.
TEST_F(Summons, AHostileOrbHoldsItsFireWithoutALivingHero) {
    o_jj* j = jj::c_jj_hostile(400, 500, 0, 0, 9000);
    j->pp = 1;
    g().step(20);
    EXPECT_EQ(g().count<ob_bu2>(), 0);
    hero().die = 1;
    g().step(20);
    EXPECT_EQ(g().count<ob_bu2>(), 0);
    hero().die = 0;
    g().step(1);
    EXPECT_EQ(g().count<ob_bu2>(), 1) << "it tried every step and fires at once";
}

// One hit ends the orb by taking its life to 0 or below; it is not removed at once but left to
// fade, so j can still be read after the step. Line shots and special bullets do their work
// without being used up.
TEST_F(Summons, AHeroBulletShootsAHostileOrbDown) {
    struct Case {
        const char* name;
        double line, special, life;
        bool bullet_gone;
    } cases[] = {
        {"a plain bullet is spent on it", 0, 0, 9000, true},
        {"a line shot flies on", 1, 0, 9000, false},
        {"a special bullet flies on", 0, 1, 9000, false},
        {"a fading orb still stops bullets", 0, 0, 0, true},
    };
    sys_->jj_stop = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        global.GAME_MAP = 5;
        // Cleared for each case, so that a 1 afterwards means this one hit was counted, also for
        // the orb that was already fading.
        sys_->ac_flag_count.set(14, 0);
        o_jj* j = jj::c_jj_hostile(300, 400, 0, 0, c.life);
        j->pp = 1;
        j->image_xscale = j->image_yscale = 1;
        o_bu& b = hero_bullet(300, 400);
        b.lineshot.set(0, c.line);
        b.sp_cc_flag = c.special;
        const double bid = b.id();
        g().step(1);
        EXPECT_LE(j->ptime, 0);
        EXPECT_EQ(!alive(bid), c.bullet_gone);
        EXPECT_EQ(sys_->ac_flag_count.num(14), 1);
        g().world().destroy_all<o_bu>();
        g().world().destroy_all<o_jj>();
        global.GAME_MAP = 0;
    }
}

// The limit is enforced in the new orb's own step and not when it is made. A caller therefore
// always gets an orb back here, but must not keep the pointer past the next step when 100 are
// already out.
TEST_F(Summons, AtMostAHundredHostileOrbsExist) {
    for (int k = 0; k < 100; ++k) jj::c_jj_hostile(100 + k * 5, 300, 0, 0, 9000);
    g().step(1);
    EXPECT_EQ(get_jj_num(1), 100);
    o_jj* extra = jj::c_jj_hostile(360, 600, 0, 0, 9000);
    const double id = extra->id();
    EXPECT_TRUE(alive(id));
    g().step(1);
    EXPECT_FALSE(alive(id)) << "the 101st vanishes one step after it was made";
    EXPECT_EQ(get_jj_num(1), 100);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// Adds a summon that is ready to shoot, so tests can call the firing function directly or start a
// burst without waiting for the growing in.
class SummonShot : public Summons {
protected:
    o_jj& shooter(double type) {
        o_jj& j = summon(type, 300, 500, 0, 9000);
        j.pp = 1;
        // Starting at exactly its own size makes the pulse of a shot measurable as size + 0.3.
        j.image_xscale = j.image_yscale = j.size;
        return j;
    }
};

// The successful shot in the middle shows that the two refusals come from the enemy and not from
// the orb. The enemy is destroyed last because nothing brings it back.
TEST_F(SummonShot, NoShotWithoutAnEnemyOrAtADyingOne) {
    o_jj& j = shooter(0);
    foe().die = 1;
    EXPECT_EQ(s_o_jj_fire(j, 1), nullptr);
    foe().die = 0;
    EXPECT_NE(s_o_jj_fire(j, 1), nullptr);
    eng::instance_destroy(foe());
    EXPECT_EQ(s_o_jj_fire(j, 1), nullptr);
}

// A fast orb gets a longer delay as the frame rate drops, from 40 at 60 fps up to 300 at 5 fps,
// while a plain orb keeps 40 even at 20 fps. The damage range is the same in all cases.
TEST_F(SummonShot, AnOrbsShotCarriesTheOrbAttackAndSetsItsDelayByFrameRate) {
    struct Case {
        double fast, fps, t21, delay;
    } cases[] = {{1, 60, 0, 40}, {1, 20, 2, 40}, {10, 60, 0, 40}, {10, 35, 0, 80},
                 {10, 25, 1, 100}, {10, 15, 0, 200}, {10, 5, 0, 300}};
    hero();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "fast " << c.fast << " fps " << c.fps);
        eng::set_fake_fps(c.fps);
        hero().db_item.set(21, c.t21);
        o_jj& j = shooter(0);
        j.fast_atk_jj = c.fast;
        j.satk = 10;
        j.ojj_ratk = 50;
        o_bu* b = s_o_jj_fire(j, 1);
        ASSERT_NE(b, nullptr);
        EXPECT_GE(b->atk, 41);   // 10 x 2 + floor((50 - 10) / 2) + 1 to 10
        EXPECT_LE(b->atk, 50);
        EXPECT_GE(b->atkadd, c.t21);
        EXPECT_EQ(b->rsp, 10);
        EXPECT_EQ(b->turn, -1);
        EXPECT_EQ(b->bln, 1);
        EXPECT_EQ(b->cri, 0);
        EXPECT_EQ(j.ptime2, c.delay);
        EXPECT_NEAR(j.image_xscale, j.size + 0.3, 1e-9) << "the orb pulses as it fires";
        EXPECT_EQ(j.img_dir, 1) << "it faces the enemy on its right";
        g().world().destroy_all<o_jj>();
        g().world().destroy_all<o_bu>();
    }
}

// With 240 bullets out a plain orb keeps a shot with a chance of about 100 / 240, so some 83 of
// 200 tries succeed; the wide bounds of 40 and 130 allow for luck.
TEST_F(SummonShot, PlainOrbsGiveUpShotsWhenTheAirIsFullOfBullets) {
    for (int k = 0; k < 240; ++k) fire_bu(nullptr, 10, 10);
    o_jj& plain = shooter(0);
    o_jj& king = shooter(0);
    king.king_flag = 1;
    int plain_made = 0, king_made = 0, skipped = 0;
    for (int k = 0; k < 200; ++k) {
        // Reset before each try, so that a 40 found afterwards was set by this very call.
        plain.ptime2 = 0;
        o_bu* b = s_o_jj_fire(plain, 1);
        if (b) {
            ++plain_made;
            // The new bullet is removed at once to keep the number in the air at 240, and with it
            // the chance the same for each try.
            eng::instance_destroy(*b);
        } else {
            skipped += plain.ptime2 == 40 ? 1 : 0;
        }
        if (o_bu* k2 = s_o_jj_fire(king, 1)) {
            ++king_made;
            eng::instance_destroy(*k2);
        }
    }
    EXPECT_EQ(king_made, 200) << "the king never gives up a shot";
    EXPECT_GT(plain_made, 40);     // about 100 in 240 are kept
    EXPECT_LT(plain_made, 130);
    EXPECT_EQ(skipped, 200 - plain_made) << "a skipped shot waits a full delay";
}

// For types 7 and 8 the firing function leaves the countdown alone, so a caller that does not set
// one itself would fire again on the next step. The random attack of 10 to 50 is likewise the
// caller's to replace.
TEST_F(SummonShot, AnElfsOrThePetsShotIsAPlaceholderAttackForItsCaller) {
    for (double type : {7, 8}) {
        o_jj& j = shooter(type);
        o_bu* b = s_o_jj_fire(j, 1);
        ASSERT_NE(b, nullptr);
        EXPECT_GE(b->atk, 10);
        EXPECT_LE(b->atk, 50);
        EXPECT_EQ(b->rsp, 10);
        EXPECT_EQ(j.ptime2, 0) << "its caller keeps its own rhythm";
    }
}

// A burst is driven by alarms[3], which is lowered before the step looks at it. A counter set to 7
// is therefore seen as 6 down to 1, and guns 52 and 23 still get both their shots out of it.
TEST_F(SummonShot, ATurretsBurstFiresOnItsCountersBeats) {
    struct Case {
        double gun, counter;
        int shots;
    } cases[] = {
        {6, 11, 2},    // set to 11, the step sees 10 down to 1: beats at 6 and 1
        {12, 11, 2},
        {52, 7, 2},
        {23, 7, 2},
        {5, 11, 0},    // a gun without a burst
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "gun " << c.gun);
        o_jj& t = shooter(2);
        t.gunid = c.gun;
        // The ordinary countdown is pushed out of reach, so the shots counted below come from the
        // burst alone.
        t.ptime2 = 1e6;
        t.pnum = 100;
        t.alarms[3] = c.counter;
        int shots = 0;
        for (int s = 0; s < 15; ++s) {
            const int before = g().count<o_bu>();
            g().step(1);
            // A step with more bullets than before counts as one shot, however many bullets the
            // gun releases at once.
            shots += g().count<o_bu>() > before ? 1 : 0;
        }
        EXPECT_EQ(shots, c.shots);
        g().world().destroy_all<o_jj>();
        g().world().destroy_all<o_bu>();
    }
}

// The counter is set once, yet three shots are used up, so the stream has to keep restarting it
// while the store lasts. A turret's life does not count down by itself, so a life of 0 here can
// come only from the empty store.
TEST_F(SummonShot, ATurretsMinigunStreamsUntilItsStoreIsEmptyThenFades) {
    o_jj& t = shooter(2);
    t.gunid = 46;
    t.ptime2 = 1e6;
    t.ptime = 5;
    t.pnum = 3;
    t.alarms[3] = 2;
    const double id = t.id();
    for (int s = 0; s < 18; ++s) g().step(1);
    EXPECT_LE(t.ptime, 0) << "the stream used every shot";
    EXPECT_LE(t.pnum, 0);
    // With the enemy dying there is no target left, and the fade has to finish all the same. At
    // 0.02 a step, 60 steps are enough for any scale up to 1.2.
    foe().die = 1;
    g().step(60);
    EXPECT_FALSE(alive(id));
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// An essence of -3 sends up to three orbs per hit, by chance, which is why 30 hits are tried. The
// limit of 40 is looked at before sending, not per orb: with 39 out, a hit may still send its full
// number and end at 39 + 3 = 42.
TEST_F(Summons, TheChaosLordsOrbEssenceSendsHostileOrbsOnHurtingHits) {
    struct Case {
        double essence, already;
        int most;     // most orbs one hit may send
        bool some;    // whether any orb is sent over the hits
    } cases[] = {{0, 0, 0, false}, {-3, 0, 3, true}, {-3, 40, 0, false}, {-1, 39, 1, true}};
    foe().big_boss = 71;
    foe().boss = 71;
    foe().gunnum = 50;
    foe().bbsafe = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "essence " << c.essence << " orbs already " << c.already);
        for (int k = 0; k < c.already; ++k) jj::c_jj_hostile(20, 20, 0, 0, 9000);
        foe().anima.set(3, c.essence);
        int most = 0, total = 0;
        for (int h = 0; h < 30; ++h) {
            // Health and invulnerability are reset before each hit, because a hit that does not
            // hurt sends nothing.
            foe().hp = foe().hpmax;
            foe().wudi = 0;
            const int before = eng::count<o_jj>();
            o_bu& b = shot(kFeetX, kBodyY, 30);
            b.atk = 30;
            hit_at(b);
            const int sent = eng::count<o_jj>() - before;
            most = std::max(most, sent);
            total += sent;
            g().world().with<o_jj>([&](o_jj& j) {
                // A life of 201 picks out the orbs sent by hits; those placed beforehand have
                // 9000.
                if (j.ptime == 201) {
                    EXPECT_EQ(j.type, 1);
                    EXPECT_GE(j.spp, 8);
                    EXPECT_LE(j.spp, 13);
                }
            });
            if (c.already >= 40) break;   // one hit is enough to see the cap
        }
        EXPECT_LE(most, c.most);
        EXPECT_EQ(total > 0, c.some);
        // It sends only while fewer than 40 are out, so at most one hit's worth past 39.
        EXPECT_LE(get_jj_num(1), std::max(c.already, 39 + std::fabs(c.essence)));
        g().world().destroy_all<o_jj>();
        g().world().destroy_all<o_bu>();
    }
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// A full charge of 300 becomes three fast orbs and one dark ball of size 2 + 300 / 200 = 3.5, but
// only for a doll whose gun has evolved. In the other cases the charge goes into a bullet. It is
// spent either way.
TEST_F(SummonShot, AChargedGun37ReleasesByWhoHoldsIt) {
    struct Case {
        const char* name;
        double type, evolved;
        int fast_orbs, dark_balls;
        bool bullet;
    } cases[] = {
        {"the doll with the gun evolved", 4, 1, 3, 1, false},
        {"the doll with the plain gun", 4, 0, 0, 0, true},
        {"a turret, evolved or not", 2, 1, 0, 0, true},
    };
    hero();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sys_->gunevo.set(37, c.evolved);
        o_jj& j = shooter(c.type);
        j.gunid = 37;
        j.ptime2 = 1e6;
        j.max_xuli = 300;
        j.alarms[3] = 2;   // seen as 1 by the step after the alarm pass: the release
        const int shots = g().count<o_bu>();
        g().step(1);
        int fast = 0, dark = 0;
        double dark_size = 0;
        g().world().with<o_jj>([&](o_jj& o) {
            // The type check leaves out the holder itself, which is also an o_jj; the life of at
            // least 601 separates the released orbs from ordinary short-lived ones.
            if (o.type == 0 && o.fast_atk_jj == 10 && o.ptime >= 601) ++fast;
            if (o.type == 9 && o.dark_flag == 1) {
                ++dark;
                dark_size = o.size;
            }
        });
        EXPECT_EQ(fast, c.fast_orbs);
        EXPECT_EQ(dark, c.dark_balls);
        if (c.dark_balls > 0) { EXPECT_DOUBLE_EQ(dark_size, 2 + 300.0 / 200); }
        EXPECT_EQ(g().count<o_bu>() > shots, c.bullet);
        EXPECT_EQ(j.max_xuli, 0) << "the charge is spent";
        g().world().destroy_all<o_jj>();
        g().world().destroy_all<o_bu>();
    }
    sys_->gunevo.set(37, 0);
}

// The release falls due in this step with nobody to shoot at. The charge must then stay at 300,
// whereas a release that goes through sets it to 0.
TEST_F(SummonShot, AChargeWaitsWhileTheEnemyCannotFight) {
    o_jj& j = shooter(2);
    j.gunid = 37;
    j.ptime2 = 1e6;
    j.max_xuli = 300;
    j.alarms[3] = 2;
    eng::instance_destroy(foe());   // between two opponents
    g().step(1);
    EXPECT_EQ(j.max_xuli, 300) << "kept for the next shot";
}

// The doll's stream depends on the hero's nofire, not on a store of its own. With 6 steps of
// reload and a shot every fourth step, shots can fall on steps 1, 5 and at most 9, hence the limit
// of three. Afterwards the counter is left at rest and not restarted.
TEST_F(SummonShot, TheDollsMinigunStopsOnceTheHerosReloadIsOver) {
    hero().nofire = 6;
    set_v2s(4, 100);
    o_jj& doll = shooter(4);
    doll.gunid = 46;
    doll.ptime2 = 1e6;
    doll.alarms[3] = 2;
    int shots = 0;
    for (int s = 0; s < 30; ++s) {
        const int before = g().count<o_bu>();
        g().step(1);
        shots += g().count<o_bu>() > before ? 1 : 0;
        hero().nofire = std::max(0.0, hero().nofire - 1);
    }
    EXPECT_GE(shots, 1);
    EXPECT_LE(shots, 3) << "one shot every four steps while the reload ran";
    EXPECT_LE(doll.alarms[3], 0);
}

}  // namespace
}  // namespace game::testing
