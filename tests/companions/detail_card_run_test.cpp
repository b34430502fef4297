// The detail card in a run: recycling treasures and elves from the bag over a floor shop,
// destroying treasure 80 from the pause menu's bag, live lines of pet-skill cards, the boxes
// that hold its input, and screenshots of the boss and elf faces opened from the run's screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "bosses/scaling.h"
#include "core/heroes.h"
#include "companions/pet_skills.h"
#include "core/ui_3dinfo.h"
#include "core/digit_string.h"
#include "core/run_values.h"
#include "core/markup.h"
#include "core/str_catalogue.h"
#include "effects/ui_bg_star.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "equipment/elf_items.h"
#include "equipment/goods.h"
#include "equipment/items.h"
#include "growth/awakening.h"
#include "growth/awakening_run.h"
#include "guide/obj_sp_dialog.h"
#include "core/run_log.h"
#include "run/ui_glog.h"
#include "tests/equipment/bag_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

// Opens the card in two ways, by holding a bag icon or by creating it directly; both return only
// after it has faded in, because the tests tap it at once.
class DetailCardRun : public BagTest {
protected:
    ui_3dinfo* card() { return g().first<ui_3dinfo>(); }
    // The card is looked up again on every step, so this also works when it does not exist yet.
    // Gives up after 40 steps.
    bool shown() {
        return g().step_until([&] { return card() && card()->image_alpha >= 1; }, 40);
    }
    // Holds an icon until its card opens and waits until the card takes taps.
    ui_3dinfo* long_press(const ui_item& it) {
        // The press has to last to count as a hold; letting go at once would be a plain tap on the
        // icon.
        g().press(where(it));
        g().step(21);
        g().release();
        EXPECT_TRUE(shown());
        return card();
    }
    // Reads the button's centre from the card's own lists, so the tap follows the layout. A card
    // must be open.
    void tap_card_button(int k) {
        g().tap(card()->btn_x.num(static_cast<std::size_t>(k)), card()->btn_y.num(static_cast<std::size_t>(k)));
    }
    // Fills in by hand the fields that tell the card what it shows: type is the id, and either
    // iself or isitem says whether that id names an elf or a treasure.
    ui_3dinfo* open(double type, bool elf) {
        ui_3dinfo* c = eng::instance_create<ui_3dinfo>(0, 0);
        c->type = type;
        if (elf) c->iself = 1;
        else c->isitem = 1;
        // With 1 the card's button recycles; the pause bag's card for treasure 80 carries 8
        // instead and its button destroys.
        c->_delete = 1;
        c->depth = -10008;
        EXPECT_TRUE(shown());
        return c;
    }
};

TEST_F(DetailCardRun, RecyclingATreasureFromTheShopsBagPaysAFifthOfItsPrice) {
    struct Case {
        double id, held;
        bool from_icon;   // held on its bag icon, or opened as the icon opens it
    };
    start_duel(0);
    hold(74, 1);
    open_over_shop();
    // Treasure 74 was held before the bag opened, so it has an icon to press. Treasure 3 is only
    // given here, with the bag already open, so its card is created directly.
    for (const Case& c : {Case{74, 1, true}, Case{3, 2, false}}) {
        SCOPED_TRACE(c.id);
        hold(c.id, c.held);
        ui_3dinfo* k = nullptr;
        if (c.from_icon) {
            ASSERT_FALSE(icons(c.id).empty());
            k = long_press(*icons(c.id)[0]);
        } else {
            k = open(c.id, false);
        }
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->btn_text.get(0).text(), "回收");
        // The fifth is rounded down: the 777 expected for treasure 74 means a price from 3885 up
        // to, but not including, 3890.
        const double gold = std::floor(s_getcost(8, c.id).num() / 5);
        if (c.id == 74) {
            EXPECT_EQ(gold, 777);
        }
        const double before = get_v2s(5);
        tap_card_button(0);
        ui_info* box = last_box();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text, "是否回收宝物？#(可以获得[" + eng::num_to_text(gold) + "]金币)");
        // Answer 0 confirms the box and answer 1 cancels it.
        answer_box(0);
        ASSERT_TRUE(g().step_until([&] { return !g().exists<ui_3dinfo>(); }, 30));
        // One recycle takes a single piece: treasure 74 goes from 1 to 0, treasure 3 from 2 to 1.
        EXPECT_EQ(s_item_num(c.id), c.held - 1);
        EXPECT_EQ(get_v2s(5), before + gold);
    }
}

