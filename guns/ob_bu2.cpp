#include "guns/ob_bu2.h"

#include <cmath>

#include "achievements/badges.h"
#include "achievements/medal.h"
#include "bosses/scaling.h"
#include "bosses/traits.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/sys_all.h"
#include "effects/effects.h"
#include "effects/particle_catalogue.h"
#include "growth/rebirth.h"
#include "guide/guide.h"
#include "enemies/enemy.h"
#include "engine/gfx/draw.h"
#include "core/utility.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/motion.h"
#include "engine/world/world.h"
#include "guns/fire.h"
#include "guns/lord_patterns.h"
#include "player/player.h"
#include "run/system.h"

namespace game {

namespace {

// A field of the opponent by name: the opponent's owners add fields as its rules land,
// and an absent one reads as 0.
double efield(const enemy& e, std::string_view name) { return e.get_field(name).num(); }

double fl(double v) { return eng::rfloor(v); }

}  // namespace

double ob_bu2_base_atk(double mode, double d, double L) {
    double a = 1;
    if (mode == 1) {
        const double t = enemy_data(11);
        if (L > 30) a += 1 + t;
        if (L > 60) a += 1 + t;
        return a + t;
    }
    if (mode == 2) {
        const double t = enemy_data(6);
        if (L > 10) a += 1 + t;
        if (L > 20) a += 1 + t;
        return a + t;
    }
    if (mode == 9) {
        const int di = static_cast<int>(d);
        return (di >= 1 && di <= 5) ? 2.0 * di : 2;
    }
    // Arcade starts its second term above 250, every other mode above 300.
    const double knee = mode == 3 ? 250 : 300;
    const double over = L - knee;
    const int di = static_cast<int>(d);
    if (mode != 3 && di == 5) {
        a += fl(L / 20);
        if (L > 100) a += 5;
        if (L > 200) a += 10;
        if (L > 300) a += 15;
        if (L > 400) a += 20;
        return a + enemy_data(1);
    }
    struct Row { double div1, div2; };
    // Per difficulty: the level divisor and the divisor of the part above the knee.
    static constexpr Row normal[] = {{200, 50}, {200, 20}, {100, 10}, {30, 10}, {20, 10}};
    static constexpr Row arcade[] = {{200, 50}, {200, 20}, {100, 10}, {30, 10}, {10, 10}};
    const Row& r = (mode == 3 ? arcade : normal)[(di >= 1 && di <= 5) ? di - 1 : 0];
    a += fl(L / r.div1);
    if (over > 0) a += fl(over / r.div2);
    return a + enemy_data(1);
}

double ob_bu2_difficulty_speed(double d) {
    if (d == 2) return 0.9;
    if (d == 3) return 1;
    if (d == 4) return 1.1;
    if (d == 5) return 1.2;
    return 0.8;
}

void ob_bu2::create() {
    atk = ob_bu2_base_atk(global.g_mode, get_v2s(9), get_v2s(12));
    if (system* s = eng::first<system>()) atk += s->curse_event_enemy_atk;
    atk -= irand(get_cab(88));
    if (atk < 1) atk = 1;

    // Defaults of a fresh bullet.
    image_xscale = image_yscale = 0.2;
    image_speed = 0;
    bln = irand2(5, 10);
    sy = global.gy;
    tx = x, ty = y;
    lineLx = x, lineLy = y;
    lineshot = eng::GArray{0, x, y, 4};
    bounce_bot = eng::world().room_height();
    sprite_index = s_qq_type(0);
    if (sys_ALL* app = eng::first<sys_ALL>()) bus_ef = app->get_field("bus_ef").num();

    enemy* e = eng::first<enemy>();
    if (e) {
        atk += RBSKILL_do(2, atk);
        if (e->boss > 0) atk *= 2;
        if (efield(*e, "curse") > 0) atk *= 2;
        for (double t : {e->boss, e->boss2}) {
            if (t == 0) break;
            if (t == 1 || t == 11 || t == 19 || t == 21) s_boss_skill(*this, t);
        }
        if (e->big_boss == 71 && e->anima.num(5) < 0)
            atk += fl(atk * 0.25 * std::fabs(e->anima.num(5)));
        atk += fl(efield(*e, "atk_ob") / 2);
    }
    alarms[1] = 1;
    if (e) {
        const double se_atk = efield(*e, "se_skill_atk");
        if (se_atk > 0) atk += fl(atk * se_atk);
        if (efield(*e, "se_skill_fire") > irand(100)) {
            type = 198;
            undestroy = 1;
            hit_time_step = 15;
            rsp = 0;
            sprite_index = s_qq_type(2);
        }
    }
}

void ob_bu2::alarm(int n) {
    if (n == 2) {
        eng::instance_destroy(*this);
        return;
    }
    if (n != 1) return;
    // Arming: the opponent's speed traits and debuffs, the maker's share, then the run's
    // difficulty and slow-downs.
    enemy* e = eng::first<enemy>();
    if (e) {
        for (double t : {e->boss, e->boss2}) {
            if (t == 0) break;
            if (t == 6 || t == 16 || t == 26 || t == 42) s_boss_skill(*this, t);
        }
        atk -= efield(*e, "e_evo_38_count");
        atk -= irand(fl(efield(*e, "ffire") / 500 * efield(*e, "debuff_power_up")));
        atk += fl(atk_add * efield(*e, "atk_base"));
        if (atk < 1) atk = 1;
        if (e->big_boss == 71 && e->anima.num(10) < 0) {
            image_xscale += 0.1 * std::fabs(e->anima.num(10));
            image_yscale += 0.1 * std::fabs(e->anima.num(10));
        }
    }
    awake_boss(0, id());
    pp = 1;
    hit_flag = 1;
    rsp *= ob_bu2_difficulty_speed(get_v2s(9));
    double slow = get_cab(13) * 0.5;
    if (e) slow += efield(*e, "e_evo_28_count") * 0.5 + efield(*e, "ice_p") * 0.5 * efield(*e, "debuff_power_up");
    if (rsp > 0) rsp = std::max(rsp * 100 / (slow + 100), 5.0);
    atk += atk_buff;
}

void ob_bu2::user_event(int n) {
    if (n == 0) eng::instance_destroy(*this);
}

void ob_bu2::step_begin() {
    if (type != 199) return;
    rsp = 0;
    visible = false;
    if (myid == kHeroObject) {
        player* p = eng::first<player>();
        if (!p) {
            eng::instance_destroy(*this);
            return;
        }
        x = p->x, y = p->y + p->digy;
        return;
    }
    eng::Instance* anchor = eng::world().find(myid);
    if (!anchor) {
        eng::instance_destroy(*this);
        return;
    }
    x = anchor->x, y = anchor->y;
}

void ob_bu2::step() {
    // The world scrolls with the climb.
    if (global.gy != sy) {
        y += global.gy - sy;
        sy = global.gy;
    }
    const double ts = highsp == 1 ? 1 : global.GAME_SPEED;
    if (hit_time > 0) hit_time -= ts;
    // stand-in: the flight rules of the special kinds arrive with the enemy bullet flight;
    // every kind flies straight here, a falling fragment under gravity.
    guide_watch_bullet(*this, type);
    if (lord_kind_step(*this, ts)) {
        image_angle = direction + a_fix;
        return;
    }
    if (stype == 1) {
        x += dir * ts;
        y += rsp * ts;
        rsp += 0.5 * ts;
    } else {
        rsp += arsp * ts;
        x += eng::dcos(direction) * rsp * ts;
        y -= eng::dsin(direction) * rsp * ts;
    }
    image_angle = direction + a_fix;
    if (pp == 1 && outscreen_delete_flag == 0) {
        const double W = eng::world().room_width(), H = eng::world().room_height();
        const double m = 64;
        if (x < -m || x > W + m || y < -m - 400 || y > H + m) {
            isOutRoom = 1;
            eng::instance_destroy(*this);
        }
    }
}

void ob_bu2::draw() {
    const int spr = static_cast<int>(sprite_index);
    if (spr < 0) return;
    const double cfg = [] {
        sys_ALL* app = eng::first<sys_ALL>();
        return app && app->has_field("config_alpha") ? app->get_field("config_alpha").num() : 1.0;
    }();
    const double alpha = image_alpha * (cfg > 0 ? cfg : 1);
    if (lineshot.num(0) == 1)
        eng::draw_line_width_colour(lineshot.num(1), lineshot.num(2), x, y, lineshot.num(3),
                                    static_cast<int>(image_blend), static_cast<int>(image_blend));
    if (bus_ef == 1) {
        const double bx = x - eng::dcos(image_angle) * rsp, by = y + eng::dsin(image_angle) * rsp;
        eng::draw_sprite_ext(spr, image_index, bx, by, image_xscale * 1.2, image_yscale * 1.2, image_angle,
                             0x000000, alpha * 0.5);
    }
    eng::draw_sprite_ext(spr, image_index, x, y, image_xscale, image_yscale, image_angle,
                         static_cast<int>(image_blend), alpha);
}

void ob_bu2::destroy() {
    if (lineshot.num(0) == 1) {
        const ParticleHandles& h = parts();
        if (type == 121) q_ppc_line(lineshot.num(1), lineshot.num(2), x, y, h._p_shot_out, 30);
        else q_ppc_line(lineshot.num(1), lineshot.num(2), x, y, h._p_pixel_out_t, 20);
    }
    if (isOutRoom == 1) {
        player* p = eng::first<player>();
        const double F = get_v2s(1);
        if (p && p->evo_9_count < 5 + F / 5) p->evo_9_count += 1;
        if (counter_flag == 1) {
            ac_eneny(0, 4, 0);
            ac_eneny(0, 14, 0);
            ac_eneny(0, 24, 0);
        }
        ac_eneny(0, 10, 0);
        if (ac_flag == 62 && sp_flag != 99) ac_eneny(0, 61, 6, 0);
    } else if (laser == 1 && hit_player == 1) {
        c_ef_hit(x, y, 0.3 + image_xscale / 2, 0xFFFFFF);
    }
    if (kill == 1) {
        // stand-in: the final bomb arrives with the bombs; the finisher only clears its mark.
        if (player* p = eng::first<player>(); p && p->sp_bullet == id()) p->sp_bullet = -1;
        ac_eneny(0, 77, 1);
        ac_eneny(0, 77, 3);
        ac_eneny(0, 77, 6);
    }
}

}  // namespace game
