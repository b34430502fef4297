// The thirteen heroes' skills cast from the skill key of a running duel: what each costs,
// when it is refused, and what it does to bullet time, bullets, HP, guns and companions.
#include "player/energy.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "achievements/badges.h"
#include "core/run_values.h"
#include "core/sys_all.h"
#include "equipment/floor_shop.h"
#include "equipment/items.h"
#include "guide/sys_guide.h"
#include "guns/bombs.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/o_jj.h"
#include "objects/player.h"
#include "run/hud.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

class HeroSkills : public RunTest {
public:
    // A running duel of `hero` with its meter laid out afresh and a hero that cannot fall.
    eng::GArray& duel_as(double hero_id) {
        global.g_hero = hero_id;
        start_duel();
        global.g_hero = hero_id;
        playerskill_ini();
        set_v2s(2, 100000);
        player& p = *hero();
        EXPECT_TRUE(g().step_until([&] { return p.pp == 1; }, 300)) << "the hero takes its stair";
        calm();
        return run()->hero_energy;
    }
    // No bullet time running, and no enemy bullets in the way of what a cast makes.
    void calm() {
        global.GAME_SPEED = 1;
        hero()->supertime = 0;
        hero()->item_sp.set(38, 0);
    }
    void ability(double k, double v) { hero()->ability.set(static_cast<std::size_t>(k), v); }
    double key_x() { return eng::first<sys_ALL>()->control_mode2 == 0 ? 90 : 630; }
    // The skill key pressed as a player presses it; true when the skill was cast (the cast's
    // after-hook turns the twin pet's phase).
    bool press() {
        const double phase = run()->elf_gemini;
        g().tap(key_x(), 1235);
        return run()->elf_gemini != phase;
    }
    template <class T>
    int count_where(const std::function<bool(T&)>& pred) {
        int n = 0;
        eng::with<T>([&](T& t) { n += pred(t) ? 1 : 0; });
        return n;
    }
    int rings_of_type(double type) {
        return count_where<ef_circle>([&](ef_circle& c) { return c.type == type; });
    }
    // A companion of `type` at the hero, as the run start makes one.
    o_jj& companion(double type) {
        o_jj* j = eng::instance_create<o_jj>(hero()->x - 100, hero()->y - 130);
        j->type = type;
        j->pp = 1;
        return *j;
    }
    static double num(const eng::Instance& i, const char* f) { return i.get_field(f).num(); }
};

// Cost and refusal for every hero: one energy short is refused and keeps the meter; enough
// casts and leaves what the skill leaves.
TEST_F(HeroSkills, EachHeroIsRefusedOneShortAndPaysItsOwnCost) {
    struct Case {
        double hero, energy;
        bool cast;
        double left;
        const char* why;
    } cases[] = {
        {0, 9, false, 9, "hero 0 needs a full meter"},
        {0, 10, true, 0, "and spends all of it"},
        {1, 9, false, 9, "hero 1 needs a full meter"},
        {1, 10, true, 0, ""},
        {2, 0, false, 0, "hero 2 needs any rage"},
        {2, 1, true, 0, ""},
        {3, 19, false, 19, "hero 3 needs 20"},
        {3, 20, true, 0, "a paid draw empties the meter"},
        {4, 2, false, 2, "hero 4 needs three jumps"},
        {4, 3, true, 0, ""},
        {5, 24, false, 24, "hero 5 needs 25"},
        {5, 50, true, 0, ""},
        {6, 19, false, 19, "hero 6 needs 20"},
        {6, 45, true, 25, "hero 6 pays 20 and keeps the rest"},
        {10, 59, false, 59, "hero 10 needs a full meter"},
        {10, 60, true, 0, ""},
        {11, 39, false, 39, "hero 11 needs a full meter"},
        {11, 40, true, 0, ""},
        {12, 4, false, 4, "hero 12 needs 5"},
        {12, 160, true, 10, "the top tier costs 150"},
    };
    double current = -1;
    for (const Case& c : cases) {
        if (c.hero != current) {
            if (current >= 0) {
                TearDown();
                SetUp();
            }
            duel_as(c.hero);
            current = c.hero;
        }
        eng::GArray& E = run()->hero_energy;
        calm();
        E.set(0, c.energy);
        if (c.hero == 2) hero()->item_sp.set(16, 0);
        if (c.hero == 3) E.set(3, std::floor(c.energy / 20) - 1);
        if (c.hero == 5) E.set(3, std::floor(c.energy / 25));
        if (c.hero == 12) {
            E.set(3, hero12_tier(c.energy));
            E.set(4, eng::Value(hero12_tier_text(c.energy)));
        }
        EXPECT_EQ(press(), c.cast) << "hero " << c.hero << " at " << c.energy << ": " << c.why;
        EXPECT_EQ(E.num(0), c.left) << "hero " << c.hero << " at " << c.energy << ": " << c.why;
    }
}

