// The star theatre as the player meets it: its pages, the star shows, the hero page and its
// talents, down to a run that carries a bought talent.
#include <cmath>
#include <map>
#include <set>
#include <vector>
#include <string>

#include "art/art.h"
#include "core/ui_3dinfo.h"
#include "companions/ui_elf.h"
#include "core/heroes.h"
#include "core/save_store.h"
#include "core/sys_all.h"
#include "core/ui_notice.h"
#include "core/particle_catalogue.h"
#include "engine/audio/headless_audio.h"
#include "engine/audio/sound.h"
#include "engine/gfx/particles.h"
#include "engine/util/clock.h"
#include "engine/util/random.h"
#include "hub/draw_ui_high.h"
#include "hub/star_shows.h"
#include "hub/theatre_heroes.h"
#include "hub/ui_start.h"
#include "objects/player.h"
#include "run/rooms.h"
#include "tests/hub/theatre_fixture.h"

namespace game::testing {
namespace {

class Theatre : public TheatreTest {
protected:
    // A room point as the finger meets it through the view as it stands.
    static DesignPoint room_to_design(double x, double y) {
        const eng::ViewRect v = eng::view_get();
        return design(x - v.x, y - v.y);
    }
    // Owned gun levels as the save holds them.
    static std::map<int, double> gun_levels() {
        std::map<int, double> m;
        for (int gun = 1; gun <= 56; ++gun) m[gun] = s_get_db_qq(gun);
        return m;
    }
    // Guns whose stored level rose, with the rise.
    static std::map<int, double> rises(const std::map<int, double>& before) {
        std::map<int, double> out;
        for (const auto& [gun, level] : gun_levels())
            if (level != before.at(gun)) out[gun] = level - before.at(gun);
        return out;
    }
    // Buys a show from the arena page and waits until it runs.
    void buy(int button) {
        go_page(0);
        tap_theatre(button);
        ASSERT_TRUE(g->step_until([&] { return lv->starting > 0; }, 100));
    }
};

// ---- pages -----------------------------------------------------------------------------------

TEST_F(Theatre, OpensOnTheHallAndAFlickMovesOnePageOnlyPastSixPixels) {
    ASSERT_NE(enter(), nullptr);
    EXPECT_EQ(lv->vt, 2);
    EXPECT_EQ(eng::view_get().y, 1920);
    struct Flick {
        double dy, page;
    };
    // A finger moving down shows the page above; exactly 6 pixels is no flick.
    const Flick flicks[] = {{20, 1}, {6, 1}, {7, 0}, {20, 0}, {-6, 0}, {-20, 1}, {-20, 2}, {-20, 3}, {-20, 3}};
    for (const Flick& f : flicks) {
        flick(f.dy);
        EXPECT_EQ(lv->vt, f.page) << "flick " << f.dy;
        settle();
        EXPECT_EQ(eng::view_get().y, kTheatrePageTop[static_cast<int>(f.page)]);
    }
}

TEST_F(Theatre, OnTheArenaPageAPressInTheArenaStartsNoDrag) {
    ASSERT_NE(enter(), nullptr);
    go_page(0);
    g->press(360, 500);
    g->step();
    EXPECT_EQ(lv->tomove, 0);
    EXPECT_EQ(lv->arrow_time, -180 + 1);   // the tab bar has counted one step since
    g->move(design(360, 560));
    g->step();
    g->release();
    g->step();
    EXPECT_EQ(lv->vt, 0);
}

TEST_F(Theatre, ABoxThatOpensUnderADraggingFingerEndsTheDragAndTheViewGlidesBackToItsPage) {
    ASSERT_NE(enter(), nullptr);
    g->press(500, 600);   // bare hall
    g->step();
    ASSERT_EQ(lv->tomove, 1);
    for (int k = 1; k <= 10; ++k) {
        g->move(design(500, 600 - 30 * k));
        g->step();
    }
    ASSERT_GT(eng::view_get().y, 1920 + 100);   // the hall follows the finger upward
    s_call_info(0, "演出结束");
    for (int k = 11; k <= 20; ++k) {
        g->move(design(500, 600 - 30 * k));
        g->step();
    }
    g->release();
    g->step();
    EXPECT_EQ(lv->tomove, 0);
    EXPECT_EQ(lv->vt, 2);   // ignored touches turn no page
    ASSERT_TRUE(g->step_until([&] { return eng::view_get().y == 1920; }, 200));
    // Once the box is gone a plain tap runs its button, with no stale drag behind it.
    close_boxes();
    g->step(2);
    tap_theatre(kBtnHeroNext);
    EXPECT_EQ(lv->hero_id, 1);
    EXPECT_EQ(lv->vt, 2);
}

TEST_F(Theatre, WhileABoxIsOpenTheTheatreIgnoresTouches) {
    ASSERT_NE(enter(50), nullptr);
    go_page(0);
    tap_theatre(kBtnGunShow);   // refused: the notice opens
    ASSERT_NE(newest_box(), nullptr);
    tap_theatre(kBtnGunShow);
    flick(-20);
    EXPECT_EQ(eng::count<ui_info>(), 1);
    EXPECT_EQ(lv->vt, 0);
}

TEST_F(Theatre, ThePageArrowsStepOnePageWithTheirSwishAndStopAtTheEnds) {
    ASSERT_NE(enter(), nullptr);
    const int swish = sound_of_number(16);
    struct Step {
        int button;
        double page;
    };
    // From the hall: up to the arena and past it, then down to the quest centre and past it.
    const Step steps[] = {{kBtnPageUp, 1}, {kBtnPageUp, 0}, {kBtnPageUp, 0},   {kBtnPageDown, 1},
                          {kBtnPageDown, 2}, {kBtnPageDown, 3}, {kBtnPageDown, 3}};
    for (const Step& st : steps) {
        SCOPED_TRACE(st.page);
        g->step(60);   // the arrows have tucked away again
        g->audio().clear_calls();
        tap_theatre(st.button);
        EXPECT_EQ(lv->vt, st.page);
        EXPECT_LT(lv->arrow_time, -170);
        int swishes = 0, voice = -1;
        double pitch = 0;
        for (const eng::AudioCall& a : g->audio().calls()) {
            if (a.kind == eng::AudioCall::Kind::play && a.sound == swish) {
                ++swishes;
                voice = a.voice;
            }
            if (a.kind == eng::AudioCall::Kind::pitch && voice >= 0 && a.voice == voice) pitch = a.pitch;
        }
        EXPECT_EQ(swishes, 1);
        EXPECT_DOUBLE_EQ(pitch, 1.3);
        settle();
    }
}

TEST_F(Theatre, AFlickThatChangesThePageBringsThePageArrowsOutFromItsRelease) {
    ASSERT_NE(enter(), nullptr);
    struct Case {
        double dy;
        bool moves;
    };
    for (const Case& c : {Case{20, true}, Case{3, false}}) {
        SCOPED_TRACE(c.dy);
        g->step(60);
        const double page = lv->vt;
        flick(c.dy);
        EXPECT_EQ(lv->vt != page, c.moves);
        // The press set -180 two steps before the release; the tab bar counts one a step after
        // the theatre, so a release that turned the page shows -179 and one that did not -177.
        EXPECT_EQ(lv->arrow_time, c.moves ? -179 : -177);
        settle();
    }
}

TEST_F(Theatre, DueNoticesOpenBeforeAnAnswerOfTheSameStepCanCoverThem) {
    // No intro, and a player coming from an older version: the update notes are due.
    restart([] {
        SC_INI_W(kSaveSection, "g_guide_r", 1);
        SC_INI_W(kSaveSection, "nGUNCODE", 6002);
    });
    ASSERT_NE(enter(0), nullptr);
    close_boxes();
    tap_theatre(kBtnHeroNext);   // hero 1, locked
    g->step(2);
    ASSERT_FALSE(g->exists<ui_notice>());
    // In one step the notes fall due and the unlock is answered with too few stars.
    lv->notice_ok = 1;
    lv->call_id = 10;
    lv->call_c_id = 1;
    g->step();
    EXPECT_TRUE(g->exists<ui_notice>());
    EXPECT_EQ(box_text(), "星星不足");
    EXPECT_EQ(lv->call_id, -1);
    EXPECT_EQ(lv->call_c_id, -1);
}

TEST_F(Theatre, AnAnswerOtherThanOkOrCancelDoesNothing) {
    struct Case {
        double id, answer;
    };
    ASSERT_NE(enter(5000), nullptr);
    close_boxes();
    tap_theatre(kBtnHeroNext);   // hero 1, locked, 800 stars
    g->step(2);
    for (const Case& c : {Case{10, 0}, Case{10, 3}, Case{5, -1}, Case{31, 4}, Case{42, 0}}) {
        SCOPED_TRACE(c.id);
        const double stars = get_v2s(51);
        lv->call_id = c.id;
        lv->call_c_id = c.answer;
        g->step(2);
        EXPECT_EQ(lv->call_id, -1);
        EXPECT_EQ(get_v2s(51), stars);
        EXPECT_EQ(lv->hero_islock, 1);
        EXPECT_EQ(lv->alarms[0], -1);
        EXPECT_EQ(eng::count<ui_info>(), 0);
    }
    // The same answer with 1 does act: the unlock is paid.
    lv->call_id = 10;
    lv->call_c_id = 1;
    g->step(2);
    EXPECT_EQ(lv->hero_islock, 0);
    EXPECT_EQ(get_v2s(51), 5000 - 800);
}

TEST_F(Theatre, APressRunsAButtonOnlyWhenItsReleaseLandsOnTheSameButton) {
    ASSERT_NE(enter(), nullptr);
    struct Case {
        const char* what;
        double px, py, rx, ry;   // press and release, room pixels
        double hero_after;
    };
    // On the hall the hero arrows stand at (50, 2200) and (670, 2200).
    const Case cases[] = {
        {"press and release on next", 670, 2200, 675, 2205, 1},
        {"released off any button", 670, 2200, 500, 2300, 0},
        {"released on the other arrow", 670, 2200, 50, 2200, 0},
        {"pressed off, released on it", 500, 2300, 670, 2200, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lv->hero_id = 0;
        rest_hero_spr(*lv);
        const DesignPoint p = room_to_design(c.px, c.py), r = room_to_design(c.rx, c.ry);
        g->press(p.x, p.y);
        g->step();
        g->move(r);
        g->step();
        g->release();
        g->step();
        EXPECT_EQ(lv->hero_id, c.hero_after);
        EXPECT_EQ(lv->btnid, -1);
        settle();
    }
}

TEST_F(Theatre, APressTakesTheHighestButtonItHitsAndPanelButtonsOnlyWithThePanelOpen) {
    ASSERT_NE(enter(), nullptr);
    struct Case {
        const char* what;
        double page, x, y, panel;
        double btnid, drags;
    };
    const Case cases[] = {
        // The help tray's switch (39) and its first entry (40) overlap at x 126-130.
        {"overlap of 39 and 40", 2, 128, 2540, 0, 40, 0},
        {"39 alone", 2, 40, 2540, 0, 39, 0},
        {"constellation card, panel closed", 2, 360, 2200, 0, -1, 1},
        {"constellation card, panel open", 2, 360, 2200, 1, 29, 0},
        {"talent 0, panel closed", 1, 70, 2000, 0, -1, 1},
        {"talent 0, panel open", 1, 70, 2000, 1, 22, 0},
        {"bare hall floor", 2, 500, 2300, 0, -1, 1},
        // The refresh bar is a 300 x 60 rectangle: strictly inside counts, its edge does not.
        {"refresh bar, inside its corner", 3, 349, 3729, 0, 37, 0},
        {"refresh bar, on its right edge", 3, 350, 3700, 0, -1, 1},
        {"refresh bar, on its lower edge", 3, 200, 3730, 0, -1, 1},
        {"world bar, inside", 3, 371, 3671, 0, 38, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        go_page(c.page);
        lv->show_ability = c.panel;
        const DesignPoint p = room_to_design(c.x, c.y);
        g->press(p.x, p.y);
        g->step();
        EXPECT_EQ(lv->btnid, c.btnid);
        EXPECT_EQ(lv->tomove, c.drags);
        // Let go without running anything: slide away first.
        g->move(design(500, 380));
        g->step();
        lv->tomove = 0;
        g->release();
        g->step();
        lv->show_ability = 0;
        close_boxes();
        settle();
    }
}

TEST_F(Theatre, TheAmbienceSprinklesTheHallWithItsScenerysParticlesWhileNoScreenIsUp) {
    ASSERT_NE(enter(), nullptr);
    const ParticleHandles& ph = parts();
    const int act = ph._p_act;
    struct Spot {
        int type;
        double x0, x1, y0, y1;
    };
    struct Case {
        double map;
        std::vector<Spot> spots;
        int least, most;   // ambience particles of one firing
    };
    const Case cases[] = {
        {0, {{ph._p_bg_star, 0, 720, 1920, 2020}}, 1, 1},
        {1, {{ph._p_map1_1, 0, 720, 2480, 2480}}, 1, 1},
        {2, {{ph._p_map2_1, 50, 670, 1920, 2420}, {ph._p_map2_2, 50, 670, 1920, 2420}, {ph._p_map2_3, 0, 720, 2480, 2480}}, 1, 3},
        {3, {{ph._p_map3_1, 0, 720, 1920, 1950}}, 1, 1},
        {4, {{ph._p_challenge_t, 0, 720, 2480, 2480}, {ph._p_normal_t, 0, 720, 2480, 2480}}, 0, 4},
        {5, {}, 0, 0},
    };
    std::set<int> ambience_types;
    for (const Case& c : cases)
        for (const Spot& sp : c.spots) ambience_types.insert(sp.type);
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(static_cast<int>(c.map)));
        lv->map_type = c.map;
        for (int firing = 0; firing < 12; ++firing) {
            ASSERT_TRUE(g->step_until([&] { return lv->alarms[5] == 1; }, 20));
            eng::part_particles_clear(act);
            g->step();
            EXPECT_GE(lv->alarms[5], 5);   // re-armed 5-15 steps on
            EXPECT_LE(lv->alarms[5], 15);
            int n = 0;
            for (const eng::PartView& v : eng::part_particles_view(act)) {
                if (!ambience_types.count(v.type)) continue;
                ++n;
                bool placed = false;
                // Born this step: one step of motion (the fastest kinds move some 20 pixels) from its spot.
                for (const Spot& sp : c.spots)
                    placed = placed || (v.type == sp.type && v.x >= sp.x0 - 25 && v.x <= sp.x1 + 25 &&
                                        v.y >= sp.y0 - 25 && v.y <= sp.y1 + 25);
                EXPECT_TRUE(placed) << v.type << " at " << v.x << ", " << v.y;
            }
            EXPECT_GE(n, c.least);
            EXPECT_LE(n, c.most);
        }
    }
    // With a hub screen up nothing is sprinkled, and the alarm still comes round.
    lv->map_type = 0;
    ui_start* modes = open_mode_select();
    ASSERT_NE(modes, nullptr);
    ASSERT_TRUE(g->step_until([&] { return lv->alarms[5] == 1; }, 20));
    eng::part_particles_clear(act);
    g->step();
    int n = 0;
    for (const eng::PartView& v : eng::part_particles_view(act)) n += v.type == ph._p_bg_star;
    EXPECT_EQ(n, 0);
    EXPECT_GE(lv->alarms[5], 5);
}

TEST_F(Theatre, WithoutStarsTheRefusalPuffsAtTheButtonOrElseAtThePointer) {
    ASSERT_NE(enter(0), nullptr);
    const ParticleHandles& ph = parts();
    struct Case {
        double button;
        double x, y;   // where the puff rises, room pixels
    };
    g->press(300, 400);   // the pointer rests at design (300, 400): room (300, 2320) on the hall
    g->step();
    const Case cases[] = {{5, 160, 1110}, {20, 360, 2390}, {51, 265, 2540}, {0, 300, 2320}, {-1, 300, 2320}, {52, 300, 2320}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        close_boxes();
        eng::part_particles_clear(ph._p_ui);
        lv->i = c.button;
        lv->user_event(6);
        int puffs = 0;
        for (const eng::PartView& v : eng::part_particles_view(ph._p_ui)) {
            if (v.type != ph._p_smoke) continue;
            ++puffs;
            EXPECT_NEAR(v.x, c.x, 1);
            EXPECT_NEAR(v.y, c.y, 1);
        }
        EXPECT_EQ(puffs, 6);
        EXPECT_EQ(box_text(), "星星不足");
    }
    g->release();
}

TEST_F(Theatre, TheViewGlidesATenthOfTheWayAndADragStopsAtTheRoomsEnds) {
    struct Case {
        double dpi_ratio, fix;   // a tall screen shows a band above each page
    };
    for (const Case& c : {Case{0, 0}, Case{0.5, 152}}) {
        SCOPED_TRACE(c.dpi_ratio);
        ASSERT_NE(enter(), nullptr);
        g->first<sys_ALL>()->dpi_ratio = c.dpi_ratio;
        ASSERT_TRUE(g->step_until([&] { return std::fabs(global.dpi_fix_y - c.fix) < 1e-9; }, 600));
        settle();
        EXPECT_EQ(eng::view_get().y, 1920 - c.fix);
        // The glide: a tenth of the distance a step, at least a pixel, landing exactly.
        lv->vt = 3;
        double top = eng::view_get().y;
        for (int k = 0; k < 200 && top != 2560 - c.fix; ++k) {
            g->step();
            const double now = eng::view_get().y;
            const double left = 2560 - c.fix - top;
            EXPECT_NEAR(now - top, left <= 1 ? left : std::max(1.0, left / 10), 1e-6);
            top = now;
        }
        EXPECT_EQ(top, 2560 - c.fix);
        // A long drag past either end of the room stops there.
        struct Drag {
            double page, dy, stop;
        };
        for (const Drag& d : {Drag{3, -900, 2560 - c.fix}, Drag{0, 170, -c.fix}}) {
            go_page(d.page);
            // Below the arena and clear of the show buttons, whatever band stands above.
            g->press(260, 1100);
            g->step();
            ASSERT_EQ(lv->tomove, 1);
            double extreme = eng::view_get().y;
            for (int k = 1; k <= 30; ++k) {
                g->move(design(260, 1100 + d.dy * k / 30));
                g->step();
                extreme = d.dy < 0 ? std::max(extreme, eng::view_get().y) : std::min(extreme, eng::view_get().y);
            }
            for (int k = 0; k < 60; ++k) {
                g->step();
                extreme = d.dy < 0 ? std::max(extreme, eng::view_get().y) : std::min(extreme, eng::view_get().y);
            }
            EXPECT_EQ(extreme, d.stop);
            g->move(design(260, 1100 + d.dy));   // no flick: the last step stood still
            g->step();
            g->release();
            g->step();
            EXPECT_EQ(lv->vt, d.page);
            settle();
        }
        relaunch();
    }
}

TEST_F(Theatre, APressWhereATabOrCornerOfTheBarLiesOverATheatreButtonIsTheBarsAlone) {
    struct Case {
        const char* what;
        double page;
        int button, tab;   // the theatre's button and the bar's under the same finger
        double panel;
    };
    const Case cases[] = {
        {"sign-in under the sortie tab", 2, kBtnSignIn, kTabSortie, 0},
        {"patch notes under the theatre tab", 2, 2, kTabTheatre, 0},
        {"first talent under the inbox corner", 2, kBtnTalent0, kBtnInbox, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        relaunch();
        ASSERT_NE(enter(5000), nullptr);
        close_boxes();
        go_page(c.page);
        lv->show_ability = c.panel;
        g->step();
        const draw_ui_high* bar = g->first<draw_ui_high>();
        ASSERT_NE(bar, nullptr);
        const auto b = static_cast<std::size_t>(c.button), t = static_cast<std::size_t>(c.tab);
        // The middle of the lens where the two circles overlap.
        const double bx = lv->btn_x.num(b), by = lv->btn_y.num(b), tx = bar->btn_x.num(t), ty = bar->btn_y.num(t);
        const double d = std::hypot(tx - bx, ty - by), rb = lv->btn_area.num(b), rt = bar->btn_area.num(t);
        ASSERT_LT(d, rb + rt);
        const double f = (rb + d - rt) / 2 / d;
        const double x = bx + (tx - bx) * f, y = by + (ty - by) * f;
        ASSERT_LT(std::hypot(x - bx, y - by), rb);
        ASSERT_LT(std::hypot(x - tx, y - ty), rt);
        const double talent = s_get_ability(0), stars = get_v2s(51);
        const DesignPoint p = room_to_design(x, y);
        g->press(p.x, p.y);
        g->step();
        EXPECT_EQ(lv->btnid, -1);
        EXPECT_EQ(lv->tomove, 0);
        EXPECT_EQ(bar->btnid, c.tab);
        g->release();
        g->step(3);
        EXPECT_EQ(s_get_ability(0), talent);
        EXPECT_EQ(get_v2s(51), stars);
        EXPECT_FALSE(g->exists<ui_notice>());   // the patch notes did not open
        if (c.tab == kTabSortie) {
            EXPECT_TRUE(g->exists<ui_start>());
        }
        if (c.tab == kBtnInbox) {
            EXPECT_NE(first_named("ui_message"), nullptr);
        }
    }
}

// ---- star shows ------------------------------------------------------------------------------

TEST_F(Theatre, AGunShowCostsAHundredStarsAndItsSurvivorsGunBecomesOwned) {
    ASSERT_NE(enter(1000), nullptr);
    const auto before = gun_levels();
    go_page(0);
    tap_theatre(kBtnGunShow);
    EXPECT_EQ(get_v2s(51), 900);
    EXPECT_EQ(SC_INI_R("game_db", "d_star", 0), 900);
    EXPECT_EQ(lv->num_star, -100);   // the counter shows the spending
    EXPECT_EQ(lv->pp2, 0);           // the curtain falls
    // 40 steps later the show is built behind the closed curtain.
    ASSERT_TRUE(g->step_until([&] { return lv->starting == kGunShow; }, 41));
    EXPECT_EQ(puppets(), 10);
    int balls = 0;
    eng::with<phy_item>([&](phy_item& p) { balls += p.type == 0; });
    EXPECT_EQ(balls, 10);
    // A show may end with no survivor at all. Here one puppet holds gun 7 and the guns lying
    // about are taken away: nobody can knock it out, so it is the one left, with a fan of 60
    // shots a volley to knock out the other nine.
    phy_item* survivor = nullptr;
    eng::with<phy_item>([&](phy_item& p) {
        if (p.type == 0) eng::instance_destroy(p);
        else if (!survivor) survivor = &p;
    });
    ASSERT_NE(survivor, nullptr);
    const double survivor_id = survivor->id();
    survivor->gunid = 7;
    survivor->sprg = s_qq(7);
    survivor->bnum = 60;
    // Fight to the last puppet.
    ASSERT_TRUE(g->step_until([&] { return lv->alarms[2] >= 0; }, 6000));
    EXPECT_EQ(puppets(), 1);
    survivor = g->world().find<phy_item>(survivor_id);
    ASSERT_NE(survivor, nullptr);
    EXPECT_NE(survivor->pp, 9);
    ASSERT_TRUE(g->step_until([&] { return lv->starting == kIdle; }, 100));
    const auto rose = rises(before);
    ASSERT_EQ(rose.size(), 1u);
    const int gun = rose.begin()->first;
    EXPECT_EQ(gun, 7);   // the survivor's gun
    EXPECT_GE(s_get_db_qq(gun), 0);
    EXPECT_EQ(lv->db_gun.num(static_cast<std::size_t>(gun)), s_get_db_qq(gun));
    ui_info* box = newest_box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->sp_id, gun);
    EXPECT_EQ(box->type, before.at(gun) < 0 ? 2 : 3);
    EXPECT_EQ(get_v2s(51), 900);   // nothing more was charged
    EXPECT_EQ(lv->dotype, kBuildIdle);
}

TEST_F(Theatre, ASkippedShowStillPaysOneGun) {
    ASSERT_NE(enter(1000), nullptr);
    const auto before = gun_levels();
    buy(kBtnGunShow);
    g->step(5);
    tap_theatre(kBtnSkip);
    EXPECT_GE(lv->alarms[2], 0);
    EXPECT_LE(lv->alarms[2], 21);
    ASSERT_TRUE(g->step_until([&] { return lv->starting == kIdle; }, 40));
    EXPECT_EQ(rises(before).size(), 1u);
}

TEST_F(Theatre, NotEnoughStarsRefusesThePurchase) {
    ASSERT_NE(enter(99), nullptr);
    go_page(0);
    tap_theatre(kBtnOutfitShow);
    EXPECT_EQ(box_text(), "星星不足");
    EXPECT_EQ(get_v2s(51), 99);
    EXPECT_EQ(lv->alarms[0], -1);
    EXPECT_EQ(lv->starting, kIdle);
}

TEST_F(Theatre, BuyingDuringAShowAsksAndOkStartsTheNewShowWithoutThePrize) {
    ASSERT_NE(enter(1000), nullptr);
    const auto before = gun_levels();
    buy(kBtnGunShow);
    tap_theatre(kBtnOutfitShow);
    ui_info* box = newest_box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text.substr(0, std::string("正在进行演出").size()), "正在进行演出");
    EXPECT_EQ(get_v2s(51), 900);   // asking costs nothing
    answer(box, 0);
    EXPECT_EQ(get_v2s(51), 800);
    EXPECT_EQ(lv->dotype, kBtnOutfitShow);
    EXPECT_EQ(lv->alarms[2], -1);
    ASSERT_TRUE(g->step_until([&] { return lv->starting == kOutfitShow; }, 60));
    EXPECT_TRUE(rises(before).empty());   // the interrupted gun show paid nothing
}

TEST_F(Theatre, TheAutoTenPullChargesTenShowsAndPaysTenGuns) {
    ASSERT_NE(enter(2000), nullptr);
    const auto before = gun_levels();
    go_page(0);
    tap_theatre(kBtnAutoTen);
    EXPECT_EQ(lv->auto_get, 1);
    answer(newest_box(), 2);
    tap_theatre(kBtnGunShow);
    EXPECT_EQ(get_v2s(51), 1000);
    EXPECT_EQ(lv->combo_10, 1);
    EXPECT_EQ(lv->auto_get, kBtnGunShow);
    ASSERT_TRUE(g->step_until([&] { return lv->starting == kIdle && lv->dotype == kBuildIdle; }, 130));
    // Each of the ten draws adds one level; a gun not owned before starts from -1.
    double total = 0;
    for (const auto& [gun, rise] : rises(before)) total += rise;
    EXPECT_EQ(total, 10);
    EXPECT_EQ(lv->combo_10, 0);
    // A tap on the switch turns the repeats off.
    tap_theatre(kBtnAutoTen);
    EXPECT_EQ(lv->auto_get, 0);
}

TEST_F(Theatre, AShowThatCutATenPullShortPaysAsASingleShow) {
    eng::random_set_seed(7);
    // 2000 stars: a 10-pull (1000), the interrupting outfit show (100), and then too few
    // for the 10-pull to repeat, so the auto mode switches itself off.
    ASSERT_NE(enter(2000), nullptr);
    go_page(0);
    tap_theatre(kBtnAutoTen);
    answer(newest_box(), 2);
    tap_theatre(kBtnGunShow);
    ASSERT_EQ(lv->combo_10, 1);
    ASSERT_TRUE(g->step_until([&] { return lv->starting == kGunShow; }, 60));
    std::map<int, double> outfits;
    for (int o = 1; o <= 35; ++o) outfits[o] = s_get_db_outfits(o);
    tap_theatre(kBtnOutfitShow);
    answer(newest_box(), 0);
    EXPECT_EQ(get_v2s(51), 900);
    EXPECT_EQ(lv->combo_10, 0);
    ASSERT_TRUE(g->step_until([&] { return lv->starting == kOutfitShow; }, 60));
    g->step(3);
    tap_theatre(kBtnSkip);   // ten puppets stand: a random one's outfit is the prize
    ASSERT_TRUE(g->step_until([&] { return lv->starting == kIdle; }, 40));
    double total = 0;
    for (int o = 1; o <= 35; ++o) total += s_get_db_outfits(o) - outfits[o];
    EXPECT_EQ(total, 1);
}

TEST_F(Theatre, ATenPullThatLeavesNobodyStandingLeavesTheNextShowSingle) {
    ASSERT_NE(enter(1000), nullptr);
    lv->alarms[0] = -1;
    clear_arena(*lv);
    lv->starting = kGunShow;
    lv->combo_10 = 1;
    lv->alarms[2] = 1;
    g->step(2);
    EXPECT_EQ(box_text(), "真是精彩的演出~\n可惜你什么都得不到~");
    EXPECT_EQ(lv->combo_10, 0);
    EXPECT_EQ(lv->dotype, kBuildIdle);
}

TEST_F(Theatre, TrainingRaisesTheSurvivorsGunByItsGainsFromWhereverItStood) {
    struct Case {
        const char* what;
        double before, ten, after;
        std::string line;
    };
    // The lone survivor scored 1, so each gain is exactly 1 level.
    const Case cases[] = {
        {"a gun not owned comes in at level 0", -1, 0, 0, "+0\n暴击率"},
        {"an owned gun gains one", 20, 0, 21, "+20 -> +21\n暴击率"},
        {"a full gun stays full", 50, 0, 50, "+50 -> +50\n暴击率"},
        {"a 10-pull gains ten", 3, 1, 13, "+3 -> +13\n暴击率"},
        {"a 10-pull stops at fifty", 45, 1, 50, "+45 -> +50\n暴击率"},
    };
    ASSERT_NE(enter(1000), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        close_boxes();
        lv->alarms[0] = -1;
        clear_arena(*lv);
        s_set_db_qq(7, c.before);
        lv->db_gun.set(7, c.before);
        phy_item* p = eng::instance_create<phy_item>(360, 500);
        p->type = 1;
        p->gunid = 7;
        p->kill = 1;
        lv->starting = kTrainingShow;
        lv->addpoint = 0;
        lv->combo_10 = c.ten;
        lv->alarms[2] = 1;
        g->step(2);
        EXPECT_EQ(s_get_db_qq(7), c.after);
        EXPECT_EQ(lv->db_gun.num(7), c.after);
        ui_info* box = newest_box();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->type, 3);
        EXPECT_EQ(box->sp_id, 7);
        EXPECT_EQ(box->sp_text, c.line);
    }
}

