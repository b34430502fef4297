// An opponent at 0 HP becomes a finished floor: the zero-HP check, the start of the death,
// the one-time pay-out of stars, coins and drops, the fly-off, the hand-over to the hero's
// climb, and a lord's end.
#include <algorithm>
#include <cmath>

#include "achievements/badge_ids.h"
#include "achievements/badges.h"
#include "achievements/medal.h"
#include "art/art.h"
#include "bosses/floors.h"
#include "companions/pet.h"
#include "core/boss_traits.h"
#include "core/global.h"
#include "core/lord_facts.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/sound.h"
#include "core/sys_all.h"
#include "core/utility.h"
#include "effects/bbg.h"
#include "effects/ef_num.h"
#include "effects/effects.h"
#include "core/particle_catalogue.h"
#include "effects/screen_fx.h"
#include "enemies/elf_gift.h"
#include "enemies/lord_events.h"
#include "enemies/score.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "equipment/floor_shop.h"
#include "equipment/items.h"
#include "equipment/outfits.h"
#include "equipment/sys_event.h"
#include "growth/awakening.h"
#include "growth/evolution.h"
#include "growth/quests.h"
#include "growth/rebirth.h"
#include "growth/sins.h"
#include "guide/obj_dialog.h"
#include "guns/bombs.h"
#include "guns/o_gold.h"
#include "objects/enemy.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/abilities.h"
#include "player/energy.h"
#include "player/hero_records.h"
#include "player/hp.h"
#include "player/player_mask.h"
#include "player/rescue.h"
#include "run/hud.h"
#include "run/lord_result.h"
#include "core/run_log.h"
#include "core/seeds.h"

