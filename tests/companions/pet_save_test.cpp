// The pet's enchantments in the save: the keys laid down once, a mailed enchantment written
// into its hero's places, the run taking the played hero's active set as its copy, and the
// copy pushed into the pet on stage.
#include <gtest/gtest.h>

#include <string>

#include "companions/jj_elves.h"
#include "companions/pet.h"
#include "companions/pet_run.h"
#include "core/digit_string.h"
#include "core/global.h"
#include "core/save_store.h"
#include "engine/world/world.h"
#include "equipment/items.h"
#include "objects/o_jj.h"
#include "objects/player.h"
#include "online/mailbox.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

// A key missing from the save reads as "0", the same text a test writes to make a key count as
// absent.
std::string key(const char* k) { return SC_INI_STR_R("game_db", k, "0"); }
// Positions count from 1, so hero h's ten digits in a skill or level key start at h * 10 + 1: hero
// 3 has places 31 to 40. A start past the end of the string makes substr throw.
std::string part(const std::string& s, int from, int len) { return s.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(len)); }

class PetSave : public RunTest {};

TEST_F(PetSave, AMailedEnchantmentCreatesTheKeysAndFillsOnlyItsHerosPlaces) {
    ASSERT_EQ(key("spelf"), "0") << "a fresh save has no pet keys";
    net_item* mail = eng::instance_create<net_item>(0, 0);
    // After the leading 20 come hero 3, set 1, level 7 and the five skills. Set 1 lives in the
    // keys ending in 2, and the one level is written for all five slots, hence 07 five times.
    mail->get_item = eng::GArray{20, 3, 1, 7, 66, 5, 70, 12, 90};
    mail->user_event(0);
    // 130 is 13 heroes by five slots by two digits; 26 is one two-digit number for each of the 13
    // heroes.
    for (const auto& [k, len] : {std::pair{"spelf", 130}, {"spelf2", 130}, {"spelflv", 130}, {"spelflv2", 130},
                                 {"spelfad", 26}, {"spelfad2", 26}, {"spelfc", 15}})
        EXPECT_EQ(key(k).size(), static_cast<std::size_t>(len)) << k;
    EXPECT_EQ(part(key("spelflv2"), 31, 10), "0707070707");
    EXPECT_EQ(part(key("spelf2"), 31, 10), "6605701290");
    EXPECT_EQ(part(key("spelfad2"), 7, 2), "00");
    EXPECT_EQ(key("spelf"), std::string(130, '0')) << "set A untouched";
    EXPECT_EQ(get_sv("spelfc", 3), 0) << "hero 3 still plays set A";
    // Only hero 3's places changed.
    std::string others = key("spelf2");
    // std::string counts from 0, so 30 here is the place that part() calls 31. Blanking hero 3's
    // ten digits must leave nothing but zeros.
    others.replace(30, 10, std::string(10, '0'));
    EXPECT_EQ(others, std::string(130, '0'));
}

TEST_F(PetSave, KeysAreLaidDownOnlyWhenTheSkillKeyIsMissing) {
    // With a full skill key present, spelf_ini leaves the odd "55" and the missing level key as
    // they are. Once the skill key reads "0", the same call lays everything down again and
    // overwrites the "55" as well.
    SC_INI_STR_W("game_db", "spelf", std::string(130, '1'));
    SC_INI_STR_W("game_db", "spelfad", "55");
    spelf_ini();
    EXPECT_EQ(key("spelfad"), "55") << "the set of keys is repaired only as a whole";
    EXPECT_EQ(key("spelflv"), "0");
    SC_INI_STR_W("game_db", "spelf", "0");
    spelf_ini();
    EXPECT_EQ(key("spelfad"), std::string(26, '0'));
    EXPECT_EQ(key("spelflv"), std::string(130, '0'));
}

TEST_F(PetSave, WrittenValuesKeepTheirTwoDigitsWhateverTheMailSays) {
    struct Case {
        int hero, set, level;
        std::array<int, 5> skills;
        // Levels are clamped to 0..99, so 150 is stored as 99 and -4 as 00. A skill outside the
        // two-digit range becomes an empty slot instead: 150, -3 and 999 all give 00.
        std::string ids, levels;   // the hero's ten places afterwards ("" nothing written)
    } cases[] = {
        {12, 0, 99, {95, 1, 2, 3, 4}, "9501020304", "9999999999"},
        {0, 1, 1, {0, 0, 0, 0, 66}, "0000000066", "0101010101"},
        {5, 0, 150, {150, -3, 999, 7, 8}, "0000000708", "9999999999"},
        {6, 0, -4, {70, 70, 70, 70, 70}, "7070707070", "0000000000"},
        {13, 0, 5, {1, 2, 3, 4, 5}, "", ""},
        {-1, 0, 5, {1, 2, 3, 4, 5}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero);
        // Marking the skill key as missing makes set_spelf lay down fresh zeros, so no case sees
        // digits from the one before. That happens for heroes 13 and -1 too, which is why the key
        // lengths hold even where no enchantment is written.
        SC_INI_STR_W("game_db", "spelf", "0");
        set_spelf(c.hero, c.set, c.level, c.skills);
        const char* ik = c.set == 0 ? "spelf" : "spelf2";
        const char* lk = c.set == 0 ? "spelflv" : "spelflv2";
        EXPECT_EQ(key(ik).size(), 130u);
        EXPECT_EQ(key(lk).size(), 130u);
        if (c.ids.empty()) {
            EXPECT_EQ(key(ik), std::string(130, '0'));
            continue;
        }
        EXPECT_EQ(part(key(ik), c.hero * 10 + 1, 10), c.ids);
        EXPECT_EQ(part(key(lk), c.hero * 10 + 1, 10), c.levels);
    }
    // Hero 12 uses the last places of every key.
    SC_INI_STR_W("game_db", "spelfad", std::string(26, '7'));
    // The skill key is still in place from the last case, so the sevens are not laid down afresh.
    // Only hero 12's pair, at 12 * 2 + 1 = 25, is cleared, and hero 11's pair before it keeps its
    // 77.
    set_spelf(12, 0, 40, {66, 67, 68, 69, 70});
    EXPECT_EQ(part(key("spelf"), 121, 10), "6667686970");
    EXPECT_EQ(part(key("spelfad"), 25, 2), "00");
    EXPECT_EQ(part(key("spelfad"), 23, 2), "77");
}

