// The rest of a player bullet's life: an enemy bullet turned back, what a removal leaves, the
// trick-shot order, lord 69's answer to a finisher, the drawing of bounces and links, and the
// soul targets of evolved gun 40.
#include <cmath>

#include "core/markup.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/renderer.h"
#include "guns/bombs.h"
#include "objects/ef_circle.h"
#include "objects/ob_bu2.h"
#include "objects/system.h"
#include "player/jump.h"
#include "tests/guns/shot_fixture.h"

namespace game::testing {
namespace {

// Follows player bullets past the plain hit: how they are made from enemy bullets, what their
// destruction triggers and what they draw. Several tests destroy a bullet directly, because the
// removal itself leaves the final bomb or counts the trick-shot exit. The drawing tests set a
// bullet's fields by hand, step the world and read the recorded draw calls of the last frame.
// Bullets are kept by id wherever a step may remove them.
class BulletLife : public Shots {
protected:
    // Lines drawn in the last frame in `colour` with width at least `min_w`.
    std::vector<eng::DrawCall> lines(int colour) {
        // Selects by kind and colour only and keeps the order of drawing, which lets a caller
        // check widths segment by segment.
        std::vector<eng::DrawCall> v;
        for (const eng::DrawCall& c : g().drawn())
            if (c.kind == eng::DrawKind::line && c.colour == colour) v.push_back(c);
        return v;
    }
};

TEST_F(BulletLife, AnEnemyBulletTurnedBackFliesAtTheOpponentWithItsOwnWeight) {
    ready(1);
    // The hero's attack is the first term of the expected sum: 10 + 150 + 50 makes 210.
    set_v2s(3, 10);
    system* run = g().world().create<system>(0, 0);
    run->php_max = 4;   // counts as 10
    ob_bu2& e = *g().world().create<ob_bu2>(300, 700);
    e.atk = 3;
    o_bu* back = re_bu(e);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->atk, 10 + 150 + 50);
    EXPECT_EQ(back->rebound, 1);
    EXPECT_EQ(back->myid, -1) << "no shooter: hero-only effects skip it";
    EXPECT_EQ(back->cri, 0);
    EXPECT_EQ(back->sprite_index, e.sprite_index);
    EXPECT_NEAR(back->image_xscale, 0.4, 1e-9);
    const enemy& foe = *g().first<enemy>();
    const double to_foe = std::atan2(-(foe.y + foe.digy - 700), foe.x - 300) * 180 / M_PI;
    // atan2 gives -180 to 180 while directions run from 0 to 360, so a negative angle is raised by
    // 360 first: -30 becomes 330. The shot may stray up to 5 degrees from the true line.
    EXPECT_LE(std::fabs(back->direction - (to_foe < 0 ? to_foe + 360 : to_foe)), 5 + 1e-9);
}

TEST_F(BulletLife, AFinisherBurstsWhereItEndsOrMidScreenWhenItLeftTheRoom) {
    ready(1);
    struct Case { double x, y; bool out; double cri; double bx, by; bool dark; };
    // A finisher that left the room bursts at (360, 640) instead of its own position. Only cri -1
    // gives the dark tint; 0 and 1 do not.
    const Case cases[] = {
        {300, 500, false, 1, 300, 500, false},
        {900, 500, true, 0, 360, 640, false},
        {300, 500, false, -1, 300, 500, true},
    };
    for (const Case& c : cases) {
        // Clears the bomb of the previous case, so the count of one below belongs to this
        // finisher.
        g().world().destroy_all<obj_finalbomb>();
        o_bu* b = fire_bu(nullptr, c.x, c.y);
        b->kill = 1;
        b->cri = c.cri;
        b->isOutRoom = c.out ? 1 : 0;
        // Read before the bullet is destroyed, as the bomb's depth is checked against it
        // afterwards.
        const double depth = b->depth;
        eng::instance_destroy(*b);
        ASSERT_EQ(g().world().count<obj_finalbomb>(), 1) << "one bomb per finisher";
        obj_finalbomb* bomb = g().first<obj_finalbomb>();
        EXPECT_EQ(bomb->x, c.bx);
        EXPECT_EQ(bomb->y, c.by);
        EXPECT_EQ(bomb->cri, c.cri);
        EXPECT_EQ(bomb->type, 0) << "the hero's finisher ends the opponent";
        EXPECT_EQ(bomb->depth, depth + 10);
        EXPECT_EQ(bomb->image_blend == eng::make_colour_rgb(50, 17, 62), c.dark);
    }
}

TEST_F(BulletLife, TheTrickShotFollowsItsOrderAndAWrongExitStartsAgain) {
    player& p = ready(1);
    p.head_id = p.body_id = 20;
    // Plays one exit: a bullet owned by the hero, marked as out of the room and destroyed at a
    // point beyond one edge. The position tells which edge it was.
    auto leave = [&](double x, double y) {
        o_bu* b = fire_bu(p_, x, y);
        b->myid = p.id();
        b->isOutRoom = 1;
        eng::instance_destroy(*b);
    };
    const double top[2] = {300, -150}, bottom[2] = {300, 1400}, left[2] = {-150, 500}, right[2] = {900, 500};
    leave(bottom[0], bottom[1]);
    EXPECT_EQ(p.ako_20_spcount, 0) << "a wrong first exit changes nothing";
    // The full order is top, top, bottom, bottom, left, right, left, right, top. These three exits
    // are right and count to 3; the left exit that follows comes where the second bottom is due
    // and sets the count to 0.
    for (const double* e : {top, top, bottom}) leave(e[0], e[1]);
    EXPECT_EQ(p.ako_20_spcount, 3);
    leave(left[0], left[1]);
    EXPECT_EQ(p.ako_20_spcount, 0) << "left before the second bottom";
    for (const double* e : {top, top, bottom, bottom, left, right, left, right}) leave(e[0], e[1]);
    EXPECT_EQ(p.ako_20_spcount, 8);
    leave(top[0], top[1]);
    // The ninth exit completes the order: the count jumps from 8 to 999 and a timer of 600 steps
    // starts. When it runs out the count returns to 8, so one more top exit would finish it again.
    EXPECT_EQ(p.ako_20_spcount, 999);
    EXPECT_EQ(p.ako_20_sptime, 600);
    g().step(599);
    EXPECT_EQ(p.ako_20_spcount, 999);
    g().step(1);
    EXPECT_EQ(p.ako_20_spcount, 8) << "the finished challenge waits at its last exit again";
    EXPECT_EQ(p.ako_20_sptime, 0);
}

TEST_F(BulletLife, LordSixtyNineTurnsAFinisherAsideWithoutItsBomb) {
    ready(1);
    g().first<enemy>()->big_boss = 69;
    o_bu* b = s_fire_bu(*p_, -103);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->stype, 56);
    // The id is kept because the bullet is expected to be gone after the three steps.
    const double id = b->id();
    g().step(3);
    EXPECT_EQ(eng::find<o_bu>(id), nullptr);
    bool falling_gun = false;
    eng::with<ef_circle>([&](ef_circle& c) { falling_gun |= c.type == 33; });
    EXPECT_TRUE(falling_gun);
    global.GAME_SPEED = 1;
}

