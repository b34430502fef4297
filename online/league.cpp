#include "online/league.h"

namespace game {

// stand-in: the league requests arrive with the league protocol; nothing is sent yet.
void net_post_score(double score) { (void)score; }
void net_post_score2(double time) { (void)time; }
void net_post_score3(double score) { (void)score; }
void net_version_get(net& self) { (void)self; }

}  // namespace game
