// One pull of each of the 56 guns, a few steps after the tap, side by side in one picture
// (row by row from gun 1 at the top left to gun 56): a look at every gun's shot at once.
#include <string>

#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "guns/beams.h"
#include "objects/ef_circle.h"
#include "tests/guns/shot_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

// The gun's number in the corner of its tile.
struct gun_label : eng::Object<gun_label> {
    std::string text;
    void draw() override {
        if (const sys_ALL* app = eng::first<sys_ALL>()) eng::draw_set_font(static_cast<int>(app->t_font));
        eng::draw_set_colour(eng::c_white);
        eng::draw_text_transformed(x, y, text, 1.2, 1.2, 0);
    }
};

class GunSheet : public Shots {};

TEST_F(GunSheet, OnePullOfEachGunSideBySide) {
    constexpr int kCols = 8, kRows = 7, kCropX = 60, kCropY = 640, kCropW = 600, kCropH = 400, kDiv = 3;
    constexpr int kTileW = kCropW / kDiv, kTileH = kCropH / kDiv;
    eng::Image sheet(kCols * kTileW, kRows * kTileH, eng::Rgba{20, 20, 28, 255});
    for (int gun = 1; gun <= 56; ++gun) {
        player& p = ready(gun, 50);
        g().world().destroy_all<ef_circle>();
        g().world().destroy_all<o_laser>();
        p.shotangle = 12;
        g().first<enemy>()->hp = g().first<enemy>()->hpmax = 1e9;   // every tile has its opponent
        g().world().destroy_all<gun_label>();
        g().world().create<gun_label>(kCropX + 12, kCropY + 12)->text = std::to_string(gun);
        p.nofire = 0;
        g().press(200, 900);
        g().step(1);
        g().release();
        g().step(gun == 6 || gun == 23 || gun == 52 ? 10 : 4);
        const eng::Image frame = g().shot_frame();
        const int ox = ((gun - 1) % kCols) * kTileW, oy = ((gun - 1) / kCols) * kTileH;
        for (int ty = 0; ty < kTileH; ++ty)
            for (int tx = 0; tx < kTileW; ++tx) {
                // The brightest of each block keeps thin bullets and beams visible.
                eng::Rgba best{0, 0, 0, 255};
                int lum = -1;
                for (int dy = 0; dy < kDiv; ++dy)
                    for (int dx = 0; dx < kDiv; ++dx) {
                        const int sx = kCropX + tx * kDiv + dx, sy = kCropY + ty * kDiv + dy;
                        if (!frame.contains(sx, sy)) continue;
                        const eng::Rgba c = frame.at(sx, sy);
                        const int l = c.r + c.g + c.b;
                        if (l > lum) {
                            lum = l;
                            best = c;
                        }
                    }
                best.a = 255;
                sheet.at(ox + tx, oy + ty) = best;
            }
        // A thin frame between tiles.
        for (int tx = 0; tx < kTileW; ++tx) sheet.at(ox + tx, oy) = eng::Rgba{70, 70, 90, 255};
        for (int ty = 0; ty < kTileH; ++ty) sheet.at(ox, oy + ty) = eng::Rgba{70, 70, 90, 255};
    }
    EXPECT_TRUE(eng::image_save_png(sheet, shot_path("guns_contact_sheet.png")));
}

}  // namespace
}  // namespace game::testing
