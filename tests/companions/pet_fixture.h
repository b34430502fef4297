#pragma once
// A normal run of hero 10 wearing its own treasure 61, so the constellation pet lives, with
// helpers to enchant the run's pet slot by slot and to hit the hero with an enemy bullet.
#include <array>
#include <initializer_list>
#include <utility>

#include "companions/pet.h"
#include "companions/pet_run.h"
#include "core/save_store.h"
#include "objects/ef_circle.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"
#include "tests/run/run_fixture.h"

namespace game::testing {

using Slots = std::initializer_list<std::pair<double, double>>;   // skill, level

class PetInRun : public RunTest {
public:
    // A normal run of hero 10 wearing its own treasure, its pet enchanted with `skills` at
    // `level` in the save before the run starts.
    void start(int level = 1, std::array<int, 5> skills = {0, 0, 0, 0, 0}) {
        SC_INI_W("game_db", "canbe_use10", 1);
        SC_INI_W("game_db", "g_hero", 10);   // the hero a run takes from the save
        set_spelf(10, 0, level, skills);
        global.g_hero = 10;
        start_duel(0);
        global.g_hero = 10;
        ASSERT_TRUE(g().step_until([&] { return hero()->pp == 1; }, 300)) << "the hero takes its stair";
        ASSERT_EQ(run()->elf_live, 1) << "treasure 61 brings the pet";
        ASSERT_EQ(global.g_hero, 10);
    }
    // Re-enchants the run's pet slot by slot, as the enchantment screen does in a run.
    void slots(Slots list) {
        std::size_t k = 0;
        for (auto [id, lv] : list) {
            run()->spelf_id.set(k, id);
            run()->spelf_lv.set(k, lv);
            run()->spelf_off.set(k, 0);
            ++k;
        }
        for (; k < 5; ++k) run()->spelf_id.set(k, 0), run()->spelf_lv.set(k, 0), run()->spelf_off.set(k, 0);
        spelf_reset();
    }
    enemy& foe() { return *g().first<enemy>(); }
    o_jj* pet() { return eng::find<o_jj>(hero()->spelf_obj); }
    // The opponent holds its fire and can not fall; the hero stands open to a hit.
    void quiet() {
        foe().set_field("guntimesp", 0);
        foe().guntime = -1e9;
        foe().hp = foe().hpmax = 1e12;
        eng::with<ob_bu2>([](ob_bu2& b) { eng::instance_destroy(b); });
        eng::with<ef_circle>([](ef_circle& c) {
            if (c.type == 3) eng::instance_destroy(c);
        });
        hero()->wudi = hero()->getimmune = hero()->getavoid = 0;
        hero()->supertime = 0;
    }
    // HP an armed enemy bullet of attack `atk` takes from the hero.
    double loss_to(double atk) {
        quiet();
        const double before = get_v2s(2);
        ob_bu2* b = eng::instance_create<ob_bu2>(hero()->x, hero()->y + hero()->digy);
        b->alarms[1] = -1;
        b->pp = 1;
        b->hit_flag = 1;
        b->rsp = 0;
        b->atk = atk;
        g().step();
        return before - get_v2s(2);
    }
    int shields(double charges) {
        int n = 0;
        eng::with<ef_circle>([&](ef_circle& c) { n += c.type == 3 && c.sp_flag == charges ? 1 : 0; });
        return n;
    }
};

}  // namespace game::testing
