// Collision shapes, the collision events of declared pairs, and the shape queries.
#include <string>
#include <vector>

#include "world_fixture.h"

using namespace eng;
using worldtest::shape_sprite;

namespace {

// ---- shapes on their own -----------------------------------------------------------------

Shape circle(double x, double y, double r) {
    // A circle is a point with a radius. finish() is called once r is set, so that it sees the
    // complete shape.
    Shape s = Shape::point(x, y);
    s.r = r;
    s.finish();
    return s;
}

Shape capsule(double x1, double y1, double x2, double y2, double r) {
    // A capsule covers everything within r of its segment: from (0, 0) to (20, 0) with r 2 it
    // reaches x = 22, which is why a box starting at 23 is missed.
    Shape s = Shape::segment(x1, y1, x2, y2);
    s.r = r;
    s.finish();
    return s;
}

// Two answers are needed because shapes that share only an edge differ between them: no overlap,
// but touching. A row with overlap also has touching set.
struct OverlapCase {
    std::string what;
    Shape a, b;
    bool overlap;    // with area
    bool touching;   // edge included
};

// GoogleTest finds this function through the argument's type and prints the case's name when a
// check fails.
void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.what; }

class ShapeOverlap : public ::testing::TestWithParam<OverlapCase> {};

// Overlap does not depend on which shape comes first, so each pair is asked in both orders. The
// last argument says whether a shared edge counts.
TEST_P(ShapeOverlap, AgreesBothWaysRound) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(shapes_overlap(c.a, c.b, false), c.overlap);
    EXPECT_EQ(shapes_overlap(c.b, c.a, false), c.overlap);
    EXPECT_EQ(shapes_overlap(c.a, c.b, true), c.touching);
    EXPECT_EQ(shapes_overlap(c.b, c.a, true), c.touching);
}

// The box corner at (4, 4) is about 5.66 from the circle's centre, more than its radius of 5.
// Lines have no area, yet one that crosses a box or another line counts as overlapping. The lambda
// turns each case name into a test name, so names must be unique and keep to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeOverlap,
    ::testing::Values(
        OverlapCase{"boxes_overlapping", Shape::rectangle(0, 0, 10, 10), Shape::rectangle(5, 5, 15, 15), true, true},
        OverlapCase{"boxes_sharing_an_edge", Shape::rectangle(0, 0, 10, 10), Shape::rectangle(10, 0, 20, 10), false, true},
        OverlapCase{"boxes_apart", Shape::rectangle(0, 0, 10, 10), Shape::rectangle(11, 0, 20, 10), false, false},
        OverlapCase{"box_inside_box", Shape::rectangle(0, 0, 10, 10), Shape::rectangle(2, 2, 3, 3), true, true},
        OverlapCase{"circles_overlapping", circle(0, 0, 5), circle(8, 0, 5), true, true},
        OverlapCase{"circles_touching", circle(0, 0, 5), circle(10, 0, 5), false, true},
        // Bounds overlap, but the corner of the box is beyond the circle's reach.
        OverlapCase{"circle_near_box_corner", circle(0, 0, 5), Shape::rectangle(4, 4, 10, 10), false, false},
        OverlapCase{"circle_on_box_side", circle(0, 5, 5), Shape::rectangle(4, 0, 10, 10), true, true},
        OverlapCase{"circle_inside_box", circle(5, 5, 1), Shape::rectangle(0, 0, 10, 10), true, true},
        OverlapCase{"capsule_body_over_point_box", capsule(0, 0, 20, 0, 2), Shape::rectangle(10, 1, 11, 3), true, true},
        OverlapCase{"capsule_end_short_of_box", capsule(0, 0, 20, 0, 2), Shape::rectangle(23, -1, 25, 1), false, false},
        OverlapCase{"line_through_box", Shape::segment(-5, 5, 15, 5), Shape::rectangle(0, 0, 10, 10), true, true},
        OverlapCase{"line_past_box", Shape::segment(-5, 11, 15, 11), Shape::rectangle(0, 0, 10, 10), false, false},
        OverlapCase{"lines_crossing", Shape::segment(0, 0, 10, 10), Shape::segment(0, 10, 10, 0), true, true},
        OverlapCase{"lines_on_one_line_apart", Shape::segment(0, 0, 4, 0), Shape::segment(6, 0, 10, 0), false, false},
        OverlapCase{"point_on_box_edge", Shape::point(10, 5), Shape::rectangle(0, 0, 10, 10), false, true},
        OverlapCase{"points_apart", Shape::point(1, 1), Shape::point(2, 2), false, false}),
    [](const auto& info) { return info.param.what; });