TEST_F(BulletLife, TheSpecialBounceDrawsItsPathWiderAtEachBounce) {
    ready(45);
    o_bu* b = fire_bu(nullptr, 300, 500);
    b->bu_evo_45_count = 1;
    // The list holds x and y in turn, so these four numbers are two points, (100, 100) and (200,
    // 300). They give two lines: point to point at width 3, then the last point to the bullet at
    // width 4.
    b->bu_evo_45_list = eng::GArray{100, 100, 200, 300};
    b->bu_evo_45_listmax = 2;
    b->pp = 1;
    b->rsp = 0;
    g().step(1);
    const auto path = lines(eng::make_colour_rgb(255, 255, 0));
    ASSERT_EQ(path.size(), 2u);
    EXPECT_EQ(path[0].w, 3);
    EXPECT_EQ(path[1].w, 4);
    EXPECT_EQ(path[1].x2, b->x);
}

TEST_F(BulletLife, HomingTrailsAndDevilBulletsDrawTheirExtraCopies) {
    ready(1);
    // Counts drawn copies of the bullet sprite at one exact scale, which tells an enlarged copy
    // from the bullet itself.
    auto sprites_at_scale = [&](double scale) {
        int n = 0;
        for (const eng::DrawCall& c : g().drawn())
            n += c.kind == eng::DrawKind::sprite && c.sprite == s_qq_type(0) && std::fabs(c.xscale - scale) < 1e-9;
        return n;
    };
    o_bu* trail = fire_bu(nullptr, 300, 500);
    trail->pp = 1;
    trail->rsp = 0;
    trail->auto_ = 1;
    trail->autoatk = 1;
    for (int i = 0; i < 10; ++i) trail->Queue_Shadow.push(eng::GArray{300, 500});
    g().step(2);
    EXPECT_EQ(sprites_at_scale(trail->image_xscale), 11) << "ten afterimages and the bullet";
    // Removed before the second half, so its afterimages are not counted among the devil bullet's
    // copies.
    eng::instance_destroy(*trail);

    o_bu* devil = fire_bu(nullptr, 300, 500);
    devil->pp = 1;
    devil->rsp = 0;
    devil->type = 23;
    g().step(1);
    // The type 23 bullet is drawn twice: once at its own 0.2 and once 1.3 times larger, at 0.26.
    EXPECT_EQ(sprites_at_scale(0.2 * 1.3), 1);
    EXPECT_EQ(sprites_at_scale(0.2), 1);
}

