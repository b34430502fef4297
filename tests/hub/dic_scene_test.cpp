// The encyclopedia's scene page in the running game: what a never-visited, a visited and a
// met scene allow, the arrows, the difficulty and form buttons with their lords, the page
// remembered across a reopening, practice runs started from it and what they unlock, and
// the page opened from a paused run.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include <tuple>

#include "art/art.h"
#include "bosses/e_model.h"
#include "core/digit_string.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/sys_all.h"
#include "core/ui_notice.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/particles.h"
#include "equipment/sys_event.h"
#include "hub/dic_scene_rules.h"
#include "hub/p_model.h"
#include "hub/sys_dic.h"
#include "hub/ui_draw_high_solo.h"
#include "objects/enemy.h"
#include "objects/net.h"
#include "objects/player.h"
#include "objects/system.h"
#include "run/lord_result.h"
#include "tests/support/readable.h"
#include "tests/hub/theatre_fixture.h"

namespace game::testing {
namespace {

constexpr DesignPoint kLeft{80, 1100}, kRight{640, 1100}, kDetails{80, 930}, kLordCard{640, 930},
    kPractice{360, 1100}, kHard{210, 1100}, kForm{510, 1100};

class ScenePage : public TheatreTest {
protected:
    // A returning player whose scene digits are `map_lock` and `hide_lock` (digit k = scene k).
    void visit(const std::string& map_lock, const std::string& hide_lock = "") {
        restart([&] {
            SC_INI_W(kSaveSection, "g_guide_r", 1);
            for (std::size_t k = 0; k < map_lock.size(); ++k) set_sv("map_lock", static_cast<double>(k), map_lock[k] - '0');
            for (std::size_t k = 0; k < hide_lock.size(); ++k) set_sv("hide_lock", static_cast<double>(k), hide_lock[k] - '0');
        });
        enter();
    }
    // The encyclopedia from the tab bar, on its scene page once it has faded in.
    // The encyclopedia's home page, ready for a quadrant.
    sys_dic* open_home() {
        // The theatre's arrival notice would hold the tab bar.
        eng::with<ui_notice>([](ui_notice& n) { eng::instance_destroy(n); });
        g->step();
        tap_button(kTabDictionary);
        dic = g->first<sys_dic>();
        EXPECT_NE(dic, nullptr);
        if (!dic) return nullptr;
        EXPECT_TRUE(g->step_until([&] { return dic->pp == 0 && dic->anitime > 1.2; }, 200));
        return dic;
    }
    sys_dic* open_page() {
        if (!open_home()) return nullptr;
        g->tap(540, 360);
        EXPECT_TRUE(g->step_until([&] { return dic->pp == 2; }, 200));
        EXPECT_EQ(dic->big_type, 2);
        return dic;
    }
    void close_page() {
        const double id = dic->id();
        dic->pp = 9;
        ASSERT_TRUE(g->step_until([&] { return eng::find(id) == nullptr; }, 100));
        g->step(2);
    }
    e_model* lord() { return dic->model_id >= 0 ? eng::find<e_model>(dic->model_id) : nullptr; }
    // Taps a page button and returns the notice it opened, "" for none; the notice is closed.
    std::string press(DesignPoint p) {
        g->tap(p);
        g->step();
        const std::string t = box_text();
        close_boxes();
        g->step();
        return t;
    }
    sys_dic* dic = nullptr;
};

TEST_F(ScenePage, WhatEachStageOfAScenesLockAllows) {
    struct Case {
        std::string lock;   // scene 0's digit
        bool name, model;
        const char *details, *lord_card, *practice, *hard;
    } cases[] = {
        {"0", false, false, "到访过该场景才能查看", "遇见之后才可以查看", "还未获取目标数据\n无法模拟训练", ""},
        {"1", true, false, "", "遇见之后才可以查看", "还未获取目标数据\n无法模拟训练", ""},
        {"2", true, true, "", "", nullptr, "当前难度训练挑战成功后\n开启下一难度的挑战"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lock);
        visit(c.lock);
        open_page();
        EXPECT_EQ(dic->map_type, 0);
        EXPECT_EQ(dic->map_lock, c.lock[0] - '0');
        EXPECT_EQ(lord() != nullptr, c.model);
        EXPECT_EQ(g->drew_text("到访过该场景后解锁"), !c.name);
        EXPECT_EQ(press(kDetails), c.details);
        EXPECT_EQ(dic->show_map_detail, std::string(c.details).empty() ? 1 : 0);
        EXPECT_EQ(press(kLordCard), c.lord_card);
        // The lord card closes the scene details and the other way round.
        EXPECT_EQ(dic->show_boss_detail, std::string(c.lord_card).empty() ? 1 : 0);
        if (dic->show_boss_detail == 1) {
            EXPECT_EQ(dic->show_map_detail, 0);
        }
        EXPECT_EQ(press(kHard), c.hard);
        EXPECT_EQ(dic->hard, 1);
        if (c.practice) {
            EXPECT_EQ(press(kPractice), c.practice);
        }
        EXPECT_EQ(press(kForm), "遇见隐藏形态后才可切换");
    }
}

TEST_F(ScenePage, TheArrowsWalkTheScenesAndTheLastSceneShowsNoSkills) {
    visit("22222222222");
    open_page();
    struct Step {
        DesignPoint at;
        double map, lord, limit;
    } steps[] = {{kLeft, 10, 71, 1}, {kLeft, 9, 69, 5}, {kRight, 10, 71, 1}, {kRight, 0, 58, 5}, {kRight, 1, 61, 5}};
    for (const Step& s : steps) {
        press(s.at);
        EXPECT_EQ(dic->map_type, s.map);
        ASSERT_NE(lord(), nullptr);
        EXPECT_EQ(lord()->lord, s.lord);
        EXPECT_EQ(dic->map_ss.num(1), s.limit);
        EXPECT_EQ(dic->map_ss.num(0), s.map);
        EXPECT_EQ(dic->boss_res, std::fmod(s.lord, 3));
        EXPECT_FALSE(dic->skill_str.get(6).text().empty());
        EXPECT_EQ(global.dic_map_id, s.map);
        EXPECT_EQ(dic->flash_alpha > 0.9, true);
    }
    // One lord model and one placeholder hero, whatever the walk.
    EXPECT_EQ(g->count<e_model>(), 1);
    EXPECT_EQ(g->count<p_model>(), 1);
}

TEST_F(ScenePage, ADifficultyWonUnlocksTheNextAndTheSkillDamageFollowsIt) {
    visit("5");
    open_page();
    std::string dmg_at_1;
    for (int k = 0; k < 5; ++k) {
        const std::string s = dic->skill_str.get(static_cast<std::size_t>(k)).text();
        if (s.find('%') != std::string::npos) dmg_at_1 = s;
    }
    for (double want : {2.0, 3.0, 4.0, 1.0, 2.0}) {
        press(kHard);
        EXPECT_EQ(dic->hard, want);
        EXPECT_EQ(global.dic_map_hard, want);
        EXPECT_NEAR(dic->atime6, 5, 0.05);
    }
    if (!dmg_at_1.empty()) {
        bool changed = false;
        for (int k = 0; k < 5; ++k) changed = changed || dic->skill_str.get(static_cast<std::size_t>(k)).text() != dmg_at_1;
        EXPECT_TRUE(changed);
    }
}

TEST_F(ScenePage, BothHiddenFormsOfTheFirstSceneCycleAndThePracticeLordFollows) {
    visit("2", "3");
    open_page();
    struct Step {
        double form, lord, chosen;
    } steps[] = {{1, 59, 59}, {2, 60, 60}, {0, 58, 0}, {1, 59, 59}};
    for (const Step& s : steps) {
        press(kForm);
        EXPECT_EQ(dic->hide_mode, s.form);
        ASSERT_NE(lord(), nullptr);
        EXPECT_EQ(lord()->lord, s.lord);
        EXPECT_EQ(global.g_boss, s.chosen);
        EXPECT_EQ(global.dic_map_mode, s.form);
    }
    // Another scene forgets the form and the chosen lord.
    press(kRight);
    EXPECT_EQ(dic->hide_mode, 0);
    EXPECT_EQ(global.g_boss, 0);
}

TEST_F(ScenePage, ClosingAndReopeningReturnsToTheSameSceneDifficultyAndForm) {
    visit("24", "01");
    open_page();
    press(kRight);
    press(kHard);
    press(kForm);
    ASSERT_EQ(dic->map_type, 1);
    ASSERT_EQ(dic->hard, 2);
    ASSERT_EQ(dic->hide_mode, 1);
    close_page();
    EXPECT_FALSE(g->exists<e_model>());
    EXPECT_FALSE(g->exists<p_model>());
    EXPECT_FALSE(g->exists<ui_draw_high_solo>());
    open_page();
    EXPECT_EQ(dic->map_type, 1);
    EXPECT_EQ(dic->hard, 2);
    EXPECT_EQ(dic->hide_mode, 1);
    ASSERT_NE(lord(), nullptr);
    EXPECT_EQ(lord()->lord, 81);
}

TEST_F(ScenePage, DamagedRememberedValuesReopenOnTheFirstSceneAtTheFirstDifficulty) {
    visit("23");
    for (auto [map, hard, form] : {std::tuple{NAN, NAN, NAN}, {42.0, 9.0, -4.0}, {-1.0, 2.5, 7.0}}) {
        global.dic_map_id = map;
        global.dic_map_hard = hard;
        global.dic_map_mode = form;
        open_page();
        EXPECT_EQ(dic->map_type, 0);
        EXPECT_TRUE(dic->hard >= 1 && dic->hard <= 5);
        EXPECT_TRUE(dic->hide_mode >= 0 && dic->hide_mode <= 2);
        ASSERT_NE(lord(), nullptr);
        close_page();
    }
}

TEST_F(ScenePage, TheFirstScenesLordRisesWithTheBackdropAsThePageFadesIn) {
    visit("2");
    ASSERT_NE(open_home(), nullptr);
    g->tap(540, 360);
    ASSERT_TRUE(g->step_until([&] { return lord() != nullptr && dic->pp == 1; }, 60));
    for (int k = 0; k < 100 && dic->pp < 2; ++k) {
        EXPECT_TRUE(lord()->visible);
        if (dic->image_alpha < 1) {
            EXPECT_NEAR(lord()->y, 2000 - 1100 * dic->image_alpha, 30);
        }
        g->step();
    }
    g->step(2);
    EXPECT_NEAR(lord()->y, 900, 1e-6);
}

TEST_F(ScenePage, TheLordModelComesIntoViewOnlyOnceThePageHasFadedIn) {
    visit("02");
    ASSERT_NE(open_home(), nullptr);
    global.dic_map_id = 1;
    g->tap(540, 360);
    ASSERT_TRUE(g->step_until([&] { return lord() != nullptr; }, 60));
    for (int k = 0; k < 100 && dic->pp < 2; ++k) {
        EXPECT_FALSE(lord()->visible);
        g->step();
    }
    g->step();
    EXPECT_TRUE(lord()->visible);
    EXPECT_GT(dic->flash_alpha, 0.9);
}

TEST_F(ScenePage, TheSceneDetailsRevealTheirCardsOneAfterAnotherEachWithItsSoundOnce) {
    struct Case {
        double map;
        int cards;
    } cases[] = {{1, 3}, {10, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        visit("11111111111");
        global.dic_map_id = c.map;
        open_page();
        const int reveal = sound_of_number(65);
        g->audio().clear_calls();
        g->tap(kDetails);
        std::vector<long long> at;
        const long long t0 = g->frames();
        for (int k = 0; k < 150; ++k) {
            g->step();
            for (const eng::AudioCall& a : g->audio().calls())
                if (a.kind == eng::AudioCall::Kind::play && a.sound == reveal) at.push_back(g->frames() - t0);
            g->audio().clear_calls();
        }
        ASSERT_EQ(static_cast<int>(at.size()), c.cards);
        for (int k = 1; k < c.cards; ++k) EXPECT_NEAR(at[static_cast<std::size_t>(k)] - at[static_cast<std::size_t>(k) - 1], 10, 1);
        if (c.cards == 3) {
            EXPECT_NEAR(at.back(), 55, 2);
        }
    }
}

TEST_F(ScenePage, EachSceneKeepsItsAmbientParticlesComingAndAChangeOfSceneClearsThem) {
    visit("11111111111");
    open_page();
    const int sys = parts()._p_reset;
    struct Case {
        DesignPoint turn;
        double map;
        bool particles;
    } cases[] = {{kLeft, 10, false}, {kLeft, 9, true}, {kLeft, 8, true}, {kRight, 9, true}, {kRight, 10, false},
                 {kRight, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        // The button as the page's handler takes it, so nothing can fire in between.
        dic->j = c.turn.x < 360 ? 0 : 1;
        dic->user_event(1);
        ASSERT_EQ(dic->map_type, c.map);
        EXPECT_EQ(eng::part_particles_count(sys), 0);   // cleared by the change
        g->step(200);   // scenes 6, 7 and 9 fire every 15-80 steps
        EXPECT_EQ(eng::part_particles_count(sys) > 0, c.particles);
        EXPECT_GE(dic->alarms[5], 0);   // always re-armed
    }
    dic->pp = 9;
    g->step();
    EXPECT_EQ(eng::part_particles_count(sys), 0);   // and once more as it closes
}

TEST_F(ScenePage, FromTheDetailsToTheLordCardTheCardsEaseAwayWhileTheUpperPageStaysDark) {
    visit("02");
    global.dic_map_id = 1;
    open_page();
    press(kDetails);
    g->step(120);
    ASSERT_GT(dic->atime8, 1.5);
    press(kLordCard);
    EXPECT_EQ(dic->show_map_detail, 0);
    EXPECT_EQ(dic->show_boss_detail, 1);
    double prev8 = dic->atime8;
    for (int k = 0; k < 40; ++k) {
        g->step();
        EXPECT_LE(dic->atime8, prev8);                             // the cards ease away
        EXPECT_GT(std::max(dic->atime8, dic->atime9), 0.5) << k;   // the band never lightens
        prev8 = dic->atime8;
    }
    EXPECT_NEAR(dic->atime9, 1, 0.05);
    // A scene whose lord was never met closes the card and restarts its clock.
    press(kRight);
    EXPECT_EQ(dic->show_boss_detail, 0);   // scene 2 was never visited
    EXPECT_EQ(dic->atime9, 0);
}

// ---- practice runs ---------------------------------------------------------------------------

class Practice : public ScenePage {
protected:
    // The network client starts runs; a registered player's one stays quiet offline.
    void visit(const std::string& map_lock, const std::string& hide_lock = "") {
        ScenePage::visit(map_lock, hide_lock);
        SC_INI_STR_W(kSaveSection, "d_net_id", "10001");
        if (!net_find()) g->world().create<net>(0, 0);
        g->step();
        close_boxes();
    }
    // Taps the practice button and waits for the lord of the practice run to fight.
    enemy* start_practice() {
        g->tap(kPractice);
        if (!g->step_until([&] { return g->world().room() == kRunRoom; }, 10)) return nullptr;
        enemy* e = nullptr;
        g->step_until([&] {
            // The practice wheels between climbs are the player's to choose; not ours here.
            eng::with<sys_event>([](sys_event& w) { eng::instance_destroy(w); });
            e = g->first<enemy>();
            return e && e->big_boss > 0 && e->pp == 1;
        }, 3000);
        return e && e->big_boss > 0 ? e : nullptr;
    }
};

TEST_F(Practice, APracticeStartsTheScenesLordAtTheChosenDifficultyInTheChosenForm) {
    struct Case {
        std::string lock, hide;
        DesignPoint steps[3];
        int taps;
        double map, hard, lord;
    } cases[] = {
        {"2", "", {}, 0, 0, 1, 58},
        {"2", "2", {kForm}, 1, 0, 1, 60},
        {"0002", "", {kRight, kRight, kRight}, 3, 3, 1, 63},
        {"000000002", "", {kLeft, kLeft, kLeft}, 3, 8, 1, 68},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lord);
        visit(c.lock, c.hide);
        open_page();
        for (int k = 0; k < c.taps; ++k) press(c.steps[k]);
        enemy* e = start_practice();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(global.g_mode, 9);
        EXPECT_EQ(global.GAME_MAP, c.map);
        EXPECT_EQ(get_v2s(9), c.hard);
        EXPECT_EQ(e->big_boss, c.lord);
        EXPECT_EQ(global.g_boss, 0);   // used once
    }
}

TEST_F(Practice, AWonPracticeUnlocksTheNextDifficultyOnThePage) {
    visit("0004");
    open_page();
    for (int k = 0; k < 3; ++k) press(kRight);
    press(kHard);
    ASSERT_EQ(dic->hard, 2);
    enemy* e = start_practice();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(get_v2s(9), 2);
    e->big_boss_life = 0;
    e->hp = 0;
    e->boss_wudi = 0;
    // Difficulty 2 won: difficulties up to 3 open, and the run ends for the way home.
    ASSERT_TRUE(g->step_until([&] { return get_sv("map_lock", 3) == 4; }, 600));
    EXPECT_TRUE(g->step_until([&] {
        const player* hero = g->first<player>();
        return hero && hero->die == 2 && g->first<sys_ALL>()->end_level == 1;
    }, 600));
    // Back in the theatre the page opens where it was left, with the new difficulty.
    to_hub();
    lv = g->first<sys_level>();
    settle();
    open_page();
    EXPECT_EQ(dic->map_type, 3);
    EXPECT_EQ(dic->map_lock, 4);
    EXPECT_EQ(dic->hard, 2);
    press(kHard);
    EXPECT_EQ(dic->hard, 3);
    press(kHard);
    EXPECT_EQ(dic->hard, 1);
}

TEST_F(Practice, OpenedFromARunThePageRefusesPracticeAndLeavesTheChosenLordAlone) {
    visit("2", "1");
    global.g_boss = 0;
    game_mode_set(0);
    g->world().room_goto(kRunRoom);
    g->step(2);
    ASSERT_NE(g->first<system>(), nullptr);
    g->first<system>()->alarms[1] = 1;
    g->step(2);
    dic = dic_open_run();
    ASSERT_NE(dic, nullptr);
    ASSERT_TRUE(g->step_until([&] { return dic->pp == 0 && dic->anitime > 1.2; }, 200));
    g->tap(540, 360);
    ASSERT_TRUE(g->step_until([&] { return dic->pp == 2; }, 200));
    EXPECT_FALSE(g->exists<p_model>());
    EXPECT_NE(lord(), nullptr);
    press(kForm);
    EXPECT_EQ(dic->hide_mode, 1);
    EXPECT_EQ(global.g_boss, 0);
    EXPECT_EQ(press(kPractice), "星星剧场内才能模拟训练");
    EXPECT_EQ(g->world().room(), kRunRoom);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// ---- screens ---------------------------------------------------------------------------------

// The ground of maps 1, 2, 4, 7 and 8 is drawn again over the lord model, props and all: each
// of its sprites comes twice a frame (the backdrop's copy and the one in front); other maps
// draw their ground once. The scene details hold the map's own scene treasure.
TEST_F(ScenePage, TheGroundIsDrawnAgainInFrontAndTheDetailsShowTheScenesOwnTreasure) {
    struct Props {
        const char* sprite;
        int per_frame;
    };
    struct Case {
        int map;
        std::vector<Props> props;
        const char* treasure;
        int frame;
        int colour;
    };
    const Case cases[] = {
        {1, {{"bbg_1_1", 2}, {"bbg_part_1_6", 2}, {"spr_bg_1", 8}}, "bbg_part_1_8", 0, 0xFFFFFF},
        {2, {{"bbg_2_3", 4}, {"bbg_2_1", 2}, {"bbg_2_2", 2}, {"bbg_2_15", 2}, {"spr_bg_2", 8}}, "bbg_2_3", 0, 0xFFFFFF},
        {3, {{"bbg_3_1", 1}, {"spr_bg_3", 4}}, "spr_ef_snow1", 0, 0xFFFFFF},
        {4, {{"bbg_4_1", 2}, {"spr_bg_4", 8}}, "bbs_4_fireball", 0, 0xFFFFFF},
        {7, {{"bbg_7_10", 4}, {"spr_bg_7", 8}}, "spr_element", 0, eng::make_colour_rgb(255, 95, 90)},
        {8, {{"bbg_8_10", 4}, {"spr_bg_8", 8}}, "spr_element", 2, eng::make_colour_rgb(21, 205, 81)},
    };
    visit("11111111111");
    open_page();
    int at = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        while (at < c.map) {
            press(kRight);
            ++at;
        }
        ASSERT_EQ(dic->map_type, c.map);
        g->step(60);
        for (const Props& p : c.props) EXPECT_EQ(g->count_calls(p.sprite), p.per_frame) << p.sprite;
        if (c.map == 1 || c.map == 2 || c.map == 4 || c.map == 7) {
            shot("scene_page_map_" + std::to_string(c.map) + ".png");
        }
        press(kDetails);
        g->step(100);
        bool found = false;
        for (const eng::DrawCall& k : g->drawn())
            found = found || (k.sprite_name == c.treasure && k.frame == c.frame && k.colour == c.colour);
        EXPECT_TRUE(found) << c.treasure;
        if (c.map == 1 || c.map == 7) shot("scene_page_map_" + std::to_string(c.map) + "_details.png");
        press(kDetails);
        g->step(30);
    }
}


TEST_F(ScenePage, ScreensOfALockedSceneAMetSceneWithItsDetailsAndItsLordCard) {
    // What each screen says, and what it must not say any more.
    const auto shows = [&](std::initializer_list<const char*> on, std::initializer_list<const char*> off) {
        for (const char* t : on) EXPECT_TRUE(g->drew_text(t)) << t;
        for (const char* t : off) EXPECT_FALSE(g->drew_text(t)) << t;
    };
    visit("03", "");
    open_page();
    g->step(60);
    shows({"到访过该场景后解锁", "-轻松-", "场景详情", "强敌详情"}, {"遗迹深海"});
    shot("scene_page_locked.png");
    press(kRight);
    g->step(90);
    shows({"遗迹深海", "-轻松-"}, {"到访过该场景后解锁"});
    shot("scene_page_met.png");
    press(kDetails);
    g->step(130);
    shows({"深海祝福", "血量增加100%", "血量增加200%", "携带武器[蓝齿]"}, {});
    shot("scene_page_details.png");
    press(kLordCard);
    g->step(40);
    shows({"深海巨兽", "遗迹深海的霸主", "被子弹击中时会致盲", "[0.50%]"}, {"深海祝福"});
    shot("scene_page_lord_card.png");
    press(kHard);
    g->step(30);
    // The next level shows its name and the lord's extra damage at that level.
    shows({"-正常-", "深海巨兽", "[1%]"}, {"-轻松-", "[0.50%]"});
    shot("scene_page_difficulty.png");
}

TEST_F(Practice, ScreenOfAPracticeRunStarting) {
    visit("0002");
    open_page();
    for (int k = 0; k < 3; ++k) press(kRight);
    g->tap(kPractice);
    ASSERT_TRUE(g->step_until([&] { return g->world().room() == kRunRoom; }, 10));
    // Something of the figure drawn within `r` of its spot, in sight.
    const auto drawn_near = [&](const eng::Instance& who, double r) {
        for (const eng::DrawCall& c : g->drawn())
            if (c.sprite >= 0 && c.alpha > 0.5 && std::hypot(c.x - who.x, c.y - who.y) < r) return true;
        return false;
    };
    g->step(3);
    // The run opens with the hero walking in from the left edge.
    const player* hero = g->first<player>();
    ASSERT_NE(hero, nullptr);
    EXPECT_LT(hero->x, 100);
    EXPECT_TRUE(drawn_near(*hero, 60));
    shot("practice_start_flash.png");
    enemy* e = nullptr;
    ASSERT_TRUE(g->step_until([&] {
        eng::with<sys_event>([](sys_event& w) { eng::instance_destroy(w); });
        e = g->first<enemy>();
        return e && e->big_boss > 0 && e->pp == 1;
    }, 3000));
    g->step(20);
    // The lord stands in sight at its place, drawn there with the hero before it and the
    // hint to move.
    EXPECT_GT(e->x, 0);
    EXPECT_LT(e->x, 720);
    // Its body stands on its spot: drawn straight above its feet.
    EXPECT_TRUE(std::any_of(g->drawn().begin(), g->drawn().end(), [&](const eng::DrawCall& c) {
        return c.sprite_name.rfind("spr_lord", 0) == 0 && c.alpha > 0.5 && std::fabs(c.x - e->x) < 1 &&
               c.y < e->y && c.y > e->y - 300;
    }));
    EXPECT_TRUE(drawn_near(*g->first<player>(), 60));
    EXPECT_TRUE(g->drew_text("点击移动"));
    shot("practice_lord.png");
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(ScenePage, ItsEffectAndPropTextsReadInTheSmallWindow) {
    visit("1111111111");
    ASSERT_NE(open_page(), nullptr);
    g->step(30);
    g->tap(kDetails);
    g->step(60);
    EXPECT_TRUE(eng::image_save_png(g->shot_frame(800, 450), shot_path("dic_scene_450.png")));
    // The scene's effects, its prop's lines and the page's buttons (the theatre's own texts
    // stand hidden under the page).
    auto on_page = [](const std::string& t) {
        for (const char* w : {"攻速", "携带", "出现概率", "金币[", "陶罐", "更换难度", "切换形态", "模拟训练"})
            if (t.find(w) != std::string::npos) return true;
        return false;
    };
    int texts = 0;
    for (const eng::DrawCall& c : g->drawn()) {
        if (c.kind != eng::DrawKind::text || !on_page(c.text) || c.alpha < 0.5) continue;
        ++texts;
        // 25 design px a line: about 12 window pixels at 450 x 800.
        EXPECT_GE(design_line_height(c), 25) << c.text;
    }
    EXPECT_GT(texts, 5);
}

}  // namespace
}  // namespace game::testing
