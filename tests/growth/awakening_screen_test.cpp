// The awakening screen opened from an outfit's detail card in the theatre: buying levels with
// stars, placing points and taking them back, the notices of every refusal, the information
// panel, and the save across a restart; a look at the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/ui_3dinfo.h"
#include "core/digit_string.h"
#include "core/message_box.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "effects/gain_fx.h"
#include "effects/ui_bg_star.h"
#include "engine/input/keys.h"
#include "engine/util/utf8.h"
#include "growth/awakening.h"
#include "growth/awakening_data.h"
#include "growth/o_symbol_text.h"
#include "growth/ui_awake.h"
#include "achievements/ui_flag.h"
#include "guide/obj_dialog.h"
#include "guide/obj_sp_dialog.h"
#include "tests/hub/theatre_fixture.h"

namespace game::testing {
namespace {

// Drives the theatre's awakening screen through real taps and compares what it shows with what the
// save holds. Most tests seed the save first, then let the open helper go through a detail card to
// the screen, because levels and points must be in place before the texts are built. Stars are
// tracked twice, in the save under d_star and in value slot 51, so tests that set a wallet write
// both. Loops that open several screens clear the old ones between rounds, since the screen is
// looked up as the first of its type.
class AwakeScreen : public TheatreTest {
protected:
    // The base set-up must come first, as it provides the game that enter uses. Each test
    // therefore starts in the theatre with a wallet of 1000 stars.
    void SetUp() override {
        TheatreTest::SetUp();
        ASSERT_NE(enter(1000), nullptr);
        SC_INI_W("game_db", "canbe_use12", 1);
    }
    // The outfit's detail card, then its awakening button, as a player opens the screen.
    ui_awake* open(double outfit) {
        ui_3dinfo* c = eng::instance_create<ui_3dinfo>(0, 0);
        c->type = outfit;
        // The card fades in, and its button is tapped once it is fully opaque.
        EXPECT_TRUE(g->step_until([&] { return c->image_alpha >= 1; }, 30));
        g->tap(c->btn_x.num(4), c->btn_y.num(4));
        ui_awake* s = g->first<ui_awake>();
        EXPECT_NE(s, nullptr);
        // A helper that returns a value cannot use the fatal ASSERT macros, so it reports the
        // failure and hands back null. Callers assert on the result before touching it.
        if (!s) return nullptr;
        // The lower depth lies in front, so the screen has to be below the card's depth to cover
        // it.
        EXPECT_LT(s->depth, c->depth);
        EXPECT_TRUE(g->step_until([&] { return s->image_alpha >= 1; }, 60));
        return s;
    }
    // Buttons by number: 0 closes, 1 to 4 place a point in head, clothes, awakening and imprint, 5
    // buys a level, 6 takes the points back and 7 toggles the information panel. The extra step
    // lets the tap's result settle before it is checked.
    void tap(const ui_awake& s, int k) {
        g->tap(s.btn_x.num(static_cast<std::size_t>(k)), s.btn_y.num(static_cast<std::size_t>(k)));
        g->step();
    }
    // The notice a refused tap opens, closed again so the next tap reaches the screen.
    std::string notice_after(const ui_awake& s, int k) {
        tap(s, k);
        // The text has to be copied before the boxes are closed. It is empty when the tap was
        // accepted and opened no notice.
        const std::string text = box_text();
        close_boxes();
        g->step(2);
        return text;
    }
    // Removes everything outright instead of waiting for fades, including the card's drifting
    // stars, so the next screen opened starts from a clear view.
    void close_all() {
        g->world().destroy_all<ui_awake>();
        g->world().destroy_all<ui_3dinfo>();
        g->world().destroy_all<ui_bg_star>();
        close_boxes();
        g->step(2);
    }
    // Writes how far an outfit's level cap is raised above 30, as two digits at position 2 *
    // outfit + 1. Outfit 26 raised by 1 gets "01" at position 53, for a cap of 31. The value must
    // stay within 0 to 99, or it would spill into the neighbouring outfit's digits.
    static void cap_raise(double outfit, double r) {
        const std::string key = SC_INI_STR_R("game_db", "awake_lv", "0");
        SC_INI_STR_W("game_db", "awake_lv", set_str_i(key, std::string(r < 10 ? "0" : "") + std::to_string(int(r)), 2 * outfit + 1));
    }
    static double stars() { return SC_INI_R("game_db", "d_star", 0); }
};

TEST_F(AwakeScreen, LevelsBoughtAndPointsPlacedAreSavedAndSurviveARestart) {
    ui_awake* s = open(7);   // grade B: level L costs L x 200
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->ak_p, 0);
    EXPECT_EQ(s->lv_cost, 200);
    tap(*s, 5);
    tap(*s, 5);
    EXPECT_EQ(ak_saved_level(7), 2);
    // Level 1 costs 200 and level 2 costs 400, which leaves 400 in the save and in slot 51 alike.
    // The third level at 600 is then out of reach, which the refusal further down relies on.
    EXPECT_EQ(stars(), 1000 - 200 - 400);
    EXPECT_EQ(get_v2s(51), 400);
    EXPECT_EQ(s->awake_clv, 2);
    EXPECT_EQ(s->ak_p, 2);
    EXPECT_EQ(s->lv_cost, 600);

