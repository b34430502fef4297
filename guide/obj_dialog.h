#pragma once
// The speech bubble: pops open beside its speaker, types its text one character at a time
// (with a blip for cut-in lines), reads two inline codes, holds, then fades out.
//
// Codes: "@d" recolours the whole bubble with palette colour d; "$d" spawns emoji d at
// (emoj_x, emoj_y). Both characters are consumed whether or not the second is a digit.
#include <string>

#include "engine/world/instance.h"

namespace game {

struct obj_dialog : eng::Object<obj_dialog> {
    FIELDS(obj_dialog,
        (double, myid, -1)             // the speaker followed
        (double, fix_x, 0) (double, fix_y, 0)
        (std::string, text, "")
        (double, text_speed, 1)        // one character every text_speed + 1 steps
        (double, text_len, 500)        // wrap width, unscaled px
        (double, real_location, 0)     // 0 design point, 1 beside the companion, 2 world point
        (double, type, 0)              // -1 and 1 are silent
        (double, pp, 0)                // 0 opening, 1 typing, 2 holding and fading
        (double, ptime, 120)
        (std::string, text_now, "")
        (std::string, text_now_z, "")
        (std::string, text_now_r, "")
        (double, text_time, 0)
        (double, text_w, 0) (double, text_h, 0)
        (double, text_w_r, 0) (double, text_h_r, 0)
        (double, sw, 50) (double, sh, 50)
        (double, board, 10)
        (double, text_size, 1)
        (double, text_sep, 24)
        (double, text_cc, 0xFFFFFF)
        (double, t_font, -1)
        (double, log_spr, -1)
        (double, log_spr2, 0)
        (double, down_flag, 1)
        (double, emoj_x, 0) (double, emoj_y, 0)
        (double, snd_vocal, -1) (double, snd_vocal_pitch, 1)
        (double, atime, 0)
        (double, sxs, 1) (double, sys, 1) (double, sxx, 0) (double, syy, 0)
        (double, s_x, 0) (double, s_y, 0))

    void create() override;
    void step() override;
    void draw() override;

    // Where the bubble is drawn this frame (room px), after placement and clamping.
    void anchor(double& ax, double& ay);

private:
    void type_next();
    void measure();
    void blip();
    void spawn_emoji(int d);
};

// Whether the theatre companion a side bubble follows stands on the extras and quest pages,
// where the bubble sits above it instead of beside it. The companion defines it.
bool bubble_above_companion(const eng::Instance& owner);

// The font of cut-in lines and tutorial captions.
int cutin_font();

// A bubble at the room origin for `owner`; speed and wrap replace the defaults only when
// above 0 (leave them out, or pass -9999, to keep them).
obj_dialog* c_dialog(double owner, double fix_x, double fix_y, const std::string& text,
                     double speed = -9999, double wrap = -9999);
// The cut-in style: the owner's position, the cut-in frame and font, a scale and a tilt.
obj_dialog* c_dialog_ext(double owner, double fix_x, double fix_y, const std::string& text,
                         double depth, double size, double angle);

}  // namespace game
