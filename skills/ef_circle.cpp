/*
 * Runs the life of one skill object: a step goes first to kind_step, and only a kind that answers
 * fade goes on to the shared fade and then the scroll with the world. Contacts take a second path,
 * where each touch handler checks the kind, applies a filter where one holds, sets touching and
 * calls the kind's answer, which can remove the bullet through user event 0. The touching pointer
 * is good only during that call.
 */
#include "objects/ef_circle.h"

#include <algorithm>
#include <initializer_list>

#include "achievements/medal.h"
#include "art/art.h"
#include "core/global.h"
#include "core/sys_all.h"
#include "effects/effects.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "equipment/items.h"
#include "guns/fire.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "skills/ef_circle_kinds.h"

namespace game {

namespace {

bool is_one_of(double type, std::initializer_list<int> kinds) {
    for (int k : kinds)
        if (type == k) return true;
    return false;
}

// The hero a kind serves: its own id, or the one hero when the creator named none.
player* hero_of(const ef_circle& c) {
    if (player* p = eng::find<player>(c.myid)) return p;
    return nullptr;
}

// A slot 1-3 of an owner's shield timers; anything else touches nothing.
void set_slot(eng::GArray& slots, double sp, double value) {
    if (sp >= 1 && sp <= 3) slots.set(static_cast<std::size_t>(sp) - 1, value);
}

}  // namespace

void ef_circle::create() {
    depth = -30;
    sprite_index = sprite_of("spr_circle_fx");
    mask_index = -1;
    image_speed = 0;
    image_alpha = 1;
    image_xscale = image_yscale = 0.1;
    sy = global.gy;
    ny = y;
    const sys_ALL* app = eng::first<sys_ALL>();
    // A config_alpha of 0 gives 1 and a config_alpha of 1 gives 0.2, so even the strongest setting
    // leaves a shield faintly drawn.
    hit_ef = (1 - (app ? app->config_alpha : 0)) * 0.8 + 0.2;
}

void ef_circle::step() {
    if (skill::kind_step(*this) == skill::KindStep::done) return;
    if (!skill::common_fade(*this)) return;
    skill::world_scroll(*this);
}

void ef_circle::alarm(int n) {
    if (n != 5) return;
    player* hero = eng::first<player>();
    // A non-zero supertime blocks this, so a second alarm neither sets it back to 10 nor touches
    // the speed again.
    if (!hero || hero->supertime != 0) return;
    global.GAME_SPEED = 0.1;
    hero->supertime = 10;
}

void ef_circle::user_event(int n) {
    if (n != 0 || !touching || !touching->present()) return;
    c_ef_blured(touching->x, touching->y, 0.01, eng::c_white);
    eng::instance_destroy(*touching);
    touching = nullptr;
}

void ef_circle::collisions(eng::Collisions<ef_circle>& c) {
    c.on<o_bu>(&ef_circle::touch_shot);
    c.on<ob_bu2>(&ef_circle::touch_enemy_bullet);
    c.on<o_jj>(&ef_circle::touch_summon);
}

bool ef_circle::wants_collisions() const {
    // This list is the union of the kinds the three touch handlers accept, so a kind added to one
    // of them has to be added here as well.
    return is_one_of(type, {721, 202, 35, 12, 32, 2, 4, 6, 10, 14, 17, 29, 30, 41, 1, 3, 5, 9, 201, 204, 11});
}

void ef_circle::touch_shot(o_bu& b) {
    touching = &b;
    if (is_one_of(type, {721, 202, 35, 12, 32})) {
        skill::kind_shot_any(*this, b);
    } else if (is_one_of(type, {2, 4, 6, 10, 14, 17, 29, 30, 41}) && skill::shot_reaches_kind(*this, b)) {
        skill::kind_shot(*this, b);
    }
    touching = nullptr;
}

void ef_circle::touch_enemy_bullet(ob_bu2& b) {
    if (!is_one_of(type, {1, 3, 5, 9, 201, 204}) || !skill::enemy_bullet_reaches_kind(*this, b)) return;
    touching = &b;
    skill::kind_enemy_bullet(*this, b);
    touching = nullptr;
}

void ef_circle::touch_summon(o_jj& j) {
    if (type != 11) return;
    touching = &j;
    skill::kind_summon(*this, j);
    touching = nullptr;
}

namespace skill {

bool common_fade(ef_circle& c) {
    const double g = global.GAME_SPEED;
    if (eng::rgt(c.image_alpha, 0)) {
        // Scale gains size times whatever alpha loses: with spp 0.1 at speed 1, alpha goes from 1
        // to 0 in about ten steps while the scale grows by about one size.
        c.image_alpha -= g * c.spp;
        double grow = g * c.size * c.spp;
        if (c.type == 1 || c.type == 3) grow += g * c.size / 10 * s_item_num(11);
        c.image_xscale += grow;
        c.image_yscale += grow;
    }
    if (eng::rgt(c.image_alpha, 0)) return true;
    // A layered shield whose layers are spent carries sp_flag -10, so it skips this branch: it
    // neither comes back nor starts a slot timer.
    if (c.type == 3 && c.sp_flag == 0) {
        // A slot shield may come back at once (medal effect); otherwise its slot waits.
        if (get_cab(30) > eng::irand(99)) {
            c.pp = 0;
            c.image_alpha = 1;
            c.image_xscale = c.image_yscale = 0.1;
            return false;
        }
        if (player* p = hero_of(c)) set_slot(p->safes, c.sp, 300);
    } else if (c.type == 4 && c.sp_flag == 0) {
        if (enemy* e = eng::find<enemy>(c.myid)) set_slot(e->safes, c.sp, 780);
    }
    eng::instance_destroy(c);
    return false;
}

void world_scroll(ef_circle& c) {
    if (c.keep_scence_y == 1 || is_one_of(c.type, {3, 4, 14, 35})) return;
    // The height is rebuilt from the anchor taken in create: made at y 300 with gy 50, the object
    // stands at 330 once gy is 80. A change to y alone is lost here.
    c.y = c.ny + global.gy - c.sy;
}

void grow_in(ef_circle& c) {
    if (!eng::rlt(c.image_xscale, c.size)) return;
    c.image_xscale = std::min(c.size, c.image_xscale + global.GAME_SPEED * c.size / 10);
    c.image_yscale = c.image_xscale;
}

bool shot_reaches_kind(const ef_circle& c, const o_bu& b) {
    // A bullet still waiting for its first-step set-up is never taken.
    if (b.alarms[1] > 0) return false;
    // all_flag overrides the two exemptions below, but not the waiting check above.
    if (c.all_flag == 1) return true;
    return !(b.lineshot.num(0) > 0) && !(b.sp_cc_flag > 0);
}

bool enemy_bullet_reaches_kind(const ef_circle& c, const ob_bu2& b) {
    // No flag of the ring overrides these two; supercc lifts only the sp_cc_flag exemption.
    if (b.undestroy > 0 || b.must_hit > 0) return false;
    return !(b.sp_cc_flag > 0) || c.supercc == 1;
}

bool ordinary_look(const eng::Instance& bullet) { return bullet.sprite_index == s_qq_type(0); }

}  // namespace skill
}  // namespace game
