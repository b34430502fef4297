// The game-server protocol as the client reads it: every signed reply verifies under the
// client's own rule, randoms come back, refused signatures get "sign err", and the state
// (players, saves, tokens, codes, mail, gifts) moves as the client expects.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "tests/server/server_fixture.h"

namespace servertest {
namespace {

using Reply = server::Reply;

// ---- signatures and randoms ---------------------------------------------------------------

// Each signed kind, built once with a good signature and once with a bad one.
struct SignedKind {
    // The label goes only into SCOPED_TRACE, so a failure inside the loop over kinds says which
    // request it came from.
    const char* name;
    // Sends the request with whatever signature it is given, so one function serves the good and
    // the bad cases. The fixture comes in as a parameter, so the closures hold no pointer to it.
    std::function<Reply(ServerTest&, const std::string& uuid, const std::string& sign)> send;
    // Signs exactly the values that `send` puts into the request, in the order the signature
    // needs. Change a field in one of the two functions and the other has to follow, or the good
    // case turns into "sign err".
    std::function<std::string(const std::string& uuid)> good_sign;
};

// Fixture that lists the signed requests as data, so one test can put them all through the same
// good and bad signatures. A new signed request is covered by adding one entry to `kinds()`.
class SignedKinds : public ServerTest {
protected:
    std::vector<SignedKind> kinds() {
        // Built once and captured by value in both upload closures: the text sent and the text
        // signed must be identical, and the closures outlive this local variable.
        const std::string save = save_text();
        return {
            {"time sync", [](ServerTest& t, auto&, auto& s) { return t.get("/timestamp/", "random=5&sign=" + s); },
             [](auto&) { return md5_sign({"5"}); }},
            {"configuration", [](ServerTest& t, auto&, auto& s) { return t.get("/config/", "random=5&sign=" + s); },
             [](auto&) { return md5_sign({"5"}); }},
            {"silent configuration",
             [](ServerTest& t, auto&, auto& s) { return t.get("/config/index2.php/", "random=5&sign=" + s); },
             [](auto&) { return md5_sign({"5"}); }},
            {"token",
             [](ServerTest& t, auto& u, auto& s) { return t.post("/user/", "cmd=token&uuid=" + u + "&random=5&sign=" + s); },
             [](auto& u) { return md5_sign({"5", u}); }},
            {"upload",
             [save](ServerTest& t, auto& u, auto& s) {
                 // The signature covers the random, the player id, the whole save and a "0". The
                 // empty `mt` field is sent but is not among the signed values.
                 return t.post("/user/", "cmd=upload&uuid=" + u + "&save=" + save + "&iap=0&sign=" + s +
                                             "&random=5&astar=0&star=0&mt=");
             },
             [save](auto& u) { return md5_sign({"5", u, save, "0"}); }},
            {"rename",
             [](ServerTest& t, auto& u, auto& s) {
                 // Type 6 of the submit command renames and type 7 below sets the flag. Both sign
                 // the random and the id first and the new value last.
                 return t.post("/user/", "cmd=submit&type=6&name=abc&uuid=" + u + "&random=5&sign=" + s);
             },
             [](auto& u) { return md5_sign({"5", u, "abc"}); }},
            {"profile flag",
             [](ServerTest& t, auto& u, auto& s) {
                 return t.post("/user/", "cmd=submit&type=7&flag=101002003&uuid=" + u + "&random=5&sign=" + s);
             },
             [](auto& u) { return md5_sign({"5", u, "101002003"}); }},
            {"mailbox", [](ServerTest& t, auto& u, auto& s) { return t.get("/item/", "uuid=" + u + "&random=5&sign=" + s); },
             [](auto& u) { return md5_sign({"5", u}); }},
            {"mail confirmation",
             [](ServerTest& t, auto& u, auto& s) {
                 // The empty token is still a signed value: it stands as the fourth item in the
                 // list, after the ids. The new account has no mail, so this entry tests only that
                 // the signature is accepted.
                 return t.post("/user/", "cmd=mailok&uuid=" + u + "&ids=m1&token=&random=5&sign=" + s);
             },
             [](auto& u) { return md5_sign({"5", u, "m1", ""}); }},
            {"real-name check",
             [](ServerTest& t, auto&, auto& s) {
                 // This request carries no random, so just the number and the name are signed. The
                 // name is encoded for the body but signed as plain text; signing the encoded form
                 // would not match.
                 return t.post("/idcard/", "idcard=11010519491231002X&name=" + enc("张三") + "&sign=" + s);
             },
             [](auto&) { return md5_sign({"11010519491231002X", "张三"}); }},
        };
    }
};

TEST_F(SignedKinds, AGoodSignatureIsServedAndAnyOtherGetsSignErr) {
    // One account is shared by all the kinds, and they run in list order on one server. Later
    // entries therefore see what earlier ones did, such as the upload and the rename to "abc".
    const std::string uuid = register_player();
    for (const SignedKind& k : kinds()) {
        SCOPED_TRACE(k.name);
        const std::string good = k.good_sign(uuid);
        Reply ok = k.send(*this, uuid, good);
        EXPECT_EQ(ok.status, 200);
        // Only the absence of "sign err" is checked here, because the kinds answer with different
        // bodies. What each reply holds is tested further down.
        EXPECT_NE(ok.body, "sign err");
        // Signed without the key, one digit off, upper-case, and no signature at all.
        std::string off = good;
        // Swapping the first digit this way is certain to change it: a leading '0' becomes '1',
        // and anything else becomes '0'. The signature keeps its length and differs in one place.
        off[0] = off[0] == '0' ? '1' : '0';
        std::string upper = good;
        // The cast to unsigned char is needed because std::toupper is undefined for negative
        // values, which a plain char may hold.
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (const std::string& bad : {eng::md5_utf8("5"), off, upper, std::string{}}) {
            Reply r = k.send(*this, uuid, bad);
            // A refused signature is not an HTTP error: the status stays 200 and only the body
            // tells the client. Code that looks at the status alone would take the refusal for
            // success.
            EXPECT_EQ(r.status, 200);
            EXPECT_EQ(r.body, "sign err") << "sign " << bad;
        }
    }
}

TEST_F(ServerTest, TheTimeSyncEchoesEveryRandomFromZeroToAMillionAndSignsItsFourValues) {
    // The two ends of the accepted range and their inner neighbours. The next test takes over just
    // outside it, with 1000001 and -1.
    for (const char* R : {"0", "1", "999999", "1000000"}) {
        SCOPED_TRACE(R);
        auto j = js(get("/timestamp/", std::string("random=") + R + "&sign=" + md5_sign({R})));
        ASSERT_TRUE(j.is_object());
        EXPECT_EQ(as_text(j["random"]), R);
        EXPECT_EQ(j["datetime"], "2026-06-15 12:00:00");
        EXPECT_EQ(as_text(j["time"]), std::to_string(kNoon));
        // The expected signature is computed from the reply's own values, so the test need not
        // know `timestamp` beforehand. The order is timestamp, datetime, time and then the random
        // from the request.
        EXPECT_EQ(j["sign"], md5_sign({as_text(j["timestamp"]), as_text(j["datetime"]), as_text(j["time"]), R}));
        // The same reply signed without the key would not match.
        EXPECT_NE(j["sign"],
                  eng::md5_utf8(as_text(j["timestamp"]) + as_text(j["datetime"]) + as_text(j["time"]) + R));
    }
}

TEST_F(ServerTest, ANumberThatIsNotARequestRandomIsRefusedAsMalformed) {
    // Besides values out of range, the list holds other spellings of acceptable numbers: "01" has
    // a leading zero and " 5" a leading space. The last entry has twenty digits and is larger than
    // an unsigned 64-bit integer can hold, so a parser that wraps around would be caught.
    for (const char* R : {"1000001", "-1", "01", "1.5", " 5", "", "abc", "99999999999999999999"}) {
        SCOPED_TRACE(R);
        // Each value is sent with a correct signature for that very text, so the 400 comes from
        // the number itself. A signature fault would have shown as status 200 with "sign err".
        Reply r = get("/timestamp/", std::string("random=") + R + "&sign=" + md5_sign({R}));
        EXPECT_EQ(r.status, 400);
    }
    // Here the parameter is missing altogether, while the "" in the list above sends it without a
    // value. Both must be refused.
    EXPECT_EQ(get("/timestamp/", "sign=" + md5_sign({""})).status, 400);
}

TEST_F(ServerTest, TheServerDateFollowsItsZoneAcrossMidnight) {
    // The expected text is eight hours ahead of UTC: 16:30:05 plus eight hours is 00:30:05 on the
    // next day. A server that formatted UTC would still say 2026-06-15.
    now_ = 1781541005;  // 16:30:05 UTC
    auto j = js(get("/timestamp/", "random=3&sign=" + md5_sign({"3"})));
    EXPECT_EQ(j["datetime"], "2026-06-16 00:30:05");
}

// ---- registration -------------------------------------------------------------------------

TEST_F(ServerTest, RegistrationGivesEachPlayerItsOwnIdOfDigitsInASignedReply) {
    // The two calls use the largest and the smallest random, and both leave the device id empty,
    // so neither can be recognised as a repeat of the other.
    auto a = js(get("/register/", "name=123456789012&mac=&random=1000000"));
    auto b = js(get("/register/", "name=" + enc("小明") + "&mac=&random=0"));
    // The list copies both replies and `j` is const. The const operator[] of nlohmann::json does
    // not insert a missing key, so the keys read below must be present in the reply.
    for (const auto& j : {a, b}) {
        ASSERT_TRUE(j.is_object());
        EXPECT_EQ(as_text(j["code"]), "0");
        ASSERT_TRUE(j["uuid"].is_string());
        const std::string id = j["uuid"];
        EXPECT_FALSE(id.empty());
        EXPECT_EQ(id.find_first_not_of("0123456789"), std::string::npos) << id;
        // Five values are signed, in the order random, code, id, name, time. The refusal test
        // further down uses the same order with an empty id.
        EXPECT_EQ(j["sign"], md5_sign({as_text(j["random"]), as_text(j["code"]), id, as_text(j["name"]),
                                       as_text(j["time"])}));
    }
    EXPECT_NE(a["uuid"], b["uuid"]);
    EXPECT_EQ(as_text(a["random"]), "1000000");
    EXPECT_EQ(b["name"], "小明");
}

TEST_F(ServerTest, ARepeatedRegistrationFromOneDeviceAnswersWithItsAccount) {
    // The random is fixed at 9, and the signature check below relies on that. Name and device id
    // are encoded here, so callers pass plain text.
    auto reg = [&](const std::string& name, const std::string& mac) {
        return js(get("/register/", "name=" + enc(name) + "&mac=" + enc(mac) + "&random=9"));
    };
    auto first = reg("123456789012", "3f2a9c");
    const std::string id = first["uuid"];
    ASSERT_FALSE(id.empty());
    // The account may have been renamed meanwhile: the answer carries its name as it stands.
    ASSERT_EQ(js(user("cmd=submit&type=6&name=bob&uuid=" + id + "&random=1", {"1", id, "bob"}))["code"], "ok");
    // The request repeats the old name "123456789012", but the account found by its device id has
    // been called "bob" since the rename. The signature covers "bob" too, so it is the stored name
    // that gets signed.
    auto again = reg("123456789012", "3f2a9c");
    EXPECT_EQ(as_text(again["code"]), "0");
    EXPECT_EQ(again["uuid"], id);
    EXPECT_EQ(again["name"], "bob");
    EXPECT_EQ(again["sign"], md5_sign({"9", "0", id, "bob", as_text(again["time"])}));

    // Another device, or one that sends nothing to know it by, gets an account of its own.
    std::set<std::string> ids = {id};
    // The two empty entries are deliberate: if an empty device id were remembered, the second
    // would return the first one's account and the set would hold three ids. Expected are the
    // first account plus three new ones, four in all.
    for (const char* mac : {"77e01b", "", ""}) ids.insert(reg("123456789012", mac)["uuid"].get<std::string>());
    EXPECT_EQ(ids.size(), 4u);
    // A device id too long or damaged to keep is not kept.
    const std::string junk(65, 'a');
    // Both calls send the same 65 characters, so different ids show that the first call did not
    // store the device id. An id cut to length and then stored would give the same account twice.
    EXPECT_NE(reg("x", junk)["uuid"], reg("x", junk)["uuid"]);
    // A name refused stays refused, also from a known device.
    EXPECT_NE(as_text(reg("a&b", "3f2a9c")["code"]), "0");
}

TEST_F(ServerTest, ADatabaseFromBeforeDeviceIdsKeepsItsPlayersAndLearnsDevices) {
    // The server is shut down before its directory is deleted, so that it does not go on working
    // with a database file that is being replaced. `open()` below starts it again on the hand-made
    // one.
    srv_.reset();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir_ + "/stairduel.sqlite3").c_str(), &db), SQLITE_OK);
    // One sqlite3_exec call runs both statements and gives SQLITE_OK only if both succeed. The
    // table has no column for a device id, and its one player relies on the column defaults for
    // the token and the save.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE players (id INTEGER PRIMARY KEY, uuid TEXT UNIQUE, name TEXT NOT NULL,"
                           " token TEXT NOT NULL DEFAULT '', flag TEXT NOT NULL DEFAULT '', detail TEXT NOT NULL"
                           " DEFAULT '', save TEXT NOT NULL DEFAULT '', mt TEXT NOT NULL DEFAULT '', star TEXT NOT"
                           " NULL DEFAULT '', astar TEXT NOT NULL DEFAULT '', savetime INTEGER NOT NULL DEFAULT 0,"
                           " created INTEGER NOT NULL);"
                           "INSERT INTO players (id, uuid, name, created) VALUES (1, '10000001', 'old', 1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The connection is closed before the server opens the file, so the test holds no lock that
    // could get in the way of changes to the table.
    sqlite3_close(db);
    open();
    // Asking for the old player's token proves that the row survived opening: an unknown id would
    // be answered with 404, as another test shows.
    EXPECT_EQ(js(user("cmd=token&uuid=10000001&random=9", {"9", "10000001"}))["str"], "");
    const std::string q = "name=abc&mac=9d0c&random=2";
    // The same query is sent twice. The first must create an account different from the old one,
    // and the second must return that same account, which works only if the opened database can
    // now store device ids.
    const std::string id = js(get("/register/", q))["uuid"];
    EXPECT_NE(id, "10000001");
    EXPECT_EQ(js(get("/register/", q))["uuid"], id);
}

