// The lord result: goals, ranks and the score they raise, the stars paid, and where the run
// goes when it closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "art/art.h"
#include "bosses/lord.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "core/digit_string.h"
#include "core/markup.h"
#include "core/save_store.h"
#include "core/ui_button.h"
#include "engine/input/keys.h"
#include "engine/util/numtext.h"
#include "run/end_of_run.h"
#include "run/lord_result.h"
#include "run/ui_pass.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

class LordResult : public RunTest {
protected:
    // A beaten lord 58 in a run of the mode index, the lord score already stored.
    enemy& beaten(double mode_index, double d, double score) {
        start_duel(mode_index);
        set_v2s(9, d);
        g().world().destroy_all<enemy>();
        enemy* e = eng::instance_create<enemy>(570, 809);
        big_boss_set(*e, 58);
        set_v2s(11, score);
        return *e;
    }
    // Live particles of one kind on the interface system.
    static int particles(int kind) {
        int n = 0;
        for (const eng::PartView& v : eng::part_particles_view(parts()._p_ui)) n += v.type == kind ? 1 : 0;
        return n;
    }
    void present(ui_result& r) { ASSERT_TRUE(g().step_until([&] { return r.pp == 8; }, 2000)); }
    // Lord 58 of a running duel killed outright, `fight_frames` after its entrance: its death
    // opens the screen. `restores`: the times this fight was reloaded from the snapshot (above 5
    // at difficulty 1 misses a goal).
    ui_result* killed_lord(double restores = 0, int fight_frames = 0) {
        enemy* e = stage_lord(58);
        if (!g().step_until([&] { return e->pp == 1; }, 700)) return nullptr;
        g().step(fight_frames);
        SC_INI_W(kSaveSection, "boss_reborn", restores);
        e->big_boss_life = 0;
        e->hp = 0;
        e->boss_wudi = 0;
        g().step_until([&] { return g().exists<ui_result>(); }, 600);
        return g().first<ui_result>();
    }
};

TEST_F(LordResult, TheOpeningRainsStarsStrikesTwiceAndBringsItsMusicUpFromSilence) {
    ui_result* r = killed_lord();
    ASSERT_NE(r, nullptr);
    g().audio().clear_calls();
    ASSERT_TRUE(g().step_until([&] { return r->pp == 1; }, 100));
    EXPECT_EQ(particles(parts()._p_ui_result_star), 50);    // rising
    EXPECT_EQ(particles(parts()._p_ui_result_star2), 50);   // falling
    std::vector<double> strokes;
    for (const eng::DrawCall& c : g().drawn())
        if (c.sprite_name == "spr_ef_hit7") strokes.push_back(c.rotation);
    EXPECT_EQ(strokes, (std::vector<double>{90, 270}));
    // The music starts silent and comes up to the music volume over two seconds.
    const int music = sound_of_number(241);
    int voice = -1;
    std::vector<eng::AudioCall> gains;
    for (const eng::AudioCall& c : g().audio().calls()) {
        if (c.kind == eng::AudioCall::Kind::play && c.sound == music) voice = c.voice;
        if (c.kind == eng::AudioCall::Kind::gain && voice >= 0 && c.voice == voice) gains.push_back(c);
    }
    ASSERT_GE(voice, 0);
    ASSERT_GE(gains.size(), 2u);
    for (std::size_t k = 0; k + 1 < gains.size(); ++k) EXPECT_EQ(gains[k].gain, 0) << k;
    EXPECT_DOUBLE_EQ(gains.back().gain, eng::first<sys_ALL>()->music_gain);
    EXPECT_EQ(gains.back().time_ms, 2000);
    // The strokes fade within the opening.
    g().step(25);
    EXPECT_EQ(g().count_calls("spr_ef_hit7"), 0);
}