    tap(*s, 1);   // head
    tap(*s, 4);   // imprint
    EXPECT_EQ(ak_saved_points(7, akf_head), 1);
    EXPECT_EQ(ak_saved_points(7, akf_imprint), 1);
    EXPECT_EQ(s->ak_p, 0);
    EXPECT_EQ(get_v2s(kAwakePointSlot), 0);
    // Entry 3 is the head line and entry 10 the imprint line. One head point is worth 3 here, and
    // the number is wrapped in the colour of the outfit's grade.
    EXPECT_EQ(s->ak_str.get(3).text(), "每次换装/枪生命+[$=cc(3)]3[$=/]");
    EXPECT_EQ(s->ak_str.get(10).text(), "击败头目能量:[$=cc(3)]0.50");
    EXPECT_EQ(g->count_plays("snd_awake_buy"), 2);
    EXPECT_EQ(g->count_plays("snd_awake_ok"), 2);
    EXPECT_EQ(notice_after(*s, 3), "觉醒点数不足");
    EXPECT_EQ(g->count_plays("snd_awake_ok"), 2) << "a refused point confirms nothing";
    EXPECT_EQ(notice_after(*s, 5), "星星不足~");
    EXPECT_EQ(ak_saved_level(7), 2) << "no level without the full price";
    EXPECT_EQ(stars(), 400);

    relaunch();
    // The wallet is read from the save before entering, so the 400 stars left carry over instead
    // of being reset to 1000. The old screen pointer is dead after the relaunch and is fetched
    // anew.
    ASSERT_NE(enter(stars()), nullptr);
    SC_INI_W("game_db", "canbe_use12", 1);
    EXPECT_EQ(ak_saved_level(7), 2);
    s = open(7);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->awake_clv, 2);
    EXPECT_EQ(s->awake_alv, (eng::GArray{1, 0, 0, 1}));
    EXPECT_EQ(s->ak_p, 0);
    EXPECT_EQ(s->ak_str.get(0).text(), "[魔法少女]");
    EXPECT_EQ(s->ak_str.get(1).text(), "NO.7");
}

