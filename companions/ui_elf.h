#pragma once
// The constellation-pet screen: one panel for the hub's enchanting (mode 0), the run bag's
// view with its switches (1), the event wheel's enchanting for empty stars (2) and the
// wheel's two summons (3 chosen, 4 random).
#include <string>

#include "core/ui_basic.h"

namespace game {

struct ui_elf : eng::Object<ui_elf, ui_basic> {
    // type (of the base): the hero whose pet is shown, -9 the super pet.
    FIELDS(ui_elf,
        // ---- what is shown
        (double, mtype, 0)            // 0 hub, 1 run view, 2 run enchanting, 3 chosen summon, 4 random summon
        (double, change, 0)           // shown set of modes 0 and 3: 0 A, 1 B
        (std::string, spelf_str, "spelf")        // save keys of the shown set
        (std::string, spelflv_str, "spelflv")
        (std::string, spelfad_str, "spelfad")
        (eng::GArray, elfid, {})      // skill per slot
        (eng::GArray, elflv, {})      // shown level per slot
        (eng::GArray, elflv2, {})     // target level per slot while an enhancement counts up
        (eng::GArray, elfname, {})    // texts and their colour per slot
        (eng::GArray, elfinfo, {})
        (eng::GArray, btn_cc, {})
        (eng::GArray, lvani, {})      // 10-frame bounce of a level number after a tick
        (std::string, pet_name, "星座精灵")
        (std::string, hero_name, "-")
        // ---- prices and dice
        (double, spelfad_now, 0)      // enhancements of the shown set (hub) or of the run
        (double, spelfre, 1)          // hub re-enchant counter as last read
        (double, re_cost, 20)
        (double, add_cost, 0)
        (double, spelf_num, 0)        // empty stars shown in a run
        (double, spelfad_sp, 0)       // dice of the last enhancement
        (eng::GArray, add_show, {})   // pips left on each die, 0 gone
        (eng::GArray, add_show_ani, {})   // each die's flip once landed
        (eng::GArray, add_landed, {})     // 1 once a die has landed
        (double, spelfad_p, 0)        // pips still to count up
        // ---- switches and animation
        (double, skip_pay, 0)         // 1: paid actions skip their box; never saved
        (double, skill_off, 0)        // 1: the run view edits the switches
        (eng::GArray, elf_off, {})
        (double, pet_off, 0)
        (double, atk_off, 0)
        (double, ani, 0)              // 0-1, stretches the lines once shown
        (double, tips_time, 3)        // alpha of the hint
        (double, name_time, 100)      // frames since the last roll: the rows reveal
        (double, info_id, -1)         // the detail card last opened
        (double, look_dir, 0)         // where the super pet's hand points
        (double, ear_time, 90)        // the super pet's ear twitch and blink clocks
        (double, blink_time, 60)
        (double, ready, 0))           // 1 once the first step has set the screen up

    void create() override;
    void step() override;
    void draw() override;
    void destroy() override;
    void alarm(int n) override;
    void user_event(int n) override;

    // The enchanting rules: a paid re-enchant answers 1 in a run and the set's enhancement
    // count before the roll in the hub, 0 when refused.
    double _spelf_re();
    void _spelf_ad();
    // Gives back what the hub set's `count` enhancements cost, after a confirmed re-enchant.
    void refund(double count);
    bool counting() const { return alarms[3] >= 0; }
    bool super() const { return type == -9; }

private:
    void refresh();
    void roll_re();
    void roll_ad();
    void not_enough();
    void first_step();
    void answers();
    void tap(int b);
    void pet_clock();
    void tap_point(double& x, double& y) const;
    void draw_rows(double a);
    void draw_dice(double a);
    void draw_buttons(double a);
    void draw_pet(double a);
};

// Button indices and their places.
inline constexpr int kElfRe = 5, kElfSwitch = 6, kElfAdd = 7, kElfClose = 8, kElfSkip = 9, kElfConfirm = 10,
                     kElfCard = 11, kElfEdit = 12, kElfPassive = 13, kElfHoming = 14;
inline constexpr double kElfConfirmY = 1000, kElfSwitchX = 200, kElfSwitchY = 1010;
double elf_confirm_x(double mtype);

// The caption of the set switch, the pet passive and the homing switch as they stand.
std::string elf_switch_caption(const ui_elf& e, int b);

// The stars a hub set's first `count` enhancements cost together: a re-enchant's refund.
double elf_refund(double count);

}  // namespace game
