// Mail from the local game server to the theatre: each item granted once, kept on the server
// until this device confirms it, and never granted twice, also across a restart.
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "engine/gfx/image.h"
#include "engine/io/ini.h"
#include "engine/util/utf8.h"
#include "growth/wallet.h"
#include "online/mailbox.h"
#include "online/net_sign.h"
#include "online/ui_message.h"
#include "tests/online/live_server_fixture.h"
#include "tests/support/readable.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

class MailTest : public LiveServerTest {
protected:
    // What the server still holds for the player, read as the client would.
    std::size_t pending_on_server(const std::string& uuid) {
        httplib::Client http("127.0.0.1", server->port());
        auto r = http.Get("/item/?uuid=" + uuid + "&random=3&sign=" + net_sign({"3", uuid}));
        if (!r) return 999;
        auto j = nlohmann::json::parse(r->body, nullptr, false);
        if (!j.is_object() || !j["str"].is_string()) return 999;
        return nlohmann::json::parse(j["str"].get<std::string>()).size();
    }
    // A silent fetch answered, and whatever it started (grants, the confirmation) finished.
    void fetch(net* n) {
        net_get_item_hide(*n);
        ASSERT_TRUE(answered(n, n->getitem_hide));
        g->step(3);
    }
    bool confirmed(net* n) { return n->getitem_ok >= 0 && answered(n, n->getitem_ok); }
    static double stars() { return SC_INI_R(kSaveSection, "d_star", 0); }
};

TEST_F(MailTest, MailWithItemsIsGrantedExactlyOnceAndStaysOnTheServerUntilConfirmed) {
    net* n = registered();
    const std::string id = n->d_net_id;
    ASSERT_TRUE(server->send_mail(id, "联赛奖励#恭喜获得白银段位", "[1,300]"));
    ASSERT_TRUE(server->send_mail(id, "枪械碎片", "[2,7,5]"));

    // During a run the reply is dropped, and nothing is lost by it.
    fetch(n);
    EXPECT_EQ(g->count<net_item>(), 0);
    EXPECT_EQ(stars(), 0);
    EXPECT_EQ(pending_on_server(id), 2u);

    // In the theatre both arrive: two boxes, two inbox lines, two grants.
    enter_theatre();
    fetch(n);
    EXPECT_NE(box_with("联赛奖励#恭喜获得白银段位#排名奖励:3星月"), nullptr);
    EXPECT_NE(box_with("枪械碎片"), nullptr);
    EXPECT_EQ(stars(), 300);
    EXPECT_EQ(get_moon(), 3);
    EXPECT_EQ(s_get_db_qq(7), 4) << "an unowned gun counts -1 before its 5 shards";
    const std::vector<std::string> inbox = read_mes();
    ASSERT_EQ(inbox.size(), 2u);
    EXPECT_NE(inbox[0].find("#联赛奖励#恭喜获得白银段位#排名奖励:3星月"), std::string::npos);
    EXPECT_NE(inbox[1].find("#枪械碎片"), std::string::npos);
    // One upload follows the last grant.
    EXPECT_GT(g->first<sys_ALL>()->alarms[9], 100);

    // The confirmation takes them off the server and off this device's list.
    ASSERT_TRUE(confirmed(n));
    EXPECT_EQ(pending_on_server(id), 0u);
    EXPECT_TRUE(mail_done().empty());
    fetch(n);
    EXPECT_EQ(stars(), 300);
    EXPECT_EQ(read_mes().size(), 2u);
}

TEST_F(MailTest, AnItemWhoseConfirmationNeverLeftIsNotGrantedAgainAfterARestart) {
    net* n = registered();
    const std::string id = n->d_net_id;
    ASSERT_TRUE(server->send_mail(id, "补偿星星", "[1,500]"));
    enter_theatre();
    net_get_item_hide(*n);
    ASSERT_TRUE(answered(n, n->getitem_hide));
    g->step();   // the item's step: the grant
    EXPECT_EQ(stars(), 500);
    // The app closes before the confirmation is sent.
    n->mail_to_confirm.clear();
    n->alarms[6] = -1;
    EXPECT_EQ(pending_on_server(id), 1u);
    EXPECT_EQ(mail_done().size(), 1u);

    net* again = relaunch();
    fetch(again);
    EXPECT_EQ(stars(), 500) << "the item came again and was only confirmed";
    EXPECT_EQ(read_mes().size(), 1u);
    EXPECT_EQ(box_with("补偿星星"), nullptr);
    ASSERT_TRUE(confirmed(again));
    EXPECT_EQ(pending_on_server(id), 0u);
    EXPECT_TRUE(mail_done().empty());

    // New mail after that is granted as usual.
    ASSERT_TRUE(server->send_mail(id, "再来一次", "[24,2.7]"));
    fetch(again);
    EXPECT_EQ(get_moon(), 2);
}

