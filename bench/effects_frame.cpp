// A duel frame full of effects: the stair scene, 3,000 live particles of the catalogue and
// 200 floating numbers (a quarter of them pushing each other apart), stepped and drawn by the
// real world. Prints the mean time per frame, headless (recording renderer) and with the
// software renderer into a 720 x 1280 target.
//
//   bench_effects_frame                 both backends
//   bench_effects_frame --shots DIR     also writes a kill sequence as PNGs into DIR
#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "art/art.h"
#include "core/global.h"
#include "core/sys_all.h"
#include "core/utility.h"
#include "effects/bg.h"
#include "effects/ef_num.h"
#include "effects/effects.h"
#include "core/particle_catalogue.h"
#include "effects/scenery.h"
#include "effects/screen_fx.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/headless.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/sdl_renderer.h"
#include "engine/util/random.h"
#include "engine/world/draw_glue.h"
#include "engine/world/world.h"
#include "objects/system.h"

namespace {

using namespace game;

constexpr int kW = 720, kH = 1280;

// A hero or an opponent as the duel shows them: body, head and gun, feet on its line.
struct figure : eng::Object<figure> {
    double head = -1, body = -1, gun = -1, scale = 1, facing = 1, tint = eng::c_white;
    double aim = 0;
    void draw() override {
        const double s = scale;
        const double neck = y - eng::sprite_get_height(static_cast<int>(body)) * s;
        eng::draw_sprite_ext(static_cast<int>(body), 0, x, neck, facing * s, s, 0, static_cast<int>(tint), image_alpha);
        eng::draw_sprite_ext(static_cast<int>(head), 0, x, neck + 4, facing * s, s, 0, static_cast<int>(tint),
                             image_alpha);
        eng::draw_sprite_ext(static_cast<int>(gun), 0, x + facing * 18, neck + 22, 0.25, 0.25 * facing, aim,
                             eng::c_white, image_alpha);
    }
};

struct Scene {
    eng::World world;
    game::system* run = nullptr;
    figure* hero = nullptr;
    figure* foe = nullptr;

    explicit Scene(double map) {
        world.make_current();
        eng::connect_drawing(world);
        world.add_room({0, [](eng::World&) { sys_all_ensure(); }});
        world.start();
        global = Globals{};
        global.GAME_MAP = map;
        run = eng::instance_create<game::system>(0, 0);
        destroy_scenery();
        run->VTI = 0;
        run->gfl.clear();
        run->gfl.set(0, 9);
        floor_reset(*run);
        create_bg(*run);
        eng::instance_create<bg_high>(0, 0);
        // Two floors already climbed, so the tower stands below the hero too.
        for (int k = 0; k < 2; ++k) climb_now(k);
        hero = eng::instance_create<figure>(150, kStairFoot);
        hero->head = sprite_of("s_hero_0");
        hero->body = sprite_of("s_hero_1");
        hero->gun = sprite_of("s_qq_7");
        hero->scale = 0.4;
        hero->aim = 20;
        hero->depth = -2;
        foe = eng::instance_create<figure>(570, kStairFoot - 20 * get_gfl(2));
        foe->head = sprite_of("spr_enemy_head");
        foe->body = sprite_of("spr_enemy_body");
        foe->gun = sprite_of("s_qq_3");
        foe->facing = -1;
        foe->aim = 180 + 15;
        foe->depth = -1;
    }

    void climb_now(int beaten) {
        next_bg();
        global.gy += 20 * get_gfl(beaten);
        world.step();
    }

