// The lords' patterns: the shared spawn points and dress, the volley record, the tutorial
// lord's own three, and the hand-off to the lord families' files.
#include "bosses/lord_patterns.h"

#include <algorithm>
#include <cmath>

#include "art/art.h"
#include "bosses/lord.h"
#include "bosses/lord_pattern_kit.h"
#include "core/utility.h"
#include "effects/effects.h"
#include "effects/fx_util.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "guns/enemy_fire.h"
#include "guns/fire.h"
#include "guns/fire_patterns.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"

namespace game {

namespace {

// Ids of the bullets of the last lord pattern, in the order made.
std::vector<int> g_volley;

ob_bu2* plain(enemy& self, double type) {
    ob_bu2* b = fire_bu_e(self);
    if (b) {
        b->type = type;
        // Ids are kept instead of pointers, so a bullet destroyed later is just not found by
        // lord_volley.
        g_volley.push_back(b->id());
    }
    return b;
}

// The orb waits at its glide target for the lord's script to give it a way on.
ob_bu2* gliding_orb(enemy& self) {
    ob_bu2* b = plain(self, 200);
    if (!b) return nullptr;
    b->image_xscale = b->image_yscale = 1;
    b->direction = 0;
    // At speed 0 the ordinary motion leaves the orb in place; orb_200 carries it toward tx, ty
    // while atime2 is above 0 and pp is 1.
    b->rsp = 0;
    return b;
}

// Five bullets, each up to 30 degrees off the aim. One that cannot be made is skipped; only the
// last is returned, and the others are reached through lord_volley.
ob_bu2* fan(enemy& self) {
    ob_bu2* last = nullptr;
    for (int k = 0; k < 5; ++k) {
        ob_bu2* b = plain(self, 201);
        if (!b) continue;
        b->direction += eng::random_range(-30, 30);
        b->image_angle = b->direction;
        last = b;
    }
    return last;
}

ob_bu2* homing_orb(enemy& self) {
    ob_bu2* b = plain(self, 202);
    if (!b) return nullptr;
    // The start direction is random because orb_202 bends the flight toward the hero afterwards.
    b->direction = eng::random(360);
    b->image_angle = b->direction;
    b->rsp = 5;
    return b;
}

// Glides a tenth of the way to its target per step while the glide lasts, then flies on.
bool orb_200(ob_bu2& b, double g) {
    if (g > 0) c_ef_circle(b.x, b.y, 0.2, 0xFFFFFF);
    b.atime += 0.1 * g;
    b.image_xscale = b.image_yscale = 1 + std::sin(b.atime) * 0.3;
    b.atime2 -= g;
    // At g 1 an orb 100 pixels away moves 10, then 9, then 8.1, so it nears the target without
    // quite reaching it. True holds back the ordinary motion until the glide is over; then
    // direction and rsp take effect.
    if (b.atime2 > 0 && b.pp == 1) {
        b.x += (b.tx - b.x) * 0.1 * g;
        b.y += (b.ty - b.y) * 0.1 * g;
        return true;
    }
    return false;
}

// Turns toward the hero, growing while it turns; at full size a late turn becomes a lunge.
bool orb_202(ob_bu2& b, double g) {
    const player* hero = eng::first<player>();
    if (hero) {
        const double p = fx::point_direction(b.x, b.y, hero->x, hero->y + hero->digy - 10);
        double e = fx::angle_difference(b.direction, p);
        // Turns by at most the remaining error, so it cannot swing past the hero, and then
        // measures e again so that a second call in the same step works on what is left.
        auto turn = [&](double by) {
            by = std::min(by, std::fabs(e));
            b.direction = eng::wrap_degrees(b.direction - (e > 0 ? by : -by));
            e = fx::angle_difference(b.direction, p);
        };
        // Taken before the first turn and not refreshed: the test and the lunge below use the
        // error the step began with.
        const double abs_e = std::fabs(e);
        // The rate is the larger of a thirtieth of the error and a fifth of the speed: 90 degrees
        // off at rsp 5 gives 3 degrees at g 1, while at rsp 25 it gives 5.
        turn(std::max(abs_e / 30, b.rsp / 5) * g);
        if (abs_e > 2) {
            b.rsp += 0.1;
            // Below full size the orb only grows. Once there, an error still above 2 degrees
            // brings a second turn of a quarter of it and a jump to speed 25.
            if (b.image_xscale < 1) {
                b.image_xscale += 0.004 * g;
                b.image_yscale += 0.004 * g;
            } else {
                turn(abs_e / 4 * g);
                b.rsp = 25;
            }
        }
    }
    b.atime += g;
    if (b.atime > 2) {
        b.atime = 0;
        q_ppc(parts()._p_OBJ, b.x, b.y, parts()._p_pixel_out_t, 1);
    }
    return false;
}

}  // namespace

namespace lordfire {

ob_bu2& bullet_at(enemy& self, double x, double y) {
    auto* b = eng::instance_create<ob_bu2>(x, y);
    b->direction = aim(self);
    b->image_angle = b->direction;
    b->rsp = 10;
    b->pp = 1;
    g_volley.push_back(b->id());
    return *b;
}

ob_bu2& muzzle_bullet(enemy& self) { return bullet_at(self, self.gun_x, self.gun_y); }

void size(ob_bu2& b, double s) { b.image_xscale = b.image_yscale = s; }

void turn(ob_bu2& b, double direction) {
    b.direction = direction;
    b.image_angle = direction;
}

// kKeep is far outside real values, so 0 can be asked for. Share and colour have no such test, and
// an unnamed speed is 10, so dressing a bullet twice overwrites those three even when the second
// row does not mention them.
void dress(ob_bu2& b, const Dress& d) {
    if (d.kind != kKeep) b.type = d.kind;
    if (d.speed != kKeep) b.rsp = d.speed;
    if (d.size != kKeep) size(b, d.size);
    b.atk_add = d.share;
    // A named picture wins over a style when a row gives both.
    if (d.picture) b.sprite_index = sprite_of(d.picture);
    else if (d.style != kKeep) b.sprite_index = s_qq_type(d.style);
    b.image_blend = d.colour;
    if (d.every > 0) {
        b.undestroy = 1;
        b.hit_time_step = d.every;
    }
    if (d.flags & kSpecial) b.sp_cc_flag = 2;
    if (d.flags & kOffscreen) b.outscreen_delete_flag = 1;
    // sp_flag is shared with the flight rules: leaping_shot reads it as its stage and
    // ball_lightning passes it to its chain, so this flag would change how those kinds behave.
    if (d.flags & kStill) b.sp_flag = -1;
    if (d.flags & kTrail) b.lineshot.set(0, 1);
}

double aim(const enemy& self) { return self.angle; }
double difficulty(const enemy& self) { return self.boss_hard; }
// Without a hero the shot goes to 270, straight down.
double at_hero(double x, double y) { return q_pd(x, y, 270); }
double below_centre_y(const enemy& self) { return self.y + self.digy + 60; }
double head_y(const enemy& self) { return self.y + self.digy - 130; }
double body_x(const enemy& self) { return self.k_draw_x; }
double body_y(const enemy& self) { return self.k_draw_y + 70; }

void picture_ring(double x, double y, double s, const char* picture, int colour, int frame) {
    eng::Instance* r = c_ef_circle(x, y, s, colour);
    r->sprite_index = sprite_of(picture);
    r->image_index = frame;
    r->image_angle = eng::irand(359);
}

}  // namespace lordfire

bool is_lord_pattern(double pattern) {
    // The range is checked on the double first, so the cast below only sees values inside it.
    // After that a pattern counts if it is in the general set or in a range, ends included, of
    // some lord's record.
    if (!kLordPatterns.holds(pattern)) return false;
    const int p = static_cast<int>(pattern);
    if (kAnyLordPatterns.holds(p)) return true;
    for (const LordEntry& l : lords())
        for (const LordRecord::Range& r : l.script().record.patterns)
            if (p >= r.first && p <= r.last) return true;
    return false;
}

ob_bu2* fire_lord_pattern(enemy& self, double pattern) {
    // Cleared before the pattern is checked, so that an unknown one leaves an empty volley and not
    // the previous bullets.
    g_volley.clear();
    if (!is_lord_pattern(pattern)) return nullptr;
    const int p = static_cast<int>(pattern);
    if (p == 200) return gliding_orb(self);
    if (p == 201) return fan(self);
    if (p == 202) return homing_orb(self);
    bool known = false;
    // The families are asked in turn, and known decides, not the pointer: a pattern that belongs
    // to a family may make no bullet, and its nullptr must not send the search on.
    if (ob_bu2* b = lordfire::fire_early(self, p, known); known) return b;
    if (ob_bu2* b = lordfire::fire_middle(self, p, known); known) return b;
    return lordfire::fire_late(self, p, known);
}

// Gives the bullets in the order made, leaving out those that no longer exist.
std::vector<ob_bu2*> lord_volley() {
    std::vector<ob_bu2*> out;
    for (int id : g_volley)
        if (ob_bu2* b = eng::find<ob_bu2>(id)) out.push_back(b);
    return out;
}

std::vector<ob_bu2*> fire_lord_volley(enemy& self, double pattern) {
    // Emptied here as well, so a pattern that records nothing yields an empty list.
    g_volley.clear();
    fire_e(self, pattern);
    return lord_volley();
}

// The single kinds are tested before the late range; whatever is left, 201 among it, goes to
// kind_step.
bool lord_kind_step(ob_bu2& b, double g) {
    if (b.type == 200) return orb_200(b, g);
    if (b.type == 202) return orb_202(b, g);
    if (b.type >= 205 && b.type <= 243) return lordfire::late_kind_step(b, g);
    return lordfire::kind_step(b, g);
}

// True means the bullet has been drawn here; false leaves the drawing to the caller.
bool lord_kind_draw(const ob_bu2& b, double alpha) {
    if (b.type == 103) {
        lordfire::spit_draw(b, alpha);
        return true;
    }
    if (b.type >= 240 && b.type <= 243) return lordfire::late_kind_draw(b, alpha);
    return false;
}

}  // namespace game
