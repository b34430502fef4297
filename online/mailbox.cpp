#include "online/mailbox.h"

#include <nlohmann/json.hpp>

namespace game {

void net_getitem_do(const nlohmann::json& list) {
    // stand-in: the mail items and the inbox arrive with the mailbox.
    (void)list;
}

}  // namespace game
