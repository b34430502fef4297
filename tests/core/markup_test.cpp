// The markup renderer: what each segment is drawn with, the plain text and the measured size.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "core/markup.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/headless.h"
#include "engine/gfx/sprite.h"
#include "engine/util/utf8.h"

namespace game {
namespace {

using eng::DrawCall;
using eng::DrawKind;

int test_font() {
    // The static keeps the font id for the whole run, so the file is loaded on the first call
    // only. A negative id makes SetUp fail before a test body runs.
    static int f = eng::font_add(STAIRDUEL_DATA_DIR "/ch.ttf", 24, false, 32, 127);
    return f;
}

// Draws through a recording renderer, so a test can ask which calls were made instead of looking
// at pixels. GoogleTest builds a new fixture for each test, so recorded calls never leak from one
// test to the next; loops inside a test clear them by hand.
class Markup : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GE(test_font(), 0);
        eng::set_renderer(&rec);
        eng::draw_frame_begin();
        eng::draw_set_font(test_font());
        // Colour, alpha and alignment belong to the drawing module and outlive a test, so each
        // test starts by putting them back to known values.
        eng::draw_set_colour(eng::c_white);
        eng::draw_set_alpha(1);
        eng::draw_set_halign(eng::HAlign::left);
        eng::draw_set_valign(eng::VAlign::top);
    }
    void TearDown() override {
        eng::draw_frame_end();
        // The recorder dies with the fixture, so the renderer pointer must not be left aimed at
        // it.
        eng::set_renderer(nullptr);
    }
    // Returns copies in drawing order, which stay good after clear_calls.
    std::vector<DrawCall> of(DrawKind k) const {
        std::vector<DrawCall> out;
        for (const DrawCall& c : rec.calls())
            if (c.kind == k) out.push_back(c);
        return out;
    }
    std::vector<DrawCall> texts() const { return of(DrawKind::text); }
    // Finds the first text call whose whole string equals s, so a segment must be named exactly as
    // it is drawn. The result points into the recorder's list and holds only until more is drawn
    // or the list is cleared; it is null when nothing matches.
    const DrawCall* text_call(const std::string& s) const {
        for (const DrawCall& c : rec.calls())
            if (c.kind == DrawKind::text && c.text == s) return &c;
        return nullptr;
    }
    // The width at scale 1 in the font that is set, which is why the expected positions multiply
    // it by the scale themselves.
    double w(const std::string& s) const { return eng::string_width(s); }

    eng::HeadlessRenderer rec;
};

TEST_F(Markup, ASettingNameInBlueThenTheRestInWhiteAndThePlainTextLosesOnlyItsTags) {
    eng::draw_set_colour(eng::c_black);   // "/" goes back to the base colour, not to this
    MarkupResult r = draw_text_custom(10, 20, "[$=cc(2)][设置-系统-动态UI][$=/]开启后,倾斜手机变换角度", 1, 1);
    EXPECT_EQ(r.plain, "[设置-系统-动态UI]开启后,倾斜手机变换角度");
    const DrawCall* name = text_call("[设置-系统-动态UI]");
    const DrawCall* rest = text_call("开启后,倾斜手机变换角度");
    ASSERT_TRUE(name && rest);
    // The same number as entry 2 in the Palette test below.
    EXPECT_EQ(name->colour, 16230195);
    EXPECT_EQ(rest->colour, 0xFFFFFF);
    EXPECT_NEAR(rest->x, name->x + w("[设置-系统-动态UI]"), 0.01);
    // Tags take no room: the width is the sum of the two visible parts.
    EXPECT_NEAR(r.width, w("[设置-系统-动态UI]") + w("开启后,倾斜手机变换角度"), 0.01);
    EXPECT_EQ(eng::draw_get_colour(), eng::c_black);   // the caller's colour is back
}

TEST_F(Markup, PlainTextTakesTheCallersColourUnlessABaseColourIsGiven) {
    struct Case {
        int base;
        int expect;
    };
    // A white base counts as no base for text before any tag, so the caller's black shows. The
    // test above has the other side of this: after a "/" tag the same white base does give white.
    for (Case c : {Case{0xFFFFFF, eng::c_black}, Case{255, 255}}) {
        rec.clear_calls();
        eng::draw_set_colour(eng::c_black);
        draw_text_custom(0, 0, "abc", 1, 1, c.base);
        ASSERT_NE(text_call("abc"), nullptr);
        EXPECT_EQ(text_call("abc")->colour, c.expect) << "base " << c.base;
    }
}