TEST_F(Theatre, TheFreeDrawOffersOneShowADayUpToFiveOnceItsCoolDownHasPassed) {
    struct Case {
        const char* what;
        double offers_on, taken_today, seconds_ago, show_running, start_pending, prize_pending;
        std::string box;   // "" none
    };
    const Case cases[] = {
        {"offers switched off", 0, 0, 3600, 0, 0, 0, ""},
        {"five taken today", 1, 5, 3600, 0, 0, 0, "今日次数已满"},
        {"cool-down not passed", 1, 0, 10, 0, 0, 0, ""},
        {"a show is running", 1, 0, 3600, 1, 0, 0, ""},
        // A bought show still behind the curtain, or a prize about to be paid, keeps the
        // free draw from taking its place.
        {"a bought show is starting", 1, 0, 3600, 0, 1, 0, ""},
        {"a prize is pending", 1, 0, 3600, 1, 0, 1, ""},
        {"offered", 1, 4, 31, 0, 0, 0, "是否观看广告免费抽取1次物品？"},
    };
    ASSERT_NE(enter(500), nullptr);
    go_page(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        close_boxes();
        g->first<sys_ALL>()->noad = c.offers_on;
        SC_INI_W(kSaveSection, "free_ad_gift_num_1", c.taken_today);
        lv->ad_time1 = eng::now_seconds() - c.seconds_ago;
        lv->starting = c.show_running == 1 ? kGunShow : kIdle;
        lv->alarms[0] = c.start_pending == 1 ? 1000 : -1;
        lv->alarms[2] = c.prize_pending == 1 ? 1000 : -1;
        tap_theatre(kBtnFreeDraw);
        EXPECT_EQ(box_text(), c.box);
        // Nothing started: a pending start keeps counting down from where it was.
        if (c.start_pending == 1) {
            EXPECT_GT(lv->alarms[0], 900);
        } else {
            EXPECT_EQ(lv->alarms[0], -1);
        }
        lv->alarms[0] = lv->alarms[2] = -1;
    }
    // The offer is titled and answers into the theatre: Cancel does nothing...
    lv->starting = kIdle;
    ui_info* box = newest_box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text_title, "免费礼包？");
    answer(box, 4);   // the offer's Cancel
    EXPECT_EQ(lv->alarms[0], -1);
    EXPECT_EQ(SC_INI_R(kSaveSection, "free_ad_gift_num_1", 0), 4);
    // ...and OK runs a random show free of charge, with the gift chime, and counts the draw.
    const int chime = sound_of_number(9);
    tap_theatre(kBtnFreeDraw);
    box = newest_box();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(g->step_until([&] { return box->image_alpha >= 0.9; }, 200));
    g->audio().clear_calls();
    const double before = eng::now_seconds();
    g->tap(box->btn_x.num(2), box->btn_y.num(2));   // its OK
    ASSERT_TRUE(g->step_until([&] { return lv->alarms[0] >= 0; }, 200));
    EXPECT_GE(lv->dotype, 5);
    EXPECT_LE(lv->dotype, 7);
    EXPECT_EQ(lv->pp2, 0);
    EXPECT_GT(lv->alarms[0], 30);
    EXPECT_EQ(get_v2s(51), 500);
    EXPECT_EQ(SC_INI_R(kSaveSection, "free_ad_gift_num_1", 0), 5);
    EXPECT_EQ(box_text(), "成功领取广告奖励");
    EXPECT_GE(lv->ad_time1, before);
    EXPECT_EQ(SC_INI_R(kSaveSection, "ad_time1", 0), lv->ad_time1);
    int voice = -1;
    double pitch = 0;
    for (const eng::AudioCall& a : g->audio().calls()) {
        if (a.kind == eng::AudioCall::Kind::play && a.sound == chime) voice = a.voice;
        if (a.kind == eng::AudioCall::Kind::pitch && voice >= 0 && a.voice == voice) pitch = a.pitch;
    }
    EXPECT_GE(voice, 0);
    EXPECT_DOUBLE_EQ(pitch, 1.3);
    // The sixth of the day is refused.
    close_boxes();
    ASSERT_TRUE(g->step_until([&] { return lv->starting > 0; }, 60));
    lv->alarms[2] = 1;   // end the show
    ASSERT_TRUE(g->step_until([&] { return lv->starting == kIdle && lv->alarms[0] < 0; }, 200));
    close_boxes();
    lv->ad_time1 = eng::now_seconds() - 3600;
    tap_theatre(kBtnFreeDraw);
    EXPECT_EQ(box_text(), "今日次数已满");
}

