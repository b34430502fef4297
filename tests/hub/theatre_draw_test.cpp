// What the theatre's drawing moves along with the frames: the curtain, the training meter,
// the trays, and the lines the stage front shows.
#include <cmath>
#include <string>
#include <vector>

#include "art/art.h"
#include "core/markup.h"
#include "core/sys_all.h"
#include "engine/gfx/particles.h"
#include "engine/util/clock.h"
#include "engine/util/numtext.h"
#include "equipment/outfits.h"
#include "guide/obj_dialog.h"
#include "guide/obj_sp_dialog.h"
#include "hub/sys_dic.h"
#include "hub/theatre_arrival.h"
#include "objects/net.h"
#include "tests/hub/theatre_fixture.h"

namespace game::testing {
namespace {

class TheatreDrawing : public TheatreTest {
protected:
    // The sprite calls of the last frame of one sprite, by index.
    std::vector<eng::DrawCall> sprite_calls(int spr) const {
        std::vector<eng::DrawCall> out;
        for (const eng::DrawCall& c : g->drawn())
            if (c.kind == eng::DrawKind::sprite && c.sprite == spr && spr >= 0) out.push_back(c);
        return out;
    }
    std::vector<eng::DrawCall> sprite_calls(const char* name) const { return sprite_calls(sprite_of(name)); }
    // The hall without the first visit's intro over it.
    sys_level* enter_hall(double stars = 1000) {
        restart([] { SC_INI_W("game_db", "g_guide_r", 1); });
        return enter(stars);
    }
};

bool near_point(const eng::DrawCall& c, double x, double y, double slack) {
    return std::fabs(c.x - x) <= slack && std::fabs(c.y - y) <= slack;
}

TEST_F(TheatreDrawing, TheCurtainJoltsOnOpeningThenRises) {
    to_hub();
    lv = g->first<sys_level>();
    ASSERT_NE(lv, nullptr);
    // The first drawn frame finds it closed: it jolts and is let go.
    EXPECT_EQ(lv->pp2, 1);
    EXPECT_GT(lv->curtain_asp, 1000);
    ASSERT_TRUE(g->step_until([&] { return lv->curtain_y <= -819; }, 200));
    // The sway calms down to its resting speed.
    EXPECT_TRUE(g->step_until([&] { return lv->curtain_asp == 100; }, 100));
}

TEST_F(TheatreDrawing, AShowButtonDropsTheCurtainWithinTwentyNineFramesAndHoldsItUntilTheStart) {
    ASSERT_NE(enter(1000), nullptr);
    go_page(0);
    ASSERT_TRUE(g->step_until([&] { return lv->curtain_y <= -819; }, 200));
    tap_theatre(kBtnTrainingShow);   // its arena has no ceiling box to take the curtain along
    EXPECT_EQ(lv->pp2, 0);
    ASSERT_TRUE(g->step_until([&] { return lv->pp2 == 1; }, 29));
    EXPECT_EQ(lv->curtain_y, 0);
    EXPECT_EQ(lv->curtain_asp, 2000);
    g->step(5);
    EXPECT_EQ(lv->curtain_y, 0);   // a start is pending: it stays shut
    ASSERT_TRUE(g->step_until([&] { return lv->starting == kTrainingShow; }, 40));
    g->step(3);
    EXPECT_LT(lv->curtain_y, 0);
}

TEST_F(TheatreDrawing, TheTrainingMeterLevelsUpAtTenTwentyAndThirtyBullets) {
    ASSERT_NE(enter(1000), nullptr);
    go_page(0);
    tap_theatre(kBtnTrainingShow);
    ASSERT_TRUE(g->step_until([&] { return lv->starting == kTrainingShow; }, 60));
    eng::with<phy_item>([](phy_item& p) { p.ok = p.pp = 1; });   // hold the fight still
    struct Level {
        double threshold, level;
    };
    for (const Level& l : {Level{10, 1}, Level{20, 2}, Level{30, 3}}) {
        lv->bunum = l.threshold - 1;
        g->step();
        EXPECT_EQ(lv->addpoint, l.level - 1);
        lv->bunum = l.threshold;
        g->step();
        EXPECT_EQ(lv->addpoint, l.level);
        EXPECT_EQ(lv->bunummax, l.threshold + 10);
        EXPECT_EQ(lv->bunum, 0);
    }
}

TEST_F(TheatreDrawing, TheTrainingLevelTakesItsPaletteColourUpToFourThenRed) {
    ASSERT_NE(enter(1000), nullptr);
    go_page(0);
    tap_theatre(kBtnTrainingShow);
    ASSERT_TRUE(g->step_until([&] { return lv->starting == kTrainingShow; }, 60));
    eng::with<phy_item>([](phy_item& p) { p.ok = p.pp = 1; });   // hold the fight still
    struct Case {
        double level;
        int colour;
    };
    const Case cases[] = {{0, eng::c_white}, {1, s_get_color(1)}, {2, s_get_color(2)}, {3, s_get_color(3)},
                          {4, s_get_color(4)}, {5, s_get_color(5)}, {6, s_get_color(5)}, {7, s_get_color(5)}};
    for (const Case& c : cases) {
        lv->addpoint = c.level;
        lv->bunum = 0;
        g->step();
        bool found = false;
        for (const eng::DrawCall& d : g->drawn())
            if (d.kind == eng::DrawKind::text && d.text == eng::num_to_text(c.level) && d.colour == c.colour) found = true;
        EXPECT_TRUE(found) << c.level;
        // Its burst grows with the level.
        const auto bursts = sprite_calls("spr_hero_burst");
        ASSERT_FALSE(bursts.empty());
        EXPECT_NEAR(bursts.back().xscale, 0.4 + c.level / 10, 1e-9) << c.level;
    }
}

TEST_F(TheatreDrawing, TheStageFrontShowsTheRateUpOnlyFromOutfitTwo) {
    ASSERT_NE(enter(), nullptr);
    struct Case {
        double outfit;
        bool rate_up;
    };
    for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{35, true}}) {
        lv->ac_outup = c.outfit;
        lv->upTimeS = 20;
        lv->upTimeE = 22;
        g->step();
        EXPECT_EQ(g->drew_text("概率提升"), c.rate_up) << c.outfit;
        EXPECT_EQ(g->drew_text("20:00到22:00会有限时提升"), !c.rate_up) << c.outfit;
    }
    lv->ac_point_up = 3;
    g->step();
    EXPECT_TRUE(g->drew_text("当前训练点数提升:3"));
}

