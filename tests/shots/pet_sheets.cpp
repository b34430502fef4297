// Every elf kind small and every pet at two sizes, on plain sheets: a look at the companions'
// art side by side.
#include <gtest/gtest.h>

#include <functional>

#include "companions/elves.h"
#include "companions/pet.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "equipment/elf_items.h"
#include "tests/companions/companion_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

// Draws whatever the sheet asks for, last of all.
struct sheet_painter : eng::Object<sheet_painter> {
    std::function<void()> paint;
    void draw() override {
        if (paint) paint();
    }
};

class PetSheets : public CompanionRange {
protected:
    void SetUp() override {
        CompanionRange::SetUp();
        painter_ = g().world().create<sheet_painter>(0, 0);
        painter_->depth = -100000;
    }
    sheet_painter* painter_ = nullptr;
};

void backdrop() {
    eng::draw_set_colour(eng::make_colour_rgb(40, 44, 62));
    eng::draw_rectangle(0, 0, 720, 1280, false);
}

TEST_F(PetSheets, EveryElfKindAndEveryPet) {
    // Nothing but the sheet: no box over it.
    g().step();
    EXPECT_EQ(g().prompt(), nullptr);
    painter_->paint = [] {
        backdrop();
        int k = 0;
        for (int id = 1; id <= 49; ++id) {
            if (elf_color(id) == -1) continue;
            const double x = 60 + (k % 8) * 86, y = 70 + (k / 8) * 100;
            draw_elf(id, x, y, 1, 1, 0.5);
            ++k;
        }
        for (int hero = 0; hero <= 12; ++hero) {
            const double x = 100 + (hero % 4) * 170, y = 720 + (hero / 4) * 160;
            draw_spelf(hero, x, y, 0.7, 1, 999, 0.4);
        }
        eng::draw_set_colour(eng::c_white);
    };
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("elf_pet_sheet.png")));
    // The pets large, mid-breath and flashing a little, looking toward the lower right.
    painter_->paint = [] {
        backdrop();
        for (int hero = 0; hero <= 12; ++hero) {
            const double x = 130 + (hero % 3) * 230, y = 170 + (hero / 3) * 250;
            draw_spelf(hero, x, y, 1.3, 1, -30, 1.2, 2, -1, {0.5, 0.5});
        }
        eng::draw_set_colour(eng::c_white);
    };
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("pet_sheet_large.png")));
}

}  // namespace
}  // namespace game::testing
