#pragma once
// The captions and looks of the event wheel's buttons, and its blessing and curse events.
namespace game {

struct sys_event;

// Sets button `slot` of the wheel's first ring to event kind 0-15: type and icon are the kind,
// the caption is the shop word of the kind, the tint its colour (-1 none).
void ev_set(sys_event& wheel, double slot, double kind);

// The blessing (kind 5) or curse (kind 7) event chosen on the first ring.
// stand-in: the blessing and curse rings, their draws and their applications arrive with the
// blessings and curses; the event is counted on the run (blessing or curse level, the
// offer flag spent) and the wheel closes with nothing applied.
void bc_event_open(sys_event& wheel, double kind);

}  // namespace game
