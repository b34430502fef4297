/*
 * Drives the sealed save through its calls against real files: a write stores a key and seals the
 * text, and a read checks that seal before it gives a value. A seal that fails sets a freeze held
 * in a global, after which the ordinary writers leave the file alone while reads go on. The tests
 * judge by the file text, the freeze and the collected dialogs. Because the freeze and the
 * once-only dialogs outlast a single call, tests that loop over cases reset them between rounds.
 * Later tests cover the collections kept in the same save.
 */
#include "core/save_store.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/digit_string.h"
#include "core/snapshot.h"
#include "core/sys_all.h"
#include "engine/io/ini.h"
#include "engine/util/random.h"
#include "save_fixture.h"

namespace game {
namespace {

using testing::SaveArea;

// A save with a few keys of every kind, sealed by the writers themselves.
class SealedSave : public SaveArea {
protected:
    // Pfirst makes the save, then the writers add a plain number, a text full of characters that
    // mean something in an ini file, and one collection key. The copy is taken last, so it carries
    // the seal of the final write.
    void SetUp() override {
        SaveArea::SetUp();
        Pfirst();
        SC_INI_W("game_db", "d_star", 1234);
        SC_INI_STR_W("game_db", "d_name", "小明=#;\"x\"");
        SC_INI_W("game_db", "db_gun7", 3);
        sealed_ = text();
    }
    std::string sealed_;
};

TEST_F(SaveArea, FreshInstallCreatesASealedFileTheNextReadAccepts) {
    Pfirst();
    ASSERT_NE(text(), "<missing>");
    EXPECT_EQ(Pload(kSaveFile), 1);
    // The fallback 7 differs from the stored 0, so a 0 here can only have come from the file.
    EXPECT_EQ(SC_INI_R("game_db", "d_continue", 7), 0);
    EXPECT_FALSE(frozen());
    EXPECT_FALSE(eng::exists<sys_ALL>());
    eng::IniStore ini;
    ini.open_text(text());
    EXPECT_EQ(ini.keys("game_db"), std::vector<std::string>{"d_continue"});
    EXPECT_TRUE(take_dialogs().empty());
}

// Only a missing save is a first launch; one shorter than 10 characters (emptied, cut) is kept
// aside whole, the player told once where, and a fresh save starts; a longer one that fails
// its seal is the damaged save it is.
TEST_F(SaveArea, FirstLaunchKeepsAShortSaveAsideAndStartsAFreshOne) {
    enum Then { created, kept_aside, damaged };
    struct Case { std::optional<std::string> before; Then then; };
    const Case cases[] = {
        {std::nullopt, created},                          // a first launch
        {std::string(), kept_aside},                      // emptied
        {std::string("123456789"), kept_aside},           // cut short
        {std::string("一二三四五六七八九"), kept_aside},   // 9 characters, 27 bytes
        {std::string("1234567890"), damaged},
        {std::string("[game_db]\nd_star=5\n"), damaged},  // unsealed, long enough
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before.value_or("<missing>"));
        std::filesystem::remove(path());
        std::filesystem::remove(path("savedata.ini.damaged"));
        if (c.before) put(*c.before);
        // A damaged case leaves the freeze set, so it is cleared before the next start.
        global.SSN = 0;
        Pfirst();
        if (c.then == damaged) {
            EXPECT_EQ(text(), *c.before);
            // The value is of no interest; the read is made for its seal check, after which the
            // freeze must be set.
            SC_INI_R("game_db", "d_continue", 0);
            EXPECT_TRUE(frozen());
            EXPECT_EQ(text(), *c.before) << "a damaged save is never rewritten";
            EXPECT_FALSE(std::filesystem::exists(path("savedata.ini.damaged")));
            take_dialogs();
            continue;
        }
        EXPECT_EQ(Pload(kSaveFile), 1);
        eng::IniStore ini;
        ini.open_text(text());
        EXPECT_EQ(ini.keys("game_db"), std::vector<std::string>{"d_continue"});
        EXPECT_EQ(SC_INI_R("game_db", "d_continue", 7), 0);
        EXPECT_FALSE(frozen());
        const std::vector<std::string> told = take_dialogs();
        if (c.then == kept_aside) {
            EXPECT_EQ(text("savedata.ini.damaged"), *c.before);
            ASSERT_EQ(told.size(), 1u);
            EXPECT_NE(told[0].find(path("savedata.ini.damaged")), std::string::npos) << told[0];
            // The next start finds the fresh save and tells nothing more.
            Pfirst();
            EXPECT_TRUE(take_dialogs().empty());
            EXPECT_EQ(text("savedata.ini.damaged"), *c.before);
        } else {
            EXPECT_TRUE(told.empty());
            EXPECT_FALSE(std::filesystem::exists(path("savedata.ini.damaged")));
        }
    }
}

// Saves kept in a synced folder through links: every one of the three files is written
// through its link, sealed, and read back from there; the links stay.
TEST_F(SaveArea, SavesThatAreLinksAreWrittenToTheirTargets) {
    namespace fs = std::filesystem;
    const fs::path synced = dir_ / "synced";
    fs::create_directories(synced);
    // The links are made before their targets exist, so the first write must create the file
    // behind the link instead of taking the link for a present save.
    for (std::string_view file : {kSaveFile, kSnapshotFile, kBookFile})
        fs::create_symlink(synced / file, path(file));
    Pfirst();
    ASSERT_TRUE(SC_INI_W("game_db", "d_star", 77));
    ASSERT_EQ(write_mt("c1|first"), 0);
    eng::IniStore run;
    run.write_string("global", "1", "x");
    ASSERT_TRUE(store_sealed(path(kSnapshotFile), run.text()));
    // By now the target exists, so this write replaces an old file; a store that swapped in a new
    // file at the link's own path would lose the link here.
    ASSERT_TRUE(SC_INI_W("game_db", "d_star", 78));
    for (std::string_view file : {kSaveFile, kSnapshotFile, kBookFile}) {
        EXPECT_TRUE(fs::is_symlink(path(file))) << file;
        const std::optional<std::string> there = eng::read_text_file((synced / file).string());
        ASSERT_TRUE(there) << file;
        EXPECT_TRUE(seal_ok(*there, file == kBookFile)) << file;
    }
    eng::IniStore save;
    save.open_text(eng::read_text_file((synced / kSaveFile).string()).value_or(""));
    EXPECT_EQ(save.read_real("game_db", "d_star", 0), 78);
    EXPECT_EQ(SC_INI_R("game_db", "d_star", 0), 78);
    EXPECT_FALSE(frozen());
}

TEST_F(SealedSave, AnyChangeToTheBodyFailsTheNextRead) {
    using Edit = std::function<std::string(std::string)>;
    auto replace_first = [](std::string from, std::string to) -> Edit {
        return [=](std::string s) {
            const std::size_t at = s.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            return s.replace(at, from.size(), to);
        };
    };
    struct Case { const char* what; Edit edit; bool fails; };
    // The trailer is 42 characters: a marker letter, 40 hex digits of the digest and a closing
    // marker. Replacing either marker still passes, while the body edits and a dropped closing
    // letter fail.
    const Case cases[] = {
        {"one digit of a value", replace_first("1234", "1235"), true},
        {"one letter of a key", replace_first("d_star", "d_stor"), true},
        {"one byte of a Chinese text", replace_first("小明", "小朋"), true},
        {"the section bracket", replace_first("[game_db]", "(game_db]"), true},
        {"a line end dropped", replace_first("\n", ""), true},
        {"a carriage return added", replace_first("\n", "\r\n"), true},
        {"a character added at the start", [](std::string s) { return "x" + s; }, true},
        {"the digest in upper case",
         [](std::string s) {
             // Covers size - 41 up to size - 2, the 40 digest digits, and leaves both marker
             // letters alone; the digest is compared with case.
             for (std::size_t i = s.size() - 41; i < s.size() - 1; ++i) s[i] = static_cast<char>(std::toupper(s[i]));
             return s;
         },
         true},
        {"the last character cut off", [](std::string s) { s.pop_back(); return s; }, true},
        {"the 'e' changed", [](std::string s) { s[s.size() - 42] = 'x'; return s; }, false},
        {"the 'o' changed", [](std::string s) { s.back() = 'z'; return s; }, false},
        {"nothing changed", [](std::string s) { return s; }, false},
    };
    for (const Case& c : cases) {
        put(c.edit(sealed_));
        global.SSN = 0;
        EXPECT_EQ(Pload(kSaveFile), c.fails ? 0 : 1) << c.what;
        SC_INI_R("game_db", "d_star", 0);
        EXPECT_EQ(frozen(), c.fails) << c.what;
    }
}

TEST_F(SealedSave, ValuesReadBackThroughBothReaders) {
    EXPECT_EQ(SC_INI_R("game_db", "d_star", 0), 1234);
    EXPECT_EQ(SC_INI_STR_R("game_db", "d_star", ""), "1234");
    EXPECT_EQ(SC_INI_STR_R("game_db", "d_name", ""), "小明=#;\"x\"");
    EXPECT_EQ(SC_INI_R("game_db", "absent", -1), -1);
    EXPECT_EQ(SC_INI_STR_R("game_db", "absent", 5), "5");        // the default as text
    EXPECT_EQ(SC_INI_STR_R("game_db", "absent", 2.5), "2.50");
    // The sum is 0.30000000000000004 as a double, so the exact comparison fails if the writer
    // shortens the number to a few decimals.
    SC_INI_W("game_db", "ratio", 0.1 + 0.2);
    EXPECT_EQ(SC_INI_R("game_db", "ratio", 0), 0.1 + 0.2);      // no digits lost
    // Written raw, the line breaks would end the value and [c] would open a section, so the text
    // must be escaped on the way in and restored on the way out.
    SC_INI_STR_W("game_db", "lines", "a\nb\r\n[c]");
    EXPECT_EQ(SC_INI_STR_R("game_db", "lines", ""), "a\nb\r\n[c]");
    EXPECT_EQ(Pload(kSaveFile), 1);
    EXPECT_FALSE(frozen());
}

TEST_F(SealedSave, AfterAFailureWritesAreFrozenAndReadsGoOn) {
    put("\n" + sealed_);   // damaged, but every key still reads
    EXPECT_EQ(SC_INI_R("game_db", "d_star", 0), 1234);
    ASSERT_TRUE(frozen());
    const std::string damaged = text();
    // Four writers are tried, for a number, a text, set_sv and a collection level, so a path that
    // skips the freeze check shows up as a changed file.
    SC_INI_W("game_db", "d_star", 1);
    SC_INI_STR_W("game_db", "d_name", "other");
    set_sv("map_lock", 2, 1);
    s_set_db_qq(9, 0);
    EXPECT_EQ(text(), damaged);
    EXPECT_EQ(SC_INI_STR_R("game_db", "d_name", ""), "小明=#;\"x\"");
    // Direct seals ignore the freeze.
    Psave(kSaveFile);
    // Psave puts a new seal on the damaged body as it stands, so the check passes again although
    // the content was not restored.
    EXPECT_EQ(Pload(kSaveFile), 1);
}

TEST_F(SealedSave, TheFailureBoxOpensFiveStepsAfterTheLastFailure) {
    put("\n" + sealed_);
    SC_INI_R("game_db", "d_star", 0);
    ASSERT_TRUE(eng::exists<sys_ALL>());   // made by the failure path
    // The controller made here reads its settings, and each of those reads fails again.
    ASSERT_FALSE(diag_.empty());
    for (const std::string& line : diag_) EXPECT_EQ(line, "EeEeEeEeEeEeEeEeEeEeEeEeEeEeEeEeEe");
    for (int i = 0; i < 3; ++i) world_.step();
    SC_INI_R("game_db", "d_star", 0);     // a second failure three steps later
    // The second failure restarts the count, so the box is due at step 3 + 5 = 8. Counted from the
    // first failure it would open at step 5, in the second round of this loop.
    for (int i = 0; i < 4; ++i) {
        world_.step();
        EXPECT_FALSE(eng::exists<ui_info>()) << "step " << i + 4;
    }
    world_.step();
    ASSERT_EQ(eng::count<ui_info>(), 1);
    ui_info* box = eng::first<ui_info>();
    EXPECT_EQ(box->type, 0);
    EXPECT_EQ(box->text.rfind("您的数据已经异常\n希望您能正常游玩~\n", 0), 0u);
    EXPECT_NE(box->text.find("名字:小明=#;\"x\""), std::string::npos);
    EXPECT_NE(box->text.find("游戏ID:null"), std::string::npos);
    EXPECT_TRUE(box->text.ends_with("\n "));
    sys_ALL* app = eng::first<sys_ALL>();
    EXPECT_EQ(app->call_die, box->id());
    EXPECT_EQ(app->gameend, 9);
    for (int i = 0; i < 10; ++i) world_.step();
    EXPECT_EQ(eng::count<ui_info>(), 1);   // once per arming
}

TEST_F(SaveArea, AMissingFileIsValidAfterTheDamagedSaveDialog) {
    // Pfirst is not called here: the file is absent at the first read, which returns the caller's
    // 240 and does not treat absence as damage to freeze over.
    EXPECT_EQ(SC_INI_R("game_db", "d_star", 240), 240);
    EXPECT_FALSE(frozen());
    const std::vector<std::string> dialogs = take_dialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].rfind("存档数据异常\n为避免服务器存档损坏\n当前无法上传存档\n请加群联系群主继承数据\nQ群", 0), 0u);
    EXPECT_EQ(text(), "<missing>");   // a read creates nothing
    // The entry book may be missing without a word.
    EXPECT_EQ(Pload(kBookFile, 1), 1);
    EXPECT_TRUE(take_dialogs().empty());
}

