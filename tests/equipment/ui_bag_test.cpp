// The bag in a running game: opened from the pause ring or over the floor shop, its icons in
// both layouts, the tooltip and the long press, the cards its buttons open, recycling and
// closing.
#include <cmath>
#include <algorithm>

#include "achievements/ui_medal_view.h"
#include "core/ui_3dinfo.h"
#include "companions/ui_elf.h"
#include "core/digit_string.h"
#include "core/save_store.h"
#include "engine/util/numtext.h"
#include "equipment/items.h"
#include "tests/equipment/bag_fixture.h"

namespace game::testing {
namespace {

// Plays the bag as a user would, with taps, presses and steps, and checks the icons, cards and
// counts that result. A test starts a duel, puts treasures or elves in place, chooses the layout
// through the saved _sort value and only then opens the bag, from the pause ring or over a shop;
// recycling needs the shop. Buttons go by number, with 0 to close, 7 to choose and confirm
// recycling and 8 to switch the layout. Closing and settling take several steps, so the tests step
// the game before they look again.
double distance(const eng::Instance& a, const eng::Instance& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// ---- opening and closing ---------------------------------------------------------------------

TEST_F(BagTest, ThePauseRingOpensTheBagWithTheCountsKeptForTheSleepingHero) {
    start_duel(0);
    hold(3, 5);
    hold(40, 1);
    open_from_pause();
    ASSERT_NE(bag(), nullptr);
    EXPECT_EQ(hero(), nullptr);   // asleep: the run controller's copy answers
    EXPECT_EQ(bag()->image_alpha, 1);
    EXPECT_EQ(bag()->shop_open, 0);
    EXPECT_EQ(bag()->btn_on.num(7), 0);   // no recycling without a shop
    // In the scattered layout five copies make five icons, each standing for one, so the bag holds
    // 5 + 1 = 6 icons in all.
    EXPECT_EQ(icons(3).size(), 5u);
    EXPECT_EQ(icons(40).size(), 1u);
    EXPECT_EQ(icons().size(), 6u);
    for (const ui_item* it : icons()) EXPECT_EQ(it->mynum, 1);
    EXPECT_TRUE(g().drew_text("装备详情"));
    EXPECT_TRUE(g().drew_text("(点击图标查看详情)\n(长按宝物查看详情)"));
    // A second press on the ring's entry opens no second bag: the ring waits for it.
    g().tap(run()->btn_x.num(5), run()->btn_y.num(5));
    g().step();
    EXPECT_EQ(g().count<ui_bag>(), 1);
}

TEST_F(BagTest, TheCloseButtonAndTheBackKeyFadeTheBagAndItsIconsAway) {
    start_duel(0);
    hold(3, 2);
    // The pause is entered once, outside the loop; both passes open the bag from the ring that
    // stays up.
    tap_pause();
    for (bool by_key : {false, true}) {
        SCOPED_TRACE(by_key);
        // Opened again from the same ring: a closed bag leaves it free.
        g().tap(run()->btn_x.num(5), run()->btn_y.num(5));
        settle_bag();
        // The id is kept because the bag is destroyed at the end of its fade, and a pointer to it
        // would then dangle. Looking the id up also tells this bag from a later one.
        const double id = bag()->id();
        if (by_key) g().tap_key(8);
        else tap_button(0);
        ASSERT_NE(eng::find(id), nullptr);
        // Closing does not remove the bag at once: it and its icons go to pp 9 and fade, and must
        // all be gone within 30 steps.
        EXPECT_EQ(bag()->pp, 9);
        for (const ui_item* it : icons()) EXPECT_EQ(it->pp, 9);
        EXPECT_TRUE(g().step_until([&] { return eng::find(id) == nullptr && icons().empty(); }, 30));
        EXPECT_EQ(global.GAME_STOP, 1);   // the Back key closed the bag, not the pause
    }
}

TEST_F(BagTest, TheBagWorksDuringTheTutorial) {
    start_duel(0);
    // Puts the tutorial at a step in its middle; the bag must still open and its icons must still
    // take taps.
    global.g_guide = 12;
    hold(3, 1);
    open_from_pause();
    ASSERT_NE(bag(), nullptr);
    EXPECT_EQ(icons(3).size(), 1u);
    tap_icon(*icons(3)[0]);
    EXPECT_EQ(icons(3)[0]->click, 1);
}

// ---- layouts -------------------------------------------------------------------------------

TEST_F(BagTest, ScatteredIconsStandForOneCopyAndTheGridForAllOfAKind) {
    start_duel(0);
    hold(3, 5);
    hold(72, 3);
    hold(40, 1);
    struct Case {
        double sort;
        std::size_t icons3, icons72;
        double num3, num72;
    };
    // Scattered, five copies of id 3 make five icons, while three star tickets share one icon that
    // counts as 1. In the grid each kind has a single icon carrying its full count, 5 and 3.
    for (const Case& c : {Case{0, 5, 1, 1, 1}, Case{1, 1, 1, 5, 3}}) {
        SCOPED_TRACE(c.sort);
        // Written before the bag opens, because the bag takes its layout from this saved value.
        SC_INI_W("game_db", "_sort", c.sort);
        open_from_pause();
        EXPECT_EQ(bag()->sort_flag, c.sort);
        ASSERT_EQ(icons(3).size(), c.icons3);
        ASSERT_EQ(icons(72).size(), c.icons72);
        EXPECT_EQ(icons(3)[0]->mynum, c.num3);
        EXPECT_EQ(icons(72)[0]->mynum, c.num72);
        tap_button(0);
        // Gives the fade time to finish, so that the next pass does not find the old bag and its
        // icons.
        g().step(30);
        ASSERT_EQ(bag(), nullptr);
    }
}

TEST_F(BagTest, TheGridPlacesKindsInReadingOrderNineToARow) {
    start_duel(0);
    // Id 8 is missing on purpose: id 9 moves up into the eighth place, which shows that a kind not
    // held leaves no gap.
    const double held[] = {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12};
    for (double id : held) hold(id, 1);
    SC_INI_W("game_db", "_sort", 1);
    open_from_pause();
    const DesignMap m = DesignMap::now();
    for (std::size_t k = 0; k < std::size(held); ++k) {
        SCOPED_TRACE(held[k]);
        ASSERT_EQ(icons(held[k]).size(), 1u);
        const ui_item& it = *icons(held[k])[0];
        // Nine columns 72 apart and rows 60 apart, in design units that the map turns into room
        // units. Id 10 is at index 8 and lands at x 645, y 200; id 11 at index 9 starts the next
        // row at x 69, y 260. The row uses whole-number division of k by 9.
        EXPECT_NEAR(it.x, m.room_x(69 + 72 * static_cast<double>(k % 9)), 1e-6);
        EXPECT_NEAR(it.y, m.room_y(200 + 60 * static_cast<double>(k / 9)), 1e-6);
    }
}

TEST_F(BagTest, TheLayoutButtonRebuildsTheIconsAndRemembersTheChoice) {
    start_duel(0);
    hold(3, 4);
    open_from_pause();
    ASSERT_EQ(icons(3).size(), 4u);
    tap_button(8);
    EXPECT_EQ(bag()->sort_flag, 1);
    // The fallback given to the read is the opposite of the expected value, here and at the end of
    // the test, so a choice that was never saved fails instead of passing by default.
    EXPECT_EQ(SC_INI_R("game_db", "_sort", 0), 1);
    // The icons are rebuilt over the next steps, so they are not looked at right after the tap.
    g().step(3);
    ASSERT_EQ(icons(3).size(), 1u);
    EXPECT_EQ(icons(3)[0]->mynum, 4);
    EXPECT_TRUE(g().drew_text("自由排列"));
    tap_button(8);
    g().step(3);
    EXPECT_EQ(icons(3).size(), 4u);
    EXPECT_EQ(SC_INI_R("game_db", "_sort", 1), 0);
}

TEST_F(BagTest, SettlingPushesIconsApartByHalfTheDistanceForTheSameKind) {
    start_duel(0);
    hold(3, 2);
    hold(5, 1);
    tap_pause();
    // Opens the bag by hand instead of through the usual helper, because the icons have to be
    // caught before they have settled.
    g().tap(run()->btn_x.num(5), run()->btn_y.num(5));
    // Lay the icons out, then pile them on one point before they settle.
    ASSERT_TRUE(g().step_until([&] { return icons().size() == 3; }, 20));
    for (ui_item* it : icons()) {
        it->x = 300;
        it->y = 500;
    }
    g().step(12);
    const std::vector<ui_item*> same = icons(3);
    const ui_item* other = icons(5)[0];
    ASSERT_EQ(same.size(), 2u);
    // Icons of different kinds end at least 81 apart, icons of the same kind at least half of
    // that, 40.5.
    EXPECT_GE(distance(*same[0], *same[1]), 40.5);
    EXPECT_GE(distance(*same[0], *other), 81);
    EXPECT_GE(distance(*same[1], *other), 81);
    // Settled icons rest: no more pushing.
    const double x = other->x;
    g().step(5);
    // An exact comparison is right here, since an icon at rest must not move at all.
    EXPECT_EQ(other->x, x);
}

// ---- tooltip and long press ------------------------------------------------------------------

TEST_F(BagTest, APressShowsOneTooltipAndAPressElsewhereHidesIt) {
    start_duel(0);
    hold(3, 1);
    hold(4, 1);
    // The grid gives the two icons fixed places of their own, so that a tap on one cannot land on
    // the other as well.
    SC_INI_W("game_db", "_sort", 1);
    open_from_pause();
    ui_item& a = *icons(3)[0];
    ui_item& b = *icons(4)[0];
    tap_icon(a);
    EXPECT_EQ(a.click, 1);
    EXPECT_EQ(b.click, 0);
    EXPECT_EQ(global.g_item_show, -1);   // reset by the release
    // The tooltip needs some steps before its text is drawn, so click is checked first and the
    // text afterwards.
    g().step(12);
    EXPECT_TRUE(g().drew_text(s_get_str(13, 3)));
    tap_icon(b);
    EXPECT_EQ(a.click, 0);
    EXPECT_EQ(b.click, 1);
    g().tap(360, 700);   // nothing there
    EXPECT_EQ(b.click, 0);
}

TEST_F(BagTest, OverlappingIconsShowOneTooltipButBothToggleWhileChoosing) {
    start_duel(0);
    hold(3, 1);
    hold(4, 1);
    SC_INI_W("game_db", "_sort", 1);
    open_over_shop();
    ui_item& a = *icons(3)[0];
    ui_item& b = *icons(4)[0];
    // Moves the second icon exactly onto the first, so one tap hits both.
    b.x = a.x;
    b.y = a.y;
    tap_icon(a);
    // The sum is checked because either of the two may win the tap; what matters is that only one
    // does.
    EXPECT_EQ(a.click + b.click, 1);
    tap_button(7);   // choose what to recycle
    ASSERT_EQ(bag()->recycle_state, 1);
    // In choosing mode each icon under the finger switches its own mark, so both are taken by the
    // first tap and both released by the second.
    tap_icon(a);
    EXPECT_EQ(a.select_me, 1);
    EXPECT_EQ(b.select_me, 1);
    tap_icon(a);
    EXPECT_EQ(a.select_me, 0);
    EXPECT_EQ(b.select_me, 0);
}

TEST_F(BagTest, HoldingAnIconOpensItsCardOnTheTwentiethStep) {
    start_duel(0);
    hold(3, 1);
    hold(4, 1);
    SC_INI_W("game_db", "_sort", 1);
    open_from_pause();
    const ui_item& it = *icons(3)[0];
    // 19 steps and a release: nothing.
    g().press(where(it));
    // The first of these steps takes the press itself, which leaves 19 held steps, one short of
    // what the card needs.
    g().step(20);
    EXPECT_FALSE(g().exists<ui_3dinfo>());
    g().release();
    g().step();
    EXPECT_FALSE(g().exists<ui_3dinfo>());
    // Sliding off the icon restarts the count.
    g().press(where(it));
    g().step(15);
    g().move(design(where(it).x, where(it).y + 200));
    g().step();
    g().move(where(it));
    // 15 steps before the slide and 10 after it would be enough for a card if they were added up,
    // so its absence shows that the count began again.
    g().step(10);
    EXPECT_FALSE(g().exists<ui_3dinfo>());
    g().release();
    g().step();
    // The press step and 20 held steps.
    g().press(where(it));
    g().step(20);
    EXPECT_FALSE(g().exists<ui_3dinfo>());
    g().step();
    ASSERT_EQ(g().count<ui_3dinfo>(), 1);
    const ui_3dinfo& card = *g().first<ui_3dinfo>();
    EXPECT_EQ(card.type, 3);
    EXPECT_EQ(card.isitem, 1);
    EXPECT_EQ(card._delete, 0);   // from the pause: no recycle button
    EXPECT_EQ(card.depth, -10008);
    // The icon is still held during these steps, and the hold must not open a second card on top
    // of the first.
    g().step(5);
    EXPECT_EQ(g().count<ui_3dinfo>(), 1);   // once
}

TEST_F(BagTest, TheLongPressCardOffersRecyclingOverAShop) {
    start_duel(0);
    hold(3, 1);
    open_over_shop();
    const ui_item& it = *icons(3)[0];
    g().press(where(it));
    // One step for the press and 20 held, the least that opens the card.
    g().step(21);
    ASSERT_TRUE(g().exists<ui_3dinfo>());
    EXPECT_EQ(g().first<ui_3dinfo>()->_delete, 1);
}

TEST_F(BagTest, TreasureTooltipsCarryTheirLiveDetail) {
    start_duel(0);
    hold(72, 4);
    open_from_pause();
    ASSERT_EQ(icons(72).size(), 1u);
    // The ticket's detail ends in the number held, because its single icon cannot show by itself
    // that it stands for four.
    EXPECT_EQ(icons(72)[0]->str_detail, s_get_str(14, 72) + "(4)");
    EXPECT_EQ(icons(72)[0]->str_name, s_get_str(13, 72));
}

// ---- the summary buttons ---------------------------------------------------------------------

TEST_F(BagTest, TheGunPicturesOpenTheGunCardInFrontOfTheBag) {
    start_duel(0);
    open_from_pause();
    for (int b : {2, 3}) {
        SCOPED_TRACE(b);
        tap_button(b);
        ui_qqinfo* card = g().first<ui_qqinfo>();
        ASSERT_NE(card, nullptr);
        // Button 2 belongs to gun1 and button 3 to gun2, and wid follows them as 1 or 2 on top of
        // gno.
        EXPECT_EQ(card->gunid, b == 2 ? bag()->gun1 : bag()->gun2);
        EXPECT_EQ(card->wid, (b == 2 ? 1 : 2) + run()->gno);
        // A smaller depth is drawn in front, so 10 less than the bag's own puts the card over it.
        EXPECT_EQ(card->depth, bag()->depth - 10);
        EXPECT_EQ(card->initial, 1);
        // A tap under the card closes the card; the bag holds its input meanwhile.
        tap_button(8);
        // Button 8 would switch the layout if the bag heard the tap. The value still being 0 shows
        // that the card alone took it.
        EXPECT_EQ(bag()->sort_flag, 0);
        EXPECT_EQ(card->pp, 9);
        ASSERT_TRUE(g().step_until([&] { return !g().exists<ui_qqinfo>(); }, 40));
        EXPECT_EQ(bag()->pp, 0);
    }
}

TEST_F(BagTest, TheHeroAndMedalButtonsOpenTheirScreens) {
    start_duel(0);
    open_from_pause();
    tap_button(4);
    ui_3dinfo* card = g().first<ui_3dinfo>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->ishero, 1);
    EXPECT_EQ(card->type, global.g_hero);
    EXPECT_EQ(card->depth, bag()->depth - 10);
    // Removes the hero card directly, without its own way of closing, so that it cannot take the
    // tap meant for the medal button.
    g().world().destroy_all<ui_3dinfo>();
    g().step();
    tap_button(9);
    ui_medal_view* view = g().first<ui_medal_view>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->type, 1);
}

TEST_F(BagTest, ThePetButtonShowsOnlyWhileTheConstellationTreasureIsHeld) {
    start_duel(0);
    open_from_pause();
    EXPECT_EQ(bag()->btn_on.num(6), 0);
    // The bag is closed and opened again, so the new count is seen by a bag that starts with it.
    tap_button(0);
    g().step(30);
    ASSERT_EQ(bag(), nullptr);
    run()->db_item.set(61, 1);   // the copy the pause keeps of the sleeping hero's counts
    g().tap(run()->btn_x.num(5), run()->btn_y.num(5));
    settle_bag();
    EXPECT_EQ(bag()->btn_on.num(6), 1);
    EXPECT_EQ(bag()->btn_x.num(6), 570);
    tap_button(6);
    const ui_elf* pet = g().first<ui_elf>();
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->type, run()->spelf_type);
    EXPECT_EQ(pet->mtype, 1);
    EXPECT_EQ(pet->depth, bag()->depth - 10);
}

