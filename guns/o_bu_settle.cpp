// A player bullet's final attack, settled one step after it was made (its alarm 1): the
// opponent's element and slowing, awakenings, outfits, treasures, the hero's state and skills,
// the pet, the star medal and the rebirth cut, always in this order.
#include <algorithm>
#include <cmath>
#include <string>

#include "achievements/medal.h"
#include "art/art.h"
#include "bosses/scaling.h"
#include "core/boss_traits.h"
#include "core/global.h"
#include "core/markup.h"
#include "core/pet_hooks.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/effects.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/clock.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "equipment/items.h"
#include "equipment/outfits.h"
#include "growth/awakening.h"
#include "growth/rebirth.h"
#include "growth/stars.h"
#include "guide/obj_dialog.h"
#include "guns/fire.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/o_jj.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/abilities.h"
#include "player/damage.h"
#include "player/run_fields.h"

namespace game {

namespace {

// Types a style 5 copy can be given in hero_4_arrows(). They are picked with irand(6), whose upper
// bound is inclusive, so the bound has to stay one below the number of entries.
constexpr double kStatusKinds[] = {4, 6, 8, 9, 14, 16, 17};

void grow(o_bu& b, double d) {
    b.image_xscale += d;
    b.image_yscale += d;
}

// A copy made while settling keeps the attack reached so far.
o_bu* settled_copy(o_bu& b) { return clone_bu(b); }

// Speaks on one call in six, because irand(5) yields 0 to 5. The middle part has five outcomes: 0
// to 3 take a word from the table, and 4 writes the awakening's value as a percentage instead.
void awakening_1_shout(player& p, double v) {
    if (eng::irand(5) != 1) return;
    static const char* first[] = {"准备面对", "承受我这", "吃我"};
    static const char* second[] = {"毁灭的", "究极的", "全力的", "万弹曼"};
    static const char* third[] = {"一枪", "一击", "子弹"};
    std::string t = first[static_cast<int>(eng::irand(2))];
    const int k = static_cast<int>(eng::irand(4));
    t += k < 4 ? std::string(second[k]) : eng::num_to_text(v) + "%";
    t += third[static_cast<int>(eng::irand(2))];
    if (obj_dialog* d = c_dialog(p.id(), 0, p.digy - 60, t, -9999, 300)) {
        d->depth = p.depth - 1;
        p.logid = d->id();
    }
}

// Slot 19 of item_sp picks one arrow style and slot 18 holds the jump count. The jump bonus at the
// end applies whatever the style was. A nonzero budebu keeps the sprite the bullet already has.
void hero_4_arrows(o_bu& b, player& p) {
    const double style = p.item_sp.num(19);
    auto look = [&](double s) {
        if (b.budebu == 0) b.sprite_index = s_qq_type(s);
    };
    if (style == 1) {
        look(7);
        b.rsp *= 1.5;
        grow(b, 0.2);
        b.fix_a = -1;
    } else if (style == 2) {
        look(7);
        grow(b, 0.6);
        b.atkadd += 0.5;
        b.fix_a = -1;
    } else if (style == 3) {
        // Here the strength follows slot 20: with n = 6 the speed rises by 2, the scale by 0.2 and
        // atkadd by 0.3.
        const double n = p.item_sp.num(20);
        q_ppc(parts()._p_OBJ, b.x, b.y, parts()._p_skill_4_pix, 3);
        look(7);
        b.rsp += n / 3;
        grow(b, n / 30);
        b.atkadd += n / 20;
        b.fix_a = -1;
    } else if (style == 4) {
        q_ppc(parts()._p_OBJ, b.x, b.y, parts()._p_line_t, 3);
        b.lineshot.set(0, 1);
        b.renum = 1;
        look(7);
        grow(b, 0.4);
        b.rsp = 35;
        b.fix_a = -1;
    } else if (style == 5 && b.clone == 0 && eng::irand(3) == 1) {
        // Reached on one roll in four, and only while clone is 0. The source keeps its own look;
        // the split-off bullet leaves two degrees to one side with a random colour and type.
        c_ef_blured(b.x, b.y, 0.05, s_get_color(eng::irand(9)));
        if (o_bu* c = settled_copy(b)) {
            c->direction += eng::irand(1) == 0 ? -2 : 2;
            if (c->budebu == 0) c->sprite_index = s_qq_type(7);
            c->fix_a = -1;
            c->depth = b.depth - 1;
            c->image_blend = s_get_color(eng::irand(9));
            grow(*c, 0.4);
            // arm() sets this state on the source only at the end of settling, after the copy was
            // taken, so the copy gets it here.
            c->pp = 1;
            c->type = kStatusKinds[static_cast<int>(eng::irand(6))];
        }
    }
    const double jumps = p.item_sp.num(18);
    if (jumps >= 2) {
        // The bonus starts at 0.05 for two jumps and doubles at 4, 8, 16 and so on up to 256,
        // where it reaches 6.4. Twenty jumps pass three steps and give 0.4; get_ab(5) at 50 lifts
        // that to 0.6, which apply_terms() turns into 60% more attack.
        double bonus = 0.05;
        for (double j = 4; j <= 256 && jumps >= j; j *= 2) bonus *= 2;
        bonus *= 1 + get_ab(5) / 100;
        q_show("跳伤", bonus);
        b.atkadd += bonus;
    }
}

// Copies of awakening 8, each turned a degree further to alternate sides.
void awakening_8_copies(o_bu& b, const player* p) {
    if (!p) return;
    double n = 0;
    // The chances are percentages, since irand(99) yields 0 to 99: a value of 30 wins on 30 of 100
    // rolls. The rolls are independent and their copies add up.
    if (p->ako_8_ff1 > eng::irand(99)) n += 1;
    if (p->ako_8_ff2 > eng::irand(99)) n += 1;
    if (p->ako_8_ff3 > eng::irand(99)) n += 2;
    if (p->ako_8_ff5 > eng::irand(99)) n += 2;
    if (run_num(&system::gunre_num) * 0.5 > eng::irand(99)) n += p->ako_8_ff4;
    // On a slow frame rate the whole batch shrinks to one copy or none. At 20 frames the roll runs
    // from 0 to 20 and 11 or more keeps one; at 10 frames or fewer no copy is made.
    if (n > 0 && eng::fps() < 30) n = eng::irand(eng::fps()) > 10 ? 1 : 0;
    for (int i = 0; i < static_cast<int>(n); ++i) {
        // The offsets run 0, +1, -2, +3, so the first copy flies along the source's own line.
        if (o_bu* c = clone_bu(b)) c->direction = b.direction + (i % 2 == 0 ? -i : i);
    }
}

// What settling learns of the opponent on the way.
struct Foe {
    double hp = 0;             // its HP as the bullet settles
    bool lord_split = false;   // a summon's bullet on a lord not yet weakened is shared
};

// The awakenings' and outfits' marks, what the opponent forces (speed, element), the treasures of
// every bullet and the star gun's bonus.
Foe settle_marks_and_foe(o_bu& b, const enemy* e) {
    Foe foe;
    if (ako_symbol(20) > eng::irand(99)) b.bu_head_shot = 1;
    if (ako_symbol(23) > eng::irand(99)) b.sp_cc_flag = 1;
    // The more ammunition is held, the smaller the share that counts: 800 adds 400, 6000 adds 2000
    // and 12000 adds 3000. At 500 or less nothing is added.
    if (s_out_isex(27) > 0) {
        const double a = get_v2s(v2s_ammo);
        if (a > 10000) b.atk += eng::rfloor(a / 4);
        else if (a > 1000) b.atk += eng::rfloor(a / 3);
        else if (a > 500) b.atk += eng::rfloor(a / 2);
    }
    if (e) {
        foe.hp = e->hp;
        b.BU_SPEED = e->player_bu_sp;
        // A negative boss_res skips the element comparison and leaves res_flag as it was. Later,
        // in apply_terms(), 1 doubles the attack and -1 cuts it by about half.
        if (e->boss_res >= 0) {
            b.res_flag = q_pres(b.res, e->boss_res);
            if (b.res_flag == 0 && s_item_num(81) > 0) b.res_flag = 1;
        }
        if (e->big_boss > 0 && boss_is_weak(*e) == 0) foe.lord_split = true;
    }
    if (b.type == 1 || b.type == 18) b.nomiss = 1;
    // Slowing takes away the critical before the critical bonuses below are worked out, and scales
    // only the attack reached so far. Later steps can still make the bullet critical again.
    if (b.BU_SPEED < 1) {
        b.cri = 0;
        b.atk = eng::rfloor(b.atk * b.BU_SPEED);
    }
    // A bullet with no_res turns a resisted hit into a favoured one, not a neutral one, so it
    // moves from the cut to the doubling.
    if (b.no_res == 1 && b.res_flag == -1) b.res_flag = 1;
    s_item_do(b, 65);
    s_item_do(b, 73, 2);
    if (b.estar == 1) {
        if (b.clone == 0) b.bounce_times += 1;
        if (b.cri == 1) b.bounce_cri = get_estar(6);
        b.atkadd += 0.5 * get_estar(5);
    }
    return foe;
}

// The hero's awakenings that feed every shot, or only its own (the shout, the knife).
void settle_awakenings(o_bu& b, player& p, bool own) {
    // The count grows by top_atk with each bullet settled: at 5, successive bullets gain 5, 10,
    // 15. It goes into buff_atk, which apply_terms() adds after the multiplication, so atkadd does
    // not enlarge it.
    if (p.top_atk > 0) {
        p.top_atk_count += p.top_atk;
        b.buff_atk += p.top_atk_count;
    }
    if (p.finalatk_add > 0) b.atk += eng::rfloor(b.atk * p.finalatk_add / 100);
    const double v1 = ako_ex(1);
    if (v1 > 0 && p.ako_1_on == 1 && own) {
        // The charge is spent at once, so one shot gets the shout and its bonus. Slow motion is
        // started only while supertime is 0, so a stretch already running is not restarted.
        p.ako_1_on = 0;
        awakening_1_shout(p, v1);
        SC_Sound_n(283, 1.6);
        b.atkadd += v1 / 100;
        b.ptype = 101;
        b.rsp = 30;
        b.image_blend = eng::make_colour_rgb(106, 206, 255);
        grow(b, 0.5);
        b.sprite_index = s_qq_type(57);
        if (p.supertime == 0) {
            c_ef_blured(b.x, b.y, 0.05, b.image_blend);
            global.GAME_SPEED = 0.1;
            p.supertime = 20;
        }
    }
    if (own && b.clone == 0 && p.ako_5_count > 0) {
        // The charge is spent before the copy is attempted. Because the knife is split off here,
        // it carries the awakening bonuses so far but not the stats, skills and pet bonuses that
        // follow.
        p.ako_5_count -= 1;
        SC_Sound_n(286, 1 + eng::random(0.2));
        if (o_bu* knife = settled_copy(b)) {
            knife->sprite_index = sprite_of("spr_qq_knife");
            knife->fix_a = -1;
            knife->depth = b.depth - 1;
            knife->image_xscale = knife->image_yscale = 1;
            knife->pp = 1;
            knife->hit_sp = 105;
            knife->bu_ako_5_count = 1;
            knife->bounce_times += 1;
        }
    }
    // Shots that are not the hero's own get a fifth of this bonus: 50 adds 0.5 to an own shot and
    // 0.1 to another.
    if (p.ako_6_atk > 0) b.atkadd += p.ako_6_atk / (own ? 100 : 500);
    const double s6 = ako_symbol(6);
    if (s6 > 0) b.atkadd += s6 * p.ako_6_count / 100;
    // Height counts from y = 1000 upwards, 600 units making one full share. At y = 400 an
    // r_jumpatk of 50 adds 0.5.
    if (p.r_jumpatk > 0) b.atkadd += (1000 - p.y) / 600 * p.r_jumpatk / 100;
}

// The hero's fractions and flat bonuses: outfit 15, criticals, the stats, the map, the run bonus.
void settle_hero_stats(o_bu& b, player& p) {
    // The outfit shares are taken from this starting attack so that they do not compound. With
    // 100, both pieces and the set bonus, and temp_atkl at 0, the result is 100 + 25 + 25 + 50 =
    // 200.
    const double A = b.atk;
    b.atk += eng::rfloor(A * p.temp_atkl);
    if (p.body_id == 15) {
        b.atk += eng::rfloor(A * 0.25);
        b.image_xscale += 0.05;
    }
    if (p.head_id == 15) {
        b.atk += eng::rfloor(A * 0.25);
        b.image_xscale += 0.05;
    }
    if (s_out_isex(15) > 0) {
        b.image_xscale += 0.1;
        b.atk += eng::rfloor(A * 0.5);
    }
    if (b.cri == 1) b.atkadd += 0.5 + get_sp_ability(2) / 100;
    b.atkadd += p.p_patk.num(2) / 100;
    b.atkadd += p.xdaren * s_item_num(64);
    b.atk += p.star_add_atk;
    // A map list with fewer than four entries counts as factor 1. The attack is then kept at 1 or
    // more before the run bonus multiplies it.
    const double map = p.s_map_v.size() > 3 ? p.s_map_v.num(3) : 1;
    b.atk = std::max(eng::rfloor(b.atk * map), 1.0);
    // The run bonus grows with both points and time: 20 points at a run_time of 200 give 0.2 *
    // 0.5, or 10% more attack.
    if (p.run_point > 0) b.atk += eng::rfloor(b.atk * p.run_point / 100 * p.run_time / 400);
}

// The hero's charged states spend themselves on its own shot; a summon's shot on a fresh lord is shared.
void settle_own_shot(o_bu& b, player& p, bool own, bool lord_split) {
    if (own) {
        // Slot 26 is a one-shot charge: its value selects stype 11 or 12, and clearing it keeps
        // the next shot plain.
        if (p.item_sp.num(26) > 0) {
            b.stype = p.item_sp.num(26) == 1 ? 11 : 12;
            p.item_sp.set(26, 0);
            b.atkadd += get_ab(5) / 100;
        }
        if (p.item_sp.num(4) >= 300) {
            const double t = s_item_num(35);
            b.atkadd += t;
            b.cri = 1;
            b.image_xscale += 0.3 * t;
            b.image_yscale = b.image_xscale;
            b.image_blend = s_get_color(5);
            // The cost is a draw from 0 to 600, so a large charge may serve several shots: 700
            // less a draw of 100 leaves 600, still over the threshold of 300.
            p.item_sp.set(4, p.item_sp.num(4) - eng::irand(600));
        }
        hero_4_arrows(b, p);
    } else if (lord_split) {
        int summons = 0;
        eng::with<o_jj>([&](o_jj& j) { summons += (j.type == 0 || j.type == 2) ? 1 : 0; });
        // With three summons of type 0 or 2 present, a bullet of 100 is divided by four and deals
        // 25. The result never falls below 1.
        b.atk = std::max(1.0, eng::rfloor(b.atk / (1 + summons)));
    }
}

// The heroes' rages, the elf power, the devil's state, the treasures and the element skills.
void settle_hero_skills(o_bu& b, player& p, bool own, double foe_hp) {
    if (p.item_sp.num(16) >= 4) b.atkadd += 0.5;
    if (p.item_sp.num(36) > 0) b.atkadd += p.item_sp.num(36);
    if (p.item_sp.num(35) > 0) b.atkadd += p.item_sp.num(35) / 60 * get_ab(5) / 100;
    // The random gain has two limits: get_ab(5) percent of the coins held, and what
    // protect_enemy() allows. With 1000 coins and 50 the roll goes up to 500.
    if (global.g_hero == 5)
        b.atk += std::min(eng::irand(eng::rfloor(get_ab(5) / 100 * get_v2s(v2s_coins))), protect_enemy(-2));
    if (p.ako_11_count > 0) b.buff_atk += eng::rfloor(p.ako_11_count * get_v2s(v2s_coins));
    if (p.elf_skilltopower > 0)
        b.atk += std::min(eng::irand(eng::rfloor(p.elf_skilltopower)), protect_enemy(-3));
    if (s_is_devil() > 0 && p.devil.num(1) > 0) {
        b.type = 23;
        b.image_blend = eng::make_colour_rgb(128, 0, 0);
        // The sixfold attack is applied before atkadd multiplies it, while 1% of the opponent's HP
        // goes into the flat part: 5000 HP add 50. Without an opponent foe_hp is 0 and adds
        // nothing.
        if (s_item_do(b, 96) > 0) {
            b.atk *= 6;
            b.buff_atk += eng::rfloor(foe_hp * 0.01);
        }
    }
    if (s_item_num(88) > 0) {
        b.elec_bu = 1;
        b.atkadd += run_num(&system::d_reborn_times) * 0.88;
    }
    if (own) count_shot(b);
    // A bullet that is already critical is passed over, so the critical bonus from
    // settle_hero_stats() is not given twice.
    if (p.item_sp.num(13) > 0 && b.cri != 1) {
        b.atkadd += 0.5 + get_sp_ability(2) / 100;
        b.cri = 1;
    }
    if (p.item_sp.num(15) > 0) {
        b.lineshot.set(0, 1);
        b.sprite_index = s_qq_type(1);
        b.rsp = 35;
        b.fix_a = -1;
    }
}

// The awakening copy, then what the elves and the pet add.
void settle_companions(o_bu& b) {
    // This copy leaves before the elf and pet bonuses below and before arm(), which is why its
    // speed, line shot and pp are set by hand.
    if (ako_symbol(16) > eng::irand(99)) {
        if (o_bu* c = settled_copy(b)) {
            if (c->auto_ <= 0) c->lineshot.set(0, 1);
            c->sp_cc_flag = 1;
            c->sprite_index = s_qq_type(1);
            c->rsp = 35;
            c->pp = 1;
            c->image_xscale = c->image_yscale = 0.2;
        }
    }
    b.atkadd += spelf_do(37) + spelf_do(47) + spelf_do(54) + spelf_do(89) * get_item_mnum();
    b.atkadd += pet_skill(0);
    b.atk += pet_skill(1);
    b.atkadd += pet_skill(4) + pet_skill(8) + pet_skill(9, 1);
}

// Arming: the bullet flies from the next step, with the star medal's speed and bonuses.
void arm(o_bu& b) {
    b.pp = 1;
    const double c1 = get_cab(1);
    // Slow bullets gain a factor that nears 2 without reaching it: c1 = 100 gives 1.5 and c1 = 300
    // gives 1.75. From 30 upwards the gain is flat, 5 for c1 = 100. The cap of 50 is lifted while
    // bu_evo_45_count is positive.
    if (b.rsp < 30) b.rsp *= 1 + (1 - 100 / (c1 + 100));
    else b.rsp += c1 / 20;
    if (b.bu_evo_45_count <= 0) b.rsp = std::min(b.rsp, 50.0);
    b.atkadd += get_cab(19) / 100;
    b.atk += eng::rfloor(b.atk * get_cab(28) / 100);
    b.atk += eng::rfloor(b.atk * get_cab(98) / 100 * run_num(&system::sin_die));
    b.bounce_more = get_cab(72);
    // This comes after the steps that may have switched lineshot on, so a positive auto_ overrides
    // them all.
    if (b.auto_ > 0) {
        b.lineshot.set(0, 0);
        b.sp_cc_flag = 1;
    }
}

// The fractions and the element, applied once to a bullet that is not a copy; its own copies split off here.
void apply_terms(o_bu& b, const player* p) {
    b.bounce_times += s_item_do(b, 39);
    // The gathered fractions are applied in one go: 100 with atkadd at 0.5 becomes 150. A bonus
    // put into atkadd after this point would have no effect on this bullet.
    b.atk += eng::rfloor(b.atk * b.atkadd);
    if (b.res_flag == 1) {
        b.atk += eng::rfloor(b.atk);
        if (global.g_hero == 8) b.atk += eng::rfloor(b.atk * get_ab(5) / 100);
    }
    if (b.res_flag == -1) {
        const double s21 = ako_symbol(21, 0);
        // Resistance costs half, less what the elf and the awakening win back: 300 with
        // spelf_do(93) at 10 loses 40% and ends at 180. Halving batk too lowers the floor that the
        // rebirth cut uses later.
        b.atk -= eng::rfloor(b.atk * (0.5 - spelf_do(93) / 100 - (s21 > 0 ? s21 : 0) / 100));
        b.batk = eng::rfloor(b.batk * 0.5);
    }
    b.atk += b.buff_atk;
    if (b.clone == 0) {
        s_item_do(b, 31);
        // The copies are split off last, when the attack already holds the fractions, the element
        // and the flat bonus.
        awakening_8_copies(b, p);
    }
}

// A copy keeps its source's attack; the damage readout, the rebirth cut and the floor of 1.
void close_settling(o_bu& b) {
    if (b.clone == 1 && b.lastatk > 0) b.atk = b.lastatk;
    // The readout averages the attack over the bullets settled, and takes it before the rebirth
    // cut.
    if (system* s = eng::first<system>()) {
        s->hud_dps_times += 1;
        s->hud_dps_add += b.atk;
        s->hud_dps_show = eng::rfloor(s->hud_dps_add / s->hud_dps_times);
    }
    const double f = RBSKILL_do(4);
    if (f > 0) {
        // The cut may not push the attack below the base attack, or below itself when it is
        // already lower. With atk 150, batk 100 and f = 0.8, a cut of 30 leaves 120, while a cut
        // of 70 stops at 100.
        const double floor_atk = std::min(b.atk, b.batk);
        const double cut = eng::irand(b.batk * f);
        if (b.atk - cut >= floor_atk) b.atk -= cut;
        else b.atk = floor_atk;
    }
    b.atk = std::max(b.atk, 1.0);
}

}  // namespace

// Alarm 2 removes the bullet and alarm 1 settles it. Without a hero only the marks, companions,
// arming and closing steps matter. The opponent is read first because its HP and the lord flag
// feed later steps.
void o_bu::alarm(int n) {
    if (n == 2) {
        eng::instance_destroy(*this);
        return;
    }
    if (n != 1) return;

    player* p = eng::first<player>();
    const bool own = p && myid == p->id();
    const Foe foe = settle_marks_and_foe(*this, eng::first<enemy>());
    if (p) {
        settle_awakenings(*this, *p, own);
        settle_hero_stats(*this, *p);
        settle_own_shot(*this, *p, own, foe.lord_split);
        settle_hero_skills(*this, *p, own, foe.hp);
    }
    settle_companions(*this);
    arm(*this);
    // A bullet with clone at 1 skips the multiplication, since close_settling() puts back the
    // attack in lastatk when it has one.
    if (clone != 1) apply_terms(*this, p);
    close_settling(*this);
}

}  // namespace game
