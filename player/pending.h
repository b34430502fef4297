#pragma once
// Neighbours the hero calls whose owners are still building them. Each line here is a
// temporary bridge in its own namespace, so it can never clash with the real one; when the
// owner's header lands, the call site switches to it and the bridge goes.
namespace game::pending {

// stand-in: quest progress by event arrives with the quests; nothing is counted yet.
void quest_ck(double id, double n);

}  // namespace game::pending