TEST_F(Theatre, TheAutoTenPullClosesItsPrizeBoxesTopmostFirstThenBuysAgainUntilTheStarsRunOut) {
    eng::random_set_seed(11);
    ASSERT_NE(enter(2500), nullptr);
    go_page(0);
    tap_theatre(kBtnAutoTen);
    answer(newest_box(), 2);
    tap_theatre(kBtnGunShow);
    ASSERT_EQ(get_v2s(51), 1500);
    // A notice of another kind stands among the prize boxes and is left alone.
    ASSERT_TRUE(g->step_until([&] { return lv->starting == kGunShow; }, 60));
    ui_info* other = s_call_info(0, "另一个消息");
    auto prize_boxes = [] {
        std::vector<ui_info*> v;
        eng::with<ui_info>([&](ui_info& b) {
            if ((b.type == 2 || b.type == 3) && b.pp != 9) v.push_back(&b);
        });
        return v;
    };
    ASSERT_TRUE(g->step_until([&] { return lv->starting == kIdle && lv->alarms[7] >= 0; }, 200));
    std::vector<ui_info*> open = prize_boxes();
    ASSERT_FALSE(open.empty());
    // One box a go, the nearest (smallest depth) first, 30 steps apart.
    while (!open.empty()) {
        ui_info* top = open.front();
        for (ui_info* b : open)
            if (b->depth < top->depth) top = b;
        ASSERT_TRUE(g->step_until([&] { return top->pp == 9 || eng::find(top->id()) == nullptr; }, 40));
        EXPECT_EQ(prize_boxes().size(), open.size() - 1);
        if (open.size() > 1) {
            EXPECT_EQ(lv->alarms[7], 30);   // re-armed in the step that closed it
        }
        open = prize_boxes();
    }
    // No prize box left: the same 10-pull is bought again.
    ASSERT_TRUE(g->step_until([&] { return get_v2s(51) == 500; }, 40));
    EXPECT_EQ(lv->combo_10, 1);
    EXPECT_EQ(lv->auto_get, kBtnGunShow);
    EXPECT_NE(eng::find(other->id()), nullptr);
    // After that one the stars do not cover a third: the mode switches itself off.
    ASSERT_TRUE(g->step_until([&] { return lv->auto_get == 0; }, 1500));
    EXPECT_EQ(get_v2s(51), 500);
    bool told = false;
    eng::with<ui_info>([&](ui_info& b) { told = told || b.text == "当前星星不足以10连抽\n自动10连抽已经关闭"; });
    EXPECT_TRUE(told);
}

