#pragma once
// A bullet range: a sound save, the app controller, the run-value store, the painted art and
// an opponent on its spot one stair up, its arrival over and its random build pinned (feet at
// (570, 920), body 60 px, so its neck line is y 860, and its box spans x 540-600, y 800-920).
// No hero unless a test makes one.
#include <gtest/gtest.h>

#include <memory>

#include "art/art.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/sys_all.h"
#include "engine/util/clock.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "tests/support/game_harness.h"

namespace game::testing {

class BulletRange : public ::testing::Test {
protected:
    static constexpr double kFeetX = 570, kFeetY = 920;
    static constexpr double kHeadY = 845, kBodyY = 890;  // a point in each zone

    void SetUp() override {
        global = Globals{};
        art_load();
        HarnessOptions o = seed(11);
        o.boot = [](eng::World& w) {
            w.add_room({0, [](eng::World& world) {
                            Pfirst();   // a sound save, as after the first launch
                            world.create<sys_ALL>(0, 0);
                            world.create<sys_ban>(0, 0);
                        }});
        };
        g_ = std::make_unique<GameHarness>(o);
        set_v2s(9, 3);
        foe_ = g_->world().create<enemy>(kFeetX, kFeetY);
        foe_->x = kFeetX;   // at its post already: an opponent walks in from off the screen
        foe_->visible = true;
        // Let it arrive and sit out the few guarded steps that follow.
        g_->step_until([&] { return foe_->pp == 1 && foe_->wudi <= 0 && foe_->boss_wudi <= 0; }, 30);
        foe_->hp = foe_->hpmax = 1000;
        foe_->body = 60;
        foe_->digy = -60;
        foe_->image_xscale = 6;   // the 10 px mask, origin at its bottom centre
        foe_->image_yscale = 12;
    }
    void TearDown() override {
        g_.reset();
        eng::set_fake_fps(60);
        global = Globals{};
    }

    // An armed bullet of attack `atk` at (x, y) flying along `dir`; it settles on the next step.
    o_bu& shot(double x, double y, double atk, double dir = 0) {
        set_v2s(3, atk);
        o_bu* b = fire_bu(nullptr, x, y);
        b->direction = dir;
        return *b;
    }
    // A bullet that is already flying where it stands, its hit resolved at once.
    double hit_at(o_bu& b) {
        b.pp = 1;
        double before = foe_->hp;
        check_col(b);
        return before - foe_->hp;
    }

    // The opponent never pulls its own trigger: only the test fires.
    void hold_fire() {
        foe_->set_field("guntimesp", 0);
        foe_->set_field("guntime", 0);
    }

    GameHarness& g() { return *g_; }
    enemy& foe() { return *foe_; }

    std::unique_ptr<GameHarness> g_;
    enemy* foe_ = nullptr;
};

}  // namespace game::testing
