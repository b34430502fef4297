// The mode select: the drum's selection, the tap bands, the difficulty page and its locks.
#include <array>

#include "art/art.h"
#include "core/heroes.h"
#include "core/run_values.h"
#include "core/str_catalogue.h"
#include "core/ui_button.h"
#include "core/particle_catalogue.h"
#include "engine/audio/sound.h"
#include "engine/gfx/particles.h"
#include "growth/ui_rebirth.h"
#include "tests/hub/hub_fixture.h"

namespace game::testing {
namespace {

constexpr double kEntry = 174;   // one drum entry at full scale

class ModeSelect : public HubTest {
protected:
    // A save whose drum was last left on `entry`, and difficulty `hard` of `unlocked`.
    void save_state(int entry, double hard, double unlocked) {
        const double bu_y = std::fmod((2 - entry + 6) * kEntry, 6 * kEntry);
        SC_INI_STR_W("game_db", "ui_start_y", eng::Value{std::to_string(static_cast<int>(bu_y))});
        SC_INI_W("game_db", "g_hard", hard);
        SC_INI_W("game_db", "op_hard", unlocked);
    }
    // Opens the difficulty page from the normal entry.
    ui_start* difficulty_page(double hard, double unlocked) {
        save_state(0, hard, unlocked);
        to_hub();
        ui_start* s = open_mode_select();
        if (!s) return nullptr;
        EXPECT_EQ(global.g_mode, 0);
        g->tap(70, 870);
        EXPECT_EQ(s->pp, kStartHard);
        EXPECT_TRUE(g->step_until([&] { return s->uitime2 > 0.99 && s->mx > 790; }, 300));
        return s;
    }
    // Particles of `type` in the screen system within r design pixels of (x, y).
    static int sparks(int type, double x, double y, double r = 90) {
        const DesignMap m = DesignMap::now();
        int n = 0;
        for (const eng::PartView& p : eng::part_particles_view(parts()._p_ui))
            n += p.type == type && std::hypot(p.x - m.room_x(x), p.y - m.room_y(y)) < r;
        return n;
    }
    static void clear_sparks() { eng::part_particles_clear(parts()._p_ui); }
    // Plays of sound `number`, at `pitch` when one is given.
    int plays(int number, double pitch = -1) const {
        const eng::SoundData* d = eng::sounds().get(sound_of_number(number));
        if (!d) return 0;
        // A play's pitch is set by the call right after it, on its voice.
        const std::vector<eng::AudioCall>& calls = g->audio().calls();
        int n = 0;
        for (std::size_t k = 0; k < calls.size(); ++k) {
            const eng::AudioCall& c = calls[k];
            if (c.kind != eng::AudioCall::Kind::play || c.name != d->name) continue;
            const bool pitched = k + 1 < calls.size() && calls[k + 1].kind == eng::AudioCall::Kind::pitch &&
                                 std::fabs(calls[k + 1].pitch - pitch) < 1e-6;
            n += pitch < 0 || pitched;
        }
        return n;
    }
};

TEST_F(ModeSelect, ANewSaveOpensOnTheSpeedEntryAndAppliesSpeedMode) {
    to_hub();
    ui_start* s = open_mode_select();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->entry_at_pointer(), 2);
    EXPECT_EQ(s->mode_i, 2);
    EXPECT_EQ(global.g_mode, 1);
    EXPECT_EQ(s->show_mode_str, "竞速模式");
    EXPECT_TRUE(g->drew_text("竞速模式"));
    EXPECT_TRUE(g->drew_text("百层速通争分夺秒"));
}

TEST_F(ModeSelect, TheTapBandsTurnTheDrumOneEntryAndTheRingWraps) {
    struct Case {
        int from;
        double band_y;
        int to;
        double mode;
    } cases[] = {
        {2, 1050, 3, 2},   // the entry below comes up: challenge
        {2, 700, 1, 3},    // the entry above comes down: arcade
        {0, 700, 5, 5},    // above the first entry is the last
        {5, 1050, 0, 0},   // below the last is the first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from * 10 + c.to);
        restart();
        save_state(c.from, 1, 2);
        to_hub();
        ui_start* s = open_mode_select();
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->entry_at_pointer(), c.from);
        g->tap(360, c.band_y);
        ASSERT_TRUE(g->step_until([&] { return s->bu_sp == 0 && std::fmod(s->bu_y, s->bu_h) < 0.01; }, 400));
        g->step(2);
        EXPECT_EQ(s->entry_at_pointer(), c.to);
        EXPECT_EQ(s->mode_i, c.to);
        EXPECT_EQ(global.g_mode, c.mode);
    }
}

