// What each hero brings into a run besides its skill: random guns, coins, larger energy
// maxima, its companions and hero 10's starting elves; and hero 7's doll firing along.
#include <algorithm>
#include <cmath>
#include <string>

#include "companions/hero_companions.h"
#include "art/gun_count.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "effects/fx_util.h"
#include "engine/util/clock.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "equipment/attributes.h"
#include "objects/enemy.h"
#include "objects/o_jj.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/abilities.h"
#include "skills/summon.h"

namespace game {

namespace {

constexpr const char* kSection = "game_db";

int minute_now() { return eng::local_now().minute; }
bool resumed() { return global.g_load_status == 1; }

// The walk does not stop at a match, so the test on found keeps the first one.
o_jj* first_jj(double type) {
    o_jj* found = nullptr;
    eng::with<o_jj>([&](o_jj& j) {
        if (!found && j.type == type) found = &j;
    });
    return found;
}

// Guards values from the save and from the doll; 0, fractions and infinities are no guns.
bool is_gun(double g) { return std::isfinite(g) && g == std::floor(g) && g >= 1 && g <= kGunCount; }

// Hero 3's talent "-初始武器-" widens the draw step by step; any other hero draws from all.
double draw_gun() {
    // The draw starts at 2, so gun 1 is never a random gift. For hero 3 it comes only from a
    // talent level outside 1 to 5; level 2 draws from 2 to 16.
    if (global.g_hero != 3) return eng::irand2(2, kGunCount);
    switch (static_cast<int>(get_ab(2))) {
        case 1: return eng::irand2(2, 8);
        case 2: return eng::irand2(2, 16);
        case 3: return eng::irand2(2, 24);
        case 4: return eng::irand2(2, 40);
        case 5: return eng::irand2(2, kGunCount);
        default: return 1;
    }
}

// Meant to be called more than once: change_wepon_flag is 0 on the first call, which fills the
// current slot, and 1 afterwards, when the slots are swapped first. A valid stored pair from the
// same minute is handed out in that order.
void random_gun(player& self) {
    const double m = minute_now();
    double gun;
    const double first = SC_INI_R(kSection, "change_wepon", 5);
    const double second = SC_INI_R(kSection, "change_wepon2", 6);
    // Within the same minute a restart hands out the same guns; a stored gun that is no gun
    // counts as never drawn.
    if (m != SC_INI_R(kSection, "change_wepon_time", 0) || !is_gun(first) || !is_gun(second)) {
        SC_INI_W(kSection, "change_wepon_time", m);
        // Both guns of the pair are drawn and stored together, so a later call within this minute
        // finds its gun already decided.
        const double later = draw_gun();
        gun = draw_gun();
        SC_INI_W(kSection, "change_wepon2", later);
        SC_INI_W(kSection, "change_wepon", gun);
    } else {
        gun = self.change_wepon_flag == 0 ? first : second;
    }
    // Must run before g_gunid is overwritten: changeqq saves the gun in hand to the slot it
    // leaves, and the new gun then goes into the other slot.
    if (self.change_wepon_flag == 1) changeqq(self);
    global.g_gunid = gun;
    change_qq_spr(self, gun);
    s_set_atr(self, 0);
    s_set_gnum(self);
    self.change_wepon_flag = 1;
}

bool five_digits(const std::string& s) {
    return s.size() == 5 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Hands out up to 10 elves over five kinds and writes one digit per kind: draws of 0, 0 and 3 give
// "20010". A kind stops at 9 to stay one digit, and the search for a free kind ends because five
// kinds hold 45.
std::string draw_elves() {
    int counts[5] = {0, 0, 0, 0, 0};
    const int n = static_cast<int>(std::clamp(std::floor(get_ab(4)), 0.0, 10.0));
    for (int i = 0; i < n; ++i) {
        int k = static_cast<int>(eng::irand(4));
        while (counts[k] >= 9) k = (k + 1) % 5;
        counts[k] += 1;
    }
    std::string out;
    for (int c : counts) out += static_cast<char>('0' + c);
    return out;
}

void starting_elves(system& s) {
    const double m = minute_now();
    std::string elves;
    // In a new minute elves stays empty, which fails the five-digit test below and forces a fresh
    // draw; in the same minute the stored draw is used if it is well formed.
    if (m != SC_INI_R(kSection, "cet", 0)) {
        SC_INI_W(kSection, "cet", m);
    } else {
        elves = SC_INI_STR_R(kSection, "celf", std::string());
    }
    if (!five_digits(elves)) {
        elves = draw_elves();
        SC_INI_STR_W(kSection, "celf", elves);
    }
    // Pads a short string to five places; only those are replaced, and anything after them stays.
    if (s.elf.size() < 5) s.elf.resize(5, '0');
    s.elf.replace(0, 5, elves);
}

// Relies on playerskill_ini having run, since that assigns the whole array and would undo the
// change.
void set_energy(std::size_t k, double v) {
    if (system* s = eng::first<system>()) s->hero_energy.set(k, v);
}

}  // namespace

void player_ability_skill(player& self, double hero) {
    switch (static_cast<int>(hero)) {
        case 3: random_gun(self); break;
        case 5: set_v2s(v2s_coins, get_v2s(v2s_coins) + get_ab(0)); break;
        case 6: set_energy(1, 100 + get_ab(6)); break;
        case 7:
            // A companion already in the world is linked again by its id, so a second one is not
            // created; heroes 8 and 9 do the same.
            if (o_jj* doll = first_jj(4)) self.wawa = doll->id();
            else jj_doll_create(self);
            break;
        case 8:
            set_energy(1, 100 + get_ab(7));
            if (o_jj* pal = first_jj(5)) self.item_sp.set(21, pal->id());
            else jj_familiar_create(self);
            break;
        case 9:
            if (o_jj* ghost = first_jj(6)) self.item_sp.set(22, ghost->id());
            else jj_ghost_create(self);
            break;
        case 10:
            // A resumed run skips the draw, so the elves the controller holds are not overwritten.
            if (resumed()) break;
            if (system* s = eng::first<system>()) starting_elves(*s);
            break;
        case 11:
            if (resumed()) break;
            // The talent lowers the maximum here: 10 points leave 30. Slot 3 starts with the same
            // number as the maximum in the meter's layout, so both are changed together.
            set_energy(1, 40 - get_ab(7));
            set_energy(3, 40 - get_ab(7));
            if (!first_jj(11)) jj_fish_create(self, 1);
            break;
        default: break;
    }
}

void hero_wawa_fire(player& self) {
    o_jj* doll = global.g_hero == 7 ? eng::find<o_jj>(self.wawa) : nullptr;
    if (doll && doll->wawa_pp == 0) {
        // The doll copies the hero's aiming error: its shot scatters by the hero's miss.
        if (const enemy* e = eng::first<enemy>()) {
            const double to_foe = fx::point_direction(self.x, self.y + self.digy, e->x, e->y + e->digy);
            // Only the size of the error is kept, not its side; without an enemy the doll keeps
            // its last value.
            doll->wawa_dir = std::fabs(fx::angle_difference(self.shotangle, to_foe));
        }
        // A doll that holds no valid gun fires gun 1.
        const double gun = is_gun(doll->gunid) ? doll->gunid : 1;
        // A limited gun shares the hero's rounds and keeps the last two for the hero.
        if (s_is_useqq(gun) == 0) {
            s_o_jj_fire(*doll, gun);
        } else if (get_v2s(v2s_ammo) > 2) {
            // With 3 rounds left the doll still fires, and with 2 it stays silent. The cost is
            // worked out for the doll's gun but taken from the hero's ammunition.
            s_o_jj_fire(*doll, gun);
            s_reduce_num(self, gun);
        }
        // The doll's shot may have used the last round, so the hero's gun is checked and dropped
        // if empty.
        s_drop_qq(self, 1);
    }
    // The pet and puppet flags are raised for all heroes, with or without a doll.
    if (o_jj* pet = eng::find<o_jj>(self.spelf_obj)) pet->together_atk = 1;
    self.puppet_atk = 1;
}

}  // namespace game
