// The league's record viewer over the league screen in the theatre: a run record as the
// result screen writes it is read into its pages, refused when it is someone else's or
// newer than this build, paged by its switch button, touched for detail cards, and closed
// with the league screen. Shots: record_viewer_run.png, record_viewer_pet.png,
// record_viewer_medal.png, record_viewer_elves.png.
#include <string>

#include "core/ui_3dinfo.h"
#include "core/markup.h"
#include "core/str_catalogue.h"
#include "engine/gfx/image.h"
#include "engine/input/keys.h"
#include "guide/obj_dialog.h"
#include "guide/obj_sp_dialog.h"
#include "online/ui_battle_player_info.h"
#include "online/ui_high.h"
#include "run/run_record.h"
#include "tests/hub/theatre_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

using Viewer = ui_battle_player_info;

TEST(RecordFields, AFieldIsTheTextBetweenItsOwnTags) {
    const std::string r = "[v1]名字[/v1][i1]2[/i1][i10]3[/i10][v2][/v2][x]a[/y]";
    struct Case {
        const char* tag;
        const char* want;
    };
    const Case cases[] = {
        {"v1", "名字"}, {"i1", "2"}, {"i10", "3"},   // "[i1]" is not the start of "[i10]"
        {"v2", ""},     {"v3", ""},  {"x", ""},       // empty, missing, never closed
    };
    for (const Case& c : cases) EXPECT_EQ(analysis_info(r, c.tag), c.want) << c.tag;
    EXPECT_EQ(analysis_info("[/v1]x[v1]y", "v1"), "");   // closed before it opens
    EXPECT_EQ(ck_btinfo(""), 0);
    EXPECT_EQ(ck_btinfo("0"), 1);
}

// A contestant's record, field by field as the result screen writes them.
struct Record {
    std::string id = "20001";
    std::string text;
    explicit Record(const std::string& first_rank = "0") {
        add("v1", "远方的玩家");
        add("v2", "255");   // a red theme
        add("v3", "87");
        add("v4", "183.50");
        add("v5", "0:42:7");
        add("v6", "1350");
        add("v7", "常规(困难)#轮回:3");
        add("v8", "火焰领主");
        add("v9", "4");
        add("v10", "4");
        add("v11", "生命120/150#格挡:12%");
        add("v12", "7");
        add("v13", "攻击:88#暴击:7.50%");
        add("v14", "105");   // an evolved gun 5
        add("v15", "攻击:68#暴击:7.50%");
        add("v16", "2");
        for (int k = 0; k < 5; ++k) {
            const std::string n = std::to_string(k);
            add("r" + n, k == 0 ? first_rank : k < 3 ? std::to_string(k) : "-1");
            add("c" + n, std::to_string(k));
            add("q" + n, std::to_string(5 - k));
        }
    }
    void add(const std::string& tag, const std::string& value) { text += record_field(tag, value); }
    std::string full() const { return record_field("v0", id) + text; }
};

class RecordViewer : public TheatreTest {
protected:
    void SetUp() override {
        TheatreTest::SetUp();
        ASSERT_NE(enter(), nullptr);
        close_boxes();
        g->world().destroy_all<obj_sp_dialog>();   // the welcome speech, which draws over every screen
        league = g->world().create<ui_high>(0, 0);
        g->step(40);
    }
    // The viewer as the league screen opens it for a ranked row, with the record arrived.
    Viewer* open(const std::string& record, double mode = 0, const std::string& id = "20001") {
        Viewer* v = g->world().create<Viewer>(0, 0);
        v->depth = league->depth - 1;
        v->base_id = id;
        v->mode = mode;
        g->step();
        v->base_str = record;
        v->user_event(0);
        EXPECT_TRUE(g->step_until([&] { return v->takes_input(); }, 60));
        g->step(20);
        return v;
    }
    void tap_button(const Viewer& v, int b) {
        const auto bb = static_cast<std::size_t>(b);
        g->tap(v.btn_x.num(bb), v.btn_y.num(bb));
        g->step();
    }
    void shot(const char* name) {
        // The welcome speech and its bubble draw over every screen of the theatre.
        g->world().destroy_all<obj_sp_dialog>();
        g->world().destroy_all<obj_dialog>();
        g->step();
        EXPECT_TRUE(eng::image_save_png(g->shot_frame(), shot_path(name)));
    }
    ui_high* league = nullptr;
};

