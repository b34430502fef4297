#pragma once
// The weapon-evolution screen of a run: one gun at a time with its evolved name, summary and
// picture, its difficulty, star price and material treasures; evolves it for materials and
// picked-up stars, or for evolution points where forced evolution is open.
#include <string>

#include "core/ui_basic.h"

namespace game {

struct ui_evo : eng::Object<ui_evo, ui_basic> {
    FIELDS(ui_evo,
        (double, gunid, 1)            // the gun shown
        (double, can_evo, 0)          // 1 once the shown gun is evolved (never for a treasure form)
        (double, evo_is_item_id, 0)   // the treasure its evolution gives, 0 a gun
        (eng::GArray, evo_item, {})   // its recipe
        (double, evo_item_max, 0)
        (double, evo_hard, 0)
        (double, evo_cost, 0)         // star price after discounts
        (std::string, evo_cost_str, "")
        (eng::GArray, evo_item_name, {})        // per material slot, in recipe order
        (eng::GArray, evo_item_name_show, {})   // broken after the fourth character
        (eng::GArray, evo_item_cc, {})
        (eng::GArray, evo_item_rank, {})
        (eng::GArray, evo_item_have, {})
        (double, evo_fail, 0)         // 1 while a material is missing
        (std::string, evo_fail_str, "")
        (std::string, gun_name, "")
        (std::string, gun_info, "")
        (std::string, gun_info_r, "") // the summary typed so far
        (double, gun_info_i, 0)
        (double, spr_gun, -1)
        (double, EXEVO, -1)           // evolution points at the last refresh; -1 no forced evolution
        (double, exevo_max, 0)        // highest difficulty a forced evolution may have
        (double, no_gun, 0))          // 1 between a treasure grant and its on-evolve event

    void create() override;
    void step() override;
    void user_event(int n) override;
    void draw() override;
    void destroy() override;

    static constexpr int kButtons = 15;
    static constexpr int kFirstMaterial = 5;
    // Where material slot k of n stands: one row under six, else five and the rest centred.
    static double slot_x(int k, int n);
    static double slot_y(int k, int n);

private:
    void refresh();
    void evolve();
    void force_evolve();
    void grant();
    void on_evolve();
    void pick_gun();
    void hud_keys();
    double price() const;
};

// Forced evolution is open for hero 11 with its talent, and in practice mode.
bool evo_forced_open();

}  // namespace game