TEST_F(Markup, AScaledNameMovesThePenByItsDoubledWidthAndTheRestIsAtTheCallScale) {
    MarkupResult r = draw_text_custom(100, 50, "[$=scale(2,2)]连续开火[$=/]每秒三发", 0.5, 1);
    const DrawCall* name = text_call("连续开火");
    const DrawCall* rest = text_call("每秒三发");
    ASSERT_TRUE(name && rest);
    // The segment's scale multiplies the call's: 2 times 0.5 draws the name at 1.0, while the rest
    // stays at 0.5.
    EXPECT_DOUBLE_EQ(name->xscale, 1.0);
    EXPECT_DOUBLE_EQ(rest->xscale, 0.5);
    EXPECT_EQ(name->colour, 0xFFFFFF);
    EXPECT_NEAR(rest->x - name->x, w("连续开火") * 2 * 0.5, 0.01);
    EXPECT_NEAR(r.width, (w("连续开火") * 2 + w("每秒三发")) * 0.5, 0.01);
    EXPECT_EQ(r.plain, "连续开火每秒三发");
}

TEST_F(Markup, ALineBreakAtSeparation40PutsTheSecondLine40Lower) {
    MarkupResult two = draw_text_custom(0, 0, "甲#乙", 1, 1, 0xFFFFFF, 40);
    // Measuring one line and taking it off the height of two leaves just the separation, whatever
    // the font's own line height is.
    MarkupResult one = measure_text_custom("甲", 1, 0xFFFFFF, 40);
    EXPECT_EQ(two.plain, "甲#乙");
    const DrawCall* a = text_call("甲");
    const DrawCall* b = text_call("乙");
    ASSERT_TRUE(a && b);
    EXPECT_DOUBLE_EQ(b->y - a->y, 40);
    EXPECT_DOUBLE_EQ(b->x, a->x);
    EXPECT_DOUBLE_EQ(two.height - one.height, 40);
    // At scale 0.5 the lines close up with it.
    EXPECT_DOUBLE_EQ(measure_text_custom("甲#乙", 0.5, 0xFFFFFF, 40).height - measure_text_custom("甲", 0.5, 0xFFFFFF, 40).height,
                     20);
}

TEST_F(Markup, AnEmptyColourSegmentColoursTheScaledTextAfterIt) {
    // The first tag has no text of its own. Its colour still reaches the number because the scale
    // tag sets none. "[20]" is drawn as it stands, since only "[$=" opens a tag.
    draw_text_custom(0, 0, "[$=rgb(51, 167, 247)][$=scale(1.3,1.3)][20][$=/]", 1, 1);
    const DrawCall* n = text_call("[20]");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->colour, eng::make_colour_rgb(51, 167, 247));
    EXPECT_DOUBLE_EQ(n->xscale, 1.3);
}

TEST_F(Markup, EachCommandSetsTheColourOfItsSegment) {
    struct Case {
        const char* cmd;
        int colour;
    };
    // A base unlike white, black and the segment colours, so that falling back to it can't be
    // mistaken for another result.
    const int base = 0x123456;
    const Case cases[] = {
        {"cc(5)", 5922815},
        {"cc(0)", 0xFFFFFF},
        {"rgb(1,2,3)", eng::make_colour_rgb(1, 2, 3)},
        {"make_color_rgb(200, 100, 50)", eng::make_colour_rgb(200, 100, 50)},
        {"hsv(0,255,255)", eng::make_colour_hsv(0, 255, 255)},
        {"make_color_hsv(85,255,255)", eng::make_colour_hsv(85, 255, 255)},
        {"merge_color(0,16777215,0.5)", eng::merge_colour(0, 0xFFFFFF, 0.5)},
        {"255", base},                 // a bare colour gives way to a base colour
        {"/", base},
        {"no_such_thing(1)", base},
        {"scale(2,2)", 0xFF00FF},      // sets no colour: the last one stays
    };
    for (const Case& c : cases) {
        rec.clear_calls();
        // The first segment sets 0xFF00FF, so the second shows whether its command replaced that
        // colour, reset it to the base or left it alone.
        std::string text = std::string("[$=rgb(255,0,255)]前[$=") + c.cmd + "]后";
        draw_text_custom(0, 0, text, 1, 1, base);
        ASSERT_NE(text_call("后"), nullptr) << c.cmd;
        EXPECT_EQ(text_call("后")->colour, c.colour) << c.cmd;
    }
    rec.clear_calls();
    // Without a base colour the bare number is used, the opposite of its row in the table.
    draw_text_custom(0, 0, "[$=255]红", 1, 1);
    EXPECT_EQ(text_call("红")->colour, 255);
}