TEST_F(AwakeScreen, EveryRefusalShowsItsNoticeAndChangesNothing) {
    struct Case {
        const char* what;
        double outfit, level, cap, head, wallet;
        int button;
        const char* notice;   // "" none
        double head_after, level_after, points_after;
    };
    // Points left are the level minus what the fields cost: 1 each up to ten, 2 each from the
    // eleventh. At level 11 with 10 in head 1 is left, too few for the next; at level 12 the 2
    // left pay for it and 0 remain. The level cap is 30 plus the cap column, so 90 gives 120,
    // where the notice changes.
    const Case cases[] = {
        {"the eleventh point costs two", 3, 11, 0, 10, 1000, 1, "觉醒点数不足\n10级之后每次消耗2点", 10, 11, 1},
        {"with two it is placed", 3, 12, 0, 10, 1000, 1, "", 11, 12, 0},
        {"no points at all", 3, 4, 0, 4, 1000, 2, "觉醒点数不足", 4, 4, 0},
        {"the cap of 30", 26, 30, 0, 0, 1e6, 5, "已经到达当前觉醒等级上限\n需要突破觉醒等级\n使用星月去抽取觉醒上限吧", 0, 30, 30},
        {"the top cap", 26, 120, 90, 0, 1e6, 5, "该觉醒已经登峰造极!", 0, 120, 120},
        {"a raised cap lets the level past 30", 26, 30, 1, 0, 1e6, 5, "", 0, 31, 31},
        {"too few stars", 26, 0, 0, 0, 499, 5, "星星不足~", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The save carries over from case to case, so each one rewrites its level, head points,
        // cap and wallet. The other three fields stay at zero because no case succeeds in placing
        // a point there.
        ak_save_level(c.outfit, c.level);
        ak_save_points(c.outfit, akf_head, c.head);
        cap_raise(c.outfit, c.cap);
        SC_INI_W("game_db", "d_star", c.wallet);
        set_v2s(51, c.wallet);
        ui_awake* s = open(c.outfit);
        ASSERT_NE(s, nullptr);
        // Read before the tap, because a purchase moves lv_cost on to the following level's price.
        const double price = s->lv_cost;
        EXPECT_EQ(price, get_ak_cost(c.level + 1, c.outfit)) << "the price shown is the next level's";
        EXPECT_EQ(notice_after(*s, c.button), c.notice);
        EXPECT_EQ(ak_saved_points(c.outfit, akf_head), c.head_after);
        EXPECT_EQ(ak_saved_level(c.outfit), c.level_after);
        EXPECT_EQ(s->ak_p, c.points_after);
        // The price leaves the wallet when the level has risen; a refusal or a placed point costs
        // no stars.
        EXPECT_EQ(stars(), c.wallet - (c.level_after > c.level ? price : 0));
        if (c.head_after > c.head) {
            // The confirmation rises in pitch from the tenth point of a field on.
            const auto plays = g->audio().plays_of("snd_awake_ok");
            ASSERT_FALSE(plays.empty());
            double pitch = 1;
            // Pitch is set by a separate call on the voice, so the last one for the newest play
            // counts. Without such a call the value stays 1 and the check fails.
            for (const eng::AudioCall& a : g->audio().calls())
                if (a.kind == eng::AudioCall::Kind::pitch && a.voice == plays.back().voice) pitch = a.pitch;
            EXPECT_GT(pitch, 1);
        }
        close_all();
    }
}

TEST_F(AwakeScreen, TakingPointsBackAsksFirstAndCancelKeepsThem) {
    ak_save_level(12, 14);
    ak_save_points(12, akf_head, 11);
    ak_save_points(12, akf_awake, 1);
    ui_awake* s = open(12);
    ASSERT_NE(s, nullptr);
    // Eleven head points cost 10 + 2 = 12 and the awakening point costs 1, so 1 of the 14 is left.
    // Taking them back must return the full 14, the doubled price included.
    EXPECT_EQ(s->ak_p, 14 - 12 - 1);
    tap(*s, 6);
    ASSERT_EQ(box_text(), "是想要重置当前加点?\n重置完全无消耗~");
    answer(newest_box(), 1);   // Cancel
    EXPECT_EQ(ak_saved_points(12, akf_head), 11);
    EXPECT_EQ(s->ak_p, 1);
    tap(*s, 6);
    answer(newest_box(), 0);   // OK
    for (int k = 0; k < 4; ++k) EXPECT_EQ(ak_saved_points(12, k), 0);
    EXPECT_EQ(s->ak_p, 14);
    EXPECT_EQ(s->call_id, -1);
    EXPECT_EQ(s->ak_str.get(3).text().find("[$=cc(4)]0[$=/]") != std::string::npos, true) << s->ak_str.get(3).text();
}

TEST_F(AwakeScreen, BuyingALevelRaisesThePointsAtOnceWithoutRebuildingTheTexts) {
    ui_awake* s = open(1);
    ASSERT_NE(s, nullptr);
    // A marker in the head line: a rebuild of the texts would overwrite it, so finding it
    // unchanged after the purchase proves there was none.
    s->ak_str.set(3, std::string("kept"));
    tap(*s, 5);
    EXPECT_EQ(s->ak_p, 1);
    EXPECT_EQ(s->awake_clv, 1);
    EXPECT_EQ(s->ak_str.get(3).text(), "kept");
    EXPECT_EQ(g->count<ef_cost>(), 1) << "the paid stars fly to the points";
}

TEST_F(AwakeScreen, TheInformationPanelHoldsTheOtherButtonsButNotTheBackKey) {
    ui_awake* s = open(16);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->ak_str.get(11).text(), "身处于太空场景直接觉醒");
    EXPECT_FALSE(s->ak_str_ex.empty()) << "a long skill line is shown in two halves";
    tap(*s, 7);
    EXPECT_EQ(s->show_more, 1);
    tap(*s, 0);
    tap(*s, 5);
    g->step(10);
    EXPECT_EQ(s->pp, 0) << "close is covered by the panel";
    EXPECT_EQ(ak_saved_level(16), 0);
    g->tap_key(eng::keys::back);
    EXPECT_EQ(s->pp, 9);
    EXPECT_EQ(box_text(), "") << "the theatre leaves the key to the screen";
    EXPECT_TRUE(g->step_until([&] { return !g->exists<ui_awake>(); }, 60));
    // One press of the back key closes a single layer; a card that had also taken it would have
    // left pp 0.
    EXPECT_EQ(g->first<ui_3dinfo>()->pp, 0) << "and the card under it stays";
}