// ---- recycling -------------------------------------------------------------------------------

TEST_F(BagTest, RecyclingAGridIconSellsEveryCopyItStandsFor) {
    start_duel(0);
    hold(3, 5);
    SC_INI_W("game_db", "_sort", 1);
    shop_probe* shop = open_over_shop();
    const double gold = get_v2s(5);
    ASSERT_EQ(icons(3).size(), 1u);
    // The first tap on button 7 starts choosing and changes its caption; the second, with
    // something chosen, asks for confirmation. In the box, answer 0 agrees and 1 cancels.
    tap_button(7);
    EXPECT_TRUE(g().drew_text("确认回收"));
    tap_icon(*icons(3)[0]);
    tap_button(7);
    ui_info* box = last_box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text, "是否回收所选宝物？#(可以获得[200]金币)#(<重叠整理>直接回收所有相同宝物)");
    EXPECT_EQ(box->depth, -10010);
    answer_box(0);
    // Five copies at 40 gold each make the 200 promised in the box, and the hero's evo_29_count2
    // grows by the same amount.
    EXPECT_EQ(get_v2s(5), gold + 200);
    EXPECT_EQ(s_item_num(3), 0);
    EXPECT_EQ(hero()->evo_29_count2, 200);
    EXPECT_TRUE(icons(3).empty());
    EXPECT_EQ(bag()->recycle_state, 0);
    // The shop hears event 5 once for the whole sale, not once for each of the five copies.
    EXPECT_EQ(std::count(shop->events.begin(), shop->events.end(), 5), 1);
}

