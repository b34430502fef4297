#include "core/fonts.h"

#include <string>

#include "core/data_dir.h"
#include "core/sys_all.h"
#include "engine/gfx/draw.h"
#include "engine/world/world.h"

namespace game {

namespace {

// The font resources `font` (numbers) and `f_text` (texts): the shipped font at their
// sizes, made on first use.
int loaded(int& cache, double px) {
    if (!eng::font_exists(cache)) cache = eng::font_add(data_dir() + "/ch.ttf", px, true, 32, 127);
    return cache;
}

int g_font = -1, g_text = -1;

}  // namespace

int fx_font() { return loaded(g_font, 96); }
// Sized so the HUD's name line at 0.6 fits its 28-pixel plate and lines drawn 26 to 40 apart
// do not touch.
int fx_text_font() { return loaded(g_text, 28); }
int fx_shadow_font() {
    if (const sys_ALL* app = eng::first<sys_ALL>()) {
        const int f = static_cast<int>(app->Shadow_Font);
        if (eng::font_exists(f)) return f;
    }
    // The app makes its digit font at start; effects drawn before that use the number font.
    return fx_font();
}

int fx_font_of(double font_field) {
    const int f = static_cast<int>(font_field);
    return f == 0 || !eng::font_exists(f) ? fx_font() : f;
}

}  // namespace game
