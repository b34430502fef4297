#pragma once
// Floating numbers and texts: damage, head-shot marks, gains, score and star pickups that
// fly into the HUD, lines of text over the duel and the two big point banners (ef_num);
// small text popups (o_text). Both count in plain steps, so they keep their pace in slow
// motion and go on fading in the pause.
#include <string>

#include "engine/util/value.h"
#include "engine/world/instance.h"

namespace game {

// Kinds of ef_num (`type`).
inline constexpr int num_damage = 0;   // "-" and the number, rises 60 px
inline constexpr int num_head = 1;   // head hit that does not kill: the head-shot mark
inline constexpr int num_head_kill = 2;   // head-shot kill: the mark and "X" with the kill count
inline constexpr int num_air_head = 3;   // head hit in the air: "SP HIT!"
inline constexpr int num_heavy = 4;   // heavy hit: "-", the number and "!"
inline constexpr int num_score = 5;   // flies into the HUD score and adds to it on landing
inline constexpr int num_gain = 6;   // "+" and the number in the digit font; always pushes apart
inline constexpr int num_star = 10;   // a star that flies into the HUD star counter
inline constexpr int num_line = 20;   // a line of text over the duel
inline constexpr int num_glow_banner = 21;
inline constexpr int num_empty_banner = 22;
inline constexpr int num_still = 24;   // text that stays where it is

inline constexpr double kDepthNumber = -600;

struct ef_num : eng::Object<ef_num> {
    FIELDS(ef_num,
        (double, keep_show, 0)    // 1: spared by the thinning of c_ef_num
        (double, sy, 0)           // scroll anchor: y = ny + gy - sy
        (double, ny, 0)
        (double, atime, 0)        // rise and pop-in phase
        (double, atime2, 0)       // spin phase of the banners
        (double, atime3, 0)       // shrink phase of the banner stars
        (eng::Value, num, 0)      // the number, or a text
        (double, type, 0)
        (double, cc, 0xFFFFFF)
        (double, mass, 100)       // weight in the push-apart
        (double, COL, 0)          // non-zero while the kind pushes apart this step
        (double, COL_FLAG, 0)     // 1: always pushes apart; neither rises nor follows the scroll
        (double, COL_size, 30)    // push-apart distance
        (double, size, 1)         // extra text scale of kinds 0 and 6
        (double, Shadow_Font, -1)
        (double, initial, 1))

    void create() override;
    void step() override;
    void draw() override;
};

// A small text popup: 1 is a name card that slides off sideways, others rise and fade.
struct o_text : eng::Object<o_text> {
    FIELDS(o_text,
        (std::string, text, "")
        (double, dfont, 0)
        (double, sy, 0)
        (double, ny, 0)
        (double, atime, 0)
        (double, type, 0)
        (double, cc, 0xFFFFFF))

    void create() override;
    void step() override;
    void draw() override;
};

// A floating number (or text) at (x, y). Above 50 numbers the others are thinned first;
// kinds 21 and 22 are set up as banners.
ef_num* c_ef_num(double x, double y, const eng::Value& value, double type = 0);
o_text* ef_text(double x, double y, const std::string& text);

// The push-apart of one active number against the active numbers before it.
void num_push_apart(ef_num& a);

}  // namespace game
