// The blessing and curse rings of the event wheel in a running game: the choices are drawn by
// weight from the run's event seed and floor, a tap takes one, and the run changes as it says,
// a blessing once per event level, a curse once and then a reward ring.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/app_services.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/markup.h"
#include "core/save_store.h"
#include "core/sys_all.h"
#include "effects/ef_num.h"
#include "core/fonts.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "engine/util/utf8.h"
#include "engine/util/random.h"
#include "equipment/blessings.h"
#include "equipment/items.h"
#include "equipment/sys_event.h"
#include "growth/evolution.h"
#include "core/seeds.h"
#include "tests/enemies/enemy_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

// Drives the event wheel as a player would and checks what the run gains or loses. A test opens a
// wheel on a chosen floor, waits for its buttons, often overwrites one with BC_set so that the
// draw no longer matters, then taps and counts steps. The counters Blv, Clv and BCLV live on the
// run and carry over from wheel to wheel, so later wheels in one test start at higher levels.
// BlessEffect leaves the wheel out and applies single ids to a fixed run.
class Bless : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        start_run(0);
        // All four element orbs won: blessings and curses can be offered.
        for (int k = 0; k < 4; ++k) SC_INI_W(kSaveSection, "el" + std::to_string(k), 1);
    }

    // A wheel on `floor`, offering blessings (the desktop offers every event that may come),
    // fully grown and taking taps.
    sys_event& open_wheel(double floor = 7) {
        // Opening a blessing or curse ring sets BCok back to 0, so it is raised for each wheel;
        // otherwise a test could not open a second one.
        run()->BCok = 1;
        // The floor goes into the draws, so it has to be in place before the wheel is made.
        set_v2s(1, floor);
        sys_event& w = *open_sys_event();
        settle(w);
        return w;
    }
    // Steps until every button of the ring shown has grown and the wheel takes taps.
    void settle(sys_event& w) {
        // Three things must hold together: pp at 0, full opacity and each button at its full size.
        // The wait is capped at 200 steps. A failed assertion leaves only this helper, and the
        // calling test runs on.
        ASSERT_TRUE(g().step_until(
            [&] {
                if (w.pp != 0 || w.image_alpha < 1) return false;
                for (std::size_t k = 0; k < static_cast<std::size_t>(w.btn_num); ++k)
                    if (w.btn_s.num(k) < w.btn_size) return false;
                return true;
            },
            200));
    }
    // Gives the button's position, not its kind, or -1 when the wheel does not offer that kind;
    // tap_button turns the -1 into a test failure before it is used as an index.
    int index_of(const sys_event& w, double kind) {
        for (int k = 0; k < static_cast<int>(w.btn_num); ++k)
            if (w.type.num(static_cast<std::size_t>(k)) == kind) return k;
        return -1;
    }
    void tap_button(const sys_event& w, int k) {
        ASSERT_GE(k, 0);
        g().tap(w.btn_x.num(static_cast<std::size_t>(k)), w.btn_y.num(static_cast<std::size_t>(k)));
    }
    // Opens the blessing (5) or curse (7) ring from the first ring by a tap.
    sys_event& open_ring(double kind, double floor = 7) {
        // The tap changes the ring inside the same wheel object, so the reference stays good.
        // After it, type holds blessing or curse ids where it held event kinds.
        sys_event& w = open_wheel(floor);
        tap_button(w, index_of(w, kind));
        settle(w);
        return w;
    }
    // Kept in button order, so comparing two results also compares which button each id sits on.
    std::vector<double> ids(const sys_event& w) {
        std::vector<double> out;
        for (std::size_t k = 0; k < static_cast<std::size_t>(w.btn_num); ++k) out.push_back(w.type.num(k));
        return out;
    }
    // Every later value of the run's virtual random list.
    void virtual_random_all(double v) {
        // Filling 64 entries with one value makes the outcome independent of how far the list has
        // already been read.
        for (std::size_t k = 0; k < 64; ++k) run()->virtual_random_list.set(k, v);
    }
    // Takes the id because the wheel is destroyed while this waits, and a reference to it could
    // not be used afterwards.
    bool gone_within(double id, int frames) {
        return g().step_until([&] { return eng::find(id) == nullptr; }, frames);
    }
    void save_shot(const std::string& name) {
        eng::Image img = g().shot_frame();
        ASSERT_EQ(img.w, 720);
        EXPECT_TRUE(eng::image_save_png(img, shot_path(name)));
    }
};

// ---- choosing by taps -------------------------------------------------------------------------

