// The temple talents on the hero page: each one can be raised only as far as the hero's mark
// of that temple allows, five levels per difficulty beaten.
#include <string>

#include "core/heroes.h"
#include "core/save_store.h"
#include "player/hero_records.h"
#include "tests/hub/theatre_fixture.h"

namespace game::testing {
namespace {

class TempleTalents : public TheatreTest {};

TEST_F(TempleTalents, EachTempleMarkOpensFiveLevelsOfItsTalent) {
    // Hero 0 beat the earth temple at difficulty 2 and the water temple at 4.
    hero_set_ele(0, 1, 2);
    hero_set_ele(0, 4, 4);
    hero_set_ele(1, 2, 3);   // another hero's mark opens nothing for hero 0
    ASSERT_NE(enter(100000), nullptr);
    go_page(1);
    tap_theatre(kBtnTalentPanel);
    tap_theatre(kBtnTalentKind);
    ASSERT_EQ(lv->ability_type, 1);
    struct Case {
        int slot;
        double cap;
    } cases[] = {{0, 10}, {1, 0}, {2, 0}, {3, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(lv->a_max.num(static_cast<std::size_t>(c.slot)), c.cap);
        EXPECT_EQ(lv->a_can.num(static_cast<std::size_t>(c.slot)), c.cap > 0 ? 1 : 0);
    }
    // The fire talent waits for its temple.
    tap_theatre(kBtnTalent0 + 1);
    ui_info* box = newest_box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text, "需要使用该英雄通过\n[火之神殿]\n才可以升级该天赋");
    answer(box, 2);
    EXPECT_EQ(s_get_ability(60 + 1), 0);
    // The earth talent rises to its cap and no further.
    for (int k = 0; k < 12; ++k) {
        tap_theatre(kBtnTalent0);
        if (ui_info* b = newest_box()) answer(b, 2);
    }
    EXPECT_EQ(s_get_ability(60 + 0), 10);
}

}  // namespace
}  // namespace game::testing
