#pragma once
// The captions and looks of the event wheel's buttons, and its blessing and curse events:
// the rings of three blessing or curse choices, the timed application of the one chosen, and
// what every blessing 0-25 and curse 50-75 does to the run.
#include <string>

namespace game {

struct sys_event;

// Sets button `slot` of the wheel's first ring to event kind 0-15: type and icon are the kind,
// the caption is the shop word of the kind, the tint its colour (-1 none).
void ev_set(sys_event& wheel, double slot, double kind);

// Look of one blessing (table 1) or curse (table 2) index 0-25.
struct BcLook {
    const char* text;
    int colour;   // 0xBBGGRR
    int icon;     // 0-9
};
// The row of `index` in table 1 or 2; index 0 of the table for anything out of range.
const BcLook& bc_look(double table, double index);

// Fills the wheel's caption tables Btxt[0..25] and Ctxt[0..25].
void str_BCtxt(sys_event& wheel);
// One index 0-25 drawn by weight from table 1 (blessings) or 2 (curses), each summing to 200.
double get_BC(double table);
// Sets button `slot` to blessing `index` (table 1) or curse 50 + `index` (table 2); a caption
// too wide for the ring gets one line break.
void BC_set(sys_event& wheel, double slot, double index, double table);

// The blessing (kind 5) or curse (kind 7) chosen on the first ring: the ring of choices
// replaces it, drawn from the run's event seed and floor.
void bc_event_open(sys_event& wheel, double kind);
// Button `i` released on a blessing or curse ring: starts its application.
void bc_choose(sys_event& wheel, int i);
// Alarm 4 of the wheel: one application, the ring after a curse, or the close.
void bc_alarm(sys_event& wheel);

// One application of blessing 0-25 or curse 50-75. `left` is the applications still to come
// after this one (only for the look of blessing 1's text).
void bc_apply(double id, double left = 0);

}  // namespace game
