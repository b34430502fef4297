#include "engine/io/textfile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <filesystem>

#include "temp_dir.h"

using namespace eng;

using TextFile = TempDirTest;

TEST_F(TextFile, WholeTextComesBackByteForByte) {
    const std::string samples[] = {
        "", "one line", "crlf\r\nand lf\nand cr\rend", "no final line end", "\n\n",
        std::string("nul\0inside", 10), "子弹时间\n", "\xff\xfe bad bytes",
    };
    for (const auto& s : samples) {
        ASSERT_TRUE(write_text_file(path("a.txt"), s));
        auto back = read_text_file(path("a.txt"));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, s);
    }
    EXPECT_EQ(listing(), (std::vector<std::string>{"a.txt"}));  // no temporaries left over
}

TEST_F(TextFile, RewriteReplacesTheWholeFile) {
    ASSERT_TRUE(write_text_file(path("a.txt"), std::string(10000, 'x')));
    ASSERT_TRUE(write_text_file(path("a.txt"), "short"));
    EXPECT_EQ(read_text_file(path("a.txt")).value_or("?"), "short");
}

TEST_F(TextFile, BadPathsFailQuietly) {
    std::filesystem::create_directory(path("folder"));
    EXPECT_FALSE(read_text_file(path("missing.txt")).has_value());
    EXPECT_FALSE(read_text_file(path("folder")).has_value());
    EXPECT_FALSE(read_text_file("").has_value());
    EXPECT_FALSE(write_text_file(path("no/such/folder/a.txt"), "x"));
    EXPECT_FALSE(write_text_file(path("folder"), "x"));   // never replaces a folder
    EXPECT_FALSE(write_text_file("", "x"));
    EXPECT_FALSE(write_text_file(path("folder/"), "x"));
    EXPECT_TRUE(std::filesystem::is_directory(path("folder")));
    EXPECT_EQ(listing(), (std::vector<std::string>{"folder"}));
}

