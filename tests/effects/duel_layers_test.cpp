// The layers round the duel in a running game: the aim fan that fades while the hero is in
// the air and stays away in a lord fight, the bullet-time glow and the dodge ring, the
// background veil at the player's strength and colour, the storm of the wind temple's hidden
// lord, the maps' ambience bursts and the breakable props.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/global.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "effects/ambience.h"
#include "effects/bbg.h"
#include "effects/bg_part.h"
#include "effects/effects.h"
#include "effects/overlays.h"
#include "core/particle_catalogue.h"
#include "effects/scene_pickups.h"
#include "effects/scenery.h"
#include "effects/theme.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "equipment/items.h"
#include "guns/o_gold.h"
#include "objects/o_bu.h"
#include "objects/ob_bu2.h"
#include "objects/sys_level.h"
#include "player/jump.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

class DuelLayers : public RunTest {
protected:
    const eng::DrawCall* last_call(const std::string& sprite) const {
        const eng::DrawCall* found = nullptr;
        for (const eng::DrawCall& c : g_->drawn())
            if (c.sprite_name == sprite) found = &c;
        return found;
    }
    // The aim fan: a triangle fan of the centre and eleven rim points.
    int primitives() const {
        int n = 0;
        // The comparison adds 0 or 1 per call. Twelve vertices are the centre plus eleven rim
        // points, so a fan with another number of points is not counted.
        for (const eng::DrawCall& c : g_->drawn())
            n += c.kind == eng::DrawKind::primitive && c.prim == eng::PrimKind::triangle_fan && c.vertices == 12;
        return n;
    }
};

TEST_F(DuelLayers, TheFanFadesInTheAirAndComesBackAfterLanding) {
    start_duel(0);
    player* p = hero();
    g().step(20);
    // The tolerance allows for one fade step, as the fan gains or loses its full strength over
    // about ten frames.
    ASSERT_NEAR(p->areaalpha, 1, 0.11);
    EXPECT_GT(primitives(), 0);
    playerJump(*p);
    ASSERT_GT(p->jump, 0);
    g().step(10);
    EXPECT_LE(p->areaalpha, 1e-6) << "gone 10 frames after the jump";
    EXPECT_EQ(primitives(), 0) << "no fan while in the air";
    ASSERT_TRUE(g().step_until([&] { return p->jump == 0; }, 200));
    // On the frame of landing the fan has barely begun to return, so it must fade in again and not
    // reappear at full strength.
    EXPECT_LT(p->areaalpha, 0.2);
    g().step(10);
    EXPECT_NEAR(p->areaalpha, 1, 1e-6) << "back 10 frames after landing";
    EXPECT_GT(primitives(), 0);
}

TEST_F(DuelLayers, ALordFightDrawsTheAimLineButNoFan) {
    start_duel(0);
    player* p = hero();
    g().step(12);
    const int lines_before = g().count_calls(eng::DrawKind::line);
    // The lord fight is staged through the hero's own counter, without a lord in the scene.
    p->boss_time = 1;
    g().step();
    EXPECT_EQ(p->areaalpha, 0);
    EXPECT_EQ(primitives(), 0);
    EXPECT_GE(g().count_calls(eng::DrawKind::line), std::min(lines_before, 2));
    EXPECT_GE(g().count_calls(eng::DrawKind::line), 2) << "the white reach line and the red trigger line";
    p->boss_time = 0;
}

TEST_F(DuelLayers, BulletTimeGlowsByWhatIsLeftOfIt) {
    start_duel(0);
    player* p = hero();
    p->supertime = 120;
    g().step();
    const eng::DrawCall* glow = last_call("spr_glow");
    ASSERT_NE(glow, nullptr);
    // supertime falls during the step, so the scale is read against the value drawn with.
    EXPECT_NEAR(glow->xscale, p->supertime / 240 * 15, 0.2);
    // With 120 left, the glow's scale is 120 / 240 * 15 = 7.5. The tolerance covers the part of
    // supertime that passes during the step.
    EXPECT_NEAR(glow->xscale, 7.5, 0.2);
    EXPECT_EQ(glow->alpha, 0.5);
    EXPECT_EQ(glow->colour, static_cast<int>(p->cc));
}

