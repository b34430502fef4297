/*
 * Runs the summons of type 0 and 9 from shot to end, along with the one orb that becomes king. An
 * element ring stamps slots 0 to 3 of an orb's yuansu array, yuansu_do turns those stamps into
 * changes to a bullet, and an orb with all four is crowned if no king lives. Slots 4 to 6 belong
 * to the king: orbs swallowed since it was armed, the element to release, and volleys that cost it
 * no size. king_arm_and_pull clears the count, jj_orb_pull raises it as orbs arrive, and
 * jj_orb_release pays out by it, so they have to happen in that order.
 */
#include "skills/jj_orb.h"
#include "core/pet_hooks.h"
#include "skills/jj_kinds.h"

#include <algorithm>
#include <cmath>

#include "achievements/badges.h"
#include "art/art.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/effects.h"
#include "effects/fx_util.h"
#include "core/particle_catalogue.h"
#include "effects/screen_fx.h"
#include "engine/audio/audio.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprite.h"
#include "engine/util/clock.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "equipment/items.h"
#include "guns/fire.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/abilities.h"
#include "player/hp.h"
#include "skills/ef_blackhole.h"
#include "skills/summon.h"

namespace game {

namespace {

// Each value is at once the element's slot in yuansu, its index in element_sound and its case in
// get_yuansu_color, so the numbers must change together.
constexpr double kGreen = 0, kGold = 1, kBlue = 2, kRed = 3;
// Pulled orbs are taken in once they come this close to their target.
constexpr double kTakeIn = 30;

bool has(const o_jj& j, double e) { return j.yuansu.num(static_cast<std::size_t>(e)) == 1; }
bool hero6() { return global.g_hero == 6; }

// Aims a bullet at `rise` px above the opponent with a spread of ±`spread` degrees.
void aim_at_enemy(o_bu& b, double rise, double spread) {
    const enemy* e = eng::first<enemy>();
    if (!e) return;
    const double d = fx::point_direction(b.x, b.y, e->x, e->y - rise) + eng::random_range(-spread, spread);
    b.direction = d;
    b.image_angle = d;
}

void line_shot(o_bu& b, double style) {
    b.lineshot.set(0, 1);
    b.sprite_index = s_qq_type(style);
    b.rsp = 35;
}

void set_scale(eng::Instance& i, double s) { i.image_xscale = i.image_yscale = s; }

// The element sounds, one each, and the king's.
void element_sound(double e) {
    static const int kSound[4] = {23, 28, 33, 21};
    const int k = static_cast<int>(e);
    if (k >= 0 && k < 4) SC_Sound_n(kSound[k], 1.2);
}

// Half the width of an instance's collision shape at its scale.
double reach(const eng::Instance& i) {
    // The mask wins over the sprite, and a box without width falls back to the picture's full
    // width. A box from 20 to 80 at scale 0.5 reaches 60 / 2 * 0.5 = 15. Without a sprite the
    // reach is 0, so edge_distance then counts from the centre.
    const int spr = i.mask_index >= 0 ? static_cast<int>(i.mask_index) : static_cast<int>(i.sprite_index);
    const eng::Sprite* sp = spr >= 0 ? eng::sprites().peek(spr) : nullptr;
    if (!sp) return 0;
    const eng::SpriteInfo& in = sp->info;
    const double w = in.bbox_right > in.bbox_left ? in.bbox_right - in.bbox_left : in.width;
    return w / 2 * std::fabs(i.image_xscale);
}

// Distance between the edges of two shapes, as the pulls measure it.
double edge_distance(const eng::Instance& a, const eng::Instance& b) {
    // Negative once the shapes overlap. With reaches of 100 and 15, centres 145 apart give 30,
    // which is just close enough for kTakeIn.
    return fx::point_distance(a.x, a.y, b.x, b.y) - reach(a) - reach(b);
}

// Only orbs and hostile orbs fly in: companions, elves and the pet keep the hero they
// follow, and turrets their place.
void pull_all_into(o_jj& king) {
    eng::with<o_jj>([&](o_jj& j) {
        if (&j == &king || j.king_flag == 1 || (j.type != 0 && j.type != 1)) return;
        // The king is kept by id, not by pointer, so jj_orb_pull can look it up each step and
        // notice when it is gone. An orb already flying to a collector bullet is redirected here.
        j.myid = king.id();
        j.pp = 2;
        j.speed = 0;
    });
}

}  // namespace

int get_yuansu_color(double element) {
    if (element == 0) return eng::make_colour_rgb(21, 205, 81);
    if (element == 1) return eng::make_colour_rgb(232, 200, 104);
    if (element == 2) return eng::make_colour_rgb(51, 167, 247);
    if (element == 3) return eng::make_colour_rgb(255, 95, 90);
    return eng::c_white;
}

o_jj* king_orb() {
    o_jj* k = nullptr;
    eng::with<o_jj>([&](o_jj& j) {
        if (!k && j.type == 0 && j.king_flag == 1) k = &j;
    });
    return k;
}

// ---- the shot --------------------------------------------------------------------------------

namespace {

void orb_shot(o_jj& self) {
    const enemy* e = eng::first<enemy>();
    const system* s = eng::first<system>();
    if (!e || (s && s->jj_stop != 0)) return;
    if (self.king_flag == 1) {
        // Most volleys cost the king size, so it holds fire while the enemy has wudi or boss_wudi
        // left or is not in pp 1. An ordinary orb only asks that the enemy's die is 0.
        if (e->wudi > 0 || e->boss_wudi > 0 || e->pp != 1) return;
    } else if (e->die != 0) {
        return;
    }
    s_o_jj_fire(self, self.gunid);
}

}  // namespace

void yuansu_do(o_jj& self, o_bu& b) {
    // 1. The king between releases: a volley of element line shots that wears it down.
    if (self.king_flag == 1 && self.alarms[4] <= 0) {
        // Refilled with each volley, so the king does not run out of life while it fires; it ends
        // by shrinking instead.
        self.ptime = 9000;
        line_shot(b, 1);
        static const double kKinds[4] = {4, 6, 8, 9};
        b.type = kKinds[static_cast<int>(eng::irand(3))];
        set_scale(b, 0.2);
        // The tint is drawn apart from the type above, so the colour does not tell which kind of
        // bullet this is.
        b.image_blend = get_yuansu_color(eng::irand(4));
        aim_at_enemy(b, 40, 10);
        b.atkadd += 1 + (hero6() ? get_ab(5) / 100 : 0);
        if (eng::rgt(self.image_xscale, 0)) {
            // A volley is paid from slot 6 first, which a green release fills. Once that is empty
            // the king loses 0.02 of scale, so from scale 1 it has about 50 volleys before the one
            // that ends it. For hero 6 with get_ab(5) at 100, 0.01 comes back and the loss is
            // halved.
            if (eng::rgt(self.yuansu.num(6), 0)) {
                c_ef_circle(self.x, self.y, 1, eng::make_colour_rgb(0, 255, 0));
                self.yuansu.set(6, self.yuansu.num(6) - 1);
            } else {
                double s = self.image_xscale - 0.02;
                if (hero6()) s += 0.01 * get_ab(5) / 100;
                set_scale(self, s);
            }
            self.ptime2 = 10;
            b.depth = self.depth + 1;
        } else {
            b.depth = self.depth + 1;
            eng::instance_destroy(self);
        }
        return;
    }
    const bool green = has(self, kGreen), gold = has(self, kGold), blue = has(self, kBlue),
               red = has(self, kRed);
    // 2. Blue and red tear the orb apart into fresh ones.
    if (blue && red) {
        // Asks for 2 fresh orbs, or 3 with gold, and makes as many as keep_fps_clear_ojj allows.
        // The bullet keeps its plain form, as the return skips the rules below.
        const double n = keep_fps_clear_ojj(gold ? 3 : 2);
        for (int k = 0; k < static_cast<int>(n); ++k)
            c_jj_orb(self.x, self.y, 0, eng::irand(360), eng::random_range(8, 16), 301);
        b.depth = self.depth + 1;
        eng::instance_destroy(self);
        return;
    }
    // 3. Green spends the orb on one poisoned line shot.
    if (green) {
        // Ends the orb's life but does not return, so the other elements still add to the same
        // bullet. With green, gold and blue, atkadd grows by 2 + 1 + 0.5 = 3.5, type goes from 6
        // to 4 to 9, and lineshot slot 3 becomes 15.
        self.ptime = 0;
        set_scale(self, 0.2);
        line_shot(b, 1);
        set_scale(b, 0.2);
        b.image_blend = get_yuansu_color(kGold);
        b.atkadd += 2;
        b.type = 6;
        aim_at_enemy(b, 30, 5);
        c_ef_circle(self.x, self.y, 0.5, self.image_blend);
    }
    if (gold) b.atkadd += 1;
    if (blue) {
        b.type = 4;
        b.image_blend = get_yuansu_color(kBlue);
        b.atkadd += 0.5;
        self.ptime2 = 80;
        if (green) {
            b.type = 9;
            b.lineshot.set(3, gold ? 15 : 7);
        }
    }
    // Blue cannot be present here, because the pair has already returned. After green the bullet
    // is still a line shot, but red replaces its type, sprite and tint.
    if (red) {
        b.type = 8;
        b.sprite_index = s_qq_type(2);
        b.image_blend = get_yuansu_color(kRed);
        b.atkadd += 0.5;
        self.ptime2 = 50;
        if (green) b.lineshot.set(3, gold ? 15 : 7);
    }
    // A larger depth draws further back, so the bullet comes out from behind the orb.
    b.depth = self.depth + 1;
}

namespace {

// A dark ball is its own ammunition: a shot takes 0.1 off its scale, and the first one made at
// scale 2 or less sets ptime to -1. Until then ptime is put back to 9999, so size and not time
// decides how long it lasts. The ball shrinks even if s_o_jj_fire gives no bullet.
void dark_shot(o_jj& self) {
    if (!eng::exists<enemy>()) return;
    c_ef_glow(self.x, self.y, 0.3, eng::make_colour_rgb(146, 2, 255));
    o_bu* b = s_o_jj_fire(self, self.gunid);
    if (b) {
        snd_play(self.gunid, SndGroup::gun_shot);
        b->ptype = 1;
        set_scale(*b, 0.5);
        b->sp_cc_flag = 1;
        b->direction = self.direction;
        b->image_alpha = 0;
    }
    self.ptime2 = 4;
    self.ptime = 9999;
    if (eng::rgt(self.image_xscale, 2)) {
        set_scale(self, self.image_xscale - 0.1);
    } else {
        self.ptime = -1;
    }
}

}  // namespace

// ---- hits ------------------------------------------------------------------------------------

void jj_orb_hit(o_jj& self, ob_bu2& b) {
    // The orb's life ends whatever the bullet is, but item 22 answers only to a bullet whose
    // sp_cc_flag is 0. The bullet is eaten last, after that flag has been read.
    self.ptime = 0;
    if (b.sp_cc_flag == 0) s_item_do(self, 22);
    if (self.fast_atk_jj == 10) {
        ef_circle* ring = static_cast<ef_circle*>(c_ef_circle(self.x, self.y, 0.5, eng::make_colour_rgb(247, 115, 255)));
        if (ring) {
            ring->type = 1;
            ring->supercc = 1;
            ring->all_flag = 1;
            ring->spp = 0.1;
            ring->image_alpha = 1;
        }
    }
    jj::eat_enemy_bullet(self, b);
}

// ---- pulls -----------------------------------------------------------------------------------

void jj_orb_pull(o_jj& self) {
    // SC_VS_TO places the orb from here on, so its own speed must not move it as well.
    self.speed = 0;
    eng::Instance* target = eng::find(self.myid);
    if (self.pp == 2) {
        o_jj* king = target ? target->as<o_jj>() : nullptr;
        // The target is checked on each step. If the king has gone or lost its flag, the orb
        // leaves the pull with its life spent.
        if (!king || king->king_flag != 1) {
            self.pp = 1;
            self.ptime = -1;
            return;
        }
        self.x = SC_VS_TO(self.x, king->x);
        self.y = SC_VS_TO(self.y, king->y);
        if (edge_distance(self, *king) <= kTakeIn) {
            // The count keeps rising after growth stops at scale 4, so a full-grown king still
            // gains a stronger release. One orb's 0.05 of scale makes up for two and a half
            // volleys at 0.02.
            king->yuansu.set(4, king->yuansu.num(4) + 1);
            if (king->image_xscale < 4) set_scale(*king, king->image_xscale + 0.05);
            eng::instance_destroy(self);
        }
        return;
    }
    // Any pp other than 2 is taken as a pull into a hero bullet.
    o_bu* bullet = target ? target->as<o_bu>() : nullptr;
    if (!bullet) {
        self.pp = 1;
        self.ptime = -1;
        self.myid = -1;
        return;
    }
    self.x = SC_VS_TO(self.x, bullet->x);
    self.y = SC_VS_TO(self.y, bullet->y);
    if (edge_distance(self, *bullet) <= kTakeIn) {
        bullet->atk_times += 2;
        const int shot = sound_of_number(50);
        // Many orbs can arrive close together, so the sound is not started again while it still
        // plays.
        if (!eng::audio_is_playing(shot)) SC_Sound_n(50, 1 + bullet->image_xscale / 2);
        if (bullet->image_xscale < 8) set_scale(*bullet, bullet->image_xscale + 0.2);
        c_ef_blured(self.x, self.y, 0.2, self.image_blend);
        eng::instance_destroy(self);
    }
}

// ---- the king --------------------------------------------------------------------------------

void make_king_orb(o_jj& king) {
    // jj_orb_pull lets go of any target without this flag, so it has to be set for the orbs pulled
    // in below to arrive.
    king.king_flag = 1;
    SC_Sound_n(24, 0.8);
    ac_player(king, 0, 143, 2, -99);
    set_scale(king, 1);
    king.image_blend = 1;
    // The king grows large and dark: it floats behind the hero rather than over its face.
    if (const player* p = eng::first<player>()) king.depth = p->depth + 1;
    pull_all_into(king);
}

void king_arm_and_pull(double element, bool arm) {
    o_jj* king = king_orb();
    if (!king) return;
    if (arm) {
        // The two 60s belong together. While alarm 4 runs, yuansu_do skips the king's own branch,
        // and a king carries blue and red, which would tear it apart; the equal wait holds its
        // next shot back.
        king->ptime2 = 60;
        king->alarms[4] = 60;
        // Starts the count afresh, so orbs swallowed before this arming add nothing to the coming
        // release.
        king->yuansu.set(4, 0);
        king->yuansu.set(5, element);
    }
    pull_all_into(*king);
}

void jj_orb_release(o_jj& self) {
    if (global.GAME_SPEED == 0) {
        // The game is frozen, so the release is put off and tried again when the alarm next runs
        // out.
        self.alarms[4] = 3;
        return;
    }
    const double n = self.yuansu.num(4);
    // A king that swallowed nothing since it was armed releases nothing, not even the sound.
    if (!(n > 0)) return;
    const ParticleHandles& h = parts();
    player* p = eng::first<player>();
    const double e = self.yuansu.num(5);
    element_sound(e);
    const int colour = get_yuansu_color(e);
    if (e == kGreen) {
        // Banks five volleys without shrinking for each orb swallowed, on top of those still left.
        self.yuansu.set(6, self.yuansu.num(6) + 5 * n);
        q_ppc(h._p_OBJ, self.x, self.y, h._p_skill_6, n, colour);
    } else if (e == kGold) {
        if (p) {
            // Levels off as n grows: 25 orbs give 0.2 * 600 + 60 = 180 and 100 orbs give 360,
            // while 660 is never reached. It replaces what is left of wudi and does not add to it.
            p->wudi = (1 - 100 / (100 + n)) * 600 + 60;
            q_ppc(h._p_OBJ, p->x, p->y + p->digy, h._p_skill_6, n, eng::make_colour_rgb(235, 235, 2));
        }
    } else if (e == kBlue) {
        // The share per orb goes up by one for each full 100 of the value: at 250 it is 2 + 1 = 3.
        q_pcure(p, n * (std::floor(get_v2s(v2s_floor) / 100) + 1));
        q_ppc(h._p_OBJ, self.x, self.y, h._p_skill_6, n, colour);
        if (p) q_ppc(h._p_OBJ, p->x, p->y + p->digy, h._p_skill_6, n, colour);
    } else if (e == kRed) {
        if (enemy* foe = eng::first<enemy>()) {
            if (foe->gunnum > 0) foe->gunnum = std::max(0.0, foe->gunnum - 2 * n);
            q_ppc(h._p_OBJ, foe->x, foe->y + foe->digy, h._p_skill_6, n, colour);
        }
    }
}

// ---- the end ---------------------------------------------------------------------------------

void jj_orb_end(o_jj& self) {
    if (self.type != 0) return;
    double v = spelf_do(31);
    // The finite check also keeps the casts to int below well defined.
    if (v > 0 && std::isfinite(v)) {
        const double f = eng::fps();
        const int bullets = eng::count<o_bu>();
        // Thins the volley only when frames are slow and bullets many: under 30 fps with more than
        // 200 it becomes a random number up to v, and under 15 fps with more than 300 at most 1.
        if (f < 30 && bullets > 200) {
            v = eng::irand(v);
            if (f < 15 && bullets > 300) v = eng::irand(1);
        }
        for (int k = 0; k < static_cast<int>(v); ++k) {
            if (o_bu* b = s_o_jj_fire(self, -300)) {
                b->direction = b->image_angle = eng::irand(360);
                b->auto_ = 2;
            }
        }
    }
    if (spelf_do(32) > 0) {
        ef_circle* ring = static_cast<ef_circle*>(c_ef_circle(self.x, self.y, 1.5, eng::c_white));
        if (ring) {
            ring->type = 1;
            ring->all_flag = 1;
        }
    }
    if (self.king_flag != 1 || !hero6()) return;
    if (system* s = eng::first<system>()) {
        eng::GArray& en = s->hero_energy;
        const double max = en.num(1);
        // Slot 0 is the energy and slot 1 its cap. With a cap of 200 and get_ab(6) at 50 the
        // refill is random up to 100, and the sum is held at the cap.
        en.set(0, std::min(max, en.num(0) + eng::irand(get_ab(6) / 100 * max)));
        s->ac_flag_count.set(6, 0);
    }
    if (get_ab(7) > 0) q_pcure2(self.x, self.y, eng::irand(self.energy * get_ab(7)));
}

// ---- the element ring ------------------------------------------------------------------------

void yuansu_ring_touch(ef_circle& ring, o_jj& orb) {
    if (orb.type != 0 || orb.pp == 2) return;
    const double e = ring.yuansu_type;
    // The value becomes a slot index, and slots 4 to 6 hold the king's counts, so fractions, NaN
    // and anything outside 0 to 3 are turned away first.
    if (!(e >= 0 && e <= 3) || e != std::floor(e)) return;
    const bool gold = has(orb, kGold), blue = has(orb, kBlue), red = has(orb, kRed);
    // A gold orb without blue or red caves in under green.
    if (gold && !blue && !red && e == kGreen) {
        c_blackhole(orb.x, orb.y, 1, orb.size, 400, eng::c_black);
        eng::instance_destroy(orb);
        return;
    }
    // A ring can touch the same orb on many steps. Asking for a missing element makes the stamp,
    // its sound and the 60 extra life come once per element.
    if (!has(orb, e) && orb.ptime > 0) {
        c_ef_circle(orb.x, orb.y, 0.7, orb.image_blend);
        element_sound(e);
        orb.yuansu.set(static_cast<std::size_t>(e), 1);
        orb.image_blend = get_yuansu_color(e);
        if (e == kGold) orb.size = 1;
        orb.ptime += 60;
    }
    // Has to come before the blue and red test, which an orb with all four would pass too. While
    // another king lives, such an orb is left as it is.
    if (has(orb, kGreen) && has(orb, kGold) && has(orb, kBlue) && has(orb, kRed)) {
        if (orb.king_flag != 1 && !king_orb()) make_king_orb(orb);
        return;
    }
    if (has(orb, kBlue) && has(orb, kRed)) {
        // Sets up the split in yuansu_do: the shot is due after 202 and life lasts 302, so the orb
        // is still there to make it. Another touch starts both again.
        orb.ptime2 = 202;
        orb.ptime = 302;
    }
}

// ---- drawing ---------------------------------------------------------------------------------

namespace {

void orb_look(o_jj& self) {
    if (self.sprite_index < 0) return;
    double x = self.x, y = self.y;
    if (has(self, kBlue) && has(self, kRed)) {
        // Shaking with the split it is about to make; drawn from the looks stream, so
        // drawing never moves the game's seeded draws.
        eng::Rng& r = eng::cosmetic_rng();
        x += r.uniform() * 10 - 5;
        y += r.uniform() * 10 - 5;
    }
    const double s = self.image_xscale;
    if (self.king_flag == 1) {
        // The king's own tint is nearly black: a pale halo keeps it from reading as a hole.
        eng::draw_sprite_ext(sprite_of("spr_projectile"), 0, x, y, 2.2 * s, 2.2 * s, 0, eng::c_white,
                             0.35 * self.image_alpha);
    }
    eng::draw_sprite_ext(self.sprite_index, self.image_index, x, y, s, s, self.image_angle, self.image_blend,
                         self.image_alpha);
    if (self.king_flag == 1) {
        // The four elements it swallowed circle it.
        for (int e = 0; e < 4; ++e) {
            // The four stand 90 degrees apart and turn 40 degrees per unit of atime, a full circle
            // in 9 units. The sine is subtracted below because y grows downwards on screen.
            const double a = (self.atime * 40 + 90 * e) * fx::kPi / 180;
            const double r = 40 * s;
            eng::draw_sprite_ext(sprite_of("spr_projectile"), 0, x + r * std::cos(a), y - r * std::sin(a), 0.5 * s,
                                 0.5 * s, 0, get_yuansu_color(e), self.image_alpha);
        }
    }
}

}  // namespace

namespace {

void dark_look(o_jj& self) {
    const double s = self.image_xscale;
    eng::draw_sprite_ext(sprite_of("spr_projectile"), 0, self.x, self.y, s, s, 0, self.image_blend,
                         self.image_alpha * 0.6);
    // Only this spark turns, 50 degrees per unit of atime; the ball behind it keeps its angle.
    eng::draw_sprite_ext(sprite_of("spr_ef_hit5"), 0, self.x, self.y, 0.3 * s, 0.3 * s, 50 * self.atime,
                         eng::make_colour_rgb(247, 115, 255), self.image_alpha * 0.8);
}

}  // namespace

void jj_orb_fire(o_jj& self) {
    if (self.type == 9) dark_shot(self);
    else orb_shot(self);
}

void jj_orb_draw(o_jj& self) {
    if (self.type == 9) dark_look(self);
    else orb_look(self);
}

}  // namespace game
