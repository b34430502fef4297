// The run's end under a kill -9: the settlement writes the pending badge records into the
// save, and a game killed at any moment of it leaves a sealed save in which each badge
// key holds either its value from before the floor or the one the floor earned; once the
// settlement has finished, all of them are in.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "achievements/badges.h"
#include "achievements/medal_run.h"
#include "achievements/o_ac.h"
#include "core/digit_string.h"
#include "core/save_store.h"
#include "engine/io/textfile.h"
#include "run/end_of_run.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

class BadgeCrash : public RunTest {
protected:
    void before_the_floor() {
        set_ac(20, 2);
        set_sv("ac_e", 21, 2);
        SC_INI_STR_W(kSaveSection, "_ap90", "10");
    }
    // The child: the floor's deeds are pending, then the hero dies and the run settles.
    [[noreturn]] void settle_and_hang(int go, int done) {
        ac_delay_level(20, 3);
        ac_delay_digit(21, 4, 2);
        ac_delay_counter(90, 14, 4);
        const char g = 'g', d = 'd';
        (void)!::write(go, &g, 1);
        game_over();
        (void)!::write(done, &d, 1);
        for (;;) ::pause();
    }
};

TEST_F(BadgeCrash, AKillDuringTheSettlementNeverTearsTheBadgeWrites) {
    start_run(0);
    std::mt19937 gen(20261227);
    std::uniform_int_distribution<int> wait_us(0, 6000);
    int finished = 0, cut = 0;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        before_the_floor();
        int go[2], done[2];
        ASSERT_EQ(::pipe(go), 0);
        ASSERT_EQ(::pipe(done), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) settle_and_hang(go[1], done[1]);
        char c = 0;
        ASSERT_EQ(::read(go[0], &c, 1), 1);
        // Every fifth round lets the settlement finish before the kill.
        const bool wait_for_it = round % 5 == 4;
        if (wait_for_it) ASSERT_EQ(::read(done[0], &c, 1), 1);
        else ::usleep(static_cast<useconds_t>(wait_us(gen)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ::fcntl(done[0], F_SETFL, O_NONBLOCK);
        const bool settled = wait_for_it || ::read(done[0], &c, 1) == 1;
        for (int fd : {go[0], go[1], done[0], done[1]}) ::close(fd);

        const std::optional<std::string> save = eng::read_text_file(save_path(kSaveFile));
        ASSERT_TRUE(save && seal_ok(*save)) << "torn or unsealed save";
        const double level = get_ac(20), digit = get_sv("ac_e", 21);
        const double deeds = SC_INI_R(kSaveSection, "_ap90", 0);
        EXPECT_TRUE(level == 2 || level == 3) << level;
        EXPECT_TRUE(digit == 2 || digit == 4) << digit;
        EXPECT_TRUE(deeds == 10 || deeds == 14) << deeds;
        if (settled) {
            ++finished;
            EXPECT_EQ(level, 3);
            EXPECT_EQ(digit, 4);
            EXPECT_EQ(deeds, 14);
        } else {
            ++cut;
        }
    }
    EXPECT_GE(finished, 12);
    EXPECT_GT(cut, 0);
    EXPECT_FALSE(g().exists<o_ac>()) << "the parent's own run never had the records";
}

// The app killed in the middle of a floor: the pending level is lost with the floor, as the
// continue prompt's snapshot expects, while a one-shot award of the same floor was written.
TEST_F(BadgeCrash, AKillMidFloorLosesThePendingLevelButKeepsAOneShotAward) {
    start_run(0);
    set_ac(20, 2);
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ac_delay_level(20, 3);
        ac_aac(*run(), 207);
        const char g = 'g';
        (void)!::write(go[1], &g, 1);
        for (;;) ::pause();
    }
    char c = 0;
    ASSERT_EQ(::read(go[0], &c, 1), 1);
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ::close(go[0]);
    ::close(go[1]);
    EXPECT_EQ(get_ac(20), 2);
    EXPECT_EQ(get_ac(207), 5);
}

}  // namespace
}  // namespace game::testing
