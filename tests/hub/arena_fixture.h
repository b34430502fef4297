#pragma once
// The theatre's arena emptied for a test: the walls stand, nothing else; helpers place
// puppets, gun items and fighters and step until their bodies exist.
#include <cmath>
#include <functional>

#include "art/art.h"
#include "core/save_store.h"
#include "engine/physics/physics.h"
#include "equipment/outfits.h"
#include "hub/star_arena.h"
#include "hub/star_shows.h"
#include "hub/ui_logo.h"
#include "engine/util/random.h"
#include "tests/hub/theatre_fixture.h"

namespace game::testing {

class ArenaTest : public TheatreTest {
protected:
    void SetUp() override {
        // The hub intro has played and this version's notes were read: nothing stands over the arena.
        restart([] {
            SC_INI_W("game_db", "g_guide_r", 1);
            SC_INI_W("game_db", "nGUNCODE", kSaveDataVersion);
        });
        ASSERT_NE(enter(5000), nullptr);
        // The arena's own draws start from a known point, whatever the theatre drew on arrival.
        eng::random_set_seed(3);
        go_page(0);
        g->step(60);
        empty();
    }
    // Only the walls are left; no show is pending.
    void empty() {
        lv->alarms[0] = lv->alarms[2] = lv->alarms[7] = -1;
        lv->starting = kIdle;
        clear_arena(*lv);
        g->step();
    }
    // A plain puppet at rest (its hop countdown far away) unless told otherwise.
    phy_item* puppet(double x, double y, double angle = 0, double hold = 100000) {
        phy_item* p = eng::instance_create<phy_item>(x, y);
        p->type = 1;
        p->psize = 30;
        p->sprh = sprite_of("s_hero_0");
        p->sprb = sprite_of("s_hero_1");
        p->image_xscale = p->image_yscale = 0.5;
        p->image_angle = angle;
        p->timep = hold;
        return p;
    }
    phy_item* gun_item(double x, double y, double gun = 3) {
        phy_item* b = eng::instance_create<phy_item>(x, y);
        b->type = 0;
        b->gunid = gun;
        b->psize = 20;
        return b;
    }
    // A fighter armed with `gun` in `outfit`, its own fire held back.
    phy_item* fighter(double x, double y, double gun, double outfit) {
        phy_item* f = puppet(x, y);
        f->user_event(9);
        f->gunid = gun;
        f->qres = std::fmod(gun, 3);
        f->bodyn = outfit;
        f->bres = std::fmod(outfit, 3);
        f->atktime = 100000;
        f->timep = 100000;
        return f;
    }
    // A bullet of `shooter` that starts `gap` pixels left of `target` and flies at it.
    phy_bu* shot_at(const phy_item& target, const phy_item* shooter, double res, double atk = 1, double gap = 50) {
        phy_bu* b = eng::instance_create<phy_bu>(target.x - gap, target.y);
        b->direction = 0;
        b->res = res;
        b->atk = atk;
        b->myid = shooter ? shooter->id() : -1;
        return b;
    }
    static eng::PhysWorld& world() { return *arena_world(); }
    // Steps until `pred` holds; false when `frames` ran out.
    bool until(const std::function<bool()>& pred, int frames) { return g->step_until(pred, frames); }
    static int bullets() { return eng::count<phy_bu>(); }
};

}  // namespace game::testing
