// The run snapshot through the running game: what it holds, a revive rolling the fight back
// to the opponent's arrival, a continue after the app was closed, and damaged or missing
// files.
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "bosses/floors.h"
#include "core/message_box.h"
#include "core/snapshot.h"
#include "effects/bg.h"
#include "effects/scenery.h"
#include "enemies/enemy.h"
#include "engine/gfx/draw.h"
#include "engine/io/ini.h"
#include "engine/io/listcode.h"
#include "engine/io/textfile.h"
#include "guns/o_bu.h"
#include "guns/o_gold.h"
#include "guns/ob_bu2.h"
#include "run/end_of_run.h"
#include "skills/o_jj.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

double save(const char* key, double fallback = 0) { return SC_INI_R(kSaveSection, key, fallback); }

class SnapshotTest : public RunTest {
protected:
    std::string file() const { return save_path(kSnapshotFile); }
    // A duel whose first opponent has settled and written the snapshot.
    void settled_duel() {
        start_duel(0);
        ASSERT_TRUE(g().step_until([&] { return eng::file_exists(file()); }, 600));
        g().step();
    }
    eng::IniStore snapshot() const {
        eng::IniStore ini;
        ini.open_text(eng::read_text_file(file()).value_or(""));
        return ini;
    }
    eng::GArray run_list() const { return eng::list_decode(snapshot().read_string("global", "1", "")).value_or(eng::GArray{}); }
    // The death takes part of the picked stars at once; `picked` is what is left.
    void die(double picked = 0) {
        run()->alarms[9] = 1;
        ASSERT_TRUE(g().step_until([&] { return hero()->die >= 1; }, 60));
        set_v2s(10, picked);
        ASSERT_TRUE(g().step_until([&] { return run()->pp == 9 && get_player_die() == 1; }, 900));
    }
    ui_info* last_box() {
        ui_info* last = nullptr;
        eng::with<ui_info>([&](ui_info& b) { last = &b; });
        return last;
    }
};

TEST_F(SnapshotTest, EachSettledOpponentWritesTheWholeDuelSealed) {
    settled_duel();
    const std::string text = eng::read_text_file(file()).value_or("");
    EXPECT_TRUE(seal_ok(text));
    eng::IniStore ini = snapshot();
    for (const char* section : {"system0", "sys_ban0", "player0", "enemy0"}) {
        const auto names = eng::list_decode(ini.read_string(section, "1", ""));
        const auto values = eng::list_decode(ini.read_string(section, "2", ""));
        const auto props = eng::list_decode(ini.read_string(section, "3", ""));
        ASSERT_TRUE(names && values && props) << section;
        EXPECT_GT(names->size(), 5u) << section;
        EXPECT_EQ(names->size(), values->size()) << section;
        EXPECT_EQ(props->size(), 14u) << section;
    }
    // Field by field as the hero holds them, and its place among the properties.
    save_now();
    ini = snapshot();
    const auto names = *eng::list_decode(ini.read_string("player0", "1", ""));
    const auto values = *eng::list_decode(ini.read_string("player0", "2", ""));
    const auto props = *eng::list_decode(ini.read_string("player0", "3", ""));
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (names.get(k).text() == "location_x") {
            EXPECT_EQ(values.get(k), hero()->get_field("location_x"));
        }
    }
    EXPECT_EQ(props.num(0), hero()->x);
    const eng::GArray g = run_list();
    ASSERT_EQ(g.size(), 22u);
    EXPECT_EQ(g.num(4), get_v2s(1));
    EXPECT_EQ(g.num(7), get_v2s(2));
    EXPECT_EQ(g.num(12), get_v2s(5));
    EXPECT_TRUE(g.get(5).is_array());   // the floor shop's goods
    EXPECT_EQ(g.num(18), global.g_hero);
}

TEST_F(SnapshotTest, OnlyTheKingOrbOfThePlainOrbsIsKeptUnlessAskedForAll) {
    start_duel(0);
    auto orb = [](double type, double king) {
        o_jj* o = eng::instance_create<o_jj>(100, 100);
        o->type = type;
        o->king_flag = king;
        return o;
    };
    orb(0, 0);
    orb(1, 1);
    orb(4, 0);
    orb(1, 0);
    save_now();
    eng::IniStore ini = snapshot();
    EXPECT_TRUE(snapshot_section_present(ini, "o_jj0"));
    EXPECT_TRUE(snapshot_section_present(ini, "o_jj1"));
    EXPECT_FALSE(snapshot_section_present(ini, "o_jj2"));
    setting("save_sp", 1);
    save_now();
    EXPECT_TRUE(snapshot_section_present(snapshot(), "o_jj3"));
    // After a load only the kept ones are back, with their fields.
    setting("save_sp", 0);
    save_now();
    load_now();
    std::multiset<double> types;
    eng::with<o_jj>([&](o_jj& o) { types.insert(o.type); });
    EXPECT_EQ(types, (std::multiset<double>{1, 4}));
}