TEST_F(DetailCardRun, CancellingTheRecycleLeavesTheCardAndTheTreasure) {
    start_duel(0);
    hold(3, 1);
    open_over_shop();
    long_press(*icons(3)[0]);
    tap_card_button(0);
    answer_box(1);
    // A few steps pass so that a card wrongly set to close would be gone by the check.
    g().step(3);
    EXPECT_TRUE(g().exists<ui_3dinfo>());
    EXPECT_EQ(card()->pp, 0);
    EXPECT_EQ(s_item_num(3), 1);
    // The answer is spent: both callback fields are back at "none".
    EXPECT_EQ(card()->call_id, -1);
    EXPECT_EQ(card()->call_c_id, -1);
}

// The recycle button sits at the bottom centre; a recycle that heals hero 7 shows the new
// health in the bag's hero summary on the next step.
TEST_F(DetailCardRun, ARecycleFromTheBagRefreshesItsHeroSummary) {
    // The hero goes into the save before the duel starts, because the run start reads it from
    // there.
    SC_INI_W(kSaveSection, "g_hero", 7);
    start_duel(0);
    ASSERT_EQ(global.g_hero, 7);
    hero()->ability.set(7, 10);
    run()->php_max = 100;
    // Half health leaves room for the heal to show; at 100 of 100 it could be lost against the
    // maximum.
    set_v2s(2, 50);
    hold(3, 1);
    open_over_shop();
    // rfind from position 0 can only match at the very start, so this checks how the summary
    // begins and ignores what follows.
    ASSERT_EQ(bag()->txt.get(3).text().rfind("生命50/100", 0), 0u) << bag()->txt.get(3).text();
    ui_3dinfo* k = long_press(*icons(3)[0]);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->btn_x.num(0), 360);
    EXPECT_EQ(k->btn_y.num(0), 1150);
    EXPECT_EQ(k->btn_area.num(0), 60);
    // Tapped at the literal position, not through tap_card_button, so the button must really
    // answer there.
    g().tap(360, 1150);
    answer_box(0);
    ASSERT_TRUE(g().step_until([&] { return !g().exists<ui_3dinfo>(); }, 30));
    g().step(2);
    ASSERT_GT(get_v2s(2), 50) << "hero 7 is healed by each recycle";
    // The expected text is built from the health the run now has, so the size of the heal is left
    // open; only a rise above 50 is required.
    const std::string now = "生命" + eng::num_to_text(get_v2s(2)) + "/100";
    EXPECT_EQ(bag()->txt.get(3).text().rfind(now, 0), 0u) << bag()->txt.get(3).text();
}

TEST_F(DetailCardRun, RecyclingAnElfPaysStarGlowOnlyWhileOneIsHeld) {
    start_duel(0);
    shop_probe* shop = open_over_shop();
    struct Case {
        double held;
        double glow_gain;
    };
    // With none held the box still opens and names the same price, but confirming it pays nothing.
    for (const Case& c : {Case{2, elf_delete(5)}, Case{0, 0}}) {
        SCOPED_TRACE(c.held);
        // The elves are a string of counts by id: this writes the held count into place 5.
        run()->elf = set_str_i(run()->elf, c.held, 5);
        const double glow = get_v2s(v2s_star_glow);
        // Emptied so that an event found later can only come from this recycle.
        shop->events.clear();
        open(5, true);
        tap_card_button(0);
        ui_info* box = last_box();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text, "是否回收1个精灵？#(可以获得[" + eng::num_to_text(elf_delete(5)) + "]星辉)");
        answer_box(0);
        ASSERT_TRUE(g().step_until([&] { return !g().exists<ui_3dinfo>(); }, 30));
        // Two held become one; with none held the max keeps the expected count at 0, not -1.
        EXPECT_EQ(get_str_i(run()->elf, 5), std::max(0.0, c.held - 1));
        EXPECT_EQ(get_v2s(v2s_star_glow), glow + c.glow_gain);
        EXPECT_EQ(shop->events.empty(), c.held == 0);
        if (c.held > 0) {
            // Despite its name, elf_num shows the star glow total, not a number of elves.
            EXPECT_EQ(bag()->elf_num, "X " + eng::num_to_text(glow + c.glow_gain));
        }
    }
}