TEST_F(TheatreDrawing, LeavingTheHallShutsBothTrays) {
    ASSERT_NE(enter(), nullptr);
    lv->ex_show = 1;
    g->step(120);
    EXPECT_EQ(lv->ex_x, 1);
    EXPECT_TRUE(g->drew_text("关闭"));
    go_page(3);
    EXPECT_EQ(lv->ex_show, 0);
    go_page(2);
    EXPECT_EQ(lv->ex_show, 0);
    g->step(120);
    EXPECT_EQ(lv->ex_x, 0);
    EXPECT_TRUE(g->drew_text("帮助"));
}

TEST_F(TheatreDrawing, EachHeldOrbSparksWithItsOwnElementAroundItsBall) {
    ASSERT_NE(enter_hall(), nullptr);
    const sys_ALL* app = g->first<sys_ALL>();
    ASSERT_NE(app, nullptr);
    const int kinds[4] = {app->_p_element0, app->_p_element1, app->_p_element2, app->_p_element3};
    struct Case {
        int orb;
        int least, most;   // over 220 frames: earth and wind 1 in 11 (20), fire and water 1 in 4 (55)
    };
    for (const Case& c : {Case{0, 8, 40}, Case{1, 30, 90}, Case{2, 8, 40}, Case{3, 30, 90}}) {
        for (int k = 0; k < 4; ++k) lv->element.set(static_cast<std::size_t>(k), k == c.orb ? 1.0 : 0.0);
        eng::part_particles_clear(app->_p_act);
        int sparks = 0, strays = 0;
        for (int f = 0; f < 220; ++f) {
            g->step();
            // Bursts come in the drawing, after the particles' own step: this frame's are of age 0.
            for (const eng::PartView& v : eng::part_particles_view(app->_p_act)) {
                bool element = false;
                for (int k = 0; k < 4; ++k) element = element || v.type == kinds[k];
                if (!element || v.age != 0) continue;
                if (v.type != kinds[c.orb]) ++strays;
                else {
                    ++sparks;
                    // Born inside the 100 x 100 square round its floating ball (the system rides
                    // the tilt by a few pixels).
                    EXPECT_NEAR(v.x, 165 + 130 * c.orb, 60) << c.orb;
                    EXPECT_GT(v.y, 2660);
                    EXPECT_LT(v.y, 2830);
                }
            }
        }
        EXPECT_GE(sparks, c.least) << c.orb;
        EXPECT_LE(sparks, c.most) << c.orb;
        EXPECT_EQ(strays, 0) << c.orb;
    }
    // No orb, no spark.
    for (int k = 0; k < 4; ++k) lv->element.set(static_cast<std::size_t>(k), 0.0);
    eng::part_particles_clear(app->_p_act);
    g->step(120);
    for (const eng::PartView& v : eng::part_particles_view(app->_p_act))
        for (int k : kinds) EXPECT_NE(v.type, k);
}

