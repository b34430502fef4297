// The theatre's physics arena as it runs: bodies spawning apart, puppets hopping and righting
// themselves, one-way platforms, gun pick-ups, bullets and their element rules, fighters'
// fire and orders, and the gun show under the sinking lid.
#include <cmath>
#include <initializer_list>
#include <set>
#include <utility>
#include <vector>

#include "engine/util/random.h"
#include "effects/gain_fx.h"
#include "equipment/goods.h"
#include "tests/hub/arena_fixture.h"

namespace game::testing {
namespace {

// Places puppets, gun items, fighters and bullets in the emptied arena, steps the game and checks
// how they move and what their contacts change. An item starts without a body: it tries for its
// spot as the game steps, and when the body is made it takes the state stored in ok as its pp.
// Tests therefore step until bodies exist before they measure anything. The last group builds
// whole shows through sys_level and follows lid, curtain and ending. The helper turn folds an
// angle into the range above -180 up to 180, so 270 reads -90 and tilts can be compared by size.
double turn(double a) {
    double d = std::fmod(a, 360);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

// ---- spawning ---------------------------------------------------------------------------------

using ArenaSpawn = ArenaTest;

TEST_F(ArenaSpawn, AnItemWaitsWhileItsSpotIsTakenAndSpawnsAnywayOnTheHundredthTry) {
    phy_item* rest = gun_item(360, 735);
    g->step(10);
    ASSERT_NE(rest->body, 0);
    phy_item* late = gun_item(360, 735);
    late->ok = 2;
    // There is one try per step. This one and the 98 below make 99 failures, during which the item
    // stays faint and keeps pp at 0; the following step is the hundredth try and succeeds although
    // the spot is still taken.
    g->step(1);
    EXPECT_EQ(late->body, 0);
    EXPECT_EQ(late->pp, 0);
    EXPECT_DOUBLE_EQ(late->image_alpha, 0.2);
    g->step(98);   // 99 tries
    EXPECT_EQ(late->body, 0);
    g->step(1);
    EXPECT_NE(late->body, 0);
    EXPECT_EQ(late->pp, 2);   // the state it was told to take
    EXPECT_DOUBLE_EQ(late->image_alpha, 1);
    // A spot overlapped only by an item that is still waiting holds nothing back.
    phy_item* waiting = gun_item(360, 735);
    g->step(1);
    ASSERT_EQ(waiting->body, 0);
    phy_item* beside = gun_item(380, 690);
    g->step(1);
    EXPECT_NE(beside->body, 0);
    EXPECT_EQ(waiting->body, 0);
}

TEST_F(ArenaSpawn, TheTwentyBodiesOfAGunShowStandApart) {
    // The show is laid out from a fixed seed, so the theatre's own draws before it do not move it.
    eng::random_set_seed(1);
    // Calling show_start directly skips the curtain, so the show stands at once and no other
    // random draws come between the seed and the layout.
    lv->dotype = kBtnGunShow;
    show_start(*lv);
    std::vector<phy_item*> items;
    eng::with<phy_item>([&](phy_item& p) { items.push_back(&p); });
    ASSERT_EQ(items.size(), 20u);
    // Items whose spots are taken wait their turn, so the bodies appear over several steps;
    // distances mean nothing until all of them exist.
    ASSERT_TRUE(until([&] {
        for (phy_item* p : items)
            if (p->body == 0) return false;
        return true;
    }, 200));
    g->step(30);
    for (std::size_t a = 0; a < items.size(); ++a)
        for (std::size_t b = a + 1; b < items.size(); ++b) {
            // A knocked-out puppet has left the simulation and may overlap anything while it
            // fades.
            if (items[a]->pp == 9 || items[b]->pp == 9) continue;
            // Two puppets in mid-hop share the platforms' group and pass through each other.
            if (items[a]->jump != 0 && items[b]->jump != 0) continue;
            // Bodies may touch, and 4 pixels of overlap are allowed for the solver: two gun items
            // of size 20 must be more than 36 apart, two puppets of size 30 more than 56.
            const double d = std::hypot(items[a]->x - items[b]->x, items[a]->y - items[b]->y);
            EXPECT_GT(d, items[a]->psize + items[b]->psize - 4) << a << " and " << b;
        }
}

TEST_F(ArenaSpawn, LeavingTheHubTakesTheWorldAlongAndAReturnBuildsAFreshOne) {
    phy_item* b = gun_item(360, 600);
    g->step(3);
    // The body handle is copied because the item does not outlive the room; the number is later
    // used to ask the new world whether it still knows the old body.
    const int old_body = b->body;
    ASSERT_NE(old_body, 0);
    g->world().room_goto(0);   // the title room: no theatre
    g->step(2);
    EXPECT_EQ(arena_world(), nullptr);
    g->world().room_goto(kHubRoom);
    g->step(2);
    ASSERT_NE(arena_world(), nullptr);
    EXPECT_FALSE(arena_world()->has(old_body));
    // The fixture's lv was found before the room changes, so it has to be looked up again before
    // anything uses it.
    lv = g->first<sys_level>();
    ASSERT_NE(lv, nullptr);
    g->step(5);
    int bodies = 0;
    eng::with<phy_item>([&](phy_item& p) { bodies += p.body != 0 && p.body != old_body; });
    EXPECT_GT(bodies, 0);   // the idle display spawned in the new world
}

// ---- hopping ----------------------------------------------------------------------------------

using ArenaHop = ArenaTest;

TEST_F(ArenaHop, AnUprightPuppetHopsWhenItsCountdownRunsOutAndCountsDownFasterAtRest) {
    phy_item* p = puppet(360, 700);
    g->step(40);
    // A centre of 725 plus the radius 30 puts the floor at 755. Gun items have size 20, which is
    // why the tests lay them at 735.
    ASSERT_NEAR(p->y, 725, 2);   // resting on the floor
    p->timep = 60;
    g->step(5);
    EXPECT_DOUBLE_EQ(p->timep, 30);   // 1 + 5 a step while resting
    // A countdown below zero makes the hop happen in the very next step, which also draws a new
    // countdown between 20 and 260.
    p->timep = -1;
    const double y0 = p->y;
    g->step(1);
    EXPECT_EQ(p->jump, 1);
    EXPECT_GE(p->timep, 20);
    EXPECT_LE(p->timep, 260);
    g->step(3);
    // Both conditions are needed: jump returns to 0 while the puppet is still falling, and the
    // height alone would also fit the moment before take-off.
    EXPECT_LT(p->y, y0 - 5);
    // It comes down again and is solid once it falls clear.
    ASSERT_TRUE(until([&] { return p->jump == 0 && std::fabs(p->y - 725) < 3; }, 300));
}

TEST_F(ArenaHop, AFallenPuppetRightsItselfWithShortJumps) {
    // Tilts to both sides and fully upside down; anything under 30 degrees counts as upright.
    for (double angle : {90.0, 150.0, -100.0, 180.0}) {
        SCOPED_TRACE(angle);
        empty();
        phy_item* p = puppet(360, 700, angle, 0);
        std::vector<double> resets;
        double last = p->timep;
        ASSERT_TRUE(until([&] {
            // The countdown normally falls, so a rise means a new one was drawn. Only rises while
            // the puppet lies tilted are kept, because an upright puppet draws from the much wider
            // range of ordinary hops.
            if (p->body != 0 && std::fabs(turn(p->image_angle)) >= 30 && p->timep > last) resets.push_back(p->timep);
            last = p->timep;
            return p->body != 0 && std::fabs(turn(p->image_angle)) < 30;
        }, 400));
        for (double t : resets) {
            EXPECT_GE(t, 30);
            EXPECT_LE(t, 35);
        }
    }
}

TEST_F(ArenaHop, GunItemsNeverHop) {
    phy_item* b = gun_item(300, 700);
    g->step(30);
    double highest = b->y;
    for (int k = 0; k < 600; ++k) {
        g->step();
        // Smaller y is higher on the screen, so the minimum keeps the highest point. At rest the
        // item lies at 735, and the limit of 730 leaves 5 pixels for settling.
        highest = std::min(highest, b->y);
    }
    EXPECT_GT(highest, 730);
}

TEST_F(ArenaHop, AHeldTouchPokesAFreeItemButNotAnArmedOneNorUnderAPanel) {
    struct Case {
        const char* what;
        double state;
        bool panel;
        bool moves;
    };
    const Case cases[] = {{"free", 1, false, true}, {"armed", 2, false, false}, {"free under a box", 1, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        empty();
        phy_item* b = gun_item(360, 735);
        b->ok = c.state;
        // The item must have its body and lie still before its position is noted, or settling
        // would pass for a poke.
        g->step(40);
        ui_info* box = c.panel ? s_call_info(0, "看这里") : nullptr;
        const eng::ViewRect v = eng::view_get();
        const double x0 = b->x, y0 = b->y;
        // A touch is given in screen coordinates and the item's place in world coordinates, so the
        // view's corner is taken off.
        g->press(b->x - v.x, b->y - v.y);
        g->step(6);
        g->release();
        g->step(20);
        const double moved = std::hypot(b->x - x0, b->y - y0);
        if (c.moves) {
            EXPECT_GT(moved, 10);
        } else {
            EXPECT_LT(moved, 1);
        }
        // The panel would otherwise stay open and block the touch in a later case.
        if (box) eng::instance_destroy(*box);
    }
}

// ---- one-way platforms ------------------------------------------------------------------------

using ArenaPlatform = ArenaTest;

TEST_F(ArenaPlatform, APuppetRisingPassesUpThroughAPlatformAndLandsOnItWhileASolidOneBumpsBelow) {
    // The fixture cleared the platforms away, so they are built again for this test.
    rebuild_scenery(*lv);
    g->step(2);
    phy_obj* low = nullptr;
    eng::with<phy_obj>([&](phy_obj& o) {
        // The greatest y is the lowest platform, the one nearest to the puppet on the floor.
        if (o.type == 2 && (!low || o.y > low->y)) low = &o;
    });
    ASSERT_NE(low, nullptr);
    // The platform's surface is 25 times its vertical scale above its centre; at a scale of 0.4,
    // for example, that is 10 pixels.
    const double top = low->y - 25 * low->image_yscale;
    struct Case {
        bool rising;
        bool ends_on_top;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.rising);
        phy_item* p = puppet(low->x, 700);
        ASSERT_TRUE(until([&] { return p->body != 0 && std::fabs(p->y - 725) < 2; }, 120));
        if (c.rising) {
            // As its own hop does: rebound in the platforms' group and marked rising.
            world().set_group(p->body, -1);
            // The group lets the body pass through platforms, and jump marks the puppet as rising
            // so that it is made solid again once it falls clear. Setting only one of the two
            // would not match a real hop.
            p->jump = 1;
        }
        // Both cases get the same upward push, so the group and jump alone decide whether the
        // puppet gets through.
        world().impulse(p->body, 0, -520);
        g->step(240);
        if (c.ends_on_top) {
            // Resting on the surface puts the centre one radius, 30 pixels, above it.
            EXPECT_NEAR(p->y, top - 30, 3);
            EXPECT_EQ(p->jump, 0);   // solid again once it fell clear of the platform
        } else {
            EXPECT_GT(p->y, top);
        }
        // The puppet is removed so that it does not stand in the way of the next one, which starts
        // at the same place.
        eng::instance_destroy(*p);
        g->step();
    }
    // Gun items rest on the platforms.
    phy_item* b = gun_item(low->x, top - 60);
    g->step(90);
    EXPECT_NEAR(b->y, top - 20, 3);
}

// ---- pick-ups ---------------------------------------------------------------------------------

using ArenaPickup = ArenaTest;

TEST_F(ArenaPickup, APuppetTouchingAGunTakesIt) {
    struct Case {
        const char* what;
        double outfit, held;
        bool takes;
        const char* label;
    };
    // The label tells the cases apart: a plain puppet swaps its C for the gun's S, one in an
    // outfit keeps C because its label belongs to the outfit, and an armed one ignores the gun
    // altogether.
    const Case cases[] = {
        {"plain puppet takes the gun and its grade label", 0, 0, true, "S"},
        {"outfit puppet takes the gun, keeps its own label", 3, 0, true, "C"},
        {"armed puppet leaves the gun lying", 0, 12, false, "C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        empty();
        phy_item* gun = gun_item(360, 735, 30);
        gun->show_rank = 1;
        gun->rank = "S";
        gun->rank_c = 255;
        g->step(5);
        // Dropped from above the gun, so that falling brings the two into contact without a hop.
        phy_item* p = puppet(360, 640);
        p->bodyn = c.outfit;
        p->gunid = c.held;
        p->rank = "C";
        g->step(120);
        if (c.takes) {
            EXPECT_EQ(p->gunid, 30);
            EXPECT_EQ(eng::count<phy_item>(), 1);   // the gun item went
            EXPECT_EQ(p->rank, c.label);
            EXPECT_GE(p->sprg, 0);
        } else {
            EXPECT_EQ(p->gunid, c.held);
            EXPECT_EQ(eng::count<phy_item>(), 2);
            EXPECT_EQ(p->rank, c.label);
        }
    }
}

TEST_F(ArenaPickup, AnArmedPuppetThatNeverTouchesAGunNeverFires) {
    phy_item* p = puppet(360, 700, 0, 0);
    p->ok = 2;
    int shots = 0;
    for (int k = 0; k < 900; ++k) {
        g->step();
        // A bullet in flight would be counted once in each step, which does no harm because the
        // sum must be zero.
        shots += bullets();
    }
    // Shows that the puppet really was in the armed state, so its silence comes from having no
    // gun.
    EXPECT_EQ(p->pp, 2);
    EXPECT_EQ(shots, 0);
}

TEST_F(ArenaPickup, TrainingPointsMakeAnArmedPuppetTakeItsChanceShotsFarMoreOften) {
    auto volleys = [&](double points) {
        empty();
        lv->addpoint = points;
        phy_item* p = puppet(360, 700);
        p->ok = 2;
        p->gunid = 5;
        std::set<double> seen;
        for (int k = 0; k < 400; ++k) {
            g->step();
            // A bullet lives for several steps, so ids go into a set and each bullet counts once.
            eng::with<phy_bu>([&](phy_bu& b) { seen.insert(b.id()); });
        }
        return static_cast<int>(seen.size());
    };
    const int plain = volleys(0), trained = volleys(10);
    // Without at least one plain shot, three times zero would make the next comparison nearly
    // meaningless.
    EXPECT_GT(plain, 0);
    EXPECT_GT(trained, 3 * plain);
}

// ---- bullets ----------------------------------------------------------------------------------

using ArenaBullet = ArenaTest;

TEST_F(ArenaBullet, ElementMatchesDealDoubleSingleOrFortyPercentDamage) {
    phy_item* shooter = fighter(120, 700, 3, 3);
    phy_item* target = fighter(500, 700, 3, 1);   // outfit element 1
    g->step(40);
    // Enough health to outlast the whole test: the three single shots take 6 + 3 + 3 and the 200
    // resisted ones at most 600, together 612.
    target->ghp = 10000;
    auto fire = [&](double res) {
        const double before = target->ghp, kill = shooter->kill;
        const double id = shot_at(*target, shooter, res, 3)->id();
        EXPECT_TRUE(until([&] { return eng::find(id) == nullptr; }, 30));   // every shot is spent
        // The shooter's score grows by exactly the health its shot took, so a resisted shot earns
        // nothing.
        EXPECT_EQ(shooter->kill - kill, before - target->ghp);
        return before - target->ghp;
    };
    struct Case {
        double res;       // bullet element against outfit element 1
        double lost;      // HP lost at attack 3
    };
    // 0 beats 1: double; the same element or none: single.
    for (const Case c : {Case{0, 6}, Case{1, 3}, Case{-1, 3}}) {
        SCOPED_TRACE(c.res);
        EXPECT_EQ(fire(c.res), c.lost);
    }
    // 1 beats 2: a bullet of element 2 is resisted and hurts only 4 times in 10.
    int hurt = 0;
    for (int k = 0; k < 200; ++k) {
        const double lost = fire(2);
        EXPECT_TRUE(lost == 0 || lost == 3) << lost;
        hurt += lost > 0;
    }
    // At 4 in 10 about 80 of the 200 shots should hurt. The limits lie 30 to either side, more
    // than four standard deviations, so chance hardly ever breaks them.
    EXPECT_GT(hurt, 50);
    EXPECT_LT(hurt, 110);
}

TEST_F(ArenaBullet, AKnockOutPaysTheShooterAndAFighterHandsOverItsWholeScore) {
    phy_item* shooter = fighter(120, 700, 3, 3);
    phy_item* target = fighter(500, 700, 3, 3);
    phy_item* plain = puppet(300, 700);
    g->step(40);
    shooter->kill = 2;
    target->ghp = 1;
    target->kill = 7;
    // The bullet starts at 450, already past the plain puppet standing at 300, so nothing but the
    // target is in its way.
    shot_at(*target, shooter, -1);
    ASSERT_TRUE(until([&] { return target->pp == 9; }, 30));
    EXPECT_EQ(target->body, 0);        // out of the simulation at once
    // The shooter had 2, gains 1 for the last point of health and takes over the target's 7, which
    // makes 10. The ordinary puppet then brings it to 11.
    EXPECT_EQ(shooter->kill, 2 + 1 + 7);
    // An ordinary puppet goes down to any shot and is worth 1.
    shot_at(*plain, shooter, -1);
    ASSERT_TRUE(until([&] { return plain->pp == 9; }, 30));
    EXPECT_EQ(shooter->kill, 11);
    // The knocked-out fade away; a shot whose shooter is gone credits nobody.
    const double gone = target->id();
    ASSERT_TRUE(until([&] { return eng::find(gone) == nullptr; }, 40));
    phy_item* last = fighter(500, 700, 3, 3);
    g->step(40);
    last->ghp = 1;
    phy_bu* orphan = shot_at(*last, nullptr, -1);
    // This is the id of a fighter that no longer exists, unlike the -1 of a shot without a
    // shooter. The lookup finds nobody, yet the hit must still knock the target out.
    orphan->myid = gone;
    ASSERT_TRUE(until([&] { return last->pp == 9; }, 30));
}

TEST_F(ArenaBullet, AShotPassesThroughItsOwnShooterAndEndsOnAWall) {
    phy_item* f = fighter(360, 700, 3, 3);
    g->step(40);
    const double hp = f->ghp, bunum = lv->bunum;
    phy_bu* b = shot_at(*f, f, 0, 1, 0);   // starts inside its shooter, flying right
    const double id = b->id();
    g->step(4);
    // The bullet must still exist before b is read, since a spent bullet is destroyed and the
    // pointer would dangle.
    ASSERT_NE(eng::find(id), nullptr);
    EXPECT_GT(b->x, f->x + 40);
    EXPECT_EQ(f->ghp, hp);
    ASSERT_TRUE(until([&] { return eng::find(id) == nullptr; }, 60));
    // The level counts the bullet once, when it ends on the wall.
    EXPECT_EQ(lv->bunum, bunum + 1);
}

TEST_F(ArenaBullet, AVolleyFansOutFromTheMuzzleUnlessABoxStandsAgainstIt) {
    phy_item* f = fighter(360, 700, 3, 3);
    // The muzzle is 36 pixels from the centre, so facing right it would lie at x = 720, against
    // the wall.
    phy_item* walled = fighter(684, 700, 3, 3);
    g->step(40);
    f->image_xscale = 0.3;
    walled->image_xscale = 0.3;   // facing the right wall
    f->bnum = 3;
    f->user_event(1);
    std::vector<double> dirs;
    // Angles are taken relative to the fighter's own tilt, because its body may have turned a
    // little while settling. Three bullets are spaced 6 degrees apart around the middle one.
    eng::with<phy_bu>([&](phy_bu& b) { dirs.push_back(turn(b.direction - f->image_angle)); });
    ASSERT_EQ(dirs.size(), 3u);
    EXPECT_NEAR(dirs[0], -6, 1e-9);
    EXPECT_NEAR(dirs[1], 0, 1e-9);
    EXPECT_NEAR(dirs[2], 6, 1e-9);
    eng::with<phy_bu>([&](phy_bu& b) { EXPECT_NEAR(std::hypot(b.x - f->x, b.y - f->y), 36, 1e-6); });
    walled->user_event(1);
    // Still the three from the first fighter: the blocked volley added none.
    EXPECT_EQ(bullets(), 3);
}

// ---- fighters ----------------------------------------------------------------------------------

using ArenaFighter = ArenaTest;

TEST_F(ArenaFighter, FiresAtEveryCountdownAndThreeTimesSlowerOnAnEmptyMagazine) {
    phy_item* f = fighter(360, 700, 3, 3);
    g->step(40);
    EXPECT_EQ(f->pp, 2);   // armed before its body was made: it spawned armed
    f->gnum = 2;
    f->atktime = 0;
    std::vector<long long> volleys;
    std::set<double> seen;
    for (int k = 0; k < 520; ++k) {
        // Reset before each step so that the battle time cannot build up and shorten the waits
        // being measured.
        f->battle_time = -0.005;   // the battle never heats up here
        g->step();
        bool fresh = false;
        // The insert has to stand before the or. With fresh first, a second new bullet in the same
        // step would be skipped and then be taken for a new volley one step later.
        eng::with<phy_bu>([&](phy_bu& b) { fresh = seen.insert(b.id()).second || fresh; });
        if (fresh) volleys.push_back(g->frames());
    }
    ASSERT_GE(volleys.size(), 4u);
    EXPECT_EQ(volleys[1] - volleys[0], 60 + 2);
    EXPECT_EQ(volleys[2] - volleys[1], 60 + 2);
    // The two rounds cover the first two volleys. The third is fired on an empty magazine, and the
    // wait after it is 3 x 60 = 180.
    EXPECT_EQ(volleys[3] - volleys[2], 180 + 2);
    EXPECT_EQ(f->gnum, 0);
    // A fighter that is not armed counts down but never shoots.
    f->pp = 1;
    // Longer than two of the slow waits, 2 x 182 = 364, so an armed fighter would have fired
    // again, and bullets from before have had time to end.
    for (int k = 0; k < 400; ++k) g->step();
    EXPECT_EQ(eng::count<phy_bu>(), 0);
}

TEST_F(ArenaFighter, OrdersRunWhenTheBarIsFullAndANewerOneReplacesAPendingOne) {
    phy_item* f = fighter(360, 700, 3, 3);
    g->step(2);
    EXPECT_EQ(f->order_time, 300 + 2);   // a fresh fighter's bar starts at half of 600
    f->order_pp = 3;
    f->gnum = 0;
    // The bar stands at 302 and gains 1 a step, so 297 steps bring it to 599, one short of full.
    // The order must not run before the next step.
    g->step(600 - 302 - 1);
    EXPECT_EQ(f->gnum, 0);
    EXPECT_EQ(f->order_pp, 3);
    g->step(1);
    EXPECT_EQ(f->gnum, f->gnummax);
    EXPECT_EQ(f->order_pp, 0);
    EXPECT_EQ(f->state_pp, 3);
    // The order just carried out decides the length of the next wait: 600 after a reload, 1800
    // after an upgrade and 300 after a new gun or outfit.
    EXPECT_EQ(f->order_time_max, 600);
    // A later order replaces the pending one; an unarmed fighter keeps it waiting.
    f->order_pp = 3;
    f->order_pp = 4;
    f->pp = 1;
    // More than enough to fill the bar of 600, so only the unarmed state holds the order back.
    // Once pp is 2 again a single step carries it out.
    g->step(700);
    EXPECT_EQ(f->order_pp, 4);
    EXPECT_EQ(f->cclist.size(), 0u);
    f->pp = 2;
    g->step(1);
    EXPECT_EQ(f->order_pp, 0);
    EXPECT_EQ(f->cclist.size(), 1u);
    EXPECT_EQ(f->order_time_max, 1800);
}

TEST_F(ArenaFighter, UpgradesStackAndRerollsChangeTheElement) {
    phy_item* f = fighter(360, 700, 3, 3);
    g->step(2);
    std::vector<double> rates{f->gasp};
    // Each upgrade scatters a hundred twinkle stars over the fighter.
    const int stars = eng::count<o_ef_star>();
    f->run_order(4);
    EXPECT_EQ(eng::count<o_ef_star>(), stars + 100);
    // Only changes are recorded, since upgrades are drawn at random and many of them leave the
    // firing wait alone.
    if (f->gasp != rates.back()) rates.push_back(f->gasp);
    for (int k = 0; k < 79; ++k) {
        f->run_order(4);
        if (f->gasp != rates.back()) rates.push_back(f->gasp);
    }
    // Four cuts lead from 60 to 10 and further fire-rate upgrades change nothing, so 80 draws must
    // contain at least four of that kind.
    EXPECT_EQ(rates, (std::vector<double>{60, 40, 20, 15, 10}));
    EXPECT_EQ(f->cclist.size(), 80u);
    int fire_rate = 0, magazine = 0;
    for (std::size_t k = 0; k < f->cclist.size(); ++k) {
        // cclist keeps the kind of each upgrade in turn: 0 is fire rate and 1 is magazine. Each
        // magazine upgrade adds 5 rounds and one bullet per volley, so three of them would give 35
        // rounds and 4 bullets.
        fire_rate += f->cclist.num(k) == 0;
        magazine += f->cclist.num(k) == 1;
    }
    EXPECT_GE(fire_rate, 4);
    EXPECT_EQ(f->gnummax, 20 + 5 * magazine);
    EXPECT_EQ(f->bnum, 1 + magazine);
    // A new gun or outfit is of another element, except where the re-roll wraps past the end.
    struct Roll {
        int order;
        double last;
    };
    for (const Roll r : {Roll{1, 56}, Roll{2, 35}}) {
        for (int k = 0; k < 300; ++k) {
            const double old = r.order == 1 ? f->gunid : f->bodyn;
            f->run_order(r.order);
            const double now = r.order == 1 ? f->gunid : f->bodyn;
            EXPECT_GE(now, 1);
            EXPECT_LE(now, r.last);
            // The element is the number mod 3, so a re-roll has to change that remainder. Past the
            // last number it wraps to the start, where the remainder may repeat: 55 and 1 both
            // give 1. Results of 1 or 2 are therefore let through.
            EXPECT_TRUE(std::fmod(now, 3) != std::fmod(old, 3) || now <= 2) << old << " -> " << now;
            EXPECT_EQ(r.order == 1 ? f->qres : f->bres, std::fmod(now, 3));
        }
        EXPECT_EQ(f->order_time_max, 300);
    }
    // The sprite has to follow the last outfit drawn, not the one the fighter was made with.
    EXPECT_EQ(f->sprh, get_of_spr(f->bodyn, 0.0).num(0));
}

// ---- the gun show -----------------------------------------------------------------------------

using ArenaShow = ArenaTest;

// Owned levels for a build: guns and outfits listed are owned at the level, the rest not.
void own(sys_level& lv, std::initializer_list<std::pair<int, double>> guns, std::initializer_list<std::pair<int, double>> outfits) {
    // Everything is first marked -1, not owned. Zero would not do, because level 0 already counts
    // as owned.
    for (int g = 1; g <= 56; ++g) lv.db_gun.set(static_cast<std::size_t>(g), -1.0);
    for (int o = 1; o <= 35; ++o) lv.db_out.set(static_cast<std::size_t>(o), -1.0);
    for (const auto& [g, level] : guns) lv.db_gun.set(static_cast<std::size_t>(g), level);
    for (const auto& [o, level] : outfits) lv.db_out.set(static_cast<std::size_t>(o), level);
}

TEST_F(ArenaShow, TheGunAndOutfitShowsLayOutTenGradedPrizesTenFightersAndTheFeaturedPrize) {
    struct Case {
        bool gun;
        double featured;
    };
    for (const Case& c : {Case{true, 44}, Case{false, 30}}) {
        SCOPED_TRACE(c.gun ? "gun show" : "outfit show");
        empty();
        // The featured prize is full, so only its slot can bring it.
        own(*lv, {{44, 50}, {3, 2}}, {{30, 50}, {2, 1}});
        // Only one of the two slots is filled in each case, so the featured prize can come from
        // the show under test alone.
        lv->ac_gunup = c.gun ? c.featured : 0;
        lv->ac_outup = c.gun ? 0 : c.featured;
        if (c.gun) build_gun_show(*lv);
        else build_outfit_show(*lv);
        EXPECT_EQ(lv->bunum, -1);
        std::vector<phy_item*> balls, puppets;
        eng::with<phy_item>([&](phy_item& p) { (p.type == 0 ? balls : puppets).push_back(&p); });
        ASSERT_EQ(balls.size(), 10u);
        ASSERT_EQ(puppets.size(), 10u);
        int featured = 0;
        for (std::size_t k = 0; k < 10; ++k) {
            const phy_item& b = *balls[k];
            EXPECT_GE(b.x, 100);
            EXPECT_LE(b.x, 620);
            // The two shows are mirrored: guns start above the puppets in the gun show (250 over
            // 550) and below them in the outfit show (650 under 350). Each place may scatter by
            // 50.
            const double by = c.gun ? 250 : 650;
            EXPECT_GE(b.y, by - 50);
            EXPECT_LE(b.y, by + 50);
            EXPECT_EQ(b.show_rank, c.gun ? 1 : 0);
            if (c.gun) {
                EXPECT_EQ(b.rank, item_rank(true, b.gunid));
                EXPECT_EQ(b.rank_c, s_get_cc(1, b.gunid));   // C green ... X red
                featured += b.gunid == c.featured;
            } else {
                EXPECT_EQ(b.gunid, static_cast<double>(k + 1));   // guns 1-10 in turn
            }
            const phy_item& p = *puppets[k];
            const double py = c.gun ? 550 : 350;
            EXPECT_GE(p.y, py - 50);
            EXPECT_LE(p.y, py + 50);
            EXPECT_EQ(p.psize, 30);
            // The sign of the horizontal scale is the facing, which may be either way, so only its
            // size is checked.
            EXPECT_DOUBLE_EQ(std::fabs(p.image_xscale), c.gun ? 0.5 : 0.3);
            EXPECT_EQ(p.gunid, 0);
            if (c.gun) {
                EXPECT_EQ(p.bodyn, 0);
                EXPECT_EQ(p.show_rank, 0);
            } else {
                EXPECT_GE(p.bodyn, 1);
                EXPECT_EQ(p.show_rank, 1);
                EXPECT_EQ(p.rank, item_rank(false, p.bodyn));
                EXPECT_EQ(p.rank_c, s_get_cc(2, p.bodyn));
                featured += p.bodyn == c.featured;
            }
        }
        // Exactly one of the ten prizes is the featured one: it is neither left out nor drawn a
        // second time.
        EXPECT_EQ(featured, 1);
        // A lid under the ceiling and no platforms.
        int lids = 0, platforms = 0;
        eng::with<phy_obj>([&](phy_obj& o) {
            platforms += o.type == 2;
            if (o.type != 1) return;
            ++lids;
            EXPECT_EQ(o.x, 360);
            EXPECT_EQ(o.y, 60);
            EXPECT_EQ(o.image_xscale, 15);
            EXPECT_DOUBLE_EQ(o.image_yscale, 0.1);
            EXPECT_EQ(o.groupid, 1);
            EXPECT_EQ(o.cca, lv->cca);
        });
        EXPECT_EQ(lids, 1);
        EXPECT_EQ(platforms, 0);
    }
    lv->ac_gunup = lv->ac_outup = 0;
}

TEST_F(ArenaShow, TheIdleArenaShowsTheCollectionOnTheFloorsAndTrainingOnlyWhatCanStillGrow) {
    struct Case {
        const char* what;
        double allin;
        std::initializer_list<std::pair<int, double>> guns, outfits;
        std::vector<double> ball_guns, puppet_outfits;   // what stands, in id order
    };
    const Case cases[] = {
        {"idle, every owned item", 1, {{2, 0}, {9, 50}, {30, 7}}, {{4, 50}, {12, 3}}, {2, 9, 30}, {4, 12}},
        {"training, only below fifty", 0, {{2, 0}, {9, 50}, {30, 7}}, {{4, 50}, {12, 3}}, {2, 30}, {12}},
        {"nothing that qualifies", 0, {{9, 50}}, {{4, 50}}, {1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}},
    };
    // The first two cases own the same things. With allin at 1 all of them stand; at 0 gun 9 and
    // outfit 4, both at level 50, drop out. When nothing is left, five guns numbered 1 and five
    // puppets without outfits fill the arena.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        empty();
        own(*lv, c.guns, c.outfits);
        lv->allin = c.allin;
        build_idle_arena(*lv);
        EXPECT_EQ(lv->bunum, 0);
        EXPECT_EQ(lv->bunummax, 10);
        EXPECT_EQ(lv->addpoint, 0);
        std::vector<double> ball_guns, puppet_outfits;
        // True when the value lies in at least one band, ends included. The x and y bands are
        // tested separately, so this does not check which x belongs to which floor.
        auto in = [](double v, std::initializer_list<std::pair<double, double>> bands) {
            for (const auto& [lo, hi] : bands)
                if (v >= lo && v <= hi) return true;
            return false;
        };
        eng::with<phy_item>([&](phy_item& p) {
            const bool plain = p.type == 1 && p.bodyn == 0;
            (p.type == 0 ? ball_guns : puppet_outfits).push_back(p.type == 0 ? p.gunid : p.bodyn);
            EXPECT_EQ(p.show_rank, 0);
            // Collection puppets wear an outfit, so bodyn 0 picks out the fallback ones, which
            // have their own area.
            if (plain) {
                // The fallback puppets stand as in a gun show.
                EXPECT_TRUE(p.x >= 100 && p.x <= 620 && p.y >= 500 && p.y <= 600) << p.x << ", " << p.y;
            } else {
                EXPECT_TRUE(in(p.x, {{50, 250}, {570, 670}, {210, 410}})) << p.x;
                EXPECT_TRUE(in(p.y, {{100, 200}, {410, 510}, {620, 690}})) << p.y;
            }
        });
        EXPECT_EQ(ball_guns, c.ball_guns);
        EXPECT_EQ(puppet_outfits, c.puppet_outfits);
        int platforms = 0;
        eng::with<phy_obj>([&](phy_obj& o) { platforms += o.type == 2; });
        EXPECT_EQ(platforms, 2);
    }
}

TEST_F(ArenaShow, TheLidSinksWithTheCurtainAndTheShowEndsWithAtMostOnePuppet) {
    // As a purchase does: the curtain falls for 40 steps, then the show is built behind it.
    lv->pp2 = 0;
    lv->dotype = kBtnGunShow;
    lv->alarms[0] = 40;
    ASSERT_TRUE(until([&] { return lv->starting == kGunShow; }, 45));
    phy_obj* lid = nullptr;
    eng::with<phy_obj>([&](phy_obj& o) {
        if (o.type == 1) lid = &o;
    });
    ASSERT_NE(lid, nullptr);
    // A few steps let the lid start moving before its height is noted.
    g->step(3);
    const double y0 = lid->y;
    g->step(100);
    // The lid sinks one pixel per step, with one pixel of tolerance for the start.
    EXPECT_NEAR(lid->y - y0, 100, 1);
    EXPECT_EQ(lv->pp2, 2);   // the curtain follows the lid
    // The curtain hangs about 910 above the lid: with the lid at 160 it would be near -750. The
    // tolerance of 40 allows it to trail a little.
    EXPECT_NEAR(lv->curtain_y, lid->y - 910, 40);
    // Alarm 2 being set is the sign that the show has ended. How long the last puppets hold out
    // depends on chance, so the limit is generous.
    ASSERT_TRUE(until([&] { return lv->alarms[2] >= 0; }, 8000));
    EXPECT_LE(puppets(), 1);
    EXPECT_LE(lid->y, 601);
    // The prize lets the curtain fall and that lets the lid go.
    ASSERT_TRUE(until([&] { return lv->pp2 == 0; }, 100));
    // The lid needs one more step to notice that the curtain has been let go.
    g->step(1);
    EXPECT_EQ(lid->pp, 2);
}

TEST_F(ArenaShow, TheEndFreesTheLastPuppetStandingAndLetsTheFallenFadeOut) {
    struct Case {
        const char* what;
        int upright, fallen;
        bool ends;
    };
    // Knocked-out puppets still fading do not count and are not stood up again.
    const Case cases[] = {
        {"one upright, two fading", 1, 2, true},
        {"none upright, one fading", 0, 1, true},
        {"two upright, one fading", 2, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        empty();
        std::vector<phy_item*> up, down;
        for (int k = 0; k < c.upright; ++k) up.push_back(puppet(200 + 200 * k, 700));
        for (int k = 0; k < c.fallen; ++k) down.push_back(puppet(300 + 150 * k, 400));
        // The upright puppets start armed, so being freed is visible as a change from 2 to 1; if
        // the show goes on they keep 2.
        for (phy_item* p : up) p->ok = 2;
        ASSERT_TRUE(until([&] {
            for (phy_item* p : up)
                if (p->body == 0) return false;
            for (phy_item* p : down)
                if (p->body == 0) return false;
            return true;
        }, 50));
        // Marked as knocked out only after the bodies exist, because getting a body sets pp from
        // ok and would overwrite the mark.
        for (phy_item* p : down) p->pp = 9;
        // The ending is checked while a gun show is running, so the state is set by hand and one
        // step is enough to see the decision.
        lv->starting = kGunShow;
        g->step();
        EXPECT_EQ(lv->alarms[2] >= 0, c.ends);
        for (phy_item* p : up) EXPECT_EQ(p->pp, c.ends ? 1 : 2);
        for (phy_item* p : down) EXPECT_EQ(p->pp, 9);
        // The fallen go within 20 steps.
        std::vector<double> ids;
        // The ids are noted while the puppets still exist; afterwards the pointers can no longer
        // be used.
        for (phy_item* p : down) ids.push_back(p->id());
        g->step(21);
        for (double id : ids) EXPECT_EQ(eng::find(id), nullptr);
        // Clears the pending ending so that it cannot go off during the next case.
        lv->alarms[2] = -1;
    }
}

}  // namespace
}  // namespace game::testing
