// The chaos demon (lord 71), slot by slot on a lord in place in a real run: the glide between
// skills, each skill's cost, weak point, clock, shots and cooldown in every form, the seal on
// the hero, the essence absorption with its tokens, levels and once-only buffs, the event
// form's shedding of its body, exhaustion and the bars it loses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "art/art.h"
#include "bosses/lord.h"
#include "bosses/o_weak.h"
#include "core/easing.h"
#include "effects/ef_num.h"
#include "effects/effects.h"
#include "effects/screen_fx.h"
#include "enemies/lord_events.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "equipment/attributes.h"
#include "objects/ef_ani.h"
#include "objects/ef_circle.h"
#include "objects/o_bu.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"
#include "player/jump.h"
#include "skills/o_anima.h"
#include "tests/bosses/lord_fixture.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

// Collects raw pointers to the live circles of one kind, in the order the world visits them. The
// world owns the objects, so a pointer is good only while its circle lives: take a new list after
// steps that may destroy some.
std::vector<ef_circle*> circles_of(double type) {
    std::vector<ef_circle*> out;
    eng::with<ef_circle>([&](ef_circle& c) {
        if (c.type == type) out.push_back(&c);
    });
    return out;
}

// One entry per step of a cast in which new bullets of a kind appeared: the clock the step
// started from and how many.
struct Volley {
    // The skill clock before the step that made the bullets. Clocks run downward through negative
    // values, so a later volley has a lower number.
    double clock;
    // How far the number of live bullets of the kind rose in that one step, so a bullet lost in
    // the same step would hide a new one.
    int count;
};

// Puts the demon into a real run and drives it one slot at a time. lord() must come first in a
// test, directly or through fresh(), because it sets e_, which quiet() dereferences. The form,
// skill clocks and essences are then written straight into the enemy, and big_boss_skill() is
// called by hand or through the running game.
class Demon : public LordTest {
protected:
    // The demon fighting at difficulty d; `event` brings its event form. Its opening
    // absorption is left to run unless `settle` is false.
    enemy& lord(double d, bool event = false, int treasures100 = 0, bool settle = true) {
        // Handed over as the `before` hook so that the event flag and the treasures are in place
        // when the lord is set up. Both change that set-up: the event form has one bar more, and
        // two of treasure 100 take two bars away.
        const auto offers = [&] {
            run()->event_status = event ? 1 : 0;
            if (treasures100 > 0) hero()->db_item.set(100, treasures100);
        };
        e_ = &fighting_lord(71, {.d = d, .hero_hp = 1e7, .hero_hpmax = 100000, .before = offers}, 1500);
        if (settle) {
            // Two waits are needed: the absorption does not run from the first step, so waiting
            // only for a state other than 5 would succeed before it had begun. A settled demon has
            // already absorbed an essence, which is why tests that measure exact costs and times
            // pass settle = false.
            EXPECT_TRUE(g().step_until([&] { return e_->boss_pp == 5; }, 20));
            EXPECT_TRUE(g().step_until([&] { return e_->boss_pp != 5; }, 2000));
        }
        quiet();
        return *e_;
    }
    // Hides the base class's fresh(), runs it, then brings in a new demon with the same choices as
    // lord(). Tests with a table of cases call it for each row, so that essences, cooldowns and
    // bars changed by one row do not reach the next. The reference it returns replaces the one
    // from the row before.
    enemy& fresh(double d, bool event = false, int treasures100 = 0, bool settle = true) {
        LordTest::fresh();
        return lord(d, event, treasures100, settle);
    }
    // Hides the base class's quiet() and adds what this lord needs: the essence tokens are removed
    // and the skill slots are held, so that no skill starts unasked while a test looks at another.
    void quiet() {
        LordTest::quiet();
        g().world().destroy_all<o_anima>();
        hold_slots(*e_);
    }
    // Every bullet the skill made is logged at the clock it appeared on. Returns the steps taken.
    int cast(enemy& e, int slot, double speed = 1, std::map<double, std::vector<Volley>>* log = nullptr) {
        // Live bullets per kind after the previous step. A rise is logged as a volley: 3 rays
        // before and 6 after gives an entry of 3. The map starts empty, so bullets already in the
        // world when the cast begins would be logged as the first volley.
        std::map<double, int> seen;
        return run_slot(e, slot, speed, [&](double t) {
            if (!log) return;
            std::map<double, int> now;
            eng::with<ob_bu2>([&](ob_bu2& b) { ++now[b.type]; });
            for (auto [k, n] : now)
                if (n > seen[k]) (*log)[k].push_back({t, n - seen[k]});
            seen = now;
        }).steps;
    }
    // Slot 8 of boss_skill_v holds the form: 0 is the ordinary demon, 1 the event form with its
    // body, 2 the head it becomes on its last bar. Setting it here changes only that number, not
    // the body measurements that the real change also rewrites.
    void form(enemy& e, double f) { e.boss_skill_v.set(8, f); }
    enemy* e_ = nullptr;
};

// ---- the set-up and the glide ---------------------------------------------------------------------

TEST_F(Demon, ItsEssencesAreOfferedByTheHerosTreasuresBesideTheEightAlwaysOnOffer) {
    // The difficulty and the treasures go in before big_boss_set(), which fills the essence slots
    // from them.
    start_duel(0);
    set_v2s(9, 3);
    for (int t : {9, 22, 65, 55}) hero()->db_item.set(static_cast<std::size_t>(t), 1);
    g().world().destroy_all<enemy>();
    enemy* e = eng::instance_create<enemy>(570, 809);
    big_boss_set(*e, 71);
    // A positive entry is an essence on offer and 0 is one not offered; once absorbed, the entry
    // turns into minus its level. Slots 5 to 12 hold 41 to 48 whatever the hero owns. Of the four
    // treasures, 9, 22 and 55 stand under their own numbers in slots 0, 3 and 16, and 65 brings
    // the 49 in slot 13.
    const double want[17] = {9, 0, 0, 22, 0, 41, 42, 43, 44, 45, 46, 47, 48, 49, 0, 0, 55};
    for (int k = 0; k <= 16; ++k) EXPECT_EQ(e->anima.num(static_cast<std::size_t>(k)), want[k]) << "slot " << k;
    EXPECT_EQ(e->gunnum_max, 100);
    EXPECT_NEAR(e->guntimesp, 0.15, 1e-9);
    EXPECT_EQ(e->big_boss_life, 3);
    EXPECT_EQ(e->boss_skill_v.num(8), 0);
}

TEST_F(Demon, BetweenSkillsItGlidesTwoHundredStepsAlongTheBackCurveToPointsInItsBox) {
    // The box depends on the form alone: the head keeps to a higher band, 400 to 700, than the two
    // forms with a body, 500 to 850. The half-speed row shows that the glide follows the game's
    // speed.
    struct Case {
        double form, speed, y_lo, y_hi;
    } cases[] = {{0, 1, 500, 850}, {1, 0.5, 500, 850}, {2, 1, 400, 700}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "form " << c.form << " speed " << c.speed);
        enemy& e = fresh(3);
        form(e, c.form);
        e.boss_pp = -1;
        e.boss_skill_v.set(5, 101);   // the glide under way has ended
        // Read before the call, because that call starts the new glide: it stores the start in
        // safes 0 and 1 and the target in k_draw_x2 and k_draw_y2.
        const double x0 = e.x, y0 = e.y;
        global.GAME_SPEED = c.speed;
        big_boss_skill(e);
        EXPECT_EQ(e.safes.num(0), x0);
        EXPECT_EQ(e.safes.num(1), y0);
        const double tx = e.k_draw_x2, ty = e.k_draw_y2;
        EXPECT_GE(tx, 150);
        EXPECT_LE(tx, 570);
        EXPECT_GE(ty, c.y_lo);
        EXPECT_LE(ty, c.y_hi);
        EXPECT_EQ(tx, std::floor(tx));
        int steps = 1;
        // Progress is a percentage in boss_skill_v 5 that grows by 0.5 a step at full speed. It
        // needs 200 steps to reach 100 and one more to pass it, hence 201, or 402 at half speed.
        // The call above was the first step, so the count starts at 1.
        for (; e.boss_skill_v.num(5) <= 100 && steps < 1000; ++steps) {
            big_boss_skill(e);
            // The last step carries the progress past 100, so it is capped before the curve is
            // worked out; the demon must rest exactly on its target and not overshoot it.
            const double k = std::min(e.boss_skill_v.num(5), 100.0) / 100;
            ASSERT_NEAR(e.x, ease_in_out_back(x0, tx, k), 1e-9);
            ASSERT_NEAR(e.y, ease_in_out_back(y0, ty, k), 1e-9);
        }
        // The speed is a global that outlives the row, so it goes back to 1 before the next demon
        // is built.
        global.GAME_SPEED = 1;
        EXPECT_NEAR(steps, 201 / c.speed, 2);
        EXPECT_NEAR(e.x, tx, 1e-9);
        EXPECT_NEAR(e.y, ty, 1e-9);
    }
}

