#include "online/mailbox.h"

namespace game {

void net_getitem_do(const nlohmann::json& list) {
    // stand-in: the mail items and the inbox arrive with the mailbox.
    (void)list;
}

}  // namespace game
