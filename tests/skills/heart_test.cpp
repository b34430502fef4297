// Heart pickups: they drift up and fade, and a bullet that touches one collects it once.
#include <algorithm>
#include <cmath>
#include <set>

#include "core/sys_all.h"
#include "equipment/items.h"
#include "objects/obj_heart.h"
#include "objects/player.h"
#include "tests/guns/bullet_fixture.h"

namespace game::testing {
namespace {

class Hearts : public BulletRange {
protected:
    void SetUp() override {
        BulletRange::SetUp();
        hero_ = g().world().create<player>(150, 1000);
        set_v2s(2, 10);
    }
    obj_heart& heart(double x = 300, double y = 500) { return *g().world().create<obj_heart>(x, y); }
    // A bullet of the hero's, armed and resting on the heart.
    o_bu& touch(const obj_heart& h) {
        o_bu* b = fire_bu(hero_, h.x, h.y);
        b->myid = hero_->id();
        b->alarms[1] = -1;
        b->pp = 1;
        b->rsp = 0;
        return *b;
    }
    player* hero_ = nullptr;
};

// The heal counts the copies of the heart treasure held when the heart is taken: a copy won
// or sold while it drifts changes what it heals.
TEST_F(Hearts, AHeartHealsByTheFloorAndFeedsGun48UnlessItIsDark) {
    struct Case {
        double floor, type, dark, made, taken, evo_before;   // copies of treasure 40 held
        std::set<double> heals;
        double evo_after;
    } cases[] = {
        {1, 0, 0, 0, 0, 10, {1, 2}, 11},
        {250, 0, 0, 0, 0, 10, {3, 4}, 11},
        {250, 0, 0, 2, 2, 10, {6, 8}, 11},
        {250, 0, 0, 0, 2, 10, {6, 8}, 11},   // both copies won after the heart was made
        {250, 0, 0, 1, 3, 10, {9, 12}, 11},
        {250, 0, 0, 3, 1, 10, {3, 4}, 11},   // two sold while it drifted
        {250, 0, 1, 0, 0, 10, {3, 4}, 10},
        {1, 0, 0, 0, 0, 66, {1, 2}, 66},
        {1, 2, 0, 0, 0, 10, {0}, 13},
        {1, 2, 0, 0, 0, 65, {0}, 66},
    };
    const auto hold = [](double copies) {
        while (s_item_num(40) < copies) s_get_item(40);
        while (s_item_num(40) > copies) s_lose_item(40);
        ASSERT_EQ(s_item_num(40), copies);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "floor " << c.floor << " type " << c.type << " dark " << c.dark
                                          << " copies " << c.made << " -> " << c.taken);
        set_v2s(1, c.floor);
        set_v2s(2, 10);
        hero_->evo_48_count = c.evo_before;
        hold(c.made);
        obj_heart& h = heart();
        h.type = c.type;
        h.dark = c.dark;
        const double id = h.id();
        g().step(1);
        hold(c.taken);
        set_v2s(2, 10);
        touch(h);
        g().step(1);
        EXPECT_EQ(eng::world().find(id), nullptr) << "collected";
        EXPECT_TRUE(c.heals.count(get_v2s(2) - 10)) << get_v2s(2) - 10;
        EXPECT_EQ(hero_->evo_48_count, c.evo_after);
        g().world().with<o_bu>([](o_bu& b) { eng::instance_destroy(b); });
    }
}

TEST_F(Hearts, TwoBulletsOnOneHeartCollectItOnce) {
    set_v2s(1, 1);
    obj_heart& h = heart();
    const double id = h.id();
    touch(h);
    touch(h);
    g().step(1);
    EXPECT_EQ(eng::world().find(id), nullptr);
    EXPECT_GE(get_v2s(2), 11);
    EXPECT_LE(get_v2s(2), 12);
    EXPECT_EQ(g().count<o_bu>(), 2) << "the bullets are not used up";
}

TEST_F(Hearts, AnUntouchedHeartRisesAndFadesWithinItsLife) {
    for (int k = 0; k < 10; ++k) {
        obj_heart& h = heart(300, 600);
        const double life = h.image_alpha;
        EXPECT_GE(life, 7);
        EXPECT_LE(life, 21);
        EXPECT_GE(h.direction, 30);
        EXPECT_LE(h.direction, 150);
        int steps = 0;
        double lowest = h.y;
        while (h.alive() && steps < 400) {
            h.step();
            lowest = std::min(lowest, h.y);
            ++steps;
        }
        EXPECT_NEAR(steps, life * 10, 1.01);
        EXPECT_LT(lowest, 600) << "it rises";
    }
}

TEST_F(Hearts, WithHitEffectsOffAHeartIsStillFaintlyDrawn) {
    g().first<sys_ALL>()->hit_ef = 0;
    EXPECT_EQ(heart().hit_ef, 0.2);
    g().first<sys_ALL>()->hit_ef = 1;
    EXPECT_EQ(heart().hit_ef, 1);
}

}  // namespace
}  // namespace game::testing
