// Hero 10's elves in a real duel: the starting lineup comes on stage with the first opponent,
// elves that used themselves up come back with the next, and a picture of an elf and the pet
// beside the hero is kept for a look.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "achievements/badges.h"
#include "achievements/ui_acinfo.h"
#include "companions/elves.h"
#include "companions/ui_elf.h"
#include "core/digit_string.h"
#include "core/save_store.h"
#include "core/str_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "engine/util/clock.h"
#include "equipment/items.h"
#include "objects/o_jj.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

class ElvesInDuel : public RunTest {
protected:
    int on_stage(double kind) {
        int n = 0;
        eng::with<o_jj>([&](o_jj& j) { n += j.type == 7 && j.elf_type == kind && j.ptime > 0 ? 1 : 0; });
        return n;
    }
};

TEST_F(ElvesInDuel, HeroTensLineupArrivesWithTheFirstOpponentAndComesBackWhenUsedUp) {
    SC_INI_W("game_db", "g_hero", 10);   // the hero the theatre last chose
    // The lineup drawn this minute, as a run restarted within it keeps it.
    SC_INI_W("game_db", "cet", eng::local_now().minute);
    SC_INI_STR_W("game_db", "celf", "21300");
    start_duel(0);
    EXPECT_EQ(run()->elf.substr(0, 5), "21300");
    set_v2s(2, 100000);
    const std::string lineup = run()->elf.substr(0, 5);
    int total = 0;
    for (int kind = 1; kind <= 5; ++kind) {
        const int n = lineup[static_cast<std::size_t>(kind - 1)] - '0';
        total += n;
        EXPECT_EQ(on_stage(kind), n) << "kind " << kind;
    }
    ASSERT_GT(total, 0) << "hero 10 starts with small elves";
    // Every elf uses itself up and fades.
    eng::with<o_jj>([](o_jj& j) {
        if (j.type == 7) j.ptime = 0;
    });
    ASSERT_TRUE(g().step_until([&] {
        int n = 0;
        eng::with<o_jj>([&](o_jj& j) { n += j.type == 7 ? 1 : 0; });
        return n == 0;
    }, 300));
    ASSERT_TRUE(next_opponent());
    g().step(2);
    for (int kind = 1; kind <= 5; ++kind)
        EXPECT_EQ(on_stage(kind), get_str_i(run()->elf, kind)) << "back with the next opponent: " << kind;
    // A merged elf bought between two opponents joins them at the next.
    run()->elf = set_str_i(run()->elf, 1, 33);
    ASSERT_TRUE(next_opponent());
    g().step(2);
    EXPECT_EQ(on_stage(33), 1);
}

TEST_F(ElvesInDuel, AnElfAndThePetFlyBesideTheHero) {
    SC_INI_W("game_db", "g_hero", 10);
    start_duel(0);
    set_v2s(2, 100000);
    run()->elf = set_str_i(run()->elf, 1, 21);
    run()->elf = set_str_i(run()->elf, 1, 44);
    s_get_item(61);
    run()->spelf_type = 10;
    ASSERT_TRUE(next_opponent());
    if (enemy* e = g().first<enemy>()) e->hp = e->hpmax = 1e9;
    g().step(90);
    ASSERT_GE(on_stage(21), 1);
    o_jj* pet = eng::find<o_jj>(hero()->spelf_obj);
    ASSERT_NE(pet, nullptr);
    EXPECT_GT(g().count_calls("spr_pet_10_2"), 0) << "the ram's pet is drawn from its own pieces";
    const eng::Image shot = g().shot_frame();
    EXPECT_TRUE(eng::image_save_png(shot, shot_path("elves_duel.png")));
}