TEST_F(ServerTest, AnIllegalNameIsRefusedWithANonZeroCodeAndStillSigned) {
    // Each entry breaks one rule: empty, a forbidden character (&, | or #), a control character,
    // 21 characters where 20 are allowed, and bytes that are not valid UTF-8.
    for (const std::string& name : {std::string{}, std::string("a&b"), std::string("a|b"), std::string("a#b"),
                                    std::string("tab\there"), std::string(21, 'x'), std::string("\xff\xfe")}) {
        SCOPED_TRACE(name);
        auto j = js(get("/register/", "name=" + enc(name) + "&mac=&random=4"));
        ASSERT_TRUE(j.is_object());
        EXPECT_NE(as_text(j["code"]), "0");
        EXPECT_EQ(j["uuid"], "");
        // The id is signed as an empty text but keeps its place in the list. The name is taken
        // from the reply, so the test does not lay down how a refused name is sent back.
        EXPECT_EQ(j["sign"], md5_sign({"4", as_text(j["code"]), "", as_text(j["name"]), as_text(j["time"])}));
    }
    // Twenty characters of Chinese are fine: the limit counts characters, not bytes.
    std::string twenty;
    // Each of these characters takes three bytes in UTF-8, so the name is 60 bytes long. A limit
    // of 20 bytes would refuse it after six characters.
    for (int i = 0; i < 20; ++i) twenty += "名";
    EXPECT_EQ(as_text(js(get("/register/", "name=" + enc(twenty) + "&mac=&random=4"))["code"]), "0");
}

