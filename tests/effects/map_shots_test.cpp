// Every map of the route as a player sees it in the middle of a duel, kept as small PNGs
// beside the build for a look, with what must hold whatever the art: the backdrop fills the
// screen above the stairs, no single colour takes more than a third of it, and no two maps
// look alike. Then the hero's aim fan and line, and the bullet-time glow.
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/global.h"
#include "effects/bbg.h"
#include "effects/overlays.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "tests/run/run_fixture.h"
#include "tests/support/fresh_run.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

// Half size, each pixel the mean of four: a whole route fits on one look.
eng::Image half(const eng::Image& src) {
    eng::Image out(src.w / 2, src.h / 2);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            int r = 0, g = 0, b = 0;
            for (int k = 0; k < 4; ++k) {
                const eng::Rgba& p = src.at(2 * x + k % 2, 2 * y + k / 2);
                r += p.r;
                g += p.g;
                b += p.b;
            }
            out.at(x, y) = {static_cast<std::uint8_t>(r / 4), static_cast<std::uint8_t>(g / 4),
                            static_cast<std::uint8_t>(b / 4), 255};
        }
    return out;
}

// Colours counted in buckets of 16 per channel, over the band above the stairs.
struct Band {
    std::map<int, int> buckets;
    int pixels = 0;
    std::array<double, 3> mean{};
};

Band band_of(const eng::Image& img, int y0, int y1) {
    Band b;
    for (int y = y0; y < y1; y += 2)
        for (int x = 0; x < img.w; x += 2) {
            const eng::Rgba& p = img.at(x, y);
            ++b.buckets[(p.r / 16) << 8 | (p.g / 16) << 4 | (p.b / 16)];
            b.mean[0] += p.r;
            b.mean[1] += p.g;
            b.mean[2] += p.b;
            ++b.pixels;
        }
    for (double& m : b.mean) m /= b.pixels;
    return b;
}

double largest_share(const Band& b) {
    int most = 0;
    for (const auto& [k, n] : b.buckets) most = std::max(most, n);
    return static_cast<double>(most) / b.pixels;
}

// How far two bands lie apart: half the summed difference of their colour histograms (0 the
// same picture, 1 nothing in common).
double apart(const Band& a, const Band& b) {
    double d = 0;
    std::map<int, int> keys = a.buckets;
    for (const auto& [k, n] : b.buckets) keys[k] += 0;
    for (const auto& [k, unused] : keys) {
        const double pa = a.buckets.count(k) ? static_cast<double>(a.buckets.at(k)) / a.pixels : 0;
        const double pb = b.buckets.count(k) ? static_cast<double>(b.buckets.at(k)) / b.pixels : 0;
        d += std::fabs(pa - pb);
    }
    return d / 2;
}

class MapShots : public RunTest {
protected:
    // An arcade run on `map`, the first opponent in place and the duel going.
    void duel_on(double map) {
        link_->j_map = map;
        start_duel(1);
        ASSERT_EQ(global.GAME_MAP, map);
        set_v2s(2, 100000);   // the opponent's fire must not end the look
        g().step(150);
    }
};

TEST_F(MapShots, EveryMapFillsTheScreenWithItsOwnBackdrop) {
    std::vector<Band> bands;
    for (int map = 0; map <= 10; ++map) {
        SCOPED_TRACE("map " + std::to_string(map));
        TearDown();
        SetUp();
        duel_on(map);
        // The composition made its pieces, and they stay put while the hero stands.
        EXPECT_GT(g().count<bbg>(), 3);
        const eng::Image shot = g().shot_frame();
        EXPECT_TRUE(eng::image_save_png(half(shot), shot_path("maps/map_" + std::to_string(map) + ".png")));
        // Above the stairs, under the HUD: the upper 60 % of the screen.
        const Band b = band_of(shot, 110, 770);
        EXPECT_LT(largest_share(b), 1.0 / 3) << "one flat colour over more than a third of the backdrop";
        bands.push_back(b);
    }
    for (std::size_t i = 0; i < bands.size(); ++i)
        for (std::size_t j = i + 1; j < bands.size(); ++j)
            EXPECT_GT(apart(bands[i], bands[j]), 0.25) << "maps " << i << " and " << j << " look alike";
}

TEST_F(MapShots, TheDuelShowsTheAimFanAndLineAndBulletTimeGlows) {
    duel_on(3);
    player* p = hero();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->pp, 1);
    EXPECT_GT(p->areaalpha, 0.9) << "once in the duel the fan has come up";
    // The sweep high enough that the fan opens wide.
    ASSERT_TRUE(g().step_until([&] { return p->shotangle > 40 && p->shotangle < 80; }, 600));
    int fans = 0;
    for (const eng::DrawCall& c : g().drawn())
        fans += c.kind == eng::DrawKind::primitive && c.prim == eng::PrimKind::triangle_fan && c.vertices == 12;
    EXPECT_EQ(fans, 1);
    eng::Image shot = g().shot_frame();
    EXPECT_TRUE(eng::image_save_png(half(shot), shot_path("maps/aim_fan.png")));

    p->supertime = 200;
    global.GAME_SPEED = 0.3;
    g().step();
    EXPECT_GT(g().count_calls("spr_glow"), 0);
    shot = g().shot_frame();
    EXPECT_TRUE(eng::image_save_png(half(shot), shot_path("maps/bullet_time.png")));
    global.GAME_SPEED = 1;
}

// The same seed draws the same duel in every process: the map's hue, its scenery and the
// hero's aim come from the seeded stream and the pinned clock alone.
TEST(MapPictures, AFreshProcessDrawsTheSameDuelAgain) {
    expect_same_pictures_twice("MapShots.TheDuelShowsTheAimFanAndLineAndBulletTimeGlows", 2);
}

}  // namespace
}  // namespace game::testing
