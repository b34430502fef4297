// The hero page as the player meets it: the temple caps on the temple talents, the hero
// treasure earned and worn, the portrait's grey lock, the sign wheels that turn to the hero
// shown, the selection ring, and the talent panel that draws it all.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "achievements/badges.h"
#include "achievements/o_ac.h"
#include "core/ui_3dinfo.h"
#include "companions/ui_elf.h"
#include "core/heroes.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/ui_notice.h"
#include "effects/effects.h"
#include "core/fonts.h"
#include "engine/gfx/draw.h"
#include "hub/theatre_draw.h"
#include "hub/theatre_heroes.h"
#include "objects/ef_circle.h"
#include "player/hero_records.h"
#include "tests/hub/theatre_fixture.h"

namespace game::testing {
namespace {

std::string key(const char* stem, double hero) { return stem + std::to_string(static_cast<int>(hero)); }

class HeroPage : public TheatreTest {
protected:
    // A visit whose welcome is seen, with `in_use` as the hero in use; `save` adds to the save.
    void visit(double in_use, const std::function<void()>& save = {}, double stars = 100000) {
        restart([&] {
            SC_INI_W("game_db", "g_guide_r", 1);
            SC_INI_W("game_db", "g_hero", in_use);
            if (save) save();
        });
        ASSERT_NE(enter(stars), nullptr);
        go_page(1);
        clear_screen();
    }
    void clear_screen() {
        close_boxes();
        g->world().destroy_all<ui_notice>();
        g->step();
    }
    void show_hero(double hero) {
        for (int k = 0; k < 13 && lv->hero_id != hero; ++k) tap_theatre(kBtnHeroNext);
        ASSERT_EQ(lv->hero_id, hero);
    }
    void open_panel() {
        tap_theatre(kBtnTalentPanel);
        clear_screen();
        ASSERT_EQ(lv->show_ability, 1);
    }
    // The last frame's sprite calls of one picture.
    std::vector<eng::DrawCall> sprites(const std::string& name) const {
        std::vector<eng::DrawCall> out;
        for (const eng::DrawCall& c : g->drawn())
            if (c.sprite_name == name && (c.kind == eng::DrawKind::sprite || c.kind == eng::DrawKind::sprite_part)) out.push_back(c);
        return out;
    }
    // The portrait's own calls of a body picture (the arena and the companion draw heroes too).
    std::vector<eng::DrawCall> portrait(const std::string& name) const {
        std::vector<eng::DrawCall> out;
        for (const eng::DrawCall& c : sprites(name))
            if (c.x >= 290 && c.x <= 430 && c.y > 2150 && c.y < 2330) out.push_back(c);
        return out;
    }
    const eng::DrawCall* text_call(const std::string& t) const {
        for (const eng::DrawCall& c : g->drawn())
            if (c.kind == eng::DrawKind::text && c.text == t) return &c;
        return nullptr;
    }
};

// ---- temple caps and the hero treasure ---------------------------------------------------------

TEST_F(HeroPage, EachTemplesMarkCapsItsTalentAndTheButtonsObeyTheCap) {
    struct Case {
        int slot;
        double mark, level;   // the hero's mark of that temple, the talent's stored level
        double cap, can;
        double after;         // the level once its button is pressed
        std::string refusal;  // "" when the press buys a level
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, "需要使用该英雄通过\n[地之神殿]\n才可以升级该天赋"},
        {1, 2, 10, 10, 0, 10, "需要使用该英雄通过\n更高难度的[火之神殿]\n才可以继续升级该天赋"},
        {2, 3, 9, 15, 1, 10, ""},
        {3, 4, 19, 20, 1, 20, ""},
    };
    const double hero = 5;
    visit(hero, [&] {
        SC_INI_W("game_db", key("hero_islock", hero), 0);
        for (const Case& c : cases) {
            hero_set_ele(hero, c.slot + 1, c.mark);
            s_set_ability(60 + 4 * hero + c.slot, c.level);
        }
        hero_set_ele(4, 1, 4);   // another hero's mark opens nothing here
    });
    open_panel();
    tap_theatre(kBtnTalentKind);
    ASSERT_EQ(lv->ability_type, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        const auto k = static_cast<std::size_t>(c.slot);
        EXPECT_EQ(lv->a_max.num(k), c.cap);
        EXPECT_EQ(lv->a_can.num(k), c.can);
        const double stars = get_v2s(51), price = lv->cost.num(k);
        EXPECT_EQ(price, s_getAbilityCost(3, c.level));
        tap_theatre(kBtnTalent0 + c.slot);
        EXPECT_EQ(box_text(), c.refusal);
        EXPECT_EQ(s_get_ability(60 + 4 * hero + c.slot), c.after);
        EXPECT_EQ(get_v2s(51), c.refusal.empty() ? stars - price : stars);
        close_boxes();
        g->step();
    }
    // Full at its cap of 20: the slot closes.
    EXPECT_EQ(lv->a_can.num(3), 0);
    // Back on the base set the caps stay as the temple set left them, and nothing reads them.
    tap_theatre(kBtnTalentKind);
    ASSERT_EQ(lv->ability_type, 0);
    for (const Case& c : cases) EXPECT_EQ(lv->a_max.num(static_cast<std::size_t>(c.slot)), c.cap);
    const double stars = get_v2s(51);
    tap_theatre(kBtnTalent0);   // base talent 20 of hero 5 buys as usual
    EXPECT_EQ(s_get_ability(4 * hero), 1);
    EXPECT_LT(get_v2s(51), stars);
}

TEST_F(HeroPage, ALordBeatenInARunRaisesTheCapOnThePage) {
    // Hero 2 beat the fire temple's lord at difficulty 3 in a normal run.
    visit(0);
    global.g_hero = 2;
    global.g_mode = 0;
    set_v2s(9, 3);
    ASSERT_EQ(hero_mark_lord(67), 1);
    global.g_hero = 0;
    show_hero(2);
    open_panel();
    tap_theatre(kBtnTalentKind);
    EXPECT_EQ(lv->a_max.num(1), 15);
    EXPECT_EQ(lv->a_max.num(0), 0);
    EXPECT_EQ(lv->a_can.num(1), 1);
}

TEST_F(HeroPage, TheHeroTreasureIsEarnedByEitherFullSetOnceAndNeverReset) {
    struct Case {
        const char* what;
        double base, temple;  // the level of all four talents of each set
        double stored;        // the treasure key before the visit; -2 absent
        double on_base, on_temple;
    };
    const Case cases[] = {
        {"temple set full, base set empty", 0, 20, -2, -1, 0},
        {"base set full", 20, 0, -2, 0, 0},
        {"worn stays worn with empty talents", 0, 0, 1, 1, 1},
        {"taken off stays off with full talents", 20, 20, 0, 0, 0},
        {"neither set full", 19, 20 - 1, -2, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        visit(2, [&] {
            SC_INI_W("game_db", "hero_islock2", 0);
            for (int k = 0; k < 4; ++k) {
                s_set_ability(8 + k, c.base);
                s_set_ability(60 + 8 + k, c.temple);
            }
            if (c.stored != -2) SC_INI_W("game_db", "canbe_use2", c.stored);
        });
        EXPECT_EQ(lv->canbe_use, c.on_base);
        open_panel();
        tap_theatre(kBtnTalentKind);
        EXPECT_EQ(lv->canbe_use, c.on_temple);
        EXPECT_EQ(SC_INI_R("game_db", "canbe_use2", -1), c.on_temple);
    }
}

// ---- the portrait -------------------------------------------------------------------------------

TEST_F(HeroPage, ALockedHeroIsGreyWithItsLockAndTheFirstHeroNeverIs) {
    struct Case {
        double hero;
        bool locked;
        std::vector<std::string> bodies;
    };
    const int grey = eng::make_colour_rgb(128, 128, 128);
    const Case cases[] = {
        {0, true, {"s_hero_1"}},
        {3, true, {"s_hero_7"}},
        {3, false, {"s_hero_7"}},
        {9, true, {"s_hero_19", "s_hero_191"}},
        {9, false, {"s_hero_19", "s_hero_191"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "hero " << c.hero << (c.locked ? " locked" : " open"));
        visit(0, [&] {
            if (!c.locked && c.hero > 0) SC_INI_W("game_db", key("hero_islock", c.hero), 0);
        });
        show_hero(c.hero);
        // Even a lock state forced onto the first hero leaves it bright.
        if (c.hero == 0) lv->hero_islock = c.locked ? 1 : 0;
        g->step();
        const bool grey_expected = c.locked && c.hero != 0;
        for (const std::string& body : c.bodies) {
            const auto calls = portrait(body);
            ASSERT_EQ(calls.size(), 1u) << body;
            EXPECT_EQ(calls[0].colour, grey_expected ? grey : eng::c_white) << body;
        }
        EXPECT_EQ(sprites("spr_hero_lock").size(), grey_expected ? 1u : 0u);
        // The unlock-or-deploy button names what it does.
        if (c.hero != 0) {
            EXPECT_NE(text_call(c.locked ? "解锁" : "出战"), nullptr);
        }
    }
}

TEST_F(HeroPage, HeroSixAndSevenCarryTheirDecorationsAndHeroZeroBreathes) {
    struct Case {
        double hero;
        std::string picture;
        std::size_t count;
    };
    const Case cases[] = {
        {6, "spr_hero_bubble", 4}, {6, "spr_hero_ele", 4}, {7, "spr_item", 1}, {5, "spr_hero_bubble", 0}, {5, "spr_item", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture + " for hero " + std::to_string(static_cast<int>(c.hero)));
        visit(c.hero);
        g->step(3);
        const auto calls = sprites(c.picture);
        EXPECT_EQ(calls.size(), c.count);
        if (c.picture == "spr_item" && c.count == 1) {
            EXPECT_EQ(calls[0].frame, 57);   // hero 7's own treasure, 58
            EXPECT_DOUBLE_EQ(calls[0].xscale, 1.5);
        }
        if (c.picture == "spr_hero_bubble") {
            for (const eng::DrawCall& b : calls) EXPECT_DOUBLE_EQ(b.alpha, 0.5);
        }
    }
    // Hero 0's body breathes sideways about 0.8 wide and 0.7 high.
    visit(0);
    double lo = 9, hi = 0;
    for (int k = 0; k < 200; ++k) {
        g->step();
        const auto body = portrait("s_hero_1");
        ASSERT_EQ(body.size(), 1u);
        EXPECT_DOUBLE_EQ(body[0].yscale, 0.7);
        lo = std::min(lo, body[0].xscale);
        hi = std::max(hi, body[0].xscale);
    }
    EXPECT_NEAR(lo, 0.72, 0.01);
    EXPECT_NEAR(hi, 0.88, 0.01);
}

TEST_F(HeroPage, TheStepArrowsSlideInwardAndBlink) {
    visit(0);
    struct Range {
        double lo = 1e9, hi = -1e9;
        void add(double v) { lo = std::min(lo, v), hi = std::max(hi, v); }
    } left_x, right_x, alpha;
    for (int k = 0; k < 300; ++k) {
        g->step();
        const auto arrows = sprites("spr_hero_arrow");
        ASSERT_EQ(arrows.size(), 2u);
        EXPECT_LT(arrows[0].xscale, 0);   // the previous arrow points left
        EXPECT_GT(arrows[1].xscale, 0);
        left_x.add(arrows[0].x);
        right_x.add(arrows[1].x);
        alpha.add(arrows[0].alpha);
    }
    EXPECT_NEAR(left_x.lo, 50, 0.5);
    EXPECT_NEAR(left_x.hi, 65, 0.5);
    EXPECT_NEAR(right_x.lo, 655, 0.5);
    EXPECT_NEAR(right_x.hi, 670, 0.5);
    EXPECT_NEAR(alpha.lo, 0.3, 0.02);
    EXPECT_NEAR(alpha.hi, 1, 0.02);
}

// ---- the sign wheels ------------------------------------------------------------------------------

TEST(HeroWheelEase, OvershootsOnTheWayAndLandsOnTheTarget) {
    struct Case {
        double t, expected;
    };
    // From 150 to 240: the back ease passes the target by about 9 % of the way at mid-turn.
    const Case cases[] = {{-1, 150}, {0, 150}, {0.5, 150 + 90 * 1.0876975}, {1, 240}, {2, 240}};
    for (const Case& c : cases) EXPECT_NEAR(hero_wheel_ease(150, 240, c.t), c.expected, 1e-4) << c.t;
}

TEST_F(HeroPage, TheWheelsTurnInToTheHeroShownInFiftyFrames) {
    visit(3, [] { SC_INI_W("game_db", "hero_islock3", 0); });
    // The view's glide took some frames already: restart the turn as the theatre opens it.
    lv->hero_time = 0;
    lv->hero_angle_old = 3 * 30 + 60;
    double peak = 0;
    int frames = 0;
    while (lv->hero_time < 100 && frames < 200) {
        g->step();
        ++frames;
        peak = std::max(peak, lv->hero_angle);
    }
    EXPECT_EQ(frames, 50);
    EXPECT_EQ(lv->hero_angle, 240);
    EXPECT_GT(peak, 240);   // it swings past and settles back
    EXPECT_EQ(lv->hero_alpha, 1);
    // The shown sign is the largest and brightest of the 24 drawn.
    g->step();
    const auto signs = sprites("spr_hero_sign");
    ASSERT_EQ(signs.size(), 24u);
    int shown_at_edges = 0;
    for (const eng::DrawCall& s : signs) {
        const bool shown = s.frame == 2;
        EXPECT_NEAR(std::fabs(s.xscale), shown ? 1.0 : 0.9, 1e-9) << s.frame;
        EXPECT_NEAR(s.alpha, shown ? 0.9 : 0.5, 1e-9) << s.frame;
        // It faces the page from both edges, level with a point 330 above the step arrows.
        if (shown && std::fabs(s.y - (2200 - 330)) < 12 && (std::fabs(s.x - 90) < 12 || std::fabs(s.x - 630) < 12))
            ++shown_at_edges;
    }
    EXPECT_EQ(shown_at_edges, 2);
    // The next hero: the turn starts where the wheels stand.
    tap_theatre(kBtnHeroNext);
    EXPECT_EQ(lv->hero_angle_old, 240);
    g->step(50);
    EXPECT_EQ(lv->hero_angle, 4 * 30 + 150);
}

TEST_F(HeroPage, HeroZeroHasNoSignAndTheWheelsWrapAroundIt) {
    visit(0);
    g->step(20);
    EXPECT_EQ(lv->hero_alpha, 0);
    EXPECT_TRUE(sprites("spr_hero_sign").empty());
    tap_theatre(kBtnHeroPrev);   // down from hero 0: hero 12, turning in from 330
    EXPECT_EQ(lv->hero_id, 12);
    EXPECT_EQ(lv->hero_angle_old, 330);
    g->step(50);
    EXPECT_EQ(lv->hero_angle, 12 * 30 + 150);
    EXPECT_EQ(lv->hero_alpha, 1);
    EXPECT_EQ(sprites("spr_hero_sign").size(), 24u);
    tap_theatre(kBtnHeroNext);   // on to hero 0: the wheels fade out within ten frames
    EXPECT_EQ(lv->hero_id, 0);
    g->step(10);
    EXPECT_EQ(lv->hero_alpha, 0);
    g->step();
    EXPECT_TRUE(sprites("spr_hero_sign").empty());
}

// ---- the ring and the pet ------------------------------------------------------------------------

TEST_F(HeroPage, TheRingSpinsFastOnlyForTheHeroInUse) {
    visit(0, [] { SC_INI_W("game_db", "hero_islock1", 0); });
    struct Case {
        double hero;
        bool in_use;
    };
    for (const Case c : {Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(c.hero);
        show_hero(c.hero);
        g->step();
        const auto a = sprites("spr_hero_ring");
        g->step();
        const auto b = sprites("spr_hero_ring");
        ASSERT_EQ(a.size(), 3u);
        ASSERT_EQ(b.size(), 3u);
        const double turn[3] = {b[0].rotation - a[0].rotation, b[1].rotation - a[1].rotation, b[2].rotation - a[2].rotation};
        if (c.in_use) {
            // 50, 45 and -40 times a clock that moves 0.02 a frame.
            EXPECT_NEAR(turn[0], 1.0, 1e-6);
            EXPECT_NEAR(turn[1], 0.9, 1e-6);
            EXPECT_NEAR(turn[2], -0.8, 1e-6);
            for (const eng::DrawCall& r : b) EXPECT_DOUBLE_EQ(r.xscale, 0.9);
            EXPECT_EQ(text_call("出战"), nullptr);
        } else {
            // The idle ring creeps: 3, 2 and -3 times its own slow angle.
            EXPECT_GE(turn[0], 0);
            EXPECT_LT(turn[0], 0.5);
            EXPECT_NEAR(turn[1], turn[0] * 2 / 3, 1e-6);
            EXPECT_NEAR(turn[2], -turn[0], 1e-6);
            EXPECT_NE(text_call("出战"), nullptr);
        }
    }
}

TEST_F(HeroPage, HeroTensTreasureBringsThePetToEveryHero) {
    visit(10, [] {
        SC_INI_W("game_db", "hero_islock10", 0);
        SC_INI_W("game_db", "canbe_use10", 0);
    });
    open_panel();
    EXPECT_EQ(lv->show_pet, 0);
    EXPECT_EQ(text_call("星座精灵"), nullptr);
    const int rings = g->count<ef_circle>();
    tap_theatre(kBtnWear);
    EXPECT_EQ(lv->show_pet, 1);
    EXPECT_EQ(SC_INI_R("game_db", "canbe_use10", 0), 1);
    EXPECT_GT(g->count<ef_circle>(), rings);   // the ring effect at the pet's place
    show_hero(3);
    g->step();
    EXPECT_NE(text_call("星座精灵"), nullptr);
    tap_theatre(kBtnElfScreen);
    ASSERT_NE(g->first<ui_elf>(), nullptr);
    EXPECT_EQ(g->first<ui_elf>()->type, 3);
}

// ---- the panel's buttons ---------------------------------------------------------------------------

TEST_F(HeroPage, TheTreasureCardSellsSoulsOnlyForHeroEightsTreasure) {
    struct Case {
        double hero, treasure, sp_type;
    };
    for (const Case c : {Case{0, 51, 0}, Case{8, 59, 1}, Case{12, 63, 0}}) {
        SCOPED_TRACE(c.hero);
        visit(0);
        show_hero(c.hero);
        open_panel();
        tap_theatre(kBtnHeroItem);
        const ui_3dinfo* card = g->first<ui_3dinfo>();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->type, c.treasure);
        EXPECT_EQ(card->isitem, 1);
        EXPECT_EQ(card->sp_type, c.sp_type);
    }
}

TEST_F(HeroPage, HeroEightsTreasureCardOffersSoulsOnlyWhenSoulsAreHeld) {
    struct Case {
        double bought;
        bool offered;
    };
    for (const Case c : {Case{0, false}, Case{30, true}}) {
        SCOPED_TRACE(c.bought);
        visit(8, [&] {
            SC_INI_STR_W("game_db", "soul", std::string(2500, '0'));
            SC_INI_W("game_db", "buy_soul", c.bought);
        });
        open_panel();
        tap_theatre(kBtnHeroItem);
        ui_3dinfo* card = g->first<ui_3dinfo>();
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(g->step_until([&] { return card->faces_ready(); }, 60));
        g->step(40);
        EXPECT_EQ(card->sp_type, c.offered ? 1 : 0);
        EXPECT_EQ(g->drew_text("-星之力 转换 灵魂-"), c.offered);
        if (c.offered) shot("hero_page_soul_card.png");
    }
}

TEST_F(HeroPage, WearingTheTreasureCommitsTheBadgesAtOnce) {
    struct Case {
        double bought_souls, soul_badge_level;
        double soul_badge_after;
    };
    // Badge 145 counts souls held when a treasure is put on: over 99 at level 2, over 999 at 8.
    const Case cases[] = {{50, 2, 2}, {150, 2, 3}, {500, 8, 8}, {1500, 8, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bought_souls);
        visit(4, [&] {
            SC_INI_W("game_db", "hero_islock4", 0);
            SC_INI_W("game_db", "canbe_use4", 0);
            SC_INI_STR_W("game_db", "soul", std::string(2500, '0'));
            SC_INI_W("game_db", "buy_soul", c.bought_souls);
            std::string levels(211, '0');
            levels[145 - 1] = static_cast<char>('0' + c.soul_badge_level);
            levels[137 + 4 - 1] = '1';   // hero 4's badge waits for its treasure
            SC_INI_STR_W("game_db", "ac0", levels);
        });
        // A deed still pending from the hub is written with them.
        ac_delay_level(120, 3);
        open_panel();
        tap_theatre(kBtnWear);
        EXPECT_EQ(lv->canbe_use, 1);
        EXPECT_FALSE(g->exists<o_ac>());
        EXPECT_EQ(get_ac(137 + 4), 2);
        EXPECT_EQ(get_ac(145), c.soul_badge_after);
        EXPECT_EQ(get_ac(120), 3);
        // Taking it off awards nothing more.
        tap_theatre(kBtnWear);
        EXPECT_EQ(lv->canbe_use, 0);
        EXPECT_EQ(SC_INI_R("game_db", "canbe_use4", -1), 0);
        EXPECT_EQ(get_ac(137 + 4), 2);
    }
}

// ---- the panel's drawing --------------------------------------------------------------------------

TEST_F(HeroPage, ThePanelDrawsNothingUntilOpenedAndFadesWithItsSlide) {
    visit(0);
    g->step(5);
    EXPECT_TRUE(sprites("spr_hero_panel").empty());
    tap_theatre(kBtnTalentPanel);
    double last = 0;
    for (int k = 0; k < 60; ++k) {
        g->step();
        const auto p = sprites("spr_hero_panel");
        ASSERT_EQ(p.size(), 2u);
        EXPECT_GE(p[0].alpha, last);
        EXPECT_NEAR(p[0].alpha, 1 - std::fabs(lv->ab_ally) / 800, 0.02);
        last = p[0].alpha;
    }
    EXPECT_EQ(last, 1);
    tap_theatre(kBtnTalentPanel);
    ASSERT_TRUE(g->step_until([&] { return lv->ab_ally <= -800; }, 200));
    g->step();
    EXPECT_TRUE(sprites("spr_hero_panel").empty());
}

TEST_F(HeroPage, ANoticeBoardClosesTheOpenPanel) {
    visit(0);
    open_panel();
    ASSERT_NE(s_call_notice(0, "公告"), nullptr);
    EXPECT_EQ(lv->show_ability, 0);
    ASSERT_TRUE(g->step_until([&] { return lv->ab_ally <= -800; }, 200)) << "the panel slides away";
}

TEST_F(HeroPage, ColumnsRiseToTheirLevelsAndAFullOneShowsNoPrice) {
    struct Case {
        double level;
        bool priced;
    };
    const Case cases[] = {{0, true}, {7, true}, {19, true}, {20, false}};
    visit(0, [&] {
        for (int k = 0; k < 4; ++k) s_set_ability(k, cases[k].level);
    });
    open_panel();
    g->step(80);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(lv->height.num(static_cast<std::size_t>(k)), cases[k].level / 20 * 350, 1e-9);
        const std::string price = "X" + std::to_string(static_cast<int>(lv->cost.num(static_cast<std::size_t>(k))));
        EXPECT_EQ(text_call(price) != nullptr, cases[k].priced) << price;
    }
    // Every price is drawn 68 pixels wide, short or long (the quest page below draws its own).
    int prices = 0;
    for (const eng::DrawCall& c : g->drawn()) {
        if (c.kind != eng::DrawKind::text || c.text.empty() || c.text[0] != 'X') continue;
        if (c.y >= kTheatrePageTop[3]) continue;
        eng::draw_set_font(c.font);
        EXPECT_NEAR(eng::string_width(c.text) * c.xscale, 68, 1e-6) << c.text;
        ++prices;
    }
    EXPECT_EQ(prices, 2 * 3);   // each over its dark copy
    // A five-digit price and a one-digit one keep the same width.
    for (double price : {12345.0, 5.0}) {
        SCOPED_TRACE(price);
        lv->cost.set(0, price);
        g->step();
        const eng::DrawCall* c = text_call("X" + std::to_string(static_cast<int>(price)));
        ASSERT_NE(c, nullptr);
        eng::draw_set_font(c->font);
        EXPECT_NEAR(eng::string_width(c->text) * c->xscale, 68, 1e-6);
    }
}

// The four talent names stand at scale 0.55, raised only as far as a line must be to read
// (25 design pixels tall), and stay within their own columns.
TEST_F(HeroPage, TalentNamesStandAtTheirOwnSmallSizeWithinTheirColumns) {
    visit(0);
    open_panel();
    g->step(80);
    std::vector<const eng::DrawCall*> names;
    for (int k = 0; k < 4; ++k) {
        const eng::DrawCall* c = text_call(get_hero_ability_name(k));
        ASSERT_NE(c, nullptr) << k;
        names.push_back(c);
    }
    for (const eng::DrawCall* c : names) {
        SCOPED_TRACE(c->text);
        eng::draw_set_font(c->font);
        const double line = eng::string_height("字");
        const double want = std::max(0.55, 25 / line);
        EXPECT_NEAR(c->yscale, want, 1e-6) << "a line " << line << " px tall at scale 1";
        // Columns stand 80 px wide side by side: a name keeps off its neighbours' middles.
        const double half = eng::string_width(c->text) * c->xscale / 2;
        for (const eng::DrawCall* o : names) {
            if (o == c) continue;
            EXPECT_LT(half, std::fabs(o->x - c->x)) << o->text;
        }
    }
    EXPECT_TRUE(eng::image_save_png(g->shot_frame(), shot_path("talent_panel_names.png")));
}

TEST_F(HeroPage, AnUnwonTempleLeavesAFlatCapAndADarkButton) {
    visit(0, [] { hero_set_ele(0, 2, 2); });
    open_panel();
    tap_theatre(kBtnTalentKind);
    g->step(80);
    EXPECT_EQ(lv->height.num(4), 0);         // earth never won
    EXPECT_EQ(lv->height.num(5), 10.0 / 20 * 345);
    int dark = 0;
    for (const eng::DrawCall& b : sprites("spr_hero_box"))
        dark += b.colour == eng::make_colour_rgb(64, 64, 64);
    EXPECT_EQ(dark, 3);                      // all but fire's
}

TEST_F(HeroPage, TheTreasureAndItsSwitchShowTheWearState) {
    struct Case {
        double state;
        const char* label;
        bool switch_drawn, burst;
        const char* large;
    };
    const Case cases[] = {
        {-1, "|已卸下|\n-满天赋宝物-\n(点击查看详情)", false, false, ""},
        {0, "|已卸下|\n-满天赋宝物-\n(点击查看详情)", true, false, "卸下"},
        {1, "|已佩戴|\n-满天赋宝物-\n(点击查看详情)", true, true, "佩戴"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        visit(0, [&] {
            if (c.state >= 0) SC_INI_W("game_db", "canbe_use0", c.state);
        });
        open_panel();
        g->step(40);
        EXPECT_NE(text_call(c.label), nullptr);
        const auto item = sprites("spr_item");
        ASSERT_FALSE(item.empty());
        EXPECT_EQ(item.back().frame, 50);   // treasure 51
        EXPECT_EQ(item.back().colour, c.state == 1 ? eng::c_white : 0x808080);
        EXPECT_EQ(sprites("spr_hero_burst").size(), c.burst ? 1u : 0u);
        EXPECT_EQ(sprites("spr_hero_switch").size(), c.switch_drawn ? 2u : 0u);
        if (c.switch_drawn) {
            const eng::DrawCall* off = text_call("卸下");
            const eng::DrawCall* on = text_call("佩戴");
            ASSERT_NE(off, nullptr);
            ASSERT_NE(on, nullptr);
            const eng::DrawCall* big = std::string(c.large) == "卸下" ? off : on;
            const eng::DrawCall* small = big == off ? on : off;
            EXPECT_DOUBLE_EQ(big->xscale / small->xscale, 0.6 / 0.4);
        }
    }
}

TEST_F(HeroPage, SwitchingTheSetLetsTheColumnsEaseInsteadOfJumping) {
    visit(0, [] { s_set_ability(0, 20); });
    open_panel();
    g->step(80);
    EXPECT_EQ(lv->height.num(0), 350);
    tap_theatre(kBtnTalentKind);   // the temple talent 60 is at 0
    const double h = lv->height.num(0);
    EXPECT_GT(h, 0);
    EXPECT_LT(h, 350);
    g->step(80);
    EXPECT_EQ(lv->height.num(0), 0);
}

}  // namespace
}  // namespace game::testing
