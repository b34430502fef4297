// Element elves and the constellation pet in the duel: what summoning gives each kind, what the
// elves do until their uses run out, and how the pet hovers, fires its volleys and works its
// attack and debuff slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "companions/elves.h"
#include "companions/jj_elves.h"
#include "core/digit_string.h"
#include "core/global.h"
#include "core/run_values.h"
#include "engine/gfx/draw.h"
#include "equipment/elf_items.h"
#include "equipment/items.h"
#include "objects/ef_circle.h"
#include "objects/o_bu.h"
#include "objects/obj_heart.h"
#include "skills/ef_blackhole.h"
#include "tests/companions/companion_fixture.h"

namespace game::testing {
namespace {

// Drives elves and the pet through real steps and checks what they leave on the hero, the enemy
// and the stage. Both are o_jj objects told apart by type, 7 for an elf and 8 for the pet. For an
// elf, ptime is the number of uses left and ptime2 the wait before its next action, so most tests
// summon one, set ptime2, step the duel and compare ptime with the effect. The pet works from
// skill slots and a queue of homing shots instead, and its tests fill those by hand before
// stepping.
class Elves : public CompanionRange {
protected:
    void SetUp() override {
        CompanionRange::SetUp();
        // The first number is the current energy and the second its maximum, so tests start empty
        // with room for 100.
        run().hero_energy = eng::GArray{0, 100, 0, 0};
    }
    // An elf of kind `id` already grown in and waiting `delay` steps before its action.
    o_jj& elf(double id, double delay = -1) {
        // The kind is looked up on stage after the summon, so the helper is meant for a kind that
        // has no other elf there; with several, the last one visited is returned.
        elf_summon(id);
        o_jj* made = nullptr;
        eng::with<o_jj>([&](o_jj& j) {
            if (j.type == 7 && j.elf_type == id) made = &j;
        });
        EXPECT_NE(made, nullptr);
        made->spp = 0;
        made->alarms[9] = -1;   // no life bonus unless a test asks for it
        // The step below runs the elf once. Its wait is kept from before that step and put back
        // afterwards, so the case starts with the full delay.
        const double first_delay = made->ptime2;
        g().step(1);            // out of its launch glide
        made->x = 300;
        made->y = 700;
        // A negative argument means keep the wait the summon gave. A test that wants the action on
        // the very next step therefore sets ptime2 to -1 itself after this call.
        made->ptime2 = delay >= 0 ? delay : first_delay;
        return *made;
    }
    std::vector<o_jj*> elves_of(double id) {
        std::vector<o_jj*> out;
        eng::with<o_jj>([&](o_jj& j) {
            if (j.type == 7 && j.elf_type == id) out.push_back(&j);
        });
        return out;
    }
    // The hero's attack the elves read (the hero's own recompute keeps it).
    double A() { return get_v2s(3); }
    // Shots made this step, by attack.
    std::vector<double> step_shots() {
        // The newest id is taken before the step, so shots already in flight are left out and only
        // those born in this step are reported.
        const double before = last_id();
        g().step(1);
        std::vector<double> atk;
        for (o_bu* b : shots_after(before)) atk.push_back(b->atk);
        return atk;
    }
    void hold(const std::string& elves) { run().elf = elves; }
};

TEST_F(Elves, SummoningGivesEachKindItsUsesDelaySizeAndTint) {
    // Waits are given as a range because some kinds draw theirs at random; equal ends mean a fixed
    // value. Colour, black and white kinds come in sizes 0.5, 0.8 and 1.5, function elves in 1 and
    // 2.
    struct Case {
        double id, uses, delay_lo, delay_hi, size;
    } cases[] = {
        {1, 5, 0, 0, 0.5},       {11, 10, 0, 0, 0.8},    {21, 15, 0, 0, 1.5},
        {2, 110, 10, 70, 0.5},   {13, 110, 10, 70, 0.8}, {24, 110, 100, 160, 1.5},
        {5, 2, 0, 0, 0.5},       {25, 6, 0, 0, 1.5},     {6, 2, 0, 0, 0.5},
        {16, 80, 0, 0, 0.8},     {26, 120, 0, 0, 1.5},   {7, 4, 0, 0, 0.5},
        {27, 6, 0, 0, 1.5},      {30, 10, 0, 0, 1},      {40, 20, 0, 0, 2},
        {31, 110, 30, 60, 1},    {42, 10, 30, 60, 2},    {33, 3, 30, 60, 1},
        {43, 10, 30, 60, 2},     {34, 2, 0, 0, 1},       {44, 3, 0, 0, 2},
        {45, 3, 30, 60, 2},      {36, 110, 30, 60, 1},   {47, 5, 30, 60, 2},
        {38, 2, 30, 60, 1},      {49, 2, 30, 60, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.id);
        EXPECT_NE(elf_summon(c.id), 0);
        std::vector<o_jj*> e = elves_of(c.id);
        ASSERT_EQ(e.size(), 1u);
        const o_jj& j = *e[0];
        EXPECT_EQ(j.ptime, c.uses);
        EXPECT_GE(j.ptime2, c.delay_lo);
        EXPECT_LE(j.ptime2, c.delay_hi);
        EXPECT_EQ(j.ptime2, std::floor(j.ptime2));
        EXPECT_DOUBLE_EQ(j.size, c.size);
        EXPECT_DOUBLE_EQ(j.image_alpha, 0.8);
        EXPECT_EQ(j.image_blend, elf_color(c.id));
        EXPECT_GE(j.spp, 5);
        EXPECT_LT(j.spp, 20);
        EXPECT_NEAR(j.x, hero().x, 1e-9);
        EXPECT_NEAR(j.y, hero().y + hero().digy, 1e-9);
        eng::world().destroy_all<o_jj>();
    }
}

TEST(ElfColours, EachKindWearsItsFamilyColourAFifthTowardWhite) {
    // Moving a channel a fifth of the way to 255 turns 20 into 20 + 235 / 5 = 67 and leaves 255 as
    // it is, so no channel can fall below 51.
    struct Case {
        double id;
        int r, g, b;
    } cases[] = {
        {1, 67, 215, 115},   {11, 67, 215, 115},  {22, 91, 184, 248},  {3, 239, 239, 52},
        {14, 248, 143, 255}, {25, 255, 127, 123}, {6, 102, 102, 102},  {27, 204, 204, 204},
        {30, 79, 199, 182},  {41, 153, 227, 83},  {32, 165, 211, 150}, {43, 158, 179, 185},
        {34, 170, 163, 251}, {45, 243, 191, 153}, {36, 161, 171, 119}, {47, 173, 155, 185},
        {38, 247, 183, 87},  {49, 251, 135, 188},
    };
    for (const Case& c : cases) EXPECT_EQ(elf_color(c.id), eng::make_colour_rgb(c.r, c.g, c.b)) << "kind " << c.id;
    for (double id : {0.0, 8.0, 10.0, 18.0, 20.0, 28.0, 29.0, 50.0, -1.0, 1.5})
        EXPECT_EQ(elf_color(id), -1) << "no kind " << id;
}

TEST_F(Elves, NumbersThatAreNoKindLeaveNothingOnStage) {
    // The list holds gaps between families, negative numbers, a fraction and a number far past the
    // end of the holdings string. What counts is that the stage is empty after a step.
    for (double id : {0.0, -3.0, 8.0, 10.0, 18.0, 28.0, 29.0, 50.0, 61.0, 2.5, 1e9}) {
        SCOPED_TRACE(::testing::Message() << "id " << id);
        elf_summon(id);
        g().step(1);
        EXPECT_EQ(g().count<o_jj>(), 0);
    }
    // An elf starts from the hero's position, so this has to come last: without a hero even a
    // valid kind gives 0 and makes nothing.
    eng::instance_destroy(hero());
    EXPECT_EQ(elf_summon(1), 0) << "no hero, no elf";
    EXPECT_EQ(g().count<o_jj>(), 0);
}

TEST_F(Elves, RepeatedCastsAgainstOneOpponentBringBackOnlyTheRepeatableKinds) {
    // Place 43 of item_sp decides this: at 2 the one-time kinds are refused with 0, and at 1 they
    // come as usual. The refused ids cover both merged sizes of function elves as well as colours.
    hero().item_sp.set(43, 2);
    for (double id : {2.0, 13.0, 31.0, 46.0, 37.0, 49.0}) EXPECT_EQ(elf_summon(id), 0) << id;
    EXPECT_EQ(g().count<o_jj>(), 0);
    for (double id : {1.0, 26.0, 32.0}) EXPECT_NE(elf_summon(id), 0) << id;
    EXPECT_EQ(g().count<o_jj>(), 3);
    hero().item_sp.set(43, 1);
    EXPECT_NE(elf_summon(3), 0) << "the first cast brings them all back";
}

TEST_F(Elves, EachLargeWhiteElfLendsAnImmunityUpToTen) {
    // Starting at 8, three elves would make 11; the expected 10 shows the cap and not just the
    // addition.
    hero().getimmune = 8;
    for (int i = 0; i < 3; ++i) elf_summon(27);
    EXPECT_EQ(hero().getimmune, 10);
}

TEST_F(Elves, ThePassBringsOnStageWhatIsHeldLessWhatIsStillThereWithUses) {
    std::string held(61, '0');
    held = set_str_i(held, 3, 1);    // three small green
    held = set_str_i(held, 2, 12);   // two medium blue
    held = set_str_i(held, 9, 26);   // nine large black
    hold(held);
    o_jj& waiting = elf(12, 60);     // one medium blue still waiting for its action
    o_jj& faded = elf(1);
    faded.ptime = 0;                  // a fading green no longer counts
    elf_ini();
    // Green: three are held and the one on stage has no uses left, so three new ones join it and
    // four are present. Blue: two are held and one still has uses, so only one is added. Black:
    // none is on stage, so all nine come.
    EXPECT_EQ(elves_of(1).size(), 1u + 3u);
    EXPECT_EQ(elves_of(12).size(), 2u);
    EXPECT_EQ(elves_of(26).size(), 9u);
    (void)waiting;
    // A pass with everything on stage brings nothing more.
    const int before = g().count<o_jj>();
    // Running the pass again must change nothing, since the held counts are now matched by elves
    // with uses left.
    elf_ini();
    EXPECT_EQ(g().count<o_jj>(), before);
}

TEST_F(Elves, ASmallGreenElfShootsFiveTimesThenVanishes) {
    o_jj& e = elf(1);
    const double id = e.id();
    std::vector<long long> at;
    // Five shots at most 122 frames apart fit well within 800 steps, with time left for the elf to
    // fade; the limit only ends the loop if it never does.
    for (int i = 0; i < 800 && alive(id); ++i) {
        for (double atk : step_shots()) {
            EXPECT_EQ(atk, std::floor(A() / 4)) << "a quarter of the hero's attack";
            at.push_back(g().frames());
        }
    }
    EXPECT_FALSE(alive(id));
    ASSERT_EQ(at.size(), 5u);
    for (std::size_t k = 1; k < at.size(); ++k) {
        EXPECT_GE(at[k] - at[k - 1], 100);
        EXPECT_LE(at[k] - at[k - 1], 122);
    }
}

TEST_F(Elves, TheHerosSummonTimeGrowsAnElfsUses) {
    // The value acts as a percentage: 5 uses and 40 % more make 7. The elf is summoned directly
    // because the elf() helper switches off alarm 9, which brings this bonus, and the steps give
    // that alarm time to run.
    hero().p_jj_time = 40;
    elf_summon(1);
    o_jj& e = *elves_of(1)[0];
    g().step(2);
    EXPECT_EQ(e.ptime, 7);
}

TEST_F(Elves, GiftElvesGiveOnceAndVanish) {
    // Slot 4 is the ammunition and slot 5 the coins. The blue gifts read as differences: 5 to 15
    // is 10 more, 5 to 35 or 65 is 30 to 60 more, and 1 to 101 or 301 is 100 to 300 more.
    struct Case {
        double id, ammo_before, ammo_after_lo, ammo_after_hi, coins_lo, coins_hi;
    } cases[] = {
        {2, 5, 15, 15, 0, 0},
        {2, 0, 0, 0, 0, 0},          // a gun that holds none gets none
        {12, 5, 35, 65, 0, 0},
        {22, 1, 101, 301, 0, 0},
        {3, 5, 5, 5, 2, 2},
        {13, 5, 5, 5, 8, 11},
        {23, 5, 5, 5, 30, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.id << " ammunition " << c.ammo_before);
        set_v2s(4, c.ammo_before);
        // Coins are cleared in each case so that the bounds measure this gift alone.
        set_v2s(5, 0);
        o_jj& e = elf(c.id, 0);
        const double id = e.id();
        g().step(2);
        EXPECT_GE(get_v2s(4), c.ammo_after_lo);
        EXPECT_LE(get_v2s(4), c.ammo_after_hi);
        EXPECT_GE(get_v2s(5), c.coins_lo);
        EXPECT_LE(get_v2s(5), c.coins_hi);
        EXPECT_LE(e.ptime, 0);
        ASSERT_TRUE(g().step_until([&] { return !alive(id); }, 100));
    }
}

TEST_F(Elves, PurpleElvesFillTheEnergyOnlyUpToItsMaximum) {
    // Only 5 is missing to the maximum, so a gift that is not capped would show at once.
    run().hero_energy = eng::GArray{95, 100, 0, 0};
    o_jj& e = elf(24, 0);
    const double id = e.id();
    g().step(2);
    EXPECT_LE(e.ptime, 0) << "one gift, then it fades";
    for (int i = 0; i < 120; ++i) {
        g().step(1);
        // Checked after each step, since an overshoot that is pulled back later would not show in
        // the final value.
        EXPECT_LE(run().hero_energy.num(0), 100);
    }
    EXPECT_FALSE(alive(id));
}

// The strong shot comes after 20, 40 and 60 uses have been spent, so the first shot is an ordinary
// one. It carries ten times the hero's attack against half for the others. Going on to shot 62
// shows that the elf drops back to ordinary shots, and the 18 uses left confirm one use per shot.
TEST_F(Elves, TheMediumBlackElfsTwentyFirstShotAndEveryTwentiethAfterAreBig) {
    o_jj& e = elf(16);
    std::vector<double> atks;
    for (int i = 0; i < 1200 && atks.size() < 62; ++i)
        for (double atk : step_shots()) atks.push_back(atk);
    ASSERT_GE(atks.size(), 62u);
    for (std::size_t n = 1; n <= 62; ++n) {
        const bool big = n == 21 || n == 41 || n == 61;
        EXPECT_EQ(atks[n - 1], big ? std::floor(A() * 10) : std::floor(A() * 0.5)) << "shot " << n;
    }
    EXPECT_EQ(e.ptime, 80 - 62);
}

TEST_F(Elves, ShootingElvesWaitForAnEnemyThatCanBeHurtAndFighting) {
    struct Case {
        const char* what;
        double wudi, boss_wudi, pp, jj_stop;
    } cases[] = {
        {"invulnerable", 100, 0, 1, 0},
        {"boss invulnerable", 0, 100, 1, 0},
        {"summons held", 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        foe().wudi = c.wudi;
        foe().boss_wudi = c.boss_wudi;
        foe().pp = c.pp;
        run().jj_stop = c.jj_stop;
        o_jj& e = elf(1, 0);
        int shots = 0;
        for (int i = 0; i < 30; ++i) shots += static_cast<int>(step_shots().size());
        EXPECT_EQ(shots, 0);
        // A blocked attempt must cost nothing, or an elf would use itself up while the enemy
        // cannot be hurt.
        EXPECT_EQ(e.ptime, 5) << "no use spent";
        foe().wudi = foe().boss_wudi = 0;
        foe().pp = 1;
        run().jj_stop = 0;
        int later = 0;
        // Twelve steps cover one retry after at most 10 steps, while the next regular shot is at
        // least 100 steps away, so exactly one shot is expected.
        for (int i = 0; i < 12; ++i) later += static_cast<int>(step_shots().size());
        EXPECT_EQ(later, 1) << "it tries again within 10 steps";
        eng::world().destroy_all<o_jj>();
    }
}

TEST_F(Elves, WhileAnOverlayIsOpenElvesOnlyBobAndGrow) {
    o_jj& e = elf(1, 0);
    // The scale is pushed below its target so that growth can be seen while the wait of 0 stays
    // frozen. With the overlay closed, that same wait would let the elf shoot.
    e.image_xscale = e.image_yscale = 0.1;
    global.G_UI_ISOPEN = 1;
    int shots = 0;
    const double y0 = e.y;
    bool bobbed = false;
    for (int i = 0; i < 40; ++i) {
        shots += static_cast<int>(step_shots().size());
        bobbed = bobbed || std::fabs(e.y - y0) > 0.5;
    }
    EXPECT_EQ(shots, 0);
    EXPECT_EQ(e.ptime2, 0);
    EXPECT_TRUE(bobbed);
    EXPECT_DOUBLE_EQ(e.image_xscale, 0.5) << "grown to its size";
    global.G_UI_ISOPEN = 0;
}

TEST_F(Elves, FreezeAndBurnElvesPutTheirStatusOnTheEnemy) {
    // An enemy without the status gets the full amount, and one that already has it gets a random
    // share on top: a freeze of 50 ends between 50 and 50 + 120 = 170. For burning, 1500 goes on
    // to 1530 and 32 more make 1562. Starting at 100, the widest result is 100 + 1500 + 30 + 32 =
    // 1662 and the lowest bound 100 + 32 = 132.
    struct Case {
        double id, freeze_before, ffire_before;
        double freeze_lo, freeze_hi, ffire_lo, ffire_hi;
    } cases[] = {
        {34, 0, 0, 120, 120, 0, 0},
        {44, 0, 0, 480, 480, 0, 0},
        {34, 50, 0, 50, 170, 0, 0},            // already frozen: a random share more
        {38, 0, 0, 0, 0, 1562, 1562},          // 1500, then up to the next 30 plus 32
        {48, 0, 0, 0, 0, 6062, 6062},
        {38, 10, 100, 10, 10, 132, 1662},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.id);
        foe().freeze = c.freeze_before;
        foe().ffire = c.ffire_before;
        o_jj& e = elf(c.id, 0);
        e.ptime2 = -1;
        g().step(1);
        // The enemy's own ticks run in the same step: allow them a step's worth.
        EXPECT_GE(foe().freeze, c.freeze_lo - 2);
        EXPECT_LE(foe().freeze, c.freeze_hi);
        EXPECT_GE(foe().ffire, c.ffire_lo - 2);
        EXPECT_LE(foe().ffire, c.ffire_hi);
        eng::world().destroy_all<o_jj>();
        // Cleared because a leftover status would switch the next case to the random share.
        foe().freeze = foe().ffire = 0;
    }
}

TEST_F(Elves, ARecoverElfSkipsAHealThatWouldReachTheMaximumButStillSpendsAUse) {
    run().php_max = 100;
    struct Case {
        // At 50 the heal fits below the maximum of 100. At 99 even a single point would reach it,
        // so nothing is added, yet both cases go from two uses to one.
        double hp;
        bool healed;
    } cases[] = {{50, true}, {99, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "hp " << c.hp);
        set_v2s(2, c.hp);
        o_jj& e = elf(37);
        e.ptime2 = -1;
        g().step(1);
        EXPECT_EQ(get_v2s(2) > c.hp, c.healed);
        EXPECT_LE(get_v2s(2), c.hp + 2);
        EXPECT_EQ(e.ptime, 1);
        eng::world().destroy_all<o_jj>();
    }
}

TEST_F(Elves, FunctionElvesMakeTheirObjects) {
    {
        SCOPED_TRACE("shield");
        o_jj& e = elf(46, -1);
        e.ptime2 = -1;
        g().step(1);
        ef_circle* c = g().first<ef_circle>();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->type, 3);
        EXPECT_EQ(c->re_flag, 1);
        EXPECT_EQ(c->sp, 3);
        EXPECT_EQ(c->sp_flag, 10);
        EXPECT_EQ(c->myid, -1);
        EXPECT_DOUBLE_EQ(c->size, 0.5);
        // The shield uses up all its uses in one action, unlike the black hole elf below, which
        // spends one for each hole.
        EXPECT_LE(e.ptime, 0);
        eng::world().destroy_all<ef_circle>();
    }
    {
        SCOPED_TRACE("life");
        o_jj& e = elf(39);
        e.ptime2 = -1;
        g().step(1);
        EXPECT_EQ(g().count<obj_heart>(), 5);
        EXPECT_EQ(e.ptime, 0);
    }
    {
        SCOPED_TRACE("black hole");
        o_jj& e = elf(43);
        e.ptime2 = -1;
        g().step(1);
        EXPECT_EQ(g().count<ef_blackhole>(), 0);
        // Without an enemy bullet the elf only sets a new wait and keeps its ten uses. The bullet
        // placed next gives it a target, and the hole opens close to it.
        EXPECT_EQ(e.ptime, 10) << "no bullet to take: no use";
        EXPECT_GT(e.ptime2, 5);
        ob_bu2& b = enemy_bullet(600, 200);
        e.ptime2 = -1;
        g().step(1);
        ef_blackhole* h = g().first<ef_blackhole>();
        ASSERT_NE(h, nullptr);
        EXPECT_NEAR(h->x, b.x, 30);
        EXPECT_EQ(e.ptime, 9);
    }
    {
        SCOPED_TRACE("create");
        // Elves from the blocks above are still on stage. Removing them leaves the new one as the
        // only source of the type 0 orbs counted below; the elf itself is type 7 and is not
        // counted.
        eng::world().destroy_all<o_jj>();
        o_jj& e = elf(45);
        e.ptime2 = -1;
        g().step(1);
        int orbs = 0;
        eng::with<o_jj>([&](o_jj& j) { orbs += j.type == 0 ? 1 : 0; });
        EXPECT_GE(orbs, 1);
        EXPECT_LE(orbs, 10);
    }
}

TEST_F(Elves, TheLargeBlackElfsVoidMakesTheHeroDodgeAndDriftsToIt) {
    o_jj& e = elf(26);
    // The long wait keeps its shots out of the test, so only the void around it acts on the hero.
    e.ptime2 = 1e9;
    e.x = hero().x + 50;
    e.y = hero().y + hero().digy;
    hero().getavoid = 0;
    g().step(1);
    EXPECT_GE(hero().getavoid, 2);
    e.ptime = 10;
    // Reset so that the value read next comes from this step and not from the shorter dodge before
    // it.
    hero().getavoid = 0;
    g().step(1);
    EXPECT_GE(hero().getavoid, 59) << "with ten uses or fewer the dodge lasts longer";
    // Placed far from the hero to make the drift visible; the 10 allowed on y leaves room for its
    // bobbing.
    e.x = 650;
    e.y = 300;
    g().step(10);
    EXPECT_LT(e.x, 650);
    EXPECT_GT(e.y, 300 - 10);
}

// ---- the pet ----------------------------------------------------------------------------------

class Pet : public Elves {
protected:
    o_jj& pet(double kind = 1) {
        // The kind is stored in the run before the pet is made, because that is where the new pet
        // takes it from. The step after it carries the pet through its appearance, so wawa_pp is 0
        // when the tests get it.
        run().spelf_type = kind;
        o_jj* p = jj_pet_create(hero());
        g().step(1);   // appearing
        return *p;
    }
};

TEST_F(Pet, ThePetHoversAboveTheHeroAndLetsGoOfItWhenItEnds) {
    for (double facing : {1.0, -1.0}) {
        SCOPED_TRACE(::testing::Message() << "facing " << facing);
        hero().image_xscale = facing;
        o_jj& p = pet(3);
        EXPECT_EQ(p.type, 8);
        EXPECT_EQ(p.spelf_type, 3);
        EXPECT_EQ(p.wawa_pp, 0);
        // Time for the pet to glide to its place: 60 behind the hero's facing and 250 above, where
        // the wide tolerance on y covers its hovering.
        g().step(80);
        EXPECT_NEAR(p.x, hero().x - facing * 60, 1.5);
        EXPECT_NEAR(p.y, hero().y - 250, 11.5);
        EXPECT_EQ(p.depth, hero().depth - 3);
        EXPECT_EQ(p.img_dir, facing);
        EXPECT_EQ(hero().spelf_obj, p.id());
        eng::instance_destroy(p);
        // The hero refers to its pet by id, so the id has to be cleared when the pet goes, or a
        // lookup would chase an instance that no longer exists.
        EXPECT_EQ(hero().spelf_obj, -1);
    }
}

TEST_F(Pet, TakingTreasureSixtyOneBringsOnePet) {
    s_get_item(61);
    s_get_item(61);
    int pets = 0;
    eng::with<o_jj>([&](o_jj& j) { pets += j.type == 8 ? 1 : 0; });
    EXPECT_EQ(pets, 1);
    o_jj* p = eng::find<o_jj>(hero().spelf_obj);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->pp, 1);
    // No step has run yet, so this is the pet before it appears: wawa_pp is still -1 and its depth
    // is one above the hero's, where a settled pet has three below.
    EXPECT_EQ(p->wawa_pp, -1);
    EXPECT_EQ(p->depth, hero().depth + 1);
    EXPECT_EQ(p->skill_auto_bnum_max, 1);
}