TEST_F(Theatre, TheGunShowsPrizeIsTheWinnersGunOrAGunLyingAboutOrElseTheFirstGun) {
    struct Case {
        const char* what;
        std::vector<double> left;   // the guns of the puppets still up (0 unarmed)
        double lying;               // a gun ball still in the arena, 0 none
        double prize;
    };
    const Case cases[] = {
        {"a lone survivor without a gun", {0}, 0, 1},
        {"a lone survivor with a gun", {33}, 12, 33},
        {"two unarmed, a gun lying about", {0, 0}, 12, 12},
        {"two unarmed, nothing lying about", {0, 0}, 0, 1},
        {"two with the same gun", {9, 9}, 12, 9},
    };
    ASSERT_NE(enter(1000), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        close_boxes();
        lv->alarms[0] = -1;
        clear_arena(*lv);
        for (int gun = 1; gun <= 56; ++gun) {
            s_set_db_qq(gun, 3);
            lv->db_gun.set(static_cast<std::size_t>(gun), 3.0);
        }
        double k = 0;
        for (double gun : c.left) {
            phy_item* p = eng::instance_create<phy_item>(200 + 100 * k++, 500);
            p->type = 1;
            p->gunid = gun;
        }
        if (c.lying > 0) {
            phy_item* b = eng::instance_create<phy_item>(600, 500);
            b->type = 0;
            b->gunid = c.lying;
        }
        lv->starting = kGunShow;
        lv->combo_10 = 0;
        lv->alarms[2] = 1;
        g->step(2);
        for (int gun = 1; gun <= 56; ++gun) EXPECT_EQ(s_get_db_qq(gun), gun == c.prize ? 4 : 3) << gun;
    }
}

