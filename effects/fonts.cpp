#include "effects/fonts.h"

#include <string>
#include <string_view>

#include "core/data_dir.h"
#include "core/sys_all.h"
#include "engine/gfx/draw.h"
#include "engine/world/world.h"

namespace game {

namespace {

// stand-in: the game's fonts arrive with the app controller; until then the shipped font is
// loaded here once per size, and the digit font is the text font.
int loaded(std::string_view app_field, int& cache, double px) {
    if (const sys_ALL* app = eng::first<sys_ALL>(); app && app->has_field(app_field)) {
        const int f = static_cast<int>(app->get_field(app_field).num());
        if (eng::font_exists(f)) return f;
    }
    if (!eng::font_exists(cache)) cache = eng::font_add(data_dir() + "/ch.ttf", px, true, 32, 127);
    return cache;
}

int g_font = -1, g_text = -1;

}  // namespace

int fx_font() { return loaded("font", g_font, 96); }
int fx_text_font() { return loaded("f_text", g_text, 48); }
int fx_shadow_font() {
    if (const sys_ALL* app = eng::first<sys_ALL>(); app && app->has_field("Shadow_Font")) {
        const int f = static_cast<int>(app->get_field("Shadow_Font").num());
        if (eng::font_exists(f)) return f;
    }
    return fx_font();
}

int fx_font_of(double font_field) {
    const int f = static_cast<int>(font_field);
    return f == 0 || !eng::font_exists(f) ? fx_font() : f;
}

}  // namespace game