TEST_F(LordResult, ItsPhasesLastTheStepsTheirClocksCountNotOneMore) {
    ui_result* r = killed_lord();
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->pp, 0);
    // The opening climbs by 0.1 a step to 1: ten steps from nothing, and 0.1 ten times is
    // 0.9999999999999999 in a double.
    const int opening_left = static_cast<int>(std::lround((1 - r->mtime) / 0.1));
    int opening = 0;
    while (r->pp == 0 && opening < 100) {
        g().step();
        ++opening;
    }
    EXPECT_EQ(opening, opening_left);
    // Each icon: 75 steps of 0.02 from 3 to 4.5 at the gear, 25 more to its place at 5.
    ASSERT_TRUE(g().step_until([&] { return r->pp == 2; }, 400));
    for (double icon = 2; icon <= 3; ++icon) {
        int steps = 0;
        while (r->pp == icon && steps < 400) {
            g().step();
            ++steps;
        }
        EXPECT_EQ(steps, 100) << "icon " << icon - 2;
    }
}

TEST_F(LordResult, EachVerdictAndEachRankUpBurstsItsParticles) {
    ui_result* r = killed_lord(9);   // the revives goal missed, the other three met
    ASSERT_NE(r, nullptr);
    const ParticleHandles& p = parts();
    double rank = 0;
    int missed_bursts = 0, rank_ups = 0;
    for (int f = 0; f < 2000 && r->pp != 8; ++f) {
        const double fall = particles(p._p_ui_result_fall), gold = particles(p._p_ui_result_gstar);
        const bool before = r->icon_a.num(1) >= 3;
        g().step();
        if (!before && r->icon_a.num(1) >= 3) {
            // A missed goal: falling particles, no gold stars.
            EXPECT_EQ(particles(p._p_ui_result_fall), fall + 15);
            EXPECT_LE(particles(p._p_ui_result_gstar), gold);
            ++missed_bursts;
        }
        if (r->rank > rank) {
            rank = r->rank;
            // Three kinds, rank x 10 of each, at the emblem; the met verdict adds its gold stars.
            EXPECT_EQ(particles(p._p_ui_result_star), 10 * rank) << rank;
            EXPECT_EQ(particles(p._p_ui_result_star2), 10 * rank) << rank;
            EXPECT_GE(particles(p._p_ui_result_gstar), 10 * rank + 15) << rank;
            ++rank_ups;
        }
    }
    EXPECT_EQ(missed_bursts, 1);
    EXPECT_EQ(rank_ups, 3);
    EXPECT_EQ(r->icon_suc.num(1), 0);
}

TEST_F(LordResult, ItsPanelsCarryAScrollingBackdropAndScoreGoalsAndEmblemPulse) {
    ui_result* r = killed_lord();
    ASSERT_NE(r, nullptr);
    present(*r);
    std::set<double> emblem_scales;
    std::vector<double> backdrop_turns;
    std::vector<double> light;
    for (int f = 0; f < 40; ++f) {
        g().step();
        for (const eng::DrawCall& c : g().drawn())
            if (c.sprite_name == "spr_circle" && c.alpha > 0.3) light.push_back(c.xscale);
        int scores = 0, white_goals = 0;
        backdrop_turns.clear();
        for (const eng::DrawCall& c : g().drawn()) {
            if (c.kind == eng::DrawKind::surface && c.target == eng::kScreen && c.alpha > 0) {
                EXPECT_NEAR(c.alpha, 0.2, 1e-9);
                backdrop_turns.push_back(c.rotation);
            }
            if (c.sprite_name == "spr_rank" && c.colour == 0xFFFFFF && c.alpha < 0.3) emblem_scales.insert(c.xscale);
            if (c.kind == eng::DrawKind::text && c.text == eng::num_to_text(std::floor(r->shown_score))) ++scores;
            if (c.sprite_name == "spr_ui_circle" && c.colour == 0xFFFFFF && c.alpha < 1) ++white_goals;
        }
        EXPECT_EQ(scores, 2) << "the score and its pulsing copy";
        EXPECT_EQ(white_goals, 4) << "each revealed goal's white pulse";
    }
    EXPECT_EQ(backdrop_turns, (std::vector<double>{-45, 45}));
    // The light at the reveal point grows with the closing clock, then holds.
    ASSERT_EQ(light.size(), 40u);
    EXPECT_TRUE(std::is_sorted(light.begin(), light.end()));
    EXPECT_GT(light.back(), light.front());
    EXPECT_GT(emblem_scales.size(), 20u) << "the emblem's white copy swells";
    // The tiles are drawn into the canvas, not over the screen.
    bool tiled = false;
    for (const eng::DrawCall& c : g().drawn())
        tiled = tiled || (c.kind == eng::DrawKind::sprite_tiled && c.target != eng::kScreen);
    EXPECT_TRUE(tiled);
}