TEST_F(Demon, ItHoldsStillDuringTheFlamesTheSealTheAbsorptionAndExhaustion) {
    enemy& e = lord(2);
    struct Case {
        double state;
        bool glides;
    } cases[] = {{-1, true}, {0, true}, {1, true}, {2, true}, {3, false}, {4, false}, {99, false}};
    // Each row puts the demon 30 percent into a glide and runs one step. A gliding state moves on
    // by half a percent to 30.5; a state that holds still must leave the number at exactly 30.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        e.boss_skill_v.set(5, 30);
        e.safes.set(0, 200), e.safes.set(1, 600);
        e.k_draw_x2 = 500, e.k_draw_y2 = 800;
        e.boss_pp = c.state;
        // Slot 1 of boss_skill_v tells whether the state's opening work has been done. With 1 the
        // call carries on in the middle of the state; with 0 it would start the state afresh.
        e.boss_skill_v.set(1, 1);
        // Rest needs an empty pool, since a full one ends it, and the other states need a full
        // pool, since an empty one would send the demon to rest.
        e.gunnum = c.state == 99 ? 0 : e.gunnum_max;
        // Mid-skill: the seal acts as its wind-up ends, so it is caught winding up.
        if (c.state >= 1 && c.state <= 4) e.boss_skill_time.set(static_cast<std::size_t>(c.state), c.state == 4 ? -50 : -120);
        big_boss_skill(e);
        EXPECT_EQ(e.boss_skill_v.num(5), c.glides ? 30.5 : 30);
        quiet();
    }
}

// ---- every skill: cost, weak point, clock, cooldown ---------------------------------------------------

TEST_F(Demon, EachSkillSpendsTenPlacesItsWeakPointAndEndsWithItsCooldown) {
    // The cooldown column shows the light essence at work: each level takes a tenth off. Slot 3
    // waits 300, or 300 * 0.7 = 210 at level 3 and 120 at level 6; slot 4 waits 350, or 280 at
    // level 2. The head's weak point has twice the share of life, 0.1 against 0.05, and sits
    // closer, at -50 against -300.
    struct Case {
        int slot;
        double form, d, light, life, hp_share, fix_y, steps, cooldown;
    } cases[] = {
        // Steps: the clock runs to its end less one unit per wind-up beat (and per mine) it skips.
        {1, 0, 1, 0, 300, 0.05, -300, 297, 300},  {1, 2, 5, 0, 300, 0.1, -50, 276, 300},
        {2, 0, 3, 0, 300, 0.05, -300, 297, 300},  {2, 1, 4, 0, 300, 0.05, -300, 297, 300},
        {3, 0, 2, 0, 400, 0.05, -300, 232, 300},  {3, 0, 2, 3, 400, 0.05, -300, 232, 210},
        {3, 2, 5, 6, 400, 0.1, -50, 232, 120},    {4, 0, 1, 0, 300, 0.05, -300, 95, 350},
        {4, 1, 3, 2, 300, 0.05, -300, 95, 280},   {4, 2, 5, 0, 300, 0.1, -50, 95, 350},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "slot " << c.slot << " form " << c.form << " light " << c.light);
        // The opening absorption is not left to run here: an essence taken at random could change
        // the pool, the life or the cooldown that the table gives exact numbers for.
        enemy& e = fresh(c.d, false, 0, false);
        form(e, c.form);
        // Written as a negative number because that is how an absorbed essence is kept: -3 in slot
        // 13 is the light essence at level 3.
        if (c.light > 0) e.anima.set(13, -c.light);
        const double mp = e.gunnum_max;
        const int steps = cast(e, c.slot);
        EXPECT_EQ(mp - e.gunnum, 10);
        // The 21 mines explain the head's shorter first skill: each one skips a unit of the clock,
        // so 297 steps become 276.
        EXPECT_NEAR(steps, c.steps, 1);
        // A finished skill leaves state 0 for one pass. Only the next call, further down, turns it
        // into -1, ready to choose again.
        EXPECT_EQ(e.boss_pp, 0);
        EXPECT_NEAR(e.boss_skill_time.num(static_cast<std::size_t>(c.slot)), c.cooldown, 1e-9);
        ASSERT_EQ(g().count<o_weak>(), 1);
        const o_weak* w = g().first<o_weak>();
        EXPECT_EQ(w->mp_re, 10);
        EXPECT_EQ(w->ltime, c.life);
        EXPECT_EQ(w->stime, 100);
        EXPECT_EQ(w->size, 0.25);
        EXPECT_EQ(w->fix_x, 0);
        EXPECT_EQ(w->fix_y, c.fix_y);
        EXPECT_EQ(w->hp, std::floor(e.hpmax * c.hp_share));
        // Skill over leaves the reload bar alone and readies the lord.
        e.guntime = 3;
        big_boss_skill(e);
        EXPECT_EQ(e.boss_pp, -1);
        EXPECT_EQ(e.guntime, 3);
        EXPECT_EQ(e.mask_index, sprite_of("spr_mask"));
    }
}

TEST_F(Demon, WindUpsHumAndGlowOncePerWholeClockValueWhateverTheGameSpeed) {
    // At a speed of 0.1 the clock stays within one whole value for about ten steps. A glow made on
    // every step that matches would come ten times over, so the slow rows must give the same count
    // as the full-speed ones.
    struct Case {
        int slot;
        double speed;
        int glows;   // one per multiple of N on the way down to -99
    } cases[] = {{1, 1, 4}, {1, 0.1, 4}, {2, 0.25, 4}, {3, 1, 9}, {3, 0.1, 9}, {4, 1, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "slot " << c.slot << " speed " << c.speed);
        enemy& e = fresh(3, false, 0, false);
        // Glows left from the demon's arrival would be counted with those of the wind-up.
        g().world().destroy_all<ef_glow>();
        e.boss_pp = c.slot;
        e.boss_skill_time.set(static_cast<std::size_t>(c.slot), 0);
        e.boss_skill_v.set(1, 0);
        const auto slot = static_cast<std::size_t>(c.slot);
        // Stops just short of the end of the wind-up, so that only its own glows are counted. The
        // limit of 5000 leaves room for the slowest rows, which need about 980 calls to reach -98.
        for (int k = 0; k < 5000 && e.boss_pp == c.slot && e.boss_skill_time.num(slot) > -98; ++k) {
            global.GAME_SPEED = c.speed;
            big_boss_skill(e);
            global.GAME_SPEED = 1;
            // During the wind-up crazy_time mirrors the clock with its sign turned: at a clock of
            // -40 it is 40.
            EXPECT_NEAR(e.crazy_time, -e.boss_skill_time.num(slot), 1e-9);
        }
        int glows = 0;
        eng::with<ef_glow>([&](ef_glow& w) {
            glows += 1;
            // The rays and boomerangs wind up while the lord glides; the others hold still.
            if (c.slot >= 3) {
                EXPECT_NEAR(w.y, e.y + e.digy + 60, 1e-9);
            }
            if (c.slot == 3) {
                EXPECT_EQ(w.image_xscale, 2);
            }
        });
        EXPECT_EQ(glows, c.glows);
    }
}