// Bullet time each cast starts, and whether it overrides one that runs.
TEST_F(HeroSkills, BulletTimeLengthsFollowTheSkill) {
    struct Case {
        double hero, energy, element;
        double frames;
    } cases[] = {
        {0, 10, 0, 90}, {1, 10, 0, 20}, {1, 10, 3, 90}, {2, 3, 0, 30}, {4, 6, 0, 30}, {6, 20, 0, 30},
        {10, 60, 0, 90}, {12, 5, 0, 30},
    };
    for (const Case& c : cases) {
        eng::GArray& E = duel_as(c.hero);
        E.set(0, c.energy);
        E.set(3, c.element);
        ASSERT_TRUE(press()) << "hero " << c.hero;
        EXPECT_DOUBLE_EQ(global.GAME_SPEED, 0.1) << "hero " << c.hero;
        // The press and the release frames have run two steps of it.
        EXPECT_NEAR(hero()->supertime, c.frames - 2, 0.5) << "hero " << c.hero;
        TearDown();
        SetUp();
    }
    // A short bullet time leaves a longer one alone; hero 0's own replaces it.
    eng::GArray& E = duel_as(2);
    E.set(0, 2);
    hero()->supertime = 200;
    ASSERT_TRUE(press());
    EXPECT_GT(hero()->supertime, 190);
}

TEST_F(HeroSkills, HeroZeroRingTakesEveryBulletAndSpeedsTheReload) {
    eng::GArray& E = duel_as(0);
    E.set(0, 10);
    ASSERT_TRUE(press());
    EXPECT_EQ(hero()->item_sp.num(38), 1);
    ef_circle* ring = g().first<ef_circle>();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->type, 1);
    EXPECT_EQ(ring->all_flag, 1);
    EXPECT_EQ(ring->destroy_bullet_num, 0) << "it counts what it takes";
    EXPECT_EQ(ring->ac_flag, 137);
    EXPECT_GE(g().count_plays("snd_22"), 1) << "the skill's own sound, not an impact";
}

// The tutorial's skill lesson counts a press of hero 0's key even when the meter refuses it.
TEST_F(HeroSkills, HeroZeroPressPassesTheSkillLessonEvenWhenRefused) {
    eng::GArray& E = duel_as(0);
    global.g_guide = 20;
    global.g_guide2 = 2;
    g().first<sys_guide>()->_guide_show = 1;
    enemy* foe = g().first<enemy>();
    foe->boss_skill_time.set(3, 0);
    E.set(0, 9);
    EXPECT_FALSE(press());
    EXPECT_EQ(E.num(0), 9);
    EXPECT_EQ(foe->boss_skill_time.num(3), 1) << "the lesson moved on";
}