// The three moments of the screen a player sees, each kept as a picture: the opening's word,
// a goal being revealed on the gear, and the finished verdict with its way on.
TEST_F(LordResult, ForALook) {
    constexpr int met = eng::make_colour_rgb(255, 235, 60), missed = eng::make_colour_rgb(255, 27, 125);
    const auto calls = [&](std::string_view sprite) {
        std::vector<eng::DrawCall> out;
        for (const eng::DrawCall& c : g().drawn())
            if (c.kind == eng::DrawKind::sprite && c.sprite_name == sprite) out.push_back(c);
        return out;
    };
    // The drawn text that starts with `head`, nullptr when none.
    const auto text = [&](std::string_view head) -> const eng::DrawCall* {
        for (const eng::DrawCall& c : g().drawn())
            if (c.kind == eng::DrawKind::text && c.text.starts_with(head)) return &c;
        return nullptr;
    };
    // The revives goal missed; a fight of some seconds, as a player's is (a lord beaten within
    // three earns a badge whose card comes up over the screen).
    ui_result* r = killed_lord(9, 300);
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(g().step_until([&] { return r->pp == 1; }, 100));
    g().step(2);
    {
        SCOPED_TRACE("opening");
        const DesignMap m = DesignMap::now();
        // The word across the middle over the two plain panels, alone on its band; nothing of
        // the verdict yet.
        const eng::DrawCall* word = text("COMPLETE");
        ASSERT_NE(word, nullptr);
        EXPECT_NEAR(word->x, m.room_x(360), 1);
        EXPECT_NEAR(word->y, m.room_y(640), 1);
        EXPECT_EQ(word->colour, 0xFFFFFF);
        for (const eng::DrawCall& c : g().drawn()) {
            if (c.kind != eng::DrawKind::text || c.text == "COMPLETE") continue;
            EXPECT_GT(std::fabs(c.y - word->y), 120 * m.sys) << c.text << " drawn over the word";
        }
        std::vector<eng::DrawCall> panels = calls("spr_notice");
        std::erase_if(panels, [&](const eng::DrawCall& p) {
            return std::fabs(p.x - m.room_x(360)) > 1 || std::fabs(p.y - m.room_y(640)) > 1;
        });
        ASSERT_EQ(panels.size(), 2u);
        for (const eng::DrawCall& p : panels) EXPECT_EQ(p.colour, 0xFFFFFF);
        EXPECT_TRUE(calls("spr_rank").empty());
        EXPECT_TRUE(calls("spr_ui_btn").empty());
    }
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("lord_result_open.png")));
    ASSERT_TRUE(g().step_until([&] { return r->pp == 4 && r->mtime > 4; }, 1000));
    g().step();
    {
        SCOPED_TRACE("a goal revealed");
        const DesignMap m = DesignMap::now();
        // The gear with the emblem on it; the revives goal already judged missed in its colour,
        // the word gone and no way on yet.
        const std::vector<eng::DrawCall> gears = calls("spr_gear");
        EXPECT_TRUE(std::any_of(gears.begin(), gears.end(), [&](const eng::DrawCall& c) {
            return std::fabs(c.x - m.room_x(530)) < 1 && std::fabs(c.y - m.room_y(340)) < 1;
        }));
        const std::vector<eng::DrawCall> emblem = calls("spr_rank");
        ASSERT_FALSE(emblem.empty());
        for (const eng::DrawCall& e : emblem) {
            EXPECT_NEAR(e.x, m.room_x(530), 1);
            EXPECT_NEAR(e.y, m.room_y(340), 1);
        }
        const eng::DrawCall* revives = text("复活次数");
        ASSERT_NE(revives, nullptr);
        EXPECT_EQ(revives->colour, missed);
        EXPECT_EQ(text("COMPLETE"), nullptr);
        EXPECT_TRUE(calls("spr_ui_btn").empty());
    }
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("lord_result_mid.png")));
    present(*r);
    g().step(30);
    {
        SCOPED_TRACE("the verdict");
        const DesignMap m = DesignMap::now();
        // Each goal in its verdict's colour with its label, the stars paid and the score, the
        // emblem at the rank reached, and the close button where a tap leaves.
        struct Goal {
            const char* label;
            int colour;
        };
        for (const Goal goal : {Goal{"复活次数", missed}, Goal{"受伤程度", met}, Goal{"命中概率", met},
                                Goal{"战斗耗时", met}}) {
            SCOPED_TRACE(goal.label);
            const eng::DrawCall* t = text(goal.label);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->colour, goal.colour);
        }
        int met_discs = 0, missed_discs = 0;
        for (const eng::DrawCall& d : calls("spr_ui_circle")) {
            met_discs += d.colour == met ? 1 : 0;
            missed_discs += d.colour == missed ? 1 : 0;
        }
        EXPECT_EQ(met_discs, 3);
        EXPECT_EQ(missed_discs, 1);
        const eng::DrawCall* stars = text("★ ");
        ASSERT_NE(stars, nullptr);
        EXPECT_EQ(stars->text, "★ " + eng::num_to_text(std::floor(r->shown_star)));
        EXPECT_GT(r->shown_star, 0);
        EXPECT_EQ(r->rank, 3);
        // The score and the stars stand on dark faces inside their rings, in their colours; the
        // score fills most of its face.
        const auto luma = [](int c) { return 0.3 * (c & 0xFF) + 0.59 * ((c >> 8) & 0xFF) + 0.11 * (c >> 16); };
        for (const eng::DrawCall* counter : {text(eng::num_to_text(std::floor(r->shown_score))), stars}) {
            ASSERT_NE(counter, nullptr);
            SCOPED_TRACE(counter->text);
            const eng::DrawCall* face = nullptr;
            for (const eng::DrawCall& c : g().drawn()) {
                if (&c == counter) break;
                if (c.kind == eng::DrawKind::circle && !c.outline && std::fabs(c.x - counter->x) < 1 &&
                    std::fabs(c.y - counter->y) < 1)
                    face = &c;
            }
            ASSERT_NE(face, nullptr);
            EXPECT_LT(luma(face->colour), 60);
            EXPECT_GE(face->alpha, 0.7);
            EXPECT_GT(luma(counter->colour), 150);
            if (counter == stars) continue;
            EXPECT_EQ(counter->colour, s_get_color(r->rank + 1));
            eng::draw_set_font(counter->font);
            const double wide = eng::string_width(counter->text) * counter->xscale;
            EXPECT_GT(wide, face->w) << "a score as wide as the face's radius at least";
            EXPECT_LT(wide, 2 * face->w);
        }
        const std::vector<eng::DrawCall> emblem = calls("spr_rank");
        ASSERT_FALSE(emblem.empty());
        for (const eng::DrawCall& e : emblem) EXPECT_EQ(e.frame, 3);
        for (const char* s : {"spr_ui_btn", "spr_shop_icon"}) {
            SCOPED_TRACE(s);
            const std::vector<eng::DrawCall> btn = calls(s);
            ASSERT_EQ(btn.size(), 1u);
            EXPECT_NEAR(btn[0].x, m.room_x(570), 1);
            EXPECT_NEAR(btn[0].y, m.room_y(1060), 1);
        }
    }
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("lord_result_end.png")));
}

