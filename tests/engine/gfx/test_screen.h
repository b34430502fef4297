#pragma once
// A screen for pixel tests: our OpenGL renderer in a hidden window, or SDL's software
// renderer on a surface. get() is null when this machine cannot give the one asked for.
#include <SDL2/SDL.h>

#include <memory>

#include "engine/gfx/draw.h"
#include "engine/gfx/gl_renderer.h"
#include "engine/gfx/sdl_renderer.h"

namespace gfxtest {

class TestScreen {
public:
    TestScreen(bool gl, int w, int h) {
        if (gl) {
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
            window_ = SDL_CreateWindow("pixel test", 0, 0, w, h, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
            if (window_) gl_ = eng::GlRenderer::create(window_);
            // The tests read a frame after it ended.
            if (gl_) gl_->set_keep_frames(true);
            r_ = gl_.get();
        } else {
            surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
            if (sdl_) soft_ = std::make_unique<eng::SdlRenderer>(sdl_);
            r_ = soft_.get();
        }
    }
    ~TestScreen() {
        eng::set_renderer(nullptr);
        gl_.reset();
        soft_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (surface_) SDL_FreeSurface(surface_);
        if (window_) SDL_DestroyWindow(window_);
    }
    TestScreen(const TestScreen&) = delete;
    TestScreen& operator=(const TestScreen&) = delete;
    eng::Renderer* get() { return r_; }

private:
    SDL_Window* window_ = nullptr;
    std::unique_ptr<eng::GlRenderer> gl_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<eng::SdlRenderer> soft_;
    eng::Renderer* r_ = nullptr;
};

}  // namespace gfxtest
