// Replies are read before the frame sees them, and a reply beyond what the game uses is a
// failed one: the usual failure, and nothing of it kept.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "online/league.h"
#include "online/net_reply.h"
#include "tests/online/client_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// Sees each HTTP answer in the async phase, as every instance does.
struct reply_watch : eng::Object<reply_watch> {
    // Keyed by request id, so the test can pick out the configuration's answer among other
    // requests. The shared pointer keeps a payload alive after its event has passed.
    std::map<int, std::shared_ptr<const eng::AsyncPayload>> payloads;
    void async_http(const eng::AsyncEvent& e) override { payloads[static_cast<int>(e.num("id"))] = e.payload; }
};

// Kept as text because the signature is made over the text; the body carries the same value as a
// number.
const std::string kTime = "1704067200";

// A configuration reply the peer signs for the request's own random.
Handler signed_config(json reply) {
    // Each request works on its own copy of the reply, since the random and the signature differ
    // from one request to the next.
    return [reply = std::move(reply)](const httplib::Request& q) {
        json j = reply;
        const std::string r = q.get_param_value("random");
        j["random"] = std::stoll(r);
        j["time"] = std::stoll(kTime);
        // Only the random, str and the time are signed, in this order. Fields beside str, such as
        // notice and rank_url, can vary without touching the signature, but every reply passed in
        // needs a string str or get throws.
        j["sign"] = net_sign({r, j["str"].get<std::string>(), kTime});
        return Reply{200, j.dump()};
    };
}

class ReplyBoundsTest : public ClientTest {
protected:
    static constexpr const char* kConfigFailed = "与服务器连接失败\n请重试";
    static constexpr const char* kRegistrationFailed = "请检查网络,保证网络畅通\n点击确定再次通信数据。";

    // Every file of the save folder, none larger than a save.
    void expect_nothing_big_saved() {
        // The bound is 65,536 bytes. It catches a reply of megabytes but would let an 11 KB name
        // through, so the registration test also reads d_name back.
        for (const auto& f : std::filesystem::recursive_directory_iterator(save->dir())) {
            if (f.is_regular_file()) {
                EXPECT_LT(f.file_size(), 64u << 10) << f.path();
            }
        }
    }
};

TEST_F(ReplyBoundsTest, AConfigurationOfEightThousandLongThanksNamesIsRefusedBeforeItReachesTheFrame) {
    std::ifstream in(STAIRDUEL_SOURCE_DIR "/tests/fuzz/regressions/net_reply/config-8000-thanks-of-900-letters",
                     std::ios::binary);
    std::string file{std::istreambuf_iterator<char>(in), {}};
    // A file that failed to open reads as an empty string, and substr(1) on that would throw; this
    // stops the test first with a clear failure.
    ASSERT_GT(file.size(), 7'000'000u);
    peer.on("config", signed_config(json::parse(file.substr(1))));   // the first byte names the kind
    returning_player();
    // Created before the client starts, so that no answer can arrive unseen.
    auto* watch = g->world().create<reply_watch>(0, 0);
    net* n = start();
    const auto until = Clock::now() + std::chrono::seconds(20);
    // The deadline is wall-clock time because the answer comes from another thread; the short
    // sleep gives that thread room between frames.
    while (Clock::now() < until) {
        g->step();
        if (n->getCenter >= 0 && watch->payloads.count(static_cast<int>(n->getCenter))) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The loop also ends at its deadline, so the condition is checked again before the payload is
    // looked up.
    ASSERT_TRUE(n->getCenter >= 0 && watch->payloads.count(static_cast<int>(n->getCenter)));
    // Read on the network's thread: it came with the event, refused and never decoded, so the
    // frame that takes it has nothing to parse (bench_big_reply measures that frame).
    auto reply = std::dynamic_pointer_cast<const NetReply>(watch->payloads[static_cast<int>(n->getCenter)]);
    // The cast gives null for an empty payload as well as for one of another type.
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->kind, ReplyKind::center);
    EXPECT_FALSE(reply->fits);
    EXPECT_FALSE(reply->map.has_value());
    // The usual failure, and nothing kept.
    EXPECT_NE(box_with(kConfigFailed), nullptr);
    EXPECT_EQ(n->get_net_data, 0);
    EXPECT_EQ(n->thxlist_max, 0);
    EXPECT_LE(n->thxlist.size(), 2u);
    EXPECT_EQ(n->h_result, "");
    expect_nothing_big_saved();
    // What the player sees once the busy box has faded: the notice with its retry, and no
    // thanks names anywhere.
    g->step(60);
    // Gathered over all drawn texts, as the notice and a name would be separate strings. Only the
    // first line of the message is searched for.
    bool notice = false, names = false;
    for (const std::string& t : g->texts()) {
        notice = notice || t.find("与服务器连接失败") != std::string::npos;
        names = names || t.find("AAAAAAAAAA") != std::string::npos;
    }
    EXPECT_TRUE(notice);
    EXPECT_FALSE(names);
    EXPECT_TRUE(eng::image_save_png(g->shot_frame(), shot_path("config_refused.png")));
}

