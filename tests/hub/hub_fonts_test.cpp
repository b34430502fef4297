// The hub's texts keep their fonts between visits: leaving for a run and coming back makes
// no font and rasterises only characters the hub had not shown before (a changing line or
// two), where a font made again would draw every glyph anew.
#include "engine/gfx/font.h"
#include "tests/hub/hub_fixture.h"

namespace game::testing {
namespace {

class HubFonts : public HubTest {};

TEST_F(HubFonts, ASecondVisitMakesNoFontAndRendersAlmostNoGlyphAgain) {
    struct Visit {
        long long glyphs = 0;
        int fonts_before = 0, fonts_after = 0;
    };
    // Frames drawn as the window draws them (the recorder lays out no glyph).
    auto visit = [&] {
        Visit v;
        const long long g0 = eng::font_memory().glyphs_rasterised;
        v.fonts_before = eng::font_memory().atlases;
        for (int k = 0; k < 12; ++k) {
            g->step(10);
            g->shot_frame();
        }
        v.glyphs = eng::font_memory().glyphs_rasterised - g0;
        v.fonts_after = eng::font_memory().atlases;
        return v;
    };
    to_hub();
    const Visit first = visit();
    g->world().room_goto(kRunRoom);
    g->step(2);
    visit();
    to_hub();
    const Visit second = visit();
    // A font made again draws at least its prebuilt range (95 glyphs) anew; earlier tests in
    // this process may have drawn the first visit's glyphs already, so only the second counts.
    ASSERT_GT(first.fonts_after, 0);
    EXPECT_EQ(second.fonts_after, second.fonts_before);
    EXPECT_LE(second.glyphs, 20);
}

}  // namespace
}  // namespace game::testing
