#pragma once
// Every sprite the game draws, as data: name, size, origin, frames, collision shape, and the
// painter family that draws it. Painters read the family and id; nothing else decides a size.
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/sprite.h"

namespace game {

enum class ArtFamily {
    hero_head, hero_body,        // heroes' own pieces, and the outfit pieces worn over them
    enemy_head, enemy_body,      // the plain soldier
    boss_head, boss_body,        // trait bosses (id 1-50) and devils (id 51-57)
    lord_head, lord_body, lord_piece,
    gun,
    bullet,
    effect, glow, ring, spark, streak,
    stair, stair0, scenery, sky, prop,
    coin, heart, gem,
    plate, banner, divider, button_round, button_rect, button_long,
    icon_set,                    // a sheet of small icons, one per frame
    gear, digits, emoji, pet_piece,
    mask, blank, block, gradient,
    dialogue,                    // speech bubbles, the cut-in panel and the tutorial's markers
    map_art,                     // the maps' backdrop layers, pieces and stair props
    summon,                      // the floating summons' own picture
    companion,                   // the heroes' companions and the element elves
    hero_page,                   // the hub hero page and its talent panel
    theatre,                     // the star theatre's plates, icons, stones and throne
};

struct SpriteDef {
    std::string name;
    int w = 0, h = 0;
    double xo = 0, yo = 0;
    int frames = 1;
    eng::MaskShape shape = eng::MaskShape::box;
    double bl = 0, bt = 0, br = 0, bb = 0;   // collision bounds; all 0 = whole sprite
    ArtFamily fam = ArtFamily::effect;
    int id = 0;          // family id: gun id, outfit id, hero id, boss id, map id, kind …
    int variant = 0;     // 0 plain; 1 awakened or evolved; other painter-specific looks
    int number = -1;     // the sprite's number where the game's rules name it by number
    double scale = 1;    // the scale it is usually drawn at, so outlines look alike on screen
};

// An entry of a painter's own family, with its origin and frame count.
inline SpriteDef family_entry(ArtFamily fam, const char* name, int w, int h, double xo, double yo,
                              int frames, int id) {
    SpriteDef d;
    d.name = name;
    d.w = w;
    d.h = h;
    d.xo = xo;
    d.yo = yo;
    d.frames = frames;
    d.fam = fam;
    d.id = id;
    return d;
}

// The whole registry, built once, in a fixed order.
const std::vector<SpriteDef>& sprite_table();
// The entry of a name, or nullptr.
const SpriteDef* sprite_def(std::string_view name);
// The entry carrying a sprite number, or nullptr.
const SpriteDef* sprite_def_by_number(int number);

// The art paints some pieces larger than the rules draw them; this brings them back: the
// painted scale of sprite `spr` over the scale the rule draws it at (1 for a sprite the table
// does not know).
double painted_factor(int spr, double rule_scale);
// The drawn scale of a plain hero's piece (hero scale 0.7 times piece scale 0.5), the size
// the figure art is painted for.
inline constexpr double kPlainPieceScale = 0.35;

}  // namespace game