// The prefix "300|" counts towards an entry's length: 44 letters make an entry of 48 characters,
// 45 make one of 49.
json thanks(std::size_t entries, std::size_t name_letters) {
    json list = json::array();
    for (std::size_t k = 0; k < entries; ++k) list.push_back("300|" + std::string(name_letters, 'a'));
    return list;
}

TEST_F(ReplyBoundsTest, AConfigurationIsTakenUpToWhatTheGameUsesAndRefusedPastIt) {
    struct Case {
        const char* what;
        // Goes into the reply as it is, while inner is dumped to text and becomes str.
        json top;     // beside notice and str
        json inner;
        bool taken;
    };
    json long_line = json::array();
    for (int k = 0; k < 101; ++k) long_line.push_back(1);
    // Each refused case breaks one limit alone: the 101 thanks entries are only 8 characters long,
    // and the entry of 49 characters is the only one in its list.
    const Case cases[] = {
        {"a hundred thanks entries of 48 characters", {{"rank_url", thanks(100, 44).dump()}}, json::object(), true},
        {"a hundred and one thanks entries", {{"rank_url", thanks(101, 4).dump()}}, json::object(), false},
        {"a thanks entry of 49 characters", {{"rank_url", thanks(1, 45).dump()}}, json::object(), false},
        {"a thanks entry that is a list", {{"rank_url", "[[\"300|a\"]]"}}, json::object(), false},
        {"a floor line of 101 entries", json::object(), {{"timebossline", long_line.dump()}}, false},
        {"a floor entry that is no number", json::object(), {{"timebossline", "[1,\"nan\"]"}}, false},
        {"a daily map that is not whole", json::object(), {{"map", 2.5}}, false},
        {"a notice of 1001 characters", {{"notice", std::string(1001, 'n')}}, json::object(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // GoogleTest runs these once per test, not per case. Without a fresh fixture, the flags,
        // boxes and save of one case would decide the next; the peer's handler has to be set after
        // SetUp.
        TearDown();
        SetUp();
        json reply = c.top;
        // Filled in only when the case brings none, so the notice of 1001 characters stays.
        if (!reply.contains("notice")) reply["notice"] = "&6003&hello";
        reply["str"] = c.inner.dump();
        peer.on("config", signed_config(reply));
        returning_player();
        net* n = start();
        // Waits for either outcome, so a wrong one fails the checks below instead of running out
        // the wait.
        ASSERT_TRUE(run_until(*g, [&] { return n->get_net_data == 1 || box_with(kConfigFailed); }));
        EXPECT_EQ(n->get_net_data, c.taken ? 1 : 0);
        EXPECT_EQ(box_with(kConfigFailed) != nullptr, !c.taken);
        EXPECT_EQ(n->thxlist_max, c.taken && c.top.contains("rank_url") ? 100 : 0);
    }
}

TEST_F(ReplyBoundsTest, ARegistrationWithANameOrIdTheGameCannotKeepIsAFailedOne) {
    struct Case {
        const char* what;
        std::string uuid, name;
        bool taken;
    };
    // The first name is 20 characters but 60 bytes in UTF-8, so a limit counted in bytes would
    // show. The markup one grows by 17 bytes a piece and stops at 648 pieces, 11,016 bytes.
    std::string twenty, markup;
    for (int k = 0; k < 20; ++k) twenty += "名";
    while (markup.size() < 11000) markup += "[c=FF0000]名[/c]";
    // A lenient number parser may read "nan" as a value and "1e400" as infinity, being past the
    // largest double; 21 digits overflow a 64-bit integer.
    const Case cases[] = {
        {"a name of twenty characters", "10001", twenty, true},
        {"a markup name of 11 KB", "10001", markup, false},
        {"a name of 21 characters", "10001", twenty + "x", false},
        {"an id that is not a number", "nan", "abc", false},
        {"an id past any whole number", "1e400", "abc", false},
        {"an id of 21 digits", std::string(21, '7'), "abc", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        peer.on("register", [&](const httplib::Request& q) {
            return Reply{200, FakePeer::registration_reply(q.get_param_value("random"), c.uuid, c.name)};
        });
        net* n = start();
        ASSERT_TRUE(run_until(*g, [&] { return n->db_ok == 1 || box_with(kRegistrationFailed); }));
        EXPECT_EQ(n->db_ok, c.taken ? 1 : 0);
        EXPECT_EQ(n->d_net_id, c.taken ? c.uuid : "");
        // The save is checked apart from the client's field, as a refused id written there would
        // outlive this run.
        EXPECT_EQ(SC_INI_STR_R(kSaveSection, "d_net_id", ""), c.taken ? c.uuid : "");
        EXPECT_EQ(SC_INI_STR_R(kSaveSection, "d_name", ""), c.taken ? c.name : kPlaceholderName);
        expect_nothing_big_saved();
    }
}

TEST_F(ReplyBoundsTest, ALeagueRankingIsTakenUpToWhatTheGameUsesAndRefusedPastIt) {
    struct Case {
        const char* what;
        json row;       // the first row; the rest are plain
        std::size_t rows;
        bool taken;
    };
    std::string twenty, markup;
    for (int k = 0; k < 20; ++k) twenty += "名";
    while (markup.size() < 11000) markup += "[c=FF0000]名[/c]";
    const json plain = {{"name", "甲"}, {"score", 5}, {"flag", 100000001}, {"uuid", "10002"}, {"detail", nullptr}};
    // Changes one field of a row otherwise accepted, so a refusal can only come from that field.
    auto with = [&](const char* key, json v) {
        json r = plain;
        r[key] = std::move(v);
        return r;
    };
    const Case cases[] = {
        {"a hundred rows, a name of twenty characters", with("name", twenty), 100, true},
        {"a signature of sixty characters", with("detail", std::string(60, 's')), 1, true},
        {"a markup name of 11 KB", with("name", markup), 1, false},
        {"a signature of sixty-one characters", with("detail", std::string(61, 's')), 1, false},
        {"an id that is not a number", with("uuid", "nan"), 1, false},
        {"a flag that is not whole", with("flag", 1.5), 1, false},
        {"a hundred and one rows", plain, 101, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // The case's row goes first because the check below reads entry 0.
        json rows = json::array({c.row});
        while (rows.size() < c.rows) rows.push_back(plain);
        peer.on("league", [body = rows.dump()](const httplib::Request&) { return Reply{200, body}; });
        net* n = online();
        global.g_battle_type = 1;
        net_battle_rank(*n, 7, 1);
        ASSERT_TRUE(answered(n, n->battle_rank));
        // One bad row drops the whole reply: with 101 plain rows even the valid first name must
        // stay empty.
        EXPECT_EQ(n->getName.get(0).text(), c.taken ? c.row["name"].get<std::string>() : "");
        EXPECT_EQ(box_with("请检查网络,保证网络畅通后启动游戏") != nullptr, !c.taken);
    }
}

}  // namespace
}  // namespace game::testing
