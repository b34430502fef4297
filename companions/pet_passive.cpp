// The passive each hero's pet carries into a run, asked for by the game at fixed moments, and
// the pet's speech bubble.
#include <algorithm>
#include <cmath>
#include <string>

#include "achievements/badges.h"
#include "companions/pet.h"
#include "core/global.h"
#include "core/lord_facts.h"
#include "core/run_values.h"
#include "effects/ef_num.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "equipment/items.h"
#include "equipment/outfits.h"
#include "guide/obj_dialog.h"
#include "objects/o_jj.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/abilities.h"
#include "player/energy.h"
#include "player/hp.h"

namespace game {

namespace {

// Prefers the pet the hero points at, provided its type is 8, and otherwise takes the first o_jj
// of type 8. Callers must handle nullptr, which also covers a run without a hero.
o_jj* run_pet() {
    player* hero = eng::first<player>();
    if (!hero) return nullptr;
    if (o_jj* pet = eng::find<o_jj>(hero->spelf_obj); pet && pet->type == 8) return pet;
    o_jj* found = nullptr;
    eng::with<o_jj>([&](o_jj& j) {
        // The loop visits the remaining objects too, so the test on `found` is what keeps the
        // first match.
        if (!found && j.type == 8) found = &j;
    });
    return found;
}

// The greedy heart's share on top of the wheel's gifts: 0 without treasure 77.
double greed(const system& s) { return s_item_num(77) > 0 ? 1 + 0.25 * s.RBLVMAX : 0; }

// One treasure of `rank` granted as a shop's gift would be; the draw knows ranks 0-5 only.
void grant_treasure(double rank) { s_choose_outre(s_choose_item(std::clamp(rank, 0.0, 5.0))); }

}  // namespace

// The caller names a pet kind, and only a living, enabled pet of that kind answers. Some cases
// return a number for the caller to apply; others change the run themselves and return 0, so each
// such call grants again.
double pet_skill(double k, std::optional<double> a) {
    system* s = eng::first<system>();
    if (!s || s->pet_off == 1 || s->elf_live == 0 || s->spelf_type != k) return 0;
    player* hero = eng::first<player>();
    switch (static_cast<int>(k)) {
        case 0: return hero && hero->supertime > 0 ? 0.4 : 0;
        case 1: return 2 * get_v2s(v2s_combo) * run_difficulty();
        case 2: {
            const double v = 4 * run_difficulty();
            // With difficulty 1 and treasure 77 at RBLVMAX 2, greed is 1.5 and the total is 4 + 6
            // = 10. Only the bonus is rounded down.
            if (hero) q_pcure(hero, v + std::floor(v * greed(*s)));
            return 0;
        }
        case 3: {
            const double v = 8 * run_difficulty();
            if (hero) add_ef_atk(*hero, v + std::floor(v * greed(*s)));
            return 0;
        }
        case 4: return 0.1 * s->elf_jh_item;
        case 5:
            if (o_jj* pet = run_pet()) {
                pet->skill_auto_bnum += 1;
                pet->skill_auto_sp += 1;
            }
            return 0;
        case 6:
            if (hero) q_addps(*hero, eng::irand(50));
            return 0;
        case 7: return player_is_mix() == 1 ? 50 : 0;
        case 8: return eng::random(0.005 * get_v2s(v2s_floor));
        case 9: {
            // A missing side counts as 0. The twin pet answers just for the side it is on, so
            // asking for the other gives 0.
            const double side = a.value_or(0);
            if (side != s->elf_gemini) return 0;
            return s->elf_gemini == 0 ? s->outre_num : 0.05 * s->gunre_num;
        }
        case 10: {
            s->kill_bigboss += 1;
            if (s_item_num(61) > 0) {
                // The gain is the running kill count, so it speeds up: 1, 2, then 3 make 6 after
                // three kills from zero.
                set_v2s(v2s_empty_star, get_v2s(v2s_empty_star) + s->kill_bigboss);
                if (hero) c_ef_num(hero->x - 80, hero->y + hero->digy - 80, get_v2s(v2s_empty_star), num_empty_banner);
            }
            if (global.g_hero == 10) {
                set_v2s(v2s_star_glow, get_v2s(v2s_star_glow) + 2 * s->kill_bigboss);
                if (hero) c_ef_num(hero->x + 80, hero->y + hero->digy - 80, get_v2s(v2s_star_glow), num_glow_banner);
                // From zero, gains of 2, 4, 6 and 8 reach 20 on the fourth kill, the first total
                // to pass this test.
                if (hero && get_v2s(v2s_star_glow) > 19) ac_player(*hero, 0, 147, 2, -99);
            }
            return 0;
        }
        case 11: {
            s->kill_bigboss += 1;
            // The third kill grants three treasures, each with its own rank roll; grant_treasure
            // caps ranks above 5.
            for (int n = 0; n < static_cast<int>(s->kill_bigboss); ++n) grant_treasure(eng::irand(s->kill_bigboss));
            return 0;
        }
        case 12: {
            const double tier = std::clamp(get_boss_level(get_big_boss_id()), 0.0, 5.0);
            // Floor 60 with level_gn 10 gives 50. Deeper floors lower it, and with it the odds of
            // each rank step below.
            const double c = 100 - get_v2s(v2s_floor) + s->level_gn;
            // Tier 2 grants five treasures. Each starts at rank 0 and climbs until a roll fails or
            // it reaches 4.
            for (int n = 0; n < static_cast<int>(1 + 2 * tier); ++n) {
                double rank = 0;
                while (rank < 4 && c > eng::irand(99)) rank += 1;
                grant_treasure(rank);
            }
            return 0;
        }
        default: return 0;
    }
}

// Gives up at the first thing lacking: hero, pet or bubble. The bubble's place is set from the pet
// here, and the pet keeps its id in logid.
obj_dialog* superelf_talk(const std::string& text) {
    if (!eng::first<player>()) return nullptr;
    o_jj* pet = run_pet();
    if (!pet) return nullptr;
    obj_dialog* b = c_dialog(pet->id(), 0, -50, text);
    if (!b) return nullptr;
    b->x = pet->x;
    b->y = pet->y;
    b->depth = pet->depth - 1;
    b->real_location = 2;   // a world point, kept inside the view
    b->text_len = 300;
    b->type = -1;           // types without voice blips
    b->emoj_y = pet->digy - 60;
    pet->logid = b->id();
    return b;
}

}  // namespace game
