#pragma once
// The SDL2 backend: triangles batched into SDL_RenderGeometry, textures made lazily from
// the sprite store (remade when a sprite's version changes; the least recently drawn go
// past kSpriteTextureBudget, and any not drawn for kSpriteTextureIdleFrames: see
// texture_budget.h), glyph atlases and surfaces
// as render-target textures. Works with accelerated renderers and with the software
// renderer (SDL_CreateSoftwareRenderer on an SDL_Surface); blend modes the renderer
// cannot compose (subtract, max on the software renderer) are done in a CPU pass over
// the touched rectangle. Triangles too large for the software renderer's integer
// arithmetic are turned or halved before it sees them.
//
// A frame that fills an SDL_Surface (the tests' screens) is drawn onto it straight, and the
// surface keeps it to be read. A window's frame is drawn into a texture of the output size
// (when the renderer supports targets) and copied to the window by end_frame, so the last
// frame can be read back.
#include <memory>

#include "engine/gfx/renderer.h"
#include "engine/gfx/texture_budget.h"

struct SDL_Renderer;

namespace eng {

class SdlRenderer : public Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* r);   // not owned; must outlive this
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void begin_frame() override;
    void end_frame() override;              // presents (a window's frame copied to it first)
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

    // end_frame presents unless switched off (a caller that presents itself).
    void set_present(bool on);
    // True when this renderer does the mode in the CPU pass rather than natively.
    bool emulates(BlendMode mode) const;
    // Sends batched triangles to SDL now (done by every target change and read-back).
    void flush();
    // Drops every cached texture (e.g. after the device was reset).
    void drop_textures();
    // What the textures of sprites and fonts hold now (for the memory benches).
    TextureStats texture_stats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