// Arguments far outside any colour, as a damaged or hostile name may carry, still give one.
TEST_F(Markup, ColourArgumentsOutOfEveryRangeStillGiveAColour) {
    struct Case {
        const char* cmd;
        int colour;
    };
    // In C++ converting a double that is out of range to an integer is undefined, so the numbers
    // have to be clamped first. 65281e18 is above LLONG_MAX, whose low 24 bits are all set, which
    // gives white; LLONG_MIN has them all clear and gives black. A merge by 0 keeps its first
    // colour, so that row is white too.
    const Case cases[] = {
        {"rgb(1e300,nan,-1e300)", eng::make_colour_rgb(INT_MAX, -1, INT_MIN)},   // nan reads as none
        {"rgb(2,3,4)", eng::make_colour_rgb(2, 3, 4)},
        {"65281e18", static_cast<int>(LLONG_MAX & 0xFFFFFF)},
        {"-65281e18", static_cast<int>(LLONG_MIN & 0xFFFFFF)},
        {"merge_color(1e300,-1e300,0)", static_cast<int>(LLONG_MAX & 0xFFFFFF)},
        {"mark(1e300,1)", eng::c_white},
    };
    for (const Case& c : cases) {
        rec.clear_calls();
        draw_text_custom(0, 0, std::string("[$=") + c.cmd + "]字", 1, 1);
        ASSERT_NE(text_call("字"), nullptr) << c.cmd;
        EXPECT_EQ(text_call("字")->colour, c.colour) << c.cmd;
    }
}

TEST_F(Markup, AlphaCommandScalesTheCallAlphaUntilAReset) {
    draw_text_custom(0, 0, "甲[$=a(0.5)]乙[$=cc(3)]丙[$=/]丁", 1, 0.8);
    EXPECT_DOUBLE_EQ(text_call("甲")->alpha, 0.8);
    // 0.8 times 0.5 is 0.4. The colour tag that follows leaves the alpha in force, and only "/"
    // ends it.
    EXPECT_DOUBLE_EQ(text_call("乙")->alpha, 0.4);
    EXPECT_DOUBLE_EQ(text_call("丙")->alpha, 0.4);
    EXPECT_DOUBLE_EQ(text_call("丁")->alpha, 0.8);
    EXPECT_DOUBLE_EQ(eng::draw_get_alpha(), 1);
}

TEST_F(Markup, PositionAndAngleMoveOnlyTheirSegment) {
    draw_text_custom(0, 0, "[$=pos(5,-7)]甲[$=angle(90)]乙[$=/]丙", 1, 1);
    const DrawCall* a = text_call("甲");
    const DrawCall* b = text_call("乙");
    const DrawCall* c = text_call("丙");
    ASSERT_TRUE(a && b && c);
    EXPECT_DOUBLE_EQ(a->x, 5);
    EXPECT_DOUBLE_EQ(a->y, -7);
    EXPECT_DOUBLE_EQ(b->rotation, 90);
    EXPECT_DOUBLE_EQ(c->rotation, 0);
    // The pen ignored the offset; the turned segment kept its place in the line.
    EXPECT_NEAR(c->x, w("甲") + w("乙"), 0.01);
    EXPECT_DOUBLE_EQ(c->y, 0);
    // Turned a quarter about its centre, the anchor (top-left) goes to the bottom-left.
    double bw = w("乙"), bh = eng::string_height("乙");
    EXPECT_NEAR(b->x, w("甲") + bw / 2 - bh / 2, 0.01);
    EXPECT_NEAR(b->y, bh / 2 + bw / 2, 0.01);
}

