// A save write that does not reach the disk is never taken for stored: the caller hears
// false, the log gets a line and the player one dialog, and the old save stays whole.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "core/digit_string.h"
#include "core/save_store.h"
#include "engine/io/ini.h"
#include "save_fixture.h"
#include "tests/support/full_disk.h"

namespace game {
namespace {

using testing::FullDisk;
using testing::SaveArea;

class SaveWrite : public SaveArea {
protected:
    int failure_lines() const {
        int n = 0;
        for (const std::string& l : diag_) n += l.rfind("save: could not write", 0) == 0 ? 1 : 0;
        return n;
    }
};

TEST_F(SaveWrite, OnAFullDiskAWriteFailsAloudAndTheOldSaveStays) {
    Pfirst();
    ASSERT_TRUE(SC_INI_W("game_db", "d_star", 100));
    ASSERT_TRUE(SC_INI_STR_W("game_db", "d_name", "小明"));
    const std::string before = text();
    {
        FullDisk full;
        EXPECT_FALSE(SC_INI_W("game_db", "d_star", 600));
        EXPECT_FALSE(SC_INI_STR_W("game_db", "d_name", "小红"));
        EXPECT_FALSE(SC_INI_W("game_db", "d_star", 700));
    }
    EXPECT_EQ(text(), before);
    EXPECT_EQ(SC_INI_R("game_db", "d_star", 0), 100);
    EXPECT_FALSE(frozen());
    EXPECT_EQ(failure_lines(), 3);
    EXPECT_EQ(take_dialogs(), std::vector<std::string>{save_write_failed_text()});

    // Room again: writes go through, and a later failure is told afresh.
    EXPECT_TRUE(SC_INI_W("game_db", "d_star", 600));
    EXPECT_EQ(SC_INI_R("game_db", "d_star", 0), 600);
    {
        FullDisk full;
        EXPECT_FALSE(SC_INI_W("game_db", "d_star", 800));
    }
    EXPECT_EQ(take_dialogs(), std::vector<std::string>{save_write_failed_text()});
    EXPECT_EQ(SC_INI_R("game_db", "d_star", 0), 600);
}

TEST_F(SaveWrite, TheEntryBookIsNeverSaidStoredWhenItWasNot) {
    ASSERT_EQ(write_mt("a1|first"), 0);
    const std::string book = text(kBookFile);
    {
        FullDisk full;
        EXPECT_EQ(write_mt("a2|second"), kBookNotWritten);
    }
    EXPECT_EQ(text(kBookFile), book);
    // A damaged book that cannot be rewritten is not reported as cleared and stored either.
    put("[mt]\nnum=1\n", kBookFile);
    {
        FullDisk full;
        EXPECT_EQ(write_mt("a3|third"), kBookNotWritten);
    }
    EXPECT_EQ(take_dialogs(), std::vector<std::string>{save_write_failed_text()});
    put(book, kBookFile);
    EXPECT_EQ(write_mt("a2|second"), 0);
    eng::IniStore ini;
    ini.open_text(text(kBookFile));
    EXPECT_EQ(ini.read_real("mt", "rnum", 0), 2);
}

TEST_F(SaveWrite, AFrozenWriteIsNotReportedAsStored) {
    Pfirst();
    global.SSN = 64;
    EXPECT_FALSE(SC_INI_W("game_db", "d_star", 600));
    EXPECT_FALSE(SC_INI_STR_W("game_db", "d_name", "x"));
    EXPECT_TRUE(take_dialogs().empty());   // the freeze has its own notice
}

TEST_F(SaveWrite, AnUnwritableFolderGivesOneDialogPerKindHoweverManyCalls) {
    // A file where the save folder should be: no one can write there, not even root.
    const std::string blocked = dir_.string() + "/not-a-folder";
    ASSERT_TRUE(eng::write_text_file(blocked, "x"));
    std::vector<std::string> places{blocked};
    if (::geteuid() != 0) {
        const std::string locked = dir_.string() + "/read-only";
        std::filesystem::create_directory(locked);
        std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        places.push_back(locked);
    }
    for (const std::string& place : places) {
        set_save_dir(place);
        global.SSN = 0;
        Pfirst();   // a first launch that cannot create the save
        for (int i = 0; i < 50; ++i) {
            EXPECT_FALSE(SC_INI_W("game_db", "d_star", i));
            SC_INI_R("game_db", "d_star", 0);
        }
        EXPECT_EQ(take_dialogs(), (std::vector<std::string>{save_write_failed_text(), save_error_text()})) << place;
        EXPECT_FALSE(frozen());
        EXPECT_EQ(failure_lines(), 51) << place;
        diag_.clear();
    }
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    for (const auto& e : std::filesystem::directory_iterator(dir_))
        std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
}

}  // namespace
}  // namespace game
