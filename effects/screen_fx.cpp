/*
 * Screen-level effects: view shake and edge bursts, the settlement photo, hue-shifted sprite
 * copies, frame-rate guards, small puffs, the theatre curtain and the heart cut-in. The free
 * functions act at once or spawn a short-lived object, while the curtain and the heart run as
 * small state machines whose step moves counters that draw only reads. Positions on a 720 by 1280
 * design screen pass through fx::design_view before drawing. The photo is the one delayed result:
 * create_photo only queues it, and end_pic stays -1 until the queued object is drawn.
 */
#include "effects/screen_fx.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/art.h"
#include "core/global.h"
#include "core/sound.h"
#include "core/sys_all.h"
#include "core/utility.h"
#include "effects/effects.h"
#include "effects/fx_util.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/sprite.h"
#include "engine/util/clock.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "objects/ef_ani.h"
#include "objects/o_bu.h"
#include "objects/o_jj.h"
#include "objects/player.h"
#include "objects/system.h"

namespace game {

namespace {

eng::Rng& looks() { return eng::cosmetic_rng(); }

constexpr double kLowFps = 30;

}  // namespace

// ---- shake and edge bursts -------------------------------------------------------------------

void ui_shake(double frames) {
    sys_ALL* app = eng::first<sys_ALL>();
    // A call during a running shake is dropped, so it neither lengthens the alarm nor overwrites
    // the view position saved when the shake began.
    if (!app || app->alarms[1] > 0) return;
    app->alarms[1] = frames;
    const eng::ViewRect v = eng::view_get();
    app->re_view_x = v.x;
    app->re_view_y = v.y - global.dpi_fix_y;
}

void ui_hit_ef(double side) {
    const ParticleHandles& p = parts();
    const fx::DesignView v = fx::design_view();
    struct Edge {
        int type;
        double dmin, dmax, wiggle;
        double sx, sy, angle, yscale;
        int count;
        bool vertical;   // particles along a vertical edge
        double line;     // the edge's design coordinate
    };
    // Sides are 0 right, 1 bottom, 2 left and 3 top, in the order of the table below. The angle
    // ranges send particles inward: the bottom edge fires at 30 to 150 degrees, the top at 210 to
    // 330.
    const int s = static_cast<int>(side);
    if (s < 0 || s > 3) return;
    const Edge edges[4] = {
        {p._p_ui_hit_star, 100, 150, 2, 720, 640, 180, 3.5, 15, true, 720},
        {p._p_ui_hit_star2, 30, 150, 0, 360, 1280, 90, 3.5, 10, false, 1280},
        {p._p_ui_hit_star, 30, 80, -2, 0, 640, 0, 3.5, 15, true, 0},
        {p._p_ui_hit_star2, 210, 330, 0, 360, 0, 270, 2, 10, false, 0},
    };
    // Opposite edges share a particle kind, so the direction has to be set on each call, before
    // anything is emitted.
    const Edge& e = edges[s];
    // The aim stays on the shared kind until the next call changes it.
    eng::part_type_direction(e.type, e.dmin, e.dmax, 0, e.wiggle);

    ef_ani* hit = eng::instance_create<ef_ani>(v.x(e.sx), v.y(e.sy));
    hit->depth = -5001;
    hit->sprite_index = sprite_of("spr_ui_hit");
    hit->image_angle = e.angle;
    hit->image_xscale = 6;
    hit->image_yscale = e.yscale;

    for (int k = 0; k < e.count; ++k) {
        // The burst is spread along the edge: a vertical edge fixes x and draws y from 100 to
        // 1180, a horizontal one fixes y and draws x from 50 to 670.
        const double px = e.vertical ? e.line : looks().irand2(50, 670);
        const double py = e.vertical ? looks().irand2(100, 1180) : e.line;
        q_ppc(p._p_ui, v.x(px), v.y(py), e.type, 1);
    }
}

// ---- photo and hue copies --------------------------------------------------------------------

namespace {

// Our renderer draws a frame straight into the window, and a frame once shown cannot be read
// back: the photo is read while this frame is drawn, once the scene is down and just before
// the run controller lays the HUD (or the result screen that follows a settlement) over it.
// Where the hero stands on the screen is known only then: the camera sets the frame's view in
// the step, after the events that call for the photo.
struct photo_shot : eng::Object<photo_shot> {
    void draw() override {
        // Destroying itself first makes this a single shot; take is static and touches nothing of
        // the instance.
        eng::instance_destroy(*this);
        take();
    }
    static void take() {
        system* s = eng::first<system>();
        eng::Renderer* r = eng::current_renderer();
        const eng::ViewRect view = eng::view_get();
        const double out_w = r ? r->output_size().w : 720, out_h = r ? r->output_size().h : 1280;
        // Output pixels per design pixel, so a 1440 px wide output gives ws = 2. With no renderer
        // the design size stands in and both are 1.
        const double ws = out_w / 720, hs = out_h / 1280;

        double top = 0;
        const eng::Instance* hero = nullptr;
        const eng::Instance* foe = nullptr;
        eng::with([&](eng::Instance& i) {
            if (!hero && i.object_name() == "player") hero = &i;
            if (!foe && i.object_name() == "enemy") foe = &i;
        });
        if (hero) {
            // The lift is how far above the hero the 330 px high photo starts. An opponent lower
            // down needs room below, so 120 leaves 210 under the hero's position; one level or
            // higher needs room above, so 320 leaves 10.
            const double lift = foe ? (foe->y > hero->y ? 120 : 320) : 300;
            // The view may be zoomed: the hero's place below its top, in design px.
            top = (hero->y - view.y) * 1280 / view.h - lift;
        } else {
            top = 500 + eng::gui_get_height() / 2 - 640;
        }
        SDM("photo: output " + eng::num_to_text(out_w) + " x " + eng::num_to_text(out_h) + ", top " +
            eng::num_to_text(top) + ", scale " + eng::num_to_text(ws) + " x " + eng::num_to_text(hs));
        if (!s) return;
        // These scales bring the capture to 600 by 300 whatever the output size: at ws = 2 it is
        // 1320 px wide and pic_sx is 600 / 1320, about 0.45.
        s->pic_sx = 600 / (660 * ws);
        s->pic_sy = 300 / (330 * hs);
        const double w = 660 * ws, h = 330 * hs;
        // The origin is the middle of the picture, so whoever draws it positions its centre.
        s->end_pic = eng::sprite_create_from_screen(static_cast<int>(10 * ws), static_cast<int>(top * hs),
                                                    static_cast<int>(w), static_cast<int>(h), w / 2, h / 2);
    }
};

constexpr double kPhotoDepth = -999.5;   // the run controller draws at -1000

}  // namespace

void create_photo() {
    // Flashes go first so that none whitens the photo, and a shot still waiting is dropped so that
    // only one is taken.
    eng::world().destroy_all<ef_flash>();
    eng::world().destroy_all<photo_shot>();
    if (system* s = eng::first<system>()) {
        // The old photo's sprite is deleted before its number is forgotten, otherwise each new
        // photo would leave one behind. The -1 keeps the dead number from being used until the new
        // shot is drawn.
        if (s->end_pic >= 0 && eng::sprite_exists(static_cast<int>(s->end_pic)))
            eng::sprite_delete(static_cast<int>(s->end_pic));
        s->end_pic = -1;
    }
    eng::instance_create<photo_shot>(0, 0)->depth = kPhotoDepth;
}

// hue is a fraction of a full turn: 0.25 shifts by 90 degrees. Only the first frame is copied, and
// a missing or empty sprite gives -1. Each call registers a new sprite, even for the same input,
// so callers should keep the number and delete the copy when done.
int create_sprite_hue(double sprite, double hue) {
    const int spr = static_cast<int>(sprite);
    const eng::Sprite* src = eng::sprites().get(spr);
    if (!src || src->frames.empty()) return -1;
    eng::SpriteInfo info = src->info;
    static int copies = 0;
    // The running number keeps the names of several copies of one sprite apart.
    info.name = src->info.name + "~hue" + std::to_string(++copies);
    info.frames = 1;
    return eng::sprites().add(info, {eng::image_hue_shift(src->frames[0], hue * 360)});
}

// ---- frame-rate guards -----------------------------------------------------------------------

double keep_fps_clear_bu() {
    const double f = eng::fps();
    if (f >= kLowFps) return 0;
    // The slower the game, the fewer bullets are tolerated: at 15 fps the answer turns to 1 above
    // 150 bullets, at 25 fps above 200.
    const double limit = f < 5 ? 60 : f < 10 ? 100 : f < 20 ? 150 : 200;
    return eng::count<o_bu>() > limit ? 1 : 0;
}

// Thins out a requested number of o_jj, but only once more than 200 exist. At 25 fps a request for
// 10 is redrawn once from 0 to 10; at 8 fps it is redrawn three times, for example 10, 7, 4, 2. It
// never grows.
double keep_fps_clear_ojj(double count) {
    if (eng::count<o_jj>() <= 200) return count;
    const double f = eng::fps();
    if (f < 5) return 0;
    // Each lower band draws again from what the last draw left.
    if (f < kLowFps) count = looks().irand(count);
    if (f < 20) count = looks().irand(count);
    if (f < 10) count = looks().irand(count);
    return count;
}

// ---- puffs -----------------------------------------------------------------------------------

void akss_ef(const player& hero, double slot) {
    const int k = static_cast<int>(slot);
    if (k < 0 || k > 3) return;
    // Even slots use the hero's first position and odd ones the second. Slots 0 and 1 give 5
    // particles and raise the matching flag in sys_ALL; slots 2 and 3 give 25 and raise none.
    const bool first = k == 0 || k == 2;
    const double dx = first ? hero.aksx : hero.aksx2;
    const double dy = first ? hero.aksy : hero.aksy2;
    const fx::DesignView v = fx::design_view();
    const ParticleHandles& p = parts();
    q_ppc(p._p_ui, v.x(dx), v.y(dy), p._p_aks1, k < 2 ? 5 : 25);
    if (sys_ALL* app = eng::first<sys_ALL>()) {
        if (k == 0) app->aks_cdef = 1;
        if (k == 1) app->aks_cdef2 = 1;
    }
}

void step_ef(const eng::Instance& self, double count) {
    const ParticleHandles& p = parts();
    const int map = static_cast<int>(std::floor(global.GAME_MAP));
    const int kinds[4] = {p._p_step_1, p._p_step_2, p._p_step_3, p._p_step_4};
    // Maps 1 to 4 have their own dust, hence map - 1 as index. Map 5 draws a ring and ignores
    // count; the others use the kind create_bg tints with the scene hue.
    if (map >= 1 && map <= 4) q_ppc(p._p_OBJ, self.x, self.y, kinds[map - 1], count);
    else if (map == 5) c_ef_circle(self.x, self.y, 0.2, eng::c_white);
    else q_ppc(p._p_OBJ, self.x, self.y, p._p_bl_t, count);
    snd_play(map, SndGroup::step);
}

void ef_exjump(const eng::Instance& self) {
    const ParticleHandles& p = parts();
    q_ppc(p._p_OBJ, self.x, self.y, p._p_bl_t, 3 + looks().irand(1));
    c_ef_blured(self.x, self.y - 20, 0.05, eng::c_white);
}

void ef_cancel(double x, double y) {
    SC_Sound_n(5, 1.3);
    // A small white puff rising above everything, where a tap was refused.
    const ParticleHandles& p = parts();
    // x and y go in as given, without the design-view conversion akss_ef applies.
    q_ppc(p._p_ui, x, y, p._p_smoke, 6, eng::c_white);
}

void c_ef_weak(const eng::Instance& lord, double offset, double growth) {
    ef_ani* ring = eng::instance_create<ef_ani>(lord.x, lord.y + offset);
    ring->depth = lord.depth - 1;
    ring->myid = lord.id();
    ring->fix_y = offset;
    ring->sprite_index = sprite_of("spr_r_lock");
    // The ring starts with no size and no opacity; growth is handed to ef_ani through size.
    ring->image_xscale = ring->image_yscale = 0;
    ring->image_alpha = 0;
    ring->size = growth;
    ring->image_blend = eng::make_colour_rgb(255, 95, 90);
}

void off_ef_weak() {
    const int lock = sprite_of("spr_r_lock");
    eng::with<ef_ani>([&](ef_ani& a) {
        // Rings are recognised by their sprite alone, so this reaches those of every lord, as well
        // as any other ef_ani showing that picture.
        if (a.sprite_index == lock) a.pp = 2;
    });
}

// ---- the theatre curtain ---------------------------------------------------------------------

void ef_down_change::create() {
    depth = -4001;
    cc = eng::merge_colour(eng::make_colour_rgb(255, 27, 125), eng::make_colour_rgb(64, 64, 64), 0.5);
}

// back_x is the height of the curtain's lower edge. Phase 1 lowers it 100 per step to 1280 or
// beyond, and the following step shakes the view and bursts the bottom edge. Phase 2 lowers it on
// past the screen until 5120, then removes the object.
void ef_down_change::step() {
    if (phase == 1) {
        if (back_x < 1280) {
            back_x += 100;
        } else {
            ui_shake(10);
            ui_hit_ef(1);
            phase = 2;
        }
        return;
    }
    if (back_x < 5120) back_x += 100;
    else eng::instance_destroy(*this);
}

void ef_down_change::draw() {
    // Hiding the curtain stops only the drawing; step still moves it, shakes and ends it.
    if (show_back != 1) return;
    const fx::DesignView v = fx::design_view();
    const double w = eng::world().room_width();
    eng::draw_set_colour(static_cast<int>(cc));
    eng::draw_rectangle(-20, v.y(back_x) - 1500, w + 20, v.y(back_x), false);
}

// ---- the heart cut-in ------------------------------------------------------------------------

void ef_heart::create() {
    depth = -998;
    image_xscale = image_yscale = 0.2;
    sprite_index = sprite_of("spr_ef_heart");
    SC_Sound_n(201, 1.1);
}

void ef_heart::step() {
    if (global.GAME_SPEED == 0) return;
    // Each step covers 5% of the distance left to the centre, so the approach slows down and never
    // quite arrives; hence the 10 px threshold below.
    x += (360 - x) * 0.05;
    y += (640 - y) * 0.05;
    if (pp == 0) {
        if (image_xscale < 3) {
            image_xscale += 0.1;
            image_yscale += 0.1;
        }
        // Distance alone ends this phase. From 400 px away it takes 72 steps, well beyond the 28
        // that growing from 0.2 to 3 needs, but a heart starting near the centre would stop
        // growing early.
        if (fx::point_distance(x, y, 360, 640) < 10) pp = 1;
    } else if (pp == 1) {
        atime += 1;
        if (atime3 < 1) atime3 += 0.1;
        if (atime > 20) {
            pp = 2;
            // atime changes its role here, from a step counter to the 0 to 1 progress of the two
            // halves, so it must restart at 0.
            atime = 0;
            ef_flash* f = c_ef_flash(eng::c_white, 0.3);
            f->depth = -1001;
            f->type = 0;
            f->true_time = 1;
            SC_Sound_n(202, 1.1);
        }
    } else {
        if (atime3 > 0) atime3 -= 0.05;
        if (pp == 2) atime2 += 0.3;
        // Eases towards 1 by a fifth of the rest: 0.2, 0.36, 0.488 and so on, passing 0.95 on the
        // 14th step. The fade then begins in that same step.
        atime += (1 - atime) / 5;
        if (pp == 2 && atime > 0.95) pp = 3;
        if (pp == 3) {
            image_alpha -= 0.1;
            // Repeated subtraction of 0.1 does not land exactly on 0 in binary doubles, so the end
            // is tested with eng::rle.
            if (eng::rle(image_alpha, 0)) eng::instance_destroy(*this);
        }
    }
}

void ef_heart::draw() {
    const fx::DesignView v = fx::design_view();
    const int spr = static_cast<int>(sprite_index);
    const double a = std::clamp(image_alpha, 0.0, 1.0);
    const int c = fx::tint(cc);
    eng::draw_sprite_ext(sprite_of("spr_blackbg"), 0, v.x(720), v.y(0), 720 * v.sx, 14 * v.sy, 180,
                         eng::c_white, a * 0.8);
    const double hx = v.x(x), hy = v.y(y), xs = image_xscale * v.sx, ys = image_yscale * v.sy;
    if (pp == 0) {
        eng::draw_sprite_ext(spr, 0, hx, hy, xs, ys, 0, c, a);
    } else if (pp == 1) {
        // One jitter is drawn for both calls, so the white overlay stays exactly on the shaking
        // heart.
        const double jx = looks().random_range(-5, 5), jy = looks().random_range(-5, 5);
        eng::draw_sprite_ext(spr, 0, hx + jx, hy + jy, xs, ys, 0, c, a);
        eng::draw_sprite_ext(spr, 0, hx + jx, hy + jy, xs, ys, 0, eng::c_white, std::clamp(atime3, 0.0, 1.0) * a);
    } else {
        // The white copies swell as they fade: atime3 at 0.5 gives half opacity and 1.5 more
        // scale.
        const double grow = (1 - atime3) * 3;
        const double up = atime * 110 * v.sy;
        eng::draw_sprite_ext(spr, 1, hx, hy - up, xs, ys, 0, c, a);
        eng::draw_sprite_ext(spr, 1, hx, hy - up, xs + grow, ys + grow, 0, eng::c_white, atime3 * a);
        // The lower half is the same frame mirrored by a negative x scale, moving down as far as
        // the other moves up, at most 110 design px.
        eng::draw_sprite_ext(spr, 1, hx, hy + up, -xs, ys, 0, c, a);
        eng::draw_sprite_ext(spr, 1, hx, hy + up, -(xs + grow), ys + grow, 0, eng::c_white, atime3 * a);
        if (atime2 < 5)
            eng::draw_sprite_ext(sprite_of("spr_ef_splash"), atime2, hx, hy, v.sx, v.sy, 90, eng::c_white, a);
    }
}

}  // namespace game