TEST_F(Markup, AHighlightCoversItsSegmentAfterItAndAnUnderlineGoesBelowItBefore) {
    draw_text_custom(0, 0, "甲[$=mark(255,0.5)]乙乙[$=u(3,2,65280,1)]丙", 1, 0.8);
    std::vector<DrawCall> rects = of(DrawKind::rectangle);
    std::vector<DrawCall> lines = of(DrawKind::line);
    ASSERT_EQ(rects.size(), 1u);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(rects[0].colour, 255);
    // The mark's own alpha of 0.5 is multiplied by the call's 0.8.
    EXPECT_DOUBLE_EQ(rects[0].alpha, 0.4);
    EXPECT_NEAR(rects[0].x, w("甲"), 0.01);
    EXPECT_NEAR(rects[0].x2, w("甲") + w("乙乙"), 0.01);
    EXPECT_NEAR(lines[0].y, eng::string_height("丙") + 3, 0.01);
    EXPECT_NEAR(lines[0].x, w("甲") + w("乙乙"), 0.01);
    EXPECT_NEAR(lines[0].x2, w("甲") + w("乙乙") + w("丙"), 0.01);
    // Order: the highlight after its text, the underline before its text.
    auto index = [&](auto pred) {
        // Gives the position of the first matching call in the drawing order, so that two calls
        // can be compared by which came earlier.
        const auto& cs = rec.calls();
        return std::find_if(cs.begin(), cs.end(), pred) - cs.begin();
    };
    auto is_text = [](const std::string& s) { return [s](const DrawCall& c) { return c.kind == DrawKind::text && c.text == s; }; };
    EXPECT_LT(index(is_text("乙乙")), index([](const DrawCall& c) { return c.kind == DrawKind::rectangle; }));
    EXPECT_LT(index([](const DrawCall& c) { return c.kind == DrawKind::line; }), index(is_text("丙")));
}

TEST_F(Markup, ASecretSegmentShowsCharactersOfItsSetButKeepsItsTextInThePlainText) {
    MarkupResult r = draw_text_custom(0, 0, "[$=secret(#@!)]密码文字[$=/]完", 1, 1);
    EXPECT_EQ(r.plain, "密码文字完");
    EXPECT_EQ(text_call("密码文字"), nullptr);
    int hidden = 0;
    for (const DrawCall& c : texts()) {
        if (c.text == "完") continue;
        ++hidden;
        // Which character of the set is shown is left open; the test only asks that each one drawn
        // comes from it.
        EXPECT_TRUE(c.text == "#" || c.text == "@" || c.text == "!") << c.text;
    }
    // Four hidden characters make four text calls of one character each, which is why the whole
    // word is never found as a call.
    EXPECT_EQ(hidden, 4);
    EXPECT_NEAR(text_call("完")->x, 4 * w("A"), 0.01);
}

TEST_F(Markup, AnImageStandsAtThePenAndTheTextFollowsIt) {
    // Registers a blank 30 by 60 sprite under the name the markup uses, so that the img tags below
    // can find it.
    eng::SpriteInfo info;
    info.name = "markup_icon";
    info.width = 30;
    info.height = 60;
    eng::sprites().add(info, {eng::Image(30, 60)});
    MarkupResult r = draw_text_custom(0, 0, "甲[$=img(markup_icon,0)]乙#丙", 1, 1);
    std::vector<DrawCall> sprs = of(DrawKind::sprite);
    ASSERT_EQ(sprs.size(), 1u);
    EXPECT_NEAR(sprs[0].x, w("甲"), 0.01);
    EXPECT_NEAR(text_call("乙")->x, w("甲") + 30, 0.01);
    // The tall image makes its line as tall as itself plus 4.
    EXPECT_NEAR(text_call("丙")->y, 64, 0.01);
    EXPECT_NEAR(r.width, w("甲") + 30 + w("乙"), 0.01);

    rec.clear_calls();
    draw_text_custom(0, 0, "[$=cc(5)][$=img_ext(markup_icon,0,10,0,2,0.5,0,1)]乙", 1, 1);
    sprs = of(DrawKind::sprite);
    ASSERT_EQ(sprs.size(), 1u);
    EXPECT_EQ(sprs[0].colour, 5922815);   // tinted with the colour in force
    EXPECT_DOUBLE_EQ(sprs[0].xscale, 2);
    // The sprite is 30 wide at a scale of 2, and its offset of 10 counts as well, so the text
    // starts at 70. The pos tag differs: its offset leaves the pen alone.
    EXPECT_NEAR(text_call("乙")->x, 30 * 2 + 10, 0.01);
}

