/*
 * Holds the short-lived effects of the duel: screen washes, glows, muzzle fire, droplets and a
 * general sprite effect, with the creators that spawn them. A creator makes the instance, whose
 * create sets defaults, and then overwrites the fields that depend on its arguments. Each step
 * fades or moves the effect, mostly scaled by GAME_SPEED, and destroys it when it is used up.
 * Several creators thin out or refuse effects in a crowd, so some may return null. Full-screen
 * washes are the special case: the first one drawn may draw the ones after it as well.
 */
#include "effects/effects.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/art.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/sound.h"
#include "core/sys_all.h"
#include "core/utility.h"
#include "core/fonts.h"
#include "effects/casings.h"
#include "effects/fx_util.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/shape.h"
#include "engine/world/world.h"
#include "objects/ef_circle.h"

namespace game {

namespace {

// For looks only. Draws through eng::irand count towards the rules' stream, so the two must not be
// swapped.
eng::Rng& looks() { return eng::cosmetic_rng(); }

// The clamp lets effects keep an image_alpha outside 0 to 1 without passing it on to the renderer.
void draw_self(const eng::Instance& i, double alpha) {
    eng::draw_sprite_ext(static_cast<int>(i.sprite_index), i.image_index, i.x, i.y, i.image_xscale, i.image_yscale,
                         i.image_angle, fx::tint(i.image_blend), std::clamp(alpha, 0.0, 1.0));
}

// Distance from a point to an instance's collision box (0 inside); its position without one.
double distance_to_box(const eng::Instance& t, double x, double y) {
    eng::Shape s;
    if (!eng::instance_shape(t, s)) return fx::point_distance(x, y, t.x, t.y);
    // On each axis at most one of the two differences is positive. For a box from 10 to 30, x = 5
    // gives 5, x = 20 gives 0 and x = 34 gives 4.
    const double dx = std::max({s.left - x, 0.0, x - s.right});
    const double dy = std::max({s.top - y, 0.0, y - s.bottom});
    return std::hypot(dx, dy);
}

}  // namespace

// Reads a setting through a member pointer; the fallback covers the time when no sys_ALL instance
// exists.
double app_setting(double sys_ALL::*setting, double fallback) {
    const sys_ALL* app = eng::first<sys_ALL>();
    return app ? app->*setting : fallback;
}

// ---- ef_flash ------------------------------------------------------------------------------

void ef_flash::create() {
    depth = kDepthFlash;
    sprite_index = sprite_of("spr_ef_flash");
    image_speed = 0;
    image_index = looks().irand(1);   // ef_flash_prefetch paints these two ahead
    // The wash is the same every way round, so it is never mirrored: a mirrored picture this
    // large tears into stripes under the software renderer.
    xscale = 2 + looks().random(0.2);
    yscale = 2 + looks().random(0.2);
    flash_ef = app_setting(&sys_ALL::flash_ef, 1);
    flash_h = global.GHV + 100 + eng::view_get().y;
}

void ef_flash::step() {
    // time is the fade in tenths a step, so 1 clears a full wash in 10 steps. true_time set to 1
    // makes it ignore slow motion.
    if (image_alpha > 0) image_alpha -= time / 10 * (true_time == 1 ? 1 : global.GAME_SPEED);
    if (eng::rle(image_alpha, 0)) eng::instance_destroy(*this);
}

// The strength the wash is really drawn with. sp_flag set to 1 bypasses the flash setting;
// otherwise a full wash at flash_ef 0.5 comes out at 0.35. Both the single drawing and the stack
// use it, so they agree on which washes show nothing.
double ef_flash::wash_alpha() const {
    return std::clamp(sp_flag == 1 ? image_alpha : image_alpha * flash_ef * 0.7, 0.0, 1.0);
}

void ef_flash::draw() {
    const double a = wash_alpha();
    if (a <= 0) return;
    if (type == 1) {
        // The mark is a step number, so it runs out by itself on the next step and needs no
        // clearing.
        if (stacked_on_ == eng::world().steps()) return;   // drawn with the first of its stack
        if (draw_stack()) return;
        const fx::DesignView v = fx::design_view();
        eng::draw_sprite_ext(static_cast<int>(sprite_index), image_index, v.x(360), v.y(640), xscale * v.sx,
                             yscale * v.sy, 0, fx::tint(cc), a);
    } else {
        eng::draw_set_colour(fx::tint(cc));
        eng::draw_set_alpha(a);
        eng::draw_rectangle(-100, -500, 820, flash_h, false);
        // Alpha is shared drawing state; left low, it would carry over to whatever is drawn next
        // with it.
        eng::draw_set_alpha(1);
    }
}

namespace {

bool g_stack_washes = true;
// Kept from frame to frame and made anew only when the output size changes; -1 stands for none
// yet.
int g_wash_surface = -1;
// A wash is a smooth gradient: a sixth of the screen's pixels each way holds it, and the
// stretch back over the screen comes out within a level or two of drawing it there.
constexpr int kWashShrink = 6;

}  // namespace

void ef_flash_set_stacking(bool on) { g_stack_washes = on; }

// The picture reaches past every edge of the view: folded into a smaller surface, an edge
// inside the screen would blur.
bool ef_flash::covers_view() const {
    const int spr = static_cast<int>(sprite_index);
    const fx::DesignView v = fx::design_view();
    const double sx = xscale * v.sx, sy = yscale * v.sy;
    // The corner comes from the sprite's origin, which is placed at design point (360, 640). This
    // holds only for positive scales, hence the sign test in the result.
    const double left = v.x(360) - eng::sprite_get_xoffset(spr) * sx, top = v.y(640) - eng::sprite_get_yoffset(spr) * sy;
    const double right = left + eng::sprite_get_width(spr) * sx, bottom = top + eng::sprite_get_height(spr) * sy;
    const eng::ViewRect view = eng::view_get();
    return sx > 0 && sy > 0 && left <= view.x && top <= view.y && right >= view.x + view.w && bottom >= view.y + view.h;
}

// A duel can raise washes faster than they fade, and each is a screen's worth of pixels to
// blend: stacked, they go over each other into a small surface, which goes on the screen
// once, premultiplied, as they would have come out there one by one.
bool ef_flash::draw_stack() {
    // Returning false tells draw to paint this wash on its own. Each such return comes before any
    // other wash is marked, so none of them goes missing.
    if (!g_stack_washes || !covers_view()) return false;
    // The washes drawn right after this one: at its depth, in creation order, until anything
    // else drawn there comes between.
    std::vector<ef_flash*> stack{this};
    bool ended = false;
    eng::with<eng::Instance>([&](eng::Instance& i) {
        // Instances with a lower or equal id come earlier in creation order, so they are not part
        // of what follows this wash. Hidden ones and other depths cannot come between.
        if (ended || i.id() <= id() || i.depth != depth || !i.visible) return;
        ef_flash* f = i.as<ef_flash>();
        if (f && f->wash_alpha() <= 0) return;   // draws nothing
        if (!f || f->type != 1 || !f->covers_view()) {
            // Something else draws here. Washes beyond it must stay on top of it, so the stack
            // ends for good and does not merely skip this one.
            ended = true;
            return;
        }
        stack.push_back(f);
    });
    const eng::Renderer* r = eng::current_renderer();
    // A single wash gains nothing from the detour through a surface.
    if (stack.size() < 2 || !r) return false;
    const eng::Size out = r->output_size();
    // Rounds up so that the surface never falls short of the screen: 1000 px gives 167, not 166.
    // The floor of 1 covers an empty output.
    const int w = std::max(1, (out.w + kWashShrink - 1) / kWashShrink), h = std::max(1, (out.h + kWashShrink - 1) / kWashShrink);
    if (!eng::surface_exists(g_wash_surface) || eng::surface_get_width(g_wash_surface) != w ||
        eng::surface_get_height(g_wash_surface) != h) {
        if (eng::surface_exists(g_wash_surface)) eng::surface_free(g_wash_surface);
        g_wash_surface = eng::surface_create(w, h);
    }
    const eng::ViewRect view = eng::view_get();
    if (!eng::surface_set_target(g_wash_surface)) return false;
    // Starts fully transparent, or last frame's washes would shine through.
    eng::draw_clear_alpha(0, 0);
    // Lets the washes be placed in view units. The surface begins at the view's corner, which is
    // why view.x and view.y are taken off the positions below.
    eng::surface_set_draw_scale(g_wash_surface, w / view.w, h / view.h);
    const fx::DesignView v = fx::design_view();
    for (ef_flash* f : stack) {
        eng::draw_sprite_ext(static_cast<int>(f->sprite_index), f->image_index, v.x(360) - view.x, v.y(640) - view.y,
                             f->xscale * v.sx, f->yscale * v.sy, 0, fx::tint(f->cc), f->wash_alpha());
        // Makes the later washes skip their own draw in this step. This one needs no mark, since
        // draw returns right after.
        if (f != this) f->stacked_on_ = eng::world().steps();
    }
    // The target has to go back to the screen before the surface can be drawn onto it.
    eng::surface_reset_target();
    const eng::BlendMode was = eng::gpu_get_blendmode();
    // The colours in the surface are already multiplied by their alpha. Normal blending would
    // multiply them a second time and darken the edges of the fade.
    eng::gpu_set_blendmode(eng::BlendMode::premultiplied);
    eng::draw_surface_stretched_ext(g_wash_surface, view.x, view.y, view.w, view.h, eng::c_white, 1);
    eng::gpu_set_blendmode(was);
    return true;
}

// ---- ef_glow -------------------------------------------------------------------------------

void ef_glow::create() {
    depth = kDepthGlow;
    sprite_index = sprite_of("spr_glow");
    image_xscale = image_yscale = 0.5;
    image_speed = 0;
    // sy and ny keep the scroll and the height at birth; step rebuilds y from them, so whoever
    // moves a glow has to change ny and not y.
    sy = global.gy;
    ny = y;
}

void ef_glow::step() {
    const double g = global.GAME_SPEED;
    if (image_alpha > 0) {
        // Fade and growth share asp, so a faster glow still ends at the same size. With asp 1 at
        // full speed it lasts four steps from alpha 1.
        image_alpha -= 0.3 * asp * g;
        image_xscale += size * 1.5 * asp * g;
        image_yscale += size * 1.5 * asp * g;
        image_index += img_speed * g;
    }
    if (eng::rle(image_alpha, 0)) {
        eng::instance_destroy(*this);
        return;
    }
    y = fx::scrolled(ny, sy);
}

void ef_glow::draw() {
    // Glows add light rather than cover what is behind them.
    eng::gpu_set_blendmode(eng::BlendMode::add);
    draw_self(*this, image_alpha);
    // Back to normal blending, or everything drawn afterwards would add light too.
    eng::gpu_set_blendmode(eng::BlendMode::normal);
}

// ---- ef_blured -----------------------------------------------------------------------------

void ef_blured::create() {
    depth = kDepthGlow;
    sprite_index = sprite_of("spr_blured_c");
    image_xscale = image_yscale = 0.1;
    image_speed = 0;
    sy = global.gy;
    ny = y;
}

void ef_blured::step() {
    const double g = global.GAME_SPEED;
    // Type 1 runs the effect backwards: it closes in and brightens, and its life ends with its
    // size instead of its alpha.
    if (type == 1) {
        if (image_xscale > 0) {
            image_alpha += spp * g;
            image_xscale -= size * spp * g;
            image_yscale -= size * spp * g;
        }
        if (eng::rle(image_xscale, 0)) {
            eng::instance_destroy(*this);
            return;
        }
        // Sticks to the instance in myid while that exists. Once it is gone, x stays where it was
        // and y returns to the effect's own height at birth.
        if (const eng::Instance* on = eng::find(myid)) {
            x = on->x;
            y = on->y;
        } else {
            y = fx::scrolled(ny, sy);
        }
        return;
    }
    if (image_alpha > 0) {
        image_alpha -= spp * g;
        // Growth does not depend on spp here, so a slower fade also means a larger final size.
        image_xscale += size * g;
        image_yscale += size * g;
    }
    if (eng::rle(image_alpha, 0)) {
        eng::instance_destroy(*this);
        return;
    }
    y = fx::scrolled(ny, sy);
}

void ef_blured::draw() {
    eng::gpu_set_blendmode(eng::BlendMode::add);
    draw_self(*this, image_alpha);
    eng::gpu_set_blendmode(eng::BlendMode::normal);
}

// ---- ef_fire -------------------------------------------------------------------------------

void ef_fire::create() {
    depth = kDepthFire;
    sprite_index = sprite_of("spr_ef_lfire");
    image_xscale = image_yscale = 0.5;
    image_speed = 0;
    image_index = looks().irand(5);
}

void ef_fire::step() {
    // A muzzle fire lasts two steps at full speed and longer in slow motion.
    image_alpha -= 0.5 * global.GAME_SPEED;
    if (eng::rle(image_alpha, 0)) eng::instance_destroy(*this);
}

void ef_fire::draw() {
    eng::gpu_set_blendmode(eng::BlendMode::add);
    draw_self(*this, image_alpha);
    eng::gpu_set_blendmode(eng::BlendMode::normal);
}

// ---- obj_point -----------------------------------------------------------------------------

void obj_point::create() {
    depth = kDepthDroplet;
    sprite_index = sprite_of("spr_circle_small");
    image_speed = 0;
    // Alpha serves as a life timer: 5 to 8 at 0.1 a step gives 50 to 80 steps, of which only the
    // last 10 fade visibly because draw caps it at 1.
    image_alpha = 5 + looks().random(3);
    // In a crowd a new droplet only flickers, so a burst never piles up.
    if (eng::count<obj_point>() > 50) image_alpha = looks().random(1);
    image_xscale = image_yscale = size + looks().random(0.05);
    sy = global.gy;
    ny = y;
    // Negative is upwards: a droplet is thrown up at 10 to 25 px a step and then pulled down by
    // 0.9 a step.
    gsp = -10 - looks().random(15);
    hit_ef = app_setting(&sys_ALL::hit_ef, 1);
}

void obj_point::alarm(int n) {
    // Ends the free fall; from the next step on the droplet homes in on its target.
    if (n == 1) auto_ = 1;
}

void obj_point::step() {
    const double g = global.GAME_SPEED;
    if (rotate == 1) image_angle += g;
    if (image_alpha > 0) image_alpha -= 0.1 * g;
    if (eng::rle(image_alpha, 0)) {
        eng::instance_destroy(*this);
        return;
    }
    if (auto_ == 0) {
        gsp += 0.9 * g;
        // Homing on an instance comes first; without a live one the droplet flies to the fixed
        // point (tx, ty).
        y += gsp * g;
    } else if (eng::Instance* t = tid > 0 ? eng::find(tid) : nullptr) {
        speed = 0;
        // Held at 1 so that the droplet cannot fade out before it arrives. spp at 0 keeps the
        // engine's own motion from adding to the easing below.
        image_alpha = 1;
        spp = 0;
        x = SC_VS_TO(x, t->x);
        y = SC_VS_TO(y, t->y);
        if (distance_to_box(*t, x, y) < 10) {
            // This chance is part of the rules' one stream.
            if (eng::irand(5) == 1) {
                SC_Sound_n(15, 1 + looks().random(0.2));
                c_ef_blured(x, y, 0.02, eng::make_colour_rgb(51, 167, 247));
            }
            eng::instance_destroy(*this);
            return;
        }
    } else {
        const double to = fx::point_direction(x, y, tx, ty);
        if (spp < 15) {
            spp += 0.4;
            const double d = fx::angle_difference(direction, to);
            // The random part lies between -80 and -40, so at full speed it adds 40 to 80 degrees
            // to the correction, always to the same side. The droplet curls in while it gains
            // speed.
            direction = direction - (d + looks().irand(40) - 80) * g;
        } else {
            // At 15 and above it flies straight, which guarantees that it can meet the 20 px
            // circle instead of circling round it.
            direction = to;
        }
        if (fx::point_distance(x, y, tx, ty) < 20) {
            eng::instance_destroy(*this);
            return;
        }
    }
    // speed is rebuilt from spp each step, so slow motion takes hold at once. To change a
    // droplet's pace, set spp; a value put in speed is lost.
    speed = spp * g;
}

void obj_point::draw() {
    // Alpha is capped before hit_ef is applied. Otherwise 5 * 0.5 would still clamp to 1 and the
    // setting would show only near the end of the life.
    eng::draw_sprite_ext(static_cast<int>(sprite_index), 0, x, y, image_xscale, image_yscale, image_angle,
                         fx::tint(image_blend), std::clamp(std::min(image_alpha, 1.0) * hit_ef, 0.0, 1.0));
}

// ---- obj_ef --------------------------------------------------------------------------------

void obj_ef::create() {
    sy = global.gy;
    ny = y;
    image_speed = 0;
}

// ef_flag is a row of switches that can be combined, all paced by fv: 0 grows, 1 shrinks, 2 fades
// in, 3 fades out, 4 and 5 raise and lower the speed, 6 spins, 7 and 8 sway in x and y. For 2 and
// 3 the value only turns them on; for the others it is also a factor.
void obj_ef::step() {
    const double g = global.GAME_SPEED;
    atime += 0.1 * g;
    auto flag = [&](int k) { return ef_flag.num(static_cast<std::size_t>(k)); };
    if (flag(0) > 0) {
        image_xscale += fv * flag(0) * g;
        // Growing forces both axes to the same scale, so a stretched picture loses its stretch.
        image_yscale = image_xscale;
    }
    if (flag(1) > 0) {
        if (image_xscale > 0 && image_yscale > 0) {
            // Each axis shrinks at its own rate. A picture scaled 2 by 1 with locks of 2 and 1
            // keeps its shape and reaches 0 on both axes together.
            image_xscale -= fv * lock_xscale * flag(1) * g;
            image_yscale -= fv * lock_yscale * flag(1) * g;
        }
        if (eng::rle(image_xscale, 0) || eng::rle(image_yscale, 0)) {
            eng::instance_destroy(*this);
            return;
        }
    }
    if (flag(2) > 0 && image_alpha < 1) image_alpha += fv * g;
    if (flag(3) > 0) {
        image_alpha -= fv * g;
        if (eng::rle(image_alpha, 0)) {
            eng::instance_destroy(*this);
            return;
        }
    }
    if (flag(4) > 0) spp += fv * flag(4) * g;
    if (flag(5) > 0) {
        spp -= fv * flag(5) * g;
        if (spp < 0) spp = 0;
    }
    if (flag(6) != 0) image_angle += flag(6) * fv;
    if (flag(7) != 0) x += std::sin(atime) * flag(7) * fv;
    if (flag(8) != 0) y += std::sin(atime) * flag(8) * fv;

    // Once life has dropped below 0, the next step turns the fade-in off and the fade-out on.
    // Setting -10 makes this happen once, and an effect given -10 from the start has no time
    // limit.
    if (life >= 0) {
        life -= g;
    } else if (life > -10) {
        ef_flag.set(2, 0);
        ef_flag.set(3, 1);
        // fv paces the other switches too, so any growth, spin or sway still on changes pace
        // during the fade.
        fv = 0.1;
        life = -10;
    }
    // Gravity needs a positive start value; at 0 the effect does not fall at all.
    if (gsp > 0) {
        gsp += 0.9 * g;
        y += gsp * g;
    }
    speed = spp * g;
}

void obj_ef::draw() {
    const double a = std::clamp(image_alpha, 0.0, 1.0);
    draw_self(*this, a);
    if (!txt.empty()) {
        eng::draw_set_font(fx_font_of(txt_font));
        eng::draw_set_halign(eng::HAlign::centre);
        eng::draw_set_valign(eng::VAlign::middle);
        const int c = fx::tint(image_blend);
        eng::draw_text_transformed_colour(x, y, txt, image_xscale, image_yscale, image_angle, c, c, c, c, a);
        eng::draw_set_halign(eng::HAlign::left);
        eng::draw_set_valign(eng::VAlign::top);
    }
    // Ride on a scenery piece that keeps its unscrolled place in realx / realy.
    if (eng::Instance* on = eng::find(myid)) {
        // Moves by the change since the last draw, so realx and realy must hold the piece's place
        // when myid is set, or the first draw adds the whole coordinate. The picture is already
        // drawn, so the shift shows one draw later.
        const double rx = on->get_field("realx").num(), ry = on->get_field("realy").num();
        x += rx - realx;
        y += ry - realy;
        realx = rx;
        realy = ry;
    }
}

// ---- creators ------------------------------------------------------------------------------

void ef_flash_prefetch() {
    // The frames create picks from.
    for (int f = 0; f <= 1; ++f) eng::sprite_prefetch(sprite_of("spr_ef_flash"), f);
}

ef_flash* c_ef_flash(double colour, double rate) {
    ef_flash* found = nullptr;
    // Plain washes of one colour share an instance: a repeat restarts it at full strength with the
    // new rate instead of piling another on top. Picture washes (type 1) are not reused and can
    // stack.
    eng::with<ef_flash>([&](ef_flash& f) {
        if (!found && f.type == 0 && f.cc == colour) found = &f;
    });
    if (found) {
        found->time = rate;
        found->image_alpha = 1;
        return found;
    }
    ef_flash* f = eng::instance_create<ef_flash>(0, eng::view_get().y);
    f->cc = colour;
    f->time = rate;
    return f;
}

ef_glow* c_ef_hit(double x, double y, double scale, double colour) {
    if (eng::count<ef_glow>() > 50) {
        eng::with<obj_point>([](obj_point& p) { p.image_alpha -= 0.1; });
    }
    ef_glow* g = eng::instance_create<ef_glow>(x, y);
    g->sprite_index = sprite_of("spr_circle");
    g->image_xscale = g->image_yscale = scale;
    g->image_blend = colour;
    g->ny = y;
    // A whole draw: most hits grow by 0 or 1 a step.
    if (scale > 0.2) g->size = eng::irand(scale);
    return g;
}

ef_circle* c_ef_circle(double x, double y, double size, double colour) {
    if (eng::count<ef_circle>() > 100) {
        eng::with<ef_circle>([](ef_circle& c) {
            // Only type 0 is thinned; circles of other types keep their full life in a crowd.
            if (c.type == 0) c.image_alpha -= 0.1;
        });
    }
    ef_circle* c = eng::instance_create<ef_circle>(x, y);
    c->image_blend = colour;
    c->size = size;
    c->ny = y;
    return c;
}

ef_blured* c_ef_blured(double x, double y, double size, double colour) {
    ef_blured* b = eng::instance_create<ef_blured>(x, y);
    b->image_blend = colour;
    b->size = size;
    b->ny = y;
    return b;
}

obj_point* c_ef_blood(double x, double y, double size, double speed, double direction, double colour) {
    if (eng::count<obj_point>() > 100) {
        eng::with<obj_point>([](obj_point& p) { p.image_alpha -= 0.1; });
    }
    obj_point* p = eng::instance_create<obj_point>(x, y);
    p->ny = y;
    p->size = size;
    // Repeats the scaling of create, which ran before the size was known.
    p->image_xscale = p->image_yscale = size + looks().random(0.05);
    // Goes into spp because step overwrites speed from it.
    p->spp = speed;
    p->direction = direction;
    p->image_blend = colour;
    return p;
}

ef_glow* c_ef_glow(double x, double y, double scale, double colour) {
    // In a crowd small glows are dropped and large ones still appear, so callers passing a scale
    // below 0.5 must be ready for null.
    if (eng::count<ef_glow>() > 30 && scale < 0.5) return nullptr;
    ef_glow* g = eng::instance_create<ef_glow>(x, y);
    g->image_xscale = g->image_yscale = scale;
    g->image_blend = colour;
    // Growth is tied to the start scale, so small and large glows swell in proportion.
    g->size = scale;
    g->ny = y;
    return g;
}

ef_fire* c_ef_fire(double x, double y, double scale, double angle) {
    // Null above 50, whatever the scale.
    if (eng::count<ef_fire>() > 50) return nullptr;
    ef_fire* f = eng::instance_create<ef_fire>(x, y);
    f->image_xscale = f->image_yscale = scale;
    f->image_angle = angle;
    return f;
}

o_qq* c_ef_qq(const eng::Instance& caller, double x, double y, double direction, double scale, double sprite) {
    o_qq* q = eng::instance_create<o_qq>(x, y);
    q->direction = direction;
    // Thrown upwards first; o_qq::step then adds 3 a step, so at full speed it turns to fall after
    // about 9 steps.
    q->rvsp = -26;
    q->image_angle = direction + 90;
    q->pp = 1;
    q->xs = 8 + looks().random(10);
    q->sprite_index = sprite;
    // A gun from the right half drifts left and is mirrored, one from the left half drifts right,
    // so both fly in towards the middle.
    if (caller.x > eng::world().room_width() / 2) {
        q->dir = 1;
        q->image_xscale = -scale;
    } else {
        q->dir = 2;
        q->image_xscale = scale;
    }
    q->image_yscale = scale;
    return q;
}

// Gives back a bare effect with only its depth set; the caller adds the sprite, the switches and
// the life.
obj_ef* c_ef(double x, double y, double depth) {
    obj_ef* e = eng::instance_create<obj_ef>(x, y);
    e->depth = depth;
    return e;
}

}  // namespace game
