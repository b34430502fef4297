// A writer killed at a random moment must leave a file that still passes its seal: the old
// save or the new one, never a torn or unsealed one.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "core/digit_string.h"
#include "core/save_store.h"
#include "engine/io/ini.h"
#include "engine/io/textfile.h"
#include "save_fixture.h"

namespace game {
namespace {

using testing::SaveArea;

std::string key_of(int i) { return std::string("k").append(std::to_string(i % 40)); }

// Writes without end until killed; never returns into the test runner.
[[noreturn]] void write_burst(int round) {
    for (int i = 0;; ++i) {
        const std::string key = key_of(i);
        if (i % 3 == 0) SC_INI_STR_W("game_db", key, std::to_string(round).append("轮|").append(std::to_string(i)));
        else SC_INI_W("game_db", key, i * 0.5);
        if (i % 7 == 0) write_mt(std::to_string(round * 100000 + i) + "|entry");
    }
}

// Starts a writer `rounds` times and kills it after a random wait of up to `max_wait_us`;
// `after` sees each round once its writer is gone. The number of writers killed mid-write.
template <class After>
int kill_writers(int rounds, unsigned seed, int max_wait_us, After after) {
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> wait_us(0, max_wait_us);
    int killed = 0;
    for (int round = 0; round < rounds; ++round) {
        const pid_t pid = ::fork();
        EXPECT_GE(pid, 0);
        if (pid < 0) break;
        if (pid == 0) write_burst(round);
        ::usleep(static_cast<useconds_t>(wait_us(gen)));
        ::kill(pid, SIGKILL);
        int status = 0;
        EXPECT_EQ(::waitpid(pid, &status, 0), pid);
        killed += WIFSIGNALED(status) ? 1 : 0;
        after(round);
        if (::testing::Test::HasFatalFailure()) break;
    }
    return killed;
}

TEST_F(SaveArea, AKilledWriterNeverLeavesAFileThatFailsItsSeal) {
    Pfirst();
    for (int i = 0; i < 40; ++i) SC_INI_W("game_db", key_of(i), i);
    const int killed_mid_burst = kill_writers(200, 20240601, 4000, [&](int round) {
        const std::string save = text();
        ASSERT_TRUE(seal_ok(save)) << "round " << round << ": torn or unsealed save";
        const std::optional<std::string> book = eng::read_text_file(path(kBookFile));
        if (book) {
            ASSERT_TRUE(seal_ok(*book, true)) << "round " << round << ": unsealed entry book";
        }
        eng::IniStore ini;
        ini.open_text(save);
        ASSERT_TRUE(ini.key_exists("game_db", "d_continue")) << "round " << round;
    });
    EXPECT_EQ(killed_mid_burst, 200);
    EXPECT_FALSE(frozen());
}

int temp_files(const std::filesystem::path& dir) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        n += eng::is_temp_file_name(e.path().filename().string()) ? 1 : 0;
    return n;
}

TEST_F(SaveArea, TheNextStartClearsWhatAThousandKilledWritersLeft) {
    Pfirst();
    for (int i = 0; i < 40; ++i) SC_INI_W("game_db", key_of(i), i);
    kill_writers(1000, 20261227, 3000, [](int) {});
    const int left = temp_files(dir_);
    RecordProperty("leftovers", left);
    EXPECT_GT(left, 0) << "no kill landed inside a write";
    Pfirst();
    EXPECT_EQ(temp_files(dir_), 0);
    ASSERT_TRUE(seal_ok(text()));
    EXPECT_TRUE(SC_INI_W("game_db", "d_star", 5));
    EXPECT_EQ(SC_INI_R("game_db", "d_star", 0), 5);
    EXPECT_FALSE(frozen());
}

}  // namespace
}  // namespace game