TEST_F(Pet, TheMascotsShotsHitForWholeMultiplesOfElevenThousand) {
    o_jj& p = pet(-9);
    std::vector<double> atks;
    for (int i = 0; i < 4000 && atks.size() < 20; ++i)
        for (double atk : step_shots()) atks.push_back(atk);
    ASSERT_GE(atks.size(), 20u);
    for (double a : atks) {
        // The values are 11111 times 1 to 9, so 99999 is the highest and the hero's attack plays
        // no part.
        EXPECT_EQ(std::fmod(a, 11111), 0) << a;
        EXPECT_GE(a, 11111);
        EXPECT_LE(a, 99999);
    }
    EXPECT_NEAR(p.image_xscale, 0.3, 0.006);
}

TEST_F(Pet, QueuedHomingShotsLeaveOneEveryThirtySteps) {
    o_jj& p = pet();
    p.skill_auto_bnum = 3;
    // A negative timer lets the first queued shot leave on the next step; after it two remain,
    // which is what the maximum shows at i == 0.
    p.skill_auto_time = -1;
    std::vector<long long> at;
    for (int i = 0; i < 200; ++i) {
        const double before = last_id();
        g().step(1);
        for (o_bu* b : shots_after(before)) {
            EXPECT_EQ(b->auto_, 2);
            EXPECT_EQ(b->atk, std::floor(A()));
            at.push_back(g().frames());
        }
        if (i == 0) {
            EXPECT_EQ(p.skill_auto_bnum_max, 2) << "the bar follows the longer queue left";
        }
    }
    ASSERT_EQ(at.size(), 3u);
    EXPECT_EQ(at[1] - at[0], 32);
    EXPECT_EQ(p.skill_auto_bnum, 0);
    // An empty queue returns the maximum to 1, the value a new pet starts with.
    EXPECT_EQ(p.skill_auto_bnum_max, 1);

    // A pet told not to fire keeps its queue.
    p.atk_off = 1;
    // A hundred steps are longer than three gaps of 32, so a queue that was still running would
    // have fired in that time.
    p.skill_auto_bnum = 2;
    int shots = 0;
    for (int i = 0; i < 100; ++i) shots += static_cast<int>(step_shots().size());
    EXPECT_EQ(shots, 0);
    EXPECT_EQ(p.skill_auto_bnum, 2);
}

