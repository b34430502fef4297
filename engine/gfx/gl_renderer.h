#pragma once
// The accelerated backend: our own OpenGL 3.3 path in a window SDL made (SDL makes the
// window, this makes the context). A frame's triangles go into one streamed vertex buffer
// and are drawn in as few calls as the texture and blend changes allow: sprite frames
// (small ones) live in shared atlas pages, untextured shapes sample a white corner of
// whichever page or glyph atlas is bound, and state is only sent when it changes. Glyph
// atlases, and frames that are white throughout (fog copies among them), are kept one
// byte a texel and sampled as white with that alpha.
//
// Sprite textures (pages, and large frames with a texture each) are bounded by a budget:
// past it, the one drawn least recently (and not within the last second or so) is
// dropped, and its frames are uploaded again, painted anew if their painter handed the
// pixels back, when next drawn. A page nothing drew from for 20 s is dropped the same way
// whatever the budget, so what is held follows the screens of late, not the whole session.
//
// A frame that fills the window is drawn straight into the window's back buffer and read
// from there while it is drawn; copying every frame out of a target of its own cost 1-3 ms
// of a software rasteriser's time. Only a frame set into part of the window (the letterbox)
// is drawn into a target of the window's drawable size and copied into its area by
// end_frame. Once a frame is shown, the window's back buffer is the driver's: a frame can
// be read after end_frame only if it was kept (set_keep_frames) or never shown. A clear of
// the window waits for the first draw into it, so a frame that draws a surface first costs
// no pass over the window for the clear, and a surface whose every pixel is opaque, laid
// on opaquely, is copied without blending (and, covering the window, needs no clear).
#include <cstddef>
#include <memory>

#include "engine/gfx/renderer.h"

struct SDL_Window;

namespace eng {

struct GlStats {
    std::size_t atlas_bytes = 0;     // sprite textures, what the budget bounds
    std::size_t other_bytes = 0;     // glyph atlases, surfaces and the frame
    int pages = 0;                   // shared pages and textures of single frames
    int draws = 0;                   // draw calls in the last finished frame
    int triangles = 0;               // triangles they were given: two a quad, one of them empty
                                     // where a triangle had none to pair with
    int unblended = 0;               // of the draws, those sent without blending: they
                                     // replace what they cover
    int uploads = 0;                 // sprite frames uploaded so far
    int evictions = 0;               // pages dropped so far
};

class GlRenderer : public Renderer {
public:
    static constexpr std::size_t kDefaultAtlasBudget = std::size_t{32} << 20;

    // Before the first OpenGL window: how many threads a software rasteriser shares a frame's
    // pixels among (the usual software driver reads LP_NUM_THREADS as it starts; others never
    // do). One a core, its default, wakes every thread for each target a frame draws into,
    // and at a phone-sized window most of them only wait for their tiles, each still costing
    // its wake and its share of the caches: the theatre took 53 ms of CPU a frame on 15
    // threads and 37 on 4, shown in the same time. So a thread for every kPixelsPerThread of
    // the window, at least two, at most one a core; a count already in the environment stands.
    static constexpr int kPixelsPerThread = 90000;
    static void fit_software_threads(int window_w, int window_h);

    // A 3.3 core context on the window (made with SDL_WINDOW_OPENGL), current from now on;
    // nullptr when the display cannot give one. The window must outlive the renderer.
    static std::unique_ptr<GlRenderer> create(SDL_Window* window, std::size_t atlas_budget = kDefaultAtlasBudget);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void begin_frame() override;
    void end_frame() override;   // swaps (a letterboxed frame copied into its area first)
    Size output_size() const override;
    bool wants_call_texts() const override { return false; }
    void set_target(int target) override;
    void set_blend(BlendMode mode) override;
    void clear(const DrawCall& call) override;
    void draw(const DrawCall& call, const TexSource& tex, std::span<const Vertex> tris) override;
    bool make_surface(int id, int w, int h) override;
    void free_surface(int id) override;
    Image read_pixels(int target, int x, int y, int w, int h) override;
    bool holds_sprite_frame(int sprite, int frame) const override;
    bool samples_by_position() const override { return true; }
    bool clips() const override { return true; }

    // Where the frame goes in the window, in window pixels from the top-left; the rest of
    // the window is black. Unset (or empty), the frame fills the window.
    void set_window_area(int x, int y, int w, int h);
    // end_frame swaps unless switched off (a caller that swaps itself).
    void set_present(bool on);
    // Each frame drawn into the window is copied aside as it ends, so read_pixels of the
    // screen still gives it after end_frame (for pictures taken between frames) and the
    // next frame starts from it (a box drawn over the last frame, frame after frame). Off
    // by default: the copies cost what drawing into a target of its own did. Switched off,
    // the window gets the last kept frame back.
    void set_keep_frames(bool on);
    GlStats stats() const;

private:
    struct Impl;
    explicit GlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
