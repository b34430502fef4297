// What the player sees when the pet's skills act in a duel: hero 10 with its pet above it,
// the rock guard's shield around the hero, and the pet's shots and burn on the opponent.
// The frame is kept beside the build for a look.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "companions/pet.h"
#include "companions/pet_run.h"
#include "core/global.h"
#include "core/markup.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "objects/ef_circle.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

int brightness(const eng::Rgba& c) { return c.r + c.g + c.b; }

class PetShot : public RunTest {};

TEST_F(PetShot, ADuelShowsThePetsShieldShotsAndBurn) {
    SC_INI_W("game_db", "canbe_use10", 1);
    SC_INI_W("game_db", "g_hero", 10);
    set_spelf(10, 0, 99, {9, 66, 71, 18, 0});
    global.g_hero = 10;
    start_duel(0);
    global.g_hero = 10;
    ASSERT_TRUE(g().step_until([&] { return hero()->pp == 1; }, 300));
    set_v2s(2, 100000);
    enemy* foe = g().first<enemy>();
    foe->hp = foe->hpmax = 1e9;
    o_jj* pet = eng::find<o_jj>(hero()->spelf_obj);
    ASSERT_NE(pet, nullptr);
    spelf_reset();
    pet->skill_auto_bnum = 6;
    // Enemy bullets on the hero until the rock guard answers with its shield.
    ef_circle* shield = nullptr;
    for (int k = 0; k < 40 && !shield; ++k) {
        hero()->wudi = 0;
        ob_bu2* b = eng::instance_create<ob_bu2>(hero()->x, hero()->y + hero()->digy);
        b->alarms[1] = -1;
        b->pp = 1;
        b->hit_flag = 1;
        b->rsp = 0;
        b->atk = 20;
        g().step(3);
        eng::with<ef_circle>([&](ef_circle& c) {
            if (c.type == 3 && c.sp_flag == 5) shield = &c;
        });
    }
    ASSERT_NE(shield, nullptr);
    // The pet's slots fire and burn meanwhile.
    pet->spelftime.set(1, -1);
    pet->spelftime.set(2, -1);
    g().step(24);
    EXPECT_GT(foe->ffire, 0) << "the burn slot lit the opponent";
    eng::Image shot = g().shot_frame();
    ASSERT_EQ(shot.w, 720);
    EXPECT_TRUE(eng::image_save_png(shot, shot_path("pet_skills_duel.png")));
    // Not a flat field: the frame holds many different shades.
    int changes = 0;
    for (int y = 200; y < 1200; y += 20)
        for (int x = 20; x < 700; x += 20) changes += brightness(shot.at(x, y)) != brightness(shot.at(x - 10, y));
    EXPECT_GT(changes, 200);
}

}  // namespace
}  // namespace game::testing
