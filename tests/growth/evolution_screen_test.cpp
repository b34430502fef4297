// The weapon-evolution screen over a running duel: which gun it shows, how its materials are
// counted, the evolve and forced paths with their refusals, what an evolution pays, the pet's
// discount and keep, and how it closes. A look at it is kept as evolution_screen.png.
#include <string>

#include "achievements/ui_flag.h"
#include "core/ui_3dinfo.h"
#include "core/str_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "engine/util/utf8.h"
#include "core/ui_qqinfo.h"
#include "growth/evolution.h"
#include "growth/ui_evo.h"
#include "tests/companions/pet_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

// Each test starts in a running duel with no pet skills slotted, so prices and material losses are
// the plain ones unless a test fills the slots itself. The helpers write the bag directly, and a
// test that changes it under an open screen follows with user_event(0) or show() to have it
// counted again.
class EvoScreen : public PetInRun {
protected:
    void SetUp() override {
        PetInRun::SetUp();
        start();
        slots({});
    }
    // Sets the count outright and does not add to it, so hold(id, 0) empties that entry.
    void hold(double id, double n) { hero()->db_item.set(static_cast<std::size_t>(id), n); }
    double held(double id) { return hero()->db_item.num(static_cast<std::size_t>(id)); }
    // Every material of a gun's recipe, as many copies as it lists.
    void hold_recipe(double gun) {
        const std::vector<double> r = get_evo_data(gun);
        // Adds one for each listing on top of what is held: gun 8 lists 38 three times and so
        // gains three. A test that needs exact counts must zero the entries first.
        for (std::size_t k = 3; k < r.size(); ++k) hold(r[k], held(r[k]) + 1);
    }
    // The screen as the event wheel opens it, fully shown.
    ui_evo& open() {
        // Waits up to 60 steps for the fade-in. The check is an EXPECT because a gtest ASSERT
        // cannot be used in a function that returns a value.
        ui_evo* s = eng::instance_create<ui_evo>(0, 0);
        EXPECT_TRUE(g().step_until([&] { return s->image_alpha >= 1; }, 60));
        return *s;
    }
    // Taps where the screen currently keeps button k. 0 closes, 1 opens the gun's card, 2 evolves,
    // 3 forces an evolution, 4 opens the picker, and the materials start at kFirstMaterial. A
    // button that is not offered has a negative x.
    void press(ui_evo& s, int k) {
        g().tap(s.btn_x.num(static_cast<std::size_t>(k)), s.btn_y.num(static_cast<std::size_t>(k)));
    }
    // Shows gun `gun` as the picker's answer does.
    void show(ui_evo& s, double gun) {
        // The screen takes the answer up in its next step, so gunid is not changed before that.
        // The ASSERT leaves only this helper; the calling test goes on.
        s.call_id = 0;
        s.call_c_id = gun;
        g().step();
        ASSERT_EQ(s.gunid, gun);
    }
    // Empty when no notice is up. With several up the last one visited wins, so tests that press
    // repeatedly close the notice between rounds.
    static std::string box() {
        std::string t;
        eng::with<ui_info>([&](ui_info& b) { t = b.text; });
        return t;
    }
    void close_box() {
        eng::with<ui_info>([](ui_info& b) { eng::instance_destroy(b); });
        g().step();
    }
    // Searches the log of the whole run, so a line left by an earlier evolution matches too.
    bool logged(const std::string& part) {
        for (std::size_t k = 0; k < run()->GLOG.size(); ++k)
            if (run()->GLOG.get(k).text().find(part) != std::string::npos) return true;
        return false;
    }
};

