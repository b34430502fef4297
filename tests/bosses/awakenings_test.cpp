// Enemy awakenings: what each of the fifty does at the hooks it answers, how a reviving boss
// gains them, and their names and descriptions.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "bosses/aboss_text.h"
#include "core/boss_awakenings.h"
#include "core/str_catalogue.h"
#include "effects/ef_num.h"
#include "effects/effects.h"
#include "engine/util/utf8.h"
#include "equipment/items.h"
#include "objects/ef_circle.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"
#include "core/seeds.h"
#include "tests/enemies/enemy_fixture.h"

using namespace game;
using game::testing::EnemyTest;

namespace {

// Calls the awakening functions directly and checks the fields they change, mostly without
// stepping the game. Tests call fight() once for a running duel and then holding() for each fresh
// boss; awake_boss() takes no boss argument, so the boss it works on is found through the world
// and not passed in. The hero, the run and its numbered values are shared across the rows of a
// test, which is why rows set the values they depend on. The text tests at the end need no boss at
// all.
class Awakenings : public EnemyTest {
protected:
    // Slot 1 of bossline is filled once the hero is ready and before any foe is asked for, so that
    // next_foe(4) yields a trait boss.
    void fight() {
        start_run(0);
        ASSERT_TRUE(g().step_until([&] { return hero()->pp == 1; }, 200));
        run()->bossline.set(1, 7);
    }
    // A fresh trait boss of floor 5 that holds `ids`, each given its starting values, with
    // nothing of an earlier case left on the field.
    enemy& holding(std::vector<double> ids) {
        // Many checks walk over all bullets, circles or orbs in the world, so leftovers of an
        // earlier row would be counted as this boss's own.
        g().world().destroy_all<ob_bu2>();
        g().world().destroy_all<ef_circle>();
        g().world().destroy_all<o_jj>();
        enemy& e = next_foe(4);
        e.aboss = eng::GArray{};
        for (std::size_t i = 0; i < ids.size(); ++i) {
            // The id is in its slot before its starting values are set. Slots are filled exactly
            // as given, including 0 and ids out of range, which some tests pass on purpose.
            e.aboss.set(i, ids[i]);
            awake_boss_ini(e, ids[i]);
        }
        // This counts slots, not valid awakenings: {19, 0, 44} gives 3.
        e.aboss_num = static_cast<double>(ids.size());
        return e;
    }
};

game::system* run_sys() { return eng::first<game::system>(); }

// An enemy bullet as its pattern made it, before it is armed.
ob_bu2& bullet(double atk, double rsp, double counter = 0) {
    // The bullet is made by hand, so hook 0 has not run on it yet. A counter of 1 marks it as a
    // counter shot, which awakenings 4, 14 and 24 look for.
    ob_bu2* b = eng::instance_create<ob_bu2>(300, 700);
    b->atk = atk;
    b->rsp = rsp;
    b->counter_flag = counter;
    b->direction = 180;
    return *b;
}

// Directions are sorted so that neighbours in a fan can be subtracted from each other; this holds
// as long as the fan does not cross from 360 to 0. Type 199, the sure strike of awakening 26, is
// left out because it belongs to no fan.
std::vector<double> bullet_directions() {
    std::vector<double> d;
    eng::with<ob_bu2>([&](ob_bu2& b) {
        if (b.type != 199) d.push_back(b.direction);
    });
    std::sort(d.begin(), d.end());
    return d;
}

// ---- every awakening at its hooks ------------------------------------------------------------

struct Ctx {
    // The runner fills in the boss and the hero; arrange and check then share this one object.
    enemy* e;
    player* p;
    // Stays null unless arrange makes a bullet.
    ob_bu2* b = nullptr;
    // What awake_boss returned, or 0 for rows that call no hook.
    double answer = 0;
};

// One row of the table: arrange, then the hook, then check. A hook of -1 skips the call, for
// awakenings that are tested by their starting values alone.
struct Case {
    int id;
    const char* what;
    double hook;
    std::function<void(Ctx&)> arrange;   // sets the scene; may make the bullet of hook 0
    std::function<void(Ctx&)> check;
    // When empty, the hook is called without a value, except that for hook 0 the runner fills in
    // the id of the bullet.
    std::optional<double> v = {};        // value passed (hook 4: head; hook 10: the id)
    std::optional<double> v2 = {};
};

TEST_F(Awakenings, EachOfTheFiftyActsAtItsHooksAsItsDescriptionSays) {
    fight();
    auto none = [](Ctx&) {};
    // An id may have several rows, to show both sides of a limit. Some of the numbers: 5% of 200
    // fight-start HP is 10; 10% of 300 current HP is 30; a speed of 34 plus 1.4 gained would be
    // 35.4 and is held at 35; a jump at 55 HP costs 5 + 1 and leaves 49.
    const std::vector<Case> cases = {
        // hook 0: an enemy bullet is armed (attack 100, speed 10)
        {1, "5% of the fight-start HP", 0, [](Ctx& c) { run_sys()->bhp_max = 200; c.b = &bullet(100, 10); },
         [](Ctx& c) { EXPECT_EQ(c.b->atk_buff, 10); }},
        {4, "counter shot x10", 0, [](Ctx& c) { c.b = &bullet(100, 10, 1); },
         [](Ctx& c) { EXPECT_EQ(c.b->atk, 1000); }},
        {4, "an ordinary shot is left alone", 0, [](Ctx& c) { c.b = &bullet(100, 10); },
         [](Ctx& c) { EXPECT_EQ(c.b->atk, 100); }},
        {6, "speed 5 + random(speed)", 0, [](Ctx& c) { c.b = &bullet(100, 10); },
         [](Ctx& c) { EXPECT_GE(c.b->rsp, 5); EXPECT_LT(c.b->rsp, 15); }},
        {11, "10% of the current HP", 0, [](Ctx& c) { set_v2s(2, 300); c.b = &bullet(100, 10); },
         [](Ctx& c) { EXPECT_EQ(c.b->atk_buff, 30); }},
        {14, "a slow counter shot reaches 35", 0, [](Ctx& c) { c.b = &bullet(100, 10, 1); },
         [](Ctx& c) { EXPECT_EQ(c.b->rsp, 35); }},
        {14, "a faster counter shot doubles", 0, [](Ctx& c) { c.b = &bullet(100, 20, 1); },
         [](Ctx& c) { EXPECT_EQ(c.b->rsp, 40); }},
        {15, "spends n rounds for x(1 + n/2)", 0,
         [](Ctx& c) { c.e->gunnum = 100; c.b = &bullet(100, 10); c.b->image_xscale = 0.5; },
         [](Ctx& c) {
             // The number of rounds spent is random, so it is read back from the magazine and the
             // rest is checked against it: 4 rounds spent mean 300 attack and a scale of 0.9.
             const double n = 100 - c.e->gunnum;
             EXPECT_GE(n, 1); EXPECT_LE(n, 6);
             EXPECT_DOUBLE_EQ(c.b->atk, 100 * (1 + 0.5 * n));
             EXPECT_NEAR(c.b->image_xscale, 0.5 + 0.1 * n, 1e-9);
         }},
        {15, "too few rounds to spend", 0, [](Ctx& c) { c.e->gunnum = 7; c.b = &bullet(100, 10); },
         [](Ctx& c) { EXPECT_EQ(c.e->gunnum, 7); EXPECT_EQ(c.b->atk, 100); }},
        {16, "the speed gained so far, at most 35", 0,
         [](Ctx& c) { c.e->bu_add_rsp = 1.4; c.b = &bullet(100, 34); },
         [](Ctx& c) { EXPECT_DOUBLE_EQ(c.b->rsp, 35); }},
        {19, "the attack gained so far", 0, [](Ctx& c) { c.e->bu_add_atk = 3; c.b = &bullet(100, 10); },
         [](Ctx& c) { EXPECT_EQ(c.b->atk, 103); }},
        {21, "x2 to x10", 0, [](Ctx& c) { c.b = &bullet(100, 10); },
         [](Ctx& c) {
             EXPECT_GE(c.b->atk, 200); EXPECT_LE(c.b->atk, 1000);
             // No remainder means the factor is a whole number from 2 to 10.
             EXPECT_EQ(static_cast<int>(c.b->atk) % 100, 0);
         }},
        {24, "a counter shot homes", 0, [](Ctx& c) { c.b = &bullet(100, 10, 1); },
         [](Ctx& c) { EXPECT_EQ(c.b->auto_, 1); }},
        {45, "full speed in bullet time", 0, [](Ctx& c) { c.b = &bullet(100, 10); },
         [](Ctx& c) { EXPECT_EQ(c.b->highsp, 1); }},
        // hook 1: HP reached 0
        {2, "back at full HP once", 1, [](Ctx& c) { c.e->hpmax = 500; c.e->hp = 0; },
         [](Ctx& c) {
             EXPECT_EQ(c.e->hp, 500);
             EXPECT_EQ(c.e->reborn_time, 0);
             // The one revive is now used up, so a second call at 0 HP must leave the boss at 0.
             c.e->hp = 0;
             awake_boss(1);
             EXPECT_EQ(c.e->hp, 0) << "only once";
         }},
        // hook 2: the fight starts
        {3, "a fan of 3 + 2d shots 4 degrees apart", 2,
         [](Ctx& c) { c.e->gunid = 2; c.e->gunnum = 200; c.e->boss_hard = 2; c.e->angle_area = 0; },
         [](Ctx&) {
             // Difficulty 2 gives 3 + 2 x 2 = 7 shots, 24 degrees from the first to the last.
             const std::vector<double> d = bullet_directions();
             ASSERT_EQ(d.size(), 7u);
             for (std::size_t i = 1; i < d.size(); ++i) EXPECT_NEAR(d[i] - d[i - 1], 4, 1e-6);
         }},
        // hook 3: every frame
        {7, "invulnerable on the ground while its time lasts", 3, [](Ctx& c) { c.e->jumpvsp = 0; c.e->wudi = -1; },
         [](Ctx& c) { EXPECT_GE(c.e->wudi, 1); EXPECT_EQ(c.e->wudi_dis_time, 179); EXPECT_EQ(c.e->weak_time, 10); }},
        {7, "airborne it draws new ground time", 3, [](Ctx& c) { c.e->jumpvsp = -4; c.e->wudi = -1; },
         [](Ctx& c) {
             // In the air the boss gets no invulnerability; it only draws how long the next one on
             // the ground may last.
             EXPECT_LT(c.e->wudi, 1);
             EXPECT_GE(c.e->wudi_dis_time, 30); EXPECT_LE(c.e->wudi_dis_time, 120);
         }},
        {8, "invulnerable while pushed back", 3, [](Ctx& c) { c.e->dis = 3; c.e->wudi = -1; },
         [](Ctx& c) { EXPECT_GE(c.e->wudi, 1); }},
        {8, "not while at rest", 3, [](Ctx& c) { c.e->dis = 0; c.e->wudi = -1; },
         [](Ctx& c) { EXPECT_EQ(c.e->wudi, -1); }},
        {17, "invulnerable while rising", 3, [](Ctx& c) { c.e->jumpvsp = -3; c.e->wudi = -1; },
         [](Ctx& c) { EXPECT_GE(c.e->wudi, 1); }},
        {17, "not while falling", 3, [](Ctx& c) { c.e->jumpvsp = 3; c.e->wudi = -1; },
         [](Ctx& c) { EXPECT_EQ(c.e->wudi, -1); }},
        {23, "reload rate creeps up", 3, [](Ctx& c) { c.e->guntimesp = 0.5; },
         [](Ctx& c) { EXPECT_DOUBLE_EQ(c.e->guntimesp, 0.501); EXPECT_DOUBLE_EQ(c.e->more_gunsp, 0.001); }},
        {30, "the hero's shots slow at full speed", 3, [](Ctx&) { global.GAME_SPEED = 1; },
         [](Ctx& c) { EXPECT_GE(c.e->player_bu_sp, 0.1); EXPECT_LE(c.e->player_bu_sp, 0.8); }},
        {30, "but not in bullet time", 3, [](Ctx&) { global.GAME_SPEED = 0.3; },
         [](Ctx& c) { EXPECT_EQ(c.e->player_bu_sp, 1); global.GAME_SPEED = 1; }},
        {42, "a round of the hero's runs out", 3, [](Ctx&) { set_v2s(4, 10); },
         [](Ctx& c) { EXPECT_EQ(get_v2s(4), 9); EXPECT_EQ(c.e->gnum_lose_skill, 3); }},
        {42, "the last round stays", 3, [](Ctx&) { set_v2s(4, 1); },
         [](Ctx&) { EXPECT_EQ(get_v2s(4), 1); }},
        {47, "the hero's seal grows", 3, [](Ctx& c) { c.p->limit_time = 0; },
         [](Ctx& c) { EXPECT_EQ(c.p->limit_time, 10); }},
        {47, "up to 600", 3, [](Ctx& c) { c.p->limit_time = 600; },
         [](Ctx& c) { EXPECT_EQ(c.p->limit_time, 600); }},
        // hook 4: a hero bullet hurts it (value: 1 head, 0 body)
        {9, "heals max HP / n + 0-100", 4, [](Ctx& c) { c.e->hpmax = 10000; c.e->hp = 100; },
         [](Ctx& c) {
             // The boss starts at 100 HP and n is 2 here: 100 + 10000 / 2 + 0 to 100 gives 5100 to
             // 5200.
             EXPECT_GE(c.e->hp, 5100); EXPECT_LE(c.e->hp, 5200);
             EXPECT_EQ(c.e->cure_time, 3);
         }, 0.0},
        {9, "never past max HP", 4, [](Ctx& c) { c.e->hpmax = 10000; c.e->hp = 9990; },
         [](Ctx& c) { EXPECT_EQ(c.e->hp, 10000); }, 0.0},
        {19, "each hit adds 1 attack", 4, none, [](Ctx& c) { EXPECT_EQ(c.e->bu_add_atk, 1); }, 1.0},
        {22, "full guard wears off 1% a hit", 4, none, [](Ctx& c) { EXPECT_DOUBLE_EQ(c.e->def_point, 0.01); }, 0.0},
        {27, "a body hit fills the rage bar", 4, [](Ctx& c) { c.e->crazy_time = 20; },
         [](Ctx& c) { EXPECT_EQ(c.e->crazy_time, 100); }, 0.0},
        {27, "a head shot does not", 4, [](Ctx& c) { c.e->crazy_time = 20; },
         [](Ctx& c) { EXPECT_EQ(c.e->crazy_time, 20); }, 1.0},
        {27, "a sin gains 10", 4, [](Ctx& c) { c.e->is_sin = 3; c.e->crazy_time = 50; },
         [](Ctx& c) { EXPECT_EQ(c.e->crazy_time, 60); }, 0.0},
        {34, "a hit ends the focus", 4, [](Ctx& c) { c.e->def_point = 0.4; },
         [](Ctx& c) { EXPECT_EQ(c.e->def_point, 1); }, 0.0},
        {43, "hits fill the reflection meter", 4, none,
         [](Ctx& c) {
             // The fill is drawn at random and may be 0, so reflect_skill is checked as well to
             // show that the hook ran.
             EXPECT_GE(c.e->reflect_skill2, 0); EXPECT_LE(c.e->reflect_skill2, 20);
             EXPECT_EQ(c.e->reflect_skill, 1);
         }, 0.0},
        {44, "a hit restores the full block", 4, [](Ctx& c) { c.e->defence_point = 30; },
         [](Ctx& c) { EXPECT_EQ(c.e->defence_point, 100); }, 0.0},
        // hook 5: it fires
        {10, "the next volley is a tenth of a reload away", 5, [](Ctx& c) { c.e->gunid = 5; c.e->gunnum = 20; },
         [](Ctx& c) { EXPECT_EQ(c.e->guntime, 9); }},
        {10, "not without a gun", 5, [](Ctx& c) { c.e->gunid = 1; c.e->gunnum = 20; c.e->guntime = 0; },
         [](Ctx& c) { EXPECT_EQ(c.e->guntime, 0); }},
        {16, "each volley speeds the shots", 5, none, [](Ctx& c) { EXPECT_DOUBLE_EQ(c.e->bu_add_rsp, 0.2); }},
        {18, "two more shots 10 degrees either side", 5,
         [](Ctx& c) { c.e->gunid = 2; c.e->gunnum = 30; c.e->angle_area = 0; },
         [](Ctx&) {
             // The hook adds only the two side shots; the middle one belongs to the normal volley,
             // which is not fired here. One at -10 and one at +10 degrees lie 20 apart.
             const std::vector<double> d = bullet_directions();
             ASSERT_EQ(d.size(), 2u);
             EXPECT_NEAR(d[1] - d[0], 20, 1e-6);
         }},
        {18, "not on its last rounds", 5, [](Ctx& c) { c.e->gunid = 2; c.e->gunnum = 10; },
         [](Ctx&) { EXPECT_TRUE(bullet_directions().empty()); }},
        {35, "copies the hero's ammunition when nearly empty", 5,
         [](Ctx& c) { set_v2s(4, 25); c.e->gunnum = 4; c.e->RBLV = 3; awake_boss_ini(*c.e, 35); },
         [](Ctx& c) {
             // 4 rounds left plus the hero's 25 make 29, and the maximum follows. The row runs
             // awake_boss_ini a second time because the first run, in holding(), came before RBLV
             // was set to 3; a count below 3 then shows that a copy was used.
             EXPECT_EQ(c.e->gunnum, 29);
             EXPECT_EQ(c.e->gunnum_max, 29);
             EXPECT_LT(c.e->num_copy, 3);
         }},
        {39, "its attack orbs shoot at once", 5,
         [](Ctx& c) {
             // The circle is turned into an attack orb of this boss by its type and by myid, which
             // ties it to its owner. Its wait of 50 must drop to 0.
             auto* o = static_cast<ef_circle*>(c_ef_circle(c.e->x, c.e->y, 0.15, 0));
             o->type = 8;
             o->myid = c.e->id();
             o->ptime = 50;
         },
         [](Ctx&) { eng::with<ef_circle>([](ef_circle& o) { EXPECT_EQ(o.ptime, 0); }); }},
        {41, "enemy orbs are pulled at the hero", 5,
         [](Ctx& c) { c_jj_orb(c.e->x, c.e->y, 1, 0, 2, 301); },
         [](Ctx&) {
             // The direction is compared with the one q_pd gives from the orb's own position,
             // since the orb need not stand exactly where the boss does.
             eng::with<o_jj>([&](o_jj& j) {
                 EXPECT_EQ(j.spp, 15);
                 EXPECT_NEAR(j.direction, q_pd(j.x, j.y, -1), 1e-9);
             });
         }},
        // hook 6: an enemy bullet hurts the hero
        {13, "faster reload per hit", 6, [](Ctx& c) { c.e->guntimesp = 0.2; },
         [](Ctx& c) { EXPECT_NEAR(c.e->guntimesp, 0.231, 1e-9); }},
        {23, "a hit gives the gained rate back", 6, [](Ctx& c) { c.e->guntimesp = 0.3; c.e->more_gunsp = 0.05; },
         [](Ctx& c) { EXPECT_NEAR(c.e->guntimesp, 0.25, 1e-9); EXPECT_EQ(c.e->more_gunsp, 0); }},
        {26, "the meter fills", 6, [](Ctx& c) { c.e->must_hit_skill = 0; },
         [](Ctx& c) { EXPECT_GE(c.e->must_hit_skill, 0); EXPECT_LE(c.e->must_hit_skill, 10); }},
        {26, "a full meter strikes for sure", 6, [](Ctx& c) { c.e->must_hit_skill = 15; },
         [](Ctx& c) {
             // The hit fills the meter from 15 past its limit, so it is emptied and exactly one
             // bullet of type 199 appears. That type is counted here by hand because
             // bullet_directions() skips it.
             EXPECT_EQ(c.e->must_hit_skill, 0);
             int sure = 0;
             eng::with<ob_bu2>([&](ob_bu2& b) { sure += b.type == 199 ? 1 : 0; });
             EXPECT_EQ(sure, 1);
         }},
        {29, "a minute of invulnerability", 6, [](Ctx& c) { c.e->wudi = 0; },
         [](Ctx& c) { EXPECT_EQ(c.e->wudi, 60); }},
        {29, "or a little more", 6, [](Ctx& c) { c.e->wudi = 50; },
         [](Ctx& c) { EXPECT_GE(c.e->wudi, 50); EXPECT_LE(c.e->wudi, 80); }},
        {33, "the hero's energy is drained", 6, [](Ctx&) { run_sys()->hero_energy.set(0, 40); },
         [](Ctx&) { EXPECT_EQ(run_sys()->hero_energy.num(0), 0); }},
        {36, "bullet time ends", 6, [](Ctx& c) { c.p->supertime = 60; },
         [](Ctx& c) { EXPECT_EQ(c.p->supertime, 2); }},
        {50, "life loss stacks", 6, [](Ctx& c) { c.p->life_lost = 0; },
         [](Ctx& c) { EXPECT_EQ(c.p->life_lost, 1); }},
        // hook 7: it died
        {28, "the hero's ammunition is halved", 7, [](Ctx&) { set_v2s(4, 9); },
         [](Ctx&) { EXPECT_EQ(get_v2s(4), 4); }},
        {28, "two rounds stay", 7, [](Ctx&) { set_v2s(4, 2); }, [](Ctx&) { EXPECT_EQ(get_v2s(4), 2); }},
        {31, "a fifth of the gold", 7, [](Ctx&) { set_v2s(5, 100); }, [](Ctx&) { EXPECT_EQ(get_v2s(5), 80); }},
        {31, "not a single coin", 7, [](Ctx&) { set_v2s(5, 5); }, [](Ctx&) { EXPECT_EQ(get_v2s(5), 5); }},
        {38, "a tenth of the bought attack", 7,
         [](Ctx& c) { c.p->p_patk.set(4, 50); set_v2s(3, 200); },
         [](Ctx& c) { EXPECT_EQ(c.p->p_patk.num(4), 45); EXPECT_EQ(get_v2s(3), 195); }},
        {38, "nothing from 10 or less", 7,
         [](Ctx& c) { c.p->p_patk.set(4, 10); set_v2s(3, 200); },
         [](Ctx& c) { EXPECT_EQ(c.p->p_patk.num(4), 10); EXPECT_EQ(get_v2s(3), 200); }},
        // hook 10: a question about one awakening
        {34, "each opening hardens it by 20%", 10, [](Ctx& c) { c.e->def_point = 1; },
         [](Ctx& c) { EXPECT_DOUBLE_EQ(c.e->def_point, 0.8); }, 34.0},
        {34, "never below no damage", 10, [](Ctx& c) { c.e->def_point = 0.1; },
         [](Ctx& c) { EXPECT_EQ(c.e->def_point, 0); }, 34.0},
        {37, "the broken head's outfit is sealed", 10, [](Ctx& c) { c.p->lock_out_str = std::string(40, '0'); },
         [](Ctx& c) { EXPECT_EQ(c.p->lock_out_str, std::string(2, '0') + "1" + std::string(37, '0')); }, 37.0, 103.0},
        {37, "a piece out of range seals nothing", 10, [](Ctx& c) { c.p->lock_out_str = std::string(40, '0'); },
         [](Ctx& c) { EXPECT_EQ(c.p->lock_out_str, std::string(40, '0')); }, 37.0, 99.0},
        {40, "body hits are blocked", 10, none, [](Ctx& c) { EXPECT_EQ(c.answer, 1); }, 40.0},
        {48, "a jump costs a tenth of the HP and 1", 10, [](Ctx&) { set_v2s(2, 55); },
         [](Ctx&) { EXPECT_EQ(get_v2s(2), 49); }, 48.0},
        {48, "the last HP stays", 10, [](Ctx&) { set_v2s(2, 1); }, [](Ctx&) { EXPECT_EQ(get_v2s(2), 1); }, 48.0},
        // gained: starting values that other rules read
        {5, "the hero's ammunition recorded", -1, [](Ctx&) { set_v2s(4, 25); },
         [](Ctx& c) { awake_boss_ini(*c.e, 5); EXPECT_EQ(c.e->more_gunnum, 25); }},
        {12, "20 immune hits", -1, none, [](Ctx& c) { EXPECT_EQ(c.e->immune_time, 20); }},
        {20, "5 more bullets per shield", -1, none, [](Ctx& c) { EXPECT_EQ(c.e->safes_num, 5); }},
        {25, "ammunition as armour", -1, none, [](Ctx& c) { EXPECT_EQ(c.e->gunnum_offset, 1); }},
        {32, "three guard orbs 120 degrees apart", -1, none,
         [](Ctx& c) {
             // The set drops duplicates, so comparing it with 0, 1 and 2 shows that the three
             // places on the circle are all taken.
             std::set<double> places;
             eng::with<ef_circle>([&](ef_circle& o) {
                 EXPECT_EQ(o.type, 30);
                 EXPECT_EQ(o.myid, c.e->id());
                 EXPECT_EQ(o.sp_v.num(0), 130);
                 places.insert(o.sp);
             });
             EXPECT_EQ(places, (std::set<double>{0, 1, 2}));
         }},
        {46, "bullet time at 0.8", -1, none, [](Ctx& c) { EXPECT_EQ(c.e->gsp_fix, 0.8); }},
        {49, "debuffs wear off twice as fast", -1, none, [](Ctx& c) { EXPECT_EQ(c.e->debuff_resistance, 1); }},
    };

    std::set<int> covered;
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.id) + ": " + k.what);
        covered.insert(k.id);
        // holding() clears the field and builds the boss before arrange runs, so arrange can
        // change starting values. The hero is the same one in every row.
        Ctx c{&holding({static_cast<double>(k.id)}), hero()};
        // Known HP and ammunition for each row; arrange may override them.
        set_v2s(2, 300);
        set_v2s(4, 20);
        k.arrange(c);
        if (k.hook >= 0) {
            std::optional<double> v = k.v;
            // Hook 0 finds its bullet by instance id, which is known only after arrange has made
            // it.
            if (k.hook == 0 && c.b) v = c.b->id();
            c.answer = awake_boss(k.hook, v, k.v2);
        }
        k.check(c);
    }
    // A new id up to 50 needs at least one row above, or this loop reports it.
    for (int id = 1; id <= 50; ++id) EXPECT_TRUE(covered.count(id)) << "awakening " << id << " untested";
}

