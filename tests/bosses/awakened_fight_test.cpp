// Awakenings given to a trait boss in a running duel, acting through the game's own hooks:
// its frame, its bullets, the hero's hits, its death and its revive. A picture of an
// awakened boss is kept beside the build.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/boss_awakenings.h"
#include "effects/ef_num.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "growth/rebirth.h"
#include "objects/ef_circle.h"
#include "objects/o_bu.h"
#include "objects/ob_bu2.h"
#include "tests/enemies/enemy_fixture.h"
#include "tests/support/shots.h"

using namespace game;
using game::testing::EnemyTest;

namespace {

// Plays awakened bosses in a running duel and watches the results from outside, through object
// fields, drawn text and live instances. In the table test, fight() starts one run, then
// awakened() brings on a new boss for each case, act sets off the situation and the game is
// stepped until done holds. The second test follows a single boss from its awakening to its death,
// so its later steps depend on the state left by the earlier ones.
class AwakenedFight : public EnemyTest {
public:
    using EnemyTest::hero;

protected:
    // A trait boss of floor 5 at its post, fighting, its own trait `trait` awakened by a revive's
    // giving; the hero can take a lot.
    void fight() {
        start_run(0);
        // A failed ASSERT leaves only this helper; the test that called it carries on.
        ASSERT_TRUE(g().step_until([&] { return hero()->pp == 1; }, 200));
    }
    // The trait goes into slot 1 of bossline before next_foe(4), because the foe takes its trait
    // from there as it is made. Old bullets are removed first so that a check on live bullets sees
    // only those of this boss.
    enemy& awakened(double trait) {
        g().world().destroy_all<ob_bu2>();
        run()->bossline.set(1, trait);
        enemy& e = next_foe(4);
        until_fighting(e);
        set_v2s(2, 100000);
        EXPECT_EQ(e.boss, trait);
        EXPECT_EQ(awake_boss_give(e), trait);
        return e;
    }
};

// Both functions take the fixture and the boss as arguments because the table is built before any
// boss exists.
struct Live {
    double trait;
    const char* what;
    std::function<void(AwakenedFight&, enemy&)> act;
    std::function<bool(AwakenedFight&, enemy&)> done;   // stepped until true
};

TEST_F(AwakenedFight, GainedAwakeningsActThroughTheDuelsOwnHooks) {
    const Live cases[] = {
        {47, "every fight frame seals the hero's sets a little more", [](AwakenedFight&, enemy&) {},
         [](AwakenedFight& t, enemy&) { return t.hero()->limit_time >= 100; }},
        {45, "its armed bullets ignore bullet time", [](AwakenedFight&, enemy& e) { e.guntime = 10; },
         [](AwakenedFight&, enemy&) {
             // One bullet that is both armed (pp 1) and marked highsp is enough, whatever the
             // others are.
             bool armed_fast = false;
             eng::with<ob_bu2>([&](ob_bu2& b) { armed_fast = armed_fast || (b.pp == 1 && b.highsp == 1); });
             return armed_fast;
         }},
        {50, "a hit on the hero stacks the life loss", [](AwakenedFight&, enemy&) { q_phit(kHeroObject, 1); },
         [](AwakenedFight& t, enemy&) { return t.hero()->life_lost >= 1; }},
        {10, "once it fires it keeps the bar nearly full", [](AwakenedFight&, enemy& e) {
             // From 50 rounds, the case ends once at least three are spent.
             e.gunnum = 50;
             e.guntime = 10;
         },
         [](AwakenedFight&, enemy& e) { return e.gunnum <= 47; }},
        {2, "brought to 0 HP it stands up again at full HP", [](AwakenedFight&, enemy& e) {
             // The HP is set to 0 and the reduction called by hand, so the case needs no hero
             // bullet to land.
             e.hp = 0;
             sp_enemy_hp_reduce(e);
         },
         [](AwakenedFight&, enemy& e) { return e.reborn_time == 0 && e.hp == e.hpmax; }},
        {38, "its death takes a tenth of the bought attack", [](AwakenedFight& t, enemy& e) {
             // A tenth of 50 is 5, so 45 must remain. RBTIMES is set to 0 so that no revive stands
             // in the way of the death.
             t.hero()->p_patk.set(4, 50);
             e.RBTIMES = 0;
             e.hp = 0;
             sp_enemy_hp_reduce(e);
         },
         [](AwakenedFight& t, enemy& e) { return e.die_drop == 1 && t.hero()->p_patk.num(4) == 45; }},
    };
    // One run serves all the cases: awakened() renews the boss and the hero's HP, but other
    // changes to the hero stay.
    fight();
    for (const Live& c : cases) {
        SCOPED_TRACE(c.what);
        enemy& e = awakened(c.trait);
        c.act(*this, e);
        EXPECT_TRUE(g().step_until([&] { return c.done(*this, e); }, 400));
        if (c.trait == 2) {
            EXPECT_EQ(e.die, 0) << "the revive stops the death";
        }
    }
}

TEST_F(AwakenedFight, AnAwakenedBossShowsItsNameLineFlyingNameAndGuardOrbs) {
    start_run(0);
    ASSERT_TRUE(g().step_until([&] { return hero()->pp == 1; }, 200));
    run()->bossline.set(1, 12);
    enemy& e = next_foe(4);
    until_fighting(e);
    set_v2s(2, 100000);
    // The second trait is set on the boss itself, before the givings: the first gives 12, the next
    // 32.
    e.boss2 = 32;
    const std::string before = run()->bosstxt;
    EXPECT_EQ(awake_boss_give(e), 12);
    EXPECT_EQ(awake_boss_give(e), 32);
    // Each giving puts its name at the front with its slot number, counted from 0, so the newest
    // stands first and the earlier text last.
    EXPECT_EQ(run()->bosstxt, "1超级保护*0开场免疫*" + before);
    g().step(110);

    int orbs = 0;
    eng::with<ef_circle>([&](ef_circle& c) {
        if (c.type != 30) return;
        ++orbs;
        EXPECT_NEAR(std::hypot(c.x - e.x, c.y - (e.y + e.digy)), 130, 1) << "they circle its body";
    });
    EXPECT_EQ(orbs, 3);
    bool drew_line = false, drew_card = false;
    // The panel line holds the name followed by a star among other text, while the card is the
    // name alone, so one needs a search and the other an exact match.
    for (const std::string& t : g().texts()) {
        drew_line = drew_line || t.find("超级保护*") != std::string::npos;
        drew_card = drew_card || t == "超级保护";
    }
    EXPECT_TRUE(drew_line) << "the boss panel shows the awakened name line";
    EXPECT_TRUE(drew_card) << "the flying name card is up";
    eng::Image shot = g().shot_frame();
    EXPECT_TRUE(eng::image_save_png(shot, shot_path("awakened_boss.png")));

    // A guard orb stops a hero bullet that flies into it.
    ef_circle* orb = nullptr;
    eng::with<ef_circle>([&](ef_circle& c) {
        if (c.type == 30 && !orb) orb = &c;
    });
    ASSERT_NE(orb, nullptr);
    set_v2s(3, 10);
    // The bullet starts on the orb's own position, so they already overlap when the next step
    // runs.
    o_bu* b = fire_bu(hero(), orb->x, orb->y);
    b->direction = 0;
    // The id is taken before the step, since the pointer must not be used once the bullet may be
    // destroyed.
    const double bid = b->id();
    g().step();
    EXPECT_EQ(eng::find<o_bu>(bid), nullptr);
    // Awakening 12 started the boss with 20 immune hits; a bullet that got through would have used
    // one.
    EXPECT_EQ(e.immune_time, 20) << "the bullet never reached the boss";

    // A long line of awakenings shrinks to keep clear of the heart on the panel.
    for (int k = 0; k < 6; ++k) awake_boss_give(e);
    g().step();
    bool found = false;
    for (const eng::DrawCall& c : g().drawn()) {
        if (c.kind != eng::DrawKind::text || c.text != run()->bosstxt) continue;
        found = true;
        // string_width measures in the current font, so the font of the recorded call has to be
        // set first.
        eng::draw_set_font(c.font);
        // The scaled right edge may reach x = 520, with one pixel of slack.
        EXPECT_LE(c.x + eng::string_width(c.text) * c.xscale, 90 + 430 + 1);
        EXPECT_LT(c.xscale, 0.6);
    }
    EXPECT_TRUE(found);

    // The orbs go with their boss.
    e.RBTIMES = 0;
    e.hp = 0;
    g().step(5);
    orbs = 0;
    // Other kinds of ef_circle may be alive, so only type 30 is counted.
    eng::with<ef_circle>([&](ef_circle& c) { orbs += c.type == 30 ? 1 : 0; });
    EXPECT_EQ(orbs, 0);
}

}  // namespace