// Opening marks a screen as open and moves the camera to type 7; closing has to undo both, or the
// duel would stay held.
TEST_F(EvoScreen, ItOpensOnTheGunInHandAndHoldsTheDuel) {
    global.g_gunid = 7;
    ui_evo& s = open();
    EXPECT_EQ(s.gunid, 7);
    EXPECT_EQ(s.gun_name, "霹雳悍将");
    EXPECT_EQ(s.gun_info, text_get("evo_info", 7));
    EXPECT_EQ(s.spr_gun, get_evo_qq_spr(7));
    EXPECT_EQ(s.evo_cost_str, "X50");
    EXPECT_EQ(s.evo_hard, 1);
    EXPECT_EQ(s.EXEVO, -1) << "no forced evolution for this hero";
    EXPECT_LT(s.btn_x.num(3), 0) << "and no button for it";
    EXPECT_EQ(global.G_UI_ISOPEN, 1);
    EXPECT_EQ(hero()->camara_type, 7);
    // The summary types itself at 0.4 characters a frame, again from the start at each refresh.
    s.user_event(0);
    EXPECT_EQ(s.gun_info_r, "");
    // Ten frames at 0.4 make exactly 4 characters.
    g().step(10);
    EXPECT_EQ(eng::utf8_length(s.gun_info_r), 4u);
    // Enough for 80 characters, far more than any summary's 20.
    g().step(200);
    EXPECT_EQ(s.gun_info_r, s.gun_info);
    g().step();
    EXPECT_TRUE(g().drew_text("武器进化"));
    EXPECT_TRUE(g().drew_text("霹雳悍将"));
    // Closing fades it out and lets the duel go.
    press(s, 0);
    ASSERT_TRUE(g().step_until([&] { return g().first<ui_evo>() == nullptr; }, 60));
    EXPECT_EQ(global.G_UI_ISOPEN, 0);
    EXPECT_EQ(hero()->camara_type, 3);
}

// Each held copy fills one slot and is then used up. With two of material 38, gun 8's first two
// slots for it are filled and the third stays 0.
TEST_F(EvoScreen, MaterialsAreMatchedCopyByCopyInRecipeOrder) {
    struct Case {
        double gun;
        std::vector<std::pair<double, double>> held;
        std::vector<double> have;
    } cases[] = {
        {8, {{6, 1}, {38, 2}, {48, 3}, {66, 1}, {73, 1}, {77, 1}}, {1, 1, 1, 0, 1, 1, 1, 1, 1, 1}},
        {8, {}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {2, {{41, 1}, {45, 1}}, {1, 1}},
        {20, {{7, 2}, {20, 1}, {35, 1}, {41, 1}}, {1, 1, 0, 1, 1, 1}},
    };
    ui_evo& s = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        // Copies left from the previous row would fill slots this one expects empty.
        for (double id = 0; id <= 100; ++id) hold(id, 0);
        for (auto [id, n] : c.held) hold(id, n);
        show(s, c.gun);
        ASSERT_EQ(s.evo_item_max, c.have.size());
        std::string missing;
        for (std::size_t k = 0; k < c.have.size(); ++k) {
            EXPECT_EQ(s.evo_item_have.num(k), c.have[k]) << "slot " << k;
            // One name per empty slot, so a material short by three copies is named three times.
            if (c.have[k] == 0) missing += "[" + s_get_str(13, get_evo_data(c.gun, 3 + k)) + "]";
            EXPECT_EQ(s.evo_item_name.get(k).text(), s_get_str(13, get_evo_data(c.gun, 3 + k)));
        }
        EXPECT_EQ(s.evo_fail, missing.empty() ? 0 : 1);
        EXPECT_EQ(s.evo_fail_str, missing);
        // Material buttons stand on screen for each slot and nowhere else.
        for (int k = ui_evo::kFirstMaterial; k < ui_evo::kButtons; ++k)
            EXPECT_EQ(s.btn_x.num(static_cast<std::size_t>(k)) > 0, k - ui_evo::kFirstMaterial < static_cast<int>(c.have.size())) << k;
    }
    // Long names break after their fourth character.
    for (std::size_t k = 0; k < static_cast<std::size_t>(s.evo_item_max); ++k) {
        // The screen still shows the last row's gun, 20, so these are its materials.
        const std::string name = s.evo_item_name.get(k).text();
        const std::string shown = s.evo_item_name_show.get(k).text();
        if (eng::utf8_length(name) <= 4) EXPECT_EQ(shown, name);
        else EXPECT_EQ(shown, eng::utf8_substr(name, 0, 4) + "\n" + eng::utf8_substr(name, 4, 14));
    }
}