TEST_F(ServerTest, NewAccountsAreCappedPerAddressWithinTheHour) {
    int device = 0;
    auto reg = [&](const std::string& address, const std::string& mac) {
        // Calls the server directly, because the last field, the peer address, has to vary. The
        // fields before it are method, path, query and body.
        return srv_->handle({"GET", "/register/", "name=abc&mac=" + mac + "&random=5", "", address});
    };
    // Counts up a device number so that each call looks like a device not seen before. With a
    // repeated id the server would return the existing account and the cap would not be reached.
    auto fresh = [&](const std::string& address) { return reg(address, "d" + std::to_string(device++)); };
    const std::string first = js(reg("10.0.0.1", "mine"))["uuid"];
    // Starts at 1 because "mine" was already the first account of this address. Nineteen more make
    // twenty, and the next request is the first one refused.
    for (int i = 1; i < 20; ++i) ASSERT_EQ(fresh("10.0.0.1").status, 200) << i;
    EXPECT_EQ(fresh("10.0.0.1").status, 429);
    EXPECT_EQ(reg("10.0.0.1", "").status, 429);   // no device id: a new account each time
    EXPECT_EQ(js(reg("10.0.0.1", "mine"))["uuid"], first) << "a known device is always answered";
    EXPECT_EQ(fresh("10.0.0.2").status, 200);   // another address has its own count
    // An illegal name makes no account and is answered as before.
    EXPECT_EQ(as_text(js(srv_->handle({"GET", "/register/", "name=a%26b&mac=x&random=5", "", "10.0.0.1"}))["code"]),
              "1");
    // The clock has stood still since the first account, so 3599 seconds later the hour lacks one
    // second. The next step makes it exactly 3600, and at that moment registration works again.
    now_ += 3599;
    EXPECT_EQ(fresh("10.0.0.1").status, 429);   // refusals are not counted, but the hour is not over
    now_ += 1;
    auto j = js(fresh("10.0.0.1"));
    EXPECT_EQ(as_text(j["code"]), "0");
    EXPECT_FALSE(j["uuid"].get<std::string>().empty());
    // The account made just above counts as the first of the new hour, so nineteen more fit before
    // the refusal. This shows that the full allowance returns, not just a single place.
    for (int i = 1; i < 20; ++i) ASSERT_EQ(fresh("10.0.0.1").status, 200) << i;
    EXPECT_EQ(fresh("10.0.0.1").status, 429);
}

TEST_F(ServerTest, EveryLoopbackAddressCountsAsOnePeerForNewAccountsAndRemoteOnesKeepTheirOwn) {
    int device = 0;
    auto fresh = [&](const std::string& address) {
        const std::string query = "name=abc&mac=d" + std::to_string(device++) + "&random=5";
        return srv_->handle({"GET", "/register/", query, "", address});
    };
    const std::string loopback[] = {"127.0.0.1", "127.0.0.2", "127.1.2.3", "127.255.255.254", "::1",
                                    "::ffff:127.0.0.9"};
    // Twenty requests over six addresses give the first two four each and the others three. No
    // address comes near twenty alone, so a refusal for each of them below can only come from one
    // shared count.
    for (int i = 0; i < 20; ++i) ASSERT_EQ(fresh(loopback[i % std::size(loopback)]).status, 200) << i;
    for (const std::string& a : loopback) EXPECT_EQ(fresh(a).status, 429) << a;
    // Addresses that only look close to loopback are remote peers, each with its own count.
    for (const char* a : {"128.0.0.1", "10.127.0.1", "::2", "::ffff:10.0.0.1"})
        EXPECT_EQ(fresh(a).status, 200) << a;
}

// ---- configuration ------------------------------------------------------------------------

