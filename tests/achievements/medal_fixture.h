#pragma once
// The theatre with a save that has had its welcome, badge levels set so that chosen medal
// entries are unlocked, and the star medal editor opened from the hall's star button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "achievements/badge_names.h"
#include "achievements/badges.h"
#include "achievements/ui_medal.h"
#include "core/save_store.h"
#include "engine/util/numtext.h"
#include "tests/hub/theatre_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {

// The badge that unlocks an entry.
inline double badge_of(int entry) {
    for (int b = 1; b <= 168; ++b)
        if (ac2mtag(b) == entry) return b;
    return -1;
}

class MedalHub : public TheatreTest {
protected:
    // A save that has had its theatre welcome: nothing stands over the editor.
    void SetUp() override { restart(welcomed); }
    static void welcomed() {
        Pfirst();
        SC_INI_W(kSaveSection, "g_guide_r", 1);
        SC_INI_W(kSaveSection, "nGUNCODE", 6003);   // the update notes already read
    }
    // The theatre with these entries unlocked and the medal keys as given, then the editor
    // opened by its star button and fully shown.
    ui_medal* open(const std::vector<int>& entries, const std::string& medal = "", double stardust = 100,
                   double limit = 6, double stars = 1000) {
        if (!enter(stars)) return nullptr;
        SC_INI_STR_W(kSaveSection, "ac0", "0");
        for (int e : entries)
            if (e != 63) set_ac(badge_of(e), 5);
        SC_INI_STR_W(kSaveSection, "starmedal_str", medal);
        SC_INI_STR_W(kSaveSection, "starmedal_star", eng::num_to_text(stardust));
        SC_INI_STR_W(kSaveSection, "starmedal_len", eng::num_to_text(limit));
        tap_theatre(46);
        ui_medal* m = g->first<ui_medal>();
        EXPECT_NE(m, nullptr);
        if (!m) return nullptr;
        EXPECT_TRUE(g->step_until([&] { return m->image_alpha >= 1; }, 100));
        g->step(30);   // the tags have popped in
        return m;
    }
    void tap_button(const ui_medal& m, int b) {
        g->tap(m.btn_x.num(static_cast<std::size_t>(b)), m.btn_y.num(static_cast<std::size_t>(b)));
    }
    // Taps the grid tag holding entry e.
    void tap_entry(const ui_medal& m, int e) {
        for (int k = 0; k < 20; ++k)
            if (m.grid_id.num(static_cast<std::size_t>(k)) == e) {
                tap_button(m, k);
                return;
            }
        ADD_FAILURE() << "entry " << e << " is not on the page";
    }
    static std::string medal() { return SC_INI_STR_R(kSaveSection, "starmedal_str", ""); }
    static double stardust() { return SC_INI_R(kSaveSection, "starmedal_star", -1); }
    // The text of the newest message box as it was opened (the box wraps long lines
    // itself), "" without one; the box is closed with its OK.
    std::string take_notice() {
        ui_info* box = newest_box();
        if (!box) return "";
        std::string t = box->text;
        std::erase(t, '\n');
        answer(box, 2);
        return t;
    }
    static std::string flat(std::string t) {
        std::erase(t, '\n');
        return t;
    }
};

}  // namespace game::testing
