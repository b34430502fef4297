/*
 * Chooses the lord of a map, sets it up from its LordScript and runs the skill machine that the
 * lords share. big_boss_set fills in energy, timers, HP and goals; after that big_boss_skill takes
 * one step at a time, and `boss_pp` says which part runs: 0 closes a skill, 1 to 5 are skills, 99
 * is exhaustion and other values wait for a timer. Slot 1 of `boss_skill_v` is a latch shared by
 * the skills and the exhaustion, so it has to be cleared between them. The lord_kit helpers keep
 * that order for the lords' own scripts.
 */
#include "bosses/lord.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "achievements/badges.h"
#include "achievements/medal_run.h"
#include "art/art.h"
#include "bosses/o_weak.h"
#include "bosses/roster.h"
#include "bosses/scaling.h"
#include "companions/elves.h"
#include "companions/pet.h"
#include "core/digit_string.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/str_catalogue.h"
#include "core/utility.h"
#include "effects/effects.h"
#include "effects/fx_util.h"
#include "effects/screen_fx.h"
#include "enemies/enemy_name.h"
#include "enemies/lord_events.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "equipment/items.h"
#include "growth/evolution.h"
#include "growth/rebirth.h"
#include "guns/enemy_fire.h"
#include "objects/ef_ani.h"
#include "objects/enemy.h"
#include "objects/player.h"
#include "objects/system.h"

