#pragma once
// A bullet range for the skill objects: the opponent holds its fire and the hero, made at
// (150, 1000) when a test first asks for it, outlives anything; the run's system likewise.
#include "effects/effects.h"
#include "engine/gfx/draw.h"
#include "engine/world/world.h"
#include "objects/ef_circle.h"
#include "objects/player.h"
#include "objects/system.h"
#include "tests/guns/bullet_fixture.h"

namespace game::testing {

class SkillRange : public BulletRange {
protected:
    void SetUp() override {
        BulletRange::SetUp();
        hold_fire();
        set_v2s(2, 1e9);
    }
    player& hero() {
        if (!hero_) {
            hero_ = eng::instance_create<player>(150, 1000);
            hero_->x = 150, hero_->y = 1000;
        }
        return *hero_;
    }
    system& run() {
        if (!run_) run_ = g().world().create<system>(0, 0);
        return *run_;
    }
    // A white skill ring of `type` at (x, y).
    ef_circle& ring(double x, double y, double size, double type = 0) {
        auto* c = static_cast<ef_circle*>(c_ef_circle(x, y, size, eng::c_white));
        c->type = type;
        return *c;
    }

    player* hero_ = nullptr;
    system* run_ = nullptr;
};

}  // namespace game::testing