TEST_F(Markup, ACentredCallCentresEveryLineOnX) {
    eng::draw_set_halign(eng::HAlign::centre);
    for (double sep : {0.0, 30.0}) {
        rec.clear_calls();
        draw_text_custom(360, 100, "短句#[$=cc(2)]长长的[$=scale(2,2)]一句[$=/]话", 1, 1, 0xFFFFFF, sep);
        const DrawCall* first = text_call("短句");
        const DrawCall* l2a = text_call("长长的");
        const DrawCall* l2c = text_call("话");
        ASSERT_TRUE(first && l2a && l2c);
        EXPECT_NEAR(first->x + w("短句") / 2, 360, 0.01) << sep;
        double line2 = w("长长的") + 2 * w("一句") + w("话");
        EXPECT_NEAR(l2a->x, 360 - line2 / 2, 0.01) << sep;
        EXPECT_NEAR(l2c->x + w("话"), 360 + line2 / 2, 0.01) << sep;
        EXPECT_EQ(first->halign, eng::HAlign::left);   // drawn left-aligned, then moved
    }
    // The renderer draws left-aligned inside, so it has to give the caller's alignment back.
    EXPECT_EQ(eng::draw_get_halign(), eng::HAlign::centre);
}

// The raise is half the text's height measured whole, tags and breaks as plain characters:
// one 30 px line for a short text, however many lines it breaks into.
TEST_F(Markup, AMiddleAlignedBlockWithSpacingIsRaisedByHalfItsHeightMeasuredAsOneLine) {
    eng::draw_set_valign(eng::VAlign::middle);
    draw_text_custom(0, 500, "一#二#三", 1, 1, 0xFFFFFF, 30);
    // Half of one 30 px line is 15, so the first line stands at 500 - 15 = 485 and the third two
    // lines lower, at 485 + 60 = 545.
    EXPECT_DOUBLE_EQ(text_call("一")->y, 485);
    EXPECT_DOUBLE_EQ(text_call("三")->y, 545);
    rec.clear_calls();
    draw_text_custom(0, 500, "一行", 1, 1, 0xFFFFFF, 30);
    EXPECT_DOUBLE_EQ(text_call("一行")->y, 500) << "a single line is not raised";
}

TEST_F(Markup, ColourCarriesOverALineBreakButScaleDoesNot) {
    MarkupResult r = draw_text_custom(0, 0, "[$=cc(1)][$=scale(2,2)]甲#乙\n丙", 1, 1);
    EXPECT_EQ(text_call("乙")->colour, 5360917);
    // The scale tag lasts to the end of its line only, while the colour from the tag before it is
    // still in force on the next.
    EXPECT_DOUBLE_EQ(text_call("乙")->xscale, 1);
    EXPECT_GT(text_call("丙")->y, text_call("乙")->y);   // a newline breaks the line too
    EXPECT_EQ(r.plain, "甲#乙\n丙");
}

TEST_F(Markup, DamagedMarkupEndsAndDrawsWhatFollows) {
    for (const char* t : {"前[$=cc(2)后面", "[$=", "[$=]", "[$=cc(]甲", "[$=scale(,)]甲", "###", ""}) {
        rec.clear_calls();
        MarkupResult r = draw_text_custom(0, 0, t, 1, 1);
        EXPECT_GE(r.width, 0) << t;
    }
    rec.clear_calls();
    // An opener without its closing bracket loses just the three characters "[$=", and what
    // follows is drawn as ordinary text.
    EXPECT_EQ(draw_text_custom(0, 0, "前[$=cc(2)后面", 1, 1).plain, "前cc(2)后面");
}

