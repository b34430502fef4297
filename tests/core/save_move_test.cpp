// A save left in the folder earlier versions saved in moves into the save area once, and
// never over a save the area already holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/save_store.h"
#include "core/snapshot.h"
#include "save_fixture.h"

namespace game {
namespace {

namespace fs = std::filesystem;

using Files = std::map<std::string, std::string>;  // file name -> whole text

// Adds a second folder to play the earlier save location. It lies beside the save area and not
// inside it, so listing one never shows the other, and the base fixture's clean-up does not reach
// it: TearDown here removes it.
class OldSave : public testing::SaveArea {
protected:
    void SetUp() override {
        SaveArea::SetUp();
        old_ = dir_.string() + "_old";
        fs::create_directories(old_);
    }
    void TearDown() override {
        fs::remove_all(old_);
        SaveArea::TearDown();
    }
    static void lay(const fs::path& dir, const Files& files) {
        for (const auto& [name, body] : files) ASSERT_TRUE(eng::write_text_file((dir / name).string(), body));
    }
    // Reads a whole folder into a map, so that one comparison catches a missing file, a changed
    // text and a file that should not be there.
    static Files read(const fs::path& dir) {
        Files out;
        for (const auto& e : fs::directory_iterator(dir))
            out[e.path().filename().string()] = eng::read_text_file(e.path().string()).value_or("?");
        return out;
    }
    // Picks the diagnostic lines containing the given words, so tests can count messages without
    // fixing their full wording.
    std::vector<std::string> lines_with(const std::string& part) const {
        std::vector<std::string> out;
        std::copy_if(diag_.begin(), diag_.end(), std::back_inserter(out),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
        return out;
    }
    fs::path old_;
};

// The texts are sealed as the save code expects them; the entry book takes the second argument
// true, as its seal differs from the save's. The star counts, 77 in the old save and 5 in the new
// one, tell which of the two is being read.
const std::string kSave = seal_text("[game_db]\nd_star=\"77\"\n");
const std::string kBook = seal_text("[mt]\nnum=1\n", true);
const std::string kSnap = seal_text("[global]\n");
const std::string kNewSave = seal_text("[game_db]\nd_star=\"5\"\n");

TEST_F(OldSave, MovesEveryFileOfTheSaveAndSaysSo) {
    struct Case {
        const char* name;
        Files old_before;
    };
    const Case cases[] = {
        {"whole", {{"savedata.ini", kSave}, {"mt.ini", kBook}, {"game_now.ini", kSnap}}},
        {"save alone", {{"savedata.ini", kSave}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both folders and the collected lines are emptied first. Otherwise the save moved by the
        // first case would already lie in the area and block the second.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::remove_all(old_);
        fs::create_directories(old_);
        diag_.clear();
        lay(old_, c.old_before);
        move_old_save(old_.string());
        EXPECT_EQ(read(dir_), c.old_before);
        EXPECT_TRUE(read(old_).empty());
        const auto said = lines_with("moved");
        // One line covers the whole move, whether three files went or one, and it names both
        // folders.
        ASSERT_EQ(said.size(), 1u);
        EXPECT_NE(said[0].find(old_.string()), std::string::npos);
        EXPECT_NE(said[0].find(dir_.string()), std::string::npos);
    }
    // The moved save is the one the game reads from now on.
    EXPECT_EQ(SC_INI_R("game_db", "d_star", 0), 77);
    EXPECT_FALSE(frozen());
}

// A save in the area stops the whole move, not just its own file: the old book stays behind as
// well, although the area has none. An old book next to a newer save would mix two games.
TEST_F(OldSave, ASaveAlreadyInTheAreaIsNeverReplaced) {
    lay(old_, {{"savedata.ini", kSave}, {"mt.ini", kBook}});
    lay(dir_, {{"savedata.ini", kNewSave}});
    move_old_save(old_.string());
    EXPECT_EQ(read(dir_), (Files{{"savedata.ini", kNewSave}}));
    EXPECT_EQ(read(old_), (Files{{"savedata.ini", kSave}, {"mt.ini", kBook}}));
    const auto said = lines_with("stays in " + old_.string());
    ASSERT_EQ(said.size(), 1u);
    EXPECT_TRUE(lines_with("moved").empty());
    EXPECT_EQ(SC_INI_R("game_db", "d_star", 0), 5);
}

// Without a save in the area the move goes ahead, and each other file is then decided by itself.
// The save and the snapshot move, the old book stays where it was, and two lines are written: one
// for the book and one for the move.
TEST_F(OldSave, ABookAlreadyInTheAreaStaysAndTheOldOneIsKept) {
    const std::string other_book = seal_text("[mt]\nnum=0\n", true);
    lay(old_, {{"savedata.ini", kSave}, {"mt.ini", kBook}, {"game_now.ini", kSnap}});
    lay(dir_, {{"mt.ini", other_book}});
    move_old_save(old_.string());
    EXPECT_EQ(read(dir_), (Files{{"savedata.ini", kSave}, {"mt.ini", other_book}, {"game_now.ini", kSnap}}));
    EXPECT_EQ(read(old_), (Files{{"mt.ini", kBook}}));
    EXPECT_EQ(lines_with("mt.ini stays in").size(), 1u);
    EXPECT_EQ(lines_with("moved").size(), 1u);
}

TEST_F(OldSave, NothingHappensWithoutAnOldSaveOrWhenTheFoldersAreOne) {
    // savedata.ini is what makes a folder count as an old save, so the book on its own is left
    // alone without a message.
    lay(old_, {{"mt.ini", kBook}});  // a book without its save is not a save
    move_old_save(old_.string());
    EXPECT_EQ(read(old_), (Files{{"mt.ini", kBook}}));
    EXPECT_TRUE(read(dir_).empty());

    lay(dir_, {{"savedata.ini", kSave}});
    // The added "/." makes the two paths differ as text while naming the same folder, so comparing
    // the strings would not be enough to notice it. The save must stay as it was, and neither call
    // may write a diagnostic line.
    move_old_save(dir_.string() + "/.");  // the save area itself, spelt another way
    EXPECT_EQ(read(dir_), (Files{{"savedata.ini", kSave}}));
    EXPECT_TRUE(diag_.empty());
}

}  // namespace
}  // namespace game