TEST_F(ServerTest, BothConfigurationsCarryTheNoticeListsAndInnerValuesAsTheClientDecodesThem) {
    for (const char* path : {"/config/", "/config/index2.php/"}) {
        SCOPED_TRACE(path);
        auto j = js(get(path, "random=8&sign=" + md5_sign({"8"})));
        ASSERT_TRUE(j.is_object());
        // `str` is signed as the exact text received. It has to be checked before parsing, since
        // writing the parsed value out again could change spacing or key order.
        EXPECT_EQ(j["sign"], md5_sign({"8", j["str"].get<std::string>(), as_text(j["time"])}));
        ASSERT_TRUE(j["notice"].is_string());
        ASSERT_TRUE(j["news"].is_string());
        for (const char* list : {"up_url", "newday", "rank_url", "down_url"}) {
            ASSERT_TRUE(j[list].is_string()) << list;
            // These lists are JSON text inside a JSON string, so each needs a second parse. An
            // array placed directly in the reply would fail the is_string check above.
            auto l = parse(j[list]);
            ASSERT_TRUE(l.is_array()) << list;
            for (const auto& e : l) EXPECT_TRUE(e.is_string()) << list;
        }
        auto inner = parse(j["str"].get<std::string>());
        ASSERT_TRUE(inner.is_object());
        // Build codes that do not force an update, and the server open.
        EXPECT_LE(inner["guncode"].get<double>(), 6003);
        EXPECT_LE(inner["guncode2"].get<double>(), 6003);
        EXPECT_NE(inner["open"].get<double>(), 2);
        // One level deeper still: `rewards` is JSON text within `str`, which is itself JSON text
        // in the reply. The size is asserted before element 17 is read, because at least 18
        // entries must exist for that.
        const auto rewards = parse(inner["rewards"].get<std::string>());
        ASSERT_GE(rewards.size(), 18u);
        EXPECT_LE(rewards[17].get<double>(), 6003);
        EXPECT_EQ(parse(inner["enemydata"].get<std::string>()).size(), 15u);
        // Per-floor lines hold ids the game knows: bosses 1-50, guns 1-56.
        for (const char* line : {"timebossline", "cbossline", "timegunline", "cgunline"}) {
            auto l = parse(inner[line].get<std::string>());
            ASSERT_TRUE(l.is_array()) << line;
            // rfind with start position 0 finds a match only at the very beginning, so this is a
            // "starts with" test. "timebossline" must have at least 50 entries, "cbossline" at
            // least 30.
            EXPECT_GE(l.size(), std::string(line).rfind("time", 0) == 0 ? 50u : 30u) << line;
            for (const auto& e : l) EXPECT_TRUE(e.get<int>() >= 1 && e.get<int>() <= 56) << line;
        }
        // Six sets of four world quests, "id|rank|extra" with quest ids 1-20 and ranks 0-4.
        auto quests = parse(inner["quest"].get<std::string>());
        ASSERT_EQ(quests.size(), 24u);
        for (const auto& q : quests) {
            int id = 0, rank = -1, extra = 0;
            // sscanf returns how many numbers it read: "7|2|0" gives 3, while "7|2" gives 2 and
            // fails. The range check below therefore runs only on numbers that were really read.
            ASSERT_EQ(std::sscanf(q.get<std::string>().c_str(), "%d|%d|%d", &id, &rank, &extra), 3) << q;
            EXPECT_TRUE(id >= 1 && id <= 20 && rank >= 0 && rank <= 4) << q;
        }
    }
}

TEST_F(ServerTest, TheDaysLinesAreTheSameAllDayForEveryoneAndChangeWithTheDay) {
    // Joins two of the daily texts from a fresh reply. The joined text stays equal only if both
    // parts do, and it differs as soon as one of them changes.
    auto lines = [&] {
        auto j = js(get("/config/", "random=8&sign=" + md5_sign({"8"})));
        auto inner = parse(j["str"].get<std::string>());
        return inner["timebossline"].get<std::string>() + inner["quest"].get<std::string>();
    };
    const std::string noon = lines();
    // Both later times are counted from kNoon and not from each other: 15:00 on the same day, then
    // noon on the next day. The random stays at 8, so the clock is the only thing that changes
    // between the calls.
    now_ = kNoon + 3 * 3600;
    EXPECT_EQ(lines(), noon);
    now_ = kNoon + 24 * 3600;
    EXPECT_NE(lines(), noon);
}

// ---- device token, upload, transfer -------------------------------------------------------

class Account : public ServerTest {
protected:
    // The base SetUp has to come first, since registering needs a running server. The assertion
    // stops a test early if there is no account for it to use.
    void SetUp() override {
        ServerTest::SetUp();
        uuid_ = register_player("小明");
        ASSERT_FALSE(uuid_.empty());
    }
    // Asks for the account's token without showing one. This leaves a pending transfer as it is,
    // so tests can use it to look at the state between steps.
    nlohmann::json token_reply(const std::string& R = "9") {
        return js(user("cmd=token&uuid=" + uuid_ + "&random=" + R, {R, uuid_}));
    }
    // The token check of a device that holds `token` in its save.
    nlohmann::json token_shown(const std::string& token, const std::string& R = "9") {
        return js(user("cmd=token&uuid=" + uuid_ + "&random=" + R + "&token=" + enc(token), {R, uuid_}));
    }
    // The account is found through the code alone, so the id is sent as 0 and there is no
    // signature. The default random of 21 appears again in the signature checks of the tests.
    nlohmann::json download(const std::string& code, const std::string& R = "21") {
        return js(post("/user/", "cmd=download&uuid=0&sid=" + enc(code) + "&random=" + R));
    }
    std::string uuid_;
};

TEST_F(Account, ANewAccountHoldsAnEmptyTokenSoASaveWithoutOneMatches) {
    auto j = token_reply("1000000");
    ASSERT_TRUE(j.contains("str"));
    EXPECT_EQ(j["str"], "");
    EXPECT_EQ(as_text(j["random"]), "1000000");
    EXPECT_EQ(j["sign"], md5_sign({"1000000", "", as_text(j["time"])}));
}

TEST_F(Account, ATokenCheckForAnAccountThisServerNeverMadeFails) {
    // The signature is correct, so the request gets as far as the account lookup, and 404 is the
    // answer for an unknown player. An upload for the same id is answered differently, with status
    // 200 and "5".
    Reply r = user("cmd=token&uuid=55555555&random=9", {"9", "55555555"});
    EXPECT_EQ(r.status, 404);
}