// Names from the server are drawn through here too, so any bytes must end, and soon.
TEST_F(Markup, BrokenBytesAfterATagEndInTimeLinearInTheText) {
    // The first two bytes start a three-byte UTF-8 character, and 0xFF can't occur in UTF-8 at
    // all. A reader that waits for the character to be complete, or that moves on by no bytes,
    // would never finish.
    const std::string bad = "\xE4\xB8\xFF";
    for (const std::string& t : {"[$=16711680]" + bad + std::string(400, '1'), bad + "[$=" + std::string(400, '1'),
                                 "[$=cc(" + bad + std::string(400, '1'), std::string(400, '\xF0') + "#"}) {
        rec.clear_calls();
        MarkupResult r = draw_text_custom(0, 0, t, 1, 1);
        EXPECT_GE(r.width, 0);
        EXPECT_FALSE(texts().empty());
        EXPECT_GE(measure_text_custom(t, 1).width, 0);
        EXPECT_FALSE(s_strbreak(t, 100, "#", 1).empty());
        EXPECT_FALSE(string_typing_custom(t, 500).empty());
    }
    // Texts this long take hours if any step measures or searches again per character.
    const std::size_t n = 100000;
    struct Case {
        std::string text;
        std::size_t plain;
    };
    for (const Case& c : {Case{"[$=16711680]" + bad + std::string(n, '1'), n + 3}, Case{std::string(n, '#'), n},
                          Case{[&] {
                               std::string s;
                               // Eight bytes a round, of which "ab#" is plain: 12500 rounds leave
                               // 37500 bytes. Many short segments and lines show up work that
                               // starts over at each tag or break.
                               for (std::size_t k = 0; k < n / 8; ++k) s += "[$=1]ab#";
                               return s;
                           }(),
                           n / 8 * 3},
                          Case{[&] {
                               std::string s;
                               // Openers that are never closed. A search for the bracket that ran
                               // to the end of the text from each of the 25000 openers would be
                               // quadratic. Each round loses "[$=" and keeps its "a".
                               for (std::size_t k = 0; k < n / 4; ++k) s += "[$=a";
                               return s;
                           }(),
                           n / 4}}) {
        rec.clear_calls();
        EXPECT_EQ(measure_text_custom(c.text, 1).plain.size(), c.plain);
        // Breaking puts breaks in and takes nothing out, so the result can't be shorter than the
        // text.
        EXPECT_GE(s_strbreak(c.text, 200, "#", 1).size(), c.text.size());
        // The count is larger than the number of characters, so the whole text comes back, tags
        // included.
        EXPECT_EQ(string_typing_custom(c.text, static_cast<int>(n * 2)), c.text);
    }
}

TEST(Palette, IndexesOneToElevenAndWhiteElsewhere) {
    struct Case {
        double n;
        int colour;
    };
    // The index must be a whole number from 1 to 11. 2.5 isn't rounded to an entry but gives white
    // like the numbers outside the range.
    for (Case c : {Case{1, 5360917}, Case{2, 16230195}, Case{6, 191467}, Case{8, 16764522}, Case{11, 9792233},
                   Case{0, 16777215}, Case{12, 16777215}, Case{-3, 16777215}, Case{2.5, 16777215}})
        EXPECT_EQ(s_get_color(c.n), c.colour) << c.n;
    // Red sits in the lowest byte: 255 + 95 * 256 + 90 * 65536 = 5922815, the number the cc(5)
    // rows expect.
    EXPECT_EQ(s_get_color(5), eng::make_colour_rgb(255, 95, 90));
}

TEST(TextTag, WrapsTheFirstOccurrenceOfEachKeywordOnly) {
    EXPECT_EQ(text_tag("今天天气很好"), "今天天气很好");
    // The second 无敌 stays bare, while a different keyword in the same text still gets its own tag.
    EXPECT_EQ(text_tag("闪避后获得无敌,无敌"), "[$=cc(2)]闪避[$=/]后获得[$=cc(2)]无敌[$=/],无敌");
}

// Takes over the Markup fixture for its font, because widths and so the places of breaks depend on
// the font that is set.
class Measures : public Markup {};