// Gun 2 needs 41 and 45 and costs 50 stars. Materials are judged before stars, so with both short
// the notice speaks of materials only, and 49 stars is the refusal just below the price.
TEST_F(EvoScreen, EvolvingRefusesWithoutMaterialsOrStarsAndChangesNothing) {
    struct Case {
        const char* what;
        bool materials;
        double stars;
        std::string notice;
    } cases[] = {
        {"materials short", false, 500, "材料不足无法进化#还需要以下宝物:#"},
        {"both short: only the materials", false, 0, "材料不足无法进化#还需要以下宝物:#"},
        {"stars short", true, 49, "当前拾取的星星:[49]#需要消耗[50]才能进化"},
    };
    global.g_gunid = 2;
    ui_evo& s = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only 41 varies. 45 is always held, so the notice must name 41 alone, and 45's count
        // shows that a refusal takes nothing.
        hold(41, c.materials ? 1 : 0);
        hold(45, 1);
        set_v2s(10, c.stars);
        s.user_event(0);
        press(s, 2);
        // rfind from position 0 tests for a prefix, because the missing names follow the fixed
        // text.
        EXPECT_EQ(box().rfind(c.notice, 0), 0u) << box();
        if (!c.materials) {
            EXPECT_EQ(box(), c.notice + "[" + s_get_str(13, 41) + "]");
        }
        EXPECT_EQ(get_gunevo(2), 0);
        EXPECT_EQ(get_v2s(10), c.stars);
        EXPECT_EQ(held(45), 1);
        close_box();
    }
}

// Gun 7 costs 50 of the 80 stars and one each of 10 and 41. It was only picked from the list, so
// the evolution also has to replace gun 1 in the hand.
TEST_F(EvoScreen, AnEvolutionPaysStarsAndMaterialsAndPutsTheGunInHand) {
    global.g_gunid = 1;
    ui_evo& s = open();
    show(s, 7);   // picked from the list while gun 1 is in hand
    hold_recipe(7);
    set_v2s(10, 80);
    s.user_event(0);
    press(s, 2);
    EXPECT_EQ(box(), "");
    EXPECT_EQ(get_gunevo(7), 1);
    EXPECT_EQ(get_v2s(10), 30);
    EXPECT_EQ(held(10), 0);
    EXPECT_EQ(held(41), 0);
    EXPECT_EQ(global.g_gunid, 7);
    // The slot in hand is 1 when gun_no is 1 and 0 otherwise.
    EXPECT_EQ(hero()->com_gun.num(hero()->gun_no == 1 ? 1 : 0), 7) << "in the carried slot in hand";
    EXPECT_EQ(s.can_evo, 1);
    EXPECT_TRUE(logged("武器进化:[" + s_get_str(10, 7) + "] 进化成 [霹雳悍将]"));
    g().step();
    EXPECT_TRUE(g().drew_text("已进化"));
    // An evolved gun's button does nothing, not even a notice.
    set_v2s(10, 500);
    // Stars and materials are both plentiful here, so only the evolved state can stop the press.
    hold_recipe(7);
    press(s, 2);
    EXPECT_EQ(box(), "");
    EXPECT_EQ(get_v2s(10), 500);
    EXPECT_EQ(held(41), 1);
    // The screen stays for another gun.
    EXPECT_NE(g().first<ui_evo>(), nullptr);
}

// The gun itself is never marked evolved, so the same evolution can be repeated: each round adds
// one treasure 93 and takes a full recipe and 80 stars.
TEST_F(EvoScreen, ATreasureFormGunAddsItsTreasureEachTimeAndStaysUnevolved) {
    global.g_gunid = 15;
    ui_evo& s = open();
    set_v2s(10, 1000);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        // The previous round used up the materials, so they are supplied again.
        hold_recipe(15);
        s.user_event(0);
        ASSERT_EQ(s.evo_fail, 0);
        press(s, 2);
        close_box();
        EXPECT_EQ(held(93), round);
        EXPECT_EQ(get_gunevo(15), 0);
        EXPECT_EQ(s.can_evo, 0);
        EXPECT_EQ(s.no_gun, 0);
        EXPECT_EQ(global.g_gunid, 15);
        EXPECT_EQ(s.evo_fail, 1) << "its materials are gone again";
    }
    EXPECT_EQ(get_v2s(10), 1000 - 2 * 80);
    g().step();
    EXPECT_TRUE(g().drew_text("进化"));
}

