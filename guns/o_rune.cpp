/*
 * Moves the tokens that circle a fighter from growing in to fading out. The pp field steers both
 * kinds: grow brings a rune to full size and activates it, owner_to_follow tells whether there is
 * a fighter to circle, and circle places it. A hero rune that fades away writes 120 into its slot
 * of the player's rune timers, and stage_hero_runes counts that down before making the next one.
 * Sin runes run on their own angle and expire with it.
 */
#include "guns/o_rune.h"

#include <cmath>

#include "achievements/medal.h"
#include "art/art.h"
#include "core/global.h"
#include "core/run_values.h"
#include "effects/fx_util.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/motion.h"
#include "engine/world/world.h"
#include "equipment/outfits.h"
#include "objects/enemy.h"
#include "objects/player.h"

namespace game {

namespace {

constexpr double kGrown = 0.5;

// Frames glow in the colour of the rune's side: gold rewards on the opponent, light blue
// boons on the hero, pink traps on the devil.
constexpr int kEnemyRune = 0x30C8FF;    // (255, 200, 48)
// Colours are packed blue, green, red from the high byte down: FF is blue 255, CE green 206, 6A
// red 106.
constexpr int kHeroRune = 0xFFCE6A;     // (106, 206, 255)
constexpr int kSinRune = 0xFF73F7;      // (247, 115, 255)

// Answers true for the whole growing phase, including the step that sets pp to 1, so the active
// branch first runs one step later. At game speed 1 a rune gains 0.1 a step; at speed 0 it waits.
bool grow(eng::Instance& r, double& pp, double g) {
    if (pp != 0) return false;
    if (eng::rlt(r.image_xscale, kGrown)) {
        r.image_xscale += 0.1 * g;
        r.image_yscale += 0.1 * g;
    }
    if (eng::rge(r.image_xscale, kGrown)) pp = 1;
    return true;
}

// The owner when it is there and not dying.
eng::Instance* living_owner(double id) {
    eng::Instance* o = eng::world().find(id);
    if (!o || o->get_field("die").num() != 0) return nullptr;
    return o;
}

// The owner a rune still circles: none once the rune fades, and an owner gone or dying sends it
// fading.
eng::Instance* owner_to_follow(double& pp, double id) {
    // Leaving pp alone here matters: a rune shot while its owner dies stays at 2 and keeps its
    // chance of returning.
    if (pp >= 2) return nullptr;
    eng::Instance* owner = living_owner(id);
    if (!owner) pp = 3;
    return owner;
}

// Angles run counter-clockwise while y grows downwards, hence the minus on the sine.
void circle(eng::Instance& r, const eng::Instance& owner, double radius, double a) {
    const double cy = owner.y + owner.get_field("digy").num();
    r.x = owner.x + eng::dcos(a) * radius;
    r.y = cy - eng::dsin(a) * radius;
}

void draw_rune(const eng::Instance& r, double angle, int colour) {
    const double wave = angle / 30;
    // The frame swells by up to 0.1 and its glow peaks at 0.7 of the rune's alpha, both from one
    // wave of angle / 30 radians.
    const double s = r.image_xscale + 0.1 * std::sin(wave);
    const double fa = r.image_alpha * std::fabs(std::sin(wave)) * 0.7;
    const int frame = sprite_of("spr_ef_safe");
    eng::draw_sprite_ext(frame, 0, r.x, r.y, s, s, angle, colour, fa);
    eng::draw_sprite_ext(frame, 0, r.x, r.y, s, s, -0.8 * angle, colour, fa);
    eng::draw_sprite_ext(sprite_of("spr_rune"), r.image_index, r.x, r.y, r.image_xscale, r.image_yscale, 0,
                         eng::c_white, r.image_alpha);
}

// Both rune kinds start as the rune picture, still and unseen, just in front of the fighters.
void rune_look(eng::Instance& r) {
    r.sprite_index = sprite_of("spr_rune");
    r.image_speed = 0;
    r.image_xscale = r.image_yscale = 0;
    r.depth = -6;
}

}  // namespace

// ---- o_rune -----------------------------------------------------------------------------------

void o_rune::create() { rune_look(*this); }

void o_rune::step() {
    const double g = global.GAME_SPEED;
    if (!grow(*this, pp, g)) {
        if (pp == 1) {
            angle += g;
            atime += g / 10;
        } else if (pp >= 2) {
            // At game speed 1 a full alpha of 1 is gone in a single step.
            image_alpha -= g;
            if (eng::rle(image_alpha, 0)) {
                // A medal can bring a shot rune back with the same face; a lost one never returns.
                if (pp == 2 && get_cab(46) > eng::irand(99)) {
                    // A medal value of 30 passes on rolls 0 to 29. Alpha must return to 1 along
                    // with size 0 and pp 0, or the rune would regrow unseen.
                    image_alpha = 1;
                    image_xscale = image_yscale = 0;
                    pp = 0;
                    return;
                }
                if (type == 0 || type == 1) {
                    // Hero slots are keyed by type 0 or 1; enemy runes, types 2 and 3, leave no
                    // timer behind.
                    if (player* p = eng::first<player>()) p->rune.set(static_cast<std::size_t>(type), 120);
                }
                eng::instance_destroy(*this);
                return;
            }
        }
    }
    if (eng::Instance* owner = owner_to_follow(pp, myid)) {
        // Both runes of a pair read the owner's clock, so the 180 degrees between their types
        // keeps them opposite each other.
        const double t = owner->get_field("anitime3").num();
        if (type <= 1) circle(*this, *owner, 160, type * 180 + t * 30);
        else circle(*this, *owner, 110, type * 180 + t * 60);
    }
}

void o_rune::draw() { draw_rune(*this, angle, type <= 1 ? kHeroRune : kEnemyRune); }

// ---- o_rune2 ----------------------------------------------------------------------------------

void o_rune2::create() { rune_look(*this); }

void o_rune2::step() {
    const double g = global.GAME_SPEED;
    if (!grow(*this, pp, g)) {
        if (pp == 1) {
            angle += g;
            atime += g / 10;
            // The angle starts at 45, so at game speed 1 the rune turns for 316 steps before it
            // starts to fade.
            if (angle > 360) pp = 3;
        } else if (pp >= 2) {
            image_alpha -= g;
            if (eng::rle(image_alpha, 0)) {
                eng::instance_destroy(*this);
                return;
            }
        }
    }
    if (eng::Instance* owner = owner_to_follow(pp, myid)) {
        // Type 0 starts at 180 + 45 = 225 degrees, on the left; type 1 at 405, which is 45, on the
        // right.
        circle(*this, *owner, 200 + len, type * 180 + 180 + angle);
    }
}

void o_rune2::draw() { draw_rune(*this, angle, kSinRune); }

// ---- makers -----------------------------------------------------------------------------------

void make_enemy_runes(enemy& e) {
    const bool body = s_playerBody(33) > 0, set = s_out_isex(33) > 0;
    if (!body && !set) return;
    // Floor 120 gives 1 + 2 * 2 = 5, and a boss doubles it to 10.
    double num = 1 + 2 * std::floor(get_v2s(v2s_floor) / 50);
    if (e.boss > 0) num *= 2;
    for (double type : {2.0, 3.0}) {
        if ((type == 2 && !body) || (type == 3 && !set)) continue;
        o_rune* r = eng::instance_create<o_rune>(e.x, e.y + e.digy);
        r->type = type;
        r->myid = e.id();
        r->num = num;
        r->image_index = eng::irand(3);
    }
}

void stage_hero_runes(player& p) {
    const bool on[2] = {s_playerHead(33) > 0, s_out_isex(33) > 0};
    for (std::size_t k = 0; k < 2; ++k) {
        if (!on[k]) continue;
        // A slot holds steps left while positive, is due from 0 down to just above -5, and rests
        // at -10 while its rune is out, which prevents a second one. A timer of 120 makes its rune
        // on the 120th call. An unworn piece leaves its timer untouched.
        double t = p.rune.num(k);
        if (t > 0) {
            t -= 1;
            p.rune.set(k, t);
        }
        if (t <= 0 && t > -5) {
            o_rune* r = eng::instance_create<o_rune>(p.x, p.y + p.digy);
            r->type = static_cast<double>(k);
            r->myid = p.id();
            r->image_index = eng::irand2(4, 10);
            p.rune.set(k, -10);
        }
    }
}

o_rune2* make_sin_rune(enemy& devil) {
    o_rune2* r = eng::instance_create<o_rune2>(devil.x, devil.y + devil.digy);
    r->type = devil.x > 360 ? 1 : 0;
    r->myid = devil.id();
    r->image_index = eng::irand(3) == 0 ? devil.boss_skill_v.num(3) : eng::irand2(4, 5 + devil.boss_skill_v.num(2));
    // A skill value of 4 adds 20, for a circle of radius 220.
    r->len = 5 * devil.boss_skill_v.num(4);
    return r;
}

}  // namespace game
