// The charge ring of the time stop: the second line of the bullet-time lesson puts it round
// the hero, where it turns eight more times on real frames and goes.
#include "art/art.h"
#include "core/global.h"
#include "guide/guide.h"
#include "guide/obj_sp_dialog.h"
#include "objects/ef_ani.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

class ChargeRing : public RunTest {
protected:
    ef_ani* ring() {
        ef_ani* found = nullptr;
        eng::with<ef_ani>([&](ef_ani& a) {
            if (a.sprite_index == sprite_of("spr_ef_xuli")) found = &a;
        });
        return found;
    }
};

TEST_F(ChargeRing, TheSpellLineRingsTheFrozenHeroForNineTurnsOfEighteenFrames) {
    start_duel(0);
    global.g_guide = 2;
    global.g_guide2 = 1;
    guide_do(1);   // time stops
    obj_sp_dialog* p = g().first<obj_sp_dialog>();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(g().step_until([&] { return p->pp == 1; }, 100));
    EXPECT_EQ(ring(), nullptr);
    p->user_event(1);   // the spell
    ef_ani* r = ring();
    ASSERT_NE(r, nullptr);
    player* h = hero();
    EXPECT_DOUBLE_EQ(r->image_xscale, 1.5);
    EXPECT_EQ(r->depth, h->depth - 1);
    EXPECT_EQ(global.GAME_SPEED, 0);
    const double id = r->id();
    h->x += 40;   // it keeps to the hero
    g().step();
    EXPECT_DOUBLE_EQ(r->x, h->x);
    int frames = 1;
    while (eng::find<ef_ani>(id) && frames < 400) {
        g().step();
        ++frames;
    }
    EXPECT_NEAR(frames, 9 * 18, 2);
    global.g_guide = -1;
    global.GAME_SPEED = 1;
}

}  // namespace
}  // namespace game::testing
