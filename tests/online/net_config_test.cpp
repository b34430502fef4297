// Applying the server configuration, and the server's text lines.
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/sys_all.h"
#include "engine/app/app.h"
#include "objects/system.h"
#include "online/net_config.h"
#include "tests/online/client_fixture.h"

namespace game::testing {
namespace {

using nlohmann::json;

// Checks how the server's text is taken apart and how a configuration reply is applied to the
// client. The first two tests feed strings and JSON to xid_string and read_list. The fixture's
// tests hand a ready reply straight to s_net_center, so they need no answer from a peer, and then
// read the client's fields and the open boxes. Where a reply ends the game, a box's id is kept in
// call_die, and the app ends in the step after that box closes.
TEST(XidString, SplitsAtTheSecondAmpersand) {
    struct Case {
        const char* line;
        double number;   // NaN: malformed
        const char* text;
    };
    const double bad = std::nan("");
    // In "&6004&a&b&c" the second ampersand follows the 4, so 6004 is the number and "a&b&c" stays
    // whole as the text. In "12&34&x" it follows 34, and dropping the ampersand before it leaves
    // 1234.
    const Case cases[] = {
        {"&6004&新版本来了", 6004, "新版本来了"},
        {"&6004&a&b&c", 6004, "a&b&c"},
        {"&7&", 7, ""},
        {"12&34&x", 1234, "x"},        // no leading "&": everything before the second one counts
        {"&&text", bad, "text"},
        {"&abc&text", bad, "text"},
        {"plain line", bad, "plain line"},
        {"&5", 5, "&5"},               // no second "&": the text is the whole line
        {"", bad, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto [number, text] = xid_string(c.line);
        // NaN is not equal to itself, so a malformed number can't be compared with EXPECT_EQ.
        if (std::isnan(c.number)) EXPECT_TRUE(std::isnan(number)) << number;
        else EXPECT_EQ(number, c.number);
        EXPECT_EQ(text, c.text);
    }
}

TEST(ServerLists, ReadBareOrUnderDefaultAndKeepWhatTheyDoNotReach) {
    // Filled with nines so that an untouched entry shows: three values replace the first three,
    // and the fourth stays 9.
    eng::GArray a{9, 9, 9, 9};
    EXPECT_TRUE(read_list("[1, \"2\", 3.5]", a, false));
    EXPECT_EQ(a, (eng::GArray{1, 2, 3.5, 9}));
    EXPECT_TRUE(read_list("{\"default\": [7]}", a, false));
    EXPECT_EQ(a.num(0), 7);
    EXPECT_TRUE(read_list(json::array({1, 2, 3, 4, 5, 6}), a, false));
    EXPECT_EQ(a.size(), 6u);   // a longer list extends the table
    eng::GArray texts{"", ""};
    // The last argument picks the entry type: with true the number 5 is stored as "5", while false
    // above turned "2" into a number.
    EXPECT_TRUE(read_list("[\"x\", 5]", texts, true));
    EXPECT_EQ(texts, (eng::GArray{"x", "5"}));
    // Empty text, non-JSON, an object without "default", a bare number and a list cut short must
    // all leave the table as it was, with nothing half written.
    for (const char* bad : {"", "nope", "{\"a\":[1]}", "7", "[1,"}) {
        eng::GArray keep{4};
        EXPECT_FALSE(read_list(bad, keep, false)) << bad;
        EXPECT_EQ(keep, (eng::GArray{4})) << bad;
    }
}

class ConfigTest : public ClientTest {
protected:
    net* n = nullptr;
    void SetUp() override {
        ClientTest::SetUp();
        // Set after the base SetUp and before start(), so the client starts with these addresses.
        net_set_servers("http://127.0.0.1:9/", "http://127.0.0.1:9/");
        returning_player();
        n = start();
        // Closes what the start has opened, because the tests below count boxes from zero.
        net_close_boxes();
    }
    void apply(const json& inner, int kind = 0, json top = json::object()) {
        json reply = top;
        // A reply without a notice is ignored whole, so one is filled in unless the test brings
        // its own.
        if (!reply.contains("notice")) reply["notice"] = "&6003&hello";
        reply["str"] = inner.dump();
        s_net_center(*n, reply, inner, kind);
    }
    int update_boxes() {
        int k = 0;
        // rfind with position 0 can match only at the very beginning, which makes it a test for
        // the prefix.
        eng::with<ui_info>([&](ui_info& b) { k += b.text.rfind("版本已经更新", 0) == 0 ? 1 : 0; });
        return k;
    }
};

TEST_F(ConfigTest, EveryInnerValueReachesItsField) {
    apply({{"guncode", 6001},
           {"guncode2", "6002"},
           {"open", 1},
           {"staradd", 2},
           {"map", 4},
           {"timebossline", "[11,12]"},
           {"timegunline", "[21]"},
           {"cbossline", "[31]"},
           {"cgunline", "[41]"},
           {"quest", "[\"1|2|3\",\"4\"]"},
           {"rewards", "[500,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,6003,3,4]"},
           {"actimeline", "[8,10,30]"},
           {"enemydata", "[20,1]"},
           {"topic", "[5,6,12,14]"}},
          0, {{"news", "更新内容"}});
    EXPECT_EQ(n->Notice, "&6003&hello");
    EXPECT_EQ(n->News, "更新内容");
    EXPECT_EQ(n->g_GUNCODE, 6001);
    EXPECT_EQ(n->g_GUNCODE2, 6002);
    EXPECT_EQ(n->g_GUNCODE3, 6003);
    EXPECT_EQ(n->g_OPEN, 1);
    EXPECT_EQ(n->g_starAdd, 2);
    EXPECT_EQ(n->c_map, 4);
    EXPECT_EQ(n->timebossline.num(1), 12);
    EXPECT_EQ(n->timebossline.num(2), 0);
    EXPECT_EQ(n->timegunline.num(0), 21);
    EXPECT_EQ(n->cbossline.num(0), 31);
    EXPECT_EQ(n->cgunline.num(0), 41);
    EXPECT_EQ(n->world_quest.get(0).text(), "1|2|3");
    EXPECT_EQ(n->world_quest.get(2).text(), "");
    EXPECT_EQ(n->reward.num(0), 500);
    EXPECT_EQ(n->actimeline.num(2), 30);
    EXPECT_EQ(n->enemy_data.num(0), 20);
    EXPECT_EQ(n->enemy_data.num(5), 2);   // past the list: the default stays
    // The four topic numbers are spread over four fields in list order: 5, 6, 12, 14.
    EXPECT_EQ(n->GunUP, 5);
    EXPECT_EQ(n->OutfitsUP, 6);
    EXPECT_EQ(n->upTimeS, 12);
    EXPECT_EQ(n->upTimeE, 14);
    EXPECT_EQ(n->netisok, 1);
    EXPECT_EQ(n->gameend, 0);
    EXPECT_EQ(eng::count<ui_info>(), 0);
}

TEST_F(ConfigTest, AReplyWithoutANoticeIsIgnoredWhole) {
    json reply = {{"str", "{\"staradd\":5}"}};
    s_net_center(*n, reply, {{"staradd", 5}}, 0);
    EXPECT_EQ(n->g_starAdd, 1);
    EXPECT_EQ(n->netisok, 0);
    // Only an absent notice stops a reply. The text "null" is a notice like any other.
    apply({}, 0, {{"notice", "null"}});
    EXPECT_EQ(n->Notice, "null");
    EXPECT_EQ(n->netisok, 1);
}

TEST_F(ConfigTest, BuildCodesNewerThanOursForceAnUpdate) {
    struct Case {
        double guncode, guncode2, reward17;
        int messages;
    };
    // Each code is held against the build's own separately, and an equal 6003 passes. With 6004,
    // 6005 and 6006 all three are newer, which gives three messages but still a single gameend of
    // 2.
    const Case cases[] = {{6003, 6003, 6003, 0}, {6003, 6004, 6003, 1}, {6004, 6003, 6003, 1},
                          {6003, 6003, 7000, 1}, {6004, 6005, 6006, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.messages);
        TearDown();
        SetUp();
        json rewards = json::array();
        // Seventeen zeros fill entries 0 to 16, which puts the third code at index 17 of the
        // rewards.
        for (int i = 0; i < 17; ++i) rewards.push_back(0);
        rewards.push_back(c.reward17);
        apply({{"guncode", c.guncode}, {"guncode2", c.guncode2}, {"rewards", rewards.dump()}});
        EXPECT_EQ(update_boxes(), c.messages);
        EXPECT_EQ(n->gameend, c.messages ? 2 : 0);
    }
}

TEST_F(ConfigTest, AfterThreeUpdateMessagesTheGameEndsWhenTheLastCloses) {
    apply({{"guncode", 6004}, {"guncode2", 6005}, {"rewards", "[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,6006]"}},
          0, {{"up_url", "[\"https://example.invalid/update\"]"}});
    std::vector<ui_info*> boxes;
    eng::with<ui_info>([&](ui_info& b) { boxes.push_back(&b); });
    ASSERT_EQ(boxes.size(), 3u);
    // Three boxes are open, but only the last one is tied to the end of the app, so closing the
    // first changes nothing.
    EXPECT_EQ(n->call_die, boxes.back()->id());
    eng::instance_destroy(*boxes[0]);
    g->step();
    EXPECT_EQ(global.OFF_GAME, 0);
    eng::instance_destroy(*boxes[2]);
    // Counted before the step because the page is opened during the step that ends the app, not
    // when the box is destroyed.
    size_t opened = eng::urls_asked().size();
    g->step();
    EXPECT_EQ(global.OFF_GAME, 1);
    ASSERT_EQ(eng::urls_asked().size(), opened + 1);
    EXPECT_EQ(eng::urls_asked().back(), "https://example.invalid/update");
    EXPECT_EQ(n->gameend, 0);
}

TEST_F(ConfigTest, MaintenanceEndsTheGameOnPhonesOnly) {
    for (auto p : {Platform::windows, Platform::android, Platform::ios}) {
        TearDown();
        SetUp();
        set_platform(p);
        apply({{"open", 2}});
        ui_info* box = box_with("服务器维护中，详情请查看群公告");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(n->call_die, box->id());
        bool phone = p != Platform::windows;
        // The box and call_die are the same on every platform tested; gameend alone decides
        // whether closing the box ends the app, and it stays 0 on Windows.
        EXPECT_EQ(n->gameend, phone ? 1 : 0);
        eng::instance_destroy(*box);
        g->step();
        EXPECT_EQ(global.OFF_GAME, phone ? 1 : 0);
    }
}

TEST_F(ConfigTest, ASilentRefreshRenewsTheListsAndARunGetsItsFirstFiftyEntries) {
    // Entry i starts as 500 + i, so old and new values can be told apart: the 30 new ones replace
    // entries 0 to 29, and entry 30 still reads 530.
    for (int i = 0; i < 100; ++i) n->timebossline.set(i, 500 + i);
    // The run has to exist before the reply is applied, since that is when the lists are copied
    // into it. Its entry 49, the last of the fifty, must read 549.
    game::system* run = g->world().create<game::system>(0, 0);
    json line = json::array();
    for (int i = 0; i < 30; ++i) line.push_back(i + 1);
    apply({{"timebossline", line.dump()}, {"staradd", 3}}, 1, {{"news", "not read"}});
    EXPECT_EQ(n->timebossline.num(0), 1);
    EXPECT_EQ(n->timebossline.num(29), 30);
    EXPECT_EQ(n->timebossline.num(30), 530);
    EXPECT_EQ(n->timebossline.num(99), 599);
    EXPECT_EQ(n->g_starAdd, 3);
    EXPECT_EQ(n->News, "");
    eng::Value copied = run->get_field("timebossline");
    ASSERT_TRUE(copied.is_array());
    EXPECT_EQ(copied.arr().num(29), 30);
    EXPECT_EQ(copied.arr().num(49), 549);
}

TEST_F(ConfigTest, ServerSpeechLinesFollowTheBuiltInOnes) {
    sys_ALL* app = sys_all_ensure();
    eng::GArray lines;
    lines[12] = eng::GArray{"built in"};
    app->set_field("e_dialog", lines);
    // Both lines numbered 12 are appended to row 12 in the order sent, after the built-in one. The
    // line without a number and the one with "x" are dropped.
    apply({}, 0,
          {{"down_url", "[\"&12&first\",\"&12&second&more\",\"no number\",\"&x&bad\"]"},
           {"newday", "[\"a\",\"b\",\"c\"]"},
           {"rank_url", "[\"1|someone\"]"}});
    eng::GArray got = app->get_field("e_dialog").arr();
    EXPECT_EQ(got.get(12).arr(), (eng::GArray{"built in", "first", "second&more"}));
    EXPECT_EQ(n->net_nova_max, 3);
    EXPECT_EQ(n->net_nova.get(2).text(), "c");
    EXPECT_EQ(n->thxlist_max, 1);
    EXPECT_EQ(n->thxlist.get(0).text(), "1|someone");
}

}  // namespace
}  // namespace game::testing