TEST_F(SaveArea, ManyReadsOfAMissingSaveOpenOneDialog) {
    for (int i = 0; i < 50; ++i) {
        SC_INI_R("game_db", "d_star", 0);
        SC_INI_STR_R("game_db", "d_name", "");
        Pload(kSaveFile);
        eng::Instance* who = world_.create<eng::Instance>(0, 0);
        s_get_db_item(*who);
    }
    EXPECT_EQ(take_dialogs(), std::vector<std::string>{save_error_text()});
    // The next start tells it again, once.
    Pfirst();
    // Pfirst has just created a save, so it is removed to bring the missing file back.
    std::filesystem::remove(path());
    for (int i = 0; i < 5; ++i) SC_INI_R("game_db", "d_star", 0);
    EXPECT_EQ(take_dialogs(), std::vector<std::string>{save_error_text()});
}

TEST_F(SaveArea, LettersAndDigitsSealIgnoresEverythingElse) {
    put("[mt]\nnum=1\nmt0=\"a|b\"\n", kBookFile);
    Psave(kBookFile, 1);
    const std::string sealed = text(kBookFile);
    struct Case { std::string body_from, body_to; double want; };
    // Changes to punctuation, spaces and line ends pass, while a changed letter or digit fails.
    // The find below takes the first match, so "1" is the one in num=1, which becomes num=2.
    const Case cases[] = {
        {"\n", "\r\n", 1},
        {"=", " = ", 1},
        {"|", "/", 1},
        {"num", "nun", 0},
        {"1", "2", 0},
    };
    for (const Case& c : cases) {
        std::string t = sealed;
        t.replace(t.find(c.body_from), c.body_from.size(), c.body_to);
        put(t, kBookFile);
        EXPECT_EQ(Pload(kBookFile, 1), c.want) << c.body_from << "->" << c.body_to;
    }
    // The full variant is stricter over the same file.
    put(sealed, kBookFile);
    EXPECT_EQ(Pload(kBookFile, 1), 1);
    // The two variants digest different text for the same body, so a file sealed by one is refused
    // by the other.
    EXPECT_EQ(Pload(kBookFile), 0);
}

