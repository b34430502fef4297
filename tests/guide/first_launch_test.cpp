// A fresh save from the title: the voice, the crack intro and the monologue lead into the
// tutorial run, whose prompts are followed tap by tap through the shops and the lord to the
// theatre.
#include <cmath>
#include <map>
#include <set>

#include "core/global.h"
#include "core/save_store.h"
#include "effects/fx_util.h"
#include "engine/input/keys.h"
#include "equipment/floor_shop.h"
#include "equipment/sys_event.h"
#include "equipment/ui_bag.h"
#include "guide/guide.h"
#include "guide/obj_sp_dialog.h"
#include "hub/intro.h"
#include "objects/enemy.h"
#include "objects/net.h"
#include "objects/player.h"
#include "objects/sys_level.h"
#include "objects/system.h"
#include "run/rooms.h"
#include "tests/hub/hub_fixture.h"
#include "tests/support/server_process.h"

namespace game::testing {
namespace {

class FirstLaunch : public HubTest {
protected:
    ui_logo* title() { return g->first<ui_logo>(); }
};

TEST_F(FirstLaunch, AFreshSaveIsLedThroughTheWholeTutorialIntoTheTheatre) {
    ServerProcess srv{in_process_options()};
    ASSERT_TRUE(srv.start()) << srv.error();
    net_set_servers(srv.base_url(), srv.base_url());
    g->tap(360, 640);
    g->tap(360, 640);
    g->step(125);
    g->tap(360, 640);
    ASSERT_TRUE(run_until([&] { return title() && title()->pp == kLogoMenu; }, 20));
    ASSERT_TRUE(until_requests_settle());
    eng::with<ui_info>([](ui_info& b) { eng::instance_destroy(b); });
    g->step(2);
    g->tap(200, 1215);   // consent
    g->tap(kLogoStartX, kLogoButtonY);
    // The masked voice is a real cut-in over the title; its line 3 brings the crack intro.
    ASSERT_TRUE(g->step_until([&] { return g->exists<obj_sp_dialog>(); }, 600));
    EXPECT_EQ(g->first<obj_sp_dialog>()->did, 2);
    ASSERT_TRUE(g->step_until([&] { return g->exists<obj_story>(); }, 900));
    // The monologue's last line starts the run.
    ASSERT_TRUE(g->step_until([&] {
        const obj_sp_dialog* p = g->first<obj_sp_dialog>();
        return p && p->did == 1;
    }, 900));
    ASSERT_TRUE(g->step_until([&] { return g->world().room() == kRunRoom; }, 2500));
    EXPECT_EQ(global.g_guide, 0);
    net_reset_servers();

    // Follow the prompts as a new player would: tap where the finger points (a shop's lit
    // button, the continue button, the wheel's challenge), close what a lesson opened, leave a
    // shop whose lessons are done, and otherwise shoot whenever the aim crosses the opponent.
    struct Tap {
        double x, y;
    };
    const std::map<int, Tap> marker = {{0, {180, 640}},  {1, {560, 640}},   {2, {560, 640}},
                                       {7, {90, 1235}},  {17, {90, 1235}},  {18, {500, 650}},
                                       {20, {630, 1235}}};
    const std::map<int, int> shop_button = {{3, 0}, {4, 1}, {5, 2}, {8, 10}, {9, 0}, {10, 2},
                                            {12, 12}, {13, 11}, {15, 11}};
    const std::set<int> continue_steps = {6, 11, 14, 19};
    auto on_target = [&] {
        const player* h = g->first<player>();
        const enemy* e = g->first<enemy>();
        if (!h || !e || h->pp != 1 || h->nofire > 0 || e->pp != 1) return false;
        const double to_foe = fx::point_direction(h->x, h->y + h->digy, e->x, e->y + e->digy);
        return std::fabs(fx::angle_difference(h->shotangle, to_foe)) < 4;
    };
    std::set<int> prompted;
    bool boss_spoke = false;
    for (int f = 0; f < 200000 && g->world().room() != kHubRoom; ++f) {
        const int step = static_cast<int>(global.g_guide);
        if (const enemy* e = g->first<enemy>(); e && e->boss == 10) boss_spoke = true;
        if (guide_now() == 1) {
            prompted.insert(step);
            g->step(30);   // let the lesson's cut-in arrive first
            if (auto b = shop_button.find(step); b != shop_button.end()) {
                if (const sys_choose* shop = g->first<sys_choose>()) {
                    const auto k = static_cast<std::size_t>(b->second);
                    g->tap(shop->btn_x.num(k), shop->btn_y.num(k));
                }
            } else if (continue_steps.count(step)) {
                g->tap(360, 1050);
            } else if (step == 16) {
                if (const sys_event* w = g->first<sys_event>()) {
                    for (std::size_t k = 0; k < static_cast<std::size_t>(w->btn_num); ++k)
                        if (w->type.num(k) == 8) g->tap(w->btn_x.num(k), w->btn_y.num(k));
                }
            } else if (auto m = marker.find(step); m != marker.end()) {
                g->tap(m->second.x, m->second.y);
            }
        } else if (g->exists<ui_bag>()) {
            g->step(20);
            g->tap_key(eng::keys::back);
        } else if (const sys_choose* shop = g->first<sys_choose>(); shop && shop->pp == 0 && shop->image_alpha >= 1) {
            g->step(10);
            g->tap(shop->btn_x.num(kShopLeave), shop->btn_y.num(kShopLeave));
        } else if (on_target()) {
            g->tap(200, 900);
        } else {
            g->step();
        }
    }
    for (int step = 0; step <= 20; ++step) EXPECT_TRUE(prompted.count(step)) << "no prompt at step " << step;
    EXPECT_TRUE(boss_spoke);   // the first boss became the taunting trait boss 10
    ASSERT_EQ(g->world().room(), kHubRoom);
    g->step(3);
    EXPECT_NE(g->first<sys_level>(), nullptr);
    EXPECT_EQ(SC_INI_R("game_db", "g_guide_r", 0), 1);   // the tutorial is behind the player
}

}  // namespace
}  // namespace game::testing
