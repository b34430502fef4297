#pragma once
// The opponent on the headless game: a fresh save in a folder of its own, the app controller,
// the run-value store and the painted art; a run started as the mode select starts it, or
// an opponent on its own for the rules that need no run.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "art/art.h"
#include "core/app_services.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/sys_all.h"
#include "core/utility.h"
#include "engine/world/world.h"
#include "objects/enemy.h"
#include "objects/player.h"
#include "objects/system.h"
#include "run/rooms.h"
#include "tests/support/game_harness.h"

namespace game::testing {

class EnemyTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int n = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("enemy_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
        std::filesystem::create_directories(dir_);
        set_save_dir(dir_.string());
        global = Globals{};
        Pfirst();
        set_platform(Platform::windows);
        set_diagnostic_sink([](const std::string&) {});
        g_ = std::make_unique<GameHarness>(seed(7));
        art_load();
        sys_all_ensure();
        if (!eng::exists<sys_ban>()) eng::instance_create<sys_ban>(0, 0);
    }
    void TearDown() override {
        g_.reset();
        set_diagnostic_sink(nullptr);
        set_save_dir("");
        global = Globals{};
        std::filesystem::remove_all(dir_);
    }

    // A run entered as the mode select enters it (index 0 normal, 1 arcade, 2 speed,
    // 3 challenge, 9 practice), up to the moment its alarm 1 has made the hero and the first
    // opponent.
    void start_run(double index) {
        game_mode_set(index);
        rm_to(kRunRoom);
        g().step();
        ASSERT_NE(run(), nullptr);
        run()->alarms[1] = 1;
        g().step();
    }
    // The next opponent made as the hero makes it, as if `floors` opponents had been met.
    enemy& next_foe(double floors, double x = 570, double y = 920) {
        g().world().destroy_all<enemy>();
        set_v2s(1, floors);
        set_v2s(12, floors);
        return *eng::instance_create<enemy>(x, y);
    }
    // Steps until the opponent stands at its post, fighting.
    void until_fighting(enemy& e) { ASSERT_TRUE(g().step_until([&] { return e.pp == 1; }, 200)); }
    // Devil n (1-7) at difficulty d, fighting and quiet: no rage (the map's arrival skill may
    // have granted some) and no fire of its own.
    enemy& quiet_devil(double n, double d) {
        start_run(0);
        EXPECT_TRUE(g().step_until([&] { return hero()->pp == 1; }, 200));
        set_v2s(9, d);
        run()->sin_flag = n;
        enemy& e = next_foe(5);
        until_fighting(e);
        EXPECT_EQ(e.is_sin, n);
        EXPECT_EQ(e.boss, 50 + n);
        e.crazy_pp = 0;
        e.crazy_time = 0;
        e.guntimesp = 0;
        e.guntime = 0;
        return e;
    }

    GameHarness& g() { return *g_; }
    system* run() { return g().first<system>(); }
    player* hero() { return g().first<player>(); }

    std::unique_ptr<GameHarness> g_;
    std::filesystem::path dir_;
};

}  // namespace game::testing
