// The outfit-awakening catalogue, its save layout, prices and looks, and the stat bonuses the
// head and clothes points give the hero in a run.
#include <gtest/gtest.h>

#include <string>

#include "art/art.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/snapshot.h"
#include "engine/gfx/sprite.h"
#include "engine/util/utf8.h"
#include "equipment/attributes.h"
#include "equipment/outfits.h"
#include "growth/awakening.h"
#include "growth/awakening_data.h"
#include "objects/player.h"
#include "objects/system.h"
#include "tests/equipment/floor_shop_fixture.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

using eng::GArray;
using eng::Value;

// The search resumes one character after each hit, so overlapping matches count too: "vv" occurs
// twice in "vvv".
int count_of(const std::string& s, const std::string& part) {
    int n = 0;
    for (std::size_t at = s.find(part); at != std::string::npos; at = s.find(part, at + 1)) ++n;
    return n;
}

TEST(AwakeningCatalogue, SampledRowsHoldTheirValuesTemplatesAndTitles) {
    struct Case {
        double outfit;
        int slot;
        Value value;
        const char* tpl;
    };
    // A null template skips the template check for that row. The value is a plain number when the
    // line has one figure and a list when it has several.
    const Case cases[] = {
        {1, ak_effect, 1000, "首次伤害:vv%"},
        {4, ak_skill, GArray{5, 2.5, 1}, nullptr},
        {10, ak_condition, 1, "击败任意领主"},
        {14, ak_imprint, GArray{5, 2}, "弹药消耗完时获得弹药:vv0#触发概率:vv1%"},
        {18, ak_set, 1, "旋转保护Nvv%触发消弹圈"},
        {19, ak_head, 0.1, "自动子弹球+vv"},
        {26, ak_condition, GArray{100, 100}, "1.受伤vv0次#2.同时存在的子弹球超过vv1个"},
        {28, ak_head, 3, " 每跳1次伤害+vv%,落地重置"},
        {29, ak_skill, GArray{1, 1, 0.3, 3, 5, 1}, nullptr},
        {29, ak_condition, 666, "1.天使单次恢复的生命量超过:vv#2.X评价通过任意领主"},
        {31, ak_condition, GArray{8888, 3000}, "1.攻击超过vv0#2.嗜血vv1"},
        {35, ak_head, 50, "使用初始枪伤害+vv%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.outfit << "/" << c.slot);
        // The first argument picks the list here: 0 the values, 1 the templates, 2 the texts. In
        // get_ak_data, 1 picks the catalogue instead, so both calls must give the same value.
        EXPECT_EQ(ak_text_get(0, c.outfit, c.slot), c.value);
        EXPECT_EQ(get_ak_data(1, c.outfit, c.slot), c.value);
        if (c.tpl) {
            EXPECT_EQ(ak_text_get(1, c.outfit, c.slot).text(), c.tpl);
        }
    }
    const std::pair<double, const char*> titles[] = {{1, "万弹曼"}, {16, "超能少女"}, {24, "时间精灵"}, {35, "手枪神"}};
    for (const auto& [outfit, title] : titles) EXPECT_EQ(ak_text_get(2, outfit, 0).text(), title);
}

// Ties the two lists together: a value list whose template lacks one of its placeholders, or a
// template left with a placeholder its value cannot fill, fails here with the outfit and slot in
// the trace.
TEST(AwakeningCatalogue, EveryOutfitsTemplatesTakeExactlyTheShapeOfTheirValues) {
    for (int o = 1; o <= 35; ++o) {
        SCOPED_TRACE(o);
        const Value v = ak_text_get(0, o), s = ak_text_get(1, o), b = ak_text_get(2, o);
        ASSERT_TRUE(v.is_array() && s.is_array() && b.is_array());
        ASSERT_EQ(v.arr().size(), 7u);
        ASSERT_EQ(s.arr().size(), 7u);
        ASSERT_EQ(b.arr().size(), 5u);
        for (int k = 0; k < 5; ++k) EXPECT_FALSE(b.arr().get(k).text().empty()) << "text " << k;
        for (int slot = 0; slot < 7; ++slot) {
            SCOPED_TRACE(slot);
            const Value& val = v.arr().get(slot);
            const std::string tpl = s.arr().get(slot).text();
            if (val.is_array()) {
                ASSERT_GE(val.arr().size(), 2u);
                // At most six elements keeps each index to one digit, so counting "vv1" can never
                // pick up a "vv10".
                ASSERT_LE(val.arr().size(), 6u);
                for (std::size_t i = 0; i < val.arr().size(); ++i)
                    EXPECT_GE(count_of(tpl, "vv" + std::to_string(i)), 1) << "element " << i << " unused";
            } else {
                // The only lines without a number are the two conditions that name none.
                const bool none = slot == ak_condition && (o == 10 || o == 16);
                // Compares two truths, so it fails both ways: a number with no place in its line,
                // and a placeholder in a line that should have none.
                EXPECT_EQ(count_of(tpl, "vv") == 0, none);
            }
            EXPECT_EQ(ak_fill(tpl, val, 1).find("vv"), std::string::npos) << "placeholder left";
        }
        // Notes: a tagline in angle brackets, then at most eight rule lines.
        const auto notes = eng::string_split(b.arr().get(3).text(), "#");
        EXPECT_TRUE(notes[0].front() == '<' && notes[0].back() == '>') << notes[0];
        EXPECT_LE(notes.size(), 9u);
    }
}

TEST(AwakeningCatalogue, ListsAreAskedForByKindAndAnythingElseIsZero) {
    // A valid outfit asked for without a slot gives a list. Outfit 0 must give the number 0
    // instead, so a caller has to check the kind before using it as a list.
    EXPECT_TRUE(ak_text_get(0, 0).is_number());
    EXPECT_EQ(ak_text_get(0, 0).num(), 0);
    EXPECT_EQ(ak_text_get(3, 5), Value(0));
    EXPECT_EQ(ak_text_get(0, 36), Value(0));
    // A fractional id is not rounded to a neighbour: 5.5 gives neither outfit 5 nor 6.
    EXPECT_EQ(ak_text_get(1, 5.5), Value(0));
    EXPECT_EQ(get_ak_data(2, 5, 0), Value(0));
    EXPECT_EQ(get_ak_data(0, 5, 0), Value(0)) << "no run, no run copy";
}

TEST(AwakeningCatalogue, FilledNumbersAreWholeOrTwoDecimals) {
    // The number shown is the value per point times the points: 0.5 x 3 = 1.5, written with two
    // decimals because it is not whole.
    EXPECT_EQ(ak_fill("x:vv", 0.5, 3), "x:1.50");
    EXPECT_EQ(ak_fill("vv/vv", 15, 2), "30/30");
    // Each element is multiplied on its own, and the product decides the format: 2.5 x 4 = 10 is
    // whole, so it shows no decimals.
    EXPECT_EQ(ak_fill("a:vv0,b:vv1,c:vv2", GArray{5, 2.5, 1}, 4), "a:20,b:10,c:4");
    EXPECT_EQ(ak_fill("vv%", 0.1, 3), "0.30%");
    // The last two arguments wrap the number alone, 2 x 3 = 6 becoming <6>; the template's own
    // brackets stay outside.
    EXPECT_EQ(ak_fill("[vv]", 2, 3, "<", ">"), "[<6>]");
}

TEST(AwakeningPrices, LevelsCostTheirNumberTimesAHundredTimesTheGradeAndNothingOutsideTheOutfits) {
    struct Case {
        double level, outfit, stars;
    };
    // The rows sit at the grades' edges: outfit 5 still has factor 1 and 6 has 2, 15 has 3 and 16
    // has 4, and 26 has 5. So level 7 of outfit 15 costs 7 x 100 x 3 = 2100.
    for (const Case& c : {Case{1, 1, 100}, Case{30, 5, 3000}, Case{10, 6, 2000}, Case{7, 15, 2100},
                          Case{1, 16, 400}, Case{30, 26, 15000}, Case{5, 0, 0}, Case{5, 36, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.level << "/" << c.outfit);
        EXPECT_EQ(get_ak_cost(c.level, c.outfit), c.stars);
    }
    auto all30 = [](double outfit) {
        double sum = 0;
        for (int l = 1; l <= 30; ++l) sum += get_ak_cost(l, outfit);
        return sum;
    };
    // The levels 1 to 30 add up to 465, times 100 gives 46500 at factor 1, and five times that for
    // outfit 35.
    EXPECT_EQ(all30(1), 46500);
    EXPECT_EQ(all30(35), 232500);
}

TEST(AwakeningLooks, TheAwakenedPairIsLookedUpByFourDigitsAndClampedToTheOutfits) {
    art_load();
    const std::array<int, 2> seven = get_ak_spr(7);
    EXPECT_EQ(seven[0], sprite_of("ahead0007"));
    EXPECT_EQ(seven[1], sprite_of("abody0007"));
    EXPECT_EQ(get_ak_spr(23)[1], sprite_of("abody0023"));
    // An id below the range takes the first outfit's pair and one above it the last's, so the
    // result is always a real outfit's pair and not an error mark.
    EXPECT_EQ(get_ak_spr(0), get_ak_spr(1));
    EXPECT_EQ(get_ak_spr(36), get_ak_spr(35));
    // The equalities before this would also hold if both sides gave the same negative index, so
    // the index itself is checked once.
    EXPECT_GE(get_ak_spr(35)[0], 0);
}

TEST(AwakeningEconomy, FieldsPastTenCostTwoPerPoint) {
    struct Case {
        double p, cost;
    };
    // The first ten points cost 1 each and only those beyond cost 2: 11 points are 10 + 2 = 12,
    // and 20 are 10 + 20 = 30.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{10, 10}, Case{11, 12}, Case{20, 30}}) EXPECT_EQ(ak_field_cost(c.p), c.cost);
}

// Both helpers act on a started run: points() writes through run(), so start_duel has to come
// first.
class AwakeningRun : public RunTest {
protected:
    // Sets the run copy of an outfit's four fields.
    void points(double outfit, double head, double clothes, double awake = 0, double imprint = 0) {
        // The whole row is replaced, so fields left out of the call become 0 rather than keeping
        // their earlier points. The order matches the akf_ positions.
        run()->sys_awake_alv.set(static_cast<std::size_t>(outfit), GArray{head, clothes, awake, imprint});
    }
    // The bonuses are added onto these stats, so they are zeroed before each case; otherwise a
    // case would also read the gains of the ones before it.
    void clear(player& p) {
        for (GArray* a : {&p.p_asp, &p.p_gunlen, &p.p_pjump, &p.p_jumpnum, &p.p_patk})
            for (std::size_t k = 0; k < 7; ++k) a->set(k, 0);
        p.ako_8_ff1 = p.ako_8_ff2 = p.ako_8_ff3 = p.ako_9_lucky = p.ako_11_count = p.ako_11_buy = 0;
        p.ako_11_gold = p.ako_12_count = p.ako_13_score = p.ako_14_count1 = p.ako_14_count2 = 0;
        p.ako_14_count3 = p.finalatk_add = p.r_autoojj = p.r_jumpatk = 0;
    }
};

TEST_F(AwakeningRun, TheSaveIsReadIntoTheRunCopyAtRunStartAndNotAfter) {
    // The points are saved before start_duel because the run takes its copy there; the later write
    // of 9 shows that the copy is not refreshed.
    ak_save_points(6, akf_head, 3);
    ak_save_points(6, akf_imprint, 12);
    ak_save_points(35, akf_clothes, 20);
    start_duel(0);
    EXPECT_EQ(get_ak_data(0, 6, akf_head).num(), 3);
    EXPECT_EQ(get_ak_data(0, 6, akf_imprint).num(), 12);
    EXPECT_EQ(get_ak_data(0, 35, akf_clothes).num(), 20);
    EXPECT_EQ(get_ak_data(0, 6, 4).num(), 0);
    ak_save_points(6, akf_head, 9);
    EXPECT_EQ(get_ak_data(0, 6, akf_head).num(), 3) << "the run keeps its copy";
}

TEST_F(AwakeningRun, AContinuedRunKeepsItsOwnCopyOfThePointsAndItsAwakenings) {
    ak_save_points(11, akf_imprint, 5);
    start_duel(0);
    run()->ak_ok.set(11, 1);
    run()->ak_times = 1;
    save_now();
    // The save changes and the run's copy drifts; loading the run brings its own copy back.
    ak_save_points(11, akf_imprint, 9);
    // Three different numbers tell the sources apart: 5 in the stored run, 9 in the save and 1 in
    // the drifted copy. Only 5 proves that the stored run was read.
    points(11, 0, 0, 0, 1);
    run()->ak_ok.set(11, 0);
    load_now();
    g().step();
    EXPECT_EQ(get_ak_data(0, 11, akf_imprint).num(), 5);
    EXPECT_EQ(get_is_ak(11), 1);
    EXPECT_EQ(run()->ak_times, 1);
}

// Each case sets the points, applies the bonuses once and reads one stat. With mode 0 the head and
// clothes count separately; with mode 1 the set's rate applies to both fields added together, as
// in 10 x (4 + 6) = 100 for outfit 6.
TEST_F(AwakeningRun, PointsBecomeStatBonusesFlooredAndAppliedByOutfit) {
    start_duel(0);
    player& p = *hero();
    struct Case {
        double head, body, mode, once;
        double hp, cp;                      // head points of `head`, clothes points of `body`
        const char* what;
        double (*read)(const player&);
        double expect;
    };
    // These readers must stay without captures, since only then do they convert to the plain
    // function pointer in Case.
    auto asp = [](const player& h) { return h.p_asp.num(2); };
    auto orbs = [](const player& h) { return h.r_autoojj; };
    auto jumps = [](const player& h) { return h.p_jumpnum.num(2); };
    auto jump = [](const player& h) { return h.p_pjump.num(2); };
    auto dmg = [](const player& h) { return h.p_patk.num(2); };
    auto bought = [](const player& h) { return h.p_patk.num(4); };
    auto ff3 = [](const player& h) { return h.ako_8_ff3; };
    auto jatk = [](const player& h) { return h.r_jumpatk; };
    auto lucky = [](const player& h) { return h.ako_9_lucky; };
    auto gold = [](const player& h) { return h.ako_11_buy; };
    // Fractions are cut after multiplying: 0.5 x 3 = 1.5 gives one jump, and 0.1 x 9 = 0.9 gives
    // no orb. Reload is kept as a fraction, so 4 x 5 + 4 x 5 = 40 percent reads as 0.4.
    const Case cases[] = {
        {19, 0, 0, 0, 10, 0, "0.1 x 10 head points is the first orb", orbs, 1},
        {19, 0, 0, 0, 9, 0, "0.9 orbs are none", orbs, 0},
        {10, 0, 0, 0, 3, 0, "0.5 x 3 is one extra jump", jumps, 1},
        {13, 0, 0, 0, 3, 0, "head of 13: jump height 2 x 3", jump, 6},
        {3, 3, 0, 0, 5, 5, "head and clothes each 4 x 5 percent of reload", asp, 0.4},
        {9, 9, 0, 0, 0, 5, "clothes of 9 speed reload", asp, 0.2},
        {6, 6, 1, 0, 4, 6, "set of 6: 10 x 10 percent damage", dmg, 100},
        {5, 5, 1, 0, 1, 1, "set of 5: height damage 20 x 2", jatk, 40},
        {8, 8, 1, 0, 3, 7, "set of 8: two clones at 1 x 10 percent", ff3, 10},
        {9, 9, 1, 0, 2, 2, "set of 9: luck 1 x 4", lucky, 4},
        {11, 11, 0, 0, 0, 2, "clothes of 11: coins per treasure 20 x 2", gold, 40},
        {12, 0, 0, 1, 4, 0, "head of 12 pays attack once per change", bought, 20},
        {12, 0, 0, 0, 4, 0, "and nothing on a plain recompute", bought, 0},
        {0, 6, 0, 1, 0, 5, "no head piece: no bonus at all", dmg, 0},
        {16, 16, 0, 1, 10, 10, "outfits outside the table give nothing", dmg, 0},
        {6, 7, 1, 0, 5, 5, "a set bonus needs both pieces of one outfit", dmg, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear(p);
        // Rows filled by earlier cases are emptied first, row 0 included, because some cases wear
        // no head or body piece.
        for (int o = 0; o <= 35; ++o) points(o, 0, 0);
        points(c.head, c.hp, 0);
        // When both pieces are of one outfit, its row has to be written in one call: a second call
        // for the clothes would reset the head points to 0.
        if (c.body == c.head) points(c.head, c.hp, c.cp);
        else points(c.body, 0, c.cp);
        // The call takes once before mode, the reverse of their order in Case; swapping them would
        // turn set cases into one-time payments.
        set_ak_atr(p, c.head, c.body, c.once, c.mode);
        EXPECT_NEAR(c.read(p), c.expect, 1e-9);
    }
}

TEST_F(AwakeningRun, HpOnceAddsWithEveryEquipmentChangeButNotWithAPlainRecompute) {
    SC_INI_W("game_db", "canbe_use12", 0);   // points already placed act whatever the key says
    start_duel(0);
    player& p = *hero();
    p.head_id = 2;
    p.body_id = 0;
    points(2, 5, 0);
    const double before = get_v2s(2);
    // The second argument 0 stands for an equipment change and 1 for a plain recompute. Two
    // changes in a row, with the same piece on, must pay twice.
    s_set_atr(p, 0);
    s_set_atr(p, 0);
    const double after_two_changes = get_v2s(2);
    s_set_atr(p, 1);
    // Head piece of outfit 2: 2 x 5 = 10 per change, on top of the piece's own gain of 1.
    EXPECT_EQ(after_two_changes - before, 2 * (10 + 1));
    EXPECT_EQ(get_v2s(2), after_two_changes);
}

TEST_F(AwakeningRun, OrbPointsOfTheWornSetPutOrbsAroundTheHeroAtTheRecompute) {
    ak_save_points(19, akf_head, 20);
    ak_save_points(19, akf_clothes, 15);
    start_duel(0);
    player& p = *hero();
    p.head_id = p.body_id = 19;
    s_set_atr(p, 0);
    // Head 0.1 x 20 = 2, clothes 0.1 x 15 = 1.5 floored to 1, set 0.2 x 35 = 7.
    EXPECT_EQ(p.r_autoojj, 2 + 1 + 7);
    // The recompute only sets the number; the orbs are counted after the game has stepped.
    g().step(2);
    EXPECT_EQ(count_type(119), 10);
    // Taking the body off leaves only the head's two.
    p.body_id = 0;
    s_set_atr(p, 1);
    // The count is built afresh by each recompute, so it falls from 10 to 2 instead of growing by
    // 2.
    EXPECT_EQ(p.r_autoojj, 2);
}

TEST_F(AwakeningRun, AnAwakenedOutfitWearsItsAwakenedLookOnlyWhileAwakened) {
    start_duel(0);
    EXPECT_EQ(get_is_ak(7), 0);
    // Taken before the awakening flag is set, because the same call gives the awakened pair
    // afterwards.
    const eng::GArray plain = get_of_spr(7);
    run()->ak_ok.set(7, 1);
    EXPECT_EQ(get_is_ak(7), 1);
    const std::array<int, 2> awake = get_ak_spr(7);
    EXPECT_EQ(get_of_spr(7), (eng::GArray{awake[0], awake[1]}));
    EXPECT_EQ(get_of_spr(7, 0), plain) << "asked for the plain look";
    EXPECT_NE(plain, get_of_spr(7));
    EXPECT_EQ(get_is_ak(8), 0);
    EXPECT_EQ(get_is_ak(-3), 0);
    EXPECT_EQ(get_is_ak(99), 0);
}

TEST_F(AwakeningRun, BoughtPiecesOfOneAndTwoPayTheirAwakenedGainsLessEachTime) {
    start_duel(0);
    player& p = *hero();
    p.head_id = 1;
    p.body_id = 0;
    points(1, 4, 0);
    // Head of outfit 1: 15 x 4 = 60 at full factor, then halves: 30, 15, 7, 6 (a tenth at least).
    const double expected[] = {60, 30, 15, 7, 6, 6};
    // The order matters, as each purchase lowers the next one's factor: 60 / 8 = 7.5 is cut to 7,
    // then 60 / 16 = 3.75 falls below the tenth, so 6 is paid from there on.
    for (double gain : expected) {
        // Read again on each pass because the stat keeps the sum of all purchases so far.
        const double before = p.p_patk.num(4);
        s_of_byshop(p, 101);
        SCOPED_TRACE(gain);
        // The fixed part of the head piece adds 5.
        EXPECT_NEAR(p.p_patk.num(4) - before, gain + 5, 1e-9);
    }
}

// No run is started, so the lines can only come from the save: 15 x 3 = 45 for the head, 15 x 2 =
// 30 for the clothes, and 10 x (3 + 2) = 50 for the set's damage.
TEST_F(AwakeningRun, TheShopLinesReadTheSavedPointsWithTheirPrefix) {
    ak_save_points(6, akf_head, 3);
    ak_save_points(6, akf_clothes, 2);
    const auto lines = get_ako_info(6, "★");
    EXPECT_EQ(lines[0], "★伤害+45%");
    EXPECT_EQ(lines[1], "★伤害+30%");
    EXPECT_EQ(lines[2], "★攻击+50,伤害+50%");
    EXPECT_EQ(get_ako_info(19)[0], "自动子弹球+0");
}

TEST_F(AwakeningRun, SavedFieldsSitAtTheirPositionsAndOutfitZeroIsNeverWritten) {
    ak_save_level(7, 12);
    ak_save_points(7, akf_awake, 9);
    ak_save_points(35, akf_imprint, 20);
    ak_save_points(0, akf_head, 5);
    ak_save_level(0, 5);
    const std::string clv = SC_INI_STR_R("game_db", "awake_clv", "0");
    const std::string alv = SC_INI_STR_R("game_db", "awake_alv", "0");
    // There are 36 rows, 0 to 35, of three digits for the levels, and of four two-digit fields for
    // the points: 36 x 3 = 108 and 36 x 8 = 288. The sizes are asserted because substr throws when
    // it starts past the end.
    ASSERT_EQ(clv.size(), 108u);
    ASSERT_EQ(alv.size(), 288u);
    // Row 0 exists though it is never written, so an outfit's id is its row: outfit 7 starts at 7
    // x 3 = 21.
    EXPECT_EQ(clv.substr(21, 3), "012");
    EXPECT_EQ(alv.substr(7 * 8 + 4, 2), "09");
    EXPECT_EQ(alv.substr(35 * 8 + 6, 2), "20");
    EXPECT_EQ(clv.substr(0, 3), "000");
    EXPECT_EQ(alv.substr(0, 8), "00000000");
    EXPECT_EQ(ak_saved_level(7), 12);
    EXPECT_EQ(ak_saved_points(7, akf_awake), 9);
    // What is left is the level less the cost of the placed points; 9 points are within the first
    // ten and cost 1 each, leaving 3.
    EXPECT_EQ(ak_available(7), 12 - 9);
    // A key cut short by a damaged save is completed rather than losing the field.
    SC_INI_STR_W("game_db", "awake_alv", "0102");
    ak_save_points(20, akf_head, 4);
    const std::string mended = SC_INI_STR_R("game_db", "awake_alv", "0");
    EXPECT_EQ(mended.size(), 288u);
    // Outfit 20's row starts at 20 x 8 = 160, far past the four characters left, so the gap has to
    // be filled while those four stay as they were.
    EXPECT_EQ(mended.substr(0, 4), "0102");
    EXPECT_EQ(ak_saved_points(20, akf_head), 4);
}

// The key's value at the shop's opening: 1 shows the lines, 0 hides them.
class AwakeningShop : public ShopTest, public ::testing::WithParamInterface<double> {};

TEST_P(AwakeningShop, TheShopShowsTheWornOutfitsLinesOnlyWhileAwakeningIsOpen) {
    ak_save_points(6, akf_head, 3);
    ak_save_points(6, akf_clothes, 2);
    // The key is written before the shop is opened, since its value at the opening decides whether
    // the lines show.
    SC_INI_W("game_db", "canbe_use12", GetParam());
    into_walk();
    hero()->head_id = hero()->body_id = 6;
    sys_choose& shop = open(kShopPlain);
    shop.user_event(5);
    const bool shown = GetParam() > 0;
    // Slots 6, 7 and 8 hold the head, clothes and set lines; with the key at 0 they must be empty
    // although the points are saved and the set is worn.
    EXPECT_EQ(shop.text_ak.get(6).text(), shown ? "★伤害+45%" : "");
    EXPECT_EQ(shop.text_ak.get(7).text(), shown ? "★伤害+30%" : "");
    EXPECT_EQ(shop.text_ak.get(8).text(), shown ? "★攻击+50,伤害+50%" : "");
}

INSTANTIATE_TEST_SUITE_P(KeyOpenOrNot, AwakeningShop, ::testing::Values(1.0, 0.0));

}  // namespace
}  // namespace game::testing