// Hero 1 walks fire, water, wind, earth; a dark cast starts it again.
TEST_F(HeroSkills, HeroOneCastsItsElementAndMovesTheCycle) {
    struct Case {
        double element;
        int buff_slot;      // item_sp entry that grows, -1 none
        double gain;
        double next;
        bool earth_ring, bomb;
    } cases[] = {
        {0, 13, 600, 1, false, false},
        {1, 14, 1200, 2, false, false},
        {2, 15, 600, 3, false, false},
        {3, -1, 0, 0, true, false},
        {4, -1, 0, 0, false, true},
    };
    eng::GArray& E = duel_as(1);
    for (const Case& c : cases) {
        calm();
        for (int s : {13, 14, 15}) hero()->item_sp.set(s, 100);
        eng::with<ef_circle>([](ef_circle& r) { eng::instance_destroy(r); });
        eng::with<obj_finalbomb>([](obj_finalbomb& b) { eng::instance_destroy(b); });
        E.set(0, 10);
        E.set(3, c.element);
        ASSERT_TRUE(press()) << c.element;
        for (int s : {13, 14, 15}) {
            const double expected = 100 + (s == c.buff_slot ? c.gain : 0);
            // The buffs run down by the game speed while the hero stands in the duel.
            EXPECT_NEAR(hero()->item_sp.num(s), expected, 2.5) << "element " << c.element << " slot " << s;
        }
        EXPECT_EQ(E.num(3), c.next) << "element " << c.element;
        EXPECT_EQ(count_where<ef_circle>([](ef_circle& r) { return r.type == 1 && r.all_flag == 1; }) > 0, c.earth_ring)
            << "element " << c.element;
        EXPECT_EQ(g().exists<obj_finalbomb>(), c.bomb) << "element " << c.element;
        if (c.bomb) {
            EXPECT_EQ(g().first<obj_finalbomb>()->ac_flag, 138);
        }
    }
    // With the dark talent at 100 every next cast is dark.
    ability(5, 100);
    calm();
    E.set(0, 10);
    E.set(3, 0);
    ASSERT_TRUE(press());
    EXPECT_EQ(E.num(3), 4);
    // The water talent raises a shield on every cast.
    ability(7, 2);
    calm();
    E.set(0, 10);
    ASSERT_TRUE(press());
    EXPECT_EQ(count_where<ef_circle>([&](ef_circle& r) { return r.type == 3 && r.myid == hero()->id() && r.sp_flag == 2; }), 1);
}

// Hero 2's rage decides the ring: no rage only shows, full rage reflects nearly always.
TEST_F(HeroSkills, HeroTwoRageTurnsTheRingIntoAReflector) {
    struct Case {
        double rage;
        int min_reflectors, max_reflectors;   // out of 40 casts
    } cases[] = {{0, 0, 0}, {5, 10, 30}, {10, 37, 40}};
    for (const Case& c : cases) {
        eng::GArray& E = duel_as(2);
        int reflectors = 0;
        for (int k = 0; k < 40; ++k) {
            calm();
            eng::with<ef_circle>([](ef_circle& r) { eng::instance_destroy(r); });
            E.set(0, 1);
            hero()->item_sp.set(16, c.rage);
            ASSERT_TRUE(press());
            EXPECT_EQ(hero()->item_sp.num(16), 0) << "a cast spends the rage";
            reflectors += count_where<ef_circle>([](ef_circle& r) { return r.re_flag == 1 && r.ac_flag == 139; });
        }
        EXPECT_GE(reflectors, c.min_reflectors) << "rage " << c.rage;
        EXPECT_LE(reflectors, c.max_reflectors) << "rage " << c.rage;
        TearDown();
        SetUp();
    }
}

// The rage words and hero 4's jump bonus sound their own cues, not a gun's shot.
TEST_F(HeroSkills, RageAndJumpCuesPlayTheirOwnSounds) {
    duel_as(2);
    hero()->item_sp.set(16, 0);
    const int before = g().count_plays("snd_36");
    for (int k = 0; k < 2; ++k) playerskill_add(1);
    EXPECT_EQ(g().count_plays("snd_36"), before + 1) << "the word of the second rage point";
    TearDown();
    SetUp();
    duel_as(4);
    hero()->item_sp.set(18, 0);
    hero()->item_sp.set(37, 2);
    const int jumps = g().count_plays("snd_30");
    for (int k = 0; k < 2; ++k) playerskill_add(5);
    EXPECT_EQ(g().count_plays("snd_30"), jumps + 1) << "the bonus of the second jump";
}

// Full rage leaves one chance in 101 to the final bomb, which grants its badge.
TEST_F(HeroSkills, HeroTwoFullRageSometimesDropsTheFinalBomb) {
    eng::GArray& E = duel_as(2);
    int bombs = 0, reflectors = 0;
    for (int k = 0; k < 1010; ++k) {
        eng::with<ef_circle>([](ef_circle& r) { eng::instance_destroy(r); });
        eng::with<obj_finalbomb>([](obj_finalbomb& b) { eng::instance_destroy(b); });
        E.set(0, 1);
        hero()->item_sp.set(16, 10);
        ASSERT_EQ(playerskill(*hero()), 1);
        bombs += g().count<obj_finalbomb>();
        reflectors += count_where<ef_circle>([](ef_circle& r) { return r.re_flag == 1; });
    }
    EXPECT_EQ(bombs + reflectors, 1010) << "every full-rage cast does one or the other";
    EXPECT_GE(bombs, 2);
    EXPECT_LE(bombs, 25);
    EXPECT_GT(get_ac(178), 0);
}