// The price in points is the gun's difficulty, and the cap must reach that difficulty as well. Gun
// 20 needs 3: two points are too few, three points under a cap of 2 are refused, and four points
// under a cap of 5 leave 1. The recipe is never put in the bag.
TEST_F(EvoScreen, ForcedEvolutionSpendsPointsUpToTheCap) {
    global.g_mode = 9;   // practice opens it with its own cap
    set_v2s(123, 4);
    global.g_gunid = 20;   // difficulty 3
    ui_evo& s = open();
    EXPECT_EQ(s.exevo_max, 5);
    EXPECT_EQ(s.EXEVO, 4);
    EXPECT_EQ(s.evo_cost_str, "X0");
    EXPECT_GT(s.btn_x.num(3), 0);
    struct Case {
        double gun, points, cap;
        std::string notice;
        double evolved, left;
    } cases[] = {
        {20, 2, 5, "当前进化点数为[2]#进化该武器需要[3]", 0, 2},
        {20, 3, 2, "当前最高进化难度为[2]#击杀领主后上限+1#街机模式杀敌100上限+1", 0, 3},
        {20, 4, 5, "", 1, 1},
        {20, 9, 5, "该武器已经进化了", 1, 9},
        {7, 1, 0, "当前最高进化难度为[0]#击杀领主后上限+1#街机模式杀敌100上限+1", 0, 1},
    };
    // The rows share one run, so their order counts: the third evolves gun 20 and the fourth needs
    // it evolved.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice);
        show(s, c.gun);
        set_v2s(123, c.points);
        // The cap written here outlives the refresh, as the notices quoting 2 and 0 show.
        s.exevo_max = c.cap;
        s.user_event(0);
        set_v2s(10, 0);
        press(s, 3);
        EXPECT_EQ(box(), c.notice);
        EXPECT_EQ(get_gunevo(c.gun), c.evolved);
        EXPECT_EQ(get_v2s(123), c.left);
        close_box();
    }
    EXPECT_EQ(get_v2s(10), 0) << "no stars are spent";
}

TEST_F(EvoScreen, ThePetCutsThePriceKeepsMaterialsAndPaysTheRewards) {
    slots({{57, 99}, {56, 99}, {59, 99}});
    const double cut = spelf_do(57);
    ASSERT_GT(cut, 0);
    ASSERT_GT(spelf_do(56), 0);
    global.g_gunid = 24;   // price 150
    ui_evo& s = open();
    // The cut is a percentage and the result is rounded down; a cut of 40 would turn 150 into 90.
    const double price = std::floor(150 * (100 - cut) / 100);
    EXPECT_EQ(s.evo_cost, price);
    EXPECT_EQ(s.evo_cost_str, "X" + eng::num_to_text(price));
    // Each material rolls on its own: what stays in the bag is what the log says was kept.
    int kept = 0, rounds = 0;
    // Keeping is left to chance, so evolutions are repeated until one material is kept, at most
    // twelve times, and a single unlucky round does not fail the test.
    for (; rounds < 12 && kept == 0; ++rounds) {
        // An evolved gun's button does nothing, so the mark is taken back for the next round.
        run()->gunevo.set(24, 0);
        const std::vector<double> recipe = get_evo_data(24);
        // hold_recipe adds to what is there, so the entries are emptied first to start from
        // exactly one recipe.
        for (std::size_t k = 3; k < recipe.size(); ++k) hold(recipe[k], 0);
        hold_recipe(24);
        set_v2s(10, price);
        // Remembers where the log ends, so that only this round's keeps are counted.
        const std::size_t lines = run()->GLOG.size();
        s.user_event(0);
        press(s, 2);
        ASSERT_EQ(get_gunevo(24), 1);
        EXPECT_EQ(get_v2s(10), 0) << "the cut price is the price paid";
        int logged_keeps = 0;
        for (std::size_t k = lines; k < run()->GLOG.size(); ++k)
            logged_keeps += run()->GLOG.get(k).text().find("循环利用:[") != std::string::npos ? 1 : 0;
        int still_held = 0;
        for (std::size_t k = 3; k < recipe.size(); ++k) {
            still_held += static_cast<int>(held(recipe[k]));
            // Zeroed once read, because a material listed twice comes round again and its copies
            // would be counted double.
            hold(recipe[k], 0);
        }
        EXPECT_EQ(still_held, logged_keeps);
        kept += logged_keeps;
    }
    EXPECT_GT(kept, 0) << "a keep chance above zero keeps something in twelve evolutions of eight";
    EXPECT_TRUE(logged("进化祝福:"));
}

