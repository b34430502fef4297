// The hero in outfits in a real run, and the outfits' shields, guards and turrets around it,
// kept as PNGs beside the build for a look.
#include <cmath>
#include <string>

#include "companions/hero_companions.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "equipment/attributes.h"
#include "objects/ef_circle.h"
#include "objects/o_bu.h"
#include "objects/o_jj.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

// Plays a real run, dresses the hero in one outfit after another and saves frames as PNGs,
// checking pixels, ring counts and HP along the way. walk_in() brings the hero to its spot against
// a silent opponent, dress() changes the pieces, and some steps then pass so that the change has
// settled before shot_frame() is taken. Pixel checks compare two frames, or read one at the
// position of an object that has not moved since.
class OutfitShot : public RunTest {
protected:
    // Returns once pp is 1, the end of the entrance walk, with a limit of 600 steps. The HP of
    // both sides is set far too high for the duel to end while a test is stepping.
    player& walk_in() {
        start_duel(0);
        player& p = *hero();
        set_v2s(2, 1e6);
        EXPECT_TRUE(g().step_until([&] { return p.pp == 1; }, 600)) << "the hero walks in";
        enemy& e = *g().first<enemy>();
        e.hp = e.hpmax = 1e9;
        e.set_field("guntimesp", 0);
        return p;
    }
    // The ids must be in place before s_set_atr runs, since it is given the hero and not the
    // pieces.
    void dress(player& p, double head, double body) {
        p.head_id = head;
        p.body_id = body;
        s_set_atr(p, 0);
    }
    // Pixels of the shot inside a box that differ from another shot of the same scene.
    static int changed(const eng::Image& a, const eng::Image& b, int x0, int y0, int x1, int y1) {
        int n = 0;
        // The box includes both its edges and is cut to the bounds of the first image, so the
        // second must be at least as large.
        for (int y = std::max(0, y0); y <= std::min(a.h - 1, y1); ++y)
            for (int x = std::max(0, x0); x <= std::min(a.w - 1, x1); ++x) {
                const eng::Rgba p = a.at(x, y), q = b.at(x, y);
                // Adds one for a pixel whose three channel differences sum to more than 30: 10 +
                // 10 + 10 does not count, 11 + 10 + 10 does.
                n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30;
            }
        return n;
    }
};

struct Dress {
    const char* file;
    double head, body;
};

TEST_F(OutfitShot, TheHeroWearsThreeOutfitsAndTheGiantStandsTaller) {
    player& p = walk_in();
    const eng::Image plain = g().shot_frame();
    // y grows downward, so a smaller y + digy later means a higher neck line.
    const double plain_top = p.y + p.digy;
    const Dress looks[] = {
        {"outfit_nurse.png", 2, 2},
        {"outfit_gunslinger.png", 35, 35},
        {"outfit_giant.png", 15, 15},
    };
    eng::Image shots[3];
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(looks[i].file);
        dress(p, looks[i].head, looks[i].body);
        g().step(90);   // the gain numbers and sparkles of the change have gone
        shots[i] = g().shot_frame();
        EXPECT_TRUE(eng::image_save_png(shots[i], shot_path(looks[i].file)));
        // Worked out anew for each outfit, because digy changes with the body worn.
        const int cx = static_cast<int>(p.x), cy = static_cast<int>(p.y + p.digy);
        EXPECT_GT(changed(shots[i], plain, cx - 40, cy - 70, cx + 40, cy + 60), 200) << "the outfit covers the hero";
    }
    // Each outfit looks its own, not a tint of the last.
    const int cx = static_cast<int>(p.x), cy = static_cast<int>(p.y + p.digy);
    // The giant is on by now, so this box sits over 20 pixels higher than one around the plain
    // hero would.
    EXPECT_GT(changed(shots[0], shots[1], cx - 40, cy - 70, cx + 40, cy + 40), 200);
    // The giant's body hangs from a neck line well above the plain hero's.
    EXPECT_LT(p.y + p.digy, plain_top - 20);
    // The sign of image_xscale only tells which way the hero faces, so the size is checked without
    // it.
    EXPECT_NEAR(std::fabs(p.image_xscale), 1.25, 1e-9);
}

TEST_F(OutfitShot, ACompanionStaysBesideTheHeroInEachOutfit) {
    player& p = walk_in();
    o_jj* doll = jj_doll_create(p);
    ASSERT_NE(doll, nullptr);
    const double doll_id = doll->id();
    const Dress looks[] = {
        {"outfit_nurse_doll.png", 2, 2},
        {"outfit_gunslinger_doll.png", 35, 35},
        {"outfit_giant_doll.png", 15, 15},
    };
    for (const Dress& d : looks) {
        SCOPED_TRACE(d.file);
        dress(p, d.head, d.body);
        g().step(90);
        // Looked up by id after the steps, so a doll that was removed or replaced gives null
        // instead of a stale pointer.
        const o_jj* j = eng::find<o_jj>(doll_id);
        ASSERT_NE(j, nullptr) << "a change of outfit keeps the companion";
        EXPECT_EQ(p.wawa, doll_id);
        EXPECT_LT(std::hypot(j->x - p.x, j->y - p.y), 250) << "the doll stays beside the hero";
        EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path(d.file)));
    }
}

