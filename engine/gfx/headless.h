#pragma once
// The recorder backend: keeps every draw call of the current frame as a DrawCall, so
// tests (and the headless game) can read what a screen shows. Nothing is rasterised;
// surfaces are kept as images that only draw_clear paints, so surface_getpixel and
// sprites made from surfaces work with the cleared colour.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/renderer.h"

namespace eng {

class HeadlessRenderer : public Renderer {
public:
    explicit HeadlessRenderer(Size output = {720, 1280}) : output_(output) {}

    void begin_frame() override;     // forgets the previous frame's calls
    void end_frame() override;
    Size output_size() const override { return output_; }
    bool wants_geometry() const override { return false; }
    void set_target(int target) override { target_ = target; }
    void set_blend(BlendMode mode) override { blend_ = mode; }
    void clear(const DrawCall& call) override;
    void draw(const DrawCall& call, const TexSource& tex, std::span<const Vertex> tris) override;
    bool make_surface(int id, int w, int h) override;
    void free_surface(int id) override;
    Image read_pixels(int target, int x, int y, int w, int h) override;

    void set_output_size(Size s) { output_ = s; }

    // What was drawn since the frame began (clears included), in call order.
    const std::vector<DrawCall>& calls() const { return calls_; }
    std::vector<std::string> texts() const;          // the texts drawn, in order
    int count(DrawKind kind) const;
    int count_sprite(std::string_view name) const;   // sprite calls of that sprite name
    bool drew_text(std::string_view s) const;        // some text call drew exactly s
    void clear_calls() { calls_.clear(); }
    int frames() const { return frames_; }           // frames ended so far

private:
    Size output_;
    int target_ = kScreen;
    BlendMode blend_ = BlendMode::normal;
    std::vector<DrawCall> calls_;
    std::map<int, Image> surfaces_;
    Image screen_;
    int frames_ = 0;
};

}  // namespace eng
