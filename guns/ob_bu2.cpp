/*
 * Carries an enemy bullet through its life: damage is worked out at creation, alarm 1 arms it,
 * each step flies it, and destruction settles the effects and counters. The maker fills in fields
 * such as atk_add between creation and arming, so damage and speed are final only after the alarm.
 * Each step updates the link to another bullet, then offers the bullet to the lord, look-alike and
 * devil rules, and only if none stops the step do bouncing, homing, motion and scroll follow.
 * Leaving the room sets isOutRoom, which destroy reads.
 */
#include "objects/ob_bu2.h"

#include <cmath>

#include "achievements/badges.h"
#include "achievements/medal.h"
#include "art/art.h"
#include "bosses/scaling.h"
#include "core/boss_traits.h"
#include "core/global.h"
#include "core/markup.h"
#include "core/run_values.h"
#include "core/sys_all.h"
#include "core/utility.h"
#include "effects/effects.h"
#include "effects/fx_util.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/motion.h"
#include "engine/world/world.h"
#include "growth/rebirth.h"
#include "guide/guide.h"
#include "guns/bombs.h"
#include "guns/fire.h"
#include "guns/lord_fire.h"
#include "guns/ob_bu2_kinds.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/player.h"
#include "objects/system.h"

namespace game {

namespace {

double fl(double v) { return eng::rfloor(v); }

// True when (px, py) lies within `r` of the segment from (x1, y1) to (x2, y2).
bool segment_near(double x1, double y1, double x2, double y2, double px, double py, double r) {
    // The clamp keeps the nearest point on the segment: for (0, 0) to (100, 0), a point at (110,
    // 0) is 10 away, not 0. A segment of no length counts as its start point.
    const double dx = x2 - x1, dy = y2 - y1, len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((px - x1) * dx + (py - y1) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (x1 + t * dx), py - (y1 + t * dy)) <= r;
}

}  // namespace

// Modes 1 and 2 climb in two level steps: in mode 1 with t = 3, level 45 gives 1 + 4 + 3 = 8 and
// level 61 gives 12. Mode 9 ignores the level and gives twice the difficulty, or 2 when that is
// outside 1 to 5.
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
    // The level bonuses add up: level 250 gives 1 + 12 + 5 + 10 = 28 before the enemy data.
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
    // Each term is floored on its own. Level 400 at difficulty 3 gives 1 + 4 + 10 = 15 in a normal
    // mode and 1 + 4 + 15 = 20 in arcade, before the enemy data. A difficulty outside 1 to 5 uses
    // the first row.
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

// Builds an unseen bullet that rides on its target: type 199 makes step_begin move it there each
// step, and remove it once the target is gone. atk_add enters the damage at arming, so setting it
// after creation is in time.
ob_bu2* q_phit(double target, double atk_add, double must_hit) {
    // Made where its target stands, so its first step is already there.
    double x = 0, y = 0;
    if (target == kHeroObject) {
        if (const player* p = eng::first<player>()) {
            x = p->x;
            y = p->y + p->digy;
        }
    } else if (const eng::Instance* j = eng::find(target)) {
        x = j->x;
        y = j->y;
    }
    ob_bu2* b = eng::instance_create<ob_bu2>(x, y);
    b->visible = false;
    b->sp_cc_flag = 3;
    b->type = 199;
    b->myid = target;
    b->atk_add = atk_add;
    b->must_hit = must_hit;
    return b;
}

// The order of the damage terms matters. The curse and the medal's random cut come first, held to
// at least 1, then the boss and curse doublings: 5 becomes 20 against a cursed boss when the skill
// adds nothing. Flat and percentage bonuses follow, so they are not doubled.
void ob_bu2::create() {
    atk = ob_bu2_base_atk(global.g_mode, get_v2s(v2s_difficulty), get_v2s(v2s_stage_base));
    if (system* s = eng::first<system>()) atk += s->curse_event_enemy_atk;
    atk -= irand(get_cab(88));
    if (atk < 1) atk = 1;

    // Defaults of a fresh bullet.
    image_xscale = image_yscale = 0.2;
    image_speed = 0;
    bln = irand2(5, 10);
    // Scroll height already accounted for; step moves the bullet by what is added after this.
    sy = global.gy;
    tx = x, ty = y;
    lineLx = x, lineLy = y;
    // Slot 0 set to 1 turns the tracer on, slots 1 and 2 are its start point, slot 3 its width.
    lineshot = eng::GArray{0, x, y, 4};
    bounce_bot = eng::world().room_height();
    sprite_index = s_qq_type(0);
    if (sys_ALL* app = eng::first<sys_ALL>()) bus_ef = app->bus_ef;

    enemy* e = eng::first<enemy>();
    if (e) {
        atk += RBSKILL_do(2, atk);
        if (e->boss > 0) atk *= 2;
        if (e->curse > 0) atk *= 2;
        // These traits act at creation; 6, 16, 26 and 42 wait for the alarm, when the speed is
        // known. A zero first trait ends the loop without looking at the second.
        for (double t : {e->boss, e->boss2}) {
            if (t == 0) break;
            if (t == 1 || t == 11 || t == 19 || t == 21) s_boss_skill(*this, t);
        }
        lord_bullet_made(*e, *this);
        atk += fl(e->atk_ob / 2);
    }
    // Set with or without an opponent, since pp stays unarmed and the room-edge test stays off
    // until it fires.
    alarms[1] = 1;
    if (e) {
        const double se_atk = e->se_skill_atk;
        // The bonus is a floored share: 23 with 0.5 gains 11.
        if (se_atk > 0) atk += fl(atk * se_atk);
        // A value of 20 passes on rolls 0 to 19. The bullet then stands still as a type 198
        // fireball.
        if (e->se_skill_fire > irand(100)) {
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
        atk -= e->e_evo_38_count;
        // With ffire 1000 and a power of 1.5 the roll takes away 0 to 3.
        atk -= irand(fl(e->ffire / 500 * e->debuff_power_up));
        // The maker's share scales with the opponent's base: 0.5 of 9 adds 4. The minimum of 1
        // comes after it, so the cuts above can be made good first.
        atk += fl(atk_add * e->atk_base);
        if (atk < 1) atk = 1;
        lord_bullet_armed(*e, *this);
    }
    awake_boss(0, id());
    pp = 1;
    hit_flag = 1;
    rsp *= ob_bu2_difficulty_speed(get_v2s(v2s_difficulty));
    double slow = get_cab(13) * 0.5;
    if (e) slow += e->e_evo_28_count * 0.5 + e->ice_p * 0.5 * e->debuff_power_up;
    // Speed 10 with a slow of 20 becomes 1000 / 120, about 8.3. A moving bullet never ends below
    // 5, so one at 2 is raised to 5, while speeds of 0 or less are left alone and standing bullets
    // stay put.
    if (rsp > 0) rsp = std::max(rsp * 100 / (slow + 100), 5.0);
    // Turns this picture a quarter against the flight direction; step adds a_fix to the image
    // angle.
    if (sprite_index >= 0 && sprite_index == sprite_of("p_fire")) a_fix = 90;
    atk += atk_buff;
}

void ob_bu2::user_event(int n) {
    if (n == 0) eng::instance_destroy(*this);
}

// Runs ahead of step so that a type 199 bullet already stands on its target when the rest of the
// step happens. The hero's point includes digy, as in q_phit.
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
    // A bullet with highsp keeps full speed while the game clock slows or stops.
    const double g = highsp > 0 ? 1 : global.GAME_SPEED;
    if (sp_flag != -1) image_speed = g;
    image_angle = direction + a_fix;
    if (pp == 1 && outscreen_delete_flag == 0) {
        const double W = eng::world().room_width(), H = eng::world().room_height();
        const double w = drawn_width(*this);
        // The margin grows with the picture: one 40 wide goes once x is below -140. The top limit
        // is a fixed -400, leaving room for bullets that start high above.
        if (x > W + 100 + w || x < -100 - w || y > H + w || y < -400) {
            // Must be set before destroying, because destroy tells a bullet that left from one
            // that was used up by this flag.
            isOutRoom = 1;
            eng::instance_destroy(*this);
            return;
        }
    }
    guide_watch_bullet(*this, type);
    chain_link();
    if (hit_time > 0) hit_time -= g;
    if (lord_kind_step(*this, g) || ob_bu2_kind_step(*this, g) || ob_bu2_devil_kind_step(*this, g)) return;
    // A rule may destroy the bullet and still answer false, so the rest of the step needs this
    // check.
    if (!alive()) return;
    if (bounce_times > 0) bounce();
    if (auto_ == 1) {
        const double p = q_pd(x, y, 90);
        const double e = fx::angle_difference(direction, p);
        // The turn is the larger of a thirtieth of the error and a quarter of the speed, capped at
        // the error so it cannot swing past. At 60 degrees off and speed 12 that is 3 degrees a
        // step.
        const double by = std::min(std::max(std::fabs(e) / 30, rsp / 4) * g, std::fabs(e));
        direction = direction - (e > 0 ? by : -by);
        // Speeding up while off course also quickens the turn; after 600 units of game time the
        // bullet gives up and vanishes.
        if (std::fabs(e) > 2) rsp += 0.1 * g;
        auto_to_die += g;
        if (auto_to_die >= 600) {
            c_ef_blured(x, y, 0.3, eng::c_white);
            eng::instance_destroy(*this);
            return;
        }
    }
    if (stype == 1) {
        hspeed = 0;
        vspeed = rsp * g;
        // Here rsp is the falling speed and grows by the clock each step, while dir carries the
        // bullet sideways.
        rsp += g;
        x += dir * g;
        atime += 1;
        if (static_cast<long long>(atime) % 2 == 1 && g != 0) q_ppc(parts()._p_OBJ, x, y, parts()._p_bomb_t, 1);
    } else {
        // The clock scales speed, not rsp, so rsp survives slow motion unchanged. bounce reads
        // this value on the next step.
        speed = rsp * g;
    }
    // Bullets ride down with the scenery as the hero climbs.
    if (global.gy > sy) {
        y += global.gy - sy;
        // Only new climbing counts: from 300 to 308 the bullet moves down 8 once.
        sy = global.gy;
    }
}

// Every ordinary hero bullet crossing the link to the bullet before it is cut, while the link
// still has cuts left; the next crossing breaks the link instead.
void ob_bu2::chain_link() {
    if (!(line > 0) || pp != 1) return;
    eng::Instance* other = eng::world().find(line);
    if (!other) {
        // The partner is gone, so the burst runs to its last remembered place.
        q_ppc_line(x, y, lineLx, lineLy, parts()._p_pixel_out_t, 25);
        line = -1;
        return;
    }
    lineLx = other->x;
    lineLy = other->y;
    eng::with<o_bu>([&](o_bu& s) {
        // Tested again for each shot because the link can break during the loop. With two cuts
        // left, the first two shots are destroyed and the third breaks the link but flies on.
        if (!(line > 0) || s.sp_cc_flag != 0 || s.lineshot.num(0) == 1) return;
        if (!segment_near(x, y, lineLx, lineLy, s.x, s.y, 6)) return;
        if (lineCount > 0) {
            c_ef_blured(s.x, s.y, 0.2, eng::c_white);
            eng::instance_destroy(s);
            lineCount -= 1;
        } else {
            line = -1;
        }
    });
}

void ob_bu2::bounce() {
    const double W = eng::world().room_width();
    // Looks one step ahead, so the bullet turns before it crosses the edge.
    const double dx = eng::dcos(direction) * speed, dy = -eng::dsin(direction) * speed;
    const bool side = x + dx > W || x + dx < 0;
    const bool floor_or_top = y + dy < 0 || y + dy > bounce_bot;
    if (!side && !floor_or_top) return;
    double hx = eng::dcos(direction), vy = eng::dsin(direction);
    if (side) hx = -hx;
    if (floor_or_top) vy = -vy;
    // Flipping one component mirrors the flight: 30 degrees becomes 150 at a side wall. In a
    // corner both flip and it becomes 210, straight back.
    direction = eng::wrap_degrees(std::atan2(vy, hx) * 180 / 3.14159265358979323846);
    bounce_times -= 1;
    bounce_atimes += 1;
    // The gain is floored: 10 grows to 12, then 14, while 4 gains nothing.
    atk += fl(atk * 0.2);
    image_xscale += 0.2;
    image_yscale += 0.2;
    c_ef_blured(x, y, 0.3, eng::c_white);
    // The tracer restarts at the bounce point; otherwise it would cut straight across the corner
    // of the path.
    lineshot.set(1, x);
    lineshot.set(2, y);
    rsp += 3;
}

void ob_bu2::collisions(eng::Collisions<ob_bu2>& c) { c.on<o_bu>(&ob_bu2::touch_shot); }

// Type 2 stops plain shots of the first style, type 732 swallows any shot, and type 213 dies at
// the first touch.
void ob_bu2::touch_shot(o_bu& shot) {
    if (type == 2) {
        if (shot.sprite_index == s_qq_type(0) && shot.sp_cc_flag == 0) {
            c_ef_blured(shot.x, shot.y, 0.2, eng::c_white);
            eng::instance_destroy(shot);
        }
    } else if (type == 732) {
        // Each shot wears it down by 0.1 until its size is no longer above 1; after that it still
        // destroys shots but shrinks no further.
        if (eng::rgt(image_xscale, 1)) {
            image_xscale -= 0.1;
            image_yscale -= 0.1;
        }
        c_ef_blured(shot.x, shot.y, 0.3, eng::make_colour_rgb(235, 235, 2));
        eng::instance_destroy(shot);
    } else if (type == 213) {
        c_ef_blured(x, y, 0.3, eng::make_colour_rgb(202, 150, 200));
        // A shot with a special sp_cc_flag passes through, though the bullet is spent either way.
        if (shot.sp_cc_flag == 0) eng::instance_destroy(shot);
        eng::instance_destroy(*this);
    }
}

namespace {

// The warning column of a pillar (58) or a drop (63): a faint lane from the top of the room
// down to the floor line, its core widening or narrowing with the warning timer.
void warning_column(double x, double core, int colour) {
    eng::draw_set_alpha(0.3);
    eng::draw_set_colour(eng::make_colour_rgb(128, 128, 128));
    eng::draw_rectangle(x - 10, -400, x + 10, 1000, false);
    eng::draw_set_alpha(0.6);
    eng::draw_set_colour(colour);
    // The clamp caps the half width at 10, since the pillar's timer runs to 125 over a divisor of
    // 120. A drop at 10 of 50 has a core of 0.8, so 8.
    const double w = 10 * std::clamp(core, 0.0, 1.0);
    eng::draw_rectangle(x - w, -400, x + w, 1000, false);
    // Alpha is shared drawing state and would fade whatever is drawn next if left at 0.6.
    eng::draw_set_alpha(1);
    eng::draw_sprite_ext(sprite_of("spr_glow"), 0, x, 1000, 0.5, 0.2, 0, colour, 0.8);
}

}  // namespace

void ob_bu2::draw() {
    const int spr = static_cast<int>(sprite_index);
    if (spr < 0) return;
    // A setting of 0 or less counts as 1, so it cannot hide the bullets.
    const double cfg = app_setting(&sys_ALL::config_alpha, 1);
    const double alpha = image_alpha * (cfg > 0 ? cfg : 1);
    const int blend = static_cast<int>(image_blend);
    if (lineshot.num(0) == 1)
        eng::draw_line_width_colour(lineshot.num(1), lineshot.num(2), x, y, lineshot.num(3), blend, blend);
    if (line > 0) {
        if (eng::Instance* other = eng::world().find(line)) {
            const int c = s_get_color(std::floor(lineCount));
            eng::draw_set_alpha(0.8);
            eng::draw_line_width_colour(x, y, other->x, other->y, 2, c, c);
            eng::draw_set_alpha(1);
        }
    }
    if (lord_kind_draw(*this, alpha)) return;
    switch (static_cast<int>(type)) {
        case 57: {
            // The size pulses by 0.1 either way, and the picture stays upright whatever the
            // direction.
            const double p = 0.1 * std::sin(atime);
            eng::draw_sprite_ext(spr, image_index, x, y, image_xscale + p, image_yscale + p, 0, blend, alpha);
            return;
        }
        case 58:
            if (atime2 >= 0 && atime2 <= 125) warning_column(x, atime2 / 120, eng::make_colour_rgb(106, 206, 255));
            break;
        case 63:
            if (atime2 >= 0 && atime2 <= 50) warning_column(x, 1 - atime2 / 50, eng::make_colour_rgb(255, 27, 125));
            break;
        case 94: {
            // The dark copy trails by one step's travel at full clock, so faster bullets leave it
            // further behind. The picture turns by atime3, not by its flight.
            const double bx = x - eng::dcos(direction) * rsp, by = y + eng::dsin(direction) * rsp;
            eng::draw_sprite_ext(spr, image_index, bx, by, image_xscale * 1.2, image_yscale * 1.2, atime3, 0x000000,
                                 alpha * 0.5);
            eng::draw_sprite_ext(spr, image_index, x, y, image_xscale, image_yscale, atime3, blend, alpha);
            return;
        }
        case 122:
            eng::draw_sprite_ext(sprite_of("spr_circle"), 0, x, y, image_xscale * 1.5, image_yscale * 1.5, atime3 * 10,
                                 blend, alpha);
            break;
        default: break;
    }
    if (bus_ef == 1) {
        // Drawn before the bullet itself so that the picture covers the shadow.
        const double bx = x - eng::dcos(image_angle) * rsp, by = y + eng::dsin(image_angle) * rsp;
        eng::draw_sprite_ext(spr, image_index, bx, by, image_xscale * 1.2, image_yscale * 1.2, image_angle,
                             0x000000, alpha * 0.5);
    }
    eng::draw_sprite_ext(spr, image_index, x, y, image_xscale, image_yscale, image_angle, blend, alpha);
}

void ob_bu2::destroy() {
    if (lineshot.num(0) == 1) {
        const ParticleHandles& h = parts();
        if (type == 121) q_ppc_line(lineshot.num(1), lineshot.num(2), x, y, h._p_shot_out, 30);
        else q_ppc_line(lineshot.num(1), lineshot.num(2), x, y, h._p_pixel_out_t, 20);
    }
    if (isOutRoom == 1) {
        player* p = eng::first<player>();
        const double F = get_v2s(v2s_floor);
        // The count rises by one per bullet that left, up to a cap that grows with the floor: on
        // floor 20 it stops at 9.
        if (p && p->evo_9_count < 5 + F / 5) p->evo_9_count += 1;
        if (counter_flag == 1) {
            ac_eneny(0, 4, 0);
            ac_eneny(0, 14, 0);
            ac_eneny(0, 24, 0);
        }
        ac_eneny(0, 10, 0);
        if (ac_flag == 62 && sp_flag != 99) ac_eneny(0, 61, 6, 0);
    } else if (laser == 1 && hit_player == 1) {
        if (ef_glow* spark = c_ef_hit(x, y, 0.3 + image_xscale / 2, 0xFFFFFF)) spark->image_angle = direction;
    }
    if (kill == 1) {
        const bool out = isOutRoom == 1;
        // A bullet that left the room has a position out of view, so its bomb goes to the fixed
        // point (360, 640).
        obj_finalbomb* f = make_finalbomb(out ? 360 : x, out ? 640 : y, depth, 1);
        f->image_blend = eng::make_colour_rgb(11, 11, 42);
        if (player* p = eng::first<player>()) p->sp_bullet = -1;
        ac_eneny(0, 77, 1);
        ac_eneny(0, 77, 3);
        ac_eneny(0, 77, 6);
    }
}

}  // namespace game