TEST_F(SnapshotTest, ARevivePutsTheFightBackAsTheOpponentArrived) {
    settled_duel();
    const double hp = get_v2s(2), atk = get_v2s(3), gold = get_v2s(5), score = get_v2s(6);
    const double floor = get_v2s(1);
    // The fight goes on: values change and the air fills with bullets and coins.
    set_v2s(3, atk + 9);
    set_v2s(5, gold + 77);
    set_v2s(6, score + 500);
    eng::instance_create<o_bu>(300, 600);
    eng::instance_create<ob_bu2>(400, 700);
    eng::instance_create<o_gold>(300, 900);
    SC_INI_W(kSaveSection, "d_star", 500);
    die(30);
    EXPECT_EQ(run()->starget, 30);
    EXPECT_EQ(save("d_star"), 530);

    g().tap(run()->btn_x.num(23), run()->btn_y.num(23));
    ui_info* box = last_box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->type, 1);
    EXPECT_EQ(box->text, "<拥有星星:500(+30)>\n是否消耗[20]星星\n激活时间之心让时间倒流\n再次挑战当前敌人");
    answer(box, 0);

    EXPECT_EQ(get_v2s(2), hp);
    EXPECT_EQ(get_v2s(3), atk);
    EXPECT_EQ(get_v2s(5), gold);
    EXPECT_EQ(get_v2s(6), score);
    EXPECT_EQ(get_v2s(1), floor);
    EXPECT_FALSE(g().exists<o_bu>());
    EXPECT_FALSE(g().exists<ob_bu2>());
    EXPECT_FALSE(g().exists<o_gold>());
    EXPECT_EQ(run()->starget, -1);
    EXPECT_EQ(run()->pp, 0);
    EXPECT_EQ(hero()->die, 0);
    // The price and the award taken back; the wallet's copy follows the save.
    EXPECT_EQ(save("d_star"), 480);
    EXPECT_EQ(get_v2s(51), 480);
    EXPECT_EQ(save("d_continue"), 99);
    EXPECT_EQ(save("SL"), 1);
    EXPECT_EQ(save("boss_reborn"), 1);
    EXPECT_EQ(global.USE_REBORN, 1);
    // The next settlement pays afresh, once.
    die(10);
    EXPECT_EQ(run()->starget, 10);
    EXPECT_EQ(save("d_star"), 490);
}

TEST_F(SnapshotTest, ARevivePaysNothingWithoutEnoughStars) {
    settled_duel();
    SC_INI_W(kSaveSection, "d_star", 5);
    die();
    const double loads = save("boss_reborn");
    g().tap(run()->btn_x.num(23), run()->btn_y.num(23));
    answer(last_box(), 0);
    EXPECT_EQ(last_box()->text, "星星不足");
    EXPECT_EQ(save("d_star"), 5);
    EXPECT_EQ(run()->pp, 9);
    EXPECT_EQ(save("boss_reborn"), loads);
}

TEST_F(SnapshotTest, WithoutASnapshotARevivePaysNothing) {
    settled_duel();
    SC_INI_W(kSaveSection, "d_star", 500);
    die();
    std::filesystem::remove(file());
    const double stars = save("d_star");
    g().tap(run()->btn_x.num(23), run()->btn_y.num(23));
    answer(last_box(), 0);
    EXPECT_EQ(save("d_star"), stars);
    EXPECT_EQ(run()->pp, 9);
    ASSERT_NE(g().prompt(), nullptr);
    EXPECT_EQ(g().prompt()->caption, save_error_text());
}

TEST_F(SnapshotTest, EachLoadDuringALordFightCountsARetry) {
    settled_duel();
    for (int k = 0; k < 3; ++k) load_now();
    EXPECT_EQ(save("boss_reborn"), 3);
}

TEST_F(SnapshotTest, AnOrdinaryFloorSnapshotLoadedInTheArenaRemovesIt) {
    settled_duel();
    eng::instance_create<sys_boss>(0, 200);
    bg* arena = eng::instance_create<bg>(0, 300);
    arena->is_boss_bg = 1;
    const double arena_id = arena->id();
    load_now();
    EXPECT_FALSE(g().exists<sys_boss>());
    EXPECT_EQ(eng::find(arena_id), nullptr);
}

