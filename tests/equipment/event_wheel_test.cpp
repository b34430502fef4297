// The event wheel in a running game: it opens after every boss floor over the frozen duel,
// offers seeded choices, and each choice leaves its mark on the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "achievements/badges.h"
#include "achievements/o_ac.h"
#include "achievements/ui_medal_view.h"
#include "art/art.h"
#include "companions/pet.h"
#include "companions/ui_elf.h"
#include "core/app_services.h"
#include "core/digit_string.h"
#include "core/ui_basic.h"
#include "engine/audio/audio.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "equipment/floor_shop.h"
#include "equipment/goods.h"
#include "equipment/items.h"
#include "equipment/network_shop.h"
#include "equipment/sys_event.h"
#include "growth/sins.h"
#include "growth/ui_evo.h"
#include "objects/ef_circle.h"
#include "tests/enemies/enemy_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

// On the desktop (the fixture's platform) a wheel offers every event whose condition holds;
// tests of the roll itself switch to a phone.
class Wheel : public EnemyTest {
protected:

    // A normal run whose opponents fall as soon as they stand; steps until a wheel opens.
    sys_event* climb_to_wheel(int max_frames = 4000) {
        for (int f = 0; f < max_frames; ++f) {
            if (sys_event* w = g().first<sys_event>()) return w;
            enemy* e = g().first<enemy>();
            if (e && e->pp == 1 && e->die == 0 && e->hp > 0) e->hp = 0;
            g().step();
        }
        return nullptr;
    }
    // A wheel opened on the running floor, fully grown and taking taps.
    sys_event& open_now(double floor = 5) {
        set_v2s(1, floor);
        sys_event& w = *open_sys_event();
        g().step(static_cast<int>(w.btn_num) * 6 + 12);
        return w;
    }
    int index_of(const sys_event& w, double kind) {
        for (int k = 0; k < static_cast<int>(w.btn_num); ++k)
            if (w.type.num(static_cast<std::size_t>(k)) == kind) return k;
        return -1;
    }
    void tap_button(const sys_event& w, int k) {
        ASSERT_GE(k, 0);
        g().tap(w.btn_x.num(static_cast<std::size_t>(k)), w.btn_y.num(static_cast<std::size_t>(k)));
    }
    // Press on empty space and hold until the skip fires.
    void hold_to_skip() {
        g().press(60, 1200);
        g().step(45);
        g().release();
        g().step();
    }
    // Waits for the pet screen to take taps and closes it with its close button.
    bool close_pet_screen() {
        ui_elf* e = g().first<ui_elf>();
        if (!e || !g().step_until([&] { return e->takes_input() && e->ready == 1; }, 60)) return false;
        const double id = e->id();
        g().tap(360, 1140);
        return gone_within(id, 60);
    }
    bool gone_within(double id, int frames) {
        return g().step_until([&] { return eng::find(id) == nullptr; }, frames);
    }
    std::vector<double> kinds(const sys_event& w) {
        std::vector<double> out;
        for (std::size_t k = 0; k < static_cast<std::size_t>(w.btn_num); ++k) out.push_back(w.type.num(k));
        return out;
    }
    // The kinds a wheel opened on `floor` offers, read as it is made; the wheel is then removed.
    std::vector<double> offered_on(double floor) {
        set_v2s(1, floor);
        const std::vector<double> k = kinds(*open_sys_event());
        g().world().destroy_all<sys_event>();
        return k;
    }
    static bool has(const std::vector<double>& k, double kind) { return std::find(k.begin(), k.end(), kind) != k.end(); }
};

// ---- opening -------------------------------------------------------------------------------

