// The theatre's extras tray: the companion hints at a secret badge still to earn, and the
// hero-treasure switch raises the soul and constellation badges at once.
#include <gtest/gtest.h>

#include <string>

#include "achievements/badges.h"
#include "core/save_store.h"
#include "hub/obj_nova.h"
#include "tests/hub/theatre_fixture.h"

namespace game::testing {
namespace {

class TheatreBadges : public TheatreTest {};

TEST_F(TheatreBadges, TheHintButtonLetsTheCompanionNameAnUnearnedSecretBadge) {
    std::string levels(500, '0');
    for (int id = 151; id <= 211; ++id) levels[static_cast<std::size_t>(id - 1)] = '9';
    levels[194] = '0';   // badge 195
    SC_INI_STR_W(kSaveSection, "ac0", levels);
    ASSERT_NE(enter(), nullptr);
    lv->ex_show = 1;   // the hint is an entry of the help tray
    lv->i = kBtnBadgeHint;
    lv->user_event(1);
    obj_nova* nova = g->first<obj_nova>();
    ASSERT_NE(nova, nullptr);
    EXPECT_EQ(nova->talk_str, "<结束了？>\n3秒内击败领主");
}

TEST_F(TheatreBadges, SwitchingOnAHeroTreasureConfirmsItsBadgeAtOnce) {
    SC_INI_STR_W(kSaveSection, "ac0", "0");
    set_ac(137, 1);
    ASSERT_NE(enter(), nullptr);
    lv->hero_id = 0;
    lv->canbe_use = 0;
    lv->show_ability = 1;   // the hero panel is open
    lv->i = kBtnWear;
    lv->user_event(1);
    EXPECT_EQ(get_ac(137), 2) << "the theatre's deed is written at once, not at a run's save point";
}

}  // namespace
}  // namespace game::testing