// ---- slot 1: rays ---------------------------------------------------------------------------------

TEST_F(Demon, TheRaysComeInThreeVolleysOfThreeOrFiveWithTheirWaitsAndTheTrueFormAddsMines) {
    // The number of rays follows the difficulty, three up to 3 and five from 4 on, while the mines
    // follow the form alone: the head lays 21 at difficulty 2 as well as at 5. The slow rows check
    // that neither count depends on the number of steps.
    struct Case {
        double d, form, speed;
        int per_volley, mines;
    } cases[] = {{1, 0, 1, 3, 0}, {3, 0, 0.1, 3, 0}, {4, 0, 1, 5, 0}, {5, 1, 1, 5, 0}, {5, 2, 1, 5, 21},
                 {2, 2, 0.2, 3, 21}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "d " << c.d << " form " << c.form << " speed " << c.speed);
        enemy& e = fresh(c.d, false, 0, false);
        form(e, c.form);
        std::map<double, std::vector<Volley>> log;
        cast(e, 1, c.speed, &log);
        const std::vector<Volley>& rays = log[121];
        ASSERT_EQ(rays.size(), 3u);
        const double at[] = {-120, -150, -180};
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(rays[i].count, c.per_volley);
            // The log holds the clock before the step, so a volley due at -120 may be logged a
            // little above it. At speed 1 the range is -120 up to -118, and at 0.1 it is -120 up
            // to -118.9.
            EXPECT_GE(rays[i].clock, at[i]);
            EXPECT_LT(rays[i].clock, at[i] + 1 + c.speed);
        }
        // Waits and turns of one volley: A waits 10 and flies at 18, B-E fan out at 30.
        std::multiset<double> waits;
        // Gathers the waits of all three volleys together, so every wait in the pattern must turn
        // up exactly three times, once for each volley.
        for (ob_bu2* b : bullets_of(121)) waits.insert(b->atime2);
        const std::vector<double> want = c.per_volley == 3 ? std::vector<double>{2, 4, 10}
                                                           : std::vector<double>{2, 4, 6, 8, 10};
        for (double w : want) EXPECT_EQ(waits.count(w), 3u) << "wait " << w;
        for (ob_bu2* b : bullets_of(121)) {
            EXPECT_EQ(b->rsp, b->atime2 == 10 ? 18 : 30);
            EXPECT_GT(b->sp_cc_flag, 0);
        }
        const auto mines = bullets_of(124);
        EXPECT_EQ(static_cast<int>(mines.size()), c.mines);
        for (ob_bu2* m : mines) {
            EXPECT_EQ(m->atime, 90);
            EXPECT_EQ(m->rsp, 2);
            EXPECT_GE(m->atime2, -5);
            EXPECT_LE(m->atime2, 5);
        }
    }
}

TEST_F(Demon, AMineTurnsForItsLifeThenFiresARayAtTheHeroFromWhereItIs) {
    enemy& e = lord(3);
    form(e, 2);
    e.boss_pp = 1;
    e.boss_skill_time.set(1, -150);
    e.boss_skill_v.set(1, 1);
    e.boss_skill_v.set(3, -150);
    // One step at full speed takes the clock from -158.5 to -159.5, which rounds down to -160.
    // Starting between whole values makes the step cross just one of them, so just one mine can
    // appear.
    e.boss_skill_time.set(1, -158.5);
    big_boss_skill(e);   // the clock reaches -160's whole value: one mine
    auto mines = bullets_of(124);
    ASSERT_EQ(mines.size(), 1u);
    ob_bu2* m = mines[0];
    // The id outlives the mine while the pointer does not: when the mine goes off it is gone, and
    // only a lookup by id can tell that.
    const double id = m->id();
    e.boss_pp = -1;
    // With no skill running and every clock far away, the demon cannot start its own rays, so the
    // single ray counted below can only be the mine's.
    for (int s = 1; s <= 5; ++s) e.boss_skill_time.set(static_cast<std::size_t>(s), 100000);
    double x = 0, y = 0;
    for (int k = 0; k < 200 && eng::find<ob_bu2>(id); ++k) {
        // Noted before each step, so that after the loop these hold the last place where the mine
        // was still alive.
        x = m->x, y = m->y;
        g().step();
    }
    EXPECT_EQ(eng::find<ob_bu2>(id), nullptr);
    const auto rays = bullets_of(121);
    ASSERT_EQ(rays.size(), 1u);
    EXPECT_NEAR(rays[0]->x, x, 40);
    EXPECT_NEAR(rays[0]->y, y, 40);
}

// ---- slot 2: boomerangs -----------------------------------------------------------------------------

TEST_F(Demon, BoomerangsLeaveTwoPlusTwoDTimesAndTheTrueFormSpiralsDMoreEachTime) {
    struct Case {
        double d, form, speed;
    } cases[] = {{1, 0, 1}, {3, 0, 0.1}, {5, 1, 1}, {2, 2, 1}, {4, 2, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "d " << c.d << " form " << c.form);
        enemy& e = fresh(c.d, false, 0, false);
        form(e, c.form);
        std::map<double, std::vector<Volley>> log;
        cast(e, 2, c.speed, &log);
        const std::vector<Volley>& v = log[122];
        // At difficulty 3 that makes 2 + 6 = 8 throws. A throw is one step with new boomerangs in
        // it, so the head's several at once still count as one.
        ASSERT_EQ(v.size(), static_cast<std::size_t>(2 + 2 * c.d));
        // The head sends out 1 + d together: at difficulty 4 that is 5 in each of 10 throws, 50 in
        // all.
        const int each = c.form == 2 ? static_cast<int>(1 + c.d) : 1;
        for (std::size_t i = 0; i < v.size(); ++i) {
            EXPECT_EQ(v[i].count, each);
            EXPECT_LE(v[i].clock, -98);   // the clock the step started from
            // The window grows with the difficulty because there are more throws to fit in: at
            // difficulty 3 the last must start above -141, at difficulty 5 above -161.
            EXPECT_GT(v[i].clock, -110 - 10 * c.d - 1);
        }
        for (ob_bu2* b : bullets_of(122)) {
            EXPECT_EQ(b->atk_add, 20);
            EXPECT_GE(b->atime2, 50);
            EXPECT_LE(b->atime2, 90);
        }
    }
}

// ---- slot 3: pillars --------------------------------------------------------------------------------

