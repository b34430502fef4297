// A run on map 7 climbs into the fire temple and fights the soul king with a hero that keeps
// firing, from the throne's descent to the lord result. Pictures of the cage, the seal and
// the barrage are kept beside the build.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "bosses/lord.h"
#include "bosses/lord_hazards.h"
#include "bosses/o_weak.h"
#include "effects/scenery.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "equipment/items.h"
#include "objects/ef_circle.h"
#include "run/lord_result.h"
#include "tests/bosses/lord_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

int count_kind(double type, double min_pp = 0) {
    int n = 0;
    eng::with<ef_circle>([&](ef_circle& c) { n += c.type == type && c.pp >= min_pp ? 1 : 0; });
    return n;
}

class SoulKingFight : public LordTest {
protected:
    // The king on the fire temple's stage, fighting, its own timers quiet.
    enemy* staged(double d) {
        const auto in_hand = [&] {
            hero()->db_item.set(20, 2);
            hero()->db_item.set(30, 2);
        };
        enemy& e = fighting_lord(67, {.d = d, .hero_hp = 1e7, .hero_hpmax = 100000, .map = 7, .before = in_hand}, 700);
        if (e.pp != 1) return nullptr;
        hold_slots(e);
        return &e;
    }
};

TEST_F(SoulKingFight, TheHerosShotsStopATreasureOrbInTheirWay) {
    enemy* e = staged(3);
    ASSERT_NE(e, nullptr);
    player* p = hero();
    // Two orbs on their way home; the first hangs between the hero and the king.
    const double mid_y = (p->y + p->digy + e->y) / 2;
    ef_circle* in_way = c_seal_orb(e->x + (p->x - e->x) / 2, mid_y, 20, e->x + (p->x - e->x) / 2, -2000);
    ef_circle* other = c_seal_orb(650, 300, 30, 650, -2000);
    for (ef_circle* o : {in_way, other}) {
        o->image_xscale = o->image_yscale = 0.7;
        o->sp_v.set(2, 0.5);
    }
    bool stopped = false;
    double other_fastest = 0;
    for (int f = 0; f < 400 && !stopped; ++f) {
        const double before = in_way->sp_v.num(2);
        if (f % 12 == 0) g().tap(e->x, e->y + e->digy);
        else g().step();
        // Keep it in the line of fire: only its speed is watched.
        in_way->x = e->x + (p->x - e->x) / 2;
        in_way->y = mid_y;
        other_fastest = std::max(other_fastest, other->sp_v.num(2));
        stopped = in_way->sp_v.num(2) < before - 0.1;
    }
    EXPECT_TRUE(stopped);
    EXPECT_GE(other_fastest, 2.5);
}

// Each hazard on the stage as a player sees it, held at a telling moment.
TEST_F(SoulKingFight, EachSkillOnTheStage) {
    // What a player must see of each skill: its own sprite drawn at least `least` times, and
    // none of the other skills' sprites; the barrage also fills the sides with many kinds of
    // flying guns.
    struct Case {
        int slot;
        double hero_x, at;   // the picture when the skill's clock passes `at`
        const char* name;
        const char* mark;
        int least;
        int gun_kinds;       // the least number of different gun sprites drawn
    } cases[] = {{1, 500, -155, "soul_king_flame_orb_close.png", "spr_blured_c", 1, 0},
                 {2, 250, -140, "soul_king_cage_close.png", "spr_bullet_ringorb", 20, 0},
                 {3, 500, -330, "soul_king_seal_close.png", "spr_ef_light", 3, 0},
                 {5, 400, -900, "soul_king_barrage_close.png", "spr_ef_lfire", 1, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        enemy* e = staged(4);
        ASSERT_NE(e, nullptr);
        hero()->x = c.hero_x;
        start_slot(*e, c.slot);
        // The hero stands and takes it: the picture is of the skill, not of a lost run.
        ASSERT_TRUE(g().step_until([&] {
            if (get_v2s(2) < 1e6) set_v2s(2, 1e7);
            return e->boss_skill_time.num(c.slot) < c.at;
        }, 12000));
        g().step();
        EXPECT_GE(g().count_calls(c.mark), c.least);
        for (const Case& other : cases) {
            if (other.mark == c.mark) continue;
            EXPECT_EQ(g().count_calls(other.mark), 0) << other.mark;
        }
        std::set<std::string> guns;
        for (const eng::DrawCall& d : g().drawn())
            if (d.kind == eng::DrawKind::sprite && d.sprite_name.starts_with("s_qq_")) guns.insert(d.sprite_name);
        if (c.gun_kinds > 0) {
            EXPECT_GE(static_cast<int>(guns.size()), c.gun_kinds);
        } else {
            EXPECT_LE(guns.size(), 2u) << "only the hero's own gun";
        }
        // The king stays on the stage through each.
        EXPECT_GT(g().count_calls("bbs_7_head"), 0);
        EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path(c.name)));
    }
}