TEST_F(RecordViewer, ARecordIsReadIntoTheRunPage) {
    Record r;
    r.add("v17", "6003");
    r.add("i3", "2");
    r.add("i40", "1");
    Viewer* v = open(r.full());
    ASSERT_EQ(v->net_ok, 1);
    EXPECT_EQ(v->show_ver, "ver.6003");
    EXPECT_EQ(v->main_ccr, 255);
    EXPECT_EQ(v->p_name, "远方的玩家");
    EXPECT_EQ(v->result_str, "183.50");
    EXPECT_EQ(v->item_num, 3);
    EXPECT_EQ(v->db_item.num(3), 2);
    EXPECT_EQ(v->out_set, 1);   // head and body of one outfit: its set name
    EXPECT_EQ(v->out_str.front(), '[');
    EXPECT_EQ(v->ss_fix, 1);
    EXPECT_EQ(v->gun_cc.num(1), s_get_color(8));   // the evolved gun's label
    EXPECT_GE(v->gun_spr.num(0), 0);
    // Normal league: ranks 0, 1 and 2 are marked, -1 is not.
    EXPECT_EQ(v->re_rank.num(0), 0);
    EXPECT_EQ(v->re_rank.num(3), -1);
    for (const char* t : {"远方的玩家", "183.50", "87", "0:42:7", "1350", "火焰领主", "ver.6003", "玩家信息", "切换详情"})
        EXPECT_TRUE(g->drew_text(t)) << t;
    shot("record_viewer_run.png");
    // Only the run page: the switch stays put and only sounds.
    EXPECT_EQ(v->elf_show + v->spelf_show + v->mt_show, 0);
    tap_button(*v, 2);
    EXPECT_EQ(v->page, 0);
}

TEST_F(RecordViewer, LordRankMarksFollowTheLeaguesMode) {
    // Ranks 1 and 2 on tiers 1-2, -1 on tiers 3-4; each mark draws the rank picture twice.
    struct Case {
        double mode;
        const char* first_rank;
        int pictures;
    };
    const Case cases[] = {
        {0, "0", 6},    // a regular league marks a rank of 0 too
        {0, "-1", 4},
        {3, "0", 0},    // an arcade league only marks its one tier above 0
        {3, "2", 2},
        {1, "2", 0},    // a speed league marks none
    };
    for (const Case& c : cases) {
        Viewer* v = open(Record(c.first_rank).full(), c.mode);
        ASSERT_EQ(v->net_ok, 1);
        EXPECT_EQ(g->count_calls("spr_rank"), c.pictures) << c.mode << " " << c.first_rank;
        g->world().destroy_all<Viewer>();
        g->step();
    }
}

TEST_F(RecordViewer, TheRecordIsRefusedWhenItIsAnotherPlayersOrNewer) {
    struct Case {
        std::string record;
        const char* status;   // "" when read
        const char* version;
    };
    Record mine, other;
    other.id = "30003";
    Record newer = mine, same = mine;
    newer.add("v17", "6004");
    same.add("v17", "6003");
    const Case cases[] = {
        {other.full(), "无法获取该玩家的信息", ""},
        {mine.text, "无法获取该玩家的信息", ""},   // no id at all
        {newer.full(), "需要更新版本才能查看", "ver.6004"},
        {same.full(), "", "ver.6003"},
        {mine.full(), "", ""},   // no version: read
    };
    for (const Case& c : cases) {
        Viewer* v = open(c.record);
        EXPECT_EQ(v->net_ok, c.status[0] == 0 ? 1 : 0) << c.status;
        if (c.status[0] != 0) {
            EXPECT_EQ(v->de_str, c.status);
            EXPECT_TRUE(g->drew_text(c.status));
        }
        EXPECT_EQ(v->show_ver, c.version);
        g->world().destroy_all<Viewer>();
        g->step();
    }
    // A viewer whose reply never came keeps loading until it is closed.
    Viewer* v = g->world().create<Viewer>(0, 0);
    g->step(30);
    EXPECT_EQ(v->de_str, "加载中..");
    EXPECT_TRUE(g->drew_text("加载中.."));
}