TEST_F(Demon, TheFlamesRaiseTwoEdgePillarsAndDMoreAndTheTrueFormFiveBlueOnes) {
    for (double d : {1.0, 3.0, 5.0}) {
        for (double f : {0.0, 2.0}) {
            SCOPED_TRACE(::testing::Message() << "d " << d << " form " << f);
            enemy& e = fresh(d, false, 0, false);
            form(e, f);
            cast(e, 3);
            std::vector<ef_circle*> ps = circles_of(28);
            // Orders by colour first and from left to right within a colour. Nothing checked below
            // relies on this order, since the inner pillars' times are sorted again on their own.
            std::sort(ps.begin(), ps.end(), [](ef_circle* a, ef_circle* b) {
                return a->image_blend != b->image_blend ? a->image_blend > b->image_blend : a->x < b->x;
            });
            const int blue = f == 2 ? 5 : 0;
            ASSERT_EQ(static_cast<int>(ps.size()), 2 + static_cast<int>(d) + blue);
            int violet = 0;
            std::vector<double> inner;
            for (ef_circle* p : ps) {
                EXPECT_EQ(p->myid, e.id());
                EXPECT_EQ(p->image_xscale, 0.5);
                if (p->image_blend == eng::make_colour_rgb(247, 115, 255)) {
                    ++violet;
                    EXPECT_EQ(p->y, 1000);
                    // The two edge pillars are known by their places and have the shortest time:
                    // 30 - 4d, which is 10 at difficulty 5. Any other violet pillar goes to the
                    // list of inner ones, whose places are not checked, only their times.
                    if (p->x == 75 || p->x == 645) EXPECT_EQ(p->ptime, 30 - 4 * d);
                    else inner.push_back(p->ptime);
                } else {
                    EXPECT_EQ(p->image_blend, eng::make_colour_rgb(51, 167, 247));
                    EXPECT_EQ(p->y, 1030);
                    // Turns the place back into the pillar's number: blue ones stand 140 apart
                    // from x = 80, so a pillar at 360 is number 2. A result that is not whole
                    // means it stands off the grid. Its time then follows, 100 + 10 - 30 = 80 at
                    // difficulty 3.
                    const double i = (p->x - 80) / 140;
                    EXPECT_EQ(i, std::floor(i));
                    EXPECT_EQ(p->ptime, 100 + 5 * i - 10 * d);
                }
            }
            EXPECT_EQ(violet, 2 + static_cast<int>(d));
            std::sort(inner.begin(), inner.end());
            // The inner times climb by 10 from 40 - 4d: at difficulty 3 they are 28, 38 and 48.
            // They are compared after sorting because the pillars may stand in any order across
            // the floor.
            for (std::size_t i = 0; i < inner.size(); ++i) EXPECT_EQ(inner[i], 40 + 10.0 * i - 4 * d);
        }
    }
}

// ---- slot 4: the seal ----------------------------------------------------------------------------------

TEST_F(Demon, TheSealStopsTheHerosSetsForItsTimeCappedAt1800) {
    // Without set 32 the seal adds (450 + 150d) * (1 + 0.2 * ability) to the time still running,
    // up to 1800. Difficulty 3 with ability 2 gives 900 * 1.4 = 1260; difficulty 5 on top of 1000
    // would be 2200 and is cut to 1800. Set 32 brings 1200 down to 250, but not under a running
    // seal: the last row is 100 + 750 * 2 = 1600.
    struct Case {
        double d, ability, before;
        bool set32;
        double after;
    } cases[] = {
        {5, 0, 0, false, 1200},  {5, 0, 1000, false, 1800}, {5, 0, 0, true, 250}, {1, 0, 0, false, 600},
        {3, 2, 0, false, 1260},  {2, 5, 100, true, 1600},   // a running seal already stops set 32
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "d " << c.d << " ability " << c.ability << " set32 " << c.set32);
        enemy& e = fresh(c.d, false, 0, false);
        if (c.ability > 0) e.anima.set(15, -c.ability);
        player* p = hero();
        // Both pieces are put on, head and body, so that the hero wears the whole set.
        if (c.set32) {
            p->head_id = 32;
            p->body_id = 32;
        }
        p->limit_time = c.before;
        g().world().destroy_all<o_text>();
        cast(e, 4);
        EXPECT_NEAR(p->limit_time, c.after, 1e-9);
        int banners = 0;
        eng::with<o_text>([&](o_text& t) { banners += t.text == "能力封印" ? 1 : 0; });
        // The banner marks the start of a seal. When one was already running its time is only made
        // longer, and no new text appears.
        EXPECT_EQ(banners, c.before > 0 ? 0 : 1);
        EXPECT_TRUE(bullets_of(62).empty());
    }
}

TEST_F(Demon, TheTrueFormsSealAlsoThrowsARingOfFiveDCurlingBullets) {
    for (double d : {1.0, 4.0}) {
        SCOPED_TRACE(d);
        enemy& e = fresh(d, false, 0, false);
        form(e, 2);
        cast(e, 4);
        const auto ring = bullets_of(62);
        ASSERT_EQ(ring.size(), static_cast<std::size_t>(5 * d));
        std::set<double> dirs;
        // Rounded to three decimals so that tiny differences in the arithmetic do not count as
        // separate directions. The size check after the loop then proves that no two bullets of
        // the ring leave the same way.
        for (ob_bu2* b : ring) {
            dirs.insert(std::round(b->direction * 1000) / 1000);
            EXPECT_EQ(b->rsp, 8);
            EXPECT_EQ(b->atk_add, 5);
            EXPECT_EQ(b->image_xscale, 0.3);
            EXPECT_GT(b->sp_cc_flag, 0);
        }
        EXPECT_EQ(dirs.size(), ring.size());
        EXPECT_EQ(*dirs.begin(), 0);
    }
}

// ---- slot 5: the absorption ------------------------------------------------------------------------------

TEST_F(Demon, ItAbsorbsOncePerBarWithLevelsRisingAsBarsFallAndTheLastBarOffersEverything) {
    // The level is 1 + d less the bars left: at difficulty 3 it goes 1, 2, 3, 4 as the bars left
    // go from 3 to 0. Two of treasure 100 start the fight with one bar left, so the levels begin
    // at 3. The event form ignores this and takes two essences at level 6 every time.
    struct Case {
        double d;
        int treasures100;
        bool event;
        std::vector<double> levels;   // of each absorption, in order
        int per_absorption;
    } cases[] = {{3, 0, false, {1, 2, 3, 4}, 1}, {3, 2, false, {3, 4}, 1}, {1, 0, false, {1, 2}, 1},
                 {2, 0, true, {6, 6, 6, 6}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "d " << c.d << " t100 " << c.treasures100 << " event " << c.event);
        enemy& e = fresh(c.d, c.event, c.treasures100, false);
        ASSERT_EQ(e.big_boss_life + 1, static_cast<double>(c.levels.size()));
        std::vector<int> taken;
        for (std::size_t bar = 0; bar < c.levels.size(); ++bar) {
            SCOPED_TRACE(bar);
            if (bar > 0) {
                // The bar falls; the life loss arms the absorption.
                e.boss_pp = -1;
                // An emptied bar is the real trigger: between absorptions the slot 5 clock is
                // parked at 900000, and only the loss of a bar brings it down to 1. The running
                // game is stepped here because the loss is handled outside big_boss_skill().
                e.hp = 0;
                ASSERT_TRUE(g().step_until([&] { return e.boss_skill_time.num(5) <= 1; }, 10));
            }
            const bool last = bar + 1 == c.levels.size();
            // The bar's bullet time is the hero's; the absorption is timed at full speed.
            global.GAME_SPEED = 1;
            hero()->supertime = 0;
            e.boss_pp = 5;
            e.boss_skill_time.set(5, 0);
            e.boss_skill_v.set(1, 0);
            big_boss_skill(e);
            // The tokens: one per essence on offer, spread round the circle.
            std::vector<int> offer;
            // Read after the first call of the absorption, not before, because on the last bar and
            // in the event form the treasure essences are on offer too, whether or not the hero
            // owns them.
            for (int k = 0; k <= 16; ++k)
                if (e.anima.num(static_cast<std::size_t>(k)) > 0) offer.push_back(k);
            EXPECT_EQ(g().count<o_anima>(), static_cast<int>(offer.size()));
            if (last || c.event) {
                for (int k : {0, 1, 2, 3, 4, 13, 14, 15, 16}) {
                    // Not zero is all that can be asked: a treasure slot may still be on offer,
                    // above zero, or already absorbed on an earlier bar, below zero.
                    const double a = e.anima.num(static_cast<std::size_t>(k));
                    EXPECT_NE(a, 0) << "slot " << k;
                }
            } else {
                // The hero has none of the treasures behind the other slots in these rows, so
                // before the last bar only the eight fixed essences may have tokens.
                for (int k : offer) EXPECT_TRUE(k >= 5 && k <= 12) << "slot " << k;
            }
            EXPECT_EQ(e.mask_index, sprite_of("spr_mask3"));
            int steps = 1;
            for (; e.boss_pp == 5 && steps < 1000; ++steps) {
                // The short invulnerability is renewed on every step, so the lord cannot be hurt
                // at any point while it absorbs.
                EXPECT_EQ(e.boss_wudi, 5);
                big_boss_skill(e);
            }
            // At difficulty 3 the absorption lasts 250 units of the clock and one more call to
            // leave the state, 251 in all; at difficulty 1 it is 351. The call that made the
            // tokens is the first of them.
            EXPECT_EQ(steps, static_cast<int>(400 - 50 * c.d) + 1);
            EXPECT_EQ(e.boss_skill_time.num(5), 900000);
            EXPECT_EQ(e.mask_index, sprite_of("spr_mask"));
            int now = 0;
            for (int k = 0; k <= 16; ++k) {
                const double a = e.anima.num(static_cast<std::size_t>(k));
                if (a >= 0) continue;
                ++now;
                // Only slots not seen on an earlier bar are held against this bar's level, as an
                // essence keeps the level it was taken at.
                if (std::find(taken.begin(), taken.end(), k) == taken.end()) {
                    EXPECT_EQ(-a, c.levels[bar]) << "slot " << k;
                    taken.push_back(k);
                }
            }
            EXPECT_EQ(now, static_cast<int>(bar + 1) * c.per_absorption);
            quiet();
            e.gunnum = e.gunnum_max;
        }
    }
}