TEST_F(DuelLayers, TheDodgeRingGrowsOnlyInTheStairSlowDown) {
    start_duel(0);
    player* p = hero();
    struct Case {
        double pp, speed, avoid, from, to;
    };
    // The ring grows by one a draw, from 0 to 5, and stops at 30. A faster game, a running dodge
    // or pp 1 brings it from 12 to 0 within five draws, while pp 0 leaves it at 12.
    for (const Case c : {Case{2, 0.1, 0, 0, 5}, Case{2, 0.1, 0, 28, 30}, Case{2, 0.3, 0, 12, 0},
                         Case{2, 0.1, 5, 12, 0}, Case{1, 0.1, 0, 12, 0}, Case{0, 0.1, 0, 12, 12}}) {
        for (int k = 0; k < 5; ++k) {
            p->pp = c.pp;
            p->avoidtime = c.avoid;
            // The starting size is written only before the first draw, so the ring carries over
            // through the other four, while the inputs are set afresh each time.
            if (k == 0) p->avoidtt = c.from;
            global.GAME_SPEED = c.speed;
            // Calling draw directly, without a step, keeps the rest of the game from changing the
            // hero's values between draws.
            eng::first<back_draw>()->draw();
        }
        EXPECT_EQ(p->avoidtt, c.to) << "pp " << c.pp << " speed " << c.speed << " dodge " << c.avoid;
    }
    global.GAME_SPEED = 1;
    p->pp = 1;
}

TEST_F(DuelLayers, TheVeilDimsAtTheChosenStrengthInTheThemeColour) {
    struct Case {
        double strength, theme;
        bool drawn;
    };
    for (const Case c : {Case{0, 0, false}, Case{1, 0, true}, Case{0.5, 0.5, true}}) {
        // Strength and theme are stored before the duel starts, so the veil is made with them.
        SC_INI_W("game_db", "back_mask", c.strength);
        setting("main_cc", c.theme);
        start_duel(0);
        g().step();
        const eng::DrawCall* veil = nullptr;
        // Other things may draw spr_wb as well, so the scale of 80 is what picks out the veil.
        for (const eng::DrawCall& d : g().drawn())
            if (d.sprite_name == "spr_wb" && d.xscale == 80) veil = &d;
        ASSERT_EQ(veil != nullptr, c.drawn) << "strength " << c.strength;
        if (!veil) continue;
        // Strength 0.5 gives an alpha of 0.495, and even full strength stays just short of opaque.
        // At strength 0 no veil is drawn at all.
        EXPECT_NEAR(veil->alpha, 0.99 * c.strength, 1e-9);
        EXPECT_EQ(veil->colour, static_cast<int>(theme_shade(get_main_ccr(c.theme), 0x000001, 0.6)));
        if (c.theme == 0) {
            // No theme: white blended 60 % toward near black, a mid grey.
            EXPECT_NEAR(eng::colour_get_green(veil->colour), 102, 1);
        }
        // The settings recolour it at once.
        setting("main_cc", 0.25);
        // The veil already in play must change, without a new duel: reset_main_cc hands the stored
        // theme on to it.
        reset_main_cc();
        g().step();
        EXPECT_EQ(eng::first<obj_back_mask>()->main_ccr2, theme_shade(get_main_ccr(0.25), 0x000001, 0.6));
        // The run is torn down and built again so that the next case starts without this one's
        // veil and duel.
        TearDown();
        SetUp();
    }
}