TEST_F(Account, AnUploadReturnsTheServerDateTimeAndATransferHandsItToANewDevice) {
    const std::string save = save_text("device A");
    auto up = js(upload(uuid_, save, "[mt]\r\nnum=1\r\nm1=\"12\""));
    ASSERT_TRUE(up.is_object()) << up;
    EXPECT_EQ(up["savetime"], "2026-06-15 12:00:00");

    ASSERT_TRUE(js(user("cmd=submit&type=7&flag=101002003&uuid=" + uuid_ + "&detail=" + enc("一枪一层") +
                            "&random=3",
                        {"3", uuid_, "101002003"}))
                    .is_object());

    // The code is issued by a direct call on the server object; the download then brings it back
    // as `sid`. The account already has a save here, without which a download would return none.
    const std::string code = srv_->issue_transfer_code(uuid_);
    ASSERT_EQ(code.size(), 8u);
    auto d = download(code);
    ASSERT_TRUE(d.contains("save"));
    EXPECT_EQ(d["save"], save);
    EXPECT_EQ(d["uuid"], uuid_);
    EXPECT_EQ(d["name"], "小明");
    EXPECT_EQ(d["detail"], "一枪一层");
    EXPECT_EQ(d["s1data"], "[mt]\r\nnum=1\r\nm1=\"12\"");
    EXPECT_EQ(as_text(d["random"]), "21");
    ASSERT_TRUE(d["token"].is_string());
    EXPECT_FALSE(d["token"].get<std::string>().empty());
    EXPECT_EQ(d["sign"], md5_sign({"21", as_text(d["uuid"]), as_text(d["name"]), as_text(d["save"]),
                                   as_text(d["token"]), as_text(d["time"])}));

    // Until the new device shows its token the account stays with the old one (no token).
    EXPECT_EQ(token_reply()["str"], "");
    // A token that no download handed out must not move the account. The plain query after it
    // confirms that nothing was changed by the attempt.
    EXPECT_EQ(token_shown("0123456789abcdef0123456789abcdef")["str"], "");
    EXPECT_EQ(token_reply()["str"], "");
    // The new device's first check moves the account: from then on the old device's saved
    // token no longer matches.
    EXPECT_EQ(token_shown(d["token"])["str"], d["token"]);
    EXPECT_EQ(token_reply()["str"], d["token"]);
    // The old device shows no token and is answered with the new one. The difference between the
    // two is how it learns that the account has moved.
    EXPECT_EQ(token_shown("")["str"], d["token"]);
}

TEST_F(Account, ATransferStaysUsableUntilConfirmedAndOnlyItsLastDownloadConfirms) {
    ASSERT_EQ(js(upload(uuid_, save_text("one"))).count("savetime"), 1u);
    const std::string code = srv_->issue_transfer_code(uuid_);
    auto first = download(code);
    // Using the code a second time makes a new token and withdraws the first one. Only one token
    // per account is pending at a time, which is why the tokens must differ.
    auto second = download(code);   // the first apply failed: the player enters the code again
    ASSERT_TRUE(first.contains("save"));
    ASSERT_TRUE(second.contains("save"));
    EXPECT_EQ(second["save"], save_text("one"));
    EXPECT_NE(first["token"], second["token"]);
    EXPECT_EQ(token_shown(first["token"])["str"], "");   // superseded
    EXPECT_EQ(token_shown(second["token"])["str"], second["token"]);
    // Confirmed: the code is used up, and showing the earlier token changes nothing.
    EXPECT_FALSE(download(code).contains("save"));
    EXPECT_EQ(token_shown(first["token"])["str"], second["token"]);
    // A later transfer moves it on in the same way.
    const std::string next = srv_->issue_transfer_code(uuid_);
    auto third = download(next);
    // The second token already holds the account, so showing it while the third is pending
    // confirms nothing. Only the third token completes the new transfer, and after that the second
    // is answered with the third.
    EXPECT_EQ(token_shown(second["token"])["str"], second["token"]);
    EXPECT_EQ(token_shown(third["token"])["str"], third["token"]);
    EXPECT_EQ(token_shown(second["token"])["str"], third["token"]);
}

TEST_F(Account, AConfirmedTransferCodeIsSpentAndAWrongOneAnswersWithoutASave) {
    ASSERT_EQ(js(upload(uuid_, save_text())).count("savetime"), 1u);
    const std::string code = srv_->issue_transfer_code(uuid_);
    auto taken = download(code);
    ASSERT_TRUE(taken.contains("save"));
    // This check is what spends the code, not the download before it. Without it the first entry
    // of the loop would still return a save.
    ASSERT_EQ(token_shown(taken["token"])["str"], taken["token"]);
    for (const std::string& again : {code, std::string("WRONG123"), std::string{}}) {
        SCOPED_TRACE(again);
        auto d = download(again);
        ASSERT_TRUE(d.is_object());
        EXPECT_FALSE(d.contains("save"));
        // Without a save, the four values between random and time are signed as empty texts. They
        // keep the order of the successful reply: id, name, save, token.
        EXPECT_EQ(d["sign"], md5_sign({"21", "", "", "", "", as_text(d["time"])}));
    }
    EXPECT_EQ(srv_->issue_transfer_code("55555555"), "");
}

