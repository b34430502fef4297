// Summons: the frame every kind shares (growing in, floating, life bonus, countdown by frame
// rate, expiry, clamp), their answers to bullets, gun turrets and hostile orbs.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/ui_basic.h"
#include "engine/util/clock.h"
#include "equipment/gun_table.h"
#include "equipment/items.h"
#include "guns/ob_bu2.h"
#include "player/player.h"
#include "run/system.h"
#include "skills/o_jj.h"
#include "skills/summon.h"
#include "tests/guns/bullet_fixture.h"

namespace game::testing {
namespace {

class Summons : public BulletRange {
protected:
    void SetUp() override {
        BulletRange::SetUp();
        sys_ = g().world().create<system>(0, 0);
        foe().hp = foe().hpmax = 1e12;   // summons' shots must never end the duel
    }
    player& hero() {
        if (!hero_) hero_ = g().world().create<player>(150, 1000);
        return *hero_;
    }
    o_jj& summon(double type, double x = 360, double y = 640, double spp = 0, double ptime = 301) {
        o_jj* j = c_jj_orb(x, y, type, 0, spp, ptime);
        return *j;
    }
    // An enemy bullet standing still on (x, y).
    ob_bu2& enemy_bullet(double x, double y, double atk = 10) {
        ob_bu2* b = g().world().create<ob_bu2>(x, y);
        b->rsp = 0;
        b->speed = 0;
        b->atk = atk;
        b->pp = 1;
        return *b;
    }
    // A hero bullet standing still on (x, y), already past its first step.
    o_bu& hero_bullet(double x, double y) {
        o_bu* b = fire_bu(nullptr, x, y);
        b->alarms[1] = -1;
        b->pp = 1;
        b->rsp = 0;
        b->speed = 0;
        return *b;
    }
    bool alive(double id) { return eng::world().find(id) != nullptr; }

    system* sys_ = nullptr;
    player* hero_ = nullptr;
};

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
        j.size = c.size;
        j.dark_flag = c.type == 9 ? 1 : 0;
        g().step(c.steps);
        EXPECT_EQ(j.pp, c.pp);
        EXPECT_NEAR(j.image_xscale, c.scale, 1e-9);
        EXPECT_EQ(j.x != 360, c.moved) << j.x;
        g().world().destroy_all<o_jj>();
        global.GAME_SPEED = 1;
        sys_->jj_stop = 0;
    }
}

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
        j.pnum = j.pnummax = 1e6;
        std::vector<int> shots;
        double last = j.ptime2;
        for (int s = 0; s < 2 * c.interval + 5 && shots.size() < 3; ++s) {
            g().step(1);
            if (j.ptime2 > last) shots.push_back(s);
            last = j.ptime2;
            g().world().destroy_all<o_bu>();
        }
        ASSERT_GE(shots.size(), 2u);
        EXPECT_EQ(shots[1] - shots[0], c.interval);
        g().world().destroy_all<o_jj>();
    }
}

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
    hero();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << " g " << c.g);
        global.GAME_SPEED = c.g;
        o_jj& j = summon(c.type, 360, 400, 0, 0);
        j.pp = 1;
        j.image_xscale = j.image_yscale = 0.5;
        j.pnum = 10;
        const double id = j.id();
        const int shots_before = g().count<o_bu>() + g().count<ob_bu2>();
        g().step(c.steps_to_go - 1);
        EXPECT_TRUE(alive(id));
        EXPECT_EQ(j.pnum, 10) << "a fading turret keeps its shots";
        g().step(1);
        EXPECT_FALSE(alive(id));
        EXPECT_EQ(g().count<o_bu>() + g().count<ob_bu2>(), shots_before);
        global.GAME_SPEED = 1;
    }
}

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
        EXPECT_EQ(j.y != 400, c.bobbed);
        global.G_UI_ISOPEN = 0;
        global.GAME_SPEED = 1;
        sys_->jj_stop = 0;
        g().world().destroy_all<o_jj>();
    }
}

TEST_F(Summons, ALaunchTowardAnEdgeStopsAtTheScreensBorder) {
    struct Case {
        double dir, x, y;   // where it ends; -1: stays near where it started
    } cases[] = {{0, 715, -1}, {180, 5, -1}, {90, -1, 5}, {270, -1, 1270}};
    sys_->jj_stop = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "direction " << c.dir);
        o_jj* j = c_jj_orb(360, 640, 0, c.dir, 60, 9000);
        g().step(120);
        // Bobbing moves it off the border and back, so it meets the border now and then.
        double lo = 1e9, hi = -1e9;
        for (int s = 0; s < 80; ++s) {
            g().step(1);
            EXPECT_GE(j->x, 5);
            EXPECT_LE(j->x, 715);
            EXPECT_GE(j->y, 5);
            EXPECT_LE(j->y, 1270);
            lo = std::min(lo, j->y);
            hi = std::max(hi, j->y);
        }
        if (c.x >= 0) { EXPECT_DOUBLE_EQ(j->x, c.x); }
        if (c.y == 5) { EXPECT_DOUBLE_EQ(lo, 5); }
        if (c.y == 1270) { EXPECT_DOUBLE_EQ(hi, 1270); }
        g().world().destroy_all<o_jj>();
    }
}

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
        j.image_xscale = j.image_yscale = 1;
        ob_bu2& b = enemy_bullet(300, 400);
        b.must_hit = c.must_hit;
        b.sp_cc_flag = c.special;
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

TEST_F(Summons, AnUnshieldedTurretLosesUpToTheBulletsAttackTimesTheTurretsOnTheField) {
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
        g().world().with<ob_bu2>([&](ob_bu2& e) { b = &e; });
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->rsp, c.speed);
        EXPECT_EQ(b->type, c.type);
        if (c.scale > 0) { EXPECT_DOUBLE_EQ(b->image_xscale, c.scale); }
        if (c.sp_flag == 2) { EXPECT_EQ(b->atk_add, 10); }
        const double to_hero = std::atan2(-(hero().y - 500), hero().x - 400) * 180 / 3.14159265358979;
        double off = std::fmod(b->direction - to_hero + 540, 360) - 180;
        EXPECT_LE(std::fabs(off), 15.0001);
        EXPECT_EQ(j->ptime2, 120);
        EXPECT_NEAR(j->image_xscale, 0.8, 1e-9) << "the orb swells as it fires";
        g().world().destroy_all<ob_bu2>();
        g().world().destroy_all<o_jj>();
    }
}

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