// Hero 3 draws a gun of its energy's band from the floor's element pool.
TEST_F(HeroSkills, HeroThreeDrawsFromTheRankAndPoolOfItsMeter) {
    struct Case {
        double energy, pool;
        std::set<double> guns;
    } cases[] = {
        {20, 0, {4, 7}},
        {39, 1, {2, 5, 8}},
        {45, 2, {9, 12, 15}},
        {70, 1, {17, 20, 23}},
        {85, 0, {25, 28, 31, 34, 37, 40}},
        {100, 2, {42, 45, 48, 51, 54}},
    };
    eng::GArray& E = duel_as(3);
    int casts = 0;
    for (const Case& c : cases) {
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(get_ac(190) > 0, casts >= 5) << "five draws on one floor grant their badge, cast " << casts;
            ++casts;
            calm();
            E.set(0, c.energy);
            E.set(3, std::floor(c.energy / 20) - 1);
            E.set(4, c.pool);
            ASSERT_TRUE(press());
            EXPECT_TRUE(c.guns.count(global.g_gunid)) << "energy " << c.energy << " pool " << c.pool << " drew "
                                                      << global.g_gunid;
            EXPECT_EQ(E.num(0), 0);
            EXPECT_EQ(E.num(3), -1);
            if (s_is_useqq(global.g_gunid) == 1) {
                EXPECT_GT(get_v2s(4), 0) << "the drawn gun " << global.g_gunid << " comes loaded";
            }
        }
    }
    // A free cast keeps the meter, and the next free chance is smaller.
    ability(7, 100);
    hero()->item_sp.set(44, 0);
    calm();
    E.set(0, 100);
    E.set(3, 4);
    ASSERT_TRUE(press());
    EXPECT_EQ(E.num(0), 100);
    EXPECT_GE(hero()->item_sp.num(44), 5);
    EXPECT_LE(hero()->item_sp.num(44), 10);
}

TEST_F(HeroSkills, HeroFourSetsTheArrowStyleOfItsJumps) {
    struct Case {
        double energy, style;
    } cases[] = {{3, 1}, {8, 2}, {9, 3}, {14, 4}, {15, 5}};
    eng::GArray& E = duel_as(4);
    for (const Case& c : cases) {
        calm();
        E.set(0, c.energy);
        ASSERT_TRUE(press()) << c.energy;
        EXPECT_EQ(hero()->item_sp.num(19), c.style) << c.energy;
        EXPECT_EQ(E.num(3), c.style);
        EXPECT_EQ(E.num(0), 0);
    }
}

// Hero 5 spends a tenth to all of its coins; the mode picks what they buy.
TEST_F(HeroSkills, HeroFiveTurnsCoinsIntoAmmoAttackHealthOrATreasure) {
    auto treasures = [] {
        double n = 0;
        for (int id = 1; id <= 120; ++id) n += s_item_num(id);
        return n;
    };
    for (double mode : {1, 2, 3, 4}) {
        eng::GArray& E = duel_as(5);
        if (mode == 1) {
            global.g_gunid = 4;
            change_qq_spr(*hero(), 4);
        }
        set_v2s(5, 1000);
        set_v2s(4, 10);
        if (mode == 3) set_v2s(2, 1);
        const double attack = get_v2s(3), held = treasures();
        E.set(0, 25 * mode);
        E.set(3, mode);
        ASSERT_TRUE(press()) << "mode " << mode;
        const double spent = 1000 - get_v2s(5);
        EXPECT_GE(spent, 100) << "mode " << mode;
        EXPECT_LE(spent, 1000) << "mode " << mode;
        if (mode == 1) {
            EXPECT_NEAR(get_v2s(4), 10 + spent, 1) << "ammunition";
        }
        if (mode == 2) {
            EXPECT_EQ(get_v2s(3), attack + spent) << "attack by every coin spent";
        }
        if (mode == 3) {
            EXPECT_EQ(get_v2s(2), 1 + std::floor(spent / 2)) << "healed by half the coins";
        }
        if (mode == 4) {
            EXPECT_EQ(treasures(), held + 1) << "one treasure";
        }
        EXPECT_EQ(E.num(0), 0);
        EXPECT_EQ(E.num(3), 0);
        TearDown();
        SetUp();
    }
    // Mode 1 with a gun that needs no ammunition is refused and keeps the energy.
    eng::GArray& E = duel_as(5);
    global.g_gunid = 1;
    change_qq_spr(*hero(), 1);
    E.set(0, 30);
    E.set(3, 1);
    EXPECT_FALSE(press());
    EXPECT_EQ(E.num(0), 30);
    // With no coins a treasure cast still pays out, from the lowest rank.
    set_v2s(5, 0);
    E.set(0, 100);
    E.set(3, 4);
    double before = 0;
    for (int id = 1; id <= 120; ++id) before += s_item_num(id);
    EXPECT_EQ(get_ac(187), 0);
    ASSERT_TRUE(press());
    EXPECT_GT(get_ac(187), 0) << "a treasure for nothing grants its badge";
    double after = 0;
    for (int id = 1; id <= 120; ++id) after += s_item_num(id);
    EXPECT_EQ(after, before + 1);
}

