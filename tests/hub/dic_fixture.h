#pragma once
// The encyclopedia opened in the booted hub, with helpers to reach its pages and drag lists.
#include <cmath>
#include <string>

#include "art/art.h"
#include "core/save_store.h"
#include "engine/audio/sound.h"
#include "guide/obj_sp_dialog.h"
#include "guide/obj_dialog.h"
#include "hub/sys_dic.h"
#include "tests/hub/hub_fixture.h"

namespace game::testing {

class DicTest : public HubTest {
protected:
    // Opens it from the tab bar and waits for the home page to take taps.
    sys_dic* open_dic() {
        to_hub();
        // The first visit's welcome cut-in would cover the pages.
        eng::with<obj_sp_dialog>([](obj_sp_dialog& p) { eng::instance_destroy(p); });
        eng::with<obj_dialog>([](obj_dialog& p) { eng::instance_destroy(p); });
        tap_button(kTabDictionary);
        sys_dic* d = g->first<sys_dic>();
        EXPECT_NE(d, nullptr);
        if (!d) return nullptr;
        EXPECT_TRUE(g->step_until([&] { return d->pp == 0 && d->anitime > 1.2; }, 200));
        return d;
    }
    // Taps quadrant q (0 catalogue, 1 scenes, 3 badges) and waits for its page to stand.
    void choose(sys_dic* d, int q) {
        static constexpr double kX[4] = {180, 540, 180, 540}, kY[4] = {320, 320, 960, 960};
        g->tap(kX[q], kY[q]);
        if (q == 2) return;
        EXPECT_TRUE(g->step_until([&] { return d->pp == 2; }, 200));
    }
    sys_dic* open_page(int q) {
        sys_dic* d = open_dic();
        if (d) choose(d, q);
        return d;
    }
    // A finger drag from y0 to y1 at x over `steps` frames, released at the end.
    void drag(double x, double y0, double y1, int steps) {
        g->press(x, y0);
        g->step();
        for (int k = 1; k <= steps; ++k) {
            g->move(design(x, y0 + (y1 - y0) * k / steps));
            g->step();
        }
        g->release();
        g->step();
    }
    // Plays so far of sound-list number n.
    int plays_of_number(int n) const {
        const eng::SoundData* d = eng::sounds().get(sound_of_number(n));
        return d ? g->count_plays(d->name) : 0;
    }
    // Steps until the list rests (no speed, no spring).
    bool settle(sys_dic* d, int frames = 400) {
        return g->step_until([&] {
            return d->anisp == 0 && d->aniy <= 0 && d->aniy >= -d->animaxy && std::fmod(d->aniy, d->pitch()) == 0;
        }, frames);
    }
};

}  // namespace game::testing