TEST_F(LordResult, FourMetGoalsRaiseTheScoreByAFifthEachAndPayItsStars) {
    enemy& e = beaten(0, 1, 10000);
    const double stars = get_v2s(10);
    ui_result* r = open_lord_result(e, 100, 100, 10);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->goals_met(), 4);
    present(*r);
    EXPECT_EQ(r->rank, 4);
    EXPECT_EQ(get_v2s(11), 20736);   // 10000 -> 12000 -> 14400 -> 17280 -> 20736
    EXPECT_EQ(r->r_star, 41);
    g().step(60);
    EXPECT_EQ(r->shown_score, 20736);
    g().tap(570, 1060);
    g().step(20);
    EXPECT_FALSE(g().exists<ui_result>());
    EXPECT_EQ(get_v2s(10), stars + 41);
    EXPECT_EQ(get_v2s(11), 0);
    EXPECT_EQ(run()->re_rank.num(0), 4);
    EXPECT_TRUE(g().exists<ui_pass>());   // a normal run goes on to the next-map choice
}

TEST_F(LordResult, EachGoalIsJudgedAgainstItsLimitAndExactHitsAreCounted) {
    struct Case {
        double kept, hits, seconds;
        int met, exact;
    } cases[] = {
        {20, 20, 50, 4, 3},    // the three measured goals exactly on their limits
        {19.9, 20, 50, 3, 2},  // HP kept is floored below its goal
        {100, 19, 51, 2, 0},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        enemy& e = beaten(0, 1, 0);
        ui_result* r = open_lord_result(e, c.kept, c.hits, c.seconds);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->goals_met(), c.met) << c.kept << " " << c.hits << " " << c.seconds;
        EXPECT_EQ(r->sp_ac_count, c.exact) << c.kept;
        EXPECT_EQ(r->icon_text.get(4).str(), eng::num_to_text(c.seconds) + "/50s");
    }
}

