// The constellation pet on stage (summon type 8): it hovers over the hero, turns its hand to
// the enemy, fires its queued homing volleys and acts through its five skill slots.
#include <algorithm>
#include <cmath>

#include "art/art.h"
#include "companions/jj_elves.h"
#include "companions/pet.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "effects/effects.h"
#include "effects/fx_util.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/world/motion.h"
#include "engine/world/world.h"
#include "guns/fire.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/o_jj.h"
#include "objects/player.h"
#include "objects/system.h"
#include "skills/summon.h"

namespace game {

namespace {

constexpr int kYellow = eng::make_colour_rgb(235, 235, 2);

bool hurtable(const enemy& e) { return e.wudi <= 0 && e.boss_wudi <= 0; }
// Gives a plain sign whatever the size of the scale, so it can serve as a factor for offsets and
// mirroring; a scale of 0 counts as 1.
double facing(const player& p) { return p.image_xscale < 0 ? -1 : 1; }
void set_scale(o_jj& self, double s) { self.image_xscale = self.image_yscale = s; }

double elf_power() {
    const system* s = eng::first<system>();
    return s ? s->elf_power : 0;
}
double elf_positive() {
    const system* s = eng::first<system>();
    return s ? s->elf_positive : 0;
}
bool summons_held() {
    const system* s = eng::first<system>();
    return s && s->jj_stop != 0;
}

// The pet's extra attack share from the run's pet bonuses.
double with_power(double atk) {
    // Only the extra part is rounded down: an attack of 50 with a share of 0.25 becomes 50 +
    // floor(12.5) = 62. A share of 0 or less changes nothing.
    const double p = elf_power();
    return p > 0 ? atk + std::floor(p * atk) : atk;
}

// Starts the glow that jj_pet_step fades and jj_pet_draw passes on; a new flash replaces the
// strength and colour of the last one.
void flash(o_jj& self, double strength, int colour) {
    self.release_time = strength;
    self.release_cc = colour;
}

// The queued homing shots: one about every 30 steps, the special ones at a random pace.
void homing_volley(o_jj& self, enemy* e, double g) {
    // With attacks off or the queue empty the timer stands still too, so a later volley continues
    // from the value left here.
    if (self.atk_off != 0 || self.skill_auto_bnum <= 0) return;
    if (self.skill_auto_time < 0) {
        // The timer stays below 0 while there is no enemy, so the shot goes off on the first step
        // that finds one. The test on pp below does the same, while an enemy that cannot be hurt
        // costs a wait of 30.
        if (!e) return;
        if (!hurtable(*e)) {
            self.skill_auto_time = 30;
            return;
        }
        if (e->pp != 1) return;
        const bool special = self.skill_auto_sp > 0;
        if (o_bu* b = s_o_jj_fire(self, 1)) {
            b->direction = b->image_angle = eng::random(360);
            b->auto_ = 2;
            b->autoatk = 0;
            // A special shot carries a random part of the attack, an ordinary one all of it. The
            // pet bonus is added further down, to the already reduced value.
            const double f = special ? eng::random(1) : 1;
            b->atk = std::floor(get_v2s(v2s_attack) * f);
            if (special) {
                b->rsp = eng::random_range(1, 3);
                b->sprite_index = s_qq_type(57);
                b->auto_ = 3;
                b->image_blend = kYellow;
            }
            b->atk = with_power(b->atk);
        }
        flash(self, 10, special ? kYellow : eng::c_white);
        if (special) {
            self.skill_auto_sp -= 1;
            // The more special shots are left, the more may be taken off the wait. With 30 left,
            // 10 to 60 is cut by up to 30; a result below 0 means the next shot follows on the
            // next step.
            self.skill_auto_time = eng::irand2(10, 60) - eng::irand(std::min(self.skill_auto_sp, 50.0));
        } else {
            self.skill_auto_time = 30;
        }
        self.skill_auto_bnum -= 1;
    } else {
        self.skill_auto_time -= g;
    }
}

// One weak shot of an attack slot at the enemy's aim point.
void slot_shot(o_jj& self, const enemy& e, double f) {
    if (o_bu* b = s_o_jj_fire(self, -1)) {
        b->direction = b->image_angle =
            fx::point_direction(self.x, self.y, e.x, e.y + e.digy) + eng::random_range(-2, 2);
        b->atk = with_power(std::floor(get_v2s(v2s_attack) * f));
    }
    flash(self, 10, eng::c_white);
}

// Below 0 the slot's timer means "ready". Skills 66 to 68 get there by counting down, while 69 and
// 70 are set to a very long wait and normally skip it through their flags.
void attack_slot(o_jj& self, std::size_t i, int skill, enemy* e, double g) {
    double timer = self.spelftime.num(i);
    if (timer >= 0) {
        // The counter-attack answers a hit on the hero, the joint attack a shot of the hero.
        bool now = false;
        if (skill == 69 && self.counter_atk == 1) {
            self.counter_atk = 0;
            now = true;
        } else if (skill == 70 && self.together_atk == 1) {
            self.together_atk = 0;
            // spelf_spv is the chance in percent: with 30 the roll has to come out below 30. The
            // flag is cleared before the roll, so a failed roll uses up that trigger.
            now = self.spelf_spv.num(i) > eng::irand(99);
        }
        if (!now) {
            self.spelftime.set(i, timer - g);
            return;
        }
    }
    // Nobody to shoot, or nobody fighting: look again in 10 frames, not on the next one.
    if (!e || !hurtable(*e) || e->pp != 1) {
        // For 69 and 70 this also keeps an answered trigger alive: once the 10 have run out the
        // timer is below 0, and the slot shoots without needing a new flag.
        self.spelftime.set(i, 10);
        return;
    }
    double f = self.spelf_v.num(i);
    switch (skill) {
        case 66: timer = eng::irand(180); break;
        case 67:
            timer = eng::irand(300) + 60;
            self.spelf_spv.set(i, timer);
            // A longer wait goes with a stronger shot: a wait of 360 doubles the factor, one of 60
            // cuts it to a third. This uses the wait before the bonus below shortens it, so a
            // faster pet does not hit more weakly.
            f = f * timer / 180;
            break;
        case 68: timer = self.spelf_spv.num(i); break;
        default: timer = 99999; break;   // 69 and 70 wait for their trigger
    }
    slot_shot(self, *e, f);
    const double quick = elf_positive();
    // The bonus shortens the wait by its share: 0.25 turns 180 into 135.
    if (quick > 0) timer = std::floor(timer * (1 - quick));
    self.spelftime.set(i, timer);
}

void debuff_slot(o_jj& self, std::size_t i, int skill, enemy* e, double g) {
    double timer = self.spelftime.num(i);
    if (timer >= 0) {
        self.spelftime.set(i, timer - g);
        return;
    }
    // This stays as the retry delay when there is no enemy that can be affected right now.
    double t = 10;
    if (e && hurtable(*e) && e->pp == 1) {
        // The slot values have other roles here than in attack_slot: spelf_v is the time until the
        // next use and spelf_spv the strength of the effect.
        t = self.spelf_v.num(i);
        const double v = self.spelf_spv.num(i);
        int colour = eng::c_white;
        switch (skill) {
            case 71:
                colour = eng::make_colour_rgb(255, 95, 90);
                if (e->ffire <= 0) {
                    SC_Sound_n(117, 1);
                    e->ffire += std::floor(v);
                } else {
                    e->ffire += eng::irand(v);
                }
                // Moves the burn value to a multiple of 30 plus 2: 300 becomes 362, and 310 gains
                // 52 and becomes 362 too.
                e->ffire += 62 - std::fmod(e->ffire, 30);
                break;
            case 72:
                colour = eng::make_colour_rgb(106, 206, 255);
                // A fresh effect is set to the full strength, a running one is only extended by up
                // to a third. With a strength of 90 that is 90 first and then 1 to 30 more. Skill
                // 73 follows the same rule.
                if (e->ice <= 0) e->ice = std::floor(v);
                else e->ice += eng::irand2(1, v / 3);
                break;
            case 73:
                colour = eng::make_colour_rgb(0, 0, 255);
                if (e->freeze <= 0) {
                    e->freeze = std::floor(v);
                    SC_Sound_n(116, 1);
                } else {
                    e->freeze += eng::irand2(1, v / 3);
                }
                break;
            case 74:
                colour = eng::make_colour_rgb(64, 64, 64);
                // Unlike the other effects, this one adds its full strength each time, even if the
                // enemy is already blinded.
                e->blind += std::floor(v);
                break;
            default:
                colour = eng::make_colour_rgb(21, 205, 81);
                if (e->poison <= 0) SC_Sound_n(118, 1);
                // Skill 75 sets a fixed value, so repeating it renews the poison but does not pile
                // it up, and spelf_spv plays no part.
                e->poison = 12;
                break;
        }
        if (ef_circle* r = c_ef_circle(self.x, self.y, 1, colour)) r->spp = 0.05;
        flash(self, 10, colour);
    }
    const double quick = elf_positive();
    // Only half of the bonus counts for these slots: with 0.4 a wait of 200 becomes 160. The retry
    // delay of 10 is shortened as well.
    if (quick > 0) t = std::floor(t * (1 - quick * 0.5));
    self.spelftime.set(i, t);
}

// The star-revival mascot: big single shots of five-figure attacks.
void mascot_step(o_jj& self, enemy* e, double g) {
    set_scale(self, 0.3 + std::sin(self.atime * 2) * 0.005);
    // The muzzle distance follows the scale set just above, about 210 at a scale of 0.3, so the
    // order of these two lines matters.
    self.gunlen2 = 700 * self.image_xscale;
    const double timer = self.spelftime.num(0);
    // With the timer run out and no enemy, neither branch applies, so the mascot stays ready and
    // shoots once one is there.
    if (timer < 0 && e) {
        if (hurtable(*e) && e->pp == 1 && !summons_held()) {
            if (o_bu* b = s_o_jj_fire(self, 1)) {
                b->direction = b->image_angle =
                    fx::point_direction(self.x, self.y, e->x, e->y + e->digy) + eng::random_range(-1, 1);
                // One digit repeated five times, from 11111 to 99999. The hero's attack and
                // with_power have no part in it.
                b->atk = 11111 * eng::irand2(1, 9);
                b->image_xscale = b->image_yscale = 0.5;
                b->fix_a = 1;
                b->sprite_index = s_qq_type(4);
            }
            self.spelftime.set(0, eng::irand2(10, 180));
        } else {
            self.spelftime.set(0, 30);
        }
    } else if (timer >= 0) {
        self.spelftime.set(0, timer - g);
    }
}

void bar(double x, double y, double value, double max, int colour) {
    // The clamp keeps the filled part inside the 60 wide frame, and a maximum of 0 gives an empty
    // bar instead of a division by zero.
    const double t = max > 0 ? std::clamp(value / max, 0.0, 1.0) : 0;
    eng::draw_set_alpha(0.8);
    eng::draw_set_colour(eng::make_colour_rgb(48, 48, 56));
    eng::draw_rectangle(x - 30, y, x + 30, y + 4, false);
    eng::draw_set_colour(colour);
    eng::draw_rectangle(x - 30, y, x - 30 + 60 * t, y + 4, false);
    // Alpha and colour are shared drawing state, so they are put back for whatever is drawn next.
    eng::draw_set_alpha(1);
    eng::draw_set_colour(eng::c_white);
}

}  // namespace

o_jj* jj_pet_create(player& owner) {
    o_jj* pet = eng::instance_create<o_jj>(owner.x, owner.y);
    pet->type = 8;
    pet->myid = owner.id();
    pet->depth = owner.depth + 1;
    pet->pp = 1;
    // Marks the pet as new; its first jj_pet_step reacts to -1 and then sets 0.
    pet->wawa_pp = -1;
    if (const system* s = eng::first<system>()) pet->spelf_type = s->spelf_type;
    pet->atk_off = pet->counter_atk = pet->together_atk = 0;
    // The four arrays run in parallel, one entry per skill slot, and jj_pet_step goes through
    // indexes 0 to 4. A slot holding 0 matches no skill range and stays idle.
    for (eng::GArray* slots : {&pet->spelf, &pet->spelf_v, &pet->spelf_spv, &pet->spelftime})
        *slots = eng::GArray{0, 0, 0, 0, 0};
    pet->skill_wudi_cd = 0;
    pet->skill_wudi_cd_max = 1;
    pet->skill_auto_bnum = 0;
    pet->skill_auto_bnum_max = 1;
    // Links hero and pet by id. jj_pet_step renews this link on each step and jj_pet_end clears
    // it.
    owner.spelf_obj = pet->id();
    return pet;
}

// Follows the hero and turns the hand first, because the shots fired later in the step start from
// this position. Then it runs either the mascot or the queue and the five slots.
void jj_pet_step(o_jj& self) {
    const double g = global.GAME_SPEED;
    if (player* hero = eng::first<player>()) {
        self.atime += 0.1 * g;
        if (self.release_time > 0) self.release_time -= 0.1 * g;
        // A second fade on top of the steady one, taking 5 percent of what is left, so strong
        // flashes drop faster. At normal speed 10 goes to 9.9 and then to 9.405.
        self.release_time -= self.release_time * 0.05 * g;
        const double bob = self.spelf_type == 11 ? 0 : std::sin(self.atime) * 10;
        // The target lies 60 behind the hero's facing side and 250 above, so the pet changes sides
        // when the hero turns.
        self.x = SC_VS_TO(self.x, hero->x - facing(*hero) * 60);
        self.y = SC_VS_TO(self.y, hero->y - 250 + bob);
        self.depth = hero->depth - 3;
        hero->spelf_obj = self.id();
        self.img_dir = facing(*hero);
    }
    enemy* e = eng::first<enemy>();
    if (e) {
        const double want = fx::point_direction(self.x, self.y, e->x, e->y + e->digy);
        // Turns by at most 10 degrees a step: a target 25 degrees away takes turns of 10, 10 and
        // 5, and the last one lands exactly on it.
        self.pet_angle += std::clamp(fx::angle_difference(want, self.pet_angle), -10.0, 10.0);
    }
    // The first step after creation shows the pet small and returns before any skill can run; from
    // the next step on the scale is 1, or the mascot's own.
    if (self.wawa_pp == -1) {
        set_scale(self, 0.4);
        self.image_alpha = 1;
        self.wawa_pp = 0;
        return;
    }
    if (self.spelf_type == -9) {
        mascot_step(self, e, g);
        return;
    }
    set_scale(self, 1);
    homing_volley(self, e, g);
    // Keeps the highest count of the current queue as the bar's full length: with 20 queued and 5
    // left the bar shows a quarter. An empty queue resets it to 1, so the next queue starts with a
    // full bar.
    if (self.skill_auto_bnum > self.skill_auto_bnum_max) self.skill_auto_bnum_max = self.skill_auto_bnum;
    if (self.skill_auto_bnum <= 0) self.skill_auto_bnum_max = 1;
    for (std::size_t i = 0; i < 5; ++i) {
        const int skill = static_cast<int>(self.spelf.num(i));
        if (skill >= 66 && skill <= 70) attack_slot(self, i, skill, e, g);
        else if (skill >= 71 && skill <= 75) debuff_slot(self, i, skill, e, g);
    }
}

void jj_pet_draw(o_jj& self) {
    const double g = global.GAME_SPEED;
    const double s = self.image_xscale, a = self.image_alpha, ang = self.pet_angle;
    if (self.spelf_type == -9) {
        const int body = sprite_of("spr_nova_body"), ear = sprite_of("spr_nova_ear");
        const int eye = sprite_of("spr_nova_eye"), hand = sprite_of("spr_nova_hand");
        eng::draw_sprite_ext(body, 0, self.x, self.y, s, s, 0, eng::c_white, a);
        eng::draw_sprite_ext(ear, 0, self.x, self.y - 115 * s, s, s, std::sin(self.atime) * 2, eng::c_white, a);
        // Both eyes move up to 30 (times the scale) toward the enemy. The y part is negated
        // because angles run counterclockwise while screen y grows downward.
        const double shift_x = eng::dcos(ang) * 30 * s, shift_y = -eng::dsin(ang) * 30 * s;
        for (int i = 0; i < 2; ++i) {
            // The eyes sit at 15 and 165 degrees around the middle, so they mirror each other
            // above the centre line.
            const double at = i == 0 ? 15 : 165;
            eng::draw_sprite_ext(eye, 1 - i, self.x + eng::dcos(at) * 60 * s + shift_x,
                                 self.y - eng::dsin(at) * 60 * s + shift_y, s, s, 0, eng::c_white, a);
        }
        eng::draw_sprite_ext(hand, 0, self.x + eng::dcos(ang) * 122 * s, self.y - eng::dsin(ang) * 122 * s, s, s, ang,
                             eng::c_white, a);
    } else {
        std::array<double, 2> extra{0, 0};
        const int kind = static_cast<int>(self.spelf_type);
        player* hero = eng::first<player>();
        system* run = eng::first<system>();
        if (kind == 7 && hero) {
            // These values fade here in the drawing, not in the step, so they move on only while
            // the pet is drawn. The same goes for elf_gemini_ani below.
            if (hero->puppet_atk > 0) hero->puppet_atk -= 0.1 * g;
            if (hero->puppet_jump > 0) hero->puppet_jump -= 0.05 * g;
            extra = {hero->puppet_atk, hero->puppet_jump};
        } else if (kind == 8 && run) {
            extra[0] = run->gn;
        } else if (kind == 9 && run) {
            const double to = run->elf_gemini == 1 ? 1 : 0;
            run->elf_gemini_ani = std::clamp(SC_V_TO(run->elf_gemini_ani, to, 0.05 * g), 0.0, 1.0);
            extra[0] = run->elf_gemini_ani;
        }
        // img_dir is 1 or -1 once the pet follows a hero, so it mirrors the picture to match the
        // hero's facing.
        draw_spelf(self.spelf_type, self.x, self.y, 0.7 * s * self.img_dir, a, ang, self.atime, self.release_time,
                   self.release_cc, extra);
    }
    if (self.nodraw_bar == 0) {
        // The cooldown belongs to the hero and is copied just before the bar is drawn; without a
        // hero the last value stays.
        if (const player* hero = eng::first<player>()) self.skill_wudi_cd = hero->skill_wudi_cd;
        bar(self.x, self.y - 100, self.skill_wudi_cd, self.skill_wudi_cd_max, eng::make_colour_rgb(255, 95, 90));
        bar(self.x, self.y - 105, self.skill_auto_bnum, self.skill_auto_bnum_max, eng::make_colour_rgb(51, 167, 247));
    }
}

// The link is cleared only if it still names this pet, so ending an old pet does not cut off
// another one that has taken its place.
void jj_pet_end(o_jj& self) {
    if (player* hero = eng::first<player>())
        if (hero->spelf_obj == self.id()) hero->spelf_obj = -1;
}

}  // namespace game
