#pragma once
// The costume-changing lord's wardrobe, as the mailbox changes it.
namespace game {

// Writes `digit` at 1-based `position` of the lord's costume string.
void set_cc_id(int digit, int position);

}  // namespace game