TEST_F(Theatre, DrawnItemsRiseOnceForEachDrawAndStopAtFifty) {
    ASSERT_NE(enter(), nullptr);
    struct Start {
        int gun;
        double level;
    };
    for (const Start& st : {Start{5, 49}, Start{12, -1}, Start{30, -1}, Start{40, 50}}) {
        s_set_db_qq(st.gun, st.level);
        lv->db_gun.set(static_cast<std::size_t>(st.gun), st.level);
    }
    close_boxes();
    g->step();
    pay_drawn(*lv, true, {30, 5, 40, 30, 5, 5, 12});
    struct Paid {
        int gun;
        double level, box;
        std::string line;
    };
    // One box per gun, in id order; a gun not owned and drawn twice shows its new level alone.
    const Paid paid[] = {
        {5, 50, 3, "+49 -> +50\n暴击率"},
        {12, 0, 2, ""},
        {30, 1, 3, "+1\n暴击率"},
        {40, 50, 3, "+50 -> +50\n暴击率"},
    };
    std::vector<ui_info*> boxes;
    eng::with<ui_info>([&](ui_info& b) { boxes.push_back(&b); });
    ASSERT_EQ(boxes.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        const Paid& p = paid[k];
        SCOPED_TRACE(p.gun);
        EXPECT_EQ(s_get_db_qq(p.gun), p.level);
        EXPECT_EQ(boxes[k]->sp_id, p.gun);
        EXPECT_EQ(boxes[k]->type, p.box);
        EXPECT_EQ(boxes[k]->sp_text, p.line);
    }
}