TEST_F(OutfitShot, GuardsCircleTheHeroAndAShieldAndATurretStandBySecond) {
    player& p = walk_in();
    dress(p, 18, 18);
    g().step(20);
    int guards = 0;
    g().world().with<ef_circle>([&](ef_circle& c) { guards += c.type == 5 && c.myid == p.id(); });
    EXPECT_EQ(guards, 3);
    const eng::Image ringed = g().shot_frame();
    EXPECT_TRUE(eng::image_save_png(ringed, shot_path("outfit_guards_duel.png")));
    // Each guard is a solid ball on its orbit: its centre is not the sky behind it.
    g().world().with<ef_circle>([&](ef_circle& c) {
        if (c.type != 5) return;
        // No step has run since the frame was taken, so the ring's position still matches its
        // pixels.
        const eng::Rgba px = ringed.at(static_cast<int>(c.x), static_cast<int>(c.y));
        // The channels must sum to more than 450, an average above 150.
        EXPECT_GT(px.r + px.g + px.b, 3 * 150) << "a light ball";
        EXPECT_NEAR(std::hypot(c.x - p.x, c.y - (p.y + p.digy)), 80, 6);
    });

    // Head 17 fills one shield slot and body 19 one turret slot; the guards of set 18 lose their
    // pieces.
    dress(p, 17, 19);
    g().step(20);
    int shields = 0, turrets = 0;
    g().world().with<ef_circle>([&](ef_circle& c) {
        if (c.myid != p.id() || c.pp != 0) return;
        shields += c.type == 3;
        turrets += c.type == 7;
    });
    EXPECT_EQ(shields, 1);
    EXPECT_EQ(turrets, 1);
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("outfit_shield_turret_duel.png")));
}

TEST_F(OutfitShot, TheShieldsOfSet17TakeTheOpponentsFireBeforeItHurts) {
    // walk_in() is not used here because it silences the opponent, whose bullets this test needs.
    start_duel(0);
    player& p = *hero();
    set_v2s(2, 1e6);
    ASSERT_TRUE(g().step_until([&] { return p.pp == 1; }, 600));
    g().first<enemy>()->hp = g().first<enemy>()->hpmax = 1e9;
    dress(p, 17, 17);
    g().step(20);
    // Counts the shields still unbroken; a hit one leaves the count as soon as its pp is no longer
    // 0.
    auto whole = [&] {
        int n = 0;
        g().world().with<ef_circle>([&](ef_circle& c) { n += c.type == 3 && c.myid == p.id() && c.pp == 0; });
        return n;
    };
    ASSERT_EQ(whole(), 3);
    const double hp = get_v2s(2);
    // The opponent fires on its own clock; the first bullet to arrive breaks a shield.
    ASSERT_TRUE(g().step_until([&] { return whole() < 3; }, 1200)) << "a shield took a bullet";
    EXPECT_EQ(get_v2s(2), hp) << "nothing got through";
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("outfit_shield_breaks.png")));
}

TEST_F(OutfitShot, TheUnsealedDevilShowsItsCaptionAndDrainsTheHero) {
    player& p = walk_in();
    // Lowered from the 1e6 of walk_in() while no devil piece is on yet. The first drain takes 50 +
    // 1 and leaves 449.
    set_v2s(2, 500);
    global.g_gunid = 41;
    change_qq_spr(p, 41);
    set_v2s(4, 100);
    dress(p, 28, 28);
    // Read after dressing, so that only what the steps take counts as drain.
    const double hp = get_v2s(2);
    g().step(8);
    EXPECT_EQ(p.devil.num(3), 1) << "the caption is up";
    EXPECT_LT(get_v2s(2), hp) << "the drain took its tenth";
    EXPECT_GT(get_v2s(2), 1);
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("outfit_devil_unsealed.png")));
}

TEST_F(OutfitShot, TheDevilRisesAndFiresByItselfOverTheStairs) {
    player& p = walk_in();
    dress(p, 28, 28);
    g().step(60);
    // Just past a full gauge, so the next step launches the hero.
    p.devil.set(0, 1001);
    ASSERT_TRUE(g().step_until([&] { return p.y < 700; }, 120)) << "launched up";
    // At a volley every third step, 24 steps give about 8. The check asks for 5 bullets because it
    // counts only those still in the world.
    g().step(24);
    int shots = 0;
    g().world().with<o_bu>([&](o_bu& b) { shots += b.myid == p.id(); });
    EXPECT_GE(shots, 5);
    EXPECT_LT(p.y, 700);
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("outfit_devil_flight.png")));
}

}  // namespace
}  // namespace game::testing