TEST_F(RecordViewer, TheSwitchVisitsOnlyThePagesTheRecordCarries) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> extra;
        std::vector<double> pages;   // after each tap of the switch
    };
    const Case cases[] = {
        {{{"v19", "0300000000000000000000000000000000000000000000000002"}}, {1, 0, 1}},
        {{{"v18", "-9"}}, {2, 0}},
        {{{"v20", "3|5|"}}, {3, 0}},
        {{{"v19", "01"}, {"v18", "3"}, {"p0", "12"}, {"l0", "35"}, {"v20", "3|"}}, {1, 2, 3, 0}},
    };
    for (const Case& c : cases) {
        Record r;
        for (const auto& [tag, value] : c.extra) r.add(tag, value);
        Viewer* v = open(r.full());
        ASSERT_EQ(v->net_ok, 1);
        for (double want : c.pages) {
            tap_button(*v, 2);
            EXPECT_EQ(v->page, want) << c.extra.front().first;
        }
        g->world().destroy_all<Viewer>();
        g->step();
    }
}

TEST_F(RecordViewer, ThePetPagesOfTheMascotAndOfAConstellationPet) {
    Record mascot;
    mascot.add("v18", "-9");
    Viewer* v = open(mascot.full());
    tap_button(*v, 2);
    ASSERT_EQ(v->page, 2);
    g->step(2);
    EXPECT_TRUE(g->drew_text("真正的看心情炸裂攻击"));
    EXPECT_EQ(v->sk_cc.num(4), s_get_color(3));
    // A row is touched within 42 pixels of its line: the pet-skill card, id 0 and level 0.
    const double row = Viewer::kSkillTop + 85 * 2;
    g->press(360, row + 40);
    g->step();
    EXPECT_EQ(v->mb_id, 2);
    g->release();
    g->step(2);
    ui_3dinfo* card = g->first<ui_3dinfo>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->istype, 1);
    EXPECT_EQ(card->type, 0);
    EXPECT_EQ(card->level, 0);
    // The card holds the viewer's input.
    EXPECT_FALSE(v->takes_input());
    g->world().destroy_all<ui_3dinfo>();
    g->world().destroy_all<Viewer>();
    g->step();

    Record pet;
    pet.add("v18", "3");
    pet.add("p0", "12");
    pet.add("l0", "35");
    pet.add("p2", "7");
    pet.add("l2", "9");
    v = open(pet.full());
    tap_button(*v, 2);
    ASSERT_EQ(v->page, 2);
    EXPECT_EQ(v->sk_id.num(0), 12);
    EXPECT_EQ(v->sk_lv.num(0), 35);
    EXPECT_EQ(v->sk_lv.num(1), 0);   // a missing pair stays empty
    EXPECT_EQ(v->sk_id.num(2), 7);
    EXPECT_EQ(v->sk_name.get(0).text(), s_get_str(29, 12));
    g->step(3);
    EXPECT_TRUE(g->drew_text(s_get_str(29, 12)));
    shot("record_viewer_pet.png");
}

