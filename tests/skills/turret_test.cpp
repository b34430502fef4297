// Gun turrets: which thrown guns stay on the field, how many shots they hold, how they fire
// the rest with their own attack and fade, and what purchases, pushes and endings do to them.
#include <algorithm>
#include <cmath>
#include <vector>

#include "equipment/gun_table.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "objects/system.h"
#include "skills/summon.h"
#include "tests/guns/bullet_fixture.h"

namespace game::testing {
namespace {

// Fixture for thrown guns. The hero exists from the start, unlike in the summon tests, because
// throwing reads the hero's treasures and attack. Slot 3 of the v2s values is that attack; at 100
// it gives each turret 50 plus the gun's own.
class Turrets : public BulletRange {
protected:
    void SetUp() override {
        BulletRange::SetUp();
        sys_ = g().world().create<system>(0, 0);
        hero_ = g().world().create<player>(150, 1000);
        foe().hp = foe().hpmax = 1e12;
        set_v2s(3, 100);
    }
    // The tests rely on the list being in order of creation: at(0) is taken as the oldest turret
    // and back() as the newest.
    std::vector<o_jj*> turrets() {
        std::vector<o_jj*> v;
        g().world().with<o_jj>([&](o_jj& j) {
            if (j.type == 2) v.push_back(&j);
        });
        return v;
    }
    void held(double treasure, double n) { hero_->db_item.set(static_cast<std::size_t>(treasure), n); }

    system* sys_ = nullptr;
    player* hero_ = nullptr;
};

// Capacity is (ammunition left + the gun's own number + 30 per treasure 44) x 2, so two of that
// treasure add 120 shots. Treasure 43 raises the firing rate by 0.1 each. Force replaces the need
// for the set or the medal, but does not help guns that cannot stay.
TEST_F(Turrets, AThrownGunStaysAsATurretHoldingTwiceItsShots) {
    struct Case {
        double gun, ammo, t44, t43;
        bool force;
        bool made;
    } cases[] = {
        {5, 0, 0, 0, true, true},
        {5, 0, 2, 0, true, true},     // two treasures 44: 30 more each before doubling
        {5, 12, 0, 1, true, true},    // the ammunition still in it counts too
        {1, 0, 0, 0, true, false},    // guns without ammunition never stay
        {8, 30, 0, 0, true, false},
        {44, 30, 0, 0, true, false},
        {5, 0, 0, 0, false, false},   // neither the outfit set nor the medal effect
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "gun " << c.gun << " ammo " << c.ammo << " t44 " << c.t44);
        held(44, c.t44);
        held(43, c.t43);
        if (c.force) s_player_summon(c.gun, c.ammo, 30, 14, 1);
        else s_player_summon(c.gun, c.ammo, 30, 14);
        const auto t = turrets();
        ASSERT_EQ(t.size(), c.made ? 1u : 0u);
        if (c.made) {
            // Expected values are taken from the gun table, so a change of balance there does not
            // break this test.
            const GunRow row = gun_row(c.gun, false);
            const double shots = (c.ammo + row.num + 30 * c.t44) * 2;
            EXPECT_EQ(t[0]->pnum, shots);
            EXPECT_EQ(t[0]->pnummax, shots);
            EXPECT_NEAR(t[0]->psp, row.asp + 0.1 * c.t43, 1e-9);
            EXPECT_EQ(t[0]->gatk, 50 + row.atk) << "half the hero's attack and the gun's own";
            EXPECT_EQ(t[0]->gunid, c.gun);
            EXPECT_EQ(t[0]->spp, 14);
            EXPECT_EQ(t[0]->direction, 30);
            EXPECT_EQ(t[0]->col_time, 60);
            EXPECT_EQ(t[0]->size, 0.8);
        }
        g().world().destroy_all<o_jj>();
    }
}

// Each throw stores the number of turrets already out: 0 for the first, 29 for the thirtieth. The
// next one finds 30 and sets the counter to -10, where it stays.
TEST_F(Turrets, TheThirtiethTurretOnTheFieldParksTheTurretCounter) {
    for (int k = 0; k < 30; ++k) s_player_summon(5, 0, 0, 0, 1);
    EXPECT_EQ(sys_->ac_flag_count.num(37), 29) << "counted before each new one";
    s_player_summon(5, 0, 0, 0, 1);
    EXPECT_EQ(sys_->ac_flag_count.num(37), -10);
    s_player_summon(5, 0, 0, 0, 1);
    EXPECT_EQ(sys_->ac_flag_count.num(37), -10) << "later drops do not count again";
}

// The store goes 2, 1, 0, and the shot due at 0 is still fired before the fade begins, which makes
// three. The turret lends its own attack to each shot, so 777 must show in each bullet.
TEST_F(Turrets, ATurretFiresItsShotsWithItsOwnAttackThenOneLastAndFades) {
    s_player_summon(5, 0, 90, 0, 1);
    o_jj* t = turrets().at(0);
    t->pnum = 2;
    t->gatk = 777;
    const double id = t->id();
    std::vector<double> attacks;
    std::vector<double> souls;
    int shots = 0;
    for (int s = 0; s < 3000 && eng::world().find(id); ++s) {
        // Bullets already in the air are noted before the step; the ones not on the list
        // afterwards were fired in it.
        std::vector<double> seen;
        g().world().with<o_bu>([&](o_bu& b) { seen.push_back(b.id()); });
        g().step(1);
        bool fired = false;
        g().world().with<o_bu>([&](o_bu& b) {
            for (double x : seen)
                if (x == b.id()) return;
            attacks.push_back(b.batk);
            souls.push_back(b.soulid);
            fired = true;
        });
        shots += fired ? 1 : 0;
    }
    EXPECT_EQ(eng::world().find(id), nullptr) << "it fades out after its last shot";
    EXPECT_EQ(shots, 3) << "two shots left and the last with an empty store";
    ASSERT_FALSE(attacks.empty());
    for (double a : attacks) EXPECT_EQ(a, 777);
    // The bullet a shot returns (the last of a volley) names the turret for the awakening count.
    EXPECT_EQ(std::count(souls.begin(), souls.end(), id), 3);
    // One shot by hand: the hero's attack is lent to the turret for the shot only.
    s_player_summon(2, 0, 90, 0, 1);
    o_jj* again = turrets().at(0);
    again->gatk = 321;
    set_v2s(3, 100);
    o_bu* b = s_o_jj_fire(*again, again->gunid);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->batk, 321);
    // The hero's attack is swapped for the turret's during the shot, so it has to be back at 100
    // afterwards, or the hero's next shots would carry the turret's value.
    EXPECT_EQ(get_v2s(3), 100);
    EXPECT_EQ(b->turn, -1);
    EXPECT_EQ(b->cri, 0);
    EXPECT_EQ(b->soulid, again->id());
    EXPECT_NEAR(again->ptime2, 40 / again->psp, 1e-9);
}