TEST_F(DuelLayers, TheStormFlashesEightTimesAndSwapsTheSkyOnlyOnce) {
    // The map is chosen before the duel starts, since the duel is set up from it.
    link_->j_map = 8;
    start_duel(1);
    sys_hide_scene* storm = eng::instance_create<sys_hide_scene>(0, 0);
    storm->type = 8;
    // Frozen and no lord: it waits.
    global.GAME_SPEED = 0;
    g().step(30);
    // Thirty frozen steps leave the timer at its full 150.
    EXPECT_EQ(storm->time, 150);
    global.GAME_SPEED = 1;
    // With the lord present the flashes come one a step.
    enemy* e = g().first<enemy>();
    ASSERT_NE(e, nullptr);
    e->big_boss = 88;
    // The storm removes itself after its last flash, so from here on it is looked up by id and not
    // through the pointer.
    const double storm_id = storm->id();
    g().step();
    EXPECT_EQ(g().count<bbg>(), 1) << "the first flash leaves only the storm sky";
    const int sky = sprite_of("bbg_4_8");
    // One flash has passed already, so six more steps bring pp to 7, with the storm still present.
    // The next step is the eighth and last.
    g().step(6);
    ASSERT_NE(eng::find<sys_hide_scene>(storm_id), nullptr);
    EXPECT_EQ(eng::find<sys_hide_scene>(storm_id)->pp, 7);
    g().step();
    EXPECT_EQ(eng::find<sys_hide_scene>(storm_id), nullptr) << "gone after the eighth flash";
    EXPECT_EQ(g().count<bbg>(), 1);
    EXPECT_EQ(g().first<bbg>()->sprite_index, sky);
    // Each flash plays one of the two sounds, so only their sum is fixed.
    EXPECT_EQ(g().count_plays("snd_197") + g().count_plays("snd_198"), 8);
    e->big_boss = 0;
}

TEST_F(DuelLayers, EachMapsAmbienceKeepsItsRhythm) {
    struct Case {
        double map, lo, hi;
    };
    start_duel(0);
    for (const Case c : {Case{0, 5, 30}, Case{1, 5, 40}, Case{2, 15, 80}, Case{5, 5, 30}, Case{8, 5, 10},
                         Case{9, 15, 80}, Case{10, 30, 30}, Case{12, 30, 30}}) {
        global.GAME_MAP = c.map;
        // Both start outside any expected range, so the first returned value replaces them.
        double lo = 1e9, hi = -1;
        // The returned number varies from call to call, so 200 calls are checked against the map's
        // range. Maps 10 and 12 have equal bounds and must return exactly 30.
        for (int k = 0; k < 200; ++k) {
            const double n = s_scenePart(*run());
            lo = std::min(lo, n);
            hi = std::max(hi, n);
        }
        EXPECT_GE(lo, c.lo) << "map " << c.map;
        EXPECT_LE(hi, c.hi) << "map " << c.map;
    }
    // The wind temple's streaks never fail to come; a frozen game emits nothing.
    const int obj = parts()._p_OBJ;
    global.GAME_MAP = 8;
    // The particles of the calls above are cleared first, so the count belongs to the single call
    // that follows.
    eng::part_particles_clear(obj);
    s_scenePart(*run());
    EXPECT_GE(eng::part_particles_count(obj), 7);
    eng::part_particles_clear(obj);
    global.GAME_SPEED = 0;
    // On this map one running call leaves at least seven particles, so twenty frozen calls leaving
    // none shows that the stop is complete.
    for (int k = 0; k < 20; ++k) s_scenePart(*run());
    EXPECT_EQ(eng::part_particles_count(obj), 0);
    global.GAME_SPEED = 1;
    global.GAME_MAP = 0;
}

class Props : public RunTest {
protected:
    bg_part* prop(double mtype, double x = 360, double y = 600) {
        bg_part* p = eng::instance_create<bg_part>(x, y);
        // The kind is forced after creation and the sprite is picked to match it. Kinds other than
        // 10 and 5 get the sprite bbg_2_3.
        p->mtype = mtype;
        p->sprite_index = sprite_of(mtype == 10 ? "bbg_10_8" : mtype == 5 ? "bbs_5_body" : "bbg_2_3");
        p->partscale = 0.8;
        return p;
    }
    o_bu* hero_bullet(double x, double y) {
        o_bu* b = eng::instance_create<o_bu>(x, y);
        // The owner's id is what makes this the hero's shot. The enemy's bullets in these tests
        // are a different type, ob_bu2.
        b->myid = hero()->id();
        return b;
    }
};

