// Arrival scene skills: what each map may give an arriving opponent at each difficulty, the
// numbers each buff writes, which buffs name themselves over the opponent and where, and the
// last map that lends the buffs of the others.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "bosses/scene_skill.h"
#include "core/str_catalogue.h"
#include "effects/ef_num.h"
#include "objects/ef_ani.h"
#include "objects/ef_circle.h"
#include "objects/o_jj.h"
#include "tests/enemies/enemy_fixture.h"

using namespace game;
using game::testing::EnemyTest;

namespace {

// What a map may give: its gun below difficulty 5 and at 5, and its other buffs.
enum Buff { gun, haste, rage, blessing, power, vines, ice, fireball, split, hard, healing, kBuffs };

struct MapRow {
    double gun, gun5;
    std::set<Buff> rest;
};
const MapRow kMaps[10] = {
    {6, 5, {haste, rage}},     {10, 38, {blessing}},  {11, 25, {power, vines}}, {21, 28, {ice}},
    {16, 27, {fireball}},      {24, 31, {split}},     {34, 41, {hard}},         {35, 49, {}},
    {25, 45, {}},              {36, 48, {healing}},
};

// The scene text each buff names, when it names one (k of the map's three skills).
int name_k(Buff b) {
    switch (b) {
        case gun: return 2;
        case haste: case blessing: case power: return 1;
        case vines: case ice: return 0;   // never named
        default: return 3;
    }
}

bool allowed(Buff b, double d, bool boss, bool sin, double map) {
    switch (b) {
        case gun: return d >= 3 && !(map == 0 && sin);
        case haste: case blessing: case power: return d >= 2;
        case rage: return d >= 4 && boss;
        default: return d >= 4;
    }
}

struct Arrival {
    std::set<Buff> granted;
    std::map<std::string, double> names;   // shown text -> height above the opponent
    double gunid = 0;
};

class SceneSkill : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        start_run(0);
    }
    void clear_pieces() {
        g().world().destroy_all<ef_num>();
        g().world().destroy_all<ef_circle>();
        g().world().destroy_all<ef_ani>();
        g().world().destroy_all<o_jj>();
    }

    // One arrival on `map` at difficulty d; reads back what the buffs changed, checking each
    // changed number against the one value the buff writes.
    Arrival arrive(double map, double d, double floors, double sin = 0) {
        clear_pieces();
        global.GAME_MAP = map;
        set_v2s(9, d);
        if (run()) run()->sin_flag = sin;
        enemy& e = next_foe(floors);
        e.crazy_time = 0;
        const double top = d >= 5;
        const double gun0 = e.gunid, rate0 = e.guntimesp, hp0 = e.hp;
        scene_skill(e);
        Arrival a;
        a.gunid = e.gunid;
        eng::with<ef_num>([&](ef_num& n) {
            if (n.type == 20 && n.num.is_string()) a.names[n.num.str()] = e.y - n.y;
        });
        // The gun and the haste are told by their names: a map gun may equal the old one, and
        // a haste after it scales a rate the new gun set.
        const bool shown_gun = map < 10 && a.names.count(get_ss_name(map, 2));
        const bool shown_haste = map == 0 && a.names.count(get_ss_name(0, 1));
        if (shown_haste) a.granted.insert(haste);
        if (shown_gun) {
            a.granted.insert(gun);
        } else if (map < 10) {
            EXPECT_EQ(e.gunid, gun0);
            EXPECT_NEAR(e.guntimesp, rate0 * (shown_haste ? (top ? 2 : 1.5) : 1), 1e-9);
        }
        if (e.crazy_time != 0) {
            EXPECT_EQ(e.crazy_time, top ? 100 : 50);
            a.granted.insert(rage);
        }
        if (e.hp != hp0) {
            EXPECT_DOUBLE_EQ(e.hp, hp0 * (top ? 3 : 2));
            EXPECT_EQ(e.hpmax, e.hp);
            EXPECT_EQ(run()->bosshpmax, e.hpmax);
            a.granted.insert(blessing);
        }
        if (e.se_skill_atk != 0) {
            EXPECT_EQ(e.se_skill_atk, top ? 2 : 1);
            a.granted.insert(power);
        }
        if (e.se_skill_fire != 0) {
            EXPECT_EQ(e.se_skill_fire, top ? 20 : 10);
            a.granted.insert(fireball);
        }
        if (e.se_skill_block != 0) {
            EXPECT_EQ(e.se_skill_block, top ? 40 : 20);
            int shields = 0;
            eng::with<ef_ani>([&](ef_ani& s) { shields += s.myid == e.id() ? 1 : 0; });
            EXPECT_EQ(shields, 1);
            a.granted.insert(hard);
        }
        if (e.se_skill_reborn != 0) {
            EXPECT_EQ(e.se_skill_reborn, top ? 50 : 25);
            a.granted.insert(healing);
        }
        int vine_n = 0, ice_n = 0, orb_n = 0;
        eng::with<ef_circle>([&](ef_circle& c) {
            vine_n += c.type == 17 ? 1 : 0;
            ice_n += c.type == 10 ? 1 : 0;
        });
        eng::with<o_jj>([&](o_jj& o) { orb_n += o.type == 1 ? 1 : 0; });
        if (vine_n > 0) {
            EXPECT_EQ(vine_n, top ? 2 : 1);
            a.granted.insert(vines);
        }
        if (ice_n > 0) {
            EXPECT_EQ(ice_n, top ? 2 : 1);
            a.granted.insert(ice);
        }
        if (orb_n > 0) {
            EXPECT_EQ(orb_n, top ? 4 : 2);
            a.granted.insert(split);
        }
        return a;
    }
};

