// The summon frame every kind shares: growing in, the floating of orbs, hostile orbs,
// turrets and dark balls, the life bonus, the clamp, the collision dispatch and the end.
// Each kind's own rules are hooks (skills/jj_kinds.h) or, for turrets and hostile orbs,
// skills/summon*.cpp.
#include "objects/o_jj.h"

#include <algorithm>
#include <cmath>

#include "achievements/medal.h"
#include "art/art.h"
#include "core/global.h"
#include "core/ui_basic.h"
#include "core/utility.h"
#include "effects/effects.h"
#include "engine/gfx/draw.h"
#include "engine/util/clock.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "growth/awakening.h"
#include "objects/o_bu.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/abilities.h"
#include "skills/jj_kinds.h"
#include "skills/summon.h"

namespace game {

namespace {

bool floating(double type) { return type == 0 || type == 1 || type == 2 || type == 3 || type == 9; }
bool companion(double type) { return type == 4 || type == 5 || type == 6 || type == 11; }
bool elf(double type) { return type == 7 || type == 8; }

void set_scale(o_jj& j, double s) { j.image_xscale = j.image_yscale = s; }

// Launch glide: the summon slows to a stop while it grows toward its size.
void grow_in(o_jj& j) {
    const double g = global.GAME_SPEED;
    // Kind 9 grows by 0.2 a step and turns active once it has reached its size. The other kinds
    // turn active when the launch speed is spent, whatever their scale: at game speed 1, spp 4
    // lasts 8 steps and brings the scale to 0.4 at most.
    if (j.type == 9) {
        if (eng::rlt(j.image_xscale, j.size)) {
            if (j.spp > 0) j.spp -= 0.5 * g;
            set_scale(j, std::min(j.size, j.image_xscale + 0.2 * g));
            j.speed = g * std::max(0.0, j.spp);
        } else {
            j.pp = 1;
            j.speed = 0;
        }
        return;
    }
    if (eng::rgt(j.spp, 0)) {
        j.spp -= 0.5 * g;
        if (eng::rlt(j.image_xscale, j.size)) set_scale(j, std::min(j.size, j.image_xscale + 0.05 * g));
        j.speed = g * std::max(0.0, j.spp);
    }
    if (eng::rle(j.spp, 0)) {
        j.pp = 1;
        j.speed = 0;
    }
    // Kind 4 becomes active after its first step here, even with launch speed left.
    if (j.type == 4) j.pp = 1;
}

// Called once ptime2 has run out. Kind 3 floats like the others but has nothing to fire.
void fire_due(o_jj& j) {
    switch (eng::to_int(j.type)) {
        case 0:
        case 9: jj_orb_fire(j); break;
        case 1: jj::hostile_fire(j); break;
        case 2: jj::turret_fire(j); break;
        default: break;
    }
}

// The shared floating of orbs, hostile orbs, turrets and dark balls.
void float_step(o_jj& j) {
    const double g = global.GAME_SPEED;
    if (j.type == 2) jj::turret_push(j);
    if (eng::rgt(j.ptime, 0)) {
        // Life runs down here for kinds 0 and 1 alone, and stands still while a window is open. In
        // the last 60 steps the alpha swings between 0.3 and 1.3 as a warning.
        if ((j.type == 0 || j.type == 1) && ui_isopen() == 0) {
            j.ptime -= g;
            if (eng::rlt(j.ptime, 60)) j.image_alpha = 0.3 + std::fabs(std::sin(j.ptime * 0.1));
        }
        if (g > 0) {
            if (eng::rgt(j.spp, 0)) {
                j.spp -= g;
                j.speed = std::max(0.0, j.spp);
            } else {
                j.speed = 0;
            }
            j.atime += 0.1 * g;
            j.y += std::sin(j.atime) * g;
        } else {
            // With time stopped, a leftover speed must not carry the summon on.
            j.speed = 0;
        }
        if (eng::rgt(j.ptime2, 0)) {
            // An oversized summon eases back to its size by 0.01 a step, while one still below it
            // jumps straight there. The two flags keep a summon at its own scale.
            if (j.king_flag != 1 && j.dark_flag != 1) {
                if (eng::rgt(j.image_xscale, j.size)) set_scale(j, std::max(j.size, j.image_xscale - 0.01 * g));
                else set_scale(j, j.size);
            }
            j.ptime2 -= jj::countdown_step(j);
        } else {
            fire_due(j);
            // Firing can end the summon, and then it must not be clamped.
            if (!j.present()) return;
        }
    } else {
        j.speed = 0;
        if (!jj::shrink_out(j)) return;
    }
    jj::clamp(j);
}

}  // namespace

void o_jj::create() {
    sprite_index = sprite_of("spr_jj");
    image_speed = 0;
    image_xscale = image_yscale = 0;
    depth = -20;
    ojj_ratk = eng::first<system>() ? eng::first<system>()->ojj_gatk : 0;
    // The maker sets kind and life after creation, so the life bonus waits for this alarm. With
    // g_load_status 1 the alarm stays unset and the bonus is not added to ptime again.
    if (global.g_load_status != 1) alarms[9] = 1;
    q_show("ojj_ratk", ojj_ratk);
}

void o_jj::step() {
    const double g = global.GAME_SPEED;
    // Cools by a fixed 0.2 a step, whatever the game speed.
    if (laser_cost > 0) laser_cost -= 0.2;
    if (hit_time > 0) hit_time -= g;
    // Keeps the longest life seen, so bonuses added after birth are included.
    ptime_max = std::max(ptime_max, ptime);
    // A summon being pulled in does nothing else: no growth, floating, firing or burst.
    if (pp == 2 || pp == 3) {
        jj_orb_pull(*this);
        return;
    }
    if (pp == 0) {
        grow_in(*this);
    } else if (pp == 1) {
        if (floating(type)) float_step(*this);
        else if (companion(type)) jj_companion_step(*this);
        else if (elf(type)) jj_elf_step(*this);
    }
    // The kind's own step may have destroyed the summon, so this check comes before burst.
    if (!present()) return;
    if (type != 5 && type != 6 && type != 8 && type != 11) jj::burst(*this);
}

void o_jj::alarm(int n) {
    if (n == 4) {
        jj_orb_release(*this);
        return;
    }
    if (n != 9) return;
    // Life bonus, one step after birth.
    if (player* hero = eng::first<player>()) {
        satk = hero->p_patk.num(1);
        // A share of the life is added, rounded down: 500 steps with p_jj_time 15 become 575.
        ptime += eng::rfloor(ptime * hero->p_jj_time / 100);
    }
    if (type == 0) {
        // Works on the life already raised above, so the two bonuses compound: 575 with an ability
        // of 10 gains 57 and ends at 632.
        ptime += eng::rfloor(ptime * get_sp_ability(6) / 100);
        system* s = eng::first<system>();
        player* hero = eng::first<player>();
        if (s && hero && s->ak_ok.num(26) == 0 && hero->head_id == 26 && hero->body_id == 26)
            ako_to_suc(26, 3, get_jj_num(0));
    } else if (type == 1) {
        // The count includes this orb, so 100 may stay and the one whose alarm finds 101 removes
        // itself.
        if (get_jj_num(1) > 100) eng::instance_destroy(*this);
    }
}

void o_jj::draw() {
    switch (eng::to_int(type)) {
        case 0:
        case 9: jj_orb_draw(*this); break;
        case 1: jj::plain_draw(*this); break;
        case 2: jj::turret_draw(*this); break;
        case 4:
        case 5:
        case 6:
        case 11: jj_companion_draw(*this); break;
        case 7:
        case 8: jj_elf_draw(*this); break;
        default: jj::plain_draw(*this); break;
    }
}

void o_jj::destroy() {
    switch (eng::to_int(type)) {
        case 0:
        case 9: jj_orb_end(*this); break;
        case 2: jj::turret_end(*this); break;
        case 4:
        case 5:
        case 6:
        case 11: jj_companion_end(*this); break;
        case 7:
        case 8: jj_elf_end(*this); break;
        default: break;
    }
}

void o_jj::user_event(int n) {
    // Event 0 works on the bullet held in touching, so it has an effect only while
    // touch_enemy_bullet is running. The lookup by id gives the bullet back as an ob_bu2.
    if (n != 0 || !touching || !touching->present()) return;
    if (ob_bu2* b = eng::find<ob_bu2>(touching->id())) jj::eat_enemy_bullet(*this, *b);
}

void o_jj::collisions(eng::Collisions<o_jj>& c) {
    c.on<o_bu>(&o_jj::touch_shot);
    c.on<ob_bu2>(&o_jj::touch_enemy_bullet);
}

void o_jj::touch_shot(o_bu& b) {
    if (type == 1) jj::hostile_shot_down(*this, b);
}

void o_jj::touch_enemy_bullet(ob_bu2& b) {
    if (pp == 2 || pp == 3) return;
    // Set for the length of the dispatch, so that a handler raising user event 0 can reach the
    // bullet, and cleared afterwards because the bullet may be destroyed.
    touching = &b;
    // Tested before the kinds, so a summon with king_flag 1 eats the bullet instead of taking its
    // kind's hit.
    if (king_flag == 1 || type == 9) jj::eat_enemy_bullet(*this, b);
    else if (type == 11 || type == 4) jj_companion_hit(*this, b);
    else if (type == 0) jj_orb_hit(*this, b);
    else if (type == 2) jj::turret_hit(*this, b);
    touching = nullptr;
}

namespace jj {

double countdown_step(const o_jj& j) {
    const double g = global.GAME_SPEED;
    const double f = eng::fps();
    // The result is taken off ptime2, so a larger one means firing sooner. With fast_atk_jj 8 at
    // game speed 1 it is 8 a step from 30 fps up, and 0.1 below that, which thins out the shots
    // when frames are slow.
    if (j.fast_atk_jj > 5) return f < 30 ? 0.1 * g : j.fast_atk_jj * g;
    return f < 40 ? j.fast_atk_jj * g : 0.3 * g;
}

bool shrink_out(o_jj& j) {
    double rate = 0.02 * global.GAME_SPEED;
    // Orbs can shrink more slowly: from scale 1 at game speed 1 they take 50 steps, or 100 when
    // get_cab(56) is 100.
    if (j.type == 0) rate /= 1 + get_cab(56) / 100;
    set_scale(j, j.image_xscale - rate);
    if (eng::rle(j.image_xscale, 0)) {
        // False tells the caller that the summon is gone and must not be used further.
        eng::instance_destroy(j);
        return false;
    }
    return true;
}

void clamp(o_jj& j) {
    j.x = std::clamp(j.x, 5.0, 715.0);
    j.y = std::clamp(j.y, 5.0, 1270.0);
}

void eat_enemy_bullet(o_jj&, ob_bu2& b) {
    // Bullets with one of these marks pass through and stay alive.
    if (b.sp_cc_flag > 0 || b.undestroy > 0 || b.must_hit > 0) return;
    c_ef_blured(b.x, b.y, 0.01, eng::c_white);
    eng::instance_destroy(b);
}

void plain_draw(o_jj& j) {
    if (j.sprite_index < 0) return;
    eng::draw_sprite_ext(j.sprite_index, j.image_index, j.x, j.y, j.image_xscale, j.image_xscale, j.image_angle,
                         j.image_blend, j.image_alpha);
}

}  // namespace jj

o_jj* c_jj_orb(double x, double y, double kind, double dir, double spp, double ptime) {
    o_jj* j = eng::instance_create<o_jj>(x, y);
    j->type = kind;
    // The launch goes into spp, not speed, because grow_in works out speed from it each step.
    j->direction = dir;
    j->spp = spp;
    j->ptime = ptime;
    // Orbs and dark balls float in front of the floor strips (depth -50), so an orb that
    // drifts below the hero's feet stays in sight.
    if (kind == 0 || kind == 9) j->depth = -55;
    return j;
}

double get_jj_num(double type) {
    double n = 0;
    // Counts summons in every state, including those still growing or being pulled in.
    eng::with<o_jj>([&](o_jj& j) { n += j.type == type ? 1 : 0; });
    return n;
}

}  // namespace game
