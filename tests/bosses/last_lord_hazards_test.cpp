// The last lords' hazards and the laser target, each run through its phases in a running duel
// with the hero placed where the case needs it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "achievements/badges.h"
#include "bosses/last_lord_hazards.h"
#include "bosses/lord.h"
#include "bosses/o_envelop.h"
#include "effects/effects.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "guns/beams.h"
#include "guns/enemy_fire.h"
#include "objects/ef_ani.h"
#include "objects/ef_circle.h"
#include "objects/o_bu.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"
#include "objects/system.h"
#include "player/player_mask.h"
#include "skills/laser_target.h"
#include "tests/skills/hazard_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

// The heart tests tell the kinds apart by comparing these with a heart's blend colour.
constexpr int kYellow = eng::make_colour_rgb(235, 235, 2);
constexpr int kRed = eng::make_colour_rgb(255, 95, 90);
constexpr int kBlue = eng::make_colour_rgb(106, 206, 255);

class LastHazards : public HazardTest {
protected:
    void SetUp() override {
        HazardTest::SetUp();
        // Step counts below are taken at full speed. Blue and red hearts set this global to 0.2,
        // so a test must not start from such a value.
        global.GAME_SPEED = 1;
    }
    // Takes the enemy already standing in the world and gives it the wanted lord id instead of
    // making a new one, so the duel must have an enemy when this is called.
    enemy& lord(double id = 69) {
        enemy* e = g().first<enemy>();
        e->big_boss = id;
        return *e;
    }
    // Lays a bullet on the circle's centre with the given owner. The owner id is what lets a heart
    // tell the hero's shot from a summon's. Tests hand the bullet to touch_shot themselves, so no
    // collision pass is needed.
    o_bu& shot_at(const ef_circle& c, double owner) {
        o_bu* b = eng::instance_create<o_bu>(c.x, c.y);
        b->myid = owner;
        b->pp = 1;
        b->alarms[1] = -1;
        return *b;
    }
    // Counts the animations in the whole world, not those of one chain, which is why the chain
    // test clears them before each case.
    static int links() { return eng::count<ef_ani>(); }
};

// ---- the thunder dragon -----------------------------------------------------------------------

TEST_F(LastHazards, ALightningChainStrikesItsCountEveryIntervalAndNeverLeavesTheBox) {
    // Three of the starts lie close to an edge of the stage, so a chain that did not keep itself
    // inside would soon leave the box.
    struct Case {
        double d, x, y, dir;
    } cases[] = {{3, 360, 1090, 80}, {1, 40, 500, 10}, {5, 680, 20, 225}, {3, 360, 640, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "difficulty " << c.d << " dir " << c.dir);
        g().world().destroy_all<ef_ani>();
        hero_at(-500, 1000);   // away from every line
        // The strike count is 6 + 3d and the interval 7 - d. At difficulty 3 that is 15 strikes
        // with an interval of 4.
        ef_circle* ch = c_thunder_chain(c.x, c.y, c.dir, 6 + 3 * c.d, 7 - c.d);
        std::vector<int> at;
        for (int step = 1; step < 400 && ch->present(); ++step) {
            // sp_flag holds the strikes still to come, so a drop across one step is how a strike
            // is noticed.
            const double left = ch->sp_flag;
            ch->step();
            // The chain goes away on a later step than its last strike. If both fell on the same
            // step, this break would skip the strike and the count would come out one short.
            if (!ch->present()) break;
            EXPECT_EQ(ch->image_alpha, 0) << "the chain itself stays unseen";
            if (ch->sp_flag < left) {
                at.push_back(step);
                EXPECT_GE(ch->x, 30);
                EXPECT_LE(ch->x, 690);
                EXPECT_GE(ch->y, 0);
                EXPECT_LE(ch->y, 1100);
            }
        }
        EXPECT_FALSE(ch->present());
        ASSERT_EQ(at.size(), static_cast<std::size_t>(6 + 3 * c.d));
        EXPECT_EQ(at.front(), 1) << "the first strike comes at once";
        // The gap is one step longer than the interval passed in. At difficulty 3 strikes fall on
        // steps 1, 6, 11 and so on, the fifteenth on step 71.
        for (std::size_t k = 1; k < at.size(); ++k) EXPECT_EQ(at[k] - at[k - 1], 8 - c.d);
        EXPECT_EQ(links(), static_cast<int>(at.size())) << "one lightning link per strike";
    }
}

