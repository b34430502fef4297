// The floor shop in a running game: it opens over the frozen duel, sells, saves and refreshes
// its goods for the run's gold, keeps one copy at a time, and closes when left or when the
// hero dies.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/heroes.h"
#include "core/ui_3dinfo.h"
#include "core/app_services.h"
#include "core/message_box.h"
#include "core/ui_basic.h"
#include "engine/gfx/image.h"
#include "engine/input/keys.h"
#include "equipment/floor_shop.h"
#include "equipment/sys_event.h"
#include "equipment/ui_bag.h"
#include "online/offers.h"
#include "core/run_log.h"
#include "core/str_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "engine/gfx/sprite.h"
#include "tests/equipment/floor_shop_fixture.h"
#include "tests/support/readable.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

using FloorShop = ShopTest;

// ---- what it says ----------------------------------------------------------------------------

// What a player reads in the shop at the 450 x 800 window: the offers' lines, the keep
// buttons' word, the four action words and the enemies panel's numbers and names each stand
// a readable line tall, and a name keeps within its slot of the panel. floor_shop_450.png
// is the picture at that size.
TEST_F(FloorShop, ItsWordsAndTheEnemiesPanelReadInTheSmallWindow) {
    into_walk();
    sys_choose& s = open(kShopPlain, 5000);
    g().step(60);
    tap_button(s, kShopEnemy);
    g().step(90);
    std::vector<std::string> words = {s_get_str(7, 12), s_get_str(7, 41), s_get_str(7, 42), s_get_str(7, 43), s_get_str(7, 44)};
    for (int k = 0; k < 3; ++k) words.push_back(s.text.get(static_cast<std::size_t>(k)).text());
    for (const std::string& w : words) {
        bool seen = false;
        for (const eng::DrawCall& c : g().drawn()) {
            if (c.kind != eng::DrawKind::text || c.text != w) continue;
            seen = true;
            EXPECT_GE(design_line_height(c), kLegibleLine) << w;
        }
        EXPECT_TRUE(seen) << w;
    }
    // The panel's entries: ten numbers and ten names on its two rows (rows 100 and 200 at rest).
    int numbers = 0, names = 0;
    const eng::ViewRect v = eng::view_get();
    for (const eng::DrawCall& c : g().drawn()) {
        if (c.kind != eng::DrawKind::text) continue;
        const double y = (c.y - v.y) * 720 / v.w;
        const bool number = std::fabs(y - 107) < 6 || std::fabs(y - 207) < 6;
        const bool name = std::fabs(y - 140) < 6 || std::fabs(y - 240) < 6;
        if (!number && !name) continue;
        (number ? numbers : names) += 1;
        EXPECT_GE(design_line_height(c), kLegibleLine) << c.text;
        if (name) {
            eng::draw_set_font(c.font);
            EXPECT_LE(eng::string_width(c.text) * c.xscale * 720 / v.w, 107) << c.text;
        }
    }
    EXPECT_EQ(numbers, 10);
    EXPECT_EQ(names, 10);
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(800, 450), shot_path("floor_shop_450.png")));
}

