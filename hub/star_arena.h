#pragma once
// The star theatre's physics arena: immovable boxes (walls, one-way platforms, the sinking
// lid), gun items and puppets as round bodies, and the bullets armed puppets fire. The
// physics world itself stays inside star_arena.cpp; these types only hold their handles.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/world/instance.h"

namespace eng {
class PhysWorld;
}

namespace game {

struct sys_level;

inline constexpr double kArenaFloorY = 780;
inline constexpr double kArenaLeft = 0, kArenaRight = 720, kArenaCeilingY = 30;

// An immovable box: type 0 wall, 1 sinking lid, 2 one-way platform. Its half extents are
// 25 × image_xscale and 25 × image_yscale pixels.
struct phy_obj : eng::Object<phy_obj> {
    FIELDS(phy_obj,
        (double, type, 0)
        (double, pp, 0)            // 0 until its body exists, then 1; a released lid 2
        (double, groupid, 1)       // collision group of its fixture
        (double, cca, 0))          // hue of its tint

    int body = 0;

    void step() override;
    void draw() override;
    void destroy() override;

private:
    void make_body();
};

// A gun lying in the arena (type 0) or a puppet (type 1); a puppet may be a fighter.
struct phy_item : eng::Object<phy_item> {
    FIELDS(phy_item,
        // ---- what it is
        (double, type, 0)          // 0 gun item, 1 puppet
        (double, pp, 0)            // 0 waiting to spawn, 1 free, 2 armed, 9 dying
        (double, ok, 1)            // state taken when the body is made
        (double, gunid, 0)
        (double, bodyn, 0)         // outfit worn, 0 plain
        (double, sprh, -1)
        (double, sprb, -1)
        (double, sprg, -1)
        (double, psize, 15)        // body radius
        (double, cc, 16777215)     // body tint
        (std::string, name, "")
        // ---- labels
        (double, kill, 0)          // knock-outs, damage dealt and scores taken
        (double, show_kill, 0)
        (double, show_rank, 0)
        (std::string, rank, "")
        (double, rank_c, 16777215)
        // ---- hopping
        (double, timep, 0)         // hop countdown
        (double, jump, 0)          // 0 solid, 1 rising through platforms, 2 falling, not yet solid
        (double, lx, 0)            // top of the string
        // ---- fighters
        (double, stype, 0)         // 0 ordinary, 1 fighter
        (double, ghp, 10)
        (double, gatk, 1)
        (double, gnum, 0)
        (double, gnummax, 20)
        (double, gasp, 60)
        (double, bnum, 1)
        (double, atktime, 0)
        (double, battle_time, 0)
        (double, qres, 1)          // element of the gun
        (double, bres, 1)          // element of the outfit
        (double, order_pp, 0)      // pending viewer order: 1 gun, 2 outfit, 3 reload, 4 upgrade
        (double, order_time, 0)
        (double, order_time_max, 600)
        (double, order_time_lv, 0)
        (double, state_pp, 0)
        (eng::GArray, cclist, {})  // kinds of the upgrades received
        (double, tries, 0))        // spawn attempts made

    int body = 0;

    void create() override;
    void step() override;
    void draw() override;
    void destroy() override;
    void user_event(int n) override;

    bool facing_right() const { return image_xscale >= 0; }
    // Carries out order 1-4 now (the fighter's order bar decides when).
    void run_order(int order);

private:
    bool try_spawn();
    void poke();
    void hop();
    void pick_up();
    void fighter_step();
    void draw_puppet(double a);
    void draw_fighter(double a);
};

// A bullet of an armed puppet.
struct phy_bu : eng::Object<phy_bu> {
    FIELDS(phy_bu,
        (double, atk, 1)
        (double, res, -1)          // element of the bullet
        (double, myid, -1)         // the shooter
        (double, pp, 0)            // 0 until launched, then 1
        (double, ttp, 0))          // 1 once it has hit a fighter

    int body = 0;

    void step() override;
    void draw() override;
    void destroy() override;

private:
    void hit(eng::Instance& other);
};

// The arena's physics world: made with the theatre, stepped once at the start of each of
// its steps, gone with it. nullptr while there is no arena.
eng::PhysWorld* arena_world();
void arena_open();
void arena_close();
void arena_step();
// Instance ids whose bodies touched `id`'s after the last step.
const std::vector<double>& arena_contacts(double id);

// The arena's floor, ceiling and side walls, in the theatre's hue.
void arena_walls(sys_level& lv);

}  // namespace game