TEST_F(SceneSkill, EachMapGivesOnlyItsOwnBuffsAtTheirDifficultiesAndNamesThem) {
    for (double map = 0; map <= 9; ++map) {
        const MapRow& row = kMaps[static_cast<int>(map)];
        for (double d = 1; d <= 5; ++d) {
            std::set<Buff> seen;
            for (int trial = 0; trial < 40; ++trial) {
                SCOPED_TRACE("map " + std::to_string(map) + " difficulty " + std::to_string(d));
                const Arrival a = arrive(map, d, 4);
                for (Buff b : a.granted) {
                    const bool own = b == gun || row.rest.count(b) > 0;
                    EXPECT_TRUE(own && allowed(b, d, true, false, map)) << "buff " << b;
                    seen.insert(b);
                }
                if (a.granted.count(gun)) {
                    if (d < 5) {
                        EXPECT_EQ(a.gunid, row.gun);
                    } else {
                        EXPECT_TRUE(a.gunid == row.gun5 || (a.gunid >= 41 && a.gunid <= 56)) << a.gunid;
                    }
                }
                // Every name shown is a granted buff of this map, at its height; every granted
                // named buff shows its name.
                for (const auto& [text, above] : a.names) {
                    int found = -1;
                    for (int b = 0; b < kBuffs; ++b) {
                        const bool own = b == gun || row.rest.count(static_cast<Buff>(b)) > 0;
                        if (own && name_k(static_cast<Buff>(b)) > 0 && text == get_ss_name(map, name_k(static_cast<Buff>(b))))
                            found = b;
                    }
                    ASSERT_GE(found, 0) << "unexpected name " << text;
                    EXPECT_EQ(above, found == gun ? 130 : found == rage ? 190 : 160) << text;
                    EXPECT_TRUE(a.granted.count(static_cast<Buff>(found))) << text;
                }
                for (Buff b : a.granted) {
                    if (name_k(b) > 0) {
                        EXPECT_TRUE(a.names.count(get_ss_name(map, name_k(b)))) << b;
                    }
                }
            }
            // Chances of about one half over forty arrivals: every allowed buff came.
            std::set<Buff> expected;
            for (int b = 0; b < kBuffs; ++b)
                if ((b == gun || row.rest.count(static_cast<Buff>(b))) && allowed(static_cast<Buff>(b), d, true, false, map))
                    expected.insert(static_cast<Buff>(b));
            EXPECT_EQ(seen, expected) << "map " << map << " difficulty " << d;
        }
    }
}

TEST_F(SceneSkill, SoldiersNeverRageAndSinsKeepTheirWeaponOnTheFirstMapOnly) {
    struct Case {
        double map, floors, sin;
        Buff buff;
        bool can;
    } cases[] = {
        {0, 3, 0, rage, false},   // a plain soldier at difficulty 5
        {0, 4, 0, rage, true},
        {0, 4, 3, gun, false},    // a sin on the street keeps its own weapon
        {1, 4, 3, gun, true},     // elsewhere it may take the map's gun
    };
    for (const Case& c : cases) {
        bool got = false;
        for (int trial = 0; trial < 40; ++trial) got = arrive(c.map, 5, c.floors, c.sin).granted.count(c.buff) || got;
        EXPECT_EQ(got, c.can) << "map " << c.map << " floors " << c.floors << " sin " << c.sin;
    }
}

TEST_F(SceneSkill, TheLastMapLendsTheBuffsAndNamesOfOtherMaps) {
    std::set<std::string> names;
    for (int trial = 0; trial < 60; ++trial)
        for (const auto& [text, above] : arrive(10, 5, 4).names) names.insert(text);
    // Names of at least three different maps' skills came over sixty arrivals.
    std::set<int> maps;
    for (const std::string& t : names)
        for (int m = 0; m <= 9; ++m)
            for (int k = 1; k <= 3; ++k)
                if (t == get_ss_name(m, k)) maps.insert(m);
    EXPECT_GE(maps.size(), 3u);
}

TEST_F(SceneSkill, ALordNeverGetsThem) {
    global.GAME_MAP = 4;
    set_v2s(9, 5);
    enemy& e = next_foe(4);
    e.big_boss = 64;
    const double gun0 = e.gunid;
    for (int trial = 0; trial < 20; ++trial) scene_skill(e);
    EXPECT_EQ(e.gunid, gun0);
    EXPECT_EQ(e.se_skill_fire, 0);
    EXPECT_EQ(g().count<ef_num>(), 0);
}

}  // namespace
