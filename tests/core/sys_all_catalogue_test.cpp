// The string catalogue as the app controller holds it after start-up: one quoted row of
// every table this game fills, the codes without a table, and reading by name.
#include <gtest/gtest.h>

#include "core/str_vv.h"
#include "tests/core/sys_all_fixture.h"

namespace game::testing {
namespace {

// Starts the real controller for each test and reads through the catalogue it holds, so the tests
// cover the start-up wiring as well as the tables.
class AppCatalogue : public AppStart {
protected:
    // The base set-up must come first: it resets the globals, which start() then fills, so the
    // other order would wipe what the controller was started with.
    void SetUp() override {
        AppStart::SetUp();
        app = start();
    }
    const StrCatalogue& cat() const { return *app->strings; }
    sys_ALL* app = nullptr;
};

TEST_F(AppCatalogue, SamplesOfEveryTableReadAsWritten) {
    struct Case { double code, row; const char* text; };
    const Case cases[] = {
        {1, 8, "替换默认枪"},          {2, 0, "无"},
        {3, 13, "跳跃次数+2"},         {4, 7, "每次换装/枪生命+10"},
        {5, 1, "攻击强化1"},           {6, 61, "连环喷射/触手打击/粘液喷射/巨兽吞噬/怒火中烧"},
        {7, 10, "枪支购买等级:"},      {8, 12, "设置"},
        {9, 7, "甜心"},                {10, 18, "赤蛇"},
        {13, 2, "绿帽子"},             {14, 41, "攻击+40"},
        {20, 7, "街机模式"},           {21, 0, "子弹街道"},
        {22, 0, "兴奋"},               {22, 60, "攻速提升100%"},
        {23, 0, "迷人的夜"},           {24, 1, "Wake Up"},
        {32, 0, "子弹时间"},           {33, 2, "爆头击败N个敌人"},
    };
    for (const Case& c : cases) EXPECT_EQ(cat().s_get_str(c.code, c.row), c.text) << c.code << "/" << c.row;
    // Long texts written for this game keep their quoted opening.
    EXPECT_EQ(cat().s_get_str(11, 18).rfind("【蛇头制造】", 0), 0u);
    EXPECT_EQ(cat().s_get_str(8, 99), cat().s_get_str(8, 111));
    EXPECT_NE(cat().s_get_str(8, 140), "");
    // Highlight tags are stored raw inside the text. Reading a row neither strips nor interprets
    // them.
    EXPECT_NE(cat().s_get_str(15, 57).find("[$=cc(4)]"), std::string::npos);
    EXPECT_NE(cat().s_get_str(22, 90).find("[$=rgb(232, 200, 104)]"), std::string::npos);
}

TEST_F(AppCatalogue, CodesWithoutATableAndAbsentEntriesGiveEmptyText) {
    // Covers zero, a gap in the middle, the code after 33, a negative and a huge number. Each has
    // to give empty text and not reach outside the tables.
    for (double code : {0.0, 17.0, 18.0, 19.0, 34.0, -1.0, 1e9})
        EXPECT_EQ(cat().s_get_str(code, 1), "") << code;
    // Here the code does have a table but the row is missing, and the answer is the same empty
    // text.
    EXPECT_EQ(cat().s_get_str(13, 85), "");
    EXPECT_EQ(cat().s_get_str(14, 85), "");
    EXPECT_EQ(cat().s_get_str(15, 85), "");
}

TEST_F(AppCatalogue, ReadingByNameMatchesTheCodeAndAnUnknownNameSaysSoOnce) {
    EXPECT_EQ(cat().text_get("item_name", 88), cat().s_get_str(13, 88));
    // Without this check the comparison above would also pass if both lookups came back empty.
    EXPECT_NE(cat().text_get("item_name", 88), "");
    std::vector<std::string> lines;
    StrDiagnosticSink old = set_str_diagnostic_sink([&](const std::string& l) { lines.push_back(l); });
    EXPECT_EQ(cat().text_get("no_such_table", 1), "");
    // The earlier sink goes back before the test ends, because the lambda refers to the local
    // vector and must not outlive it.
    set_str_diagnostic_sink(std::move(old));
    EXPECT_EQ(lines, std::vector<std::string>{"无效的字符"});
}

TEST_F(AppCatalogue, TemplatesComeBackAsStoredAndTheShowerFillsACopy) {
    const std::string tmpl = "攻击+vv,暴击+vv%";
    EXPECT_EQ(vv_fill(tmpl, 12), "攻击+12,暴击+12%");
    EXPECT_EQ(vv_fill("击中vv0次,连续vv1次", eng::GArray{3, 7}), "击中3次,连续7次");
    // The quest template in the catalogue is untouched by a caller's filling.
    std::string copy = cat().s_get_str(33, 2);
    // Edits the caller's own string. The template must contain an N, since replace throws when
    // find returns npos.
    copy.replace(copy.find('N'), 1, "5");
    EXPECT_EQ(cat().s_get_str(33, 2), "爆头击败N个敌人");
}

}  // namespace
}  // namespace game::testing