// ---- the dispatcher -------------------------------------------------------------------------

TEST_F(Awakenings, HeldAwakeningsAnswerOnlyTheirOwnHooksAndALockedBossAnswersNone) {
    fight();
    enemy& e = holding({19, 0, 44});   // a failed slot between two awakenings
    // Set to 0 so that the refill to 100 by awakening 44 can be seen.
    e.defence_point = 0;
    // Both 19 and 44 belong to hook 4, so hooks 3 and 5 must change nothing.
    awake_boss(3);
    awake_boss(5);
    EXPECT_EQ(e.bu_add_atk, 0);
    EXPECT_EQ(e.defence_point, 0);
    awake_boss(4, 0);
    EXPECT_EQ(e.bu_add_atk, 1) << "both held awakenings of the hurt hook ran";
    EXPECT_EQ(e.defence_point, 100);
    EXPECT_EQ(awake_boss(10, 40), 0) << "40 is not held";

    // Questions go only to the awakening asked, whatever else is held.
    enemy& q = holding({40, 34});
    // Starts from 1 so that any unwanted run of 34 would show as 0.8 after the question about 40.
    q.def_point = 1;
    EXPECT_EQ(awake_boss(10, 40), 1);
    EXPECT_EQ(q.def_point, 1);
    // An answer of 0 does not mean nothing happened: 34 has no yes to give, but still hardens the
    // boss to 0.8.
    EXPECT_EQ(awake_boss(10, 34), 0);
    EXPECT_DOUBLE_EQ(q.def_point, 0.8);

    // Locked: nothing answers and the awakened defences fall away.
    enemy& l = holding({22, 44, 30, 40, 19});
    // From here on the boss is locked. Awakening 22 starts with def_point 0, a full guard, so
    // finding it at 1 below means the guard has been lifted and not merely left alone.
    l.lock_all = 100;
    // A slowed value such as awakening 30 would leave behind; the lock has to bring it back to 1.
    l.player_bu_sp = 0.3;
    EXPECT_EQ(awake_boss(10, 40), 0);
    awake_boss(4, 0);
    EXPECT_EQ(l.bu_add_atk, 0);
    EXPECT_EQ(l.def_point, 1);
    EXPECT_EQ(l.defence_point, 0);
    EXPECT_EQ(l.player_bu_sp, 1);

    // Junk in the list (a restored record, a stray id) is skipped, never indexed.
    enemy& j = holding({-3, 51, 2.5, 19});
    // The count claims far more slots than the four that are filled, so reading must also cope
    // with the end of the list.
    j.aboss_num = 99;
    awake_boss(4, 0);
    EXPECT_EQ(j.bu_add_atk, 1);
    // Only whole ids from 1 to 50 count as held: 51 is in the list but answers 0, and 2.5 is not
    // taken for 2.
    EXPECT_EQ(get_aboss(19), 1);
    EXPECT_EQ(get_aboss(51), 0);
    EXPECT_EQ(get_aboss(2), 0);
}

