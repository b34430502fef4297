#include "tests/support/readable.h"

#include "core/design_space.h"
#include "engine/gfx/draw.h"

namespace game {

double design_line_height(const eng::DrawCall& text) {
    const int was = eng::draw_get_font();
    eng::draw_set_font(text.font);
    const double h = eng::string_height("字");
    eng::draw_set_font(was);
    DesignXY d;
    view_v_set(d);
    return h * text.yscale / d.sys;
}

}  // namespace game
