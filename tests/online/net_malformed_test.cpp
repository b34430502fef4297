// Whatever a server sends, the client takes the failure path or ignores it; it never stops.
#include <nlohmann/json.hpp>

#include "engine/io/textfile.h"
#include "engine/util/random.h"
#include "tests/online/client_fixture.h"

namespace game::testing {
namespace {

// Feeds hand-made HTTP replies to a running client and checks its state, boxes and save files
// afterwards. The fixture starts a returning player against an unreachable server, so the bodies
// under test arrive as async events, posted to the world and handled on the next step. Each reply
// needs its id in the matching field of net and the expected random stored beforehand. The first
// test floods the listed request kinds with junk; the other three sign their replies, so that the
// content is tested and not the signature.
class MalformedTest : public ClientTest {
protected:
    net* n = nullptr;
    void SetUp() override {
        ClientTest::SetUp();
        // Must come before start(), which already sends the first requests.
        net_set_servers("http://127.0.0.1:9/", "http://127.0.0.1:9/");
        returning_player();
        n = start();
    }
    // Delivers a reply to the request kind whose id field is `field`.
    void deliver(double net::*field, double status, double http_status, const std::string& body) {
        // Static, so ids keep rising across calls (900001, 900002, ...) and no delivery is
        // mistaken for an earlier one.
        static int next_id = 900000;
        int id = ++next_id;
        // The id makes this the newest request of its kind, as a reply with another id would be
        // stale. The 42 matches the random that several bodies carry.
        n->*field = id;
        n->net_random[id] = 42;
        eng::AsyncEvent e;
        e.kind = eng::AsyncKind::http;
        e["id"] = eng::Value(id);
        e["status"] = eng::Value(status);
        e["http_status"] = eng::Value(http_status);
        e["result"] = eng::Value(body);
        g->world().post_async(std::move(e));
        g->step();
        // Keep the screen from filling up with notices.
        net_close_boxes();
    }
};

// Member pointers let one loop reach the id field of each kind. A kind left out of this list gets
// no malformed replies here.
double net::*const kFields[] = {&net::Time,     &net::initial,  &net::initial_hide, &net::getCenter,
                                &net::getCenter_hide, &net::token, &net::postsave, &net::getself,
                                &net::putname,  &net::putflag,  &net::getitem,      &net::getitem_hide,
                                &net::get_gift, &net::idcard,   &net::battle_rank,  &net::battle_join,
                                &net::battle_get, &net::battle_query, &net::battle_post_score,
                                &net::battle_get_info, &net::get_vercode};

TEST_F(MalformedTest, OddBodiesOfEveryKindAreSurvived) {
    // Mixes broken JSON, a number beyond the range of double (-1e400), bare scalars, and objects
    // whose keys hold the wrong type, such as a list for time.
    const std::string bodies[] = {
        "", " ", "null", "[]", "{}", "[[[[[]]]]]", "{\"a\":", "\xff\xfe\x00", "-1e400", "1e308",
        "{\"random\":42,\"sign\":null,\"time\":[1,2]}",
        "{\"random\":\"42\",\"str\":{\"staradd\":\"x\"},\"notice\":7,\"sign\":1}",
        "{\"datetime\":[\"2024\"],\"timestamp\":{},\"time\":\"soon\",\"random\":42,\"sign\":\"x\"}",
        "{\"code\":null,\"uuid\":5,\"name\":[],\"random\":42}",
        "{\"code\":\"ok\",\"savetime\":12,\"save\":{},\"token\":null}",
        "{\"str\":\"{\\\"timebossline\\\":\\\"[1,{},[2],null,\\\\\\\"x\\\\\\\"]\\\"}\",\"random\":42}",
        "\"sign err\"", "sign err\n", "5", "0", "\"5\"",
    };
    for (double net::*field : kFields) {
        for (const auto& body : bodies) {
            for (double http_status : {200.0, 404.0, 0.0}) deliver(field, 0, http_status, body);
            deliver(field, -1, 0, body);
        }
    }
    // Random bytes, from a fixed seed.
    eng::Rng rng(2024);
    // The modulo walks through the 21 kinds in turn, so 300 rounds give each at least 14 random
    // bodies.
    for (int k = 0; k < 300; ++k) {
        std::string body;
        int len = static_cast<int>(rng.irand(80));
        for (int i = 0; i < len; ++i) body += static_cast<char>(rng.irand(255));
        deliver(kFields[k % std::size(kFields)], 0, 200, body);
    }
    // Still stepping, still answering.
    g->step(5);
    EXPECT_TRUE(eng::exists<net>());
}

TEST_F(MalformedTest, ASignedTimeSyncWithoutADateIsTriedAgainLater) {
    struct Case {
        const char* what;
        // Raw JSON members, spliced into the body as they stand.
        std::string fields;            // besides time, random and sign
        std::vector<std::string> signed_values;   // timestamp, datetime (time and random follow)
    };
    const Case cases[] = {
        {"no date at all", "", {"", ""}},
        {"a date too short", "\"timestamp\":1,\"datetime\":\"2024-01-01\"", {"1", "2024-01-01"}},
        {"a date that is a number", "\"timestamp\":1,\"datetime\":20240101080000", {"1", "20240101080000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        n->Time = 123;
        n->TimeRondom = 42;
        // A missing field is signed as empty text: the first case signs just "170406720042", the
        // second "12024-01-01170406720042".
        std::string joined = c.signed_values[0] + c.signed_values[1] + "1704067200" + "42";
        // The comma is added only when there are fields; otherwise the body would start with "{,"
        // and fail as JSON before the date mattered.
        std::string body = "{" + c.fields + (c.fields.empty() ? "" : ",") +
                           "\"time\":1704067200,\"random\":42,\"sign\":\"" + net_sign({joined}) + "\"}";
        eng::AsyncEvent e;
        e.kind = eng::AsyncKind::http;
        e["id"] = eng::Value(123);
        e["status"] = eng::Value(0);
        e["http_status"] = eng::Value(200);
        e["result"] = eng::Value(body);
        g->world().post_async(std::move(e));
        g->step();
        EXPECT_EQ(n->gameend, 0);
        EXPECT_EQ(n->timeini, 0);
        // Still -1, so the refused sync did not go on to request the configuration.
        EXPECT_EQ(n->getCenter, -1);
        EXPECT_GT(n->retry_wait(NetRetry::time), 0);
    }
}

TEST_F(MalformedTest, ASignedConfigurationWithListsOfTheWrongShapeKeepsTheDefaults) {
    // The lists are JSON text inside JSON text, hence the escaped quotes within the raw string.
    const std::string inner = R"({"timebossline":"{\"a\":1}","enemydata":"[]","rewards":"nope","topic":7})";
    nlohmann::json str = inner;
    n->getCenter = 123456;
    n->net_random[123456] = 42;
    // dump() quotes and escapes the inner text for the body, while the signed values take it
    // unescaped.
    std::string body = FakePeer::signed_reply("42", "\"notice\":\"&1&x\",\"str\":" + str.dump(), {"42", inner, "1704067200"});
    eng::AsyncEvent e;
    e.kind = eng::AsyncKind::http;
    e["id"] = eng::Value(123456);
    e["status"] = eng::Value(0);
    e["http_status"] = eng::Value(200);
    e["result"] = eng::Value(body);
    g->world().post_async(std::move(e));
    g->step();
    // The configuration still counts as received; only its unusable lists fall back.
    EXPECT_EQ(n->get_net_data, 1);
    EXPECT_EQ(n->gameend, 0);
    EXPECT_EQ(n->enemy_data, enemy_data_defaults());
    EXPECT_EQ(n->timebossline, filled(100, 0));
    EXPECT_EQ(n->topic, filled(20, 0));
}

TEST_F(MalformedTest, ASignedDownloadWhoseSaveDoesNotDecodeSaysSoAndKeepsTheFiles) {
    eng::write_text_file(save_path(kBookFile), "[mt]\nnum=0\n");
    const std::string save_before = eng::read_text_file(save_path(kSaveFile)).value_or("");
    const std::string book_before = eng::read_text_file(save_path(kBookFile)).value_or("");
    // Asterisks are outside the base64 alphabet, so the save fails at decoding.
    const std::string save(600, '*');
    n->getself = 123457;
    n->net_random[123457] = 42;
    std::string body = FakePeer::signed_reply(
        "42", "\"save\":\"" + save + "\",\"uuid\":\"10001\",\"name\":\"x\",\"token\":\"t\",\"detail\":\"\",\"s1data\":\"[mt]\"",
        {"42", "10001", "x", save, "t", "1704067200"});
    eng::AsyncEvent e;
    e.kind = eng::AsyncKind::http;
    e["id"] = eng::Value(123457);
    e["status"] = eng::Value(0);
    e["http_status"] = eng::Value(200);
    e["result"] = eng::Value(body);
    g->world().post_async(std::move(e));
    g->step();
    EXPECT_NE(box_with("继承的存档已损坏\n本机存档没有改动\n请加群联系群主"), nullptr);
    // A transfer that succeeds sets gameend to 1, so 0 shows the player can carry on.
    EXPECT_EQ(n->gameend, 0);
    // Both reads turn a missing file into empty text, so this also holds if no save file existed
    // before.
    EXPECT_EQ(eng::read_text_file(save_path(kSaveFile)).value_or(""), save_before);
    EXPECT_EQ(eng::read_text_file(save_path(kBookFile)).value_or(""), book_before);
}

}  // namespace
}  // namespace game::testing
