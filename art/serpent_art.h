#pragma once
// The wind temple's long lords: the poison serpent's hooded head, its open jaw and the scaled
// rings of its body, and the thunder dragon's horned head, jaw, whiskers, fangs, clawed hands,
// body rings and the ring mark of its returning bars.
#include <string_view>
#include <vector>

#include "art/paint.h"

namespace game {

struct SpriteDef;

namespace art_detail {

struct SerpentDef {
    const char* name;
    int w, h;
    double xo, yo;
    int frames;
};

// Every piece, in a fixed order.
const std::vector<SerpentDef>& serpent_defs();
bool is_serpent_piece(std::string_view name);
// Paints one frame of a piece; false for any other sprite.
bool paint_serpent(paint::Canvas& cv, const SpriteDef& d, int frame);

}  // namespace art_detail
}  // namespace game
