// The developer console of the desktop build: which keys answer on which platform, the
// held speed keys, a few of the menus, and that what it writes leaves the save sealed.
#include "core/save_store.h"
#include "core/str_catalogue.h"
#include "core/sys_all.h"
#include "engine/app/app.h"
#include "engine/gfx/draw.h"
#include "engine/input/keys.h"
#include "engine/io/textfile.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

namespace k = eng::keys;

// Each test starts in a freshly started duel, so the hero, the run and an opponent exist before
// the first key is pressed.
class Console : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        start_duel(0);
    }
    // A function key with the answers its prompts will get, in order.
    void key(int n, std::initializer_list<const char*> answers = {}) {
        // Answers go into the queue before the tap, because the prompts ask for them while the key
        // is being handled.
        for (const char* a : answers) g().queue_console_answer(a);
        g().tap_key(k::f(n));
    }
    // Keeps the letter down for the given number of steps, then runs one more step after the
    // release so that the next key starts from a settled state.
    void hold(char letter, int steps) {
        g().press_key(k::letter(letter));
        g().step(steps);
        g().release_key(k::letter(letter));
        g().step();
    }
    // Reads the save back from disk instead of from memory; a file that can't be read counts as
    // unsealed.
    static bool save_sealed() {
        const std::optional<std::string> text = eng::read_text_file(save_path(kSaveFile));
        return text && seal_ok(*text);
    }
};

TEST_F(Console, OnAPhoneOnlyTheStreamerKeysAnswer) {
    set_platform(Platform::android);
    const double hp = get_v2s(2), stars = get_v2s(10);
    key(1);   // no prompt is asked: nothing would be answered
    key(2);
    key(5);
    g().tap_key(k::letter('R'));
    // On the desktop the same hold brings the speed down to 0.2, so a speed still at 1 shows that
    // the key was ignored.
    hold('A', 10);
    EXPECT_EQ(get_v2s(2), hp);
    EXPECT_EQ(get_v2s(10), stars);
    EXPECT_EQ(global.GAME_SPEED, 1);
    EXPECT_FALSE(eng::app_restart_requested());
}

TEST_F(Console, TheSpeedKeysStepByATenthBetweenAFifthAndFull) {
    // Going from 1 to 0.2 takes eight steps of a tenth, so ten held steps also show that the speed
    // stops at its lower bound. The hold of S does the same for the upper one.
    hold('A', 10);
    EXPECT_NEAR(global.GAME_SPEED, 0.2, 1e-9);
    hold('S', 10);
    EXPECT_NEAR(global.GAME_SPEED, 1, 1e-9);
    // The pause keeps its stopped clock whatever is held.
    tap_pause();
    ASSERT_EQ(global.GAME_STOP, 1);
    hold('S', 5);
    EXPECT_EQ(global.GAME_SPEED, 0);
}

TEST_F(Console, TheRunMenuSetsRunValuesAndTheWindowKeepsTheSaveSealed) {
    // The first answer picks the menu entry and the second is the value it writes.
    key(1, {"2", "77"});
    EXPECT_EQ(get_v2s(2), 77);
    key(1, {"5", "12"});
    EXPECT_EQ(get_v2s(4), 12);
    key(1, {"2", "not a number"});
    EXPECT_EQ(get_v2s(2), 77);
    key(1, {"9", "1"});
    // The window size has to reach both the running app and the save file, and the write must
    // renew the seal.
    EXPECT_EQ(eng::first<sys_ALL>()->window_size, 1);
    EXPECT_EQ(SC_INI_R(kSaveSection, "window_size", 0), 1);
    EXPECT_TRUE(save_sealed());
}

TEST_F(Console, TheHeroMenuGivesEvolvedGunsAboveAHundred) {
    // A number above 100 means the evolved form: 103 gives gun 103 - 100 = 3 and sets entry 3 of
    // gunevo.
    key(3, {"1", "103"});
    EXPECT_EQ(global.g_gunid, 3);
    EXPECT_EQ(run()->gunevo.num(3), 1);
    key(3, {"1", "999"});   // no such gun
    EXPECT_EQ(global.g_gunid, 3);
}

