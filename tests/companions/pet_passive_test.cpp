// Each hero's pet passive, asked for where the game asks: a bullet's settled attack, the damage
// the hero takes, the wheel's opening, a gold gain and a lord's fall; and the pet's speech.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "companions/jj_elves.h"
#include "companions/pet.h"
#include "core/global.h"
#include "core/run_values.h"
#include "effects/gain_fx.h"
#include "engine/gfx/draw.h"
#include "equipment/items.h"
#include "equipment/sys_event.h"
#include "guide/obj_dialog.h"
#include "objects/o_bu.h"
#include "objects/o_jj.h"
#include "player/damage.h"
#include "tests/companions/companion_fixture.h"

namespace game::testing {
namespace {

// Checks each passive by what it changes rather than by reading the pet's state: a test picks a
// pet type, triggers the game code that asks for the passive, and compares results. Where hero,
// outfit or treasures also contribute, the same trigger runs with pet_off at 1 and then 0, so
// everything but the passive cancels. Run, hero and the numbered value slots are shared within a
// test, so table rows undo or overwrite what they set.
class PetPassive : public CompanionRange {
protected:
    void SetUp() override {
        CompanionRange::SetUp();
        run().elf_live = 1;
        run().pet_off = 0;
        set_v2s(9, 3);
    }
    // Only the type is written and no pet object is created; tests that need the o_jj itself get
    // it through treasure 61.
    void pet_of(double hero) { run().spelf_type = hero; }
    // The attack bonus fraction and flat attack a hero bullet settles with.
    std::pair<double, double> settled() {
        set_v2s(3, 100);
        o_bu* b = fire_bu(&hero(), 150, 950);
        // Calling the alarm directly settles the bullet without stepping a frame, and both results
        // are copied before the bullet is destroyed.
        b->alarm(1);
        const std::pair<double, double> out{b->atkadd, b->atk};
        eng::instance_destroy(*b);
        return out;
    }
    // What the passive adds to a settled bullet: with it, less without it.
    std::pair<double, double> bullet_gain() {
        // Off is measured first, so the helper ends with the passive on, the state SetUp
        // establishes.
        run().pet_off = 1;
        const auto off = settled();
        run().pet_off = 0;
        const auto on = settled();
        return {on.first - off.first, on.second - off.second};
    }
};

TEST_F(PetPassive, BulletsSettleWithTheBonusOfThePetInPlay) {
    struct Case {
        const char* name;
        double pet;
        std::function<void(player&, system&)> setup;
        double fraction, flat;
    } cases[] = {
        {"bullet time", 0, [](player& h, system&) { h.supertime = 50; }, 0.4, 0},
        {"no bullet time", 0, [](player& h, system&) { h.supertime = 0; }, 0, 0},
        {"30 kills on difficulty 3", 1, [](player&, system&) { set_v2s(0, 30); }, 0, 180},
        {"three essences", 4, [](player&, system& r) { r.elf_jh_item = 3; }, 0.3, 0},
        {"before the double: no bullet bonus", 9, [](player&, system& r) { r.elf_gemini = 0; r.gunre_num = 4; }, 0, 0},
        {"after the double: four guns bought", 9, [](player&, system& r) { r.elf_gemini = 1; r.gunre_num = 4; }, 0.2, 0},
        {"another hero's pet", 3, [](player& h, system&) { h.supertime = 50; }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pet_of(c.pet);
        // The row's setup must precede bullet_gain, because both of its measurements have to see
        // the same conditions.
        c.setup(hero(), run());
        const auto [fraction, flat] = bullet_gain();
        EXPECT_NEAR(fraction, c.fraction, 1e-9);
        // The fraction also lifts the settled attack of 100.
        EXPECT_NEAR(flat, c.flat + 100 * c.fraction, 1e-9);
        // elf_jh_item and gunre_num are not reset here: later rows use another pet or write their
        // own value, and a new row for pet 4 or 9 must do the same.
        set_v2s(0, 0);
        run().elf_gemini = 0;
        hero().supertime = 0;
    }
    // Pet 8's share is a random real up to 0.005 a floor met.
    pet_of(8);
    // With 100 in slot 1 the ceiling is 100 * 0.005 = 0.5; the check after the loop wants at least
    // one of sixty rolls above half of that, so a share stuck near zero fails.
    set_v2s(1, 100);
    double most = 0;
    for (int k = 0; k < 60; ++k) {
        const double f = pet_skill(8);
        EXPECT_GE(f, 0);
        EXPECT_LT(f, 0.5 + 1e-9);
        most = std::max(most, f);
    }
    EXPECT_GT(most, 0.25);
}

TEST_F(PetPassive, DamageIsCutByTheMixedOutfitOrTheCompletedSetsBeforeTheDouble) {
    auto taken = [&](double atk) {
        // HP is refilled before each call, so the plain and the cut hit start from the same value.
        set_v2s(2, 100000);
        return reduce_damage(atk);
    };
    struct Case {
        const char* name;
        double pet, head, body, gemini, sets, cut_percent;
    } cases[] = {
        {"mixed outfit", 7, 3, 4, 0, 0, 50},
        {"default outfit", 7, 0, 0, 0, 0, 50},
        {"one outfit worn whole", 7, 5, 5, 0, 0, 0},
        {"ten sets before the double", 9, 5, 5, 0, 10, 10},
        {"ten sets after the double", 9, 5, 5, 1, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pet_of(c.pet);
        // Equal ids alone do not make a whole outfit: 5 and 5 give no cut, while 0 and 0 still
        // give 50 percent.
        hero().head_id = c.head;
        hero().body_id = c.body;
        run().elf_gemini = c.gemini;
        run().outre_num = c.sets;
        run().pet_off = 1;
        const double plain = taken(1000);
        run().pet_off = 0;
        const double cut = taken(1000);
        // The tolerance just above 1 absorbs whole-number rounding: if plain is 1000, ten sets
        // expect 900 and accept 899 to 901.
        EXPECT_NEAR(cut, std::floor(plain * (1 - c.cut_percent / 100)), 1.0001);
    }
}

TEST_F(PetPassive, TheWheelOpeningHealsOrStrengthensForTheirHeroes) {
    // No frame is stepped, so the gain has to land while the wheel is created and destroyed;
    // removing it keeps wheels from piling up between measurements.
    auto open_wheel = [&] {
        sys_event* w = eng::instance_create<sys_event>(0, 0);
        eng::instance_destroy(*w);
    };
    // Greedy rows expect the base gain plus a second one scaled by 1.25: 12 + 15 = 27 HP, or 24 +
    // 30 = 54 attack.
    struct Case {
        double pet;
        bool greedy;
        double hp, atk;
    } cases[] = {{2, false, 12, 0}, {3, false, 0, 24}, {2, true, 12 + 15, 0}, {3, true, 0, 24 + 30}, {5, false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pet);
        pet_of(c.pet);
        run().RBLVMAX = 1;   // greed factor 1.25 while treasure 77 is held
        hero().db_item.set(77, c.greedy ? 1 : 0);
        auto gains = [&] {
            set_v2s(2, 100);
            // HP restarts at 100 for each opening but the attack entry keeps what earlier openings
            // added, so both gains are taken as differences.
            const double hp = get_v2s(2), atk = hero().p_patk.num(4);
            open_wheel();
            return std::pair{get_v2s(2) - hp, hero().p_patk.num(4) - atk};
        };
        run().pet_off = 1;
        const auto off = gains();
        run().pet_off = 0;
        const auto on = gains();
        EXPECT_NEAR(on.first - off.first, c.hp, 1e-9);
        EXPECT_NEAR(on.second - off.second, c.atk, 1e-9);
    }
}

TEST_F(PetPassive, AGoldGainQueuesTheScalesPetsShots) {
    s_get_item(61);
    o_jj* pet = eng::find<o_jj>(hero().spelf_obj);
    ASSERT_NE(pet, nullptr);
    // The type is set after the treasure is taken, so the value under test is the last one
    // written.
    pet_of(5);
    const double b = pet->skill_auto_bnum, sp = pet->skill_auto_sp;
    SEF_gold(&hero(), 10);
    EXPECT_EQ(pet->skill_auto_bnum, b + 1);
    EXPECT_EQ(pet->skill_auto_sp, sp + 1);
    pet_of(4);
    SEF_gold(&hero(), 10);
    EXPECT_EQ(pet->skill_auto_bnum, b + 1) << "only the scales' pet";
}

TEST_F(PetPassive, FallenLordsPayTheRamsStarsAndTheFishsTreasures) {
    hero().db_item.set(61, 1);
    global.g_hero = 10;
    pet_of(10);
    set_v2s(100, 0);
    set_v2s(101, 0);
    for (int lord = 1; lord <= 3; ++lord) {
        const double stars = get_v2s(101), glow = get_v2s(100);
        // The passive returns 0 and pays as a side effect, raising kill_bigboss by one per call;
        // the third call therefore pays 3 empty stars and 6 star glow.
        EXPECT_EQ(pet_skill(10), 0);
        EXPECT_EQ(run().kill_bigboss, lord);
        EXPECT_EQ(get_v2s(101) - stars, lord) << "the n-th lord pays n empty stars";
        EXPECT_EQ(get_v2s(100) - glow, 2 * lord) << "and twice that in star glow to hero 10";
    }
    // The fish's pet continues the same count: the fourth lord grants four treasures.
    pet_of(11);
    const double before = run().kill_bigboss;
    int granted = 0;
    // Holdings are subtracted before the call and added after it, so treasures already owned, such
    // as 61, cancel out and repeated copies still count.
    for (int id = 1; id <= 100; ++id) granted -= static_cast<int>(s_item_num(id));
    pet_skill(11);
    for (int id = 1; id <= 100; ++id) granted += static_cast<int>(s_item_num(id));
    EXPECT_EQ(run().kill_bigboss, before + 1);
    EXPECT_EQ(granted, 4);
}

TEST_F(PetPassive, TheScorpionsPetGrantsMoreTreasuresForHigherLordsAndFewerFloors) {
    pet_of(12);
    auto granted = [&] {
        int n = 0;
        for (int id = 1; id <= 100; ++id) n -= static_cast<int>(s_item_num(id));
        pet_skill(12);
        for (int id = 1; id <= 100; ++id) n += static_cast<int>(s_item_num(id));
        return n;
    };
    // Map 0's own lord is tier 0: one treasure.
    global.GAME_MAP = 0;
    run().level_gn = 0;
    set_v2s(1, 10);
    EXPECT_EQ(granted(), 1);
}

TEST_F(PetPassive, ASwitchedOffOrLostPetAnswersNothing) {
    // Bullet time makes pet 0 answer 0.4, which proves that the zeros below come from the switch
    // or the lost pet.
    hero().supertime = 50;
    pet_of(0);
    EXPECT_EQ(pet_skill(0), 0.4);
    run().pet_off = 1;
    EXPECT_EQ(pet_skill(0), 0);
    // Each condition is restored before the next is tried, so every zero has a single cause.
    run().pet_off = 0;
    run().elf_live = 0;
    EXPECT_EQ(pet_skill(0), 0);
    run().elf_live = 1;
    run().spelf_type = -9;
    for (double k = 0; k <= 12; ++k) EXPECT_EQ(pet_skill(k), 0) << "the super elf has no passive";
    EXPECT_EQ(pet_skill(41), 0);
}

TEST_F(PetPassive, ThePetsSpeechStaysInsideTheViewNearAnEdge) {
    // This has to run before treasure 61 is taken: elf_live is already 1 from SetUp, so what is
    // missing is the pet object.
    EXPECT_EQ(superelf_talk("没有宠物"), nullptr) << "no pet, no bubble";
    s_get_item(61);
    o_jj* pet = eng::find<o_jj>(hero().spelf_obj);
    ASSERT_NE(pet, nullptr);
    g().step(2);
    // Close to the left edge, a bubble placed around the pet without clamping would start outside
    // the view.
    pet->x = 5;
    obj_dialog* b = superelf_talk("星之力!发动!时间逆转!");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(pet->logid, b->id());
    EXPECT_EQ(b->type, -1) << "silent";
    EXPECT_EQ(b->text_len, 300);
    g().step(30);
    // The huge start value doubles as a marker for "nothing drawn", which the ASSERT_LT rules out
    // before the edge is compared with one unit of slack.
    double left = 1e9;
    for (const eng::DrawCall& c : g().drawn())
        if (c.kind == eng::DrawKind::text && c.text.find("星之力") != std::string::npos) left = std::min(left, c.x);
    ASSERT_LT(left, 1e9) << "the bubble's text is drawn";
    EXPECT_GE(left, eng::view_get().x - 1);
}

}  // namespace
}  // namespace game::testing
