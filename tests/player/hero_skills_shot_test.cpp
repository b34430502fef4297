// Each of the thirteen heroes half a second into its skill, kept as one contact sheet beside
// the build (hero 0 top left, row by row), with checks that hold whatever the art.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/run_values.h"
#include "core/sys_all.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "objects/o_jj.h"
#include "objects/player.h"
#include "player/energy.h"
#include "run/hud.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

constexpr int kScale = 3;                 // each tile is a third of the design screen
constexpr int kTileW = 720 / kScale, kTileH = 1280 / kScale, kColumns = 5;

// A box-filtered third of the shot, pasted at tile `n`.
void paste(eng::Image& sheet, const eng::Image& shot, int n) {
    const int ox = (n % kColumns) * kTileW, oy = (n / kColumns) * kTileH;
    for (int y = 0; y < kTileH; ++y)
        for (int x = 0; x < kTileW; ++x) {
            int r = 0, g = 0, b = 0;
            for (int dy = 0; dy < kScale; ++dy)
                for (int dx = 0; dx < kScale; ++dx) {
                    const eng::Rgba& p = shot.at(x * kScale + dx, y * kScale + dy);
                    r += p.r, g += p.g, b += p.b;
                }
            constexpr int n2 = kScale * kScale;
            sheet.at(ox + x, oy + y) = {static_cast<std::uint8_t>(r / n2), static_cast<std::uint8_t>(g / n2),
                                        static_cast<std::uint8_t>(b / n2), 255};
        }
}

// How many of the picture's pixels differ clearly from its first one: a flat, empty field
// shows almost none.
int varied_pixels(const eng::Image& img) {
    int n = 0;
    const eng::Rgba ref = img.px.front();
    for (const eng::Rgba& p : img.px) n += (std::abs(p.r - ref.r) + std::abs(p.g - ref.g) + std::abs(p.b - ref.b)) > 60;
    return n;
}

class HeroSkillSheet : public RunTest {
protected:
    // The hero's companion where the run start puts it, so the commanding skills have one.
    void give_companion(player& p, double hero) {
        const double type = hero == 7 ? 4 : hero == 8 ? 5 : hero == 9 ? 6 : hero == 11 ? 11 : -1;
        if (type < 0) return;
        o_jj* j = eng::instance_create<o_jj>(p.x - 100, p.y - 130);
        j->type = type;
        j->pp = 1;
        if (hero == 7) {
            p.wawa = j->id();
            j->set_field("wawa_cd", 100);
            j->set_field("wawa_pro", 100);
        }
        if (hero == 8) p.item_sp.set(21, j->id());
        if (hero == 9) {
            p.item_sp.set(22, j->id());
            j->set_field("sprb_id", 3);
        }
    }
    // The meter each hero casts from for its most telling look.
    void fill(eng::GArray& E, double hero) {
        E.set(0, E.num(1));
        if (hero == 1) E.set(3, 3);    // the earth ring
        if (hero == 2) hero_rage(10);
        if (hero == 3) E.set(3, 4);
        if (hero == 4) E.set(0, 15);
        if (hero == 5) E.set(3, 4);
        if (hero == 6) E.set(0, 80);
        if (hero == 12) {
            E.set(0, 30);
            E.set(3, hero12_tier(30));
        }
    }
    void hero_rage(double c) { hero()->item_sp.set(16, c); }
};

TEST_F(HeroSkillSheet, EveryHeroCastingItsSkill) {
    eng::Image sheet(kColumns * kTileW, 3 * kTileH, {20, 20, 20, 255});
    for (int h = 0; h <= 12; ++h) {
        global.g_hero = h;
        start_duel();
        global.g_hero = h;
        playerskill_ini();
        set_v2s(2, 100000);
        set_v2s(5, 600);
        player& p = *hero();
        ASSERT_TRUE(g().step_until([&] { return p.pp == 1; }, 300)) << "hero " << h;
        give_companion(p, h);
        global.GAME_SPEED = 1;
        p.supertime = 0;
        eng::GArray& E = run()->hero_energy;
        fill(E, h);
        const double phase = run()->elf_gemini;
        const double key_x = eng::first<sys_ALL>()->control_mode2 == 0 ? 90 : 630;
        g().tap(key_x, 1235);
        EXPECT_NE(run()->elf_gemini, phase) << "hero " << h << " cast";
        g().step(30);
        eng::Image shot = g().shot_frame();
        ASSERT_EQ(shot.w, 720);
        ASSERT_EQ(shot.h, 1280);
        EXPECT_GT(varied_pixels(shot), 720 * 1280 / 50) << "hero " << h << ": the field is not empty";
        paste(sheet, shot, h);
        EXPECT_TRUE(eng::image_save_png(shot, shot_path("hero_skill_" + std::to_string(h) + ".png")));
        TearDown();
        SetUp();
    }
    EXPECT_TRUE(eng::image_save_png(sheet, shot_path("hero_skills_sheet.png")));
}

}  // namespace
}  // namespace game::testing