TEST_F(Props, AnEnemyBulletBreaksAPropForNothing) {
    start_duel(0);
    // The holdings are read before the hit so that the prop's breaking can be shown to add
    // nothing.
    const double coins = get_v2s(5);
    bg_part* p = prop(2);
    const double id = p->id();
    eng::instance_create<ob_bu2>(p->x + 5, p->y);
    g().step(2);
    EXPECT_EQ(eng::find<bg_part>(id), nullptr);
    EXPECT_EQ(get_v2s(5), coins) << "no reward";
    EXPECT_GT(g().count<ef_glow>(), 0) << "only the hit glow";
}

TEST_F(Props, APropWithLifeTakesOneLifePerBulletBeforeItCanBreak) {
    start_duel(0);
    bg_part* p = prop(10);
    p->life = 3;
    p->size = 1;
    const double id = p->id();
    g().step();
    // With life 3, the three hits use up the life but leave the prop standing. Only the fourth
    // bullet, fired after the loop, breaks it.
    for (int k = 0; k < 3; ++k) {
        hero_bullet(p->x + 10, p->y + 10);
        g().step();
        ASSERT_NE(eng::find<bg_part>(id), nullptr) << "still whole after " << k + 1 << " hits";
    }
    EXPECT_LE(p->life, 0);
    EXPECT_EQ(p->ef_time > 0, true) << "it lit up when hit";
    hero_bullet(p->x + 20, p->y);
    g().step(2);
    EXPECT_EQ(eng::find<bg_part>(id), nullptr);
}

TEST_F(Props, AGhostsAmmunitionNeedsAGunThatHoldsSome) {
    start_duel(0);
    // Slot 4 holds the gun's ammunition. At 0 it must stay 0, while from 40 it must reach at least
    // 50.
    for (double held : {0.0, 40.0}) {
        set_v2s(4, held);
        bg_part* p = prop(5);
        p->type = 1;
        // Raising the event directly breaks the prop without needing a bullet or a step.
        p->user_event(0);
        if (held == 0) {
            EXPECT_EQ(get_v2s(4), 0);
        } else {
            EXPECT_GE(get_v2s(4), held + 10);
        }
    }
}

TEST_F(Props, TheNinthPlainJarTurnsTheNextJarsIntoTreasureJars) {
    start_duel(0);
    player* p = hero();
    struct Case {
        double broken, floor, flag;
    };
    // Eight broken jars are not enough. At nine the floor picks the kind: floor 7 gives flag 2,
    // floors 3 and 12 give flag 1.
    for (const Case c : {Case{8, 3, 0}, Case{9, 3, 1}, Case{9, 7, 2}, Case{9, 12, 1}}) {
        // A treasure jar from the case before would keep the next one plain, so the jars are
        // cleared each time.
        eng::world().destroy_all<bg_part>();
        // The flag is settled when the jar is created, so the counter and the floor must be in
        // place before that.
        p->item_sp.set(12, c.broken);
        set_v2s(1, c.floor);
        bg_part* jar = eng::instance_create<bg_part>(40, 900);
        EXPECT_EQ(jar->sp_flag, c.flag) << c.broken << " jars broken, floor " << c.floor;
    }
    // While one treasure jar is in play the next stays plain.
    bg_part* second = eng::instance_create<bg_part>(40, 700);
    // The last case's jar is still in play with flag 1 and the counter still stands at nine, so
    // only its presence keeps this one plain.
    EXPECT_EQ(second->sp_flag, 0);
}