TEST_F(BulletLife, ALinkedPairDrawsItsLineInTheColourOfWhatItCanStillCut) {
    ready(43);
    o_bu* a = fire_bu(nullptr, 200, 500);
    o_bu* c = fire_bu(nullptr, 500, 500);
    for (o_bu* x : {a, c}) {
        x->pp = 1;
        x->rsp = 0;
    }
    // The link is set on one bullet only, pointing to the other by id. Its lineCount of 3 picks
    // the colour, s_get_color(3).
    a->line = c->id();
    a->lineCount = 3;
    g().step(1);
    const auto link = lines(s_get_color(3));
    ASSERT_FALSE(link.empty());
    EXPECT_EQ(link[0].w, 2);
}

TEST_F(BulletLife, SoulTargetsFollowTheFloorsAndTheFailedSets) {
    player& p = ready(40);
    system* run = g().world().create<system>(0, 0);
    run->gunevo.set(40, 1);
    enemy& e = *g().first<enemy>();
    set_v2s(1, 250);
    e.e_evo_40_count = 3;
    e.e_evo_40_re = 0;
    e.aboss_num = 0;
    // The hero stands on the left half, so the targets are expected at x 360 or more.
    p.x = 150;
    c_soul();
    std::vector<ef_circle*> blue, red;
    eng::with<ef_circle>([&](ef_circle& t) {
        if (t.type == 202) (t.sp_flag == 1 ? red : blue).push_back(&t);
    });
    ASSERT_EQ(blue.size(), 3u);
    EXPECT_EQ(red.size(), 2u);
    for (std::size_t i = 0; i < blue.size(); ++i) {
        EXPECT_GE(blue[i]->x, 360) << "on the far half";
        // Each blue target has its own 50 px band, 70 px above the last: 700 to 750, 630 to 680,
        // 560 to 610. The bands do not overlap, so the check also fixes their order.
        EXPECT_LE(blue[i]->y, 750 - 70.0 * static_cast<double>(i));
        EXPECT_GE(blue[i]->y, 700 - 70.0 * static_cast<double>(i)) << "a rising column";
    }
    // Blue targets follow e_evo_40_count, now 4. Without clearing the first set the count would be
    // 7.
    e.e_evo_40_count = 4;
    e.e_evo_40_re = -1;
    c_soul();
    int b2 = 0, r2 = 0;
    eng::with<ef_circle>([&](ef_circle& t) {
        if (t.type == 202) (t.sp_flag == 1 ? r2 : b2) += 1;
    });
    EXPECT_EQ(b2, 4) << "the old set is cleared";
    EXPECT_EQ(r2, 1);
    hold(p, 41, 50);
    // The old targets are removed first, so anything found after the call would have been made
    // while holding gun 41.
    g().world().destroy_all<ef_circle>();
    c_soul();
    EXPECT_FALSE(eng::exists<ef_circle>());
}

}  // namespace
}  // namespace game::testing
