// After the opponent a bullet meets enemy bullets, runes, sloth runes and lord tokens.
#include <algorithm>
#include <cmath>
#include <vector>

#include "guns/fire.h"
#include "guns/o_rune.h"
#include "objects/ef_circle.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "skills/ef_blackhole.h"
#include "skills/o_anima.h"
#include "tests/guns/bullet_fixture.h"

namespace game::testing {
namespace {

// Far from the opponent, whose box spans x 540-600, y 800-920.
constexpr double kX = 300, kY = 500;

// Places bullets, runes, tokens and enemy bullets on one spot away from the opponent and calls
// check_col on a bullet directly. No frames need to pass, so each result comes from that single
// call.
class CutStages : public BulletRange {
public:
    // Makes the hero on first use and returns the same one afterwards, so a test can call it as
    // often as it likes.
    player& hero() {
        if (player* p = g().first<player>()) return *p;
        return *g().world().create<player>(150, 1000);
    }
    // An armed bullet of attack 10 at the spot; the hero's own when `own`.
    o_bu& bullet(bool own = false, double x = kX, double y = kY) {
        o_bu& b = shot(x, y, 10, 30);
        b.atk = 10;
        b.image_xscale = b.image_yscale = 1;
        b.pp = 1;
        // The owner id decides which stages a bullet may touch. With -1 it is not the hero's,
        // which stands for a summon's bullet.
        b.myid = own ? hero().id() : -1;
        return b;
    }
    // An active rune of `face` with strength 2 on the spot, circling the opponent.
    o_rune& rune(double face, double x = kX, double y = kY) {
        o_rune* r = g().world().create<o_rune>(x, y);
        r->type = 2;
        r->myid = foe().id();
        r->image_index = face;
        r->num = 2;
        // Stage 1 is the only one in which a rune can be set off, and a used rune moves to 2.
        r->pp = 1;
        r->image_xscale = r->image_yscale = 0.5;
        return *r;
    }
    // A sloth rune is set off only by the hero's own bullet, and its faces mostly act against the
    // hero.
    o_rune2& sin_rune(double face, double x = kX, double y = kY) {
        o_rune2* r = g().world().create<o_rune2>(x, y);
        r->myid = foe().id();
        r->image_index = face;
        r->pp = 1;
        r->image_xscale = r->image_yscale = 0.5;
        return *r;
    }
    ob_bu2& enemy_bullet(double x = kX, double y = kY, double sp_cc_flag = 0, double undestroy = 0) {
        ob_bu2* e = g().world().create<ob_bu2>(x, y);
        // This sprite is the ordinary look the eraser asks for. Flag 0 means a plain bullet, and a
        // nonzero undestroy protects it from being cut.
        e->sprite_index = s_qq_type(0);
        e->sp_cc_flag = sp_cc_flag;
        e->undestroy = undestroy;
        return *e;
    }
    // Gathers the living instances of a type. Asked for eng::Instance it returns everything, which
    // the cleanup loops then narrow down with dynamic_cast.
    template <class T>
    std::vector<T*> all() {
        std::vector<T*> v;
        g().world().with<T>([&](T& r) { v.push_back(&r); });
        return v;
    }
};

// A token that has grown in (its growing phase is over) and can be picked.
o_anima* grown_token(eng::World& w, double x, double y) {
    o_anima* t = w.create<o_anima>(x, y);
    t->pp = 1;
    return t;
}

// Sets off one rune per face and checks its boon, that the rune is used up, and whether the bullet
// flies on. Only faces 4, 6 and 7, which change the bullet itself, keep it alive.
TEST_F(CutStages, EachRuneFaceGivesItsBoonAndSpendsOrKeepsTheBullet) {
    struct Case {
        double face;
        bool goes_on;
        // The checks are plain function pointers and cannot capture, so the fixture is passed in.
        // The bullet is null when the rune has spent it.
        void (*check)(CutStages&, const o_bu*);
    } cases[] = {
        {0, false, [](CutStages& t, const o_bu*) {
             EXPECT_EQ(t.hero().p_patk.num(4), 2 * 2 * 3) << "num x 2 x difficulty";
         }},
        {1, false, [](CutStages&, const o_bu*) { EXPECT_GT(get_v2s(2), 10); }},
        {2, false, [](CutStages&, const o_bu*) { EXPECT_EQ(get_v2s(5), 100 + 10); }},
        {3, false, [](CutStages&, const o_bu*) { EXPECT_EQ(get_v2s(4), 5 + 10); }},
        {4, true, [](CutStages&, const o_bu* b) {
             // Attack goes from 10 to 20 and the scale from 1 to 1.5, both counted from what
             // bullet() sets.
             EXPECT_EQ(b->atk, 20);
             EXPECT_NEAR(b->image_xscale, 1.5, 1e-9);
             EXPECT_EQ(b->rsp, 25);
         }},
        {5, false, [](CutStages& t, const o_bu*) {
             auto rings = t.all<ef_circle>();
             ASSERT_EQ(rings.size(), 1u);
             EXPECT_EQ(rings[0]->type, 1);
             EXPECT_EQ(rings[0]->all_flag, 1);
             EXPECT_EQ(rings[0]->size, 4);
         }},
        {6, true, [](CutStages&, const o_bu* b) { EXPECT_EQ(b->type, 20); }},
        {7, true, [](CutStages&, const o_bu* b) { EXPECT_EQ(b->type, 21); }},
        {8, false, [](CutStages& t, const o_bu*) {
             auto holes = t.all<ef_blackhole>();
             ASSERT_EQ(holes.size(), 1u);
             EXPECT_EQ(holes[0]->type, 1);
             EXPECT_EQ(holes[0]->size, 2);
             EXPECT_EQ(holes[0]->ltime, 300);
         }},
        {9, false, [](CutStages& t, const o_bu*) {
             std::vector<double> dirs;
             for (o_bu* c : t.all<o_bu>()) dirs.push_back(c->direction);
             std::sort(dirs.begin(), dirs.end());
             // The bullet flew at 30 degrees. Six new shots take its place, 2 degrees apart, from
             // 4 below that angle to 6 above it.
             EXPECT_EQ(dirs, (std::vector<double>{26, 28, 30, 32, 34, 36}));
         }},
        {10, false, [](CutStages& t, const o_bu*) {
             auto orbs = t.all<o_jj>();
             EXPECT_GE(orbs.size(), 3u);
             EXPECT_LE(orbs.size(), 8u);
             for (o_jj* o : orbs) {
                 // Type 0 sets these apart from the hostile orbs of type 1 that a sloth rune
                 // releases.
                 EXPECT_EQ(o->type, 0);
                 EXPECT_EQ(o->spp, 13);
                 EXPECT_EQ(o->ptime, 301);
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        for (eng::Instance* i : all<eng::Instance>())
            if (dynamic_cast<o_bu*>(i) || dynamic_cast<o_rune*>(i) || dynamic_cast<ef_circle*>(i) ||
                dynamic_cast<ef_blackhole*>(i) || dynamic_cast<o_jj*>(i))
                eng::instance_destroy(*i);
        // The checks count from these starting values, for example 100 coins plus 10 for face 2,
        // so each round has to restore them.
        hero().p_patk.set(4, 0);
        set_v2s(2, 10);
        set_v2s(5, 100);
        set_v2s(4, 5);
        o_rune& r = rune(c.face);
        o_bu& b = bullet();
        check_col(b);
        EXPECT_EQ(r.pp, 2) << "the rune is used up";
        EXPECT_EQ(b.alive(), c.goes_on);
        c.check(*this, b.alive() ? &b : nullptr);
    }
}

TEST_F(CutStages, AnAmmunitionRuneGivesNothingToAGunWithoutAmmunition) {
    // With 5 rounds the same rune adds 10, but at 0 the gun uses no ammunition and has to stay
    // that way.
    set_v2s(4, 0);
    rune(3);
    check_col(bullet());
    EXPECT_EQ(get_v2s(4), 0);
}

TEST_F(CutStages, OnlyAnActiveRuneIsSetOff) {
    // Runes from earlier rounds remain on the spot, but all of them are inactive, so a bullet that
    // changes type can only mean that a wrong stage was accepted.
    for (double pp : {0.0, 2.0, 3.0}) {
        SCOPED_TRACE(pp);
        o_rune& r = rune(6);
        r.pp = pp;
        o_bu& b = bullet();
        check_col(b);
        EXPECT_EQ(b.type, 0);
        EXPECT_EQ(r.pp, pp);
    }
}

// Compares a plain hit with one made after a strength rune, both at the same point of the body, so
// the raised attack is the only thing that should count.
TEST_F(CutStages, AStrengthRuneDoublesTheLaterHitOnTheOpponent) {
    o_bu& plain = shot(kFeetX, kBodyY, 10);
    plain.atk = 10;
    const double base = hit_at(plain);
    // The first hit has cost health, so it is filled up again to let both hits start alike.
    foe().hp = 1000;
    rune(4);
    o_bu& b = bullet();
    check_col(b);
    ASSERT_TRUE(b.alive());
    // The rune was met far from the opponent. Moving the bullet onto the body now makes the next
    // call a hit, with the boon already on it.
    b.x = kFeetX;
    b.y = kBodyY;
    EXPECT_EQ(hit_at(b), 2 * base);
}

TEST_F(CutStages, AFreezeRuneMakesAPlainBulletFreezeForSixHundredFrames) {
    rune(6);
    o_bu& b = bullet();
    check_col(b);
    ASSERT_TRUE(b.alive());
    b.x = kFeetX;
    b.y = kBodyY;
    hit_at(b);
    // The bullet itself has no freezing power, so all 600 frames come from type 20, which the rune
    // gave it.
    EXPECT_EQ(foe().freeze, 600);
}

TEST_F(CutStages, ASummonsBulletSetsOffARuneButNeverASlothRuneOrAToken) {
    hero();
    struct Case {
        bool own;
        // The expected stages afterwards: 2 for a used rune, 3 for a picked token, and 1 for
        // anything left alone.
        double rune_pp, sin_pp, token_pp;
    } cases[] = {{false, 2, 1, 1}, {true, 2, 2, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.own);
        for (eng::Instance* i : all<eng::Instance>())
            if (dynamic_cast<o_rune*>(i) || dynamic_cast<o_rune2*>(i) || dynamic_cast<o_anima*>(i))
                eng::instance_destroy(*i);
        // Face 6 lets the bullet go on, and a sloth rune never stops it, so one call can reach all
        // three things. A face that spends the bullet would hide the later stages.
        o_rune& r = rune(6, kX, kY);
        o_rune2& s = sin_rune(6, kX, kY);
        o_anima* t = grown_token(g().world(), kX + 10, kY);
        o_bu& b = bullet(c.own);
        check_col(b);
        EXPECT_EQ(r.pp, c.rune_pp);
        EXPECT_EQ(s.pp, c.sin_pp);
        EXPECT_EQ(t->pp, c.token_pp);
    }
}

// The token that is already fading lies exactly on the bullet. It would be the closest choice if
// its stage were ignored, so the pick has to fall on the active one 20 away.
TEST_F(CutStages, OneBulletPicksOneTokenAndEveryOtherActiveTokenFades) {
    o_anima* near1 = grown_token(g().world(), kX + 20, kY);
    o_anima* near2 = grown_token(g().world(), kX, kY + 40);
    o_anima* far = grown_token(g().world(), kX + 300, kY);
    o_anima* faded = grown_token(g().world(), kX, kY);
    faded->pp = 2;
    o_bu& b = bullet(true);
    check_col(b);
    EXPECT_EQ(near1->pp, 3);
    EXPECT_EQ(near2->pp, 2);
    // Even a token 300 away fades, since the pick ends the offer for all active tokens whatever
    // their distance.
    EXPECT_EQ(far->pp, 2);
    EXPECT_EQ(faded->pp, 2) << "a fading token is not picked";
    EXPECT_FALSE(b.alive());
}

TEST_F(CutStages, NoTokenWithinReachLeavesTheBulletFlying) {
    // At 51 the token is just out of reach. Without a pick nothing fades either, so it stays in
    // stage 1.
    o_anima* far = grown_token(g().world(), kX + 51, kY);
    o_bu& b = bullet(true);
    check_col(b);
    EXPECT_EQ(far->pp, 1);
    EXPECT_TRUE(b.alive());
}

// Meets three sloth runes in turn with one bullet: first the wanted face, then another one, then
// another with little time left on the countdown.
TEST_F(CutStages, TheWantedSlothRuneRaisesTheDevilsCapAndAnyOtherCutsItsCountdown) {
    player& p = hero();
    enemy& devil = foe();
    devil.boss_skill_v.set(2, 1);
    // Entry 3 holds the face the devil wants, and entry 1 of boss_skill_time is the countdown that
    // wrong faces shorten.
    devil.boss_skill_v.set(3, 6);
    devil.boss_skill_time.set(1, 100);
    devil.bbsafe = 0.01;
    o_bu& b = bullet(true);
    sin_rune(6);
    check_col(b);
    // The cap rises from 0.01 to 0.09, and the countdown below stays at 100 because the right face
    // was met.
    EXPECT_NEAR(devil.bbsafe, 0.01 + 0.05 + 0.01 * 3, 1e-9);
    // A new wanted face is rolled after a success, so only its range can be checked.
    EXPECT_GE(devil.boss_skill_v.num(3), 4);
    EXPECT_LE(devil.boss_skill_v.num(3), 6);
    EXPECT_EQ(devil.boss_skill_time.num(1), 100);
    EXPECT_EQ(p.freeze, 120) << "face 6 still freezes the hero";
    EXPECT_TRUE(b.alive()) << "a sloth rune never uses the bullet up";

    // Wanting face 9 makes the following face 7 a wrong one for certain, whatever was rolled
    // before. It takes 60 off the countdown, from 100 to 40.
    devil.boss_skill_v.set(3, 9);
    sin_rune(7);
    const double ffire = p.ffire;
    check_col(b);
    EXPECT_EQ(devil.boss_skill_time.num(1), 40);
    EXPECT_EQ(p.ffire, ffire + 240);
    sin_rune(7);
    devil.boss_skill_time.set(1, 30);
    check_col(b);
    // Taking 60 from 30 would give -30, so the countdown is held at 0.
    EXPECT_EQ(devil.boss_skill_time.num(1), 0) << "never below 0";
}

// Each face is sprung by the hero's own bullet and must leave its trap at the rune: shots, a ring,
// a hole or orbs.
TEST_F(CutStages, EachSlothRuneFaceSpringsItsTrapAtTheRune) {
    hero();
    struct Case {
        double face;
        void (*check)(CutStages&);
    } cases[] = {
        {4, [](CutStages& t) {
             auto shots = t.all<ob_bu2>();
             ASSERT_EQ(shots.size(), 1u);
             EXPECT_EQ(shots[0]->type, 742);
             EXPECT_EQ(shots[0]->x, kX);
             EXPECT_EQ(shots[0]->y, kY);
         }},
        {5, [](CutStages& t) {
             auto rings = t.all<ef_circle>();
             ASSERT_EQ(rings.size(), 1u);
             EXPECT_EQ(rings[0]->type, 2);
             EXPECT_EQ(rings[0]->all_flag, 1);
             EXPECT_EQ(rings[0]->spp, 0.02);
         }},
        {8, [](CutStages& t) {
             auto holes = t.all<ef_blackhole>();
             ASSERT_EQ(holes.size(), 1u);
             EXPECT_EQ(holes[0]->type, 2) << "it swallows the hero's bullets";
             EXPECT_GE(holes[0]->size, 3);
             EXPECT_LE(holes[0]->size, 6);
         }},
        {9, [](CutStages& t) {
             auto shots = t.all<ob_bu2>();
             ASSERT_EQ(shots.size(), 7u);
             // The seven shots span 24 degrees before scatter. Each one scatters by itself, so
             // exact angles cannot be expected and half the span is asked for.
             double lo = 1e9, hi = -1e9;
             for (ob_bu2* b : shots) {
                 EXPECT_EQ(b->type, 743);
                 EXPECT_EQ(b->x, kX);
                 lo = std::min<double>(lo, b->direction);
                 hi = std::max<double>(hi, b->direction);
             }
             // A fan from -12 to +12 degrees about each shot's own (scattered) aim.
             EXPECT_GT(hi - lo, 12);
         }},
        {10, [](CutStages& t) {
             auto orbs = t.all<o_jj>();
             EXPECT_GE(orbs.size(), 7u);
             EXPECT_LE(orbs.size(), 14u);
             for (o_jj* o : orbs) EXPECT_EQ(o->type, 1) << "hostile orbs";
         }},
    };
    // None of the faces below is 7, so every case runs as an unwanted face.
    foe().boss_skill_v.set(3, 7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        for (eng::Instance* i : all<eng::Instance>())
            if (dynamic_cast<ob_bu2*>(i) || dynamic_cast<ef_circle*>(i) || dynamic_cast<ef_blackhole*>(i) ||
                dynamic_cast<o_jj*>(i) || dynamic_cast<o_rune2*>(i))
                eng::instance_destroy(*i);
        sin_rune(c.face);
        o_bu& b = bullet(true);
        check_col(b);
        c.check(*this);
        // Sloth runes do not spend the bullet and the cleanup above does not cover bullets, so it
        // is removed here.
        eng::instance_destroy(b);
    }
}

// Three bullets each miss one condition: one has a special flag, one another sprite, one is 200
// away. Only the bullet that meets all of them is cut.
TEST_F(CutStages, TheEraserCutsOnlyPlainOrdinaryEnemyBullets) {
    ob_bu2& plain = enemy_bullet();
    ob_bu2& special = enemy_bullet(kX, kY, 1);
    ob_bu2& other_look = enemy_bullet();
    other_look.sprite_index = s_qq_type(6);
    ob_bu2& away = enemy_bullet(kX + 200, kY);
    o_bu& b = bullet();
    b.type = 5;
    check_col(b);
    EXPECT_FALSE(plain.alive());
    EXPECT_TRUE(special.alive());
    EXPECT_TRUE(other_look.alive());
    EXPECT_TRUE(away.alive());
    EXPECT_TRUE(b.alive()) << "the eraser goes on";
}

// Four scenes with the same cutting shot: one that shrinks, a bubble burst by a special bullet, a
// bubble that swells, and a shot with neither trait.
TEST_F(CutStages, ErasingShotsShrinkOrSwellWithEachBulletTheyCut) {
    {
        ob_bu2& e = enemy_bullet();
        ob_bu2& wall = enemy_bullet(kX, kY, 0, 1);
        o_bu& b = bullet();
        b.budebu = 1;
        b.bu_evo_5_count = 1;
        check_col(b);
        EXPECT_FALSE(e.alive());
        EXPECT_TRUE(wall.alive()) << "an undestroyable bullet is never cut";
        // One cut takes the scale from 1 to 0.7. The undestroyable bullet on the same spot must
        // not shrink it further.
        EXPECT_NEAR(b.image_xscale, 0.7, 1e-9);
        // The protected bullet survives the cut, so it has to be removed before the next scene
        // uses the same spot.
        eng::instance_destroy(wall);
        eng::instance_destroy(b);
    }
    {
        ob_bu2& e = enemy_bullet();
        ob_bu2& special = enemy_bullet(kX, kY, 2);
        o_bu& b = bullet();
        b.budebu = 1;
        b.bu_evo_11_count = 1;
        check_col(b);
        EXPECT_FALSE(e.alive());
        EXPECT_FALSE(special.alive()) << "a bubble cuts special bullets by their class";
        EXPECT_FALSE(b.alive()) << "class 2 bursts the bubble";
    }
    {
        ob_bu2& e = enemy_bullet();
        o_bu& b = bullet();
        b.budebu = 1;
        b.bu_evo_11_count = 1;
        check_col(b);
        EXPECT_FALSE(e.alive());
        ASSERT_TRUE(b.alive());
        // The growth is rolled between 0.1 and 0.2 per cut, and the small margin allows for
        // floating-point rounding at both ends.
        EXPECT_GE(b.image_xscale, 1.1 - 1e-9);
        EXPECT_LE(b.image_xscale, 1.2 + 1e-9);
        EXPECT_EQ(b.atkadd, 1);
    }
    {
        ob_bu2& special = enemy_bullet(kX, kY, 2);
        o_bu& b = bullet();
        b.budebu = 1;
        check_col(b);
        EXPECT_TRUE(special.alive()) << "without the bubble a special bullet is class 0";
        EXPECT_TRUE(b.alive());
    }
}

// The shot swallows a plain bullet whatever its protection. With evo 47 it also takes special
// ones, but only if they can be destroyed.
TEST_F(CutStages, ABlackHoleShotSwallowsABulletAndOpensAHole) {
    struct Case {
        // The kind doubles as the type of the hole: 3 when evo 47 acts on a destroyable bullet,
        // otherwise 1. An undestroyable plain bullet therefore still gives 1 with evo 47.
        double evo47, undestroy, sp_cc, kind;   // kind 0: nothing happens
    } cases[] = {{0, 0, 0, 1}, {1, 0, 0, 3}, {1, 0, 2, 3}, {0, 0, 2, 0}, {1, 1, 0, 1}, {1, 1, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.evo47 << c.undestroy << c.sp_cc);
        g().world().with<ef_blackhole>([](ef_blackhole& h) { eng::instance_destroy(h); });
        ob_bu2& e = enemy_bullet(kX, kY, c.sp_cc, c.undestroy);
        o_bu& b = bullet();
        b.type = 17;
        b.bu_evo_47_count = c.evo47;
        check_col(b);
        const auto holes = all<ef_blackhole>();
        if (c.kind == 0) {
            EXPECT_TRUE(e.alive());
            EXPECT_TRUE(b.alive());
            EXPECT_TRUE(holes.empty());
            // Nothing was used up in this case, so both bullets are still there and would meet
            // those of the next round.
            eng::instance_destroy(e);
            eng::instance_destroy(b);
            continue;
        }
        EXPECT_FALSE(e.alive());
        EXPECT_FALSE(b.alive());
        ASSERT_EQ(holes.size(), 1u);
        EXPECT_EQ(holes[0]->type, c.kind);
        EXPECT_GE(holes[0]->ltime, 120);
        EXPECT_LE(holes[0]->ltime, 240);
    }
}

// Only the hole lies under the shot. The other bullets are far from it, so they can vanish only
// through the clearing that this meeting sets off.
TEST_F(CutStages, ABlackHoleShotMeetingTheDevilsHoleClearsEveryBullet) {
    ob_bu2& hole = enemy_bullet();
    // Type 47 marks this enemy bullet as the devil's hole. With another type it would simply be
    // swallowed and the rest left alone.
    hole.type = 47;
    enemy_bullet(100, 200);
    enemy_bullet(600, 300, 3, 1);   // even the undestroyable
    o_bu& other = bullet(false, 650, 150);
    o_bu& b = bullet();
    b.type = 17;
    check_col(b);
    EXPECT_EQ(g().count<ob_bu2>(), 0);
    EXPECT_FALSE(other.alive());
    EXPECT_FALSE(b.alive()) << "itself included";
}

}  // namespace
}  // namespace game::testing
