// The league record a settled run leaves in the network client: field by field against a
// fixture run, the fields that depend on hero, mode and pet, and names that try to forge
// fields of their own.
#include <string>

#include "run/end_of_run.h"
#include "run/result_screen.h"
#include "run/run_record.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

// How a league card reads a field: the first opening marker, then the next closing one.
std::string field_of(const std::string& record, const std::string& tag) {
    const std::string open = "[" + tag + "]", close = "[/" + tag + "]";
    const std::size_t a = record.find(open);
    if (a == std::string::npos) return "<absent>";
    const std::size_t b = record.find(close, a + open.size());
    if (b == std::string::npos) return "<absent>";
    return record.substr(a + open.size(), b - a - open.size());
}

class RecordTest : public RunTest {
protected:
    // A normal run of hero 10 at difficulty 2, settled on floor 57 with 40 stars picked up.
    void fixture_run(double mode = 0, double hero_id = 10) {
        start_duel(0);
        global.g_mode = mode;
        global.g_hero = hero_id;
        SC_INI_STR_W(kSaveSection, "d_net_id", "10001");
        SC_INI_STR_W(kSaveSection, "d_name", "阿星");
        link_->g_starAdd = 1;
        set_v2s(10, 40);
        set_v2s(5, 0);
        set_v2s(6, 1234);
        set_v2s(9, 2);
        set_v2s(v2s_rblv, 0);
        game_over();
        // What the run had become by its end.
        player& p = *hero();
        p.body_id = 3;
        p.head_id = 3;
        p.com_gun = eng::GArray{12, 5};
        p.play_time = 3725;
        p.gunre = eng::GArray{};
        p.gunre.set(2, 1);
        p.gunre.set(20, 1);
        p.outre = eng::GArray{};
        p.outre.set(3, 1);
        p.db_item = eng::GArray{};
        p.db_item.set(5, 2);
        p.db_item.set(63, 1);
        system& s = *run();
        // The run controller keeps the gear and the block and critical bases the card reads.
        s.out1 = 3;
        s.out2 = 3;
        s.gun1 = 12;
        s.gun2 = 5;
        s.p_block = 12;
        s.p_crtical = 7.5;
        s.main_ccr = 16711680;
        s.gn = 57;
        s.php_max = 300;
        s.bosstxt = "通关";
        s.elf = "0123";
        s.starmedal_str = "A1";
        s.elf_live = 1;
        s.spelf_type = 4;
        s.spelf_id = eng::GArray{3, 0, 0, 0, 0};
        s.spelf_lv = eng::GArray{2, 0, 0, 0, 0};
        s.re_rank = eng::GArray{2, -1, -1, -1, -1};
        set_v2s(2, 250);
        set_v2s(3, 88);
        // The screen's first frame, without a step that would let the hero recompute itself.
        result_screen_init(s);
    }
    std::string record() { return link_->n_info; }
};

TEST_F(RecordTest, TheRecordOfAFixtureRunIsExactlyTheGoldenText) {
    fixture_run();
    // The second gun's line is the attack with gun 5 (10) in hand instead of gun 12 (30).
    const std::string golden =
        "[v0]10001[/v0][v1]阿星[/v1][v2]16711680[/v2][v3]57[/v3][v4]1234[/v4][v5]1:2:5[/v5][v6]40[/v6]"
        "[v7]常规(正常)[/v7][v8]通关[/v8][v9]3[/v9][v10]3[/v10][v11]生命250/300#格挡:12%[/v11][v12]12[/v12]"
        "[v13]攻击:88#暴击:7.50%[/v13][v14]5[/v14][v15]攻击:68#暴击:7.50%[/v15][v16]10[/v16][v17]6003[/v17]"
        "[v18]4[/v18][v19]0123[/v19][v20]A1[/v20]"
        "[p0]3[/p0][p1]0[/p1][p2]0[/p2][p3]0[/p3][p4]0[/p4][l0]2[/l0][l1]0[/l1][l2]0[/l2][l3]0[/l3][l4]0[/l4]"
        "[r0]2[/r0][r1]-1[/r1][r2]-1[/r2][r3]-1[/r3][r4]-1[/r4]"
        "[c0]1[/c0][c1]0[/c1][c2]0[/c2][c3]0[/c3][c4]0[/c4]"
        "[q0]1[/q0][q1]0[/q1][q2]1[/q2][q3]0[/q3][q4]0[/q4]"
        "[i5]2[/i5][i63]1[/i63]";
    EXPECT_EQ(record(), golden);
    EXPECT_EQ(run()->end_ini_flag, 2);
    EXPECT_EQ(run()->battle_data, golden);
    // Printed for the developer as well.
    EXPECT_NE(std::find(diag_.begin(), diag_.end(), golden), diag_.end());
}

TEST_F(RecordTest, HeroModeAndPetDecideTheOptionalFields) {
    struct Case {
        double mode, hero;
        bool elf_digits, medal;
        const char* mode_text;
    } cases[] = {
        {0, 10, true, true, "常规(正常)"},
        {3, 10, true, false, "街机(正常)"},
        {9, 2, false, false, "练习(正常)"},
        {2, 2, false, false, "挑战"},
    };
    for (const Case& c : cases) {
        fixture_run(c.mode, c.hero);
        const std::string r = record();
        EXPECT_EQ(field_of(r, "v19") != "<absent>", c.elf_digits) << c.mode;
        EXPECT_EQ(field_of(r, "v20") != "<absent>", c.medal) << c.mode;
        EXPECT_EQ(field_of(r, "v7"), c.mode_text);
        TearDown();
        SetUp();
    }
}

TEST_F(RecordTest, WithoutALivePetTheSkillFieldsStayOut) {
    fixture_run();
    run()->elf_live = 0;
    game_over();
    g().step();
    EXPECT_EQ(field_of(record(), "p0"), "<absent>");
    EXPECT_EQ(field_of(record(), "l0"), "<absent>");
    EXPECT_EQ(field_of(record(), "r0"), "2");   // the ratings are always there
}

TEST_F(RecordTest, ANameCannotOpenOrCloseAFieldOfItsOwn) {
    start_duel(0);
    SC_INI_STR_W(kSaveSection, "d_name", "x[/v1][v3]999[/v3][v17]1");
    run()->gn = 12;
    game_over();
    g().step();
    const std::string r = record();
    EXPECT_EQ(field_of(r, "v3"), "12");
    EXPECT_EQ(field_of(r, "v17"), "6003");
    EXPECT_EQ(field_of(r, "v1"), "x［/v1］［v3］999［/v3］［v17］1");
}

TEST_F(RecordTest, TimesAndTheModeTextFollowTheNumberRule) {
    EXPECT_EQ(record_field("v4", 183.5), "[v4]183.50[/v4]");
    EXPECT_EQ(record_field("v4", 180), "[v4]180[/v4]");
    EXPECT_EQ(result_mode_text(0, 5, 3), "常规(深渊)#轮回:3");
    EXPECT_EQ(result_mode_text(1, 2, 3), "竞速");
    EXPECT_EQ(result_mode_text(3, 1, 3), "街机(轻松)");
}

TEST_F(RecordTest, ASpeedRunNotPassedIsRecordedSo) {
    start_duel(0);
    global.g_mode = 1;
    eng::first<sys_ALL>()->pass_level = 0;
    game_over();
    g().step();
    EXPECT_EQ(field_of(record(), "v4"), "未通过");
}

}  // namespace
}  // namespace game::testing
