// The theatre's own ways into the settings family: the update notes on the first visit after
// an update, and the notes and music buttons of the service row.
#include "core/save_store.h"
#include "core/ui_music.h"
#include "core/ui_notice.h"
#include "guide/obj_sp_dialog.h"
#include "tests/hub/theatre_fixture.h"

namespace game::testing {
namespace {

using TheatreServices = TheatreTest;

TEST_F(TheatreServices, TheUpdateNotesOpenOnceTheServerTimeIsKnownAndOncePerVersion) {
    // A new player: the hub intro plays; the notes wait for the server's time (user event 8
    // raises notice_ok) and for the intro to finish.
    to_hub();
    sys_level* hub = g->first<sys_level>();
    ASSERT_NE(hub, nullptr);
    g->step(5);
    EXPECT_FALSE(g->exists<ui_notice>());
    hub->notice_ok = 1;
    g->step(2);
    EXPECT_FALSE(g->exists<ui_notice>());   // the intro is still speaking
    g->world().destroy_all<obj_sp_dialog>();
    g->step(2);
    ASSERT_TRUE(g->exists<ui_notice>());
    EXPECT_EQ(g->first<ui_notice>()->type, 0);
    EXPECT_EQ(SC_INI_R(kSaveSection, "nGUNCODE", 0), 6003);
    EXPECT_EQ(hub->notice_ok, 0);

    // The next visit has seen this version: nothing opens.
    relaunch();
    to_hub();
    g->first<sys_level>()->notice_ok = 1;
    g->step(3);
    EXPECT_FALSE(g->exists<ui_notice>());

    // A player coming back from an older version sees them again, once the time is known.
    restart([] {
        SC_INI_W(kSaveSection, "g_guide_r", 1);
        SC_INI_W(kSaveSection, "nGUNCODE", 6002);
    });
    to_hub();
    g->step(3);
    EXPECT_FALSE(g->exists<ui_notice>());
    g->first<sys_level>()->notice_ok = 1;
    g->step(2);
    ASSERT_TRUE(g->exists<ui_notice>());
    EXPECT_EQ(SC_INI_R(kSaveSection, "nGUNCODE", 0), 6003);
}

TEST_F(TheatreServices, TheServiceRowOpensTheNotesAndTheMusicPlayer) {
    restart([] {
        SC_INI_W(kSaveSection, "g_guide_r", 1);
        SC_INI_W(kSaveSection, "nGUNCODE", 6003);
    });
    ASSERT_NE(enter(), nullptr);
    go_page(3);
    tap_theatre(2);
    ASSERT_TRUE(g->exists<ui_notice>());
    eng::with<ui_notice>([](ui_notice& b) { eng::instance_destroy(b); });
    g->step(2);
    tap_theatre(4);
    EXPECT_EQ(g->count<ui_music>(), 1);
}

}  // namespace
}  // namespace game::testing
