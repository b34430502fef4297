#pragma once
// The league server's requests (sign-up, joined leagues, status, ranking, score submission,
// another player's record), the score posts of a finished run, the version query, and what
// their replies do. Every league request is online only; the version query is not.
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace game {

struct net;

// The entry fee in stars of a league type: 1 regular 100, 2 arcade 1000, 3 speed 500.
double BattleCost(double type);
// A posted result as the wire carries it: a whole number in decimal, or two decimals.
std::string league_score_text(double value);

void net_battle_join(net& self, double type);
void net_battle_get(net& self);
void net_battle_query(net& self, double league);
void net_battle_rank(net& self, double league, double type);
void net_battle_post_score(net& self, double league, const std::string& score, double type, const std::string& info);
void net_battle_info(net& self, const std::string& uuid, double league);
void net_version_get(net& self);
// The same through the one client; nothing without it.
void net_battle_query(double league);
void net_battle_rank(double league, double type);

// A finished run's result to the league joined in its type (1 regular, 3 speed, 2 arcade),
// when one is joined.
void net_post_score(double score);
void net_post_score2(double time);
void net_post_score3(double score);

// Ranking replies into the client's ranking store: league 1 rows 0-99, league 3 rows
// 100-199, league 2 rows 200-299.
void net_getscore_do(const nlohmann::json& reply);
void net_getscore2_do(const nlohmann::json& reply);
void net_getscore3_do(const nlohmann::json& reply);

// The league replies of the dispatcher: true when the reply (or failure) was a league one.
bool league_reply_do(net& self, const nlohmann::json& map);
bool league_fail_do(net& self);

}  // namespace game
