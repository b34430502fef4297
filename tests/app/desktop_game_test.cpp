// The built game started as a player starts it: a short scripted run (--frames) without a
// display, from working folders of the test's own, with a home folder of the test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/save_store.h"
#include "engine/io/ini.h"
#include "engine/io/textfile.h"
#include "tests/support/program.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;

const std::string kGame = STAIRDUEL_GAME_EXE;
const std::string kServer = STAIRDUEL_SERVER_EXE;

std::vector<std::string> files_in(const std::string& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) out.push_back(e.path().filename().string());
    return out;
}

std::optional<std::string> read(const std::string& path) { return eng::read_text_file(path); }

bool has_line(const Ran& r, const std::string& line) {
    return ("\n" + r.output).find("\n" + line + "\n") != std::string::npos;
}

// The failure path's line: a save that fails its seal was read.
const std::string kDamagedSaveLine = [] {
    std::string s;
    for (int i = 0; i < 17; ++i) s += "Ee";
    return s;
}();

class DesktopGame : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* d : {"home", "xdg", "a", "b"}) fs::create_directories(root_ / d);
        area_ = root_ / "xdg/stairduel";
    }
    // A few frames are enough: the title's start-up runs when the first room is entered.
    // A later --frames in `args` replaces the 10.
    Ran start(const std::string& exe, const std::string& cwd, std::vector<std::string> args = {},
              const Env& more_env = {}) const {
        args.insert(args.begin(), {"--frames", "10"});
        Env env{{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"},
                {"HOME", root_ / "home"}, {"XDG_DATA_HOME", root_ / "xdg"}};
        env.insert(env.end(), more_env.begin(), more_env.end());
        return run_program(exe, args, cwd, env);
    }
    // Writes one key into a save folder through the game's own writer.
    static void write_key(const std::string& dir, const char* key, double value) {
        game::set_save_dir(dir);
        game::SC_INI_W("game_db", key, value);
        game::set_save_dir("");
    }

    TempDir root_;
    std::string area_;  // the player's data folder for the game under the test's home
};

TEST_F(DesktopGame, TwoWorkingFoldersShareOneSaveInThePlayersDataFolder) {
    const Ran first = start(kGame, root_ / "a");
    ASSERT_EQ(first.exit_code, 0) << first.output;
    EXPECT_TRUE(has_line(first, "save folder: " + area_)) << first.output;
    const auto made = read(area_ + "/savedata.ini");
    ASSERT_TRUE(made);
    EXPECT_TRUE(game::seal_ok(*made));
    EXPECT_TRUE(files_in(root_ / "a").empty());

    const Ran second = start(kGame, root_ / "b");
    ASSERT_EQ(second.exit_code, 0) << second.output;
    EXPECT_TRUE(has_line(second, "save folder: " + area_)) << second.output;
    EXPECT_EQ(read(area_ + "/savedata.ini"), made);  // found, not made anew: a second start writes nothing
    EXPECT_TRUE(files_in(root_ / "b").empty());
    EXPECT_EQ(start(kGame, root_ / "b", {"--verbose"}).output.find(kDamagedSaveLine), std::string::npos);

    // It is that very file both starts read: damaged, either folder reports it.
    std::string damaged = *made;
    damaged[damaged.find("d_continue=0") + 11] = '1';
    ASSERT_TRUE(eng::write_text_file(area_ + "/savedata.ini", damaged));
    for (const char* from : {"a", "b"}) {
        const Ran r = start(kGame, root_ / from, {"--verbose"});
        EXPECT_NE(r.output.find(kDamagedSaveLine), std::string::npos) << from << "\n" << r.output;
    }
}

TEST_F(DesktopGame, AnOldSaveInTheWorkingFolderMovesOverOnceAndIsNeverWrittenOver) {
    // A save where earlier versions kept it: in the folder the game was started from.
    ASSERT_EQ(start(kGame, root_ / "b", {"--save-dir", root_ / "a"}).exit_code, 0);
    const auto old = read(root_ / "a/savedata.ini");
    ASSERT_TRUE(old);
    EXPECT_FALSE(fs::exists(area_));

    const Ran moved = start(kGame, root_ / "a");
    ASSERT_EQ(moved.exit_code, 0) << moved.output;
    EXPECT_NE(moved.output.find("save: moved"), std::string::npos) << moved.output;
    EXPECT_EQ(read(area_ + "/savedata.ini"), old);
    EXPECT_FALSE(fs::exists(root_ / "a/savedata.ini"));

    // Another old save, with progress of its own, meets the one the data folder holds now.
    ASSERT_EQ(start(kGame, root_ / "a", {"--save-dir", root_ / "b"}).exit_code, 0);
    write_key(root_ / "b", "d_star", 4321);
    const auto other = read(root_ / "b/savedata.ini");
    const Ran kept = start(kGame, root_ / "b");
    ASSERT_EQ(kept.exit_code, 0) << kept.output;
    EXPECT_NE(kept.output.find("save: an older save stays in " + root_ / "b"), std::string::npos) << kept.output;
    EXPECT_EQ(read(root_ / "b/savedata.ini"), other);
    EXPECT_EQ(read(area_ + "/savedata.ini"), old);
}

