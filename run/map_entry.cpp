/*
 * Sets up the map of a run and hides the switch between two maps behind a moving curtain.
 * map_sp_do reads global.GAME_MAP and the difficulty, then writes hazards to the hero and banner
 * data to the system, and starts the music if no sys_boss exists. ef_change_scene walks through pp
 * 0, 1 and 2; its middle step stores map_id in GAME_MAP before calling map_sp_do, which takes no
 * argument and relies on that global. A missing hero or system is skipped, not treated as an
 * error.
 */
#include "run/map_entry.h"

#include <cmath>

#include "art/art.h"
#include "bosses/floors.h"
#include "core/digit_string.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/str_catalogue.h"
#include "core/ui_basic.h"
#include "core/particle_catalogue.h"
#include "effects/scenery.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "equipment/attributes.h"
#include "objects/player.h"
#include "objects/system.h"

namespace game {

namespace {

// One hazard value per difficulty band: 1-3, 4, 5.
struct Band {
    double low, mid, high;
    double at(double d) const { return d >= 5 ? high : (d >= 4 ? mid : low); }
};

// Puts the factors back to 1 and clears two flags before the map's own values go in, so nothing
// set by the last map lingers there. Maps without a branch, such as 2 and 4, keep these neutral
// values. Map 7 at difficulty 4 gets 0.8 in slot 3 and 0.5 in slot 4.
void set_hazards(player& hero, double m, double d) {
    auto v = [&](std::size_t k, double value) { hero.s_map_v.set(k, value); };
    for (std::size_t k = 0; k < 8; ++k) v(k, 1);
    hero.buble_v.set(3, 0);
    hero.gravity_flag = 0;
    if (m == 1) {
        hero.buble_v.set(1, Band{0.02, 0.05, 0.1}.at(d));
        hero.buble_v.set(3, 1);
        hero.buble_v.set(0, 100);
    } else if (m == 3) {
        v(0, Band{0.7, 0.7, 0.5}.at(d));
    } else if (m == 5) {
        v(1, Band{8, 8, 6}.at(d));
    } else if (m == 6) {
        v(2, Band{1.5, 1.5, 2}.at(d));
        hero.gravity_flag = 1;
    } else if (m == 7) {
        v(3, Band{0.8, 0.8, 0.6}.at(d));
        v(4, Band{1, 0.5, 0.2}.at(d));
    } else if (m == 8) {
        v(5, Band{0.5, 0.5, 0.2}.at(d));
        v(6, Band{1, 2, 3}.at(d));
    } else if (m == 9) {
        v(7, Band{2, 2, 3}.at(d));
    }
    // The range factor must show in the hero's numbers at once.
    s_set_atr(hero, 1);
}

void curtain_sparkle(double y) {
    const ParticleHandles& p = parts();
    const int sys = p._p_cg, em = p._p_cg_em, type = p._p_cg_f;
    if (sys < 0 || !eng::part_system_exists(sys)) return;
    eng::part_system_position(sys, 0, y);
    if (em >= 0 && type >= 0) {
        eng::part_emitter_region(sys, em, 0, 720, -50, 0, 0, 0);
        eng::part_emitter_burst(sys, em, type, 15);
    }
}

}  // namespace

void map_sp_do() {
    const double m = global.GAME_MAP;
    const double d = get_v2s(v2s_difficulty);
    // Only a mark of 0 is raised to 1, so any other stored value survives a new entry.
    if (get_sv("map_lock", m) == 0) set_sv("map_lock", m, 1);
    if (player* hero = eng::first<player>()) set_hazards(*hero, m, d);

    if (system* s = eng::first<system>()) {
        s->atime7 = -0.3;
        s->map_name = s_get_str(21, m);
        s->map_ss = eng::GArray{m, d, get_map_cc(m)};
        s->map_tips = "";
        if (m == 1) s->map_tips = "进入子弹时间可以恢复氧气";
        if (m == 10) {
            s->map_tips = "混沌之中什么都可能发生";
            // Replaces the difficulty in slot 1 of the array built above, so this must follow that
            // assignment.
            s->map_ss.set(1, 1);
        }
    }

    if (!eng::exists<sys_boss>()) {
        // In normal mode the theme starts from its beginning on every entry.
        if (global.g_mode == 0) {
            BGM_MSG(0, -1, 0);
            BGM_MSG(2, -1, 0);
        }
        BGM_MSG(0, bgm_get(m), 1, 500, 1);
        show_bgm(m);
    }
}

// Cards 1 and 3 take neighbouring frames per map, while card 2 shares frame 1 across maps: map 3
// gives 8, 1 and 9 for cards 1, 2 and 3.
double get_ss_index(double map, double card) {
    if (card == 1) return 2 * map + 2;
    if (card == 2) return 1;
    if (card == 3) return 2 * map + 3;
    return 0;
}

// ---- the scene change -------------------------------------------------------------------------

void ef_change_scene::create() {
    // map_id is not set here, so the creator must fill it in before the covering phase ends;
    // otherwise the rebuild uses its default of 0.
    pp = 0;
    back_x = 0;
    depth = -80;
    // The hero stays in front of the curtain.
    if (player* hero = eng::first<player>()) hero->depth = -90;
    SC_Sound(sound_of("snd_14"), 0.9);
}

void ef_change_scene::step() {
    if (pp == 0) {
        back_x = std::min(1280.0, back_x + 20);
        curtain_sparkle(back_x);
        if (back_x >= 1280) pp = 1;
    } else if (pp == 1) {
        // Everything changes while the curtain covers the view.
        if (system* s = eng::first<system>()) {
            // The old scenery goes first, and GAME_MAP must change before map_sp_do reads it.
            destroy_scenery();
            global.GAME_MAP = map_id;
            floor_reset(*s);
            create_bg(*s);
            map_sp_do();
            s->BCok = 1;
            s->level_gn = get_v2s(v2s_floor);
            if (player* hero = eng::first<player>()) hero->run_time = hero->run_point > 0 ? 400 : 0;
            s->kill_boss = 0;
        }
        for (int sys : {parts()._p_OBJ, parts()._p_act}) {
            if (sys >= 0 && eng::part_system_exists(sys)) eng::part_particles_clear(sys);
        }
        pp = 2;
    } else if (pp == 2) {
        // The curtain is 1480 tall, so its upper edge moves from -200 to 1780 in this phase, and
        // the particles follow that edge.
        back_x = std::min(3260.0, back_x + 20);
        const int high = parts()._p_high, line = parts().p_cg_line, spark = parts().p_cg_p;
        if (high >= 0 && eng::part_system_exists(high)) {
            if (line >= 0)
                eng::part_particles_create(high, eng::cosmetic_rng().random(720), back_x - 1500, line, 1);
            if (spark >= 0)
                eng::part_particles_create(high, eng::cosmetic_rng().random(720), back_x - 1480, spark, 7);
        }
        curtain_sparkle(back_x - 1480);
        if (back_x >= 3260) {
            if (player* hero = eng::first<player>()) {
                hero->depth = -2;
                // The next opponent waits until the curtain has finished and the hero has its
                // normal depth back.
                change_enemy(*hero);
            }
            eng::instance_destroy(*this);
        }
    }
}

void ef_change_scene::draw() {
    eng::draw_set_colour(0xFFFFFF);
    eng::draw_set_alpha(1);
    eng::draw_rectangle(-20, back_x - 1480, 740, back_x, false);
}

}  // namespace game