// ---- the giving -----------------------------------------------------------------------------

TEST_F(Awakenings, ATraitBossGainsItsOwnTraitThenItsSecondThenDrawnOnes) {
    fight();
    // An empty list, so the givings below fill slots 0, 1, 2 and so on in order.
    enemy& e = holding({});
    e.boss = 12;
    e.boss2 = 22;
    e.boss_hard = 3;
    set_v2s(1, 20);
    run()->bosstxt = "攻击强化1";
    // The order is fixed for the first two slots: boss, then boss2. Drawing starts with the third.
    EXPECT_EQ(awake_boss_give(e), 12);
    EXPECT_EQ(e.immune_time, 20) << "its starting values are set";
    EXPECT_EQ(run()->bosstxt, "0开场免疫*攻击强化1");
    EXPECT_EQ(awake_boss_give(e), 22);
    // The second trait is also given its starting value, here the full guard of 22.
    EXPECT_EQ(e.def_point, 0);
    EXPECT_EQ(run()->bosstxt, "1顽强抵抗*0开场免疫*攻击强化1");
    for (int k = 0; k < 6; ++k) {
        const double t = awake_boss_give(e);
        EXPECT_GE(t, 1);
        EXPECT_LE(t, 10) << "difficulty 3 on floor 20 draws from 1-10";
    }
    EXPECT_EQ(e.aboss_num, 8);
    std::set<double> ids;
    for (int i = 0; i < 8; ++i) ids.insert(e.aboss.num(i));
    // 12 and 22 lie outside the drawn range, so the other six must be six different ids from 1 to
    // 10. Random draws that small would often repeat, which is what exercises the step to a free
    // id.
    EXPECT_EQ(ids.size(), 8u) << "a drawn id already held moves on";
    // Each success is in the run log.
    int logged = 0;
    // The log also holds other entries, so only lines with the awakening mark are counted.
    for (std::size_t i = 0; i < run()->GLOG.size(); ++i)
        if (run()->GLOG.get(i).str().find("敌人觉醒[") != std::string::npos) ++logged;
    EXPECT_EQ(logged, 8);
}

