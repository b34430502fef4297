// The pet's skills that reach the opponent and the hero's own moves in a real run of hero
// 10: each new opponent's set-up, its shots, weak points, the bosses' give-up, bullet time,
// the hero's skill, landings, the awakening-power bullet, hurt energy and the chest shop.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <tuple>

#include "bosses/lord.h"
#include "bosses/o_weak.h"
#include "bosses/scaling.h"
#include "companions/pet_skills.h"
#include "core/global.h"
#include "core/run_values.h"
#include "effects/ef_num.h"
#include "engine/gfx/draw.h"
#include "engine/util/clock.h"
#include "equipment/floor_shop.h"
#include "equipment/goods.h"
#include "guns/o_gold.h"
#include "objects/o_bu.h"
#include "player/hp.h"
#include "player/jump.h"
#include "player/rescue.h"
#include "tests/companions/pet_fixture.h"

namespace game::testing {
namespace {

// Adds counts of what the tests look for on the field; both read the live world, so a test has to
// clear older objects if it wants only new ones.
class PetAndFoe : public PetInRun {
protected:
    int enemy_bullets() { return g().count<ob_bu2>(); }
    int orbs() {
        int n = 0;
        // Only type 0 counts as an orb here; other o_jj objects may be on the field at the same
        // time.
        eng::with<o_jj>([&](o_jj& j) { n += j.type == 0 ? 1 : 0; });
        return n;
    }
};

TEST_F(PetAndFoe, EachNewOpponentTakesThePetsSkillsAtItsCreation) {
    start();
    set_v2s(2, 100000);
    const struct {
        const char* name;
        Slots pet;
        // Each case brings its own reader because the effects land on different objects: the
        // opponent, the hero or the run.
        std::function<double(PetAndFoe&)> read;
        // The last case checks two effects in one sum: the levels give (99 + 40 + 10) * 20 = 2980
        // power, and the quickening adds 0.24, so 2980.24 is expected.
        double expected;
    } cases[] = {
        {"nothing_without_the_pet_skill", {}, [](PetAndFoe& t) { return t.foe().reload_speed; }, 1},
        {"slow_reload", {{8, 99}}, [](PetAndFoe& t) { return t.foe().reload_speed; }, 0.5},
        {"debuffs_last_longer", {{48, 99}}, [](PetAndFoe& t) { return t.foe().elf_debuffup; }, 2},
        {"levels_become_power_and_slots_quicken", {{52, 99}, {87, 40}, {2, 10}},
         [](PetAndFoe& t) { return t.hero()->elf_skilltopower + t.run()->elf_positive; },
         (99 + 40 + 10) * 20.0 + 0.24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        slots(c.pet);
        // The charges are read before the new opponent arrives, and the slots are already filled
        // by then, because an opponent takes the skills over only when it is created.
        const double charges = run()->elf_energy_max;
        ASSERT_TRUE(next_opponent());
        EXPECT_NEAR(c.read(*this), c.expected, 1e-9);
        EXPECT_EQ(run()->elf_energy_max, charges + 1) << "each opponent brings one hurt charge";
        // The loosening of the adamant cap starts again from 0 with each opponent.
        EXPECT_EQ(run()->elf_kingp, 0);
        EXPECT_EQ(foe().elf_weak_gold, 0);
    }
}

TEST_F(PetAndFoe, FlameTrickTurnsSomeShotsIntoDamageOnTheShooter) {
    start();
    set_v2s(2, 100000);
    const double d = get_v2s(9), floors = get_v2s(1);
    for (auto [pet_skills, any_fouled] : {std::pair<Slots, bool>{{}, false}, {{{7, 99}}, true}}) {
        slots(pet_skills);
        quiet();
        int fouled = 0;
        for (int k = 0; k < 40; ++k) {
            const double hp = foe().hp;
            // The fire moment is called directly, so no reload time passes between the forty
            // shots.
            foe().fire_moment();
            // The damage is held under the stage's limit, which is 0 this early in a run.
            EXPECT_LE(hp - foe().hp, std::min(floors * 4 * d, protect_enemy(-10)));
            // A shot turned by the trick leaves no bullet behind, which is how it is recognised.
            if (enemy_bullets() == 0) ++fouled;
            EXPECT_EQ(foe().guntime, 0) << "the reload starts over either way";
            // The field has to be empty before the next shot, or an older bullet would hide a
            // turned one.
            eng::with<ob_bu2>([](ob_bu2& b) { eng::instance_destroy(b); });
        }
        if (any_fouled) {
            // Seven in ten of 40 shots is 28 on average. The lower bound leaves wide room for
            // chance, and the upper one checks that some shots still leave the gun.
            EXPECT_GT(fouled, 15) << "seven in ten";
            EXPECT_LT(fouled, 40);
        } else {
            EXPECT_EQ(fouled, 0);
        }
    }
}

TEST_F(PetAndFoe, TheFlameTrickStrikesBeforeTheEvolvedPoisonBurstsOnAnOpponentTheBurstWouldFinish) {
    start();
    set_v2s(2, 100000);
    slots({{7, 99}});
    quiet();
    foe().gunid = 1;   // one plain bullet a shot, so a shot that was not turned is seen at once
    // Colours keep red in the lowest byte, so 0x0000FF is red and not blue.
    const int red = 0x0000FF, green = eng::make_colour_rgb(0, 255, 0);
    int tricks = 0;
    for (int k = 0; k < 40 && tricks < 3; ++k) {
        enemy& e = foe();
        e.hpmax = 1000;
        // With 5 HP left the burst of 31 would finish the opponent, so the order of trick and
        // burst decides whether the trick can still strike.
        e.hp = 5;   // the burst takes 31
        e.poison = 50;
        e.e_evo_25_count = 1;
        // Puts the reload far enough along for the fire moment to fall within the single step
        // below.
        e.guntime = 10;
        g().world().destroy_all<ob_bu2>();
        // Old damage numbers are removed together with the bullets, so the colours found after the
        // step belong to this shot.
        g().world().destroy_all<ef_num>();
        g().step();
        bool red_number = false, green_number = false;
        eng::with<ef_num>([&](ef_num& n) {
            red_number = red_number || n.cc == red;
            green_number = green_number || n.cc == green;
        });
        EXPECT_TRUE(green_number) << "the burst comes at every fire moment";
        if (g().count<ob_bu2>() == 0) {
            ++tricks;
            // If the burst came first, the opponent would be down before the trick and no red
            // number would appear.
            EXPECT_TRUE(red_number) << "the trick struck while the opponent still stood";
        }
        e.hp = 5;   // back up before its next step looks at its HP
    }
    // The check on the red number runs only for turned shots, so at least one has to occur or the
    // test would have shown nothing.
    EXPECT_GT(tricks, 0);
}

TEST_F(PetAndFoe, WeakPointsShowAndBreakDeeperWithThePet) {
    start();
    set_v2s(2, 100000);
    for (auto [pet_skills, valid] : {std::pair<Slots, double>{{}, 0}, {{{43, 99}}, 1}}) {
        slots(pet_skills);
        // The point is created after the slots are filled, and its vaild flag is read straight
        // away, before any step runs.
        o_weak* w = c_weak(foe().x, foe().y, -10, 2, 60, foe().id(), 10, 20, 0, 0, 0.1);
        EXPECT_EQ(w->vaild, valid);
        eng::instance_destroy(*w);
    }
    // A break costs the opponent a slice of its HP that the pet deepens (60 % at level 99).
    const struct {
        const char* name;
        Slots pet;
        double factor;
    } cases[] = {{"plain_break", {}, 1}, {"deepened_break", {{44, 99}}, 1.6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        slots(c.pet);
        foe().hp = foe().hpmax = 100000;
        o_weak* w = c_weak(foe().x, foe().y, -10, 3, 60, foe().id(), 10, 20, 0, 0, 0.1);
        w->user_event(0);
        // The 3 is the fourth argument given to c_weak. A plain break costs 100000 * 3 / 50 = 6000
        // HP, and the deepened one 6000 * 1.6 = 9600.
        EXPECT_EQ(100000 - foe().hp, std::floor(100000 * 3 / 50.0 * c.factor));
    }
}

TEST_F(PetAndFoe, ABossLowOnAmmunitionMayGiveUpButNeverALordOrAFullOne) {
    start();
    slots({{19, 99}});   // [70 %, a 10 in 99 chance]
    const struct {
        const char* name;
        double gunnum, lord;
        // At 10 in 99, 600 tries average about 61 with a deviation of about 7, so 30 to 100 is a
        // wide band. Ammunition of exactly 70 out of 100 is not yet low: the share has to be under
        // 70 %.
        int lo, hi;   // give-ups in 600
    } cases[] = {
        {"low_ammunition", 10, 0, 30, 100},
        {"at_the_threshold", 70, 0, 0, 0},
        {"full", 100, 0, 0, 0},
        {"a_lord_never", 10, 61, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        foe().gunnum_max = 100;
        foe().gunnum = c.gunnum;
        foe().big_boss = c.lord;
        foe().aboss_num = 0;
        int gave_up = 0;
        // A return value of 999 stands for giving up. Only the answer is counted, so the same
        // opponent can be asked 600 times.
        for (int k = 0; k < 600; ++k) gave_up += spelf_do_at(foe(), 19) == 999 ? 1 : 0;
        EXPECT_GE(gave_up, c.lo);
        EXPECT_LE(gave_up, c.hi);
    }
    foe().big_boss = 0;
}

TEST_F(PetAndFoe, BulletTimeBringsDodgingAndLastsLonger) {
    start();
    auto bullet_time = [&](Slots pet_skills) {
        slots(pet_skills);
        quiet();
        s_do_supertime(*hero());
        // The results are copied out before the resets below, which end bullet time and restore
        // the game speed so that the next call starts from the same state.
        const std::pair<double, double> got{hero()->supertimeMAX, hero()->getavoid};
        hero()->supertime = 0;
        hero()->getavoid = 0;
        global.GAME_SPEED = 1;
        return got;
    };
    const auto plain = bullet_time({});
    EXPECT_EQ(plain.second, 0);
    const auto with_pet = bullet_time({{1, 99}, {5, 99}});
    // At level 99 the extension is 110 % of 240 frames, which makes 264 on top of the plain
    // length.
    EXPECT_EQ(with_pet.first - plain.first, std::floor(240 * 110 / 100.0)) << "time extension";
    EXPECT_EQ(with_pet.second, 150) << "precise dodge frames";
    const auto dodge_only = bullet_time({{1, 20}});
    EXPECT_EQ(dodge_only.first, plain.first);
    // The dodge depends on the level, 20 frames at level 20 against 150 at level 99, and leaves
    // the length of bullet time alone.
    EXPECT_EQ(dodge_only.second, 20);
}

TEST_F(PetAndFoe, SkillShieldGivesInvulnerabilityOncePerCooldown) {
    start();
    set_v2s(2, 100000);
    slots({{11, 99}});   // [cooldown 500, 200 frames]
    hero()->wudi = 0;
    hero()->skill_wudi_cd = 0;
    EXPECT_EQ(spelf_do(11), 1);
    EXPECT_EQ(hero()->wudi, 200);
    EXPECT_EQ(hero()->skill_wudi_cd, 500);
    EXPECT_EQ(pet()->skill_wudi_cd_max, 500);
    // With the first grant wiped, a second one during the cooldown would show up as a value above
    // 0.
    hero()->wudi = 0;
    for (int k = 0; k < 5; ++k) spelf_do(11);
    EXPECT_EQ(hero()->wudi, 0) << "no invulnerability while the cooldown runs";
    g().step(10);
    EXPECT_LT(hero()->skill_wudi_cd, 500) << "the cooldown runs with the game";
}

TEST_F(PetAndFoe, HurtEnergySpendsOnlyTheChargesTheOpponentsBrought) {
    start();
    set_v2s(2, 100000);
    slots({{12, 99}});   // 50 %
    // Replaces the charges that the opponents so far have brought, so exactly two can be spent.
    run()->elf_energy_max = 2;
    run()->hero_energy.set(0, 0);
    // At 50 % a hit, forty hits practically always trigger at least twice. The count then has to
    // stop at 0 and not go negative.
    for (int k = 0; k < 40; ++k) loss_to(10);
    EXPECT_EQ(run()->elf_energy_max, 0) << "two charges, spent only when they trigger";
    // The meter is given time to fill before it is read; the same wait follows the second round,
    // so the two readings can be compared.
    g().step(60);
    EXPECT_GT(run()->hero_energy.num(0), 0) << "hero 10's meter filled from the pet";
    const double now = run()->hero_energy.num(0);
    for (int k = 0; k < 20; ++k) loss_to(10);
    g().step(60);
    EXPECT_EQ(run()->hero_energy.num(0), now) << "no charge left";
}

TEST_F(PetAndFoe, LandingShakesOutOrbsForTheJumpsOfTheFlight) {
    start();
    set_v2s(2, 100000);
    const struct {
        const char* name;
        Slots pet;
        bool any;
    } cases[] = {{"no_pet_skill", {}, false}, {"impact", {{23, 99}}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        slots(c.pet);
        int total = 0;
        for (int k = 0; k < 20; ++k) {
            // Orbs of the previous landing are cleared, so each flight is checked against its own
            // three jumps.
            eng::with<o_jj>([](o_jj& j) {
                if (j.type == 0) eng::instance_destroy(j);
            });
            // Puts the hero 200 above the ground, already falling and with three jumps on record.
            // The return of jump to 0 then marks the landing.
            hero()->jump = 3;
            hero()->y -= 200;
            hero()->rvsp = 5;
            ASSERT_TRUE(g().step_until([&] { return hero()->jump == 0; }, 200));
            EXPECT_LE(orbs(), 3) << "at most one orb a jump";
            total += orbs();
        }
        if (c.any) EXPECT_GT(total, 5);
        else EXPECT_EQ(total, 0);
    }
}

TEST_F(PetAndFoe, AwakeningPowerStrikesAgainAndThinsOutAtLowFrameRates) {
    start();
    slots({{61, 99}});   // 25 % a hit
    set_v2s(106, 4);
    auto power_bullets = [] {
        int n = 0;
        // A hit_sp of 123 marks the bullets of this skill among all the others.
        eng::with<o_bu>([&](o_bu& b) { n += b.hit_sp == 123 ? 1 : 0; });
        return n;
    };
    int made = 0;
    for (int k = 0; k < 200; ++k) {
        const int before = power_bullets();
        spelf_do_at(foe(), 61);
        // Only the difference counts, because no step runs in this loop and the earlier bullets
        // are still there. At 25 %, 200 hits average 50 bullets.
        made += power_bullets() - before;
    }
    EXPECT_GT(made, 25);
    EXPECT_LT(made, 80);
    eng::with<o_bu>([](o_bu& b) {
        if (b.hit_sp == 123) {
            // The number of hits a bullet can deal comes from run value 106, set to 4 above.
            EXPECT_EQ(b.atk_times, 4);
            EXPECT_FALSE(b.visible);
        }
    });
    // Below 10 frames a second the chance is gone and the bullets in flight go.
    eng::set_fake_fps(5);
    for (int k = 0; k < 50; ++k) spelf_do_at(foe(), 61);
    // Checks two things at once: the fifty new tries made nothing, and the bullets from the first
    // half are gone too.
    EXPECT_EQ(power_bullets(), 0);
    // The frame rate is put back so that the low value does not reach code that runs later.
    eng::set_fake_fps(60);
}

TEST_F(PetAndFoe, AnAwakeningPowerBulletThatIsReflectedIsUsedUpAtOnce) {
    const struct {
        const char* name;
        double trait;     // the reflecting trait, or 0
        double charges;   // reflect charges, or 0
    } cases[] = {{"reflecting_trait", 43, 0}, {"reflect_charges", 0, 10}};
    start();
    slots({{61, 99}});
    set_v2s(106, 20);   // twenty hits a bullet: only a reflect can end it early
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        quiet();
        foe().boss = c.trait;
        foe().gunnum = 1000;   // armed: a trait boss out of ammunition is weak and never reflects
        // Charges are given only in the second case, so each case has a single cause for the
        // reflection.
        foe().reflect_skill2 = c.charges > 0 ? 200 : 0;
        foe().reflect_skill = c.charges;
        o_bu* power = nullptr;
        // Tries until the 25 % chance answers, and then stops so that only one power bullet is in
        // flight.
        for (int k = 0; k < 200 && !power; ++k) {
            spelf_do_at(foe(), 61);
            eng::with<o_bu>([&](o_bu& b) { if (b.hit_sp == 123) power = &b; });
        }
        ASSERT_NE(power, nullptr);
        // The bullet may be destroyed during the steps below, so it is followed by its id and not
        // through the pointer.
        const double id = power->id();
        // Waiting ends on either outcome, an enemy bullet or a lost one, and the next assertion
        // tells them apart.
        ASSERT_TRUE(g().step_until([&] { return enemy_bullets() > 0 || !g().world().find(id); }, 200));
        ASSERT_GT(enemy_bullets(), 0) << "the bullet was thrown back";
        EXPECT_EQ(g().world().find(id), nullptr) << "and gone with its first reflect";
        if (c.charges > 0) {
            // The extra second would reveal further charges being spent; going from 10 to 9 shows
            // that there was just one reflection.
            g().step(60);
            EXPECT_EQ(foe().reflect_skill, c.charges - 1) << "one charge for the one bullet";
        }
    }
}

TEST_F(PetAndFoe, StandInSavesTheHeroAtOneHp) {
    start();
    slots({{36, 99}});   // 50 %
    int saved = 0;
    for (int k = 0; k < 30; ++k) {
        hero()->die = 0;
        set_v2s(2, 0);
        set_v2s(105, 0);
        CheckPlayerIsDie(*hero());
        // A rescue needs both signs: the hero is not marked dead, and the HP went from 0 to
        // exactly 1.
        if (hero()->die == 0 && get_v2s(2) == 1) ++saved;
        // A death or a rescue leaves traces such as slow motion and messages; they are wiped so
        // that each try starts alike.
        hero()->die = 0;
        global.GAME_SPEED = 1;
        hero()->supertime = 0;
        eng::world().destroy_all<ui_info>();
    }
    EXPECT_GT(saved, 5);
    // Half of 30 tries is 15; the upper bound checks that the rescue sometimes fails and is not
    // certain.
    EXPECT_LT(saved, 28);
}

TEST_F(PetAndFoe, TreasureHuntLiftsTheChestsTreasureOffers) {
    start();
    sys_choose* shop = eng::instance_create<sys_choose>(0, 0);
    for (auto [pet_skills, lo, hi] : {std::tuple<Slots, double, double>{{}, 0.23, 0.30}, {{{29, 1}}, 0.30, 0.37}}) {
        slots(pet_skills);
        int treasures = 0;
        // With 4000 draws the share varies by only about 0.007, so the two bands can meet at 0.30
        // and still tell the cases apart.
        for (int k = 0; k < 4000; ++k) treasures += s_choose_type(*shop, 6) == 8 ? 1 : 0;
        EXPECT_GT(treasures / 4000.0, lo);
        EXPECT_LT(treasures / 4000.0, hi);
    }
}

TEST_F(PetAndFoe, BulletTimeKillsDropExtraCoins) {
    start();
    slots({{3, 99}});   // 40 coins
    auto coins_on_field = [] {
        double n = 0;
        // Adds up the value of the coins, not their number, so it does not matter how the 40 are
        // split over objects.
        eng::with<o_gold>([&](o_gold& c) { n += c.itype == 0 ? c.num : 0; });
        return n;
    };
    // Coins already lying about would be counted as drops.
    eng::world().destroy_all<o_gold>();
    hero()->supertime = 0;
    spelf_do_at(foe(), 3);
    EXPECT_EQ(coins_on_field(), 0) << "outside bullet time nothing drops";
    hero()->supertime = 100;
    spelf_do_at(foe(), 3);
    EXPECT_GE(coins_on_field(), 40);
}

TEST_F(PetAndFoe, QuickReloadIsHeldToEvenOddsWithAnEvolvedGunInASlot) {
    start();
    slots({{6, 99}});   // 80
    auto successes = [] {
        int n = 0;
        for (int k = 0; k < 1000; ++k) n += spelf_do(6) == 1 ? 1 : 0;
        return n;
    };
    hero()->com_gun.set(0, 2);
    hero()->com_gun.set(1, 3);
    // The flag is indexed by gun number and not by slot: gun 3 sits in the second slot, so entry 3
    // decides.
    run()->gunevo.set(3, 0);
    const int plain = successes();
    EXPECT_GT(plain, 760);
    EXPECT_LT(plain, 860);
    run()->gunevo.set(3, 1);   // the second slot's gun is evolved
    const int held = successes();
    // The 80 % chance is lowered to 50 %, so about 500 of 1000 tries succeed. The two bands, 760
    // to 860 and 450 to 560, lie far apart.
    EXPECT_GT(held, 450);
    EXPECT_LT(held, 560);
}

TEST_F(PetAndFoe, SharedPainHitsTheOpponentOnlyWhileTheHpKeepsFalling) {
    start();
    slots({{38, 99}});   // [600 %, a 70 % chance]
    set_v2s(3, 7);
    foe().hp = foe().hpmax = 10000;
    // The HP has to fall below this mark before pain is shared; 1000 lies above the 800 that each
    // loss in the loop leads to.
    foe().elf_together = foe().elf_together2 = 1000;
    foe().boss_wudi = 0;
    // Hurt until the chance answers: the share is capped at half the opponent's HP.
    double hp = foe().hp;
    for (int k = 0; k < 30 && foe().hp == hp; ++k) {
        // The HP is put back before each try, so each loss ends at the same 900 - 100 = 800 and
        // that becomes the new mark.
        set_v2s(2, 900);
        s_add_ghp(-100);
    }
    EXPECT_EQ(hp - foe().hp, 5000 + 7) << "half its HP plus the hero's attack";
    EXPECT_EQ(foe().elf_together2, 800);
    // Back above the last trigger's HP, a loss shares nothing.
    hp = foe().hp;
    for (int k = 0; k < 30; ++k) {
        // These losses end at 900 - 50 = 850, above the mark of 800, so none of the thirty tries
        // may trigger.
        set_v2s(2, 900);
        s_add_ghp(-50);
    }
    EXPECT_EQ(foe().hp, hp);
    slots({});
    // A loss down to 400 is well below the mark, so only the missing skill can hold the share
    // back.
    set_v2s(2, 500);
    s_add_ghp(-100);
    EXPECT_EQ(foe().hp, hp) << "nothing without the skill";
}

TEST_F(PetAndFoe, ALordsSetUpLosesCapAndEnergyToThePet) {
    start();
    // The figures are copied out because the next set-up destroys the enemy they were read from.
    struct Lord {
        double cap, energy, energy_max, run_max;
    };
    auto lord = [&](Slots pet_skills) {
        slots(pet_skills);
        g().world().destroy_all<enemy>();
        enemy* e = eng::instance_create<enemy>(570, 809);
        big_boss_set(*e, 58);
        return Lord{e->bbsafe, e->gunnum, e->gunnum_max, run()->gunnum_max};
    };
    const Lord plain = lord({});
    // The energy has to be large enough for the cuts to show after rounding down.
    ASSERT_GT(plain.energy, 10);
    const Lord capped = lord({{41, 99}, {42, 99}});
    EXPECT_DOUBLE_EQ(capped.cap, plain.cap * 3) << "the per-hit cap rises by 200 %";
    // Skill 42 lowers both the present and the full energy: 100 would become 70, and at least 1 is
    // left.
    EXPECT_EQ(capped.energy, std::max(1.0, std::floor(plain.energy * 0.7)));
    EXPECT_EQ(capped.energy_max, capped.energy);
    EXPECT_EQ(capped.run_max, capped.energy);
    const Lord sealed = lord({{17, 99}});
    EXPECT_DOUBLE_EQ(sealed.cap, plain.cap);
    EXPECT_EQ(sealed.energy_max, plain.energy_max) << "the seal leaves the full energy as it was";
    // The seal takes 80 % of the full energy from the present one, so a lord with 100 of 100 would
    // start with 20 of 100.
    EXPECT_EQ(sealed.energy, plain.energy - std::floor(plain.energy_max * 0.8));
}

TEST_F(PetAndFoe, JumpsClearBulletsAndQueueShotsWithThePet) {
    start();
    set_v2s(2, 100000);
    auto rings = [] {
        int n = 0;
        // The skill's ring is told from other circles by type, all_flag and size together.
        eng::with<ef_circle>([&](ef_circle& c) { n += c.type == 1 && c.all_flag == 1 && c.size == 2 ? 1 : 0; });
        return n;
    };
    const struct {
        const char* name;
        Slots pet;
        int rings_lo, rings_hi, shots_lo, shots_hi;   // in 40 jumps
    } cases[] = {
        {"no_pet_skill", {}, 0, 0, 0, 0},
        {"jump_clear_and_jump_shot", {{21, 99}, {22, 99}}, 4, 24, 14, 38},   // 30 % and 60 %
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        slots(c.pet);
        pet()->skill_auto_bnum = 0;
        pet()->atk_off = 1;   // keep the queue to count it
        int made = 0;
        for (int k = 0; k < 40; ++k) {
            // Older rings are removed before each jump, so made adds up only new ones.
            eng::with<ef_circle>([](ef_circle& r) {
                if (r.type == 1) eng::instance_destroy(r);
            });
            // Resets the jump count and the vertical speed so that all forty jumps start from the
            // same state, without waiting for a landing.
            hero()->jump = 0;
            hero()->pp = 1;
            hero()->rvsp = 0;
            playerJump(*hero());
            made += rings();
        }
        // At 30 % and 60 %, forty jumps average 12 rings and 24 shots, and the bounds leave room
        // around both.
        EXPECT_GE(made, c.rings_lo);
        EXPECT_LE(made, c.rings_hi);
        EXPECT_GE(pet()->skill_auto_bnum, c.shots_lo);
        EXPECT_LE(pet()->skill_auto_bnum, c.shots_hi);
        pet()->atk_off = 0;
    }
}

}  // namespace
}  // namespace game::testing
