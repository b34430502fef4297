#pragma once
// The star shows' arena objects: static boxes, gun balls and puppets, and arena bullets.
//
// stand-in: the arena's physics world arrives with its own work. Until then these objects
// move by a plain gravity-and-floor rule inside the walls, and a fight is a simple one:
// a puppet without a gun walks to the nearest ball and takes it with chance 1/2, an armed
// puppet hops and shoots at another puppet, and a hit knocks an ordinary puppet out.
#include <string>

#include "engine/world/instance.h"

namespace game {

struct sys_level;

inline constexpr double kArenaFloorY = 780;
inline constexpr double kArenaLeft = 0, kArenaRight = 720, kArenaCeilingY = 30;

// A static box: type 0 wall, floor or ceiling; 1 a show's ceiling box; 2 a one-way platform.
struct phy_obj : eng::Object<phy_obj> {
    FIELDS(phy_obj,
        (double, type, 0)
        (double, groupid, 0)
        (double, cca, 0)
        (double, bound, 0)         // 1 once its box is made, one step after creation
        (double, done, 0))         // a ceiling box that has let go of the curtain

    void step() override;
    void draw() override;
};

// A gun ball (type 0) or a puppet (type 1).
struct phy_item : eng::Object<phy_item> {
    FIELDS(phy_item,
        (double, type, 0)
        (double, gunid, 0)
        (double, bodyn, 0)         // outfit worn, 0 a plain puppet
        (double, sprh, -1)
        (double, sprb, -1)
        (double, cc, 16777215)
        (double, psize, 30)
        (double, ok, 1)            // state taken when its body is made
        (double, pp, 0)            // 1 free, 2 armed, 9 knocked out
        (double, kill, 0)
        (double, show_kill, 0)
        (double, show_rank, 0)
        (std::string, rank, "")
        (double, rank_c, 16777215)
        (double, stype, 0)
        (std::string, name, "")
        (double, vx, 0)
        (double, vy, 0)
        (double, spin, 0)
        (double, hop, 0)           // steps to the next hop
        (double, reload, 0))       // steps to the next shot

    void create() override;
    void step() override;
    void draw() override;

private:
    void move();
    void fight();
};

// An arena bullet; its end adds 1 to the theatre's `bunum`.
struct phy_bu : eng::Object<phy_bu> {
    FIELDS(phy_bu,
        (double, owner, -1)
        (double, vx, 0)
        (double, vy, 0))

    void step() override;
    void draw() override;
    void destroy() override;
};

// The arena's floor, ceiling and side walls, in the theatre's hue.
void arena_walls(sys_level& lv);

}  // namespace game
