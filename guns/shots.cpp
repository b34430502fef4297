/*
 * Turns one pull of a gun into bullets and holds helpers that the shot catalogues share. s_fire_bu
 * and s_fire_evo normalise the code, build one Ctx from the shooter's fields and route it: the
 * plain path goes to plain_gun or plain_sub, the evolved path to evolved_low or evolved_high.
 * Those make bullets through one or pellet, then adjust speed, sprite, scale and direction on the
 * result. The hero and the foe in a Ctx may both be null, so hero counters are read behind a
 * check. evo_1_gun_change moves the counters that evolved gun 1 builds up.
 */
#include "guns/shots.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/art.h"
#include "art/gun_count.h"
#include "core/global.h"
#include "core/markup.h"
#include "core/sound.h"
#include "effects/effects.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "equipment/outfits.h"
#include "growth/evolution.h"
#include "guns/fire.h"
#include "guns/lord_shots.h"
#include "guns/shot_kit.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/player.h"

namespace game {

namespace shot {

double Ctx::get(const char* field) const { return self.get_field(field).num(); }
void Ctx::set(const char* field, double v) const { self.set_field(field, v); }
double Ctx::foe_hp() const { return foe ? foe->hp : 0; }
double Ctx::foe_hpmax() const { return foe ? foe->hpmax : 0; }

Ctx ctx(eng::Instance& shooter) {
    Ctx c{shooter};
    c.hero = eng::first<player>();
    c.by_hero = c.hero && c.hero == &shooter;
    c.foe = eng::first<enemy>();
    c.mx = c.get("muzzle_x");
    c.my = c.get("muzzle_y") + c.get("digy");
    c.aim = c.get("shotangle");
    return c;
}

// With hero_context the hero becomes the firing instance, but the muzzle position still comes from
// the Ctx shooter.
o_bu* one(const Ctx& c, bool hero_context) {
    eng::Instance* who = hero_context && c.hero ? static_cast<eng::Instance*>(c.hero) : &c.self;
    return fire_bu(who, c.mx, c.my);
}

o_bu* pellet(const Ctx& c, double gun) {
    o_bu* b = one(c);
    b->myid = c.self.id();
    b->res = s_get_qqres(gun);
    return b;
}

void style(o_bu& b, double n) { b.sprite_index = s_qq_type(n); }
void grow(o_bu& b, double d) {
    b.image_xscale += d;
    b.image_yscale += d;
}
void size(o_bu& b, double s) { b.image_xscale = b.image_yscale = s; }

// Nullptr means no row matched and no bullet was made, so the caller can go on to its switch. A
// row's size is applied after its growth and replaces it.
o_bu* fire_simple(const Ctx& c, int code, const SimpleEvolved* rows, std::size_t n) {
    for (std::size_t k = 0; k < n; ++k) {
        const SimpleEvolved& r = rows[k];
        if (r.gun != code) continue;
        o_bu* b = one(c);
        style(*b, r.style);
        grow(*b, r.grow);
        if (r.size != kKeep) size(*b, r.size);
        if (r.colour != kKeep) b->image_blend = r.colour;
        b->hit_sp = r.hit;
        if (r.type != kKeep) b->type = r.type;
        if (r.marker) b->*r.marker = r.mark;
        return b;
    }
    return nullptr;
}
void spin(o_bu& b) { b.fix_a = 1; }
void protect_and_home(o_bu& b, double kind) {
    b.sp_cc_flag = 1;
    b.auto_ = kind;
}
void spread(o_bu& b, const Ctx& c) { b.direction = c.aim + eng::random_range(-10, 10); }
// Centres n bullets d degrees apart on the aim: n 5 and d 3 give -6, -3, 0, 3 and 6.
void fan(o_bu& b, const Ctx& c, int i, double n, double d) { b.direction = c.aim + d * i - d * n / 2 + d / 2; }
// A fraction rounds up, so 6.5 gives 7, while the 1e-9 stops rounding noise just above a whole
// number from adding a bullet. Zero or less gives an empty volley.
int fan_count(double n) { return std::clamp(eng::to_int(std::ceil(n - 1e-9)), 0, kMaxVolley); }
double half(double atk) { return std::floor(atk / 2); }
double palette(double n) { return s_get_color(n); }

void bullet_time(const Ctx& c, double x, double y, double steps, double colour) {
    // A running slowdown is neither restarted nor extended.
    if (!c.hero || c.hero->supertime > 0) return;
    c_ef_blured(x, y, 0.05, colour);
    global.GAME_SPEED = 0.1;
    c.hero->supertime = steps;
}

void muzzle_glow(const Ctx& c, double scale, double colour) {
    ef_circle* glow = c_ef_circle(c.mx, c.my, scale, colour);
    if (!glow) return;
    glow->sprite_index = sprite_of("spr_glow");
    glow->image_alpha = 1;
}

void finisher(o_bu& b, const Ctx& c) {
    b.rsp = 50;
    style(b, 9);
    size(b, 0.3);
    spin(b);
    if (c.foe && lord_turns_finishers_aside(*c.foe)) b.stype = 56;
}

void evo_sound(bool silent, double gun, double pitch) {
    if (silent) return;
    const int named = sound_of("snd_qq_" + std::to_string(eng::to_int(gun)));
    SC_Sound(named >= 0 ? named : sound_of_number(41), pitch);
}

int pieces(const Ctx& c, double id) {
    if (!c.hero) return 0;
    return (c.hero->head_id == id ? 1 : 0) + (c.hero->body_id == id ? 1 : 0);
}
bool full_set(double id) { return s_out_isex(id) > 0; }

}  // namespace shot

void evo_1_gun_change(player& self) {
    if (global.g_gunid != 1 || get_gunevo(1) <= 0) return;
    // With step 3, a count of 3 moves on to step 4, while a count of 2 falls back to step 1.
    // evo_1_lv keeps the finished step on success, so it differs from the new evo_1_clv until
    // evo_1 catches it up.
    if (self.evo_1_count == self.evo_1_clv) {
        self.evo_1_clv = self.evo_1_clv >= 6 ? 1 : self.evo_1_clv + 1;
        SC_Sound_n(283, 1 + self.evo_1_clv / 10);
    } else {
        self.evo_1_clv = 1;
        self.evo_1_lv = 0;
    }
    self.evo_1_count = 0;
}

o_bu* s_fire_bu(eng::Instance& shooter, double code) {
    // Summon codes come back into range here: 112 becomes gun 12 and 99 becomes sub-shot -1.
    if (code > 95) code -= 100;
    const shot::Ctx c = shot::ctx(shooter);
    if (code >= 1 && code <= kGunCount) return shot::plain_gun(c, eng::to_int(code));
    return shot::plain_sub(c, code);
}

o_bu* s_fire_evo(eng::Instance& shooter, double code, std::optional<double> sound) {
    // Any code above the last gun, summon codes included, becomes the weaker sub-shot -1.
    if (code > kGunCount) code = -1;
    const shot::Ctx c = shot::ctx(shooter);
    const bool silent = sound && *sound == 0;
    const int k = eng::to_int(code);
    bool listed = false;
    o_bu* b = (k >= 29 || k == -41 || k == -46) ? shot::evolved_high(c, k, silent, listed)
                                                : shot::evolved_low(c, k, silent, listed);
    if (listed) return b;
    // Guns without an evolved row fire one bullet with their plain sound, even when silenced.
    snd_play(code, SndGroup::gun_shot);
    return shot::one(c);
}

}  // namespace game