TEST_F(TheatreDrawing, TheRateUpPicturesStandOnTheStageOnlyWhileTheServersWindowIsOpen) {
    ASSERT_NE(enter_hall(), nullptr);
    go_page(0);
    if (!net_find()) g->world().create<net>(0, 0);
    net* client = net_find();
    ASSERT_NE(client, nullptr);
    struct Case {
        int hour;
        double gun, outfit;
        bool pictures;
    };
    for (const Case& c : {Case{21, 3, 5, true}, Case{12, 3, 5, false}, Case{22, 3, 5, false}, Case{20, 4, 2, true},
                          Case{21, 3, 1, false}, Case{21, 0, 7, true}}) {
        client->upTimeS = 20;
        client->upTimeE = 22;
        client->GunUP = c.gun;
        client->OutfitsUP = c.outfit;
        client->nettime = eng::from_utc(eng::DateTime{2026, 12, 28, c.hour, 30, 0});
        theatre_windows(*lv);
        g->step();
        EXPECT_EQ(g->drew_text("概率提升"), c.pictures) << c.hour << " " << c.outfit;
        const int gun = static_cast<int>(lv->sprg), head = static_cast<int>(lv->sprh), body = static_cast<int>(lv->sprb);
        if (!c.pictures) {
            EXPECT_TRUE(g->drew_text("20:00到22:00会有限时提升"));
            // Whatever an earlier window left in the fields, a closed window draws none of it.
            for (int spr : {gun, head, body})
                for (const eng::DrawCall& d : sprite_calls(spr)) EXPECT_FALSE(d.y > 790 && d.y < 1010) << c.hour;
            continue;
        }
        if (c.gun <= 0) {
            // The outfit alone: its own pictures, not the ones the last window left, and no gun.
            const eng::GArray pics = get_of_spr(c.outfit);
            EXPECT_FALSE(sprite_calls(static_cast<int>(pics.num(1))).empty());
            EXPECT_FALSE(sprite_calls(static_cast<int>(pics.num(0))).empty());
            for (const eng::DrawCall& d : g->drawn())
                EXPECT_FALSE(d.kind == eng::DrawKind::sprite && d.rotation == -90 && d.y > 790 && d.y < 1010);
            continue;
        }
        ASSERT_GE(gun, 0);
        ASSERT_GE(body, 0);
        ASSERT_GE(head, 0);
        const auto guns = sprite_calls(gun), bodies = sprite_calls(body), heads = sprite_calls(head);
        ASSERT_EQ(guns.size(), 1u) << c.hour;
        EXPECT_EQ(guns[0].rotation, -90);   // a quarter turn clockwise
        EXPECT_GT(guns[0].y, 790);
        EXPECT_LT(guns[0].y, 1010);
        ASSERT_FALSE(bodies.empty());
        ASSERT_FALSE(heads.empty());
        EXPECT_TRUE(near_point(bodies.back(), 360, 900, 110));
        EXPECT_TRUE(near_point(heads.back(), 360, 900, 110));
        // The gun is drawn after the outfit: it is held in front of it.
        int body_at = -1, gun_at = -1;
        for (int i = 0; i < static_cast<int>(g->drawn().size()); ++i) {
            const eng::DrawCall& d = g->drawn()[static_cast<std::size_t>(i)];
            if (d.kind != eng::DrawKind::sprite) continue;
            if (d.sprite == body && body_at < 0 && d.y > 790) body_at = i;
            if (d.sprite == gun && d.rotation == -90) gun_at = i;
        }
        EXPECT_LT(body_at, gun_at);
    }
}

