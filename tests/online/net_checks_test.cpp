// Signatures, reply checks and how each kind reacts to a refused or forged reply.
#include <nlohmann/json.hpp>

#include "engine/crypto/hash.h"
#include "online/net_dispatch.h"
#include "online/net_requests.h"
#include "online/net_sign.h"
#include "tests/online/client_fixture.h"

namespace game::testing {
namespace {

// Pins down how requests and replies are signed, checked and acted on. The first tests call the
// signing, checking and decoding functions directly. The others run a client against a scripted
// peer: a handler is set for a route, the client sends its request, and the game is stepped until
// the reply has been dealt with. The assertions then read the client's fields, the open boxes and
// the save. Loops that need a fresh client call TearDown and SetUp by hand and install their
// handlers after that.
const std::string kKey = STAIRDUEL_SIGN_KEY;

TEST(Signature, IsTheDigestOfTheValuesJoinedThenTheKey) {
    EXPECT_EQ(net_sign({"0"}), eng::md5_utf8("0" + kKey));
    // The values are joined without a separator, so their order is part of the signature: swapping
    // the player id and the name would give another digest.
    EXPECT_EQ(net_sign({"1000000", "10001", "改名"}), eng::md5_utf8("100000010001改名" + kKey));
    // Both ends of R's range are plain decimal numbers.
    EXPECT_EQ(net_num_text(0), "0");
    EXPECT_EQ(net_num_text(1000000), "1000000");
    // The generator can only be sampled: 2000 draws must all be whole numbers from 0 to 1000000,
    // both ends allowed. A fraction would matter because the random comes back in the reply and is
    // compared as text.
    for (int i = 0; i < 2000; ++i) {
        double r = net_new_random();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 1000000);
        ASSERT_EQ(r, std::floor(r));
    }
}

TEST(Signature, HttpIsValidTestsTheSignFirstThenTheRandomAsText) {
    struct Case {
        const char* sign;
        const char* expected;
        const char* sent;
        const char* got;
        // 0 accepts the reply, 1 is a wrong sign and 2 a wrong random. The time sync test below
        // expects the same numbers in front of the message in its box.
        int result;
    };
    const Case cases[] = {
        {"ab", "ab", "7", "7", 0},
        {"ab", "cd", "7", "7", 1},
        {"ab", "cd", "7", "8", 1},   // a bad sign wins over a bad random
        {"ab", "ab", "7", "8", 2},
        {"ab", "ab", "7", "7.0", 2}, // compared as texts
        {"ab", "ab", "0", "0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sign) + "/" + c.expected + " " + c.sent + "/" + c.got);
        EXPECT_EQ(http_is_valid(c.sign, c.expected, "whatever", c.sent, c.got), c.result);
    }
}

TEST(Signature, OnlyTheExactBodySignErrIsARefusal) {
    EXPECT_EQ(http_sign_valid("sign err"), 1);
    // The JSON object is listed because decoding puts a plain body under the same "default" key.
    // The check has to look at the raw body, or this object would count as a refusal too.
    for (const char* other : {"sign err ", "Sign err", "", "{\"default\":\"sign err\"}", "0"})
        EXPECT_EQ(http_sign_valid(other), 0) << other;
}

TEST(ReplyDecoding, PlainBodiesBecomeMapsUnderDefault) {
    struct Case {
        const char* body;
        const char* plain;   // what the handlers read as the plain text
    };
    // JSON null reads as empty text, a JSON string loses its quotes, and text that is not JSON is
    // kept as it is. The eleven digits do not fit in 32 bits, so a narrowed number would show up
    // here.
    const Case cases[] = {{"0", "0"}, {"5", "5"}, {"sign err", "sign err"}, {"null", ""}, {"\"x y\"", "x y"},
                          {"12345678901", "12345678901"}};
    for (const Case& c : cases) {
        auto map = decode_reply(c.body);
        ASSERT_TRUE(map) << c.body;
        EXPECT_EQ(plain_body(*map), c.plain) << c.body;
    }
    auto list = decode_reply("[1,2]");
    ASSERT_TRUE(list);
    EXPECT_TRUE((*list)["default"].is_array());
    // An object keeps its own keys instead of being wrapped under "default", which is why its
    // plain text is empty.
    auto object = decode_reply("{\"code\":\"ok\",\"time\":1700000000.0}");
    ASSERT_TRUE(object);
    EXPECT_EQ(plain_body(*object), "");
    EXPECT_EQ(json_text(*object, "code"), "ok");
    // This text becomes part of the joined string that gets signed, so a trailing ".0" would
    // change the digest and make a good reply fail.
    EXPECT_EQ(json_text(*object, "time"), "1700000000");   // a whole number signs as digits
    EXPECT_EQ(json_text(*object, "missing"), "");
    // An empty body gives no map at all, unlike "null", which gives a map whose plain text is
    // empty.
    EXPECT_FALSE(decode_reply(""));
}

// ---- against a peer ---------------------------------------------------------------------------

std::string unkeyed(std::initializer_list<std::string> values) {
    // Joins the values as net_sign does but leaves the key out, so the result looks like a
    // signature and still has to be rejected.
    std::string joined;
    for (const auto& v : values) joined += v;
    return eng::md5_utf8(joined);
}

TEST_F(ClientTest, AForgedTimeSyncEndsTheGameWithItsCode) {
    struct Case {
        const char* what;
        Handler reply;
        int code;
    };
    Case cases[] = {
        {"signed without the key",
         [](const httplib::Request& q) {
             // The values are signed in the order timestamp, datetime, time, random; ts stands in
             // twice because two fields carry it. Only the key is absent, so the rejection can't
             // come from a malformed field.
             std::string r = q.get_param_value("random"), ts = "1704067200", dt = "2024-01-01 08:00:00";
             return Reply{200, "{\"timestamp\":" + ts + ",\"datetime\":\"" + dt + "\",\"time\":" + ts +
                                   ",\"random\":" + r + ",\"sign\":\"" + unkeyed({ts, dt, ts, r}) + "\"}"};
         },
         1},
        {"answering another random",
         [](const httplib::Request& q) {
             // Answers for the sent random plus one, for example 42 when 41 was sent. As the sign
             // is tested first, code 2 also shows that the sign itself was accepted.
             std::string r = std::to_string(std::stol(q.get_param_value("random")) + 1);
             return Reply{200, FakePeer::time_reply(r)};
         },
         2},
        {"refusing the signature", [](const httplib::Request&) { return Reply{200, "sign err"}; }, 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework sets the fixture up once per test, not once per loop pass, so without this
        // reset the ended game of one case would leak into the next.
        TearDown();
        SetUp();
        peer.on("timestamp", c.reply);
        returning_player();
        net* n = start();
        ASSERT_TRUE(run_until(*g, [&] { return n->gameend == 9; }));
        EXPECT_EQ(n->timeini, 0);
        // call_die holds the id of the fatal box; the end of the app hangs on that box being
        // closed.
        ui_info* box = static_cast<ui_info*>(eng::find(n->call_die));
        ASSERT_NE(box, nullptr);
        // The code stands directly before the message on its own line, followed by the player
        // block with the saved name and id.
        std::string needle = "\n" + std::to_string(c.code) + "通信验证失败,请重启游戏\n以下是你的个人信息\n名字:老玩家\n游戏ID:10001\n";
        EXPECT_NE(box->text.find(needle), std::string::npos) << box->text;
        // The game goes on under the box; closing it ends the app.
        g->step();
        EXPECT_EQ(global.OFF_GAME, 0);
        eng::instance_destroy(*box);
        g->step();
        EXPECT_EQ(global.OFF_GAME, 1);
    }
}

// Each kind's answer to "sign err": 9 with code 0 for most, silence for the refreshes.
TEST_F(ClientTest, SignErrFollowsEachKindsReaction) {
    struct Case {
        const char* route;
        // A pointer to member lets one loop wait on a different field of the client for each kind
        // of request.
        double net::*field;
        std::function<void(net&)> send;
        bool ends_game;
        int busy_left;   // a rename's or a download's busy box waits for its own timeout
    };
    // The config case opens a busy box itself, so its expected 0 shows that handling the refusal
    // closed that box. Submit and download expect one box to be left.
    Case cases[] = {
        {"token", &net::token, [](net& n) { net_get_token(n); }, true, 0},
        {"config", &net::getCenter, [](net& n) { net_busy(n); net_getCenter(n); }, true, 0},
        {"register", &net::initial, [](net& n) { net_initial(n); }, true, 0},
        {"submit", &net::putname, [](net& n) { net_put_name(n, "新名字"); }, true, 1},
        {"download", &net::getself, [](net& n) { net_set_self(n, "ABCD"); }, true, 1},
        {"config/index2.php", &net::getCenter_hide, [](net& n) { net_get_center_hide(n); }, false, 0},
        {"item", &net::getitem, [](net& n) { net_get_item(n); }, false, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.route);
        TearDown();
        SetUp();
        // The client goes online before the route starts to refuse. The config route is also asked
        // during a start, and a refusal there would hit the start instead of the request under
        // test.
        net* n = online();
        peer.on(c.route, [](const httplib::Request&) { return Reply{200, "sign err"}; });
        c.send(*n);
        ASSERT_TRUE(answered(n, n->*c.field));
        EXPECT_EQ(n->gameend, c.ends_game ? 9 : 0);
        EXPECT_EQ(busy_open(), c.busy_left);
        if (c.ends_game) {
            ui_info* box = static_cast<ui_info*>(eng::find(n->call_die));
            ASSERT_NE(box, nullptr);
            // Here the refusal carries code 0, while a refused time sync carries 1. The newline in
            // front makes sure that 0 is the whole code and not the last digit of a longer one.
            EXPECT_NE(box->text.find("\n0通信验证失败,请重启游戏\n"), std::string::npos);
        } else {
            EXPECT_EQ(box_containing("通信验证失败"), nullptr);
        }
    }
}

TEST_F(ClientTest, AForgedRegistrationOrRenameIsDroppedWithoutEndingTheGame) {
    net* n = online();
    peer.on("submit", [](const httplib::Request& q) {
        // The body claims success, but the value handed over for signing is not the one in the
        // body. The saved name must therefore stay the old one.
        return Reply{200, FakePeer::signed_reply(q.get_param_value("random"), "\"code\":\"ok\"", {"wrong"})};
    });
    net_put_name(*n, "新名字");
    ASSERT_TRUE(answered(n, n->putname));
    EXPECT_EQ(n->gameend, 0);
    EXPECT_EQ(SC_INI_STR_R(kSaveSection, "d_name", ""), "老玩家");
    // The busy box is left to its own timeout.
    EXPECT_EQ(busy_open(), 1);
}

TEST_F(ClientTest, PlainBodiesReachTheirHandlers) {
    struct Case {
        const char* route;
        const char* body;
        std::function<void(net&)> send;
        const char* notice;
    };
    // A JSON object has no plain text, so it is expected to end in the same notice as code 3.
    Case cases[] = {
        {"item/gift.php", "0", [](net& n) { net_get_gift(n, "暗号 1"); }, "正确的暗号!"},
        {"item/gift.php", "1", [](net& n) { net_get_gift(n, "x"); }, "您的暗号已经被使用过啦"},
        {"item/gift.php", "2", [](net& n) { net_get_gift(n, "x"); }, "您的暗号有误\n请输入正确的暗号"},
        {"item/gift.php", "3", [](net& n) { net_get_gift(n, "x"); }, "暗号系统异常\n接头暗号的人跑路啦"},
        {"item/gift.php", "{\"a\":1}", [](net& n) { net_get_gift(n, "x"); }, "暗号系统异常\n接头暗号的人跑路啦"},
        {"idcard", "0", [](net& n) { net_idcard(n, "110101200001011234", "张三"); }, "实名认证完成"},
        {"idcard", "2", [](net& n) { net_idcard(n, "1", "x"); }, "抱歉未满18岁\n无法进入游戏"},
        {"idcard", "9", [](net& n) { net_idcard(n, "1", "x"); }, "身份证验证失败\n请填写正确的信息"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.route) + " " + c.body);
        TearDown();
        SetUp();
        net* n = online();
        std::string body = c.body;
        peer.on(c.route, [body](const httplib::Request&) { return Reply{200, body}; });
        c.send(*n);
        ASSERT_TRUE(run_until(*g, [&] { return box_with(c.notice) != nullptr; }));
        EXPECT_EQ(busy_open(), 0);
    }
}

TEST_F(ClientTest, TheGiftCodeAndTheRealNameTravelAsTheServerReadsThem) {
    net* n = online();
    peer.on("item/gift.php", [](const httplib::Request&) { return Reply{200, "0"}; });
    peer.on("idcard", [](const httplib::Request&) { return Reply{200, "0"}; });
    // The mail request only has to be counted here, so a bare failure is enough as its answer.
    peer.on("item", [](const httplib::Request&) { return Reply{500, ""}; });
    // The space, the ampersand and the non-ASCII letters all need escaping in form data. Sent raw,
    // "&x" would start a new field and the gift code would arrive cut short.
    net_get_gift(*n, "暗号 1&x");
    ASSERT_TRUE(run_until(*g, [&] { return box_with("正确的暗号!") != nullptr; }));
    // The gift comes as mail, fetched once the player has closed the notice.
    EXPECT_EQ(peer.hits("item"), 0);
    answer(box_with("正确的暗号!"), 1);
    ASSERT_TRUE(run_until(*g, [&] { return peer.hits("item") == 1; }));
    EXPECT_EQ(peer.last("item/gift.php")["gift"], "暗号 1&x");
    EXPECT_EQ(peer.last("item/gift.php")["uuid"], "10001");
    net_idcard(*n, "110101200001011234", "张三");
    ASSERT_TRUE(answered(n, n->idcard));
    auto fields = peer.last("idcard");
    EXPECT_EQ(fields["idcard"], "110101200001011234");
    EXPECT_EQ(fields["name"], "张三");
    // This request is signed over the number and then the name, with no random in the list.
    EXPECT_EQ(fields["sign"], net_sign({"110101200001011234", "张三"}));
    EXPECT_EQ(global.IDCARD_CK, 1);
    // A passed check is recorded in the running game and in the save, so both are looked at.
    EXPECT_EQ(SC_INI_R(kSaveSection, "ICK", 0), 1);
}

TEST_F(ClientTest, AnUploadRefusedWithFiveStopsTheIndicator) {
    net* n = online();
    // A save long enough to be worth uploading.
    for (int i = 0; i < 40; ++i) SC_INI_W(kSaveSection, "key_" + std::to_string(i), i * 1000.5);
    peer.on("upload", [](const httplib::Request&) { return Reply{200, "5"}; });
    net_save(*n);
    // No step has run yet: the indicator is switched on by the call itself, and the answer has to
    // switch it off.
    EXPECT_EQ(n->saveup_now, 1);
    ASSERT_TRUE(answered(n, n->postsave));
    EXPECT_EQ(n->saveup_now, 0);
    EXPECT_NE(box_with("你这是什么操作??\n存档上传失败"), nullptr);
    auto fields = peer.last("upload");
    EXPECT_EQ(fields["iap"], "0");
    // The random is not known beforehand, so the signature is rebuilt from the fields the peer
    // received, in the order random, player id, save, iap.
    EXPECT_EQ(fields["sign"], net_sign({fields["random"], "10001", fields["save"], "0"}));
}

TEST_F(ClientTest, AnErrorStatusWithABodyIsAFailure) {
    returning_player();
    peer.on("config", [](const httplib::Request& q) {
        // The body is a complete configuration for the right random, which leaves the 404 as the
        // only reason to fail.
        return Reply{404, FakePeer::center_reply(q.get_param_value("random"))};
    });
    net* n = start();
    ASSERT_TRUE(run_until(*g, [&] { return box_with("与服务器连接失败\n请重试") != nullptr; }));
    ui_info* box = box_with("与服务器连接失败\n请重试");
    // These two fields route the player's answer: it goes back to this client under callback id
    // 12, the one that asks for the configuration again.
    EXPECT_EQ(box->myid, n->id());
    EXPECT_EQ(box->my_back_id, 12);
    EXPECT_EQ(n->get_net_data, 0);
    EXPECT_EQ(busy_open(), 0);
}

TEST_F(ClientTest, AfterAFailedConfigurationTheRetryAsksForItAgain) {
    returning_player();
    int calls = 0;
    peer.on("config", [&calls](const httplib::Request& q) {
        if (++calls == 1) return Reply{500, ""};
        return Reply{200, FakePeer::center_reply(q.get_param_value("random"))};
    });
    net* n = start();
    ASSERT_TRUE(run_until(*g, [&] { return box_with("与服务器连接失败\n请重试") != nullptr; }));
    answer(box_with("与服务器连接失败\n请重试"), 1);
    ASSERT_TRUE(run_until(*g, [&] { return n->get_net_data == 1; }));
    // The retry starts over with the time sync, so both routes are asked twice and not just the
    // one that failed.
    EXPECT_EQ(peer.hits("timestamp"), 2);
    EXPECT_EQ(peer.hits("config"), 2);
}

TEST_F(ClientTest, AFailedRegistrationOffersToTryAgain) {
    peer.on("register", [](const httplib::Request&) { return Reply{500, ""}; });
    // No returning player was put into the save, so this start has to register one.
    net* n = start();
    ASSERT_TRUE(run_until(*g, [&] { return box_with("请检查网络,保证网络畅通\n点击确定再次通信数据。") != nullptr; }));
    // The handler is replaced before the box is answered, because the answer sends the request
    // again.
    peer.on("register", [](const httplib::Request& q) {
        return Reply{200, FakePeer::registration_reply(q.get_param_value("random"), "20002")};
    });
    answer(box_with("请检查网络,保证网络畅通\n点击确定再次通信数据。"), 1);
    ASSERT_TRUE(run_until(*g, [&] { return n->db_ok == 1; }));
    EXPECT_EQ(n->d_net_id, "20002");
    EXPECT_EQ(peer.hits("register"), 2);
}

TEST_F(ClientTest, EveryRegistrationFromOneSaveNamesTheSameDevice) {
    peer.on("register", [](const httplib::Request&) { return Reply{500, ""}; });
    net* n = start();
    ASSERT_TRUE(run_until(*g, [&] { return box_with("请检查网络,保证网络畅通\n点击确定再次通信数据。") != nullptr; }));
    // Kept as a copy: the retry below becomes the newest request on this route, and the two names
    // have to be compared.
    const std::string device = peer.last("register")["mac"];
    EXPECT_EQ(device.size(), 32u);
    EXPECT_EQ(device.find_first_not_of("0123456789abcdef"), std::string::npos) << device;
    peer.on("register", [](const httplib::Request& q) {
        return Reply{200, FakePeer::registration_reply(q.get_param_value("random"), "20002")};
    });
    answer(box_with("请检查网络,保证网络畅通\n点击确定再次通信数据。"), 1);
    ASSERT_TRUE(run_until(*g, [&] { return n->db_ok == 1; }));
    EXPECT_EQ(peer.last("register")["mac"], device);
    // The first client is removed, with a step to let that take effect, before another one starts
    // on a different save.
    eng::instance_destroy(*n);
    g->step();

    // A second save on the same machine and in the same process must yield another device name, so
    // the name belongs to the save and not to the hardware.
    TempSave other;
    Pfirst();
    net* stranger = start();
    ASSERT_TRUE(run_until(*g, [&] { return stranger->db_ok == 1; }));
    EXPECT_NE(peer.last("register")["mac"], device);
    EXPECT_FALSE(peer.last("register")["mac"].empty());
    eng::instance_destroy(*stranger);
    g->step();
}

TEST_F(ClientTest, ARefusedRegistrationEndsTheApp) {
    peer.on("register", [](const httplib::Request& q) {
        return Reply{200, FakePeer::registration_reply(q.get_param_value("random"), "1", "x", 3)};
    });
    net* n = start();
    // A refused registration ends the app without offering a retry, unlike the status 500 above,
    // and db_ok stays 0.
    ASSERT_TRUE(run_until(*g, [&] { return global.OFF_GAME == 1; }));
    EXPECT_EQ(n->db_ok, 0);
    ASSERT_NE(g->prompt(), nullptr);
    EXPECT_EQ(g->prompt()->caption, "当前名字已存在或者有非法字符\n请加群联系群主");
}

TEST_F(ClientTest, ATokenOfAnotherDeviceEndsTheGame) {
    struct Case {
        const char* saved;
        const char* server;
        bool ends;
    };
    // Only equal texts pass, and two empty ones count as equal. An empty saved token against "abc"
    // is a mismatch, not a first login.
    const Case cases[] = {{"", "", false}, {"abc", "abc", false}, {"", "abc", true}, {"abc", "xyz", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.saved) + " vs " + c.server);
        TearDown();
        SetUp();
        net* n = online();
        // Written after the client is online and before the request, so that the reply is compared
        // with this case's value.
        SC_INI_STR_W(kSaveSection, "token", c.saved);
        std::string str = c.server;
        peer.on("token", [str](const httplib::Request& q) {
            return Reply{200, FakePeer::token_reply(q.get_param_value("random"), str)};
        });
        net_get_token(*n);
        ASSERT_TRUE(answered(n, n->token));
        EXPECT_EQ(n->gameend, c.ends ? 1 : 0);
        // A mismatch clears both flags and sets gameend to 1, not the 9 of a failed signature
        // check.
        EXPECT_EQ(n->tokenisok, c.ends ? 0 : 1);
        EXPECT_EQ(n->netisok, c.ends ? 0 : 1);
    }
}

}  // namespace
}  // namespace game::testing