TEST_F(HeroSkills, HeroSixScattersOrbsAndRaisesTheElementRing) {
    struct Case {
        double energy, element;
        double orbs;          // with the orb talent at 0
        double yuansu;
    } cases[] = {{20, 0, 1, 3}, {45, 1, 3, 2}, {100, 2, 9, 0}, {250, 3, 11, 1}};
    eng::GArray& E = duel_as(6);
    for (const Case& c : cases) {
        calm();
        eng::with<o_jj>([](o_jj& j) { eng::instance_destroy(j); });
        eng::with<ef_circle>([](ef_circle& r) { eng::instance_destroy(r); });
        E.set(0, c.energy);
        E.set(3, c.element);
        E.set(4, 0);
        ASSERT_TRUE(press());
        EXPECT_EQ(E.num(0), c.energy - 20);
        EXPECT_EQ(count_where<o_jj>([](o_jj& j) { return j.type == 0; }), c.orbs) << "energy " << c.energy;
        EXPECT_EQ(count_where<ef_circle>([&](ef_circle& r) { return r.type == 11 && r.yuansu_type == c.yuansu; }), 1)
            << "element " << c.element;
        EXPECT_NE(E.num(3), c.element) << "the next element differs";
        EXPECT_NEAR(E.num(4), 120, 2);
    }
    // A king orb gathers the others and takes the element for its release; below the cost it
    // still gathers them, with no release.
    for (double energy : {10.0, 30.0}) {
        calm();
        eng::with<o_jj>([](o_jj& j) { eng::instance_destroy(j); });
        o_jj& king = companion(0);
        king.king_flag = 1;
        o_jj& orb = companion(0);
        E.set(0, energy);
        E.set(3, 0);
        // Read at the cast itself: the flight into the king is the orbs' own business.
        const bool cast = playerskill(*hero()) == 1;
        EXPECT_EQ(cast, energy >= 20);
        EXPECT_NEAR(king.alarms[4], cast ? 60 : -1, 0.5) << "the release is due a second later";
        EXPECT_EQ(orb.myid, king.id()) << energy;
        EXPECT_EQ(orb.pp, 2) << energy;
        // Fire (0) raises a red ring: the release is red's (3).
        EXPECT_EQ(king.get_field("yuansu").arr().num(5), cast ? 3 : 0) << energy;
    }
}

// Hero 7's press on its doll, state by state.
TEST_F(HeroSkills, HeroSevenCommandsItsDollByState) {
    struct Case {
        double state, charge, knocked;
        bool cast;
        double state_after, cooldown_after;
        const char* why;
    } cases[] = {
        {0, 100, 0, true, 2, 80, "a full charge merges"},
        {1, 100, 0, true, 2, 80, "even when sent out"},
        {1, 50, 5, false, 1, 80, "flying after a hit: refused, cooldown 80"},
        {1, 50, 0, true, 0, 0, "resting out there: called back"},
        {0, 50, 0, true, 1, 0, "at rest: sent out"},
        {1, 100 - 1e-7, 0, true, 2, 80, "a charge a hair short of full counts as full"},
        {2, 60, 0, true, 3, 80, "merged: released to attack"},
        {3, 0, 0, true, 0, 0, "attacking: called back"},
    };
    duel_as(7);
    o_jj& doll = companion(4);
    hero()->wawa = doll.id();
    ability(4, 3);
    for (const Case& c : cases) {
        calm();
        doll.set_field("wawa_pp", c.state);
        doll.set_field("wawa_pro", c.charge);
        doll.set_field("wawa_cd", 100);
        doll.set_field("wawa_atknum", 0);
        doll.spp = c.knocked;
        EXPECT_EQ(press(), c.cast) << c.why;
        EXPECT_EQ(num(doll, "wawa_pp"), c.state_after) << c.why;
        EXPECT_NEAR(num(doll, "wawa_cd"), c.cooldown_after, 2) << c.why;
        if (c.state == 2) {
            EXPECT_EQ(num(doll, "wawa_atknum"), 3) << "attacks by the talent";
            EXPECT_EQ(num(doll, "wawa_pro"), 0);
        }
    }
    // A cooling doll takes no press, and without a doll there is nothing to command.
    doll.set_field("wawa_cd", 60);
    EXPECT_FALSE(press());
    hero()->wawa = -1;
    EXPECT_FALSE(press());
}

