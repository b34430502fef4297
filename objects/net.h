#pragma once
// The network client: one instance for the whole process. It holds the server addresses,
// one request id per request kind, the server time, the server-tuned values and the
// player's server identity; every reply comes back through its async_http event and goes
// to net_suc_do or net_fail_do.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/world/instance.h"

namespace game {

enum class ReplyKind;

eng::GArray filled(std::size_t n, const eng::Value& v);
// The name a new player registers under until renamed.
inline constexpr const char* kPlaceholderName = "123456789012";
eng::GArray enemy_data_defaults();

// Where a new client sends its requests: the build's settings unless a caller (a test
// pointing at a server on a free port) replaced them. Both end with "/".
struct NetServers {
    std::string game;     // base of every game-server path
    std::string league;   // base of the league host: league/ and config/version.php
};
const NetServers& net_servers();
void net_set_servers(std::string game, std::string league);
void net_reset_servers();
bool net_servers_are_default();   // still the build's settings

// Kinds whose failure sends them again; they wait first, longer after each failure in a
// row, so a game without a network never floods it.
enum class NetRetry { time, token, center_hide, save, count_ };
inline constexpr int kRetryFirstSteps = 60;    // one second
inline constexpr int kRetryMaxSteps = 1800;    // thirty seconds

struct net : eng::Object<net> {
    FIELDS(net,
        // Endpoints.
        (std::string, host, "")           // game server base, ends with "/"
        (std::string, host_battle, "")    // the league endpoint itself
        (std::string, ver_url, "")        // version query address
        // Request ids: the newest request of each kind, -1 before the first.
        (double, Time, -1)
        (double, initial, -1)
        (double, initial_hide, -1)
        (double, getCenter, -1)
        (double, getCenter_hide, -1)
        (double, token, -1)
        (double, postsave, -1)
        (double, getself, -1)
        (double, putname, -1)
        (double, putflag, -1)
        (double, getitem, -1)
        (double, getitem_hide, -1)
        (double, getitem_ok, -1)          // the mailbox's delivery confirmation
        (double, get_gift, -1)
        (double, idcard, -1)
        (double, get_vercode, -1)
        (double, battle_join, -1)
        (double, battle_query, -1)
        (double, battle_post_score, -1)
        (double, battle_rank, -1)
        (double, battle_get, -1)
        (double, battle_get_info, -1)
        (double, TimeRondom, 0)           // the R of the newest time sync
        // Start-up and status flags.
        (double, db_ok, 0)                // 1 once the player holds a server id
        (double, timeini, 0)              // 1 after the first accepted time sync
        (double, ini_flag, 0)             // 1 while a registration waits for the time
        (double, get_net_data, 0)         // 1 once the first full configuration applied
        (double, netisok, 0)              // 1 while the game counts as online
        (double, tokenisok, 0)            // 1 once the device token matched
        // Identity.
        (std::string, d_name, "")
        (std::string, d_net_id, "")
        // Server time, as wall-clock readings in seconds (the date-time fields read as UTC).
        (double, nettime, 0)              // the server's local date-time
        (double, NetStamp, 0)             // the reply's Unix seconds read as UTC+8
        (double, lntime, -1)              // device clock minus NetStamp, whole seconds
        (double, ntime_day, 0)
        // The reply being handled.
        (double, h_id, -1)
        (double, h_status, 0)
        (double, http_status, 0)
        (std::string, h_result, "")
        (double, h_fail, 0)
        // Dialogs and the end of the game.
        (double, call, -1)                // last busy box opened here
        (double, recall, -1)              // the generic network notice
        (double, call_id, -1)             // callback id of the box that just closed
        (double, call_c_id, -1)           // its answer
        (double, gameend, 0)              // game-end state, 0 none
        (double, call_die, -1)            // the box whose closing ends the game
        // Cloud-upload indicator.
        (double, saveup_now, 0)           // 0 none, 1 uploading, 2-91 the "done" fade
        (double, atime, 0)
        (double, savetime, 0)
        // Values other screens write or read here.
        (std::string, n_info, "")
        (double, this_TIME, 0)
        (double, temp_creward, 0)
        (double, temp_d_continue, 0)
        (double, stargetmore, 0)
        (double, ck_hurt, 0)
        (std::string, put_name_str, "")
        (double, flag_id, 0)
        (double, player_num, 0)
        (double, j_hero, -1)
        (double, j_map, -1)
        (double, t_map, -1)
        (double, net_timebattle, 0)
        (eng::GArray, timebossline2, filled(30, 0))
        (eng::GArray, timegunline2, filled(30, 0))
        (eng::GArray, getName, filled(300, ""))
        (eng::GArray, getScore, filled(300, 0))
        (eng::GArray, getId, filled(300, ""))
        (eng::GArray, getuuid, filled(300, ""))
        (eng::GArray, getde, {})
        (double, ad_time, 0)
        // Server-tuned values and their defaults until a configuration arrives.
        (std::string, Notice, "")
        (std::string, News, "")
        (std::string, rank_url, "")
        (double, g_OPEN, -1)
        (double, g_starAdd, 1)
        (double, g_GUNCODE, 0)
        (double, g_GUNCODE2, 0)
        (double, g_GUNCODE3, 0)
        (double, GunUP, 0)
        (double, OutfitsUP, 0)
        (double, upTimeS, 0)
        (double, upTimeE, 0)
        (double, c_map, -1)
        (eng::GArray, timebossline, filled(100, 0))
        (eng::GArray, timegunline, filled(100, 0))
        (eng::GArray, cbossline, filled(100, 0))
        (eng::GArray, cgunline, filled(100, 0))
        (eng::GArray, actimeline, filled(20, 0))
        (eng::GArray, reward, filled(20, 0))
        (eng::GArray, topic, filled(20, 0))
        (eng::GArray, up_url, filled(20, 0))
        (eng::GArray, world_quest, filled(25, ""))
        (eng::GArray, enemy_data, enemy_data_defaults())
        (eng::GArray, ad_num, (eng::GArray{50, 25, 10, 0, 0, 0, 0, 0, 0, 0}))
        (eng::GArray, thxlist, filled(2, ""))
        (double, thxlist_max, 0)
        (eng::GArray, net_nova, filled(20, ""))
        (double, net_nova_max, 0))

