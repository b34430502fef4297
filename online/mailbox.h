#pragma once
#include <nlohmann/json_fwd.hpp>

namespace game {

// Creates the items of a decoded mailbox list.
void net_getitem_do(const nlohmann::json& list);

}  // namespace game