TEST_F(Demon, AShotTokenWinsTwentyClockStepsLaterEvenInTheLastTwenty) {
    // Left alone, the absorption ends at -(400 - 50d): -250 at difficulty 3 and -350 at 1. The
    // shots at -245 and -345 leave only five units, yet the token still gets its full twenty, so
    // the end has to wait for it.
    struct Case {
        double d, shot_at;
    } cases[] = {{3, -30}, {3, -245}, {1, -345}, {5, -100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "d " << c.d << " shot at " << c.shot_at);
        enemy& e = fresh(c.d, false, 0, false);
        e.boss_pp = 5;
        e.boss_skill_time.set(5, 0);
        e.boss_skill_v.set(1, 0);
        // Played out by the running game: the tokens grow and circle.
        while (e.boss_skill_time.num(5) > c.shot_at) g().step();
        // A token clear of the lord's body: over the body a shot meets the shielded lord first.
        o_anima* pick = nullptr;
        eng::with<o_anima>([&](o_anima& t) {
            // Passes over the token the demon has already picked by itself. Were that one shot,
            // the essence would be taken either way and the test could not tell whether the shot
            // decided it.
            if (t.index == e.boss_skill_v.num(6)) return;
            if (!pick || std::fabs(t.x - e.x) > std::fabs(pick->x - e.x)) pick = &t;
        });
        ASSERT_NE(pick, nullptr);
        ASSERT_EQ(pick->pp, 1);
        const int slot = static_cast<int>(pick->index);
        // The hero's own bullet meets it: the bullet is spent on the token.
        o_bu* shot = fire_bu(hero(), pick->x, pick->y + 20);
        // The bullet is made the hero's own and set live by hand, and check_col() is then called
        // directly, so that the hit happens at this clock value and not a step or more later.
        shot->myid = hero()->id();
        shot->pp = 1;
        const double shot_id = shot->id();
        check_col(*shot);
        EXPECT_EQ(eng::find<o_bu>(shot_id), nullptr);
        ASSERT_EQ(pick->pp, 3);
        int steps = 0;
        while (e.boss_pp == 5 && steps < 400) {
            g().step();
            ++steps;
        }
        EXPECT_NEAR(steps, 21, 1);
        // No bar has been lost yet, so the level is 1 + d - d = 1 at every difficulty.
        EXPECT_EQ(e.anima.num(static_cast<std::size_t>(slot)), -1);
        EXPECT_EQ(e.boss_skill_v.num(0), slot);
        EXPECT_NE(run()->bosstxt.find("|"), std::string::npos);
        g().step(30);
        EXPECT_EQ(g().count<o_anima>(), 0);
    }
}

TEST_F(Demon, TheOnceOnlyEssencesActAsTheyAreAbsorbed) {
    struct Case {
        int slot;
        double d, lives;   // level = 1 + d - lives
    } cases[] = {{6, 3, 1}, {7, 4, 2}, {8, 3, 1}, {8, 4, 1}, {8, 5, 0}, {1, 3, 1}, {1, 5, 0},
                 {4, 2, 1}, {4, 4, 1}, {4, 5, 0}, {16, 3, 1}};
    for (const Case& c : cases) {
        const double n = 1 + c.d - c.lives;
        SCOPED_TRACE(::testing::Message() << "slot " << c.slot << " level " << n);
        enemy& e = fresh(c.d, false, 0, false);
        e.big_boss_life = c.lives;
        // Everything is emptied and a single slot is offered, which takes chance out of the
        // choice. The 41 only has to be above zero for the slot to count as on offer.
        for (int k = 0; k <= 16; ++k) e.anima.set(static_cast<std::size_t>(k), 0);
        e.anima.set(static_cast<std::size_t>(c.slot), 41);
        // The buffs multiply what the lord had, so the old values must be kept before the
        // absorption changes them.
        const double hpmax = e.hpmax, reload = e.guntimesp, cap = e.gunnum_max;
        player* p = hero();
        const double jumps = p->p_jumpnum.num(3);
        e.gunnum = 10;
        // The last bar offers the treasure essences too: keep the one under test alone.
        for (int k : {0, 2, 3, 13, 14, 15}) e.anima.set(static_cast<std::size_t>(k), c.lives == 0 ? -1 : 0);
        if (c.slot != 1) e.anima.set(1, c.lives == 0 ? -1 : 0);
        if (c.slot != 4) e.anima.set(4, c.lives == 0 ? -1 : 0);
        if (c.slot != 16) e.anima.set(16, c.lives == 0 ? -1 : 0);
        cast(e, 5);
        ASSERT_EQ(e.anima.num(static_cast<std::size_t>(c.slot)), -n);
        switch (c.slot) {
            case 6:
                // Level 3 makes the life 1.75 times as large and fills it, and the run's own copy
                // of the maximum has to follow.
                EXPECT_NEAR(e.hpmax, hpmax * (1 + 0.25 * n), 1e-6);
                EXPECT_EQ(e.hp, e.hpmax);
                EXPECT_EQ(run()->bosshpmax, e.hpmax);
                break;
            case 7: EXPECT_NEAR(e.guntimesp, reload * (1 + 0.25 * n), 1e-9); break;
            case 8:
                // The factor is rounded down before it multiplies the pool: level 3 gives 1.75 and
                // so no growth at all, while levels 4 and 6 give 2 and 2.5, both doubling it. The
                // pool was set to 10 above, so the next check also shows that it is refilled.
                EXPECT_EQ(e.gunnum_max, cap * std::floor(1 + 0.25 * n));
                EXPECT_EQ(e.gunnum, e.gunnum_max);
                EXPECT_EQ(run()->gunnum_max, e.gunnum_max);
                break;
            case 1: {
                const auto orbs = circles_of(30);
                ASSERT_EQ(orbs.size(), static_cast<std::size_t>(n));
                for (ef_circle* o : orbs) {
                    EXPECT_EQ(o->sp_v.num(0), 180);
                    // The orbs share the full turn evenly: three stand 120 degrees apart, six
                    // stand 60.
                    EXPECT_NEAR(o->sp_v.num(1), 360 / n, 1e-9);
                    EXPECT_EQ(o->sp_v.num(2), 1);
                    EXPECT_EQ(o->size, 0.3);
                }
                break;
            }
            case 4: {
                const auto orbs = circles_of(30);
                // One orb for every two levels, rounded up: levels 2, 4 and 6 give 1, 2 and 3.
                // They sit farther out than those of slot 1, at 280 against 180, and carry the
                // opposite sign in sp_v 2.
                ASSERT_EQ(orbs.size(), static_cast<std::size_t>(std::ceil(n / 2)));
                for (ef_circle* o : orbs) {
                    EXPECT_EQ(o->sp_v.num(0), 280);
                    EXPECT_EQ(o->sp_v.num(2), -1);
                }
                std::multiset<double> rings;
                for (ef_circle* r : circles_of(29)) rings.insert(r->size);
                std::multiset<double> want{2};
                // Rings come on top of the first one as the level rises: level 2 has one, level 4
                // has two and level 6 has all three, each smaller than the last.
                if (n > 2) want.insert(1.75);
                if (n > 4) want.insert(1.5);
                EXPECT_EQ(rings, want);
                break;
            }
            case 16: EXPECT_EQ(p->p_jumpnum.num(3), jumps - n); break;
            default: break;
        }
    }
}

