/*
 * Decides each step what the bullets touching the hero do. stage_hit_intake first asks full_dodge,
 * which can void the whole step; otherwise each touching bullet goes through outcome, where it may
 * be avoided, reflected, blocked or taken by an immunity charge before hurt removes HP. hurt then
 * applies the bullet's side effect and checks for death. wudi, the invincibility countdown, links
 * the parts: stage_invincibility runs it down, while the dodge, shock, outfit and immunity rules
 * set or clear it. tempy, the height of the hero's centre, must be set before the bullets are
 * handled.
 */
#include "player/intake.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "achievements/badge_ids.h"
#include "achievements/badges.h"
#include "achievements/medal.h"
#include "achievements/medal_run.h"
#include "core/boss_traits.h"
#include "core/global.h"
#include "core/markup.h"
#include "core/pet_hooks.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/ef_num.h"
#include "effects/effects.h"
#include "effects/fx_util.h"
#include "effects/gain_fx.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprite.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/motion.h"
#include "engine/world/world.h"
#include "equipment/items.h"
#include "equipment/outfits.h"
#include "growth/awakening.h"
#include "growth/rebirth.h"
#include "guns/bombs.h"
#include "guns/enemy_fire.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/abilities.h"
#include "player/damage.h"
#include "player/energy.h"
#include "player/hp.h"
#include "player/jump.h"
#include "player/lord_hits.h"
#include "player/rescue.h"

