// A busy duel frame: 500 bouncing bullets, 3,000 additive particles and 200 rising numbers,
// drawn into a 720 × 1280 off-screen target that is shown at half size in a 360 × 640
// window. Prints the mean time per frame over 600 frames.
//
//   bench_busy_scene [--software | --accelerated | --sdl] [--shot PNG]     (under Xvfb: xvfb-run -a ...)
//       --accelerated (the default) is our OpenGL renderer, --sdl SDL's accelerated one;
//       --shot saves the last frame.
#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/gfx/draw.h"
#include "engine/gfx/gl_renderer.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/sdl_renderer.h"
#include "engine/gfx/sprite.h"

namespace {

// The target is twice the 360 by 640 window in each direction, which is why the final draw scales
// by 0.5. Bullets bounce off these same bounds.
constexpr int kW = 720, kH = 1280;
constexpr int kFrames = 600;

// Builds a filled disc by testing each pixel's centre against a radius of 8. Pixel (7, 0) gives
// 0.25 + 56.25 = 56.5 and is painted; the corner (0, 0) gives 112.5, over 64, and is left as the
// image began. The returned id serves both the bullets and the particles.
int make_bullet_sprite() {
    eng::SpriteInfo info;
    info.name = "bench_bullet";
    info.width = info.height = 16;
    info.xorigin = info.yorigin = 8;
    info.shape = eng::MaskShape::circle;
    eng::Image img(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            double dx = x + 0.5 - 8, dy = y + 0.5 - 8;
            if (dx * dx + dy * dy <= 64) img.at(x, y) = eng::Rgba{255, 230, 120, 255};
        }
    return eng::sprites().add(info, {img});
}

// inside holds the box test of the previous frame, so that an entry can be told from a stay.
struct Bullet {
    double x, y, vx, vy;
    bool inside;
};

// life counts down in frames. text is made once at respawn, so drawing a number does not format it
// again.
struct Number {
    double x, y;
    int life;
    std::string text;
};

// The edges belong to the box: x = 500 and x = 600 both count as inside.
bool in_box(double x, double y) { return x >= 500 && x <= 600 && y >= 800 && y <= 1000; }

}  // namespace

