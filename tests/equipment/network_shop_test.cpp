// The network shop over a running duel: its prices, purchases and refusals, the way through
// its goods, and what it looks like.
#include <gtest/gtest.h>

#include "achievements/badges.h"
#include "core/save_store.h"
#include "core/ui_basic.h"
#include "equipment/goods.h"
#include "equipment/items.h"
#include "equipment/network_shop.h"
#include "tests/equipment/floor_shop_fixture.h"

namespace game::testing {
namespace {

class NetworkShop : public ShopTest {
protected:
    // Opens the shop over the walk and waits until it takes taps.
    ui_cc& open_shop() {
        ui_cc* s = g().world().create<ui_cc>(0, 0);
        EXPECT_TRUE(g().step_until([&] { return s->image_alpha >= 1; }, 60));
        g().step();
        return *s;
    }
    void tap(const ui_cc& s, int k) {
        g().tap(s.btn_x.num(static_cast<std::size_t>(k)), s.btn_y.num(static_cast<std::size_t>(k)));
    }
    // Shows goods `id` of `kind` as the arrows would.
    void show(ui_cc& s, double kind, double id) {
        s.type = kind;
        s.cid = id;
        s.crank = s_get_rank(kind == kCcOutfits ? 2 : kind == kCcGuns ? 1 : 3, id);
        s.user_event(3);
        s.user_event(4);
    }
    static void give_tickets(int n) {
        for (int k = 0; k < n; ++k) s_get_item(kStarTicket);
    }
};

TEST_F(NetworkShop, HoldsTheRunWhileOpenAndLetsItGoWhenLeft) {
    into_walk();
    set_v2s(8, 7);
    ui_cc& s = open_shop();
    EXPECT_EQ(get_v2s(8), 1) << "each opening starts the gold factor afresh";
    global.G_UI_ISOPEN = 0;   // the event wheel clears the flag as it goes
    g().step();
    EXPECT_EQ(global.G_UI_ISOPEN, 1);
    EXPECT_EQ(hero()->camara_type, 7);
    EXPECT_TRUE(g().drew_text("网络"));
    const double id = s.id();
    tap(s, 0);
    ASSERT_TRUE(gone(id));
    EXPECT_EQ(hero()->camara_type, 3);
    EXPECT_EQ(global.G_UI_ISOPEN, 0);
}

TEST_F(NetworkShop, GoldPricesDoubleWithEachGoldPurchaseAndTicketPricesFollowTheGrade) {
    into_walk();
    s_set_db_outfits(16, 0);
    s_set_db_outfits(26, 0);
    s_set_db_qq(41, 0);
    ui_cc& s = open_shop();
    hero()->outre.set(1, 1.0);
    hero()->gunre.set(2, 1.0);
    set_v2s(5, 10000);
    show(s, kCcOutfits, 1);
    EXPECT_EQ(s.cost_type, kCcGold);
    EXPECT_EQ(s.cost, 20);
    EXPECT_EQ(s.cost_txt, "x20");
    tap(s, 3);
    EXPECT_EQ(get_v2s(5), 10000 - 20);
    EXPECT_EQ(get_v2s(8), 2);
    EXPECT_EQ(s.cost, 210) << "2 x 10 x 2 + 34 x 5";
    show(s, kCcGuns, 2);
    EXPECT_EQ(s.cost, 130) << "10 x 2 + 55 x 2";
    set_v2s(8, 1e6);
    s.price_refresh();
    EXPECT_EQ(s.cost, 99999);
    set_v2s(8, 1);

    // Goods not had in this run cost tickets by grade; outside the collection they are locked.
    struct Case {
        double kind, id, cost, type;
    } cases[] = {{kCcOutfits, 2, 2, kCcTickets},  {kCcOutfits, 16, 3, kCcTickets}, {kCcOutfits, 26, 4, kCcTickets},
                 {kCcOutfits, 30, 4, kCcLocked},  {kCcGuns, 3, 1, kCcTickets},     {kCcGuns, 41, 2, kCcTickets},
                 {kCcGuns, 50, 2, kCcLocked}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.kind << "/" << c.id);
        if (c.type == kCcTickets && c.kind == kCcOutfits) s_set_db_outfits(static_cast<int>(c.id), 0);
        if (c.type == kCcTickets && c.kind == kCcGuns) s_set_db_qq(static_cast<int>(c.id), 0);
        s_get_db_item(s);
        show(s, c.kind, c.id);
        EXPECT_EQ(s.cost, c.cost);
        EXPECT_EQ(s.cost_type, c.type);
    }
}

TEST_F(NetworkShop, TicketPurchasesPayAtOnceAndRefusalsChangeNothing) {
    into_walk();
    s_set_db_qq(3, 0);
    ui_cc& s = open_shop();
    give_tickets(2);
    set_v2s(5, 500);
    // A gun not yet had: one ticket, into the hand, the gold factor untouched.
    show(s, kCcGuns, 3);
    ASSERT_EQ(s.cost_type, kCcTickets);
    tap(s, 3);
    EXPECT_EQ(global.g_gunid, 3);
    EXPECT_EQ(s_item_num(kStarTicket), 1);
    EXPECT_EQ(s.tiknum, 1);
    EXPECT_EQ(get_v2s(8), 1);
    EXPECT_EQ(get_v2s(5), 500);
    // Not affordable: an outfit of grade X costs 4 tickets.
    s_set_db_outfits(26, 0);
    s_get_db_item(s);
    show(s, kCcOutfits, 26);
    tap(s, 3);
    EXPECT_EQ(s_item_num(kStarTicket), 1);
    EXPECT_NE(hero()->body_id, 26);
    // Locked: a gun outside the collection is refused whatever is held.
    give_tickets(5);
    show(s, kCcGuns, 50);
    ASSERT_EQ(s.cost_type, kCcLocked);
    tap(s, 3);
    EXPECT_EQ(s_item_num(kStarTicket), 6);
    EXPECT_EQ(global.g_gunid, 3);
    EXPECT_TRUE(g().drew_text("未解锁"));
    // An outfit bought is worn as a full set.
    show(s, kCcOutfits, 26);
    tap(s, 3);
    EXPECT_EQ(hero()->body_id, 26);
    EXPECT_EQ(hero()->head_id, 26);
    EXPECT_EQ(s_item_num(kStarTicket), 2);
}

TEST_F(NetworkShop, TreasuresOpenOnlyWithABadgeAndTheArrowsSkipLockedOnesPastFifty) {
    into_walk();
    {
        ui_cc& s = open_shop();
        EXPECT_EQ(s.item_lock, 0);
        tap(s, 7);
        EXPECT_EQ(s.type, kCcGuns);
        tap(s, 7);
        EXPECT_EQ(s.type, kCcOutfits) << "no badge at level 5: treasures are out of reach";
        tap(s, 0);
        ASSERT_TRUE(gone(s.id()));
    }
    // Badge 62 unlocks treasure 81, badge 7 treasure 1.
    set_ac(62, 5);
    set_ac(7, 5);
    ui_cc& s = open_shop();
    ASSERT_EQ(s.item_lock, 1);
    tap(s, 7);
    tap(s, 7);
    ASSERT_EQ(s.type, kCcTreasures);
    EXPECT_EQ(s.cid, 1);
    EXPECT_EQ(s.cost_type, kCcTickets);
    s.cid = 50;
    tap(s, 5);
    EXPECT_EQ(s.cid, 81) << "51-80 are locked and skipped";
    tap(s, 5);
    EXPECT_EQ(s.cid, 1) << "past 90 the search wraps to 1";
    tap(s, 4);
    EXPECT_EQ(s.cid, 81);
    // Locked treasures up to 50 are shown, but not sold.
    s.cid = 3;
    tap(s, 5);
    EXPECT_EQ(s.cid, 4);
    EXPECT_EQ(s.cost_type, kCcLocked);
    // Buying the badge's treasure twice reports it to the badge once.
    give_tickets(20);
    s.cid = 82;
    tap(s, 4);
    ASSERT_EQ(s.cid, 81);
    const double held = s_item_num(81);
    tap(s, 3);
    tap(s, 3);
    EXPECT_EQ(s_item_num(81), held + 2);
    EXPECT_EQ(s.ac_spflag.num(81), 1);
}

TEST_F(NetworkShop, TheGradeButtonJumpsToEachGradesFirstId) {
    into_walk();
    ui_cc& s = open_shop();
    const double outfit_starts[] = {6, 11, 16, 26, 1};
    for (double id : outfit_starts) {
        tap(s, 6);
        EXPECT_EQ(s.cid, id);
    }
    tap(s, 7);
    const double gun_starts[] = {9, 17, 25, 41, 2};
    for (double id : gun_starts) {
        tap(s, 6);
        EXPECT_EQ(s.cid, id);
        EXPECT_EQ(s.crank, s_get_rank(1, id));
    }
}

TEST_F(NetworkShop, AHeldGunsPageAndALockedOutfitsPage) {
    into_walk();
    s_set_db_qq(12, 3);
    give_tickets(3);
    ui_cc& s = open_shop();
    tap(s, 7);
    show(s, kCcGuns, 12);
    g().step(5);
    // A held gun's page: its number, its name, its kind and the buy button.
    for (const char* t : {"NO.12", "[无双]", "武器", "购买"}) EXPECT_TRUE(g().drew_text(t)) << t;
    EXPECT_FALSE(g().drew_text("未解锁"));
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("network_shop.png")));
    show(s, kCcOutfits, 30);
    g().step(5);
    // An outfit not unlocked yet says so where the buy button stood.
    for (const char* t : {"NO.30", "[亚人]", "服装", "未解锁"}) EXPECT_TRUE(g().drew_text(t)) << t;
    EXPECT_FALSE(g().drew_text("购买"));
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("network_shop_locked.png")));
}

}  // namespace
}  // namespace game::testing