TEST_F(HeroSkills, HeroEightTogglesItsFamiliarForFree) {
    eng::GArray& E = duel_as(8);
    o_jj& pal = companion(5);
    pal.set_field("wawa_pp", 0);
    E.set(0, 4);
    hero()->item_sp.set(21, pal.id());
    EXPECT_FALSE(press()) << "below 5 it stays";
    E.set(0, 5);
    ASSERT_TRUE(press());
    EXPECT_EQ(num(pal, "wawa_pp"), 1);
    EXPECT_EQ(E.num(3), 1);
    EXPECT_EQ(E.num(0), 5) << "the press costs nothing";
    ASSERT_TRUE(press());
    EXPECT_EQ(num(pal, "wawa_pp"), 0);
    EXPECT_EQ(E.num(3), 0);
    hero()->item_sp.set(21, -1);
    EXPECT_FALSE(press()) << "no familiar, no cast";
}

TEST_F(HeroSkills, HeroNineSwapsOutfitsWithItsGhost) {
    eng::GArray& E = duel_as(9);
    o_jj& ghost = companion(6);
    ghost.set_field("sprb_id", 5);
    ghost.set_field("sprh_id", 0);
    ghost.set_field("sp_flag", 0);
    hero()->item_sp.set(22, ghost.id());
    hero()->body_id = 0;
    hero()->head_id = 7;
    E.set(0, 120);
    hero()->nofire = 30;
    EXPECT_FALSE(press()) << "the gun is reloading";
    EXPECT_GE(E.num(0), 120);

    hero()->nofire = 0;
    E.set(0, 120);
    ASSERT_TRUE(press());
    EXPECT_LE(E.num(0), 2) << "emptied, then the refill starts";
    EXPECT_EQ(hero()->body_id, 5);
    EXPECT_EQ(hero()->head_id, 0);
    EXPECT_EQ(num(ghost, "sprb_id"), 0);
    EXPECT_EQ(num(ghost, "sprh_id"), 7);
    EXPECT_EQ(num(ghost, "sp_flag"), 1);
    EXPECT_EQ(hero()->item_sp.num(23), 1);
    EXPECT_EQ(hero()->item_sp.num(26), 1) << "a red mark waits";
    EXPECT_EQ(run()->sys_player_value.num(3), 1);

    calm();
    E.set(0, 120);
    ASSERT_TRUE(press());
    EXPECT_EQ(hero()->body_id, 0);
    EXPECT_EQ(hero()->head_id, 7);
    EXPECT_EQ(num(ghost, "sp_flag"), 0);
    EXPECT_EQ(hero()->item_sp.num(26), 2) << "then a blue one";
}

TEST_F(HeroSkills, HeroNineSwapsAtOnceOverAnOpenShop) {
    eng::GArray& E = duel_as(9);
    hero()->nofire = 30;
    E.set(0, 120);
    eng::instance_create<sys_choose>(0, 0);
    EXPECT_EQ(playerskill(*hero()), 1);
    EXPECT_EQ(E.num(0), 0);
}

// Hero 10's maximum falls one per cast until it reaches 60 less its talent.
TEST_F(HeroSkills, HeroTenLowersItsMaximumUntilTheTalentFloor) {
    eng::GArray& E = duel_as(10);
    ability(6, 10);
    std::vector<double> maxima;
    for (int k = 0; k < 12; ++k) {
        calm();
        E.set(0, E.num(1));
        ASSERT_TRUE(press()) << k;
        maxima.push_back(E.num(1));
    }
    const std::vector<double> expected = {59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 50, 50};
    EXPECT_EQ(maxima, expected);
    EXPECT_EQ(hero()->item_sp.num(43), 12) << "casts on this floor";
}

