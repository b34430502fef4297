// The active skill of each of the thirteen heroes, paid from the energy meter on the run
// controller (hero_energy: [0] value, [1] maximum, then each hero's own state).
#include <algorithm>
#include <cmath>
#include <string>

#include "achievements/badges.h"
#include "achievements/medal.h"
#include "achievements/medal_run.h"
#include "art/art.h"
#include "bosses/lord.h"
#include "companions/elves.h"
#include "companions/hero_companions.h"
#include "core/global.h"
#include "core/pet_hooks.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/casings.h"
#include "effects/ef_num.h"
#include "effects/effects.h"
#include "effects/gain_fx.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "equipment/attributes.h"
#include "equipment/floor_shop.h"
#include "equipment/items.h"
#include "equipment/outfits.h"
#include "equipment/sys_event.h"
#include "growth/sins.h"
#include "guide/guide.h"
#include "guns/bombs.h"
#include "objects/ef_ani.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/o_jj.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/abilities.h"
#include "player/energy.h"
#include "player/hp.h"
#include "core/seeds.h"
#include "skills/jj_orb.h"
#include "skills/summon.h"

namespace game {
namespace {

using eng::make_colour_rgb;

int hero() { return static_cast<int>(global.g_hero); }

// A bullet time of n frames, only when none runs: a skill never cuts a longer one short.
void short_bullet_time(player& self, double n) {
    if (self.supertime > 0) return;
    global.GAME_SPEED = 0.1;
    self.supertime = n;
}

void burst(const player& self, int type, double n, std::optional<int> colour = {}) {
    q_ppc(parts()._p_OBJ, self.x, self.y + self.digy, type, n, colour);
}

// A plain ring at the hero that only shows; the kinds that act set their own fields.
ef_circle* ring_at(double x, double y, double size, double colour) {
    ef_circle* c = eng::instance_create<ef_circle>(x, y);
    c->size = size;
    c->image_blend = colour;
    return c;
}

// The bullet-absorbing ring of the hero's skills: it takes every enemy bullet it touches.
ef_circle* absorbing_ring(const player& self, double size, double colour) {
    ef_circle* c = ring_at(self.x, self.y + self.digy, size, colour);
    c->type = 1;
    c->all_flag = 1;
    return c;
}

// The charge look that follows the hero while a skill takes hold.
void charge_look(const player& self, double colour) {
    ef_ani* a = eng::instance_create<ef_ani>(self.x, self.y + self.digy);
    a->sprite_index = sprite_of("spr_ef_xuli");
    a->image_xscale = a->image_yscale = 1.5;
    a->image_blend = colour;
    a->myid = self.id();
    a->sp_time = 4;
    a->depth = self.depth - 1;
}

// A screen-clearing final bomb, unless lord 69 answers it with its chaos throw instead.
obj_finalbomb* final_bomb(const player& self) {
    // Null comes back when succubus_chaos answers, so a caller that sets fields on the bomb has to
    // test it first, as hero 1's dark cast does.
    if (succubus_chaos() == 1) return nullptr;
    obj_finalbomb* f = make_finalbomb(360, 640, self.depth - 1, 0);
    if (f) f->cri = eng::irand(1);
    return f;
}

// A skill's flash fades on real frames: the bullet time it starts must not hold the tint.
void skill_flash(double colour) {
    if (ef_flash* f = c_ef_flash(colour, 0.3)) f->true_time = 1;
}

// A floating word above the hero.
void float_text(const player& self, const std::string& text, double colour) {
    o_text* t = ef_text(self.x, self.y - 150, text);
    t->type = 20;
    t->image_blend = colour;
}

// ---- heroes 0-6 -----------------------------------------------------------------------------

double skill_0(player& self, eng::GArray& E) {
    // Every press counts for the tutorial's skill lesson, cast or not.
    guide_pass(20);
    if (eng::rlt(E.num(0), E.num(1))) return 0;
    // sp_do takes the energy the cast spends, so it has to run before the meter is zeroed; after
    // E.set(0, 0) it would see 0 and raise no orbs.
    sp_do(self, 0, E.num(0));
    E.set(0, 0);
    spelf_do(11);
    // This bullet time starts even over a running one: the faster reload lives on it.
    global.GAME_SPEED = 0.1;
    self.supertime = 90;
    self.item_sp.set(38, 1);
    SC_Sound_n(22, 2);
    skill_flash(self.cc);
    ef_circle* ring = absorbing_ring(self, 2.5, self.cc);
    ring->destroy_bullet_num = 0;
    ring->ac_flag = 137;
    burst(self, parts()._p_skill_0_gear, 20);
    return 1;
}

struct ElementLook {
    int r, g, b;
};
constexpr ElementLook kHero1Colours[] = {{255, 95, 90}, {51, 167, 247}, {21, 205, 81}, {235, 235, 2}, {50, 17, 62}};

// Casts the element waiting in E[3], then picks the next one. The meter must reach its maximum
// E[1], and the whole of it is spent.
double skill_1(player& self, eng::GArray& E) {
    if (eng::rlt(E.num(0), E.num(1))) return 0;
    sp_do(self, 0, E.num(0));
    E.set(0, 0);
    spelf_do(11);
    if (get_ab(7) > 0) {
        ef_circle* shield = eng::instance_create<ef_circle>(self.x, self.y + self.digy);
        shield->size = 0.8;
        shield->type = 3;
        shield->sp_flag = get_ab(7);
        shield->sp = 3;
        shield->myid = self.id();
        shield->depth = self.depth - 1;
    }
    // The clamp keeps a stray value inside the five-entry colour table: anything above 4 is cast
    // as dark, anything below 0 as fire.
    const int element = std::clamp(static_cast<int>(E.num(3)), 0, 4);
    const ElementLook& l = kHero1Colours[element];
    const double colour = make_colour_rgb(l.r, l.g, l.b);
    charge_look(self, colour);
    switch (element) {
        case 0:
            short_bullet_time(self, 20);
            // Added to the slot rather than set, so a fire cast that finds 300 there leaves 900.
            // Water and wind stack the same way in their own slots.
            self.item_sp.set(13, self.item_sp.num(13) + 600);
            burst(self, parts()._p_skill_1_fire, 20);
            break;
        case 1:
            short_bullet_time(self, 20);
            self.item_sp.set(14, self.item_sp.num(14) + 1200);
            burst(self, parts()._p_skill_1_water, 20);
            break;
        case 2:
            short_bullet_time(self, 20);
            self.item_sp.set(15, self.item_sp.num(15) + 600);
            burst(self, parts()._p_skill_1_wind, 20);
            break;
        case 3: {
            short_bullet_time(self, 90);
            ef_circle* ring = absorbing_ring(self, 3, colour);
            ring->spp = 0.01;
            burst(self, parts()._p_skill_1_earth, 20);
            break;
        }
        default:
            short_bullet_time(self, 90);
            if (obj_finalbomb* f = final_bomb(self)) f->ac_flag = 138;
            break;
    }
    SC_Sound_n(22, element == 4 ? 0.5 : 2);
    skill_flash(colour);
    // The cycle fire, water, wind, earth; a dark cast starts it again at fire.
    double next = element >= 3 ? 0 : element + 1;
    // irand(99) rolls 0 to 99, so an ability value of 5 wins on 0 to 4, which is 5 in 100. The
    // roll overrides the cycle, even right after a dark cast.
    if (get_ab(5) > eng::irand(99)) next = 4;
    E.set(3, next);
    return 1;
}

// Any energy above zero is enough, and all of it goes. The count in item_sp[16] decides what the
// ring does: a won roll turns the grey ring into one that acts on bullets, a lost one leaves it as
// mere show.
double skill_2(player& self, eng::GArray& E) {
    if (eng::rle(E.num(0), 0)) return 0;
    short_bullet_time(self, 30);
    SC_Sound_n(22, 2);
    skill_flash(make_colour_rgb(255, 27, 125));
    ef_circle* ring = ring_at(self.x, self.y + self.digy, 2.5, make_colour_rgb(128, 128, 128));
    const double c = self.item_sp.num(16);
    const double r = eng::irand(100);
    // With r from 0 to 100, a count of 3 wins on 0 to 29. A count of 10 gives 100 and wins on all
    // but r = 100; that one roll falls through to the branch below and fires the final bomb.
    if (eng::rgt(10 * c, r)) {
        ring->image_blend = make_colour_rgb(255, 95, 90);
        ring->type = 1;
        ring->all_flag = 1;
        ring->re_flag = 1;
        ring->destroy_bullet_num = 0;
        ring->ac_flag = 139;
        burst(self, parts()._p_skill_2, 40);
    } else if (eng::req(10 * c, 100)) {
        final_bomb(self);
        ac_aac(self, 178);
    }
    // The count starts over whatever the roll gave. s_add_ghp reads it too: from 8 up, hero 2 may
    // get a loss healed, so a cast gives that chance up.
    self.item_sp.set(16, 0);
    sp_do(self, 0, E.num(0));
    E.set(0, 0);
    spelf_do(11);
    return 1;
}

// Hero 3's draw: rank by energy band, pool by the element of the floor.
const std::vector<int>& hero3_pool(int rank, int pool) {
    static const std::vector<int> kPools[5][3] = {
        {{4, 7}, {2, 5, 8}, {3, 6}},
        {{10, 13, 16}, {11, 14}, {9, 12, 15}},
        {{19, 22}, {17, 20, 23}, {18, 21, 24}},
        {{25, 28, 31, 34, 37, 40}, {26, 29, 32, 35, 38}, {27, 30, 33, 36, 39}},
        {{43, 46, 49, 52, 55}, {41, 44, 47, 50, 53, 56}, {42, 45, 48, 51, 54}},
    };
    // Both indexes are clamped, so the rank of -1 that skill_3 leaves behind reads as 0. The lists
    // differ in length, so a caller must index by the size of the one it gets.
    return kPools[std::clamp(rank, 0, 4)][std::clamp(pool, 0, 2)];
}

// Swaps the gun in hand for a random one from hero3_pool, with E[3] as the rank and E[4] as the
// pool. The old gun's number, ammunition and picture are all used before g_gunid changes.
double skill_3(player& self, eng::GArray& E) {
    if (eng::rlt(E.num(0), 20)) return 0;
    const int rank = static_cast<int>(E.num(3));
    const std::vector<int>& pool = hero3_pool(rank, static_cast<int>(E.num(4)));
    const double gun = pool[static_cast<std::size_t>(eng::irand(static_cast<double>(pool.size()) - 1))];
    if (rank >= 4) ac_player(self, 0, 140, 2, -99);   // the hero badge's second level, at once
    short_bullet_time(self, 20);
    SC_Sound_n(22, 5);
    skill_flash(make_colour_rgb(235, 235, 2));
    const double old = global.g_gunid;
    if (s_is_useqq(old) == 1) s_player_summon(old, get_v2s(v2s_ammo), self.shotangle, 13 + eng::irand(3));
    if (o_qq* q = c_ef_qq(self, self.x, self.y + self.digy, self.shotangle, 0.25, self.sprg))
        q->local_y = 1280;   // the old gun falls off the bottom of the screen
    global.g_gunid = gun;
    change_qq_spr(self, gun);
    s_set_atr(self, 0);
    s_set_gnum(self);
    burst(self, parts()._p_skill_3, E.num(0));
    self.ac_more_skill += 1;
    if (self.ac_more_skill >= 5) ac_aac(self, 190);
    // A free cast keeps both the energy and the rank. Each one in a row adds 5 to 10 to
    // item_sp[44], which comes off the ability's value and makes the next less likely; a paid cast
    // sets it back to 0. With a value of 30 and 12 stored, 18 is held against v_random.
    const bool free = eng::rgt(get_ab(7) - self.item_sp.num(44), v_random());
    if (free) self.item_sp.set(44, self.item_sp.num(44) + eng::irand2(5, 10));
    else self.item_sp.set(44, 0);
    sp_do(self, 0, E.num(0));
    if (free) {
        SC_Sound_n(210, 0.6);
    } else {
        E.set(0, 0);
        E.set(3, -1);
    }
    spelf_do(11);
    return 1;
}

double skill_4(player& self, eng::GArray& E) {
    if (eng::rlt(E.num(0), 3)) return 0;
    // One level per 3 energy, at most 5: 8 energy gives floor(8 / 3) = 2, and from 15 up it stays
    // 5. The whole meter is spent, so energy between two levels or past 15 buys nothing.
    E.set(3, std::min(5.0, std::floor(E.num(0) / 3)));
    if (E.num(3) >= 5) ac_player(self, 0, 141, 2, -99);
    self.item_sp.set(19, E.num(3));
    short_bullet_time(self, 30);
    SC_Sound_n(22, 2);
    const double blue = make_colour_rgb(51, 167, 247);
    charge_look(self, blue);
    skill_flash(blue);
    burst(self, parts()._p_skill_4, self.item_sp.num(19) * 6);
    sp_do(self, 0, E.num(0));
    E.set(0, 0);
    spelf_do(11);
    return 1;
}

// The treasure rank hero 5's coins buy.
double hero5_rank(double g) {
    // Tested from the top down, so each band only needs its lower bound. 450 coins roll a rank
    // from 1 to 4, 250 roll 1 or 2, and only 800 or more are sure of rank 4.
    if (g >= 800) return 4;
    if (g >= 500) return eng::irand2(3, 4);
    if (g >= 400) return eng::irand2(1, 4);
    if (g >= 300) return eng::irand2(1, 3);
    if (g >= 200) return eng::irand2(1, 2);
    if (g >= 100) return 1;
    return 0;
}

double skill_5(player& self, eng::GArray& E) {
    if (eng::rlt(E.num(0), 25)) return 0;
    // A cast leaves 0 in E[3], which clamps to 1, so an unset mode is taken as ammunition.
    const int mode = std::clamp(static_cast<int>(E.num(3)), 1, 4);
    // This test comes before the meter and the coins are touched, so a refused press costs
    // nothing.
    if (mode == 1 && s_is_useqq(global.g_gunid) == 0) return 0;
    short_bullet_time(self, 30);
    SC_Sound_n(22, 2);
    SC_Sound_n(126, 0.8 + eng::random(0.2));
    skill_flash(make_colour_rgb(255, 27, 125));
    burst(self, parts()._p_skill_2, 10);
    const double coins = std::max(0.0, get_v2s(v2s_coins));
    // Between a tenth and all of the coins: 905 coins stake 90 to 905. With none, g is 0 and the
    // cast still goes through and spends the meter; the treasure mode tests for that case.
    const double g = eng::irand2(std::floor(coins * 0.1), coins);
    set_v2s(v2s_coins, coins - g);
    float_text(self, "-" + eng::num_to_text(g), make_colour_rgb(255, 235, 0));
    switch (mode) {
        case 1:
            set_v2s(v2s_ammo, get_v2s(v2s_ammo) + g);
            SEF_gnum(&self, g);
            break;
        case 2: add_ef_atk(self, g); break;
        case 3: q_pcure(&self, std::floor(g / 2)); break;
        default: {
            const double rank = hero5_rank(g);
            if (g == 0) ac_aac(self, 187);
            if (rank >= 4) ac_player(self, 0, 142, 2, -99);
            s_choose_outre(s_choose_item(rank));
            break;
        }
    }
    sp_do(self, 0, E.num(0));
    E.set(0, 0);
    E.set(3, 0);
    spelf_do(11);
    return 1;
}

// Orb element of hero 6's ring for the meter's element: fire red, water blue, wind green,
// earth gold.
constexpr double kHero6Yuansu[] = {3, 2, 0, 1};
constexpr ElementLook kHero6Colours[] = {{255, 95, 90}, {51, 167, 247}, {21, 205, 81}, {235, 235, 2}};

// Every other orb flies into the king; with `release` the king lets its element go a
// second later.
// The release takes the ring's orb element, so what the king lets go matches the ring the
// hero raised.
void gather_into_king(o_jj& king, double element, bool release) {
    if (release) {
        SC_Sound_n(204, 2);
        c_ef_hit(king.x, king.y, 1.5, eng::c_white);
    }
    king_arm_and_pull(kHero6Yuansu[std::clamp(static_cast<int>(element), 0, 3)], release);
}

// Costs a flat 20 and keeps the rest. With a king present, a press without enough energy still
// pulls the orbs into it but returns 0, so it does not count as a cast.
double skill_6(player& self, eng::GArray& E) {
    o_jj* king = nullptr;
    eng::with<o_jj>([&](o_jj& j) {
        if (!king && j.king_flag == 1) king = &j;
    });
    const int element = std::clamp(static_cast<int>(E.num(3)), 0, 3);
    if (eng::rlt(E.num(0), 20)) {
        if (king) gather_into_king(*king, element, false);
        return 0;
    }
    sp_do(self, 0, 20);
    E.set(0, E.num(0) - 20);
    short_bullet_time(self, 30);
    // Counted from the energy left after the 20 are paid: 75 becomes 55, giving 5 + 1 = 6 orbs
    // before the ability's roll. The part from energy stops at 10, so anything past 100 left over
    // adds no more.
    const double orbs = std::min(std::floor(E.num(0) / 10), 10.0) + 1 + eng::irand(get_ab(4));
    for (int k = 0; k < static_cast<int>(orbs); ++k)
        c_jj_orb(self.x, self.y + self.digy, 0, eng::irand(360), 5 + eng::random(5), 61);
    SC_Sound_n(24, 2);
    const ElementLook& l = kHero6Colours[element];
    const double colour = make_colour_rgb(l.r, l.g, l.b);
    ef_circle* ring = ring_at(self.x, self.y + self.digy, 5, colour);
    ring->type = 11;
    ring->yuansu_type = kHero6Yuansu[element];
    skill_flash(colour);
    burst(self, parts()._p_skill_6, 20, static_cast<int>(colour));
    if (king) gather_into_king(*king, element, true);
    E.set(4, 120);
    // Starting from the current element makes the loop run at least once; it rolls 0 to 3 until
    // the value differs, so the next element is one of the other three.
    double next = element;
    while (next == element) next = eng::irand(3);
    E.set(3, next);
    spelf_do(11);
    return 1;
}

// ---- heroes 7-12 ----------------------------------------------------------------------------

void companion_press_look(const eng::Instance& j) {
    SC_Sound_n(27, 2 + eng::random(0.5));
    c_ef_circle(j.x, j.y, 1, eng::c_white);
}

// Drives hero 7's doll through the states in wawa_pp. A press swaps 0 and 1, a charge of 100 sends
// either to 2, 2 goes on to 3, and 3 back to 0. The full charge is tested first, so it wins over
// the plain swap and over the knocked-away case.
double skill_7(player& self, eng::GArray& E) {
    o_jj* doll = eng::find<o_jj>(self.wawa);
    if (!doll || eng::rlt(doll->wawa_cd, 100)) return 0;
    doll->wawa_cd = 0;
    const double state = doll->wawa_pp;
    const double charge = doll->wawa_pro;
    double cooldown = 0;
    bool look = true;
    if ((state == 0 || state == 1) && eng::rge(charge, 100)) {
        doll->wawa_pp = 2;
        doll->wawa_pro = 100;
        // The value is where the count restarts, not its length: from 80 only 20 are missing to
        // the 100 the next press needs, while the default 0 leaves the full way.
        cooldown = 80;
    } else if (state == 1 && doll->spp > 0) {
        // Knocked away: it cannot come back until it has stopped.
        doll->wawa_cd = 80;
        E.set(0, 80);
        return 0;
    } else if (state == 1 || state == 3) {
        look = state == 1;
        doll->wawa_pp = 0;
        E.set(3, 1);
    } else if (state == 0) {
        doll->wawa_pp = 1;
        E.set(3, 0);
    } else if (state == 2) {
        look = false;
        doll->wawa_pp = 3;
        doll->wawa_pro = 0;
        doll->wawa_tx = eng::irand2(100, 620);
        doll->wawa_ty = eng::irand2(400, 700);
        doll->wawa_atknum = doll->wawa_atknum + get_ab(4);
        cooldown = 80;
    } else {
        // An unknown state changes nothing: the 0 written at the top is undone so that the next
        // press is accepted.
        doll->wawa_cd = 100;
        return 0;
    }
    doll->wawa_cd = cooldown;
    E.set(0, cooldown);
    if (look) companion_press_look(*doll);
    spelf_do(11);
    return 1;
}

// A plain switch between wawa_pp 0 and 1, copied to E[3]. It asks for 5 energy but takes none
// here, and needs the companion whose id is in item_sp[21].
double skill_8(player& self, eng::GArray& E) {
    o_jj* pal = eng::find<o_jj>(self.item_sp.num(21));
    if (eng::rlt(E.num(0), 5) || !pal) return 0;
    if (pal->wawa_pp == 1) {
        pal->wawa_pp = 0;
        E.set(3, 0);
    } else {
        pal->wawa_pp = 1;
        E.set(3, 1);
    }
    companion_press_look(*pal);
    spelf_do(11);
    return 1;
}

// The ghost's pictures of the pieces it holds; a bare piece shows the pair of its form.
void ghost_sprites(o_jj& ghost) {
    const double form = ghost.sp_flag;
    const double body = ghost.sprb_id, head = ghost.sprh_id;
    // Ids of 0 or less mean bare. The body takes entry 1 of get_of_spr and the head entry 0.
    // sp_flag picks the bare pair, so the new form has to be set before this runs.
    ghost.sprb = body > 0 ? get_of_spr(body).num(1) : sprite_of_number(form == 1 ? 565 : 567);
    ghost.sprh = head > 0 ? get_of_spr(head).num(0) : sprite_of_number(form == 1 ? 564 : 566);
}

// Trades the outfit on the hero for the one the ghost holds and flips the form between 0 and 1.
// The attributes and the blessing come after the swap, so that they follow the new pieces.
double skill_9(player& self, eng::GArray& E) {
    if (eng::rlt(E.num(0), E.num(1))) return 0;
    // A hero with nofire running is refused, unless a choice or event screen is open: there it
    // does not block the swap.
    const bool over_screen = eng::exists<sys_choose>() || eng::exists<sys_event>();
    if (self.nofire > 0 && !over_screen) return 0;
    o_jj* ghost = eng::find<o_jj>(self.item_sp.num(22));
    E.set(0, 0);
    if (ghost) {
        companion_press_look(*ghost);
        const double body = ghost->sprb_id, head = ghost->sprh_id;
        // The ghost's ids were copied to body and head above; without those copies this line would
        // lose them before the hero gets them.
        ghost->sprb_id = self.body_id;
        ghost->sprh_id = self.head_id;
        self.body_id = body;
        self.head_id = head;
        const double form = ghost->sp_flag == 0 ? 1 : 0;
        ghost->sp_flag = form;
        ghost_sprites(*ghost);
        self.item_sp.set(23, form == 1 ? 1 : 0);
        self.item_sp.set(26, form == 1 ? 1 : 2);
        if (system* s = eng::first<system>()) s->sys_player_value.set(3, form);
    }
    s_set_atr(self, 1);
    burst(self, parts()._p_skill_9_1, 20);
    spelf_do(11);
    if (self.body_id > 0) {
        // body_id is already the piece just put on, so an open event screen gets its blessing and
        // not that of the piece given away. A bare body leaves the flag alone.
        if (sys_event* wheel = eng::first<sys_event>()) wheel->out_get_flag = get_2blessing(self.body_id);
    }
    return 1;
}

double skill_10(player& self, eng::GArray& E) {
    if (eng::rlt(E.num(0), E.num(1))) return 0;
    sp_do(self, 0, E.num(0));
    E.set(0, 0);
    // Each cast lowers the maximum by 1 until it and the ability's value together make 60. With an
    // ability of 10, a maximum of 51 still drops to 50 and stays there; with none it stops at 60.
    if (eng::rgt(E.num(1) + get_ab(6), 60)) E.set(1, E.num(1) - 1);
    self.item_sp.set(43, self.item_sp.num(43) + 1);
    global.GAME_SPEED = 0.1;
    self.supertime = 90;
    SC_Sound_n(27, 4);
    burst(self, parts()._p_skill_10_1, 20);
    elf_ini();
    spelf_do(11);
    return 1;
}

constexpr ElementLook kHero11Colours[] = {{255, 95, 90}, {235, 235, 2}, {106, 206, 255}};

double skill_11(player& self, eng::GArray& E) {
    const int t = std::clamp(static_cast<int>(E.num(4)), 0, 2);
    const double total = E.num(5) + E.num(6) + E.num(7);
    // Three tracks of at most 4 levels make 12. A full track refuses the press with the energy
    // kept, so E[4] has to name another track before a cast can go through.
    if (eng::rlt(E.num(0), E.num(1)) || eng::rge(total, 12) || eng::rge(E.num(5 + t), 4)) return 0;
    sp_do(self, 0, E.num(0));
    E.set(0, 0);
    const double L = E.num(5 + t) + 1;
    E.set(5 + t, L);
    if (total + 1 == 12) ac_aac(self, 184);
    // The price step doubles with the level reached on this track: with E[3] = 10 it adds 10, 20,
    // 40 and 80 for levels 1 to 4. All three tracks push the same maximum up.
    E.set(1, E.num(1) + E.num(3) * std::pow(2, L - 1));
    const ElementLook& l = kHero11Colours[t];
    const double colour = make_colour_rgb(l.r, l.g, l.b);
    // Track 2 makes a new fish at each level and hands it the levels of the other two tracks;
    // those tracks instead write their new level into every o_jj of type 11.
    if (t == 2) {
        self.fish_num += 1;
        o_jj* fish = jj_fish_create(self, 1 + L);
        fish->wawa_tx = E.num(5);
        fish->wawa_ty = E.num(6);
    } else {
        eng::with<o_jj>([&](o_jj& j) {
            if (j.type == 11) (t == 0 ? j.wawa_tx : j.wawa_ty) = L;
        });
        if (t == 0 && L == 2) self.fish_def = 1;
    }
    s_set_atr(self, 1);
    global.GAME_SPEED = 0.1;
    self.supertime = 90;
    SC_Sound_n(30, 0.6);
    SC_Sound_n(223, 0.9);
    burst(self, parts()._p_skill_11_1, 100, static_cast<int>(colour));
    spelf_do(11);
    return 1;
}

// Hero 12's tier cast: the cost and what it buys.
struct Tier {
    double cost;
    int sound;
    double pitch;
};
constexpr double kMostFinalBombs = 99;
constexpr Tier kTiers[] = {{5, 276, 1.3}, {20, 279, 0.5}, {30, 278, 1.3}, {50, 277, 0.8}, {99, 281, 1.1}, {150, 280, 0.9}};

void spike(player& self) {
    o_bu* b = fire_bu(&self, self.x, self.y + self.digy);
    b->auto_ = 2;
    b->sprite_index = sprite_of("spr_bullet_needle");
    b->image_blend = make_colour_rgb(247, 115, 255);
    b->image_xscale = b->image_yscale = 0.8 * 0.5;
    b->hit_sp = 122;
    b->clone = 2;
    b->sp_cc_flag = 1;
    b->type = 122;
    b->myid = self.id();
}

// A must-hit bullet laid on the opponent, as heavy as its rebirths; then the rebirths or
// the lord's MP pay.
void erase_cycle(player& self, double P) {
    enemy* e = eng::first<enemy>();
    if (!e) return;
    o_bu* b = eng::instance_create<o_bu>(e->x, e->y + e->digy - 1);
    b->rsp = 0;
    b->myid = self.id();
    // The atk on the right is the value the new bullet was created with. RBTIMES has to be read
    // here, before it is lowered below: with atk 10, P 3 and 4 rebirths the hit is 120.
    b->atk = b->batk = b->atk * P * e->RBTIMES;
    b->sp_cc_flag = 1;
    b->clone = 2;
    b->alarms[2] = 100;
    b->must_hit_x = e->x - b->x;
    b->must_hit_y = e->y - b->y;
    b->sprite_index = sprite_of("spr_circle");
    // An opponent with big_boss above 0 and is_sin at 0 pays 1 to P through boss_mp; any other
    // loses that many rebirths, and the controller's own RBTIMES is set to match.
    if (e->big_boss > 0 && e->is_sin == 0) {
        boss_mp(*e, eng::irand2(1, P));
    } else {
        // Rebirths never go below none.
        e->RBTIMES = std::max(0.0, e->RBTIMES - eng::irand2(1, P));
        if (system* s = eng::first<system>()) s->RBTIMES = e->RBTIMES;
    }
    c_ef_hit(e->x, e->y + e->digy, 2, make_colour_rgb(247, 115, 255));
    q_ppc_line(e->x - 360, e->y + e->digy, e->x + 360, e->y + e->digy, parts()._p_skill_12_4, 200);
}

// Casts the tier in E[3] and takes only its cost, so the rest stays for another cast. P is the
// run's awakening count, raised to at least 1, and scales every tier but the spike.
double skill_12(player& self, eng::GArray& E) {
    if (eng::rlt(E.num(0), 5)) return 0;
    const int tier = std::clamp(static_cast<int>(E.num(3)), 0, 5);
    const double P = std::max(1.0, get_v2s(v2s_awake_times));
    short_bullet_time(self, 30);
    skill_flash(make_colour_rgb(247, 115, 255));
    const Tier& t = kTiers[tier];
    SC_Sound_n(t.sound, t.pitch);
    E.set(0, E.num(0) - t.cost);
    switch (tier) {
        case 0:
            spike(self);
            burst(self, parts()._p_skill_12_1, 20);
            break;
        case 1:
            SC_Sound_n(35, 1);
            self.temp_atkl += P;
            burst(self, parts()._p_skill_12_2, 60);
            break;
        case 2:
            self.temp_immune += P;
            self.getimmune += P;
            burst(self, parts()._p_skill_12_3, 60);
            break;
        case 3:
            SC_Sound_n(29, 0.8);
            erase_cycle(self, P);
            break;
        case 4:
            SC_Sound_n(29, 0.6);
            set_v2s(v2s_temp_revive, get_v2s(v2s_temp_revive) + P);
            burst(self, parts()._p_skill_12_5, 20);
            break;
        default:
            burst(self, parts()._p_skill_12_6, 400);
            // A damaged power must not stall the frame: the screen holds no more bombs than this.
            for (int k = 0; k < static_cast<int>(std::min(P, kMostFinalBombs)); ++k) {
                // Asked anew for each bomb: as soon as succubus_chaos answers, the remaining bombs
                // are dropped.
                if (succubus_chaos() == 1) break;
                if (obj_finalbomb* f = make_finalbomb(360, 640, self.depth - 1, 0)) {
                    f->cri = eng::irand(1);
                    f->stype = 1;
                }
            }
            break;
    }
    sp_do(self, 0, E.num(0));
    // Tier and text are worked out from the energy left, so they follow the payment at once: 60
    // energy on the 50 tier leaves 10, and hero12_tier(10) sets the next cast.
    E.set(3, hero12_tier(E.num(0)));
    E.set(4, eng::Value(hero12_tier_text(E.num(0))));
    spelf_do(11);
    return 1;
}

}  // namespace

// Gives spent energy a chance to raise orbs. The amount spent is the chance in percent and
// get_cab(86) is the number of orbs; a kind other than 0 does nothing.
void sp_do(player& self, double kind, double value) {
    if (kind != 0) return;
    const double k = get_cab(86);
    // Spending 20 passes on rolls 0 to 19; 100 or more passes every time, and 0 never does.
    if (eng::rle(k, 0) || eng::rle(value, eng::irand(99))) return;
    for (int n = 0; n < static_cast<int>(k); ++n)
        c_jj_orb(self.x, self.y + self.digy, 0, eng::irand(360), 5 + eng::random(5), 151);
}

// Runs the skill of the hero in play and returns 1 for a cast, 0 for a refused press. Without a
// controller, or with a hero number outside 0 to 12, nothing happens and it returns 0.
double playerskill(player& self) {
    system* s = eng::first<system>();
    if (!s) return 0;
    // A reference to the controller's array, not a copy: the skills spend energy and store their
    // state in it directly.
    eng::GArray& E = s->hero_energy;
    double cast = 0;
    switch (hero()) {
        case 0: cast = skill_0(self, E); break;
        case 1: cast = skill_1(self, E); break;
        case 2: cast = skill_2(self, E); break;
        case 3: cast = skill_3(self, E); break;
        case 4: cast = skill_4(self, E); break;
        case 5: cast = skill_5(self, E); break;
        case 6: cast = skill_6(self, E); break;
        case 7: cast = skill_7(self, E); break;
        case 8: cast = skill_8(self, E); break;
        case 9: cast = skill_9(self, E); break;
        case 10: cast = skill_10(self, E); break;
        case 11: cast = skill_11(self, E); break;
        case 12: cast = skill_12(self, E); break;
        default: break;
    }
    if (cast == 1) ac_eneny(0, 33, 0, 7);
    return cast;
}

}  // namespace game