TEST_F(LordResult, TheRevivesGoalAllowsSixLessTheDifficulty) {
    enemy& e = beaten(0, 5, 0);
    SC_INI_W(kSaveSection, "boss_reborn", 1);   // one restore of this fight from the snapshot
    ui_result* r = open_lord_result(e, 100, 100, 1);
    EXPECT_EQ(r->icon_suc.num(1), 1);
    EXPECT_EQ(r->icon_text.get(1).str(), "1/1");
    EXPECT_EQ(r->sp_ac_count, 1);
}

TEST_F(LordResult, TheButtonWaitsForTheEndButTheSixthBackPressClosesAtOnce) {
    enemy& e = beaten(0, 1, 0);
    ui_result* r = open_lord_result(e, 0, 0, 999);
    g().step(30);
    g().tap(570, 1060);
    g().step();
    EXPECT_TRUE(g().exists<ui_result>());
    EXPECT_NE(r->pp, 9);
    for (int k = 0; k < 5; ++k) g().tap_key(eng::keys::back);
    EXPECT_NE(r->pp, 9);
    g().tap_key(eng::keys::back);
    g().step(20);
    EXPECT_FALSE(g().exists<ui_result>());
}

TEST_F(LordResult, InSpeedModeItClosesAtOnceAndTheRunEndsCleared) {
    enemy& e = beaten(2, 1, 0);   // index 2: speed
    ASSERT_EQ(global.g_mode, 1);
    eng::first<sys_ALL>()->pass_level = 0;   // the app controller outlives each run
    EXPECT_EQ(open_lord_result(e, 100, 100, 1), nullptr);
    EXPECT_FALSE(g().exists<ui_result>());
    EXPECT_FALSE(g().exists<ui_pass>());
    EXPECT_EQ(eng::first<sys_ALL>()->pass_level, 1);
}

}  // namespace
}  // namespace game::testing
