#pragma once
// The constellation-pet screen: enchanting the run's pet or summoning one.
#include "core/ui_basic.h"

namespace game {

// stand-in: the pet screen's enchanting (re-enchant, enhancement, dice and count-up, slot and
// passive switches, cards) arrives with the pet enchantment screen. The two summons work: the
// chosen summon shows the hero's saved active set, the random one a freshly rolled pet, and
// the confirm button takes it into the run. The other modes close on their first step.
struct ui_elf : eng::Object<ui_elf, ui_basic> {
    FIELDS(ui_elf,
        (double, mtype, 0)            // 1 in-run view, 2 enchant, 3 chosen summon, 4 random summon
        (double, change, 0)           // shown set of the chosen summon: 0 A, 1 B
        (eng::GArray, elfid, {})      // shown skill per slot
        (eng::GArray, elflv, {})      // shown level per slot
        (double, ready, 0))           // 1 once the first step has set the screen up
    // type (of the base): the hero whose pet is shown, -9 the super pet.

    void create() override;
    void step() override;
    void draw() override;
    void destroy() override;
    void user_event(int n) override;
};

// The summon buttons, design space: confirm and the chosen summon's set switch.
inline constexpr double kElfConfirmY = 1000, kElfSwitchX = 200, kElfSwitchY = 1010;
double elf_confirm_x(double mtype);

}  // namespace game
