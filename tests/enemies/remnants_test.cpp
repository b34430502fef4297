// What an opponent leaves on screen as it lives and dies: the tolls' texts and particles, the
// evolved-56 burst, the star-revival elf's gift, the temple statues, the thaw's ice burst,
// the sleeper's "Z", the map-4 aura and the curse sparkles.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "art/art.h"
#include "effects/bbg.h"
#include "effects/ef_num.h"
#include "effects/effects.h"
#include "core/particle_catalogue.h"
#include "enemies/elf_gift.h"
#include "enemies/statuses.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "guide/obj_dialog.h"
#include "objects/o_jj.h"
#include "tests/enemies/enemy_fixture.h"

namespace game::testing {
namespace {

// Puts an opponent through a death, a thaw, sleep or a status, then counts what that left behind:
// particles, floating texts, effect objects, speech bubbles and changed hero numbers. fighting()
// starts a new run and hands over a disarmed opponent at its post with the object particle system
// emptied, so later counts belong to the case being tested. The tests then plant their state
// straight into fields and numbered values, step the game, and read the outcome through
// particles(), text_shown() or the objects themselves. Tables that kill or alter the opponent call
// fighting() again for each case.
class Remnants : public EnemyTest {
protected:
    // Call this before planting any state: it replaces the run, the hero and the opponent, so
    // references kept from an earlier call must not be used afterwards.
    enemy& fighting(double hp = 1000) {
        start_run(0);
        EXPECT_TRUE(g().step_until([&] { return hero()->pp == 1; }, 200));
        enemy& e = next_foe(10);
        until_fighting(e);
        // With both the bar and its rate at zero the bar cannot fill, so no shot disturbs the
        // hero's HP or the particle counts. A test that needs the bar moving must set the rate
        // again.
        e.guntime = e.guntimesp = 0;
        e.hp = e.hpmax = hp;
        e.boss = e.big_boss = 0;
        e.wudi = e.boss_wudi = 0;
        // Cleared last, because the arrival and the wait for the post may already have emitted
        // particles that would be added to the counts.
        eng::part_particles_clear(parts()._p_OBJ);
        return e;
    }
    // Counts the live particles of one kind at this moment, so those that have already expired are
    // missed. Without a colour, particles of the kind match whatever their colour.
    static int particles(int kind, std::optional<int> colour = {}) {
        int n = 0;
        for (const eng::PartView& v : eng::part_particles_view(parts()._p_OBJ))
            n += v.type == kind && (!colour || v.colour == *colour) ? 1 : 0;
        return n;
    }
    // Returns nullptr when nothing matches, and the last one visited when several do. The
    // is_string() test has to come first, since num can also hold a plain number.
    static ef_num* text_shown(const std::string& text) {
        ef_num* found = nullptr;
        eng::with<ef_num>([&](ef_num& n) {
            if (n.num.is_string() && n.num.text() == text) found = &n;
        });
        return found;
    }
    // The assertion sits in a void helper, so a failure leaves only kill() and the calling test
    // carries on with its own checks.
    void kill(enemy& e) {
        e.hp = 0;
        g().step(2);   // the zero-HP check, then the first frame of the death and its pay-out
        ASSERT_EQ(e.die_drop, 1);
    }
};

TEST_F(Remnants, TheTollsShowTheirTextNumberAndParticlesAndNameWhatKilled) {
    struct Case {
        const char* what;
        double abyss, life_lost, hp;
        bool abyss_text;
        int death_particles;
        bool dies;
        const char* name_line;
    };
    // The expected particle counts follow the life lost plus five, up to fifty: 4 gives 9 and 6
    // gives 11, while 80 gives 50 rather than 85. The abyss rows expect none of these particles.
    const Case cases[] = {
        {"abyss, survived", 3, 0, 10, true, 0, false, nullptr},
        {"abyss, fatal", 20, 0, 5, true, 0, true, "坠入深渊"},
        {"life loss of four", 0, 4, 10, false, 9, false, nullptr},
        {"life loss of eighty", 0, 80, 1000, false, 50, false, nullptr},
        {"life loss, fatal", 0, 6, 3, false, 11, true, "生命流逝"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enemy& e = fighting();
        player& p = *hero();
        // Value 102 holds the abyss toll and value 2 the hero's HP. A toll of 3 against 10 HP is
        // survived, and 20 against 5 is fatal.
        set_v2s(102, c.abyss);
        p.life_lost = c.life_lost;
        set_v2s(2, c.hp);
        const double feet = p.y;   // a fatal toll drops the hero in the same step
        kill(e);
        ef_num* t = text_shown("坠入深渊");
        EXPECT_EQ(t != nullptr, c.abyss_text);
        if (t) {
            EXPECT_NEAR(t->x, p.x, 1e-9);
            EXPECT_NEAR(t->ny, feet - 180, 1e-9);
            EXPECT_EQ(t->type, num_line);
            EXPECT_DOUBLE_EQ(t->image_xscale, 0.5);
            EXPECT_GT(t->image_alpha, 1);
        }
        EXPECT_EQ(particles(parts()._p_death_t), c.death_particles);
        EXPECT_EQ(p.die > 0, c.dies);
        if (c.name_line) {
            EXPECT_EQ(run()->bosstxt, c.name_line);
        }
        // A survived life loss also wears off by one, so 4 becomes 3 and 80 becomes 79. The fatal
        // case is left out of this check.
        if (c.life_lost > 0 && !c.dies) {
            EXPECT_EQ(p.life_lost, c.life_lost - 1);
        }
        set_v2s(102, 0);
    }
}

TEST_F(Remnants, EvolvedGunFiftySixBurstsEveryFifteenthKill) {
    struct Case {
        double count3;
        int burst;
        double count3_after, count2_after;
    };
    // The kill that finds count3 at 14 only raises it to 15. The kill that finds 15 bursts, puts
    // count3 back to 0 and raises count2 from 10 to 11.
    for (const Case c : {Case{14, 0, 15, 10}, Case{15, 11, 0, 11}}) {
        SCOPED_TRACE(c.count3);
        enemy& e = fighting();
        run()->gunevo.set(56, 1);
        hero()->evo_56_count2 = 10;
        hero()->evo_56_count3 = c.count3;
        kill(e);
        EXPECT_EQ(particles(parts()._p_skill_6, eng::make_colour_rgb(146, 2, 255)), c.burst);
        EXPECT_EQ(hero()->evo_56_count3, c.count3_after);
        EXPECT_EQ(hero()->evo_56_count2, c.count2_after);
    }
}

TEST_F(Remnants, TheTempleStatuesRiseWithEveryOpponentUpToAHundred) {
    enemy& e = fighting();
    struct Case {
        const char* sprite;
        double before, after;
    };
    // The limit is compared before the two are added, not clamped afterwards: 99 still goes to
    // 101, while 100 stays. The last row is a sprite outside the statue set and must not move.
    const Case cases[] = {{"bbg_6_5", 0, 2}, {"bbg_7_5", 99, 101}, {"bbg_8_5", 100, 100},
                          {"bbg_9_5", 40, 42}, {"bbg_6_4", 0, 0}};
    std::vector<bbg*> pieces;
    for (const Case& c : cases) {
        bbg* b = eng::instance_create<bbg>(100, 500);
        b->sprite_index = sprite_of(c.sprite);
        b->ef_time = c.before;
        pieces.push_back(b);
    }
    e.hp = 0;
    g().step(1);
    ASSERT_EQ(e.die, 1);
    // The event is called by hand after a single step, once die has reached 1, instead of waiting
    // for the second frame that kill() steps through.
    e.user_event(0);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        SCOPED_TRACE(cases[i].sprite);
        EXPECT_EQ(pieces[i]->ef_time, cases[i].after);
    }
}

TEST_F(Remnants, TheStarElfGivesHalfTheTimeOneOfFourGiftsAndSaysWhatItGave) {
    fighting();
    player& p = *hero();
    o_jj* elf = eng::instance_create<o_jj>(p.x, p.y - 100);
    elf->type = 8;
    // The gift depends on this pet type and on the hero's spelf_obj holding the elf's id. The end
    // of the test changes only the type and the gifts stop.
    elf->set_field("spelf_type", -9);
    p.spelf_obj = elf->id();
    int gifts = 0;
    int kinds[4] = {0, 0, 0, 0};
    for (int k = 0; k < 200; ++k) {
        // Old bubbles go first, so the one found after a gift was made by this call, and a refusal
        // can be checked as no bubble at all.
        eng::world().destroy_all<obj_dialog>();
        set_v2s(4, k % 3 == 0 ? 0 : 50);   // every third time a gun that counts no ammunition
        const double hp = get_v2s(2), atk = get_v2s(3), gold = get_v2s(5), ammo = get_v2s(4);
        if (!star_elf_gift(p)) {
            EXPECT_EQ(eng::count<obj_dialog>(), 0u);
            EXPECT_EQ(get_v2s(2) + get_v2s(3) + get_v2s(5) + get_v2s(4), hp + atk + gold + ammo);
            continue;
        }
        ++gifts;
        const obj_dialog* bubble = eng::first<obj_dialog>();
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(bubble->ptime, 300);
        // The order is HP, attack, gold, ammunition, and kinds[] uses the same indexes.
        const double deltas[4] = {get_v2s(2) - hp, get_v2s(3) - atk, get_v2s(5) - gold, get_v2s(4) - ammo};
        int changed = 0;
        for (int i = 0; i < 4; ++i) {
            if (deltas[i] == 0) continue;
            ++changed;
            ++kinds[i];
            EXPECT_GE(deltas[i], 6);
            EXPECT_LE(deltas[i], 999);
            EXPECT_NE(bubble->text.find(eng::num_to_text(deltas[i])), std::string::npos) << bubble->text;
        }
        // Only ammunition for a gun without it changes nothing, and the elf owns up to that.
        if (changed == 0) {
            // An unchanged set of numbers is accepted only when the gun held 0 ammunition, which
            // the loop arranges on every third pass.
            EXPECT_EQ(ammo, 0) << bubble->text;
        }
        EXPECT_LE(changed, 1);
        EXPECT_NE(bubble->text.find('#'), std::string::npos);
    }
    // Half of 200 tries is 100, with a standard deviation of about 7, so these limits lie some
    // four deviations out and chance alone rarely crosses them.
    EXPECT_GT(gifts, 70);
    EXPECT_LT(gifts, 130);
    for (int i = 0; i < 4; ++i) EXPECT_GT(kinds[i], 0) << "gift kind " << i;

    // Another pet gives nothing.
    elf->set_field("spelf_type", 3);
    // At even odds, twenty refusals in a row would happen about once in a million, so the result
    // speaks for the pet type and not for luck.
    for (int k = 0; k < 20; ++k) EXPECT_FALSE(star_elf_gift(p));
}

TEST_F(Remnants, TheElfsLineNamesTheAmountAndAnAmmunitionGiftToAGunWithoutIt) {
    struct Case {
        ElfGift kind;
        bool counts_ammo;
        int lines;
    };
    for (const Case c : {Case{ElfGift::heal, false, 2}, Case{ElfGift::attack, true, 2}, Case{ElfGift::gold, false, 2},
                         Case{ElfGift::ammo, true, 2}, Case{ElfGift::ammo, false, 3}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        for (int k = 0; k < 30; ++k) {
            const std::string s = star_elf_line(c.kind, 427, c.counts_ammo);
            EXPECT_NE(s.find("427"), std::string::npos) << s;
            // '#' separates lines, so a text with one '#' counts as two. Only the ammunition gift
            // to a gun that counts none is expected to carry a third line.
            int lines = 1;
            for (char ch : s) lines += ch == '#' ? 1 : 0;
            EXPECT_EQ(lines, c.lines) << s;
        }
    }
}

TEST_F(Remnants, TheThawShattersIntoIceShardsAndABurstThatGrowsAsItFades) {
    struct Case {
        double stacks;
        int shards;
    };
    // The shards number the stacks plus five, 1 giving 6 and 7 giving 12, but zero stacks give
    // neither shards nor a burst.
    for (const Case c : {Case{0, 0}, Case{1, 6}, Case{7, 12}}) {
        SCOPED_TRACE(c.stacks);
        enemy& e = fighting(50000);
        eng::world().destroy_all<obj_ef>();
        // One frame of freeze is left, so the thaw falls within the single step below.
        e.freeze = 1;
        e.e_evo_21_on = 1;
        e.e_evo_21_count = c.stacks;
        g().step(1);
        ASSERT_LE(e.freeze, 0);
        EXPECT_EQ(particles(parts()._p_evo_21), c.shards);
        obj_ef* burst = nullptr;
        eng::with<obj_ef>([&](obj_ef& f) {
            if (f.sprite_index == sprite_of("spr_p_ice")) burst = &f;
        });
        if (c.stacks == 0) {
            EXPECT_EQ(burst, nullptr);
            continue;
        }
        ASSERT_NE(burst, nullptr);
        EXPECT_EQ(burst->image_index, 3);
        EXPECT_NEAR(burst->x, e.x, 1e-9);
        EXPECT_NEAR(burst->ny, e.y + e.digy, 1e-9);
        EXPECT_LT(burst->depth, e.depth);
        const double scale = burst->image_xscale, alpha = burst->image_alpha;
        EXPECT_GE(scale, 7);
        g().step(5);
        EXPECT_GT(burst->image_xscale, scale);
        EXPECT_LT(burst->image_alpha, alpha);
        // The id is kept because the burst should be gone after the next steps. The pointer may
        // then no longer lead to a live object, while a lookup by id simply returns nullptr.
        const double id = burst->id();
        g().step(30);
        EXPECT_EQ(eng::find(id), nullptr) << "faded away";
    }
}

TEST_F(Remnants, ASleeperLetsOffADriftingZEachTimeItsBarRestarts) {
    enemy& e = fighting();
    eng::world().destroy_all<obj_ef>();
    e.sleep = 1;
    // fighting() left the rate at zero, so it is set again here. From 3.5, one step at rate 1 is
    // enough to restart the sleeper's bar.
    e.guntimesp = 1;
    e.guntime = 3.5;
    g().step(1);
    std::vector<obj_ef*> zs;
    eng::with<obj_ef>([&](obj_ef& f) {
        if (f.txt == "Z" || f.txt == "z") zs.push_back(&f);
    });
    ASSERT_EQ(zs.size(), 1u);
    obj_ef& z = *zs.front();
    EXPECT_EQ(e.guntime, 0);
    EXPECT_EQ(z.sprite_index, sprite_of("spr_r_null"));
    EXPECT_EQ(z.depth, e.depth - 100);
    EXPECT_DOUBLE_EQ(z.image_xscale, 0.3);
    EXPECT_DOUBLE_EQ(z.fv, 0.01);
    EXPECT_DOUBLE_EQ(z.ef_flag.num(0), 0.2);
    EXPECT_GE(z.ef_flag.num(3), 0.05);
    EXPECT_LT(z.ef_flag.num(3), 0.15);
    // The sign may go either way, so only the size is held between 100 and 150.
    EXPECT_GE(std::fabs(z.ef_flag.num(7)), 100);
    EXPECT_LE(std::fabs(z.ef_flag.num(7)), 150);
    // Directions are in degrees with 90 pointing up the screen, where y shrinks. The Z leaves
    // within five degrees of that and must climb more than 15 pixels in twenty steps.
    EXPECT_GE(z.direction, 85);
    EXPECT_LE(z.direction, 95);
    const double y0 = z.y, s0 = z.image_xscale, a0 = z.image_alpha;
    g().step(20);
    EXPECT_LT(z.y, y0 - 15);
    EXPECT_GT(z.image_xscale, s0);
    EXPECT_LT(z.image_alpha, a0);
}

TEST_F(Remnants, TheMapFourAuraAndTheCurseSparkleOnTheOpponent) {
    struct Case {
        const char* what;
        double fire, curse;
        bool aura, sparkles;
    };
    const Case cases[] = {{"neither", 0, 0, false, false},
                          {"fire bullets of map 4", 30, 0, true, false},
                          {"cursed", 0, 6, false, true},
                          {"both", 30, 6, true, true}};
    std::vector<double> next_draw;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enemy& e = fighting();
        e.se_skill_fire = c.fire;
        e.curse = c.curse;
        // Seeded after fighting(), so draws made while setting up the run cannot shift the
        // sequence and each case starts its sixty frames from the same point.
        eng::random_set_seed(99);
        int aura_outside = 0;
        for (int k = 0; k < 60; ++k) {
            g().step();
            // Positions are checked inside the loop, since older particles have drifted away from
            // where they were emitted. The box reaches 42 to either side of the opponent and from
            // 72 to 8 above its y.
            for (const eng::PartView& v : eng::part_particles_view(parts()._p_OBJ))
                if (v.type == parts()._p_cmax_t && v.age <= 1)   // fresh ones, moved at most 6 px
                    aura_outside += (v.x < e.x - 42 || v.x > e.x + 42 || v.y < e.y - 72 || v.y > e.y - 8) ? 1 : 0;
        }
        EXPECT_EQ(particles(parts()._p_cmax_t) > 0, c.aura);
        EXPECT_EQ(aura_outside, 0);
        EXPECT_EQ(particles(parts()._p_curse) > 0, c.sparkles);
        // The next number drawn shows how far the sequence has advanced. With a range of a
        // billion, two cases that used different numbers of draws would hardly agree by accident.
        next_draw.push_back(eng::irand(1e9));
    }
    // The sparkles are looks: the seeded draws of the floor go on as without a curse.
    EXPECT_EQ(next_draw[2], next_draw[0]);
    // Cases are compared only with the same fire setting, so this pins down the curse alone and
    // says nothing about whether the aura uses seeded draws.
    EXPECT_EQ(next_draw[3], next_draw[1]);
}

}  // namespace
}  // namespace game::testing