// Hero 11's upgrades: the maximum doubles its step per level, and the tracks end at 4.
TEST_F(HeroSkills, HeroElevenUpgradesItsFishTrackByTrack) {
    eng::GArray& E = duel_as(11);
    E.set(1, 30);
    E.set(3, 30);
    o_jj& fish = companion(11);
    fish.set_field("sp_flag", 1);
    const double base_fish = hero()->fish_num;
    const int fish_before = count_where<o_jj>([](o_jj& j) { return j.type == 11; });
    auto upgrade = [&](double track) {
        calm();
        E.set(4, track);
        E.set(0, E.num(1));
        return press();
    };
    std::vector<double> maxima;
    for (int k = 0; k < 4; ++k) {
        ASSERT_TRUE(upgrade(0));
        maxima.push_back(E.num(1));
    }
    EXPECT_EQ(maxima, (std::vector<double>{60, 120, 240, 480}));
    EXPECT_EQ(num(fish, "wawa_tx"), 4);
    EXPECT_EQ(hero()->fish_def, 1);
    EXPECT_FALSE(upgrade(0)) << "track 0 is full";

    for (int k = 0; k < 4; ++k) ASSERT_TRUE(upgrade(1));
    EXPECT_EQ(num(fish, "wawa_ty"), 4);
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(upgrade(2));
    EXPECT_EQ(get_ac(184), 0) << "eleven upgrades are not yet all";
    ASSERT_TRUE(upgrade(2));
    EXPECT_GT(get_ac(184), 0) << "the twelfth upgrade grants its badge";
    EXPECT_EQ(hero()->fish_num, base_fish + 4);
    EXPECT_EQ(count_where<o_jj>([](o_jj& j) { return j.type == 11; }), fish_before + 4);
    EXPECT_EQ(E.num(1), 46 * 30) << "twelve upgrades leave 46 times the base";
    EXPECT_EQ(E.num(5) + E.num(6) + E.num(7), 12);
    for (double t : {0, 1, 2}) EXPECT_FALSE(upgrade(t)) << "all twelve are bought";
}

// Hero 12's tiers: what each buys and what is left.
TEST_F(HeroSkills, HeroTwelveSpendsOnTheTierItsMeterReached) {
    struct Case {
        double energy;
        double left;
        std::function<bool(HeroSkills&)> effect;
        const char* what;
    } cases[] = {
        {5, 0, [](HeroSkills& t) { return t.count_where<o_bu>([](o_bu& b) { return b.type == 122 && b.auto_ == 2; }) == 1; },
         "a homing spike"},
        {25, 5, [](HeroSkills& t) { return t.hero()->temp_atkl == 2; }, "attack until the next enemy"},
        {30, 0, [](HeroSkills& t) { return t.hero()->temp_immune == 2 && t.hero()->getimmune >= 2; }, "immunity"},
        {99, 0, [](HeroSkills&) { return get_v2s(105) == 2; }, "temporary revives"},
        {160, 10, [](HeroSkills& t) { return t.g().count<obj_finalbomb>() == 2; }, "one final bomb per power"},
    };
    for (const Case& c : cases) {
        eng::GArray& E = duel_as(12);
        set_v2s(106, 2);
        E.set(0, c.energy);
        E.set(3, hero12_tier(c.energy));
        ASSERT_TRUE(press()) << c.what;
        EXPECT_EQ(E.num(0), c.left) << c.what;
        EXPECT_TRUE(c.effect(*this)) << c.what;
        EXPECT_EQ(E.num(3), hero12_tier(c.left)) << c.what;
        EXPECT_EQ(E.get(4).text(), hero12_tier_text(c.left)) << c.what;
        if (c.energy == 160) {
            EXPECT_EQ(E.get(4).text(), "(5)\n复仇尖刺") << "the ten left name the lowest tier";
        }
        TearDown();
        SetUp();
    }
    // A damaged power still ends the top tier's cast, with a bounded screen of bombs.
    {
        eng::GArray& E = duel_as(12);
        set_v2s(106, 1e9);
        E.set(0, 150);
        E.set(3, hero12_tier(150));
        ASSERT_TRUE(press());
        EXPECT_LE(g().count<obj_finalbomb>(), 99);
        EXPECT_GT(g().count<obj_finalbomb>(), 0);
        TearDown();
        SetUp();
    }
    // The fourth tier pins a bullet on the opponent and takes rebirths, never below none.
    eng::GArray& E = duel_as(12);
    enemy* foe = g().first<enemy>();
    foe->RBTIMES = 1;
    foe->hp = foe->hpmax = 1e9;
    set_v2s(106, 5);
    E.set(0, 50);
    E.set(3, hero12_tier(50));
    ASSERT_TRUE(press());
    EXPECT_EQ(foe->RBTIMES, 0);
    g().step(5);
    EXPECT_LT(foe->hp, 1e9) << "the pinned bullet struck";
}

