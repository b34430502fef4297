#pragma once
// Laying two pictures of the cut-in panel over each other.
#include <algorithm>

#include "engine/gfx/image.h"

namespace game::testing {

// Pixels of `a` outside the span of colours `b` shows within two pixels (each channel, give or
// take `tol`). SDL's software renderer maps each triangle's texels on its own, so a picture
// drawn in parts may put an edge a pixel aside, and with it what shows under the edge.
inline int outside_near(const eng::Image& a, const eng::Image& b, int tol) {
    int n = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
            for (int v = std::max(0, y - 2); v <= std::min(b.h - 1, y + 2); ++v)
                for (int u = std::max(0, x - 2); u <= std::min(b.w - 1, x + 2); ++u) {
                    const eng::Rgba q = b.at(u, v);
                    const int c[3] = {q.r, q.g, q.b};
                    for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], c[k]), hi[k] = std::max(hi[k], c[k]);
                }
            const eng::Rgba p = a.at(x, y);
            const int c[3] = {p.r, p.g, p.b};
            bool in = true;
            for (int k = 0; k < 3; ++k) in = in && c[k] >= lo[k] - tol && c[k] <= hi[k] + tol;
            n += !in;
        }
    return n;
}

}  // namespace game::testing