TEST_F(BagTest, TheStarTicketIconStaysUntilTheLastTicketIsSold) {
    start_duel(0);
    hold(72, 3);
    open_over_shop();
    const double gold = get_v2s(5);
    // Sells one ticket per pass: 2, 1 and 0 remain, and the gold is 30, 60 and 90 above the start.
    // The icon goes only with the last of them.
    for (double left : {2.0, 1.0, 0.0}) {
        SCOPED_TRACE(left);
        ASSERT_EQ(icons(72).size(), 1u);
        tap_button(7);
        tap_icon(*icons(72)[0]);
        tap_button(7);
        ASSERT_NE(last_box(), nullptr);
        EXPECT_EQ(last_box()->text, "是否回收所选宝物？#(可以获得[30]金币)");
        answer_box(0);
        EXPECT_EQ(s_item_num(72), left);
        EXPECT_EQ(get_v2s(5), gold + 30 * (3 - left));
        EXPECT_EQ(icons(72).size(), left > 0 ? 1u : 0u);
        if (left > 0) {
            // The mark is cleared after the sale, so the next pass has to tap the icon again. The
            // number in the detail follows one step later.
            EXPECT_EQ(icons(72)[0]->select_me, 0);
            g().step();
            EXPECT_EQ(icons(72)[0]->str_detail, s_get_str(14, 72) + "(" + eng::num_to_text(left) + ")");
        }
    }
}