TEST_F(Wheel, OpensAfterEveryFifthFloorOverTheFrozenDuel) {
    start_run(0);
    for (double boss_floor : {5.0, 10.0}) {
        SCOPED_TRACE(boss_floor);
        sys_event* w = climb_to_wheel();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(get_v2s(1), boss_floor);
        EXPECT_EQ(global.G_UI_ISOPEN, 1);
        EXPECT_EQ(w->x, 360);
        EXPECT_EQ(w->y, 640);
        EXPECT_EQ(w->type.num(0), 0);   // the plain shop is always button 0
        // The duel stands still while the wheel is up: no new opponent comes.
        const double floor = get_v2s(1);
        g().step(120);
        EXPECT_EQ(get_v2s(1), floor);
        ASSERT_TRUE(g().exists<sys_event>());
        const double id = w->id();
        hold_to_skip();
        EXPECT_TRUE(gone_within(id, 60));
        EXPECT_EQ(global.G_UI_ISOPEN, 0);
    }
}

// The first ring is not reseeded: it continues the run's stream from where it stands, so the
// same stream state on the same floor gives the same ring, and other states other rings.
TEST_F(Wheel, TheSameSeedAndFloorGiveTheSameChoices) {
    set_platform(Platform::android);
    start_run(0);
    auto offered = [&](double stream_seed, double floor) {
        eng::random_set_seed(stream_seed);
        return offered_on(floor);
    };
    std::set<std::vector<double>> rings;
    for (double s = 100; s < 108; ++s) {
        const std::vector<double> first = offered(s, 5);
        EXPECT_EQ(offered(s, 5), first) << s;
        rings.insert(first);
    }
    EXPECT_GE(rings.size(), 2u);
}

TEST_F(Wheel, TheDesktopOffersEveryEventWhoseConditionHolds) {
    start_run(0);
    sys_event& w = open_now(7);
    EXPECT_EQ(w.test_flag, 1);
    // Normal mode, no element orbs, no pet, no origin treasure, hero 0, no full set.
    const std::vector<double> expected = {0, 1, 2, 3, 6, 4, 8, 15};
    EXPECT_EQ(kinds(w), expected);
}

TEST_F(Wheel, AnAllEventsFloorForcesItsKindsButNotTheLuckyShopOrTheLord) {
    set_platform(Platform::android);
    start_run(0);
    run()->level_gn = 20;   // 30 floors into the map: no lord yet
    for (int round = 0; round < 5; ++round) {
        const std::vector<double> k = offered_on(50);
        for (double kind : {1.0, 2.0, 6.0, 4.0, 15.0}) EXPECT_TRUE(has(k, kind)) << kind;
        for (double kind : {8.0, 5.0, 7.0, 11.0, 13.0, 14.0}) EXPECT_FALSE(has(k, kind)) << kind;
    }
}

TEST_F(Wheel, TheLordChallengeIsOfferedFortyNineFloorsIntoTheMap) {
    set_platform(Platform::android);
    start_run(0);
    run()->level_gn = 3;
    EXPECT_FALSE(has(offered_on(51), 8));
    EXPECT_TRUE(has(offered_on(52), 8));
    run()->level_gn = 0;
    EXPECT_TRUE(has(offered_on(49), 8));
}

TEST_F(Wheel, TheIncomeIsPaidAsTheWheelOpens) {
    start_run(0);
    hero()->p_getgold = 35;
    const double gold = get_v2s(5);
    open_sys_event();
    EXPECT_EQ(get_v2s(5), gold + 35);
    EXPECT_EQ(hero()->no_draw_bar, 1);
}

TEST_F(Wheel, TheLuckFactor) {
    EXPECT_DOUBLE_EQ(event_luck(0), 1);
    EXPECT_DOUBLE_EQ(event_luck(100), 3);
    EXPECT_DOUBLE_EQ(event_luck(-100), 1.0 / 3);
    EXPECT_LT(event_luck(1e9), 5);
    EXPECT_GT(event_luck(-1e9), 0.2);
}

TEST_F(Wheel, ThirteenButtonsShrinkTheRing) {
    start_run(0);
    sys_event& w = *open_sys_event();
    w.btn_num = 13;
    w.layout();
    EXPECT_NEAR(w.btn_size, 0.7, 1e-9);
    EXPECT_NEAR(w.blen, 295, 1e-9);
    EXPECT_NEAR(w.btn_area.num(0), 67.9, 1e-9);
    EXPECT_EQ(w.angle_fix, 90);
    EXPECT_NEAR(w.btn_x.num(0), 360, 1e-9);   // button 0 straight up
    EXPECT_NEAR(w.btn_y.num(0), 640 - 295, 1e-9);
}

