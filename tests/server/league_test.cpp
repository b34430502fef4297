// The league side of the local server: contests that start once enough players have signed
// up and end a day later, one unfinished contest per type and player, signed score posts
// kept at each player's best, rankings in the order of the league type, and records.
#include <string>
#include <vector>

#include "tests/server/server_fixture.h"

namespace servertest {
namespace {

class League : public ServerTest {
public:
    void SetUp() override {
        league_players_ = 3;
        league_capacity_ = 4;
        ServerTest::SetUp();
    }
    server::Reply league(const std::string& fields) { return post("/league/", fields); }
    std::string signup(const std::string& uuid, int type) {
        return league("cmd=signup&type=" + std::to_string(type) + "&uuid=" + uuid).body;
    }
    nlohmann::json status(const std::string& id) { return js(league("cmd=status&uuid=1&leagueid=" + id)); }
    std::string submit(const std::string& uuid, const std::string& id, const std::string& score, int type,
                       const std::string& info = "[name]x[/name]") {
        const std::string t = std::to_string(type);
        return league("cmd=submit&uuid=" + uuid + "&leagueid=" + id + "&score=" + score + "&type=" + t + "&info=" +
                      enc(info) + "&sign=" + md5_sign({id, score, t, info}))
            .body;
    }
    nlohmann::json rank(const std::string& id, int type) {
        return js(league("cmd=rank&uuid=1&leagueid=" + id + "&type=" + std::to_string(type)));
    }
    std::vector<std::string> players(int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) out.push_back(register_player("玩家" + std::to_string(i)));
        return out;
    }
};

TEST_F(League, AContestStartsWithItsThirdPlayerAndEndsADayLater) {
    const auto p = players(5);
    EXPECT_EQ(league("cmd=query&uuid=" + p[4]).body, "null");
    const std::string id = signup(p[0], 1);
    ASSERT_GT(std::stoll(id), 0);
    // Signing up again while the contest is unfinished is refused; the joined list names it.
    EXPECT_EQ(signup(p[0], 1), "0");
    auto joined = js(league("cmd=query&uuid=" + p[0]));
    EXPECT_EQ(joined["leagueid1"], std::stoll(id));
    EXPECT_EQ(joined["leagueid2"], 0);

    EXPECT_EQ(signup(p[1], 1), id);
    auto s = status(id);
    EXPECT_EQ(s["state"], 0);
    EXPECT_EQ(s["coun"], 2);
    EXPECT_EQ(s["endtime"], "");
    EXPECT_EQ(submit(p[0], id, "500", 1), "2") << "no posts before the start";

    EXPECT_EQ(signup(p[2], 1), id);
    s = status(id);
    EXPECT_EQ(s["state"], 1);
    EXPECT_EQ(s["coun"], 3);
    EXPECT_EQ(s["endtime"], "2026-06-16 12:00:00");
    EXPECT_FALSE(s.contains("map")) << "a regular contest fixes no map";
    // A running contest still takes sign-ups up to its capacity; then a new one opens.
    EXPECT_EQ(signup(p[3], 1), id);
    EXPECT_EQ(status(id)["coun"], 4);
    EXPECT_NE(signup(p[4], 1), id);

    now_ += 24 * 3600;
    EXPECT_EQ(status(id)["state"], 2);
    EXPECT_EQ(submit(p[0], id, "500", 1), "1");
    // Once it has ended the player may sign up anew.
    const std::string next = signup(p[0], 1);
    EXPECT_NE(next, "0");
    EXPECT_NE(next, id);
    EXPECT_EQ(league("cmd=status&uuid=1&leagueid=999999").body, "null");
    EXPECT_EQ(signup("424242", 1), "unknown player");
    EXPECT_EQ(league("cmd=signup&type=4&uuid=" + p[0]).status, 400);
    EXPECT_EQ(league("cmd=status&uuid=x1&leagueid=" + id).status, 400);
}

TEST_F(League, APostNeedsItsSignatureAndTheContestAndKeepsEachPlayersBest) {
    const auto p = players(4);
    const std::string id = signup(p[0], 1);
    signup(p[1], 1);
    signup(p[2], 1);
    EXPECT_EQ(status(id)["state"], 1);
    struct Case {
        int who;
        std::string score;
        std::string want;
    };
    const Case cases[] = {
        {0, "1200", "0"}, {1, "3000", "0"}, {2, "800", "0"},
        {0, "900", "0"},      // a worse run keeps the better result
        {2, "5000", "0"},     // a better one replaces it
        {3, "9999", "3"},     // not in the contest
        {1, "12.5.1", "3"}, {1, "-5", "3"}, {1, "1e9", "3"},
    };
    for (const Case& c : cases) EXPECT_EQ(submit(p[static_cast<std::size_t>(c.who)], id, c.score, 1), c.want) << c.score;
    const std::string t = "1";
    EXPECT_EQ(league("cmd=submit&uuid=" + p[0] + "&leagueid=" + id + "&score=99999&type=1&info=x&sign=" +
                     md5_sign({id, "1", t, "x"}))
                  .body,
              "sign err");
    EXPECT_EQ(submit(p[0], id, "100", 1, "bad\nrecord"), "5");
    EXPECT_EQ(submit(p[0], id, "100", 3), "3") << "the type must be the contest's";

    const auto rows = rank(id, 1);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]["uuid"], p[2]);
    EXPECT_EQ(rows[0]["score"], 5000);
    EXPECT_EQ(rows[1]["uuid"], p[1]);
    EXPECT_EQ(rows[2]["uuid"], p[0]);
    EXPECT_EQ(rows[2]["score"], 1200);
    EXPECT_EQ(rows[0]["name"], "玩家2");
    EXPECT_EQ(rows[0]["flag"], 100999999) << "a player who never chose a flag shows the default";

    // The record of a posted result; none for a player who posted nothing.
    auto rec = js(league("cmd=queryplayer&uuid=" + p[0] + "&leagueid=" + id));
    EXPECT_EQ(rec["info"], "[name]x[/name]");
    EXPECT_EQ(league("cmd=queryplayer&uuid=" + p[3] + "&leagueid=" + id).body, "null");
}

