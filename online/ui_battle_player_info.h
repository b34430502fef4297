#pragma once
// The record viewer: the run record another contestant sent with a league score, read from
// the record-request reply. Page 0 the run (result, hero, outfits, guns, treasures), then,
// when the record carries them, the element elves, the pet's skills and the star medal.
#include <string>
#include <vector>

#include "core/ui_basic.h"

namespace game {

struct ui_battle_player_info : eng::Object<ui_battle_player_info, ui_basic> {
    FIELDS(ui_battle_player_info,
        // ---- set by the league screen -------------------------------------------------
        (std::string, base_id, "")      // the row's player id
        (double, mode, 0)               // 0 normal, 3 arcade, 1 speed
        (std::string, base_str, "")     // the record, set by the reply
        // ---- state ----------------------------------------------------------------------
        (double, net_ok, 0)             // 1 once the record has been read
        (std::string, de_str, "加载中..")
        (std::string, show_ver, "")
        (double, page, 0)               // 0 run, 1 elves, 2 pet skills, 3 star medal
        (double, elf_show, 0)
        (double, spelf_show, 0)
        (double, mt_show, 0)
        (double, btn_rise, 0)           // 0 -> 1 as the buttons rise into place
        // ---- the run ----------------------------------------------------------------------
        (std::string, p_name, "")
        (std::string, hero_name, "")
        (std::string, floor_str, "")
        (std::string, result_str, "")
        (std::string, time_str, "")
        (std::string, star_str, "")
        (std::string, mode_str, "")
        (std::string, boss_str, "")
        (eng::GArray, c_get, {})        // outfit sets completed per grade
        (eng::GArray, q_get, {})        // guns bought per grade
        (eng::GArray, re_rank, {})      // lord rank per map tier, -1 not fought
        // ---- the hero ---------------------------------------------------------------------
        (double, hero_sprb, -1)         // the hero's own pictures (get_hero_spr)
        (double, hero_sprh, -1)
        (double, hero_sprs, 0.7)
        (double, spr_hero_item, 50)
        (double, sprb, -1)              // the figure as worn
        (double, sprh, -1)
        (double, ss_fix, 1)             // 0.8 when a piece is the hero's own
        (std::string, out_str, "")
        (double, out_cc, 16777215)
        (double, out_set, 0)            // 1: a full set, its name drawn larger
        (std::string, hp_str, "")
        (eng::GArray, gun_spr, {})      // 0 first gun, 1 second; -1 none
        (eng::GArray, gun_str, {})
        (eng::GArray, gun_cc, {})
        (eng::GArray, atk_str, {})
        (eng::GArray, db_item, {})      // treasure counts 0-100
        (double, item_num, 0)
        (eng::GArray, db_elf, {})       // element elf counts 1-49
        // ---- the pet ----------------------------------------------------------------------
        (std::string, spelf_name, "")
        (eng::GArray, sk_id, {})
        (eng::GArray, sk_lv, {})
        (eng::GArray, sk_name, {})
        (eng::GArray, sk_cc, {})        // -1 none
        // ---- the star medal ---------------------------------------------------------------
        (std::string, mt_names, "")
        (eng::GArray, mt_lines, {})
        (double, mt_num, 0)
        (std::string, mt_text, "")
        (double, mt_cc, 16777215)
        (std::string, mt_code, "")
        // ---- touch ------------------------------------------------------------------------
        (double, mb_state, 0)
        (double, mb_x, 0)
        (double, mb_y, 0)
        (double, mb_id, -1))

    void create() override;
    void step() override;
    // 0 read the record in base_str; 1 the button handler (i).
    void user_event(int n) override;
    void draw() override;

    // A touchable item of the current page, design pixels: its id, centre and half sizes.
    struct Spot {
        double id, x, y, hw, hh;
    };
    std::vector<Spot> spots() const;
    // The item under a design point on the current page, -1 none.
    double item_at(double x, double y) const;

    static constexpr double kVersion = 6003;
    // Where the pages' items start, design pixels.
    static constexpr double kTreasureTop = 880, kElfTop = 640, kSkillTop = 650;

private:
    void read_record();
    void next_page();
    void open_card(double id);
    void draw_header(double a) const;
    void draw_run(double a) const;
    void draw_elves(double a) const;
    void draw_pet(double a) const;
    void draw_medal(double a) const;
    void draw_buttons(double a) const;
    void draw_tooltip(double a) const;
};

// The text between the first "[tag]" and the first "[/tag]" of a run record, "" without one.
std::string analysis_info(const std::string& record, const std::string& tag);
// 1 when an optional record field is present (not empty), else 0.
double ck_btinfo(const std::string& value);

}  // namespace game
