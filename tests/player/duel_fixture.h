#pragma once
// A duel on one stair: a fresh save in a folder of its own, the run-value store, the hero
// made as the run controller makes it, and its opponent one stair up.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "art/art.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/sys_all.h"
#include "engine/gfx/draw.h"
#include "objects/enemy.h"
#include "objects/player.h"
#include "tests/support/game_harness.h"

namespace game::testing {

// A dusk sky behind the duel, so glows and rings show in the pictures.
struct dusk_backdrop : eng::Object<dusk_backdrop> {
    void create() override { depth = 10000; }
    void draw() override {
        eng::draw_set_alpha(1);
        eng::draw_set_colour(eng::make_colour_rgb(40, 48, 72));
        eng::draw_rectangle(0, 0, 720, 1280, false);
    }
};

class Duel : public ::testing::Test {
protected:
    void SetUp() override {
        static int n = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("duel_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
        std::filesystem::create_directories(dir_);
        set_save_dir(dir_.string());
        global = Globals{};
        art_load();
    }
    void TearDown() override {
        g_.reset();
        set_save_dir("");
        global = Globals{};
        std::filesystem::remove_all(dir_);
    }

    // Boots the harness: a valid save, the app controller holding `settings`, the store.
    GameHarness& boot(std::uint64_t seed = 7) {
        HarnessOptions o = game::seed(seed);
        o.boot = [this](eng::World& w) {
            w.add_room({0, [this](eng::World& world) {
                            Pfirst();
                            sys_ALL* app = world.create<sys_ALL>(0, 0);
                            for (auto& [k, v] : settings_) app->set_field(k, v);
                            world.create<sys_ban>(0, 0);
                        }});
        };
        g_ = std::make_unique<GameHarness>(o);
        return *g_;
    }
    // The hero where the run controller makes it, and its opponent one stair up.
    player& hero() {
        if (!g_) boot();
        return *g_->world().create<player>(200, 0);
    }
    enemy& foe(double x = 570, double y = 920) { return *g_->world().create<enemy>(x, y); }
    // Hero and opponent, the entrance walk done.
    player& duel() {
        player& p = hero();
        foe();
        EXPECT_TRUE(g_->step_until([&] { return p.pp == 1; }, 100));
        return p;
    }
    // A duel whose opponent holds its own fire, the hero at `hp`.
    player& quiet_duel(double hp) {
        player& p = duel();
        g_->first<enemy>()->set_field("guntimesp", 0);
        set_v2s(2, hp);
        return p;
    }
    // The gun in hand with its ammunition, as a shop hands it over.
    void hold(player& p, double gun, double ammo) {
        global.g_gunid = gun;
        change_qq_spr(p, gun);
        set_v2s(4, ammo);
    }

    GameHarness& g() { return *g_; }
    void setting(const std::string& name, double v) { settings_.emplace_back(name, v); }

    std::unique_ptr<GameHarness> g_;
    std::vector<std::pair<std::string, double>> settings_;
    std::filesystem::path dir_;
};

}  // namespace game::testing