// ---- choices ----------------------------------------------------------------------------------

TEST_F(Wheel, EachShopKindOpensItsShopInTheWheelsPlace) {
    struct Case {
        double kind, shop_type;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {6, 5}};
    start_run(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        sys_event& w = open_now(7);
        const double id = w.id();
        tap_button(w, index_of(w, c.kind));
        sys_choose* shop = g().first<sys_choose>();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->shop_type, c.shop_type);
        EXPECT_EQ(shop->pp, 0);
        EXPECT_EQ(run()->ac_only_treasure, c.kind == 6 ? 0 : 1);
        EXPECT_TRUE(gone_within(id, 60));
        g().step(2);
        EXPECT_EQ(global.G_UI_ISOPEN, 1);   // the shop holds the run now
        g().world().destroy_all<sys_choose>();
        EXPECT_EQ(global.G_UI_ISOPEN, 0);
        run()->ac_only_treasure = 0;
    }
}

TEST_F(Wheel, TheFusionEventOpensTheMedalViewForFusionWhichHoldsTheRun) {
    start_run(0);
    sys_event& w = open_now(7);
    const double id = w.id();
    const int k = index_of(w, 15);
    ASSERT_GE(k, 0) << "offered outside arcade mode";
    tap_button(w, k);
    ui_medal_view* v = g().first<ui_medal_view>();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(gone_within(id, 60));
    ASSERT_TRUE(g().step_until([&] { return v->image_alpha >= 1; }, 60));
    EXPECT_EQ(v->type, 0);
    EXPECT_EQ(global.G_UI_ISOPEN, 1);
    EXPECT_TRUE(g().drew_text("融合条(充能满可以免费融合一次)"));
    EXPECT_GE(v->btn_x.num(2), 0) << "the fuse button is in reach";
    g().tap(v->btn_x.num(0), v->btn_y.num(0));
    ASSERT_TRUE(g().step_until([&] { return !g().exists<ui_medal_view>(); }, 60));
    EXPECT_EQ(global.G_UI_ISOPEN, 0);
}

TEST_F(Wheel, TheEvolutionEventOpensTheEvolutionScreenOnTheGunInHandWhichHoldsTheRun) {
    start_run(0);
    hero()->db_item.set(62, 1);   // the wheel offers evolution only with this treasure
    sys_event& w = open_now(7);
    const double id = w.id();
    const int k = index_of(w, 14);
    ASSERT_GE(k, 0);
    tap_button(w, k);
    ui_evo* v = g().first<ui_evo>();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(gone_within(id, 60));
    ASSERT_TRUE(g().step_until([&] { return v->image_alpha >= 1; }, 60));
    EXPECT_EQ(v->gunid, global.g_gunid);
    EXPECT_EQ(global.G_UI_ISOPEN, 1) << "the wheel closing under it does not release the duel";
    EXPECT_TRUE(g().drew_text("武器进化"));
    g().tap(v->btn_x.num(0), v->btn_y.num(0));
    ASSERT_TRUE(g().step_until([&] { return !g().exists<ui_evo>(); }, 60));
    EXPECT_EQ(global.G_UI_ISOPEN, 0);
}

TEST_F(Wheel, ThePlainShopTakesTheGunTheBossDropped) {
    start_run(0);
    set_v2s(1, 5);
    sys_event& w = *open_sys_event(17);
    g().step(20);
    tap_button(w, 0);
    sys_choose* shop = g().first<sys_choose>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->offgun, 17);
    // Fresh slot 1 sells that gun at a fifth of its price.
    EXPECT_EQ(shop->type.num(1), 3);
    EXPECT_EQ(shop->sp.num(1), 17);
    EXPECT_EQ(shop->cost.num(1), std::floor(s_getcost(3, 17).num() / 5));
}

