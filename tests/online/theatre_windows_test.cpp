// The star theatre against the local server: the server's hours open the rate-up and the
// training windows, a server notice newer than this build shows once, and the local server's
// own content brings none.
#include <string>

#include "core/ui_notice.h"
#include "guide/obj_sp_dialog.h"
#include "objects/sys_level.h"
#include "tests/online/live_server_fixture.h"

namespace game::testing {
namespace {

class TheatreWindows : public LiveServerTest {};

TEST_F(TheatreWindows, TheServersHoursOpenTheRateUpAndItsNoticeShowsOnce) {
    net* n = registered();
    ASSERT_NE(n, nullptr);
    SC_INI_W(kSaveSection, "nGUNCODE", 6003);
    sys_level* lv = enter_theatre();
    ASSERT_NE(lv, nullptr);
    g->world().destroy_all<obj_sp_dialog>();
    net_close_boxes();
    g->world().destroy_all<ui_notice>();
    // 21:00 on the server (1781481600 is a midnight), a rate-up from 20 to 22, a training window that is closed.
    n->nettime = 1781481600 + 21 * 3600;
    n->upTimeS = 20;
    n->upTimeE = 22;
    n->GunUP = 7;
    n->OutfitsUP = 4;
    n->actimeline.set(0, 8);
    n->actimeline.set(1, 10);
    n->actimeline.set(2, 3);
    n->Notice = "&6004&维护公告#今晚十点";
    lv->user_event(8);
    EXPECT_EQ(lv->ac_gunup, 7);
    EXPECT_EQ(lv->ac_outup, 4);
    EXPECT_EQ(lv->ac_point_up, 0);
    EXPECT_EQ(lv->ac_txt_gun.rfind("[7]\n<", 0), 0u);
    EXPECT_NE(lv->ac_txt_out.find("套:"), std::string::npos);
    EXPECT_GE(lv->sprg, 0);
    g->step(2);
    EXPECT_NE(box_with("维护公告#今晚十点"), nullptr);
    EXPECT_EQ(lv->notice_ok, 0);
    net_close_boxes();
    // A notice of this version or older is never shown; outside the hours nothing is raised.
    n->Notice = "&6003&旧公告";
    n->nettime = 1781481600 + 9 * 3600;
    n->actimeline.set(0, 8);   // the silent configuration refresh may have brought its own
    n->actimeline.set(1, 10);
    n->actimeline.set(2, 3);
    lv->user_event(8);
    g->step(2);
    EXPECT_EQ(g->count<ui_info>(), 0);
    EXPECT_EQ(lv->ac_gunup, 0);
    EXPECT_EQ(lv->ac_point_up, 3);
}

// The configuration that ships beside the server, and the content built into it.
class LocalServerContent : public LiveServerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LocalServerContent, OpensNoNoticeInTheTheatre) {
    ServerProcessOptions o;
    o.config_path = std::string(STAIRDUEL_SOURCE_DIR) + "/server/" + GetParam();
    start_server(o);
    net* n = registered();
    ASSERT_NE(n, nullptr);
    SC_INI_W(kSaveSection, "nGUNCODE", 6003);   // this build's notes were seen
    sys_level* lv = enter_theatre();
    ASSERT_NE(lv, nullptr);
    g->world().destroy_all<obj_sp_dialog>();
    // The arrival's look at the server's windows arms the notices; a notice would open now.
    run_for(*g, 200);
    EXPECT_EQ(n->Notice, "null");
    EXPECT_EQ(g->count<ui_info>(), 0);
}

INSTANTIATE_TEST_SUITE_P(ShippedAndBuiltIn, LocalServerContent, ::testing::Values("config.json", "no-such-file.json"));

}  // namespace
}  // namespace game::testing
