// Every painted sprite on contact-sheet pages, and a mock duel made of them: a look at the
// art as a whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "art/art.h"
#include "tests/support/shots.h"

namespace {

TEST(ArtSheets, TheContactSheetAndADuelMockup) {
    // Pages small enough to look at one at a time.
    const eng::Image sheet = game::contact_sheet(1200);
    const int page_h = 1000;
    for (int page = 0; page * page_h < sheet.h; ++page) {
        eng::Image out(sheet.w, std::min(page_h, sheet.h - page * page_h));
        for (int y = 0; y < out.h; ++y)
            for (int x = 0; x < out.w; ++x) out.at(x, y) = sheet.at(x, page * page_h + y);
        EXPECT_TRUE(game::save_png(out, game::shot_path("art/contact_sheet_" + std::to_string(page) + ".png")));
    }
    EXPECT_TRUE(game::save_png(game::duel_mockup(), game::shot_path("art/duel_mockup.png")));
}

}  // namespace
