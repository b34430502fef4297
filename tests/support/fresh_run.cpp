/*
 * Starts this same executable again as a child process with a test filter, reads back the files
 * the child wrote to a temporary folder, and compares two such readings byte for byte. A run that
 * fails yields an empty map, which the count check then reports.
 */
#include "tests/support/fresh_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "tests/support/program.h"

namespace game {

namespace {

// Each picture's bytes by its path under the run's own folder; nothing when the run failed.
std::map<std::string, std::string> pictures_of_fresh_run(const std::string& filter) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> out;
    apptest::TempDir dir;
    std::error_code ec;
    const std::string self = fs::read_symlink("/proc/self/exe", ec).string();
    if (dir.path().empty() || ec) return out;
    const apptest::Ran ran = apptest::run_program(self, {"--gtest_filter=" + filter}, fs::current_path().string(),
                                                  {{"STAIRDUEL_SHOTS_DIR", dir.path()}});
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded here
    // and the return follows by hand.
    EXPECT_EQ(ran.exit_code, 0) << ran.output;
    if (ran.exit_code != 0) return out;
    for (const auto& e : fs::recursive_directory_iterator(dir.path(), ec)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        // Keys are relative paths, since each run has its own temporary folder and absolute ones
        // would not match.
        out[fs::relative(e.path(), dir.path()).string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return out;
}

}  // namespace

void expect_same_pictures_twice(const std::string& filter, std::size_t pictures) {
    const auto first = pictures_of_fresh_run(filter);
    const auto second = pictures_of_fresh_run(filter);
    ASSERT_EQ(first.size(), pictures) << "the pictures were not taken";
    ASSERT_EQ(second.size(), pictures);
    // Both maps have the same size by now, so finding each name of the first in the second proves
    // the sets equal.
    for (const auto& [name, bytes] : first) {
        ASSERT_TRUE(second.count(name)) << name;
        // Comparing inside EXPECT_TRUE keeps the raw picture bytes out of the failure message.
        EXPECT_TRUE(second.at(name) == bytes) << name << " differs between the two runs";
    }
}

}  // namespace game