TEST_F(Demon, OnItsLastBarTheEventFormCastsOffItsBodyAndFightsOnAsAHead) {
    enemy& e = lord(2, true, 0, false);
    ASSERT_EQ(e.boss_skill_v.num(8), 1);
    ASSERT_EQ(e.big_boss_life, 3);
    // Skips straight to the last bar, since the form changes only in the absorption that belongs
    // to it.
    e.big_boss_life = 0;
    e.boss_pp = 5;
    e.boss_skill_time.set(5, 0);
    e.boss_skill_v.set(1, 0);
    const double cap = e.gunnum_max;
    for (int k = 0; k < 1000 && e.boss_pp == 5; ++k) big_boss_skill(e);
    // The head's measurements all follow from the height of its picture, so they are worked out
    // from the sprite and stay right if the art is changed.
    const double h = eng::sprite_get_height(sprite_of("bbs_10_head"));
    EXPECT_EQ(e.boss_skill_v.num(8), 2);
    EXPECT_EQ(e.gunnum_max, 2 * cap);
    EXPECT_EQ(e.gunnum, e.gunnum_max);
    EXPECT_EQ(run()->gunnum_max, e.gunnum_max);
    // The body is now only the head: mask, body height and aiming point must be rewritten
    // together, with the aiming point at half the new body height, or shots would still meet the
    // old shape.
    EXPECT_NEAR(e.mask_ys, 0.7 * h - 40, 1e-9);
    EXPECT_NEAR(e.image_yscale, e.mask_ys / 10, 1e-9);
    EXPECT_NEAR(e.heady, 0.7 * h - 100, 1e-9);
    EXPECT_NEAR(e.body, 0.7 * h - 40, 1e-9);
    EXPECT_NEAR(e.digy, -e.body / 2, 1e-9);
    EXPECT_NEAR(e.y, 540, 1);   // its glide starts again from there
    // The start of the glide has to move along with the lord; otherwise the next step of the curve
    // would pull it back to where it was before the change.
    EXPECT_EQ(e.safes.num(1), 540);
    // Two essences at the top level.
    int taken = 0;
    for (int k = 0; k <= 16; ++k) taken += e.anima.num(static_cast<std::size_t>(k)) == -6 ? 1 : 0;
    EXPECT_EQ(taken, 2);
    // Only the beginning is compared, since the text goes on after the name. The length is in
    // bytes, which suits these multi-byte characters because both sides are cut the same way.
    EXPECT_EQ(run()->bosstxt.substr(0, std::string("深渊恶魔").size()), "深渊恶魔");
}

// ---- exhaustion and the lost bars ------------------------------------------------------------------

TEST_F(Demon, ExhaustedItRefillsOverNineHundredLessSixtyDAndFasterWithTheDarkEssence) {
    struct Case {
        double d, dark;
    } cases[] = {{1, 0}, {5, 0}, {3, 2}, {4, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "d " << c.d << " dark " << c.dark);
        enemy& e = fresh(c.d, false, 0, false);
        if (c.dark > 0) e.anima.set(14, -c.dark);
        // An empty pool seen from state 0, where a skill has just ended, is what sends the demon
        // to rest.
        e.gunnum = 0;
        e.boss_pp = 0;
        big_boss_skill(e);
        ASSERT_EQ(e.boss_pp, 99);
        const double x = e.x, y = e.y;
        int steps = 0;
        for (; steps < 3000 && e.boss_pp == 99; ++steps) {
            big_boss_skill(e);
            EXPECT_LE(e.gunnum, e.gunnum_max + 1e-6);
            if (e.boss_pp == 99) {
                EXPECT_EQ(e.x, x);   // no glide while tired
                EXPECT_EQ(e.y, y);
            }
        }
        const double D = 900 - 60 * c.d;
        // Slot 3 keeps the plain refill for one unit of the clock, without the dark essence, which
        // speeds up the rest by a quarter a level. At difficulty 3 D is 720, and level 2 cuts that
        // to 720 / 1.5 = 480 steps; at difficulty 4 level 6 makes 660 into 264.
        EXPECT_NEAR(e.boss_skill_v.num(3), e.gunnum_max / D, 1e-9);
        EXPECT_NEAR(steps, D / (1 + 0.25 * c.dark), 2);
        EXPECT_EQ(e.boss_pp, -1);
    }
}

TEST_F(Demon, ALostBarArmsTheAbsorptionRefillsMpAndShieldsTheLord) {
    // The rows lose a bar in four situations: ready, resting, in the middle of a skill and during
    // an absorption. Only the last must not be armed again, or the running absorption would lose
    // its clock.
    struct Case {
        double state, clock, slot5;
        bool armed;
    } cases[] = {{-1, 0, 900000, true}, {99, 0, 500, true}, {2, -150, 900000, true}, {5, -50, -50, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "state " << c.state << " slot5 " << c.slot5);
        enemy& e = fresh(3, false, 0, true);
        e.boss_pp = c.state;
        e.boss_skill_v.set(1, c.state == -1 ? 0 : 1);
        if (c.state == 2) e.boss_skill_time.set(2, c.clock);
        e.boss_skill_time.set(5, c.slot5);
        e.gunnum = 5;
        const double lives = e.big_boss_life;
        auto open_rings = [] {
            int n = 0;
            // A ring with pp below 2 is still up; once it is closing it no longer counts, even
            // though the object is still there.
            eng::with<ef_ani>([&](ef_ani& a) { n += a.sprite_index == sprite_of("spr_r_lock") && a.pp < 2 ? 1 : 0; });
            return n;
        };
        if (c.state == 99) {
            c_ef_weak(e, -180, 0.4);   // the tired lord's red ring is up
            ASSERT_GE(open_rings(), 1);
        }
        int white_glows = 0;
        // Counted before the bar is lost, so that white glows already in the air are not taken for
        // the new one.
        eng::with<ef_glow>([&](ef_glow& w) { white_glows += w.image_blend == eng::c_white ? 1 : 0; });
        e.hp = 0;
        g().step();
        EXPECT_EQ(e.big_boss_life, lives - 1);
        if (c.state == 99) {
            // The loss comes before the fight step, so the refilled pool ends the rest in that same
            // step: the red ring closes and the white glow of a full pool shows.
            int glows = 0;
            eng::with<ef_glow>([&](ef_glow& w) { glows += w.image_blend == eng::c_white ? 1 : 0; });
            EXPECT_EQ(open_rings(), 0);
            EXPECT_GT(glows, white_glows);
        }
        if (c.armed) {
            // Armed at 1: the ready pass may already have counted it down in the same step.
            EXPECT_LE(e.boss_skill_time.num(5), 1);
            EXPECT_GE(e.boss_skill_time.num(5), 0);
        } else {
            // A running absorption goes on with its own clock.
            EXPECT_EQ(e.boss_pp, 5);
            EXPECT_LT(e.boss_skill_time.num(5), -50);
        }
        // Losing a bar changes no state by itself; a tired lord, refilled, is ready at once.
        EXPECT_EQ(e.boss_pp, c.state == 99 ? -1 : c.state);
        // The shield's invulnerability, except where the absorption keeps its own.
        if (c.state != 5) {
            // More than 100 tells the shield of a lost bar from the absorption's own
            // invulnerability, which is held at 5.
            EXPECT_GT(e.boss_wudi, 100);
        }
        // One point of slack, as the same step goes on to run the fight after the refill.
        EXPECT_GE(e.gunnum, e.gunnum_max - 1);
    }
}