TEST_F(ServerTest, ADatabaseFromBeforePendingTransfersOpensAndItsCodesStillWork) {
    srv_.reset();
    const std::string path = dir_ + "/stairduel.sqlite3";
    // The files ending in -wal and -shm belong to SQLite's write-ahead log. They go together with
    // the database, because a log left behind from the old file does not fit the new one.
    for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(path + end);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        // Only the code table exists, in a form with no place for a pending token. `open()` must
        // extend it and also create the tables that are absent, since the registration below needs
        // them.
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE transfer_codes (code TEXT PRIMARY KEY, uuid TEXT NOT NULL,"
                               " used INTEGER NOT NULL DEFAULT 0, created INTEGER NOT NULL);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    open();
    const std::string uuid = register_player("老玩家");
    ASSERT_EQ(js(upload(uuid, save_text())).count("savetime"), 1u);
    auto d = js(post("/user/", "cmd=download&uuid=0&sid=" + srv_->issue_transfer_code(uuid) + "&random=3"));
    ASSERT_TRUE(d.contains("save"));
    auto t = js(user("cmd=token&uuid=" + uuid + "&random=4&token=" + d["token"].get<std::string>(), {"4", uuid}));
    EXPECT_EQ(t["str"], d["token"]);
}

TEST_F(Account, ACodeForAnAccountWithoutASaveIsNotSpent) {
    const std::string code = srv_->issue_transfer_code(uuid_);
    // With no upload yet there is nothing to hand over, and the attempt leaves the code valid. The
    // same code works below as soon as a save exists.
    EXPECT_FALSE(download(code).contains("save"));
    ASSERT_EQ(js(upload(uuid_, save_text())).count("savetime"), 1u);
    EXPECT_TRUE(download(code).contains("save"));
}

TEST_F(Account, UploadsTheServerCannotKeepAreRefusedWithFive) {
    std::string short_save = save_text().substr(0, 500);
    std::string not_base64 = save_text();
    // '*' belongs to neither the standard nor the URL-safe base64 alphabet, so this one character
    // makes an otherwise good save unreadable.
    not_base64[10] = '*';
    // '/' exists only in the standard alphabet; the URL-safe one has '_' in its place. The refusal
    // shows that saves are accepted in the URL-safe form only.
    std::string plain_slash = save_text() + "/A==";
    struct Case {
        const char* why;
        std::string uuid, save;
    } cases[] = {
        {"500 characters", uuid_, short_save},
        {"not base64", uuid_, not_base64},
        {"standard alphabet", uuid_, plain_slash},
        {"unknown player", "55555555", save_text()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Reply r = upload(c.uuid, c.save);
        EXPECT_EQ(r.status, 200);
        EXPECT_EQ(r.body, "5");
    }
}

TEST_F(Account, ALaterUploadReplacesTheEarlierOne) {
    upload(uuid_, save_text("first"));
    // Moves the clock by one minute so that the second upload has its own time, 12:01:00. The
    // download then shows that the newer save is the one kept.
    now_ += 60;
    auto up = js(upload(uuid_, save_text("second")));
    EXPECT_EQ(up["savetime"], "2026-06-15 12:01:00");
    EXPECT_EQ(download(srv_->issue_transfer_code(uuid_))["save"], save_text("second"));
}

// ---- rename and profile flag --------------------------------------------------------------

TEST_F(Account, RenamesAreSignedOverTheNameAsTypedAndAnswerWithACode) {
    // The other player is registered and then renamed to "bob", so the "exists" case below meets a
    // name that was taken by renaming and not by registering.
    const std::string other = register_player("abc");
    ASSERT_EQ(js(user("cmd=submit&type=6&name=bob&uuid=" + other + "&random=1", {"1", other, "bob"}))["code"], "ok");
    // The order of the cases matters: the third one sends the name that the first one set, and it
    // must not be reported as taken by the player's own account.
    struct Case {
        std::string name, uuid;
        const char* code;
    } cases[] = {
        {"阿明", uuid_, "ok"},
        {"bob", uuid_, "exists"},  // another player carries it
        {"阿明", uuid_, "ok"},     // its own name again
        {"", uuid_, "invalid"},
        {"a|b", uuid_, "invalid"},
        {"x", "55555555", "unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " " + c.code);
        auto j = js(user("cmd=submit&type=6&name=" + enc(c.name) + "&uuid=" + c.uuid + "&random=6", {"6", c.uuid, c.name}));
        EXPECT_EQ(j["code"], c.code);
        // The reply signs only the random and the time, for refusals as well as for success. The
        // result code is not among the signed values.
        EXPECT_EQ(j["sign"], md5_sign({"6", as_text(j["time"])}));
    }
    upload(uuid_, save_text());
    // The refused renames came after the accepted one, so finding that name here shows that they
    // left it alone. The upload before it is needed because a download without a save carries no
    // account data.
    EXPECT_EQ(download(srv_->issue_transfer_code(uuid_))["name"], "阿明");
}

TEST_F(Account, AProfileFlagMustBeDigitsAndItsSignatureIsOptional) {
    // `extra` goes into the request unsigned: the signature covers random, id and flag only. That
    // is why the detail can be added or left out without changing the signed list.
    auto flag = [&](const std::string& f, const std::string& extra) {
        return user("cmd=submit&type=7&flag=" + f + "&uuid=" + uuid_ + extra + "&random=2", {"2", uuid_, f});
    };
    Reply ok = flag("100999999", "");
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(js(ok)["sign"], md5_sign({"2", as_text(js(ok)["time"])}));
    EXPECT_EQ(flag("42", "&detail=" + enc("天天向上")).status, 200);
    EXPECT_EQ(flag("1009999990", "").status, 400);   // ten digits
    EXPECT_EQ(flag("12a", "").status, 400);
    EXPECT_EQ(flag("", "").status, 400);
    // 61 characters are too many for the detail. The whole request is refused, and the download at
    // the end still shows the text set earlier.
    EXPECT_EQ(flag("7", "&detail=" + std::string(61, 'x')).status, 400);
    EXPECT_EQ(user("cmd=submit&type=7&flag=7&uuid=55555555&random=2", {"2", "55555555", "7"}).status, 404);
    // A flag without a detail keeps the signature set before.
    EXPECT_EQ(flag("43", "").status, 200);
    upload(uuid_, save_text());
    EXPECT_EQ(download(srv_->issue_transfer_code(uuid_))["detail"], "天天向上");
}

// ---- mailbox and gift codes ---------------------------------------------------------------

TEST_F(Account, OnlyTheDeviceHoldingTheAccountClaimsAGiftForIt) {
    {
        std::ofstream f(dir_ + "/gifts.json");
        f << R"({"gifts": {"A": {"details": "a", "item": [1, 5]}, "B": {"details": "b", "item": [1, 6]}}})";
    }
    // Opens the server anew with this gift file. The account made in SetUp stays valid, because
    // its data lives in the database in the same directory.
    open(dir_ + "/gifts.json");
    auto claim = [&](const std::string& query) { return get("/item/gift.php", query).body; };
    auto signed_claim = [&](const std::string& code, const std::string& token, const std::string& R = "7") {
        return claim("uuid=" + uuid_ + "&gift=" + code + "&token=" + enc(token) + "&random=" + R +
                     "&sign=" + md5_sign({R, uuid_, code, token}));
    };
    // Knowing the id is not enough: the bare claim, and one signed over other fields, are refused.
    EXPECT_EQ(claim("uuid=" + uuid_ + "&gift=A"), "sign err");
    // The signature is correct in itself but was made for gift "B", while the request asks for
    // "A". The code is therefore protected by the signature and cannot be exchanged.
    EXPECT_EQ(claim("uuid=" + uuid_ + "&gift=A&token=&random=7&sign=" + md5_sign({"7", uuid_, "B", ""})), "sign err");

    // The account moves to a new device: from then on only its token claims.
    ASSERT_EQ(js(upload(uuid_, save_text("one"))).count("savetime"), 1u);
    auto d = download(srv_->issue_transfer_code(uuid_));
    const std::string token = d["token"];
    // "3" is the refusal, and it does not use up the gift: the same code is granted with "0"
    // further down, once the token holds the account. After that "1" reports it as already
    // claimed.
    EXPECT_EQ(signed_claim("A", token), "3") << "a pending token does not hold the account yet";
    ASSERT_EQ(token_shown(token)["str"], token);
    EXPECT_EQ(signed_claim("A", ""), "3") << "the old device";
    EXPECT_EQ(signed_claim("A", "0123456789abcdef0123456789abcdef"), "3");
    EXPECT_EQ(signed_claim("A", token), "0");
    EXPECT_EQ(signed_claim("A", token, "8"), "1");
    auto items = parse(js(get("/item/", "uuid=" + uuid_ + "&random=1&sign=" + md5_sign({"1", uuid_})))["str"]
                           .get<std::string>());
    // Five signed claims were made for "A", but only the granted one may leave mail. A refusal
    // that still sent something would show up here as a second item.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]["details"], "a");
}

TEST_F(Account, MailStaysUntilTheDeviceConfirmsItAndIsThenDeliveredOnce) {
    ASSERT_TRUE(srv_->send_mail(uuid_, "联赛奖励#白银", "[1,300]"));
    ASSERT_TRUE(srv_->send_mail(uuid_, "枪械碎片", "[2, 7, 5]"));
    // Items must be a JSON array of numbers. A text inside the array or input that is not JSON
    // makes send_mail return false, and the count of two below shows that nothing was stored.
    EXPECT_FALSE(srv_->send_mail(uuid_, "bad", "[1,\"x\"]"));
    EXPECT_FALSE(srv_->send_mail(uuid_, "bad", "not json"));
    auto fetch = [&] { return js(get("/item/", "uuid=" + uuid_ + "&random=12&sign=" + md5_sign({"12", uuid_}))); };
    // Ids and token are encoded for the body but signed as plain text. An empty `who` means the
    // test's own account; another id is put into both the request and the signature, so that case
    // is correctly signed.
    auto confirm = [&](const std::string& ids, const std::string& token = "", const std::string& who = "") {
        const std::string u = who.empty() ? uuid_ : who;
        return user("cmd=mailok&uuid=" + u + "&ids=" + enc(ids) + "&token=" + enc(token) + "&random=31",
                    {"31", u, ids, token});
    };
    auto j = fetch();
    ASSERT_TRUE(j["str"].is_string());
    EXPECT_EQ(j["sign"], md5_sign({"12", j["str"].get<std::string>(), as_text(j["time"])}));
    auto items = parse(j["str"].get<std::string>());
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]["details"], "联赛奖励#白银");
    // The item is JSON text inside the mail entry. Comparing parsed values ignores spacing, so
    // "[2, 7, 5]" as sent and "[2,7,5]" count as equal.
    EXPECT_EQ(parse(items[0]["item"].get<std::string>()), nlohmann::json::parse("[1,300]"));
    EXPECT_EQ(parse(items[1]["item"].get<std::string>()), nlohmann::json::parse("[2,7,5]"));
    const std::string first = items[0]["uuid"], second = items[1]["uuid"];
    EXPECT_NE(first, second);
    // A fetch whose answer never arrived, or arrived outside the theatre, loses nothing.
    EXPECT_EQ(parse(fetch()["str"].get<std::string>()), items);

    // Refused confirmations change nothing: unsigned, damaged ids, a stranger's account.
    const std::string stranger = register_player("路人");
    EXPECT_EQ(post("/user/", "cmd=mailok&uuid=" + uuid_ + "&ids=" + first + "&token=&random=31").body, "sign err");
    // One malformed id spoils the whole request: the valid first id next to it is not confirmed
    // either, as the count of two below proves.
    EXPECT_EQ(confirm(first + "|x9").status, 400);
    // Nineteen nines are more than the largest signed 64-bit integer, 9223372036854775807. The id
    // has the right form but must be refused instead of wrapping round to some other mail.
    EXPECT_EQ(confirm("m" + std::string(19, '9')).status, 400);
    auto other = js(confirm(first, "", stranger));
    EXPECT_EQ(other["str"], "") << "another player's mail is not confirmed through this account";
    EXPECT_EQ(confirm(first, "", "55555555").status, 404);
    EXPECT_EQ(parse(fetch()["str"].get<std::string>()).size(), 2u);

    // The device confirms the first: the answer names it, signed, and only the second is left.
    auto ok = js(confirm(first));
    EXPECT_EQ(ok["str"], first);
    EXPECT_EQ(ok["sign"], md5_sign({"31", first, as_text(ok["time"])}));
    auto left = parse(fetch()["str"].get<std::string>());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]["uuid"], second);
    // Confirming again (an answer that got lost) and then both: only the new one counts.
    EXPECT_EQ(js(confirm(first))["str"], "");
    // The answer names only what this request confirmed. The first id was already done, so it is
    // left out without making the request fail, and a client may repeat a confirmation freely.
    EXPECT_EQ(js(confirm(first + "|" + second))["str"], second);
    EXPECT_EQ(parse(fetch()["str"].get<std::string>()).size(), 0u);
}