TEST_F(BagTest, NothingChosenReturnsToBrowsingAndCancelKeepsTheChoice) {
    start_duel(0);
    hold(3, 2);
    open_over_shop();
    tap_button(7);
    ASSERT_EQ(bag()->recycle_state, 1);
    // Confirming with nothing chosen opens no box and simply leaves choosing mode, on the bag and
    // on its icons.
    tap_button(7);
    EXPECT_EQ(bag()->recycle_state, 0);
    EXPECT_EQ(last_box(), nullptr);
    for (const ui_item* it : icons()) EXPECT_EQ(it->recycle_state, 0);

    tap_button(7);
    tap_icon(*icons(3)[0]);
    tap_button(7);
    EXPECT_EQ(last_box()->text, "是否回收所选宝物？#(可以获得[40]金币)");
    // Cancelling leaves everything as it was: still choosing, both copies there, and the one
    // chosen icon still marked. Its price was 40, for one copy of the two.
    answer_box(1);
    EXPECT_EQ(bag()->recycle_state, 1);
    EXPECT_EQ(s_item_num(3), 2);
    EXPECT_EQ(icons(3).size(), 2u);
    int chosen = 0;
    for (const ui_item* it : icons(3)) chosen += it->select_me == 1;
    EXPECT_EQ(chosen, 1);
}