TEST_F(RecordViewer, TreasuresAreDrawnByThePieceUpTo96AndGroupedAbove) {
    for (int total : {96, 97}) {
        Record r;
        // 48 + 48 (+1) pieces over three treasures.
        r.add("i2", "48");
        r.add("i5", std::to_string(total - 49));
        r.add("i9", "1");
        Viewer* v = open(r.full());
        ASSERT_EQ(v->item_num, total);
        const auto spots = v->spots();
        EXPECT_EQ(spots.size(), total == 96 ? 96u : 3u) << total;
        // Rows wrap before 660 and start again at 65, 43 pixels lower.
        double top = spots.front().y;
        for (const auto& s : spots) {
            EXPECT_LT(s.x, 660);
            EXPECT_EQ(std::fmod(s.y - top, 43), 0);
        }
        if (total == 96) {
            EXPECT_EQ(spots[1].x - spots[0].x, 25);
            EXPECT_GT(spots.back().y, top);
            // Touching a piece shows its name above the finger; letting go opens its card.
            const auto& s = spots[60];
            g->press(s.x, s.y);
            g->step(2);
            EXPECT_EQ(v->mb_id, s.id);
            EXPECT_TRUE(g->drew_text(s_get_str(13, s.id)));
            g->release();
            g->step(2);
            ui_3dinfo* card = g->first<ui_3dinfo>();
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->isitem, 1);
            EXPECT_EQ(card->type, s.id);
            g->world().destroy_all<ui_3dinfo>();
        } else {
            EXPECT_EQ(spots[1].x - spots[0].x, 35);
            EXPECT_EQ(spots[0].hw, 17);
        }
        g->world().destroy_all<Viewer>();
        g->step();
    }
}

TEST_F(RecordViewer, ElvesAndTheStarMedalPages) {
    Record r;
    // Kind i's count is character i, counted from 1.
    std::string elves(49, '0');
    for (int kind : {1, 4, 9, 12, 20, 33, 49}) elves[static_cast<std::size_t>(kind - 1)] = static_cast<char>('0' + kind % 9 + 1);
    r.add("v19", elves);
    r.add("v20", "3|5|8|");
    Viewer* v = open(r.full());
    ASSERT_EQ(v->elf_show, 1);
    EXPECT_EQ(v->db_elf.num(4), 5);
    EXPECT_EQ(v->db_elf.num(49), 5);
    tap_button(*v, 2);
    ASSERT_EQ(v->page, 1);
    g->step(3);
    EXPECT_TRUE(g->drew_text("元素精灵"));
    const auto spots = v->spots();
    ASSERT_EQ(spots.size(), 7u);
    EXPECT_EQ(spots[0].x, 96);   // 30 + 66 before the first
    shot("record_viewer_elves.png");
    g->press(spots[2].x, spots[2].y);
    g->step();
    g->release();
    g->step(2);
    ui_3dinfo* card = g->first<ui_3dinfo>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->iself, 1);
    EXPECT_EQ(card->type, 9);
    g->world().destroy_all<ui_3dinfo>();
    g->step();

    tap_button(*v, 2);
    ASSERT_EQ(v->page, 3);
    EXPECT_EQ(v->mt_num, 3);
    EXPECT_FALSE(v->mt_code.empty());
    g->step(3);
    for (const char* t : {"星星徽章", "<神秘词条>"}) EXPECT_TRUE(g->drew_text(t)) << t;
    EXPECT_TRUE(g->drew_text("编号:" + v->mt_code));
    shot("record_viewer_medal.png");
}

TEST_F(RecordViewer, ClosesByItsButtonTheBackKeyOrWithTheLeagueScreen) {
    Viewer* v = open(Record().full());
    tap_button(*v, 0);
    EXPECT_TRUE(g->step_until([&] { return !g->exists<Viewer>(); }, 40));

    v = open(Record().full());
    g->tap_key(eng::keys::back);
    EXPECT_TRUE(g->step_until([&] { return !g->exists<Viewer>(); }, 40));
    EXPECT_TRUE(g->exists<ui_high>());   // the back key closed only the viewer

    open(Record().full());
    g->world().destroy_all<ui_high>();
    EXPECT_TRUE(g->step_until([&] { return !g->exists<Viewer>(); }, 40));
}

}  // namespace
}  // namespace game::testing