TEST_F(Measures, DigitSafeBreakingNeverSplitsARunOfDigits) {
    const std::string digits = "1234567890123456789012345678901234567890";
    EXPECT_EQ(s_strbreak(digits, 50, "\n", 1), digits);
    EXPECT_NE(s_strbreak(digits, 50, "\n", 0).find('\n'), std::string::npos);
    // The break comes after the run, in front of the first character that is no digit.
    std::string priced = "价格" + digits + "元整";
    // The limit is passed at the second digit, but with the flag at 1 the break waits until the
    // whole run of digits is over.
    std::string out = s_strbreak(priced, w("价格1"), "\n", 1);
    EXPECT_EQ(out, "价格" + digits + "\n元整");
}

TEST_F(Measures, BrokenLinesEndWithTheFirstCharacterOverTheLimit) {
    const std::string text = "这是一段很长的说明文字需要被断成好几行来显示在方框里面";
    for (double limit : {60.0, 100.0, 150.0, 230.0}) {
        std::string out = s_strbreak(text, limit, "\n", 0);
        EXPECT_EQ(eng::string_replace_all(out, "\n", ""), text);
        std::vector<std::string> lines = eng::string_split(out, "\n");
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // The line without its last character, counted in characters and not bytes because
            // each of these takes several bytes. It must still fit, while the full line must not,
            // except for the last one, which simply ends with the text.
            std::string head = eng::utf8_substr(lines[i], 0, eng::utf8_length(lines[i]) - 1);
            EXPECT_LE(w(head), limit) << limit << ": " << lines[i];
            if (i + 1 < lines.size()) {
                EXPECT_GT(w(lines[i]), limit) << limit << ": " << lines[i];
            }
        }
    }
}

TEST_F(Measures, BreakingLeavesTagsWholeAndStartsOverAtLineBreaks) {
    std::string out = s_strbreak("一二三四[$=cc(2)]五六七八[$=/]九十", w("一二"), "#", 0);
    // The third character of each line is the first past the limit and stays on it: 一二三, then 四五六,
    // then 七八九. The tags between them count as no width.
    EXPECT_EQ(out, "一二三#四[$=cc(2)]五六#七八[$=/]九#十");
    // A break already in the text starts the count again, so each half is exactly at the limit and
    // nothing is added.
    EXPECT_EQ(s_strbreak("一二#三四", w("一二"), "\n", 0), "一二#三四");
    EXPECT_EQ(s_strbreak("", 10), "");
}

TEST_F(Measures, AutoScaleFitsTheTighterSide) {
    struct Case {
        double scale, w, h, mw, mh, expect;
    };
    // The sizes given are those at the current scale, so the scale is multiplied by the tighter
    // ratio and never raised. In the first case 390 / 780 is 0.5 and 0.8 becomes 0.4; in the last
    // the height wins with 100 / 300, and 2 becomes 2/3.
    for (Case c : {Case{0.8, 780, 100, 390, 200, 0.4}, Case{1, 100, 100, 200, 200, 1}, Case{1, 100, 400, 200, 200, 0.5},
                   Case{2, 300, 300, 150, 100, 2.0 / 3}})
        EXPECT_NEAR(get_text_auto_scale(c.scale, c.w, c.h, c.mw, c.mh), c.expect, 1e-9) << c.w << "x" << c.h;
    EXPECT_DOUBLE_EQ(string_width_s(2, "甲乙"), 2 * w("甲乙"));
    EXPECT_DOUBLE_EQ(string_height_s(1, "甲\n乙"), 60);
    // Two lines at a separation of 40 make 80, and the scale of 0.5 halves that.
    EXPECT_DOUBLE_EQ(string_height_s(0.5, "甲\n乙", 40), 40);
}

TEST(Typing, CountsVisibleCharactersAndSkipsTags) {
    struct Case {
        const char* text;
        int n;
        const char* expect;
    };
    // A tag is passed only when a further character is wanted: 2 stops in front of it, 3 takes it
    // along for nothing. A "#" counts as a character.
    for (Case c : {Case{"甲乙[$=/]丙丁", 3, "甲乙[$=/]丙"}, Case{"甲乙[$=/]丙丁", 2, "甲乙"}, Case{"[$=cc(2)]甲乙", 1, "[$=cc(2)]甲"},
                   Case{"甲#乙", 2, "甲#"}, Case{"甲乙", 9, "甲乙"}, Case{"甲乙", 0, ""}})
        EXPECT_EQ(string_typing_custom(c.text, c.n), c.expect) << c.text << " " << c.n;
}

}  // namespace
}  // namespace game
