// What a landed hit adds for the bullet's kind and marks, and what a kill pays.
#include <cmath>

#include "equipment/attributes.h"
#include "growth/stars.h"
#include "guns/o_gold.h"
#include "objects/player.h"
#include "tests/guns/bullet_fixture.h"

namespace game::testing {
namespace {

// Bullets are placed straight on the opponent's head or body and landed by hit_at, so a test sees
// the outcome of one hit without a duel running around it. One opponent serves a whole test, which
// is why fresh_foe goes before each new hit and the values a test needs are set after it.
class HitKinds : public BulletRange {
protected:
    // A bullet of kind `type` landing at `y` (the head or the body) with a small attack.
    o_bu& landing(double type, double y, double atk = 1) {
        o_bu& b = shot(kFeetX, y, atk);
        b.atk = atk;
        b.type = type;
        return b;
    }
    double land(double type, double y, double atk = 1) { return hit_at(landing(type, y, atk)); }
    // Hands back the hero already in the world if there is one, so state set before
    // star_head_kill, such as the gun's computed reach, is still on the same hero when the kill
    // lands.
    player& make_hero() {
        if (player* p = g().first<player>()) return *p;
        return *g().world().create<player>(150, 1000);
    }
    // The hero's star string and counter, then a head kill by a star shot.
    player& star_head_kill(const char* stars, double progress, double milestones = 0) {
        player& p = make_hero();
        // Slot 29 holds the star levels as a string, where digit k is the level get_estar(k)
        // reports; 28 is the star counter and 30 the milestones so far. All three must be in place
        // before the hit, which reads and rewrites them.
        p.item_sp.set(29, eng::Value(stars));
        p.item_sp.set(28, progress);
        p.item_sp.set(30, milestones);
        fresh_foe();
        // Has to follow fresh_foe, which would put the HP back to 1000 and leave no kill.
        foe().hp = 1;
        o_bu& b = landing(0, kHeadY, 10);
        b.estar = 1;
        hit_at(b);
        return p;
    }
    // Ready for another hit: alive, unhurt, free of every debuff.
    void fresh_foe() {
        // Rounds, reload time and big_boss are not restored here, so a test that changes them sets
        // them again for each hit that depends on them.
        enemy& e = foe();
        e.hp = e.hpmax = 1000;
        e.die = 0;
        e.ice = e.poison = e.ffire = e.freeze = e.blind = 0;
    }
};

TEST_F(HitKinds, StatusKindsMarkTheOpponentOnTheirPartOfTheBody) {
    struct Case {
        const char* what;
        double type, y;
        bool (*holds)(const enemy&);
    } cases[] = {
        {"ice on the head", 4, kHeadY, [](const enemy& e) { return e.ice == 150; }},
        {"ice on the body", 4, kBodyY, [](const enemy& e) { return e.ice >= 100 && e.ice <= 150; }},
        {"poison on the head", 6, kHeadY, [](const enemy& e) { return e.poison == 15; }},
        {"poison spares the body", 6, kBodyY, [](const enemy& e) { return e.poison == 0; }},
        {"frost on the head", 9, kHeadY, [](const enemy& e) { return e.freeze == 120; }},
        {"frost spares the body", 9, kBodyY, [](const enemy& e) { return e.freeze == 0; }},
        {"blinder on the head", 14, kHeadY, [](const enemy& e) { return e.blind == 120; }},
        {"deep freeze anywhere", 20, kBodyY, [](const enemy& e) { return e.freeze == 600; }},
        {"deep fire anywhere", 21, kBodyY, [](const enemy& e) { return e.ffire >= 3000 && std::fmod(e.ffire, 30) == 2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without the reset, the poison or freeze of a head row would still be there when the body
        // row after it expects zero.
        fresh_foe();
        land(c.type, c.y);
        EXPECT_TRUE(c.holds(foe()));
    }
}

TEST_F(HitKinds, AFireHeadHitAddsBothBurnsEachAligned) {
    // The burn is rolled, so the bounds are checked over twenty separate hits.
    for (int k = 0; k < 20; ++k) {
        fresh_foe();
        land(8, kHeadY);
        // 300-600 on the head and 100-300 for the hit, each followed by up to 62 of alignment.
        EXPECT_GE(foe().ffire, 400);
        // The ceiling is 600 + 300 for the two burns and 2 x 62 for their alignments, 1024 in all.
        EXPECT_LE(foe().ffire, 900 + 124);
        EXPECT_EQ(std::fmod(foe().ffire, 30), 2) << "the first tick comes on the next frame";
    }
}

TEST_F(HitKinds, FrostOnAFrozenOpponentRerollsTheFreezeAndCanShortenIt) {
    bool shortened = false;
    for (int k = 0; k < 20; ++k) {
        fresh_foe();
        foe().freeze = 500;
        land(9, kHeadY);
        // A hit that added to the 500, or kept the longer of the two freezes, would break this
        // limit.
        EXPECT_LE(foe().freeze, 120);
        shortened = shortened || foe().freeze < 500;
    }
    EXPECT_TRUE(shortened);
}

TEST_F(HitKinds, ReloadAndAmmunitionBreakersHitTheOpponentsGun) {
    fresh_foe();
    foe().guntime = 80;
    land(7, kBodyY);
    EXPECT_EQ(foe().guntime, 0);

    for (int k = 0; k < 20; ++k) {
        fresh_foe();
        // Set again each round because fresh_foe leaves the rounds alone; from 4 the breaker must
        // take at least one and leave at least one.
        foe().gunnum = 4;
        land(16, kBodyY);
        EXPECT_GE(foe().gunnum, 1) << "never below one";
        EXPECT_LE(foe().gunnum, 3);
    }
    fresh_foe();
    // Two is the edge of the rule: a breaker that still fired here would show 1.
    foe().gunnum = 2;
    land(16, kBodyY);
    EXPECT_EQ(foe().gunnum, 2) << "two or fewer are left alone";
}

TEST_F(HitKinds, ACoinShotHitsHarderOnlyWithTheCoinsItCarries) {
    fresh_foe();
    const double plain = land(0, kBodyY, 10);
    fresh_foe();
    const double no_coins = land(10, kBodyY, 10);
    EXPECT_EQ(no_coins, plain);
    fresh_foe();
    o_bu& paid = landing(10, kBodyY, 10);
    // On the body 4 coins add 100, or 25 a coin; on the head below, 2 coins add the same 100, or
    // 50 a coin.
    paid.snum = 4;
    EXPECT_EQ(hit_at(paid), plain + 100);
    fresh_foe();
    // This bullet is only prepared here and lands last, after the plain head hit has given the
    // figure it is compared with. The opponent is refreshed before each of the two, so both meet
    // the same HP and no debuffs.
    o_bu& head = landing(10, kHeadY, 10);
    head.snum = 2;
    fresh_foe();
    const double plain_head = land(0, kHeadY, 10);
    fresh_foe();
    EXPECT_EQ(hit_at(head), plain_head + 100);
}

TEST_F(HitKinds, CoinKindsSpillTheirCoinsAtTheOpponent) {
    set_v2s(1, 0);
    // A known purse, compared again at the end to show that no hit paid into it.
    set_v2s(5, 150);
    struct Case {
        const char* what;
        double type, y, snum, reset_time;
        int hits_lo, hits_hi;      // of 40 hits, those that spill
        double each_lo, each_hi;   // coins of a spilling hit
    } cases[] = {
        {"a coin bullet spills on half its hits", 2, kBodyY, 0, 0, 8, 32, 1, 1},
        {"a coin shot on the head always spills", 10, kHeadY, 0, 0, 40, 40, 2, 11},
        {"an empty coin shot on the body rarely spills", 10, kBodyY, 0, 0, 1, 20, 1, 1},
        {"a paid coin shot on the body always spills", 10, kBodyY, 3, 0, 40, 40, 2, 9},
        {"a coin caller spills by its level", 26, kBodyY, 0, 12, 40, 40, 1, 6},
        {"a plain bullet spills nothing", 0, kBodyY, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int spilling = 0;
        for (int k = 0; k < 40; ++k) {
            // Coins left from the previous hit would be counted into this one.
            g().world().destroy_all<o_gold>();
            fresh_foe();
            o_bu& b = landing(c.type, c.y);
            b.snum = c.snum;
            b.reset_time = c.reset_time;
            hit_at(b);
            double coins = 0;
            eng::with<o_gold>([&](o_gold& p) {
                // A spill may lie in several pieces, each worth its own num, so the range is
                // checked on the sum.
                coins += p.num;
                EXPECT_EQ(p.x, foe().x) << "coins spill from the opponent, not the bullet";
                EXPECT_EQ(p.y, foe().y - 13);
            });
            // The range per spill applies only to hits that spilled; a plain bullet is held to
            // nothing by its count of zero below.
            if (coins == 0) continue;
            ++spilling;
            EXPECT_GE(coins, c.each_lo);
            EXPECT_LE(coins, c.each_hi);
        }
        // For the even chance, 20 of 40 are expected with a standard deviation of about 3.2, so 8
        // to 32 leaves nearly four deviations on either side. Rows with 40 and 40 allow no miss.
        EXPECT_GE(spilling, c.hits_lo);
        EXPECT_LE(spilling, c.hits_hi);
    }
    EXPECT_EQ(get_v2s(5), 150) << "the coins are paid when picked up, not at the hit";
}

TEST_F(HitKinds, OnlyAHeadKillRaisesTheCombo) {
    make_hero();
    set_v2s(0, 3);
    fresh_foe();
    foe().hp = 1;
    land(0, kBodyY, 10);
    // Proves the body shot did kill, so the unchanged combo is not just a survivor's.
    EXPECT_LE(foe().hp, 0);
    EXPECT_EQ(get_v2s(0), 3);

    fresh_foe();
    foe().hp = 1;
    land(0, kHeadY, 10);
    EXPECT_EQ(get_v2s(0), 4);
}

TEST_F(HitKinds, AHeadKillBySomeoneElsesBulletAlsoScoresAsASkillKill) {
    player& p = make_hero();
    set_v2s(12, 100);
    set_v2s(9, 1);
    auto score_of_head_kill = [&](double shooter) {
        fresh_foe();
        foe().hp = 1;
        o_bu& b = landing(0, kHeadY, 10);
        // The hero's own id makes the shot his; -1 matches no hero and stands for a summon's
        // bullet.
        b.myid = shooter;
        // The score keeps growing over both kills, so each is measured as a difference: 50 for the
        // hero's own, 50 + 40 = 90 for the summon's.
        const double before = get_v2s(6);
        hit_at(b);
        return get_v2s(6) - before;
    };
    const double own = score_of_head_kill(static_cast<double>(p.id()));
    const double summon = score_of_head_kill(-1);
    EXPECT_EQ(own, 50);              // the head shot's half of the stage base
    EXPECT_EQ(summon, own + 40);     // and the skill kill's 0.4
}

TEST_F(HitKinds, TheDrainHealsOnEveryHitEvenAgainstALord) {
    make_hero();
    set_v2s(2, 10);
    fresh_foe();
    // Set after the refresh and with the hero's HP at only 10, so that a small heal still shows.
    foe().big_boss = 58;
    land(22, kBodyY);
    EXPECT_GT(get_v2s(2), 10);
}

TEST_F(HitKinds, TheStarCounterConvertsOnAHeadKillAtFifteen) {
    // The kill itself adds one: 14 + 1 = 15 converts and leaves 0.
    player& p = star_head_kill("00000000", 14);
    EXPECT_EQ(p.item_sp.num(28), 0);
    EXPECT_EQ(p.item_sp.num(30), 1);
    double raised = 0;
    // Which of the five grows is not fixed, so only their sum is checked.
    for (int k = 1; k <= 5; ++k) raised += get_estar(k);
    EXPECT_EQ(raised, 1) << "one of the first five star stats grows";
}

TEST_F(HitKinds, TheSixthMilestoneRaisesTheSplitStatAndStartsTheCycleAgain) {
    // The counter goes 16 + 1 = 17 and keeps the 2 above fifteen, the milestones go 5 + 1 = 6 and
    // wrap to 0, and the sixth digit rises from 2 to 3.
    player& p = star_head_kill("00000200", 16, 5);
    EXPECT_EQ(get_estar(6), 3);
    EXPECT_EQ(p.item_sp.num(30), 0);
    EXPECT_EQ(p.item_sp.num(28), 2);
}

TEST_F(HitKinds, WithEveryStarStatFullAMilestoneStopsTheCounter) {
    player& p = star_head_kill("99999000", 14);
    // With the first five digits at 9 there is nothing left to raise, and the counter drops far
    // below fifteen instead of to 0. The sixth stat stays at 0 because this is the first
    // milestone, not the sixth.
    EXPECT_EQ(p.item_sp.num(28), -1000);
    EXPECT_EQ(get_estar(6), 0);
}

TEST_F(HitKinds, TheStrongestMessageStillRecomputesTheGrowthGunsStats) {
    global.g_gunid = 51;
    player& p = make_hero();
    p.item_sp.set(29, eng::Value("00000000"));
    s_set_atr(p, 1);
    // The baseline is taken with all stars at zero, after a full recompute with gun 51 in hand.
    const double reach = p.r_gunlen;
    // Written behind the recompute's back: only the milestone's own recompute can show it.
    star_head_kill("99999000", 14);
    EXPECT_EQ(p.item_sp.num(28), -1000);
    EXPECT_EQ(p.r_gunlen, reach + 900) << "perception 9 reaches 1000 instead of 100";
}

TEST_F(HitKinds, EvolvedMarkerTenTakesAShareOfTheOpponentsAmmunition) {
    make_hero();
    set_v2s(1, 35);
    set_v2s(4, 10);
    fresh_foe();
    foe().gunnum = 100;
    o_bu& b = landing(0, kBodyY);
    b.bu_evo_10_count = 20;
    hit_at(b);
    // The share is 20 % of 100 rounds plus one, 21, leaving 79; the hero's gain is capped apart
    // from it at floor(35 / 10) = 3.
    EXPECT_EQ(foe().gunnum, 100 - 21);
    EXPECT_EQ(get_v2s(4), 10 + 3) << "the hero gains at most a tenth of the floors";
}

}  // namespace
}  // namespace game::testing
