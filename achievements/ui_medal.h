#pragma once
// The star medal editor: the medal's entries, their effects, the mysterious entry and the
// stardust balance, with the grid of unlocked entries to add, deletion, the length limit,
// the order and pages of the grid, the entry book and the automatic search's panel.
// Read-only (type 1) it only shows the medal and closes.
#include <string>

#include "achievements/medal_search.h"
#include "core/ui_basic.h"

namespace game {

struct ui_medal : eng::Object<ui_medal, ui_basic> {
    FIELDS(ui_medal,
        (double, set_up, 0)             // 1 once the first step has laid out the mode's buttons
        (eng::GArray, rect_w, {})       // design sizes of the rectangle buttons (0: a circle)
        (eng::GArray, rect_h, {})
        // The unlocked entries.
        (double, item_num, 0)           // how many
        (eng::GArray, db, {})           // in the shown order
        (eng::GArray, dbs, {})          // by name length, ascending
        (double, msort, 0)              // 0 badge order, 1 short names first, 2 long names first
        (double, page, 0)
        (double, page_max, 0)           // last page index
        (eng::GArray, grid_id, {})      // the twenty slots of the page: entry (0 none) and label
        (eng::GArray, grid_label, {})
        (eng::GArray, grid_s, {})       // pop-in scale of each slot
        // The medal and the balance.
        (std::string, starmedal_str, "")
        (double, starmedal_star, 100)
        (double, starmedal_len, 6)
        (double, star_show, 0)          // the shown stardust, counting toward the balance
        (double, star_max, 800)         // the stardust cap
        (double, len_flash, 0)          // flash timers: length limit, stardust short
        (double, star_flash, 0)
        (double, fail_num, 0)           // short-stardust taps since the last hint
        (double, hold, 0)               // steps the delete button has been held
        // The medal's evaluation.
        (std::string, names_line, "")   // names joined by "|"
        (std::string, medal_text, "")
        (double, medal_chars, 0)       // the medal length
        (std::string, save_code, "")
        (eng::GArray, lines, {})        // the entry lines
        (double, ex_id, 0)              // the mysterious entry
        (std::string, ex_text, "")
        (double, ex_colour, 16777215)
        (double, ex_rate, 0)
        (double, entry_num, 0)
        (double, star_num, 0)           // "★" entries
        // The automatic search's panel.
        (double, show_search, 0)        // 1: the panel stands where the grid was
        (double, kb_target, -1)         // its open prompts, -1 none
        (double, kb_rate, -1)
        (double, kb_param, -1)
        (double, star_angle, 0))        // the emblem's turn

    void create() override;
    void step() override;
    void user_event(int n) override;
    void async_dialog(const eng::AsyncEvent& e) override;
    void draw() override;
    void destroy() override;

    static constexpr int kButtons = 35;
    // The automatic search, which shares the editor's medal and balance.
    MedalSearch ms;

private:
    void build_entries();
    void refresh();
    void add_entry(int slot);
    void delete_last();
    void raise_limit_confirmed();
    void store_in_book();
    void answers();
    void notice(const std::string& text);
    void place_buttons();
    void draw_search(double a, int theme) const;
    void search_button(int b);
    void search_step();
    std::vector<int> length_order() const;
};

}  // namespace game