TEST_F(LastHazards, AChainStrikeHitsTheHeroOnItsLineWithItsBadgeTag) {
    // Across the stage through the hero's beam box (the lords' stage gives the hero one).
    q_cpmask();
    g().step();
    const player_mask* m = g().first<player_mask>();
    ASSERT_NE(m, nullptr);
    // One strike heading right from near the left edge, 5 above the mask's own y, so that its line
    // crosses the mask.
    ef_circle* ch = c_thunder_chain(35, m->y - 5, 0, 1, 4);
    ch->step();
    int tagged = 0;
    eng::with<ob_bu2>([&](ob_bu2& b) { tagged += b.type == 199 && b.ac_flag == 240 ? 1 : 0; });
    EXPECT_EQ(tagged, 1);
}

TEST_F(LastHazards, BoltsAndGeysersWarnThenStrikeTheirColumnOnASixStepBeat) {
    struct Case {
        const char* name;
        // Lambdas without captures turn into plain function pointers, so both hazards share one
        // table although their makers take different arguments.
        ef_circle* (*make)(double x);
        // Strikes fall on steps 1, 7, 13 and so on of the phase. 17 steps hold three of them (the
        // next would be step 19) and 32 steps hold six, the last on step 31.
        int phase_one, strikes;
        double knock;
    } cases[] = {
        {"ground bolt", [](double x) { return c_ground_bolt(x, 60); }, 17, 3, -15},
        {"black geyser", [](double x) { return c_black_geyser(x, 1000, 30, 0xFFFFFF); }, 32, 6, -25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero_at(300, 1000);
        ef_circle* h = c.make(310);
        int warn = 0;
        // pp is the hazard's phase: 0 while it warns, 1 while it strikes, and past that it fades.
        while (h->present() && h->pp == 0) {
            h->step();
            ++warn;
            EXPECT_EQ(packets(kHeroObject), 0) << "the warning never hurts";
        }
        EXPECT_EQ(h->atime2, 1);
        std::vector<int> hits;
        int in_phase = 0;
        while (h->present() && h->pp == 1) {
            // The hero is put back before each step because a strike gives him upward speed; he
            // has to stand in the column for the whole phase.
            hero_at(300, 1000);
            h->step();
            ++in_phase;
            // packets reports what was sent since it was last asked. With a running total, every
            // step after the first hit would count as one.
            if (packets(kHeroObject) > 0) {
                hits.push_back(in_phase);
                EXPECT_EQ(hero()->rvsp, c.knock);
            }
        }
        EXPECT_EQ(in_phase, c.phase_one);
        ASSERT_EQ(hits.size(), static_cast<std::size_t>(c.strikes));
        for (std::size_t k = 0; k < hits.size(); ++k) EXPECT_EQ(hits[k], 1 + 6 * static_cast<int>(k));
        // Then it shrinks away.
        int out = 0;
        // The limit of 100 ends the loop if the hazard fails to go away, so the test reports it
        // instead of hanging.
        while (h->present() && out < 100) {
            h->step();
            ++out;
        }
        EXPECT_FALSE(h->present());
        EXPECT_LE(out, 12);
    }
}

TEST_F(LastHazards, AStrikeReachesOnlyItsOwnColumnAndTheOrbsBesideIt) {
    // The distances bracket each reach: the bolt's edge lies between 19 and 30 from its centre,
    // the geyser's between 30 and 40.
    struct Case {
        double hero_dx;
        bool bolt_hits, geyser_hits;
    } cases[] = {{0, true, true}, {19, true, true}, {30, false, true}, {40, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero_dx);
        for (int kind : {241, 28}) {
            g().world().destroy_all<ef_circle>();
            // The result is dropped on purpose: asking clears packets left from the round before,
            // which would otherwise look like a hit in this one.
            packets(kHeroObject);
            hero_at(300 + c.hero_dx, 1000);
            ef_circle* h = kind == 241 ? c_ground_bolt(300, 0) : c_black_geyser(300, 1000, 0, 0xFFFFFF);
            // One orb stands 10 from the centre and the other 100, so the same strike must hit the
            // first and miss the second.
            o_jj& near = orb_at(310, 900);
            o_jj& far = orb_at(400, 900);
            // With a delay of 0 the first step only ends the warning; the damage comes with the
            // second.
            h->step();   // the wind-up runs out
            h->step();   // the first strike
            EXPECT_EQ(packets(kHeroObject) > 0, kind == 241 ? c.bolt_hits : c.geyser_hits) << kind;
            EXPECT_EQ(packets(near.id()), 1) << kind;
            EXPECT_EQ(packets(far.id()), 0) << kind;
            // Orbs left standing would still be in the column for the next kind.
            eng::instance_destroy(near);
            eng::instance_destroy(far);
        }
    }
}

TEST_F(LastHazards, TheStormRowWalksInFromOneSideAndTheMarkBurstsIntoOneBolt) {
    for (bool left : {true, false}) {
        g().world().destroy_all<ef_circle>();
        ground_bolt_row(left);
        std::vector<std::pair<double, double>> row;
        eng::with<ef_circle>([&](ef_circle& c) {
            if (c.type == 241) row.emplace_back(c.x, c.ptime);
        });
        ASSERT_EQ(row.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            // From the left the row stands at 70, 157.5, 245 and 332.5; from the right at 630,
            // 542.5, 455 and 367.5. Delays of 60, 70, 80 and 90 make it walk inwards. The
            // comparison relies on the bolts being visited in the order they were laid.
            EXPECT_EQ(row[i].first, left ? 70 + 87.5 * i : 630 - 87.5 * i);
            EXPECT_EQ(row[i].second, 60 + 10 * static_cast<double>(i));
        }
    }
    g().world().destroy_all<ef_circle>();
    enemy& e = lord(88);
    hero_at(200, 1000);
    ef_circle* m = c_yellow_mark(e.x, e.y + e.digy + 60);
    EXPECT_EQ(m->myid, hero()->id());
    int steps = 0;
    // The counter runs on through the whole test, so only its growth tells how many volleys the
    // mark caused.
    const long long before = fire_e_calls();
    while (m->present() && steps < 400) {
        m->step();
        ++steps;
    }
    EXPECT_FALSE(m->present());
    EXPECT_NEAR(steps, 121, 1);
    EXPECT_EQ(fire_e_calls() - before, 1);
}

// ---- the costume succubus ---------------------------------------------------------------------

TEST_F(LastHazards, ATentacleRowAlwaysLeavesItsSafeGap) {
    // The gap's place differs from row to row, so one row proves little. 1 + k % 5 gives each
    // difficulty eight of the forty rounds.
    for (int k = 0; k < 40; ++k) {
        g().world().destroy_all<ef_circle>();
        const double safe = tentacle_row(1 + k % 5);
        EXPECT_GE(safe, 150);
        EXPECT_LE(safe, 570);
        std::vector<double> xs;
        eng::with<ef_circle>([&](ef_circle& c) {
            if (c.type == 34) xs.push_back(c.x);
        });
        EXPECT_GE(xs.size(), 8u);
        EXPECT_LE(xs.size(), 10u);
        // The gap is at least 140 wide, 70 to each side of the returned x, measured to the
        // tentacles' centres.
        for (double x : xs) EXPECT_GT(std::fabs(x - safe), 70) << "safe " << safe;
    }
}

TEST_F(LastHazards, ATentacleLurksThenShootsUpAndHitsAHeroInItsColumnOnce) {
    // The edge of the reach lies between 32 and 40, and it is tried on both sides of the tentacle.
    struct Case {
        double hero_dx;
        bool hit;
    } cases[] = {{0, true}, {32, true}, {-32, true}, {40, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero_dx);
        g().world().destroy_all<ef_circle>();
        enemy& e = lord(69);
        // Slot 5 starts at a value other than 0 so that the tentacle's clearing of it, by the time
        // it shoots up, can be seen.
        e.boss_skill_v.set(5, 7);
        difficulty(3);
        ef_circle* t = c_tentacle(300, 2.6, 1.5, 40);
        int hidden = 0;
        while (t->present() && t->pp == 0) {
            t->step();
            ++hidden;
            // The phase is looked at again after the step, since on the step that ends the lurking
            // the tentacle may already be visible.
            if (t->pp == 0) {
                EXPECT_EQ(t->image_alpha, 0);
            }
        }
        EXPECT_NEAR(hidden, 41, 1);
        EXPECT_EQ(e.boss_skill_v.num(5), 0);
        int hits = 0;
        for (int k = 0; k < 200 && t->present(); ++k) {
            // A hit throws the hero upwards, so he is set back each step. He stays in reach
            // throughout, and a count of one shows that the tentacle does not hit twice.
            hero_at(300 + c.hero_dx, 1000);
            t->step();
            if (const int n = packets(kHeroObject, 30); n > 0) {
                hits += n;
                EXPECT_EQ(hero()->hsp_at, 0) << "stops walking";
                EXPECT_EQ(hero()->rvsp, -35);
            }
        }
        EXPECT_EQ(hits, c.hit ? 1 : 0);
        EXPECT_FALSE(t->present()) << "sinks away again";
    }
}

TEST_F(LastHazards, AShotHeartPaysByItsColour) {
    struct Case {
        const char* name;
        HeartKind kind;
        bool by_hero;
        bool spent;             // the heart goes to its fade
        double speed, length;   // bullet time after, 0: none
        int volley;             // bullets the lord fires
        // A blue heart raises the capacity from 100 to 110. MP then grows from 95 by 20, which
        // would be 115, and stops at 110.
        double mp_cap;          // the lord's MP capacity after (from 100)
    } cases[] = {
        {"blue", HeartKind::blue, true, true, 0.2, 30, 0, 110},
        {"blue by a summon", HeartKind::blue, false, true, 0.2, 30, 0, 110},
        {"red", HeartKind::red, true, true, 0.2, 30, 12, 100},
        {"yellow", HeartKind::yellow, true, true, 0, 0, 0, 100},
        {"yellow by a summon", HeartKind::yellow, false, false, 0, 0, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g().world().destroy_all<ef_circle>();
        g().world().destroy_all<ob_bu2>();
        // The case before may have left bullet time running, and a heart that gives none could
        // then not be told from one that does.
        global.GAME_SPEED = 1;
        hero()->supertime = 0;
        enemy& e = lord(69);
        e.gunnum_max = 100;
        e.gunnum = 95;
        ef_circle* h = c_heart(300, 500, c.kind, 0, 1);
        // 999999 stands for a shooter other than the hero. Only the yellow heart cares: it still
        // takes such a bullet but stays in its first phase.
        o_bu& b = shot_at(*h, c.by_hero ? hero()->id() : 999999);
        const long long before = fire_e_calls();
        h->touch_shot(b);
        EXPECT_FALSE(b.present()) << "the bullet is always taken";
        EXPECT_EQ(h->pp, c.spent ? 1 : 0);
        EXPECT_EQ(fire_e_calls() - before, c.volley);
        EXPECT_EQ(e.gunnum_max, c.mp_cap);
        if (c.mp_cap > 100) {
            EXPECT_EQ(e.gunnum, 110) << "MP grows by 20 up to the new capacity";
        }
        if (c.length > 0) {
            EXPECT_EQ(global.GAME_SPEED, c.speed);
            EXPECT_EQ(hero()->supertime, c.length);
        } else {
            EXPECT_EQ(global.GAME_SPEED, 1);
        }
    }
}

TEST_F(LastHazards, AYellowHeartWidensTheDarknessWithItsOwnChime) {
    struct Case {
        const char* name;
        bool window, by_hero;
        // The target grows by 3 and is held at 4: 0.5 becomes 3.5, while 1.5 would become 4.5 and
        // ends at 4. The chime sounds even when the window is already at 4.
        double before, after;   // the window's light target
        int chimes;
    } cases[] = {
        {"shrunk to its floor", true, true, 1.5, 4, 1},
        {"half shrunk", true, true, 0.5, 3.5, 1},
        {"already wide", true, true, 4, 4, 1},
        {"a summon's shot", true, false, 1.5, 1.5, 0},
        {"no darkness", false, true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g().world().destroy_all<ef_circle>();
        // Windows from earlier cases must go, since the last case needs a stage without any
        // darkness.
        g().world().destroy_all<o_envelop>();
        lord(69);
        o_envelop* w = c.window ? c_envelop(eng::make_colour_rgb(20, 0, 30)) : nullptr;
        if (w) w->ptime = c.before;
        ef_circle* h = c_heart(300, 500, HeartKind::yellow, 0, 1);
        o_bu& b = shot_at(*h, c.by_hero ? hero()->id() : 999999);
        // Play counts add up over the whole test, so each case compares with the count taken just
        // before its shot.
        const int chimes = g().count_plays("snd_150"), other = g().count_plays("snd_144");
        h->touch_shot(b);
        if (w) {
            EXPECT_EQ(w->ptime, c.after);
        }
        EXPECT_EQ(g().count_plays("snd_150") - chimes, c.chimes);
        EXPECT_EQ(g().count_plays("snd_144"), other) << "the widening has its own chime";
    }
}

TEST_F(LastHazards, AHeartThatDriftsOffTheStageTurnsHomeAndIsNeverOutForLong) {
    for (double dir : {0.0, 90.0, 180.0, 270.0, 45.0}) {
        SCOPED_TRACE(dir);
        g().world().destroy_all<ef_circle>();
        ef_circle* h = c_heart(360, 640, HeartKind::red, dir, 30);
        int out_run = 0, worst = 0;
        for (int k = 0; k < 1500; ++k) {
            h->step();
            // The stage for hearts runs from 100 to 620 across and from 200 to 1000 down.
            const bool out = h->x < 100 || h->x > 620 || h->y < 200 || h->y > 1000;
            // Counts steps outside in a row and starts again at 0 once the heart is back, so worst
            // is the longest single absence and not the sum of them.
            out_run = out ? out_run + 1 : 0;
            worst = std::max(worst, out_run);
            EXPECT_GE(h->atime, 1) << "slows to a crawl, never to a stop";
        }
        EXPECT_LE(worst, 42);
    }
}

TEST_F(LastHazards, TheDarknessAndALostLifeSendTheirHearts) {
    struct Case {
        // A harder duel brings fewer yellow hearts for the darkness and more red and blue ones for
        // a lost life.
        double d, lives;
        int yellow, red, blue;
    } cases[] = {{1, 2, 6, 2, 0}, {4, 1, 4, 6, 4}, {5, 0, 4, 8, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        g().world().destroy_all<ef_circle>();
        darkness_hearts(360, 500, c.d);
        // Counts hearts by colour and phase together. The fading yellow hearts are still in the
        // world when the red and blue ones arrive, so type alone would mix them.
        auto count = [](int colour, double pp) {
            int n = 0;
            eng::with<ef_circle>([&](ef_circle& h) {
                n += h.type == 35 && static_cast<int>(h.image_blend) == colour && h.pp == pp ? 1 : 0;
            });
            return n;
        };
        EXPECT_EQ(count(kYellow, 0), c.yellow);
        darkness_hearts_end();
        EXPECT_EQ(count(kYellow, 0), 0);
        // Ending the darkness does not remove its hearts at once; it moves them to phase 1, where
        // they fade.
        EXPECT_EQ(count(kYellow, 1), c.yellow);
        life_lost_hearts(360, 500, c.d, c.lives);
        EXPECT_EQ(count(kRed, 0), c.red);
        EXPECT_EQ(count(kBlue, 0), c.blue);
    }
}

// ---- the chaos demon ---------------------------------------------------------------------------

TEST_F(LastHazards, TheGeyserSkillLinesTheFloorAndItsEventFormFiveBlueOnes) {
    for (double d : {1.0, 3.0, 5.0}) {
        g().world().destroy_all<ef_circle>();
        geyser_skill(d);
        std::vector<double> xs;
        eng::with<ef_circle>([&](ef_circle& c) {
            if (c.type != 28) return;
            xs.push_back(c.x);
            EXPECT_EQ(c.image_xscale, 0.5);
            EXPECT_GE(c.x, 75);
            EXPECT_LE(c.x, 645);
        });
        // Two geysers have fixed places and the difficulty adds one each, so difficulty 3 gives
        // five.
        ASSERT_EQ(xs.size(), static_cast<std::size_t>(2 + d));
        // The outermost two are laid first, at the ends of the allowed range, and must also be
        // visited first for these indices to hold.
        EXPECT_EQ(xs[0], 75);
        EXPECT_EQ(xs[1], 645);
    }
    g().world().destroy_all<ef_circle>();
    geyser_event(2);
    int blue = 0;
    eng::with<ef_circle>([&](ef_circle& c) {
        if (c.type == 28 && static_cast<int>(c.image_blend) == eng::make_colour_rgb(51, 167, 247)) ++blue;
    });
    EXPECT_EQ(blue, 5);
}

TEST_F(LastHazards, TheEntranceBallsCircleInTiedInARingAndFadeAtTheCentre) {
    entrance_element_balls(570, 700);
    std::vector<ef_circle*> balls;
    eng::with<ef_circle>([&](ef_circle& c) {
        if (c.type == 101) balls.push_back(&c);
    });
    ASSERT_EQ(balls.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(balls[i]->pp, 1);
        EXPECT_EQ(balls[i]->sp_v.num(0), static_cast<double>(i));
        // Adding 3 modulo 4 steps back by one and wraps round: ball 0 is tied to ball 3, ball 1 to
        // ball 0, and so the ring closes.
        EXPECT_EQ(balls[i]->sp_v.num(2), balls[(i + 3) % 4]->id()) << "tied to the one before";
    }
    g().step(10);
    // atime2 is the ball's current distance from the centre at 360, 640. Position and radius must
    // still agree after the balls have moved.
    for (ef_circle* b : balls) EXPECT_NEAR(std::hypot(b->x - 360, b->y - 640), b->atime2, 1e-6);
    ASSERT_TRUE(g().step_until([] { return RunTest::count_type(101) == 0; }, 400));
}

// ---- the laser target --------------------------------------------------------------------------

TEST_F(LastHazards, TheLaserComesDownOnItsSpotAfterItsDelay) {
    struct Case {
        const char* name;
        bool stays;
    } cases[] = {{"the hero stays on the spot", true}, {"the hero has moved away", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g().world().destroy_all<ef_circle>();
        g().world().destroy_all<ob_bu2>();
        enemy* e = g().first<enemy>();
        ASSERT_NE(e, nullptr);
        ef_circle* t = c_laser_target(*e, 300, 960, 20);
        // Kept now because the target is gone by the time the beam is compared with it.
        const double spot_x = t->x;
        int steps = 0;
        ob_bu2* beam = nullptr;
        // The whole world is stepped here, not the target alone, since the beam that follows has
        // to move and hit by itself.
        while (t->present() && steps < 100) {
            hero_at(300, 1000);
            g().step();
            ++steps;
        }
        EXPECT_FALSE(t->present());
        EXPECT_NEAR(steps, 21, 1);
        eng::with<ob_bu2>([&](ob_bu2& b) {
            if (b.laser == 1) beam = &b;
        });
        ASSERT_NE(beam, nullptr);
        EXPECT_EQ(beam->x, spot_x) << "placed on the spot";
        EXPECT_EQ(beam->sp_cc_flag, 2);
        // The object that does the damage stays unseen; what the player sees is the separate laser
        // looked up through the shooter's laser_id.
        EXPECT_FALSE(beam->visible);
        ASSERT_NE(eng::find<o_laser>(e->laser_id), nullptr) << "the opponent's beam is drawn";
        const double hp = get_v2s(2);
        // Eight steps outlast the beam's six, so its end falls inside the loop. Standing 250 to
        // the side must cost the hero nothing.
        for (int k = 0; k < 8; ++k) {
            hero_at(c.stays ? 300 : 550, 1000);
            g().step();
        }
        EXPECT_FALSE(beam->present()) << "gone after six steps";
        if (c.stays) EXPECT_LT(get_v2s(2), hp);
        else EXPECT_EQ(get_v2s(2), hp);
        // Fills the hero's HP again so that damage from this case does not carry over into the
        // next.
        set_v2s(2, 100000);
    }
}

TEST_F(LastHazards, ALaserThatHurtTheHeroLeavesASparkTurnedItsWay) {
    enemy* e = g().first<enemy>();
    ASSERT_NE(e, nullptr);
    ef_circle* t = c_laser_target(*e, 300, 960, 20);
    ob_bu2* beam = nullptr;
    for (int k = 0; k < 100 && !beam; ++k) {
        hero_at(300, 1000);
        g().step();
        eng::with<ob_bu2>([&](ob_bu2& b) {
            if (b.laser == 1) beam = &b;
        });
    }
    ASSERT_NE(beam, nullptr);
    EXPECT_FALSE(t->present());
    double dir = 0, bx = 0, by = 0, size = 0;
    for (int k = 0; k < 10 && beam->present(); ++k) {
        // The spark appears as the beam goes, so the beam's place, turn and size are noted before
        // every step; what is left after the loop is its state just before the last one.
        dir = beam->direction, bx = beam->x, by = beam->y, size = beam->image_xscale;
        hero_at(300, 1000);
        g().step();
    }
    ASSERT_FALSE(beam->present());
    // Adding 360 before the remainder brings a small negative angle into the range from 0 up. At
    // an angle of 0 the spark would match even if nobody had turned it.
    ASSERT_NE(std::fmod(dir + 360, 360), 0.0) << "a beam that slants, so a turn shows";
    const ef_glow* spark = nullptr;
    eng::with<ef_glow>([&](ef_glow& s) {
        // The spark keeps no link to its beam, so it is recognised by its starting point and by a
        // size near 0.3 plus half the beam's.
        if (s.xstart == bx && s.ystart == by && std::fabs(s.image_xscale - (0.3 + size / 2)) < 1.01) spark = &s;
    });
    ASSERT_NE(spark, nullptr);
    EXPECT_DOUBLE_EQ(spark->image_angle, dir);
}

TEST_F(LastHazards, ALaserTargetWithoutItsShooterFadesWithoutAShot) {
    enemy* e = g().first<enemy>();
    ef_circle* t = c_laser_target(*e, 300, 600, 5);
    // The shooter goes before the delay of 5 runs out, so the target reaches its moment to fire
    // with nobody to fire for.
    eng::instance_destroy(*e);
    for (int k = 0; k < 10 && t->present(); ++k) t->step();
    EXPECT_FALSE(t->present());
    int beams = 0;
    eng::with<ob_bu2>([&](ob_bu2& b) { beams += b.laser == 1 ? 1 : 0; });
    EXPECT_EQ(beams, 0);
}

// ---- as the player sees them ------------------------------------------------------------------

TEST_F(LastHazards, TheHazardsOnTheStage) {
    struct Case {
        const char* name;
        void (*lay)();
        // How far each scene runs before its picture. The storm row's delays are 60 to 90, so
        // after 66 steps its first bolt is past its warning while the others still warn.
        int steps;
    } cases[] = {
        {"last_hazards_storm.png",
         [] {
             ground_bolt_row(true);
             c_ground_bolt(560, 10);
             c_yellow_mark(500, 500);
         },
         66},
        {"last_hazards_costume.png",
         [] {
             tentacle_row(5);
             for (int i = 0; i < 3; ++i) c_heart(200 + 150 * i, 450, static_cast<HeartKind>(i), 90 * i, 2);
         },
         92},
        {"last_hazards_chaos.png", [] { geyser_skill(3); }, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g().world().destroy_all<ef_circle>();
        lord(69);
        c.lay();
        for (int k = 0; k < c.steps; ++k) {
            // Fills the hero's HP before every step, so that the hazards cannot end the duel
            // before the picture is taken.
            set_v2s(2, 100000);
            g().step();
        }
        EXPECT_GT(g().count_calls("spr_circle_small") + g().count_calls("bbs_9_tentacle") +
                      g().count_calls("spr_ef_blackhole"),
                  0);
        EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path(c.name)));
    }
}

}  // namespace
}  // namespace game::testing
