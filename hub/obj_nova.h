#pragma once
// The theatre companion and its speech routine.
#include <string>

#include "engine/world/instance.h"

namespace game {

// stand-in: the companion's own idle chatter, its server lines and its dragging arrive with
// the companion's work; this one types what it is told and takes its spot by the page.
struct obj_nova : eng::Object<obj_nova> {
    FIELDS(obj_nova,
        (double, shutup, 0)            // 1 silent: no idle chatter
        (double, talk, 0)              // 1 while typing talk_str
        (std::string, talk_str, "")
        (std::string, talk_now_str, "")
        (double, talk_speed, 1)        // steps between typed characters, less one
        (double, talk_wait, 0)
        (double, logid, -1)            // its current bubble
        (double, atime, 0))

    void create() override;
    void step() override;
    void alarm(int n) override;
    void draw() override;
};

// Makes every companion say `text` at once in a bubble `len` pixels wide; the earlier
// bubble beside it goes.
void nova_talk(double len, const std::string& text);

}  // namespace game
