/*
 * Moves, animates and paints the backdrop pieces of the maps. Both step and draw look up a piece's
 * kind from its sprite, in a table built on first use, and branch on it. step handles travel,
 * timers and respawning; draw shifts the piece by its nearness, lets the kind paint extra layers
 * or change its scale, and usually ends in one shared sprite call. The sp_ fields, atime and
 * ef_time are scratch whose meaning changes with the kind. Several kinds advance atime in draw
 * rather than step, so their pace follows the number of draws.
 */
#include "effects/bbg.h"

#include <cmath>
#include <string>

#include "art/art.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/sys_all.h"
#include "effects/effects.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/still_layer.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/sprite.h"
#include "engine/util/random.h"
#include "engine/world/motion.h"
#include "engine/world/world.h"
#include "objects/ef_ani.h"

namespace game {

namespace {

using eng::kPi;

eng::Rng& looks() { return scenery_rng(); }

// The kinds with a behaviour of their own, told apart by their sprite.
enum class Kind {
    plain, building, shaft, drifter, crosser, statue, float_rock, sky5, fireball, circle10, plant2,
    layer2, glow4, sky4, planet5, rock_field, part1, part1_6, front1, layer1,
};

struct KindCache {
    int size = -1;
    std::vector<Kind> by_sprite;
};

Kind kind_of(int spr) {
    static KindCache cache;
    // The starting size of -1 matches no real count, so the first call builds the table. Later
    // calls rebuild it only when the number of sprites has changed; otherwise a lookup costs one
    // index.
    if (cache.size != eng::sprites().size()) {
        cache.size = eng::sprites().size();
        cache.by_sprite.assign(static_cast<std::size_t>(cache.size), Kind::plain);
        auto mark = [&](const std::string& name, Kind k) {
            const int s = sprite_of(name);
            // A name that resolves outside the table is skipped, so a missing sprite marks nothing
            // and the other entries keep their kinds.
            if (s >= 0 && s < cache.size) cache.by_sprite[static_cast<std::size_t>(s)] = k;
        };
        for (int i = 1; i <= 4; ++i) mark("spr_bbg_" + std::to_string(i), Kind::building);
        mark("bbg_part_1_9", Kind::shaft);
        mark("bbg_part_1_7", Kind::drifter);
        mark("bbg_5_4", Kind::crosser);
        mark("bbg_2_7", Kind::crosser);
        for (int m = 6; m <= 9; ++m) mark("bbg_" + std::to_string(m) + "_5", Kind::statue);
        mark("bbg_4_4", Kind::float_rock);
        mark("bbg_4_5", Kind::float_rock);
        mark("bbg_5_0", Kind::sky5);
        mark("bbs_4_fireball", Kind::fireball);
        mark("spr_back_circle", Kind::circle10);
        mark("bbg_2_9", Kind::plant2);
        mark("bbg_2_4", Kind::layer2);
        mark("bbg_2_8", Kind::layer2);
        mark("bbg_4_2", Kind::glow4);
        mark("bbg_4_8", Kind::sky4);
        mark("bbg_5_3", Kind::planet5);
        for (int i = 6; i <= 9; ++i) mark("bbg_5_" + std::to_string(i), Kind::rock_field);
        for (int i = 1; i <= 5; ++i) mark("bbg_part_1_" + std::to_string(i), Kind::part1);
        mark("bbg_part_1_6", Kind::part1_6);
        mark("bbg_1_2", Kind::front1);
        for (int i = 3; i <= 6; ++i) mark("bbg_1_" + std::to_string(i), Kind::layer1);
    }
    if (spr < 0 || spr >= static_cast<int>(cache.by_sprite.size())) return Kind::plain;
    return cache.by_sprite[static_cast<std::size_t>(spr)];
}

// The rise of a building's solid block above its foot, per building kind 1-4.
double building_rise(int spr) {
    // Names and rises pair by index, so both arrays must keep the same order: "spr_bbg_3" is index
    // 2 and rises 305 before draw applies image_yscale.
    static const char* names[] = {"spr_bbg_1", "spr_bbg_2", "spr_bbg_3", "spr_bbg_4"};
    static const double rise[] = {255, 340, 305, 340};
    for (int i = 0; i < 4; ++i)
        if (spr == sprite_of(names[i])) return rise[i];
    return 0;
}

// The temple colour of a statue's map, from its sprite's name.
int temple_of(int spr) {
    for (int m = 6; m <= 9; ++m)
        if (spr == sprite_of("bbg_" + std::to_string(m) + "_5")) return m;
    // The fallback stays within 6-9 because draw uses the result minus 6 as an array index.
    return 6;
}

}  // namespace

eng::Rng& scenery_rng() {
    // The seed is fixed and the generator is shared by all callers, so the looks depend on the
    // order of draws. One more draw anywhere shifts the scenery values that follow it.
    static eng::Rng rng(0x5CE7E5EEDull);
    return rng;
}

int temple_colour(double map) {
    // The cast drops a fraction, so 7.9 gives the colour of map 7. Map 6 has no case of its own
    // and takes the default, as does any number outside 7-9.
    switch (static_cast<int>(map)) {
        case 7: return eng::make_colour_rgb(255, 95, 90);
        case 8: return eng::make_colour_rgb(21, 205, 81);
        case 9: return eng::make_colour_rgb(51, 167, 247);
        default: return eng::make_colour_rgb(235, 235, 2);
    }
}

void bbg::create() {
    ys = y;
    ccr = cca = 0;
    cc = eng::c_white;
    bg_c = 1;
    image_speed = 0;
    depth = kDepthBackdrop;
    // depth_y is usually not known yet here: step, for one, sets it on a new drifter after
    // instance_create returns. The alarm delays adding it to the depth until the creator has
    // filled it in.
    alarms[1] = 2;
}

void bbg::alarm(int n) {
    // This adds to the depth instead of assigning it, so it must run once per piece. A depth_y of
    // 96 turns 5000 into 5096.
    if (n == 1) depth += depth_y;
}

void bbg::step() {
    const double g = global.GAME_SPEED;
    if (change_color_flag == 1) {
        cca = SC_VS_TO(cca, ccr);
        // Distance darkens the piece: depth_y 20 gives a brightness of 180, depth_y 96 gives 104.
        // The lower bound keeps a depth_y above 200 from producing a negative value.
        cc = eng::make_colour_hsv(cca, 150, std::max(0.0, 200 - depth_y));
        if (sp_arg1 == 1) {
            ef_time -= g;
            if (ef_time <= 0) {
                bg_c = bg_c == 1 ? eng::make_colour_rgb(192, 192, 192) : 1;
                ef_time = 120 + looks().irand(120);
            }
        }
    }
    const int spr = static_cast<int>(sprite_index);
    const double w = std::max(1, eng::sprite_get_width(spr)) * std::fabs(image_xscale);
    switch (kind_of(spr)) {
        case Kind::shaft:
            // In this form sp_time2 runs from 0 to pi, and draw uses its sine as the opacity of
            // the loose beam. Side offset, frame and flip are therefore swapped at the wrap, when
            // the beam is invisible. At a rate of 0.02 and normal speed a cycle takes about 158
            // steps.
            if (sp_type == 1) {
                atime += sp_time1 * g;
                sp_time2 += sp_time1 * g;
                if (sp_time2 > kPi) {
                    sp_time2 = 0;
                    sp_arg1 = looks().irand2(-80, 80);
                    image_index = looks().irand(1);
                    image_yscale = looks().irand(1) == 0 ? -1 : 1;
                    sp_time1 = 0.01 + looks().random(0.02);
                }
            } else if (sp_time1 >= 0) {
                // The other form uses sp_time1 as its remaining life: fade in to 0.2, pulse
                // between 0.2 and 0.5, then fade out once the life is below zero. The pulse has
                // 0.2 as its floor, so it cannot drop back into the fade-in test. Restarting atime
                // at 0 makes the next pulse begin where the fade-in ends.
                if (image_alpha < 0.2) image_alpha += 0.01 * g;
                else {
                    sp_time1 -= g;
                    image_alpha = 0.2 + std::fabs(0.3 * std::sin(atime));
                    sp_arg1 = std::fabs(0.4 * std::sin(3 * atime));
                    atime += 0.03 * g;
                }
            } else {
                image_alpha -= 0.01 * g;
                if (image_alpha <= 0) {
                    image_alpha = 0;
                    x = looks().irand(620);
                    sp_time1 = 200 + looks().irand(420);
                    atime = 0;
                }
            }
            break;
        case Kind::drifter: {
            if (sp_time1 < 0) {
                sp_arg1 += looks().irand2(-15, 15);
                sp_time1 = 120 + looks().irand(180);
            } else {
                sp_time1 -= g;
                atime += 0.02 * g;
            }
            // Turns toward its heading even while frozen.
            double diff = std::remainder(sp_arg1 - direction, 360.0);
            // The remainder gives the shorter signed way round: from 350 to a heading of 10 it is
            // +20, not -340. The clamp then limits the turn to a hundredth of a degree per step.
            direction += std::clamp(diff, -0.01, 0.01);
            image_xscale = 1 + 0.1 * std::sin(atime);
            image_yscale = (sp_type == 1 ? -1 : 1) + 0.1 * std::cos(atime);
            image_angle = direction;
            speed = 0.3 * g;
            if (x < -w || x > 720 + w || y > 1280 + w || y < -200 - w) {
                const bool left = looks().irand(1) == 0;
                // A drifter that leaves the area is replaced rather than moved. The successor
                // enters from either side; coming from the right it faces 180 degrees, and sp_type
                // 1 flips its height so that the rotated sprite stays upright.
                bbg* next = eng::instance_create<bbg>(left ? -100 : 820, 100);
                next->sprite_index = sprite_index;
                next->depth_y = 96;
                next->sp_arg1 = left ? 0 : 180;
                next->direction = next->sp_arg1;
                next->sp_type = left ? 0 : 1;
                next->image_alpha = image_alpha;
                eng::instance_destroy(*this);
            }
            break;
        }
        case Kind::crosser:
            speed = 0.3 * g;
            if (x < -200 || x > 900 || y < -400 || y > 1580) {
                if (looks().irand(1) == 0) {
                    // Both entry points, 900 and -180, lie inside the limits tested above, so the
                    // piece is not sent back again on the next step. The sign of image_xscale
                    // follows the direction while its size is kept.
                    x = 900;
                    direction = 180;
                    image_xscale = std::fabs(image_xscale);
                } else {
                    x = -180;
                    direction = 0;
                    image_xscale = -std::fabs(image_xscale);
                }
                y = looks().irand2(60, 150);
            }
            break;
        case Kind::statue:
            atime += 0.03 * g;
            // The height is rebuilt from ys on each step, so a change to y is lost; a statue is
            // moved through ys or ef_time.
            y = ys - ef_time;
            break;
        case Kind::sky5:
            if (g > 0) {
                // This counts steps rather than scaled time, which keeps the value whole for the
                // parity test. A particle is released on every second running step, whatever the
                // speed, provided both handles exist.
                atime += 1;
                if (sp_type == 1 && static_cast<long long>(atime) % 2 == 0) {
                    const ParticleHandles& p = parts();
                    if (p._p_act >= 0 && p._p_bs_4_bg >= 0)
                        eng::part_particles_create(p._p_act, -50, looks().irand2(-200, 1300), p._p_bs_4_bg, 1);
                }
            }
            break;
        case Kind::fireball:
            // Nearer fireballs fly faster: at normal speed depth_y 40 gives 15 and depth_y 0 gives
            // 25.
            speed = 25 * g * (100 - depth_y) / 100;
            if (x < -200 || x > 900 || y < -400 || y > 1580) {
                eng::instance_destroy(*this);
                // Leaving at once keeps a destroyed fireball from dropping another trail piece.
                return;
            }
            atime += g;
            if (atime > 1) {
                ef_ani* trail = eng::instance_create<ef_ani>(x, y);
                trail->sprite_index = sprite_of("p_fire2");
                trail->image_index = looks().irand(5);
                trail->image_alpha = 2;
                trail->direction = looks().random(360);
                trail->image_xscale = 0.7 * image_xscale;
                trail->depth = depth;
                atime = 0;
            }
            break;
        case Kind::circle10:
            atime += 0.03 * g;
            break;
        default:
            break;
    }
}

void bbg::draw() {
    // Plain pieces move only with the camera, so they can be kept in a still layer; the
    // animated kinds between them are drawn as they come.
    const Kind kind = kind_of(static_cast<int>(sprite_index));
    // sky5 counts as still because its picture uses no clock; its atime in step only times
    // particles.
    const eng::StillDraws still(kind == Kind::plain || kind == Kind::building || kind == Kind::sky5);
    const double g = global.GAME_SPEED;
    // 1. Offsets.
    if (type == 1) {
        const sys_ALL* app = eng::first<sys_ALL>();
        const double tx = app ? app->tilt_x : 0, ty = app ? app->tilt_y : 0;
        view_x = tx * 50;
        // Tilt runs through (ty + 1) / 2, so -1 gives 0, 0 gives -100 and 1 gives -200. Without an
        // app instance the tilt is 0, which leaves the piece at the middle offset.
        view_y = -(ty + 1) / 2 * 200;
    } else {
        const eng::ViewRect v = eng::view_get();
        view_x = v.x;
        view_y = v.y;
    }
    // 2. Nearness.
    const double k = 1 - depth_y / 100;
    double dx, dy;
    if (type == 1) {
        dx = x - 1.25 * k * view_x;
        dy = y - k / 2 * view_y;
    } else {
        // With depth_y 100, k is 0 and the piece gains the whole horizontal view offset, so it
        // stands still on screen. With depth_y 20, 1.25 * 0.8 is 1, the shift vanishes and the
        // piece scrolls with the world. Vertically the shift applies just while view_y is
        // negative.
        const double vx = view_x * (1.25 * k - 1);
        const double vy = view_y < 0 ? view_y * (k / 2 - 1) : 0;
        dx = x - vx;
        dy = y - vy;
    }
    const int spr = static_cast<int>(sprite_index);
    const eng::ViewRect v = eng::view_get();
    // Kinds that paint themselves completely clear this flag. The others add layers beneath, or
    // change dx, dy, scale, angle or opacity, and the shared call at the end picks those changes
    // up.
    bool common = true;
    // 3. The kind's own drawing.
    switch (kind_of(spr)) {
        case Kind::building: {
            const double half = 45 * image_xscale;
            eng::draw_set_colour(static_cast<int>(bg_c));
            eng::draw_set_alpha(1);
            // The solid body goes down first, so the building's sprite from the shared call lies
            // over it. Kind 1 at a vertical scale of 2 reaches 510 above its foot.
            eng::draw_rectangle(dx - half, dy - building_rise(spr) * image_yscale, dx + half, dy, false);
            break;
        }
        case Kind::shaft:
            if (sp_type == 1) {
                common = false;
                const int c = static_cast<int>(cc);
                // The opacities of these two layers add up to 0.5, so one frame gains exactly what
                // the other loses.
                eng::draw_sprite_ext(spr, 0, dx, dy, 1.5, 1.5, image_angle, c, 0.5 * std::sin(atime));
                eng::draw_sprite_ext(spr, 1, dx, dy, 1.5, 1.5, image_angle, c, 0.5 * (1 - std::sin(atime)));
                const double sgn = image_yscale < 0 ? -1 : 1;
                eng::draw_sprite_ext(spr, image_index, dx + sp_arg1, dy, 1.5 + 0.1 * sp_time2,
                                     sgn * (1.5 + 0.1 * sp_time2), image_angle, c,
                                     0.5 * std::fabs(std::sin(sp_time2)));
            } else {
                eng::draw_sprite_ext(spr, 1, dx, dy, image_xscale, image_yscale, image_angle,
                                     static_cast<int>(cc), sp_arg1 * image_alpha);
            }
            break;
        case Kind::statue: {
            const int m = temple_of(spr);
            const int tc = temple_colour(m);
            eng::draw_sprite_ext(spr, 0, dx, dy, image_xscale, image_yscale, image_angle, static_cast<int>(cc), 1);
            if (sp_arg1 != 1) {
                static const int sign_frame[] = {3, 0, 2, 1};
                const double oy = dy - 220 + 5 * std::sin(atime);
                eng::draw_sprite_ext(sprite_of("spr_ball"), 0, dx, oy, 0.4, 0.4, 0, tc, image_alpha);
                // The frames follow the map order 6, 7, 8, 9, so map 7 reads index 1 and shows
                // frame 0.
                const int f = sign_frame[m - 6];
                eng::draw_sprite_ext(sprite_of("spr_element"), f, dx, oy, 0.4, 0.4, 0, eng::c_white, image_alpha);
                eng::draw_sprite_ext(sprite_of("spr_element2"), f, dx, oy, 0.4, 0.4, 0, tc,
                                     image_alpha * std::sin(atime));
            }
            break;
        }
        case Kind::float_rock: {
            atime += 0.02 * g;
            // The point is saved before the bob is added, so the drops below receive the rock's
            // resting place. Only the local dy bobs; y stays put and no drift builds up.
            realx = dx;
            realy = dy;
            dy += 15 * std::sin(atime);
            if (type == 0) {
                sp_time1 -= g;
                if (sp_time1 <= 0) {
                    sp_time1 = 10 + looks().irand(10);
                    obj_ef* drop = c_ef(dx + looks().irand2(-10, 10), dy - 5, depth + 1);
                    drop->direction = 270;
                    drop->spp = 2;
                    drop->ef_flag.set(1, 1);
                    drop->ef_flag.set(4, 1);
                    drop->fv = 0.001;
                    drop->sprite_index = sprite_of("spr_ef_light");
                    drop->image_xscale = drop->image_yscale = 0.1;
                    drop->size = 0.1 + looks().random(0.2);
                    drop->image_blend = eng::make_colour_rgb(255, 95, 90);
                    drop->myid = id();
                    drop->realx = realx;
                    drop->realy = realy;
                    drop->lock_xscale = 1;
                }
            }
            break;
        }
        case Kind::sky5:
            common = false;
            // Both halves are pinned to the view, the second flipped and anchored 1280 lower, so
            // dx, dy and depth_y have no effect on this sky.
            eng::draw_sprite_ext(spr, 0, v.x + 360, v.y, image_xscale, image_yscale, 0, static_cast<int>(cc), 1);
            eng::draw_sprite_ext(spr, 0, v.x + 360, v.y + 1280, image_xscale, -image_yscale, 0,
                                 static_cast<int>(cc), 1);
            break;
        case Kind::fireball:
            eng::draw_sprite_ext(sprite_of("bbs_4_bu"), 0, dx, dy, 1.3 * image_xscale, 1.3 * image_yscale,
                                 image_angle, static_cast<int>(cc), image_alpha);
            break;
        case Kind::circle10:
            // Here atime serves as an angle in degrees, turning the two rings in opposite
            // directions. The faint ring's opacity stays between 0 and 0.1.
            eng::draw_sprite_ext(spr, 1, dx, dy, 2, 2, atime, eng::c_white, 0.3);
            eng::draw_sprite_ext(spr, 0, dx, dy, 2, 2, -atime, eng::c_white, 0.05 + 0.05 * std::sin(atime / 2));
            break;
        case Kind::plant2: {
            atime += 0.03 * g;
            image_xscale = 1 + 0.01 * std::cos(atime);
            image_yscale = 1 + 0.02 * std::sin(atime);
            const double sx = (1 + 0.03 * std::sin(atime)) * image_xscale;
            const double sy = (1 + 0.03 * std::cos(atime)) * image_yscale;
            const double a = 10 * std::sin(atime / 2);
            const int c = static_cast<int>(cc);
            const int f10 = sprite_of("bbg_2_10"), f11 = sprite_of("bbg_2_11");
            const double fy = dy - 10;
            if (sp_type == 1) {
                eng::draw_sprite_ext(f10, 0, dx - 25, fy, sx, sy, a, c, image_alpha);
                eng::draw_sprite_ext(f11, 0, dx + 25, fy, sx, sy, a, c, image_alpha);
            } else if (sp_type == 2) {
                eng::draw_sprite_ext(f11, 0, dx, fy, sx, sy, a, c, image_alpha);
            } else {
                eng::draw_sprite_ext(f10, 0, dx, fy, sx, sy, a, c, image_alpha);
            }
            break;
        }
        case Kind::layer2:
            atime += 0.03 * g;
            // Scale is assigned afresh on each draw, so a value set from outside is lost. sp_type
            // is the lasting size control: 0.3 makes the piece sway around 1.5.
            image_xscale = 1.2 + sp_type + 0.02 * std::cos(atime);
            image_yscale = 1.2 + sp_type + 0.02 * std::sin(atime);
            image_angle = std::sin(atime / 2);
            break;
        case Kind::glow4:
            atime += 0.02 * g;
            image_alpha = std::fabs(std::sin(atime));
            // The full-strength frame goes under the shared call, which repeats the sprite with
            // the pulsing image_alpha, so the piece stays visible when the pulse reaches 0.
            eng::draw_sprite_ext(spr, 0, dx, dy, image_xscale, image_yscale, image_angle, static_cast<int>(cc), 1);
            break;
        case Kind::sky4: {
            // For this kind atime is a sideways offset in pixels. The picture is tiled, so the
            // offset can keep falling without being wrapped.
            atime -= 30 * g;
            const int tile = sprite_of_number(468);
            eng::draw_sprite_tiled_ext(tile, 0, dx + atime, dy, image_xscale, image_yscale, static_cast<int>(cc), 1);
            break;
        }
        case Kind::planet5:
            common = false;
            atime += 0.01 * g;
            eng::draw_sprite_ext(spr, image_index, v.x + x, v.y + y, image_xscale, image_yscale, image_angle,
                                 static_cast<int>(cc), std::clamp(0.7 + 0.4 * std::sin(atime), 0.0, 1.0));
            break;
        case Kind::rock_field:
            if (sp_arg1 == 99) {
                // The bob slows as depth_y nears 50, stops there, and runs backwards for farther
                // rocks.
                atime += 0.0005 * (50 - depth_y) * g;
                dy += 15 * std::sin(atime);
            } else if (sp_arg1 == 98) {
                y -= 0.04 * (100 - depth_y) * g;
                // The test uses the drawn height, but the jump changes y, so it shows from the
                // next draw. Landing 1700 away puts a rising rock near 1400 and, below, a falling
                // one near -120, both clear of the opposite limit.
                if (dy < -300) y += 1700;
            } else if (sp_arg1 == 97) {
                y += 0.1 * (100 - depth_y) * g;
                if (dy > 1580) y -= 1700;
            }
            break;
        case Kind::part1: {
            atime += 0.03 * g;
            // sp_type is the base width and may be negative: -1 mirrors the piece, and the small
            // sway cannot change its sign.
            image_xscale = sp_type + 0.03 * std::cos(atime);
            image_yscale = 1 + 0.04 * std::sin(atime);
            image_angle = 3 * std::sin(1.5 * atime);
            break;
        }
        case Kind::part1_6:
            atime += 0.03 * g;
            image_xscale = sp_type + 0.02 * std::cos(atime);
            image_yscale = 1 + 0.2 * std::sin(atime);
            image_angle = 2 * std::sin(atime);
            break;
        case Kind::front1:
        case Kind::layer1: {
            const double base = kind_of(spr) == Kind::front1 ? 1.2 : 1.12;
            atime += 0.01 * g;
            image_xscale = base + sp_type + 0.02 * std::cos(atime);
            image_yscale = base + sp_type + 0.02 * std::sin(atime);
            break;
        }
        default:
            break;
    }
    // The exit comes after the animation, so a piece that is invisible now still advances its
    // clock and can fade back in.
    if (!common || image_alpha <= 0) return;
    eng::draw_sprite_ext(spr, image_index, dx, dy, image_xscale, image_yscale, image_angle, static_cast<int>(cc),
                         image_alpha);
}

}  // namespace game