// ---- the essences at the hero's side ---------------------------------------------------------------

TEST_F(Demon, HitsOnTheHeroFeedTheAttackEssenceAndThrowStarsThatComeBackButBreedNoStars) {
    // The last two rows are the exceptions for the star essence: a star, type 123, that hits the
    // hero makes no further stars, and neither does a bullet marked undestroy. Without the first
    // rule stars could go on making stars.
    struct Case {
        double attack, star, type, undestroy;
        bool stars;
    } cases[] = {{4, 0, 0, 0, false}, {0, 3, 0, 0, true}, {2, 5, 121, 0, true}, {0, 3, 123, 0, false},
                 {0, 3, 0, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "attack " << c.attack << " star " << c.star << " type " << c.type);
        enemy& e = fresh(3, false, 0, true);
        e.boss_pp = 99;   // tired: no fire of its own
        e.boss_skill_v.set(1, 1);
        e.gunnum = 0;
        e.anima.set(2, -c.attack);
        e.anima.set(12, -c.star);
        player* p = hero();
        int some = 0;
        double gained_most = 0;
        // Both essences act by chance, so one hit proves nothing. Thirty hits must show at least
        // one star or one gain where they are expected, and no star at all in the rows that forbid
        // them.
        for (int k = 0; k < 30; ++k) {
            g().world().destroy_all<ob_bu2>();
            set_v2s(2, 1e7);
            // Each hit leaves the hero protected for a while, so both protections are taken off or
            // the next bullet would pass without effect.
            p->wudi = 0;
            p->getimmune = 0;
            auto* b = eng::instance_create<ob_bu2>(p->x, p->y + p->digy);
            b->alarms[1] = -1;
            b->pp = 1;
            b->hit_flag = 1;
            b->rsp = 0;
            b->atk = 1;
            b->type = c.type;
            b->undestroy = c.undestroy;
            b->direction = 200;
            const double bx = b->x, by = b->y;
            const double atk_ob = e.atk_ob;
            g().step();
            ASSERT_LT(get_v2s(2), 1e7) << "the hero was not hurt";
            const double gained = e.atk_ob - atk_ob;
            // The gain of a hit is a whole number from 0 up to the essence's level, so a hit that
            // adds nothing is allowed.
            EXPECT_GE(gained, 0);
            EXPECT_LE(gained, c.attack);
            EXPECT_EQ(gained, std::floor(gained));
            gained_most = std::max(gained_most, gained);
            int stars = 0;
            for (ob_bu2* s : bullets_of(123)) {
                // In the row where the bullet is itself a star it would be found in this list, so
                // it is left out of the count.
                if (s == b) continue;
                ++stars;
                // A star starts 50 back along the bullet's path. For direction 200 that is about
                // 47 to the right and 17 up, as y grows downward and the sine therefore has the
                // other sign.
                EXPECT_NEAR(s->xstart, bx - eng::dcos(200) * 50, 1e-6);
                EXPECT_NEAR(s->ystart, by + eng::dsin(200) * 50, 1e-6);
                // Straight back from 200 is 20, and a star may leave up to 30 degrees to either
                // side. Adding 720 keeps the remainder from going negative, so the allowed range
                // lies at both ends of the circle, 0 to 30 and 330 to 360.
                const double back = std::fmod(s->direction - 20 + 720, 360.0);
                EXPECT_TRUE(back <= 30 || back >= 330) << s->direction;
                EXPECT_EQ(s->atime, 30);
                EXPECT_GT(s->sp_cc_flag, 0);
            }
            EXPECT_LE(stars, c.star);
            some += stars;
        }
        EXPECT_EQ(some > 0, c.stars);
        if (c.attack > 0) {
            EXPECT_GT(gained_most, 0);
        }
    }
}

TEST_F(Demon, AStarFliesOutSpeedingUpForThirtyStepsThenComesBack) {
    enemy& e = lord(2);
    e.boss_pp = 99;
    e.boss_skill_v.set(1, 1);
    e.gunnum = 0;
    auto* s = eng::instance_create<ob_bu2>(360, 700);
    s->type = 123;
    s->rsp = 5;
    s->atime = 30;
    s->direction = 90;
    s->sp_cc_flag = 2;
    s->pp = 1;
    double top = 0;
    // One step short of its 30, so the speed is read near its peak, before the turn.
    for (int k = 0; k < 29; ++k) g().step();
    top = s->rsp;
    EXPECT_GT(top, 5);
    EXPECT_LE(top, 15 + 0.2);
    const double far_y = s->y;
    EXPECT_LT(far_y, 700);
    for (int k = 0; k < 80 && s->alive(); ++k) g().step();
    ASSERT_TRUE(s->alive());
    // The star keeps its direction and comes back on a negative speed, which retraces the same
    // line. The limits leave a little over 15 for the last change of speed in either direction.
    EXPECT_LT(s->rsp, 0);
    EXPECT_GE(s->rsp, -15 - 0.4);
    EXPECT_GT(s->y, far_y);   // on its way back
}


// ---- the essences at the lord's side -----------------------------------------------------------------

TEST_F(Demon, TheHerosHitsMeetTheBlockDodgeAndOrbEssencesAtTheirChances) {
    // The bands are wide because the answers are random and 200 hits still scatter. Level 3 of the
    // blocking essence must fall around 0.3 and level 6 around 0.6. The last row is a control: the
    // strength essence must not answer any hit.
    struct Case {
        int slot;
        double n;
        double lo, hi;   // share of 200 hits that the essence answers
    } cases[] = {{11, 3, 0.2, 0.4}, {11, 6, 0.5, 0.7}, {0, 4, 0.1, 0.3}, {3, 2, 0.5, 0.85}, {5, 6, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "slot " << c.slot << " level " << c.n);
        enemy& e = fresh(3, false, 0, true);
        e.boss_pp = -1;
        e.anima.set(static_cast<std::size_t>(c.slot), -c.n);
        int answered = 0;
        double longest = 0;
        for (int k = 0; k < 200; ++k) {
            e.hp = e.hpmax;
            // Set below zero before each hit, so that a value of 0 or more afterwards can only
            // come from the dodge essence.
            e.wudi = -1;
            e.boss_wudi = 0;
            // The orbs of earlier hits are cleared so that the count below belongs to this hit
            // alone; one hit may give no more orbs than the essence has levels.
            g().world().destroy_all<o_jj>();
            set_v2s(3, 10);
            o_bu* b = fire_bu(nullptr, e.x, e.y + e.digy);
            b->pp = 1;
            const double id = b->id();
            check_col(*b);
            const bool hurt = e.hp < e.hpmax;
            switch (c.slot) {
                case 11:
                    // A blocked bullet is gone and does no harm.
                    if (!hurt) {
                        ++answered;
                        EXPECT_EQ(eng::find<o_bu>(id), nullptr);
                    }
                    break;
                case 0:
                    EXPECT_TRUE(hurt);
                    if (e.wudi >= 0) {
                        ++answered;
                        longest = std::max(longest, e.wudi);
                        EXPECT_EQ(e.wudi, std::floor(e.wudi));
                    }
                    break;
                case 3: {
                    EXPECT_TRUE(hurt);
                    const double orbs = get_jj_num(1);
                    EXPECT_LE(orbs, c.n);
                    answered += orbs > 0 ? 1 : 0;
                    break;
                }
                default:
                    EXPECT_TRUE(hurt);
                    break;
            }
        }
        EXPECT_GE(answered, c.lo * 200);
        EXPECT_LE(answered, c.hi * 200);
        if (c.slot == 0) {
            // The dodge lasts at most 25 steps a level, so 100 at level 4.
            EXPECT_LE(longest, 25 * c.n);
        }
    }
}


