// Outfits through the attribute recompute: the worn pieces' rows, full sets and the copied
// set, the per-change gains, seals and the set test, and the hero's looks in outfits.
#include <cmath>
#include <string>

#include "art/art.h"
#include "art/sprite_table.h"
#include "core/heroes.h"
#include "engine/gfx/draw.h"
#include "equipment/attributes.h"
#include "equipment/outfits.h"
#include "guns/o_rune.h"
#include "objects/system.h"
#include "tests/player/duel_fixture.h"

namespace game::testing {
namespace {

// The attribute arrays keep one entry per source: 1 is the gun, 2 the outfit and 4 the attack
// gained over the run. The helpers empty the other sources so that a test can read the outfit's
// share by itself.
class Outfits : public Duel {
protected:
    // The hero with every source but the outfit emptied, holding the pistol.
    player& bare() {
        player& p = hero();
        for (eng::GArray* a : {&p.p_patk, &p.p_asp, &p.p_gunlen, &p.p_angle, &p.p_num, &p.p_pjump, &p.p_jumpnum})
            *a = eng::GArray{0, 0, 0, 0, 0, 0, 0};
        // Entry 24 is the id of the copied set, with 0 for none.
        p.item_sp.set(24, 0);
        // One digit per outfit, with outfit n at index n - 1; '0' leaves it unsealed.
        p.lock_out_str = std::string(40, '0');
        p.lock_out_state = p.lock_out_state2 = 0;
        // Any time left here would stop every set ability, so it has to be zero for the set tests.
        p.limit_time = 0;
        global.g_gunid = 1;
        return p;
    }
    // This only changes what is worn. The stats follow once s_set_atr runs, and the looks once
    // s_set_of runs.
    void wear(player& p, double head, double body, double copied = 0) {
        p.head_id = head;
        p.body_id = body;
        p.item_sp.set(24, copied);
    }
};

// dmg is a percentage and rate, sight, jump, jumps and ammo are totals. The two last fields are
// gains, paid again by every recompute that follows a change.
struct Worn {
    const char* what;
    double head, body, copied;
    double dmg, rate, sight, jump, jumps, ammo;   // entry 2 after the recompute
    double hp_each, atk_each;                     // paid by a recompute after a change
};

// Entry 2 is the head's stat plus the body's plus the set's. Head 25 gives 100 and body 20 gives
// 60, so the mixed pair gives 160. Worn set 6 gives 60, but copied alone it gives 30, because a
// copied set brings its set stat without the pieces' own stats. Likewise copied set 2 adds 4 HP to
// head 29's 25, which makes 29.
TEST_F(Outfits, PiecesSetsAndTheCopiedSetFillTheOutfitEntry) {
    const Worn cases[] = {
        {"nothing", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"head 25, body 20: no set", 25, 20, 0, 160, 0, 0, 0, 0, 0, 0, 0},
        {"set 25 has no set stat", 25, 25, 0, 100, 0, 0, 0, 0, 0, 0, 0},
        {"set 1", 1, 1, 0, 20, 0, 0, 0, 0, 0, 0, 0},
        {"set 6", 6, 6, 0, 60, 0, 0, 0, 0, 0, 0, 0},
        {"copied set 8 over worn set 8 counts once", 8, 8, 8, 0, 1.6, 0, 0, 0, 0, 0, 0},
        {"copied set 8 over worn set 3", 3, 3, 8, 0, 1.6, 0, 0, 0, 0, 0, 0},
        {"set 9 mixes three stats", 9, 9, 0, 0, 0.35, 100, 10, 0, 0, 0, 0},
        {"set 10", 10, 10, 0, 0, 0, 0, 2, 2, 0, 0, 0},
        {"set 4", 4, 4, 0, 0, 0, 200, 0, 0, 0, 0, 0},
        {"set 5", 5, 5, 0, 0, 0, 0, 8, 0, 0, 0, 0},
        {"set 11: ammunition only from the pieces", 11, 11, 0, 0, 0, 0, 0, 0, 60, 0, 0},
        {"head 35, body 28", 35, 28, 0, 70, 0, 0, 0, 10, 0, 0, 0},
        {"head 28, body 35", 28, 35, 0, 40, 0.6, 0, 0, 0, 0, 0, 0},
        {"body 27", 0, 27, 0, 0, 0, 0, 0, 0, 100, 0, 0},
        {"set 2 heals on each change", 2, 2, 0, 0, 0, 0, 0, 0, 0, 5, 0},
        {"set 7", 7, 7, 0, 0, 0, 0, 0, 0, 0, 12, 0},
        {"set 21", 21, 21, 0, 0, 0, 0, 0, 0, 0, 24, 0},
        {"head 29", 29, 0, 0, 0, 0, 0, 0, 0, 0, 25, 0},
        {"set 34", 34, 34, 0, 0, 0, 0, 0, 0, 0, 16, 0},
        {"set 13", 13, 13, 0, 0, 0, 0, 0, 2, 0, 5, 0},
        {"set 12", 12, 12, 0, 0, 0, 0, 7, 0, 0, 0, 15},
        {"set 22: sight and attack each change", 22, 22, 0, 0, 0, 200, 0, 0, 0, 0, 40},
        {"head 20, body 25", 20, 25, 0, 0, 0.5, 0, 0, 0, 0, 0, 0},
        {"only the copied set 6", 0, 0, 6, 30, 0, 0, 0, 0, 0, 0, 0},
        {"copied set 2 beside head 29", 29, 0, 2, 0, 0, 0, 0, 0, 0, 29, 0},
        {"outfit 33 has no stats", 33, 33, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Worn& c : cases) {
        SCOPED_TRACE(c.what);
        g_.reset();
        player& p = bare();
        wear(p, c.head, c.body, c.copied);
        // Mode 1 is a plain recompute and mode 0 one after a change. Running both on the same hero
        // also shows that entry 2 is rebuilt, not added to: set 1 still reads 20 after the second
        // pass, not 40.
        for (double mode : {1.0, 0.0}) {
            SCOPED_TRACE(mode == 0 ? "after a change" : "plain");
            // Run value 2 is the HP. It is put back to 50 for each pass so that the gain of one
            // pass can't count in the next.
            set_v2s(2, 50);
            // Entry 4 keeps what it has gained, so the check takes the difference across one
            // recompute.
            const double atk_before = p.p_patk.num(4);
            s_set_atr(p, mode);
            EXPECT_NEAR(p.p_patk.num(2), c.dmg, 1e-9);
            EXPECT_NEAR(p.p_asp.num(2), c.rate, 1e-9);
            EXPECT_NEAR(p.p_gunlen.num(2), c.sight, 1e-9);
            EXPECT_NEAR(p.p_pjump.num(2), c.jump, 1e-9);
            EXPECT_NEAR(p.p_jumpnum.num(2), c.jumps, 1e-9);
            EXPECT_NEAR(p.p_num.num(2), c.ammo, 1e-9);
            const bool gains = mode == 0;
            EXPECT_EQ(get_v2s(2), 50 + (gains ? c.hp_each : 0));
            EXPECT_EQ(p.p_patk.num(4) - atk_before, gains ? c.atk_each : 0);
        }
        // The finished values take the outfit's share: extra jumps and sight add up, the
        // damage percentage never counts as attack points.
        EXPECT_EQ(p.jumpnum, c.jumps);
        // The gun's share is read from entry 1 instead of being written out, so a change to the
        // pistol's sight doesn't break this check.
        EXPECT_NEAR(p.r_gunlen, p.p_gunlen.num(1) + c.sight, 1e-9);
        // A gain paid by this recompute is already part of the finished attack: set 22's 40 is in
        // r_patk at once.
        EXPECT_EQ(p.r_patk, p.p_patk.num(1) + p.p_patk.num(4));
    }
}

TEST_F(Outfits, TheRecomputeNeverLeavesTheHeroBelowOneHp) {
    // Zero, a negative value and a fraction below one all have to be raised to exactly 1, even by
    // a plain recompute.
    for (double hp : {0.0, -7.0, 0.5}) {
        SCOPED_TRACE(hp);
        g_.reset();
        player& p = bare();
        set_v2s(2, hp);
        s_set_atr(p, 1);
        EXPECT_EQ(get_v2s(2), 1);
    }
}

// seal is the id of the sealed worn set, seal2 that of the sealed copied set, and limit the time
// left on the ability seal.
struct SetCase {
    const char* what;
    double head, body, copied, seal, seal2, limit;
    double asked;
    double active;
};

// The worn and the copied set are two separate ways to a yes, each with its own seal. With set 19
// both worn and copied, sealing the copy still leaves the worn one to answer 1. A running ability
// seal closes both ways.
TEST_F(Outfits, TheSetTestAnswersForWornAndCopiedSetsUnlessSealed) {
    const SetCase cases[] = {
        {"worn set", 17, 17, 0, 0, 0, 0, 17, 1},
        {"pieces of two outfits", 17, 18, 0, 0, 0, 0, 17, 0},
        {"another set asked", 17, 17, 0, 0, 0, 0, 18, 0},
        {"copied set", 3, 5, 19, 0, 0, 0, 19, 1},
        {"worn set beside a copied one", 17, 17, 19, 0, 0, 0, 17, 1},
        {"worn set sealed", 17, 17, 0, 17, 0, 0, 17, 0},
        {"copied set sealed", 0, 0, 19, 0, 19, 0, 19, 0},
        {"copied set sealed, same set worn", 19, 19, 19, 0, 19, 0, 19, 1},
        {"the ability seal stops every set", 17, 17, 19, 0, 0, 30, 17, 0},
        {"the ability seal stops the copied set", 17, 17, 19, 0, 0, 30, 19, 0},
        {"nothing worn is no set 0", 0, 0, 0, 0, 0, 0, 0, 0},
        {"outside the ids", 0, 0, 0, 0, 0, 0, -3, 0},
    };
    // One hero serves all cases, which works because each case overwrites all six fields that
    // differ between them.
    player& p = bare();
    for (const SetCase& c : cases) {
        SCOPED_TRACE(c.what);
        wear(p, c.head, c.body, c.copied);
        p.lock_out_state = c.seal;
        p.lock_out_state2 = c.seal2;
        p.limit_time = c.limit;
        EXPECT_EQ(s_out_isex(c.asked), c.active);
    }
}

TEST_F(Outfits, ASealedSetKeepsItsStatsButLosesItsAbilityOnceAnnounced) {
    player& p = bare();
    wear(p, 8, 8);
    // Index 7 is the eighth digit, as the string counts from 0 while outfit ids start at 1.
    p.lock_out_str[7] = '1';   // digit 8 seals set 8
    EXPECT_EQ(s_out_isex(8), 1) << "the seal takes effect only once the recompute announces it";
    // The recompute turns the digit into lock_out_state, which the set test reads. Without this
    // call the seal would have no effect on s_out_isex.
    s_set_atr(p, 1);
    EXPECT_EQ(p.lock_out_state, 8);
    EXPECT_EQ(s_out_isex(8), 0);
    EXPECT_NEAR(p.p_asp.num(2), 1.6, 1e-9) << "stats stay";
}

TEST_F(Outfits, NoSetMeansNoSetStatWithoutAHero) {
    // Only boot() is called, so no hero is asked for, and the set test must answer 0 without one.
    boot();
    EXPECT_EQ(s_out_isex(8), 0);
}

// show_head and show_body at 1 show the hero's own piece in place of the worn one. scale is the
// size of the whole figure, bs and hs those of body and head within it.
struct Look {
    const char* what;
    double hero, head, body, size_talent, show_head, show_body;
    double scale, bs, hs, breath;
};

// Twenty points of the size talent take 0.1 off the scale of 0.7. One piece of outfit 15 raises it
// to 0.85, the full set to 1.25. Hero 3 has body and head 0.05 smaller while showing its own
// pieces: 0.45 instead of 0.5, and 0.35 instead of 0.4 in set 15.
TEST_F(Outfits, TheHeroLooksFollowTheSizeTalentTheWornPiecesAndTheGiantOutfit) {
    const Look cases[] = {
        {"hero 0 plain", 0, 0, 0, 0, 0, 0, 0.7, 0.5, 0.5, 0.03},
        {"hero 3 plain is a little smaller", 3, 0, 0, 0, 0, 0, 0.7, 0.45, 0.45, 0.03},
        {"hero 3 in outfit 5", 3, 5, 5, 0, 0, 0, 0.7, 0.5, 0.5, 0.03},
        {"size talent 20", 0, 0, 0, 20, 0, 0, 0.6, 0.5, 0.5, 0.03},
        {"body 15", 0, 0, 15, 0, 0, 0, 0.85, 0.48, 0.48, 0.03},
        {"head 15", 0, 15, 0, 0, 0, 0, 0.85, 0.48, 0.48, 0.03},
        {"full set 15", 0, 15, 15, 0, 0, 0, 1.25, 0.4, 0.4, 0.03},
        {"body 22 breathes lightly", 0, 0, 22, 0, 0, 0, 0.7, 0.5, 0.5, 0.005},
        {"body 35 breathes lightly", 0, 0, 35, 0, 0, 0, 0.7, 0.5, 0.5, 0.005},
        {"own pieces shown over outfit 15", 3, 15, 15, 0, 1, 1, 1.25, 0.35, 0.35, 0.03},
    };
    for (const Look& c : cases) {
        SCOPED_TRACE(c.what);
        g_.reset();
        global.g_hero = c.hero;
        player& p = bare();
        p.hero_id = c.hero;
        // The hero's own sprites have to be in place before s_set_of, which falls back on them
        // wherever no outfit piece is shown.
        get_hero_spr(p, c.hero);
        wear(p, c.head, c.body);
        p.p_scale = c.size_talent;
        p.show_head = c.show_head;
        p.show_body = c.show_body;
        // The sign of image_xscale is the facing. s_set_of may change the size but has to keep the
        // sign.
        p.image_xscale = -0.7;   // facing left
        s_set_of(p);
        EXPECT_NEAR(p.image_xscale, -c.scale, 1e-9) << "the facing stays";
        EXPECT_NEAR(p.image_yscale, c.scale, 1e-9);
        EXPECT_NEAR(p.bs, c.bs, 1e-9);
        EXPECT_NEAR(p.hs, c.hs, 1e-9);
        EXPECT_EQ(p.bs_breath, c.breath);
        const bool own_body = c.body == 0 || c.show_body == 1, own_head = c.head == 0 || c.show_head == 1;
        // Each outfit has two sprites, the head at 2n - 1 and the body at 2n: outfit 15 uses
        // s_of_29 and s_of_30.
        EXPECT_EQ(p.sprb, own_body ? p.hero_sprb : sprite_of("s_of_" + std::to_string(static_cast<int>(2 * c.body))));
        EXPECT_EQ(p.sprh, own_head ? p.hero_sprh : sprite_of("s_of_" + std::to_string(static_cast<int>(2 * c.head - 1))));
        // The centre stands one drawn body height above the feet.
        const int b = static_cast<int>(p.sprb);
        // Height less the y offset is the part of the sprite below its origin, scaled as it is
        // drawn. In full set 15 the two scales make 1.25 x 0.4 = 0.5, before the painted factor.
        // digy is negative because y grows downwards.
        const double drawn = (eng::sprite_get_height(b) - eng::sprite_get_yoffset(b)) * c.scale * c.bs *
                             painted_factor(b, kPlainPieceScale);
        EXPECT_NEAR(p.digy, -drawn, 1e-9);
        // Only hero 0's own body keeps the theme tint.
        EXPECT_EQ(p.ccx2, c.hero == 0 && own_body ? p.cc : 0xFFFFFF);
    }
}

TEST_F(Outfits, PlainSpritesEvenWhenAskedForThePlainFlag) {
    boot();
    // Entry 0 is the head and entry 1 the body: outfit 7 gives 2 x 7 - 1 = 13 and 14.
    const eng::GArray plain = get_of_spr(7, 0);
    EXPECT_EQ(plain.num(0), sprite_of("s_of_13"));
    EXPECT_EQ(plain.num(1), sprite_of("s_of_14"));
    const eng::GArray worn = get_of_spr(35);
    EXPECT_EQ(worn.num(0), sprite_of("s_of_69"));
    EXPECT_EQ(worn.num(1), sprite_of("s_of_70"));
}

// code is the bought piece: the outfit id for a body, 100 more for a head. head and body are what
// is worn once the new piece is on.
struct BuyCase {
    const char* what;
    double hero, talent7, head, body, code;
    double hp, atk;   // paid once
};

// A piece that completes a set pays the set's gain as well, so the same purchase can pay more
// beside its partner. Hero 9's talent counts as a percentage on top: 60 attack with talent 50
// becomes 60 x 1.5 = 90.
TEST_F(Outfits, ABoughtPiecePaysItsOneTimeGainsAndHero9sTalentAddsItsShare) {
    const BuyCase cases[] = {
        {"head of outfit 32", 0, 0, 32, 0, 132, 100, 0},
        {"body of outfit 2", 0, 0, 0, 2, 2, 5, 0},
        {"body of outfit 21", 0, 0, 0, 21, 21, 50, 0},
        {"head of outfit 1", 0, 0, 1, 0, 101, 0, 5},
        {"body of outfit 1 completing the set", 0, 0, 1, 1, 1, 0, 25},
        {"head of outfit 6 completing the set", 0, 0, 6, 6, 106, 0, 70},
        {"head of outfit 28", 0, 0, 28, 0, 128, 0, 100},
        {"body of outfit 20", 0, 0, 0, 20, 20, 0, 60},
        {"a piece with no gain", 0, 0, 0, 9, 9, 0, 0},
        {"hero 9 with talent 50", 9, 50, 0, 20, 20, 0, 90},
        {"hero 9 with talent 50, HP", 9, 50, 0, 7, 7, 15, 0},
        {"another hero's talent counts not", 3, 50, 0, 20, 20, 0, 60},
    };
    for (const BuyCase& c : cases) {
        SCOPED_TRACE(c.what);
        g_.reset();
        player& p = bare();
        global.g_hero = c.hero;   // the run's hero, as the shop reads it
        p.ability.set(7, c.talent7);
        // The piece has to be on before s_of_byshop runs, or a completed set could not be seen.
        wear(p, c.head, c.body);
        set_v2s(2, 100);
        const double atk = p.p_patk.num(4);
        // No recompute runs in this test, so the differences below are the one-time gains alone.
        s_of_byshop(p, c.code);
        EXPECT_EQ(get_v2s(2) - 100, c.hp);
        EXPECT_EQ(p.p_patk.num(4) - atk, c.atk);
    }
}

TEST_F(Outfits, AFirstCompletionIsRecordedAndTreasure61PaysEmptyStarsByTier) {
    // Outfits 15 and 16 stand on either side of the step from one star to two. The last case shows
    // that without treasure 61 even outfit 30 pays none.
    struct Case {
        double id, treasure61, stars;
    } cases[] = {{30, 1, 3}, {16, 1, 2}, {25, 1, 2}, {15, 1, 1}, {1, 1, 1}, {30, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        g_.reset();
        player& p = bare();
        system* s = g().world().create<system>(0, 0);
        // The count is compared with its value beforehand, so the test doesn't depend on where it
        // starts.
        const double sets = s->outre_num;
        p.db_item.set(61, c.treasure61);
        // Run value 101 counts the empty stars. Starting at 4 shows that the payment is added to
        // those already held.
        set_v2s(101, 4);
        s_outre(p, c.id);
        EXPECT_EQ(p.outre.num(static_cast<std::size_t>(c.id)), 1);
        EXPECT_EQ(get_v2s(101), 4 + c.stars);
        EXPECT_EQ(s->outre_num, sets + 1);
    }
}

struct RuneCase {
    const char* what;
    double head, body;
    bool kind2, kind3;
};

// The body alone brings kind 2, and kind 3 needs the full set; the head by itself brings neither.
TEST_F(Outfits, AnOpponentBringsTheRunesOfTheHerosOutfit33) {
    const RuneCase cases[] = {
        {"nothing", 0, 0, false, false},
        {"body 33", 0, 33, true, false},
        {"head 33 only", 33, 0, false, false},
        {"full set 33", 33, 33, true, true},
    };
    for (const RuneCase& c : cases) {
        SCOPED_TRACE(c.what);
        g_.reset();
        player& p = bare();
        wear(p, c.head, c.body);
        // The floor and the outfit are both set before foe() makes the opponent, which gets its
        // runes from them.
        set_v2s(1, 120);   // floor 120: 1 + 2 x 2 runes each
        enemy& e = foe();
        double k2 = 0, k3 = 0;
        // Only runes tied to this opponent by myid count. A kind it lacks leaves its number at 0,
        // and a kind it has is one object whose num is the amount.
        g().world().with<o_rune>([&](o_rune& r) {
            if (r.myid != e.id()) return;
            if (r.type == 2) k2 = r.num;
            if (r.type == 3) k3 = r.num;
        });
        EXPECT_EQ(k2, c.kind2 ? 5 : 0);
        EXPECT_EQ(k3, c.kind3 ? 5 : 0);
    }
}

}  // namespace
}  // namespace game::testing