TEST_F(BagTest, RecyclingTheLastConstellationTreasureTakesThePetButtonAway) {
    start_duel(0);
    hold(61, 1);
    open_over_shop();
    ASSERT_EQ(bag()->btn_on.num(6), 1);
    tap_button(7);
    tap_icon(*icons(61)[0]);
    tap_button(7);
    answer_box(0);
    EXPECT_EQ(s_item_num(61), 0);
    // The button goes off in the open bag as soon as the last copy is sold, without the bag being
    // opened again.
    EXPECT_EQ(bag()->btn_on.num(6), 0);
}

// ---- hero 10's elves -------------------------------------------------------------------------

class ElfBagTest : public BagTest {
protected:
    void SetUp() override {
        // The base fixture must be set up before a duel can start. The tests then add their elves
        // and open the bag themselves.
        BagTest::SetUp();
        start_duel(0);
        global.g_hero = 10;
    }
    // Elf counts are packed in one string held by the run controller. set_str_i hands back the
    // changed string, which must be stored again, and it takes the count before the id.
    void give_elf(double id, double n) { run()->elf = set_str_i(run()->elf, n, id); }
    double elf(double id) { return get_str_i(run()->elf, id); }
};

TEST_F(ElfBagTest, TheElfGridStartsARowForEachTen) {
    give_elf(3, 1);
    give_elf(11, 2);
    give_elf(12, 1);
    SC_INI_W("game_db", "_sort", 1);
    open_from_pause();
    ASSERT_EQ(bag()->btn_on.num(5), 1);
    tap_button(5);
    EXPECT_EQ(bag()->bag_type, 1);
    g().step(3);
    const DesignMap m = DesignMap::now();
    struct Place {
        double id, x, y, count;
    };
    // Ids 1 to 10 share the row at y 280 and 11 to 20 the next, 100 lower. Within a row the elves
    // held close up to the left: id 3 stands first at x 63, and id 12 follows id 11 at 63 + 66 =
    // 129.
    for (const Place& p : {Place{3, 63, 280, 1}, Place{11, 63, 380, 2}, Place{12, 129, 380, 1}}) {
        SCOPED_TRACE(p.id);
        ASSERT_EQ(icons(p.id).size(), 1u);
        const ui_item& it = *icons(p.id)[0];
        EXPECT_EQ(it.mtype, 1);
        EXPECT_EQ(it.mynum, p.count);
        EXPECT_NEAR(it.x, m.room_x(p.x), 1e-6);
        EXPECT_NEAR(it.y, m.room_y(p.y), 1e-6);
    }
    EXPECT_TRUE(g().drew_text("精灵详情"));
    EXPECT_TRUE(g().drew_text("X " + eng::num_to_text(get_v2s(100))));
}