TEST_F(ModeSelect, LockedDifficultiesExplainWhatUnlocksThem) {
    struct Case {
        double hard, unlocked;
        const char* message;
    } cases[] = {
        {2, 2, "任意通关一次,即可解锁更高难度"},
        {3, 3, "常规(困难)通关一次(击败恶魔)\n即可解锁更高难度"},
        {4, 4, "常规(噩梦)通关一次(击败恶魔)\n即可解锁更高难度"},
        {1, 1, "当前版本未开启更高难度"},
        {5, 5, ""},   // at the top nothing happens at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hard);
        restart();
        ui_start* s = difficulty_page(c.hard, c.unlocked);
        ASSERT_NE(s, nullptr);
        g->tap(360, 1010);
        EXPECT_EQ(box_text(), c.message);
        EXPECT_EQ(s->hard, c.hard);
        EXPECT_EQ(SC_INI_R("game_db", "g_hard", -1), c.hard);
    }
}

TEST_F(ModeSelect, UnlockedDifficultiesStepUpAndDownAndAreSaved) {
    ui_start* s = difficulty_page(1, 3);
    ASSERT_NE(s, nullptr);
    g->tap(360, 1010);
    g->tap(360, 1010);
    EXPECT_EQ(s->hard, 3);
    EXPECT_EQ(get_v2s(9), 3);
    EXPECT_EQ(SC_INI_R("game_db", "g_hard", -1), 3);
    g->tap(360, 1010);   // 3 is the highest unlocked
    EXPECT_EQ(box_text(), "常规(困难)通关一次(击败恶魔)\n即可解锁更高难度");
    close_boxes();
    g->step(2);
    g->tap(360, 1195);
    g->tap(360, 1195);
    g->tap(360, 1195);   // 1 is the floor
    EXPECT_EQ(s->hard, 1);
    EXPECT_EQ(SC_INI_R("game_db", "g_hard", -1), 1);
}

TEST_F(ModeSelect, AStoredDifficultyOfZeroIsMendedAtOpening) {
    save_state(0, 0, 2);
    to_hub();
    ui_start* s = open_mode_select();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->hard, 1);
    EXPECT_EQ(SC_INI_R("game_db", "g_hard", -1), 1);
    EXPECT_EQ(get_v2s(9), 1);
}