    void frame() {
        eng::draw_frame_begin();
        world.step();
        eng::draw_frame_end();
    }
};

// One hit on the opponent, as the hit code shows it.
void hit(Scene& s, double damage, bool head) {
    const double hx = s.foe->x - 6, hy = s.foe->y - (head ? 78 : 40);
    const int red = eng::make_colour_rgb(255, 95, 90);
    if (head) c_ef_flash(eng::c_white, 1);
    c_ef_hit(hx, hy, head ? 0.6 : 0.3, eng::c_white);
    // Head hits in yellow, body hits in red, as the hit code colours them.
    ef_num* n = c_ef_num(hx, hy, damage, head ? 4 : 0);
    n->cc = head ? eng::make_colour_rgb(255, 255, 0) : eng::make_colour_rgb(255, 95, 90);
    for (int k = 0; k < 8; ++k)
        c_ef_blood(hx, hy, 0.25, 3 + eng::cosmetic_rng().random(6), 90 + eng::cosmetic_rng().random_range(-60, 60), red);
    const ParticleHandles& p = parts();
    q_ppc(p._p_OBJ, hx, hy, p._p_pixel_out_t, 12);
    q_ppc(p._p_OBJ, hx, hy, p._p_line_t, 6);
}

// The kill as an ordinary opponent's death shows it: the gun thrown from its hand, sparks and
// the numbers. The square shards of _p_back belong to a lord's burst and the exit beam.
void kill(Scene& s) {
    const double kx = s.foe->x, ky = s.foe->y - 50;
    const ParticleHandles& p = parts();
    c_ef_num(kx, ky - 40, 3, 2)->cc = eng::make_colour_rgb(255, 255, 0);
    c_ef_qq(*s.foe, kx, ky, s.foe->aim, 0.25, s.foe->gun);
    q_ppc(p._p_OBJ, kx, ky, p._p_line_t, 24);
    q_ppc(p._p_OBJ, kx, ky, p._p_gold_t, 12);
    c_ef_blured(kx, ky, 0.3, eng::c_white);
    ui_shake(12);
    ef_num* score = c_ef_num(kx - 20, ky - 90, 150, 5);
    score->image_alpha = 2;
    s.foe->image_alpha = 0.35;
}

bool shots(const std::string& dir) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!sdl) return false;
    bool ok = true;
    {
        eng::SdlRenderer r(sdl);
        r.set_present(false);
        eng::set_renderer(&r);
        for (double map : {0.0, 2.0}) {
            Scene s(map);
            auto shot = [&](const char* name) {
                s.frame();
                const std::string path = dir + "/kill_map" + std::to_string(static_cast<int>(map)) + "_" + name + ".png";
                ok = eng::screen_save(path) && ok;
                std::printf("wrote %s\n", path.c_str());
            };
            // The stairs have faded in by the time a duel is under way.
            for (int k = 0; k < 60; ++k) s.frame();
            shot("0_stand");
            hit(s, 57, false);
            for (int k = 0; k < 3; ++k) s.frame();
            shot("1_body_hit");
            hit(s, 96, true);
            for (int k = 0; k < 2; ++k) s.frame();
            shot("2_head_hit");
            kill(s);
            for (int k = 0; k < 3; ++k) s.frame();
            shot("3_kill");
            for (int k = 0; k < 20; ++k) s.frame();
            shot("4_after");
            // The climb: a new stair on the beaten top, the scene moves down under the hero.
            next_bg();
            const double from = global.gy, dist = 20 * get_gfl(2);
            while (global.gy < from + dist) {
                global.gy = std::min(global.gy + 5, from + dist);
                s.frame();
                if (std::fabs(global.gy - from - dist / 2) < 3) shot("5_climbing");
            }
            s.foe->image_alpha = 1;
            s.foe->y = kStairFoot - 20 * get_gfl(3);
            s.foe->x = 150;
            s.hero->x = 570;
            s.hero->facing = -1;
            s.foe->facing = 1;
            s.hero->aim = 180 + 20;
            s.foe->aim = -15;
            for (int k = 0; k < 30; ++k) s.frame();
            shot("6_next_floor");
        }
        eng::set_renderer(nullptr);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    return ok;
}

double busy_frames(eng::Renderer& r, int frames) {
    eng::set_renderer(&r);
    Scene s(2);
    const ParticleHandles& p = parts();
    const int kinds[] = {p._p_line_t, p._p_wstar_t, p._p_gold_t, p._p_pixel_out_t, p._p_bl_t, p._p_fire};
    // 200 numbers that outlive the run of the bench: a quarter are gains that push apart.
    for (int i = 0; i < 200; ++i) {
        ef_num* n = eng::instance_create<ef_num>(60 + (i % 20) * 30, 300 + (i / 20) * 60);
        n->num = 10 + i;
        n->type = i % 4 == 0 ? 6 : 0;
        n->image_alpha = 1e9;
    }
    auto live = [&] { return eng::part_particles_count(p._p_OBJ); };
    // Fill to 3,000, then top up each frame.
    for (int k = 0; live() < 3000 && k < 200; ++k) {
        q_ppc(p._p_OBJ, 360, 700, kinds[k % 6], 40);
        s.frame();
    }
    const auto t0 = std::chrono::steady_clock::now();
    long particles = 0;
    for (int f = 0; f < frames; ++f) {
        const int need = 3000 - live();
        if (need > 0) q_ppc(p._p_OBJ, 200 + f % 320, 700, kinds[f % 6], need);
        s.frame();
        particles += live();
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / frames;
    std::printf("  live particles %.0f, numbers %d\n", static_cast<double>(particles) / frames, eng::count<ef_num>());
    eng::set_renderer(nullptr);
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    std::string shot_dir;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--shots") && i + 1 < argc) shot_dir = argv[++i];
        else {
            std::fprintf(stderr, "usage: %s [--shots DIR]\n", argv[0]);
            return 2;
        }
    }
    game::art_load();
    if (!shot_dir.empty() && !shots(shot_dir)) std::fprintf(stderr, "some shots could not be written\n");

    eng::HeadlessRenderer headless;
    std::printf("headless: %.3f ms per frame\n", busy_frames(headless, 300));

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!sdl) {
        std::fprintf(stderr, "no software renderer: %s\n", SDL_GetError());
        return 1;
    }
    {
        eng::SdlRenderer r(sdl);
        r.set_present(false);
        std::printf("software: %.3f ms per frame\n", busy_frames(r, 120));
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    return 0;
}