TEST_F(Awakenings, TheDrawFollowsFloorDifficultyAndSeedAndSinsSkipTheirTen) {
    fight();
    struct Draw {
        double floor, difficulty, sin;
        // The highest id that may be drawn. It grows with the floor and the difficulty: on floor
        // 20, difficulty 3 stops at 10 while difficulty 5 already reaches 50.
        double top;
    };
    for (Draw d : {Draw{20, 3, 0, 10}, Draw{100, 3, 0, 30}, Draw{499, 2, 0, 50}, Draw{20, 5, 0, 50}}) {
        SCOPED_TRACE(d.floor);
        std::set<double> seen;
        // The counter only varies the seed, from 1002 to 1039, which makes 38 draws per row; the
        // number of held awakenings stays at 2.
        for (int held = 2; held < 40; ++held) {
            enemy& e = holding({});
            e.boss = 3;
            e.boss_hard = d.difficulty;
            set_v2s(1, d.floor);
            // Both first slots are taken, so neither boss nor boss2 is next in line and the
            // candidate has to be drawn.
            e.aboss = eng::GArray{3, 3};
            e.aboss_num = 2;   // the own trait is held; the next one is drawn
            run()->rd_seed2 = 1000 + held;
            const double t = awake_boss_candidate(e);
            EXPECT_GE(t, 1);
            EXPECT_LE(t, d.top);
            seen.insert(t);
        }
        // Several different results show that the seed really reaches the draw.
        EXPECT_GT(seen.size(), 3u);
    }
    // The same seed, floor and count give the same draw; the stream is reseeded afterwards.
    enemy& a = holding({});
    a.boss = 3;
    a.aboss = eng::GArray{3, 0};
    a.aboss_num = 2;
    set_v2s(1, 30);
    run()->rd_seed2 = 4242;
    // The candidate is only computed, not stored in the boss, so list and count are unchanged and
    // the second call starts from the same inputs.
    const double first = awake_boss_candidate(a);
    EXPECT_EQ(awake_boss_candidate(a), first);

    // Ids that must not come up for a sin; the rest of 1 to 50 may.
    const std::set<double> excluded{7, 8, 10, 17, 20, 32, 34, 39, 41, 48};
    for (int k = 0; k < 60; ++k) {
        enemy& s = holding({});
        s.is_sin = 1 + k % 7;
        // The own trait becomes 51 to 57, outside the range of awakenings. Even the first
        // awakening of a sin is therefore drawn, and the upper bound of 50 below would catch the
        // trait itself being returned.
        s.boss = 50 + s.is_sin;
        run()->rd_seed2 = 77 + k;
        const double t = awake_boss_candidate(s);
        EXPECT_EQ(excluded.count(t), 0u) << "sin drew " << t;
        EXPECT_GE(t, 1);
        EXPECT_LE(t, 50);
    }
}