TEST_F(TheatreDrawing, HelpEntriesFortyOneToFortyFourShowHowManyOrbsTheyNeed) {
    ASSERT_NE(enter_hall(), nullptr);
    lv->ex_show = 1;
    g->step(120);
    ASSERT_EQ(lv->ex_x, 1);
    std::vector<eng::DrawCall> pips = sprite_calls("spr_th_pip");
    struct Case {
        int entry, white;
    };
    int counted = 0;
    for (const Case& c : {Case{40, 0}, Case{41, 1}, Case{42, 2}, Case{43, 3}, Case{44, 4}, Case{45, 0}}) {
        int white = 0, grey = 0;
        for (const eng::DrawCall& p : pips) {
            if (std::fabs(p.x - lv->btn_x.num(static_cast<std::size_t>(c.entry))) > 30) continue;
            if (p.y < lv->btn_y.num(static_cast<std::size_t>(c.entry))) continue;
            (p.colour == eng::c_white ? white : grey) += 1;
        }
        const bool has_row = c.entry >= 41 && c.entry <= 44;
        EXPECT_EQ(white + grey, has_row ? 4 : 0) << c.entry;
        EXPECT_EQ(white, c.white) << c.entry;
        counted += white + grey;
    }
    EXPECT_EQ(counted, static_cast<int>(pips.size()));
    // Shut, the tray shows no pips at all.
    lv->ex_show = 0;
    g->step(200);
    EXPECT_EQ(lv->ex_x, 0);
    EXPECT_TRUE(sprite_calls("spr_th_pip").empty());
}

TEST_F(TheatreDrawing, RedDotsMarkNewDevLogsAndPuzzlesOnTheirEntriesAndOnTheClosedExtrasButton) {
    ASSERT_NE(enter_hall(), nullptr);
    struct Case {
        double glog, miti;
        bool open;
        bool on48, on49, on47;
    };
    const Case cases[] = {
        {0, 0, false, false, false, false}, {1, 0, false, false, false, true}, {0, 1, false, false, false, true},
        {0, 0, true, false, false, false},  {1, 0, true, true, false, false},  {0, 1, true, false, true, false},
        {1, 1, true, true, true, false},
    };
    for (const Case& c : cases) {
        lv->glog_tips = c.glog;
        lv->miti_tips = c.miti;
        lv->ex2_show = c.open ? 1 : 0;
        g->step(150);
        ASSERT_EQ(lv->ex2_x, c.open ? 1 : 0);
        bool on47 = false, on48 = false, on49 = false;
        for (const eng::DrawCall& d : sprite_calls("spr_th_dot")) {
            auto beside = [&](int b) {
                const auto bb = static_cast<std::size_t>(b);
                return d.x > lv->btn_x.num(bb) && d.x < lv->btn_x.num(bb) + 60 && d.y < lv->btn_y.num(bb) &&
                       d.y > lv->btn_y.num(bb) - 60;
            };
            on47 = on47 || beside(47);
            on48 = on48 || beside(48);
            on49 = on49 || beside(49);
        }
        EXPECT_EQ(on47, c.on47) << c.glog << c.miti << c.open;
        EXPECT_EQ(on48, c.on48) << c.glog << c.miti << c.open;
        EXPECT_EQ(on49, c.on49) << c.glog << c.miti << c.open;
    }
}

