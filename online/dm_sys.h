#pragma once
// The live-room comment link of the streamer battle: polls the room's comment history at a
// fixed pace, takes the comments it has not seen, and turns sign-ups into arena avatars and
// order comments into orders for them. Everything in a comment is a stranger's text: names
// and texts are cleaned and cut short before anything keeps them, and none ever reaches a
// path, a command or a query.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/world/instance.h"

namespace game {

struct dm_sys : eng::Object<dm_sys> {
    FIELDS(dm_sys,
        (double, roomid, 0)
        (std::string, url, "")
        (double, dm_http, -1)         // the poll in flight; other replies are not for the link
        (double, dm_step_time, 180)   // steps between polls
        (double, GTS, 0)              // timestamp of the newest room comment taken
        (eng::GArray, Name, {})       // comment slots of the latest reply
        (eng::GArray, MSG, {})
        (eng::GArray, uid, {})
        (eng::GArray, timeline, {}))

    void create() override;
    void step_begin() override;
    void alarm(int n) override;
    void async_http(const eng::AsyncEvent& e) override;

    // Reads one reply body (the poll's completed answer) and runs its commands.
    void take_reply(const std::string& body);

private:
    void take_document(const nlohmann::json& j);
    void poll();
    void blank_slots(std::size_t n);
    void commands();
};

// Longest nickname and comment text kept, in characters, and the most comments read from
// one list of a reply and avatars signed up in one hub visit.
inline constexpr std::size_t kDmNameChars = 16, kDmTextChars = 40, kDmListMax = 200, kDmAvatarsMax = 100;

// A viewer's nickname as the arena may show it: no control or markup characters, valid
// UTF-8, at most kDmNameChars characters; "" when nothing is left.
std::string dm_clean_name(const std::string& raw);
std::string dm_clean_text(const std::string& raw);

// The feed's base address ("https://host") and room number: the build's settings, which a
// test may point at a local feed.
void dm_set_feed(std::string base, double room);
void dm_reset_feed();
std::string dm_feed_base();
double dm_feed_room();

}  // namespace game
