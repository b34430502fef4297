#pragma once
// A duel for the shot catalogues: the hero aiming at 30 degrees with the gun in hand, no
// bullets in the air, and helpers that read one pull's bullets.
#include <cmath>
#include <vector>

#include "engine/world/world.h"
#include "guns/fire.h"
#include "guns/shots.h"
#include "objects/o_bu.h"
#include "tests/player/duel_fixture.h"

namespace game::testing {

class Shots : public Duel {
protected:
    static constexpr double kAim = 30;

    // The hero with `gun` in hand and `ammo`, its aim fixed, the air cleared.
    player& ready(double gun, double ammo = 50) {
        if (!p_) p_ = &duel();
        hold(*p_, gun, ammo);
        clear();
        p_->shotangle = kAim;
        s_qq_location(*p_);   // where a pull puts the muzzle
        p_->alarms[3] = -1;
        p_->alarms[4] = -1;
        p_->max_xuli = 0;
        p_->fire_nofire = 0;
        return *p_;
    }
    void clear() { g().world().destroy_all<o_bu>(); }
    std::vector<o_bu*> bullets() {
        std::vector<o_bu*> v;
        eng::with<o_bu>([&](o_bu& b) { v.push_back(&b); });
        return v;
    }
    static double off_aim(const o_bu& b) { return std::fabs(b.direction - kAim); }

    player* p_ = nullptr;
};

}  // namespace game::testing