// The first visit's welcome stands above every screen of the theatre, as every cut-in does,
// so it must go on its own: five lines of 200 frames after a 50-frame slide, then it slides
// out, and its bubbles fade with it.
TEST_F(TheatreDrawing, TheFirstVisitsWelcomeLeavesAfterItsFiveLinesAndTakesItsBubbles) {
    to_hub();
    lv = g->first<sys_level>();
    ASSERT_NE(lv, nullptr);
    obj_sp_dialog* panel = g->first<obj_sp_dialog>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->did, 3);
    EXPECT_EQ(panel->depth, -20001);
    EXPECT_EQ(panel->textnum, 4);
    const double owner = panel->id();
    auto bubbles = [&] {
        int n = 0;
        eng::with<obj_dialog>([&](obj_dialog& b) { n += b.myid == owner; });
        return n;
    };
    // A screen opened over the theatre meanwhile does not hold the welcome up.
    g->step(100);
    tap_button(kTabDictionary);
    ASSERT_TRUE(g->exists<sys_dic>());
    const long long start = g->frames();
    ASSERT_TRUE(g->step_until([&] { return !g->exists<obj_sp_dialog>(); }, 1400));
    const long long lasted = g->frames() - start + 100;
    EXPECT_GT(lasted, 50 + 4 * 201);   // all five lines were shown
    EXPECT_LT(lasted, 50 + 5 * 201 + 51 + 20);
    EXPECT_TRUE(g->step_until([&] { return bubbles() == 0; }, 300));
    EXPECT_TRUE(g->exists<sys_dic>());
    // Nothing of it is drawn any more over the hall.
    g->step();
    for (const eng::DrawCall& c : g->drawn()) EXPECT_NE(c.text, "我先去睡一会儿了\n呼...");
    // The next visit does not play it again.
    relaunch();
    to_hub();
    g->step(60);
    EXPECT_FALSE(g->exists<obj_sp_dialog>());
}

TEST_F(TheatreDrawing, TheSkipButtonAndTheFreeDrawTakeTurnsInTheArenasCorner) {
    ASSERT_NE(enter_hall(), nullptr);
    go_page(0);
    sys_ALL* app = g->first<sys_ALL>();
    ASSERT_NE(app, nullptr);
    const int skip = 18, gift = 9;   // their icons in the theatre's sheet
    auto icon_at = [&](int frame, int b) {
        for (const eng::DrawCall& c : sprite_calls("spr_th_icon"))
            if (c.frame == frame && std::fabs(c.x - lv->btn_x.num(static_cast<std::size_t>(b))) < 20 &&
                std::fabs(c.y - lv->btn_y.num(static_cast<std::size_t>(b))) < 30)
                return true;
        return false;
    };
    struct Case {
        double starting, prize, start, offers;
        bool skip, free_draw;
    };
    const Case cases[] = {
        {0, -1, -1, 1, false, true},   // idle with offers open
        {0, -1, -1, 0, false, false},  // idle, offers shut
        {1, -1, -1, 1, true, false},   // a show runs
        {1, 50, -1, 1, false, true},   // its prize is pending
        {1, -1, 50, 1, false, true},   // its start is pending
        {2, -1, -1, 0, true, false},
    };
    for (const Case& c : cases) {
        app->noad = c.offers;
        lv->starting = c.starting;
        lv->alarms[2] = c.prize;
        lv->alarms[0] = c.start;
        lv->ad_time1 = eng::now_seconds() - 100;
        g->step();
        EXPECT_EQ(icon_at(skip, kBtnSkip), c.skip) << c.starting << c.prize << c.start << c.offers;
        EXPECT_EQ(icon_at(gift, kBtnFreeDraw), c.free_draw) << c.starting << c.prize << c.start << c.offers;
        EXPECT_EQ(g->drew_text("可领取"), c.free_draw);
    }
}

TEST_F(TheatreDrawing, OnlyOneTheatreRunsAtATime) {
    ASSERT_NE(enter(), nullptr);
    g->world().create<sys_level>(0, 0);
    EXPECT_EQ(g->count<sys_level>(), 1);
    EXPECT_EQ(g->first<sys_level>(), lv);
}

}  // namespace
}  // namespace game::testing