namespace game {

namespace {

void write_unlocks(const LordRecord& r) {
    const double m = r.map_digit;
    // Moves a map only from 1 to 2, so a map in any other state keeps it.
    if (m >= 0 && get_sv("map_lock", m) == 1) set_sv("map_lock", m, 2);
    const double h = get_sv("hide_lock", 0);
    const int bit = r.hidden_bit;
    // Slot 0 gathers two bits, 1 and 2. A bit is added when the value is 0 or holds just the other
    // one: with 1 stored, bit 2 gives 3, while bit 1 is not added again.
    if (bit > 0 && (h == 0 || h == 3 - bit)) set_sv("hide_lock", 0, h + bit);
    const double hidden_digit = r.hidden_digit;
    if (hidden_digit >= 0 && get_sv("hide_lock", hidden_digit) == 0) set_sv("hide_lock", hidden_digit, 1);
}

// Where the lord stands when it is made, what it holds and the extras of its block.
void lord_place(enemy& self, const LordScript* script) {
    static const LordRecord kNone{};
    const LordRecord& r = script ? script->record : kNone;
    // The gun comes first, so a `placed` hook sees it and may change it. Without a hook the lord
    // is lowered by 22 and that height becomes its `local_y`.
    self.fly_ani_flag = r.hovers ? 1 : 0;
    lord_kit::take_gun(self, r.gun);
    if (script && script->placed) {
        script->placed(self);
    } else {
        self.y += 22;
        self.local_y = self.y;
    }
}

// The lord's own block of the set-up.
void lord_block(enemy& self, double id, const LordScript* script) {
    const double d = run_difficulty();
    static const LordRecord kNone{};
    const LordRecord* s = script ? &script->record : nullptr;
    write_unlocks(s ? *s : kNone);
    if (s) {
        self.sprh = sprite_of_number(s->head);
        self.sprb = sprite_of_number(s->body);
        // Only normal mode borrows the stage value, and big_boss_set puts the old one back after
        // the HP is worked out.
        if (global.g_mode == 0 && s->stage >= 0) set_v2s(v2s_stage_base, s->stage);
        self.gunnum = s->mp_base + s->mp_per_d * d;
        self.gunnum_max = self.gunnum;
        // Fresh arrays keep costs and timers of an earlier set-up from lingering in slots this
        // lord does not fill.
        self.boss_mp_v = eng::GArray{};
        self.boss_skill_time = eng::GArray{};
        for (int k = 0; k < s->slots; ++k) {
            self.boss_mp_v.set(k, s->mp_v[k]);
            self.boss_skill_time.set(k, s->times[k]);
        }
        self.must_head_shot = s->head_only ? 1 : 0;
    }
    // The place reads a whole id: a restored fraction stands where its lord would.
    if (script && script->made) script->made(self);
    else lord_place(self, lord_script(eng::to_int(id)));
    // Comes after the hooks, so a record with a reload value overrides whatever they set.
    if (s && s->reload_per_d > 0) self.guntimesp = s->reload_per_d * d;
}

void ready_pass(enemy& self, const LordScript& script) {
    self.crazy_time = 0;
    lord_kit::count_down(self, script.first_slot, script.last_slot);
}

void exhausted(enemy& self, const LordScript& script) {
    const double d = run_difficulty();
    if (self.boss_skill_v.num(1) == 0) {
        if (system* s = eng::first<system>()) s->gunnum_max = self.gunnum_max;
        // D is the number of steps a full refill takes at game speed 1. With a base of 600 and 60
        // per level, difficulty 3 gives 420, and a maximum of 840 then refills by 2 a step. The
        // lower bound of 1 keeps the division below valid at high difficulty.
        const double D = std::max(1.0, script.refill_base - script.refill_per_level * d);
        self.boss_skill_v.set(script.refill_index, self.gunnum_max / D);
        self.boss_skill_v.set(1, 1);
        c_ef_weak(self, script.ring_offset, script.ring_growth);
    }
    if (eng::rlt(self.gunnum, self.gunnum_max)) {
        self.gunnum += global.GAME_SPEED * self.boss_skill_v.num(script.refill_index);
        return;
    }
    // Reached only with full energy. Clearing the latch lets the next skill or the next exhaustion
    // start afresh, and -1 sends the lord back to waiting for a timer.
    off_ef_weak();
    self.boss_pp = -1;
    self.boss_skill_v.set(1, 0);
    if (script.refilled) script.refilled(self);
}

}  // namespace

// ---- choosing and starting the lord ------------------------------------------------------------

double get_big_boss_id() {
    if (global.g_mode == 9 && global.g_boss > 0) return global.g_boss;
    const double m = global.GAME_MAP;
    double own = 0;
    // A lord whose `takes_map` agrees wins wherever it stands in the list, because it returns at
    // once. The map's plain lord is only remembered, so the loop can go on looking.
    for (const LordEntry& l : lords()) {
        const LordRecord& r = l.script().record;
        if (r.map != m) continue;
        if (!r.takes_map) own = l.id;
        else if (r.takes_map()) return l.id;
    }
    // A map that is no map (a damaged global) meets the first map's flame spirit.
    return own > 0 ? own : 59;
}

void big_boss_start(eng::Instance& opponent) {
    enemy* self = dynamic_cast<enemy*>(&opponent);
    if (!self) return;
    // The practice choice serves one lord: it is used, then cleared, and get_big_boss_id answers
    // by map again. This path also skips the achievement checks below.
    if (global.g_mode == 9 && global.g_boss > 0) {
        big_boss_set(*self, global.g_boss);
        global.g_boss = 0;
        return;
    }
    const double id = get_big_boss_id();
    system* s = eng::first<system>();
    const double m = global.GAME_MAP;
    if (s && m >= 3 && m <= 5) {
        // Maps 3, 4 and 5 look at counters 12, 13 and 14 and report 84, 85 and 86.
        const auto k = static_cast<std::size_t>(m) + 9;
        if (s->ac_flag_count.num(k) == 0) ac_player(*self, 0, 81 + m, 4, -99);
    }
    if (s && m == 10) {
        if (s->ac_only_treasure == 0) ac_aac(*self, 192);
        s->item_mnum = get_item_mnum(0);
        if (s->item_mnum == 0) ac_aac(*self, 194);
    }
    big_boss_set(*self, id);
}

void big_boss_set(enemy& self, double id) {
    const double d = run_difficulty();
    system* s = eng::first<system>();
    // 1. The stage value is borrowed for the HP formula and given back below.
    const double stage = get_v2s(v2s_stage_base);
    self.big_boss_life = d;
    self.is_sin = 0;
    self.sleep = 0;
    self.boss2 = 0;
    self.lock_all = 0;
    // Item 100 takes bars away but never the last one: at difficulty 3 one item leaves 2, and five
    // still leave 1. The extra bar of the event form is added after this limit, so that form has
    // at least 2.
    self.big_boss_life -= s_item_num(100);
    if (self.big_boss_life < 1) self.big_boss_life = 1;
    const LordScript* script = lord_script(id);
    // The last lord's event form, in the final challenge, has a bar more and its own goals.
    const bool last = script && script->record.last;
    if (last && s && s->event_status == 1) self.big_boss_life += 1;
    // 2-3.
    pet_skill(6);
    // The id is written to the enemy only after this block, so the `made` and `placed` hooks
    // cannot rely on `self.big_boss` yet. The block must also precede the HP and `e_evo_40_count`
    // steps, which work with the stage value it sets.
    lord_block(self, id, script);
    // 4.
    self.big_boss = self.boss = id;
    self.curse = 0;
    s_enemy_size(self, id);
    self.cc = s_getBossColor(id);
    // 5.
    self.atk_base = (s ? s->gphpmax : 1) / 200;
    self.bbsafe = 0.1 - 0.01 * d;
    self.e_evo_40_count = 1 + std::floor(get_v2s(v2s_stage_base) / 100);
    // 6.
    self.gunnum += RBSKILL_do(7);
    self.gunnum_max = self.gunnum;
    if (s) s->gunnum_max = self.gunnum;
    // 7.
    if (const double v = spelf_do_at(self, 41); v > 0) self.bbsafe += self.bbsafe * v / 100;
    // Effect 42 lowers the maximum along with the current energy, and leaves at least 1: 10
    // percent turns 300 into 270 for both.
    if (const double v = spelf_do_at(self, 42); v > 0) {
        self.gunnum = std::max(1.0, std::floor(self.gunnum * (1 - v / 100)));
        self.gunnum_max = self.gunnum;
        if (s) s->gunnum_max = self.gunnum;
    }
    // Effect 17 lowers only the current energy, measured on the maximum that effect 42 left. With
    // 20 percent, 270 becomes 216 while the maximum stays 270, so the lord starts partly drained.
    if (const double v = spelf_do_at(self, 17); v > 0)
        self.gunnum = std::max(0.0, self.gunnum - std::floor(self.gunnum_max * v / 100));
    // 8-9.
    self.atk_base *= get_hard_atk_base(self.big_boss_life);
    s_boss_set_hp(self);
    if (global.g_mode == 0) {
        set_v2s(v2s_stage_base, stage);
        q_show("恢复", stage);
    }
    // 10.
    self.hp *= d;
    // Replaces the HP after the difficulty factor, so a guided fight has 500 at every difficulty.
    // `hpmax` and the system's copy are taken below and agree with it.
    if (global.g_guide > 0) self.hp = 500;
    self.hpmax = self.hp;
    if (s) s->bosshpmax = self.hp;
    q_show("BIG_BOSS_hp =", self.hp);
    boss_event(self.hp, self.cc);
    if (s) s->pp = 0;
    // 11.
    self.boss_res = std::fmod(id, 3);
    if (s) {
        s->bosstxt2 = "[" + s_get_str(6, id) + "]";   // the lord's skill names
        s->big_boss_life = self.big_boss_life;
        s->bossres = self.boss_res;
        // 12.
        s->rate_text.set(5, 6 - d);
        s->rate_text.set(6, get_blife(id));
        s->rate_text.set(7, get_bmiss(id));
    }
    // The goal is in seconds and the counter in steps, 60 to a second: 90 seconds become 5400.
    self.p_btime2 = get_btime(id) * 60;
    // 13.
    self.e_evo_53_count = self.bbsafe * 2;
    BGM_MSG(0, -1, 0);
    enemy_set_name(self);
    // The figure and the wash of the lord's flashes are big pictures: they are painted while
    // the lord makes its entrance, not on the step they first show.
    eng::sprite_prefetch(static_cast<int>(self.sprh));
    eng::sprite_prefetch(static_cast<int>(self.sprb));
    ef_flash_prefetch();
    if (last && s && s->event_status == 1) {
        self.boss_skill_v.set(8, 1);
    }
}

// ---- the shared machine --------------------------------------------------------------------------

void boss_mp(enemy& self, double n) {
    // A skill dearer than the energy left still goes ahead and drains it to 0, which
    // boss_will_weak then turns into exhaustion.
    self.gunnum = std::max(0.0, self.gunnum - n);
    q_show("能量消耗", n);
}

bool lord_fires_gun(const enemy& e) {
    const LordScript* script = lord_script(e.big_boss);
    return script && script->record.fires_gun;
}

bool lord_is_last(const enemy& e) {
    const LordScript* script = lord_script(e.big_boss);
    return script && script->record.last;
}

double lord_extra_drops(const enemy& e) {
    const LordScript* script = lord_script(e.big_boss);
    const int t = script ? script->record.calling_treasure : -1;
    // The first copy of the treasure gives no extra: three held answer 2, one or none answers 0.
    return t >= 0 && s_item_num(t) > 1 ? s_item_num(t) - 1 : 0;
}

// A hit knocks the tutorial lord along the stairs like a soldier; the others stay put.
bool lord_holds_ground(const enemy& e) {
    const LordScript* script = lord_script(e.big_boss);
    return script && script->record.holds_ground;
}

void lord_shot(enemy& e) {
    const LordScript* script = lord_script(e.big_boss);
    if (!script) return;
    // A script's own `shot` takes precedence; the record's pattern is used only without one, and a
    // pattern of 0 fires nothing.
    if (script->shot) script->shot(e);
    else if (script->record.shot_pattern > 0) fire_e(e, script->record.shot_pattern);
}

void boss_will_weak(enemy& self) { self.boss_pp = eng::rle(self.gunnum, 0) ? 99 : -1; }

// Turns a falling timer into a percentage: 0 at t = b, 100 at t = -a. With t 20, a 10 and b 50 the
// share left is 30/60, so the answer is 50. The sum b + a must not be 0.
double boss_ctime_set(double t, double a, double b) {
    return 100 * std::clamp(1 - (t + a) / (b + a), 0.0, 1.0);
}

void big_boss_skill(enemy& self) {
    if (self.big_boss <= 0 || self.die != 0 || self.pp != 1) return;
    // Only the lords have a skill script; any other id (a damaged snapshot) casts nothing.
    const LordScript* found = lord_script(self.big_boss);
    if (!found) return;
    const LordScript& script = *found;
    if (script.before) script.before(self);
    // Read after the `before` hook, which may therefore change the phase for this very step. The
    // copy means a phase set further down waits for the next step.
    const double state = self.boss_pp;
    if (state == 0) {
        if (script.over) script.over(self);
        else lord_kit::skill_over(self);
    } else if (state == 99) {
        // exhausted sets the latch right after this, so `tired` runs once at the start of each
        // exhaustion; the order of the two calls matters.
        if (script.tired && self.boss_skill_v.num(1) == 0) script.tired(self);
        exhausted(self, script);
    } else if (state >= 1 && state <= 5) {
        const int slot = eng::to_int(state);
        if (script.skills[slot - 1]) script.skills[slot - 1](self);
        else self.boss_pp = -1;
    } else if (script.ready) {
        script.ready(self);
    } else {
        ready_pass(self, script);
    }
    // Runs after the phase, so it sees the `boss_pp` and energy that the phase left behind.
    if (script.every_step) script.every_step(self);
}

void boss_die_skill(enemy& self) {
    const double d = run_difficulty();
    // 1-2. Invulnerability and the shield that shows it.
    const double w = 60 * d;
    // Difficulty 3 gives 180 steps. The shield's `sp_time` and the lord's `boss_wudi` both take
    // this value, so the picture and the protection start with the same length.
    static const LordScript kPlain{};
    const LordScript* found = lord_script(self.big_boss);
    const LordScript& script = found ? *found : kPlain;
    ef_ani* shield = eng::instance_create<ef_ani>(self.x, self.y + self.digy);
    shield->sprite_index = sprite_of("spr_ef_safe");
    shield->depth = self.depth - 1;
    shield->image_blend = self.cc;
    shield->image_xscale = shield->image_yscale = 1.3 * script.shield;
    shield->sp_time = w;
    shield->image_angle = eng::cosmetic_rng().random(180);
    shield->image_alpha = 0;   // it glows in while the lord cannot be hurt, then fades
    shield->myid = self.id();
    shield->fix_y = script.shield_drop;
    // 3. The phase block.
    if (script.life_lost) script.life_lost(self);
    // Follows the `life_lost` hook, so energy spent there is restored too. A lord still in state
    // 99 now counts as refilled and leaves its exhaustion on its next pass.
    self.gunnum = self.gunnum_max;
    // 4.
    if (system* s = eng::first<system>()) {
        if (s->aks_cd_t == 4) s->aks_cd = 0;
        if (s->aks_cd_t2 == 4) s->aks_cd2 = 0;
    }
    // 5-7.
    self.e_ako_35_count = 1;
    self.e_top_atk_count = 0;
    self.boss_wudi = w;
    self.big_boss_BH += 1;
    // At least halves both values, even at difficulty 1, and every further life lost divides them
    // again. `e_evo_53_count` began as twice `bbsafe`, and the common divisor keeps that ratio.
    const double div = std::max(2.0, d);
    self.bbsafe /= div;
    self.e_evo_53_count /= div;
    // `big_boss_BH` has already been raised: at stage 250 the second lost life gives 1 + 2 + 2 =
    // 5.
    self.e_evo_40_count = 1 + std::floor(get_v2s(v2s_stage_base) / 100) + self.big_boss_BH;
    self.e_evo_40_re = 0;
    self.e_evo_48_count = 0;
    // 8. The hero gets a moment of bullet time.
    if (player* p = eng::first<player>()) {
        evo_45_reset(*p);
        c_ef_blured(p->x, p->y + p->digy, 3, p->cc);
        global.GAME_SPEED = 0.1;
        p->supertime = p->supertimeMAX = 140;
        p->item_sp.set(43, 0);
        if (p->buble_v.num(3) == 1) p->buble_v.set(0, 100);
        spelf_do(33);
        spelf_do(82);
    }
    // 9-10.
    ef_heart* heart = eng::instance_create<ef_heart>(100, 145);
    heart->depth = -998;
    heart->cc = self.cc;
    elf_ini();
    self.elf_weak_gold = 0;
}

void boss_debuff_re(enemy& self) {
    // big_boss is restored from a file, so it may be no lord's, or a fraction of one.
    const LordScript* script = lord_script(eng::to_int(self.big_boss));
    if (script && script->shrugs_off) script->shrugs_off(self);
}

// ---- tiers and goals ------------------------------------------------------------------------------

double get_boss_level(double id) {
    const LordScript* script = lord_script(id);
    return script ? script->record.tier : 0;
}

double get_boss_rid(double id) {
    if (const LordScript* script = lord_script(id)) return script->record.rid;
    // An id that is no lord's (a damaged snapshot) keeps the index its number gives.
    return id > 80 ? id - 68 : id - 60;
}

double get_btime(double id) {
    // Difficulty 1 to 5 becomes index 0 to 4. Values outside are clamped first, so the goal tables
    // are not read past their ends.
    const int k = static_cast<int>(std::clamp(run_difficulty(), 1.0, 5.0)) - 1;
    // An id that is no lord's (a damaged snapshot) gets the first lord's goal.
    const LordScript* script = lord_script(id);
    const LordRecord& r = (script ? *script : lord_script_58()).record;
    if (r.last) {
        const system* s = eng::first<system>();
        if (s && s->event_status == 1) return r.event_goal_seconds[k];
    }
    return r.goal_seconds[k];
}

namespace {
// An id that is no lord's gets the default goals.
const LordRecord& goal_of(double id) {
    static const LordRecord kNone{};
    const LordScript* script = lord_script(id);
    return script ? script->record : kNone;
}
}  // namespace

double get_blife(double id) {
    const LordRecord& g = goal_of(id);
    // Difficulty 1 meets the plain base; each level above adds one step, so difficulty 3 adds two.
    return g.hp_base + (run_difficulty() - 1) * g.hp_step;
}

double get_bmiss(double id) {
    const LordRecord& g = goal_of(id);
    return g.hit_base + (run_difficulty() - 1) * g.hit_step;
}

namespace lord_kit {

double hand_aim(const enemy& e, double chest_x, double chest_y) {
    return fx::point_direction(e.x, e.y + e.digy + e.guny, chest_x, chest_y);
}

// The slot number becomes the phase, so `first` must be at least 1 (0 would close a skill) and
// only slots up to 5 reach one. With 2 and 4 both spent, 4 is cast. Slot `never` still counts down
// but is not chosen.
void count_down(enemy& e, int first, int last, int never) {
    const double g = global.GAME_SPEED;
    // Every spent slot overwrites the choice, so the highest one wins, and the timers after
    // it still count down in this step.
    for (int i = first; i <= last; ++i) {
        const double t = e.boss_skill_time.num(i);
        if (eng::rgt(t, 0)) e.boss_skill_time.set(i, t - g);
        else if (i != never) e.boss_pp = i;
    }
}

// The last beat is kept in `boss_skill_v`, so it survives between steps. `latch` must not be 1,
// which first_step and exhausted use for themselves.
bool every_latched(enemy& e, double t, double n, int latch) {
    double last = e.boss_skill_v.num(latch);
    if (!game::every_latched(t, n, last)) return false;
    e.boss_skill_v.set(latch, last);
    return true;
}

// True once per cast, and the energy is paid at that moment. Later steps find the latch set, until
// skill_over clears it.
bool first_step(enemy& e, int slot) {
    if (e.boss_skill_v.num(1) != 0) return false;
    boss_mp(e, e.boss_mp_v.num(slot));
    e.boss_skill_v.set(1, 1);
    return true;
}

// Sets the wait before the slot can be chosen again. State 0 makes the next pass run the script's
// `over` or skill_over, which decides between exhaustion and waiting.
void finish(enemy& e, int slot, double again) {
    e.boss_skill_time.set(slot, again);
    e.boss_pp = 0;
}

void tick(enemy& e, int slot, double t) { e.boss_skill_time.set(slot, t - global.GAME_SPEED); }

o_weak* weak_point(enemy& e, double mp, double life, double delay, double fx, double fy, double size) {
    // The floored value is 5 percent of the maximum HP: 12345 gives 617.
    return c_weak(e.x, e.y, e.depth - 1, mp, life, e.id(), std::floor(e.hpmax * 0.05), delay, fx, fy, size);
}

void take_gun(enemy& e, double gun) {
    e.gunid = gun;
    e.sprg = s_qq(eng::to_int(gun));
    // A gun without a sprite has a negative number, which must not reach the sprite lookup; its
    // length is 0.
    e.gunlen = e.sprg >= 0 ? eng::sprite_get_yoffset(eng::to_int(e.sprg)) : 0;
}

void skill_over(enemy& e) {
    // The latch has to be cleared before exhaustion can begin, since exhausted works out its
    // refill rate only while it is 0.
    e.boss_skill_v.set(1, 0);
    const LordScript* script = lord_script(e.big_boss);
    if (e.gunnum < 100 && (!script || script->record.primes_shot)) e.guntime = 10;
    boss_will_weak(e);
}

void trigger(enemy& e, int slot, double value, bool if_running) {
    // With `if_running` a spent timer is left alone, so a slot that is already due is not pushed
    // back.
    if (if_running && !eng::rgt(e.boss_skill_time.num(slot), 0)) return;
    e.boss_skill_time.set(slot, value);
}

}  // namespace lord_kit

}  // namespace game