TEST_F(Awakenings, TheLazyHeartCanOnlyFailTheThirdAwakeningOnAndLeavesTheSlot) {
    fight();
    // Owning item 76 is the condition under test; everything after it arranges for the failure to
    // happen.
    hero()->db_item.set(76, 1);
    enemy& e = holding({});
    e.boss = 9;
    // Without a second trait, the second awakening is a drawn one, so this also covers a draw that
    // cannot fail.
    e.boss2 = 0;
    run()->bosstxt = "";
    // The reset comes first because the loop after it overwrites the entries of the list as it
    // then stands. With all of them 0, each virtual roll that follows is as low as it can be.
    v_random_reset();
    for (std::size_t i = 0; i < run()->virtual_random_list.size(); ++i) run()->virtual_random_list.set(i, 0);
    EXPECT_EQ(awake_boss_give(e), 9);
    EXPECT_NE(awake_boss_give(e), 0) << "the second awakening never fails";
    EXPECT_EQ(awake_boss_give(e), 0) << "the third fails against a low virtual roll";
    // A failure still uses up a slot: the count rises to 3 and the slot holds 0, which the
    // dispatcher later passes over.
    EXPECT_EQ(e.aboss_num, 3);
    EXPECT_EQ(e.aboss.num(2), 0);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix.
    // The failed try is numbered 2, like a success in that slot.
    EXPECT_EQ(run()->bosstxt.rfind("2觉醒失败X", 0), 0u) << run()->bosstxt;
    bool card = false;
    // Other floating texts may be up at the same time, so one exact match is enough.
    eng::with<o_text>([&](o_text& t) { card = card || t.text == "觉醒失败"; });
    EXPECT_TRUE(card);
}