TEST(SealDigest, IsTheStandardHmacAndHexBytesReadAsTheyShould) {
    // RFC 2202 test case 2.
    EXPECT_EQ(sha1_string_utf8_hmac("Jefe", "what do ya want for nothing?"),
              "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
    struct Case { const char* hex; int n; int want; };
    // The second value is a byte index, not a character index: byte 1 of "ff0a" is 0a, or 10.
    // Upper-case and non-hex digits count as zero, and so does a missing low digit, so "a" is 10 *
    // 16 = 160. An index outside the text gives 0.
    const Case cases[] = {{"ff0a", 0, 255}, {"ff0a", 1, 10}, {"effc", 1, 252}, {"FF", 0, 0},
                          {"zz", 0, 0},     {"a", 0, 160},   {"ab", 5, 0},    {"ab", -1, 0}};
    for (const Case& c : cases) EXPECT_EQ(hex_string_byte(c.hex, c.n), c.want) << c.hex << " " << c.n;
    const std::string t = seal_text("body\n");
    EXPECT_EQ(t.size(), 5 + kTrailerLength);
    EXPECT_EQ(t[5], 'e');
    EXPECT_EQ(t.back(), 'o');
    EXPECT_TRUE(seal_ok(t));
    EXPECT_FALSE(seal_ok(t.substr(1)));
}

TEST_F(SealedSave, BulkLoaderFillsBothCollectionsFromOneTest) {
    SC_INI_W("game_db", "db_outfits35", 2);
    eng::Instance* who = world_.create<eng::Instance>(0, 0);
    s_get_db_item(*who);
    // Both arrays are indexed by item id, and -1 fills the slots that have no key in the save,
    // slot 0 included.
    const eng::GArray gun = who->get_field("db_gun").arr();
    const eng::GArray out = who->get_field("db_out").arr();
    ASSERT_EQ(gun.size(), 57u);
    ASSERT_EQ(out.size(), 57u);
    EXPECT_EQ(gun.num(7), 3);
    EXPECT_EQ(gun.num(0), -1);
    EXPECT_EQ(gun.num(56), -1);
    EXPECT_EQ(out.num(35), 2);
    EXPECT_EQ(out.num(1), -1);
    EXPECT_EQ(s_get_db_qq(7), 3);
    EXPECT_EQ(s_get_db_outfits(36), -1);

    // A damaged save: the failure path runs and nothing is loaded.
    put("x" + text());
    // A new instance is needed: the first still holds its arrays, which would hide whether this
    // call loaded anything.
    eng::Instance* other = world_.create<eng::Instance>(0, 0);
    s_get_db_item(*other);
    EXPECT_TRUE(frozen());
    EXPECT_FALSE(other->has_field("db_gun"));
    EXPECT_FALSE(other->has_field("db_out"));
}

TEST_F(SaveArea, StartingCollectionIsGrantedOnceWithOneIdFromEachBand) {
    struct Band { bool gun; int lo, hi; };
    // Level 0 means owned and -1 not owned. Besides ids 1 to 4 of both kinds, each band gives one
    // item, so a start holds 4 + 8 = 12 guns and 4 + 6 = 10 outfits.
    const Band bands[] = {{true, 9, 12},   {true, 13, 16},  {false, 6, 7},   {false, 8, 10},
                          {true, 17, 20},  {true, 21, 24},  {false, 11, 12}, {false, 13, 15},
                          {true, 25, 28},  {true, 29, 32},  {true, 33, 40},  {false, 16, 20},
                          {false, 21, 25}, {true, 41, 48}};
    for (double seed : {1.0, 2.0, 77.0, 4096.0}) {
        std::filesystem::remove(path());
        Pfirst();
        eng::random_set_seed(seed);
        s_db_initial();
        EXPECT_EQ(SC_INI_R("game_db", "s_db_initial", 0), 1);
        for (int i = 1; i <= 4; ++i) {
            EXPECT_EQ(s_get_db_qq(i), 0);
            EXPECT_EQ(s_get_db_outfits(i), 0);
        }
        std::vector<bool> gun_in_band(57, false), out_in_band(57, false);
        for (const Band& b : bands) {
            int owned = 0;
            for (int id = b.lo; id <= b.hi; ++id) {
                const double lv = b.gun ? s_get_db_qq(id) : s_get_db_outfits(id);
                owned += lv == 0 ? 1 : 0;
                (b.gun ? gun_in_band : out_in_band)[id] = true;
            }
            EXPECT_EQ(owned, 1) << (b.gun ? "gun " : "outfit ") << b.lo << "-" << b.hi << " seed " << seed;
        }
        // What lies outside the bands must stay unowned: gun ids 5 to 8 and 49 to 56, outfit ids 5
        // and 26 to 56, and slot 0 of both.
        for (int id = 0; id < 57; ++id) {
            if (id >= 1 && id <= 4) continue;
            if (!gun_in_band[id]) {
                EXPECT_EQ(s_get_db_qq(id), -1) << "gun " << id;
            }
            if (!out_in_band[id]) {
                EXPECT_EQ(s_get_db_outfits(id), -1) << "outfit " << id;
            }
        }
        // The random stream has moved on since the first grant, so a second one would most likely
        // pick other ids and change the text; the s_db_initial key in the save marks the grant as
        // done.
        const std::string granted = text();
        s_db_initial();
        EXPECT_EQ(text(), granted) << "granted twice";
    }
    EXPECT_FALSE(frozen());
}

}  // namespace
}  // namespace game
