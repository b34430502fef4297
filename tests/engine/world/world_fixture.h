#pragma once
// Shared set-up for the world tests: a world of their own and sprites with known shapes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/gfx/sprite.h"
#include "engine/world/world.h"

namespace eng {
// Failures show values as the game would print them.
inline void PrintTo(const Value& v, std::ostream* os) { *os << '"' << v.text() << '"'; }
}  // namespace eng

namespace worldtest {

// A sprite whose whole w × h area is the given shape, origin at (xo, yo).
inline int shape_sprite(const std::string& name, int w, int h, double xo, double yo,
                        eng::MaskShape shape, int frames = 1) {
    eng::SpriteInfo info;
    info.name = name;
    info.width = w;
    info.height = h;
    info.xorigin = xo;
    info.yorigin = yo;
    info.frames = frames;
    info.shape = shape;
    std::vector<eng::Image> pictures(static_cast<std::size_t>(frames), eng::Image(w, h, {255, 255, 255, 255}));
    return eng::sprites().add(info, std::move(pictures));
}

class WorldTest : public ::testing::Test {
protected:
    eng::World w;
};

}  // namespace worldtest
