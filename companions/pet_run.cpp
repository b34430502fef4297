#include "companions/pet_run.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "companions/pet.h"
#include "core/digit_string.h"
#include "core/save_store.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "equipment/attributes.h"
#include "objects/o_jj.h"
#include "objects/player.h"
#include "objects/system.h"

namespace game {

namespace {

constexpr const char* kSection = "game_db";


}  // namespace

void spelf_ini() {
    if (SC_INI_STR_R(kSection, "spelf", "0") != "0") return;
    for (const char* key : {"spelfc", "spelf", "spelf2", "spelflv", "spelflv2", "spelfad", "spelfad2"})
        SC_INI_STR_W(kSection, key, ini_sv(key));
}

void set_spelf(int hero, int set, int level, const std::array<int, 5>& skills) {
    spelf_ini();
    // A mailed enchantment names the hero and values from outside: a hero without a pet is
    // skipped, and every value is kept to the two digits its field has.
    if (hero < 0 || hero > 12) return;
    const bool a = set == 0;
    const char* id_key = a ? "spelf" : "spelf2";
    const char* lv_key = a ? "spelflv" : "spelflv2";
    const char* ad_key = a ? "spelfad" : "spelfad2";

    std::string lv = sv_text(lv_key);
    for (int i = 0; i < 5; ++i) lv = set_str_i(lv, digits_of(level, 2), hero * 10 + i * 2 + 1);
    SC_INI_STR_W(kSection, lv_key, lv);

    SC_INI_STR_W(kSection, ad_key, set_str_i(sv_text(ad_key), "00", hero * 2 + 1));

    std::string ids = sv_text(id_key);
    for (int i = 0; i < 5; ++i) {
        const int s = skills[static_cast<std::size_t>(i)];
        ids = set_str_i(ids, digits_of(s >= 0 && s <= 99 ? s : 0, 2), hero * 10 + i * 2 + 1);
    }
    SC_INI_STR_W(kSection, id_key, ids);
}

bool pet_alive() {
    const system* s = eng::first<system>();
    return s && s->elf_live != 0;
}

int spelf_run_slot(double skill) {
    const system* s = eng::first<system>();
    if (!s || s->elf_live == 0 || !(skill > 0)) return -1;
    for (std::size_t i = 0; i < 5; ++i)
        if (s->spelf_id.num(i) == skill && s->spelf_lv.num(i) > 0 && s->spelf_off.num(i) != 1)
            return static_cast<int>(i);
    return -1;
}

double spelf_run_level(double skill) {
    const int i = spelf_run_slot(skill);
    if (i < 0) return 0;
    return eng::first<system>()->spelf_lv.num(static_cast<std::size_t>(i));
}

void spelf_reset() {
    player* hero = eng::first<player>();
    if (!hero) return;
    const system* s = eng::first<system>();
    const double kind = s ? s->spelf_type : 0;
    const bool alive = s && s->elf_live != 0;
    hero->show_puppet = kind == 7 && alive ? 1 : 0;

    o_jj* pet = eng::find<o_jj>(hero->spelf_obj);
    if (pet && s) {
        pet->atk_off = s->atk_off;
        pet->spelf_type = s->spelf_type;
        for (std::size_t i = 0; i < 5; ++i) {
            const bool off = s->spelf_off.num(i) == 1;
            const double id = off ? 0 : s->spelf_id.num(i);
            const double lv = off ? 0 : s->spelf_lv.num(i);
            if (lv <= 0) {
                pet->spelf.set(i, 0);
                pet->spelf_v.set(i, 0);
                continue;
            }
            pet->spelf.set(i, id);
            const int k = static_cast<int>(id);
            if (k == 66 || k == 67 || k == 69) {
                pet->spelf_v.set(i, spelf_do(k) / 100);
            } else if (k == 75) {
                pet->spelf_v.set(i, spelf_do(k));
            } else if (k == 68 || k == 70) {
                const std::array<double, 2> v = spelf_do_pair(k);
                pet->spelf_v.set(i, v[0] / 100);
                pet->spelf_spv.set(i, v[1]);
            } else if (k >= 71 && k <= 74) {
                const std::array<double, 2> v = spelf_do_pair(k);
                pet->spelf_v.set(i, v[1]);
                pet->spelf_spv.set(i, v[0]);
            }
            // The event-driven attacks wait for their trigger; a timer left from one of
            // them, or any long timer, restarts soon.
            if (k == 69 || k == 70) pet->spelftime.set(i, 99999);
            else if (pet->spelftime.num(i) > 600) pet->spelftime.set(i, eng::irand(100));
        }
    }
    // Without a living pet no pet skill answers, so a recompute would change nothing the pet
    // gives; it would only wipe gains kept in the attack alone (gun 44's growth per opponent).
    if (alive) s_set_atr(*hero, 1);
}

}  // namespace game