// Every evolution of gun 7 counts, though it is the same gun each time, and the count is not held
// at fifteen: the sixteenth makes it 16.
TEST_F(EvoScreen, TheFifteenthEvolutionOfHeroElevenCompletesItsBadgeStep) {
    global.g_mode = 9;
    global.g_hero = 11;
    ui_evo& s = open();
    for (int k = 1; k <= 16; ++k) {
        run()->gunevo.set(7, 0);
        show(s, 7);
        // Gun 7 has difficulty 1, so this single point pays for exactly one forced evolution.
        set_v2s(123, 1);
        s.user_event(0);
        press(s, 3);
        EXPECT_EQ(run()->ac_flag_count.num(38), k);
    }
}

TEST_F(EvoScreen, HeroElevensTalentsOpenForcedEvolutionAndGrowWithEachOne) {
    global.g_hero = 11;
    hero()->ability.set(4, 2);   // guard: damage cut grows by a x difficulty
    hero()->ability.set(5, 3);   // power: attack grows by 1 to b x difficulty
    hero()->ability.set(6, 1);   // forced evolution
    set_v2s(12, 299);            // stage base: cap 2
    set_v2s(123, 5);
    global.g_gunid = 7;          // difficulty 1
    // Talents, stage and points are set beforehand because the screen already shows its cap and
    // points once open.
    ui_evo& s = open();
    EXPECT_EQ(s.exevo_max, 2);
    EXPECT_EQ(s.EXEVO, 5);
    EXPECT_GT(s.btn_x.num(3), 0);
    EXPECT_EQ(s.evo_cost_str, "X50") << "outside practice the stars still count";
    const double def = hero()->evo_def;
    press(s, 3);
    EXPECT_EQ(get_gunevo(7), 1);
    EXPECT_EQ(get_v2s(123), 4);
    EXPECT_EQ(s.EXEVO, 4) << "the refresh shows the points left";
    // Talent level 2 times difficulty 1.
    EXPECT_EQ(hero()->evo_def, def + 2);
    EXPECT_TRUE(logged("进化守护发动:当前拥有["));
    // The attack gained is drawn from a range, so the log line is checked and not an amount.
    EXPECT_TRUE(logged("进化之力发动:提升了["));
    EXPECT_EQ(run()->ac_flag_count.num(38), 1);
    // Without the talent the screen offers no forced evolution at all.
    eng::instance_destroy(s);
    // The first screen was opened with the talent, so it is destroyed and a new one opened without
    // it.
    hero()->ability.set(6, 0);
    ui_evo& plain = open();
    EXPECT_EQ(plain.EXEVO, -1);
    EXPECT_LT(plain.btn_x.num(3), 0);
}

TEST_F(EvoScreen, TheGunKeyStillSwapsGunsAndTheScreenFollowsTheGunInHand) {
    // Puts gun 20 in the slot that is not in hand, the one the key swaps to.
    hero()->com_gun.set(hero()->gun_no == 1 ? 0 : 1, 20);
    global.g_guide = -1;
    const double before = global.g_gunid;
    ui_evo& s = open();
    ASSERT_EQ(s.gunid, before);
    const sys_ALL* app = eng::first<sys_ALL>();
    const bool skill_left = app && app->control_mode2 == 0;
    const double size = app ? app->btn_size1 : 1;
    // The key lies in a bottom corner and moves with the player's settings: at size 1 it is at
    // 635, 1235 when control_mode2 is 0, and at 85, 1235 otherwise. Without a sys_ALL the second
    // place at size 1 is used.
    g().tap(skill_left ? 720 - 85 * size : 85 * size, 1280 - 45 * size);
    EXPECT_EQ(global.g_gunid, 20);
    EXPECT_EQ(s.gunid, 20);
    EXPECT_EQ(s.gun_name, text_get("evo_name", 20));
    EXPECT_NE(g().first<ui_evo>(), nullptr) << "the key press is not one of the screen's buttons";
}

