// The hero's status card in the bag opened from the pause, where the hero sleeps and the run
// controller answers for it: the gear of the moment, each gun's own line, and a picture.
#include <algorithm>
#include <string>

#include "core/run_values.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "equipment/attributes.h"
#include "objects/system.h"
#include "player/status_card.h"
#include "tests/equipment/bag_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

TEST_F(BagTest, TheStatusCardInTheBagShowsEachGunsOwnLine) {
    start_duel(0);
    player& p = *hero();
    p.body_id = 12;
    p.head_id = 12;
    p.com_gun = eng::GArray{20, 3};
    p.com_gun_num = eng::GArray{10, 10};
    p.gun_no = 0;
    global.g_gunid = 20;
    change_qq_spr(p, 20);
    set_v2s(4, 10);   // a gun with rounds left is put away, not thrown
    changeqq(p);   // gun 3 in hand, gun 20 put away
    s_set_atr(p, 1);
    p.db_gun.set(3, 3);
    p.db_gun.set(20, 6);
    hold(14, 1);
    open_from_pause();
    ui_bag& b = *bag();
    EXPECT_EQ(b.gun1, 3);
    EXPECT_EQ(b.gun2, 20);
    EXPECT_EQ(b.txt_flag, 1) << "a complete set";
    const std::string line1 = b.txt.get(4).text(), line2 = b.txt.get(5).text();
    EXPECT_NE(line1.substr(0, line1.find('#')), line2.substr(0, line2.find('#')))
        << "each gun line tells its own attack";
    EXPECT_NE(line1.find("#暴击:3%"), std::string::npos) << line1;
    EXPECT_NE(line2.find("#暴击:6%"), std::string::npos) << line2;
    g().step(10);
    eng::Image shot = g().shot_frame();
    ASSERT_EQ(shot.w, 720);
    EXPECT_TRUE(eng::image_save_png(shot, shot_path("status_card.png")));
}

}  // namespace
}  // namespace game::testing
