#pragma once
// A breakable prop: scenery the hero can shoot for a reward (jars on the street stairs, sea
// creatures, and the scene treasures that come with the opponents of maps 2-10). A hero
// bullet that comes close breaks it and pays its row; an enemy bullet breaks it for nothing.
#include "engine/world/instance.h"

namespace game {

struct bg_part : eng::Object<bg_part> {
    FIELDS(bg_part,
        (double, myid, -1)         // owner: the stair, the arriving enemy, the statue or the lord
        (double, type, 0)          // variant within the kind (side, reward kind, element frame)
        (double, mtype, 0)         // reward row: 0 jar .. 10 meteor
        (double, sptype, 0)        // 1 big variant
        (double, spr, -1)          // second sprite: the jar's content, the flower's plant
        (double, atime, 0)
        (double, atime_sp, 0.05)
        (double, partscale, 0)
        (double, get_flag, 0)      // 1 broken by an enemy bullet: no reward
        (double, sp_time1, 0)      // per kind: stroke, heading, speed
        (double, sp_flag, 0)       // jar 1 or 2: treasure jar; sea creature 3: a lord's
        (double, ef_time, 0)       // treasure jar burning delay; meteor hit glow
        (double, local_y, 0)       // landing line of a dropped pickup
        (double, life, 0)          // hits absorbed before it can break
        (double, size, 1)          // hit distance factor
        (double, se_id, 0))        // sound of an absorbed hit

    void create() override;
    void step() override;
    void user_event(int n) override;   // 0: breaks
    void draw() override;
};

}  // namespace game