// A price reads whole beside its coin: in the floor shop and the treasure shop the coin's
// picture and the price's digits share no pixel, for prices of two and three digits.
// shop_prices_<kind>.png is the picture at the 450 x 800 window.
TEST_F(FloorShop, EachPriceReadsWholeBesideItsCoin) {
    const struct {
        const char* name;
        double kind;
    } shops[] = {{"floor", kShopPlain}, {"treasure", kShopTreasure}};
    const double prices[3] = {200, 300, 10};
    for (const auto& shop : shops) {
        SCOPED_TRACE(shop.name);
        into_walk();
        sys_choose& s = open(shop.kind, 5000);
        for (int k = 0; k < 3; ++k) {
            const auto i = static_cast<std::size_t>(k);
            s.cost.set(i, prices[k]);
            s.item.set(i, 0);
        }
        g().step(60);
        const std::vector<eng::DrawCall> drawn = g().drawn();
        std::vector<TextBox> coins;
        for (const eng::DrawCall& c : drawn) {
            if (c.kind != eng::DrawKind::sprite || c.sprite_name != "spr_ui_coin3") continue;
            const eng::Sprite* spr = eng::sprites().peek(c.sprite);
            ASSERT_NE(spr, nullptr);
            const double l = c.x - spr->info.xorigin * c.xscale, t = c.y - spr->info.yorigin * c.yscale;
            coins.push_back({l, t, l + spr->info.width * c.xscale, t + spr->info.height * c.yscale});
        }
        int priced = 0;
        for (double price : prices) {
            const std::string digits = eng::num_to_text(price);
            for (const eng::DrawCall& c : drawn) {
                if (c.kind != eng::DrawKind::text || c.text != digits) continue;
                ++priced;
                const TextBox box = text_box(c);
                for (const TextBox& coin : coins) {
                    // The coin may wobble and the digits tilt: keep a pixel apart besides.
                    const TextBox wide{coin.l - 1, coin.t - 1, coin.r + 1, coin.b + 1};
                    EXPECT_FALSE(wide.meets(box)) << digits << " under a coin at " << coin.l << "," << coin.t;
                }
            }
        }
        EXPECT_EQ(priced, 3);
        EXPECT_GE(coins.size(), 3u);
        EXPECT_TRUE(eng::image_save_png(g().shot_frame(800, 450), shot_path(std::string("shop_prices_") + shop.name + ".png")));
        s.pp = 9;
        g().step_until([&] { return !g().exists<sys_choose>(); }, 120);
    }
}

// ---- opening and closing --------------------------------------------------------------------

TEST_F(FloorShop, OpensOverTheFrozenDuelAndLeavingClosesItAndResumesTheWalk) {
    into_walk();
    const double floor = get_v2s(1);
    sys_choose& s = open(kShopPlain);
    EXPECT_EQ(global.G_UI_ISOPEN, 1);
    EXPECT_EQ(s.pp, 0);
    EXPECT_EQ(hero()->camara_type, 1);   // the camera keeps its close-up
    g().step(120);
    EXPECT_EQ(get_v2s(1), floor);        // the hero does not reach the next stair
    EXPECT_EQ(hero()->pp, 2);
    const double id = s.id();
    tap_button(s, kShopLeave);
    EXPECT_EQ(s.pp, 9);
    // The goods shrink away first; while the shop fades the camera goes back to its view.
    ASSERT_TRUE(g().step_until([&] { return s.image_alpha < 1; }, 60));
    EXPECT_EQ(hero()->camara_type, 3);
    ASSERT_TRUE(gone(id));
    EXPECT_EQ(global.G_UI_ISOPEN, 0);
    // The walk goes on and the next opponent comes.
    EXPECT_TRUE(g().step_until([&] { return get_v2s(1) == floor + 1; }, 600));
}

