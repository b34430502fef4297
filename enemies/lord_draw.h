#pragma once
// The lords' own pieces, drawn inside the enemy drawing: the back layer before the body, the
// body layer in place of the plain body and head for the lords that have one, and the front
// layer after the status tints; and how the shared parts of the drawing treat each lord. The
// same pieces draw the encyclopedia's display copy. The enemy drawing calls these; the lords'
// drawing files in bosses/ fill them.

namespace game {

struct enemy;

// What the enemy's own drawing does differently for a lord; the defaults are an opponent's.
struct LordLook {
    static constexpr int kOwn = -2;   // the enemy's own body or head picture
    static constexpr int kNone = -1;
    double bob = 0;               // the anchor's hover bob (0: the flying opponents' own)
    int body_frame = 0;           // the plain body's frame, for the lords drawn with it
    // The status tints: their share of the lord's alpha, the pictures they cover, the odds
    // against a particle each frame and the half-width and height of the particles' box.
    double tint_share = 1;
    int tint_body = kOwn, tint_head = kOwn;
    double spark_odds = 0;
    double spark_w = 30, spark_h = 15;
    bool lock_below = false;      // the gun lock sways below the anchor instead of above
};
LordLook lord_look(const enemy& e);

// X, Y: the shaken anchor with the hover bob.
void lord_draw_back(enemy& e, double X, double Y);
// True when the lord drew its own body layer (the plain body and head are then skipped).
bool lord_draw_body(enemy& e, double X, double Y);
void lord_draw_front(enemy& e, double X, double Y);
// A devil's counter under its head (devils 2, 4 and 5; the others draw none). Returns how far
// it lowers the counters drawn below it: 100 under a counter, else 0.
double devil_draw_counter(const enemy& e);

}  // namespace game
