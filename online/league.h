#pragma once
// League submissions and the version query.
namespace game {

struct net;

void net_post_score(double score);
void net_post_score2(double time);
void net_post_score3(double score);
void net_version_get(net& self);

}  // namespace game
