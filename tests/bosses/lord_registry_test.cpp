// Every lord of the registry through every rule that asks its record: a lord added without a
// row of its own (a name, a score, a badge, a map, a page) fails here, not quietly in a run.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "achievements/badge_ids.h"
#include "achievements/badge_names.h"
#include "bosses/e_model.h"
#include "bosses/lord.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/str_catalogue.h"
#include "enemies/score.h"
#include "engine/world/world.h"
#include "equipment/items.h"
#include "hub/dic_scene_rules.h"
#include "objects/enemy.h"
#include "player/hero_records.h"
#include "tests/bosses/lord_fixture.h"

namespace game::testing {
namespace {

constexpr double kTutorialLord = 70;   // no page, no score, no death of its own: it only teaches
constexpr double kLastLord = 71;       // its defeat ends the run, so it drops nothing

class LordRegistry : public LordTest {
protected:
    // The lords a map can hold, over every map and every treasure that changes its lord.
    std::set<double> lords_the_maps_hold() {
        std::set<double> held;
        start_duel(0);
        const std::vector<std::vector<double>> treasures = {{}, {49}, {50}, {73, 50}};
        for (const std::vector<double>& set : treasures) {
            for (double id : set) s_get_item(id);
            for (double map = 0; map <= 10; ++map) {
                global.GAME_MAP = map;
                held.insert(get_big_boss_id());
            }
            for (double id : set) s_lose_item(id);
        }
        global.GAME_MAP = 0;
        global.g_guide = 17;   // the tutorial's lesson with its own lord
        held.insert(get_big_boss_id());
        global.g_guide = 0;
        return held;
    }
    // The world's sprites drawn in the last frame (the HUD's left out).
    int world_sprites() {
        int n = 0;
        for (const eng::DrawCall& c : g().drawn())
            if (c.kind == eng::DrawKind::sprite && !c.gui) ++n;
        return n;
    }
};

TEST_F(LordRegistry, EveryLordAnswersEveryRuleThatAsksItsRecord) {
    start_duel(0);
    const std::set<double> held = lords_the_maps_hold();
    std::map<double, std::pair<double, double>> pages;   // lord: map and form of its page
    for (double map = 0; map <= 10; ++map)
        for (double form = 0; form <= 2; ++form)
            if (const double lord = dic_scene_lord(map, form); lord > 0) pages.emplace(lord, std::pair{map, form});
    // The elements the marks of the last maps' lords give (1-4); every other lord gives none.
    const std::map<double, double> elements = {{66, 1}, {67, 2}, {68, 3}, {88, 3}, {69, 4}};
    std::map<double, std::set<double>> badges;   // badge: its lords

    ASSERT_GE(lords().size(), 17u);
    for (const LordEntry& l : lords()) {
        const double id = l.id;
        SCOPED_TRACE("lord " + std::to_string(l.id));
        const LordScript& script = l.script();

        // Its name and its skills' names, as the panel, the pause and the badge card read them.
        EXPECT_FALSE(s_get_str(5, id).empty());
        EXPECT_FALSE(s_get_str(6, id).empty());
        EXPECT_NE(s_get_str(6, id), s_get_str(5, id));

        // Its score base, above the plain opponents' 100 in the map modes and the arcade.
        start_duel(0);
        set_v2s(9, 1);
        for (double mode : {0.0, 3.0}) {
            global.g_mode = mode;
            if (id == kTutorialLord) {
                EXPECT_EQ(get_boss_score(id), 100) << "mode " << mode;
            } else {
                EXPECT_GT(get_boss_score(id), 100) << "mode " << mode;
            }
        }
        global.g_mode = 0;

        // Its boss badge (51-80), which names it; what it drops and the proof of a perfect fight.
        const double badge = ac_e2id(id);
        EXPECT_GE(badge, 51);
        EXPECT_LE(badge, 80);
        EXPECT_FALSE(ac_name(badge).empty());
        badges[badge].insert(id);
        const double proof = get_brave(id);
        EXPECT_GE(proof, 67);
        EXPECT_LE(proof, 71);
        if (id != kTutorialLord && id != kLastLord) {
            EXPECT_NE(get_boss_item(id), 1);
        }

        // The element its mark gives.
        const auto element = elements.find(id);
        EXPECT_EQ(lord_element(id), element == elements.end() ? 0 : element->second);

        // A map holds it.
        EXPECT_TRUE(held.count(id));

        // Its page in the encyclopedia, whose model is this lord and draws.
        const auto page = pages.find(id);
        if (id == kTutorialLord) {
            EXPECT_EQ(page, pages.end());
        } else if (page == pages.end()) {
            ADD_FAILURE() << "no page";
        } else {
            start_duel(0);
            g().world().destroy_all<enemy>();
            e_model* m = e_model_show(page->second.first, id);
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->look().big_boss, id);
            g().step(2);
            EXPECT_GT(world_sprites(), 0);
            eng::instance_destroy(*m);
        }

        // Its entrance, its figure and its death, played on a duel's stage.
        ASSERT_NE(script.scenes, nullptr);
        ASSERT_NE(script.figure, nullptr);
        EXPECT_NE(script.scenes->entrance, nullptr);
        // The tutorial lord falls as a soldier does; every other lord has a death of its own.
        EXPECT_EQ(script.scenes->dying != nullptr, id != kTutorialLord);
        enemy* e = stage_lord(id, {.d = 1});
        ASSERT_NE(e, nullptr);
        const double lord = e->id();
        EXPECT_NE(e->pp, 1);   // it comes in first
        ASSERT_TRUE(g().step_until([&] { return e->pp == 1; }, 3000));
        // Its figure: what the stage draws with it and without it, everything else held still.
        hold_slots(*e);
        quiet();
        g().step();
        const int with = world_sprites();
        e->visible = false;
        g().step();
        EXPECT_GT(with, world_sprites());
        e->visible = true;
        e->big_boss_life = 0;
        e->hp = 0;
        EXPECT_TRUE(g().step_until([&] { return !eng::find<enemy>(lord) || eng::find<enemy>(lord)->die != 0; }, 600));
    }
    // The two flame spirits share badge 61; every other badge is one lord's and names it back.
    for (const auto& [badge, ids] : badges) {
        if (badge == 61) {
            EXPECT_EQ(ids, (std::set<double>{59, 60}));
            continue;
        }
        EXPECT_EQ(ids.size(), 1u) << "badge " << badge;
        EXPECT_EQ(ac_e2id(badge, 1), *ids.begin()) << "badge " << badge;
    }
}

}  // namespace
}  // namespace game::testing