namespace game {

namespace {

bool is_lord(const enemy& e) { return e.big_boss > 0; }

void every_coin(const std::function<void(o_gold&)>& fn) { eng::with<o_gold>(fn); }

// The spr >= 0 test keeps an instance with a negative sprite index from matching, whatever
// sprite_of gives back for a name.
bool is_temple_statue(double spr) {
    for (const char* name : {"bbg_6_5", "bbg_7_5", "bbg_8_5", "bbg_9_5"})
        if (spr >= 0 && spr == sprite_of(name)) return true;
    return false;
}

// A dropped treasure shows one layer in front of whoever it drops at.
void in_front(eng::Instance* drop, const eng::Instance& at) {
    // A null drop is accepted, so callers can pass the result of s_out_item straight in.
    if (drop) drop->depth = at.depth - 1;
}

// Hostile orbs and turrets of the opponent expire with it.
void orbs_expire() {
    // Only types 1 and 3 run out here. Type 5 has to survive the death, because soul_capture uses
    // it to gather the droplets.
    eng::with<o_jj>([](o_jj& o) {
        if (o.type == 1 || o.type == 3) o.ptime = 0;
    });
}

// Declared ahead because toll ends by calling it.
bool toll_killed(player& p, const std::string& cause);

// A toll on the hero's HP, shown as a red number; true when the hero died of it.
bool toll(player& p, double a, const std::string& cause) {
    // The order matters: the HP goes down first, then CheckPlayerIsDie gets its chance to mark the
    // hero dead, and only then does toll_killed read p.die. Reading it earlier would miss a death
    // caused by this very toll.
    s_add_ghp(-a);
    CheckPlayerIsDie(p);
    // Colours are packed blue-green-red, so 0x0000FF is pure red. The effect pointer is tested
    // before use.
    if (ef_num* num = c_ef_num(p.x, p.y - 100, eng::Value(a), num_damage)) num->cc = 0x0000FF;
    return toll_killed(p, cause);
}

bool toll_killed(player& p, const std::string& cause) {
    if (p.die > 0) {
        // The cause is written only when the hero really died, so a toll that is survived leaves
        // the previous bosstxt alone.
        if (system* s = eng::first<system>()) s->bosstxt = cause;
        return true;
    }
    return false;
}

// The outfit, mixed-outfit and hero badges of a counted kill, and the feats of the maps.
void kill_badges(enemy& e, player& p, system* s, double d) {
    const bool lord = e.big_boss > 0;
    // The amount handed to the lord stages of the badges. With a boss level of 3 and difficulty 2
    // it is 1 + 6 + 2 = 9.
    const double value = 1 + 2 * get_boss_level(e.big_boss) + d;
    const double n = get_v2s(v2s_floor);
    const double mode = global.g_mode;
    if (s && global.GAME_MAP == 6) {
        // Slot 15 counts kills on map 6. The eighth one pays and drops the slot to -8888, so
        // another 8896 kills would be needed before the test could pass again.
        s->ac_flag_count.set(15, s->ac_flag_count.num(15) + 1);
        if (s->ac_flag_count.num(15) >= 8) {
            s->ac_flag_count.set(15, -8888);
            ac_player(e, 0, 87, 4);
        }
    }
    // Maps 9 and 10 pay for a lord only while their slot, 17 or 18, still reads 0. This function
    // just reads those two slots.
    if (s && lord && global.GAME_MAP == 9 && s->ac_flag_count.num(17) == 0) ac_player(e, 0, 90, 4);
    if (s && lord && global.GAME_MAP == 10 && s->ac_flag_count.num(18) == 0) ac_player(e, 0, 91, 4);
    if (lord && global.GAME_MAP == 7) {
        const double gun = global.g_gunid;
        // The feat asks for two things at once: one of five gun ids in hand, and not one of the
        // fifteen items listed below in the bag. A single owned item turns the flag off for the
        // rest of the loop.
        bool plain_hands = gun == 32 || gun == 33 || gun == 35 || gun == 40 || gun == 48;
        for (double t : {23, 28, 31, 32, 33, 35, 37, 39, 40, 74, 75, 76, 77, 78, 79})
            plain_hands = plain_hands && s_item_have(t) == 0;
        if (plain_hands) ac_player(e, 0, 88, 4);
    }
    // Outfit badges: a full set worn.
    if (p.body_id == p.head_id && p.body_id > 0) {
        const double set = p.body_id, badge = 100 + set;
        // Pairs of outfit and boss. Beating the paired boss in that outfit gives stage 7 of the
        // outfit's badge: outfit 1 against boss 21 reports badge 101. Outfit 21 is handled apart
        // below because it also needs die_way above 0.
        static constexpr double kOwnBoss[][2] = {{1, 21},  {2, 9},   {3, 23},  {4, 26},  {5, 8},   {6, 34},
                                                 {7, 33},  {8, 10},  {9, 42},  {10, 7},  {11, 31}, {12, 40},
                                                 {13, 17}, {14, 28}, {15, 46}};
        for (const auto& own : kOwnBoss)
            if (own[0] == set && e.boss == own[1]) ac_player(e, 2, badge, 7);
        if (set == 21 && e.boss == 37 && e.die_way > 0) ac_player(e, 2, badge, 7);
        ac_player(e, 2, badge, 1);
        if (e.boss > 0) ac_player(e, 2, badge, 2);
        if (lord) {
            ac_player(e, 2, badge, 3, value);
            if (mode == 3 && n >= 300) ac_player(e, 2, badge, 6);
        }
        if (lord_is_last(e)) ac_player(e, 2, badge, 4);
    }
    // Mixed outfits share the one badge 136 and climb the same stages as a full set, except that
    // stage 7 comes from the last lord with boss_skill_v slot 8 above 0.
    if (player_is_mix() == 1) {
        ac_player(e, 2, 136, 1);
        if (e.boss > 0) ac_player(e, 2, 136, 2);
        if (lord) {
            ac_player(e, 2, 136, 3, value);
            if (mode == 3 && n >= 300) ac_player(e, 2, 136, 6);
        }
        if (lord_is_last(e)) {
            ac_player(e, 2, 136, 4);
            if (e.boss_skill_v.num(8) > 0) ac_player(e, 2, 136, 7);
        }
    }
    // Hero badges.
    const double hero_badge = 137 + global.g_hero;
    ac_player(e, 2, hero_badge, 0);
    if (e.boss > 0) ac_player(e, 2, hero_badge, 3);
    if (s && e.boss > 0 && e.crazy_pp == 1 && global.GAME_MAP == 0) {
        s->ac_flag_count.set(9, s->ac_flag_count.num(9) + 1);
        // Unlike the exact match used for slot 2 below, this test passes again on each later kill
        // of the kind, so ac_player is called repeatedly from the tenth on.
        if (s->ac_flag_count.num(9) >= 10) ac_player(e, 0, 81, 4);
    }
    if (lord_is_last(e)) ac_player(e, 2, hero_badge, 4);
    if (lord) {
        ako_to_suc(10, 0, 1);
        if (mode == 3 && n >= 500) ac_player(e, 2, hero_badge, 6);
        ac_player(e, 2, hero_badge, 7, value);
        // Map badges run from 81 by map number, which is why map 6 uses 87 above. The four tests
        // below stack: difficulty 3 reports stages 0 and 2, difficulty 5 reports all four.
        const double map_badge = 81 + global.GAME_MAP;
        if (d > 1) ac_player(e, 0, map_badge, 0);
        if (d > 2) ac_player(e, 0, map_badge, 2);
        if (d > 3) ac_player(e, 0, map_badge, 6);
        if (d > 4) ac_player(e, 0, map_badge, 8);
    }
    // Kills in bullet time.
    if (global.GAME_SPEED < 1) {
        ac_fc(27, 1, 300, 124, 7);
        ako_to_suc(24, 0, 1);
        if (s && d > 1 && global.g_hero == 0) {
            s->ac_flag_count.set(2, s->ac_flag_count.num(2) + 1);
            // The equality makes the call happen once, on the kill that brings the slot to exactly
            // 450.
            if (s->ac_flag_count.num(2) == 450) ac_player(e, 0, 137, 8);
        }
    }
}

// The new element mark glows on the hero while the lord falls.
void element_mark_sparks(const enemy& e, const player& p) {
    // Elements count from 1, the tables from 0. A lord without an element gives -1 and leaves at
    // once. Both tables hold four entries, so lord_element must not exceed 4.
    const int k = static_cast<int>(lord_element(e.big_boss)) - 1;
    if (k < 0) return;
    const ParticleHandles& h = parts();
    const int kinds[] = {h._p_element0, h._p_element1, h._p_element2, h._p_element3};
    const int tints[] = {eng::make_colour_rgb(235, 235, 2), eng::make_colour_rgb(255, 95, 90),
                         eng::make_colour_rgb(21, 205, 81), eng::make_colour_rgb(51, 167, 247)};
    // One spark per call, at a random spot within 30 pixels either side of the hero and up to 120
    // above the feet. death_branch calls this on each step of the fall, which builds the glow.
    q_ppc(h._p_OBJ, p.x + eng::irand2(-30, 30), p.y - eng::irand(120), kinds[k], 1);
    q_ppc(h._p_OBJ, p.x, p.y + p.digy, h._p_gear, 1, tints[k]);
}

// Hero 8 keeps the soul of a boss it beat with a gun not yet recorded.
void soul_capture(enemy& e) {
    // The droplets have to exist before the assistant's loop below, since that loop only
    // re-targets obj_point instances it can find.
    for (int k = 0; k < 15; ++k) {
        if (obj_point* drop = c_ef_blood(e.x, e.y + e.digy, 0.5, eng::irand2(10, 30), 90 + eng::irand2(-20, 20), e.cc))
            drop->alarms[1] = 30;
    }
    SC_Sound_n(20, 0.5);
    hero_set_soul(e.boss, e.soul_gunid);
    // The assistant draws in every droplet on the floor, just behind itself.
    eng::with<o_jj>([](o_jj& o) {
        if (o.type != 5) return;
        o.ptime = 60;
        // Each obj_point present gets the orb's id as its target, not just the fifteen made above.
        // If several orbs of type 5 exist, the last one visited keeps them all.
        eng::with<obj_point>([&o](obj_point& drop) {
            drop.tid = o.id();
            drop.depth = o.depth + 1;
        });
    });
}

void stars(enemy& e, double d, double n) {
    const double mode = global.g_mode;
    if (mode == 0 || mode == 3) {
        // Difficulty sets both the size and the chance of the star drop. At difficulty 3 with a
        // curse m is 4, the chance is about 30%, and a hit gives 1 to 4 stars.
        double m = d + (e.curse > 0 ? 1 : 0);
        if (mode == 0 && d * 20 > eng::irand(99)) m += e.aboss_num;
        if (eng::irand(99) < 10 * d) s_out_star(eng::irand2(1, m), &e);
        // A second, independent roll at better odds, so one kill in mode 3 can pay stars twice.
        if (mode == 3 && eng::irand(99) < 15 * d) s_out_star(eng::irand2(1, m), &e);
    } else if (mode == 1) {
        if (eng::irand(99) < 50) s_out_star(1, &e);
    } else if (mode == 2) {
        s_out_star(2 * d + eng::irand(e.aboss_num), &e);
    }
    // This part runs in all modes, on top of the payment above. Owning both items 53 and 56 is
    // worth 2; either one alone is worth nothing.
    double m = (s_item_have(53) > 0 && s_item_have(56) > 0) ? 2 : 0;
    if (get_cab(55) > 0 && d * 20 > eng::irand(99)) m += get_cab(55);
    const double c = s_item_num(48);
    // Each copy of item 48 counts as one, raised by the cabinet percentage and rounded down. Four
    // copies with 50% give 4 + floor(2) = 6, and the drop is then 1 to 6 stars.
    m += c + std::floor(c * get_cab(71) / 100);
    if (m > 0) s_out_star(eng::irand2(1, m), &e);
    // The bonus grows with the floor number and is spent half the time on healing, half on attack.
    // The attack half needs a living instance of the hero to go to and is otherwise dropped.
    if (mode == 2 && get_cab(74) > 0) {
        const double v = eng::irand(get_cab(74) * n);
        if (v > 0) {
            if (eng::irand(1) == 0) q_pcure(nullptr, v);
            else if (player* p = eng::first<player>()) add_ef_atk(*p, v);
        }
    }
}

void coins(enemy& e) {
    const double mode = global.g_mode;
    if (mode == 0 || mode == 3) {
        s_out_coin(e, 1);
        if (e.curse > 0) s_out_coin(e, 1);
    } else if (mode == 2) {
        // Mode 1 has no case here, so ordinary opponents drop no coins from this function in that
        // mode. Its bosses are paid by the extra calls in pay_out.
        s_out_coin(e, 6);
    }
    spelf_do_at(e, 3);
}

void lord_rewards(enemy& e, player* p, double d) {
    pet_skill(10);
    pet_skill(11);
    system* s = eng::first<system>();
    if (global.g_mode != 9 && s) {
        for (std::size_t k = 0; k < 28; ++k) {
            const double badge = s->acsmid.num(k);
            // Only badges standing at exactly stage 5 move on, and only to 6. Lower and higher
            // stages stay as they are, so running the loop again changes nothing.
            if (badge > 0 && get_ac(badge) == 5) {
                set_ac(badge, 6);
                ac_medal_show(360, 640, badge, 6)->type = 1;
            }
        }
    }
    // P is the number of drops and b the bonus on top. P also serves as the flawless mark: it is 2
    // only after s->perfect was found set.
    double P = 1, b = 0;
    if (s) {
        s->move_guide = 0;
        if (s->perfect == 1) {
            // The mark is cleared as it is read, so it cannot pay for a second lord.
            s->perfect = 0;
            quest_ck(13, 5, 1);
            P = 2;
        }
    }
    if (P == 2) {
        b = get_cab(65);
        SC_Sound_n(208, 1.5);
        // The last lord gives this stage only when its boss_skill_v slot 8 is above 0; other lords
        // give it for any flawless win.
        if (!lord_is_last(e) || e.boss_skill_v.num(8) > 0) ac_eneny(0, ac_e2id(e.big_boss), 7);
        if (lord_is_last(e) && d > 1 && global.g_hero == 4 && p && p->item_sp.num(18) >= 64) ac_player(e, 0, 141, 8);
        // The flawless proof is handed out here, ahead of the early return below, so the last lord
        // gives it as well.
        if (p) in_front(s_out_item(p->x, p->y, get_brave(e.big_boss), &e), *p);
        get_sstik(1 + b);
    } else {
        SC_Sound_n(18, 2);
    }
    // This must stay behind the P == 2 test. Added earlier, a single extra drop would turn an
    // ordinary win into P == 2 and pay the flawless rewards.
    P += lord_extra_drops(e);
    if (get_sp_ability(4) > eng::irand(99)) b += 1;
    // The last lord leaves no regular drop, and without a hero there is no place to put one.
    if (lord_is_last(e) || !p) return;
    // A flawless win with a bonus of 1 and no extras drops 2 + 1 = 3 items. A fractional total
    // rounds up, as the loop runs while k is below it.
    for (int k = 0; k < P + b; ++k) in_front(s_out_item(p->x, p->y, get_boss_item(e.big_boss), &e), *p);
}

void boss_drop(enemy& e, double n) {
    system* s = eng::first<system>();
    // The additions are stored in the opponent itself, so a second run would stack them. The
    // die_drop guard in pay_out prevents that.
    if (e.curse > 0) e.drop_up += 4 * e.curse;
    e.drop_up += eng::irand(15);
    // Floors add one point per fifteen: floor 150 is worth 10.
    double u = n / 15;
    const double factor = 1 + spelf_do(94) / 100;
    // A piece the hero does not own yet can get 100 extra points, which all but settles the roll
    // below.
    if (ako_symbol(22) > v_random() && s_item_have(get_boss_item(e.boss)) == 0) u += 100;
    // Example: drop_up 15, factor 1, floor 150 and a penalty roll of 5 give 25 + 10 - 5 = 30, so
    // about a 30% chance.
    bool ok = (10 + e.drop_up) * factor + u - eng::irand(get_item_mnum()) > eng::irand(99);
    // Insurance against bad luck: pay_out adds to lucky_drop before calling this, and once it is
    // above 100 a failed roll is bought back for 100 points. The remainder is kept.
    if (!ok && s && s->lucky_drop > 100) {
        s->lucky_drop -= 100;
        ok = true;
    }
    if (e.is_sin > 0) {
        ok = true;
        if (10 + 10 * e.boss_hard > eng::irand(99)) s_out_item(e.x, e.y + e.digy, 48, &e);
        // sin_index still holds its value from before this kill, because pay_out raises it only in
        // its last section.
        if (20 + 10 * (s ? s->sin_index : 0) > eng::irand(99)) get_sstik(1);
    }
    if (!ok) return;
    ako_to_suc(22, 0, 1);
    // An opponent with two boss ids picks one of them with even odds.
    const double from = e.boss2 > 0 && eng::irand(1) == 1 ? e.boss2 : e.boss;
    // The item is chosen once, ahead of the loop, so a doubled drop gives two of the same piece.
    // Calling get_boss_item per copy could give two different ones.
    const double item = get_boss_item(from);
    const int copies = get_sp_ability(4) > eng::irand(99) ? 2 : 1;
    for (int k = 0; k < copies; ++k) in_front(s_out_item(e.x, e.y + e.digy, item, &e), e);
    SC_Sound_n(18, 2);
}

}  // namespace

// ---- tables ----------------------------------------------------------------------------------

double get_boss_item(double id) {
    const int i = std::isfinite(id) ? static_cast<int>(id) : 0;
    if ((i >= 1 && i <= 6) || (i >= 11 && i <= 16) || (i >= 21 && i <= 26) || i == 40 || i == 50)
        return eng::irand2(41, 47);
    if (i >= 7 && i <= 9) return i - 6;
    if (i >= 17 && i <= 19) return i - 13;
    if (i >= 27 && i <= 29) return i - 20;
    if (i == 10 || i == 20 || i == 30) return 10 + (i / 10 - 1);
    if (i >= 31 && i <= 39) return i - 18;
    if (i >= 41 && i <= 49) return i - 19;
    if (i >= 51 && i <= 57) return 79 - (i - 51);
    if (const LordFacts* lord = lord_facts(i)) return lord->drop;
    return 1;
}

double get_brave(double lord) {
    // A value that is not finite is looked up as 0, and an id without facts yields item 1.
    const LordFacts* facts = lord_facts(std::isfinite(lord) ? std::trunc(lord) : 0);
    return facts ? facts->proof : 1;
}

// ---- the start of the death ----------------------------------------------------------------------

void enemy_die(enemy& self) {
    system* s = eng::first<system>();
    // Both copies of the life count go to -1, the opponent's and the one in system, so
    // zero_hp_check cannot refill this lord again.
    self.big_boss_life = -1;
    if (s) s->big_boss_life = -1;
    self.ntime = 0;
    if (is_lord(self)) {
        if (ef_flash* f = c_ef_flash(0xFFFFFF, 0.1)) f->type = 0;
    }
    self.hp = 0;
    self.die = 1;
    // The body starts with an upward speed of -25. death_branch adds 3 per step at normal pace, so
    // after nine steps the value is 2 and the body has begun to fall.
    self.rvsp = -25;
    // The gun flies off as its own effect with the same sprite and angle. draw() stops painting it
    // in the hand as soon as die is set.
    if (self.gunid > 1) c_ef_qq(self, self.x, self.y, self.shotangle, 0.25, self.sprg);
    snd_play(0, SndGroup::kill);
    if (self.die_skip != 1) get_score(self, kill_plain);
    orbs_expire();
    // A temple lord leaves its element mark on the hero that beat it.
    if (is_lord(self) && hero_mark_lord(self.big_boss) == 1) self.ele_show = 1;
}

void sp_enemy_hp_reduce(enemy& self) {
    // The HP is tested twice on purpose: rb_do runs at zero and may change it, and only an
    // opponent still at or below zero afterwards counts as a skill kill. The death itself is not
    // started here.
    if (self.hp <= 0) rb_do(self);
    if (self.hp <= 0) {
        get_score(self, kill_skill);
        self.hp = 0;
        playerskill_add(2);
    }
    // Reported last, so the bar receives the clamped 0 and not a negative value.
    if (self.boss > 0) boss_event(self.hp, self.cc);
}

void enemy::zero_hp_check() {
    const double step = global.g_guide;
    // During these four guide steps a boss cannot be beaten; it is put back to 35 HP each time it
    // reaches zero.
    if (boss > 0 && (step == 6 || step == 7 || step == 19 || step == 21)) {
        hp = 35;
        return;
    }
    player* p = eng::first<player>();
    // With the hero missing or dying nothing is decided, and the opponent stays as it is until a
    // later check.
    if (!p || p->die != 0) return;
    // A lord with lives left loses one and stands up again at full HP instead of dying. The count
    // in system has to follow at once, as it is a separate copy.
    if (is_lord(*this) && big_boss_life > 0) {
        big_boss_life -= 1;
        if (system* s = eng::first<system>()) s->big_boss_life = big_boss_life;
        hp = hpmax;
        if (poison > 0 && e_evo_25_count == 1) {
            q_ppc(parts()._p_OBJ, x, y + digy, parts()._p_bs_2_die, 50);
            // A poisoned lord may lose part of the new bar straight away, up to 20% of hpmax for
            // each life still left. With 1000 HP and two lives left after the deduction, the loss
            // lies between 0 and 400.
            const double d = eng::irand2(0, hpmax * big_boss_life * 0.2);
            if (ef_num* num = c_ef_num(x + eng::random(5), y + 90 + eng::random(5) + digy, eng::Value(d), num_damage)) {
                num->cc = 0x00FF00;
                num->size = 1.5;
                num->image_alpha = 2;
                num->COL_FLAG = 1;
                num->COL_size = 60;
            }
            hp -= d;
        }
        // Sent after the refill and the poison loss, so the shown value matches the HP the lord
        // really restarts with.
        boss_event(hp, cc);
        boss_die_skill(*this);
        return;
    }
    enemy_die(*this);
}

// ---- the death branch --------------------------------------------------------------------------

bool enemy::death_branch(double g) {
    user_event(0);
    player* p = eng::first<player>();
    // pp becomes 2 in the step where the body has faded out, so this final part runs one step
    // later and ends with the instance destroyed.
    if (pp == 2) {
        if (is_lord(*this)) {
            // A lord is held here, undestroyed, for as long as there is no living hero, so the
            // victory is not declared over a dead one.
            if (!p || p->die != 0) return true;
            lord_end();
        } else if (boss > 0) {
            open_sys_event(gunnum <= 0 && offgun > 1 && global.g_guide < 1 ? offgun : 1);
        } else {
            if (p) s_item_do(*p, 77, 1);
            // The chest opens only when no other event is on screen. The points are kept until
            // then, and opening costs 100 of them.
            if (p && !eng::exists<sys_event>() && p->chest_lucky >= 100) {
                p->chest_lucky -= 100;
                open_floor_shop(kShopChest);
                add_glog(-1, "宝箱探测器:成功发现宝箱！");
            }
        }
        eng::instance_destroy(*this);
        return true;
    }
    // This sits below the pp == 2 branch, so a body that has already faded is still cleared while
    // the game is stopped.
    if (global.GAME_STOP == 1) {
        speed = 0;
        return true;
    }
    if (is_lord(*this)) BGM_MSG(0, -1, 1, 500, 0);
    if (ele_show == 1 && p) element_mark_sparks(*this, *p);
    // When lord_death returns true it has taken over this step, and the tumbling and fading below
    // are skipped.
    if (is_lord(*this) && lord_death(*this)) return false;
    if (rvsp > 0) depth = -50;
    if (img_dir == 1) {
        image_angle += 10 * g;
        x -= 5 * g;
    } else {
        image_angle -= 10 * g;
        x += 5 * g;
    }
    rvsp += 3 * g;
    // From full opacity at g = 1 the body takes about forty steps to vanish, and the hero's climb
    // below begins around half way.
    image_alpha -= 0.025 * g;
    if (image_alpha <= 0) pp = 2;
    if (is_sin > 0) {
        q_ppc(parts()._p_OBJ, x, y + digy, parts().part_sindie, 5, static_cast<int>(cc));
        // Runs on each step of the fade, so ob_bu2 instances that appear while the opponent is
        // dying are cleared as well.
        eng::with<ob_bu2>([](ob_bu2& b) {
            b.kill = 0;
            c_ef_circle(b.x, b.y, 0.1, 0xFFFFFF);
            eng::instance_destroy(b);
        });
    }
    // The hero starts climbing while the body is still half visible.
    if (image_alpha < 0.5 && !is_lord(*this) && p) change_enemy(*p);
    return false;
}

void enemy::lord_end() {
    global.GAME_PP = 3;
    SDM("big boss die");
    eng::world().destroy_all<sys_boss>();
    player* p = eng::first<player>();
    if (p) {
        p->camara_type = 0;
        p->boss_time = 2;
    }
    if (sys_ALL* app = eng::first<sys_ALL>()) app->boss_time = 0;
    every_coin([](o_gold& c) { c.image_alpha = 1; });
    // A lord removed with die_skip set to 1 gets the fixed score 666 instead of its own.
    set_v2s(v2s_lord_score, die_skip == 1 ? 666 : get_boss_score(big_boss));
    // Share of p_bullet in p_bullet2 as a whole percentage: 45 of 50 gives 90, just enough for the
    // first badge.
    const double h = std::floor(p_bullet / p_bullet2 * 100);
    if (h >= 90) ac_eneny(0, 56, 3, 1);
    if (lord_is_last(*this) && h >= 100) ac_player(*this, 0, 135, 7);
    system* s = eng::first<system>();
    // HP left as a percentage of gphpmax. Without a system or with a maximum of zero it is 0,
    // which avoids the division.
    const double kept = s && s->gphpmax > 0 ? get_v2s(v2s_hp) / s->gphpmax * 100 : 0;
    open_lord_result(*this, kept, h, std::floor(p_btime / 60));
}

// ---- the pay-out ---------------------------------------------------------------------------------

void enemy::pay_out() {
    if (die_drop == 1) return;
    // Set before anything is paid, so a call arriving during the pay-out returns at once. The
    // first and last sections run for any opponent; the rewards in between only when die_skip is
    // 0.
    die_drop = 1;
    system* s = eng::first<system>();
    player* p = eng::first<player>();
    const double d = get_v2s(v2s_difficulty), n = get_v2s(v2s_floor);

    // A. End of the fight.
    if (s && s->sin_gold_debuff > 0) {
        const double gold = get_v2s(v2s_coins);
        if (s->sin_gold_debuff > gold) {
            s->sin_gold_debuff -= gold;
            set_v2s(v2s_coins, 0);
        } else {
            set_v2s(v2s_coins, gold - s->sin_gold_debuff);
            s->sin_gold_debuff = 0;
        }
    }
    if (s && p) {
        // These cooldowns are measured in beaten opponents. The effect fires on the kill that
        // brings the counter to exactly 0, and the test for above 0 keeps it from firing again
        // afterwards.
        if (s->aks_cd_t == 1 && s->aks_cd > 0 && --s->aks_cd == 0) akss_ef(*p, 0);
        if (s->aks_cd_t2 == 1 && s->aks_cd2 > 0 && --s->aks_cd2 == 0) akss_ef(*p, 1);
    }
    hud_refresh();
    awake_boss(7);
    eng::with<player_mask>([](player_mask& m) { m.alarms[1] = 2; });
    if (p) {
        if (is_lord(*this)) {
            p->evo_5_count += 1;
            if (p->item_sp.num(10) < 0) p->item_sp.set(10, 200);
        }
        // The refill uses the old limit. A limit raised just below takes effect with the next
        // opponent.
        p->evo_56_count = std::min(p->evo_56_count + 2, p->evo_56_count2);
        if (get_gunevo(56) > 0) {
            // Fifteen kills fill the counter and the sixteenth raises the limit by one and starts
            // over.
            if (p->evo_56_count3 >= 15) {
                p->evo_56_count2 += 1;
                p->evo_56_count3 = 0;
                q_ppc(parts()._p_OBJ, p->x, p->y + p->digy, parts()._p_skill_6, p->evo_56_count2,
                      eng::make_colour_rgb(146, 2, 255));
                SC_Sound_n(203, 0.4);
            } else {
                p->evo_56_count3 += 1;
            }
        }
        if (p->getimmune <= 0) s_item_do(*p, 95, 0);
    }
    if (eng::irand(30) == 1) v_random_reset();
    if (crazy_pp == 1) ako_to_suc(9, 0, 1);
    ako_to_suc(18, 0, 1);
    if (boss > 0 && p) p->ako_6_count += 1;
    if (die_way > 0) ako_to_suc(23, 0, 1);
    else if (!is_lord(*this)) ako_to_suc(23, 4, 0);
    arm_bombs(1);   // every bomb it stuck on the hero goes off, in a chain of growing damage

    // B. Rewards of a counted kill.
    if (die_skip == 0) {
        if (!is_lord(*this) && p) {
            const double a = get_v2s(v2s_add_level);
            if (a > 0) {
                if (ef_num* t = c_ef_num(p->x, p->y - 180, eng::Value("坠入深渊"), num_line)) {
                    t->image_xscale = t->image_yscale = 0.5;
                    t->image_alpha = 1.5;
                }
                toll(*p, a, "坠入深渊");
            }
            // The first toll may have killed the hero, so die is checked again before the second
            // one is taken.
            if (p->die == 0 && p->life_lost > 0) {
                q_ppc(parts()._p_OBJ, p->x, p->y + p->digy, parts()._p_death_t, std::min(50.0, p->life_lost + 5));
                toll(*p, p->life_lost, "生命流逝");
                // The drain wears off by one per opponent: 5 HP now, 4 after the next, until it
                // reaches 0.
                p->life_lost -= 1;
            }
        }
        quest_ck(1, 1);
        ac_fc(21, 1, 100, 118, 7);
        if (player_nofire == 0) ac_fc(22, 1, 200, 119, 7);
        if (s) {
            // Has to come before boss_drop further down, which may already spend these points on
            // this kill.
            s->lucky_drop += eng::irand(get_cab(61));
            quest_ck(6, get_v2s(v2s_coins));
            quest_ck(7, get_v2s(v2s_attack));
            quest_ck(8, std::max(get_v2s(v2s_hp), s->php_max));
            quest_ck(9, get_v2s(v2s_ammo));
            ako_to_suc(31, 2, get_v2s(v2s_attack));
            ako_to_suc(27, 2, get_v2s(v2s_ammo));
        }
        if (die_way == 2) {
            if (global.GAME_MAP == 8) ac_fc(16, 1, 30, 89, 4);
            ac_fc(19, 1, 400, 116, 7);
            ako_to_suc(5, 0, 1);
            ako_to_suc(12, 0, 1);
        } else {
            ac_fcs(16, 0);
        }
        if (global.USE_REBORN == 1) {
            // The flag is cleared on use, so one rebirth fails the quest once.
            global.USE_REBORN = 0;
            if (s) quest_fail(*s, 12, 1);
        }
        if (p) kill_badges(*this, *p, s, d);
        stars(*this, d, n);
        coins(*this);
        if (boss > 0) {
            if (boss == 54 && boss_skill_time.num(1) < 120) ac_eneny(0, 74, 6);
            if (gunnum <= 0) {
                ac_eneny(0, 5, 0);
                ac_eneny(0, 15, 0);
                ac_eneny(0, 25, 0);
                ako_to_suc(27, 1, 1);
            }
            ac_eneny(2, ac_e2id(boss), 0);
            if (medal_show == 1 && s) {
                ac_medal_show(x, y, s->boss_ac_id, s->boss_ac_lv + 1)->type = 1;
            }
            quest_ck(15, 1, boss);
            if (boss2 > 0) quest_ck(15, 1, boss2);
            if (gunnum <= 0) {
                quest_ck(5, 1);
                // Hero 3's great feat: fifty bosses beaten after their ammunition ran out.
                if (s && d > 1 && global.g_hero == 3) {
                    s->ac_flag_count.set(5, s->ac_flag_count.num(5) + 1);
                    // Equality again, so the feat is reported only on the fiftieth such boss. 140
                    // is hero 3's badge, 137 + 3.
                    if (s->ac_flag_count.num(5) == 50) ac_player(*this, 0, 140, 8);
                }
            }
            // Coin calls add up for bosses: one for each, one more for a curse, two more in mode
            // 1. These come on top of what coins() has already dropped.
            if (global.g_mode == 1) {
                s_out_coin(*this, 2);
                s_out_coin(*this, 2);
            }
            if (curse > 0) s_out_coin(*this, 2);
            s_out_coin(*this, 2);
            if (soul_collection == 1) soul_capture(*this);
            if (is_lord(*this)) lord_rewards(*this, p, d);
            else boss_drop(*this, n);
            // Must follow all the coin drops above, because it only reaches coins that already
            // exist.
            every_coin([](o_gold& c) { c.type = 1; });
            if (p) star_elf_gift(*p);
        }
        // Victory heal: a share of the HP lost to this opponent.
        double h = elf_win_heal - get_v2s(v2s_hp);
        if (h > 0) {
            h = std::floor(h * spelf_do(34) / 100);
            if (h > 0) {
                if (p) q_ppc(parts()._p_OBJ, p->x, p->y + p->digy, parts().p_bonus_plume, 20);
                q_pcure(nullptr, h);
            }
        }
        spelf_do(83);
        if (p && p->body_id == p->head_id && p->body_id > 0) spelf_do(62, p->body_id);
        spelf_do(90);
        if (p) s_item_do(*p, 82);
        ako_symbol(1);
        ako_symbol(2);
        if (boss > 0) ako_symbol(7);
        if (s) {
            // The last change moves to hud_hp before the new one replaces it. The block sits below
            // the tolls and the victory heal, so the net change includes both.
            s->hud_hp = s->hud_hp_add;
            s->hud_hp_add = get_v2s(v2s_hp) - s->hud_hp_o;
            s->hud_hp_o = get_v2s(v2s_hp);
            add_glog_sum(1, s->hud_hp_add);
        }
        // Sins count only in sequence. One beaten out of turn does not advance the counter, and it
        // does not reset it either.
        if (is_sin > 0 && s && s->ac_sin_sort == is_sin) {
            s->ac_sin_sort += 1;
            if (s->ac_sin_sort >= 8) ac_player(*this, 0, 98, 4);
        }
    }

    // C. Floor end.
    if (boss > 0 && !is_lord(*this)) SC_INI_W(kSaveSection, "boss_reborn", 0);
    if (is_sin > 0 && s) {
        s->sin_flag = 0;
        s->sin_num = 0;
        // The current index is marked before it moves on; swapping these lines would mark the
        // wrong sin. The max keeps a negative index from turning into a huge unsigned one.
        s->sin_die_list.set(static_cast<std::size_t>(std::max(0.0, s->sin_index)), 1);
        s->sin_index += 1;
        sin_reset(*this);
    }
    // The temple statues rise a little with every opponent beaten.
    eng::with<bbg>([](bbg& b) {
        // The limit is tested before adding, so the value ends at 100, or at 101 when it started
        // odd.
        if (b.ef_time < 100 && is_temple_statue(b.sprite_index)) b.ef_time += 2;
    });
    if (obj_dialog* bubble = eng::find<obj_dialog>(logid)) {
        bubble->ptime = 0;
        bubble->pp = 2;
    }
}

}  // namespace game
