#pragma once
// The run's scene: the stair tower (one stair per floor, scrolling down as the hero climbs),
// the map's backdrop colour and floor strips, and the tables the scenery shares: the stair
// heights, the scene hues, the map colours and the props that stand on the stairs.
#include "engine/world/instance.h"

namespace game {

struct system;
struct bg;
struct bg_part;

inline constexpr double kStairFoot = 1000;   // the hero's floor line

// ---- tables --------------------------------------------------------------------------------
// Rolls stair heights 1-19 of the controller: 6-8 units (4-10 on map 10); entry 0 stays 9.
void floor_reset(system& s);
// The controller's stair height of floor `index` (its entry index mod 20), in 20-px units;
// 1 without a controller.
double get_gfl(double index);
// One of the eleven scene hues (0-255 hue scale).
double s_get_bg_color();
// The map colour drawn behind everything; white for maps 6-9 and any other value.
int getMapBgColor(double map);
// Signature colour of map 0-10 (0xBBGGRR); white for anything else.
double get_map_cc(double map);
// Sets the room's background colour to the map colour.
void bgc_set(double map);
// The room's background colour as bgc_set left it.
int room_bg_colour();
// A prop sprite number for a stair of the map (419 and 436 are the breakable ones).
double set_map_part(double map);

// The room's background: one colour behind everything.
struct room_backdrop : eng::Object<room_backdrop> {
    FIELDS(room_backdrop, (double, colour, 0xFFFFFF))

    void create() override;
    void draw() override;
};

// ---- building ------------------------------------------------------------------------------
// The scene of the current map: hue, backdrop colour, parallax, the first stair (base at y
// 1000) and the floor strips.
void create_bg(system& s);
// Has the pictures of the scenery in place now (its pieces and stairs) painted ahead: a
// backdrop is big to paint, and its layers first come into view while the map is played
// or the theatre's pages are flicked.
void prefetch_scenery();
// Lets go of the pixels of the scenery in place now, before it goes: layers painted ahead
// that never came into view are not kept.
void flush_scenery();
// One stair of floor `index` with its base at screen y `y`, its prop rolled for the map.
bg* c_bg(system& s, double index, double y);
// Once per floor change, before the climb scrolls: hands the stairs below the hero to the
// overlay (maps 1-10) and adds the next stair on top of the beaten opponent's.
void next_bg();
// The map's two floor strips at screen y.
void set_map_floor(double y, double map);
// A breakable prop owned by a stair (type 0 on the left edge, 1 on the right).
bg_part* c_bg_part(double x, double y, double type, const bg& owner);
// Every scenery piece gone: parallax pieces, stairs, props and floor strips.
void destroy_scenery();

}  // namespace game