TEST_F(DetailCardRun, TreasureEightyFromThePauseBagIsDestroyedAndSoldOnceTheRunGoesOn) {
    start_duel(0);
    hold(80, 2);
    open_from_pause();
    ui_3dinfo* k = long_press(*icons(80)[0]);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->_delete, 8);
    EXPECT_EQ(k->btn_text.get(0).text(), "销毁");
    EXPECT_GT(k->btn_x.num(0), 0);
    const double gold = get_v2s(5);
    tap_card_button(0);
    answer_box(0);
    ASSERT_TRUE(g().step_until([&] { return !g().exists<ui_3dinfo>(); }, 30));
    // The destroy closes the bag along with the card, since the sale needs the pause to end.
    EXPECT_FALSE(g().exists<ui_bag>());
    ASSERT_TRUE(g().step_until([&] { return s_item_num(80) == 0; }, 60));
    // Both pieces are sold by the one answer, each rounded down on its own: at a price of 150 that
    // is 2 * 30 = 60.
    EXPECT_EQ(get_v2s(5), gold + 2 * std::floor(s_getcost(8, 80).num() / 5));
}

// The pause's bag destroys treasure 80 and leaves the sale to the running game: once the pause
// has let go, every piece held sells for a fifth of its price of 150, 30 gold, raised by the
// imprint of awakened outfit 13 (5 points of 5 %: 25 %, 7 gold more a piece).
TEST_F(DetailCardRun, TreasureEightySellsEveryPieceOnceThePauseEndsWithTheRecyclingImprint) {
    struct Case {
        const char* what;
        double held;
        bool imprint;
        double gold;
    };
    // The imprint's share is rounded down per piece: 25 % of 30 is 7.5, so 7, and three pieces
    // bring 3 * 37 = 111. Rounding the total instead would give 112.
    const Case cases[] = {{"two pieces", 2, false, 60}, {"three pieces, imprint 13", 3, true, 3 * 37}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new run, so that the gold and the imprint of one do not reach the next.
        TearDown();
        SetUp();
        start_duel(0);
        if (c.imprint) {
            run()->ako_on = 1;
            run()->sys_awake_alv.set(13, eng::GArray{0, 0, 0, 5});
            // Outfit 13 is worn only for the ako_do call and taken off right after it, before the
            // treasures are given.
            hero()->head_id = hero()->body_id = 13;
            ako_do(13);
            hero()->head_id = hero()->body_id = 0;
            hold(63, 1);   // the imprint treasure
            // Brings the run back to normal speed with no dialog open, so that the pause opens
            // over a game in play.
            global.GAME_SPEED = 1;
            hero()->supertime = 0;
            g().world().destroy_all<obj_sp_dialog>();
            g().step();
        }
        hold(80, c.held);
        open_from_pause();
        ui_3dinfo* k = long_press(*icons(80)[0]);
        ASSERT_NE(k, nullptr);
        // Read after the awakening setup, so only the sale counts in the difference.
        const double gold = get_v2s(5);
        tap_card_button(0);
        answer_box(0);
        ASSERT_TRUE(g().step_until([&] { return s_item_num(80) == 0; }, 60));
        EXPECT_EQ(run()->back_event_state, 0);
        EXPECT_EQ(get_v2s(5) - gold, c.gold);
        EXPECT_FALSE(g().exists<ui_bag>());
    }
}

TEST_F(DetailCardRun, InARunAnyMessageBoxHoldsTheCardsInput) {
    start_duel(0);
    hold(3, 1);
    open_over_shop();
    long_press(*icons(3)[0]);
    ui_info* other = s_call_info(0, "别的提示");
    // The box gets time to come up first; the tap then lands mid-screen, where it would close the
    // card if no box were open.
    g().step(20);
    g().tap(360, 640);
    g().step(12);
    EXPECT_TRUE(g().exists<ui_3dinfo>());
    eng::instance_destroy(*other);
    // One step without the box lets the card take input again before the same tap is repeated.
    g().step();
    g().tap(360, 640);
    EXPECT_TRUE(g().step_until([&] { return !g().exists<ui_3dinfo>(); }, 20));
}