TEST_F(Bless, AChosenBlessingIsAppliedOncePerEventLevelEveryFifteenSteps) {
    run()->BCLV = 2;   // copied by the wheel: level 1 + 2
    set_v2s(9, 2);
    sys_event& w = open_ring(5);
    ASSERT_EQ(w.ev_type, 1);
    EXPECT_EQ(run()->Blv, 1);
    EXPECT_EQ(run()->BCok, 0);
    // Blv has just risen to 1 and BCLV adds 2, so the level is 3, which is also the number of
    // times the blessing will be applied.
    EXPECT_EQ(w.ev_lv, 3);
    EXPECT_EQ(w.btn_num, 3);
    // Replaces whatever was drawn. At difficulty 2 this blessing pays 100 * 2 = 200 each time.
    BC_set(w, 1, 7, 1);   // "金币+100*难度" on the middle button
    const double gold = get_v2s(5);
    // Taken while the wheel exists, since the wait below outlives it.
    const double id = w.id();
    tap_button(w, 1);
    EXPECT_EQ(w.delay_type, 7);
    EXPECT_EQ(w.pp, 9);
    g().step(4);
    EXPECT_EQ(get_v2s(5), gold);   // nothing yet: the first application comes 5 steps on
    g().step(1);
    EXPECT_EQ(get_v2s(5), gold + 200);
    EXPECT_EQ(w.ev_lv, 2);   // one star gone
    // The applications fall on steps 5, 20 and 35 after the tap, giving 200, 400 and 600 gold in
    // all, while the level counts down 3, 2, 1, 0.
    g().step(15);
    EXPECT_EQ(get_v2s(5), gold + 400);
    g().step(15);
    EXPECT_EQ(get_v2s(5), gold + 600);
    EXPECT_EQ(w.ev_lv, 0);
    ASSERT_TRUE(gone_within(id, 200));
    // The wheel lives on for its fade after the last star, and no fourth payment may come in that
    // time.
    EXPECT_EQ(get_v2s(5), gold + 600);
    EXPECT_EQ(global.G_UI_ISOPEN, 0);
}

TEST_F(Bless, ACurseStrikesOnceAndItsRewardRingPaysAtTheCurseLevel) {
    set_v2s(9, 3);
    set_v2s(5, 5000);
    sys_event& w = open_ring(7);
    ASSERT_EQ(w.ev_type, 2);
    // A curse ring adds 2 to its counter where a blessing ring adds 1 to its own, and the level is
    // built from both.
    EXPECT_EQ(run()->Clv, 2);
    EXPECT_EQ(run()->Blv, 0);
    ASSERT_EQ(w.ev_lv, 2);   // the first curse of a run is level 2
    // Curse ids are the table index plus 50, so 50 to 75 covers indexes 0 to 25.
    for (double id : ids(w)) EXPECT_TRUE(id >= 50 && id <= 75) << id;
    BC_set(w, 2, 4, 2);   // "金币变为0"
    // Index 4 of table 2 becomes id 50 + 4 = 54.
    EXPECT_EQ(w.type.num(2), 54);
    tap_button(w, 2);
    g().step(5);
    EXPECT_EQ(get_v2s(5), 0);
    // The curse has struck on step 5, yet the ring stays a curse ring for another 15 steps before
    // it turns into the reward ring.
    EXPECT_EQ(w.ev_type, 2);
    g().step(15);
    // The reward ring: blessings only, a slightly smaller hit circle, opening again.
    ASSERT_EQ(w.ev_type, 3);
    EXPECT_EQ(w.pp, 0);
    EXPECT_LT(w.image_alpha, 1);
    // The buttons start again from size 0, so the test has to settle once more before it can tap.
    EXPECT_EQ(w.btn_s.num(2), 0);
    EXPECT_EQ(w.btn_area.num(0), 90);
    for (double id : ids(w)) EXPECT_TRUE(id >= 0 && id <= 25) << id;
    settle(w);
    BC_set(w, 0, 7, 1);   // "金币+100*难度"
    tap_button(w, 0);
    const double id = w.id();
    ASSERT_TRUE(gone_within(id, 300));
    // The curse left 0 gold, and each reward is 100 * 3 at difficulty 3. At level 2 that makes
    // 600; any of the original 5000 surviving would show here.
    EXPECT_EQ(get_v2s(5), 2 * 300);   // the curse struck once, the reward came twice
}