TEST_F(AwakeScreen, TheNotesOfEveryOutfitFitTheInformationPanel) {
    // Dialogue text still on screen could match a fragment of the notes and widen the measured
    // span.
    g->world().destroy_all<obj_sp_dialog>();
    g->world().destroy_all<obj_dialog>();
    double widest_seen = 0;
    for (double o = 1; o <= 35; ++o) {
        SCOPED_TRACE(o);
        close_all();
        ui_awake* s = open(o);
        ASSERT_NE(s, nullptr);
        tap(*s, 7);
        g->step(90);
        // The notes' pieces as drawn: every text call whose text is part of the notes.
        std::string notes = s->ak_str.get(12).text();
        std::replace(notes.begin(), notes.end(), '#', '\n');
        double left = 1e9, right = -1e9;
        for (const eng::DrawCall& c : g->drawn()) {
            if (c.kind != eng::DrawKind::text || c.text.empty() || c.text == "\n") continue;
            // Short pieces such as a digit can match the notes by chance, so text drawn above the
            // screen's own y is left out.
            if (notes.find(c.text) == std::string::npos || c.y < g->first<ui_awake>()->y) continue;
            // Widths are measured in the current font, so the font of the draw call is set first.
            // A piece with several lines counts as wide as its widest line.
            eng::draw_set_font(c.font);
            double w = 0;
            for (const std::string& line : eng::string_split(c.text, "\n")) w = std::max(w, eng::string_width(line));
            w *= c.xscale;
            // Turns the anchor into a left edge: a centred piece 200 wide at x 360 spans 260 to
            // 460.
            const double x0 = c.halign == eng::HAlign::centre ? c.x - w / 2 : c.halign == eng::HAlign::right ? c.x - w : c.x;
            left = std::min(left, x0);
            right = std::max(right, x0 + w);
        }
        // With no piece matched, left and right keep their crossed starting values.
        if (right < left) continue;   // an outfit without notes
        // Scales the span from view units to the 720 wide design, so 350 in a view 360 wide counts
        // as 700.
        const double design = (right - left) / eng::view_get().w * 720;
        widest_seen = std::max(widest_seen, design);
        EXPECT_LE(design, 701) << notes;
    }
    // Guards the loop itself: if the matching found nothing, every outfit would be skipped and the
    // width limit would pass untested.
    EXPECT_GT(widest_seen, 600) << "some outfit's notes fill the panel";
}

