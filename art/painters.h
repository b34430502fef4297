#pragma once
// The family painters behind art_load. Each draws one frame of one registry entry.
#include <cstdint>

#include "art/paint.h"
#include "art/sprite_table.h"

namespace game::art_detail {

// One frame of a sprite, painted from its registry entry.
eng::Image paint_frame(const SpriteDef& def, int frame);

// Per-family painters; the canvas already has the house outline for the entry's scale.
void paint_figure(paint::Canvas& cv, const SpriteDef& d, int frame);
void paint_gun(paint::Canvas& cv, const SpriteDef& d, int frame);
void paint_shot(paint::Canvas& cv, const SpriteDef& d, int frame);     // bullets and effects
void paint_scenery(paint::Canvas& cv, const SpriteDef& d, int frame);
void paint_ui(paint::Canvas& cv, const SpriteDef& d, int frame);
void paint_dialogue(paint::Canvas& cv, const SpriteDef& d, int frame);
void paint_summon(paint::Canvas& cv, const SpriteDef& d, int frame);
// The profile flag's layers: base frames, badge frames, icons and top decorations.
void paint_flag_part(paint::Canvas& cv, const SpriteDef& d, int frame);
// A small pictogram by kind (twelve kinds, repeating), centred in a box of size s.
void glyph(paint::Canvas& cv, int kind, double cx, double cy, double s, paint::C c);
// The theatre companion's body, ear, eye and hand.
void paint_nova_piece(paint::Canvas& cv, const SpriteDef& d, int frame);
// The flame spirit body of map 0's hidden lords.
void paint_flame_body(paint::Canvas& cv, const SpriteDef& d, int frame);

// Small deterministic hash for per-id variety.
inline std::uint32_t mix_hash(std::uint32_t a, std::uint32_t b = 0) {
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}
// A hash as a real in [0, 1).
inline double unit(std::uint32_t a, std::uint32_t b = 0) { return (mix_hash(a, b) & 0xFFFFFF) / 16777216.0; }

}  // namespace game::art_detail