TEST_F(MailTest, AMailboxOfTheLongestTextsArrivesWholeOverSeveralFetches) {
    net* n = registered();
    const std::string id = n->d_net_id;
    std::string longest;
    for (int k = 0; k < 1000; ++k) longest += "长";
    EXPECT_FALSE(server->send_mail(id, longest + "长", "[1,1]")) << "a text the game could not take";
    for (int k = 0; k < 30; ++k) ASSERT_TRUE(server->send_mail(id, longest, "[1,1]"));
    enter_theatre();
    for (int round = 0; round < 6 && stars() < 30; ++round) {
        fetch(n);
        ASSERT_TRUE(confirmed(n));
        net_close_boxes();
    }
    EXPECT_EQ(stars(), 30);
    EXPECT_EQ(read_mes().size(), 30u);
    EXPECT_EQ(pending_on_server(id), 0u);
}

TEST_F(MailTest, AnOverlongItemCostsOnlyItselfAndItsTextIsCutToWhatTheGameShows) {
    net* n = registered();
    enter_theatre();
    std::string longer;
    for (int k = 0; k < 1500; ++k) longer += "长";
    std::string long_reward = "[1,2";
    while (long_reward.size() < 300) long_reward += ",0";
    const nlohmann::json items = {{{"uuid", "m1"}, {"details", "星星"}, {"item", "[1,10]"}},
                                  {{"uuid", "m2"}, {"details", longer}, {"item", "[1,20]"}},
                                  {{"uuid", "m3"}, {"details", "坏"}, {"item", long_reward + "]"}}};
    // A server other than ours: it signs what it sends.
    peer.on("item", [&](const httplib::Request& q) {
        const std::string r = q.get_param_value("random"), str = items.dump(), t = "1704067200";
        nlohmann::json j = {{"str", str}, {"time", std::stoll(t)}, {"random", std::stoll(r)}, {"sign", net_sign({r, str, t})}};
        return Reply{200, j.dump()};
    });
    n->host = peer.base_url();
    fetch(n);
    EXPECT_EQ(stars(), 30) << "the first two are granted, the third not";
    const std::vector<std::string> inbox = read_mes();
    ASSERT_EQ(inbox.size(), 2u);
    EXPECT_NE(inbox[0].find("#星星"), std::string::npos);
    const std::string text = inbox[1].substr(inbox[1].find('#') + 1);
    EXPECT_EQ(text, eng::utf8_substr(longer, 0, 1000));
}