TEST_F(EvoScreen, TheDetailButtonsOpenTheirCardsAndThePickerShowsAnotherGun) {
    global.g_gunid = 2;
    ui_evo& s = open();
    press(s, 1);
    ui_qqinfo* card = g().first<ui_qqinfo>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->gunid, 2);
    EXPECT_EQ(card->evo, 1);
    EXPECT_EQ(card->spr_gun, s.spr_gun);
    // The card holds the screen's input while it is up.
    press(s, 4);
    EXPECT_EQ(g().first<ui_flag>(), nullptr);
    eng::instance_destroy(*card);
    g().step();
    // The second material slot, which for gun 2 is material 45.
    press(s, ui_evo::kFirstMaterial + 1);
    ui_3dinfo* item = g().first<ui_3dinfo>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->type, 45);
    EXPECT_EQ(item->isitem, 1);
    eng::instance_destroy(*item);
    g().step();
    press(s, 4);
    ui_flag* picker = g().first<ui_flag>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->type, 4);
    EXPECT_EQ(picker->sp_type, 1);
    // The picker must know which screen to answer; the 0 below is the same call_id that show()
    // writes in the picker's place.
    EXPECT_EQ(picker->myid, s.id());
    EXPECT_EQ(picker->my_back_id, 0);
    eng::instance_destroy(*picker);
    show(s, 33);
    EXPECT_EQ(s.gun_name, "无畏屠戮");
    // Back at -1 the answer counts as taken. A rejected answer must be taken as well, or it would
    // be looked at again in every step.
    EXPECT_EQ(s.call_id, -1);
    // A cancelled picker answers nothing, and an answer that is no gun is dropped.
    for (double junk : {-1.0, 0.0, 57.0, 12.5}) {
        s.call_id = 0;
        s.call_c_id = junk;
        g().step();
        EXPECT_EQ(s.gunid, 33) << junk;
        EXPECT_EQ(s.call_id, -1);
    }
    // A screen left on no gun evolves nothing, whatever it is given.
    s.gunid = 0;
    s.user_event(0);
    // Stars and points are both ample, so only the missing gun can hold the evolution back.
    set_v2s(10, 1000);
    set_v2s(123, 50);
    press(s, 2);
    EXPECT_EQ(run()->gunevo.num(0), 0);
    EXPECT_EQ(get_v2s(10), 1000);
}

// Gun 8 with part of its recipe shows both kinds of slot: 6, two of three 38, three 48 and 73 fill
// seven of ten, and 66 and 77 are absent.
TEST_F(EvoScreen, TheScreenAsAPlayerSeesIt) {
    global.g_mode = 9;
    set_v2s(123, 10);
    global.g_gunid = 8;
    hold(6, 1);
    hold(38, 2);
    hold(48, 3);
    hold(73, 1);
    ui_evo& s = open();
    show(s, 8);
    // Time for 48 characters, so the summary is fully typed in the picture.
    g().step(120);
    eng::Image img = g().shot_frame();
    ASSERT_EQ(img.w, 720);
    EXPECT_TRUE(eng::image_save_png(img, shot_path("evolution_screen.png")));
    show(s, 42);
    g().step(120);
    eng::Image gun = g().shot_frame();
    EXPECT_TRUE(eng::image_save_png(gun, shot_path("evolution_screen_gun.png")));
    // The plate is dark away from its content, framed in the evolution colour.
    const eng::Rgba p = img.at(45, 810);
    EXPECT_LT(p.r + p.g + p.b, 200);
}

}  // namespace
}  // namespace game::testing