TEST_F(Wheel, TheLordChallengeTogglesAndArmsTheLordWhenTheWheelHasGone) {
    start_run(0);
    sys_event& w = open_now(7);
    const double id = w.id();
    const int lord = index_of(w, 8);
    tap_button(w, lord);
    EXPECT_EQ(w.to_boss, 1);
    EXPECT_EQ(w.pp, 0);   // the wheel stays for another choice
    tap_button(w, lord);
    EXPECT_EQ(w.to_boss, 0);
    tap_button(w, lord);
    EXPECT_EQ(w.to_boss, 1);
    EXPECT_EQ(global.GAME_PP, 0);
    // Confirmed, then a shop: the shop opens and the lord is armed once the wheel is gone.
    tap_button(w, index_of(w, 1));
    EXPECT_TRUE(g().exists<sys_choose>());
    EXPECT_EQ(global.GAME_PP, 0);
    EXPECT_TRUE(gone_within(id, 60));
    EXPECT_EQ(global.GAME_PP, 1);
}

TEST_F(Wheel, HoldingOnEmptySpaceSkipsWithNothingTaken) {
    start_run(0);
    sys_event& w = open_now();
    const double id = w.id();
    hold_to_skip();
    EXPECT_EQ(w.pp, 9);
    EXPECT_TRUE(gone_within(id, 60));
    EXPECT_FALSE(g().exists<sys_choose>());
    EXPECT_EQ(global.GAME_PP, 0);
    EXPECT_EQ(global.G_UI_ISOPEN, 0);
}

// Holding on empty space ticks from the eleventh held step on, each tick starting as soon as
// the last has played out, until the skip.
TEST_F(Wheel, TheHoldTicksWheneverNoTickIsPlayingUntilTheSkip) {
    start_run(0);
    sys_event& w = open_now();
    const int tick = sound_of_number(10);
    ASSERT_GE(tick, 0);
    g().audio().clear_calls();
    std::size_t seen = 0;
    const auto started = [&] {
        int n = 0;
        const auto& calls = g().audio().calls();
        for (; seen < calls.size(); ++seen)
            if (calls[seen].kind == eng::AudioCall::Kind::play && calls[seen].sound == tick) ++n;
        return n;
    };
    g().press(60, 1200);
    bool playing = false;   // after the step before
    int ticks = 0;
    for (int k = 1; k <= 40; ++k) {
        g().step();
        ASSERT_EQ(w.pp, 0) << "held " << k;
        const int n = started();
        if (k <= 10) {
            EXPECT_EQ(n, 0) << "held " << k;
        } else {
            EXPECT_EQ(n, playing ? 0 : 1) << "held " << k;
        }
        ticks += n;
        playing = eng::audio_is_playing(tick);
    }
    EXPECT_GT(ticks, 4) << "a short tick follows itself closely";
    g().step();
    EXPECT_EQ(w.pp, 9) << "skipped after 40 held steps";
    g().release();
    g().step();
}

TEST_F(Wheel, ADevilPactConfirmedInTheCentreBindsTheNextOpponent) {
    start_run(0);
    for (bool confirm : {true, false}) {
        SCOPED_TRACE(confirm);
        run()->sin_num = 100;
        set_v2s(121, 1);
        run()->sin_flag = 0;
        const double index = run()->sin_index;
        const double devil = run()->sin_list.num(static_cast<std::size_t>(index));
        sys_event& w = open_now(7);
        ASSERT_EQ(w.sin_flag, devil);
        const double id = w.id();
        if (confirm) {
            g().tap(360, 640);
            EXPECT_EQ(w.sin_ok, 1);
        }
        hold_to_skip();
        ASSERT_TRUE(gone_within(id, 60));
        EXPECT_EQ(run()->sin_flag, confirm ? devil : 0);
        EXPECT_EQ(run()->sin_index, confirm ? index : index + 1);
    }
}