TEST_F(Pet, TheCounterAndJointAttacksWaitForTheirTriggers) {
    o_jj& p = pet();
    p.spelf.set(0, 69);
    p.spelf_v.set(0, 2);        // twice the hero's attack
    // The slot timers are set out of reach, so neither slot can fire by its own countdown and each
    // shot must come from a trigger.
    p.spelftime.set(0, 99999);
    p.spelf.set(1, 70);
    p.spelf_v.set(1, 0.5);
    p.spelf_spv.set(1, 100);    // joins every shot of the hero
    p.spelftime.set(1, 99999);
    int shots = 0;
    for (int i = 0; i < 100; ++i) shots += static_cast<int>(step_shots().size());
    EXPECT_EQ(shots, 0);

    // The flag is raised by hand in place of a hit on the hero. It is used up by the one shot, and
    // the joint slot stays silent, which shows that the two triggers are separate.
    p.counter_atk = 1;
    std::vector<double> hit = step_shots();
    ASSERT_EQ(hit.size(), 1u);
    EXPECT_EQ(hit[0], std::floor(A() * 2));
    EXPECT_EQ(p.counter_atk, 0);

    p.together_atk = 1;
    std::vector<double> joint = step_shots();
    ASSERT_EQ(joint.size(), 1u);
    EXPECT_EQ(joint[0], std::floor(A() * 0.5));

    // For this skill spelf_spv is the chance in percent: 100 joined for certain and 0 must not
    // join even though the flag is raised.
    p.spelf_spv.set(1, 0);      // never joins
    p.together_atk = 1;
    EXPECT_TRUE(step_shots().empty());
}

