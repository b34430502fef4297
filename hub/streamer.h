#pragma once
// The streamer battle in the theatre's arena: sign-up of viewers as avatars, their orders,
// and the two developer keys that open the sign-up and start the fight.
#include <string>

namespace game {

struct sys_level;
struct phy_item;

// A viewer's avatar: a plain puppet with a name that spawns free.
phy_item* streamer_avatar(const std::string& name);
// "报名": while sign-up is open, a new nickname gets an avatar; false otherwise.
bool streamer_sign_up(sys_level& lv, const std::string& name);
// An order (1 gun, 2 outfit, 3 reload, 4 upgrade) for every live avatar of the nickname.
void streamer_order(sys_level& lv, const std::string& name, int order);

// F8: blank the sign-up list and, 40 steps later, open sign-up on a rebuilt arena.
void streamer_signup_key();
// F9: arm every arena item as a fighter.
void streamer_fight_key();

}  // namespace game