TEST_F(Demon, TheStrengthAndCritEssencesMakeEachOfItsBulletsHarderAsMadeAndLargerAsArmed) {
    enemy& e = lord(2);
    e.atk_ob = 0;   // the attack essence's gains would add to every bullet alike
    struct Made {
        double atk, size, armed_size;
    };
    // The demon's standard shot at the fire moment, and the same bullet a step later, armed.
    auto shot = [&](double strength, double crit) {
        e.anima.set(5, -strength);
        e.anima.set(10, -crit);
        g().world().destroy_all<ob_bu2>();
        lord_shot(e);
        ob_bu2* b = g().first<ob_bu2>();
        EXPECT_NE(b, nullptr);
        if (!b) return Made{};
        // Harm and size are noted before the step, because the harm is settled when the bullet is
        // made while the size grows only when it is armed a step later.
        const double id = b->id(), atk = b->atk, size = b->image_xscale;
        g().step();
        ob_bu2* armed = eng::find<ob_bu2>(id);
        EXPECT_NE(armed, nullptr);
        if (!armed) return Made{};
        EXPECT_EQ(armed->image_xscale, armed->image_yscale);
        return Made{atk, size, armed->image_xscale};
    };
    const Made plain = shot(0, 0);
    ASSERT_GT(plain.atk, 0);
    for (double n : {1.0, 2.0, 6.0}) {
        SCOPED_TRACE(n);
        const Made m = shot(n, n);
        // The added part is rounded down on its own and then added: a plain 30 at level 1 becomes
        // 30 + 7 = 37.
        EXPECT_EQ(m.atk, plain.atk + std::floor(plain.atk * 0.25 * n)) << "a quarter harder a level";
        EXPECT_EQ(m.size, plain.size) << "made at its own size";
        EXPECT_NEAR(m.armed_size, plain.armed_size + 0.1 * n, 1e-9) << "a tenth larger a level once armed";
    }
}

TEST_F(Demon, ThePerceptionEssenceLiftsTheHerosBulletTimeTowardFullSpeed) {
    enemy& e = lord(2);
    player* p = hero();
    // Measures the game speed that the hero's bullet time sets at one level of the essence. The
    // speed and supertime are reset before and after, so that one reading does not shape the next
    // or slow down the rest of the test.
    auto slowed = [&](double n) {
        e.anima.set(9, -n);
        p->supertime = 0;
        global.GAME_SPEED = 1;
        s_do_supertime(*p);
        const double s = global.GAME_SPEED;
        global.GAME_SPEED = 1;
        p->supertime = 0;
        return s;
    };
    const double base = slowed(0);
    ASSERT_LT(base, 1);
    for (double n : {1.0, 3.0, 6.0, 40.0}) {
        SCOPED_TRACE(n);
        // Each level adds a fifth of the slowed speed, 1.6 times it at level 3, and never takes it
        // above full speed. Level 40 is there only to reach that limit.
        EXPECT_NEAR(slowed(n), std::min(base * (1 + 0.2 * n), 1.0), 1e-9);
    }
}


TEST_F(Demon, TheEnduranceRingsAndOrbsStopTheHerosBulletsAndABurstRingComesBack) {
    enemy& e = fresh(4, false, 0, false);
    e.big_boss_life = 1;   // level 4: two orbs, rings of 2 and 1.75
    for (int k = 0; k <= 16; ++k) e.anima.set(static_cast<std::size_t>(k), k == 4 ? 30 : 0);
    cast(e, 5);
    ASSERT_EQ(e.anima.num(4), -4);
    e.boss_pp = 99;   // tired, so it holds still and keeps its fire
    e.boss_skill_v.set(1, 1);
    e.gunnum = 0;
    g().step(40);   // the rings and orbs grow into place
    ASSERT_EQ(circles_of(29).size(), 2u);
    ASSERT_EQ(circles_of(30).size(), 2u);
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("demon_endurance.png")));
    // The distance is taken from the middle of the body, y + digy, and not from the lord's own
    // point, because that is what the orbs circle.
    for (ef_circle* o : circles_of(30)) {
        EXPECT_NEAR(std::hypot(o->x - e.x, o->y - (e.y + e.digy)), 280, 1);
    }
    // A shot from the side meets the outer ring before the body: the ring bursts, the lord
    // is unhurt, and the ring comes back 600 steps later.
    const double hp = e.hp;
    // Fired from 420 to the side, outside the orbs' circle of 280 and a little below the middle,
    // and sent left towards the lord.
    o_bu* side = fire_bu(hero(), e.x + 420, e.y + e.digy + 30);
    side->direction = 180;
    side->myid = hero()->id();
    const double side_id = side->id();
    for (int k = 0; k < 40 && eng::find<o_bu>(side_id); ++k) g().step();
    EXPECT_EQ(eng::find<o_bu>(side_id), nullptr);
    EXPECT_EQ(e.hp, hp);
    ef_circle* ring = nullptr;
    for (ef_circle* r : circles_of(29))
        if (r->pp >= 1) ring = r;
    ASSERT_NE(ring, nullptr);
    // The ring's wait runs on the game's clock, which the hero's bullet time slows. Both are put
    // back before each step, so that 600 units take 600 steps.
    auto full_speed_step = [&] {
        global.GAME_SPEED = 1;
        hero()->supertime = 0;
        g().step();
    };
    // A burst ring passes through state 1 before it is gone in state 2; the long wait is counted
    // only from there.
    for (int k = 0; k < 30 && ring->pp == 1; ++k) full_speed_step();
    ASSERT_EQ(ring->pp, 2);
    int down = 0;
    for (; down < 700 && ring->pp == 2; ++down) full_speed_step();
    EXPECT_NEAR(down, 600, 2);
    // State 0 is a ring starting over, so it will grow and guard again.
    EXPECT_EQ(ring->pp, 0);
    // A shot into a guard orb is stopped.
    ef_circle* orb = circles_of(30)[0];
    o_bu* c = fire_bu(hero(), orb->x, orb->y);
    c->myid = hero()->id();
    c->pp = 1;
    const double cid = c->id();
    g().step();
    EXPECT_EQ(eng::find<o_bu>(cid), nullptr);
}


TEST_F(Demon, AnAbsorptionWithNothingLeftOnOfferOrAStalePickEndsSoundly) {
    // The first two picks lie outside the slots 0 to 16, with nothing left to take. The 7 is a
    // real slot whose essence is already absorbed, and -3 is no slot at all; in these two rows
    // slot 9 is still on offer.
    struct Case {
        double pick;
        bool any_left;
    } cases[] = {{-1, false}, {40, false}, {7, true}, {-3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pick " << c.pick << " left " << c.any_left);
        enemy& e = fresh(2, false, 0, false);
        for (int k = 0; k <= 16; ++k) e.anima.set(static_cast<std::size_t>(k), -1);
        if (c.any_left) e.anima.set(9, 45);
        e.big_boss_life = 1;   // level 2
        e.boss_pp = 5;
        e.boss_skill_time.set(5, 0);
        e.boss_skill_v.set(1, 0);
        big_boss_skill(e);
        EXPECT_EQ(g().count<o_anima>(), c.any_left ? 1 : 0);
        // A pick from elsewhere (a restored fight) that names no essence on offer.
        e.boss_skill_v.set(6, c.pick);
        for (int k = 0; k < 1000 && e.boss_pp == 5; ++k) big_boss_skill(e);
        EXPECT_EQ(e.boss_pp, 0);
        // With a pick that cannot be used, the one essence still on offer is taken instead, at
        // level 1 + 2 - 1 = 2. With none left nothing is absorbed, slot 9 keeps its old -1, and
        // the state still ends.
        EXPECT_EQ(e.anima.num(9), c.any_left ? -2 : -1);
        EXPECT_EQ(e.mask_index, sprite_of("spr_mask"));
    }
}

}  // namespace
}  // namespace game::testing
