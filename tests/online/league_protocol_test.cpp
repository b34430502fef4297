// The league requests of the client against the real local server: the sign-up with its fee,
// the refused second sign-up and the joined-leagues answer, the status of each league type
// reaching the client, score posts as the wire carries them, rankings of several players
// in the client's store, the post's failure notice and the version query.
#include <httplib.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/global.h"
#include "engine/crypto/hash.h"
#include "growth/wallet.h"
#include "online/league.h"
#include "online/net_sign.h"
#include "tests/online/live_server_fixture.h"

namespace game::testing {
namespace {

class LeagueProtocol : public LiveServerTest {
protected:
    void SetUp() override {
        LiveServerTest::SetUp();
        ServerProcessOptions o;
        o.league_players = 2;   // a contest starts with its second player
        start_server(o);
        n = registered();
        s_set_star(5000);
    }
    // Another player of the same server, signed up to `league` type `type`, with a result.
    std::string rival(const std::string& name, int type, const std::string& score) {
        httplib::Client c("127.0.0.1", server->port());
        auto reg = c.Get("/register/?name=" + eng::url_encode(name) + "&mac=&random=5");
        if (!reg) {
            ADD_FAILURE() << "the server did not answer the registration";
            return "";
        }
        const std::string uuid = nlohmann::json::parse(reg->body, nullptr, false).value("uuid", std::string{});
        const std::string t = std::to_string(type);
        auto joined = c.Post("/league/", "cmd=signup&type=" + t + "&uuid=" + uuid, "application/x-www-form-urlencoded");
        const std::string id = joined ? joined->body : "";
        if (!score.empty()) {
            const std::string info = "[name]" + name + "[/name]";
            c.Post("/league/",
                   "cmd=submit&uuid=" + uuid + "&leagueid=" + id + "&score=" + score + "&type=" + t +
                       "&info=" + eng::url_encode(info) + "&sign=" + net_sign({id, score, t, info}),
                   "application/x-www-form-urlencoded");
        }
        return id;
    }
    // Sends a request through `send` and runs until the reply in `field` has been handled.
    template <class F>
    bool exchange(double& field, F send) {
        const double before = field;
        send();
        if (field == before) return false;
        return answered(n, field);
    }
    static double stars() { return SC_INI_R(kSaveSection, "d_star", 0); }
    net* n = nullptr;
};

TEST_F(LeagueProtocol, SigningUpTakesTheFeeOnceAndASecondTryAsksWhichLeaguesAreJoined) {
    global.g_battle_type = 1;
    ASSERT_TRUE(exchange(n->battle_join, [&] { net_battle_join(*n, 1); }));
    const double id = SC_INI_R(kSaveSection, "battle_id_1", 0);
    EXPECT_GT(id, 0);
    EXPECT_EQ(stars(), 5000 - BattleCost(1));
    EXPECT_NE(box_with("报名成功"), nullptr);
    net_close_boxes();

    // Refused: no fee, and the joined-leagues answer rewrites the keys.
    SC_INI_W(kSaveSection, "battle_id_1", 0);
    ASSERT_TRUE(exchange(n->battle_join, [&] { net_battle_join(*n, 1); }));
    EXPECT_NE(box_with("你已经报名了哦~"), nullptr);
    EXPECT_EQ(stars(), 5000 - BattleCost(1));
    ASSERT_TRUE(answered(n, n->battle_get));
    EXPECT_EQ(SC_INI_R(kSaveSection, "battle_id_1", -1), id);
    EXPECT_EQ(SC_INI_R(kSaveSection, "battle_id_2", -1), 0);

    // The arcade fee is its own.
    global.g_battle_type = 2;
    ASSERT_TRUE(exchange(n->battle_join, [&] { net_battle_join(*n, 2); }));
    EXPECT_EQ(stars(), 5000 - BattleCost(1) - BattleCost(2));
    // Offline, nothing is sent.
    n->netisok = 0;
    const double before = n->battle_join;
    net_battle_join(*n, 3);
    EXPECT_EQ(n->battle_join, before);
}

TEST_F(LeagueProtocol, TheStatusOfEachTypeReachesTheClient) {
    struct Case {
        int type;
        bool arcade, speed;
    };
    for (const Case c : {Case{2, true, false}, Case{3, false, true}}) {
        SCOPED_TRACE(c.type);
        global.g_battle_type = c.type;
        ASSERT_TRUE(exchange(n->battle_join, [&] { net_battle_join(*n, c.type); }));
        const double id = SC_INI_R(kSaveSection, "battle_id_" + std::to_string(c.type), 0);
        net_close_boxes();
        ASSERT_TRUE(exchange(n->battle_query, [&] { net_battle_query(*n, id); }));
        EXPECT_EQ(n->player_num, 1);
        if (c.arcade) {
            EXPECT_GE(n->j_hero, 0);
            EXPECT_GE(n->j_map, 0);
        }
        if (c.speed) {
            EXPECT_GE(n->t_map, 0);
            EXPECT_EQ(n->net_timebattle, 1);
            for (std::size_t i = 0; i < 25; ++i) EXPECT_GE(n->timebossline2.num(i), 1) << i;
        }
    }
    // A contest the server does not know has vanished.
    net_close_boxes();
    ASSERT_TRUE(exchange(n->battle_query, [&] { net_battle_query(*n, 987654); }));
    EXPECT_NE(box_with("比赛已经消失在时间中\n重新报名吧"), nullptr);
}

TEST_F(LeagueProtocol, ASpeedTimeIsPostedWithTwoDecimalsAndRankedAmongOtherPlayers) {
    EXPECT_EQ(league_score_text(183.5), "183.50");
    EXPECT_EQ(league_score_text(200000), "200000");
    global.g_battle_type = 3;
    ASSERT_TRUE(exchange(n->battle_join, [&] { net_battle_join(*n, 3); }));
    const double id = SC_INI_R(kSaveSection, "battle_id_3", 0);
    rival("快手", 3, "95.25");   // the second player starts the contest
    rival("慢手", 3, "240");
    net_close_boxes();
    n->n_info = "[name]" + n->d_name + "[/name][time]183.50[/time]";
    ASSERT_TRUE(exchange(n->battle_post_score, [&] { net_post_score2(183.5); }));
    EXPECT_NE(box_with("提交成功"), nullptr);
    net_close_boxes();

    ASSERT_TRUE(exchange(n->battle_rank, [&] { net_battle_rank(*n, id, 3); }));
    // Speed rows live in rows 100-199, the fastest first.
    EXPECT_EQ(n->getName.get(100).text(), "快手");
    EXPECT_EQ(n->getScore.num(100), 95.25);
    EXPECT_EQ(n->getName.get(101).text(), n->d_name);
    EXPECT_EQ(n->getScore.num(101), 183.5);
    EXPECT_EQ(n->getuuid.get(101).text(), n->d_net_id);
    EXPECT_EQ(n->getName.get(102).text(), "慢手");
    EXPECT_EQ(n->getName.get(103).text(), "");
    EXPECT_EQ(n->getName.get(0).text(), "") << "the regular band is untouched";
}

TEST_F(LeagueProtocol, RegularScoresRankHighestFirstAndAFailedPostSaysSo) {
    global.g_battle_type = 1;
    ASSERT_TRUE(exchange(n->battle_join, [&] { net_battle_join(*n, 1); }));
    const double id = SC_INI_R(kSaveSection, "battle_id_1", 0);
    rival("甲", 1, "150000");
    rival("乙", 1, "80000");
    net_close_boxes();
    n->n_info = "[name]" + n->d_name + "[/name]";
    ASSERT_TRUE(exchange(n->battle_post_score, [&] { net_post_score(120000); }));
    net_close_boxes();
    ASSERT_TRUE(exchange(n->battle_rank, [&] { net_battle_rank(*n, id, 1); }));
    EXPECT_EQ(n->getName.get(0).text(), "甲");
    EXPECT_EQ(n->getName.get(1).text(), n->d_name);
    EXPECT_EQ(n->getScore.num(1), 120000);
    EXPECT_EQ(n->getName.get(2).text(), "乙");
    EXPECT_EQ(n->getde.get(2).text(), "undefined") << "a player without a signature";

    // With the server gone the post fails with its own notice.
    server.reset();
    net_close_boxes();
    const double before = n->battle_post_score;
    net_post_score(130000);
    ASSERT_NE(n->battle_post_score, before);
    EXPECT_TRUE(run_until(*g, [&] { return box_with("上传失败\n请检查网络,保证网络畅通") != nullptr; }));
}

TEST_F(LeagueProtocol, TheVersionQueryKeepsTheNormalVariant) {
    global.IOS_CHECK = -1;
    ASSERT_TRUE(exchange(n->get_vercode, [&] { net_version_get(*n); }));
    EXPECT_EQ(global.IOS_CHECK, 0);
}

}  // namespace
}  // namespace game::testing
