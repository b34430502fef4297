// The theatre's own ways into the settings family: the update notes on the first visit after
// an update, and the notes and music buttons of the service row.
#include "core/save_store.h"
#include "core/ui_music.h"
#include "core/ui_notice.h"
#include "tests/hub/theatre_fixture.h"

namespace game::testing {
namespace {

using TheatreServices = TheatreTest;

TEST_F(TheatreServices, TheUpdateNotesGreetAReturningPlayerOnceAndANewOneNever) {
    // A new player: the hub intro plays and the version is only recorded.
    to_hub();
    EXPECT_FALSE(g->exists<ui_notice>());
    EXPECT_EQ(SC_INI_R(kSaveSection, "nGUNCODE", 0), 6003);

    // A player coming back from an older version.
    restart([] {
        SC_INI_W(kSaveSection, "g_guide_r", 1);
        SC_INI_W(kSaveSection, "nGUNCODE", 6002);
    });
    to_hub();
    ASSERT_TRUE(g->exists<ui_notice>());
    EXPECT_EQ(g->first<ui_notice>()->type, 0);
    EXPECT_EQ(SC_INI_R(kSaveSection, "nGUNCODE", 0), 6003);
    relaunch();
    to_hub();
    EXPECT_FALSE(g->exists<ui_notice>());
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