TEST_F(DetailCardRun, PetSkillCardsInARunShowTheirLiveNumbers) {
    start_duel(0);
    struct Case {
        double skill, level;
        std::function<void()> set;
        std::string shows;
    };
    // The expected strings are worked out here, before any set runs, so a set must not change what
    // they are computed from. For skill 92 the card shows the need less what is collected: with
    // elf_collect at -1 that is one more than the need.
    const Case cases[] = {
        {14, 40, [&] { run()->bhp_max = 5; }, "当前数值:10"},
        {12, 20, [&] { run()->elf_energy_max = 3; }, "当前可充能次数:3"},
        {92, 20, [&] { run()->elf_collect = -1; },
         "当前还需宝物数量:" + eng::num_to_text(get_elf_spskill_v(92, 20).first + 1)},
        {52, 20, [] {}, "当前伤害限制:" + eng::num_to_text(protect_enemy(-3))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        c.set();
        ui_3dinfo* k = eng::instance_create<ui_3dinfo>(0, 0);
        k->istype = 1;
        k->type = c.skill;
        k->level = c.level;
        k->pre_cc = 0xFFC040;
        ASSERT_TRUE(shown());
        EXPECT_NE(card()->face_text(1).find(c.shows), std::string::npos) << card()->face_text(1);
        // The general wording for the limit must not appear on a card that shows the live number.
        EXPECT_EQ(card()->face_text(1).find("动态伤害限制"), std::string::npos);
        // card() takes the first card it finds, so the old one must go before the next case opens
        // its own.
        g().world().destroy_all<ui_3dinfo>();
        g().world().destroy_all<ui_bg_star>();
        g().step();
    }
}

TEST_F(DetailCardRun, TheBagsHeroButtonShowsTheRunsTalentValues) {
    start_duel(0);
    open_from_pause();
    tap_button(4);
    ASSERT_TRUE(shown());
    EXPECT_EQ(card()->ishero, 2);
    EXPECT_EQ(card()->type, global.g_hero);
    EXPECT_EQ(card()->hero_ability_text, get_hero_ablity_info_game(*card(), global.g_hero, 0));
    // Two empty texts would also be equal, so a line known to belong there is looked for as well.
    EXPECT_NE(card()->hero_ability_text.find("初始攻击"), std::string::npos) << card()->hero_ability_text;
    // The step draws a frame with the open card, which drew_text then searches.
    g().step();
    EXPECT_TRUE(g().drew_text("-英雄天赋详情-"));
}

TEST_F(DetailCardRun, ScreenshotsOfTheBossCardFromTheRunLogAndTheElfCardFromTheBag) {
    start_duel(0);
    // The entry is logged before the pause, so it is there when the log opens.
    add_glog(1, 23);   // an awakened boss
    tap_pause();
    g().step(30);
    g().tap(run()->btn_x.num(9), run()->btn_y.num(9));
    ui_glog* log = g().first<ui_glog>();
    ASSERT_NE(log, nullptr);
    // The log fades in too, and its entry is tapped only once it is fully opaque.
    ASSERT_TRUE(g().step_until([&] { return log->image_alpha >= 1; }, 100));
    g().step();
    g().tap(360, 210);
    ASSERT_TRUE(shown());
    EXPECT_EQ(card()->isboss, 1);
    EXPECT_EQ(card()->type, 23);
    EXPECT_NE(card()->face_text(0).find(s_get_str(5, 23)), std::string::npos);
    g().step(30);
    const eng::Image boss = g().shot_frame();
    EXPECT_TRUE(eng::image_save_png(boss, shot_path("detail_card_boss.png")));
    g().tap(360, 640);
    ASSERT_TRUE(g().step_until([&] { return !g().exists<ui_3dinfo>(); }, 30));
    // The tap closed only the card; the log is removed by hand so that it does not cover the elf's
    // picture.
    eng::instance_destroy(*log);
    g().step(3);

    // The elf as the bag's elf icon opens it, over the paused run.
    ui_3dinfo* elf = open(44, true);
    EXPECT_GT(elf->add_s, 2.6);   // a large elf wears its halo
    g().step(45);
    const eng::Image shot = g().shot_frame();
    EXPECT_TRUE(eng::image_save_png(shot, shot_path("detail_card_elf.png")));
}

}  // namespace
}  // namespace game::testing