// Holding costs neither a shot nor a new countdown: after five steps of waiting the store is still
// 10, and one step after the obstacle is gone it is 9.
TEST_F(Turrets, ATurretHoldsFireWhileTheEnemyCannotBeHurt) {
    struct Case {
        const char* name;
        double die, wudi, boss_wudi, pp, jj_stop;
    } cases[] = {
        {"dying", 1, 0, 0, 1, 0},
        {"invulnerable", 0, 20, 0, 1, 0},
        {"boss shield", 0, 0, 20, 1, 0},
        {"not fighting", 0, 0, 0, 0, 0},
        {"summons told to hold", 0, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s_player_summon(5, 0, 90, 0, 1);
        o_jj* t = turrets().at(0);
        t->pp = 1;
        t->pnum = 10;
        foe().die = c.die;
        foe().wudi = c.wudi;
        foe().boss_wudi = c.boss_wudi;
        foe().pp = c.pp;
        sys_->jj_stop = c.jj_stop;
        g().step(5);
        EXPECT_EQ(t->pnum, 10);
        foe().die = 0;
        foe().wudi = foe().boss_wudi = 0;
        foe().pp = 1;
        sys_->jj_stop = 0;
        g().step(1);
        EXPECT_EQ(t->pnum, 9) << "it fires as soon as it may";
        g().world().destroy_all<o_jj>();
        g().world().destroy_all<o_bu>();
    }
}

// The amount raises the capacity first and the store is then filled to it: 40 + 25 = 65, whatever
// was left. A turret at 0 shots is filled as well, to 10 + 25 = 35.
TEST_F(Turrets, APurchaseRefillsEveryTurretToItsNewCapacity) {
    s_player_summon(5, 0, 0, 0, 1);
    s_player_summon(5, 0, 0, 0, 1);
    auto t = turrets();
    t[0]->pnum = 3;
    t[0]->pnummax = 40;
    t[0]->digy = -30;
    t[1]->pnum = 0;
    t[1]->pnummax = 10;
    jj_turrets_refill(25);
    EXPECT_EQ(t[0]->pnum, 65);
    EXPECT_EQ(t[0]->pnummax, 65);
    EXPECT_EQ(t[0]->digy, 0);
    EXPECT_EQ(t[1]->pnum, 35);
}

// One step is enough to separate two turrets of equal size. Both move by the same amount in
// opposite directions, so the sum of their x stays 360 + 362 = 722.
TEST_F(Turrets, OverlappingTurretsPushApartWhileTheirPushTimeRuns) {
    s_player_summon(5, 0, 0, 0, 1);
    s_player_summon(5, 0, 0, 0, 1);
    auto t = turrets();
    for (o_jj* j : t) {
        j->pp = 1;
        j->x = 360;
        j->y = 600;
        j->image_xscale = j->image_yscale = 0.8;
        j->ptime2 = 1e6;
    }
    // The offset of 2 gives the push a direction and fixes which turret has to end up on the left.
    t[1]->x = 362;
    g().step(1);
    eng::Shape a, b;
    ASSERT_TRUE(eng::instance_shape(*t[0], a));
    ASSERT_TRUE(eng::instance_shape(*t[1], b));
    EXPECT_FALSE(eng::shapes_overlap(a, b, false));
    EXPECT_NEAR(t[0]->x + t[1]->x, 722, 1e-6) << "equal weights move equally";
    EXPECT_LT(t[0]->x, t[1]->x);
    const double col = t[0]->col_time;
    EXPECT_LT(col, 60);
}

// The charge comes from the destruction of another turret, whatever caused it; here each is
// destroyed outright without firing or fading. At 7 the next shot due becomes the bomb, which
// empties the charge and makes 6 enough for the following one.
TEST_F(Turrets, EachEndingTurretChargesTheGun56TurretsFinalBomb) {
    s_player_summon(56, 0, 0, 0, 1);
    o_jj* bomb = turrets().at(0);
    bomb->pp = 1;
    bomb->ptime2 = 1e6;
    for (int k = 0; k < 3; ++k) {
        s_player_summon(5, 0, 0, 0, 1);
        o_jj* other = turrets().back();
        eng::instance_destroy(*other);
    }
    EXPECT_EQ(bomb->energy, 3);
    bomb->energy = 7;
    bomb->ptime2 = 0;
    std::vector<double> seen;
    g().world().with<o_bu>([&](o_bu& b) { seen.push_back(b.id()); });
    g().step(1);
    o_bu* shot = nullptr;
    g().world().with<o_bu>([&](o_bu& b) {
        // The bomb is recognised by the turret's id in soulid, so other bullets in the air do not
        // matter.
        if (b.soulid == bomb->id()) shot = &b;
    });
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->kill, 1);
    EXPECT_EQ(shot->cri, -1);
    EXPECT_EQ(bomb->energy, 0);
    EXPECT_EQ(bomb->energy_max, 6) << "each bomb lowers the need by one";
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// Gun 53 pays one shot plus half its heat: 1 + 20 / 2 = 11, and 1 + 120 / 2 = 61. At the higher
// heat it also pauses for 200 instead of its normal delay.
TEST_F(Turrets, SomeGunsSpendTheirShotsTheirOwnWay) {
    struct Case {
        const char* name;
        double gun, supertime, heat;
        double used;          // shots gone after one due shot
        bool cooling;         // a long pause follows
    } cases[] = {
        {"a plain gun spends one", 5, 0, 0, 1, false},
        {"gun 36 gives it back in bullet time", 36, 5, 0, 0, false},
        {"gun 36 outside bullet time", 36, 0, 0, 1, false},
        {"gun 53 pays its heat too", 53, 0, 20, 11, false},
        {"gun 53 overheated cools down", 53, 0, 120, 61, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Throwing the gun with 100 shots in it gives a store of at least 200, so even the cost of
        // 61 is paid in full.
        s_player_summon(c.gun, 100, 0, 0, 1);
        o_jj* t = turrets().at(0);
        t->pp = 1;
        t->ptime2 = 0;
        t->laser_cost = c.heat;
        hero_->supertime = c.supertime;
        const double before = t->pnum;
        jj::turret_fire(*t);
        EXPECT_EQ(before - t->pnum, c.used);
        EXPECT_EQ(t->ptime2 == 200, c.cooling);
        hero_->supertime = 0;
        g().world().destroy_all<o_jj>();
        g().world().destroy_all<o_bu>();
    }
}

// Both marks are made although no turret stays, so they must not depend on the conditions for a
// turret. The attack is compared with its value before the throw, as the hero may already have
// some.
TEST_F(Turrets, TheHeroWhoThrowsTheGunAndTheMapLeaveTheirMarks) {
    // Hero 3 turns what was left in the gun into attack; map 9 marks the run.
    global.g_hero = 3;
    global.GAME_MAP = 9;
    hero_->ability.set(5, 50);
    set_v2s(4, 30);
    const double bonus = hero_->p_patk.num(4);
    s_player_summon(5, 30, 0, 0);
    EXPECT_EQ(hero_->p_patk.num(4) - bonus, 15) << "half of the 30 shots left";
    EXPECT_EQ(sys_->ac_flag_count.num(17), 1);
    EXPECT_TRUE(turrets().empty()) << "no turret without the set, the medal or force";
    global.g_hero = 0;
    global.GAME_MAP = 0;
}

}  // namespace
}  // namespace game::testing
