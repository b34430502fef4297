// The main lord volleys side by side in one picture, each fired by its own lord in a running
// duel and caught a few steps later: a look at every volley at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include "effects/effects.h"
#include "core/global.h"

#include "core/sys_all.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "bosses/lord_patterns.h"
#include "tests/bosses/lord_range.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

// The pattern's number in the corner of its tile.
struct volley_label : eng::Object<volley_label> {
    std::string text;
    void draw() override {
        if (const sys_ALL* app = eng::first<sys_ALL>()) eng::draw_set_font(static_cast<int>(app->t_font));
        eng::draw_set_colour(eng::c_white);
        eng::draw_text_transformed(x, y, text, 1.4, 1.4, 0);
    }
};

struct Tile {
    double lord, pattern;
    int shots, every, after;   // how many volleys, steps between them, steps after the last
};

class LordVolleySheet : public LordRange {};

TEST_F(LordVolleySheet, TheMainLordVolleysSideBySide) {
    const Tile tiles[] = {
        {59, 59, 3, 6, 6},    {59, 58, 2, 8, 6},   {60, 60, 3, 5, 5},   {60, 63, 1, 1, 6},
        {61, 65, 3, 5, 6},    {61, 66, 3, 4, 8},   {62, 70, 3, 5, 6},   {62, 72, 4, 2, 10},
        {63, 75, 3, 5, 6},    {63, 77, 2, 6, 6},   {64, 80, 3, 5, 6},   {64, 82, 1, 1, 8},
        {65, 85, 4, 4, 6},    {66, 94, 1, 1, 10},  {67, 96, 1, 1, 30},  {68, 103, 3, 3, 8},
        {69, 106, 3, 5, 6},   {71, 121, 2, 4, 3},  {81, 205, 3, 10, 10}, {81, 206, 2, 5, 10},
        {82, 213, 4, 3, 10},  {88, 240, 1, 1, 15}, {88, 241, 3, 6, 6},  {88, 243, 4, 1, 10},
    };
    constexpr int kCols = 6, kCropX = 0, kCropY = 420, kCropW = 720, kCropH = 720, kDiv = 3;
    constexpr int kTileW = kCropW / kDiv, kTileH = kCropH / kDiv;
    constexpr int kRows = (static_cast<int>(std::size(tiles)) + kCols - 1) / kCols;
    eng::Image sheet(kCols * kTileW, kRows * kTileH, eng::Rgba{20, 20, 28, 255});
    int with_bullets = 0;
    for (std::size_t t = 0; t < std::size(tiles); ++t) {
        const Tile& tile = tiles[t];
        SCOPED_TRACE(tile.pattern);
        enemy& e = lord(tile.lord);
        // The entrance's last flash fades first: the picture is of the fight.
        g().step_until([&] { return !g().exists<ef_flash>(); }, 200);
        calm(e);
        hero()->wudi = 1e9;   // nothing the volley does ends the picture early
        g().world().destroy_all<volley_label>();
        g().world().create<volley_label>(kCropX + 14, kCropY + 14)->text = std::to_string(static_cast<int>(tile.pattern));
        for (int s = 0; s < tile.shots; ++s) {
            std::vector<ob_bu2*> made = fire_lord_volley(e, tile.pattern);
            // Mines are laid across the arena; one of the volley's blobs falls on each side.
            if (tile.pattern == 243)
                for (ob_bu2* b : made) b->x = 180 + 120 * s, b->y = 700 + 40 * (s % 2);
            g().step(s + 1 < tile.shots ? tile.every : 0);
        }
        g().step(tile.after);
        with_bullets += eng::count<ob_bu2>() > 0 ? 1 : 0;
        const eng::Image frame = g().shot_frame();
        const int ox = static_cast<int>(t % kCols) * kTileW, oy = static_cast<int>(t / kCols) * kTileH;
        for (int ty = 0; ty < kTileH; ++ty)
            for (int tx = 0; tx < kTileW; ++tx) {
                // Each block's average: the looks as a player sees them, only smaller.
                int r = 0, gr = 0, bl = 0, n = 0;
                for (int dy = 0; dy < kDiv; ++dy)
                    for (int dx = 0; dx < kDiv; ++dx) {
                        const int sx = kCropX + tx * kDiv + dx, sy = kCropY + ty * kDiv + dy;
                        if (!frame.contains(sx, sy)) continue;
                        const eng::Rgba c = frame.at(sx, sy);
                        r += c.r, gr += c.g, bl += c.b, ++n;
                    }
                eng::Rgba best{0, 0, 0, 255};
                if (n > 0) best = eng::Rgba{static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(gr / n), static_cast<std::uint8_t>(bl / n), 255};
                best.a = 255;
                sheet.at(ox + tx, oy + ty) = best;
            }
        for (int tx = 0; tx < kTileW; ++tx) sheet.at(ox + tx, oy) = eng::Rgba{70, 70, 90, 255};
        for (int ty = 0; ty < kTileH; ++ty) sheet.at(ox, oy + ty) = eng::Rgba{70, 70, 90, 255};
    }
    EXPECT_TRUE(eng::image_save_png(sheet, shot_path("lord_volleys_sheet.png")));
    EXPECT_EQ(with_bullets, static_cast<int>(std::size(tiles))) << "every tile shows its volley";
}

}  // namespace
}  // namespace game::testing
