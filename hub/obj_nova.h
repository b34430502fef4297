#pragma once
// The theatre companion: stands on the page the player looks at, chatters tips and the
// server's lines in a bubble, follows the pointer with its eyes and hand, and can be picked
// up; shaken, it hands out a few stars a day, then one free-star offer.
#include <string>

#include "engine/world/instance.h"

namespace game {

struct obj_nova : eng::Object<obj_nova> {
    FIELDS(obj_nova,
        (double, pp, 0)                // 0 heroes page, 1 extras and quest pages, 2 arena page
        (double, tx, 0)                // the spot it walks to
        (double, ty, 0)
        (double, vsp, 0)               // falling speed
        (double, ally, 0)              // hop of the drawing, 0 or negative
        (double, press, 0)             // 1 while held
        (double, ssy, 0)               // y in the previous step of a hold
        (double, ssk, 0)               // strokes of the current hold
        (double, sss, 0)               // gifts given today; 100 once the day's offer was made
        (double, ad_flag, 0)           // 1 once the offer was made on this visit
        (double, shutup, 0)            // 1 chatter off
        (double, talk, 0)              // 1 while a line runs
        (std::string, talk_str, "")
        (std::string, talk_now_str, "")
        (double, talk_speed, 1)        // steps per character, less one
        (double, talk_time, 0)
        (eng::GArray, net_nova, {})    // the server's lines, taken at creation
        (double, net_nova_max, 0)
        (double, logid, -1)            // its current bubble
        (double, _a, 0)                // gaze, degrees
        (double, image_size, 0.5)
        (double, atime, 0)             // breathing phase
        (double, ear_time, 60)
        (double, ear_s, 1)
        (double, blink_time, 60)
        (double, blink_s, 1))

    void create() override;
    void step() override;
    void alarm(int n) override;
    void draw() override;

    // Starts the typing clock on a line (the bubble, if any, is the caller's).
    void start_line(const std::string& text);

private:
    void place();
    void walk();
    void hold();
    void shake_gifts();
    void chatter();
    void type_step();
};

// Makes every companion say `text` at once in a bubble `len` pixels wide; the earlier
// bubble beside it goes.
void nova_talk(double len, const std::string& text);
// A shake line: one of the fixed ones, or a sentence of three random parts.
std::string nova_shake_line();
// The hub's mute button: switches the chatter off or on and keeps the choice.
void nova_mute_toggle(double& hub_flag);

}  // namespace game