TEST_F(League, SpeedContestsRankTheFastestFirstAndFixTheirLines) {
    const auto p = players(3);
    const std::string id = signup(p[0], 3);
    signup(p[1], 3);
    signup(p[2], 3);
    auto s = status(id);
    ASSERT_EQ(s["state"], 1);
    ASSERT_TRUE(s.contains("map"));
    EXPECT_GE(s["map"].get<int>(), 0);
    for (const char* key : {"bossline", "gunline"}) {
        auto line = parse(s[key].get<std::string>());
        ASSERT_TRUE(line.is_array()) << key;
        EXPECT_EQ(line.size(), 25u) << key;
    }
    EXPECT_EQ(submit(p[0], id, "183.50", 3), "0");
    EXPECT_EQ(submit(p[1], id, "95.25", 3), "0");
    EXPECT_EQ(submit(p[2], id, "120", 3), "0");
    EXPECT_EQ(submit(p[2], id, "130", 3), "0");
    EXPECT_EQ(submit(p[0], id, "183.505", 3), "3") << "two decimals at most";
    const auto rows = rank(id, 3);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]["score"], 95.25);
    EXPECT_EQ(rows[1]["score"], 120);
    EXPECT_EQ(rows[2]["score"], 183.5);

    // An arcade contest fixes one hero and map for everyone.
    const std::string arcade = signup(p[0], 2);
    auto a = status(arcade);
    EXPECT_GE(a["hero"].get<int>(), 0);
    EXPECT_GE(a["map"].get<int>(), 0);
    EXPECT_EQ(a["state"], 0);
    EXPECT_EQ(js(get("/config/version.php", "version=6.0.3"))["code"], 1);
}

}  // namespace
}  // namespace servertest
