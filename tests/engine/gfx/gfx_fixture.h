#pragma once
// Small helpers shared by the drawing tests: flat sprites and pixel comparisons.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/gfx/draw.h"
#include "engine/gfx/sprite.h"

namespace gfxtest {

inline std::string font_path() { return std::string(STAIRDUEL_DATA_DIR) + "/ch.ttf"; }

// A sprite of `frames` flat frames; frame k is filled with fills[k % fills.size()].
inline int flat_sprite(const std::string& name, int w, int h, std::vector<eng::Rgba> fills, double xo = 0, double yo = 0) {
    eng::SpriteInfo info;
    info.name = name;
    info.width = w;
    info.height = h;
    info.xorigin = xo;
    info.yorigin = yo;
    std::vector<eng::Image> frames;
    for (const eng::Rgba& f : fills) frames.emplace_back(w, h, f);
    return eng::sprites().add(info, std::move(frames));
}

// A filled disc of diameter d on transparent ground, origin at its centre.
inline int disc_sprite(const std::string& name, int d, eng::Rgba fill) {
    eng::SpriteInfo info;
    info.name = name;
    info.width = d;
    info.height = d;
    info.xorigin = d / 2.0;
    info.yorigin = d / 2.0;
    info.shape = eng::MaskShape::circle;
    eng::Image img(d, d);
    for (int y = 0; y < d; ++y)
        for (int x = 0; x < d; ++x) {
            double dx = x + 0.5 - d / 2.0, dy = y + 0.5 - d / 2.0;
            if (dx * dx + dy * dy <= d * d / 4.0) img.at(x, y) = fill;
        }
    return eng::sprites().add(info, {img});
}

// Pixels with a colour channel more than `tol` apart (and 1 more when the sizes differ).
// The screen's alpha is left out: the window never shows it and blending never reads it.
inline int differing_colours(const eng::Image& a, const eng::Image& b, int tol = 0) {
    int n = 0;
    for (std::size_t k = 0; k < a.px.size() && k < b.px.size(); ++k) {
        const eng::Rgba p = a.px[k], q = b.px[k];
        n += std::abs(p.r - q.r) > tol || std::abs(p.g - q.g) > tol || std::abs(p.b - q.b) > tol ? 1 : 0;
    }
    return n + static_cast<int>(a.px.size() != b.px.size());
}

inline ::testing::AssertionResult near_rgb(eng::Rgba got, int r, int g, int b, int tol = 12) {
    if (std::abs(got.r - r) <= tol && std::abs(got.g - g) <= tol && std::abs(got.b - b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << ", a "
                                         << int(got.a) << ") want (" << r << ", " << g << ", " << b << ") ±" << tol;
}

}  // namespace gfxtest