TEST_F(Account, AfterATransferOnlyTheNewDeviceConfirmsMail) {
    ASSERT_TRUE(srv_->send_mail(uuid_, "补偿", "[1,50]"));
    ASSERT_EQ(js(upload(uuid_, save_text("one"))).count("savetime"), 1u);
    const std::string token = download(srv_->issue_transfer_code(uuid_))["token"];
    ASSERT_EQ(token_shown(token)["str"], token);
    auto items = parse(js(get("/item/", "uuid=" + uuid_ + "&random=1&sign=" + md5_sign({"1", uuid_})))["str"]
                           .get<std::string>());
    ASSERT_EQ(items.size(), 1u);
    const std::string id = items[0]["uuid"];
    auto confirm = [&](const std::string& shown) {
        return user("cmd=mailok&uuid=" + uuid_ + "&ids=" + id + "&token=" + enc(shown) + "&random=2",
                    {"2", uuid_, id, shown});
    };
    // The old device's request is correctly signed, so the 403 comes from the token it shows. The
    // mail is untouched by it, and the new device confirms the same id right after.
    EXPECT_EQ(confirm("").status, 403) << "the old device";
    EXPECT_EQ(js(confirm(token))["str"], id);
}

TEST_F(Account, AFullMailboxComesInPartsOfFifty) {
    for (int k = 0; k < 120; ++k) ASSERT_TRUE(srv_->send_mail(uuid_, "第" + std::to_string(k) + "封", "[1,1]"));
    int seen = 0;
    // The 120 mails come as 50, 50 and 20, and the fourth round finds the box empty and stops. The
    // fixed number of rounds also ends the test if confirming fails to remove anything.
    for (int round = 0; round < 4; ++round) {
        auto items = parse(js(get("/item/", "uuid=" + uuid_ + "&random=1&sign=" + md5_sign({"1", uuid_})))["str"]
                               .get<std::string>());
        if (items.empty()) break;
        EXPECT_LE(items.size(), 50u);
        EXPECT_EQ(items[0]["details"], "第" + std::to_string(seen) + "封") << "oldest first";
        std::string ids;
        // Puts the bar between ids and not in front of the first: two ids give "m1|m2". The server
        // must return exactly this text when it has confirmed them all.
        for (auto& it : items) ids += (ids.empty() ? "" : "|") + it["uuid"].get<std::string>();
        // Counts on to the number expected at the top of the next part, 50 after the first round.
        // If a confirmed part were delivered again, the check on the first entry would fail.
        seen += static_cast<int>(items.size());
        auto ok = js(user("cmd=mailok&uuid=" + uuid_ + "&ids=" + enc(ids) + "&token=&random=3", {"3", uuid_, ids, ""}));
        EXPECT_EQ(ok["str"], ids);
    }
    EXPECT_EQ(seen, 120);
}