TEST_F(Wheel, ChallengeModeStepsTheDifficultyUnlessTheLordIsTaken) {
    start_run(3);
    ASSERT_EQ(global.g_mode, 2);
    for (bool lord : {false, true}) {
        SCOPED_TRACE(lord);
        set_v2s(9, 2);
        const double revives = get_v2s(104);
        sys_event& w = open_now(20);
        ASSERT_EQ(w.cmode_sp_do, 1);
        const double id = w.id();
        if (lord) tap_button(w, index_of(w, 8));
        hold_to_skip();
        ASSERT_TRUE(gone_within(id, 60));
        EXPECT_EQ(get_v2s(9), lord ? 2 : 3);
        EXPECT_EQ(get_v2s(104), lord ? revives : revives + 1);
        global.GAME_PP = 0;
    }
}

TEST_F(Wheel, CopyingAWornSetOnceAndRefusingItTwice) {
    start_run(0);
    player& p = *hero();
    p.db_item.set(60, 1);
    p.body_id = p.head_id = 3;
    sys_event& w = open_now(7);
    const int copy = index_of(w, 11);
    ASSERT_GE(copy, 0);
    EXPECT_EQ(w.out_text, "当前未复制套装");
    tap_button(w, copy);
    EXPECT_EQ(p.item_sp.num(24), 3);
    EXPECT_EQ(run()->sp_item.num(0), 3);
    EXPECT_EQ(w.pp, 9);
    ASSERT_TRUE(gone_within(w.id(), 200));

    sys_event& again = open_now(7);
    EXPECT_EQ(again.out_get_flag, 1);
    tap_button(again, index_of(again, 11));
    EXPECT_EQ(again.pp, 0);   // the copied set is the one worn: refused, the wheel stays
}

// Hero 9 copying a set it has not copied before this run takes a share of its own talent in
// HP, attack, ammunition and gold; the fifth copy of the run earns its badge's level 2 at
// once and the twentieth new outfit level 8. A set copied again gives nothing and counts as
// a copy taken, not as a new outfit.
TEST_F(Wheel, HeroNinesCopiesPayTheirBonusAndCountForItsBadge) {
    SC_INI_W("game_db", "g_hero", 9);
    start_run(0);
    ASSERT_EQ(global.g_hero, 9);
    player& p = *hero();
    p.db_item.set(60, 1);
    set_v2s(2, 1000);
    set_v2s(4, 100);   // a gun with ammunition
    const auto copy = [&](double outfit) {
        p.body_id = p.head_id = outfit;
        sys_event& w = open_now(7);
        const int k = index_of(w, 11);
        ASSERT_GE(k, 0);
        tap_button(w, k);
        ASSERT_EQ(p.item_sp.num(24), outfit);
        ASSERT_TRUE(gone_within(w.id(), 200));
    };
    // Level 2: five copies, one of them of a set already copied.
    set_ac(146, 2);
    for (double outfit : {1, 2, 1, 3}) {
        SCOPED_TRACE(outfit);
        const double gold = get_v2s(5);
        const bool fresh = get_2blessing(outfit) == 0;
        copy(outfit);
        if (!fresh) {
            EXPECT_EQ(get_v2s(5), gold) << "no bonus for a set copied before";
        }
        EXPECT_GE(get_v2s(5), gold);
        EXPECT_EQ(get_ac(146), 2);
    }
    EXPECT_EQ(run()->ac_flag_count.num(1), 4);
    EXPECT_EQ(run()->ac_flag_count.num(8), 3) << "three outfits new to the run";
    copy(4);
    EXPECT_EQ(get_ac(146), 3) << "the fifth copy";
    // Level 8: the twentieth outfit copied for the first time.
    set_ac(146, 8);
    const auto level_nine_waits = [] {
        bool found = false;
        eng::with<o_ac>([&](o_ac& r) { found = found || (r.type == 0 && r.ac_delay_id == 146 && r.ac_delay_lv == 9); });
        return found;
    };
    for (double outfit = 5; outfit <= 20; ++outfit) {
        SCOPED_TRACE(outfit);
        EXPECT_FALSE(level_nine_waits());
        copy(outfit);
    }
    EXPECT_EQ(run()->ac_flag_count.num(8), 20);
    EXPECT_TRUE(level_nine_waits()) << "the twentieth new outfit";
}

