// The constellation pet's skills in a real run: hero 10 wears its own treasure 61, so the pet
// lives and its enchanted skills act at their hooks: damage taken, on-hurt effects, healing,
// the pet's shots, the run start, the attribute recompute, coins, the wheel and the shops.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <initializer_list>
#include <utility>

#include "companions/pet.h"
#include "companions/pet_run.h"
#include "companions/pet_skills.h"
#include "core/global.h"
#include "core/markup.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "engine/gfx/image.h"
#include "engine/util/clock.h"
#include "equipment/attributes.h"
#include "equipment/items.h"
#include "equipment/sys_event.h"
#include "guns/o_gold.h"
#include "objects/ef_circle.h"
#include "objects/o_bu.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"
#include "player/abilities.h"
#include "player/damage.h"
#include "player/hp.h"
#include "skills/summon.h"
#include "tests/companions/pet_fixture.h"

namespace game::testing {
namespace {

// Every expected loss is derived from one measured hit without skills, so the test does not depend
// on what the hero's own defence makes of 400.
TEST_F(PetInRun, DefenceSkillsCutWhatEachEnemyBulletTakes) {
    start();
    set_v2s(2, 100000);
    run()->bhp_max = 100000;
    slots({});
    const double plain = loss_to(400);
    // The loss has to be large enough for a 35 % share and 11 points to give clearly different
    // results; at 100 they would leave 65 and 89.
    ASSERT_GT(plain, 100);
    const double v76 = get_elf_spskill_v(76, 99).first, v13 = get_elf_spskill_v(13, 50).first;
    ASSERT_EQ(v76, 35);
    ASSERT_EQ(v13, 11);
    // The share is taken and rounded down before the points come off, and the order of the slots
    // does not matter: the combined case lists skill 13 first. With a plain loss of 400 the result
    // is floor(400 * 65 / 100) - 11 = 249, while taking the points first would give floor(389 *
    // 0.65) = 252.
    const struct {
        const char* name;
        Slots pet;
        double expected;
    } cases[] = {
        {"no_skill", {}, plain},
        {"offset_cuts_a_share", {{76, 99}}, std::floor(plain * (100 - v76) / 100)},
        {"thick_skin_takes_points_off", {{13, 50}}, plain - v13},
        {"share_then_points", {{13, 50}, {76, 99}}, std::floor(plain * (100 - v76) / 100) - v13},
        {"limit_cut_only_in_bullet_time", {{78, 99}}, plain},
        {"a_skill_the_pet_lacks_does_nothing", {{12, 99}}, plain},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        slots(c.pet);
        EXPECT_EQ(loss_to(400), c.expected);
    }
    // A switched-off slot is as good as empty, and a lost treasure ends every skill.
    slots({{76, 99}});
    // The flag is indexed by slot, so entry 0 covers the only filled one. It is cleared again
    // before elf_live drops to 0, so that the last check depends on the treasure alone.
    run()->spelf_off.set(0, 1);
    EXPECT_EQ(loss_to(400), plain);
    run()->spelf_off.set(0, 0);
    run()->elf_live = 0;
    EXPECT_EQ(loss_to(400), plain);
}

TEST_F(PetInRun, AdamantCapHoldsEachHitUnderAShareOfTheFloorStartHp) {
    start();
    set_v2s(2, 100000);
    slots({{14, 99}});   // 60 + 30: the cap starts at a tenth of the floor-start HP
    run()->bhp_max = 2000;
    // With the loosening back at 0 the first hit is held to 100 - 90 = 10 % of 2000, which is 200.
    // The next one may take 12 %, which is 240.
    run()->elf_kingp = 0;
    EXPECT_EQ(loss_to(5000), 200);
    EXPECT_EQ(loss_to(5000), 240) << "each use loosens it by 2 points";
    EXPECT_EQ(loss_to(100), 100) << "a hit under the cap stays whole";
    // A share of 50 HP would be only a few points (12 % is 6), so the fixed minimum of 10 decides
    // here.
    run()->bhp_max = 50;
    EXPECT_EQ(loss_to(5000), 10) << "never below 10";
}

TEST_F(PetInRun, BeingHurtFeedsThePetsCounters) {
    start();
    set_v2s(2, 100000);
    const struct {
        const char* name;
        Slots pet;
        // The field is looked up by name, which lets one loop check counters that live on two
        // different objects; on_system picks the run, otherwise the hero is read.
        const char* field;
        bool on_system;
        double gain;
    } cases[] = {
        {"anger_raises_the_pet_shot_power", {{86, 99}}, "elf_power", true, 0.3},
        {"block_points_until_the_next_block", {{80, 50}}, "elf_injured_def", false, 14},
        {"air_recovery_extra_jumps", {{24, 99}}, "elf_jumpnum", false, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        slots(c.pet);
        // The cast gives both branches of the conditional the common base type, so that the
        // reference binds to the real object and not to a copy.
        eng::Instance& on = c.on_system ? static_cast<eng::Instance&>(*run()) : *hero();
        // These counters accumulate, so the test compares the change over one hit and not the
        // absolute value.
        const double before = on.get_field(c.field).num();
        loss_to(50);
        EXPECT_NEAR(on.get_field(c.field).num() - before, c.gain, 1e-9);
        slots({});
        // Read only after the slots are emptied, so anything the emptying itself might change is
        // not counted against the following hit.
        const double still = on.get_field(c.field).num();
        loss_to(50);
        EXPECT_EQ(on.get_field(c.field).num(), still) << "without the skill nothing is added";
    }
}

TEST_F(PetInRun, RockGuardRaisesAShieldThatTakesTheNextBullets) {
    start();
    set_v2s(2, 100000);
    slots({{9, 99}});   // [5 charges, 70 % chance]
    int hurts = 0;
    while (shields(5) == 0 && hurts < 30) loss_to(50), ++hurts;
    // At 70 % a hit, thirty misses in a row have a chance of about 2 in 10^16. The assertion also
    // guarantees that the lookup below finds a shield before the pointer is used.
    ASSERT_EQ(shields(5), 1) << "a 70 % chance comes within thirty hits";
    ef_circle* made = nullptr;
    eng::with<ef_circle>([&](ef_circle& c) {
        // For a shield of type 3, sp_flag holds the charges left: it is 5 when fresh and 4 after
        // the one bullet below.
        if (c.type == 3 && c.sp_flag == 5) made = &c;
    });
    EXPECT_DOUBLE_EQ(made->size, 0.75);
    EXPECT_EQ(made->image_blend, s_get_color(5));
    EXPECT_EQ(made->myid, hero()->id());
    // Grown to its size, the shield stands between the hero and the next bullet.
    g().step(30);
    // Leftover invulnerability would also keep the HP unchanged and hide a shield that does
    // nothing.
    hero()->wudi = 0;
    const double hp = get_v2s(2);
    ob_bu2* b = eng::instance_create<ob_bu2>(made->x + 45, made->y);
    b->alarms[1] = -1;
    b->pp = 1;
    b->hit_flag = 1;
    b->rsp = 0;
    b->atk = 50;
    g().step(2);
    // Both checks are needed: unchanged HP alone would also fit a bullet that missed, and the
    // spent charge proves that the shield met it.
    EXPECT_EQ(get_v2s(2), hp);
    EXPECT_EQ(made->sp_flag, 4);

    slots({});
    int without = 0;
    // The comma runs the hit first and then adds the shields with 5 charges. The shield from the
    // first half is already down to 4, so it does not count as a new one.
    for (int k = 0; k < 10; ++k) loss_to(50), without += shields(5);
    EXPECT_EQ(without, 0);
}

TEST_F(PetInRun, RecoveryBoostAddsToEveryHealBelowTheFloorStartHp) {
    start();
    const struct {
        const char* name;
        Slots pet;
        // The bonus is given only if the boosted heal stays under the floor-start HP. From 100 HP,
        // a heal of 10 doubled to 20 would land exactly on 120, so in the second case the plain 10
        // remains; against 1000 there is room and the hero gains 20.
        double hp, floor_hp, heal, gained;
    } cases[] = {
        {"doubles_a_heal_well_below", {{84, 99}}, 100, 1000, 10, 20},
        {"no_bonus_when_it_would_reach_the_floor_hp", {{84, 99}}, 100, 120, 10, 10},
        {"a_fifth_at_level_1", {{84, 1}}, 100, 1000, 100, 110},
        {"no_pet_skill", {}, 100, 1000, 10, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        slots(c.pet);
        set_v2s(2, c.hp);
        run()->bhp_max = c.floor_hp;
        q_pcure(nullptr, c.heal);
        EXPECT_EQ(get_v2s(2) - c.hp, c.gained);
    }
}

// The skill is triggered directly through spelf_do, so no opponent has to die. The full heal is
// v83 scaled by run value 9, and the run's top then limits it: from 100 HP with a top of 105 only
// 5 arrive.
TEST_F(PetInRun, KillHealsStopAtTheirCaps) {
    start();
    const double d = get_v2s(9);
    const double v83 = get_elf_spskill_v(83, 99).first;   // 30 + 20
    ASSERT_EQ(v83, 50);
    const struct {
        const char* name;
        Slots pet;
        double hp, run_top, gained;
    } cases[] = {
        {"full_heal_below_the_top", {{83, 99}}, 100, 100 + 10 * v83 * d, v83 * d},
        {"up_to_the_run_top", {{83, 99}}, 100, 105, 5},
        {"nothing_above_the_top", {{83, 99}}, 200, 150, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        slots(c.pet);
        set_v2s(2, c.hp);
        run()->php_max = c.run_top;
        // The floor-start HP is put out of reach so that php_max is the only limit in play. In the
        // last case the HP already stands above that top, and it must stay at 200 instead of being
        // pulled down to 150.
        run()->bhp_max = 1e9;
        spelf_do(83);
        EXPECT_EQ(get_v2s(2) - c.hp, c.gained);
    }
}

TEST_F(PetInRun, AttackSlotsFireShotsAtTheirShareOfTheHerosAttack) {
    start();
    set_v2s(2, 100000);
    const struct {
        const char* name;
        Slots pet;
        double factor;
    } cases[] = {
        {"random_attack", {{66, 99}}, 3.5},
        {"plain_attack", {{68, 99}}, 2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        quiet();
        slots(c.pet);
        // The attack is fixed at 100 after the slots are filled, so the factors read off directly:
        // 3.5 gives a shot of 350 and 2.0 one of 200.
        set_v2s(3, 100);
        // A negative timer makes the first slot due at once, which is why five frames are enough
        // to see its shot.
        pet()->spelftime.set(0, -1);
        std::vector<double> atk;
        double last = 0;
        // Newer instances get higher ids, so the highest id before the shot separates the pet's
        // new bullet from those already in flight.
        eng::with<eng::Instance>([&](eng::Instance& i) { last = std::max(last, i.id()); });
        for (int f = 0; f < 5 && atk.empty(); ++f) {
            g().step();
            eng::with<o_bu>([&](o_bu& b) {
                if (b.id() > last) atk.push_back(b.atk);
            });
        }
        ASSERT_EQ(atk.size(), 1u);
        EXPECT_EQ(atk[0], std::floor(100 * c.factor));
        // Bullets left over from this case are removed before the next one starts.
        eng::with<o_bu>([](o_bu& b) { eng::instance_destroy(b); });
    }
}

// A slot that comes due while the opponent is not fighting looks again 10 frames later: a
// shot never leaves on the first frame the fight resumes.
TEST_F(PetInRun, ASlotDueOutOfTheFightWaitsTenFrames) {
    start();
    set_v2s(2, 100000);
    quiet();
    slots({{66, 99}});
    set_v2s(3, 100);
    double last = 0;
    eng::with<eng::Instance>([&](eng::Instance& i) { last = std::max(last, i.id()); });
    pet()->spelftime.set(0, -1);
    foe().pp = 0;   // between two bouts: not fighting for one frame
    // Exactly one step runs with the slot due and the opponent out of the fight. That step has to
    // come before pp returns to 1, or the slot would simply fire.
    g().step();
    foe().pp = 1;
    int first_shot = -1;
    // Frames are counted from the resumed fight, and only the first new bullet sets first_shot. If
    // none comes it stays at -1 and the lower bound below fails.
    for (int f = 1; f <= 20 && first_shot < 0; ++f) {
        g().step();
        eng::with<o_bu>([&](o_bu& b) {
            if (b.id() > last && first_shot < 0) first_shot = f;
        });
    }
    EXPECT_GE(first_shot, 10) << "the slot waited out its 10 frames";
    EXPECT_LE(first_shot, 12);
}

TEST_F(PetInRun, TheCounterAttackWaitsForAHitOnTheHero) {
    start();
    set_v2s(2, 100000);
    quiet();
    slots({{69, 99}});   // 900 % of the hero's attack
    set_v2s(3, 100);
    double last = 0;
    // Moves the mark up to the highest id alive. Calling it after each frame's count makes a
    // bullet that flies for many frames count once.
    auto newest = [&] {
        eng::with<eng::Instance>([&](eng::Instance& i) { last = std::max(last, i.id()); });
    };
    // The attacks of the pet made since the last look, over `frames` more steps.
    auto pet_shots = [&](int frames, const std::function<void()>& first = {}) {
        std::vector<double> atk;
        // The hit happens before the mark is moved again, so a shot fired during the hit itself is
        // still seen as new.
        if (first) first();
        for (int f = 0; f < frames; ++f) {
            g().step();
            eng::with<o_bu>([&](o_bu& b) {
                if (b.id() > last) atk.push_back(b.atk);
            });
            newest();
        }
        return atk;
    };
    newest();
    EXPECT_TRUE(pet_shots(300).empty()) << "no hit, no counter-attack";
    const std::vector<double> shots = pet_shots(30, [&] { loss_to(10); });
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0], 900);
    EXPECT_TRUE(pet_shots(300).empty()) << "one answer a hit";
}

TEST_F(PetInRun, GivingUpAGunQueuesHomingShotsUpToItsAmmunition) {
    start();
    set_v2s(2, 100000);
    slots({{18, 99}});   // up to 200
    const struct {
        // The queued number is random, so each case gives a range: ammunition limits it from above
        // (3), the skill's 200 takes over when there is more (500), and an empty gun still queues
        // one shot.
        double ammo, lo, hi;
    } cases[] = {{3, 1, 3}, {500, 1, 200}, {0, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ammo);
        // The queue is reset so that each case sees only the shots of its own summon.
        pet()->skill_auto_bnum = 0;
        s_player_summon(2, c.ammo, 0, 0);
        EXPECT_GE(pet()->skill_auto_bnum, c.lo);
        EXPECT_LE(pet()->skill_auto_bnum, c.hi);
    }
    slots({});
    pet()->skill_auto_bnum = 0;
    s_player_summon(2, 50, 0, 0);
    EXPECT_EQ(pet()->skill_auto_bnum, 0);
}

TEST_F(PetInRun, TheRecomputeWritesEachSkillsFieldAndKeepsItAfterwards) {
    start();
    const double d = get_v2s(9);
    const struct {
        double skill, level;
        const char* field;
        bool on_system;
        eng::Value expected;
    } cases[] = {
        {15, 99, "elf_block", true, 40},      {45, 50, "elf_crticalhit", true, 100},
        {55, 99, "elf_lucky", true, 40},      {60, 40, "elf_double", true, 23},
        {35, 99, "elf_ojjtime", true, 300},   {65, 99, "elf_aktik", true, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        slots({{c.skill, c.level}});
        EXPECT_EQ(run()->get_field(c.field).num(), c.expected.num());
        // Emptying the slots does not return the field to its former value, so a value written
        // here outlives its case and can still be read later in the test.
        slots({});
        EXPECT_EQ(run()->get_field(c.field).num(), c.expected.num()) << "a lost skill leaves its value";
    }
    slots({{10, 99}, {20, 99}, {25, 99}, {50, 99}});
    // The gun length bonus grows with run value 9: at a value of 1 it is floor(300 * 1.2) = 360.
    EXPECT_EQ(hero()->p_gunlen.num(3), std::floor(300 * (1 + d * 0.2)));
    EXPECT_EQ(hero()->p_num.num(3), 250 * d);
    EXPECT_EQ(hero()->p_jumpnum.num(4), 20);
    EXPECT_DOUBLE_EQ(hero()->p_asp.num(3), 2.3);
    // Skill 60 is not among the four slots now; the 23 was written by the elf_double case of the
    // loop above and has stayed.
    EXPECT_EQ(get_sp_ability(4), 23) << "the double drop reads its field";
}

TEST_F(PetInRun, LuckyCoinsDoubleSomePickupsAndNeverWithoutThePet) {
    start();
    const struct {
        const char* name;
        Slots pet;
        // Sixty pickups at even odds average 30 doubled with a deviation of about 4, so 18 to 42
        // leaves three deviations on either side.
        int lo, hi;   // doubled pickups in 60
    } cases[] = {{"no_pet_skill", {}, 0, 0}, {"half_the_coins_double", {{28, 99}}, 18, 42}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        slots(c.pet);
        int doubled = 0;
        for (int k = 0; k < 60; ++k) {
            const double before = get_v2s(5);
            // A coin that reached the hero pays on its next step.
            o_gold* coin = eng::instance_create<o_gold>(hero()->x, hero()->y + hero()->digy);
            coin->num = 10;
            coin->image_alpha = 1;
            coin->ko = 1;
            g().step();
            const double got = get_v2s(5) - before;
            EXPECT_TRUE(got == 10 || got == 20) << got;
            doubled += got == 20 ? 1 : 0;
            // A coin that is still there would pay into the next round's difference, so it is
            // removed.
            if (coin->alive()) eng::instance_destroy(*coin);
        }
        EXPECT_GE(doubled, c.lo);
        EXPECT_LE(doubled, c.hi);
    }
}

TEST_F(PetInRun, TheWheelHealsBySubsidyWhenItOpens) {
    start();
    const double v85 = get_elf_spskill_v(85, 99).first;   // 40 + 20
    ASSERT_EQ(v85, 60);
    // The heal belongs to the creation of the wheel, so the slots and HP are set before it is
    // created and read right after.
    for (auto [pet_skills, gained] : {std::pair<Slots, double>{{}, 0}, {{{85, 99}}, v85}}) {
        slots(pet_skills);
        set_v2s(2, 100);
        run()->bhp_max = 1e9;
        sys_event* wheel = eng::instance_create<sys_event>(0, 0);
        EXPECT_EQ(get_v2s(2) - 100, gained);
        eng::instance_destroy(*wheel);
        // This flag is global and is cleared by hand, so that the next round does not start with a
        // window marked as open.
        global.G_UI_ISOPEN = 0;
    }
}

TEST_F(PetInRun, TheCollectorPaysATreasureAfterEachFewGained) {
    start();
    slots({{92, 99}});   // every 3, after the first 4
    const double first = get_elf_spskill_v(92, 99).first;
    ASSERT_EQ(first, 3);
    // Starting at -1 delays the first payment by one gain: going from -1 to 3 takes four gains,
    // while later payments come three apart.
    run()->elf_collect = -1;
    const std::array<double, 10> gains = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::vector<double> counts;
    // The values only number the rounds; each round gains the same item, 27.
    for (double id : gains) {
        (void)id;
        const double before = get_item_mnum(0);
        s_get_item(27);
        // Index 0 rises with item 27 too, so it acts as a total and also shows the extra treasure.
        counts.push_back(get_item_mnum(0) - before);
    }
    // Gains 4, 7 and 10 bring a second treasure with them.
    const std::vector<double> expected = {1, 1, 1, 2, 1, 1, 2, 1, 1, 2};
    EXPECT_EQ(counts, expected);
}

// Runs that start with a pet of start skills.
class PetAtRunStart : public PetInRun {};

TEST_F(PetAtRunStart, StartingCoinsHpAndOutfitComeWithThePet) {
    start();
    // The run without start skills gives the baseline for coins and HP, and its run value 9 scales
    // the amounts expected from the second run.
    const double coins0 = get_v2s(5), hp0 = get_v2s(2), d = get_v2s(9);
    EXPECT_EQ(hero()->head_id, 0);
    // These skills act while the run starts, so changing slots later would show nothing. The
    // fixture is taken down and set up by hand to start afresh.
    TearDown();
    SetUp();
    start(99, {30, 40, 0, 0, 0});
    EXPECT_EQ(get_v2s(5) - coins0, 700 * d);
    EXPECT_EQ(get_v2s(2) - hp0, 250 * d);
    TearDown();
    SetUp();
    // The run's clock stands in minute 0; a draw made in another minute is stale.
    SC_INI_W("game_db", "cet2", 30);
    start(99, {16, 0, 0, 0, 0});
    const double outfit = hero()->head_id;
    EXPECT_GE(outfit, 1);
    EXPECT_LE(outfit, 35);
    EXPECT_EQ(hero()->body_id, outfit) << "a whole set";
    // The draw replaces the stored minute 30 with the current 0 and stores the outfit beside it.
    // The default of -1 tells a missing entry from a stored 0.
    EXPECT_EQ(SC_INI_R("game_db", "cet2", -1), 0);
    EXPECT_EQ(SC_INI_R("game_db", "ce2", -1), outfit);
    EXPECT_EQ(hero()->outre.num(static_cast<std::size_t>(outfit)), 0) << "worn, not earned";
}

TEST_F(PetAtRunStart, TheStartingOutfitHoldsForTheClockMinute) {
    const struct {
        const char* name;
        // A stored minute equal to the clock's keeps the stored outfit, even 33, which a level 1
        // pet cannot draw, and even 0, which leaves the hero without one. Minute 59 differs from
        // 0, so a new outfit from 1 to 5 is drawn.
        double last_minute, last_outfit, lo, hi;
    } cases[] = {
        {"same_minute_keeps_the_outfit_drawn_before", 0, 33, 33, 33},
        {"a_new_minute_draws_from_1_to_5_at_the_first_rank", 59, 33, 1, 5},
        {"nothing_drawn_yet_in_this_minute", 0, 0, 0, 0},
    };
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already set up the first case and will take down the last, so only the
        // changes between cases are done by hand.
        if (!first) TearDown(), SetUp();
        first = false;
        // Both entries have to be stored before start(), because the outfit is decided there.
        SC_INI_W("game_db", "cet2", c.last_minute);
        SC_INI_W("game_db", "ce2", c.last_outfit);
        start(1, {16, 0, 0, 0, 0});
        EXPECT_GE(hero()->head_id, c.lo);
        EXPECT_LE(hero()->head_id, c.hi);
        EXPECT_EQ(hero()->body_id, hero()->head_id);
        EXPECT_EQ(SC_INI_R("game_db", "cet2", -1), 0);
    }
}

}  // namespace
}  // namespace game::testing
