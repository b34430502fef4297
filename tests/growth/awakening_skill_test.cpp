// Awakening skills: the cooldown table, the refusals, each skill's act and the cooldown it
// leaves, and outfit 5's invisibility ending into a cooldown of its own length.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "core/global.h"
#include "core/run_values.h"
#include "effects/ef_num.h"
#include "equipment/attributes.h"
#include "guide/obj_sp_dialog.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/o_jj.h"
#include "objects/player.h"
#include "objects/system.h"
#include "tests/companions/pet_fixture.h"
#include "tests/growth/awakening_run_fixture.h"

namespace game::testing {
namespace {

class AwakeningSkill : public AwakeningDuel {
protected:
    // Awakened with `awake` points, the awakening's bullet time and cut-in gone, slot 0 ready.
    void ready(double outfit, double awake) {
        awakened(outfit, awake, 0);
        global.GAME_SPEED = 1;
        hero()->supertime = 0;
        g().world().destroy_all<obj_sp_dialog>();
        run()->aks_cd = 0;
    }
    bool floated(const std::string& text) {
        bool seen = false;
        eng::with<ef_num>([&](ef_num& n) { seen = seen || n.num.text() == text; });
        return seen;
    }
    std::array<double, 2> slot0() { return {run()->aks_cd, run()->aks_cd_t}; }
};

using Cd = std::array<double, 2>;

TEST_F(AwakeningSkill, EachOutfitsCooldownIsItsTableEntryInFramesOrKills) {
    const struct {
        double outfit, L;
        std::optional<double> n;
        Cd cd;
    } cases[] = {
        {1, 3, {}, {300, 0}},     {2, 3, {}, {5, 1}},        {3, 3, {}, {3600, 0}},   {4, 3, {}, {4, 4}},
        {5, 3, {}, {300, 0}},     {5, 3, 1.5, {450, 0}},     {5, 3, 0, {1, 10}},      {6, 3, {}, {40, 1}},
        {7, 3, {}, {600, 0}},     {8, 5, {}, {1500, 0}},     {12, 5, {}, {420, 0}},   {14, 4, {}, {2160, 0}},
        {15, 3, {}, {3, 3}},      {17, 3, {}, {30, 1}},      {21, 3, {}, {5, 5}},     {22, 3, {}, {6, 6}},
        {24, 3, {}, {60, 0}},     {25, 4, {}, {780, 0}},     {26, 3, {}, {6000, 0}},  {30, 3, {}, {7, 7}},
        {31, 3, {}, {8, 8}},      {32, 3, {}, {1, 1}},       {33, 5, {}, {3000, 0}},  {34, 3, {}, {3, 3}},
        {35, 5, {}, {2400, 0}},   {36, 3, {}, {1, 10}},      {0, 3, {}, {1, 10}},     {1e300, 3, {}, {1, 10}},
        {-7, 3, {}, {1, 10}},     {6.5, 3, {}, {1, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "outfit " << c.outfit << " L " << c.L);
        if (c.outfit >= 0 && c.outfit <= 36) points(c.outfit, 0, 0, c.L, 0);
        const Cd got = c.n ? get_akex_cd(c.outfit, c.n) : get_akex_cd(c.outfit);
        EXPECT_NEAR(got[0], c.cd[0], 1e-9);
        EXPECT_EQ(got[1], c.cd[1]);
    }
    // A kind given above 0 replaces the table's kind; slot 1 is button 2's.
    ask_set_cd(5, 1, 9);
    EXPECT_EQ(run()->aks_cd2, 300);
    EXPECT_EQ(run()->aks_cd_t2, 9);
}

TEST_F(AwakeningSkill, RefusalsSpendNothing) {
    // Waiting: outfit 6 starts with its 40 kills.
    awakened(6, 5, 0);
    EXPECT_EQ(ako_skill(0), -1);
    EXPECT_EQ(slot0(), (Cd{40, 1}));

    // No awakening points: the floating note, and still nothing spent.
    ready(2, 0);
    EXPECT_EQ(ako_skill(0), -1);
    EXPECT_TRUE(floated("觉醒技能等级过低"));
    EXPECT_EQ(run()->aks_cd, 0);

    // An outfit without a skill, a mixed outfit, a slot without a copied set.
    ready(9, 5);
    EXPECT_EQ(ako_skill(0), -1);
    hero()->head_id = 6;
    EXPECT_EQ(ako_skill(0), -1);
    EXPECT_EQ(ako_skill(1), -1);
    EXPECT_EQ(run()->aks_cd, 0);
}

TEST_F(AwakeningSkill, HealReloadAttackOrbsAndHomingActAndStartTheirCooldowns) {
    // 2: a tenth of the highest HP for 5 points of value 2.
    ready(2, 5);
    run()->php_max = 1000;
    set_v2s(2, 100);
    EXPECT_EQ(ako_skill(0), 1);
    EXPECT_EQ(get_v2s(2), 200);
    EXPECT_EQ(slot0(), (Cd{5, 1}));
    // ... cut to the room the highest HP leaves.
    run()->aks_cd = 0;
    set_v2s(2, 990);
    EXPECT_EQ(ako_skill(0), 1);
    EXPECT_EQ(get_v2s(2), 1000);

    // 3: 4 points of 0.5 s of instant reload.
    ready(3, 4);
    EXPECT_EQ(ako_skill(0), 1);
    EXPECT_EQ(hero()->ako_3_time, 120);
    EXPECT_EQ(hero()->ako_3_max, 120);
    EXPECT_EQ(slot0(), (Cd{3600, 0}));

    // 6: floor(5 x 1 + 30 floors / 15 x difficulty 3) attack for good.
    ready(6, 5);
    set_v2s(1, 30);
    set_v2s(9, 3);
    const double attack = get_v2s(3), pool = hero()->p_patk.num(4);
    EXPECT_EQ(ako_skill(0), 1);
    EXPECT_EQ(get_v2s(3), attack + 11);
    EXPECT_EQ(hero()->p_patk.num(4), pool + 11);
    EXPECT_EQ(slot0(), (Cd{40, 1}));

    // 7: the energy's worth of orbs (4 x 5 x 0.2), the energy spent.
    ready(7, 5);
    run()->hero_energy.set(0, 4);
    const int orbs = g().count<o_jj>();
    EXPECT_EQ(ako_skill(0), 1);
    EXPECT_EQ(g().count<o_jj>() - orbs, 4);
    EXPECT_EQ(run()->hero_energy.num(0), 0);
    EXPECT_EQ(slot0(), (Cd{600, 0}));

    // 8: 1000 ammo at 5 points of 3 % become 150 stored homing shots; the gun goes.
    ready(8, 5);
    set_v2s(4, 1000);
    hero()->ako_8_count = 0;
    EXPECT_EQ(ako_skill(0), 1);
    EXPECT_EQ(hero()->ako_8_count, 150);
    EXPECT_EQ(slot0(), (Cd{1500, 0}));
}

TEST_F(AwakeningSkill, TheOneShotIsLaidOnTheOpponentAndPaidFromTheBoughtPool) {
    enemy* e = g().first<enemy>();
    e->hp = e->hpmax = 1e9;
    ready(1, 5);
    set_v2s(3, 200);
    hero()->p_patk.set(4, 100);
    const int bullets = g().count<o_bu>();
    EXPECT_EQ(ako_skill(0), 1);
    ASSERT_EQ(g().count<o_bu>(), bullets + 1);
    o_bu* shot = nullptr;
    eng::with<o_bu>([&](o_bu& b) { shot = b.clone == 2 && !b.visible ? &b : shot; });
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->batk, 1000);   // floor(5 % of 200) x 100
    EXPECT_EQ(shot->kill, 0);
    EXPECT_GT(shot->must_hit_y, -2000) << "pinned to the opponent";
    EXPECT_EQ(get_v2s(3), 160);     // the price: (25 - 5) % of 200
    EXPECT_EQ(hero()->p_patk.num(4), 60);
    EXPECT_EQ(slot0(), (Cd{300, 0}));
    g().step(5);
    EXPECT_LT(e->hp, 1e9) << "it hits at once";

    // With the pool spent the shot still goes, for free, with the note; a big enough shot
    // is a finisher.
    run()->aks_cd = 0;
    hero()->p_patk.set(4, 1);
    e->hp = 500;
    EXPECT_EQ(ako_skill(0), 1);
    EXPECT_TRUE(floated("没有多余的力量了"));
    EXPECT_EQ(get_v2s(3), 160);
    eng::with<o_bu>([&](o_bu& b) { shot = b.clone == 2 && !b.visible ? &b : shot; });
    EXPECT_EQ(shot->kill, 1);
}

TEST_F(AwakeningSkill, TheAimedStrikeStartsOneTimingGameAndWaitsForTheNextOpponent) {
    ready(4, 5);
    hero()->supertime = 500;
    global.GAME_SPEED = 0.5;
    EXPECT_EQ(ako_skill(0), 1);
    EXPECT_EQ(hero()->supertime, 500) << "a longer bullet time is kept";
    EXPECT_DOUBLE_EQ(global.GAME_SPEED, 0.01);
    ASSERT_EQ(count_type(104), 1);
    ef_circle* game = nullptr;
    eng::with<ef_circle>([&](ef_circle& c) { game = c.type == 104 ? &c : game; });
    EXPECT_EQ(game->ptime2, 25);   // 5 points x 5 % against an ordinary opponent
    EXPECT_EQ(game->ptime, 300);
    EXPECT_EQ(game->depth, -500);
    EXPECT_GE(game->atime3, 0.02);
    EXPECT_LT(game->atime3, 0.05);
    EXPECT_EQ(slot0(), (Cd{4, 4}));

    // A second press while it runs is refused and keeps the slot ready.
    run()->aks_cd = 0;
    EXPECT_EQ(ako_skill(0), -1);
    EXPECT_EQ(count_type(104), 1);
    EXPECT_EQ(run()->aks_cd, 0);

    // Played: a tap with the marker on the centre strikes 5-25 % of the opponent's HP.
    enemy& foe = *g().first<enemy>();
    foe.hp = foe.hpmax = 100000;
    ASSERT_TRUE(g().step_until([&] { return game->pp == 1; }, 60));
    game->atime2 = 0;
    game->atime3 = 0;
    g().tap(360, 900);
    EXPECT_EQ(game->sp_v.num(2), 1) << "a hit";
    EXPECT_LE(foe.hp, 100000 - 5000);
    EXPECT_GE(foe.hp, 100000 - 25000);

    // The strike waits for the next opponent, however the game went.
    ask_set_cd(4, 0);
    EXPECT_EQ(slot0(), (Cd{4, 4}));
    g().step(30);
    EXPECT_EQ(run()->aks_cd, 4);
    g().world().destroy_all<enemy>();
    eng::instance_create<enemy>(570, 809);
    EXPECT_EQ(run()->aks_cd, 0);

    // Nothing to aim at: refused too.
    g().world().destroy_all<ef_circle>();
    g().world().destroy_all<enemy>();
    EXPECT_EQ(ako_skill(0), -1);
    EXPECT_EQ(run()->aks_cd, 0);
}

TEST_F(AwakeningSkill, UntouchedTheTimingGamePlaysItsFiveSecondsThenGivesTheFightBack) {
    ready(4, 5);
    g().first<enemy>()->hp = g().first<enemy>()->hpmax = 1e9;
    o_bu* shot = eng::instance_create<o_bu>(300, 600);
    const double shot_id = shot->id();
    ASSERT_EQ(ako_skill(0), 1);
    g().step(200);
    ASSERT_EQ(count_type(104), 1) << "still playing after 200 steps at 60 frames a second";
    EXPECT_EQ(eng::find(shot_id), nullptr) << "the hero's bullets wait out of play";
    EXPECT_EQ(global.g_save_pause, 1);
    ASSERT_TRUE(g().step_until([&] { return count_type(104) == 0; }, 200)) << "over after its 300";
    EXPECT_EQ(global.g_save_pause, 0);
    EXPECT_DOUBLE_EQ(global.GAME_SPEED, 0.1);
    EXPECT_NE(eng::find(shot_id), nullptr) << "back in play";
}

TEST_F(AwakeningSkill, InvisibilityEndsIntoACooldownOfFiveTimesItsLength) {
    ready(5, 4);   // 4 points of 0.25 s: at most a second
    EXPECT_EQ(ako_skill(0), 1);
    EXPECT_EQ(hero()->ako_5_on, 1);
    EXPECT_EQ(hero()->ako_5_timemax, 60);
    EXPECT_EQ(slot0(), (Cd{300, 9}));
    g().step(10);
    EXPECT_GE(hero()->wudi, 1) << "invulnerable while it lasts";
    EXPECT_EQ(run()->aks_cd, 300) << "the in-use marker does not count down";
    ASSERT_TRUE(g().step_until([&] { return hero()->ako_5_on == 0; }, 200)) << "used up";
    EXPECT_GE(hero()->ako_5_time, 60);
    EXPECT_EQ(run()->aks_cd_t, 0);
    EXPECT_NEAR(run()->aks_cd, 5 * hero()->ako_5_time, 1) << "a second used: five seconds to wait";

    // The ends by hand: 1.5 s used, one step used, nothing used.
    const struct {
        double used;
        Cd cd;
    } ends[] = {{90, {450, 0}}, {1, {5, 0}}, {0, {1, 10}}};
    for (const auto& c : ends) {
        SCOPED_TRACE(c.used);
        hero()->ako_5_on = 1;
        hero()->ako_5_type = 0;
        hero()->ako_5_time = c.used;
        ako_5_do();
        EXPECT_EQ(hero()->ako_5_on, 0);
        EXPECT_NEAR(run()->aks_cd, c.cd[0], 1e-9);
        EXPECT_EQ(run()->aks_cd_t, c.cd[1]);
    }
    // Off already: nothing changes.
    ako_5_do();
    EXPECT_EQ(slot0(), (Cd{1, 10}));
}

TEST_F(AwakeningSkill, TheSecondButtonBelongsToTheCopiedSet) {
    awakened(6, 5, 0);          // the copied set: attack
    ready(2, 5);                // the worn set: heal
    hero()->item_sp.set(24, 6);
    s_set_atr(*hero(), 1);
    EXPECT_EQ(hero()->aks_show2, 1);
    EXPECT_EQ(hero()->ako_id2, 6);
    EXPECT_EQ(run()->aks_cd2, 40) << "its first showing starts a full cooldown";
    EXPECT_EQ(ako_skill(1), -1);
    run()->aks_cd2 = 0;
    const double attack = get_v2s(3);
    EXPECT_EQ(ako_skill(1), 1);
    EXPECT_GT(get_v2s(3), attack);
    EXPECT_EQ(run()->aks_cd2, 40);
    EXPECT_EQ(run()->aks_cd, 0) << "button 1 is untouched";
    // Worn and copied the same: one button.
    hero()->item_sp.set(24, 2);
    s_set_atr(*hero(), 1);
    EXPECT_EQ(hero()->aks_show2, 0);
}

TEST_F(AwakeningSkill, TheButtonShowsEachCooldownKindsCaption) {
    const struct {
        double outfit;
        const char* caption;
    } cases[] = {
        {15, "领主"}, {34, "领主"}, {21, "未知"}, {22, "未知"}, {30, "未知"}, {31, "未知"},
        {4, "遇敌\n破心\n觉醒"}, {6, "40"}, {3, "59.98"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outfit);
        awakened(c.outfit, 3, 0);
        g().world().destroy_all<obj_sp_dialog>();
        g().step();
        EXPECT_TRUE(g().drew_text(c.caption));
        g().step(30);
        if (c.outfit != 3) {
            EXPECT_TRUE(g().drew_text(c.caption)) << "a marker or a kill count stays";
        }
    }
    // Outfit 5 in use, and its end in the very step it began.
    ready(5, 4);
    ASSERT_EQ(ako_skill(0), 1);
    g().step();
    EXPECT_TRUE(g().drew_text("使用中"));
    hero()->ako_5_time = 0;
    ako_5_do();
    g().step();
    EXPECT_TRUE(g().drew_text("异常"));
}

class AwakeningPetCut : public PetInRun {};

TEST_F(AwakeningPetCut, ThePetsCooldownSkillCutsTimesAndKillsButNotASingleKill) {
    start();
    slots({{63, 99}});   // 40 % off
    ASSERT_EQ(spelf_do(63), 40);
    const struct {
        double outfit;
        Cd cd;
    } cases[] = {{6, {24, 1}}, {32, {1, 1}}, {1, {180, 0}}, {4, {4, 4}}, {36, {1, 10}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outfit);
        EXPECT_EQ(get_akex_cd(c.outfit), c.cd);
    }
}

}  // namespace
}  // namespace game::testing