TEST_F(ElvesInDuel, TheRandomSummonShowsItsPetAndFiveSkills) {
    start_duel(0);
    global.G_UI_ISOPEN = 1;
    ui_elf* e = eng::instance_create<ui_elf>(0, 0);
    e->type = 0;
    e->mtype = 4;
    ASSERT_TRUE(g().step_until([&] { return e->ready == 1 && e->image_alpha >= 1; }, 60));
    // The rows reveal one after another; the last name is in after 70 frames.
    ASSERT_TRUE(g().step_until([&] { return e->name_time > 71; }, 100));
    EXPECT_GE(e->type, 0);
    EXPECT_LE(e->type, 12);
    for (std::size_t k = 0; k < 5; ++k) EXPECT_TRUE(g().drew_text(s_get_str(29, e->elfid.num(k)))) << k;
    EXPECT_TRUE(g().drew_text("确认选择"));
    const eng::Image shot = g().shot_frame();
    EXPECT_TRUE(eng::image_save_png(shot, shot_path("pet_summon.png")));
    // The super pet's summon shows its own mascot and the named slots.
    e->pp = 9;
    ASSERT_TRUE(g().step_until([&] { return !g().exists<ui_elf>(); }, 60));
    ui_elf* nova = eng::instance_create<ui_elf>(0, 0);
    nova->type = -9;
    nova->mtype = 4;
    ASSERT_TRUE(g().step_until([&] { return nova->ready == 1 && nova->image_alpha >= 1; }, 60));
    ASSERT_TRUE(g().step_until([&] { return nova->name_time > 71; }, 100));
    EXPECT_EQ(nova->type, -9);
    EXPECT_TRUE(g().drew_text("死了花点星星让你原地复活"));
    EXPECT_GT(g().count_calls("spr_nova_body"), 0);
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("pet_summon_super.png")));
}

// Holding a large black and a large white elf at once earns badge 185, all ten medium function
// elves badge 189, at the pass that summons them; a set one short earns nothing. The award
// toast rises from the hero.
TEST_F(ElvesInDuel, TheCollectionBadgesComeWithTheirElvesAndRiseFromTheHero) {
    struct Step {
        const char* name;
        std::vector<int> bought;   // elves added before the next opponent
        double badge;
        bool earned;
    } steps[] = {
        {"white_alone", {27}, 185, false},
        {"black_joins", {26}, 185, true},
        {"nine_functions", {30, 31, 32, 33, 34, 35, 36, 37, 38}, 189, false},
        {"the_tenth", {39}, 189, true},
    };
    SC_INI_W("game_db", "g_hero", 10);
    start_duel(0);
    set_v2s(2, 100000);
    ASSERT_EQ(get_ac(185), 0);
    ASSERT_EQ(get_ac(189), 0);
    for (const Step& c : steps) {
        SCOPED_TRACE(c.name);
        for (int k : c.bought) run()->elf = set_str_i(run()->elf, 1, k);
        // The elves are summoned, and their set looked at, as the next opponent arrives.
        const double old = g().first<enemy>()->id();
        g().first<enemy>()->hp = 0;
        std::set<double> toasts;   // by instance id
        double ox = 0, oy = 0, lv = 0, hero_x = 0, hero_y = 0;
        ASSERT_TRUE(g().step_until([&] {
            eng::with<ui_acinfo>([&](ui_acinfo& t) {
                if (t.acid != c.badge || t.type != 1 || !toasts.insert(t.id()).second) return;
                ox = t.ox;
                oy = t.oy;
                lv = t.aclv;
                hero_x = hero()->x;
                hero_y = hero()->y;
            });
            const enemy* n = g().first<enemy>();
            return n && n->id() != old && n->pp == 1 && global.g_save_pause == 0;
        }, 1500));
        if (!c.earned) {
            EXPECT_TRUE(toasts.empty());
            EXPECT_EQ(get_ac(c.badge), 0);
            continue;
        }
        EXPECT_EQ(get_ac(c.badge), 5);
        ASSERT_EQ(toasts.size(), 1u) << "granted once, though every pass finds the set again";
        EXPECT_EQ(lv, 5);
        EXPECT_NEAR(ox, hero_x, 30);
        EXPECT_NEAR(oy, hero_y, 30);
    }
}

}  // namespace
}  // namespace game::testing
