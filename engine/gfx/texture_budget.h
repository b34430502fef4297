#pragma once
// What every renderer shares about its textures of sprite frames: they are a cache over the
// sprite store (any frame can be given again, a painted one painted anew), kept under one
// byte ceiling and an idle time by an LruBudget whose round is the frame.
#include <cstddef>

#include "engine/util/lru_budget.h"

namespace eng {

// Bytes of sprite-frame textures kept before the least recently drawn go.
inline constexpr std::size_t kSpriteTextureBudget = std::size_t{48} << 20;
// Frames after which a texture not drawn since goes anyway (half a minute at 60 a second):
// the backdrops of a floor left behind do not wait for the ceiling.
inline constexpr long long kSpriteTextureIdleFrames = 1800;

// What a renderer holds in textures made from sprites and fonts.
struct TextureStats {
    int textures = 0;
    double sprite_mb = 0, font_mb = 0;
    long long dropped = 0;   // sprite textures let go over the budget so far
};

}  // namespace eng
