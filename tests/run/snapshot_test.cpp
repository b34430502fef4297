// The run snapshot through the running game: what it holds, a revive rolling the fight back
// to the opponent's arrival, a continue after the app was closed, and damaged or missing
// files.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "bosses/floors.h"
#include "core/message_box.h"
#include "core/snapshot.h"
#include "effects/bg.h"
#include "effects/scenery.h"
#include "engine/gfx/draw.h"
#include "engine/input/prompt.h"
#include "engine/io/ini.h"
#include "engine/io/listcode.h"
#include "engine/io/textfile.h"
#include "guns/o_gold.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"
#include "objects/system.h"
#include "run/end_of_run.h"
#include "tests/run/run_fixture.h"
#include "tests/support/full_disk.h"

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

TEST_F(SnapshotTest, ASnapshotThatCannotBeWrittenIsToldToThePlayer) {
    settled_duel();
    while (eng::prompt_current()) eng::prompt_submit();
    {
        FullDisk full;
        save_now();
    }
    const eng::Prompt* told = eng::prompt_current();
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->caption, save_write_failed_text());
    eng::prompt_submit();
    EXPECT_EQ(eng::prompt_current(), nullptr);   // one dialog for one failure
    save_now();
    EXPECT_TRUE(seal_ok(eng::read_text_file(file()).value_or("")));
}

// A snapshot that grew since the last one is written on a full disk: the old one stays byte
// for byte, so the run can still be continued from it.
TEST_F(SnapshotTest, ASnapshotThatCannotBeWrittenLeavesTheOldOneWhole) {
    settled_duel();
    const std::optional<std::string> before = eng::read_text_file(file());
    ASSERT_TRUE(before && seal_ok(*before));
    for (std::size_t k = 0; k < 300; ++k) run()->GLOG.set(k, std::string(40, 'x'));
    {
        FullDisk full;
        save_now();
    }
    while (eng::prompt_current()) eng::prompt_submit();
    EXPECT_EQ(eng::read_text_file(file()), before);
}