namespace game {


namespace {

using eng::kPi;

double fl(double v) { return eng::rfloor(v); }

using fx::point_direction;

double sprite_width(const eng::Instance& b) {
    // A sprite that is not found gives width 0, leaving the hero's own size as the whole hit
    // distance. A mirrored sprite keeps a positive width.
    const eng::Sprite* s = eng::sprites().peek(static_cast<int>(b.sprite_index));
    return s ? s->info.width * std::fabs(b.image_xscale) : 0;
}

// Scale 1 gives 40; this serves as the hero's radius for hits and effects.
double hero_half(const player& p) { return std::fabs(80 * p.image_xscale) / 2; }

// Badge 76's strike report goes once a hurt: its level 3 reads "fewer than five hits", so
// the fifth hit is the one that fails it.
void after_hurt_badges(ob_bu2& b) {
    // has_n picks the call with a fourth argument. An n of 0 cannot stand for "none", since badge
    // 51 really passes 0.
    struct Ev { double badge, level; bool has_n; double n; };
    static const Ev kEvents[] = {
        {1, 0, false, 0},  {11, 0, false, 0}, {21, 0, false, 0}, {6, 1, false, 0},  {16, 1, false, 0},
        {26, 1, false, 0}, {10, 1, false, 0}, {27, 1, false, 0}, {36, 0, false, 0}, {46, -1, false, 0},
        {39, 0, false, 0}, {51, 6, true, 0},  {23, 0, true, 7},  {18, 0, true, 7},  {19, 0, true, 7},
        {29, 0, true, 7},  {76, 3, false, 0}, {75, 1, false, 0}, {75, 6, false, 0}};
    for (const Ev& e : kEvents) {
        if (e.has_n) ac_eneny(0, e.badge, e.level, e.n);
        else ac_eneny(0, e.badge, e.level);
    }
    ako_to_suc(26, 0, 1);
    if (system* s = eng::first<system>()) s->ac_flag_count.set(21, 0);
    enemy* en = eng::first<enemy>();
    if (en && en->big_boss > 0) ac_eneny(0, ac_e2id(en->big_boss), 4);
    auto ev = [](double badge, double level) { ac_eneny(0, badge, level); };
    // Extra reports tied to the bullet's own tag. The switch on the type below is separate, so one
    // bullet can report in both.
    switch (static_cast<int>(b.ac_flag)) {
        case 1: ev(19, 0); break;
        case 2: ev(19, 0); ev(19, 1); break;
        case 3: ev(56, 1); break;
        case 4: ev(56, 2); break;
        case 43: ev(43, 0); break;
        case 54: ac_eneny(0, 54, 6, 0); break;
        case 55: ev(55, 2); break;
        case 59: ev(61, 1); break;
        case 62: ev(61, 2); b.sp_flag = 99; break;
        case 65: ev(52, 1); break;
        case 108: ev(60, 3); break;
        case 206: ev(62, 1); break;
        case 211: ev(63, 1); break;
        case 212: ev(63, 2); break;
        case 213: ev(63, 3); break;
        case 214: ac_eneny(0, 63, 6, 0); break;
        case 240: ev(69, 1); break;
        case 242: ev(69, 6); break;
        case 243: ev(69, 3); break;
        case 753: ev(75, 3); break;
        case 1003: ac_eneny(0, 3, 0, 7); break;
        default: break;
    }
    switch (static_cast<int>(b.type)) {
        case 76: ev(54, 1); break;
        case 94: ac_eneny(0, 57, 6, 0); break;
        case 98: ev(58, 1); break;
        case 101: ev(59, 3); break;
        case 102: ev(59, 1); if (b.bounce_atimes > 3) ev(59, 2); break;
        case 103: case 104: ev(59, 6); break;
        case 110: ev(60, 1); break;
        case 713: ev(71, 3); break;
        case 732: ev(73, 6); break;
        default: break;
    }
    if (player* p = eng::first<player>()) {
        if (o_jj* doll = eng::find<o_jj>(p->wawa); doll && doll->wawa_pp == 2) {
            // Each hit adds 2 plus 1 per full 100 floors: floor 250 adds 4. From 30 on, the event
            // below is reported.
            const double n = doll->wawa_atknum + 2 + fl(get_v2s(v2s_floor) / 100);
            doll->wawa_atknum = n;
            if (n >= 30) ac_player(*p, 0, 144, 2, -99);
        }
        if (o_jj* pet = eng::find<o_jj>(p->spelf_obj)) pet->counter_atk = 1;
    }
}

// The opponent drinks from the hit: a green orb carries the heal from the hero to it.
void enemy_heal(const player& p, double per_hard) {
    enemy* e = eng::first<enemy>();
    // Nobody heals when either side is down. The hero's HP has already been lowered here, so a
    // killing hit feeds the opponent nothing.
    if (!e || e->hp <= 0 || e->die != 0 || get_v2s(v2s_hp) <= 0 || p.die != 0) return;
    const double before = e->hp;
    // With hpmax 10000, per_hard 1000 and boss_hard 2 the heal is 200 + 2000, cut off at hpmax.
    e->hp = std::min(e->hpmax, e->hp + fl(e->hpmax / 50) + per_hard * e->boss_hard);
    // The orb carries the real gain after the cap: from 9500 of 10000 it shows 500.
    if (ef_to_point* orb = ef_tp(p.x, p.tempy, e, 1, s_get_color(1))) orb->num = e->hp - before;
    if (e->boss > 0) boss_event(e->hp, e->cc);
}

// What the bullet's kind does to the hero after the damage.
void kind_reaction(player& p, ob_bu2& b) {
    // This set cuts chill, freeze and blindness to a tenth and shock to a fifth, and keeps poison
    // and fire off entirely.
    const bool set32 = s_out_isex(32) == 1;
    switch (static_cast<int>(b.type)) {
        case 1:
            if (player_debuff() == 1) p.ice = set32 ? 30 : 300;
            break;
        case 3: case 101: case 103: case 104:
            if (!set32 && player_debuff() == 1) {
                // The sound plays only when the poison is new; a further hit just restores the
                // 120.
                if (p.poison <= 0) snd_play(11, SndGroup::skill);
                p.poison = 120;
            }
            break;
        case 4: p.nofire = 10; break;
        case 5:
            if (!set32 && player_debuff() == 1) {
                if (p.ffire <= 0) snd_play(10, SndGroup::skill);
                p.ffire = 120;
            }
            break;
        case 6:
            // A frozen hero is not frozen anew, so the time cannot be extended by more hits, and
            // no debuff roll is made.
            if (p.freeze <= 0 && player_debuff() == 1) {
                p.freeze = set32 ? 6 : 60;
                snd_play(5, SndGroup::skill);
            }
            break;
        case 7: {
            c_ef_blured(b.x, b.y, 0.5, eng::make_colour_rgb(255, 0, 0));
            // The impact throws out a random handful of new bullets from the point of the hit.
            const int n = static_cast<int>(irand2(2, 5));
            for (int i = 0; i < n; ++i) {
                ob_bu2* s = fire_bu_e(b.x, b.y, 0);
                s->x = b.x, s->y = b.y;
                s->direction = irand2(-3, 3);
                s->rsp = -15 + irand2(-5, 5);
                s->pp = 1;
                s->turn = -1;
                s->image_blend = eng::make_colour_rgb(255, 95, 90);
                s->stype = 1;
            }
            break;
        }
        case 8:
            if (player_debuff() == 1) p.blind = set32 ? 15 : 150;
            break;
        case 10:
            // Takes away some ammo but leaves at least 1: 4 rounds minus 5 ends at 1. With 2 or
            // fewer nothing is lost.
            if (get_v2s(v2s_ammo) > 2) set_v2s(v2s_ammo, std::max(get_v2s(v2s_ammo) - irand2(1, 5), 1.0));
            break;
        case 21:
            if (get_v2s(v2s_ammo) > 0) {
                set_v2s(v2s_ammo, 1);
                ac_eneny(0, 42, 0);
            }
            ac_eneny(0, 42, 1);
            break;
        case 48: enemy_heal(p, 1000); break;
        case 52:
            if (enemy* e = eng::first<enemy>(); e && e->gunnum > 0) e->gunnum += e->boss_hard;
            // Shock adds up over several hits, while chill, poison, fire and blindness are set to
            // a fixed time.
            if (player_debuff() == 1) p.electric += set32 ? 120 : 600;
            break;
        case 89:
            if (enemy* e = eng::first<enemy>()) s_boss_skill(*e, 50);
            break;
        case 98:
            // For this type sp_flag holds the id of a circle, which is given the hero's position
            // if it still exists.
            if (ef_circle* o = eng::find<ef_circle>(b.sp_flag)) {
                o->sp_v.set(0, p.x), o->sp_v.set(1, p.y), o->sp_v.set(2, 10);
            }
            break;
        case 106: case 107: case 108: case 109: enemy_heal(p, 2000); break;
        case 241: case 243:
            if (player_debuff() == 1) p.electric += set32 ? 120 : 600;
            break;
        default: break;
    }
    if (b.type == 49) stick_bomb_on_hero(p, b);
}

// The damage branch and the death check of one hurting bullet.
void hurt(player& p, ob_bu2& b) {
    enemy* e = eng::first<enemy>();
    // Exactly 0 HP still takes the full branch; a negative value goes straight to the death check
    // below.
    if (get_v2s(v2s_hp) >= 0) {
        if (e) {
            for (double t : {e->boss, e->boss2}) {
                // An empty first trait ends the loop, so boss2 counts only when boss is set.
                if (t == 0) break;
                if (t == 28 || t == 31 || t == 33 || t == 37 || t == 38 || t == 47 || t == 50) s_boss_skill(*e, t);
                if (t == 51) e->boss_skill_time.set(0, irand2(120, 180));
            }
        }
        if (e) lord_hurts_hero(*e, p, b);
        awake_boss(6);
        snd_play(0, SndGroup::impact);
        q_ps(15);
        // Added after outcome has made its choice, so this bullet still hurts and the next ones
        // meet the protection.
        if (s_out_isex(25) == 1) p.wudi += 60;
        ako_symbol(25);
        p.item_sp.set(3, 0);
        if (p.item_sp.num(33) > 0) p.item_sp.set(33, p.item_sp.num(33) - 1);
        // Being hit halves the count and drops the fraction: 7 becomes 3.
        if (p.evo_9_count > 0) p.evo_9_count = fl(p.evo_9_count / 2);
        s_item_do(p, 26);
        s_item_do(p, 53);
        ako_symbol(18);
        playerskill_add(1);
        spelf_do(9);
        spelf_do(77);
        spelf_do(80);
        spelf_do(86);
        // The pet's counter-attack slot answers every hit the hero takes.
        if (o_jj* pet = eng::find<o_jj>(p.spelf_obj)) pet->counter_atk = 1;
        if (b.clear_energy > 0 && irand(9) == 0) {
            s_clear_energy();
            ac_eneny(0, 71, 1);
        }
        // Only D passes through reduce_damage. The rebirth parts E1 and E2 are lowered by
        // ako_symbol(32) alone, and not below 0.
        const double D = reduce_damage(b.atk);
        double E1 = std::max(RBSKILL_do(3) - std::max(ako_symbol(32, 0), 0.0), 0.0);
        double E2 = RBSKILL_do(1);
        // Weak bullets carry part of the bonus: with E2 at 100, atk_add 3 gives 30, 0 gives 70,
        // and 10 or more the full 100. The scaled value is at least 1.
        if (E2 > 0 && b.atk_add < 10)
            E2 = b.atk_add == 0 ? std::max(fl(E2 * 0.7), 1.0) : std::max(fl(E2 * b.atk_add / 10), 1.0);
        E2 = std::max(E2 - std::max(ako_symbol(32, 0), 0.0), 0.0);
        if (E1 > 0) c_ef_num(b.x, b.y - 20, E1, 0)->image_blend = eng::make_colour_rgb(235, 235, 2);
        if (E2 > 0) c_ef_num(b.x, b.y - 40, E2, 0)->image_blend = eng::make_colour_rgb(255, 95, 90);
        // One single loss for the three parts, negated because s_add_ghp takes a delta of 0 or
        // less.
        s_add_ghp(-(D + E1 + E2));
        if (ef_num* n = c_ef_num(b.x + b.fix_x, b.y + b.fix_y, D, 0)) {
            if (s_item_num(16) > 0 && p.nofire <= 0) n->image_blend = eng::make_colour_rgb(0, 0, 128);
            // The id is kept so that the number can be moved to the point of impact further down.
            b.num_ef_id = n->id();
        }
        s_item_do(p, 27);
        if (system* s = eng::first<system>()) s->perfect = 0;
        // HP is brought back to 0 before the reaction, whose heal for the opponent tests it.
        if (get_v2s(v2s_hp) < 0) set_v2s(v2s_hp, 0);
        kind_reaction(p, b);
        for (int i = 0; i < static_cast<int>(b.bln); ++i)
            c_ef_blood(p.x, p.tempy, 1, irand2(3, 8), b.direction + 180 + irand2(-100, 20), p.cc);
    }
    if (get_v2s(v2s_hp) <= 0) {
        set_v2s(v2s_hp, 0);
        snd_play(1, SndGroup::kill);
        // The death check and its blood run only while die is still 0.
        if (p.die == 0) {
            CheckPlayerIsDie(p);
            const int n = static_cast<int>(irand2(30, 50));
            for (int i = 0; i < n; ++i) c_ef_blood(p.x, p.tempy, 1, irand2(3, 10), irand(359), p.cc);
        }
    }
    c_ef_flash(0xFFFFFF, 100);
    const double dir = point_direction(p.x, p.tempy, b.x, b.y);
    // The spark sits 1.2 radii from the hero's centre towards the bullet, 48 units at scale 1. The
    // sine is subtracted because y grows downwards.
    const double h = hero_half(p);
    c_ef_hit(p.x + eng::dcos(dir) * 1.2 * h, p.tempy - eng::dsin(dir) * 1.2 * h, 0.5, p.cc);
    // Looked up by id again, and left alone if the number no longer exists.
    if (eng::Instance* n = eng::world().find(b.num_ef_id)) {
        n->x = p.x + eng::dcos(dir) * 1.2 * h;
        n->y = p.tempy - eng::dsin(dir) * 1.2 * h;
    }
    ako_to_suc(18, 4, 0);
}

// The reflect tests. A passing medal test does not stop the later ones, so one bullet can
// go back twice; a passing hero-2 test stops the outfit-set test.
int try_reflect(player& p, ob_bu2& b) {
    if (b.undestroy > 0) return 0;
    // The range to beat grows with the stage: a base of 100 gives R 119, so the same ability
    // reflects less often later on.
    const double R = 99 + fl(get_v2s(v2s_stage_base) / 5);
    int sent = 0;
    auto reflect = [&] {
        playerskill_add(7);
        snd_play(1, SndGroup::ui);
        c_ef_blured(b.x, b.y, 0.5, p.cc);
        re_bu(b);
        ++sent;
    };
    if (get_cab(45) > irand(R)) reflect();
    if (global.g_hero == 2 && p.item_sp.num(16) >= 5 && get_ab(4) > irand(R)) reflect();
    else if (s_out_isex(32) == 1 && 25 > irand(R)) reflect();
    // Above 0 tells outcome that the bullet is dealt with, so no block is tried.
    return sent;
}

bool try_block(player& p, ob_bu2& b) {
    // A negative id means no piece is worn and counts as level 0.
    const auto lvl = [&](double piece) { return piece >= 0 ? p.db_out.num(static_cast<std::size_t>(piece)) : 0; };
    double pts = fl(lvl(p.body_id) / 2) + fl(lvl(p.head_id) / 2) + get_sp_ability(0);
    if (global.g_hero == 2 && p.item_sp.num(17) >= 5) pts += 20;
    // A bonus saved up for blocking. It is spent by a successful block and stays after a failed
    // one.
    pts += p.elf_injured_def;
    const double r = irand(p.AP);
    // 100 points give 50 and 300 give 75, so the gain flattens out. A random part based on AP is
    // then taken off: r 100 removes up to 50.
    double c = (1 - 100 / (pts + 100)) * 100 - irand((1 - 100 / (r + 100)) * 100);
    c = std::min(c, 80.0);
    if (!(c > irand(99))) {
        // A failed block ends the streak and also lifts the -999 set below.
        p.ac_block = 0;
        return false;
    }
    snd_play(1, SndGroup::ui);
    playerskill_add(7);
    c_ef_blured(b.x, b.y, 0.5, p.cc);
    const double d = reduce_damage(b.atk);
    // The heal is a random share of the damage avoided times the item's value, so without that
    // item there is none.
    const double q = irand2(1, std::max(d, 1.0)) * s_item_do(p, 25);
    if (q > 0) q_pcure(&p, q);
    p.elf_injured_def = 0;
    if (p.ac_block >= 0) {
        p.ac_block += 1;
        if (p.ac_block >= 10) {
            ac_aac(p, 186);
            // Ten blocks in a row report once. -999 fails the test for 0 or more, so later blocks
            // are not counted until a failed one resets it.
            p.ac_block = -999;
        }
    }
    return true;
}

// Settles one touching bullet. must_hit sets how much it ignores: 1 passes dodge, reflect and
// block but stops at invincibility; 2 passes invincibility too but can be taken by an immunity
// charge; 3 and above can be held off only by its own hit_time.
void outcome(player& p, ob_bu2& b) {
    bool flag = true;
    // A bullet that struck lately waits out its hit_time, so a lasting one does not hurt on each
    // step of contact.
    if (b.hit_time > 0) flag = false;
    else ako_to_suc(15, 0, 1);
    if (p.pp == 2) {
        s_player_avoid(p);
        flag = false;
    }
    if (b.must_hit > 0) {
        if (b.hit_time <= 0) flag = true;
    } else if (flag) {
        if (try_reflect(p, b) > 0) flag = false;
        else if (try_block(p, b)) flag = false;
    }
    // A charge is not wasted on a bullet that invincibility would stop anyway; must_hit 2 gets
    // through that, so it does cost one.
    if (flag && p.getimmune > 0 && b.must_hit <= 2 && (p.wudi <= 0 || b.must_hit == 2)) {
        p.getimmune -= 1;
        if (p.use_immune < p.temp_immune) p.use_immune += 1;
        q_ppc(parts()._p_OBJ, p.x, p.tempy, parts().p_bonus_maoqiu, 6);
        p.wudi = 15;
        snd_play(5, SndGroup::skill);
        flag = false;
        // Keeps a bullet that survives from using up another charge on the next step.
        b.hit_time = b.hit_time_step;
    }
    if (p.wudi > 0 && b.undestroy == 0) ac_fc(28, 1, 500, 125, 7);
    if (flag) {
        if (p.wudi > 0 && b.must_hit < 2) {
            c_ef_blured(b.x, b.y, 0.5, 0xFFFFFF);
            if (b.undestroy == 0 && p.die == 0) {
                ako_to_suc(25, 0, 1);
                // b is still written and read after this; the alive() test at the end keeps it
                // from being destroyed a second time.
                eng::instance_destroy(b);
            }
        } else {
            hurt(p, b);
        }
        b.hit_time = b.hit_time_step;
        spelf_do(24);
        // Also reached when invincibility stopped the bullet, so these reports cover more than
        // lost HP.
        after_hurt_badges(b);
    }
    // Avoided and blocked bullets end here too. Those with undestroy set fly on, except type 199.
    if (b.alive() && (b.undestroy == 0 || b.type == 199)) {
        b.hit_player = 1;
        eng::instance_destroy(b);
    }
}

// Five sparks of the shock scattered over the hero's body.
void electric_sparks(const player& p) {
    const ParticleHandles& k = parts();
    eng::Rng& rng = eng::cosmetic_rng();
    const double h = hero_half(p);
    for (int i = 0; i < 5; ++i)
        q_ppc(k._p_OBJ, p.x + rng.random_range(-h, h), p.y + p.digy + rng.random_range(-1.5 * h, 1.5 * h),
              k._p_electric, 1);
}

// The ring of a dodge that holds this step, around the hero's centre and just behind it; one
// a step, each short-lived, so while the dodge lasts the hero wears a ripple that follows it.
void dodge_ring(const player& p, int colour) {
    if (auto* r = static_cast<ef_circle*>(c_ef_circle(p.x, p.y + p.digy, 0.5, colour))) {
        r->image_xscale = r->image_yscale = 2;
        r->image_alpha = 0.7;
        r->spp = 0.2;
        r->depth = p.depth + 1;
    }
}

constexpr int kShieldRing = eng::make_colour_rgb(106, 206, 255);
constexpr int kRisingRing = eng::make_colour_rgb(247, 115, 255);
constexpr int kRushRing = eng::make_colour_rgb(0, 255, 0);

// Returns true when no bullet may touch the hero in this step. It also advances the stance and
// uses up getavoid, so it must run once a step.
bool full_dodge(player& p) {
    bool full = false;
    if (p.pp == 2 && p.avoidtime > 0) full = true;
    if (p.ako_5_on > 0) {
        if (p.ako_5_time < p.ako_5_timemax) {
            // Grows with the game speed, so slow motion makes the stance last more steps.
            p.ako_5_time += global.GAME_SPEED;
            if (p.wudi < 1) p.wudi = 2;
            full = true;
        } else {
            ako_5_do();
        }
    }
    // Shock strips invincibility, even the 2 just given by the stance. The early return also skips
    // getavoid and the item dodges, leaving the first two dodges in force.
    if (p.electric > 0 && p.wudi > 0) {
        p.wudi = 0;
        electric_sparks(p);
        return full;
    }
    if (p.getavoid > 0) {
        dodge_ring(p, kShieldRing);
        full = true;
        // Keeps the highest value of this run: it stays at 120 while getavoid counts down from
        // 120, and returns to 1 afterwards.
        p.getavoid2 = std::max(p.getavoid2, p.getavoid);
        p.getavoid -= 1;
    } else {
        p.getavoid2 = 1;
    }
    const double n37 = s_item_num(37);
    // Works while rising, for jump counts 1 up to the item's number: with 2, both the first and
    // second jump are covered.
    if (n37 > 0 && p.rvsp < 0 && p.jump >= 1 && p.jump <= n37) {
        dodge_ring(p, kRisingRing);
        full = true;
    }
    // Needs fast sideways movement with no vertical speed.
    if (s_item_num(92) > 0 && std::fabs(p.ahsp) > 6 && p.rvsp == 0) {
        dodge_ring(p, kRushRing);
        full = true;
    }
    return full;
}

}  // namespace

bool bullet_touches(const player& p, const ob_bu2& b) {
    // This type concerns the hero only when its myid names the hero.
    if (b.type == 199 && b.myid != kHeroObject) return false;
    if (b.hit_flag != 1) return false;
    const double h = hero_half(p), w = sprite_width(b);
    const double d = std::hypot(b.x - p.x, b.y - (p.y + p.digy));
    // With a hero radius of 40 and a bullet 44 wide, contact starts below 60 units. Type 7 reaches
    // further, to below 68.
    if (d < h + w / 2.2) return true;
    return b.type == 7 && d < 1.2 * h + w / 2.2;
}

void stage_invincibility(player& self) {
    if (self.wudi > 0) {
        // A stopped game keeps the protection. At any other speed a whole step is taken off, so
        // slow motion does not stretch it.
        if (global.GAME_SPEED != 0) self.wudi -= 1;
        self.wudi2 = std::max(self.wudi2, self.wudi);
        self.image_alpha = 0.5;
    } else {
        self.wudi2 = 1;
        self.image_alpha = 1;
    }
}

void stage_hit_intake(player& self) {
    if (self.electric > 0) {
        self.electric -= 1;
        // One burst per 30 steps: a shock of 600 gives 20 of them, the last when the count reaches
        // 0.
        if (static_cast<long long>(fl(self.electric)) % 30 == 0) {
            for (int i = 0; i < 10; ++i)
                c_ef_glow(self.x + irand2(-30, 30), self.y + self.digy + irand2(-40, 40), 0.2,
                          eng::make_colour_rgb(235, 235, 2));
            electric_sparks(self);
        }
    }
    // Set before the bullets are looked at, since hurt places its blood, sparks and numbers by it.
    self.tempy = self.y + self.digy;
    if (full_dodge(self)) {
        // A full dodge leaves other bullets flying, but type 199 is removed even then.
        eng::with<ob_bu2>([](ob_bu2& b) {
            if (b.type == 199) eng::instance_destroy(b);
        });
        return;
    }
    eng::with<ob_bu2>([&](ob_bu2& b) {
        // Skips a bullet that has already been destroyed.
        if (!b.alive() || !bullet_touches(self, b)) return;
        outcome(self, b);
    });
}

}  // namespace game