TEST_F(Bless, HoldingToSkipTheCurseRingAvoidsTheCurseAndLosesTheReward) {
    set_v2s(5, 5000);
    sys_event& w = open_ring(7);
    // With the same curse on all three buttons, gold would fall to 0 whichever one were applied,
    // so an unchanged 5000 rules out each of them.
    for (std::size_t k = 0; k < 3; ++k) BC_set(w, static_cast<double>(k), 4, 2);   // all "金币变为0"
    const double id = w.id();
    g().press(60, 1230);
    // The finger stays down for 45 steps, because skipping takes a hold and not a tap.
    g().step(45);
    g().release();
    ASSERT_TRUE(gone_within(id, 200));
    EXPECT_EQ(get_v2s(5), 5000);
    EXPECT_EQ(run()->Clv, 2);     // counted all the same
    EXPECT_EQ(run()->BCok, 0);
}

TEST_F(Bless, TheEventLevelNeverPassesTwenty) {
    run()->Blv = 9;
    run()->Clv = 8;
    run()->BCLV = 7;
    sys_event& w = open_ring(5);
    EXPECT_EQ(run()->Blv, 10);
    // The sum would be 10 + 8 + 7 = 25, and the level is cut to 20; the counters themselves are
    // not cut.
    EXPECT_EQ(w.ev_lv, 20);
}

// Blessing 21 raises the level of later events only: this wheel's copy stays as it was.
TEST_F(Bless, ALuckyLevelBlessingCountsFromTheNextEvent) {
    sys_event& w = open_ring(5);
    // Blessing 21 succeeds only on a low virtual random value (29 works, 30 does not), so 0 makes
    // it certain.
    virtual_random_all(0);
    BC_set(w, 0, 21, 1);
    tap_button(w, 0);
    ASSERT_TRUE(gone_within(w.id(), 300));
    // The first wheel is at level 1, so the blessing is applied a single time and BCLV ends at 1.
    EXPECT_EQ(run()->BCLV, 1);
    sys_event& next = open_ring(5, 8);
    EXPECT_EQ(next.BCLV, 1);
    // Blv is now 2 and BCLV is 1. The new wheel picks up the raised value because it copies it
    // when it opens.
    EXPECT_EQ(next.ev_lv, 2 + 1);   // two blessings taken, one level won
}

// ---- the draws ---------------------------------------------------------------------------------

TEST_F(Bless, TheEventSeedAndFloorDecideTheRing) {
    virtual_random_all(0);   // no second draw for blessing 25
    std::map<double, std::vector<double>> first;
    std::set<std::vector<double>> distinct;
    for (double floor : {7.0, 12.0, 17.0, 22.0, 27.0}) {
        sys_event& w = open_ring(5, floor);
        first[floor] = ids(w);
        distinct.insert(ids(w));
        // Removes the wheel without choosing, so the next floor starts with a new one.
        g().world().destroy_all<sys_event>();
    }
    // If the floor played no part in the seed, all five rings would be alike and the set would
    // hold one entry.
    EXPECT_GE(distinct.size(), 2u);
    for (auto& [floor, ring] : first) {
        SCOPED_TRACE(floor);
        // Puts the general random stream in a different state for each floor; the same ring can
        // then come only from the wheel seeding the stream itself.
        eng::random_set_seed(floor * 31);   // the stream elsewhere does not matter
        sys_event& again = open_ring(5, floor);
        // Blv has grown with each ring opened since the first pass, so this also shows that the
        // level does not affect the draw.
        EXPECT_EQ(ids(again), ring);
        g().world().destroy_all<sys_event>();
        // The reward ring after a curse on the same floor reseeds alike and draws the same blessings.
        sys_event& cursed = open_ring(7, floor);
        tap_button(cursed, 0);
        // The new ids are in place as soon as ev_type turns 3, so there is no need to wait for the
        // buttons to grow.
        ASSERT_TRUE(g().step_until([&] { return cursed.ev_type == 3; }, 60));
        EXPECT_EQ(ids(cursed), ring);
        g().world().destroy_all<sys_event>();
    }
}

