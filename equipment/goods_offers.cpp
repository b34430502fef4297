// The offers of the floor shop: the kind of a fresh slot, the id of a gun, outfit or treasure
// offer, the head-or-body balance, what each purchase does, and the purchase levels.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "achievements/badges.h"
#include "achievements/medal.h"
#include "core/global.h"
#include "core/pet_hooks.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/casings.h"
#include "effects/effects.h"
#include "effects/gain_fx.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "equipment/attributes.h"
#include "equipment/floor_shop.h"
#include "equipment/goods.h"
#include "equipment/items.h"
#include "equipment/outfits.h"
#include "growth/awakening.h"
#include "objects/player.h"
#include "player/hp.h"
#include "skills/summon.h"

namespace game {

namespace {

// irand includes its upper end, hence size - 1. The list must not be empty, and a kind listed
// twice is twice as likely.
double pick(std::initializer_list<double> kinds) {
    return *(kinds.begin() + static_cast<std::ptrdiff_t>(irand(static_cast<double>(kinds.size()) - 1)));
}

// A purchase level read from the run's saved shop state, kept inside 0-4 for the tables.
int purchase_level(std::size_t at) {
    return static_cast<int>(std::clamp(eng::rfloor(global.g_shop_save.num(at)), 0.0, 4.0));
}

// In this mode the gun and outfit draws skip the ownership test and are held back by the floor
// instead.
bool arcade() { return eng::req(global.g_mode, 3); }

// Owned in the collection the shop loaded: a level of 0 or more. Entries past the end of a
// short list read as not owned.
bool owned(const eng::GArray& levels, double id) {
    const auto at = static_cast<std::size_t>(id);
    return at < levels.size() && levels.num(at) >= 0;
}

// irand(of - 1) gives 0 to of - 1, so chance(2, 3) succeeds on 0 and 1 out of 0, 1 and 2.
bool chance(double in, double of) { return irand(of - 1) < in; }

// Refreshes raise the lower end of the draw once the range passes 16. With range 24 and t 5 the
// lower end is 7 to 17, and the id falls between it and 24. The cap at range keeps the two ends in
// order, and the base of 2 keeps gun 1 out.
double gun_draw(double range, double t, bool arcade_draw) {
    double lower;
    if (range > 16) lower = std::min(range, 2 + irand(std::min(range, 2 * t)) + t);
    else lower = std::min(range, arcade_draw ? 2 : 2 + irand(range));
    return irand2(lower, range);
}

// Works like gun_draw but starts at 1, and the level widens the roll for the lower end. Range 15,
// level 2 and t 3 give a lower end of 4 to 10; at level 0 with range 5 it stays 1.
double outfit_draw(double range, double t, double level) {
    double lower;
    if (range > 10) lower = std::min(1 + irand(std::min(5 * level, 2 * t)) + t, range);
    else lower = std::min(1 + irand(5 * level), range);
    return irand2(lower, range);
}

double random_gun(const sys_choose& shop) {
    static constexpr double kRange[] = {8, 16, 24, 40, 56};
    const int level = purchase_level(18);
    double range = kRange[level];
    const double t = shop.retime;
    if (!arcade()) {
        // Drawing again until an owned gun turns up keeps the odds of gun_draw; the limit of 100
        // tries ends the loop when little or nothing in range is owned.
        for (int k = 0; k < 100; ++k) {
            const double id = gun_draw(range, t, false);
            if (owned(shop.db_gun, id)) return id;
        }
        return -1;
    }
    if (level == 4) range = 48;
    const double f = get_v2s(v2s_floor);
    // The cuts chain, each testing the range the one before left. On floor 10 a range of 48 can
    // drop to 24-40, then to 16-24, then to 8-16, and each cut that applies has two chances in
    // three.
    if (f < 100 && range > 40 && chance(2, 3)) range = 40 - irand(16);
    if (f < 50 && range > 24 && chance(2, 3)) range = 24 - irand(8);
    if (f < 20 && range > 16 && chance(2, 3)) range = 16 - irand(8);
    return gun_draw(range, t, true);
}

double random_outfit(const sys_choose& shop) {
    static constexpr double kRange[] = {5, 10, 15, 25, 35};
    const int level = purchase_level(19);
    double range = kRange[level];
    const double t = shop.retime;
    if (!arcade()) {
        for (int k = 0; k < 30; ++k) {
            const double id = outfit_draw(range, t, level);
            // The ownership test uses the bare id; the head offset goes on only after a hit, since
            // the list is indexed by outfit id.
            if (owned(shop.db_out, id)) return id + choose_out_hb();
        }
        return -1;
    }
    const double f = get_v2s(v2s_floor);
    // On floor 20 a range of 35 can fall to 10-15 and, if still above 10, to 5-10. From floor 25
    // to 49 only the first cut applies.
    if (f < 50 && range > 15 && chance(2, 3)) range = 15 - irand(5);
    if (f < 25 && range > 10 && chance(2, 3)) range = 10 - irand(5);
    return outfit_draw(range, t, level) + choose_out_hb();
}

// The hero's attack from a purchase: its bought-attack source and the attack run value.
void bought_attack(player& hero, double n) {
    if (n == 0) return;
    hero.p_patk.set(4, hero.p_patk.num(4) + n);
    s_add_atk(n);
}

// The bonuses go through bought_hp and bought_attack, not back through buy_hp and buy_attack. HP
// can grant attack and attack can grant HP, so calling the full purchases here would let them set
// each other off again.
void bought_hp(player& hero, double n) {
    if (n == 0) return;
    set_v2s(v2s_hp, get_v2s(v2s_hp) + n);
    SEF_cure(&hero, n);
}

void buy_hp(player* hero, double v) {
    // The run's HP rises even without a hero; only the effect and the bonuses below need one.
    set_v2s(v2s_hp, get_v2s(v2s_hp) + v);
    if (hero) SEF_cure(hero, v);
    ako_to_suc(2, 0, 1);
    if (!hero) return;
    // The bonuses stack. With body 30 and s_out_isex(30) at 1, buying 10 HP gives 20 HP and 20
    // attack.
    if (hero->body_id == 30) bought_hp(*hero, v);
    if (hero->body_id == 16) bought_hp(*hero, 8);
    if (hero->head_id == 24) bought_hp(*hero, 7);
    if (get_cab(29) > 0) bought_hp(*hero, get_cab(29));
    if (s_out_isex(30) == 1) bought_attack(*hero, hero->body_id == 30 ? 2 * v : v);
}

void buy_attack(player* hero, double v) {
    if (hero) {
        hero->p_patk.set(4, hero->p_patk.num(4) + v);
        if (s_out_isex(30) == 1) bought_hp(*hero, hero->head_id == 30 ? 2 * v : v);
        // This repeats the purchase on top of the base amount: with head 30, v = 5 gives 10 attack
        // before the flat bonuses.
        if (hero->head_id == 30) bought_attack(*hero, v);
        if (hero->head_id == 16) bought_attack(*hero, 8);
        if (hero->body_id == 25) bought_attack(*hero, 15);
        if (hero->body_id == 29) bought_attack(*hero, 25);
        if (get_cab(38) > 0) bought_attack(*hero, get_cab(38));
        SEF_atk(hero, v);
    }
    ako_to_suc(1, 0, 1);
    ako_to_suc(6, 0, 1);
    // Pairs with the p_patk entry raised at the top, and still runs when there is no hero.
    s_add_atk(v);
    s_choose_ck(153, 1);
}

void buy_gun(player* hero, double v) {
    if (s_get_rank(1, v) < 0 || !eng::req(v, eng::rfloor(v))) return;   // no such gun
    // When s_sp_choose returns 0 the gun in hand stays, yet the purchase level step and the
    // counter below still run.
    if (hero && s_sp_choose(*hero, v) != 0) {
        // Must run before g_gunid is overwritten, because it is given the old gun's id and the
        // current ammunition.
        s_player_summon(global.g_gunid, get_v2s(v2s_ammo), irand(359), 5 + eng::random(11));
        global.g_gunid = v;
        s_gunre(*hero, v);
        if (o_qq* q = c_ef_qq(*hero, hero->x, hero->y + hero->digy, hero->shotangle, 0.25, hero->sprg))
            q->local_y = 1280;   // the old gun falls off the bottom of the screen
        s_set_atr(*hero, 0);
        change_qq_spr(*hero, v);
        s_set_gnum(*hero);
    }
    // Compares g_gunid with the level's threshold, so it has to follow the swap to see the new
    // gun.
    s_shop_lv(0);
    s_choose_ck(v, 1);
}

void buy_outfit(player* hero, double code) {
    const bool head = code > 100;
    const double id = head ? code - 100 : code;
    if (!hero || get_out_rank(id) < 0 || !eng::req(id, eng::rfloor(id))) return;   // no such piece
    if (head) {
        s_choose_ck(code, 1);
        hero->head_id = id;
    } else {
        s_choose_ck(50 + code, 1);
        hero->body_id = id;
    }
    s_of_byshop(*hero, code);
    s_set_atr(*hero, 0);
    const double set = hero->body_id;
    // Both slots must hold the same outfit, and an outre entry other than 0 blocks the reward, so
    // a set already recorded pays nothing.
    if (hero->head_id == set && set > 0 && hero->outre.num(static_cast<std::size_t>(set)) == 0) {
        s_outre(*hero, set);
        const double rank = get_out_rank(set);
        // irand(99) gives 0-99, so a get_cab(59) of 10 means ten chances in a hundred of an extra
        // item, on top of the certain one below.
        if (get_cab(59) > irand(99)) s_choose_outre(s_choose_item(rank));
        s_choose_outre(s_choose_item(rank));
        spelf_do(53);
    }
    spelf_do(46);
    // Reads head_id and body_id, so it has to come after the new piece is put on.
    s_shop_lv(1);
}

void buy_ammunition(player* hero, double v) {
    // The bonus is a percentage rounded down: 50 rounds at 15 percent become 57. Set 30 then adds
    // another 50, making 107.
    double total = v + std::floor(v * get_cab(43) / 100);
    snd_play(global.g_gunid, SndGroup::gun_reload);
    s_choose_ck(154, 1);
    if (s_out_isex(30) == 1) {
        total += v;
        if (hero) SEF_gnum(hero, v);
    }
    // The shop is the acting object of these two treasure moments; the hero stands in when
    // no shop is open.
    eng::Instance* actor = eng::first<sys_choose>();
    if (!actor) actor = hero;
    if (actor) {
        const double n17 = s_item_do(*actor, 17);
        if (n17 > 0) {
            // Based on the bought amount v, not the running total: with v = 50 and n17 = 1 it adds
            // 25.
            const double extra = std::floor(v * n17 * 0.5);
            total += extra;
            if (hero) SEF_gnum(hero, extra);
        }
        const double n33 = s_item_do(*actor, 33);
        if (n33 > 0) {
            // Uses the total with the earlier bonuses in it: 132 at n33 = 1 gives a top of 39. The
            // test below avoids a draw from 1 to 0.
            const double top = std::floor(total * n33 * 0.3);
            if (top >= 1) q_pcure(hero, irand2(1, top));
        }
    }
    // From here on the total is final; the calls below all take the amount with bonuses, so a new
    // bonus belongs above this line.
    ako_to_suc(14, 0, total);
    set_v2s(v2s_ammo, get_v2s(v2s_ammo) + total);
    ac_fc(33, total, 20000, 130, 7);
    jj_turrets_refill(total);
}

void buy_treasure(player* hero, double v) {
    if (!hero) return;
    s_get_item(v);
    s_set_atr(*hero, 1);
    // Pays back between 1 and ako_11_buy coins; at 0 the draw would have its ends reversed, hence
    // the test.
    if (hero->ako_11_buy > 0) {
        const double g = irand2(1, hero->ako_11_buy);
        set_v2s(v2s_coins, get_v2s(v2s_coins) + g);
        SEF_gold(hero, g);
    }
}

}  // namespace

double s_choose_type(const sys_choose& shop, double k) {
    const double t = shop.retime;
    const int kind = eng::req(k, eng::rfloor(k)) ? static_cast<int>(k) : -1;
    switch (kind) {
        case 0:
            // The wider list adds purchase levels and treasure, after more than three refreshes or
            // by a one in nine chance. Kind 5 is in neither list for this k.
            if (t > 3 || chance(1, 9)) return pick({1, 2, 3, 4, 6, 7, 8});
            return pick({1, 2, 3, 4});
        case 1:
            if (t > 5 || chance(1, 9)) return irand2(1, 8);
            return irand2(1, 5);
        case 2: return chance(5, 6) ? 4 : 7;
        case 3: return 8;
        case 4: return pick({1, 2, 8});
        case 5: {
            const double r = irand(4);
            // irand(4) has five outcomes: 0 and 1 give a gun, 2 and 3 an outfit, and 4 a treasure.
            return r < 2 ? 3 : r < 4 ? 4 : 8;
        }
        case 6:
            // Treasure has two ways in: this roll, 14 in 100 before spelf_do(29) adds to it, and
            // one entry of seven in the list below, where attack has two.
            if (irand(99) < 14 + spelf_do(29)) return 8;
            return pick({3, 4, 1, 2, 2, 9, 8});
        case 7: return 10;
        default: return 1;   // an unknown shop offers HP
    }
}

double s_random_item(const sys_choose& shop, double k) {
    // Grade ranges of the black shop (k 3, 4) and the chest (k 5, 6) by purchase level.
    static constexpr double kGunNow[5][2] = {{2, 8}, {9, 16}, {17, 24}, {25, 40}, {41, 56}};
    static constexpr double kOutfitNow[5][2] = {{1, 5}, {6, 10}, {11, 15}, {16, 25}, {26, 35}};
    // Lower levels reach further up than in the tables above: level 0 draws guns 2-16 instead of
    // 2-8. At level 4 the two pairs of tables agree.
    static constexpr double kGunChest[5][2] = {{2, 16}, {9, 24}, {17, 40}, {25, 40}, {41, 56}};
    static constexpr double kOutfitChest[5][2] = {{1, 15}, {6, 25}, {11, 35}, {16, 35}, {26, 35}};
    const int g = purchase_level(18), o = purchase_level(19);
    const int kind = eng::req(k, eng::rfloor(k)) ? static_cast<int>(k) : -1;
    switch (kind) {
        case 0: return random_gun(shop);
        case 1: return random_outfit(shop);
        case 2: return s_item_rewards();
        // Cases 3 to 6 draw straight from the level's row, with no regard to ownership or the
        // refresh count.
        case 3: return irand2(kGunNow[g][0], kGunNow[g][1]);
        case 4: return irand2(kOutfitNow[o][0], kOutfitNow[o][1]) + choose_out_hb();
        case 5: return irand2(kGunChest[g][0], kGunChest[g][1]);
        case 6: return irand2(kOutfitChest[o][0], kOutfitChest[o][1]) + choose_out_hb();
        default: return -1;
    }
}

double choose_out_hb() {
    int heads = 0, bodies = 0;
    // Entries 0-2 hold the kinds of the saved slots and 3-5 their values; only outfit slots are
    // counted.
    for (std::size_t i = 0; i < 3; ++i) {
        if (!eng::req(global.g_shop_save.num(i), 4)) continue;
        if (global.g_shop_save.num(3 + i) > 100) ++heads;
        else ++bodies;
    }
    // A tie is a coin toss between 0 and 100. Saved pieces 7 and 12 are two bodies, so the next
    // one is a head.
    if (heads == bodies) return irand(1) * 100;
    return heads < bodies ? 100 : 0;
}

void s_choose(double kind, double value) {
    player* hero = eng::first<player>();
    const int k = eng::req(kind, eng::rfloor(kind)) ? static_cast<int>(kind) : -1;
    switch (k) {
        case 0: case 1: buy_hp(hero, value); break;
        case 2: buy_attack(hero, value); break;
        case 3: buy_gun(hero, value); break;
        case 4: buy_outfit(hero, value); break;
        case 5: buy_ammunition(hero, value); break;
        // Stored as given; purchase_level clamps it to 0-4 when the tables are read.
        case 6: global.g_shop_save.set(18, value); break;
        case 7: global.g_shop_save.set(19, value); break;
        case 8: buy_treasure(hero, value); break;
        case 9: set_v2s(v2s_coins, get_v2s(v2s_coins) + value); break;
        default: set_v2s(v2s_hp, get_v2s(v2s_hp) + 1); break;   // the elf comes from the shop itself
    }
}

void s_choose_ck(double index, double add) {
    player* hero = eng::first<player>();
    // Written as a negated range so that a NaN index, which fails both comparisons, is turned away
    // before the cast.
    if (!hero || !(index >= 0 && index <= 161)) return;
    const auto at = static_cast<std::size_t>(index);
    hero->shop.set(at, hero->shop.num(at) + add);
}

void s_shop_lv(double k) {
    if (eng::req(k, 0)) {
        static constexpr double kAbove[] = {0, 8, 16, 24, 40};
        static constexpr double kTo[] = {1, 2, 3, 4, 0};
        const double level = global.g_shop_save.num(18);
        if (!(level >= 0 && level <= 4) || !eng::req(level, eng::rfloor(level))) return;
        const int l = static_cast<int>(level);
        // The level moves only if the gun now held is above the threshold, except at level 0,
        // which always moves to 1. At level 2 gun 20 passes 16 and gives 3; at level 4 a gun above
        // 40 starts over at 0.
        if (l == 0 || global.g_gunid > kAbove[l]) global.g_shop_save.set(18, kTo[l]);
        return;
    }
    const player* hero = eng::first<player>();
    if (!hero) return;
    static constexpr double kAbove[] = {0, 5, 10, 15, 25};
    static constexpr double kTo[] = {1, 2, 3, 4, 3};
    const double level = global.g_shop_save.num(19);
    if (level >= 0 && level <= 4 && eng::req(level, eng::rfloor(level))) {
        const int l = static_cast<int>(level);
        // Needs a matching pair, even at level 0. Wearing set 12 at level 2 passes 10 and gives 3,
        // while level 4 steps back to 3 instead of starting over.
        if (hero->head_id == hero->body_id && hero->body_id > kAbove[l]) global.g_shop_save.set(19, kTo[l]);
    }
    // Runs whether or not the level moved, so the value shown is the one now stored.
    q_show("elv", global.g_shop_save.get(19));
}

}  // namespace game
