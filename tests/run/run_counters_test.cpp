// The run's badge counters: a counter pays its badge at the target and is parked for the run.
#include "achievements/badges.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

TEST_F(RunTest, ARunCounterIsParkedOnceItReachesItsTargetAndAResetLeavesItParked) {
    start_run(0);
    eng::GArray& c = run()->ac_flag_count;
    c.set(27, 0);
    ac_fc(27, 100, 300, 124, 7);
    EXPECT_EQ(c.num(27), 100);
    ac_fcs(27, 0);   // the streak broke
    EXPECT_EQ(c.num(27), 0);
    ac_fc(27, 200, 300, 124, 7);
    ac_fc(27, 150, 300, 124, 7);
    EXPECT_EQ(c.num(27), -10);
    ac_fc(27, 400, 300, 124, 7);
    ac_fcs(27, 0);
    EXPECT_EQ(c.num(27), -10);
}

}  // namespace
}  // namespace game::testing
