#pragma once
// The event wheel: the modal choice of a run after a boss floor. It pays the per-wheel income,
// rolls the floor events offered this time and shows them as a ring of round buttons, with a
// devil pact in the centre when one is due. A tap takes an event, a hold on empty space skips,
// and Destroy settles the pact, the challenge-mode difficulty step and the lord challenge.
#include <string>

#include "engine/world/instance.h"

namespace game {

struct sys_event : eng::Object<sys_event> {
    FIELDS(sys_event,
        (double, pp, 0)               // 0 open, 9 closing
        (double, ev_type, 0)          // 0 floor events, 1-3 blessing/curse rings, 4 final choice,
                                      // 5 pet menu, 6 its hero ring
        (double, btn_num, 1)
        (eng::GArray, type, {})       // per button: event kind, blessing/curse id or option
        (eng::GArray, sp, {})         // icon index
        (eng::GArray, text, {})       // caption
        (eng::GArray, cc, {})         // tint, -1 none
        (eng::GArray, btn_x, {})
        (eng::GArray, btn_y, {})
        (eng::GArray, btn_area, {})
        (eng::GArray, btn_s, {})      // drawn scale, grows from 0 to btn_size
        (double, btn_size, 1)
        (double, blen, 250)           // ring radius
        (double, angle_fix, 90)       // angle of button 0
        (double, anit, 0)             // opening counter: one more button every 6 steps
        (double, offgun, 0)           // gun the beaten boss dropped; only above 1 counts
        (double, sin_flag, 0)         // devil 1-7 offered in the centre, 0 none
        (double, sin_ok, 0)
        (std::string, sin_str, "")
        (double, sin_cc, 16777215)
        (double, to_boss, 0)          // 1 once the lord challenge is confirmed
        (double, cmode_sp_do, 0)      // 1 on a challenge-mode difficulty-step wheel
        (double, all_events, 0)       // 1 on an all-events floor
        (double, ev_lv, 0)
        (double, delay_type, 0)
        (double, delay_time, 0)
        (double, BCMAX, 0)
        (double, BCLV, 0)
        (double, spelf_num, 0)        // empty stars, as the pet menu shows them
        (double, super_elf, 0)
        (double, out_get_flag, 0)
        (std::string, out_text, "")
        (double, auto_skip, 0)        // frames left of an automatic skip
        (double, cancel_v, 0)         // frames the touch has been held on empty space
        (double, pressed, 0)
        (double, touch_x, 0)          // design point of the current touch
        (double, touch_y, 0)
        (double, btnid, -1)           // button under the touch, -3 the devil
        (double, i, 0)                // released button, for the handler
        (double, test_flag, 0)        // 1 on the desktop outside streaming: every event
        (double, atime, 0)
        (double, atimesp, 0.1)
        (double, angle, 0)
        (eng::GArray, Btxt, {})
        (eng::GArray, Ctxt, {})
        (double, sxs, 1)
        (double, sys, 1)
        (double, sxx, 0)
        (double, syy, 0)
        (double, s_x, 0)
        (double, s_y, 0))

    void create() override;
    void step() override;
    void step_end() override;
    void alarm(int n) override;
    void user_event(int n) override;
    void draw() override;
    void destroy() override;

    // Lays the ring out for btn_num buttons (hit radius `hit` x btn_size).
    void layout(double hit = 97);
};

// Opens a wheel at the centre of the design space; `offgun` is the gun a beaten boss dropped
// (only values above 1 count).
sys_event* open_sys_event(double offgun = 0);

// The luck factor of the offer roll for luck p: 1 at 0, towards 5 and 1/5 at the extremes.
double event_luck(double p);

}  // namespace game