// ---- shapes of instances ------------------------------------------------------------------

struct thing : Object<thing> {};

class InstanceShapes : public worldtest::WorldTest {};

// A point query table against one instance at (100, 100).
struct PointCase {
    // Serves as the test's name and as the end of the sprite's name, so each row asks for a sprite
    // under a name of its own.
    std::string what;
    MaskShape shape;
    double xscale, yscale, angle;
    double px, py;
    bool hit;
};

void PrintTo(const PointCase& c, std::ostream* os) { *os << c.what; }

// WorldTest is already a fixture, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class PointInInstance : public worldtest::WorldTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(PointInInstance, FollowsOriginScaleAndAngle) {
    const PointCase& c = GetParam();
    // 20 × 10 with its origin in the middle.
    int spr = shape_sprite("point_case_" + c.what, 20, 10, 10, 5, c.shape);
    // With the origin in the middle, the unscaled box covers x 90 to 110 and y 95 to 105. An
    // xscale of 2 widens it to x 80 to 120.
    auto* t = w.create<thing>(100, 100);
    t->sprite_index = spr;
    t->image_xscale = c.xscale;
    t->image_yscale = c.yscale;
    t->image_angle = c.angle;
    EXPECT_EQ(w.collision_point<thing>(c.px, c.py) == t, c.hit);
}

// The circle takes half the short side as its radius, 5, so a point 4 away hits and one 7 away
// misses. The ellipse has half-axes 10 and 5: the point 9 right and 4 down gives 0.81 + 0.64, more
// than 1, and is outside. The capsule's right end is centred on (105, 100), about 5.66 from (109,
// 104) and so out of reach.
INSTANTIATE_TEST_SUITE_P(
    Masks, PointInInstance,
    ::testing::Values(
        PointCase{"box_inside", MaskShape::box, 1, 1, 0, 109, 104, true},
        PointCase{"box_outside", MaskShape::box, 1, 1, 0, 111, 100, false},
        PointCase{"box_scaled_twice", MaskShape::box, 2, 1, 0, 119, 100, true},
        PointCase{"box_scaled_beyond", MaskShape::box, 2, 1, 0, 121, 100, false},
        PointCase{"box_turned_upright", MaskShape::box, 1, 1, 90, 100, 109, true},
        PointCase{"box_turned_not_wide", MaskShape::box, 1, 1, 90, 109, 100, false},
        PointCase{"box_turned_45", MaskShape::box, 1, 1, 45, 106, 94, true},
        PointCase{"circle_uses_the_short_side", MaskShape::circle, 1, 1, 0, 104, 100, true},
        PointCase{"circle_not_the_long_side", MaskShape::circle, 1, 1, 0, 107, 100, false},
        PointCase{"ellipse_inside", MaskShape::ellipse, 1, 1, 0, 108, 100, true},
        PointCase{"ellipse_not_its_corner", MaskShape::ellipse, 1, 1, 0, 109, 104, false},
        PointCase{"capsule_end_round", MaskShape::capsule, 1, 1, 0, 109, 104, false},
        PointCase{"capsule_side_flat", MaskShape::capsule, 1, 1, 0, 104, 104, true},
        PointCase{"none_never_hit", MaskShape::none, 1, 1, 0, 100, 100, false}),
    [](const auto& info) { return info.param.what; });

TEST_F(InstanceShapes, MirroredScaleFlipsTheBoxAroundTheOrigin) {
    // With the origin on the left edge the box covers x 100 to 120. Mirrored, it covers 80 to 100,
    // so the hit moves from 110 to 90.
    int spr = shape_sprite("left_origin", 20, 10, 0, 5, MaskShape::box);
    auto* t = w.create<thing>(100, 100);
    t->sprite_index = spr;
    EXPECT_EQ(w.collision_point<thing>(110, 100), t);
    t->image_xscale = -1;
    EXPECT_EQ(w.collision_point<thing>(110, 100), nullptr);
    EXPECT_EQ(w.collision_point<thing>(90, 100), t);
}

TEST_F(InstanceShapes, MaskIndexReplacesTheSpritesShape) {
    int big = shape_sprite("big_look", 100, 100, 50, 50, MaskShape::box);
    int small = shape_sprite("small_mask", 4, 4, 2, 2, MaskShape::box);
    auto* t = w.create<thing>(0, 0);
    t->sprite_index = big;
    EXPECT_EQ(w.collision_point<thing>(30, 0), t);
    // The sprite's box covers -50 to 50 and the mask's only -2 to 2, so (30, 0) stops hitting
    // while (1, 1) still does.
    t->mask_index = small;
    EXPECT_EQ(w.collision_point<thing>(30, 0), nullptr);
    EXPECT_EQ(w.collision_point<thing>(1, 1), t);
}