TEST_F(Account, AGiftCodeGrantsItsMailOncePerPlayer) {
    const std::string other = register_player();
    // A claim as the client sends it, from a device that holds no token (a new account's).
    auto gift = [&](const std::string& uuid, const std::string& code) {
        return get("/item/gift.php", "uuid=" + uuid + "&gift=" + enc(code) + "&token=&random=4&sign=" +
                                         md5_sign({"4", uuid, code, ""}))
            .body;
    };
    EXPECT_EQ(gift(uuid_, "STAIRDUEL"), "2");  // the built-in content has no gift codes
    std::string path = dir_ + "/gifts.json";
    {
        std::ofstream f(path);
        f << R"({"gifts": {"春节快乐": {"details": "新春礼物", "item": [1, 888]}}})";
    }
    open(path);
    EXPECT_EQ(gift(uuid_, "春节快乐"), "0");
    EXPECT_EQ(gift(uuid_, "春节快乐"), "1");
    EXPECT_EQ(gift(other, "春节快乐"), "0");
    // This is the beginning of a valid code and is answered like an unknown one, so codes are
    // compared in full. "3" in the next line stands for a player the server does not know.
    EXPECT_EQ(gift(uuid_, "春节"), "2");
    EXPECT_EQ(gift("55555555", "春节快乐"), "3");
    auto items = parse(js(get("/item/", "uuid=" + uuid_ + "&random=1&sign=" + md5_sign({"1", uuid_})))["str"]
                           .get<std::string>());
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]["details"], "新春礼物");
    EXPECT_EQ(parse(items[0]["item"].get<std::string>()), nlohmann::json::parse("[1,888]"));
}

// ---- real-name check ----------------------------------------------------------------------

TEST_F(ServerTest, TheRealNameCheckTellsAdultsFromMinorsOnTheServerDate) {
    // The birth date is in characters 7 to 14 of the number. The server date is 2026-06-15, so
    // 20080615 turns eighteen on that day and counts as adult ("0"), while 20080616 is one day
    // short ("1").
    struct Case {
        const char* number;
        const char* name;
        const char* reply;
    } cases[] = {
        {"11010519491231002X", "张三", "0"},
        {"11010519491231002x", "张三", "0"},  // a lower-case check letter
        {"110105200806150024", "李四", "0"},  // eighteen today
        {"11010520080616002X", "李四", "1"},  // eighteen tomorrow
        {"110105201501010017", "王五", "1"},
        {"110105194912310021", "张三", "3"},  // wrong check digit
        {"11010519491231002", "张三", "3"},   // 17 characters
        {"110105194913310021", "张三", "3"},  // month 13, with a matching check digit
        {"11010519491231002X", "", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // The signature is made from the same number and name, so it is right even for the faulty
        // ones. The "3" therefore comes from the check of the data, with status 200 like the other
        // answers.
        Reply r = post("/idcard/", std::string("idcard=") + c.number + "&name=" + enc(c.name) + "&sign=" +
                                       md5_sign({c.number, c.name}));
        EXPECT_EQ(r.status, 200);
        EXPECT_EQ(r.body, c.reply);
    }
}

TEST_F(ServerTest, RealNameFieldsAreNeverTakenFromTheAddress) {
    // Apart from the method, this is a well-formed and correctly signed request. The 405 shows
    // that the personal data is accepted in a POST body only.
    Reply r = get("/idcard/", "idcard=11010519491231002X&name=x&sign=" + md5_sign({"11010519491231002X", "x"}));
    EXPECT_EQ(r.status, 405);
}

TEST_F(Account, RealNameChecksAndGiftCodesAreCappedPerAddressForAnHour) {
    struct Kind {
        const char* what;
        // The number of requests one address may make within the hour. The loop sends exactly this
        // many and expects the next one to be refused.
        std::size_t cap;
        std::function<Reply(const std::string& address)> send;
    };
    const Kind kinds[] = {
        {"real-name check", 10,
         [&](const std::string& a) {
             return srv_->handle({"POST", "/idcard/", "",
                                  "idcard=11010519491231002X&name=" + enc("张三") + "&sign=" +
                                      md5_sign({"11010519491231002X", "张三"}),
                                  a});
         }},
        {"gift code", 30,
         [&](const std::string& a) {
             return srv_->handle({"GET", "/item/gift.php",
                                  "uuid=" + uuid_ + "&gift=NOPE&token=&random=4&sign=" + md5_sign({"4", uuid_, "NOPE", ""}),
                                  "", a});
         }},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.what);
        // Sets the clock back, because the previous kind left it an hour later. Each kind then
        // starts from the same time and uses up its own allowance within a single moment.
        now_ = kNoon;
        for (std::size_t i = 0; i < k.cap; ++i) ASSERT_EQ(k.send("10.0.0.7").status, 200) << i;
        EXPECT_EQ(k.send("10.0.0.7").status, 429);
        EXPECT_EQ(k.send("10.0.0.8").status, 200) << "another address has its own count";
        now_ += 3600;
        EXPECT_EQ(k.send("10.0.0.7").status, 200) << "the hour is over";
    }
}

// ---- routing ------------------------------------------------------------------------------

TEST_F(ServerTest, UnknownPathsCommandsAndMethodsGetPlainErrors) {
    EXPECT_EQ(get("/nothing/", "").status, 404);
    EXPECT_EQ(get("/", "").status, 404);
    EXPECT_EQ(post("/timestamp/", "random=1").status, 405);
    // The command is real, but GET is refused before its fields are looked at. The missing id and
    // signature play no part in the answer.
    EXPECT_EQ(get("/user/", "cmd=token").status, 405);
    // No signature is sent, yet the answer is 400 and not "sign err". An unknown command or type
    // is thus turned away before any signature is checked.
    EXPECT_EQ(post("/user/", "cmd=fly").status, 400);
    EXPECT_EQ(post("/user/", "cmd=submit&type=8").status, 400);
    EXPECT_EQ(post("/user/", "").status, 400);
    // Paths with and without the closing slash name the same kind.
    EXPECT_EQ(get("/timestamp", "random=1&sign=" + md5_sign({"1"})).status, 200);
    EXPECT_EQ(get("/config/index2.php", "random=1&sign=" + md5_sign({"1"})).status, 200);
}

}  // namespace
}  // namespace servertest