TEST_F(ModeSelect, OnlineModesRefuseWithoutTheNetworkButKeepTheDrumPosition) {
    struct Case {
        int entry;
        const char* message;
    } cases[] = {{2, "请检查网络,成功连接后才能使用"}, {3, "请检查网络,成功连接后才能使用"},
                 {4, "当前版本暂未开放"}, {5, "当前版本暂未开放"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        restart();
        save_state(c.entry, 1, 2);
        to_hub();
        ui_start* s = open_mode_select();
        ASSERT_NE(s, nullptr);
        const std::string before = SC_INI_STR_R("game_db", "ui_start_y", "");
        g->tap(70, 870);
        EXPECT_EQ(box_text(), c.message);
        EXPECT_EQ(s->pp, kStartChoose);
        EXPECT_EQ(SC_INI_STR_R("game_db", "ui_start_y", ""), before);
    }
}

TEST_F(ModeSelect, ADrumThatMovedOffNormalOnTheDifficultyPageRefusesToLaunch) {
    ui_start* s = difficulty_page(1, 2);
    ASSERT_NE(s, nullptr);
    SC_INI_STR_W("game_db", "ui_start_y", eng::Value{std::string("1")});
    global.g_mode = 1;
    g->tap(70, 870 + 230 * s->uitime2);
    EXPECT_EQ(box_text(), "你是怎么进入这个界面的？\n咳咳,麻烦你返回到上个界面行吧");
    EXPECT_EQ(s->pp, kStartHard);
    EXPECT_EQ(SC_INI_STR_R("game_db", "ui_start_y", ""), "1");   // this refusal stores nothing
}

TEST_F(ModeSelect, NormalModeAtDifficultyOneLaunchesThroughTheCurtainIntoARun) {
    ui_start* s = difficulty_page(1, 2);
    ASSERT_NE(s, nullptr);
    g->tap(70, 870 + 230 * s->uitime2);
    EXPECT_EQ(s->pp, kStartLaunch);
    ASSERT_TRUE(g->step_until([&] { return g->world().room() == kRunRoom; }, 600));
    EXPECT_EQ(global.g_mode, 0);
    EXPECT_EQ(get_v2s(9), 1);
    g->step(5);
    EXPECT_EQ(g->first<ui_start>(), nullptr);
}

TEST_F(ModeSelect, ADamagedDrumPositionOpensOnTheFirstRestingPlace) {
    SC_INI_STR_W("game_db", "ui_start_y", eng::Value{std::string("garbage")});
    to_hub();
    ui_start* s = open_mode_select();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->entry_at_pointer(), 2);
}