// ---- heroes and talents ----------------------------------------------------------------------

TEST_F(Theatre, TheTheatreOpensOnTheSavedHeroAndOnTheFirstOneWhenTheSaveNamesNone) {
    struct Case {
        double saved, shown;
    };
    for (const Case& c : {Case{7, 7}, Case{12, 12}, Case{13, 0}, Case{-1, 0}, Case{2.5, 0}, Case{1e9, 0}}) {
        SCOPED_TRACE(c.saved);
        restart([&] { SC_INI_W("game_db", "g_hero", c.saved); });
        ASSERT_NE(enter(), nullptr);
        EXPECT_EQ(lv->hero_id, c.shown);
        EXPECT_EQ(global.g_hero, c.shown);
        EXPECT_EQ(lv->spr_hero_item, 50 + c.shown);
        EXPECT_EQ(SC_INI_R("game_db", "hero_islock0", 1), 0);   // the first hero is always free
    }
}

TEST_F(Theatre, BrowsingWrapsAtBothEnds) {
    ASSERT_NE(enter(), nullptr);
    tap_theatre(kBtnHeroPrev);
    EXPECT_EQ(lv->hero_id, 12);
    EXPECT_EQ(lv->hero_angle_old, 330);
    tap_theatre(kBtnHeroNext);
    EXPECT_EQ(lv->hero_id, 0);
    tap_theatre(kBtnHeroNext);
    EXPECT_EQ(lv->hero_id, 1);
    EXPECT_EQ(lv->hero_angle_old, 0);
    EXPECT_EQ(lv->hero_islock, 1);
    EXPECT_EQ(lv->cost.num(0), 15);   // hero 1 buys on the cheapest curve
}

