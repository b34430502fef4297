// Every lord's and devil's ring kind with a look of its own draws that look in a played frame,
// not the ring's plain picture: read from the frame's draw calls.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "art/art.h"
#include "effects/effects.h"
#include "engine/gfx/draw.h"
#include "objects/ef_circle.h"
#include "tests/guns/bullet_fixture.h"

namespace game::testing {
namespace {

class LordRingLooks : public BulletRange {};

TEST_F(LordRingLooks, EachKindDrawsItsOwnLayers) {
    struct Case {
        double kind;
        const char* piece;   // a picture only this kind's look draws ("" for a disc)
        double pp = 0, ptime = 0, atime2 = 1;
        int blend = eng::c_white;
    } cases[] = {
        {15, "spr_r_lock"},      {243, "spr_r_lock"},       {753, "spr_r_lock"},
        {16, "bbs_2_skill_1"},   {40, "bbs_21_flower4"},    {17, "bbs_2_skill_2"},
        {41, "bbs_2_skill_2"},   {18, "bbs_2_skill_4"},     {42, "bbs_2_skill_4"},
        {19, ""},                {21, "spr_glow", 0, 50},   {22, "p_circle_alpha"},
        {25, "bbs_6_weapon"},    {26, "spr_bigmoon"},       {27, "bbs_6_weapon2"},
        {28, "spr_ef_lfire"},    {31, "spr_r_lock", 0, 80}, {32, "spr_ef_light"},
        {33, "spr_ef_lfire", 4, 10},                       {35, "spr_te", 0, 0, 1, eng::make_colour_rgb(235, 235, 2)},
        {241, "spr_ef_thunder2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        g().world().destroy_all<ef_circle>();
        auto* r = static_cast<ef_circle*>(c_ef_circle(300, 500, 1, c.blend));
        r->type = c.kind;
        r->spp = 0;
        r->image_xscale = r->image_yscale = 1;
        r->sprite_index = sprite_of("spr_projectile");
        r->pp = c.pp;
        r->ptime = c.ptime;
        r->atime2 = c.atime2;
        r->sp = 100;   // a hand's reach
        r->myid = foe().id();   // the kinds that follow their lord have one
        g().step();
        int pieces = 0;
        for (const eng::DrawCall& d : g().drawn()) {
            const bool disc = d.kind == eng::DrawKind::circle && d.x == 300 && d.y == 500;
            if (std::string(c.piece).empty() ? disc : d.sprite_name == c.piece) ++pieces;
        }
        EXPECT_GT(pieces, 0);
    }
}

// Three looks by their numbers: the bud's stalk stands 1.5 times its shown height, the hand
// pulses in both directions, and the element ball's link lies over the ball.
TEST_F(LordRingLooks, TheBudsStalkTheHandsPulseAndTheBallsLink) {
    const auto ring = [&](double kind) {
        g().world().destroy_all<ef_circle>();
        auto* r = static_cast<ef_circle*>(c_ef_circle(300, 500, 1, eng::c_white));
        r->type = kind;
        r->spp = 0;
        r->image_xscale = 1;
        r->image_yscale = 0.4;
        r->sprite_index = sprite_of("spr_projectile");
        r->myid = foe().id();
        return r;
    };
    for (double kind : {16.0, 40.0}) {
        SCOPED_TRACE(kind);
        ef_circle* r = ring(kind);
        r->ptime = 30;   // halfway up: the top 75 px of the stalk
        g().step();
        int stalks = 0;
        for (const eng::DrawCall& d : g().drawn()) {
            if (d.sprite_name != "bbs_2_skill_1") continue;
            ++stalks;
            EXPECT_NEAR(d.h, 75, 1e-6);
            EXPECT_NEAR(d.yscale, 1.5, 1e-9);
            EXPECT_NEAR(d.xscale, 1.5, 1e-9);
        }
        EXPECT_EQ(stalks, 1);
    }
    {
        ef_circle* r = ring(19);
        r->sp = 100;
        r->atime2 = 1;
        for (int f = 0; f < 3; ++f) {
            g().step();
            const double want = r->image_xscale + 0.05 * std::sin(r->atime);
            int hands = 0;
            for (const eng::DrawCall& d : g().drawn()) {
                if (d.sprite_name != "spr_projectile" || d.x != r->x || d.y != r->y) continue;
                ++hands;
                EXPECT_NEAR(d.xscale, want, 1e-9);
                EXPECT_NEAR(d.yscale, want, 1e-9);
            }
            EXPECT_EQ(hands, 1);
        }
    }
    {
        ef_circle* r = ring(101);
        r->pp = 1;
        r->thunder_x.set(0, 500);
        r->thunder_y.set(0, 300);
        g().step();
        int ball = -1, link = -1, k = 0;
        for (const eng::DrawCall& d : g().drawn()) {
            if (d.sprite_name == "spr_element2") ball = k;
            if (d.kind == eng::DrawKind::line && d.x == r->x && d.y == r->y) link = k;
            ++k;
        }
        ASSERT_GE(ball, 0);
        ASSERT_GE(link, 0);
        EXPECT_GT(link, ball) << "the link is drawn over the ball";
    }
}

}  // namespace
}  // namespace game::testing