TEST_F(InstanceShapes, InstanceWithoutSpriteOrWithAFreedOneNeverCollides) {
    auto* t = w.create<thing>(0, 0);
    EXPECT_EQ(w.collision_point<thing>(0, 0), nullptr);
    t->sprite_index = 1e9;
    EXPECT_EQ(w.collision_point<thing>(0, 0), nullptr);
    int gone = shape_sprite("freed_soon", 10, 10, 5, 5, MaskShape::box);
    t->sprite_index = gone;
    // The instance keeps the index after the sprite is gone, so the query has to cope with an
    // index that leads nowhere.
    sprites().remove(gone);
    EXPECT_EQ(w.collision_point<thing>(0, 0), nullptr);
}

TEST_F(InstanceShapes, QueriesFindTheFirstTouchedInstanceAndSkipNotme) {
    int spr = shape_sprite("query_box", 10, 10, 5, 5, MaskShape::box);
    auto* a = w.create<thing>(0, 0);
    auto* b = w.create<thing>(6, 0);
    auto* far = w.create<thing>(100, 0);
    // Each box reaches 5 to either side: a covers x -5 to 5, b covers 1 to 11 and far covers 95 to
    // 105.
    for (auto* t : {a, b, far}) t->sprite_index = spr;
    EXPECT_EQ(w.collision_point<thing>(3, 0), a);             // both contain it; a is older
    EXPECT_EQ(w.collision_point<thing>(3, 0, a), b);
    EXPECT_EQ(w.collision_rectangle<thing>(90, -1, 96, 1), far);   // its edge at 95
    EXPECT_EQ(w.collision_rectangle<thing>(40, -1, 50, 1), nullptr);
    // The line climbs 20 over a width of 50, so at x = 95 it is at y = -2, inside far's box.
    EXPECT_EQ(w.collision_line<thing>(50, -20, 100, 0), far);
    EXPECT_EQ(w.collision_line<thing>(20, -20, 20, 20), nullptr);
    EXPECT_EQ(w.instance_place<thing>(*a, 0, 0), b);            // never itself
    EXPECT_FALSE(w.place_meeting<thing>(*a, -20, 0));
    // The instance is tested as if it stood at the given place: at 97 its box would cover 92 to
    // 102 and meet far's, which starts at 95. Its own position stays as it is.
    EXPECT_EQ(w.instance_place<thing>(*a, 97, 0), far);
}

// ---- collision events ---------------------------------------------------------------------

std::vector<std::string> g_hits;

struct rock : Object<rock> {};
struct shot : Object<shot> {
    std::string tag;
};
// Takes shot as its parent and adds nothing, so that a handler declared for shot can be seen to
// cover child types too.
struct big_shot : Object<big_shot, shot> {};
struct hero : Object<hero> {
    std::string tag = "hero";
    void hit_by(shot& s) { g_hits.push_back(tag + " hit by " + s.tag); }
    // The pair is declared for the type, not for one instance. The world's step finds the overlaps
    // and calls the handler, which appends to g_hits; the tests then compare that log, order
    // included.
    static void collisions(Collisions<hero>& c) { c.on<shot>(&hero::hit_by); }
};
// A hero that can stand aside from the tests while it is off guard.
struct dodger : Object<dodger, hero> {
    bool off_guard = false;
    // This is asked of the instance, so two dodgers can answer differently in the same step, and
    // one can change its answer between steps.
    bool wants_collisions() const override { return !off_guard; }
};
// Declares the same partner as hero, so its handler runs in place of hit_by. A lambda receives the
// instance as its first argument, where hero names a member function.
struct armoured : Object<armoured, hero> {
    static void collisions(Collisions<armoured>& c) {
        c.on<shot>([](armoured& self, shot& s) { g_hits.push_back(self.tag + " blocks " + s.tag); });
    }
};

// A hero that sends what hits it on to the far end.
struct pusher : Object<pusher, hero> {
    static void collisions(Collisions<pusher>& c) {
        c.on<shot>([](pusher& self, shot& s) {
            g_hits.push_back(self.tag + " pushes " + s.tag);
            // Moves the shot while the pass is still running, so pairs looked at later have to use
            // its new place.
            s.x = 100;
        });
    }
};