TEST_F(ModeSelect, TheDifficultyPageButtonsBurstWhereTheyActAndOnlyThen) {
    struct Case {
        const char* what;
        double hard, unlocked, guide;
        double x, y;        // the tap, and where the burst must be
        int title_sparks;   // 10 x the difficulty after the press; 0: nothing happens
        bool chooser;
    } cases[] = {
        {"up", 1, 3, 1, 360, 1010, 20, false},
        {"down", 3, 3, 1, 360, 1195, 20, false},
        {"up at the unlocked top", 2, 2, 1, 360, 1010, 0, false},
        {"down at the floor", 1, 2, 1, 360, 1195, 0, false},
        {"samsara dial", 4, 4, 7, 360, 900, 40, true},
        {"samsara dial before the story opens it", 4, 4, 1, 360, 900, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart([&] { SC_INI_W("game_db", "g_guide_r", c.guide); });
        ui_start* s = difficulty_page(c.hard, c.unlocked);
        ASSERT_NE(s, nullptr);
        close_boxes();
        clear_sparks();
        const int clicks = plays(17, 2);
        g->tap(c.x, c.y);
        const int circles = sparks(parts()._p_circle_t, c.x, c.y);
        EXPECT_EQ(circles, c.title_sparks ? 1 : 0);
        EXPECT_EQ(sparks(parts()._p_title_t, c.x, c.y), c.title_sparks);
        EXPECT_EQ(plays(17, 2) - clicks, c.title_sparks ? 1 : 0);
        const ui_rebirth* r = g->first<ui_rebirth>();
        ASSERT_EQ(r != nullptr, c.chooser);
        if (!r) continue;
        EXPECT_EQ(r->depth, -9999);   // in front of the tab bar, behind message boxes
        EXPECT_EQ(r->x, 360);
        EXPECT_EQ(r->y, 640);
        // While it is up the difficulty buttons take nothing.
        g->tap(360, 1195);
        EXPECT_EQ(s->hard, c.hard);
    }
}

TEST_F(ModeSelect, TheSamsaraDialOpensNothingWhileTheDrumStillTurns) {
    restart([] { SC_INI_W("game_db", "g_guide_r", 7); });
    ui_start* s = difficulty_page(1, 2);
    ASSERT_NE(s, nullptr);
    s->bu_sp = 60;
    g->tap(360, 900);
    EXPECT_FALSE(g->exists<ui_rebirth>());
}

TEST_F(ModeSelect, TheLaunchBurstsAtItsButtonAndFromTheDifficultyPageFiresAtTheRightEdge) {
    struct Case {
        const char* what;
        int entry;     // 0 normal (through the difficulty page), 1 arcade (from the mode page)
        double hard;
    } cases[] = {{"normal at 2", 0, 2}, {"normal at 5", 0, 5}, {"arcade", 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        ui_start* s = nullptr;
        if (c.entry == 0) {
            s = difficulty_page(c.hard, 5);
        } else {
            save_state(c.entry, c.hard, 5);
            to_hub();
            s = open_mode_select();
        }
        ASSERT_NE(s, nullptr);
        clear_sparks();
        const int shots = plays(117);
        const double bx = s->btn_x.num(0), by = s->btn_y.num(0);
        g->tap(bx, by);
        ASSERT_EQ(s->pp, kStartLaunch);
        EXPECT_EQ(sparks(parts()._p_circle_t, bx, by), 1);
        if (c.entry != 0) {
            // From the mode page there is no shot: the page was never up.
            g->step(40);
            EXPECT_FALSE(g->exists<ui_start_flash>());
            EXPECT_EQ(plays(117), shots);
            continue;
        }
        // The hammer falls first; the shot leaves once it is down.
        double angle_at_shot = 99;
        ASSERT_TRUE(g->step_until([&] {
            angle_at_shot = s->gun_angle;
            return g->exists<ui_start_flash>();
        }, 60));
        EXPECT_LE(angle_at_shot, 1);
        const int stars = sparks(parts()._p_lock_star, 720, 740, 160);
        EXPECT_GE(stars, 5 * c.hard);
        EXPECT_LE(stars, 10 * c.hard);
        EXPECT_GE(sparks(parts()._p_line_t, 720, 740, 200), 5 * c.hard);
        EXPECT_GE(sparks(parts()._p_circle_alpha, 720, 740, 40), 1);
        EXPECT_GE(plays(117) - shots, 1);
        EXPECT_LE(plays(117) - shots, 2);
        const ui_start_flash* f = g->first<ui_start_flash>();
        EXPECT_NEAR(f->x, DesignMap::now().room_x(720), 1);
        EXPECT_EQ(g->count_calls(eng::DrawKind::ellipse) > 0, true);
    }
}

TEST_F(ModeSelect, TheGunFadesAndCocksWithThePage) {
    constexpr std::array<double, 5> kFill{0.2, 0.45, 0.73, 1, 1};
    // The mode page: body and hammer both at 0.9, the hammer down.
    {
        to_hub();
        ui_start* s = open_mode_select();
        ASSERT_NE(s, nullptr);
        EXPECT_NEAR(s->gun_alpha, 0.9, 0.02);
        EXPECT_NEAR(s->gun_alpha2, 0.9, 0.02);
        EXPECT_EQ(s->gun_angle, 0);
        // Closing fades both out before the band leaves.
        tap_button(kTabTheatre);
        ASSERT_TRUE(g->step_until([&] { return s->image_alpha <= 0; }, 200));
        EXPECT_LT(s->gun_alpha, 0.1);
        EXPECT_LT(s->gun_alpha2, 0.1);
        ASSERT_TRUE(g->step_until([&] { return s->back_x < 100; }, 200));
        EXPECT_LT(s->gun_alpha, 0.01);
        for (std::size_t k = 0; k < kDrumEntries; ++k) EXPECT_LT(s->bu_alpha.num(k), 0.01) << k;
    }
    // The difficulty page: the body fades to half, the hammer to full and back with the gauge.
    for (int d = 1; d <= 5; ++d) {
        SCOPED_TRACE(d);
        restart();
        ui_start* s = difficulty_page(d, 5);
        ASSERT_NE(s, nullptr);
        g->step(60);
        EXPECT_NEAR(s->gun_alpha, 0.5, 0.02);
        EXPECT_NEAR(s->gun_alpha2, 1, 0.02);
        EXPECT_NEAR(s->gun_angle, kHammerCock * kFill[static_cast<std::size_t>(d - 1)], 3);
        if (d != 5) continue;
        // Launched, both come back to full.
        g->tap(70, 870 + 230 * s->uitime2);
        g->step(30);
        EXPECT_GT(s->gun_alpha, 0.95);
        EXPECT_GT(s->gun_alpha2, 0.95);
    }
}

TEST_F(ModeSelect, TheArcadeSpeedAndChallengeEntriesShowTheirLiveInformation) {
    struct Case {
        int entry;
        double j_hero, j_map, t_map, timebattle, creward;
        std::string line;   // "" : no line, the stars instead (challenge) or nothing
        int lit;            // lit stars under the challenge entry
    } cases[] = {
        {1, 2, 3, -1, 0, -1, "地图:[" + s_get_str(21, 3) + "]\n英雄:" + get_hero_name(2), 0},
        {1, -1, 3, -1, 0, -1, "", 0},   // no league hero known: no line
        {2, -1, -1, 5, 1, -1, "地图:[" + s_get_str(21, 5) + "]", 0},
        {2, -1, -1, 5, 0, -1, "", 0},   // the speed league not loaded
        {3, -1, -1, -1, 0, 4, "", 4},
        {3, -1, -1, -1, 0, -1, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry * 100 + c.creward);
        restart([&] { SC_INI_W("game_db", "creward", c.creward); });
        net* n = net_find() ? net_find() : g->world().create<net>(0, 0);
        n->j_hero = c.j_hero;
        n->j_map = c.j_map;
        n->t_map = c.t_map;
        n->net_timebattle = c.timebattle;
        save_state(c.entry, 1, 2);
        to_hub();
        close_boxes();   // the client's busy box, with no server to answer it
        g->step();
        close_boxes();
        ui_start* s = open_mode_select();
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->mode_i, c.entry);
        EXPECT_EQ(c.entry == 1 ? s->show_map : c.entry == 2 ? s->show_map2 : std::string(), c.line);
        if (!c.line.empty()) {
            EXPECT_TRUE(g->drew_text(c.line));
        }
        if (c.entry != 3) continue;
        // The ten stars of the day: the lit ones gold, the rest dark.
        const DesignMap m = DesignMap::now();
        int gold = 0, dark = 0;
        for (const eng::DrawCall& d : g->drawn()) {
            if (d.kind != eng::DrawKind::triangle || std::fabs(d.y - m.room_y(520)) > 1) continue;
            gold += d.colour == 0x54CEFF;
            dark += d.colour != 0x54CEFF;
        }
        EXPECT_EQ(gold, 10 * c.lit);   // ten triangles a star
        EXPECT_EQ(dark, 10 * (10 - c.lit));
    }
}

TEST_F(ModeSelect, TheSamsaraDialFitsTwoDigitsIntoEightyPixels) {
    struct Case {
        const char* level;
        bool fitted;   // two digits shrink to 80 pixels; one digit keeps its scale
    } cases[] = {{"0", false}, {"7", false}, {"12", true}, {"41", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        restart([&] {
            SC_INI_W("game_db", "g_guide_r", 7);
            SC_INI_STR_W("game_db", "RBLV", eng::Value{std::string(c.level)});
        });
        ui_start* s = difficulty_page(1, 2);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->RBLV, c.level);
        const DesignMap m = DesignMap::now();
        const eng::DrawCall* dial = nullptr;
        for (const eng::DrawCall& d : g->drawn())
            if (d.kind == eng::DrawKind::text && d.text == c.level && std::fabs(d.x - m.room_x(360)) < 0.01 &&
                std::fabs(d.y - m.room_y(900)) < 0.01)
                dial = &d;
        ASSERT_NE(dial, nullptr);
        if (c.fitted) {
            eng::draw_set_font(dial->font);
            EXPECT_NEAR(eng::string_width(c.level) * dial->xscale, 80, 0.5);
        } else {
            EXPECT_DOUBLE_EQ(dial->xscale, 0.8 * kDialText);
        }
    }
}

}  // namespace
}  // namespace game::testing