TEST_F(Wheel, ThePetMenuChargesEmptyStarsAndOpensThePetScreen) {
    start_run(0);
    hero()->db_item.set(61, 1);
    sys_event& w = open_now(7);
    tap_button(w, index_of(w, 13));
    EXPECT_EQ(w.ev_type, 5);
    EXPECT_EQ(w.btn_num, 3);
    g().step(40);
    set_v2s(101, 1);
    tap_button(w, 1);
    EXPECT_EQ(get_v2s(101), 1);   // short of 2: refused
    EXPECT_FALSE(g().exists<ui_elf>());
    set_v2s(101, 2);
    tap_button(w, 1);
    EXPECT_EQ(get_v2s(101), 0);
    ui_elf* screen = g().first<ui_elf>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->mtype, 4);
    EXPECT_EQ(w.pp, 0);
    // The wheel waits under the screen; closing the screen gives it back its taps.
    ASSERT_TRUE(close_pet_screen());
    EXPECT_EQ(w.pp, 0);
    set_v2s(101, 5);
    g().step(2);
    tap_button(w, 2);
    EXPECT_EQ(get_v2s(101), 0);
    EXPECT_EQ(w.ev_type, 6);
    EXPECT_EQ(w.btn_num, 13);
}

TEST_F(Wheel, ThePetSummonsTakeTheirPetIntoTheRun) {
    start_run(0);
    hero()->db_item.set(61, 1);
    run()->elf_live = 1;
    set_spelf(4, 1, 33, {20, 21, 66, 67, 68});
    set_sv("spelfc", 4, 0);
    struct Case {
        const char* name;
        int button;      // on the pet menu
        double stars;    // empty stars paid
        bool chosen;     // the hero ring comes first
    } cases[] = {{"random summon", 1, 2, false}, {"chosen summon", 2, 5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sys_event& w = open_now(7);
        tap_button(w, index_of(w, 13));
        g().step(40);
        set_v2s(101, 9);
        tap_button(w, c.button);
        EXPECT_EQ(get_v2s(101), 9 - c.stars);
        if (c.chosen) {
            g().step(13 * 6 + 12);   // the ring of the thirteen heroes grows in
            tap_button(w, 4);        // hero 4
        }
        ui_elf* e = g().first<ui_elf>();
        ASSERT_NE(e, nullptr);
        ASSERT_TRUE(g().step_until([&] { return e->takes_input() && e->ready == 1; }, 60));
        if (c.chosen) {
            EXPECT_EQ(e->type, 4);
            EXPECT_EQ(e->elfid.num(0), 0) << "set A is still empty: switch to B";
            g().tap(kElfSwitchX, kElfSwitchY);
            EXPECT_EQ(e->elfid.num(0), 20);
            EXPECT_EQ(e->change, 1);
            EXPECT_EQ(get_sv("spelfc", 4), 1) << "the switch is saved at once";
        }
        const double hero_shown = e->type;
        const eng::GArray ids = e->elfid, levels = e->elflv;
        std::set<double> distinct;
        for (std::size_t k = 0; k < 5; ++k) {
            distinct.insert(ids.num(k));
            EXPECT_GE(levels.num(k), 1);
            if (!c.chosen) {
                EXPECT_EQ(std::fmod(levels.num(k) - 1, 20), 0) << "a roll gives 1, 21, 41, 61 or 81";
            }
        }
        EXPECT_EQ(distinct.size(), 5u) << "five different skills";
        g().tap(elf_confirm_x(e->mtype), kElfConfirmY);
        EXPECT_EQ(run()->spelf_type, hero_shown);
        for (std::size_t k = 0; k < 5; ++k) {
            EXPECT_EQ(run()->spelf_id.num(k), ids.num(k));
            EXPECT_EQ(run()->spelf_lv.num(k), levels.num(k));
        }
        EXPECT_EQ(w.pp, 9) << "the confirm closes the wheel too";
        ASSERT_TRUE(gone_within(w.id(), 200));
        ASSERT_TRUE(gone_within(e->id(), 200));
    }
    // The chosen set B came in as saved.
    EXPECT_EQ(run()->spelf_id.num(0), 20);
    EXPECT_EQ(run()->spelf_lv.num(4), 33);
}

TEST_F(Wheel, TheFinalChoiceBindsTheLastLord) {
    start_run(0);
    run()->final_boss = 1;
    sys_event& w = open_now(7);
    EXPECT_EQ(w.ev_type, 4);
    EXPECT_EQ(w.btn_num, 2);
    EXPECT_EQ(run()->final_boss, 2);
    EXPECT_EQ(w.text.get(1).text(), "使用");
    tap_button(w, 1);
    EXPECT_EQ(run()->event_status, 1);
    EXPECT_TRUE(gone_within(w.id(), 200));
}

TEST_F(Wheel, TheBlessingEventCountsTheBlessingAndSpendsTheOffer) {
    start_run(0);
    for (int k = 0; k < 4; ++k) SC_INI_W(kSaveSection, "el" + std::to_string(k), 1);
    run()->BCok = 1;
    sys_event& w = open_now(7);
    const int blessing = index_of(w, 5);
    ASSERT_GE(blessing, 0);
    ASSERT_GE(index_of(w, 9), 0);   // all four element orbs open the network shop too
    tap_button(w, blessing);
    EXPECT_EQ(run()->Blv, 1);
    EXPECT_EQ(run()->BCok, 0);
    EXPECT_EQ(w.ev_lv, 1);
}

TEST_F(Wheel, TheAutomaticSkipRunsOutOnAnAllEventsFloor) {
    start_run(0);
    g().first<sys_ALL>()->set_field("skip_e", 1);
    sys_event& all = open_now(50);
    EXPECT_GT(all.auto_skip, 0);
    const double id = all.id();
    EXPECT_TRUE(gone_within(id, 260));
    EXPECT_EQ(run()->skip_time, 20);
    EXPECT_FALSE(g().exists<sys_choose>());
    // An ordinary floor without a devil closes at once, its income paid.
    set_v2s(1, 7);
    hero()->p_getgold = 12;
    const double gold = get_v2s(5);
    sys_event& plain = *open_sys_event();
    EXPECT_EQ(plain.pp, 9);
    EXPECT_EQ(get_v2s(5), gold + 12);
}

TEST_F(Wheel, AWheelOfOnlyTheShopOpensItByItself) {
    start_run(0);
    global.g_guide = 5;   // a tutorial step: only the shop is offered
    set_v2s(1, 5);
    sys_event& w = *open_sys_event();
    EXPECT_EQ(w.btn_num, 1);
    const double id = w.id();
    g().step();
    EXPECT_EQ(eng::find(id), nullptr);
    ASSERT_TRUE(g().exists<sys_choose>());
    EXPECT_EQ(g().first<sys_choose>()->shop_type, 0);
}

// ---- drawing ---------------------------------------------------------------------------------------

TEST_F(Wheel, TheWheelIsDrawnOverTheDuel) {
    start_run(0);
    run()->sin_num = 100;
    set_v2s(121, 1);
    sys_event& w = open_now(7);
    g().step();
    EXPECT_TRUE(g().drew_text("空白处长按1秒跳过事件"));
    EXPECT_TRUE(g().drew_text("商店"));
    EXPECT_TRUE(g().drew_text("迎击"));
    EXPECT_GE(g().count_calls("spr_ui_circle"), 3 * static_cast<int>(w.btn_num));
    EXPECT_GE(g().count_calls("spr_sin_icon"), 1);
    eng::Image img = g().shot_frame();
    ASSERT_EQ(img.w, 720);
    EXPECT_TRUE(eng::image_save_png(img, shot_path("event_wheel.png")));
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(Wheel, TheHeroRingOfThePetMenuShowsEveryHero) {
    start_run(0);
    hero()->db_item.set(61, 1);
    set_v2s(101, 5);
    sys_event& w = open_now(7);
    tap_button(w, index_of(w, 13));
    g().step(40);
    tap_button(w, 2);
    ASSERT_EQ(w.ev_type, 6);
    g().step(13 * 6 + 12);
    g().step();
    EXPECT_TRUE(g().drew_text("-方块人-"));
    EXPECT_GE(g().count_calls("spr_pet_icon"), 12);
    eng::Image img = g().shot_frame();
    ASSERT_EQ(img.w, 720);
    EXPECT_TRUE(eng::image_save_png(img, shot_path("event_wheel_heroes.png")));
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(Wheel, TheFinalChoiceShowsItsQuestionAndTheAutomaticSkipItsCountdown) {
    start_run(0);
    g().first<sys_ALL>()->set_field("skip_e", 1);
    run()->final_boss = 1;
    sys_event& w = open_now(7);
    ASSERT_EQ(w.auto_skip, 180 - (2 * 6 + 12) + 10);   // counted down once the wheel was fully shown
    g().step();
    std::string countdown;
    for (const std::string& t : g().texts())
        if (t.find("s后自动跳过事件") != std::string::npos) countdown = t;
    EXPECT_EQ(countdown, eng::num_to_text(w.auto_skip / 60) + "s后自动跳过事件");   // two decimals
    EXPECT_TRUE(g().drew_text("是否使用[ 元素宝珠 ]束缚恶魔\n束缚会激发恶魔潜在力量进行更难的挑战"));
    eng::Image img = g().shot_frame();
    ASSERT_EQ(img.w, 720);
    EXPECT_TRUE(eng::image_save_png(img, shot_path("event_wheel_final.png")));
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(Wheel, TheFinalChoiceSendsTheFourElementBallsUpFromTheHero) {
    start_run(0);
    run()->final_boss = 1;
    sys_event& w = open_now(7);
    tap_button(w, 1);
    std::vector<ef_circle*> balls;
    eng::with<ef_circle>([&](ef_circle& c) {
        if (c.type == 101) balls.push_back(&c);
    });
    ASSERT_EQ(balls.size(), 4u);
    // Each ball gathers at its own point beside the hero (where it stood at the press), one
    // element each.
    const player* p = hero();
    ASSERT_NE(p, nullptr);
    const double dx[4] = {-100, -50, 100, 50}, dy[4] = {20, 50, 20, 50};
    const double hx = balls[0]->thunder_x.num(0) - dx[0], hy = balls[0]->thunder_y.num(0) - dy[0];
    EXPECT_NEAR(hx, p->x, 40);
    EXPECT_NEAR(hy, p->y + p->digy, 40);
    std::set<double> elements;
    for (int k = 0; k < 4; ++k) {
        elements.insert(balls[k]->sp_v.num(0));
        EXPECT_DOUBLE_EQ(balls[k]->thunder_x.num(0), hx + dx[k]);
        EXPECT_DOUBLE_EQ(balls[k]->thunder_y.num(0), hy + dy[k]);
        EXPECT_EQ(balls[k]->depth, -9);
    }
    EXPECT_EQ(elements, (std::set<double>{0, 1, 2, 3}));
    const double ids[4] = {balls[0]->id(), balls[1]->id(), balls[2]->id(), balls[3]->id()};
    g().step(60);
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("event_final_balls.png")));
    for (int k = 0; k < 4; ++k) {
        const ef_circle* b = eng::find<ef_circle>(ids[k]);
        ASSERT_NE(b, nullptr);
        EXPECT_NEAR(b->x, hx + dx[k], 2);
        EXPECT_DOUBLE_EQ(b->image_alpha, 1);
        EXPECT_DOUBLE_EQ(b->image_xscale, 0.25);
    }
    // Then they rise off the top and are gone.
    double last_y = eng::find<ef_circle>(ids[0])->y;
    g().step(30);
    const ef_circle* b = eng::find<ef_circle>(ids[0]);
    if (b) {
        EXPECT_LT(b->y, last_y - 100);
    }
    EXPECT_TRUE(g().step_until([&] {
        for (double id : ids)
            if (eng::find<ef_circle>(id)) return false;
        return true;
    }, 200));
}

}  // namespace
}  // namespace game::testing
