/*
 * Keeps the counts of the treasures the hero holds and turns them into effects. Gaining or losing
 * a copy changes the count first, then applies or takes back its lasting bonus in the stat arrays,
 * in item_sp or in the run values. Effects that answer an event go through s_item_do, which
 * gathers the run's state into a Ctx and hands it to six entry functions until one recognises the
 * id. Counts are read through s_item_num, where an opponent holding a lock list can replace the
 * hero's own. The draw functions between these parts pick a rank, build a weighted pool and choose
 * an id from it.
 */
#include "equipment/items.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "achievements/badges.h"
#include "achievements/medal.h"
#include "achievements/medal_run.h"
#include "art/art.h"
#include "art/gun_count.h"
#include "companions/jj_elves.h"
#include "companions/pet_run.h"
#include "core/global.h"
#include "core/pet_hooks.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/ui_basic.h"
#include "core/utility.h"
#include "effects/ef_num.h"
#include "effects/effects.h"
#include "effects/gain_fx.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/clock.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "equipment/attributes.h"
#include "equipment/outfits.h"
#include "equipment/sys_event.h"
#include "growth/awakening.h"
#include "growth/quests.h"
#include "guns/o_gold.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"
#include "objects/obj_heart.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/abilities.h"
#include "player/energy.h"
#include "player/hp.h"
#include "player/jump.h"
#include "core/run_log.h"
#include "core/seeds.h"
#include "skills/o_ef_snow.h"
#include "skills/summon.h"