    // The R each verified request sent, by request id; taken when its reply is read.
    std::map<int, double> net_random;
    // Headers of every request but the real-name check.
    std::vector<std::pair<std::string, std::string>> gun_map;
    // After a failed configuration the retry's accepted time sync asks for it again.
    bool center_again = false;
    // A time sync is out and not answered yet.
    bool time_in_flight = false;
    // Mail ids granted (or found granted before) and not yet sent in a confirmation.
    std::vector<std::string> mail_to_confirm;
    // A confirmation is out: the next waits for its answer, so no answer is ever a stale one.
    bool mail_ok_in_flight = false;
    // The notice of a granted gift code while it is open (-1 none): the gift's mail is fetched
    // once it has closed, so its box comes after the notice instead of in front of it.
    double gift_notice = -1;

    void create() override;
    void step_begin() override;
    void step() override;
    void alarm(int n) override;
    void user_event(int n) override;
    void async_http(const eng::AsyncEvent& e) override;
    void async_social(const eng::AsyncEvent& e) override;
    void draw_gui() override;

    // Failure of a kind that goes again: waits, then sends it again.
    void retry_later(NetRetry kind);
    void retry_succeeded(NetRetry kind);
    int retry_wait(NetRetry kind) const { return retry_[static_cast<int>(kind)].countdown; }

private:
    struct Retry {
        int next = kRetryFirstSteps;   // the wait after the next failure
        int countdown = -1;            // steps until it is sent again; -1 none waiting
    };
    Retry retry_[static_cast<int>(NetRetry::count_)];
};

// The client, or null before the title made it.
net* net_find();

// Sends a request from the client, storing nothing; the id. Its reply is read as `kind`
// on the network's own thread.
double net_http_get(net& self, ReplyKind kind, const std::string& url);
double net_http_post(net& self, ReplyKind kind, const std::string& url, const std::string& body);

// Closes every open busy box ("通信中...").
void net_close_info();
// A busy box opened in the client's name, kept in its `call`.
void net_busy(net& self);

// Asks the platform to log the player in; the answer comes as a social event.
void sdk_login();

// The player block of every fatal message: the saved name and id read straight from the
// save file ("null" each when absent), without the save's trailer test.
std::string get_str_playernfo();
// Opens the update notice; the caller keeps it in call_die and sets state 2.
eng::Instance* update_info();

}  // namespace game