TEST_F(SnapshotTest, ATamperedSnapshotIsReportedAndStillRead) {
    settled_duel();
    std::string text = eng::read_text_file(file()).value_or("");
    eng::IniStore ini;
    ini.open_text(text);
    eng::GArray g = run_list();
    g.set(12, 123456);   // coins
    ini.write_string("global", "1", eng::list_encode(g));
    // Rewritten without a new trailer: the old one no longer fits.
    ASSERT_TRUE(eng::write_text_file(file(), ini.text() + text.substr(text.size() - kTrailerLength)));
    diag_.clear();
    load_now();
    std::string ee;
    for (int k = 0; k < 17; ++k) ee += "Ee";
    EXPECT_NE(std::find(diag_.begin(), diag_.end(), ee), diag_.end());
    EXPECT_EQ(get_v2s(5), 123456);
}

TEST_F(SnapshotTest, WithoutTheRunValuesOnlyTheValueStoreAndTheOpponentComeBack) {
    settled_duel();
    set_v2s(5, 999);
    run()->gn = 77;
    const double hero_x = hero()->location_x;
    save_now();
    eng::IniStore ini = snapshot();
    ini.section_delete("global");
    ASSERT_TRUE(write_sealed(file(), ini.text()));
    set_v2s(5, 1);
    run()->gn = 3;
    hero()->location_x = hero_x + 50;
    load_now();
    EXPECT_EQ(get_v2s(5), 999);            // the store holder is restored
    EXPECT_EQ(run()->gn, 3);               // the controller is not
    EXPECT_EQ(hero()->location_x, hero_x + 50);
}

TEST_F(SnapshotTest, ABrokenSnapshotRestoresWhatItCanAndNeverCrashes) {
    settled_duel();
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"not a list", "[sys_ban0]\n1=\"[v2s_d_gold\"\n2=\"nonsense\"\n"},
        {"fewer values than names", "[sys_ban0]\n1=\"[\\\"v2s_d_gold\\\",\\\"v2s_v\\\"]\"\n2=\"[]\"\n"},
        {"a text for an array", "[sys_ban0]\n1=\"[\\\"v2s_v\\\"]\"\n2=\"[\\\"x\\\"]\"\n3=\"[1]\"\n"},
        {"a short run-value list", "[global]\n1=\"[1,2,3]\"\n"},
        {"no INI at all", "\x01\x02 garbage without sections"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(write_sealed(file(), c.text)) << c.what;
        load_now();
        EXPECT_NE(run(), nullptr) << c.what;
        EXPECT_NE(hero(), nullptr) << c.what;
        g().step(2);
    }
}

TEST_F(SnapshotTest, SpritesMadeInTheRunAreDroppedNotFreedByAnOldNumber) {
    settled_duel();
    const int photo = eng::sprite_create_from_screen(0, 0, 8, 8, 0, 0);
    ASSERT_GE(photo, 0);
    run()->end_pic = photo;
    save_now();
    // The photo is gone and its number belongs to another sprite by the time of the load.
    run()->end_pic = -1;
    eng::sprite_delete(photo);
    const int other = eng::sprite_create_from_screen(0, 0, 8, 8, 0, 0);
    load_now();
    EXPECT_EQ(run()->end_pic, -1);
    EXPECT_TRUE(eng::sprite_exists(other));
    eng::sprite_delete(other);
}

// ---- continue after the app was closed -------------------------------------------------------

