// Kill scores and lord scores, read from the run's score slot as the HUD reads it.
#include <gtest/gtest.h>

#include "enemies/score.h"
#include "tests/enemies/enemy_fixture.h"

namespace game::testing {
namespace {

// Where a kill's floating number starts.
struct kill_spot : eng::Object<kill_spot> {};

class ScoreTest : public EnemyTest {
protected:
    // The score one kill of `kind` adds at stage base `base` and difficulty `hard`.
    double kill(double kind, double base, double hard, double extra = 0) {
        set_v2s(12, base);
        set_v2s(102, extra);
        set_v2s(9, hard);
        const double before = get_v2s(6);
        get_score(*eng::instance_create<kill_spot>(360, 640), kind);
        return get_v2s(6) - before;
    }
    double lord(double mode, double id, double base, double hard, double extra = 0) {
        global.g_mode = mode;
        set_v2s(12, base);
        set_v2s(102, extra);
        set_v2s(9, hard);
        return get_boss_score(id);
    }
};

TEST_F(ScoreTest, KillScoresByKind) {
    struct Case { double kind, base, hard, extra, points; } cases[] = {
        {kill_plain, 150, 4, 0, 600},
        {kill_head, 150, 4, 0, 300},
        {kill_air, 150, 4, 0, 150},
        {kill_skill, 150, 4, 0, 240},
        {kill_plain, 150.7, 2, 0, 300},   // the stage base counts whole floors
        {kill_head, 40, 1, 5, 22},        // extra stage levels add to the base
        {kill_skill, 1, 1, 0, 1},         // every kill scores at least a point
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kill(c.kind, c.base, c.hard, c.extra), c.points)
            << "kind " << c.kind << " base " << c.base;
    }
}

TEST_F(ScoreTest, NoKillScoreWhileALordIsOnTheFloor) {
    enemy& e = next_foe(100);
    e.big_boss = 58;
    for (double kind : {0, 1, 2, 3}) EXPECT_EQ(kill(kind, 100, 3), 0) << kind;
    e.big_boss = 0;
    EXPECT_EQ(kill(kill_plain, 100, 3), 300);
}

TEST_F(ScoreTest, LordScoresByModeAndMeeting) {
    struct Case { double mode, id, base, hard, extra, score; } cases[] = {
        {0, 58, 50, 2, 0, (2350 + 4650) * 2},          // met early: the whole bonus
        {0, 58, 100, 2, 0, 2350 * 2},                  // met at its stage base: none
        {0, 58, 101, 2, 0, 4514},                      // met late: below its base
        {0, 61, 180, 3, 4, (5850 + 10450 * 0.4) * 3},
        {0, 70, 10, 4, 0, 400},                        // the tutorial lord has no bonus
        {9, 63, 300, 1, 0, 8350},
        {2, 71, 500, 5, 0, 666},                       // challenge: flat
        {1, 81, 200, 3, 0, 300},                       // speed, hidden form: 100 x d
        {1, 66, 300, 2, 0, 22925 * 2},
        {3, 88, 400, 2, 0, 200000},
        {3, 70, 10, 2, 0, 200},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lord(c.mode, c.id, c.base, c.hard, c.extra), c.score)
            << "mode " << c.mode << " lord " << c.id << " base " << c.base;
    }
}

TEST_F(ScoreTest, FinalChallengeRaisesTheLastLord) {
    start_run(0);
    EXPECT_EQ(lord(0, 71, 450, 1), 19350 + 20650);
    run()->event_status = 1;
    EXPECT_EQ(lord(0, 71, 450, 1), (19350 + 20650) * 1.2);
    EXPECT_EQ(lord(3, 71, 450, 2), 200000);
}

TEST_F(ScoreTest, NoDeathModeWithholdsEveryScore) {
    start_run(0);
    run()->nodie_mode = 1;
    EXPECT_EQ(lord(0, 58, 50, 2), 0);
    g().world().destroy_all<enemy>();
    EXPECT_EQ(kill(kill_plain, 100, 3), 0);
}

}  // namespace
}  // namespace game::testing