TEST_F(PetSave, ARunTakesThePlayedHerosActiveSetAsItsCopy) {
    // The two sets share no skill and no level, so a copy taken from the wrong set, or mixed from
    // both, would show.
    set_spelf(10, 0, 21, {66, 51, 52, 53, 54});
    set_spelf(10, 1, 61, {70, 71, 72, 73, 74});
    struct Case {
        double active;
        eng::GArray ids, levels;
    } cases[] = {{0, {66, 51, 52, 53, 54}, {21, 21, 21, 21, 21}}, {1, {70, 71, 72, 73, 74}, {61, 61, 61, 61, 61}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.active);
        // The choice has to be saved before start_run, which takes the copy from the set active at
        // that moment.
        set_sv("spelfc", 10, c.active);
        global.g_hero = 10;
        start_run(0);
        EXPECT_EQ(run()->spelf_type, 10);
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(run()->spelf_id.num(i), c.ids.num(i));
            EXPECT_EQ(run()->spelf_lv.num(i), c.levels.num(i));
            EXPECT_EQ(run()->spelf_off.num(i), 0);
        }
    }
    // Another hero's slots stay empty.
    global.g_hero = 4;
    start_run(0);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(run()->spelf_lv.num(i), 0);
}

TEST_F(PetSave, ThePushFillsThePetsSlotsFromTheCopyAndHonoursTheSwitches) {
    start_duel(0);
    s_get_item(61);
    o_jj* pet = eng::find<o_jj>(hero()->spelf_obj);
    ASSERT_NE(pet, nullptr);
    run()->spelf_type = 7;
    run()->spelf_id = eng::GArray{66, 69, 12, 70, 0};
    run()->spelf_lv = eng::GArray{10, 20, 30, 40, 0};
    run()->spelf_off = eng::GArray{0, 0, 1, 0, 0};
    run()->atk_off = 1;
    // The old timers and values are chosen to differ from what the push must leave: slot 0 has to
    // come down from 99999, slots 1 and 3 have to go up to it, and the nines show whether a value
    // was really cleared.
    pet->spelftime = eng::GArray{99999, 5, 0, 700, 3};
    pet->spelf_v = eng::GArray{9, 9, 9, 9, 9};
    spelf_reset();
    EXPECT_EQ(pet->spelf_type, 7);
    EXPECT_EQ(pet->atk_off, 1);
    EXPECT_EQ(hero()->show_puppet, 1) << "hero 7's pet draws its puppet";
    // Slot 2 reads 0 on the pet although the run's copy still holds skill 12 there; the switch
    // only masks the slot.
    const double ids[5] = {66, 69, 0, 70, 0};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(pet->spelf.num(i), ids[i]) << i;
    EXPECT_EQ(pet->spelf_v.num(2), 0) << "a switched-off slot gives nothing";
    EXPECT_EQ(pet->spelf_v.num(4), 0);
    EXPECT_EQ(pet->spelftime.num(1), 99999) << "the counter-attack waits for its hit";
    EXPECT_EQ(pet->spelftime.num(3), 99999);
    EXPECT_LE(pet->spelftime.num(0), 100) << "a timer left from an event skill restarts soon";
    // Switching the slot on again takes effect at the next push; the pet treasure lost, the
    // puppet goes.
    run()->spelf_off.set(2, 0);
    run()->spelf_id.set(0, 12);
    // Skill 12 now replaces 66 in slot 0, and the timer is put back to 99999. Without a restart at
    // the push, the new skill would inherit that long wait.
    pet->spelftime.set(0, 99999);
    spelf_reset();
    EXPECT_EQ(pet->spelf.num(2), 12);
    EXPECT_LE(pet->spelftime.num(0), 100);
    run()->elf_live = 0;
    spelf_reset();
    EXPECT_EQ(hero()->show_puppet, 0);
}

TEST_F(PetSave, TheRunsPetAnswersOnlyForSwitchedOnSlotsWhileItLives) {
    start_duel(0);
    run()->spelf_id = eng::GArray{66, 12, 0, 0, 51};
    run()->spelf_lv = eng::GArray{10, 30, 0, 0, 99};
    run()->spelf_off = eng::GArray{0, 1, 0, 0, 0};
    run()->elf_live = 1;
    EXPECT_TRUE(pet_alive());
    // Slot 0 is a real hit, so a caller has to test for -1 and not for zero.
    EXPECT_EQ(spelf_run_slot(66), 0);
    EXPECT_EQ(spelf_run_level(51), 99);
    EXPECT_EQ(spelf_run_level(12), 0) << "switched off";
    // Id 0 does stand in slots 2 and 3 of the copy, yet the search must not match it.
    EXPECT_EQ(spelf_run_slot(0), -1) << "an empty slot holds nothing";
    run()->elf_live = 0;
    EXPECT_FALSE(pet_alive());
    // The copy still holds 66 at level 10; the level reads 0 just because the pet is gone.
    EXPECT_EQ(spelf_run_level(66), 0);
}

}  // namespace
}  // namespace game::testing