class ContinueTest : public SnapshotTest {
protected:
    // The app closes and starts again on the same save area: a new world with the
    // process-wide objects only.
    void restart_app() {
        g_.reset();
        reset_globals();
        g_ = std::make_unique<GameHarness>(seed(9));
        sys_all_ensure();
        if (!eng::exists<sys_ban>()) eng::instance_create<sys_ban>(0, 0);
        link_ = eng::instance_create<net>(0, 0);
        eng::instance_create<sys_guide>(0, 0);
    }
    // Fields the load sets afresh on purpose, and those an instance keeps of its own world.
    static bool fixed_up(std::string_view section, const std::string& name) {
        static const std::set<std::string> hero{"move_type", "movex", "movey", "movex2", "movey2", "movex3",
                                                "movey3", "moves", "moves2", "moves3", "moveshow", "aksx",
                                                "aksy", "akss", "aksx2", "aksy2", "akss2", "ako_19_count",
                                                "safes", "safefs", "atks", "rune"};
        static const std::set<std::string> controller{"m_game_score", "quest_state", "quest_combo", "gun_lv",
                                                      "out_lv", "out1", "out2", "gun1", "gun2", "change_gun",
                                                      "end_pic"};
        static const std::set<std::string> opponent{"load_flag", "succubus_c"};
        if (section == "player0") return hero.count(name) > 0;
        if (section == "system0") return controller.count(name) > 0;
        if (section == "enemy0") return opponent.count(name) > 0;
        return false;
    }
    void expect_restored(const eng::IniStore& ini, const char* section, const eng::Instance& inst) {
        const eng::GArray names = *eng::list_decode(ini.read_string(section, "1", ""));
        const eng::GArray values = *eng::list_decode(ini.read_string(section, "2", ""));
        int checked = 0;
        for (std::size_t k = 0; k < names.size(); ++k) {
            const std::string name = names.get(k).text();
            if (fixed_up(section, name)) continue;
            EXPECT_EQ(inst.get_field(name), values.get(k)) << section << "." << name;
            ++checked;
        }
        EXPECT_GT(checked, 10) << section;
    }
};

TEST_F(ContinueTest, AContinueRebuildsTheDuelAndTheRunValues) {
    settled_duel();
    set_v2s(5, 4321);
    set_v2s(6, 8765);
    global.g_turn = 17;
    save_now();
    const eng::IniStore before = snapshot();
    const eng::GArray values = run_list();
    restart_app();
    ASSERT_FALSE(g().exists<system>());

    continue_game();
    ASSERT_NE(run(), nullptr);
    ASSERT_NE(hero(), nullptr);
    ASSERT_NE(g().first<enemy>(), nullptr);
    expect_restored(before, "system0", *run());
    expect_restored(before, "player0", *hero());
    expect_restored(before, "enemy0", *g().first<enemy>());
    expect_restored(before, "sys_ban0", *g().first<sys_ban>());
    EXPECT_EQ(get_v2s(5), 4321);
    EXPECT_EQ(get_v2s(6), 8765);
    EXPECT_EQ(run()->m_game_score, 8765);
    EXPECT_EQ(global.g_turn, 17);
    EXPECT_EQ(global.g_mode, values.num(6));
    EXPECT_EQ(global.GAME_MAP, values.num(20));
    EXPECT_EQ(global.gy, values.num(2));
    EXPECT_EQ(g().first<enemy>()->load_flag, 1);
    // A continue is no new run: nothing of the start is granted again.
    g().step(5);
    EXPECT_EQ(get_v2s(5), 4321);
    EXPECT_EQ(g().count<player>(), 1);
    EXPECT_EQ(g().count<system>(), 1);
}

TEST_F(ContinueTest, TheNewestStairsAreBuiltAgainFromTheStairCount) {
    struct Case {
        double vti;
        int stairs;
    } cases[] = {{1, 1}, {2, 2}, {3, 3}, {6, 4}};
    settled_duel();
    for (const Case& c : cases) {
        run()->VTI = c.vti;
        save_now();
        continue_game();
        std::vector<const bg*> built;
        eng::with<bg>([&](bg& b) { built.push_back(&b); });
        ASSERT_EQ(static_cast<int>(built.size()), c.stairs) << c.vti;
        // The newest at the hero's floor line, each lower one a stair height further down.
        double y = 1000;
        for (int k = 0; k < c.stairs; ++k) {
            const double index = c.vti - 1 - k;
            if (k > 0) y += get_gfl(index) * 20;
            const bg* found = nullptr;
            for (const bg* b : built)
                if (b->index == index) found = b;
            ASSERT_NE(found, nullptr) << c.vti << " " << index;
            EXPECT_DOUBLE_EQ(found->y, y) << c.vti << " " << index;
        }
        EXPECT_EQ(run()->change_gun, 1);
    }
}

TEST_F(ContinueTest, WithoutASnapshotTheContinueShowsTheDamageAndGoesHome) {
    settled_duel();
    std::filesystem::remove(file());
    SC_INI_W(kSaveSection, "d_continue", 5);
    restart_app();
    continue_game();
    ASSERT_NE(g().prompt(), nullptr);
    EXPECT_EQ(g().prompt()->caption, save_error_text());
    EXPECT_EQ(save("d_continue"), 0);
    g().step();
    EXPECT_EQ(g().world().room(), kHubRoom);
    EXPECT_FALSE(g().exists<system>());
}

}  // namespace
}  // namespace game::testing
