/*
 * Checks the name filter, which replaces each listed word by a single asterisk, against small word
 * lists written to a temporary directory and against the shipped list. Most tests pass the list's
 * path explicitly; one changes the working directory to check which list is found by default.
 */
#include "core/word_filter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "core/data_dir.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class WordFilter : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test programs running at the same time out of each
        // other's directory.
        dir_ = fs::temp_directory_path() / ("wf_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string write_list(const std::string& name, const std::string& body) {
        const fs::path p = dir_ / name;
        // Binary mode keeps CRLF and LF exactly as given. The temporary stream closes at the end
        // of the statement, so the file is complete before its path is returned.
        std::ofstream(p, std::ios::binary) << body;
        return p.string();
    }

    fs::path dir_;
};

TEST_F(WordFilter, ReplacesEachOccurrenceByOneAsterisk) {
    const std::string list = write_list("l.txt", "坏词\n\nabcd\r\nxx\n");
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"", ""},
        {"干净的名字", "干净的名字"},
        {"坏词和坏词", "*和*"},          // twice: two asterisks
        {"zabcdz", "z*z"},              // four characters: one asterisk
        {"ABCD", "ABCD"},               // case-sensitive
        {"a\r\nb", "a\r\nb"},           // the list's CRLF line end is not part of a word
        {"xxx", "*x"},
    };
    for (const Case& c : cases) EXPECT_EQ(str_mgc(c.in, list), c.out) << c.in;
}

TEST_F(WordFilter, WordsActInFileOrderAndCannotMatchAcrossAnAsterisk) {
    // "bc" goes first; what is left of "abcd" no longer holds "abcd" or "ad".
    const std::string list = write_list("l.txt", "bc\nabcd\nad\n");
    EXPECT_EQ(str_mgc("abcd", list), "a*d");
}

TEST_F(WordFilter, LinesAfterTheLimitAreNeverUsed) {
    std::string body;
    // The loop writes one line fewer than the limit, which puts "last" exactly on it and "beyond"
    // one past it.
    for (int i = 1; i < kWordListLines; ++i) body += "line" + std::to_string(i) + "\n";
    body += "last\n";      // line 4038: still used
    body += "beyond\n";    // line 4039: never used
    const std::string list = write_list("l.txt", body);
    EXPECT_EQ(str_mgc("last beyond", list), "* beyond");
}

TEST_F(WordFilter, MissingListFiltersNothing) {
    EXPECT_EQ(str_mgc("坏词", (dir_ / "none.txt").string()), "坏词");
}

TEST_F(WordFilter, WorkingDirectoryListComesBeforeTheShippedOne) {
    write_list("mgc.txt", "zzq\n");
    const fs::path old = fs::current_path();
    fs::current_path(dir_);
    const std::string got = str_mgc("azzqb");
    // The working directory belongs to the whole process, so it is restored before the check and
    // before TearDown deletes dir_.
    fs::current_path(old);
    EXPECT_EQ(got, "a*b");
}

TEST(ShippedWordList, IsWithinTheLimitAndFilters) {
    const std::string path = data_dir() + "/mgc.txt";
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::string first;
    std::getline(in, first);
    // Starts at 1 because the first line has already been read.
    int lines = 1;
    for (std::string l; std::getline(in, l);) ++lines;
    EXPECT_LE(lines, kWordListLines);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(str_mgc("a" + first + "b", path), "a*b");
    EXPECT_EQ(str_mgc("正常玩家", path), "正常玩家");
}

}  // namespace
}  // namespace game