TEST_F(FloorShop, EachKindShowsItsNameAndColourAndPricesItsFirstRefresh) {
    into_walk();
    run()->ex_re_gold = 1;    // one curse doubling the refresh base
    run()->ex_re_gold2 = 1;   // one curse adding 5 to it
    struct Case {
        double kind;
        const char* name;
        double colour, refresh;
    } cases[] = {{kShopPlain, "商店", 2, 7},      {kShopOutfit, "服装商店", 4, 11}, {kShopTreasure, "宝物商店", 5, 65},
                 {kShopLucky, "幸运商店", 1, 25}, {kShopBlack, "黑店", 3, 15},      {kShopChest, "宝箱", 6, 7},
                 {kShopElf, "元素精灵", 8, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sys_choose& s = open(c.kind);
        EXPECT_EQ(s.shop_name, c.name);
        EXPECT_EQ(s.sccx, s_get_color(c.colour));
        EXPECT_EQ(get_v2s(8), c.refresh);
        EXPECT_TRUE(g().drew_text(c.name));
        g().world().destroy_all<sys_choose>();
        g().step();
    }
}

TEST_F(FloorShop, ASecondShopGoesAtOnceAndLeavesTheOpenOneAsItWas) {
    into_walk();
    sys_choose& s = open(kShopTreasure);
    tap_button(s, kShopRefresh);
    const double price = get_v2s(8);
    EXPECT_EQ(open_floor_shop(kShopLucky), nullptr);
    EXPECT_EQ(g().count<sys_choose>(), 1);
    EXPECT_EQ(get_v2s(8), price);
    EXPECT_EQ(global.G_UI_ISOPEN, 1);
    EXPECT_EQ(s.shop_type, kShopTreasure);
}

TEST_F(FloorShop, TheHerosDeathClosesTheShop) {
    into_walk();
    sys_choose& s = open(kShopPlain);
    const double id = s.id();
    hero()->die = 1;
    g().step();
    EXPECT_EQ(s.pp, 9);
    EXPECT_TRUE(gone(id));
}

TEST_F(FloorShop, TheBackKeyClosesTheShop) {
    into_walk();
    sys_choose& s = open(kShopPlain);
    g().tap_key(eng::keys::back);
    EXPECT_EQ(s.pp, 9);
}

TEST_F(FloorShop, AWaitingShopLetsTheHeroWalkOnAndOpensNearTheSpot) {
    into_walk();
    sys_choose* s = eng::instance_create<sys_choose>(0, 0);
    EXPECT_EQ(s->pp, -1);
    EXPECT_EQ(global.G_UI_ISOPEN, 1);
    double x_when_open = 0;
    ASSERT_TRUE(g().step_until([&] {
        x_when_open = hero()->x;
        return s->pp == 0;
    }, 600));
    const player& h = *hero();
    const double spot = h.mode == 2 ? 720 - h.location_x : h.location_x;
    EXPECT_NEAR(x_when_open, spot, 90);
    EXPECT_EQ(s->image_alpha, 0.05);   // nothing was shown before it opened
}

TEST_F(FloorShop, TheChestDetectorOpensAChestWhenAnOrdinaryOpponentFalls) {
    start_duel(0);
    hero()->chest_lucky = 130;
    g().first<enemy>()->hp = 0;
    ASSERT_TRUE(g().step_until([&] { return g().exists<sys_choose>(); }, 900));
    sys_choose& s = *g().first<sys_choose>();
    EXPECT_EQ(s.shop_type, kShopChest);
    EXPECT_EQ(s.pp, 0);
    EXPECT_EQ(hero()->chest_lucky, 30);
    bool logged = false;
    for (std::size_t k = 0; k < run()->GLOG.size(); ++k)
        logged = logged || run()->GLOG.get(k).text().find("宝箱探测器:成功发现宝箱！") != std::string::npos;
    EXPECT_TRUE(logged);
}

// ---- the button table --------------------------------------------------------------------------

TEST_F(FloorShop, TheChestAndTheElfShopMoveTheirButtonsAndHideTheSavedRow) {
    into_walk();
    struct Case {
        double kind, goods_y, leave_x, leave_y, refresh_x;
    } cases[] = {{kShopPlain, 355, 630, 1050, 90}, {kShopChest, 575, 360, 988, -1000}, {kShopElf, 675, 630, 950, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        sys_choose& s = open(c.kind);
        EXPECT_EQ(slot(s, s.btn_y, 1), c.goods_y);
        EXPECT_EQ(slot(s, s.btn_x, kShopLeave), c.leave_x);
        EXPECT_EQ(slot(s, s.btn_y, kShopLeave), c.leave_y);
        EXPECT_EQ(slot(s, s.btn_x, kShopRefresh), c.refresh_x);
        const bool saved_row = c.kind == kShopPlain;
        EXPECT_EQ(slot(s, s.btn_x, 4) == 360, saved_row);
        EXPECT_EQ(slot(s, s.btn_x, 7) == 360, saved_row);
        g().world().destroy_all<sys_choose>();
        g().step();
    }
}

// ---- buying ------------------------------------------------------------------------------------

TEST_F(FloorShop, BuyingPaysThePriceAppliesTheGoodAndUsesTheSlot) {
    into_walk();
    sys_choose& s = open(kShopPlain, 100);
    stock(s, 0, 1, 9, 30);   // HP +9 for 30 gold
    const double hp = get_v2s(2);
    tap_button(s, 0);
    EXPECT_EQ(get_v2s(5), 70);
    EXPECT_EQ(get_v2s(2), hp + 9);
    EXPECT_EQ(slot(s, s.item, 0), 1);
    EXPECT_EQ(slot(s, s.item, 6), 1);    // its save button is used up
    EXPECT_EQ(hero()->shop.num(160), 30);
    // A sold slot takes no press: nothing more is paid or refused.
    const int cancels = g().count_plays("snd_5");
    tap_button(s, 0);
    EXPECT_EQ(get_v2s(5), 70);
    EXPECT_EQ(g().count_plays("snd_5"), cancels);
}

TEST_F(FloorShop, RefusedPurchasesChangeNothing) {
    into_walk();
    struct Case {
        const char* why;
        double kind, value, price, gold, ammo;
    } cases[] = {
        {"too little gold", 2, 5, 40, 39, 10},
        {"ammunition for a gun that keeps no count", 5, 20, 10, 100, 0},
        {"an empty saved slot", -1, 0, -1, 100, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        sys_choose& s = open(kShopPlain, c.gold);
        const int k = c.kind == -1 ? 3 : 0;
        stock(s, k, c.kind, c.value, c.price);
        set_v2s(4, c.ammo);
        const double atk = get_v2s(3);
        tap_button(s, k);
        EXPECT_EQ(get_v2s(5), c.gold);
        EXPECT_EQ(get_v2s(3), atk);
        EXPECT_EQ(get_v2s(4), c.ammo);
        EXPECT_EQ(slot(s, s.item, k), 0);
        EXPECT_EQ(s.info_n, 0);
        g().world().destroy_all<sys_choose>();
        g().step();
    }
}

TEST_F(FloorShop, LuckyBlackAndChestShopsPriceTheirFreshGoodsByTheirRule) {
    into_walk();
    for (double kind : {kShopLucky, kShopChest}) {
        SCOPED_TRACE(kind);
        sys_choose& s = open(kind);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(s.price(k), kind == kShopLucky ? 7 : 0);
        g().world().destroy_all<sys_choose>();
        g().step();
    }
}

TEST_F(FloorShop, InArcadeModeAGunTakesTheSlotsLevelAndAnOutfitOnlyRises) {
    into_walk(1);
    ASSERT_EQ(global.g_mode, 3);
    sys_choose& s = open(kShopPlain);
    struct Case {
        int slot;
        double kind, value, carried, held, expected;
        std::size_t id;
    } cases[] = {{0, 3, 12, 3, 9, 3, 12}, {1, 4, 107, 2, 5, 5, 7}, {2, 4, 8, 8, 5, 8, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        stock(s, c.slot, c.kind, c.value, 10);
        (c.kind == 3 ? s.lv_gun : s.lv_out).set(static_cast<std::size_t>(c.slot), c.carried);
        (c.kind == 3 ? hero()->db_gun : hero()->db_out).set(c.id, c.held);
        tap_button(s, c.slot);
        EXPECT_EQ((c.kind == 3 ? hero()->db_gun : hero()->db_out).num(c.id), c.expected);
    }
}

TEST_F(FloorShop, AnElfIsPaidWithItsRecipeAndNotWithGold) {
    into_walk();
    sys_choose& s = open(kShopElf, 100);
    ASSERT_EQ(slot(s, s.type, 0), 10);
    set_v2s(100, 1);   // one star-glow point: one small elf
    tap_button(s, 0);
    EXPECT_EQ(slot(s, s.item, 0), 1);
    EXPECT_EQ(get_v2s(100), 0);
    EXPECT_EQ(get_v2s(5), 100);
    EXPECT_EQ(s.elf_num, "X 0");
    tap_button(s, 1);   // the recipe is no longer met
    EXPECT_EQ(slot(s, s.item, 1), 0);
}

TEST_F(FloorShop, TheInformationTextsShowTheWornOutfitAndItsSet) {
    into_walk();
    sys_choose& s = open(kShopPlain);
    EXPECT_EQ(s.text.get(20).text(), "头:无");
    EXPECT_EQ(s.text.get(21).text(), "衣:无");
    hero()->head_id = 3;
    hero()->body_id = 3;
    s.user_event(5);
    EXPECT_EQ(s.text.get(20).text().rfind("N3头:", 0), 0u);
    EXPECT_EQ(s.text.get(21).text().rfind("N3衣:", 0), 0u);
    EXPECT_EQ(s.text.get(22).text().rfind("[", 0), 0u);
    EXPECT_EQ(s.re_surf, 1);
    hero()->body_id = 4;
    s.user_event(5);
    EXPECT_EQ(s.text.get(22).text(), "");
}

// The statistics card leans at about half its size, so its four lines are written larger
// than the text font's own size, yet within the card's 450 pixels.
TEST_F(FloorShop, TheStatisticsCardWritesItsLinesAsLargeAsTheCardAllows) {
    into_walk();
    sys_choose& s = open(kShopPlain);
    s.user_event(5);   // the information texts are rebuilt: the cards are painted anew
    g().step();
    int lines = 0;
    for (const eng::DrawCall& c : g().drawn()) {
        if (c.kind != eng::DrawKind::text || c.target == eng::kScreen) continue;
        const bool stat = c.text.starts_with("杀敌数:") || c.text.starts_with("当前攻击力:") ||
                          c.text.starts_with("枪支购买等级:") || c.text.starts_with("装备购买等级:");
        // The near-black copies around a line are its edge.
        const bool edge = (c.colour & 255) + ((c.colour >> 8) & 255) + ((c.colour >> 16) & 255) < 3 * 60;
        if (!stat || edge) continue;
        ++lines;
        EXPECT_GT(c.yscale, 1.2) << c.text;
        eng::draw_set_font(c.font);
        EXPECT_LE(c.xscale * eng::string_width(c.text), 440.01) << c.text;
    }
    EXPECT_EQ(lines, 4);
}

TEST_F(FloorShop, TheFreeGoldOfferComesNowAndThenButNeverInTheTutorial) {
    into_walk();
    set_platform(Platform::android);
    // The draw follows the opening's reseeded roll, so each floor decides it.
    auto offers = [&](double guide) {
        global.g_guide = guide;
        int n = 0;
        for (int k = 0; k < 24; ++k) {
            set_v2s(1, 100 + k);
            sys_choose* s = open_floor_shop(kShopPlain);
            if (s->ad_show == 1) {
                ++n;
                EXPECT_EQ(s->ad_gold, 2 * 50);   // max(1, floor(floor / 50)) x 50
            }
            g().world().destroy_all<sys_choose>();
        }
        return n;
    };
    EXPECT_GT(offers(-1), 0);
    EXPECT_EQ(offers(4), 0);
}

// ---- saving --------------------------------------------------------------------------------------

TEST_F(FloorShop, ASavedGoodWaitsForTheNextShopAndKeepsAGunsSavedPrice) {
    into_walk();
    sys_choose& s = open(kShopPlain);
    stock(s, 1, 3, 12, 40);   // the boss's gun at a fifth of its price
    s.lv_gun.set(1, 4);
    tap_button(s, 7);
    EXPECT_EQ(saved(1), 3);
    EXPECT_EQ(saved(4), 12);
    EXPECT_EQ(saved(10), 40);
    EXPECT_EQ(saved(21), 4);
    EXPECT_EQ(slot(s, s.item, 1), 1);    // the fresh slot is used up
    EXPECT_EQ(slot(s, s.item, 7), 1);
    EXPECT_EQ(slot(s, s.type, 4), 3);
    EXPECT_EQ(s.price(4), 40);
    tap_button(s, kShopLeave);
    ASSERT_TRUE(gone(s.id()));

    sys_choose& next = open(kShopPlain, 100);
    EXPECT_EQ(slot(next, next.type, 4), 3);
    EXPECT_EQ(slot(next, next.sp, 4), 12);
    EXPECT_EQ(next.price(4), 40);
    EXPECT_EQ(slot(next, next.lv_gun, 4), 4);
    tap_button(next, 4);
    EXPECT_EQ(get_v2s(5), 60);
    EXPECT_EQ(global.g_gunid, 12);
    EXPECT_EQ(saved(1), -1);
    EXPECT_EQ(saved(4), 0);
    EXPECT_EQ(saved(21), -1);
    EXPECT_EQ(slot(next, next.item, 4), 1);   // sold for the rest of this visit
}

TEST_F(FloorShop, TheBlackShopAndTheChestSaveNothing) {
    into_walk();
    for (double kind : {kShopBlack, kShopChest}) {
        SCOPED_TRACE(kind);
        sys_choose& s = open(kind);
        const std::vector<double> before{saved(0), saved(1), saved(2)};
        // The black shop keeps the save buttons in place, unseen and idle; the chest has none.
        if (kind == kShopBlack) tap_button(s, 6);
        else EXPECT_EQ(slot(s, s.btn_x, 6), -1000);
        EXPECT_EQ((std::vector<double>{saved(0), saved(1), saved(2)}), before);
        EXPECT_EQ(slot(s, s.item, 0), 0);
        EXPECT_EQ(slot(s, s.item, 6), 0);
        g().world().destroy_all<sys_choose>();
        g().step();
    }
}

// ---- refreshing ---------------------------------------------------------------------------------

TEST_F(FloorShop, ARefreshPaysItsPriceDoublesItAndRollsNewGoodsAfterTheFade) {
    into_walk();
    sys_choose& s = open(kShopTreasure, 200);
    EXPECT_EQ(get_v2s(8), 30);
    tap_button(s, kShopRefresh);
    EXPECT_EQ(get_v2s(5), 170);
    EXPECT_EQ(get_v2s(8), 60);
    EXPECT_EQ(s.retime, 1);
    EXPECT_EQ(slot(s, s.item_pp, 2), 1);
    stock(s, 0, 1, 1, 1);   // marks the old good: the roll replaces it
    ASSERT_TRUE(g().step_until([&] { return slot(s, s.item_pp, 2) == 0; }, 120));
    g().step();
    EXPECT_EQ(slot(s, s.type, 0), 8);   // a treasure shop holds treasures again
    tap_button(s, kShopRefresh);
    EXPECT_EQ(get_v2s(5), 110);
    EXPECT_EQ(get_v2s(8), 120);
    tap_button(s, kShopLeave);
    ASSERT_TRUE(gone(s.id()));
    open(kShopTreasure);
    EXPECT_EQ(get_v2s(8), 30);   // every opening starts at the base again
}

TEST_F(FloorShop, ARefreshIsRefusedWhenEverythingIsSoldOrTheGoldIsShort) {
    into_walk();
    sys_choose& s = open(kShopTreasure, 29);
    tap_button(s, kShopRefresh);
    EXPECT_EQ(get_v2s(5), 29);
    EXPECT_EQ(s.retime, 0);
    set_v2s(5, 100);
    for (int k = 0; k < 3; ++k) s.item.set(static_cast<std::size_t>(k), 1);
    tap_button(s, kShopRefresh);
    EXPECT_EQ(get_v2s(5), 100);
    EXPECT_EQ(slot(s, s.item_pp, 0), 0);
}

TEST_F(FloorShop, TheRollWaitsWhileTheBagIsOpen) {
    into_walk();
    sys_choose& s = open(kShopTreasure);
    tap_button(s, kShopRefresh);
    tap_button(s, kShopBag);
    ASSERT_TRUE(g().exists<ui_bag>());
    ASSERT_TRUE(g().step_until([&] { return s.refresh == 1; }, 120));
    g().step(30);
    EXPECT_EQ(s.refresh, 1);
    g().world().destroy_all<ui_bag>();
    g().step();
    EXPECT_EQ(s.refresh, 0);
}

TEST_F(FloorShop, TheSameRunSeedAndFloorShowTheSameGoods) {
    into_walk();
    auto goods = [&] {
        sys_choose& s = open(kShopPlain);
        std::vector<double> v;
        for (int k = 0; k < 3; ++k) v.insert(v.end(), {slot(s, s.type, k), slot(s, s.sp, k), s.price(k)});
        g().world().destroy_all<sys_choose>();
        g().step();
        return v;
    };
    const std::vector<double> first = goods();
    game::irand(1000);   // the stream moves on in between
    EXPECT_EQ(goods(), first);
}

// ---- long presses and other buttons ---------------------------------------------------------

TEST_F(FloorShop, ALongPressOpensTheCardOfAnOutfitButNotOfAnHpGood) {
    into_walk();
    sys_choose& s = open(kShopPlain, 100);
    stock(s, 0, 4, 107, 10);   // the head of outfit 7
    stock(s, 1, 1, 5, 10);
    g().press(160, 355);
    g().step(25);
    ASSERT_TRUE(g().exists<ui_3dinfo>());
    EXPECT_EQ(g().first<ui_3dinfo>()->type, 7);
    g().release();
    g().step();
    EXPECT_EQ(slot(s, s.item, 0), 0);   // the release after the card buys nothing
    EXPECT_EQ(get_v2s(5), 100);
    g().world().destroy_all<ui_3dinfo>();
    g().press(360, 355);
    g().step(25);
    EXPECT_FALSE(g().exists<ui_3dinfo>());
    g().release();
    g().step();
    EXPECT_EQ(slot(s, s.item, 1), 1);   // and this release buys
    EXPECT_EQ(get_v2s(5), 90);
}

TEST_F(FloorShop, APressThatLeavesItsButtonDoesNothingAndABoxOverTheShopHoldsItsInput) {
    into_walk();
    sys_choose& s = open(kShopPlain, 100);
    stock(s, 1, 1, 5, 10);
    g().press(360, 355);
    g().step();
    g().move(design(360, 480));   // off the slot, and off every other button
    g().step();
    g().release();
    g().step();
    EXPECT_EQ(slot(s, s.item, 1), 0);
    ui_info* box = s_call_info(0, "x");
    ASSERT_NE(box, nullptr);
    g().step(30);
    tap_button(s, 1);
    EXPECT_EQ(slot(s, s.item, 1), 0);
}

TEST_F(FloorShop, TheEnemyButtonTogglesTheBossPreview) {
    into_walk();
    sys_choose& s = open(kShopPlain);
    tap_button(s, kShopEnemy);
    EXPECT_EQ(s.bossline, 1);
    g().step(30);
    EXPECT_GT(s.bossline_alpha, 0.5);
    tap_button(s, kShopEnemy);
    EXPECT_EQ(s.bossline, 0);
    g().step(60);
    EXPECT_EQ(s.bossline_alpha, 0);
}

TEST_F(FloorShop, TheFreeGoldButtonAsksForTheOfferAndItsAnswerPaysEveryShop) {
    into_walk();
    sys_choose& s = open(kShopPlain, 100);
    s.ad_show = 0;
    tap_button(s, kShopFreeGold);   // no offer pending: nothing
    EXPECT_FALSE(g().exists<ui_info>());
    s.ad_show = 1;
    s.ad_gold = 50;
    tap_button(s, kShopFreeGold);
    ui_info* box = g().first<ui_info>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text_title, "-免费金币-");
    EXPECT_EQ(box->my_back_id, 31);
    // No network client runs here: the OK still pays.
    ASSERT_TRUE(g().step_until([&] { return box->image_alpha >= 0.9; }, 120));
    const double id = box->id();
    g().tap(box->btn_x.num(2), box->btn_y.num(2));   // the offer box's OK
    ASSERT_TRUE(gone(id));
    g().step(2);
    EXPECT_EQ(get_v2s(5), 150);
    EXPECT_EQ(s.ad_show, 0);
    bool told = false;
    eng::with<ui_info>([&](ui_info& b) { told = told || b.text == "成功领取广告奖励"; });
    EXPECT_TRUE(told);
}

// ---- screenshots ---------------------------------------------------------------------------------

TEST_F(FloorShop, ScreenshotsOfTheOrdinaryShopAndTheChest) {
    into_walk();
    sys_choose& s = open(kShopPlain);
    g().step(40);
    const eng::Image shop = shot(s);
    ASSERT_GT(shop.w, 0);
    EXPECT_TRUE(eng::image_save_png(shop, shot_path("floor_shop.png")));
    tap_button(s, 6);
    tap_button(s, kShopLeave);
    ASSERT_TRUE(gone(s.id()));
    sys_choose& chest = open(kShopChest);
    g().step(40);
    EXPECT_TRUE(eng::image_save_png(shot(chest), shot_path("floor_shop_chest.png")));
}

}  // namespace
}  // namespace game::testing