// What a command-line program answers: asked for, its usage and version go to standard
// output with success and start nothing; a wrong argument gets the usage as its complaint.
TEST_F(DesktopGame, AnswersHelpAndVersionOnStandardOutputWithoutStarting) {
    const std::string usage = "usage: stairduel [--save-dir DIR]";
    struct Case {
        std::vector<std::string> args;
        int exit_code;
        std::string on_stdout;   // empty: nothing there
    } cases[] = {
        {{"--help"}, 0, usage},
        {{"-h"}, 0, usage},
        {{"--version"}, 0, "阶梯对决 (Stair Duel) "},
        {{"--nonsense"}, 2, ""},
        {{"--frames", "0"}, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        const Ran r = run_program(kGame, c.args, root_ / "a", {{"HOME", root_ / "home"}, {"XDG_DATA_HOME", root_ / "xdg"}});
        EXPECT_EQ(r.exit_code, c.exit_code) << r.output;
        if (c.on_stdout.empty()) {
            EXPECT_EQ(r.out, "");
            EXPECT_NE(r.output.find(usage), std::string::npos) << r.output;
        } else {
            EXPECT_EQ(r.out.rfind(c.on_stdout, 0), 0u) << r.out;
            EXPECT_EQ(r.output, r.out);   // and nothing on standard error
        }
        EXPECT_FALSE(fs::exists(area_));
        EXPECT_TRUE(files_in(root_ / "a").empty());
    }
}

// Started from a terminal the game shows only the lines meant for people; --verbose or
// STAIRDUEL_VERBOSE=1 adds its diagnostics, such as the line of a save that fails its seal.
TEST_F(DesktopGame, ATerminalShowsTheGamesDiagnosticsOnlyWhenAskedFor) {
    ASSERT_EQ(start(kGame, root_ / "a").exit_code, 0);
    std::string damaged = read(area_ + "/savedata.ini").value_or("");
    ASSERT_NE(damaged.find("d_continue=0"), std::string::npos);
    damaged[damaged.find("d_continue=0") + 11] = '1';
    struct Case {
        const char* name;
        std::vector<std::string> args;
        Env env;
        bool verbose;
    } cases[] = {
        {"plain", {}, {}, false},
        {"--verbose", {"--verbose"}, {}, true},
        {"STAIRDUEL_VERBOSE=1", {}, {{"STAIRDUEL_VERBOSE", "1"}}, true},
        {"STAIRDUEL_VERBOSE=0", {}, {{"STAIRDUEL_VERBOSE", "0"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(eng::write_text_file(area_ + "/savedata.ini", damaged));
        const Ran r = start(kGame, root_ / "a", c.args, c.env);
        ASSERT_EQ(r.exit_code, 0) << r.output;
        EXPECT_TRUE(has_line(r, "save folder: " + area_)) << r.output;
        EXPECT_NE(r.output.find("data folder: "), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find(kDamagedSaveLine) != std::string::npos, c.verbose) << r.output;
        if (!c.verbose) {
            EXPECT_LE(std::count(r.output.begin(), r.output.end(), '\n'), 5) << r.output;
        }
    }
}

TEST_F(DesktopGame, AnEmptyOrRelativeDataHomeCountsAsUnsetForTheGameAndTheServer) {
    const std::string home_area = root_ / "home/.local/share/stairduel";
    for (const char* xdg : {"", "xdg"}) {
        SCOPED_TRACE(std::string("XDG_DATA_HOME=\"") + xdg + "\"");
        const Ran r = start(kGame, root_ / "a", {}, {{"XDG_DATA_HOME", xdg}});
        ASSERT_EQ(r.exit_code, 0) << r.output;
        EXPECT_TRUE(has_line(r, "save folder: " + home_area)) << r.output;
        EXPECT_TRUE(game::seal_ok(read(home_area + "/savedata.ini").value_or("")));
        EXPECT_TRUE(files_in(root_ / "a").empty()) << "nothing lands in the working folder";
        const Ran tool = run_program(kServer, {"transfer-code", "1"}, root_ / "a",
                                     {{"HOME", root_ / "home"}, {"XDG_DATA_HOME", xdg}});
        EXPECT_TRUE(has_line(tool, "stairduel-server: database in " + root_ / "home/.local/share/stairduel-server"))
            << tool.output;
        EXPECT_TRUE(files_in(root_ / "a").empty());
    }
}

// A data home the saves cannot go into (a file, a folder where nothing can be made): the game
// and the server fall back to ~/.local/share as for an unset value, and the game says why.
TEST_F(DesktopGame, AnUnusableDataHomeFallsBackToTheHomesOwnAndSaysWhy) {
    const std::string home_area = root_ / "home/.local/share/stairduel";
    ASSERT_TRUE(eng::write_text_file(root_ / "xdg-file", "not a folder"));
    struct Case { std::string xdg, reason; } cases[] = {
        {root_ / "xdg-file", "save: XDG_DATA_HOME (" + root_ / "xdg-file" + ") is not a folder that can be written: Not a directory"},
        {"/proc/self", "save: XDG_DATA_HOME (/proc/self) is not a folder that can be written: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg);
        fs::remove_all(root_ / "home/.local");
        const Ran r = start(kGame, root_ / "a", {}, {{"XDG_DATA_HOME", c.xdg}});
        ASSERT_EQ(r.exit_code, 0) << r.output;
        EXPECT_TRUE(has_line(r, "save folder: " + home_area)) << r.output;
        EXPECT_NE(r.output.find(c.reason), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("names no data folder"), std::string::npos) << r.output;
        EXPECT_TRUE(game::seal_ok(read(home_area + "/savedata.ini").value_or("")));
        EXPECT_TRUE(files_in(root_ / "a").empty()) << "nothing lands in the working folder";
    }
    const Ran tool = run_program(kServer, {"transfer-code", "1"}, root_ / "a",
                                 {{"HOME", root_ / "home"}, {"XDG_DATA_HOME", root_ / "xdg-file"}});
    EXPECT_TRUE(has_line(tool, "stairduel-server: database in " + root_ / "home/.local/share/stairduel-server"))
        << tool.output;
    EXPECT_TRUE(files_in(root_ / "a").empty());
}

// What another program, or the player, keeps in the save folder under names like the ones
// a killed writer leaves stays; a dead writer's own leftover goes.
TEST_F(DesktopGame, StartUpClearsOnlyTheGamesOwnHalfWrittenFiles) {
    ASSERT_EQ(start(kGame, root_ / "a").exit_code, 0);
    // Among them names with the game's own tags, made for files that are not the game's.
    const std::vector<std::string> players = {"notes.tmp12_3", "photo.jpg.move7", "list.txt.tmp1_2_345", "backup.move1",
                                              "holiday.half-moved-1", "photo.jpg.half-written-1-2-0000abcd",
                                              "savedata.ini.old.half-moved-2"};
    for (const std::string& name : players) ASSERT_TRUE(eng::write_text_file(area_ + "/" + name, "mine: " + name));
    // What a writer killed half way through the save leaves (nobody holds its lock).
    const auto save = read(area_ + "/savedata.ini");
    ASSERT_TRUE(save);
    const std::vector<std::string> leftovers = {"savedata.ini.half-written-4242-7-00c0ffee",
                                                "game_now.ini.half-written-1-1-0000beef", "mt.ini.damaged2.half-moved-99"};
    for (const std::string& leftover : leftovers) {
        ASSERT_TRUE(eng::is_temp_file_name(leftover));
        ASSERT_TRUE(eng::write_text_file(area_ + "/" + leftover, save->substr(0, 10)));
    }
    const Ran r = start(kGame, root_ / "a");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    for (const std::string& name : players) EXPECT_EQ(read(area_ + "/" + name), "mine: " + name) << name;
    for (const std::string& leftover : leftovers) EXPECT_FALSE(fs::exists(area_ + "/" + leftover)) << leftover;
    EXPECT_EQ(read(area_ + "/savedata.ini"), save);
}

// An emptied or cut save (as a crash of the machine can leave one): the game keeps it aside,
// says where, and starts on a fresh save instead of closing on its damage at every start.
TEST_F(DesktopGame, AnEmptyOrShortSaveIsKeptAsideAndAFreshOneStarts) {
    fs::create_directories(area_);
    for (const std::string before : {"", "[game_db"}) {
        SCOPED_TRACE("\"" + before + "\"");
        fs::remove(area_ + "/savedata.ini.damaged");
        ASSERT_TRUE(eng::write_text_file(area_ + "/savedata.ini", before));
        const Ran r = start(kGame, root_ / "a", {"--verbose"});
        ASSERT_EQ(r.exit_code, 0) << r.output;
        EXPECT_TRUE(has_line(r, "save: the damaged save is kept as " + area_ + "/savedata.ini.damaged")) << r.output;
        EXPECT_EQ(r.output.find(kDamagedSaveLine), std::string::npos) << r.output;
        EXPECT_EQ(read(area_ + "/savedata.ini.damaged"), before);
        EXPECT_TRUE(game::seal_ok(read(area_ + "/savedata.ini").value_or("")));
    }
}

// A FIFO, a folder or a device where the save should be is no save: start-up neither waits on
// it nor writes over it, and takes it for the damaged save it stands for.
TEST_F(DesktopGame, SomethingThatIsNotAFileAtTheSavesNameIsRefusedAsADamagedSave) {
    fs::create_directories(area_);
    const std::string save = area_ + "/savedata.ini";
    for (const char* kind : {"fifo", "folder"}) {
        SCOPED_TRACE(kind);
        fs::remove_all(save);
        if (std::string(kind) == "fifo") ASSERT_EQ(::mkfifo(save.c_str(), 0600), 0);
        else fs::create_directory(save);
        const Ran r = start(kGame, root_ / "a", {"--verbose"});
        EXPECT_EQ(r.exit_code, 0) << r.output;
        EXPECT_NE(r.output.find(kDamagedSaveLine), std::string::npos) << r.output;
        const fs::file_status st = fs::symlink_status(save);
        EXPECT_EQ(st.type(), std::string(kind) == "fifo" ? fs::file_type::fifo : fs::file_type::directory);
    }
}

// One install into a temporary prefix for the suite, as a packager would make it.
class InstalledGame : public DesktopGame {
protected:
    static void SetUpTestSuite() {
        prefix_ = new TempDir;
        install_ = new Ran(run_program(STAIRDUEL_CMAKE, {"--install", STAIRDUEL_BUILD_DIR, "--prefix", prefix_->path()},
                                       prefix_->path(), {}));
    }
    static void TearDownTestSuite() {
        delete install_;
        delete prefix_;
    }
    void SetUp() override {
        DesktopGame::SetUp();
        ASSERT_EQ(install_->exit_code, 0) << install_->output;
    }
    static std::string at(const std::string& rel) { return *prefix_ / rel; }

    static TempDir* prefix_;
    static Ran* install_;
};
TempDir* InstalledGame::prefix_ = nullptr;
Ran* InstalledGame::install_ = nullptr;

TEST_F(InstalledGame, LaysOutBinAndShare) {
    EXPECT_EQ(files_in(at("bin")).size(), 2u);
    for (const char* f : {"bin/stairduel", "bin/stairduel-server", "share/stairduel/ch.ttf",
                          "share/stairduel/mgc.txt", "share/stairduel/server/config.json"})
        EXPECT_TRUE(fs::is_regular_file(at(f))) << f;
}

TEST_F(InstalledGame, ShowsInTheDesktopMenuWithTheIconItsPainterMade) {
    const auto entry = read(at("share/applications/stairduel.desktop"));
    ASSERT_TRUE(entry) << "no desktop entry";
    const std::vector<std::string> lines = {"[Desktop Entry]", "Type=Application", "Name=Stair Duel", "Name[zh_CN]=阶梯对决",
                                            "Exec=" + at("bin/stairduel"), "Icon=stairduel", "Categories=Game;ActionGame;"};
    for (const std::string& line : lines)
        EXPECT_NE(("\n" + *entry + "\n").find("\n" + line + "\n"), std::string::npos) << line << "\n" << *entry;
    // Each icon is a PNG of its folder's size (the width and height stand in its header).
    for (int size : {48, 64, 128, 256}) {
        const std::string n = std::to_string(size);
        const auto png = read(at("share/icons/hicolor/" + n + "x" + n + "/apps/stairduel.png"));
        ASSERT_TRUE(png && png->size() > 24) << n;
        EXPECT_EQ(png->substr(1, 3), "PNG") << n;
        auto be32 = [&](std::size_t at) {
            int v = 0;
            for (std::size_t k = 0; k < 4; ++k) v = v * 256 + static_cast<unsigned char>((*png)[at + k]);
            return v;
        };
        EXPECT_EQ(be32(16), size);
        EXPECT_EQ(be32(20), size);
    }
}

TEST_F(InstalledGame, AnswersItsVersionWithoutStarting) {
    const Ran r = run_program(at("bin/stairduel"), {"--version"}, root_ / "a",
                              {{"HOME", root_ / "home"}, {"XDG_DATA_HOME", root_ / "xdg"}});
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_TRUE(has_line(r, "阶梯对决 (Stair Duel) 6.0.3")) << r.output;
    // Nothing of a start: no save folder made, no window asked for.
    EXPECT_FALSE(fs::exists(area_));
    EXPECT_TRUE(files_in(root_ / "a").empty());
}

TEST_F(InstalledGame, StartsFromAnyFolderWithItsInstalledDataAndReachesTheTitle) {
    const Ran r = start(at("bin/stairduel"), root_ / "a");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    const std::string mark = "data folder: ";
    const auto line_at = r.output.find(mark);
    ASSERT_NE(line_at, std::string::npos) << r.output;
    const std::string dir = r.output.substr(line_at + mark.size(), r.output.find('\n', line_at) - line_at - mark.size());
    std::error_code ec;
    EXPECT_TRUE(fs::equivalent(dir, at("share/stairduel"), ec)) << dir;
    // The title's start-up ran to its end: the new save carries the data version.
    eng::IniStore save;
    save.open_text(read(area_ + "/savedata.ini").value_or(""));
    EXPECT_EQ(save.read_real("game_db", "ver", 0), 6003);
    EXPECT_TRUE(files_in(root_ / "a").empty());
    EXPECT_EQ(files_in(at("bin")).size(), 2u);
}

TEST_F(InstalledGame, ServerKeepsItsDatabaseInItsOwnDataFolderAndFindsItsConfiguration) {
    const std::string own = root_ / "xdg/stairduel-server";
    // An operator tool run: it opens the database and ends (no such player yet).
    const Ran r = run_program(at("bin/stairduel-server"), {"transfer-code", "10000001"}, root_ / "a",
                              {{"HOME", root_ / "home"}, {"XDG_DATA_HOME", root_ / "xdg"}});
    EXPECT_EQ(r.exit_code, 1) << r.output;
    EXPECT_TRUE(has_line(r, "stairduel-server: database in " + own)) << r.output;
    EXPECT_NE(r.output.find("configuration from "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("share/stairduel/server/config.json"), std::string::npos) << r.output;
    EXPECT_TRUE(fs::is_regular_file(own + "/stairduel.sqlite3"));
    EXPECT_TRUE(files_in(root_ / "a").empty());
}

TEST_F(InstalledGame, ServerMovesTheDatabaseItKeptBesideItselfOnceAndNeverOntoAnother) {
    const std::string server = at("bin/stairduel-server"), old_dir = at("bin/data");
    const Env env{{"HOME", root_ / "home"}, {"XDG_DATA_HOME", root_ / "xdg"}};
    // Earlier versions' place for it.
    run_program(server, {"--data", old_dir, "transfer-code", "1"}, root_ / "a", env);
    ASSERT_TRUE(fs::is_regular_file(old_dir + "/stairduel.sqlite3"));

    const Ran moved = run_program(server, {"transfer-code", "1"}, root_ / "a", env);
    EXPECT_NE(moved.output.find("moved the database"), std::string::npos) << moved.output;
    EXPECT_FALSE(fs::exists(old_dir + "/stairduel.sqlite3"));
    EXPECT_TRUE(fs::is_regular_file(root_ / "xdg/stairduel-server/stairduel.sqlite3"));

    run_program(server, {"--data", old_dir, "transfer-code", "1"}, root_ / "a", env);
    const Ran kept = run_program(server, {"transfer-code", "1"}, root_ / "a", env);
    EXPECT_NE(kept.output.find("an older database stays in"), std::string::npos) << kept.output;
    EXPECT_TRUE(fs::is_regular_file(old_dir + "/stairduel.sqlite3"));
    fs::remove_all(old_dir);
}

}  // namespace
}  // namespace apptest
