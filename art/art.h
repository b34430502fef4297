#pragma once
// Start-up art: registers every sprite of the registry in eng::sprites() and every sound in
// eng::sounds(), each painted or synthesised when first drawn, played or read. Calling it
// again adds only what is missing.
#include <string>
#include <string_view>

#include "engine/gfx/image.h"

namespace game {

void art_load();

// Sprite index in eng::sprites() by name, or -1.
int sprite_of(std::string_view name);
// Sprite index of a sprite the rules name by number, or -1.
int sprite_of_number(int number);
// The picture of gun 1-56 ("s_qq_" + id); any other id gives -1.
int s_qq(int gun_id);

// Sound index in eng::sounds() by name, or -1.
int sound_of(std::string_view name);
// Sound index of a sound-list number, or -1.
int sound_of_number(int number);

// Every registered sprite laid out on one sheet, for looking at the art.
eng::Image contact_sheet(int columns_px = 2048);
// A duel mock-up: hero bottom left with a gun, opponent one stair higher on the right.
eng::Image duel_mockup();
// Writes an image as PNG; false on failure.
bool save_png(const eng::Image& img, const std::string& path);

}  // namespace game