TEST_F(TextFile, AFullDiskFailsTheWriteAndKeepsTheOldFile) {
    ASSERT_TRUE(write_text_file(path("a.txt"), "old"));
    // The file-size limit fails the write the way a full disk does, without needing one.
    struct rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    auto* old_handler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = before;
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool wrote = write_text_file(path("a.txt"), std::string(100, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_FALSE(wrote);
    EXPECT_EQ(read_text_file(path("a.txt")).value_or("?"), "old");
    EXPECT_EQ(listing(), (std::vector<std::string>{"a.txt"}));
}

TEST_F(TextFile, LeftoversWithThisProcessIdDoNotBlockAWrite) {
    // What killed writers of an earlier process with our id would have left, counters and all
    // (this process has written far fewer files than that so far).
    const std::string pid = std::to_string(::getpid());
    for (int n = 0; n < 6000; ++n) {
        const std::string name = "a.txt.half-written-" + pid + "-" + std::to_string(n) + "-0000000" + std::to_string(n % 10);
        const int fd = ::open(path(name).c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(write_text_file(path("a.txt"), std::to_string(i))) << i;
    EXPECT_EQ(read_text_file(path("a.txt")).value_or("?"), "19");
}

// A name that is a link, as a player makes one to keep a file in a synced folder: each write
// reaches the link's final target, through a chain of relative and absolute links, and the
// links stay links.
TEST_F(TextFile, AWriteThroughALinkReachesItsTargetAndKeepsTheLink) {
    namespace fs = std::filesystem;
    fs::create_directories(path("synced/deep"));
    ASSERT_TRUE(write_text_file(path("synced/deep/a.txt"), "old"));
    fs::create_symlink("deep/a.txt", path("synced/hop"));      // relative to its own folder
    fs::create_symlink(path("synced/hop"), path("a.txt"));     // absolute
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(write_text_file(path("a.txt"), "new" + std::to_string(i)));
    EXPECT_TRUE(fs::is_symlink(path("a.txt")));
    EXPECT_TRUE(fs::is_symlink(path("synced/hop")));
    EXPECT_EQ(read_text_file(path("synced/deep/a.txt")).value_or("?"), "new2");
    EXPECT_EQ(listing(), (std::vector<std::string>{"a.txt", "synced"}));
    // A link whose target is not there yet: the target is made, the link kept.
    fs::create_symlink("synced/b.txt", path("b.txt"));
    ASSERT_TRUE(write_text_file(path("b.txt"), "first"));
    EXPECT_TRUE(fs::is_symlink(path("b.txt")));
    EXPECT_EQ(read_text_file(path("synced/b.txt")).value_or("?"), "first");
}

TEST(TempFileName, KnowsTheWritersAndTheMovesLeftoversOnly) {
    struct Case { const char* name; bool temp; };
    const Case cases[] = {
        {"savedata.ini.half-written-4242-7-0123abcd", true},
        {"mt.ini.half-moved-99", true},
        {"savedata.ini", false},
        {"savedata.ini.half-written-4242-7", false},
        {"savedata.ini.half-written-4242-7-0123abc", false},
        {"savedata.ini.half-written-4242-7-0123ABCD", false},
        {"savedata.ini.half-written-x-7-0123abcd", false},
        {"savedata.ini.half-written-4242-7-0123abcd.bak", false},
        {".half-written-1-2-0123abcd", false},
        {"notes.half-moved-", false},
        // Names other programs give their temporaries, and the player's own files.
        {"notes.tmp12_3", false},
        {"list.txt.tmp1_2_345", false},
        {"photo.jpg.move7", false},
        {"savedata.ini.tmp4242_7", false},
    };
    for (const Case& c : cases) EXPECT_EQ(is_temp_file_name(c.name), c.temp) << c.name;
}

// The files this folder's owner writes; anything else here belongs to someone else.
bool ours(std::string_view file) { return file == "a.txt" || file == "b.ini"; }

TEST_F(TextFile, StaleTemporariesGoAndALiveWritersStays) {
    const std::string live_name = "a.txt.half-written-9-9-00000009";
    for (const std::string& name : {std::string("a.txt"), std::string("a.txt.half-written-1-2-0000abcd"),
                                    std::string("a.txt.half-written-3-4-00005678"), std::string("b.ini.half-moved-77"),
                                    live_name, std::string("notes.tmp1_2")})
        ASSERT_TRUE(write_text_file(path(name), "x"));
    // A writer still at work holds the lock on its temporary file.
    const int live = ::open(path(live_name).c_str(), O_RDONLY);
    ASSERT_GE(live, 0);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);
    EXPECT_EQ(remove_stale_temp_files(dir, ours), 3);
    EXPECT_EQ(listing(), (std::vector<std::string>{"a.txt", live_name, "notes.tmp1_2"}));
    ::close(live);
    EXPECT_EQ(remove_stale_temp_files(dir, ours), 1);
    EXPECT_EQ(remove_stale_temp_files(path("no-such-folder"), ours), 0);
}

// A folder shared with the player's other files: names that carry either tag but were made
// for files of someone else stay, whatever comes before the tag.
TEST_F(TextFile, LeftoversOfFilesNotOursStayInASharedFolder) {
    const std::vector<std::string> foreign = {"holiday.half-moved-1", "photo.jpg.half-written-1-2-0000abcd",
                                              "a.txt.bak.half-moved-5", "xa.txt.half-written-1-2-0000abcd",
                                              "b.ini2.half-moved-3"};
    for (const std::string& name : foreign) ASSERT_TRUE(write_text_file(path(name), "theirs"));
    ASSERT_TRUE(write_text_file(path("b.ini.half-moved-3"), "ours"));
    EXPECT_EQ(remove_stale_temp_files(dir, ours), 1);
    std::vector<std::string> left = foreign;
    std::sort(left.begin(), left.end());
    EXPECT_EQ(listing(), left);
}

TEST_F(TextFile, ExistsAndDelete) {
    std::filesystem::create_directory(path("folder"));
    EXPECT_FALSE(file_exists(path("a.txt")));
    EXPECT_FALSE(file_exists(path("folder")));
    ASSERT_TRUE(write_text_file(path("a.txt"), "x"));
    EXPECT_TRUE(file_exists(path("a.txt")));
    EXPECT_TRUE(delete_file(path("a.txt")));
    EXPECT_FALSE(file_exists(path("a.txt")));
    EXPECT_TRUE(delete_file(path("a.txt")));     // already gone
    EXPECT_FALSE(delete_file(path("folder")));   // a folder is not deleted
    EXPECT_TRUE(std::filesystem::is_directory(path("folder")));
}

// Where the move lands: the same folder, or another file system when the machine has one
// (/dev/shm is usually tmpfs while the temp folder is on the disk).
struct MoveCase {
    const char* name;
    bool other_file_system;
};

class FileMove : public TempDirTest, public ::testing::WithParamInterface<MoveCase> {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        if (!GetParam().other_file_system) {
            target_dir = dir + "/new";
        } else {
            std::string t = "/dev/shm/sd_move_XXXXXX";
            struct stat a {}, b {};
            if (::mkdtemp(t.data()) == nullptr) GTEST_SKIP() << "no /dev/shm here";
            target_dir = t;
            other_ = true;
            if (::stat(dir.c_str(), &a) != 0 || ::stat(t.c_str(), &b) != 0 || a.st_dev == b.st_dev)
                GTEST_SKIP() << "the temp folder and /dev/shm share one file system";
        }
        std::filesystem::create_directories(target_dir);
    }
    void TearDown() override {
        std::error_code ec;
        if (other_) std::filesystem::remove_all(target_dir, ec);
        TempDirTest::TearDown();
    }
    std::vector<std::string> target_listing() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(target_dir)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    std::string target_dir;
    bool other_ = false;
};

TEST_P(FileMove, MovesWholeAndLeavesNothingBehind) {
    const std::string text = "save body\r\nwith line ends\n";
    ASSERT_TRUE(write_text_file(path("a.ini"), text));
    EXPECT_EQ(move_file_no_replace(path("a.ini"), target_dir + "/a.ini"), MoveResult::moved);
    EXPECT_EQ(read_text_file(target_dir + "/a.ini").value_or("<missing>"), text);
    EXPECT_FALSE(file_exists(path("a.ini")));
    EXPECT_EQ(target_listing(), (std::vector<std::string>{"a.ini"}));  // no temporaries
}

TEST_P(FileMove, NeverReplacesAnExistingFile) {
    ASSERT_TRUE(write_text_file(path("a.ini"), "old place"));
    ASSERT_TRUE(write_text_file(target_dir + "/a.ini", "new place"));
    EXPECT_EQ(move_file_no_replace(path("a.ini"), target_dir + "/a.ini"), MoveResult::target_exists);
    EXPECT_EQ(read_text_file(path("a.ini")).value_or("<missing>"), "old place");
    EXPECT_EQ(read_text_file(target_dir + "/a.ini").value_or("<missing>"), "new place");
    EXPECT_EQ(target_listing(), (std::vector<std::string>{"a.ini"}));
}

TEST_P(FileMove, NothingToMoveOrNowhereToPutItFails) {
    EXPECT_EQ(move_file_no_replace(path("missing.ini"), target_dir + "/a.ini"), MoveResult::failed);
    ASSERT_TRUE(write_text_file(path("a.ini"), "x"));
    EXPECT_EQ(move_file_no_replace(path("a.ini"), target_dir + "/no/such/folder/a.ini"), MoveResult::failed);
    EXPECT_EQ(read_text_file(path("a.ini")).value_or("<missing>"), "x");
    EXPECT_TRUE(target_listing().empty());
}

INSTANTIATE_TEST_SUITE_P(Places, FileMove,
                         ::testing::Values(MoveCase{"SameFileSystem", false}, MoveCase{"OtherFileSystem", true}),
                         [](const auto& info) { return std::string(info.param.name); });
