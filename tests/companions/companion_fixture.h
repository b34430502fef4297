#pragma once
// The bullet range with a run controller and a hero at (150, 1000): the opponent
// sits one stair up at (570, 920) with hit points no companion can end.
#include <cmath>

#include "companions/hero_companions.h"
#include "core/ui_basic.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "objects/system.h"
#include "tests/guns/bullet_fixture.h"

namespace game::testing {

class CompanionRange : public BulletRange {
protected:
    void SetUp() override {
        BulletRange::SetUp();
        run_ = g().world().create<system>(0, 0);
        foe().hp = foe().hpmax = 1e12;
        hero_ = g().world().create<player>(150, 1000);
        hero_->x = 150;   // at its spot already: a new hero walks in from off the screen
        hero_->y = 1000;
        hero_->pp = 1;
    }
    player& hero() { return *hero_; }
    system& run() { return *run_; }

    // An enemy bullet held still on (x, y).
    ob_bu2& enemy_bullet(double x, double y, double atk = 10) {
        ob_bu2* b = g().world().create<ob_bu2>(x, y);
        b->rsp = 0;
        b->speed = 0;
        b->atk = atk;
        b->pp = 1;
        return *b;
    }
    bool alive(double id) { return eng::world().find(id) != nullptr; }
    int bullets() { return g().count<o_bu>(); }
    // The hero's bullets made since `before` (ids only grow).
    std::vector<o_bu*> shots_after(double before) {
        std::vector<o_bu*> out;
        eng::with<o_bu>([&](o_bu& b) {
            if (b.id() > before) out.push_back(&b);
        });
        return out;
    }
    double last_id() {
        double id = 0;
        eng::with<eng::Instance>([&](eng::Instance& i) { id = std::max(id, i.id()); });
        return id;
    }

    system* run_ = nullptr;
    player* hero_ = nullptr;
};

}  // namespace game::testing