TEST_F(Theatre, EachStepOfTheHeroRestartsTheWheelsFromWhereTheyStandExceptAroundTheFirstHero) {
    ASSERT_NE(enter(), nullptr);
    struct Case {
        double from;
        int button;
        double to;
        const char* start;   // "now": the wheel's current angle; "kept": unchanged; else a number
    };
    const Case cases[] = {
        {5, kBtnHeroNext, 6, "now"}, {5, kBtnHeroPrev, 4, "now"}, {12, kBtnHeroNext, 0, "now"},
        {1, kBtnHeroPrev, 0, "kept"}, {0, kBtnHeroPrev, 12, "330"}, {0, kBtnHeroNext, 1, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.from)) + " -> " + std::to_string(static_cast<int>(c.to)));
        lv->hero_id = c.from;
        rest_hero_spr(*lv);
        lv->hero_angle = 123;       // the wheel caught mid-turn
        lv->hero_angle_old = 77;
        lv->hero_time = 0.6;
        // The release's handler, caught before the next frame turns the wheel on.
        lv->i = c.button;
        lv->user_event(1);
        EXPECT_EQ(lv->hero_id, c.to);
        EXPECT_EQ(lv->hero_time, 0);
        const std::string start = c.start;
        const double want = start == "now" ? 123 : start == "kept" ? 77 : std::stod(start);
        EXPECT_EQ(lv->hero_angle_old, want);
    }
}

TEST_F(Theatre, HeroOneUnlocksForEightHundredStarsAndASecondPressChoosesIt) {
    ASSERT_NE(enter(1000), nullptr);
    tap_theatre(kBtnHeroNext);
    tap_theatre(kBtnHeroChoose);
    ui_info* box = newest_box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text_title, "解锁英雄：-巨蟹座-");
    EXPECT_EQ(box->text, "\n星星解锁:800\n是否解锁该英雄？");
    answer(box, 0);
    EXPECT_EQ(get_v2s(51), 200);
    EXPECT_EQ(SC_INI_R("game_db", "hero_islock1", 1), 0);
    EXPECT_EQ(lv->hero_islock, 0);
    EXPECT_EQ(global.g_hero, 0);   // unlocking does not choose
    tap_theatre(kBtnHeroChoose);
    EXPECT_EQ(global.g_hero, 1);
    EXPECT_EQ(SC_INI_R("game_db", "g_hero", 0), 1);
    EXPECT_EQ(get_v2s(51), 200);
}

TEST_F(Theatre, AnUnlockWithoutEnoughStarsChangesNothing) {
    ASSERT_NE(enter(799), nullptr);
    tap_theatre(kBtnHeroNext);
    tap_theatre(kBtnHeroChoose);
    answer(newest_box(), 0);
    EXPECT_EQ(box_text(), "星星不足");
    EXPECT_EQ(get_v2s(51), 799);
    EXPECT_EQ(SC_INI_R("game_db", "hero_islock1", 1), 1);
}

TEST_F(Theatre, TalentButtonsAnswerOnlyWhileThePanelIsOpen) {
    ASSERT_NE(enter(1000), nullptr);
    go_page(1);   // the panel's page
    tap_theatre(kBtnTalent0);
    EXPECT_EQ(s_get_ability(0), 0);
    EXPECT_EQ(get_v2s(51), 1000);
    tap_theatre(kBtnTalentPanel);
    EXPECT_EQ(lv->show_ability, 1);
    tap_theatre(kBtnTalent0);
    EXPECT_EQ(s_get_ability(0), 1);
    EXPECT_EQ(get_v2s(51), 985);
    EXPECT_EQ(lv->cost.num(0), 20);
}

