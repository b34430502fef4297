#pragma once
// The cut-in dialogue panel: a framed window with a portrait slides in from a screen edge,
// shows its lines one after another as speech bubbles beside the portrait, and slides out
// after the last one. It runs on real frames; the game speed and the pause don't touch it.
#include <array>
#include <limits>
#include <string>

#include "engine/gfx/image.h"
#include "engine/world/instance.h"

namespace eng {
struct Image;
}

namespace game {

inline constexpr int kCutinLines = 10;
inline constexpr double kCutinUntilPassed = 99999;   // a line time that waits for an advance

struct obj_sp_dialog : eng::Object<obj_sp_dialog> {
    FIELDS(obj_sp_dialog,
        (double, did, 0)           // 0 plain, 1 tutorial step, 2 scripted speaker, 3 hub intro
        (double, type, 0)          // portrait
        (double, mode, 0)          // 0/1 from the left/right resting on y, 2/3 hanging from y
        (double, ptime_end, 120)   // line time; also each line's bubble hold
        (double, textnum, 0)       // index of the last line
        (double, spr_head, -1) (double, spr_body, -1)
        (double, spr_head2, -1) (double, spr_body2, -1)
        (double, back_spr, -1) (double, back_index, 0)
        (double, image_size, 1.3)
        (double, pp, 0)            // 0 sliding in, 1 showing lines, 2 sliding out
        (double, ptime, 50)
        (double, pnum, 0)
        (double, logid, -1)
        (double, tx, 0) (double, ty, 0)
        (double, log_angle, 0)
        (double, emoj_x, 0) (double, emoj_y, 0)
        (double, atime, 0)
        (double, surf, -1)
        (double, eye_ani, 1) (double, eye_atime, 60)
        (double, ear_ani, 1) (double, ear_atime, 0) (double, ear_atime2, 0)
        (double, _a, 90)
        (double, sxs, 1) (double, sys, 1) (double, sxx, 0) (double, syy, 0)
        (double, s_x, 0) (double, s_y, 0))

    std::array<std::string, kCutinLines> text{};
    std::array<double, kCutinLines> text_tp{};

    void create() override;
    void step() override;
    void draw() override;
    void destroy() override;
    void user_event(int n) override;   // 1: advance to the next line

    double flip_x() const;
    double flip_y() const;
    double slide_from() const;
    double slide_to() const;

private:
    // The two masks the window is cut by, kept while the window stands still: cutting them
    // anew every frame cost a render-target round trip each.
    struct MaskAt {
        double x = 0, oy = 0, fx = 0, fy = 0, mode = -1;
        bool operator==(const MaskAt&) const = default;
    };
    int mask_ = -1, overflow_mask_ = -1;
    MaskAt mask_at_{};
    // The part of a mask that is empty (subtracting it changes nothing), in its pixels, so
    // the cut covers only the rest of the window; empty when the mask was not read back.
    struct Hole {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    Hole hole_{}, overflow_hole_{};
    bool holes_read_ = false;
    // Screen pixels per design unit the window's surfaces hold (never more than one); a
    // change makes them anew.
    double kx_ = 1, ky_ = 1;

    void set_geometry();
    int make_surface() const;
    void fit_to_screen();
    void cut_masks(double oy);
    void apply_mask(int mask, const Hole& hole, const eng::PixelBox& within) const;
    eng::PixelBox window_box(double oy) const;
    eng::PixelBox open_box(const eng::PixelBox& window) const;
    // The part of the surface the last redraw left anything in; the whole of it until then.
    eng::PixelBox shown_{0, 0, std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
    static Hole empty_part(const eng::Image& mask);
    struct Painted {
        Hole box, hole;   // the box empty when unknown; the hole empty when there is none
    };
    static Painted painted_parts(int spr, int frame);
    static eng::SolidPart solid_part(int spr, int frame);
    void draw_frame(int spr, int frame, double sx, double sy, double xs, double ys, int colour) const;
    void free_masks();
    void show_line(int k);
    void redraw_window();
    void draw_portrait(double px, double py);
    void draw_lord_portrait(double px, double py);
    void animate_companion();
};

// Test knob: false draws the panel untrimmed (the back and the cuts over all of its window's
// surface, all of the surface onto the screen, and the turned shadow from its picture alone),
// to lay that picture beside the trimmed one. Gives the setting it replaces.
bool cutin_set_trimmed(bool on);

// Penner's curves over progress t in 0..1 from b to b + c.
double ease_in_out_elastic(double t, double b, double c);
double ease_out_expo(double t, double b, double c);

}  // namespace game