// The medal of spent energy: energy spent above a random 0-99 scatters its orbs.
TEST_F(HeroSkills, SpentEnergyScattersTheMedalsOrbs) {
    struct Case {
        double medal;
        int orbs;
    } cases[] = {{0, 0}, {1, 1}, {3, 3}};
    for (const Case& c : cases) {
        eng::GArray& E = duel_as(5);
        run()->cab.set(86, c.medal);
        set_v2s(5, 500);
        E.set(0, 100);
        E.set(3, 2);   // attack: no treasure, no ammunition, nothing else makes orbs
        ASSERT_TRUE(press());
        EXPECT_EQ(count_where<o_jj>([](o_jj& j) { return j.type == 0; }), c.orbs) << "medal " << c.medal;
        eng::with<o_jj>([](o_jj& j) { EXPECT_NEAR(j.ptime, 151, 2) << "an orb's life"; });
        TearDown();
        SetUp();
    }
}

// What the casts buy for the floor ends with it: the next opponent takes it back.
TEST_F(HeroSkills, FloorGainsEndWithTheNextOpponent) {
    eng::GArray& E = duel_as(12);
    set_v2s(106, 3);
    struct Cast {
        double energy;
    } casts[] = {{20}, {30}, {99}};
    for (const Cast& c : casts) {
        calm();
        E.set(0, c.energy);
        E.set(3, hero12_tier(c.energy));
        ASSERT_TRUE(press()) << c.energy;
    }
    EXPECT_EQ(hero()->temp_atkl, 3);
    EXPECT_EQ(hero()->temp_immune, 3);
    EXPECT_EQ(get_v2s(105), 3);
    const double first = g().first<enemy>()->id();
    g().first<enemy>()->hp = 0;
    ASSERT_TRUE(g().step_until([&] {
        enemy* e = g().first<enemy>();
        return e && e->id() != first;
    }, 2000)) << "the next opponent comes";
    EXPECT_EQ(hero()->temp_atkl, 0);
    EXPECT_EQ(hero()->temp_immune, 0);
    EXPECT_EQ(get_v2s(105), 0);
    EXPECT_EQ(hero()->getimmune, 0) << "unused charges are taken back";
}

// The hero's next own bullet after a cast, as a tap on the fire side pulls it.
struct Shot {
    double atk = 0, rsp = 0;
};

class HeroSkillShots : public HeroSkills {
public:
    Shot pull() {
        calm();
        hero()->nofire = 0;
        double newest = -1;
        g().tap(200, 900);
        Shot shot;
        eng::with<o_bu>([&](o_bu& o) {
            if (o.id() > newest && o.myid == hero()->id()) newest = o.id(), shot = {o.atk, o.rsp};
        });
        return shot;
    }
};

TEST_F(HeroSkillShots, CastsShapeTheBulletsThatFollow) {
    struct Case {
        double hero, energy;
        const char* what;
        std::function<void(const Shot& before, const Shot& after)> check;
    } cases[] = {
        {12, 25, "the attack grows by the power times the base",
         [](const Shot& before, const Shot& after) { EXPECT_NEAR(after.atk, 3 * before.atk, 1); }},
        {4, 3, "style 1 flies half as fast again",
         [](const Shot& before, const Shot& after) { EXPECT_NEAR(after.rsp, 1.5 * before.rsp, 0.01); }},
    };
    for (const Case& c : cases) {
        eng::GArray& E = duel_as(c.hero);
        set_v2s(106, 2);
        const Shot before = pull();
        ASSERT_GT(before.atk, 0) << c.what;
        E.set(0, c.energy);
        E.set(3, hero12_tier(c.energy));
        calm();
        ASSERT_TRUE(press()) << c.what;
        const Shot after = pull();
        ASSERT_GT(after.atk, 0) << c.what;
        c.check(before, after);
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace game::testing