TEST_F(Theatre, RefusedTalentsSayWhy) {
    struct Case {
        const char* what;
        double hero, kind, slot, level, temple;
        std::string message;
    };
    const Case cases[] = {
        {"locked hero", 1, 0, 0, 0, 0, "该英雄未解锁！\n请先点击英雄下方解锁按钮"},
        {"base talent at 20", 0, 0, 2, 20, 0, "你的能力已经升满啦!"},
        {"temple never cleared", 0, 1, 1, 0, 0, "需要使用该英雄通过\n[火之神殿]\n才可以升级该天赋"},
        {"temple cap reached", 0, 1, 3, 10, 0, "需要使用该英雄通过\n更高难度的[水之神殿]\n才可以继续升级该天赋"},
        {"temple talent at 20", 0, 1, 0, 20, 0, "你的能力已经升满啦!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart([&] {
            s_set_ability((c.kind == 1 ? 60 : 0) + 4 * c.hero + c.slot, c.level);
            SC_INI_W("game_db", "g_hero", c.hero);
        });
        ASSERT_NE(enter(100000), nullptr);
        go_page(1);
        tap_theatre(kBtnTalentPanel);
        close_boxes();
        g->step(2);
        if (c.kind == 1) tap_theatre(kBtnTalentKind);
        tap_theatre(kBtnTalent0 + static_cast<int>(c.slot));
        EXPECT_EQ(box_text(), c.message);
        EXPECT_EQ(get_v2s(51), 100000);
    }
}

TEST_F(Theatre, TheFourthFullTalentEarnsTheHeroTreasure) {
    restart([] {
        for (int k = 0; k < 3; ++k) s_set_ability(k, 20);
        s_set_ability(3, 19);
    });
    ASSERT_NE(enter(1000), nullptr);
    EXPECT_EQ(lv->canbe_use, -1);
    go_page(1);
    tap_theatre(kBtnTalentPanel);
    tap_theatre(kBtnTalent0 + 3);
    EXPECT_EQ(get_v2s(51), 1000 - 110);
    EXPECT_EQ(lv->canbe_use, 0);
    EXPECT_EQ(SC_INI_R("game_db", "canbe_use0", -1), 0);
    tap_theatre(kBtnWear);
    EXPECT_EQ(SC_INI_R("game_db", "canbe_use0", -1), 1);
    tap_theatre(kBtnWear);
    EXPECT_EQ(SC_INI_R("game_db", "canbe_use0", -1), 0);
    // The treasure's card: hero 0 wears treasure 51.
    tap_theatre(kBtnHeroItem);
    const ui_3dinfo* card = g->first<ui_3dinfo>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->type, 51);
    EXPECT_EQ(card->isitem, 1);
}

TEST_F(Theatre, TheHeroCardButtonOpensTheHerosCardAndThePetButtonItsPetWhileShown) {
    ASSERT_NE(enter(1000), nullptr);
    go_page(1);
    tap_theatre(kBtnTalentPanel);   // the panel holds both buttons
    tap_theatre(kBtnHeroCard);
    const ui_3dinfo* card = g->first<ui_3dinfo>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->type, lv->hero_id);
    EXPECT_EQ(card->ishero, 1);
    g->world().destroy_all<ui_3dinfo>();
    lv->show_pet = 0;
    tap_theatre(kBtnElfScreen);
    EXPECT_FALSE(g->exists<ui_elf>());
    lv->show_pet = 1;
    tap_theatre(kBtnElfScreen);
    const ui_elf* pet = g->first<ui_elf>();
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->type, lv->hero_id);
    EXPECT_EQ(pet->depth, -5000);
}

TEST_F(Theatre, ARunStartedAfterRaisingATalentCarriesItsValue) {
    restart([] {
        SC_INI_STR_W("game_db", "ui_start_y", eng::Value{std::string("348")});   // the normal entry
        SC_INI_W("game_db", "g_hard", 1);
        SC_INI_W("game_db", "op_hard", 2);
    });
    ASSERT_NE(enter(1000), nullptr);
    // Unlock and choose hero 1, then raise its first talent twice.
    tap_theatre(kBtnHeroNext);
    tap_theatre(kBtnHeroChoose);
    answer(newest_box(), 0);
    tap_theatre(kBtnHeroChoose);
    go_page(1);
    tap_theatre(kBtnTalentPanel);
    tap_theatre(kBtnTalent0);
    tap_theatre(kBtnTalent0);
    EXPECT_EQ(s_get_ability(4), 2);
    EXPECT_EQ(get_v2s(51), 1000 - 800 - 15 - 20);
    close_boxes();
    g->step(2);
    // Launch a normal run at difficulty 1 through the mode select.
    ui_start* s = open_mode_select();
    ASSERT_NE(s, nullptr);
    g->tap(70, 870);
    ASSERT_TRUE(g->step_until([&] { return s->uitime2 > 0.99 && s->mx > 790; }, 300));
    g->tap(70, 870 + 230 * s->uitime2);
    ASSERT_TRUE(g->step_until([&] { return g->world().room() == kRunRoom; }, 600));
    ASSERT_TRUE(g->step_until([&] { return g->first<player>() != nullptr; }, 600));
    const player* p = g->first<player>();
    EXPECT_EQ(p->hero_id, 1);
    EXPECT_EQ(p->ability.num(0), 4);   // "-初始攻击-" at level 2
    EXPECT_EQ(p->ability.num(1), 0);
}

// Making the hub's two music layers took a 10 ms step where they start (ten seconds from
// launch, a second into the hub after the title): they are made on other threads from the
// moment the hub opens, and the start takes them.
TEST_F(Theatre, ItsMusicIsMadeAheadAsItOpensAndTakenWhenItStarts) {
    const int layers[] = {eng::sounds().find("BGM_hub"), eng::sounds().find("BGM_hub2")};
    for (int s : layers) {
        ASSERT_GE(s, 0);
        eng::sounds().release(s);   // as a fresh launch finds them
    }
    to_hub();
    for (int s : layers) EXPECT_TRUE(eng::sounds().making_ahead(s)) << eng::sounds().peek(s)->name;
    ASSERT_TRUE(g->step_until([&] { return !g->audio().plays_of("BGM_hub2").empty(); }, 700)) << "the music never started";
    for (int s : layers) {
        EXPECT_FALSE(eng::sounds().making_ahead(s)) << eng::sounds().peek(s)->name;
        EXPECT_GT(eng::sounds().length(s), 0u);
        EXPECT_FALSE(g->audio().plays_of(eng::sounds().peek(s)->name).empty());
    }
}

}  // namespace
}  // namespace game::testing
