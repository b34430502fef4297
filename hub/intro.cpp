/*
 * Plays the crack intro as a chain of phases: step() advances them, while draw() only reads pp and
 * atime. atime changes its meaning with the phase: a countdown between cracks, then the height of
 * the closing bars, then the caption's clock. The last change of phase hands over to the guide,
 * after which draw() just keeps the screen black.
 */
#include "hub/intro.h"

#include <algorithm>

#include "art/art.h"
#include "core/hub_font.h"
#include "core/sound.h"
#include "effects/effects.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "guide/guide.h"
#include "hub/ui_logo.h"
#include "objects/ef_ani.h"
#include "objects/net.h"
#include "objects/system.h"

namespace game {

namespace {

// The bars already meet at 680 (-30 + 680 = 1330 - 680 = 650), so at 800 they overlap and no gap
// is left.
constexpr double kBarsEnd = 800;
constexpr double kCaptionEnd = 200;
constexpr int kGrey = 0xC0C0C0;
constexpr int kRed = 0x5A5FFF;   // rgb(255, 95, 90)

void black(double a = 1) {
    eng::draw_set_alpha(a);
    eng::draw_set_colour(0);
    eng::draw_rectangle(-30, -30, 750, 1330, false);
    eng::draw_set_alpha(1);
}

}  // namespace

double story_caption_alpha(double t) {
    return t <= 100 ? std::min(1.0, t / 50) : std::max(0.0, 1 - (t - 100) / 100);
}

void obj_story::create() { depth = -30000; }

void obj_story::crack() {
    if (ui_logo* title = eng::first<ui_logo>()) title->alarms[1] = 15;
    SC_Sound_n(41, 1.2 + 0.3 * pp);
    c_ef_flash(0xFFFFFF, 0.1);
    if (ef_ani* mark = eng::instance_create<ef_ani>(eng::irand2(100, 620), 500 + 200 * pp + eng::irand(100))) {
        mark->depth = -100;
        mark->sprite_index = sprite_of("spr_ef_cullet");
        mark->image_angle = eng::irand(360);
        mark->image_xscale = mark->image_yscale = 2;
        mark->image_index = eng::irand(1);
        mark->image_blend = kGrey;
    }
}

void obj_story::step() {
    if (type != 1) return;
    // From the default fields a crack comes on the first step and then every 21 steps. The phase
    // is raised before crack(), so the four cracks see pp 0, 1, 2 and 3, and their marks land
    // lower each time.
    if (pp <= 2) {
        if (atime > 0) {
            atime -= 1;
        } else {
            pp += 1;
            atime = 20;
            crack();
        }
    } else if (pp == 3) {
        // The bars hold shut for the step they reach the end; the caption starts on the next.
        if (atime < kBarsEnd) {
            atime += 20;
        } else {
            pp = 4;
            atime = 0;
        }
    } else if (pp == 4) {
        // Half a unit a step, so the caption's 200 units last 400 steps.
        atime += 0.5;
        if (atime >= kCaptionEnd) {
            pp = 5;
            intro_monologue_start();
        }
    }
}

void obj_story::draw() {
    use_text_font();
    if (pp == 3) {
        eng::draw_set_colour(0);
        eng::draw_rectangle(-30, -30, 750, -30 + atime, false);
        eng::draw_rectangle(-30, 1330 - atime, 750, 1330, false);
    } else if (pp == 4) {
        black();
        // The alpha also moves the text: the main line slides from y 500 to 540 as it appears and
        // back as it fades.
        const double a = story_caption_alpha(atime);
        eng::draw_set_halign(eng::HAlign::centre);
        eng::draw_set_valign(eng::VAlign::middle);
        eng::draw_set_alpha(a);
        eng::draw_set_colour(0xFFFFFF);
        eng::draw_text_ext_transformed(360, 500 + 40 * a, "准备好\n新的挑战即将来临", 80, 2000, 1.5, 1.5, 0);
        eng::draw_set_colour(kGrey);
        eng::draw_text_transformed(360, 480 + 45 * a, "Ready", 0.7, 0.7, 0);
        eng::draw_text_transformed(360, 596 + 45 * a, "New challenges are coming", 0.7, 0.7, 0);
        eng::draw_set_alpha(1);
        eng::draw_set_halign(eng::HAlign::left);
        eng::draw_set_valign(eng::VAlign::top);
    } else if (pp == 5) {
        black();
    }
}

void intro_voice_start() { guide_do(-1); }

void intro_monologue_start() { guide_do(-2); }

}  // namespace game
