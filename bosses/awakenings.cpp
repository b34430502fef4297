/*
 * Runs the enemies' awakenings, from choosing one to its effects in the fight. awake_boss_give
 * picks an id, stores it in the enemy's aboss list and lets awake_boss_ini set the starting values
 * that the effects build on. After that, game events call awake_boss with a hook number; it walks
 * the list of each enemy, filters ids through answers, and awake_boss_do passes the match to that
 * hook's effect function. Progress is kept in fields of the enemy, some of them shared between
 * awakenings and with the boss's frame code.
 */
#include "core/boss_awakenings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "achievements/badges.h"
#include "core/global.h"
#include "core/markup.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/str_catalogue.h"
#include "core/utility.h"
#include "effects/ef_num.h"
#include "effects/effects.h"
#include "core/fonts.h"
#include "effects/gain_fx.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "equipment/items.h"
#include "guns/enemy_fire.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "objects/system.h"
#include "core/run_log.h"
#include "core/seeds.h"

namespace game {

namespace {

constexpr int kAwakeCount = 50;
constexpr int kYellow = eng::make_colour_rgb(235, 235, 2);

// The hooks each awakening answers; hook 10 is answered by the awakening asked, whoever it is.
bool answers(int id, int hook) {
    // This table is the gate for awake_boss: an effect added to one of the switches below stays
    // silent until its id is listed here under the same hook. An id may answer several hooks; 23
    // gains reload speed on hook 3 and loses it on hook 6.
    switch (hook) {
        case 0:
            switch (id) {
                case 1: case 4: case 6: case 11: case 14: case 15: case 16: case 19: case 21:
                case 24: case 45: return true;
                default: return false;
            }
        case 1: return id == 2;
        case 2: return id == 3;
        case 3:
            switch (id) {
                case 7: case 8: case 17: case 23: case 30: case 42: case 47: return true;
                default: return false;
            }
        case 4:
            switch (id) {
                case 9: case 19: case 22: case 27: case 34: case 43: case 44: return true;
                default: return false;
            }
        case 5:
            switch (id) {
                case 10: case 16: case 18: case 35: case 39: case 41: return true;
                default: return false;
            }
        case 6:
            switch (id) {
                case 13: case 23: case 26: case 29: case 33: case 36: case 50: return true;
                default: return false;
            }
        case 7: return id == 28 || id == 31 || id == 38;
        default: return false;
    }
}

// Ids of enemy bullets made after `mark`, turned by `by` degrees: a pattern may make several.
void turn_bullets_after(double mark, double by) {
    // Relies on later instances having larger ids. The comparison is strict, so the bullet that
    // gave the mark keeps its course.
    eng::with<ob_bu2>([&](ob_bu2& b) {
        if (b.id() > mark) b.direction += by;
    });
}

// Gives 0 when no bullet is in the air, so whatever is fired next counts as new.
double newest_bullet() {
    double m = 0;
    eng::with<ob_bu2>([&](ob_bu2& b) { m = std::max(m, b.id()); });
    return m;
}

// One shot of the boss's gun turned by `by` degrees from its aim.
void turned_shot(enemy& self, double by) {
    // The mark has to be read before firing; taken afterwards it would cover the new bullets too,
    // and none of them would turn.
    const double mark = newest_bullet();
    fire_e(self, self.gunid);
    turn_bullets_after(mark, by);
}

// Awakening 3: the opening fan, 3 + 2d shots spread 4 degrees apart around the aim.
void opening_barrage(enemy& self) {
    // With boss_hard 2 this is 7 shots, at -12, -8, -4, 0, 4, 8 and 12 degrees. A negative
    // boss_hard counts as 0 and gives 3 shots, at -4, 0 and 4.
    const int n = 3 + 2 * static_cast<int>(std::max(0.0, self.boss_hard));
    for (int i = 0; i < n; ++i) turned_shot(self, 4.0 * i - 2.0 * n + 2);
}

bool is_invulnerable_now(const enemy& e) { return e.wudi >= 1; }
// Raises a spent count to 1 and leaves a longer one alone. The boss's frame code takes 1 off wudi
// per frame, so the protection lasts as long as this is called each frame and lapses soon after.
void hold_invulnerable(enemy& e) {
    if (!is_invulnerable_now(e)) e.wudi = 1;
}

double hero_hp() { return get_v2s(v2s_hp); }
double hero_ammo() { return get_v2s(v2s_ammo); }

// Where the hero's feedback shows: its body centre.
void hero_point(const player& p, double& x, double& y) {
    x = p.x;
    y = p.y + p.digy;
}

void bullet_effect(enemy& self, int id, ob_bu2& b) {
    switch (id) {
        case 1: {
            const system* s = eng::first<system>();
            // Without a system object, or with a low bhp_max, the base is 6, and 5% of that floors
            // to no bonus. A bhp_max of 200 adds 10.
            const double start = std::max(s ? s->bhp_max : 0.0, 6.0);
            b.atk_buff += std::floor(start * 0.05);
            break;
        }
        case 4:
            if (b.counter_flag == 1) b.atk *= 10;
            break;
        case 6: b.rsp = 5 + eng::random(b.rsp); break;
        case 11: b.atk_buff += std::floor(hero_hp() * 0.1); break;
        case 14:
            // Countered bullets at 35 or more are left alone. Slower ones end at 35 or above: 10
            // becomes 35, while 20 becomes 40.
            if (b.counter_flag == 1 && b.rsp < 35) b.rsp = std::max(b.rsp * 2, 35.0);
            break;
        case 15: {
            const double n = eng::irand2(1, 6);
            // The test keeps more than 6 rounds in the gun after paying. With n = 4 and 11 rounds,
            // 7 remain, the bullet's damage is tripled and its scale grows by 0.4.
            if (self.gunnum > n + 6) {
                self.gunnum -= n;
                b.atk *= 1 + 0.5 * n;
                b.image_xscale += 0.1 * n;
                b.image_yscale += 0.1 * n;
            }
            break;
        }
        case 16:
            // The bonus grows by 0.2 with each firing in fires_effect. It can't push a bullet past
            // 35, and one already faster isn't slowed down to that.
            if (b.rsp < 35) b.rsp = std::min(b.rsp + self.bu_add_rsp, 35.0);
            break;
        case 19: b.atk += self.bu_add_atk; break;
        case 21: b.atk *= eng::irand2(2, 10); break;
        case 24:
            if (b.counter_flag == 1) b.auto_ = 1;
            break;
        case 45: b.highsp = 1; break;
        default: break;
    }
}

void revive_in_place(enemy& self) {
    // awake_boss_ini grants one revival. Once it is spent this returns before touching hp, so the
    // defeat stands.
    if (self.reborn_time <= 0) return;
    self.reborn_time -= 1;
    self.hp = self.hpmax;
    SEF_cure(&self, self.hpmax);
    SC_Sound_n(224, 0.6);
    const ParticleHandles& k = parts();
    q_ppc(k._p_OBJ, self.x, self.y + self.digy, k._p_cure_t, 20);
    boss_event(self.hp, self.cc);
}

void frame_effect(enemy& self, int id) {
    const double g = global.GAME_SPEED;
    switch (id) {
        case 7:
            // A jumpvsp of 0 means standing. Time on the ground uses up wudi_dis_time, and when it
            // runs out the boss can be hurt until it leaves the ground, where the allowance is
            // drawn again at 30 to 120 frames. The first allowance, from awake_boss_ini, is 180.
            if (self.jumpvsp == 0) {
                if (self.wudi_dis_time > 0) {
                    hold_invulnerable(self);
                    self.wudi_dis_time -= 1;
                }
            } else {
                self.wudi_dis_time = eng::irand2(30, 120);
            }
            break;
        case 8:
            if (self.dis > 0) hold_invulnerable(self);
            break;
        case 17:
            if (self.jumpvsp < 0) hold_invulnerable(self);
            break;
        case 23:
            // The gain is booked twice, in the reload speed and in more_gunsp, so that a hit on
            // the hero can take back exactly what this awakening added and leave other changes to
            // guntimesp in place.
            if (self.guntimesp < 1) {
                self.guntimesp += 0.001;
                self.more_gunsp += 0.001;
            }
            break;
        // In slowed time the factor is 1; at normal speed it is drawn afresh each frame.
        case 30: self.player_bu_sp = g < 1 ? 1 : eng::random_range(0.1, 0.8); break;
        case 42:
            // The clock runs on game time. At speed 1 it takes three frames to go from 3 to 0 and
            // the next frame takes a round, so one is lost every four frames, and slowed time
            // stretches that. The loss stops when the hero is down to one round.
            if (self.gnum_lose_skill > 0) {
                self.gnum_lose_skill -= g;
            } else {
                self.gnum_lose_skill = 3;
                if (hero_ammo() > 1) {
                    set_v2s(v2s_ammo, hero_ammo() - 1);
                    ac_eneny(0, 42, 0, 7);
                }
            }
            break;
        case 47:
            // Tops the clock up by 10 a frame while it is below 600, so this line can't lift it to
            // 610 or more. A larger value set elsewhere is kept.
            if (player* p = eng::first<player>(); p && p->limit_time < 600) p->limit_time += 10;
            break;
        default: break;
    }
}

void hurt_effect(enemy& self, int id, double head) {
    switch (id) {
        case 9: {
            // cure_time starts at 2 and rises by 1 per hit, so the heal shrinks. With hpmax 1200
            // the first three hits give back 600, 400 and 300, plus a random extra. The lower
            // bound of 1 keeps the division valid.
            const double heal = std::floor(self.hpmax / std::max(self.cure_time, 1.0)) + eng::irand(100);
            // Capping before the subtraction makes the number shown the health really gained, and
            // at full health nothing is shown.
            const double healed = std::min(self.hp + heal, self.hpmax) - self.hp;
            if (healed > 0) {
                self.hp += healed;
                SEF_cure(&self, healed);
                boss_event(self.hp, self.cc);
            }
            self.cure_time += 1;
            break;
        }
        case 19: self.bu_add_atk += 1; break;
        // def_point starts at 0 and climbs by 0.01 per hit to 1, the value awake_boss also uses
        // for a sealed enemy. Awakening 34 writes the same field: a hit sets it to 1 and an ask
        // lowers it by 0.2.
        case 22:
            if (self.def_point < 1) self.def_point = std::min(self.def_point + 0.01, 1.0);
            break;
        case 27:
            // On this hook v carries the head flag, and a head hit adds no rage. Devils gain 10
            // per body hit, while others jump straight to 100, the level at which the frame code
            // starts the rage.
            if (head == 1) break;
            if (self.is_sin > 0) self.crazy_time = std::min(self.crazy_time + 10, 100.0);
            else if (self.crazy_time < 100) self.crazy_time = 100;
            break;
        case 34: self.def_point = 1; break;
        case 43:
            // reflect_skill counts the hits taken while reflect_skill2 climbs to 100 in random
            // steps; from then on both stand still.
            if (self.reflect_skill2 < 100) {
                self.reflect_skill2 += eng::irand(20);
                self.reflect_skill += 1;
            }
            break;
        case 44: self.defence_point = 100; break;
        default: break;
    }
}

void fires_effect(enemy& self, int id) {
    switch (id) {
        case 10:
            if (self.gunid > 1 && self.gunnum > 0) self.guntime = 9;
            break;
        case 16: self.bu_add_rsp += 0.2; break;
        case 18:
            if (self.gunnum > 10) {
                turned_shot(self, -10);
                turned_shot(self, 10);
            }
            break;
        case 35:
            // num_copy is a budget that starts at RBLV, and a refill costs 1 to 10 of it. A budget
            // of 12 is good for at least two refills, since the first leaves 2 or more. Running
            // below zero simply ends them.
            if (self.num_copy > 0 && self.gunnum < 10) {
                self.num_copy -= eng::irand2(1, 10);
                const double n = hero_ammo();
                if (n > 0) {
                    self.gunnum = std::max(self.gunnum, 0.0) + n;
                    self.gunnum_max = self.gunnum;
                }
            }
            break;
        case 39:
            // Its attack orbs shoot now: their own clocks run out.
            eng::with<ef_circle>([&](ef_circle& c) {
                // Matching myid keeps the orbs of other enemies on their own clocks.
                if (c.type == 8 && c.myid == self.id()) c.ptime = 0;
            });
            break;
        case 41: {
            eng::with<o_jj>([&](o_jj& j) {
                if (j.type != 1) return;
                j.direction = q_pd(j.x, j.y, j.direction);
                j.spp = 15;
            });
            break;
        }
        default: break;
    }
}

void hero_hit_effect(enemy& self, int id) {
    player* p = eng::first<player>();
    switch (id) {
        case 13:
            // Compounds until it reaches 1: 0.5 becomes 0.561. The last step may overshoot, as
            // 0.95 becomes 1.056, and then the growth stops.
            if (self.guntimesp < 1) self.guntimesp = (self.guntimesp + 0.01) * 1.1;
            break;
        case 23:
            self.guntimesp -= self.more_gunsp;
            self.more_gunsp = 0;
            break;
        case 26:
            // A hit adds 10 at most and the charge must reach 15, so the follow-up strike comes on
            // the third hit at the earliest. It then starts again from 0.
            if (self.must_hit_skill < 15) {
                self.must_hit_skill += eng::irand(10);
            } else {
                self.must_hit_skill = 0;
                q_phit(kHeroObject, 10);
                ac_eneny(0, 26, 0, 7);
                if (p) c_ef_hit(p->x, p->y + p->digy, 0.5, kYellow);
            }
            break;
        case 29:
            // The first hit opens a window of 60 frames and hits during it add a smaller random
            // amount. From 600 up nothing more is added, so a long streak can't stretch it without
            // end.
            if (self.wudi < 600) self.wudi += self.wudi < 10 ? 60 : eng::irand(30);
            break;
        case 33:
            if (system* s = eng::first<system>()) s->hero_energy.set(0, 0);
            break;
        case 36:
            if (p && p->supertime > 2) p->supertime = 2;
            break;
        case 50:
            if (p) p->life_lost += 1;
            break;
        default: break;
    }
}

void died_effect(int id) {
    player* p = eng::first<player>();
    // A fallback spot, so the loss is still shown when there is no hero object to show it on.
    double hx = 360, hy = 900;
    if (p) hero_point(*p, hx, hy);
    switch (id) {
        case 28: {
            const double n = hero_ammo();
            // Two rounds or fewer are left alone. From 1001 rounds 500 remain, which doesn't reach
            // the badge; 1002 leaves 501 and does.
            if (n > 2) {
                set_v2s(v2s_ammo, std::floor(n / 2));
                if (std::floor(n / 2) > 500) ac_eneny(0, 28, 0, 7);
                c_ef_num(hx, hy - 80, eng::Value(std::string("弹药减半")), num_line);
            }
            break;
        }
        case 31: {
            // 1000 coins lose 200. A loss of 1 or less is skipped, so a nearly empty purse isn't
            // touched. One particle flies per lost coin, up to 30.
            const double loss = std::floor(get_v2s(v2s_coins) * 0.2);
            if (loss > 1) {
                set_v2s(v2s_coins, get_v2s(v2s_coins) - loss);
                if (loss <= 30) ac_eneny(0, 31, 0, 7);
                const ParticleHandles& k = parts();
                q_ppc(k._p_OBJ, hx, hy, k.part_lost_coin, std::min(loss, 30.0));
                if (ef_num* n = c_ef_num(hx, hy - 60, eng::Value(loss), num_damage)) n->cc = kYellow;
            }
            break;
        }
        case 38: {
            if (!p || p->p_patk.num(4) <= 10) break;
            // The same amount leaves slot 4 of p_patk and the attack total, which keeps the two in
            // step: 250 in the slot costs 25 in both. A slot of 10 or less is spared.
            const double t = std::floor(p->p_patk.num(4) * 0.1);
            p->p_patk.set(4, p->p_patk.num(4) - t);
            set_v2s(v2s_attack, get_v2s(v2s_attack) - t);
            if (t >= 500) ac_eneny(0, 38, 0, 7);
            c_ef_num(hx, hy - 60, eng::Value("↓" + eng::num_to_text(t)), num_line);
            break;
        }
        default: break;
    }
}

// Awakening 37: the outfit of the broken piece stays sealed for the run.
void seal_outfit(double piece) {
    player* p = eng::first<player>();
    if (!p) return;
    // Pieces above 100 belong to the same outfits as those below: 107 and 7 both seal outfit 7.
    // Fractions and numbers outside 1 to 40 are refused, as they would index a wrong character.
    const double outfit = piece > 100 ? piece - 100 : piece;
    if (!(outfit >= 1 && outfit <= 40) || outfit != std::floor(outfit)) return;
    std::string& s = p->lock_out_str;
    // One character per outfit, '1' for sealed. Padding to 40 first makes the write below valid
    // even on an empty string; outfit 7 is the character at index 6.
    if (s.size() < 40) s.append(40 - s.size(), '0');
    s[static_cast<std::size_t>(outfit) - 1] = '1';
    ac_eneny(0, 37, 0, 7);
}

// Awakening 48: every jump of the hero costs a tenth of its HP.
void jump_toll() {
    const double hp = hero_hp();
    if (hp <= 1) return;
    // For whole hp the toll can't kill: 95 loses 10, and 2 loses 1. At 1 the jump is free.
    const double loss = std::floor(hp / 10) + 1;
    set_v2s(v2s_hp, hp - loss);
    if (player* p = eng::first<player>()) {
        c_ef_num(p->x, p->y + p->digy - 50, eng::Value(loss), num_damage);
        c_ef_hit(p->x, p->y + p->digy, 0.4, eng::make_colour_rgb(255, 95, 90));
    }
    snd_play(0, SndGroup::impact);
}

// Return values matter on this hook alone: 40 answers 1 as a yes, while the other ids act and
// answer 0.
double asked(enemy& self, int id, std::optional<double> v2) {
    switch (id) {
        case 34: self.def_point = std::max(self.def_point - 0.2, 0.0); return 0;
        case 37: seal_outfit(v2.value_or(0)); return 0;
        case 40: return 1;
        case 48: jump_toll(); return 0;
        default: return 0;
    }
}

// Three more guard orbs around the boss, the other way round from those of its trait.
void guard_orbs(enemy& self) {
    for (int i = 0; i < 3; ++i) {
        eng::Instance* made = c_ef_circle(self.x, self.y + self.digy, 0.2, s_get_color(3));
        auto* c = dynamic_cast<ef_circle*>(made);
        // The helper returns a general instance, so the cast checks for null and for the type
        // before the orb's own fields are set.
        if (!c) continue;
        c->type = 30;
        c->myid = self.id();
        c->sp = i;
        c->sp_v.set(0, 130);
        c->sp_v.set(1, 120);
        c->sp_v.set(2, -1);
    }
}

// The name card is wide: it stands over the boss but wholly on the screen.
double card_x(double x, const std::string& name) {
    // The font must be set before the width is measured. A name 200 wide gives half = 110 and a
    // card between 110 and 610. Capping half at 360 keeps the lower bound from passing the upper
    // one, which std::clamp requires.
    eng::draw_set_font(fx_font_of(0));
    const double half = std::min(eng::string_width(name) / 2 + 10, 360.0);
    return std::clamp(x, half, 720 - half);
}

bool excluded_for_sins(double t) {
    for (double x : {7, 8, 10, 17, 20, 32, 34, 39, 41, 48})
        if (t == x) return true;
    return false;
}

bool held(const enemy& e, double t) {
    // Clamping the count before the cast keeps a negative number from being turned into an
    // unsigned one, and a count that is too large from reading past the list.
    const auto n = static_cast<std::size_t>(std::clamp(e.aboss_num, 0.0, static_cast<double>(e.aboss.size())));
    for (std::size_t i = 0; i < n; ++i)
        if (e.aboss.num(i) == t) return true;
    return false;
}

// Ids travel as doubles. Fractions, NaN and numbers outside 1 to 50 come back as 0, which the
// callers treat as no awakening; 0 is also what a failed awakening leaves in its slot.
int valid_id(double id) {
    if (!(id >= 1 && id <= kAwakeCount) || id != std::floor(id)) return 0;
    return static_cast<int>(id);
}

}  // namespace

// The meaning of v depends on the hook: a bullet's id on 0, the head flag on 4. On an ask, v2
// carries the broken piece for awakening 37. The bullet is looked up by id, so one that is already
// gone is skipped.
double awake_boss_do(enemy& self, double id, std::optional<double> v, double hook, std::optional<double> v2) {
    const int a = valid_id(id);
    if (a == 0) return 0;
    switch (static_cast<int>(hook)) {
        case 0:
            if (v) {
                if (auto* b = eng::find<ob_bu2>(*v)) bullet_effect(self, a, *b);
            }
            return 0;
        case 1:
            if (a == 2) revive_in_place(self);
            return 0;
        case 2:
            if (a == 3) opening_barrage(self);
            return 0;
        case 3: frame_effect(self, a); return 0;
        case 4: hurt_effect(self, a, v.value_or(0)); return 0;
        case 5: fires_effect(self, a); return 0;
        case 6: hero_hit_effect(self, a); return 0;
        case 7: died_effect(a); return 0;
        case 10: return asked(self, a, v2);
        default: return 0;
    }
}

double awake_boss(double hook, std::optional<double> v, std::optional<double> v2) {
    double result = 0;
    eng::with<enemy>([&](enemy& e) {
        // A sealed enemy answers no hook, asks included, and its modifiers are put back to
        // neutral. The return leaves the lambda for this enemy, and the walk goes on with the
        // next.
        if (e.lock_all > 0) {
            e.def_point = 1;
            e.defence_point = 0;
            e.player_bu_sp = 1;
            return;
        }
        const auto n = static_cast<std::size_t>(std::clamp(e.aboss_num, 0.0, static_cast<double>(e.aboss.size())));
        for (std::size_t i = 0; i < n; ++i) {
            const int a = valid_id(e.aboss.num(i));
            if (a == 0) continue;
            if (hook == kAwakeAsk) {
                // On an ask, v names the wanted awakening, so the answers table isn't consulted.
                // The result is the largest reply, which makes it 1 as soon as one unsealed enemy
                // holds 40.
                if (!v || a != *v) continue;
                const double r = awake_boss_do(e, a, v, hook, v2);
                if (a == 40 || a == 48) result = std::max(result, r);
            } else if (answers(a, static_cast<int>(hook))) {
                awake_boss_do(e, a, v, hook, v2);
            }
        }
    });
    return result;
}

void awake_boss_ini(enemy& self, double id) {
    // Runs when the awakening is given, before its hooks can rely on these fields. Awakening 9,
    // for one, divides by the cure_time set here, and 22 counts up from def_point 0. Ids without a
    // case need no starting value.
    switch (valid_id(id)) {
        case 2: self.reborn_time = 1; break;
        case 5: self.more_gunnum = hero_ammo(); break;
        case 7:
            self.wudi_dis_time = 180;
            self.weak_time = 10;
            break;
        case 9: self.cure_time = 2; break;
        case 12: self.immune_time = 20; break;
        case 16: self.bu_add_rsp = 0; break;
        case 19: self.bu_add_atk = 0; break;
        case 20: self.safes_num = 5; break;
        case 22: self.def_point = 0; break;
        case 23: self.more_gunsp = 0; break;
        case 25: self.gunnum_offset = 1; break;
        case 26: self.must_hit_skill = 0; break;
        case 32: guard_orbs(self); break;
        case 35: self.num_copy = self.RBLV; break;
        case 42: self.gnum_lose_skill = 0; break;
        case 43: self.reflect_skill = self.reflect_skill2 = 0; break;
        case 44: self.defence_point = 100; break;
        case 46: self.gsp_fix = 0.8; break;
        case 49: self.debuff_resistance = 1; break;
        default: break;
    }
}

// Looks at the first enemy alone and reports 0 when there is none.
double get_aboss(double id) {
    const enemy* e = eng::first<enemy>();
    return e && valid_id(id) != 0 && held(*e, id) ? 1 : 0;
}

double awake_boss_candidate(enemy& self) {
    const bool trait_boss = self.is_sin == 0 && self.boss >= 1 && self.boss <= 50;
    // A trait boss first awakens its own traits: boss fills the first slot and boss2 the second.
    // Both return before the generator is seeded, so neither has to undo that.
    if (trait_boss && self.aboss_num == 0) return self.boss;
    if (trait_boss && self.aboss_num == 1 && self.boss2 >= 1 && self.boss2 <= 50) return self.boss2;

    RD_SEED_SET(1, self.aboss_num);
    double t;
    if (self.is_sin > 0) {
        // Bounded, so a stream that keeps landing on the excluded ids still ends.
        t = eng::irand2(1, kAwakeCount);
        for (int k = 0; k < 1000 && excluded_for_sins(t); ++k) t = eng::irand2(1, kAwakeCount);
    } else if (self.boss_hard == 5) {
        t = eng::irand2(1, kAwakeCount);
    } else {
        // The pool widens by ten ids per 50 floors: floor 30 draws from 1 to 10, floor 120 from 1
        // to 30, and from floor 200 on the whole range is open.
        const double top = std::min<double>(kAwakeCount, 10 * (std::floor(get_v2s(v2s_floor) / 50) + 1));
        t = eng::irand2(1, top);
    }
    // Only the draw skips a devil's barred traits: stepping past the held ones may land on one.
    for (int k = 0; k < kAwakeCount && held(self, t); ++k) t = t >= kAwakeCount ? 1 : t + 1;
    // Takes the generator off the seeded stream, so that later rolls don't follow from this draw.
    eng::randomize();
    return t;
}

double awake_boss_give(enemy& self) {
    double t = awake_boss_candidate(self);
    // The first two slots can't fail. From the third on, the item's chance is asked for and rolled
    // only if item 76 is held, because the tests stop at the first false one.
    const bool failed = self.aboss_num >= 2 && s_item_num(76) > 0 && s_item_do(self, 76, 1) > v_random();
    const std::string name = failed ? "觉醒失败" : text_get("awake_boss_name", t);
    if (failed) t = 0;
    else add_glog(kGlogAwake, t);
    // The newest entry goes in front, numbered with the count before it is raised, so the first
    // awakening carries 0.
    if (system* s = eng::first<system>())
        s->bosstxt = eng::num_to_text(self.aboss_num) + name + (failed ? "X" : "*") + s->bosstxt;
    // The count is the next free slot; a count past the list (a damaged record) appends.
    const auto slot = static_cast<std::size_t>(
        std::clamp(std::floor(self.aboss_num), 0.0, static_cast<double>(self.aboss.size())));
    // A failure stores 0, which the hooks skip, yet it uses up the slot and the next awakening
    // moves on to the one after.
    self.aboss.set(slot, t);
    if (!failed) awake_boss_ini(self, t);

    o_text* card = ef_text(card_x(self.x, name), self.y + self.digy - self.heady - 120, name);
    card->type = 1;
    card->image_alpha = 0;
    card->cc = failed ? eng::c_white : kYellow;
    card->depth = self.depth - 1;
    SC_Sound_n(224, 0.3);
    SC_Sound_n(225, 0.3);
    // Fires the fan at the moment of awakening, without waiting for hook 2.
    if (t == 3) opening_barrage(self);
    // Counting from the slot really used also repairs a bad count: 9 with a list of 3 writes slot
    // 3 and leaves 4.
    self.aboss_num = static_cast<double>(slot) + 1;
    return t;
}

}  // namespace game