TEST_F(Bless, DrawsFollowTheWeights) {
    double sum[3] = {0, 0, 0};
    for (int id = 0; id < 26; ++id) {
        sum[1] += get_w(1, id);
        sum[2] += get_w(2, id);
    }
    // Both tables add up to 200, which is why the expected share of an id below is its weight
    // divided by 200.
    EXPECT_EQ(sum[1], 200);
    EXPECT_EQ(sum[2], 200);
    eng::random_set_seed(4242);
    const int n = 200000;
    for (double table : {1.0, 2.0}) {
        std::vector<int> count(26, 0);
        for (int k = 0; k < n; ++k) {
            // get_BC returns the plain index 0 to 25 for the curse table too; the 50 is added
            // later by BC_set. The range check comes before the value is used to index count.
            const double id = get_BC(table);
            ASSERT_TRUE(id >= 0 && id <= 25 && id == std::floor(id)) << id;
            count[static_cast<std::size_t>(id)] += 1;
        }
        for (int id = 0; id < 26; ++id)
            EXPECT_NEAR(count[static_cast<std::size_t>(id)] / double(n), get_w(table, id) / 200, 0.004)
                << "table " << table << " id " << id;
    }
}

// Blessing 25 is drawn again while the virtual random value is above 50, but only in a
// blessing ring opened from the first ring.
TEST_F(Bless, ASecondDrawReplacesBlessing25OnlyInTheFirstBlessingRing) {
    // A floor whose plain draws carry blessing 25 somewhere.
    double floor = -1;
    std::size_t slot = 0;
    // The search ends at the first floor that gives a 25, or gives up at 3000, which the assertion
    // after it reports.
    for (double f = 7; f < 3000 && floor < 0; ++f) {
        set_v2s(1, f);
        // Repeats what the wheel does on opening: seed for this floor, then three draws from table
        // 1. That is how the slot found here matches a button of the real ring.
        RD_SEED_SET(0);
        for (std::size_t k = 0; k < 3; ++k)
            if (get_BC(1) == 25) {
                floor = f;
                slot = k;
                break;
            }
    }
    ASSERT_GT(floor, 0);
    virtual_random_all(50);   // not above 50: kept
    sys_event& kept = open_ring(5, floor);
    // 50 is the edge case: the redraw needs a value above it, so the 25 stays.
    EXPECT_EQ(kept.type.num(slot), 25);
    g().world().destroy_all<sys_event>();
    virtual_random_all(99);
    sys_event& redrawn = open_ring(5, floor);
    EXPECT_NE(redrawn.type.num(slot), 25);
    g().world().destroy_all<sys_event>();
    sys_event& cursed = open_ring(7, floor);
    tap_button(cursed, 0);
    ASSERT_TRUE(g().step_until([&] { return cursed.ev_type == 3; }, 60));
    // The value is still 99, which replaced the 25 in the ring above, yet the reward ring keeps
    // it.
    EXPECT_EQ(cursed.type.num(slot), 25);
}

// ---- the buttons -----------------------------------------------------------------------------