// A writer of snapshots killed at random moments, 60 times: after each kill a sealed snapshot
// stands, the old one or the new one.
TEST_F(SnapshotTest, AKilledSnapshotWriterAlwaysLeavesASealedSnapshot) {
    settled_duel();
    std::mt19937 gen(20270101);
    std::uniform_int_distribution<int> wait_us(0, 20000);
    for (int round = 0; round < 60; ++round) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (;;) save_now();
        }
        ::usleep(static_cast<useconds_t>(2000 + wait_us(gen)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        const std::optional<std::string> now = eng::read_text_file(file());
        ASSERT_TRUE(now) << "round " << round << ": no snapshot after the kill";
        ASSERT_TRUE(seal_ok(*now)) << "round " << round;
    }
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

// Found by fuzzing the continue: a sprite id far past any int, or not a number at all.
TEST_F(SnapshotTest, DamagedBuiltInPropertiesKeepTheInstancesOwn) {
    constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
    auto* inst = eng::instance_create<p_data>(5, 6);
    inst->sprite_index = 3;
    inst->image_blend = 255;
    eng::GArray props;
    for (double v : {kNan, 7.0, std::numeric_limits<double>::infinity(), 0.5, 1.0, 2.0, 3.0, 4.0, 1.0, 1.0, 1e18, -1e18, 2.0, 9.0})
        props.push(v);
    eng::IniStore ini;
    ini.write_string("p_data0", "1", "[\"hp\"]");
    ini.write_string("p_data0", "2", "[1]");
    ini.write_string("p_data0", "3", eng::list_encode(props));
    load_game_section(ini, "p_data0", *inst);
    EXPECT_EQ(inst->x, 5);                 // not a number
    EXPECT_EQ(inst->y, 7);
    EXPECT_EQ(inst->image_alpha, 1);       // not finite
    EXPECT_EQ(inst->sprite_index, 3);      // past any sprite id
    EXPECT_EQ(inst->image_blend, 255);
    EXPECT_EQ(inst->image_index, 2);
    EXPECT_EQ(inst->depth, 9);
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
        link_ = eng::instance_create<quiet_net>(0, 0);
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
    void expect_restored(const eng::IniStore& ini, const std::string& section, const eng::Instance& inst) {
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

// ---- damaged counts and indices --------------------------------------------------------------

// A count or index the snapshot brings back and the range the game keeps it in. It sits in a
// field of a section (entry `entry` of it when the field is an array), or, for section
// "global", at place `entry` of the run values. `top`, when set, names the array of the same
// section whose length is the top of the range. A value that is not a number comes back as
// the field's default (for a run value, the one in force), `fallback` when it is not `lo`;
// so does an infinite one.
struct Bounded {
    const char* section;
    const char* field;
    int entry;
    double lo, hi;
    const char* top = nullptr;
    std::optional<double> fallback = std::nullopt;
};

constexpr double kCap = kSnapshotCountCap;
const Bounded kBounded[] = {
    {"system0", "sys2p_do", -1, 0, 0, "sys2p_str"},
    {"system0", "GLOG_num", -1, 0, 0, "GLOG"},
    {"system0", "sin_index", -1, 0, 7},
    {"system0", "sin_flag", -1, 0, 7},
    {"system0", "sin_list", 0, 1, 7},
    {"system0", "big_boss_life", -1, -1, kSnapshotLordLives},
    {"system0", "db_item", 80, 0, kCap},
    {"player0", "gun_no", -1, 0, 1},
    {"player0", "db_item", 80, 0, kCap},
    {"enemy0", "e_evo_6_count", -1, 0, 2},
    {"enemy0", "e_evo_21_count", -1, 0, kCap},
    {"enemy0", "e_evo_35_count", -1, 0, kCap},
    {"enemy0", "aboss_num", -1, 0, 0, "aboss"},
    {"enemy0", "boss_hard", -1, 0, kSnapshotMaxDifficulty, nullptr, 1},
    {"enemy0", "is_sin", -1, 0, 7},
    {"enemy0", "big_boss_life", -1, -1, kSnapshotLordLives},
    {"enemy0", "lock_item", 80, 0, kCap},
    {"sys_ban0", "v2s_v", v2s_awake_times - 100, 0, kCap},
    {"global", "difficulty", 16, 0, kSnapshotMaxDifficulty, nullptr, 1},
    {"global", "g_gunid", 10, 1, 56},
    {"global", "g_hero", 18, 0, 12},
    {"global", "GAME_MAP", 20, 0, 10},
};

class DamagedSnapshotTest : public ContinueTest {
protected:
    static eng::GArray list(const eng::IniStore& ini, const std::string& section, const char* key) {
        return eng::list_decode(ini.read_string(section, key, "")).value_or(eng::GArray{});
    }
    // The value a field holds in a section, by name.
    static eng::Value& slot(eng::GArray& names, eng::GArray& values, const std::string& field) {
        for (std::size_t k = 0; k < names.size(); ++k)
            if (names.get(k).text() == field) return values[k];
        ADD_FAILURE() << "no field " << field;
        return values[values.size()];
    }
    static double top_of(const eng::IniStore& ini, const Bounded& b) {
        if (!b.top) return b.hi;
        eng::GArray names = list(ini, b.section, "1"), values = list(ini, b.section, "2");
        return static_cast<double>(slot(names, values, b.top).arr().size());
    }
    static void put(eng::IniStore& ini, const Bounded& b, double v) {
        const std::size_t at = static_cast<std::size_t>(std::max(b.entry, 0));
        if (std::string_view(b.section) == "global") {
            eng::GArray g = list(ini, "global", "1");
            g.set(at, v);
            ini.write_string("global", "1", eng::list_encode(g));
            return;
        }
        eng::GArray names = list(ini, b.section, "1"), values = list(ini, b.section, "2");
        eng::Value& field = slot(names, values, b.field);
        if (b.entry >= 0) field.arr().set(at, v);
        else field = v;
        ini.write_string(b.section, "2", eng::list_encode(values));
    }
    // Kept shop good k (0-2) made one of `kind` (3 gun, 4 outfit) with the given id.
    static void put_kept(eng::IniStore& ini, std::size_t k, double kind, double id) {
        eng::GArray g = list(ini, "global", "1");
        eng::GArray shop = g.get(5).arr();
        shop.set(k, kind);
        shop.set(k + 3, id);
        g.set(5, shop);
        ini.write_string("global", "1", eng::list_encode(g));
    }
    double live(const Bounded& b) {
        const std::string section = b.section;
        if (section == "global") {
            if (b.entry == 10) return global.g_gunid;
            if (b.entry == 16) return get_v2s(9);
            if (b.entry == 18) return global.g_hero;
            return global.GAME_MAP;
        }
        const eng::Instance* inst = section == "system0"  ? static_cast<eng::Instance*>(run())
                                    : section == "player0" ? static_cast<eng::Instance*>(hero())
                                    : section == "enemy0"  ? static_cast<eng::Instance*>(g().first<enemy>())
                                                           : static_cast<eng::Instance*>(g().first<sys_ban>());
        if (!inst) return std::numeric_limits<double>::quiet_NaN();
        const eng::Value v = inst->get_field(b.field);
        return b.entry >= 0 ? v.arr().num(static_cast<std::size_t>(b.entry)) : v.num();
    }
};

TEST_F(DamagedSnapshotTest, HugeNegativeAndNonFiniteCountsComeBackInRangeAndTheRestWhole) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const double bad[] = {1e18, -1e18, std::numeric_limits<double>::quiet_NaN(), kInf, -kInf};
    settled_duel();
    const double camera = hero()->camara_type;
    ASSERT_NE(camera, 5);
    sys2p("camara_type", 5);   // one write queued for the hero's wake-up
    save_now();
    const eng::IniStore sound = snapshot();
    for (const double v : bad) {
        SCOPED_TRACE(v);
        eng::IniStore damaged = sound, expected = sound;
        std::vector<double> want;
        for (const Bounded& b : kBounded) {
            const double w = !std::isfinite(v) ? b.fallback.value_or(b.lo) : std::clamp(v, b.lo, top_of(sound, b));
            want.push_back(w);
            put(damaged, b, v);
            put(expected, b, w);
            // The store's difficulty is the one of the run values.
            if (b.entry == 16) put(expected, Bounded{"sys_ban0", "v2s_hard", -1, 0, 0}, w);
        }
        // A kept gun is an id 1-56; a kept outfit 1-35, or 101-135 for a head piece.
        put_kept(damaged, 0, 3, v);
        put_kept(expected, 0, 3, !std::isfinite(v) ? 1 : std::clamp(v, 1.0, 56.0));
        put_kept(damaged, 1, 4, v);
        put_kept(expected, 1, 4, !std::isfinite(v) ? 1 : v > 100 ? std::min(v, 135.0) : std::max(v, 1.0));
        ASSERT_TRUE(write_sealed(file(), damaged.text()));
        restart_app();
        continue_game();
        ASSERT_NE(run(), nullptr);
        ASSERT_NE(hero(), nullptr);
        ASSERT_NE(g().first<enemy>(), nullptr);

        // Checked before the game runs on: an unbounded count would keep it in a loop.
        bool all_in_range = true;
        for (std::size_t k = 0; k < std::size(kBounded); ++k) {
            const double got = live(kBounded[k]);
            EXPECT_EQ(got, want[k]) << kBounded[k].section << "." << kBounded[k].field;
            all_in_range = all_in_range && got == want[k];
        }
        ASSERT_TRUE(all_in_range);
        EXPECT_EQ(global.g_shop_save, list(expected, "global", "1").get(5).arr());
        expect_restored(expected, "system0", *run());
        expect_restored(expected, "player0", *hero());
        expect_restored(expected, "enemy0", *g().first<enemy>());
        expect_restored(expected, "sys_ban0", *g().first<sys_ban>());

        // The duel goes on, through a pause whose wake-up writes what was queued.
        g().step(30);
        game_pause(*run());
        g().step(2);
        game_pause_com(*run());
        g().step(30);
        ASSERT_NE(run(), nullptr);
        ASSERT_NE(hero(), nullptr);
        EXPECT_EQ(run()->sys2p_do, 0);
        EXPECT_EQ(hero()->camara_type, want[0] >= 1 ? 5 : camera);
    }
}

TEST_F(DamagedSnapshotTest, WithoutTheRunValuesTheStoreAndTheOpponentStillComeBackInRange) {
    settled_duel();
    save_now();
    eng::IniStore damaged = snapshot();
    damaged.section_delete("global");
    std::vector<Bounded> restored{{"sys_ban0", "v2s_hard", -1, 0, kSnapshotMaxDifficulty}};
    for (const Bounded& b : kBounded)
        if (std::string_view(b.section) == "enemy0" || std::string_view(b.section) == "sys_ban0") restored.push_back(b);
    for (const Bounded& b : restored) put(damaged, b, 1e18);
    ASSERT_TRUE(write_sealed(file(), damaged.text()));
    load_now();
    ASSERT_NE(g().first<enemy>(), nullptr);
    for (const Bounded& b : restored) EXPECT_EQ(live(b), top_of(damaged, b)) << b.section << "." << b.field;
    g().step(30);
    EXPECT_NE(g().first<enemy>(), nullptr);
}

// A lord id is asked of the registry, so a damaged one comes back among the enemy ids (up to
// 90), never far past them, and the duel goes on.
TEST_F(DamagedSnapshotTest, ADamagedLordIdComesBackAmongTheEnemyIds) {
    settled_duel();
    save_now();
    const eng::IniStore sound = snapshot();
    const Bounded lord{"enemy0", "big_boss", -1, 0, 90};
    const std::pair<double, double> cases[] = {{1e18, 90}, {-1e18, 0}, {91, 90}};
    for (const auto& [bad, want] : cases) {
        SCOPED_TRACE(bad);
        eng::IniStore damaged = sound;
        put(damaged, lord, bad);
        ASSERT_TRUE(write_sealed(file(), damaged.text()));
        load_now();
        ASSERT_NE(g().first<enemy>(), nullptr);
        EXPECT_EQ(live(lord), want);
        g().step(30);
        EXPECT_NE(g().first<enemy>(), nullptr);
    }
}

}  // namespace
}  // namespace game::testing
