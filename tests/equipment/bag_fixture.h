#pragma once
// The bag on the headless game: opened from the pause ring or over a floor shop, with helpers
// to find its icons and to press them where they float.
#include <string>
#include <vector>

#include "core/heroes.h"
#include "core/message_box.h"
#include "core/ui_button.h"
#include "equipment/floor_shop.h"
#include "equipment/ui_bag.h"
#include "equipment/ui_item.h"
#include "core/ui_qqinfo.h"
#include "tests/run/run_fixture.h"

namespace game::testing {

// A floor shop that only records what the bag asks of it: none of the real shop's own
// set-up, input or drawing runs.
struct shop_probe : eng::Object<shop_probe, sys_choose> {
    std::vector<int> events;
    void create() override {}
    void step() override {}
    void step_end() override {}
    void draw() override {}
    void destroy() override {}
    void user_event(int n) override { events.push_back(n); }
};

class BagTest : public RunTest {
protected:
    ui_bag* bag() { return g().first<ui_bag>(); }

    // Fully shown with its icons laid out (they come 8 steps after the opening).
    void settle_bag() {
        ASSERT_NE(bag(), nullptr);
        g().step(35);
    }
    // The pause ring's bag entry, on a running duel.
    void open_from_pause() {
        tap_pause();
        g().tap(run()->btn_x.num(5), run()->btn_y.num(5));
        settle_bag();
    }
    // What the floor shop does: the bag over a live hero, with a shop open.
    shop_probe* open_over_shop() {
        global.G_UI_ISOPEN = 1;
        shop_probe* shop = eng::instance_create<shop_probe>(0, 0);
        eng::instance_create<ui_bag>(0, 0);
        settle_bag();
        return shop;
    }
    void hold(double id, double n) { hero()->db_item.set(static_cast<std::size_t>(id), n); }

    std::vector<ui_item*> icons(double type = -1) {
        std::vector<ui_item*> out;
        eng::with<ui_item>([&](ui_item& it) {
            if (type < 0 || it.type == type) out.push_back(&it);
        });
        return out;
    }
    // An icon's place in design coordinates, where a finger presses it.
    static DesignPoint where(const eng::Instance& it) {
        const DesignMap m = DesignMap::now();
        return design((it.x - m.vx) / m.sxs, (it.y - m.vy) / m.sys);
    }
    void tap_icon(const ui_item& it) { g().tap(where(it)); }
    void tap_button(int b) { g().tap(bag()->btn_x.num(b), bag()->btn_y.num(b)); }

    ui_info* last_box() {
        ui_info* last = nullptr;
        eng::with<ui_info>([&](ui_info& b) { last = &b; });
        return last;
    }
    // Answers the box the bag opened: 0 OK, 1 Cancel.
    void answer_box(int slot) {
        ui_info* box = last_box();
        ASSERT_NE(box, nullptr);
        answer(box, slot);
    }
};

}  // namespace game::testing