TEST_F(Console, F2WaitsForOverlaysAndF4KillsTheOpponent) {
    global.G_UI_ISOPEN = 1;
    const double stars = get_v2s(10);
    key(2);
    EXPECT_EQ(get_v2s(10), stars);
    global.G_UI_ISOPEN = 0;
    key(2);
    EXPECT_EQ(get_v2s(10), 500);
    EXPECT_EQ(run()->BCMAX, 7);
    key(4, {"0"});
    // The opponent may already be gone after the kill, so a null result counts as dead.
    EXPECT_LE(eng::first<enemy>() ? eng::first<enemy>()->hp : 0, 0);
}

// F5 readies the awakening buttons and refills the immunity charges' number; it awakens the
// worn outfit, and without one it awakens nothing.
TEST_F(Console, F5AwakensTheWornOutfitAndNothingWithoutOne) {
    struct Case {
        const char* what;
        double outfit;
        double awakenings;
    };
    for (const Case c : {Case{"outfit 6 worn", 6, 1}, Case{"nothing worn", 0, 0}}) {
        SCOPED_TRACE(c.what);
        run()->ako_on = 1;
        // Both cool-downs and getimmune start above zero, so the zeros checked below can only come
        // from the key.
        run()->aks_cd = run()->aks_cd2 = 300;
        hero()->head_id = hero()->body_id = c.outfit;
        hero()->getimmune = 3;
        // Slot 106 is compared as a difference, so its starting value doesn't matter.
        const double before = get_v2s(106);
        key(5);
        EXPECT_EQ(get_v2s(106) - before, c.awakenings);
        EXPECT_EQ(hero()->getimmune, 0);
        EXPECT_EQ(get_v2s(10), 500);
        EXPECT_EQ(run()->aks_cd, 0);
        EXPECT_EQ(run()->aks_cd2, 0);
        // Every case leaves a fresh duel behind, which also gives the fixture's own final TearDown
        // something to take down.
        TearDown();
        SetUp();
    }
}

TEST_F(Console, TheOpponentMenuTogglesItsOverlayAndRenamesABossItChanges) {
    enemy* e = eng::first<enemy>();
    ASSERT_NE(e, nullptr);
    // Searches for a part of a drawn text, since an overlay line carries more than the piece
    // looked for.
    const auto drew = [&](const std::string& part) {
        for (const std::string& t : g().texts())
            if (t.find(part) != std::string::npos) return true;
        return false;
    };
    key(4, {"2", "31"});
    key(4, {"3", "7"});
    // Entries 2 and 3 change one boss number each, 31 and 7. The name joins both with a bar, while
    // the bracketed second text follows the first number alone.
    EXPECT_EQ(run()->bosstxt, s_get_str(5, 31) + "|" + s_get_str(5, 7));
    EXPECT_EQ(run()->bosstxt2, "[" + s_get_str(6, 31) + "]");
    // Set by hand so that the overlay's figures are known: 12 and 0.05 must turn up in its lines.
    e->gunnum = 12;
    e->guntimesp = 0.05;
    g().step();
    EXPECT_FALSE(drew("guntimesp"));
    key(4, {"5"});
    EXPECT_EQ(e->dev_overlay, 1);
    g().step(2);
    for (const char* line : {"guntimesp 0.05", "gunnum 12/", "boss 31 + 7", "pp ", "res ", "t5 "})
        EXPECT_TRUE(drew(line)) << line;
    EXPECT_TRUE(drew(s_get_str(5, 31) + "|" + s_get_str(5, 7)));
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("dev_overlay.png")));
    // The same entry pressed again turns the overlay off.
    key(4, {"5"});
    EXPECT_EQ(e->dev_overlay, 0);
    g().step();
    EXPECT_FALSE(drew("guntimesp"));
}

TEST_F(Console, TheFieldInspectorRemembersItsLastObjectAndField) {
    const auto lines = [&] {
        return std::count_if(diag_.begin(), diag_.end(), [](const std::string& l) { return l.rfind("gn x-", 0) == 0; });
    };
    key(10, {"3"});   // nothing picked yet: nothing to read
    EXPECT_EQ(lines(), 0);
    key(10, {"1", "system", "gn"});
    EXPECT_EQ(lines(), 1);
    // These answers name neither object nor field, so 42 can reach gn only if the choice made by
    // the previous key press was kept.
    key(10, {"4", "42"});
    EXPECT_EQ(run()->gn, 42);
    EXPECT_TRUE(save_sealed());
}

}  // namespace
}  // namespace game::testing