int main(int argc, char** argv) {
    enum class Backend { ours, sdl, software } backend = Backend::ours;
    const char* shot = nullptr;
    // When several renderer options are given, the last one wins. A --shot with no path after it
    // falls through to the usage message.
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--software")) backend = Backend::software;
        else if (!std::strcmp(argv[i], "--accelerated")) backend = Backend::ours;
        else if (!std::strcmp(argv[i], "--sdl")) backend = Backend::sdl;
        else if (!std::strcmp(argv[i], "--shot") && i + 1 < argc) shot = argv[++i];
        else {
            std::fprintf(stderr, "usage: %s [--software | --accelerated | --sdl] [--shot PNG]\n", argv[0]);
            return 2;
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    const bool ours = backend == Backend::ours;
    SDL_Window* win = SDL_CreateWindow("busy scene", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 360, 640,
                                       ours ? SDL_WINDOW_OPENGL : 0);
    // At most one of gl and sdl is set. A failed window leaves both null, so the single check
    // below covers the window and either renderer.
    std::unique_ptr<eng::GlRenderer> gl = ours && win ? eng::GlRenderer::create(win) : nullptr;
    Uint32 flags = backend == Backend::software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;  // no vsync either way
    SDL_Renderer* sdl = win && !ours ? SDL_CreateRenderer(win, -1, flags) : nullptr;
    if (!sdl && !gl) {
        std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info{};
    if (sdl) SDL_GetRendererInfo(sdl, &info);
    const char* label = ours ? "accelerated" : backend == Backend::sdl ? "SDL accelerated" : "software";
    const char* name = ours ? "ours, OpenGL 3.3" : info.name;

    {
        // This block ends the SDL backend's life before SDL_DestroyRenderer is called on the
        // renderer it was built on.
        std::unique_ptr<eng::SdlRenderer> sdl_backend = sdl ? std::make_unique<eng::SdlRenderer>(sdl) : nullptr;
        eng::Renderer* renderer = gl ? static_cast<eng::Renderer*>(gl.get()) : sdl_backend.get();
        eng::set_renderer(renderer);
        eng::view_set(0, 0, 360, 640);
        const int bullet = make_bullet_sprite();
        const int font = eng::font_add(std::string(STAIRDUEL_DATA_DIR) + "/ch.ttf", 24, false, 32, 127);
        const int target = eng::surface_create(kW, kH);
        if (font < 0 || target < 0) {
            std::fprintf(stderr, "font or target missing\n");
            return 1;
        }

        // Fixed seeds, here and for the particles, keep the scene's random input the same from run
        // to run, so timings can be compared.
        std::mt19937 rng(12345);
        auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
        auto whole = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };

        std::vector<Bullet> bullets(500);
        for (Bullet& b : bullets) {
            b = {uni(0, kW), uni(0, kH), uni(-8, 8), uni(-8, 8), false};
            // A bullet that starts in the box is marked at once, so its first frame is not counted
            // as an entry.
            b.inside = in_box(b.x, b.y);
        }
        long entries = 0;

        eng::particles_random_seed(7);
        const int sys = eng::part_system_create();
        // Updating and drawing are left to the frame loop, which calls each at its own place
        // inside the timed part.
        eng::part_system_automatic_update(sys, false);
        eng::part_system_automatic_draw(sys, false);
        const int kind = eng::part_type_create();
        eng::part_type_sprite(kind, bullet, false, false, false);
        eng::part_type_size(kind, 0.5, 0.5, 0, 0);
        eng::part_type_blend(kind, true);
        eng::part_type_gravity(kind, 0.1, 270);
        eng::part_type_life(kind, 10, 60);
        eng::part_type_speed(kind, 0, 2, 0, 0);
        eng::part_type_direction(kind, 0, 360, 0, 0);
        eng::part_type_colour1(kind, 0x40A0FF);

        std::vector<Number> numbers(200);
        auto respawn = [&](Number& n) {
            // A braced list evaluates its items from left to right, which fixes the order of the
            // random draws.
            n = {uni(20, kW - 20), uni(40, kH), whole(20, 60), std::to_string(whole(1, 9999))};
        };
        for (Number& n : numbers) respawn(n);

        double total_ms = 0;
        for (int frame = 0; frame < kFrames; ++frame) {
            SDL_Event ev;
            while (SDL_PollEvent(&ev)) {
            }
            // The last frame is kept to be read after its end (one copy in the whole run).
            if (shot && frame == kFrames - 1 && gl) gl->set_keep_frames(true);
            // The clock starts after the event queue is drained and frame keeping is set, so
            // neither is measured.
            auto t0 = std::chrono::steady_clock::now();

            for (Bullet& b : bullets) {
                b.x += b.vx;
                b.y += b.vy;
                // The overshoot is mirrored back: x = 725 becomes 1440 - 725 = 715 and vx changes
                // sign. With speeds of at most 8, one reflection is enough to bring a bullet back
                // in.
                if (b.x < 0 || b.x > kW) b.vx = -b.vx, b.x = b.x < 0 ? -b.x : 2 * kW - b.x;
                if (b.y < 0 || b.y > kH) b.vy = -b.vy, b.y = b.y < 0 ? -b.y : 2 * kH - b.y;
                bool in = in_box(b.x, b.y);
                // Adds 1 only on the step from outside to inside; inside must be updated after
                // this line.
                entries += in && !b.inside;
                b.inside = in;
            }
            eng::part_system_update(sys);
            // Tops up after the update: 2,960 left means 40 creations. The first frame creates all
            // 3,000, and that cost is part of the mean.
            for (int missing = 3000 - eng::part_particles_count(sys); missing > 0; --missing)
                eng::part_particles_create(sys, uni(0, kW), uni(0, kH), kind, 1);
            for (Number& n : numbers) {
                n.y -= 1;
                // Respawning before the drawing keeps 200 numbers on the target in every frame.
                if (--n.life <= 0) respawn(n);
            }

            eng::draw_frame_begin();
            eng::surface_set_target(target);
            eng::draw_clear(eng::c_black);
            for (const Bullet& b : bullets) eng::draw_sprite(bullet, 0, b.x, b.y);
            eng::part_system_drawit(sys);
            // The text needs normal blending whatever mode the additive particles leave set.
            eng::gpu_set_blendmode(eng::BlendMode::normal);
            eng::draw_set_font(font);
            eng::draw_set_colour(eng::c_white);
            eng::draw_set_halign(eng::HAlign::centre);
            for (const Number& n : numbers) eng::draw_text(n.x, n.y, n.text);
            eng::surface_reset_target();
            eng::draw_clear(eng::c_black);
            eng::draw_surface_ext(target, 0, 0, 0.5, 0.5, 0, eng::c_white, 1);
            eng::draw_frame_end();

            total_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        }
        std::printf("busy scene, %s renderer (%s): %d frames, mean %.3f ms per frame; %d particles, %ld box entries\n",
                    label, name, kFrames, total_ms / kFrames, eng::part_particles_count(sys), entries);
        // The picture is read while the renderer is still set, so this comes before it is cleared.
        if (shot && !eng::screen_save(shot)) std::fprintf(stderr, "could not write %s\n", shot);
        // Cleared before the block ends, so the global setting does not outlive the backend it
        // points to.
        eng::set_renderer(nullptr);
    }
    // The renderers go before the window they were created on, and the window before SDL_Quit.
    gl.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}