TEST_F(MailTest, RewardListsOfEveryKindAndDamagedOnesGrantOnlyWhatTheyName) {
    struct Case {
        const char* what;
        const char* item;
        std::function<void()> before;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"stars", "[1,250]", [] {}, [] { EXPECT_EQ(stars(), 250); }},
        {"gun shards past the top", "[2,9,5]", [] { s_set_db_qq(9, 49); }, [] { EXPECT_EQ(s_get_db_qq(9), 50); }},
        {"outfit shards", "[3,4,2]", [] { s_set_db_outfits(4, 3); }, [] { EXPECT_EQ(s_get_db_outfits(4), 5); }},
        {"moons", "[24,7]", [] {}, [] { EXPECT_EQ(get_moon(), 7); }},
        {"a gun id past the table", "[2,99,5]", [] {}, [] { EXPECT_EQ(s_get_db_qq(56), -1); }},
        {"no reward", "[]", [] {}, [] { EXPECT_EQ(stars(), 0); }},
        {"an unknown kind", "[77,1,1]", [] {}, [] { EXPECT_EQ(stars(), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        net* n = registered();
        c.before();
        ASSERT_TRUE(server->send_mail(n->d_net_id, std::string("邮件:") + c.what, c.item));
        enter_theatre();
        fetch(n);
        c.check();
        // Its text is shown and kept whatever the reward.
        EXPECT_NE(box_with(std::string("邮件:") + c.what), nullptr);
        EXPECT_EQ(read_mes().size(), 1u);
    }
}

// ---- the inbox -------------------------------------------------------------------------------

class InboxTest : public MailTest {
protected:
    // Opens the inbox and waits for the fetch it sends, so its busy box is gone.
    ui_message* open_inbox(net* n) {
        auto* inbox = g->world().create<ui_message>(0, 0);
        EXPECT_GE(n->getitem, 0);
        EXPECT_TRUE(answered(n, n->getitem));
        EXPECT_TRUE(g->step_until([&] { return inbox->image_alpha >= 1; }, 60));
        net_close_boxes();
        g->step();
        return inbox;
    }
};

TEST_F(InboxTest, NewestFirstItScrollsOnlyPastEightAndOnlyRowsInTheBandOpen) {
    net* n = registered();
    enter_theatre();
    for (int k = 1; k <= 9; ++k) write_mes("2026-06-15 12:0" + std::to_string(k) + ":00#第" + std::to_string(k) + "封#奖励");
    ui_message* inbox = open_inbox(n);
    ASSERT_EQ(inbox->mes_num, 9);
    EXPECT_EQ(inbox->scroll_range, 120);
    EXPECT_EQ(inbox->btn_y.num(10), 300) << "the newest row on top";
    EXPECT_EQ(inbox->btn_y.num(2), 940);
    EXPECT_EQ(inbox->shown[0], "2026-06-15 12:01:00 第1封 奖励");

    // A long drag up stops at the range once it springs back.
    g->press(360, 900);
    for (int y = 880; y >= 200; y -= 20) {
        g->move(design(360, y));
        g->step();
    }
    g->release();
    g->step(120);
    EXPECT_NEAR(inbox->btn_ally, -120, 1);

    // The newest row is now above the band and cannot be opened; a row inside it can.
    g->tap(360, 260);   // message 8, its centre scrolled to 260: just inside the band
    ASSERT_NE(box_starting("2026-06-15 12:08:00"), nullptr);
    net_close_boxes();
    g->step();
    g->tap(360, 180);   // the newest row, scrolled to 180
    EXPECT_EQ(box_starting("2026-06-15 12:09:00"), nullptr);

    // Clear: one notice, an empty list, an empty file.
    g->tap(100, 150);
    EXPECT_NE(box_with("消息已清空"), nullptr);
    EXPECT_EQ(inbox->mes_num, 0);
    EXPECT_TRUE(read_mes().empty());
    EXPECT_EQ(inbox->scroll_range, 0);
}

TEST_F(InboxTest, ItsRowsReadInTheSmallWindow) {
    net* n = registered();
    enter_theatre();
    write_mes("2026-06-15 12:01:00#第1封#奖励");
    write_mes("2026-06-15 12:02:00#一封写得很长很长的邮件标题#附带一些星星作为奖励");
    open_inbox(n);
    g->step(30);
    EXPECT_TRUE(eng::image_save_png(g->shot_frame(800, 450), shot_path("inbox_450.png")));
    int rows = 0;
    for (const eng::DrawCall& c : g->drawn()) {
        if (c.kind != eng::DrawKind::text || c.text.find("2026-06-15") != 0) continue;
        ++rows;
        // 25 design px a line: about 12 window pixels at 450 x 800.
        EXPECT_GE(design_line_height(c), 25) << c.text;
        // Inside the list's box, 60 to 660.
        const TextBox b = text_box(c);
        EXPECT_LE(b.r, 660) << c.text;
    }
    EXPECT_EQ(rows, 2);
}

TEST_F(InboxTest, ADamagedCountShowsTheMessagesPresentAndNewMailWritesOverNone) {
    const struct {
        const char* what;
        double count;                // as the damaged file holds it
        std::vector<int> present;    // message keys in the file
        std::size_t shown;           // rows at opening
    } cases[] = {{"count far past the messages, with a gap", 1e9, {1, 2, 5}, 3},
                 {"negative count", -5, {1, 2}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        net* n = registered();
        {
            eng::IniStore ini(save_path(kInboxFile));
            ini.write_real(kInboxSection, "num", c.count);
            for (int k : c.present) ini.write_string(kInboxSection, "mes" + std::to_string(k), "旧消息" + std::to_string(k));
            ASSERT_TRUE(ini.close());
        }
        enter_theatre();
        ui_message* inbox = open_inbox(n);
        EXPECT_EQ(inbox->full.size(), c.shown);
        ASSERT_TRUE(server->send_mail(n->d_net_id, "新到的邮件", "[1,10]"));
        fetch(n);
        // Every old message is still there, the new one last.
        ASSERT_EQ(inbox->full.size(), c.present.size() + 1);
        for (std::size_t k = 0; k < c.present.size(); ++k)
            EXPECT_EQ(inbox->full[k], "旧消息" + std::to_string(c.present[k]));
        EXPECT_NE(inbox->full.back().find("新到的邮件"), std::string::npos);
    }
}

TEST_F(InboxTest, EightMessagesDoNotScrollAndMailArrivingWhileOpenShowsAtOnce) {
    net* n = registered();
    enter_theatre();
    for (int k = 1; k <= 8; ++k) write_mes("2026-06-15 10:00:00#旧消息" + std::to_string(k));
    ui_message* inbox = open_inbox(n);
    EXPECT_EQ(inbox->scroll_range, 0);
    ASSERT_TRUE(server->send_mail(n->d_net_id, "新到的邮件", "[1,10]"));
    fetch(n);
    EXPECT_EQ(inbox->mes_num, 9);
    EXPECT_NE(inbox->shown.back().find("新到的邮件"), std::string::npos);
    net_close_boxes();
    g->step(2);
    EXPECT_TRUE(eng::image_save_png(g->shot_frame(), shot_path("inbox.png")));
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(MailTest, TheTheatreLooksInTheMailboxOnEntryOnceItsCountdownHasRunOut) {
    net* n = registered();
    ASSERT_TRUE(server->send_mail(n->d_net_id, "欢迎礼物", "[1,77]"));
    sys_ALL* app = g->first<sys_ALL>();
    app->alarms[4] = -1;
    enter_theatre();
    EXPECT_GE(app->alarms[4], 1000);
    EXPECT_LE(app->alarms[4], 4600);
    ASSERT_TRUE(run_until(*g, [&] { return stars() == 77; }));
    EXPECT_NE(box_with("欢迎礼物"), nullptr);
}

}  // namespace
}  // namespace game::testing