TEST_F(AwakeScreen, TheCardsDriftingStarsRestWhileTheScreenCoversThemAndTheCardWaits) {
    ui_3dinfo* c = eng::instance_create<ui_3dinfo>(0, 0);
    c->type = 20;
    ASSERT_TRUE(g->step_until([&] { return c->image_alpha >= 1; }, 30));
    const int stars_before = g->count<ui_bg_star>();
    // Without stars to begin with, the later count of zero would prove nothing.
    ASSERT_GT(stars_before, 0);
    g->tap(c->btn_x.num(4), c->btn_y.num(4));
    ui_awake* s = g->first<ui_awake>();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(g->step_until([&] { return s->de_bgstar == 1; }, 60));
    EXPECT_EQ(g->count<ui_bg_star>(), 0);
    // The same spot opened the screen a moment ago, so a card still listening would create a
    // second one.
    g->tap(c->btn_x.num(4), c->btn_y.num(4));
    EXPECT_EQ(g->count<ui_awake>(), 1) << "the card ignores taps under the screen";
    tap(*s, 0);
    ASSERT_TRUE(g->step_until([&] { return !g->exists<ui_awake>(); }, 60));
    EXPECT_EQ(g->count<ui_bg_star>(), stars_before);
    EXPECT_EQ(c->pp, 0);
}

TEST_F(AwakeScreen, WrappedBonusLinesKeepEveryCharacterAndColourOnlyTheirNumbers) {
    struct Case {
        double outfit, head, clothes;
    };
    for (const Case& c : {Case{28, 3, 7}, Case{29, 12, 5}, Case{26, 1, 20}, Case{11, 7, 9}, Case{25, 2, 2}}) {
        SCOPED_TRACE(c.outfit);
        ak_save_level(c.outfit, 30);
        ak_save_points(c.outfit, akf_head, c.head);
        ak_save_points(c.outfit, akf_clothes, c.clothes);
        ui_awake_open(c.outfit, -20000);
        // The step comes before the texts are read. Opening directly, without a card, is enough
        // here because the lines alone are checked.
        g->step();
        const ui_awake* s = g->first<ui_awake>();
        const std::string tag = "[$=cc(" + std::to_string(ak_grade(c.outfit) + 2) + ")]";
        for (int k : {0, 1}) {
            const std::string shown = s->ak_str.get(3 + k).text();
            const double points = k == 0 ? c.head : c.clothes;
            const std::string n = ak_num(ak_text_get(0, c.outfit, k).num() * points);
            std::string plain = eng::string_replace_all(eng::string_replace_all(shown, tag, ""), "[$=/]", "");
            // Removing the colour tags and the inserted # breaks must give back the filled
            // template exactly. The expected side keeps its own #, so an outfit whose template
            // contains one would not pass here.
            EXPECT_EQ(eng::string_replace_all(plain, "#", ""), ak_fill(ak_text_get(1, c.outfit, k).text(), ak_text_get(0, c.outfit, k), points));
            // The number is points times the value per point, and it must stand whole inside its
            // tags, not split by a line break.
            EXPECT_NE(shown.find(tag + n + "[$=/]"), std::string::npos) << shown;
        }
        close_all();
    }
}