class CollisionEvents : public worldtest::WorldTest {
protected:
    // The log is global and outlives a test, so each one starts by emptying it.
    void SetUp() override { g_hits.clear(); }
    template <class T>
    T* put(double x, double y) {
        // Gives each instance a 10 × 10 box centred on its position, so two of them overlap when
        // their centres are less than 10 apart on both axes.
        auto* i = w.create<T>(x, y);
        i->sprite_index = shape_sprite("event_box", 10, 10, 5, 5, MaskShape::box);
        return i;
    }
};

TEST_F(CollisionEvents, FireForOverlappingDeclaredPairsOnly) {
    put<hero>(0, 0);
    put<rock>(2, 0);                 // overlaps, but nobody declared hero/rock
    put<shot>(4, 0)->tag = "near";
    put<shot>(50, 0)->tag = "far";
    put<big_shot>(-3, 0)->tag = "child";  // a shot too
    w.step();
    // The child shot is reported through the handler for its parent type. The log follows the
    // order in which the two shots were created.
    EXPECT_EQ(g_hits, (std::vector<std::string>{"hero hit by near", "hero hit by child"}));
}

TEST_F(CollisionEvents, AChildsDeclarationReplacesItsParentsForThatPair) {
    put<armoured>(0, 0)->tag = "knight";
    put<shot>(4, 0)->tag = "arrow";
    w.step();
    // A single entry shows that the parent's handler did not run as well; it would have added
    // "knight hit by arrow".
    EXPECT_EQ(g_hits, (std::vector<std::string>{"knight blocks arrow"}));
}

TEST_F(CollisionEvents, AnInstanceThatStandsAsideGetsNoneWhileItsKindStillDoes) {
    // The two pairs stand 100 apart, so each dodger can only meet the shot beside it.
    auto* aside = put<dodger>(0, 0);
    aside->tag = "aside";
    aside->off_guard = true;
    put<dodger>(100, 0)->tag = "ready";
    put<shot>(2, 0)->tag = "a";
    put<shot>(102, 0)->tag = "b";
    w.step();
    EXPECT_EQ(g_hits, (std::vector<std::string>{"ready hit by b"}));
    // Nothing has moved since the last step, so the extra hit that follows comes from this flag
    // alone.
    aside->off_guard = false;
    g_hits.clear();
    w.step();
    EXPECT_EQ(g_hits, (std::vector<std::string>{"aside hit by a", "ready hit by b"}));
}

TEST_F(CollisionEvents, AShotAHandlerMovedIsMetWhereItWentByTheRestOfThePass) {
    // The pusher is created first and handles the ball first, sending it from 2 to 100. By the
    // time the hero at 3 is looked at the ball has left, and the hero at 100 meets it in the same
    // step.
    put<pusher>(0, 0)->tag = "pusher";
    put<hero>(3, 0)->tag = "beside";    // overlapped where the shot was
    put<hero>(100, 0)->tag = "far";     // overlaps where it went
    put<shot>(2, 0)->tag = "ball";
    w.step();
    EXPECT_EQ(g_hits, (std::vector<std::string>{"pusher pushes ball", "far hit by ball"}));
}

TEST_F(CollisionEvents, UseThePositionAfterMotionAndSkipDestroyedPartners) {
    auto* h = put<hero>(0, 0);
    auto* s = put<shot>(30, 0);
    s->tag = "incoming";
    // The shot goes from 30 to 20, 10 and then 0, one step at a time.
    s->hspeed = -10;
    w.step();
    w.step();         // at 10: the boxes touch edge to edge, no overlap yet
    EXPECT_TRUE(g_hits.empty());
    w.step();         // at 0: overlapping after this step's motion
    EXPECT_EQ(g_hits.size(), 1u);
    auto* t = put<shot>(0, 0);
    t->tag = "gone";
    // Destroyed before the step, this shot gets no event although it lies right on the hero.
    w.destroy(*t);
    // Stops the first shot at 0, where it overlaps. Another step of -10 would leave the boxes
    // touching only at the edge, with no event to check.
    s->hspeed = 0;
    g_hits.clear();
    w.step();
    EXPECT_EQ(g_hits, (std::vector<std::string>{"hero hit by incoming"}));
    // The shot still lies on the hero's place, so the empty log comes from the hero being
    // inactive.
    w.deactivate(*h);
    g_hits.clear();
    w.step();
    EXPECT_TRUE(g_hits.empty());
}

}  // namespace