namespace game {

namespace {

// Turns an id into an index within 0 to 100, so an out-of-range id lands on an end slot instead of
// past the array. Callers that must refuse such ids test in_range first, which also rejects
// fractions.
std::size_t slot(double id) { return static_cast<std::size_t>(std::clamp(id, 0.0, 100.0)); }
bool in_range(double id) { return id >= 0 && id <= 100 && id == std::floor(id); }

// The sealing lord whose lock list answers for the hero's treasures while it stands.
enemy* sealing_lord() {
    enemy* found = nullptr;
    // The visit runs over all enemies, so the !found test is what keeps the first match.
    eng::with<enemy>([&](enemy& e) {
        if (!found && e.lock_item_flag > 0) found = &e;
    });
    return found;
}

// The hero's treasure counts as far as the bag reaches: the hero, else the pause's copy.
const eng::GArray* held_counts() {
    // The live hero's counts win whenever a hero exists. The result points into that instance, so
    // it must not be kept beyond the instance's life.
    if (player* p = eng::first<player>()) return &p->db_item;
    if (system* s = eng::first<system>()) return &s->db_item;
    return nullptr;
}

// Adds get_cab(71) percent with the extra part rounded down: 30 at 15 percent gives 30 + 4 = 34.
// The _real form below keeps the fraction and gives 34.5, for amounts that build up in small
// steps.
double essence_boost(double v) { return v + std::floor(v * get_cab(71) / 100); }
double essence_boost_real(double v) { return v + v * get_cab(71) / 100; }

// These ids raise elf_jh_item when gained in play and lower it when lost, so both paths must share
// this one test.
bool in_essence_counter_set(double id) {
    return id == 9 || id == 14 || id == 20 || id == 22 || id == 30 || (id >= 41 && id <= 51) || id == 55 ||
           id == 65 || id == 66;
}
bool is_sin_heart(double id) { return id == 23 || (id >= 74 && id <= 79); }

// Ids of the collection badge held, each counted once; light and dark count in either form.
int collection_count(const eng::GArray& c) {
    // The highest result is 17: fifteen single ids plus the pairs 49/65 and 50/66. s_get_item
    // tests for exactly that total, so a longer list needs a new threshold there.
    int k = 0;
    for (int id : {9, 14, 20, 22, 30, 41, 42, 43, 44, 45, 46, 47, 48, 51, 55}) k += c.num(slot(id)) > 0 ? 1 : 0;
    k += (c.num(49) > 0 || c.num(65) > 0) ? 1 : 0;
    k += (c.num(50) > 0 || c.num(66) > 0) ? 1 : 0;
    return k;
}

// Adds to one entry and returns the new value; a negative v takes away, which is how reversal uses
// it.
double add_at(eng::GArray& a, std::size_t i, double v) {
    a.set(i, a.num(i) + v);
    return a.num(i);
}

void hero7_share(player& p) {
    // The share is set from the stored total rather than added to, so repeated calls do not pile
    // up. Other heroes leave entry 36 alone.
    if (global.g_hero == 7) p.item_sp.set(36, get_item_mnum() * get_ab(5) / 100);
}

// Runs once per copy gained, so several copies add up where a case adds and start afresh where it
// sets. Ids without a case have no gain here. A bonus that should vanish with its treasure needs
// the matching subtraction in reversal.
void one_time_gain(player& p, double id) {
    const double F = get_v2s(v2s_floor), d = get_v2s(v2s_difficulty);
    switch (static_cast<int>(id)) {
        case 1: add_at(p.p_pjump, 5, 2); break;
        // Starts the healing clock used by hero_entry: entry 1 is the interval that doubles at
        // each heal, entry 0 the countdown. Gaining another copy puts the interval back to its
        // start.
        case 3: p.item_sp.set(1, 1); p.item_sp.set(0, 1); break;
        case 4: add_at(p.p_jumpnum, 5, 1); break;
        case 32: add_at(p.p_patk, 5, 200); break;
        case 33: set_v2s(v2s_hp, get_v2s(v2s_hp) + 100); break;
        // The base amount steps up every 100 floors: on floor 250 with difficulty 1 it is 40 + 20
        // * 2 = 80 before the boost.
        case 41: add_at(p.p_patk, 5, essence_boost((40 + 20 * std::floor(F / 100)) * d)); break;
        case 42: set_v2s(v2s_hp, get_v2s(v2s_hp) + essence_boost((20 + 10 * std::floor(F / 100)) * d)); break;
        case 43: add_at(p.p_asp, 5, 0.2 + 0.2 * get_cab(71) / 100); break;
        case 44: add_at(p.p_num, 5, essence_boost(30)); break;
        case 45: add_at(p.p_gunlen, 5, essence_boost(40)); break;
        case 49:
        case 50: p.item_sp.set(12, -500); break;
        case 51:
            add_at(p.p_patk, 5, essence_boost(30 * d));
            set_v2s(v2s_hp, get_v2s(v2s_hp) + essence_boost(10 * d));
            break;
        case 52: add_at(p.p_asp, 5, 0.4); break;
        case 54: player_ability_skill(p, 3); break;
        case 55: add_at(p.p_jumpnum, 5, essence_boost(2)); break;
        case 56: set_v2s(v2s_coins, get_v2s(v2s_coins) + 300); break;
        case 61:
            if (global.g_load_status == 0) {
                bool pet = false;
                eng::with<o_jj>([&](o_jj& j) { pet = pet || j.type == 8; });
                // The pet lives before its slots are pushed, or they would push empty.
                if (system* s = eng::first<system>()) s->elf_live = 1;
                // A type 8 o_jj that already exists counts as the pet, so a second copy does not
                // create another.
                if (!pet) {
                    jj_pet_create(p);
                    spelf_reset();
                }
            }
            break;
        case 94: p.super_len += 50; break;
        // The inner maximum keeps the upper bound from dropping below the lower one. Floor 3 at
        // difficulty 1 gives floor(9 / 25) = 0, raised to 1, while floor 50 gives 100.
        case 98: add_ef_atk(p, eng::irand2(1, std::max(1.0, std::floor(F * F / 25 * d)))); break;
        default: break;
    }
}

// Takes back the gains that depend on holding the treasure. Ids without a case keep what they
// gave, such as the attack of 32 and 41 or the coins of 56. Amounts here must stay equal to those
// in one_time_gain. s_lose_item has already lowered the count when this runs.
void reversal(player& p, double id) {
    switch (static_cast<int>(id)) {
        case 1: add_at(p.p_pjump, 5, -2); break;
        case 4: add_at(p.p_jumpnum, 5, -1); break;
        case 34:
            eng::world().destroy_all<o_ef_snow>();
            break;
        case 43: add_at(p.p_asp, 5, -(0.2 + 0.2 * get_cab(71) / 100)); break;
        case 44: add_at(p.p_num, 5, -essence_boost(30)); break;
        case 45: add_at(p.p_gunlen, 5, -essence_boost(40)); break;
        case 52: add_at(p.p_asp, 5, -0.4); break;
        case 55: add_at(p.p_jumpnum, 5, -essence_boost(2)); break;
        case 61: {
            // The pet is removed through its handle first, then the sweep removes whatever type 8
            // o_jj is left. Clearing the handle, elf_live and the five slots afterwards leaves no
            // reference to it; an empty slot is id 0 with level -1.
            if (eng::Instance* pet = eng::find(p.spelf_obj)) eng::instance_destroy(*pet);
            eng::with<o_jj>([](o_jj& j) {
                if (j.type == 8) eng::instance_destroy(j);
            });
            p.spelf_obj = -1;
            if (system* s = eng::first<system>()) {
                s->elf_live = 0;
                for (std::size_t k = 0; k < 5; ++k) {
                    s->spelf_id.set(k, 0);
                    s->spelf_lv.set(k, -1);
                }
            }
            break;
        }
        case 80:
            // Relies on the count being lowered already: zero here means that the last copy has
            // just gone. Beyond floor 10 the loss changes neither flag.
            if (get_v2s(v2s_floor) <= 10 && p.db_item.num(80) <= 0) {
                p.nodie = 1;
                if (system* s = eng::first<system>()) s->nodie_mode = 0;
            }
            break;
        case 94: p.super_len -= 50; break;
        default: break;
    }
}

}  // namespace

// ---- counts ---------------------------------------------------------------------------------

double s_item_num(double id) {
    // An id outside 0 to 100 or with a fraction counts as not held. While a sealing lord stands,
    // its list replaces the hero's counts completely, so effects asked through here follow the
    // lock. Negative entries read as 0.
    if (!in_range(id)) return 0;
    if (enemy* lord = sealing_lord()) return std::max(0.0, lord->lock_item.num(slot(id)));
    const eng::GArray* c = held_counts();
    return c ? std::max(0.0, c->num(slot(id))) : 0;
}

double s_item_have(double id) { return s_item_num(id) > 0 ? 1 : 0; }

double get_item_mnum(std::optional<double> source) {
    // Without a source the answer is the total stored on system, with no counting. Source 0 adds
    // up the live counts from held_counts, and another value adds up system's copy.
    if (!source) {
        system* s = eng::first<system>();
        return s ? s->item_mnum : 0;
    }
    const eng::GArray* c = nullptr;
    if (*source == 0) c = held_counts();
    else if (system* s = eng::first<system>()) c = &s->db_item;
    if (!c) return 0;
    double n = 0;
    // Slot 72 is left out of the total, and negative entries add nothing instead of lowering it.
    for (std::size_t k = 0; k <= 100; ++k)
        if (k != 72) n += std::max(0.0, c->num(k));
    return n;
}

// ---- gaining and losing ---------------------------------------------------------------------

void s_get_item(double id) {
    // The count rises before anything else, so the badge tests below already see the new copy. The
    // stats are not refreshed here: a caller that needs them current calls s_set_atr afterwards,
    // as s_choose_outre does.
    player* p = eng::first<player>();
    if (!p || !in_range(id) || id == 0) return;
    add_at(p->db_item, slot(id), 1);
    if (collection_count(p->db_item) >= 17) ac_aac(*p, 159);
    quest_ck(20, get_item_mnum());
    // Fires at the third copy. Entry 45 of item_sp remembers it, so losing a copy and gaining it
    // again does not announce it twice.
    if (id == 28 && p->db_item.num(28) > 2 && p->item_sp.num(45) == 0) {
        p->item_sp.set(45, 1);
        ac_player(*p, 2, 136, 0);
    }
    if (id == 48 && p->db_item.num(48) >= 10) ac_aac(*p, 183);
    // While a saved run is being loaded the pet event and the counter stay untouched, so restored
    // copies do not count as new finds.
    if (global.g_load_status == 0) {
        spelf_do(92);
        if (in_essence_counter_set(id))
            if (system* s = eng::first<system>()) s->elf_jh_item += 1;
    }
    hero7_share(*p);
    one_time_gain(*p, id);
    q_ppc(parts()._p_OBJ, p->x, p->y + p->digy, parts()._p_wstar_t, eng::irand2(5, 10));
}

void s_lose_item(double id) {
    player* p = eng::first<player>();
    // Without a copy in the hero's own array nothing happens, which keeps counts from going
    // negative and bonuses from being taken back unearned. The test reads db_item directly, so a
    // sealing lord's list has no say.
    if (!p || !in_range(id) || p->db_item.num(slot(id)) <= 0) return;
    add_at(p->db_item, slot(id), -1);
    hero7_share(*p);
    if (system* s = eng::first<system>()) {
        s->elf_de_item += 1;
        if (in_essence_counter_set(id)) s->elf_jh_item -= 1;
    }
    reversal(*p, id);
    // Comes last because reversal has just changed the entries of the stat arrays.
    s_set_atr(*p, 1);
}

// Removes one random copy, with each copy equally likely, so a treasure held three times is three
// times as likely to go as one held once. Ids 51 to 63 are at risk only when nothing else is held.
void q_lost_item() {
    player* p = eng::first<player>();
    const eng::GArray* c = held_counts();
    if (!c) return;
    // Every held copy is one lot: the pick walks the counts rather than listing the copies.
    std::array<double, 101> copies{};
    double total = 0;
    // Fills one of the two groups and adds its copies to total. The second call happens only if
    // the first found nothing, so the groups are never mixed in one draw.
    auto fill = [&](bool heroes) {
        for (int id = 0; id <= 100; ++id) {
            if ((id >= 51 && id <= 63) != heroes) continue;
            copies[static_cast<std::size_t>(id)] = std::max(0.0, std::floor(c->num(static_cast<std::size_t>(id))));
            total += copies[static_cast<std::size_t>(id)];
        }
    };
    fill(false);
    if (total == 0) fill(true);
    if (total == 0) return;
    // With three copies of id 2 and one of id 7, total is 4 and the lot runs from 0 to 3. A lot of
    // 3 uses up the copies of id 2, passes the empty slots at 0 >= 0 and stops at id 7, where 0 is
    // below 1.
    double lot = eng::irand(total - 1);
    int id = 0;
    while (id < 100 && lot >= copies[static_cast<std::size_t>(id)]) lot -= copies[static_cast<std::size_t>(id++)];
    s_lose_item(id);
    if (p)
        if (ef_item* pop = c_ef_item(p->x, p->y - 50, id)) pop->type = 1;
}

void sell_item(const eng::Instance& self, double id) {
    s_lose_item(id);
    ako_to_suc(11, 0, 1);
    if (!is_sin_heart(id)) return;
    system* s = eng::first<system>();
    if (!s) return;
    s->ac_sin_item_count += 1;
    // The test for equality makes the badge fire once, at the seventh sin heart sold. The counter
    // counts sales, so seven different hearts are not required.
    if (s->ac_sin_item_count == 7) ac_aac(self, 196);
}

// Shows the treasure above the hero, grants it, then refreshes the stats. The refresh must follow
// s_get_item, which changes the arrays but does not refresh them itself.
void s_choose_outre(double id) {
    player* p = eng::first<player>();
    if (!p) return;
    c_ef_item(p->x, p->y - 50, id);
    s_get_item(id);
    s_set_atr(*p, 1);
    add_glog(3, id);
}

// ---- draws ----------------------------------------------------------------------------------

double s_item_rewards() {
    double roll;
    // In modes 0 and 3 the roll is 0 to 89 plus a bonus of up to 20, reached at a stage base of
    // 300. Rank 4 needs more than 94, so it is out of reach until the base passes 75. Other modes
    // roll 0 to 99, which gives rank 4 five times in 100.
    if (global.g_mode == 0 || global.g_mode == 3) roll = eng::irand(89) + std::min(20.0, get_v2s(v2s_stage_base) / 15);
    else roll = eng::irand(99);
    double rank = 0;
    // Later tests overwrite earlier ones, so the thresholds must stay in rising order.
    if (roll > 30) rank = 1;
    if (roll > 60) rank = 2;
    if (roll > 80) rank = 3;
    if (roll > 94) rank = 4;
    return rank;
}

// Table 0 gives the weight of a treasure id; tables 1 and 2 are looked up by a whole index from 0
// to 25. Anything outside them weighs 1, so an unknown entry stays drawable at normal odds.
double get_w(double table, double index) {
    if (table == 0) {
        const int id = static_cast<int>(index);
        if (id >= 41 && id <= 45) return 2;
        if (id == 31) return 2;
        if (id == 48) return 10;
        return 1;
    }
    static constexpr double blessings[26] = {8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 10, 12,
                                             10, 8, 4, 2, 10, 8, 8, 8, 8, 8, 4, 10, 2};
    static constexpr double curses[26] = {2, 8, 12, 12, 4, 2, 2, 2, 10, 4, 2, 4, 6,
                                          10, 16, 2, 12, 6, 14, 12, 10, 10, 10, 10, 10, 8};
    // The upper limit 25 must match the 26 entries of both arrays; a changed length needs a
    // changed limit.
    if ((table == 1 || table == 2) && index >= 0 && index <= 25 && index == std::floor(index))
        return (table == 1 ? blessings : curses)[static_cast<int>(index)];
    return 1;
}

// Weights become repeated ids, so a uniform pick from the list is a weighted draw. Rank 1 holds
// ten ids once, 41 to 45 twice and 46 and 47 once: 22 entries, so id 41 comes up 2 times in 22. An
// unknown rank gives an empty list.
std::vector<int> treasure_pool(double rank) {
    std::vector<int> list;
    auto add = [&](int id, int w) { list.insert(list.end(), static_cast<std::size_t>(w), id); };
    switch (static_cast<int>(rank)) {
        case 0:
            for (int id = 1; id <= 10; ++id) add(id, 1);
            break;
        case 1:
            for (int id = 1; id <= 10; ++id) add(id, 1);
            for (int id = 41; id <= 47; ++id) add(id, static_cast<int>(get_w(0, id)));
            break;
        case 2:
            for (int id = 11; id <= 20; ++id) add(id, id == 16 ? 1 : 2);
            break;
        case 3:
            for (int id = 21; id <= 30; ++id) add(id, 1);
            break;
        case 4:
            for (int id = 31; id <= 40; ++id) add(id, static_cast<int>(get_w(0, id)));
            break;
        case 5:
            for (int id = 30; id <= 48; ++id) add(id, static_cast<int>(get_w(0, id)));
            break;
        default: break;
    }
    return list;
}

double s_choose_item(double rank) {
    // Must come before the pool is used: an unknown rank would give an empty pool with no element
    // to index. Such ranks answer id 1.
    if (rank != std::floor(rank) || rank < 0 || rank > 5) return 1;
    const std::vector<int> pool = treasure_pool(rank);
    // Holding id 62 switches the redraw off, so 23, 26 and 27 can then come up although they are
    // already held.
    const bool redraw_uniques = s_item_have(62) == 0;
    int pick = 1;
    // The limit of 100 tries guarantees an end; if it is reached, the last pick stands even as a
    // duplicate.
    for (int tries = 0; tries < 100; ++tries) {
        pick = pool[static_cast<std::size_t>(eng::irand(static_cast<double>(pool.size()) - 1))];
        const bool unique = pick == 23 || pick == 26 || pick == 27;
        if (!(unique && redraw_uniques && s_item_have(pick) > 0)) break;
    }
    return pick;
}

// ---- pickups ----------------------------------------------------------------------------------

eng::Instance* s_out_item(double x, double y, double id, const eng::Instance* by) {
    // Without a given source the pickup is credited to the first enemy, and to the hero if there
    // is none.
    if (!by) by = eng::first<enemy>();
    if (!by) by = eng::first<player>();
    o_gold* c = c_gold(by, x, y);
    c->itype = id;
    c->sprite_index = sprite_of("spr_item");
    // Frames count from 0 and ids from 1, so id 1 shows frame 0. The maximum keeps id 0 on frame 0
    // as well.
    c->image_index = std::max(0.0, std::floor(id) - 1);
    c->image_xscale = c->image_yscale = 0.5;
    c->rvsp = 0;
    return c;
}

void s_out_star(double n, eng::Instance* at) {
    player* p = eng::first<player>();
    // A dead or dying hero gets no stars, even when another place to drop them was given.
    if (p && (get_v2s(v2s_hp) <= 0 || p->die > 0)) return;
    if (!at) at = p;
    if (!at || n <= 0) return;
    add_glog_sum(4, n);
    for (int k = 0; k < static_cast<int>(n); ++k) {
        if (ef_num* star = c_ef_num(at->x + eng::random_range(-50, 50), at->y + eng::random_range(-50, 50),
                                    eng::Value(0.0), num_star))
            star->image_alpha = 2 + eng::random(1);
    }
}

// ---- the effect hook ----------------------------------------------------------------------------

namespace {

// The state one effect works with, read once by s_item_do: copies held, floor, HP, difficulty,
// v2s_rblv, RBLVMAX and game speed, in the order of the last seven numbers. They are copies, so an
// entry that changes HP or speed still sees the old value here. other, p and s can be null and are
// tested before use.
struct Ctx {
    eng::Instance& self;
    eng::Instance* other;
    player* p;
    system* s;
    double n, F, HP, d, r, R, S;
};

// Gives null when self is not an o_bu, which turns add_atkadd into a quiet no-op for other
// instances.
o_bu* bullet(Ctx& c) { return dynamic_cast<o_bu*>(&c.self); }
void heal(Ctx& c, double v) {
    if (c.p) q_pcure(c.p, v);
}
void attack(Ctx& c, double v) {
    if (c.p) add_ef_atk(*c.p, v);
}
void add_atkadd(Ctx& c, double v) {
    if (o_bu* b = bullet(c)) b->atkadd += v;
}
bool panel_open() { return eng::exists<par_ui>(); }
// irand(99) gives 0 to 99, so v = 10 succeeds on 0 to 9, ten times in 100. A fraction rounds the
// odds up: 5.5 succeeds on 0 to 5.
bool chance_in_100(double v) { return v > eng::irand(99); }

// Entries that answer a number to the rule that asks; greed also opens an extra wheel after a kill.
std::optional<double> number_entry(Ctx& c, int id, double mode) {
    // An empty optional means that the id belongs to another group, while 0 is a real answer that
    // ends the search in run_entry. The other five entry functions follow the same rule.
    const double n = c.n;
    switch (id) {
        case 2: return n + 1;
        case 7: return 0.1 * n;
        case 13: return 0.25 * n;
        case 16: return n;
        case 17: return n;
        case 21: return n;
        case 33: return n;
        case 39: return n + 1;
        case 76: return mode == 1 ? 20 + 0.5 * c.r : 10 + 0.5 * c.R;
        case 77:
            if (mode == 1) {
                // The one case here with a side effect: mode 1 may open an event and answers 0
                // either way.
                if (10 + c.r > v_random()) open_sys_event();
                return 0;
            }
            return 1 + 0.25 * c.R;
        case 93: return c.s ? n * c.s->gunre_num * 0.05 : 0;
        case 96: return c.S < 1 ? 1 : 0;
        default: return std::nullopt;
    }
}

// What a treasure adds to the hero's bullet: its damage factor, its size, its split copies.
std::optional<double> bullet_entry(Ctx& c, int id, double mode) {
    const double n = c.n;
    player* p = c.p;
    switch (id) {
        case 5: {
            // One throw per copy, each with a chance of 1 in 20, so three copies can add up to 3.
            double k = 0;
            for (int t = 0; t < static_cast<int>(n); ++t) k += eng::irand(19) == 0 ? 1 : 0;
            add_atkadd(c, k);
            return 0;
        }
        case 6:
            // Grows as HP falls below 100: at 40 HP with two copies it adds 0.01 * 60 * 2 = 1.2.
            if (c.HP < 100) add_atkadd(c, 0.01 * (100 - c.HP) * n);
            return 0;
        case 10:
            if (!p) return 0;
            // The charge rises by one per call up to 25, so the bonus levels out at 0.25 per copy.
            if (p->item_sp.num(2) < 25) add_at(p->item_sp, 2, 1);
            add_atkadd(c, p->item_sp.num(2) * 0.01 * n);
            return 0;
        case 11: {
            // Scaled by game speed, so a bullet grows less per step in slow motion.
            const double grow = c.S * c.self.get_field("size").num() / 10 * n;
            c.self.image_xscale += grow;
            c.self.image_yscale += grow;
            return 0;
        }
        case 19:
            if (enemy* e = eng::first<enemy>(); e && e->boss <= 0) add_atkadd(c, 2 * n);
            return 0;
        case 28:
            if (player_is_mix() == 1) add_atkadd(c, 1.5 * n);
            return 0;
        case 29:
            // A smaller y gives more: y = 400 adds 0.5 per copy, y = 1000 adds nothing.
            if (p) add_atkadd(c, (1000 - p->y) / 600 * n * 0.5);
            return 0;
        case 30:
            if (p) add_atkadd(c, essence_boost_real(p->item_sp.num(3) * n));
            return 0;
        case 31: {
            o_bu* b = bullet(c);
            // One bullet in four is copied.
            if (!b || eng::irand(3) != 0) return 0;
            double m = n;
            // Below 30 frames per second the copies shrink to one or none, to limit the load. At
            // 10 or fewer irand cannot exceed 10, so none are made.
            if (eng::fps() < 30) m = eng::irand(eng::fps()) > 10 ? 1 : 0;
            for (int i = 0; i < static_cast<int>(m); ++i) {
                if (o_bu* copy = clone_bu(*b)) {
                    // The copies fan out to alternating sides: turns of 0, 1, -2, 3 degrees and so
                    // on.
                    const double turn = i % 2 == 0 ? -i : i;
                    copy->direction += turn;
                    copy->image_angle += turn;
                }
            }
            return 0;
        }
        case 59:
            if (p) add_atkadd(c, p->item_sp.num(11));
            return 0;
        case 65: {
            double m = 0;
            eng::with<o_jj>([&](o_jj& j) { m += (j.type == 0 || j.type == 1) ? 1 : 0; });
            // The bullet gets a fifth of the value while the caller receives all of it: ten orbs
            // with one copy and no boost add 2 and return 10.
            const double v = essence_boost(n * m);
            add_atkadd(c, 0.2 * v);
            return v;
        }
        case 73:
            if (mode == 0) return 20 + 2 * c.R;
            if (mode == 1) return 30 + c.R;
            if (mode == 2) {
                add_atkadd(c, 0.5 + 0.1 * c.r);
                return 0.5 + 0.1 * c.r;
            }
            return 0;
        default: return std::nullopt;
    }
}

// The hero's own timers and charges: heals on a clock, bullet time, reload, rage, immunity, the star rescue.
std::optional<double> hero_entry(Ctx& c, int id, double mode) {
    const double n = c.n;
    player* p = c.p;
    switch (id) {
        case 3:
            if (!p) return 0;
            // Once the countdown is below 0, the interval doubles and then sets the new countdown,
            // so waits run 120, 240, 480 and on. The heal is a tenth of HP, held between 1 and
            // 100. An open panel stops the clock, and slow motion slows it.
            if (p->item_sp.num(0) < 0) {
                p->item_sp.set(1, p->item_sp.num(1) * 2);
                p->item_sp.set(0, p->item_sp.num(1) * 60);
                heal(c, std::max(1.0, std::min(std::floor(c.HP / 10), 100.0)));
            } else if (!panel_open()) {
                add_at(p->item_sp, 0, -c.S);
            }
            return 0;
        case 12: {
            if (!p) return 0;
            // One copy gives 0.27, three give 0.21 and eight reach the lower limit of 0.15.
            // supertime is stretched by 0.3 / speed, about 1.11 for one copy, so slower time also
            // lasts longer.
            const double speed = std::max(0.15, n < 4 ? 0.3 - 0.03 * n : 0.23 - 0.01 * n);
            global.GAME_SPEED = speed;
            p->supertime *= 0.3 / speed;
            return 0;
        }
        case 14:
            if (p) p->anitime2 += essence_boost_real(c.S * 0.05 * n);
            return 0;
        case 18:
            // At normal speed the factor is 0; the slower the game runs, the more is taken off
            // nofire.
            if (p) p->nofire -= (1 - c.S) / 20 * n;
            return 0;
        case 25: {
            if (!p) return 0;
            // Entry 6 counts the successes, and each one widens the amount that may be subtracted
            // from the roll, so the effect grows rarer during the run. Above floor 250 the roll
            // must also beat a number up to 99 instead of 50.
            const double k = p->item_sp.num(6);
            const bool ok = c.F > 250 ? eng::irand(99) - eng::irand(50 * k) > eng::irand(99)
                                      : eng::irand(99) - eng::irand(50 * k) > eng::irand(50);
            if (!ok) return 0;
            add_at(p->item_sp, 6, 1);
            return n;
        }
        case 26:
            if (p) s_do_supertime(*p);
            return 0;
        case 27:
            if (p) p->nofire = 0;
            return 0;
        case 35:
            if (!p) return 0;
            if (p->item_sp.num(4) < 300) add_at(p->item_sp, 4, c.S * n);
            else q_ppc(parts()._p_OBJ, p->x, p->y + p->digy, parts()._p_cmax_t, 1);
            return 0;
        case 57: {
            if (!p || !c.s) return 0;
            // While HP is above 81 percent of bhp_max this only retries after a wait of 10.
            // Otherwise it heals and waits longer the healthier the hero is: 500 HP of 1000 gives
            // (0.5 - 0.3) * 800 = 160, plus 10 for each earlier heal. The heal cannot lift HP past
            // the limit.
            if (p->item_sp.num(25) < 0) {
                p->item_sp.set(25, 10);
                const double bhp = c.s->bhp_max;
                const double limit = std::max(std::floor(bhp * 0.81), 2.0);
                if (c.HP <= limit) {
                    const double ratio = bhp > 0 ? std::clamp(c.HP / bhp, 0.3, 0.8) : 0.3;
                    p->item_sp.set(25, c.s->sys_player_value.num(2) * 10 + std::max((ratio - 0.3) * 800, 5.0));
                    add_at(c.s->sys_player_value, 2, 1);
                    const double v = std::min(std::floor(std::max(c.s->php_max / 25, 1.0)), limit - c.HP);
                    heal(c, v);
                }
            } else if (!panel_open()) {
                add_at(p->item_sp, 25, -1);
            }
            return 0;
        }
        case 75:
            if (!p) return 0;
            if (p->anger < p->anger_max) p->anger += c.S;
            else q_ppc(parts()._p_OBJ, p->x, p->y + p->digy, parts()._p_cmax_t2, 1);
            return 0;
        case 95:
            if (!p) return 0;
            // Mode 1 fills the immunity to 10 per copy at once; other modes build it up by n per
            // call until that level is reached.
            if (mode == 1) {
                if (p->getimmune < 10 * n) p->getimmune = 10 * n;
            } else if (p->getimmune < 10 * n) {
                p->getimmune += n;
            }
            return 0;
        case 99: {
            const double stars = get_v2s(v2s_stars_picked);
            if (!p || stars <= 0) return 0;
            // The price is a tenth of the stars rounded down, plus one: 25 stars cost 3, and a
            // single star is enough. With none left the case answers 0 and no rescue happens; 1
            // tells the caller that the hero lives on.
            set_v2s(v2s_stars_picked, std::max(0.0, stars - (std::floor(stars * 0.1) + 1)));
            p->die = 0;
            p->wudi = 10;
            set_v2s(v2s_hp, 8);
            q_ppc(parts()._p_OBJ, p->x, p->y + p->digy, parts()._p_gear, 35);
            SC_Sound_n(269, 2.5);
            SC_Sound_n(21, 0.4);
            SC_Sound_n(30, 0.5);
            SC_Sound_n(65, 0.3);
            if (enemy* e = eng::first<enemy>()) {
                q_ppc(parts()._p_OBJ, e->x, e->y + e->digy, parts()._p_bomb_s, 30);
                q_ppc(parts()._p_OBJ, e->x, e->y + e->digy, parts()._p_back, 30);
                // The rescue also ends the fight: the first enemy loses all HP, with die_skip set
                // before boss_event runs.
                e->hp = 0;
                e->die_skip = 1;
                boss_event(0, e->cc);
            }
            return 1;
        }
        default: return std::nullopt;
    }
}

// Heals, attack and ammunition gained on a dodge, a hit or a kill.
std::optional<double> gain_entry(Ctx& c, int id, double mode) {
    const double n = c.n;
    player* p = c.p;
    switch (id) {
        case 9: heal(c, essence_boost(eng::irand2(1, 10 + std::floor(c.F / 50)) * n)); return 0;
        case 15: {
            const double v = (1 + std::floor(c.F / 50)) * n;
            // The heal appears at the other instance of the event when one is given, else at self.
            const eng::Instance* at = c.other ? c.other : &c.self;
            q_pcure2(at->x, at->y, v);
            return 0;
        }
        case 20: attack(c, essence_boost((2 + std::floor(c.F / 50)) * n)); return 0;
        case 32: attack(c, eng::irand2(15, 30 + std::floor(c.F / 10)) * n); return 0;
        case 36:
            // An empty gun gains nothing, so this cannot stand in for a reload.
            if (get_v2s(v2s_ammo) > 0) set_v2s(v2s_ammo, get_v2s(v2s_ammo) + n);
            return 0;
        case 78:
            if (c.s && chance_in_100(10 + c.R)) {
                double v = std::floor(c.s->bhp_max * (c.r + 4) * 0.01);
                // Caps the heal at the room left below gphpmax, using the HP read when the effect
                // began.
                v = std::min(v, c.s->gphpmax - c.HP);
                heal(c, v);
            }
            return 0;
        case 79:
            if (p && chance_in_100(5 + 0.5 * c.R)) q_addps(*p, c.r);
            return 0;
        case 81:
            if (mode == 1) heal(c, 6 * n * c.d);
            else if (mode == -1) attack(c, 9 * n * c.d);
            else attack(c, 3 * n * c.d);
            return 0;
        case 82: {
            const double v = (1 + std::floor(c.F / 30)) * n * c.d;
            // Turns into attack when HP is already at php_max, so the gain is not wasted.
            if (c.s && c.HP < c.s->php_max) heal(c, v);
            else attack(c, v);
            return 0;
        }
        default: return std::nullopt;
    }
}

// What a treasure does to the opponent: its guns, its electric charge, its lock.
std::optional<double> opponent_entry(Ctx& c, int id, double) {
    const double n = c.n;
    switch (id) {
        case 8:
            // Works on more than 2 guns and leaves at least 1: five guns less three copies leave
            // 2, while three less three would be 0 and become 1.
            if (enemy* e = dynamic_cast<enemy*>(&c.self); e && e->gunnum > 2) {
                e->gunnum -= n;
                if (e->gunnum <= 0) e->gunnum = 1;
            }
            return 0;
        case 23: {
            eng::with<enemy>([](enemy& e) {
                // Bosses and enemies already on gun 1 are passed over. The count drops before
                // enemy_drop_gun runs.
                if (e.boss > 0 || e.gunid == 1) return;
                e.gunnum -= 1;
                enemy_drop_gun(e);   // the thrown gun, gun 1 with its look and reach, the refresh
            });
            return 0;
        }
        case 88:
            // Adds 60 per hit below 180, then 0 or 1, so the charge creeps instead of climbing.
            if (enemy* e = dynamic_cast<enemy*>(&c.self)) e->debuff_elec += e->debuff_elec < 180 ? 60 : eng::irand(1);
            return 0;
        case 97: {
            enemy* e = dynamic_cast<enemy*>(&c.self);
            if (!e || e->big_boss > 0) return 0;
            // The first hit locks for 180 with sound and particles. Later hits lengthen a running
            // lock by up to 60, silently, and stop adding once it reaches 300.
            if (e->lock_all <= 0) {
                e->lock_all = 180;
                SC_Sound_n(211, 1.5);
                SC_Sound_n(124, 3.5);
                q_ppc(parts()._p_OBJ, e->x, e->y + e->digy, parts()._p_bs_11_skill, 18);
            } else if (e->lock_all < 300) {
                e->lock_all += eng::irand(60);
            }
            return 0;
        }
        default: return std::nullopt;
    }
}

// Orbs, hearts, rings and return shots a treasure makes.
std::optional<double> summon_entry(Ctx& c, int id, double) {
    const double n = c.n;
    player* p = c.p;
    switch (id) {
        case 53:
            if (eng::irand(9) == 0)
                if (ef_circle* ring = c_ef_circle(c.self.x, c.self.y, 2, 0xFFFFFF)) {
                    ring->type = 1;
                    ring->all_flag = 1;
                }
            if (p && global.g_hero == 2) add_at(p->item_sp, 17, 1);
            return 0;
        case 22: {
            // The orb that ate a bullet may split; the new orb is its own kind.
            const double v = essence_boost(n);
            int orbs = 0;
            eng::with<o_jj>([&](o_jj& j) { orbs += j.type == 0 ? 1 : 0; });
            // With one copy and no boost this needs 1 from 0 to 1 and 0 from 0 to 7, a chance of 1
            // in 16. The limits on orbs and frame rate keep splitting from running away. The
            // return value is n whether or not the orb split.
            if (eng::irand(v) > eng::irand(7) && orbs < 100 && eng::fps() > 20) {
                c_ef_blured(c.self.x, c.self.y, 0.3, eng::make_colour_rgb(0, 255, 255));
                o_jj* twin = c_jj_orb(c.self.x, c.self.y, c.self.get_field("type").num(), eng::irand(360),
                                      eng::random_range(4, 8), 301);
                // A fast orb splits into fast orbs.
                if (const o_jj* orb = c.self.as<o_jj>()) twin->fast_atk_jj = orb->fast_atk_jj;
            }
            return n;
        }
        case 24: {
            ob_bu2* b = dynamic_cast<ob_bu2*>(&c.self);
            // A return shot needs an enemy to exist. One copy succeeds once in ten: 1 out of 0 to
            // 1 against 0 out of 0 to 4.
            if (b && eng::irand(n) > eng::irand(4) && eng::exists<enemy>()) {
                snd_play(1, SndGroup::ui);
                c_ef_blured(b->x, b->y, 0.5, p ? p->cc : 0xFFFFFF);
                re_bu(*b);
            }
            return 0;
        }
        case 38: {
            if (!p) return 0;
            // The new gun id must be in place before s_set_atr refreshes the hero's stats.
            global.g_gunid = eng::irand2(1, kGunCount);
            change_qq_spr(*p, global.g_gunid);
            s_set_atr(*p, 1);
            const int orbs = static_cast<int>((10 + eng::irand(10)) * n);
            for (int k = 0; k < orbs; ++k)
                c_jj_orb(p->x, p->y + p->digy, 0, eng::irand(360), eng::random_range(12, 22), 301);
            return 0;
        }
        case 40: {
            if (!p) return 0;
            // Entry 7 grows by 0 to 3 with each heart dropped and raises the number to beat, so
            // hearts grow scarcer. At 0 the first one is nearly certain, failing only on a roll of
            // 0.
            if (eng::irand(99) > 10 * eng::irand(p->item_sp.num(7))) {
                const eng::Instance& at = c.other ? *c.other : c.self;
                eng::instance_create<obj_heart>(at.x, at.y);
                add_at(p->item_sp, 7, eng::irand(3));
            }
            return 0;
        }
        case 74: {
            enemy* e = dynamic_cast<enemy*>(&c.self);
            // A failed chance is not empty-handed: the hero then gets orbs, as he also does when
            // self is not an enemy.
            if (e && chance_in_100(3 + 0.5 * c.R)) {
                s_player_summon(e->gunid, 777, eng::irand(360), eng::random_range(5, 9), 1);
            } else if (p) {
                const int orbs = static_cast<int>(1 + eng::irand(c.r / 2));
                for (int k = 0; k < orbs; ++k)
                    c_jj_orb(p->x, p->y + p->digy, 0, eng::irand(360), eng::random_range(8, 13), 301);
            }
            return 0;
        }
        default: return std::nullopt;
    }
}

// Tries the groups in turn and stops at the first real answer. Their ids do not overlap, so the
// order does not matter now; an id put into two groups would run only in the earlier one.
double run_entry(Ctx& c, int id, double mode) {
    for (auto entry : {number_entry, bullet_entry, hero_entry, gain_entry, opponent_entry, summon_entry})
        if (const std::optional<double> v = entry(c, id, mode)) return *v;
    return 0;   // ids whose effect lives with their gain or elsewhere
}

}  // namespace

// The entry point for effects. A treasure that is not held, or that a sealing lord's list shows as
// 0, answers 0 without side effects. The meaning of mode and of the result depends on the id, so
// the caller must know both.
double s_item_do(eng::Instance& self, double id, double mode, eng::Instance* other) {
    if (s_item_have(id) == 0) return 0;
    system* s = eng::first<system>();
    Ctx c{self,        other,         eng::first<player>(), s, s_item_num(id), get_v2s(v2s_floor), get_v2s(v2s_hp), get_v2s(v2s_difficulty),
          get_v2s(v2s_rblv), s ? s->RBLVMAX : 0, global.GAME_SPEED};
    return run_entry(c, static_cast<int>(id), mode);
}

}  // namespace game