TEST_F(Pet, DebuffSlotsPutTheirStatusOnTheEnemy) {
    // The member pointer lets one loop read a different enemy field in each case. A lower bound of
    // 99 for a power of 100 allows for the enemy's own tick in the same step. Burning goes from
    // 100 to 120, and 32 more make 152.
    struct Case {
        double skill;
        double enemy::*field;
        double lo, hi;
    } cases[] = {
        {71, &enemy::ffire, 100, 200},   // power 100, then up to the next 30 plus 32
        {72, &enemy::ice, 99, 100},
        {73, &enemy::freeze, 99, 100},
        {74, &enemy::blind, 99, 100},
        {75, &enemy::poison, 11, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "skill " << c.skill);
        foe().ffire = foe().ice = foe().freeze = foe().blind = 0;
        foe().poison = -2;
        o_jj& p = pet();
        p.spelf.set(2, c.skill);
        // What the two values mean depends on the skill in the slot: here they are interval and
        // power, while in the attack slots above they are the damage factor and the chance.
        p.spelf_v.set(2, 300);     // interval
        p.spelf_spv.set(2, 100);   // power
        p.spelftime.set(2, -1);
        g().step(1);
        EXPECT_GE(foe().*c.field, c.lo);
        EXPECT_LE(foe().*c.field, c.hi);
        // After acting, the slot is wound up to its full interval; a timer left at -1 would put
        // the status on the enemy again at the next step.
        EXPECT_EQ(p.spelftime.num(2), 300);
        EXPECT_EQ(p.release_time > 0, true);
        eng::instance_destroy(p);
    }
}

}  // namespace
}  // namespace game::testing
