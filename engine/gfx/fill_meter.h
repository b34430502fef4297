#pragma once
// A renderer put in front of another that measures what each draw costs the rasteriser:
// the pixels its triangles cover on their target after clipping (overlaps inside one call
// counted each time, as they are shaded each time). Every call is passed on unchanged.
//
// Draws are gathered by who issued them (a label the owner supplies, such as the object
// drawing) and what they drew (the sprite, or the kind of shape), with the target and blend
// mode. Two kinds of waste are told apart: draws that cannot change a pixel (every corner
// transparent in a mode where that leaves the target alone), and draws later hidden on the
// same target in the same frame by a clear or by an opaque draw over the whole target.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/gfx/renderer.h"

namespace eng {

class FillMeter : public Renderer {
public:
    explicit FillMeter(Renderer& inner) : inner_(inner) {}
    Renderer& inner() { return inner_; }

    // Called for every draw; its text is the draw's "who". Unset: "?".
    void set_labeller(std::function<std::string()> who) { who_ = std::move(who); }
    // Draws this says yes to (by who and what) are counted but not passed on, so that what
    // they cost the backend shows as the difference; unset, every draw is passed on.
    void set_leave_out(std::function<bool(const std::string& who, const std::string& what)> out) { leave_out_ = std::move(out); }

    struct Row {
        std::string who, what;
        double pixels = 0;      // covered, per frame measured
        double hidden = 0;      // of those, covered later in the frame before it was shown
        double unseen = 0;      // of those, drawn fully transparent
        double calls = 0;       // per frame measured
        double triangles = 0;   // per frame measured: a software rasteriser sets each up, however small
    };
    // Rows since the last reset, most pixels first, each averaged over the frames ended.
    std::vector<Row> rows() const;
    double pixels_per_frame() const;
    // What the frames asked of the backend besides pixels, per frame measured: switches to
    // another target (each makes a software rasteriser finish the scene it was binning),
    // clears, changes of blend mode, draw calls and read backs.
    struct Asks {
        double switches = 0, clears = 0, blends = 0, draws = 0, reads = 0;
    };
    Asks asks_per_frame() const;
    double target_pixels() const { return static_cast<double>(inner_.output_size().w) * inner_.output_size().h; }
    void reset();

    // ---- Renderer: counts, then passes on ----------------------------------------------------
    void begin_frame() override;
    void end_frame() override;
    Size output_size() const override { return inner_.output_size(); }
    bool wants_geometry() const override { return true; }
    bool wants_call_texts() const override { return inner_.wants_call_texts(); }
    bool samples_by_position() const override { return inner_.samples_by_position(); }
    bool clips() const override { return inner_.clips(); }
    void set_target(int target) override;
    void set_blend(BlendMode mode) override;
    void clear(const DrawCall& call) override;
    void draw(const DrawCall& call, const TexSource& tex, std::span<const Vertex> tris) override;
    bool make_surface(int id, int w, int h) override;
    void free_surface(int id) override;
    Image read_pixels(int target, int x, int y, int w, int h) override;

private:
    Size target_size(int target) const;
    void cover_all(int target);
    bool opaque(const TexSource& tex, std::span<const Vertex> tris);

    Renderer& inner_;
    std::function<std::string()> who_;
    std::function<bool(const std::string&, const std::string&)> leave_out_;
    std::unordered_map<std::string, Row> rows_;
    std::unordered_map<int, Size> surfaces_;
    // This frame's draws on each target so far: the row and the pixels it added.
    std::unordered_map<int, std::vector<std::pair<Row*, double>>> pending_;
    int target_ = kScreen;
    BlendMode blend_ = BlendMode::normal;
    BlendMode sent_blend_ = BlendMode::normal;   // the mode of the last draw passed on
    Asks asks_{};
    int frames_ = 0;
};

}  // namespace eng