TEST_F(SoulKingFight, TheKingDescendsSealsFiresItsBarrageAndFallsToTheLordResult) {
    start_duel(0);
    set_v2s(9, 2);
    move_to_map(7);
    // Treasures in hand before the king arrives: its seal has copies to take.
    hero()->db_item.set(20, 2);
    hero()->db_item.set(30, 2);
    enemy* e = await_lord();
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->big_boss, 67);
    EXPECT_EQ(e->lock_item_flag, 1);
    set_v2s(2, 1e7);
    // A lighter king, so the scripted hero's pistol ends the fight within the test's time.
    e->hp = e->hpmax = 1500;
    const double id = e->id();
    std::set<double> states;
    struct Picture {
        const char* name;
        bool taken = false;
    } cage{"soul_king_cage.png"}, seal{"soul_king_seal.png"}, barrage{"soul_king_barrage.png"};
    bool weak_seen = false;
    double sealed = 0;
    auto take = [&](Picture& p) {
        const eng::Image shot = g().shot_frame();
        p.taken = eng::image_save_png(shot, shot_path(p.name));
        // The temple fills the screen: the top corner is never bare white.
        const eng::Rgba corner = shot.at(2, 2);
        EXPECT_FALSE(corner.r > 240 && corner.g > 240 && corner.b > 240) << p.name;
    };
    for (int f = 0; f < 80000 && !g().exists<ui_result>(); ++f) {
        enemy* l = eng::find<enemy>(id);
        if (l && l->die == 0) {
            states.insert(l->boss_pp);
            weak_seen = weak_seen || g().exists<o_weak>();
            sealed = std::max(sealed, l->boss_skill_v.num(4));
            if (!cage.taken && count_kind(31) > 0 && l->boss_skill_time.num(2) < -130) take(cage);
            if (!seal.taken && count_kind(32) > 0 && l->boss_skill_time.num(3) < -200) take(seal);
            if (!barrage.taken && count_kind(33, 3) > 12) take(barrage);
        }
        // The lord's fire must not end the run this test measures.
        if (get_v2s(2) < 1e6) set_v2s(2, 1e7);
        player* p = hero();
        if (p && p->pp == 1 && f % 12 == 0) g().tap(200, 900);
        else g().step();
    }
    ASSERT_TRUE(g().exists<ui_result>());
    EXPECT_TRUE(cage.taken);
    EXPECT_TRUE(seal.taken);
    EXPECT_TRUE(barrage.taken);
    EXPECT_TRUE(weak_seen);
    for (double s : {-1.0, 0.0, 2.0, 5.0}) EXPECT_TRUE(states.count(s)) << "state " << s;
    EXPECT_GE(sealed, 1);
    // The king took its hazards with it, and the sealed copies count again.
    for (double k : {31.0, 32.0, 33.0}) EXPECT_EQ(count_kind(k), 0) << "kind " << k;
    EXPECT_EQ(s_item_num(20), hero() ? hero()->db_item.num(20) : 2);
    EXPECT_EQ(global.GAME_PP, 3);
}

}  // namespace
}  // namespace game::testing