TEST_F(AwakeScreen, TheImprintTreasuresCardOpensTheScreenForTheOutfitPickedFromItsList) {
    ui_3dinfo* c = eng::instance_create<ui_3dinfo>(0, 0);
    c->type = 63;
    c->isitem = 1;
    ASSERT_TRUE(g->step_until([&] { return c->image_alpha >= 1; }, 30));
    // On this treasure's card the button opens a list of outfits first, not the awakening screen.
    g->tap(c->btn_x.num(4), c->btn_y.num(4));
    ui_flag* f = g->first<ui_flag>();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(g->step_until([&] { return f->image_alpha >= 1; }, 60));
    g->step(12);
    // The outfit in slot 3 is noted before the tap, while the list is still there. Outfit numbers
    // start at 1, so a smaller value would mean there is nothing to pick.
    const double picked = f->item.get(3).num();
    ASSERT_GE(picked, 1);
    g->tap(ui_flag::slot_x(3), ui_flag::slot_y(3));
    ASSERT_TRUE(g->step_until([&] { return g->exists<ui_awake>(); }, 120));
    g->step();
    EXPECT_EQ(g->first<ui_awake>()->type, picked);
    EXPECT_EQ(g->first<ui_awake>()->ak_str.get(0).text(), "[" + ak_text_get(2, picked, 0).text() + "]");
    EXPECT_TRUE(g->step_until([&] { return g->count<o_symbol_text>() == 0 && g->first<ui_awake>()->image_alpha >= 1; }, 60))
        << "no imprint lines in the theatre";
}

TEST_F(AwakeScreen, AnOutfitOutsideTheRangeIsShownAsTheNearestOne) {
    // Outfits run from 1 to 35: 0 and -5 are raised to 1, and 99 is lowered to 35.
    for (auto [asked, shown] : {std::pair{0.0, 1.0}, {-5.0, 1.0}, {99.0, 35.0}}) {
        ui_awake_open(asked, -20000);
        g->step();
        EXPECT_EQ(g->first<ui_awake>()->type, shown);
        EXPECT_EQ(g->first<ui_awake>()->ak_str.get(1).text(), "NO." + std::to_string(int(shown)));
        close_all();
    }
}

TEST_F(AwakeScreen, ALookAtTheScreenWithPointsPlacedAndWithItsInformationPanel) {
    g->world().destroy_all<obj_sp_dialog>();
    g->world().destroy_all<obj_dialog>();
    ak_save_level(29, 30);
    // These cost 14 + 3 + 8 + 4 = 29 of the 30 points, so the picture shows one left and a head
    // field past ten.
    for (auto [field, p] : {std::pair{0, 12}, {1, 3}, {2, 8}, {3, 4}}) ak_save_points(29, field, p);
    ui_awake* s = open(29);
    ASSERT_NE(s, nullptr);
    g->step(60);
    const eng::Image img = shot("awakening_screen.png");
    // The frame covers the theatre: the middle of the screen is the panel's dark ink.
    if (img.w == 720) {
        const auto px = img.at(360, 900);
        // The three channels must average below 120 of 255. The check is tied to a 720 wide frame
        // because the pixel is picked in that size.
        EXPECT_LT(int(px.r) + px.g + px.b, 3 * 120);
    }
    tap(*s, 7);
    g->step(60);
    shot("awakening_screen_info.png");
    // The outfits with the longest lines, each with a field past ten.
    for (double o : {9.0, 16.0, 34.0}) {
        close_all();
        ak_save_level(o, 30);
        ak_save_points(o, akf_clothes, 14);
        ak_save_points(o, akf_awake, 5);
        s = open(o);
        ASSERT_NE(s, nullptr);
        g->step(60);
        shot("awakening_screen_" + std::to_string(int(o)) + ".png");
    }
}

}  // namespace
}  // namespace game::testing
