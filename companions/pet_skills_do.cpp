// The pet-skill hook: what each of the living pet's skills does where the run asks for it.
// The cases of the exchange of fire live here; the rewards, healing and growth cases in
// pet_skills_rewards.cpp.
#include <algorithm>
#include <cmath>

#include "achievements/medal.h"
#include "art/art.h"
#include "bosses/scaling.h"
#include "companions/pet.h"
#include "companions/pet_skills.h"
#include "companions/pet_skills_cases.h"
#include "core/global.h"
#include "core/markup.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/effects.h"
#include "effects/gain_fx.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/clock.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "growth/evolution.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/o_jj.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/abilities.h"
#include "player/energy.h"
#include "player/hp.h"
#include "player/jump.h"

namespace game {

namespace pet_cases {

// Kept in a named namespace, as the rewards half links to it and to the other helpers declared in
// pet_skills_cases.h.
double fl(double v) { return eng::rfloor(v); }

bool chance(double p) { return p >= 99 || eng::random(99) < p; }
// A fractional p rounds up in effect: 4.2 and 5 both accept the rolls 0 to 4, so each succeeds
// five times in a hundred.
bool int_chance(double p) { return irand(99) < p; }

// Looks the pet up by its stored id on each call, so a pet that has gone gives null and not a
// stale pointer. Null also means there is no player; callers test for it.
o_jj* pet_object() {
    player* p = eng::first<player>();
    if (!p) return nullptr;
    return eng::find<o_jj>(p->spelf_obj);
}

void burst(int kind, double x, double y, double n) { q_ppc(parts()._p_OBJ, x, y, kind, n); }

// A little seal that shows the pet did something: a white blur where the pet hovers.
void pet_mark(double colour) {
    if (o_jj* pet = pet_object()) {
        if (ef_blured* b = c_ef_blured(pet->x, pet->y, 0.6, colour)) b->image_alpha = 0.8;
    } else if (player* p = eng::first<player>()) {
        c_ef_blured(p->x, p->y + p->digy - 120, 0.6, colour);
    }
}

// Ignores zero and negative amounts, so callers can pass an empty roll or a spent difference
// straight in.
void heal(double n) {
    if (n > 0) q_pcure(nullptr, n);
}

void add_ammo(player* p, double n) {
    // Only a limited gun carries a count; the feedback shows either way.
    if (get_v2s(v2s_ammo) > 0) set_v2s(v2s_ammo, get_v2s(v2s_ammo) + n);
    if (p) SEF_gnum(p, n);
}

void add_attack(player* p, double n) {
    if (p) add_ef_atk(*p, n);
}

ef_circle* ring_at(double x, double y, double size, double colour) {
    return static_cast<ef_circle*>(c_ef_circle(x, y, size, colour));
}

// An ordinary white ring until type and all_flag are set. A null from ring_at is passed on to the
// caller.
ef_circle* clearing_ring(double x, double y, double size) {
    ef_circle* c = ring_at(x, y, size, eng::c_white);
    if (c) {
        c->type = 1;
        c->all_flag = 1;
    }
    return c;
}

// Builds a type 3 circle on the hero, with its charges kept in sp_flag and shown by its colour. It
// does not set sp_flag2: new_guard marks its own shield with 39 afterwards, which is how that
// shield is told from the one skill 9 makes.
ef_circle* hero_shield(player& p, double size, double charges) {
    ef_circle* c = eng::instance_create<ef_circle>(p.x, p.y + p.digy);
    c->type = 3;
    c->size = size;
    c->image_blend = s_get_color(charges);
    c->sp_flag = charges;
    c->sp = 3;
    c->myid = p.id();
    c->depth = p.depth - 1;
    return c;
}

}  // namespace pet_cases

namespace {

using namespace pet_cases;

// One energy gain of the kind the hero's meter runs on, flying from the pet.
void energy_gain(player& p, double x, double y) {
    switch (static_cast<int>(global.g_hero)) {
        case 0:
        case 1: playerskill_add(0, x, y); break;
        case 2:
        case 6:
        case 8: playerskill_add(1, x, y); break;
        case 3:
        case 5:
        case 10: playerskill_add(2, x, y); break;
        case 4: playerskill_add(5, x, y); break;
        case 7:
            // Hero 7 fills a meter on another object instead. The step is 10 raised by get_cab(57)
            // per cent, so 50 makes it 15, and the meter stops at 100.
            if (o_jj* doll = eng::find<o_jj>(p.wawa))
                doll->wawa_pro = std::min(100.0, doll->wawa_pro + 10 * (1 + get_cab(57) / 100));
            break;
        default: break;   // heroes 9, 11 and 12 run on nothing the pet can give
    }
}

// Returns 1 if the charge happened, else 0. elf_energy_max is the remaining allowance: a success
// costs one from it, however many of the one to five gains are rolled. The allowance is tested
// before the roll.
double hurt_charge(const PetSkillValue& v) {
    system* s = eng::first<system>();
    player* p = eng::first<player>();
    if (!s || !p || !(s->elf_energy_max > 0) || !chance(v.first)) return 0;
    c_ef_blured(p->x, p->y + p->digy, 0.8, eng::c_red);
    const o_jj* pet = pet_object();
    // Without a pet object the gains start from the hero.
    const double x = pet ? pet->x : p->x, y = pet ? pet->y : p->y + p->digy;
    const int n = static_cast<int>(irand2(1, 5));
    for (int k = 0; k < n; ++k) energy_gain(*p, x, y);
    s->elf_energy_max -= 1;
    return 1;
}

// The first half is the wait before the next shield, the second the value put in wudi. Skill 11 at
// level 100 sets 500 and 200. While the player's skill_wudi_cd is above zero the call returns 0
// and changes nothing.
double skill_shield(const PetSkillValue& v) {
    player* p = eng::first<player>();
    if (!p || p->skill_wudi_cd > 0) return 0;
    p->skill_wudi_cd = v.first;
    p->wudi = v.second;
    if (o_jj* pet = pet_object()) {
        // The pet gets a copy of the wait together with its maximum. The test above reads only the
        // player's, so both must be set together.
        pet->skill_wudi_cd = pet->skill_wudi_cd_max = v.first;
        burst(parts()._p_spelf_11, pet->x, pet->y, 12);
    }
    SC_Sound_n(133, 1.5);
    return 1;
}

double stand_in(const PetSkillValue& v) {
    player* p = eng::first<player>();
    if (!p || !chance(v.first)) return 0;
    if (ef_circle* c = ring_at(p->x, p->y + p->digy, 1, s_get_color(6))) c->sp_flag2 = 36;
    // A bullet time already running is left alone: it is not restarted and the game speed is not
    // set again. The result is still 1.
    if (p->supertime <= 0) {
        s_do_supertime(*p, 30);
        global.GAME_SPEED = 0.1;
    }
    burst(parts()._p_spelf_36, p->x, p->y + p->digy, 20);
    SC_Sound_n(217, 1.2);
    return 1;
}

// The first half is the number of charges, the second the chance: skill 39 at level 100 gives 5
// charges on a chance of 10. Nothing is removed until the roll succeeds, so a failed roll leaves
// the current shield standing.
void new_guard(const PetSkillValue& v) {
    player* p = eng::first<player>();
    if (!p || !chance(v.second)) return;
    // One skill-39 shield at a time: the new one replaces the last.
    if (ef_circle* old = eng::find<ef_circle>(p->elf_pre_protect)) {
        eng::instance_destroy(*old);
    } else {
        // Reached when the stored id finds no circle. The sweep removes whatever still bears the
        // 39 mark and spares other type 3 shields, such as skill 9's.
        eng::with<ef_circle>([](ef_circle& c) {
            if (c.type == 3 && c.sp_flag2 == 39) eng::instance_destroy(c);
        });
    }
    ef_circle* c = hero_shield(*p, 0.72, v.first);
    c->sp_flag2 = 39;
    p->elf_pre_protect = c->id();
}

void landing_orbs(const PetSkillValue& v) {
    player* p = eng::first<player>();
    if (!p || !eng::exists<enemy>() || !chance(v.first)) return;
    // The roll runs from 0 to p->jump, so a jump of 3 gives 0 to 3 orbs, and even a passed chance
    // can yield none.
    const double n = irand(p->jump);
    if (n <= 0) return;
    burst(parts()._p_skill_12_1, p->x, p->y + p->digy, 10);
    for (int k = 0; k < static_cast<int>(n); ++k)
        c_jj_orb(p->x, p->y + p->digy, 0, irand(359), 12 + eng::random(10), 151);
}

// Skill 19: a boss with its ammunition run low may simply give up.
double give_up(const PetSkillValue& v, enemy* e) {
    // Requiring gunnum_max above zero also keeps the division in the next test from dividing by
    // zero.
    if (!e || e->big_boss > 0 || !(e->gunnum_max > 0)) return 0;
    // Compares the percentage of ammunition left. At level 60 the halves are 50 and 6, so a boss
    // with 40 of 100 left passes.
    if (!(e->gunnum / e->gunnum_max * 100 < v.first)) return 0;
    // The roll widens by 10 for each aboss_num: with 1 and a chance of 6 it is 6 in 109, about 5.5
    // per cent.
    if (!(v.second > eng::random(99 + 10 * e->aboss_num))) return 0;
    SC_Sound_n(208, 1.5);
    if (o_jj* pet = pet_object()) {
        if (ef_circle* r = ring_at(pet->x, pet->y, 0.6, eng::c_white)) r->sp_flag2 = 19;
    }
    return 999;
}

// Skill 61: an invisible bullet that strikes the enemy again and again.
void awakening_power(const PetSkillValue& v, enemy* e) {
    player* p = eng::first<player>();
    if (!p || !e) return;
    const double f = eng::fps();
    double c = v.first;
    int guards = 0;
    // The cuts add up as the frame rate falls: 25 fps takes 10 off the chance and 5 fps takes 60.
    // Skill 61 peaks at 25, so below 10 fps no new bullet can appear.
    if (f < 40) c -= 5, ++guards;
    if (f < 30) c -= 5, ++guards;
    if (f < 10) c -= 50, ++guards;
    if (guards > 0) {
        // Runs before the chance roll, so bullets already striking are thinned on slow frames even
        // when no new one is made. One guard cuts a random part of the remaining strikes, two cut
        // twice, three destroy the bullet.
        eng::with<o_bu>([&](o_bu& b) {
            if (b.hit_sp != 123) return;
            b.atk_times -= irand(b.atk_times);
            if (guards > 1) b.atk_times -= irand(b.atk_times);
            if (guards > 2) eng::instance_destroy(b);
        });
    }
    if (!int_chance(c)) return;
    o_bu* b = fire_bu(p, e->x, e->y + e->digy);
    if (!b) return;
    b->rsp = 0;
    b->speed = 0;
    b->myid = p->id();
    b->sp_cc_flag = 1;
    b->atk_step = 2;
    // The tag that the thinning above looks for. The two numbers must stay the same.
    b->hit_sp = 123;
    b->clone = 2;
    b->cri = 0;
    b->visible = false;
    b->alarms[2] = 1000;
    const double power = get_v2s(v2s_awake_times);
    b->atk_times = f < 30 ? irand(power) : power;
    // A big boss that passes these tests multiplies the strikes by the square of big_boss_BH, so 3
    // means nine times as many. Other enemies use aboss_num, and only when it is above 1.
    if (e->big_boss > 0 && e->is_sin == 0 && e->big_boss_BH > 1) b->atk_times *= e->big_boss_BH * e->big_boss_BH;
    else if (e->aboss_num > 1) b->atk_times *= e->aboss_num;
    b->x = e->x;
    b->y = e->y + e->digy;
    burst(parts()._p_skill_12_4, b->x, b->y, 6);
    burst(parts()._p_skill_12_1, b->x, b->y, 6);
    // Must follow the move onto the enemy, because the offset is taken from the bullet's position.
    // x comes out as 0 and y as minus digy, which points back at the enemy's own origin.
    if (b->must_hit_x < -2000) {
        b->must_hit_x = e->x - b->x;
        b->must_hit_y = e->y - b->y;
        b->sprite_index = sprite_of("spr_circle");
    }
}

bool debuffed(const enemy& e) {
    return e.blind > 0 || e.freeze > 0 || e.poison > 0 || e.ffire > 0 || e.ice > 0;
}

}  // namespace

// The single entry behind the three wrappers below. It reads the level, computes the value once
// and runs the case. Many cases return the plain value v even if their chance failed or an object
// was missing; those wrapped in num return a yes or no, or the amount to use.
PetSkillValue spelf_run(eng::Instance* self, double n, std::optional<double> extra) {
    const double level = lv_elf_skill(n);
    if (!(level > 0)) return {};
    const PetSkillValue v = get_elf_spskill_v(n, level);
    // A zero value alone is no reason to stop: skill 16 at rank 0 is worth 0 and still has a case
    // to run. Only ids without a row end here.
    if (v == PetSkillValue{} && !(n >= 1 && n <= 95)) return {};
    const double x = v.first;
    auto num = [](double r) { return PetSkillValue{r, 0, false}; };
    player* p = eng::first<player>();
    system* s = eng::first<system>();
    // With no enemy passed in, the first enemy in the world stands in, so e may be null or
    // unrelated to the event.
    enemy* e = self && self->is<enemy>() ? static_cast<enemy*>(self) : eng::first<enemy>();
    switch (static_cast<int>(n)) {
        // ---- bullet time, dodging and energy ----
        case 1:
            if (p) p->getavoid = x;
            SC_Sound_n(139, 1.5);
            return v;
        case 2:
            if (p && chance(x)) s_do_supertime(*p);
            return v;
        case 4: return num(p && p->supertime > 0 && chance(x) ? 1 : 0);
        case 5:
            // Lengthens bullet time by x per cent of 240. Skill 5 at level 50 is worth 45, which
            // adds 108.
            if (p) p->supertime += fl(240 * x / 100);
            return v;
        case 12: return num(hurt_charge(v));
        case 33:
            if (p) q_addps(*p, irand(x));
            return num(1);
        case 78: return num(p && p->supertime > 0 ? x : 0);
        case 88: return num(chance(v.second) ? v.first : 0);
        // ---- firing, reload, sight and ammunition ----
        case 6: {
            double c = x;
            // An evolved gun in either of the first two slots caps the chance at 50. Skill 6 at
            // level 100 would otherwise reach 80.
            if (p && (get_gunevo(p->com_gun.num(0)) > 0 || get_gunevo(p->com_gun.num(1)) > 0)) c = std::min(c, 50.0);
            if (!chance(c)) return num(0);
            if (p) burst(parts()._p_spelf_6, p->x, p->y + p->digy, 8);
            return num(1);
        }
        case 10:
            // Skills 10, 20 and 50 each write entry 3 of their own list, so a repeated call
            // overwrites the last amount. Difficulty 5 doubles x here.
            if (p) p->p_gunlen.set(3, fl(x * (1 + run_difficulty() * 0.2)));
            return v;
        case 20:
            if (p) p->p_num.set(3, x * run_difficulty());
            return v;
        case 50:
            if (p) p->p_asp.set(3, x / 100);
            return v;
        case 7:
            if (!chance(x)) return num(0);
            if (e) burst(parts()._p_spelf_7, e->x, e->y + e->digy, 10);
            return num(1);
        case 17:
            // The caller takes the ammunition; the pet shows it took a hand.
            if (e) burst(parts()._p_spelf_11, e->x, e->y + e->digy, 10);
            SC_Sound_n(203, 1.2);
            pet_mark(eng::c_white);
            return v;
        // ---- damage taken ----
        case 14:
            // Against a big boss the skill is worth nothing while HP is above gphpmax.
            if (e && e->big_boss > 0 && s && get_v2s(v2s_hp) > s->gphpmax) return num(0);
            return v;
        case 79: return num(chance(x) ? 1 : 0);
        case 36: return num(stand_in(v));
        // ---- the hero is hurt ----
        case 9:
            if (p && chance(v.second)) {
                burst(parts()._p_skill_12_1, p->x, p->y + p->digy + 40, 8);
                hero_shield(*p, 0.75, v.first);
            }
            return v;
        case 77:
            if (p && chance(v.second)) p->wudi += v.first;
            return v;
        case 80:
            // Skills 80, 86 and 24 add to a running total on each call, so calling the hook twice
            // for one event counts twice.
            if (p) p->elf_injured_def += x;
            return v;
        case 86:
            if (s) s->elf_power += x / 100;
            return v;
        case 24:
            if (p) p->elf_jumpnum += fl(x);
            return v;
        case 49:
            // Applies only below bhp_max. The result is a roll from 0 to the first half; HP itself
            // is not changed here.
            if (!s || !(get_v2s(v2s_hp) < s->bhp_max) || !chance(v.second)) return num(0);
            return num(irand(v.first));
        case 38: return num(chance(v.second) ? v.first : 0);
        // ---- the hero's skill, shields, rings and jumps ----
        case 11: return num(skill_shield(v));
        case 39: new_guard(v); return v;
        case 21:
            if (p && chance(x)) clearing_ring(p->x, p->y + p->digy, 2);
            return num(0);
        case 22:
            if (e && chance(x)) {
                if (o_jj* pet = pet_object()) pet->skill_auto_bnum += 1;
            }
            return v;
        case 25:
            if (p) p->p_jumpnum.set(4, x);
            return v;
        case 23: landing_orbs(v); return v;
        case 18: {
            o_jj* pet = pet_object();
            if (!pet) return v;
            // An unlimited gun (no count) still gives one shot.
            const double left = extra ? *extra : 0;
            // Rolls from 1 to the smaller of x and the count passed in. Skill 18 at level 65 is
            // worth 115, so 30 left means 1 to 30 and 0 left means exactly 1.
            pet->skill_auto_bnum += irand2(1, std::max(1.0, std::min(x, left)));
            c_ef_blured(pet->x, pet->y, 0.5, eng::c_white);
            SC_Sound_n(139, 1.2);
            return v;
        }
        // ---- orbs ----
        case 31: return num(chance(v.second) ? v.first : 0);
        case 32: return num(chance(x) ? 1 : 0);
        case 35:
            if (s) s->elf_ojjtime = fl(x);
            return v;
        // ---- enemies, lords and weak points ----
        case 19: return num(give_up(v, e));
        case 41:
        case 42: return v;
        case 43:
            if (!chance(x)) return num(0);
            SC_Sound_n(203, 1.5);
            pet_mark(eng::make_colour_rgb(255, 95, 90));
            return num(1);
        case 91: return num(chance(v.second) ? v.first : 0);
        case 44: return v;
        case 61: awakening_power(v, e); return v;
        // ---- bullet damage ----
        case 52: {
            double sum = 0;
            if (s)
                for (std::size_t k = 0; k < 5; ++k) sum += std::max(0.0, s->spelf_lv.num(k));
            return num(sum * x);
        }
        case 37: return num(s ? s->elf_de_item * x / 100 : 0);
        case 47: return num(e && debuffed(*e) ? x / 100 : 0);
        case 54: return num(s ? s->gunre_num * x / 100 : 0);
        case 89: return num(x / 100);
        case 93: return v;
        case 45:
            if (s) s->elf_crticalhit = fl(x);
            return v;
        // ---- enemy creation ----
        case 8: return v;
        case 48: return num(x / 100);
        case 87: return num(x / 100);
        // ---- the pet's attack slots: the caller stores what it needs ----
        case 71: {
            // The floor of 50 is applied last and wins: a limit of 30 from protect_enemy still
            // gives 50.
            const double cap = std::max(50.0, std::min(v.first, protect_enemy(-2)));
            return PetSkillValue{cap, v.second, true};
        }
        case 66:
        case 67:
        case 68:
        case 69:
        case 70:
        case 72:
        case 73:
        case 74:
        case 75:
        case 76:
        case 13: return v;
        default: break;
    }
    // Hands over the value already computed, so the level is not read again. An id with no case in
    // either switch comes back as zero.
    return reward_case(self, n, v, extra);
}

double spelf_do(double n, std::optional<double> extra) { return spelf_run(nullptr, n, extra).first; }

// Passes the instance the event happened to, which matters to skills that act on an enemy or drop
// something at its place.
double spelf_do_at(eng::Instance& self, double n, std::optional<double> extra) {
    return spelf_run(&self, n, extra).first;
}

// For pair skills, whose second half the other two wrappers drop. It takes no extra, so cases that
// need one see it as absent.
std::array<double, 2> spelf_do_pair(double n) {
    const PetSkillValue v = spelf_run(nullptr, n, {});
    return {v.first, v.second};
}

}  // namespace game
