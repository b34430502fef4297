// Every lord's and devil's ring kind with a look of its own draws that look in a played frame,
// not the ring's plain picture: read from the frame's draw calls.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace game::testing