TEST_F(ElfBagTest, AScatteredElfKindIsRecycledOneAtATime) {
    give_elf(11, 3);
    shop_probe* shop = open_over_shop();
    tap_button(5);
    g().step(15);
    ASSERT_EQ(icons(11).size(), 1u);
    // Scattered elves differ from treasures: the three copies share one icon that stands for 1,
    // with the full count only in its detail.
    EXPECT_EQ(icons(11)[0]->mynum, 1);
    EXPECT_EQ(icons(11)[0]->str_detail, "(3)");
    const double glow = get_v2s(100);
    tap_button(7);
    tap_icon(*icons(11)[0]);
    tap_button(7);
    EXPECT_EQ(last_box()->text, "是否回收所选精灵？#一次只会回收1个同类型精灵#(可以获得[3]星辉)");
    answer_box(0);
    EXPECT_EQ(elf(11), 2);
    EXPECT_EQ(get_v2s(100), glow + 3);
    ASSERT_EQ(icons(11).size(), 1u);
    // Unlike the star ticket, the icon stays marked and the bag stays in choosing mode while
    // copies remain, so a further confirmation needs no new tap on the icon.
    EXPECT_EQ(icons(11)[0]->select_me, 1);
    EXPECT_EQ(icons(11)[0]->str_detail, "(2)");
    EXPECT_EQ(bag()->recycle_state, 1);
    // Confirming again recycles one more.
    tap_button(7);
    answer_box(0);
    EXPECT_EQ(elf(11), 1);
    EXPECT_EQ(get_v2s(100), glow + 6);
    // Two confirmed sales of one elf each, so the shop hears event 5 twice.
    EXPECT_EQ(std::count(shop->events.begin(), shop->events.end(), 5), 2);
}

TEST_F(ElfBagTest, AGridElfIconRecyclesItsWholeCount) {
    give_elf(26, 2);
    SC_INI_W("game_db", "_sort", 1);
    open_over_shop();
    tap_button(5);
    g().step(3);
    const double glow = get_v2s(100);
    tap_button(7);
    tap_icon(*icons(26)[0]);
    tap_button(7);
    // The grid icon stands for both copies, at 80 glow each, so 160 is offered and the line about
    // one elf at a time is absent.
    EXPECT_EQ(last_box()->text, "是否回收所选精灵？#(可以获得[160]星辉)#(<重叠整理>直接回收所有相同精灵)");
    answer_box(0);
    EXPECT_EQ(elf(26), 0);
    EXPECT_EQ(get_v2s(100), glow + 160);
    EXPECT_TRUE(icons(26).empty());
    // Nothing of the choice is left after the sale, so the bag goes back to browsing.
    EXPECT_EQ(bag()->recycle_state, 0);
}

}  // namespace
}  // namespace game::testing
