#pragma once
// The mailbox: the items a fetch brings become net_item instances that show their text,
// write it into the inbox file mes.ini, grant their reward and go. The server keeps each
// item until this device confirms it; the save remembers which items were granted, so an
// item that comes again (the confirmation lost, the app closed before it was sent) is only
// confirmed again, never granted twice.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/world/instance.h"

namespace game {

struct net;

inline constexpr std::string_view kInboxFile = "mes.ini";
inline constexpr std::string_view kInboxSection = "mes";

struct net_item : eng::Object<net_item> {
    FIELDS(net_item,
        (double, pp, 0)                    // 0 idle, 1 to be delivered, 2 delivered
        (std::string, get_objectId, "")    // the item's id on the server
        (std::string, get_details, "")     // the text shown; "#" breaks lines
        (eng::GArray, get_item, {})        // [0] the reward type, then its arguments; -1 unset
        (double, legue_moon, 0))           // moons of a league rank prize

    void create() override;
    void step() override;
    void user_event(int n) override;   // 0: the grant by type, then gone
};

// Creates the items of a decoded mailbox list (the visible fetch says so when it is empty).
void net_getitem_do(const nlohmann::json& list, bool visible = false);
// Appends one message to mes.ini and refreshes an open inbox.
void write_mes(const std::string& text);
// The stored messages, oldest first.
std::vector<std::string> read_mes();
// The inbox's clear button: every message goes.
void clear_mes();

// The ids granted on this device and not yet confirmed to the server (save key mail_done).
std::vector<std::string> mail_done();
// The confirmation's answer: the ids the server took off the mailbox.
void net_mail_confirmed(const std::string& ids);
// Sends the confirmation of the ids waiting in the client (its alarm 6).
void net_mail_confirm_now(net& self);

}  // namespace game
