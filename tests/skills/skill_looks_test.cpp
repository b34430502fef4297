// What the skill objects' layered looks draw, read from the frame's draw calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/art.h"
#include "core/sys_all.h"
#include "effects/effects.h"
#include "engine/gfx/draw.h"
#include "engine/world/world.h"
#include "objects/ef_circle.h"
#include "tests/guns/bullet_fixture.h"

namespace game::testing {
namespace {

// The tests share one pattern: place a ring with still, set the fields its kind reads, step the
// range, then check the draw calls with calls_of. drawn answers for the latest frame, so a look
// that has ended leaves no trace in the next check.
class Looks : public BulletRange {
protected:
    // A ring of `type` at (300, 500) that holds still (no fade), drawn once.
    ef_circle& still(double type) {
        // The downcast is unchecked, so c_ef_circle has to hand back an ef_circle here.
        auto* c = static_cast<ef_circle*>(c_ef_circle(300, 500, 1, eng::c_white));
        c->type = type;
        c->spp = 0;
        c->image_xscale = c->image_yscale = 1;
        return *c;
    }
    // Both x bounds are exclusive and bracket the ring at 300. The timing marker's widest offset,
    // 120, puts it at 420, still inside.
    std::vector<eng::DrawCall> calls_of(const char* sprite) {
        std::vector<eng::DrawCall> out;
        for (const eng::DrawCall& d : g().drawn())
            if (d.sprite_name == sprite && d.x > 100 && d.x < 500) out.push_back(d);
        return out;
    }
};

TEST_F(Looks, TheMagmaVentWarnsOnlyWhileItsCountdownRuns) {
    ef_circle& v = still(21);
    for (double t : {50.0, 0.0}) {
        SCOPED_TRACE(t);
        v.ptime = t;
        g().step();
        EXPECT_EQ(calls_of("spr_glow").size(), t > 0 ? 1u : 0u);
        EXPECT_TRUE(calls_of("spr_circle_fx").empty()) << "its own sprite is never drawn";
    }
}

TEST_F(Looks, TheTimingMarkerTurnsRedWhenItLeavesTheWindow) {
    ef_circle& m = still(104);
    // d is the marker's offset from the ring. The window is open at its ends: -49.9 keeps the
    // inside colour, while exactly 50 on either side already counts as out.
    struct Case {
        double d;
        int colour;
    } cases[] = {{0, 0x00FFFF}, {-49.9, 0x00FFFF}, {50, 0x5A5FFF}, {-50, 0x5A5FFF}, {120, 0x5A5FFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        m.sp_v.set(0, c.d);
        m.sp_v.set(1, 0);
        g().step();
        const std::vector<eng::DrawCall> rings = calls_of("spr_r_lock");
        ASSERT_EQ(rings.size(), 3u);
        // The marker is the last of the three rings drawn, so back() depends on that draw order.
        // For d = -50 it stands at x = 250.
        EXPECT_EQ(rings.back().colour, c.colour);
        EXPECT_NEAR(rings.back().x, 300 + c.d, 1e-6) << "the marker stands its distance out";
    }
}

TEST_F(Looks, ASoulShowsItsOrderNumberOnlyWhenItHasOne) {
    ef_circle& s = still(202);
    for (double n : {0.0, 3.0}) {
        SCOPED_TRACE(n);
        s.sp_flag2 = n;
        g().step();
        EXPECT_EQ(g().drew_text("3"), n > 0);
        EXPECT_EQ(calls_of("spr_heart_white").size(), 1u);
    }
}

TEST_F(Looks, ShieldOrbsKeepTheTransparencyTheyWereMadeUnder) {
    eng::first<sys_ALL>()->config_alpha = 1;
    // The setting has to be in place before this call, because the shield fixes its transparency
    // when it is made: 1 gives the 0.2 expected below.
    ef_circle& s = still(3);
    s.sprite_index = sprite_of("spr_ef_safe");
    eng::first<sys_ALL>()->config_alpha = 0;   // changed later: no effect on this shield
    g().step();
    const std::vector<eng::DrawCall> body = calls_of("spr_ef_safe");
    ASSERT_EQ(body.size(), 1u);
    EXPECT_NEAR(body[0].alpha, 0.2, 1e-9);
    EXPECT_NEAR(body[0].xscale, 3.5, 1e-9);
    EXPECT_GT(s.atime, 0) << "the shield's bob clock runs in its drawing";
}

TEST_F(Looks, MarksShowTheirGrowingCircleButStandStill) {
    for (double type : {15.0, 243.0, 753.0}) {
        SCOPED_TRACE(type);
        // With spp at 0 the previous kind's ring never fades, and its spr_circle call would make
        // the count 2.
        g().world().destroy_all<ef_circle>();
        ef_circle& m = still(type);
        m.image_xscale = 0.4;
        g().step();
        const std::vector<eng::DrawCall> circle = calls_of("spr_circle");
        ASSERT_EQ(circle.size(), 1u);
        EXPECT_NEAR(circle[0].xscale, 0.4, 1e-9) << "the target's countdown";
        const std::vector<eng::DrawCall> lock = calls_of("spr_r_lock");
        ASSERT_EQ(lock.size(), 1u);
        EXPECT_NEAR(lock[0].xscale, 0.5, 1e-9) << "no pulse while its clock stands at 0";
        EXPECT_NEAR(calls_of("spr_circle_fx")[0].rotation, 0, 1e-9) << "no turning";
    }
}

TEST_F(Looks, ARingOfAnUnknownKindIsItsSprite) {
    ef_circle& r = still(999);
    // A tilt other than 0 shows that the fallback draws with the ring's own angle, unlike the
    // marks, whose spr_circle_fx stays at rotation 0.
    r.image_angle = 30;
    g().step();
    const std::vector<eng::DrawCall> own = calls_of("spr_circle_fx");
    ASSERT_EQ(own.size(), 1u);
    EXPECT_NEAR(own[0].rotation, 30, 1e-9);
}

}  // namespace
}  // namespace game::testing
