// The floor shop's two leaning side cards (the worn outfit on the left, the run's numbers on
// the right) at the 450 x 800 window: each card's canvas, 450 x 220, stands about 190 design
// px wide and 140 tall on the screen, so a letter painted on it is shown narrower than high.
// Every letter must still stand as large as one of a readable line, 25 design px, both ways,
// and the coloured lines stand out from the kind's colour. Pictures: shop_side_cards_<kind>_450.png.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "core/ui_button.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "tests/equipment/floor_shop_fixture.h"
#include "tests/support/readable.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

constexpr double kReadable = 25;          // design px: the line a player reads at the least
constexpr double kCanvasW = 450, kCanvasH = 220, kShownH = 140;

struct Kind {
    const char* name;
    double kind;
};
void PrintTo(const Kind& k, std::ostream* os) { *os << k.name; }

class ShopSideCards : public ShopTest, public ::testing::WithParamInterface<Kind> {};

TEST_P(ShopSideCards, TheirLettersStandAsLargeAsAReadableLineBothWaysAndEdgedWithDark) {
    into_walk();
    hero()->head_id = 3;   // a whole outfit: the worn card shows its set line too
    hero()->body_id = 3;
    sys_choose& s = open(GetParam().kind, 5000);
    g().step(60);
    shop_cards_free(s);
    s.re_surf = 1;
    g().step();
    ASSERT_GE(s.card_outfit, 0);
    ASSERT_GE(s.card_stats, 0);

    // How wide the cards stand on the screen: the narrower of the two, in design px.
    const DesignMap m = DesignMap::now();
    double shown_w = 1e9;
    int panels = 0;
    for (const eng::DrawCall& c : g().drawn()) {
        if (c.kind != eng::DrawKind::sprite_pos) continue;
        if (c.sprite != static_cast<int>(s.card_outfit) && c.sprite != static_cast<int>(s.card_stats)) continue;
        shown_w = std::min(shown_w, std::fabs(c.x2 - c.x) / m.sxs);
        ++panels;
    }
    ASSERT_GE(panels, 2);
    const double across = shown_w / kCanvasW, down = kShownH / kCanvasH;

    int painted = 0;
    for (const eng::DrawCall& c : g().drawn()) {
        if (c.kind != eng::DrawKind::text || c.target == eng::kScreen || c.text.empty()) continue;
        const int was = eng::draw_get_font();
        eng::draw_set_font(c.font);
        const double high = eng::string_height("字"), wide = eng::string_width("字");
        eng::draw_set_font(was);
        // A dark copy of a line is its edge, read with the line itself.
        const int r = c.colour & 255, gr = (c.colour >> 8) & 255, b = (c.colour >> 16) & 255;
        if (r + gr + b < 3 * 60) continue;
        ++painted;
        EXPECT_GE(high * c.yscale * down, kReadable - 1e-6) << c.text << ": the line as shown, high";
        // A letter of a readable line is as wide as the font makes it at that height.
        EXPECT_GE(wide * c.xscale * across, wide / high * kReadable * 0.95) << c.text << ": a letter as shown, wide";
        const TextBox box = text_box(c);
        EXPECT_TRUE(box.l >= -0.5 && box.r <= kCanvasW + 0.5) << c.text << " runs off its card";
        // Edged: a near-black copy of the same line stands under it on the canvas.
        bool edged = false;
        for (const eng::DrawCall& d : g().drawn()) {
            if (&d == &c) break;
            const int dr = d.colour & 255, dg = (d.colour >> 8) & 255, db = (d.colour >> 16) & 255;
            if (d.kind == eng::DrawKind::text && d.target == c.target && d.text == c.text && dr + dg + db < 3 * 60)
                edged = true;
        }
        EXPECT_TRUE(edged) << c.text << " has no dark edge";
    }
    EXPECT_GE(painted, 5);

    shop_cards_free(s);
    s.re_surf = 1;
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(800, 450),
                                    shot_path(std::string("shop_side_cards_") + GetParam().name + "_450.png")));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShopSideCards,
                         ::testing::Values(Kind{"shop", kShopPlain}, Kind{"chest", kShopChest}),
                         [](const ::testing::TestParamInfo<Kind>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace game::testing