TEST_F(Bless, AButtonCarriesItsCaptionTintAndIcon) {
    sys_event& w = *open_sys_event();
    // For table 1 the expected type equals the index; for table 2 it is the index plus 50, as with
    // 14 and 64.
    struct Case {
        double index, table, type;
        std::string text;
        int colour, icon;
    } cases[] = {
        {7, 1, 7, "金币+100*难度", eng::make_colour_rgb(235, 235, 2), 2},
        {24, 1, 24, "庇护+10", eng::make_colour_rgb(21, 205, 81), 6},
        {20, 1, 20, "进化一个未进化武器", eng::make_colour_rgb(233, 106, 149), 9},
        {19, 1, 19, "融合值+1~20", eng::make_colour_rgb(106, 206, 255), 8},
        {0, 2, 50, "生命-50%", eng::make_colour_rgb(255, 27, 125), 0},
        {14, 2, 64, "随机丢失5个宝物", eng::make_colour_rgb(232, 200, 104), 5},
        {25, 2, 75, "拾取星星减半", eng::make_colour_rgb(233, 106, 149), 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        BC_set(w, 1, c.index, c.table);
        EXPECT_EQ(w.type.num(1), c.type);
        std::string shown = w.text.get(1).text();
        // Whether a caption is broken depends on its width in the font, so the break is taken out
        // and only the words are compared.
        shown.erase(std::remove(shown.begin(), shown.end(), '\n'), shown.end());
        EXPECT_EQ(shown, c.text);
        EXPECT_EQ(w.cc.num(1), c.colour);
        EXPECT_EQ(w.sp.num(1), c.icon);
    }
}

// A caption wider than the ring allows breaks once: before its first "+" when it names the
// difficulty, else before its fifth character; one that fits stays whole.
TEST_F(Bless, ATooWideCaptionBreaksOnce) {
    sys_event& w = *open_sys_event();
    str_BCtxt(w);
    // string_width_s measures in the current font, so this must come before the widths are taken.
    eng::draw_set_font(fx_text_font());   // the ring's text font
    int broken_at_plus = 0, broken_at_fifth = 0;
    for (int table = 1; table <= 2; ++table)
        for (int index = 0; index < 26; ++index) {
            const std::string plain = (table == 1 ? w.Btxt : w.Ctxt).get(static_cast<std::size_t>(index)).text();
            SCOPED_TRACE(plain);
            BC_set(w, 0, index, table);
            const std::string shown = w.text.get(0).text();
            // The same measure decides which rule applies: up to 160 wide at scale 0.7 the caption
            // has to come back untouched.
            if (string_width_s(0.7, plain) <= 160) {
                EXPECT_EQ(shown, plain);
                continue;
            }
            ASSERT_EQ(std::count(shown.begin(), shown.end(), '\n'), 1);
            const std::size_t cut = shown.find('\n');
            std::string joined = shown;
            joined.erase(cut, 1);
            EXPECT_EQ(joined, plain);
            if (plain.find("*难度") != std::string::npos) {
                // Both positions are byte offsets, and nothing was inserted before the break, so
                // they can be compared directly.
                EXPECT_EQ(cut, plain.find('+'));
                broken_at_plus += 1;
            } else {
                // Counted in characters, because a Chinese character takes three bytes in UTF-8
                // and a byte offset would vary with the text.
                EXPECT_EQ(eng::utf8_length(shown.substr(0, cut)), 4u);
                broken_at_fifth += 1;
            }
        }
    // Without these two checks the test would still pass if no caption were wide enough to reach
    // one of the branches.
    EXPECT_GT(broken_at_plus, 0);
    EXPECT_GT(broken_at_fifth, 0);
    BC_set(w, 0, 16, 1);
    // The four letters are the first four characters, so the break falls right after them.
    EXPECT_EQ(w.text.get(0).text(), "BASX\n宝物各获得1个");
}


// ---- what each one does ------------------------------------------------------------------------

// One application on a known run: difficulty 2, HP 100, attack 50 of which 40 bought, 100
// rounds, 1000 gold, 7 stars, 3 empty stars, fusion 5, highest HP 500, ten copies of treasure 1.
class BlessEffect : public Bless {
protected:
    // Runs before each table row and rewrites the values the rows measure, so the order of rows
    // does not matter. Energy, talents, outfit and the gun in hand are not touched here; rows that
    // depend on those set them up themselves.
    void baseline() {
        player& p = *hero();
        system& s = *run();
        set_v2s(9, 2);
        set_v2s(2, 100);
        set_v2s(3, 50);
        // The bought part sits in slot 4 of the attack sources, while run value 3 holds the total.
        // They are set separately, so both must be kept at 40 and 50.
        p.p_patk.set(4, 40);
        set_v2s(4, 100);
        set_v2s(5, 1000);
        set_v2s(10, 7);
        set_v2s(v2s_empty_star, 3);
        set_v2s(v2s_fuse_value, 5);
        s.php_max = 500;
        // Clearing the treasures first makes the ten copies the whole stock, so get_item_mnum(0)
        // starts at 10.
        for (std::size_t k = 0; k <= 100; ++k) p.db_item.set(k, 0);
        p.db_item.set(1, 10);
        p.getimmune = 0;
        p.life_lost = 0;
        s.BCLV = 0;
        s.super_elf = 0;
        s.ex_drop_gold = s.ex_re_gold = s.ex_re_gold2 = 0;
        s.curse_event_enemy_hp = s.curse_event_enemy_atk = s.sin_gold_debuff = s.curse_event_down = 0;
    }
    static int stars_flying() {
        int n = 0;
        // Other floating numbers use the same type of object, so only those marked as stars are
        // counted.
        eng::with<ef_num>([&](ef_num& e) { n += e.type == num_star ? 1 : 0; });
        return n;
    }
};

TEST_F(BlessEffect, EachBlessingAndCurseChangesTheRunAsItSays) {
    using Prep = std::function<void(player&, system&)>;
    using Check = std::function<void(player&, system&)>;
    struct Case {
        double id;
        Prep prep;
        Check check;
    };
    // Both ends belong to the range; used where the amount is random.
    auto in = [](double v, double lo, double hi) {
        EXPECT_TRUE(v >= lo && v <= hi) << v << " not in " << lo << ".." << hi;
    };
    const Prep none = [](player&, system&) {};
    // Ids 0 to 25 are blessings, 50 to 75 curses. Expected values start from the baseline: id 7
    // gives 1000 + 100 * 2 = 1200 gold, id 19 adds 1 to 20 to a fusion value of 5 and so lands in
    // 6 to 25, id 16 adds four treasures to ten, and id 75 halves 7 stars to 3, rounding down. Ids
    // with a second row show a limit, such as ammunition at 0, which ids 9, 10 and 55 leave at 0.
    const Case cases[] = {
        {0, none, [&](player&, system&) { in(get_v2s(2), 102, 110); }},
        {1, none, [](player&, system& s) { EXPECT_EQ(s.php_max, 520); }},
        {2, none, [](player&, system&) { EXPECT_EQ(get_v2s(2), 200); }},
        {3, none, [&](player& p, system&) { in(p.p_patk.num(4) - 40, 1, 7); }},
        {4, none, [](player& p, system&) { EXPECT_EQ(p.p_patk.num(4), 240); }},
        {5, none, [&](player& p, system&) { in(p.p_patk.num(4) - 40, 1, 500); }},
        {6, none, [&](player&, system&) { in(get_v2s(5), 1040, 1200); }},
        {7, none, [](player&, system&) { EXPECT_EQ(get_v2s(5), 1200); }},
        {8, none, [&](player&, system&) { in(get_v2s(5), 1010, 1500); }},
        {9, none, [&](player&, system&) { in(get_v2s(4), 110, 1100); }},
        {9, [](player&, system&) { set_v2s(4, 0); }, [](player&, system&) { EXPECT_EQ(get_v2s(4), 0); }},
        {10, none, [&](player&, system&) { in(get_v2s(4), 108, 130); }},
        {10, [](player&, system&) { set_v2s(4, 0); }, [](player&, system&) { EXPECT_EQ(get_v2s(4), 0); }},
        {11,
         [](player&, system& s) {
             // For hero 11 the energy must jump from 3 to its full 50, whereas the next row
             // accepts anything above 0 up to the maximum.
             global.g_hero = 11;
             s.hero_energy.set(0, 3);
             s.hero_energy.set(1, 50);
         },
         [](player&, system& s) {
             EXPECT_EQ(s.hero_energy.num(0), 50);
             // The hero number is global and baseline does not reset it, so it is put back here
             // for the rows that follow.
             global.g_hero = 0;
         }},
        {11, [](player&, system& s) { s.hero_energy.set(0, 0); },
         [](player&, system& s) {
             EXPECT_GT(s.hero_energy.num(0), 0);
             EXPECT_LE(s.hero_energy.num(0), s.hero_energy.num(1));
         }},
        {12, none, [](player&, system&) { EXPECT_EQ(get_item_mnum(0), 11); }},
        {15, none,
         [](player& p, system&) {
             EXPECT_EQ(get_item_mnum(0), 11);
             double x = 0;
             for (std::size_t id = 31; id <= 40; ++id) x += p.db_item.num(id);
             EXPECT_EQ(x, 1);   // from the X pool
         }},
        {16, none, [](player&, system&) { EXPECT_EQ(get_item_mnum(0), 14); }},
        {17, none, [](player& p, system&) { EXPECT_EQ(p.db_item.num(48), 1); }},
        {19, none, [&](player&, system&) { in(get_v2s(v2s_fuse_value), 6, 25); }},
        {21, [this](player&, system&) { virtual_random_all(29); }, [](player&, system& s) { EXPECT_EQ(s.BCLV, 1); }},
        {21, [this](player&, system&) { virtual_random_all(30); }, [](player&, system& s) { EXPECT_EQ(s.BCLV, 0); }},
        {22, none, [](player&, system&) { EXPECT_EQ(get_v2s(v2s_empty_star), 5); }},
        {23, [this](player&, system&) { virtual_random_all(9); }, [](player&, system& s) { EXPECT_EQ(s.super_elf, 1); }},
        {23, [this](player&, system&) { virtual_random_all(10); }, [](player&, system& s) { EXPECT_EQ(s.super_elf, 0); }},
        {24, none, [](player& p, system&) { EXPECT_EQ(p.getimmune, 10); }},
        {25, none, [](player&, system&) { EXPECT_EQ(stars_flying(), 100); }},

        {50, none, [](player&, system&) { EXPECT_EQ(get_v2s(2), 50); }},
        {51, none,
         [](player& p, system&) {
             EXPECT_EQ(p.p_patk.num(4), 20);
             // The total falls by what the bought part lost: 40 becomes 20, so 50 becomes 30.
             EXPECT_EQ(get_v2s(3), 30);
         }},
        {51, [](player& p, system&) { p.p_patk.set(4, 1); },
         [](player& p, system&) {
             // A bought attack of 1 is not halved, and the total keeps its 50 as well.
             EXPECT_EQ(p.p_patk.num(4), 1);
             EXPECT_EQ(get_v2s(3), 50);
         }},
        {52, none, [](player&, system&) { EXPECT_EQ(get_v2s(2), 1); }},
        {53, none,
         [](player& p, system&) {
             EXPECT_EQ(p.p_patk.num(4), 8);
             // The bought part drops from 40 to 8, a loss of 32, and 50 - 32 = 18.
             EXPECT_EQ(get_v2s(3), 18);
         }},
        {54, none, [](player&, system&) { EXPECT_EQ(get_v2s(5), 0); }},
        {55, none, [](player&, system&) { EXPECT_EQ(get_v2s(4), 1); }},
        {55, [](player&, system&) { set_v2s(4, 0); }, [](player&, system&) { EXPECT_EQ(get_v2s(4), 0); }},
        {56, [](player&, system& s) { s.hero_energy.set(0, 5); },
         [](player&, system& s) { EXPECT_EQ(s.hero_energy.num(0), 0); }},
        {57, none,
         [](player& p, system&) {
             // Id 57 is the curse that does nothing, so health, gold and bought attack must all
             // keep their baseline values.
             EXPECT_EQ(get_v2s(2), 100);
             EXPECT_EQ(get_v2s(5), 1000);
             EXPECT_EQ(p.p_patk.num(4), 40);
         }},
        {58, [](player& p, system&) { p.head_id = p.body_id = 3; },
         [](player& p, system&) {
             EXPECT_EQ(p.head_id, 0);
             EXPECT_EQ(p.body_id, 0);
         }},
        {59,
         [](player& p, system&) {
             global.g_gunid = 20;
             // The gun is recorded both as the one in hand and in the hero's own gun slot, so the
             // two agree before the curse takes it away.
             p.com_gun.set(static_cast<std::size_t>(p.gun_no), 20);
         },
         [](player& p, system&) {
             EXPECT_EQ(get_v2s(4), 0);
             EXPECT_EQ(global.g_gunid, p.base_gunid);
         }},
        {60, none, [](player&, system&) { EXPECT_EQ(get_item_mnum(0), 9); }},
        {64, none, [](player&, system&) { EXPECT_EQ(get_item_mnum(0), 5); }},
        {65, [](player& p, system&) { for (std::size_t k = 0; k < 8; ++k) p.ability.set(k, k + 1.0); },
         [](player& p, system&) {
             int zero = 0;
             for (std::size_t k = 0; k < 8; ++k) zero += p.ability.num(k) == 0 ? 1 : 0;
             // Which talent is lost is random. The prep gave all eight a value above 0, so exactly
             // one zero means exactly one was taken.
             EXPECT_EQ(zero, 1);
         }},
        {65,
         [](player& p, system&) {
             for (std::size_t k = 0; k < 8; ++k) p.ability.set(k, 0);
             p.ability.set(6, 4);   // the only talent above 0, wherever the search starts
         },
         [](player& p, system&) { EXPECT_EQ(p.ability.num(6), 0); }},
        {66, [](player& p, system&) { for (std::size_t k = 0; k < 8; ++k) p.ability.set(k, 2); },
         [](player& p, system&) {
             for (std::size_t k = 0; k < 8; ++k) EXPECT_EQ(p.ability.num(k), 0) << k;
         }},
        {67, none, [](player&, system& s) { EXPECT_EQ(s.ex_drop_gold, 1); }},
        {68, none, [](player&, system& s) { EXPECT_EQ(s.ex_re_gold, 1); }},
        {69, none, [](player&, system& s) { EXPECT_EQ(s.ex_re_gold2, 1); }},
        {70, none, [](player&, system& s) { EXPECT_NEAR(s.curse_event_enemy_hp, 0.4, 1e-9); }},
        {71, none, [](player&, system& s) { EXPECT_EQ(s.curse_event_enemy_atk, 4); }},
        {72, none, [](player& p, system&) { EXPECT_EQ(p.life_lost, 30); }},
        {73, none, [](player&, system& s) { EXPECT_EQ(s.sin_gold_debuff, 1000); }},
        {74, none, [](player&, system& s) { EXPECT_EQ(s.curse_event_down, 50); }},
        {75, none, [](player&, system&) { EXPECT_EQ(get_v2s(10), 3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // baseline has to come before prep, or it would overwrite the special values a row sets.
        baseline();
        c.prep(*hero(), *run());
        bc_apply(c.id);
        c.check(*hero(), *run());
        // Flying stars are counted over the whole world, so what one row left floating must be
        // gone before the next.
        g().world().destroy_all<ef_num>();
    }
}

TEST_F(BlessEffect, TheEvolutionBlessingEvolvesOneGunNotYetEvolved) {
    baseline();
    for (int round = 0; round < 6; ++round) {
        // A snapshot for each round, so that only the change made by this one call is counted.
        const eng::GArray before = run()->gunevo;
        bc_apply(20);
        int changed = 0;
        for (std::size_t g = 1; g <= 56; ++g) {
            if (run()->gunevo.num(g) == before.num(g)) continue;
            changed += 1;
            // The gun picked must have been at 0 and be one whose evolution is not a treasure;
            // afterwards get_gunevo has to report it as evolved.
            EXPECT_EQ(before.num(g), 0) << g;
            EXPECT_EQ(evo_is_item(static_cast<double>(g)), 0) << g;
            EXPECT_EQ(get_gunevo(static_cast<double>(g)), 1) << g;
        }
        EXPECT_EQ(changed, 1);
    }
    // Still the ten treasures of the baseline after six rounds.
    EXPECT_EQ(get_item_mnum(0), 10);   // no treasure while gun-form guns are left
}

TEST_F(BlessEffect, WithEveryGunFormGunEvolvedItGrantsAnEvolutionTreasure) {
    baseline();
    // Marks as evolved just the guns that evolve in gun form. Those whose evolution is a treasure
    // stay at 0, which leaves the blessing only the treasure path.
    for (std::size_t g = 1; g <= 56; ++g) run()->gunevo.set(g, evo_is_item(static_cast<double>(g)) == 0 ? 1 : 0);
    const eng::GArray before = run()->gunevo;
    bc_apply(20);
    EXPECT_EQ(get_item_mnum(0), 11);
    double evolution_treasures = 0;
    for (std::size_t t = 91; t <= 100; ++t) evolution_treasures += hero()->db_item.num(t);
    // The count rose from 10 to 11, and the new one has to come from ids 91 to 100.
    EXPECT_EQ(evolution_treasures, 1);
    // The treasure comes instead of a gun evolution, so the gun list must be the same as before.
    for (std::size_t g = 1; g <= 56; ++g) EXPECT_EQ(run()->gunevo.num(g), before.num(g)) << g;
}

// ---- the look ------------------------------------------------------------------------------------

TEST_F(Bless, TheRingsAreDrawnWithTheirLevelAndPrompt) {
    run()->BCLV = 12;   // level 13: a full row of ten stars and three below
    sys_event& w = open_ring(5);
    // One more step draws a frame with the ring fully grown, which the text and star checks then
    // look at.
    g().step();
    EXPECT_TRUE(g().drew_text("祝福等级"));
    EXPECT_TRUE(g().drew_text("请选择一个祝福效果"));
    EXPECT_EQ(g().count_calls("s_star"), 13);
    EXPECT_TRUE(g().drew_text(w.text.get(0).text()));
    save_shot("blessing_ring.png");
    // While the chosen blessing is applied the wheel fades out and the stars go one by one.
    tap_button(w, 0);
    // Applications on steps 5, 20 and 35 take three stars, 13 - 3 = 10; the last step lets a frame
    // be drawn with the new count.
    g().step(5 + 15 + 15 + 1);
    EXPECT_EQ(w.ev_lv, 10);
    EXPECT_EQ(g().count_calls("s_star"), 10);
    save_shot("blessing_applying.png");
    g().world().destroy_all<sys_event>();
    g().step(2);

    // BCLV stays on the run, so it is set back to keep the curse ring at a low level.
    run()->BCLV = 0;
    sys_event& c = open_ring(7, 8);
    g().step();
    EXPECT_TRUE(g().drew_text("诅咒/祝福等级"));
    EXPECT_TRUE(g().drew_text("请选择一个诅咒效果"));
    save_shot("curse_ring.png");
    tap_button(c, 1);
    ASSERT_TRUE(g().step_until([&] { return c.ev_type == 3; }, 60));
    // The reward ring fades and grows in anew, so the picture has to wait until it is fully shown.
    settle(c);
    g().step();
    EXPECT_TRUE(g().drew_text("请选择一个受到诅咒后的奖励"));
    save_shot("curse_reward_ring.png");
}

}  // namespace
}  // namespace game::testing
