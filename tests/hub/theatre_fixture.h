#pragma once
// The star theatre reached from a fresh launch, with helpers to flick between its pages,
// tap its buttons where they stand in the room and answer its boxes.
#include <cmath>
#include <string>

#include "core/run_values.h"
#include "hub/star_arena.h"
#include "objects/sys_level.h"
#include "tests/hub/hub_fixture.h"

namespace game::testing {

class TheatreTest : public HubTest {
protected:
    // Enters the hub with the wallet at `stars` and waits until the view rests on the hall.
    sys_level* enter(double stars = 1000) {
        to_hub();
        SC_INI_W("game_db", "d_star", stars);
        set_v2s(51, stars);
        lv = g->first<sys_level>();
        EXPECT_NE(lv, nullptr);
        if (lv) {
            lv->now_star = stars;
            settle();
        }
        return lv;
    }
    // Steps until the view stands on the current page.
    void settle() {
        EXPECT_TRUE(g->step_until([&] { return eng::view_get().y == sys_level::page_top(lv->vt); }, 400));
        g->step();
    }
    // A flick whose last step moves the finger `dy` design pixels (down is positive), from a
    // spot that is no button on any page.
    void flick(double dy, double y = 1000) {
        g->press(200, y);
        g->step();
        g->move(design(200, y + dy));
        g->step();
        g->release();
        g->step();
    }
    // Pages are one flick apart: a finger moving down goes up the column.
    void go_page(double page) {
        for (int tries = 0; tries < 4 && lv->vt != page; ++tries) {
            flick(lv->vt > page ? 20 : -20);
            settle();
        }
        ASSERT_EQ(lv->vt, page);
    }
    void tap_theatre(int k) {
        const auto kk = static_cast<std::size_t>(k);
        tap_room(lv->btn_x.num(kk), lv->btn_y.num(kk));
    }
    static ui_info* newest_box() {
        ui_info* box = nullptr;
        eng::with<ui_info>([&](ui_info& b) { box = &b; });
        return box;
    }
    // Waits for the box to open, taps a button slot (0 the first, 1 the second, 2 OK) and
    // lets the theatre act on the answer.
    void answer(ui_info* box, int slot) {
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(g->step_until([&] { return box->image_alpha >= 0.9; }, 200));
        g->tap(box->btn_x.num(slot), box->btn_y.num(slot));
        ASSERT_TRUE(g->step_until([&] { return newest_box() != box; }, 200));
        g->step(2);
    }
    int puppets() {
        int n = 0;
        eng::with<phy_item>([&](phy_item& p) { n += p.type == 1 && p.pp != 9; });
        return n;
    }

    sys_level* lv = nullptr;
};

}  // namespace game::testing