TEST_F(Awakenings, TheOpeningBarrageFiresWhenItIsGained) {
    fight();
    enemy& e = holding({});
    // The own trait is 3, so the first giving grants the barrage and no draw is involved.
    e.boss = 3;
    e.gunid = 2;
    e.gunnum = 100;
    e.boss_hard = 1;
    EXPECT_EQ(awake_boss_give(e), 3);
    // No fight start is triggered here; the giving itself sets off the fan. Difficulty 1 gives 3 +
    // 2 x 1 = 5 shots, which leaves 95 of 100 rounds.
    EXPECT_EQ(bullet_directions().size(), 5u);
    EXPECT_EQ(e.gunnum, 95) << "each shot of the fan is paid";
}

// ---- texts ----------------------------------------------------------------------------------

TEST(AwakeningTexts, EveryIdHasAFourCharacterNameAndAOneLineDescription) {
    // The catalogue is built directly, so this test needs no game or fixture.
    const StrCatalogue c = build_str_catalogue();
    // Ids whose description states a percentage. The check below works both ways: a percent sign
    // missing from one of these, or turning up in another, is reported.
    const std::set<int> percent{1, 11, 22, 28, 31, 34, 38, 43, 44, 48};
    for (int id = 1; id <= 50; ++id) {
        SCOPED_TRACE(id);
        const std::string& name = c.text_get("awake_boss_name", id);
        const std::string& info = c.text_get("awake_boss_info", id);
        // Length is counted in characters, not bytes: four Chinese characters take twelve bytes in
        // UTF-8.
        EXPECT_EQ(eng::utf8_length(name), 4u) << name;
        EXPECT_GE(eng::utf8_length(info), 7u) << info;
        EXPECT_LE(eng::utf8_length(info), 24u) << info;
        EXPECT_EQ(info.find('\n'), std::string::npos);
        EXPECT_EQ(info.find('['), std::string::npos);
        EXPECT_EQ(info.find('%') != std::string::npos, percent.count(id) == 1) << info;
    }
    struct Row {
        int id;
        const char* name;
    };
    // A few names are pinned to their ids, since the length checks would not notice two names
    // changing places.
    for (Row r : {Row{1, "领主之力"}, Row{12, "开场免疫"}, Row{22, "顽强抵抗"}, Row{37, "数据抹除"}, Row{50, "死亡降临"}})
        EXPECT_EQ(c.text_get("awake_boss_name", r.id), r.name);
    // Ids just outside 1 to 50 yield an empty string.
    EXPECT_EQ(c.text_get("awake_boss_name", 0), "");
    EXPECT_EQ(c.text_get("awake_boss_info", 51), "");
}

