#pragma once
// A headless game with its own save area, the process-wide objects a run leans on, and
// helpers to enter a run the way the starters do.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include <unistd.h>

#include "art/art.h"
#include "bosses/lord.h"
#include "core/app_services.h"
#include "core/global.h"
#include "core/message_box.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/sys_all.h"
#include "core/utility.h"
#include "effects/scenery.h"
#include "engine/world/world.h"
#include "growth/revive.h"
#include "guide/sys_guide.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/player.h"
#include "objects/system.h"
#include "run/rooms.h"
#include "tests/support/game_harness.h"
#include "tests/support/quiet_net.h"

namespace game::testing {

class RunTest : public ::testing::Test {
public:
    GameHarness& g() { return *g_; }
    system* run() { return g().first<system>(); }
    player* hero() { return g().first<player>(); }

protected:
    void SetUp() override {
        static int n = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("run_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
        std::filesystem::create_directories(dir_);
        set_save_dir(dir_.string());
        reset_globals();
        Pfirst();   // a sealed save, as after the first launch
        global.G_UI_ISOPEN = 0;
        set_platform(Platform::windows);
        set_diagnostic_sink([this](const std::string& l) { diag_.push_back(l); });
        g_ = std::make_unique<GameHarness>(seed(7));
        art_load();   // the sprites and sounds the boxes and the pause use
        sys_all_ensure();
        if (!eng::exists<sys_ban>()) eng::instance_create<sys_ban>(0, 0);
        link_ = eng::instance_create<quiet_net>(0, 0);
        eng::instance_create<sys_guide>(0, 0);
    }
    void TearDown() override {
        g_.reset();
        set_diagnostic_sink(nullptr);
        set_save_dir("");
        set_platform(Platform::windows);
        reset_globals();
        std::filesystem::remove_all(dir_);
    }
    static void reset_globals() {
        global = Globals{};
    }

    // The room change to the run room, as practice and the tutorial reach it.
    void enter_run_room() {
        rm_to(kRunRoom);
        g().step();
    }
    // Sets the mode, enters the run room and lets alarm 1 start the run.
    void start_run(double index) {
        game_mode_set(index);
        enter_run_room();
        ASSERT_NE(run(), nullptr);
        run()->alarms[1] = 1;
        g().step();
        ASSERT_EQ(run()->pp, 0);
    }
    // A running duel: the hero stands alive and nothing holds the pause.
    // The opponent walks in first: its arrival holds the pause until it stands at its post.
    void start_duel(double index = 0) {
        start_run(index);
        g().step_until([] {
            enemy* e = eng::first<enemy>();
            return e && e->pp == 1 && global.g_save_pause == 0;
        }, 300);
        global.g_save_pause = 0;
        global.GAME_PP = 0;
    }
    // A running duel (at difficulty `d` when given) whose opponent is replaced by lord `id` at
    // its post, its entrance just begun; the hero's health is raised so the lord cannot end the run.
    enemy* stage_lord(double id, std::optional<double> d = std::nullopt, double hero_hp = 100000) {
        return stage_lord(id, {.d = d, .hero_hp = hero_hp});
    }
    struct LordStage {
        std::optional<double> d = std::nullopt;            // the run's difficulty
        double hero_hp = 100000;
        std::optional<double> hero_hpmax = std::nullopt;   // the hero's maximum; hero_hp unless given
        std::optional<double> map = std::nullopt;          // the map the run moves to first
        std::function<void()> before = {};                 // runs just before the lord is made
    };
    enemy* stage_lord(double id, const LordStage& s) {
        start_duel(0);
        if (s.d) set_v2s(9, *s.d);
        set_v2s(2, s.hero_hp);
        run()->gphpmax = s.hero_hpmax.value_or(s.hero_hp);
        if (s.map) move_to_map(*s.map);
        if (s.before) s.before();
        g().world().destroy_all<enemy>();
        enemy* e = eng::instance_create<enemy>(570, 809);
        big_boss_set(*e, id);
        return e;
    }
    // Ends the opponent and waits for the next one to stand at its post.
    bool next_opponent() {
        enemy* e = g().first<enemy>();
        if (!e) return false;
        const double old = e->id();
        e->hp = 0;
        return g().step_until([&] {
            enemy* n = g().first<enemy>();
            return n && n->id() != old && n->pp == 1 && global.g_save_pause == 0;
        }, 1500);
    }
    // The lord challenge taken after the running duel's first opponent falls: waits for the
    // arena to be climbed and the lord to fight. Null when no lord is fighting by then.
    enemy* await_lord() {
        global.GAME_PP = 1;
        g().first<enemy>()->hp = 0;
        enemy* lord = nullptr;
        const bool fighting = g().step_until([&] {
            lord = g().first<enemy>();
            return lord && lord->big_boss > 0 && lord->pp == 1;
        }, 4000);
        return fighting ? lord : nullptr;
    }
    // The running duel moved onto another map's scenery, as the run does when it reaches it.
    void move_to_map(double map) {
        destroy_scenery();
        global.GAME_MAP = map;
        create_bg(*run());
    }
    // Skill objects of one kind on the stage.
    static int count_type(double type) {
        int n = 0;
        eng::with<ef_circle>([&](ef_circle& c) { n += c.type == type ? 1 : 0; });
        return n;
    }
    void tap_pause() { g().tap(kPauseX, kPauseY); }
    // Waits for the box to open and taps one of its buttons (0 OK, 1 Cancel for kind 1).
    void answer(ui_info* box, int slot) {
        ASSERT_TRUE(g().step_until([&] { return box->image_alpha >= 0.9; }, 200));
        g().tap(box->btn_x.num(slot), box->btn_y.num(slot));
        g().step(40);
    }

    void setting(const char* name, double v) { eng::first<sys_ALL>()->set_field(name, v); }

    std::filesystem::path dir_;
    std::vector<std::string> diag_;
    std::unique_ptr<GameHarness> g_;
    quiet_net* link_ = nullptr;
};

// A running duel paused, its ring of entries opened out.
class PausedRunTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        start_duel(0);
        tap_pause();
        ASSERT_EQ(global.GAME_STOP, 1);
        g().step(30);
    }
    void tap_ring(int entry) { g().tap(run()->btn_x.num(entry), run()->btn_y.num(entry)); }
};

}  // namespace game::testing
