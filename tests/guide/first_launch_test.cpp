// A fresh save from the title: the voice, the crack intro and the monologue lead into the
// tutorial run, whose prompts are followed tap by tap.
#include "core/global.h"
#include "core/save_store.h"
#include "enemies/enemy.h"
#include "guide/guide.h"
#include "guide/obj_sp_dialog.h"
#include "hub/intro.h"
#include "online/net.h"
#include "online/net_neighbours.h"
#include "player/player.h"
#include "run/system.h"
#include "tests/hub/hub_fixture.h"
#include "tests/support/server_process.h"

namespace game::testing {
namespace {

class FirstLaunch : public HubTest {
protected:
    ui_logo* title() { return g->first<ui_logo>(); }
};

TEST_F(FirstLaunch, TheIntroLeadsIntoTheTutorialAndItsPromptsAreFollowedToTheFirstShop) {
    ServerProcess srv{in_process_options()};
    ASSERT_TRUE(srv.start()) << srv.error();
    net_set_servers(srv.base_url(), srv.base_url());
    g->tap(360, 640);
    g->tap(360, 640);
    g->step(125);
    g->tap(360, 640);
    ASSERT_TRUE(run_until([&] { return title() && title()->pp == kLogoMenu; }, 20));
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

    // Follow the prompts: tap where the finger points, otherwise keep firing.
    struct Tap {
        double x, y;
    };
    const Tap marker[] = {{180, 640}, {560, 640}, {560, 640}};
    bool saw_prompt[3] = {}, boss_spoke = false;
    for (int f = 0; f < 30000 && global.g_guide < 3; ++f) {
        const int step = static_cast<int>(global.g_guide);
        if (const enemy* e = g->first<enemy>(); e && e->boss == 10) boss_spoke = true;
        if (guide_now() == 1) {
            saw_prompt[step] = true;
            g->step(30);   // let the cut-in arrive first
            g->tap(marker[step].x, marker[step].y);
        } else if (f % 8 == 0) {
            g->tap(200, 900);
        } else {
            g->step();
        }
    }
    EXPECT_EQ(global.g_guide, 3);
    EXPECT_TRUE(saw_prompt[0]);
    EXPECT_TRUE(saw_prompt[1]);
    EXPECT_TRUE(saw_prompt[2]);
    EXPECT_TRUE(boss_spoke);   // the first boss became the taunting trait boss 10
    EXPECT_EQ(SC_INI_R("game_db", "g_guide_r", 0), 0);
}

}  // namespace
}  // namespace game::testing