TEST_F(Props, ATreasureJarsPrizeShowsAtOnceAndFliesIntoTheHoldings) {
    start_duel(0);
    player* p = hero();
    p->item_sp.set(12, 9);
    set_v2s(1, 3);
    bg_part* jar = eng::instance_create<bg_part>(p->x + 60, 990);
    ASSERT_EQ(jar->sp_flag, 1);
    jar->mtype = 0;
    const double held = s_item_num(49);
    jar->user_event(0);
    o_gold* prize = nullptr;
    // The prize is picked out by its item type, as other pickups may be lying about as well.
    eng::with<o_gold>([&](o_gold& c) {
        if (c.itype == 49) prize = &c;
    });
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(prize->image_alpha, 1);
    EXPECT_EQ(prize->type, 1);
    const double id = prize->id();
    // The prize counts only once it has flown to the holdings and gone, so the test waits for its
    // id to vanish, for 600 steps at most.
    ASSERT_TRUE(g().step_until([&] { return !eng::find(id); }, 600));
    EXPECT_EQ(s_item_num(49), held + 1);
    EXPECT_EQ(global.GAME_SPEED, 1);
}

TEST_F(Props, PropsNeverExistInTheHub) {
    start_duel(0);
    // The presence of a sys_level marks the hub. The prop is gone right after its creation,
    // without a step in between.
    eng::instance_create<sys_level>(0, 0);
    eng::instance_create<bg_part>(100, 100);
    EXPECT_EQ(g().count<bg_part>(), 0);
}

TEST_F(Props, EachMapsArrivingOpponentMayBringItsOwnPickup) {
    start_duel(0);
    enemy* e = g().first<enemy>();
    ASSERT_NE(e, nullptr);
    struct Case {
        double map, mtype;
        const char* sprite;
    };
    // An mtype of -1 marks a map that brings no pickup. Elsewhere the pickup's kind equals the map
    // number.
    for (const Case c : {Case{0, -1, ""}, Case{1, -1, ""}, Case{2, 2, "bbg_2_3"}, Case{3, 3, "spr_ef_snow1"},
                         Case{4, 4, "bbs_4_fireball"}, Case{5, 5, "bbs_5_body"}, Case{7, 7, "spr_element"},
                         Case{10, 10, "bbg_10_8"}}) {
        SCOPED_TRACE("map " + std::to_string(static_cast<int>(c.map)));
        destroy_scenery();
        global.GAME_MAP = c.map;
        set_bg(c.map);
        // A pickup comes only by chance, so the call is repeated until one appears. The limit of
        // 400 ends the loop on maps that have none.
        for (int k = 0; k < 400 && g().count<bg_part>() == 0; ++k) scene_pickups(*e);
        if (c.mtype < 0) {
            EXPECT_EQ(g().count<bg_part>(), 0) << "no pickups on the first two maps";
            continue;
        }
        ASSERT_EQ(g().count<bg_part>(), 1);
        const bg_part& p = *g().first<bg_part>();
        EXPECT_EQ(p.mtype, c.mtype);
        EXPECT_EQ(p.sprite_index, sprite_of(c.sprite));
        if (c.map == 3) {
            EXPECT_EQ(p.y, 1250);
        }
        if (c.map == 4) {
            EXPECT_EQ(p.y, -200);
        }
        if (c.map == 7) {
            EXPECT_EQ(p.type, 0) << "the fire element's frame";
            EXPECT_EQ(p.image_blend, eng::make_colour_rgb(255, 95, 90));
        }
        if (c.map == 10) {
            // Outside sptype 1 the life grows with the size in whole steps: size 1.5 gives 4 *
            // floor(2.5) = 8.
            EXPECT_EQ(p.life, p.sptype == 1 ? 20 : 4 * std::floor(p.size + 1));
        }
        // The pickup is removed so that the next map's loop, which runs only while there is none,
        // starts from zero.
        eng::world().destroy_all<bg_part>();
    }
    // Forced, the rare kind comes.
    destroy_scenery();
    global.GAME_MAP = 4;
    for (int k = 0; k < 400 && g().count<bg_part>() == 0; ++k) scene_pickups(*e, true);
    ASSERT_EQ(g().count<bg_part>(), 1);
    EXPECT_EQ(g().first<bg_part>()->life, 3);
    global.GAME_MAP = 0;
}

}  // namespace
}  // namespace game::testing
