/*
 * Draws the layers in front of and behind the hero and a tinted background veil, and runs a storm.
 * pre_draw and back_draw walk the player instances and hand each to hero_front() or hero_back().
 * Those two also advance the player's fade values, areaalpha and avoidtt, so these move once per
 * drawn frame and not in a step. sys_hide_scene strikes lightning on a timer and swaps the sky at
 * its first strike.
 */
#include "effects/overlays.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/art.h"
#include "core/global.h"
#include "core/save_store.h"
#include "core/sound.h"
#include "core/sys_all.h"
#include "effects/bbg.h"
#include "effects/effects.h"
#include "effects/theme.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/motion.h"
#include "engine/world/world.h"
#include "equipment/floor_shop.h"
#include "equipment/sys_event.h"
#include "growth/evolution.h"
#include "objects/enemy.h"
#include "objects/player.h"
#include "player/jump.h"

namespace game {

namespace {

using eng::kPi;
constexpr int kGold = eng::make_colour_rgb(232, 200, 104);   // palette colour 4
constexpr int kRed = eng::make_colour_rgb(255, 95, 90);      // palette colour 5
constexpr int kBlue = eng::make_colour_rgb(51, 167, 247);

double lx(double r, double deg) { return r * std::cos(deg * kPi / 180); }
// Negated because y grows downward: a radius of 100 at 90 degrees gives -100, which is up.
double ly(double r, double deg) { return -r * std::sin(deg * kPi / 180); }

void text_at(double x, double y, const std::string& s, double scale, int colour, double alpha) {
    eng::draw_set_colour(colour);
    eng::draw_set_alpha(alpha);
    eng::draw_text_transformed(x, y, s, scale, scale, 0);
}

std::string pct(double v) { return eng::num_to_text(v) + "%"; }

void evolved_counter(const player& p) {
    const double gun = global.g_gunid;
    // Leaves before any drawing state is touched. Past this point the shared alpha, colour and
    // alignment are changed and have to be put back at the end, so a case must break and not
    // return.
    if (get_gunevo(gun) <= 0) return;
    const double a = p.image_alpha, cy = p.y + p.digy, x = p.x;
    eng::draw_set_halign(eng::HAlign::centre);
    eng::draw_set_valign(eng::VAlign::middle);
    switch (static_cast<int>(gun)) {
        case 7: text_at(x, cy + 55, pct(p.evo_7_count * 30), 0.2, eng::c_white, a); break;
        case 9: {
            const double n = p.evo_9_count, s = 0.6 + n * 0.002;
            const int hit = sprite_of("spr_ef_hit4");
            // Up to 50 the icon pulses blue while a red copy gains alpha in proportion, half of a
            // at 25. Past 50 only the red one is left, its scale swinging by 0.1 either way.
            if (n > 50) {
                const double k = s + std::sin(p.atime * 20) * 0.1;
                eng::draw_sprite_ext(hit, 0, x, cy + 65, k, k, 0, kRed, a);
            } else {
                eng::draw_sprite_ext(hit, 0, x, cy + 65, s, s, 0, kBlue, a * std::fabs(std::sin(p.atime)));
                eng::draw_sprite_ext(hit, 0, x, cy + 65, s, s, 0, kRed, a * n / 50);
            }
            text_at(x, cy + 65, pct(n), 0.15 + n * 0.0015, eng::c_white, a);
            break;
        }
        case 20: text_at(x, cy + 55, pct(p.evo_20_count * 30), 0.2, kRed, a); break;
        case 21:
            if (p.evo_21_count > 0) {
                eng::draw_sprite_ext(sprite_of("spr_p_ice"), 0, x - 20, cy + 65, 2, 2, 0, eng::c_white, a);
                text_at(x + 20, cy + 65, pct(p.evo_21_count), 0.2, eng::c_white, a);
            }
            break;
        case 23:
            if (p.evo_23_count > 0) {
                eng::draw_sprite_ext(sprite_of("spr_ef_blackhole"), 0, x - 20, cy + 65, 0.2, 0.2, p.atime * 30,
                                     eng::c_white, a);
                text_at(x + 20, cy + 65, eng::num_to_text(p.evo_23_count), 0.3, eng::c_white, a);
            }
            break;
        case 48:
            eng::draw_sprite_ext(sprite_of("full_heart"), 0, x, cy + 70, 0.5, 0.5, 0,
                                 eng::make_colour_rgb(233, 106, 149), a);
            text_at(x, cy + 65, eng::num_to_text(p.evo_48_count), 0.2, eng::c_white, a);
            break;
        case 56:
            if (p.evo_56_count > 0) {
                eng::draw_sprite_ext(sprite_of("spr_ef_blackhole"), 0, x, cy + 70, 0.1, 0.1, p.atime * 30,
                                     eng::c_white, a);
                // A second count of 0 gives an empty bar instead of a division by zero. The clamp
                // keeps the bar within its frame: 3 of 12 fills 25 percent, 15 of 12 fills 100.
                const double full = p.evo_56_count2 > 0 ? std::clamp(p.evo_56_count / p.evo_56_count2, 0.0, 1.0) : 0;
                eng::draw_set_alpha(a);
                eng::draw_healthbar(x - 50, cy + 55, x + 50, cy + 73, full * 100, eng::make_colour_rgb(64, 64, 64),
                                    eng::make_colour_rgb(233, 106, 149), eng::make_colour_rgb(146, 2, 255),
                                    eng::BarDir::left_to_right, true, true);
                text_at(x, cy + 62, eng::num_to_text(p.evo_56_count) + "/" + eng::num_to_text(p.evo_56_count2), 0.2,
                        eng::c_white, a);
            }
            break;
        default: break;
    }
    eng::draw_set_alpha(1);
    eng::draw_set_colour(eng::c_white);
    eng::draw_set_halign(eng::HAlign::left);
    eng::draw_set_valign(eng::VAlign::top);
}

void hero_front(player& p) {
    if (p.die >= 1 || p.pp != 1) return;
    const double r = p.r_gunlen, cx = p.x, cy = p.y + p.digy;
    // 1. Fan strength.
    if (p.lock.num(0) == 1 || p.jump > 0) p.areashow = 1;
    // areashow works as a hide flag: 0 lets the fan fade in by 0.1 per drawn frame, and 1, forced
    // above by a lock or a jump, fades it out. Nothing here sets it back to 0.
    if (p.areashow == 0) {
        if (eng::rlt(p.areaalpha, 1)) p.areaalpha += 0.1;
    } else if (eng::rgt(p.areaalpha, 0)) {
        p.areaalpha -= 0.1;
    }
    if (p.boss_time == 1) p.areaalpha = 0;
    // 2. The fan, from the horizontal on the enemy's side to the aim, brightest along the aim.
    if (eng::rgt(p.areaalpha, 0)) {
        eng::draw_primitive_begin(eng::PrimKind::triangle_fan);
        eng::draw_vertex_colour(cx, cy, eng::c_white, 0);
        const bool left = p.x < 720 / 2.0;
        for (int k = 0; k <= 10; ++k) {
            const int i = left ? k : 10 - k;
            // On the right half the fan starts at -180, which points left, and ends at shotangle -
            // 360, the same direction as the aim. For an aim of 120, i = 5 gives -210, which
            // equals 150, halfway between 180 and 120. Running i backwards there makes the
            // vertices turn the same way on both sides.
            const double ang = left ? p.shotangle * i / 10 : (p.shotangle - 180) * i / 10 - 180;
            eng::draw_vertex_colour(cx + lx(r, ang), cy + ly(r, ang), eng::c_white,
                                    (0.05 + i / 10.0 * 0.3) * p.areaalpha);
        }
        eng::draw_primitive_end();
    }
    // 3. The aim line.
    if (p.lock.num(0) == 1) {
        const double tx = p.lock.num(1), ty = p.lock.num(2);
        eng::draw_line_width_colour(p.draw_xx, p.draw_yy, tx, ty, 2, kGold, kRed);
        const double s = 1 + 0.1 * p.draw_hy;
        eng::draw_sprite_ext(sprite_of("spr_r_lock"), 0, tx, ty, s, s, p.atime * 20, eng::c_white, 0.8);
    } else {
        const double a = p.shotangle, t = s_supertime_len(p);
        eng::draw_set_alpha(1);
        eng::draw_line_width_colour(p.draw_xx, p.draw_yy, cx + lx(r, a), cy + ly(r, a), 3, eng::c_white, eng::c_white);
        // Drawn after the white line from the same start, so the red stretch of length t covers
        // its near part.
        eng::draw_line_width_colour(p.draw_xx, p.draw_yy, cx + lx(t, a), cy + ly(t, a), 3, kRed, kRed);
    }
    // 4. An evolved gun's counter.
    evolved_counter(p);
}

void veil(double alpha, double height) {
    if (alpha <= 0) return;
    // The callers pass an instance's alpha unchecked, so it is capped at 1 here.
    eng::draw_sprite_ext(sprite_of("spr_blackbg"), 0, 760, -200, 800, height, 180, eng::c_white,
                         std::min(alpha, 1.0));
}

void hero_back(player& p) {
    const double cx = p.x, cy = p.y + p.digy;
    if (p.supertime > 0) {
        // The glow shrinks with the time left: 240 gives a scale of 15, and 120 gives 7.5.
        const double s = p.supertime / 240 * 15;
        eng::draw_sprite_ext(sprite_of("spr_glow"), 0, cx, cy, s, s, 0, static_cast<int>(p.cc), 0.5);
    }
    // avoidtt climbs by 1 per drawn frame up to 30 and falls by 3, so the disc builds up in 30
    // frames and is gone in 10. When pp is neither 1 nor 2 it holds its value.
    auto fall = [&] {
        p.avoidtt -= 3;
        if (p.avoidtt <= 0) p.avoidtt = 0;
    };
    if (p.pp == 2) {
        // GAME_SPEED is a floating-point value, so it is matched to 0.1 within a tolerance and not
        // with ==.
        if (p.avoidtime == 0 && std::fabs(global.GAME_SPEED - 0.1) < 1e-9) {
            if (p.avoidtt < 30) p.avoidtt += 1;
        } else {
            fall();
        }
    } else if (p.pp == 1) {
        fall();
    }
    if (p.avoidtt > 0) {
        const double s = p.avoidtt * 0.3;
        eng::draw_sprite_ext(sprite_of("spr_projectile"), 0, cx, cy, s, s, 0, eng::c_white, 0.2);
    }
}

}  // namespace

// ---- pre_draw / back_draw ----------------------------------------------------------------------

void pre_draw::create() { depth = kDepthPreDraw; }

void pre_draw::draw() {
    eng::with<player>([](player& p) { hero_front(p); });
    eng::draw_set_alpha(1);
}

void back_draw::create() { depth = kDepthBackDraw; }

void back_draw::draw() {
    // The veils go first so that the hero's glow and disc are painted over them.
    eng::with<sys_choose>([](sys_choose& s) { veil(s.image_alpha, 21); });
    eng::with<sys_event>([](sys_event& e) { veil(e.image_alpha, 19); });
    eng::with<player>([](player& p) { hero_back(p); });
}

// ---- the background veil -----------------------------------------------------------------------

void obj_back_mask::create() {
    depth = kDepthBackMask;
    image_alpha = SC_INI_R("game_db", "back_mask", 0);
    recolour();
}

// Each colour is derived from the one before, so the order matters; draw() uses only main_ccr2.
// The theme is read just here, so a theme change shows only after another call.
void obj_back_mask::recolour() {
    const sys_ALL* app = eng::first<sys_ALL>();
    main_cc = app ? app->main_cc : 0;
    main_ccr = get_main_ccr(main_cc);
    main_ccr2 = theme_shade(main_ccr, 0x000001, 0.6);
}

void obj_back_mask::draw() {
    if (image_alpha <= 0) return;
    eng::draw_sprite_ext(sprite_of("spr_wb"), 0, -50, -450, 80, 235, 0, static_cast<int>(main_ccr2),
                         0.99 * image_alpha);
}

// ---- the storm ----------------------------------------------------------------------------------

void sys_hide_scene::step() {
    // While the first enemy is a big boss the wait is cancelled, so a storm of type 8 strikes on
    // every step and soon passes the limit on pp that ends it.
    if (const enemy* e = eng::first<enemy>(); e && e->big_boss > 0) time = 0;
    if (time > 0) {
        time -= global.GAME_SPEED;
        return;
    }
    if (type != 8) return;
    if (ef_flash* f = c_ef_flash(eng::c_white, 0.1)) {
        f->type = 0;
        f->sp_flag = 1;
    }
    SC_Sound_n(scenery_rng().irand(1) == 0 ? 197 : 198, 0.9 + scenery_rng().random(0.2));
    time = scenery_rng().irand2(130, 230);
    pp += 1;
    if (pp == 1) {
        // The old skies have to go before the new one is created, or it would be destroyed with
        // them.
        eng::world().destroy_all<bbg>();
        bbg* sky = eng::instance_create<bbg>(0, 0);
        sky->sprite_index = sprite_of("bbg_4_8");
        sky->image_alpha = 0;
        sky->depth_y = 100;
        sky->image_xscale = 3;
        sky->image_yscale = 4;
        sky->cc = eng::make_colour_rgb(122, 64, 114);
    }
    // Counting from a pp of 0, the eighth strike is the last.
    if (pp > 7) eng::instance_destroy(*this);
}

void create_run_overlays() {
    // One set is enough: a second pre_draw or back_draw would run the hero's fades twice per frame
    // and double their pace.
    eng::instance_create<back_draw>(0, 0);
    eng::instance_create<pre_draw>(0, 0);
    eng::instance_create<obj_back_mask>(0, 0);
}

}  // namespace game