TEST_F(Awakenings, TraitRowsAndCardsNameTheAwakeningOnlyOnceRebirthLevelsAreOpen) {
    // At 5 the rows and cards show the plain trait; at 6, set further down, they also name the
    // awakening.
    SC_INI_W("game_db", "g_guide_r", 5);
    EXPECT_EQ(trait_dic_row(1).title, "攻击强化1");
    EXPECT_EQ(trait_dic_row(1).info, "每颗子弹伤害血量增加1");
    EXPECT_EQ(trait_card_front(1).title, "[攻击强化1]");

    SC_INI_W("game_db", "g_guide_r", 6);
    // The awakening is added after the trait text and marked with a star: on the same line in the
    // title, on a new line in the description.
    EXPECT_EQ(trait_dic_row(1).title, "攻击强化1 | *领主之力");
    EXPECT_EQ(trait_dic_row(1).info, "每颗子弹伤害血量增加1\n*子弹附带玩家5%开战生命伤害");
    const TraitFace card = trait_card_front(12);
    // On a card the brackets enclose both names. The trait's part is read from the text tables, so
    // only the way the parts are joined is fixed here.
    EXPECT_EQ(card.title, "[" + text_get("boss_sp_str", 12) + " | *开场免疫]");
    EXPECT_EQ(card.info, text_get("boss_dec_str", 12) + "\n*免疫20次最初的攻击");
    // Checked while the level is still 6, so the missing star is due to the id and not to a closed
    // level.
    EXPECT_EQ(trait_dic_row(0).title.find('*'), std::string::npos) << "no awakening 0";
}

}  // namespace
