/*
 * Plays the entrance and death scenes of the lords as timelines counted in frames on the lord's
 * own clock, `ntime`. `lord_entrance` and `lord_death` look up the lord's script by `big_boss` and
 * hand over to the scene functions that the tables in `scenes` tie together. An entrance steps the
 * clock itself and normally ends by raising user event 5 on the lord; a death has its clock
 * stepped by `lord_death`, which sets `pp` to 2 once the row's end is passed. Many beats test the
 * clock with `==`, so it must land on whole numbers wherever such a beat waits. The scenes also
 * share the screen flashes, the particle types and the boss panel's `pp`, so the order of calls
 * within a frame matters.
 */
#include "bosses/lord_stage.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "achievements/medal_run.h"
#include "art/art.h"
#include "bosses/lord.h"
#include "bosses/lord_hazards_temple.h"
#include "bosses/lord_texts.h"
#include "bosses/o_cg.h"
#include "bosses/o_envelop.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/save_store.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/bbg.h"
#include "effects/effects.h"
#include "effects/floor_strips.h"
#include "core/particle_catalogue.h"
#include "effects/scenery.h"
#include "enemies/enemy_speech.h"
#include "engine/audio/audio.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/motion.h"
#include "engine/world/world.h"
#include "guide/obj_dialog.h"
#include "guide/story_log.h"
#include "guns/o_gold.h"
#include "objects/ef_ani.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "objects/system.h"

namespace game {


// ---- easings ---------------------------------------------------------------------------------

namespace {
using eng::kPi;
}

// Swings with growing force around `a`, then lands on `b`. The shift `s` is a quarter period, so
// at p = 1 the sine is exactly -1 and the formula gives `b` without a jump. At p = 0 the swing is
// already down to about a thousandth of the distance, so the early return hides no visible step.
// Values of p outside 0 to 1 hold the nearer end.
double ease_elastic_in(double a, double b, double p) {
    if (p <= 0) return a;
    if (p >= 1) return b;
    const double period = 0.3, s = period / 4, q = p - 1;
    return -(b - a) * std::pow(2, 10 * q) * std::sin((q - s) * 2 * kPi / period) + a;
}

// The mirror of `ease_elastic_in`: it leaves `a` at once, overshoots `b` and settles. At p = 0 the
// sine is -1, which gives -(b - a) + b = a; near p = 1 the swing left is under a thousandth of the
// distance.
double ease_elastic_out(double a, double b, double p) {
    if (p <= 0) return a;
    if (p >= 1) return b;
    const double period = 0.3, s = period / 4;
    return (b - a) * std::pow(2, -10 * p) * std::sin((p - s) * 2 * kPi / period) + b;
}

// Both halves meet in the middle: at p = 0.5 q is 0 and the sine is -1, so the first form gives a
// + c/2 and the second b - c/2, the same value. A change to `s` in one half alone would tear the
// curve there.
double ease_elastic_in_out(double a, double b, double p) {
    if (p <= 0) return a;
    if (p >= 1) return b;
    const double period = 0.45, s = period / 4, c = b - a, q = 2 * p - 1;
    if (q < 0) return -0.5 * c * std::pow(2, 10 * q) * std::sin((q - s) * 2 * kPi / period) + a;
    return 0.5 * c * std::pow(2, -10 * q) * std::sin((q - s) * 2 * kPi / period) + b;
}

// Pulls back past `a` before it heads for `b`: the factor is negative while p is under about 0.63.
// From 1 to 0, p = 0.5 gives about 1.09, so a shrinking thing swells first. Unlike the elastic
// curves it does not clamp p; the caller has to.
double ease_back_in(double a, double b, double p) {
    const double s = 1.70158;
    return (b - a) * p * p * ((s + 1) * p - s) + a;
}

namespace {

// ---- the notation of the timelines -------------------------------------------------------------

using eng::rgb;
const int kWhite = 0xFFFFFF;
const int kBlack = 1;   // the near black that makes dark flashes

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
// The frames count in whole steps: a pulse falls on a whole frame only.
bool every(double t, double n) { return t == std::floor(t) && whole_multiple(t, n); }

// A flash over the whole screen; `forced` ignores the player's flash setting.
ef_flash* flash(int colour, double rate, bool forced = true) {
    // The flash may fail to be created, so the result can be null; callers that go on to change
    // its depth test it first.
    ef_flash* f = c_ef_flash(colour, rate);
    if (f) {
        f->type = 0;
        if (forced) f->sp_flag = 1;
    }
    return f;
}

void shake(double frames) {
    // Overwrites the frames left on the player's alarm 1 instead of adding to them, so the last
    // call in a frame wins. That is why scenes with a steady small shake make that call before the
    // big one of a beat. Without a player nothing happens.
    if (player* p = eng::first<player>()) p->alarms[1] = frames;
}

void snd(int n, double pitch) { SC_Sound_n(n, pitch); }

// Takes the place last and the kind first, the other way round from `q_ppc`, and draws into the
// shared object particle system.
void burst(int kind, double count, double x, double y) { q_ppc(parts()._p_OBJ, x, y, kind, count); }

// A burst spread evenly over a rectangle of the world.
void burst_over(int kind, double count, double x1, double x2, double y1, double y2) {
    // The emitter is shared by all calls, so its region has to be set right before each burst; a
    // burst without this step would fall in the rectangle of the previous caller.
    const ParticleHandles& ph = parts();
    eng::part_emitter_region(ph._p_OBJ, ph._p_OBJ_em, x1, x2, y1, y2, eng::ps_shape_rectangle,
                             eng::ps_distr_linear);
    eng::part_emitter_burst(ph._p_OBJ, ph._p_OBJ_em, kind, count);
}

void music(int track, double title) {
    BGM_MSG(0, sound_of_number(track), 1);
    show_bgm(title);
}

// The height of the visible body, which sits `digy` away from the lord's origin. Effects meant for
// the body use this and not `e.y`. To put the body at a given height the offset is taken off
// again: `enter_chaos` sets y to 640 - digy, so this returns 640.
double body_y(const enemy& e) { return e.y + e.digy; }

void ring(const enemy& e, double size, int colour) { c_ef_blured(e.x, e.y, size, colour); }

// A pulsing glow that follows the lord, then shrinks away.
void aura(const enemy& e, double size, int colour, double frames) {
    ef_ani* a = eng::instance_create<ef_ani>(e.x, body_y(e));
    a->sprite_index = sprite_of("spr_projectile");
    a->myid = e.id();
    a->size = size;
    a->sp_time = frames;
    a->image_blend = colour;
    a->depth = e.depth + 1;   // a glow behind the body, never over its face
}

// A dark or coloured ring of the ring sprite at a random angle.
void shut_ring(double x, double y, double size, int tint) {
    if (eng::Instance* r = c_ef_circle(x, y, size, tint)) {
        r->sprite_index = sprite_of("spr_shut");
        r->image_angle = eng::irand(360);
    }
}

void blur_ring(double x, double y, double size, int colour) {
    if (ef_blured* r = c_ef_blured(x, y, size, colour)) {
        r->type = 1;
        r->sprite_index = sprite_of("spr_shut");
        r->image_angle = eng::irand(360);
        r->image_xscale = r->image_yscale = size;
    }
}

void move_bubble(const enemy& e, double dy) {
    // The bubble is found through `logid`, so the call must come after the one that makes the lord
    // speak, and it does nothing if the bubble is gone. The shift adds up over calls:
    // `plant_dying` passes -10 each frame while the body goes down by 10.
    if (obj_dialog* b = eng::find<obj_dialog>(e.logid)) b->fix_y += dy;
}

void recolour(std::initializer_list<int> kinds, int colour) {
    // The colour is set on the particle type and not on one burst, so it stays for later bursts of
    // that kind by any scene until it is set again. Negative handles are skipped.
    for (int k : kinds)
        if (k >= 0) eng::part_type_colour1(k, colour);
}

// Hands the lord over to user event 5. Each caller makes this its last act, so the entrance clock
// is not stepped again after the event has run.
void close_entrance(enemy& self) { self.user_event(5); }

// ---- entrances -----------------------------------------------------------------------------------

// The gunners drop in from above to their own theme.
void enter_gunners(enemy& e, double t, int track, double title) {
    const ParticleHandles& ph = parts();
    e.x = e.nx;
    // The first frame jumps to 61, in the local `t` as well as in the stored clock, so the rest of
    // this same call already uses 61. The elastic drop has barely left -500 there, so the lord
    // starts above the screen and lands 39 frames later.
    if (t == 1) {
        big_boss_dialog(e);
        aura(e, 6, eng::to_int(e.cc), 200);
        recolour({ph._p_bs_1_pix, ph._p_bs_1_bomb, ph._p_bs_1_die, ph._p_bs_1_power}, eng::to_int(e.cc));
        e.ntime = t = 61;
    }
    if (t == 94) snd(139, 1.2);
    if (t >= 94) burst(ph._p_bs_1_power, 1, e.x, body_y(e));
    // The landing. The easing below returns exactly `local_y` at 100, so sound, flash and dust
    // fall on the frame the lord touches down.
    if (t == 100) {
        music(track, title);
        flash(kWhite, 0.2);
        shake(50);
        eng::with<bbg>([](bbg& b) { b.sp_arg1 = 1; });
        snd(138, 0.9);
        snd(137, 0.5);
        for (int k = 0; k < 60; ++k) burst(ph._p_bs_1_bomb, 1, e.x + eng::irand2(-100, 100), e.local_y);
    }
    // Capped at 100, so the lord stands still on `local_y` for the hundred frames between landing
    // and the start of the fight.
    e.y = ease_elastic_in(-500, e.local_y, std::min(t, 100.0) / 100);
    if (t > 200) {
        flash(kWhite, 0.2, false);
        shake(30);
        burst(ph._p_bs_1_power, 60, e.x, body_y(e));
        close_entrance(e);
        return;
    }
    e.ntime += 1;
}

// The sea beast surfaces between spouts of water. Here `nx` and `ny` are factors eased from 1 to 0
// and not a place, while for the gunners and the tutorial lord `nx` is the x to stand on.
void enter_sea_beast(enemy& e, double t, bool bright) {
    const ParticleHandles& ph = parts();
    if (t == 1) {
        big_boss_dialog(e);
        e.nx = e.ny = 1;
        e.depth = 1350;
        if (bright) music(258, 32);
        else music(257, 21);
    }
    shake(20);
    // The clock is fractional through most of this scene, so `whole_multiple` is asked directly;
    // `every` would refuse a value such as 5.3.
    if (whole_multiple(t, 100) && t >= 1) snd(134, 0.5 + eng::random(0.1));
    if (whole_multiple(t, 5)) {
        auto spout = [&](double x) { burst(ph._p_ppfast, 1, x + eng::irand2(-10, 10), 1005); };
        // Two pairs of spouts, the outer one until 100 and the inner one from 50 to 150, run
        // together between 50 and 100. Past 100 the loop below adds steady smoke and water on both
        // sides of the body.
        if (t < 100) {
            spout(e.x + 310);
            spout(e.x - 310);
        }
        if (t > 50 && t < 150) {
            spout(e.x + 230);
            spout(e.x - 220);
        }
    }
    if (t > 100) {
        for (double side : {-250.0, 250.0}) {
            burst(ph._p_smoke, 1, e.x + side, 1005);
            burst(ph._p_ppfast, 1, e.x + side, 1005);
        }
    }
    if (t > 220) {
        // `k_draw_x` at -1000 or less means that no drawn position is known yet; the rings then
        // fall back on the lord's own place.
        const bool placed = e.k_draw_x > -1000;
        shut_ring(placed ? e.k_draw_x : e.x, (placed ? e.k_draw_y : body_y(e)) + 70, 10, rgb(64, 64, 64));
        // These exact tests hold only because the clock is whole again by now: it goes 219.8,
        // 220.35, then floor(221.35) = 221, and from there 222, 223 and so on. If the slow step
        // ran on to 250, the two sounds could be missed.
        if (t == 230) snd(133, 0.7);
        if (t == 250) snd(133, 0.8);
    }
    // Three overlapping moves: `nx` runs from 0 to 100, `ny` from 50 to 150, and the body rises
    // from 1300 to 830 between 100 and 260. The division by 1.6 stretches the rise over 160
    // counts, so it is complete just as the scene closes. The slow clock makes the part up to 220
    // last about 400 frames.
    e.nx = ease_in_out_back(1, 0, std::min(t, 100.0) / 100);
    e.ny = ease_in_out_back(1, 0, std::clamp(t - 50, 0.0, 100.0) / 100);
    e.y = ease_in_out_back(1300, 830, std::clamp((t - 100) / 1.6, 0.0, 100.0) / 100);
    if (t > 260) {
        shake(30);
        flash(kWhite, 0.2);
        close_entrance(e);
        return;
    }
    // Slow while the beast surfaces; whole again from 220 so its sounds play once.
    if (t < 2) e.ntime = t + 1;
    else if (t < 220) e.ntime = t + 0.55;
    else e.ntime = std::floor(t + 1);
}

// The plant grows out of the floor in three jerks. `nx` is its growth from 0 to 1, and `ex_y` is
// how far its centre still lies below its full height. The dark form differs in its particles, its
// music and its last flash.
void enter_plant(enemy& e, double t, bool dark) {
    const ParticleHandles& ph = parts();
    const int P = dark ? ph._p_bs_12_die : ph._p_bs_2_die;
    if (t == 1) {
        big_boss_dialog(e);
        e.nx = 0;
        e.ny = 1;
        e.image_alpha = 1;
        e.depth = 1350;
    }
    shake(10);
    if (t < 150) burst(ph._p_bs_2_water, 1, e.x + eng::irand2(-80, 80), 500 + eng::random_range(-400, 100));
    // Each stage ends on the number the next one starts from, and the elastic curve returns its
    // end value exactly at p = 1, so there is no jump at 50 or 100. Changing 0.3 or 0.6 has to be
    // done on both sides.
    if (t <= 50) e.nx = ease_elastic_in_out(0, 0.3, t / 50);
    else if (t <= 100) e.nx = ease_elastic_in_out(0.3, 0.6, (t - 50) / 50);
    else e.nx = ease_elastic_in_out(0.6, 1, clamp01((t - 100) / 50));
    // Growth turned into a distance: at nx = 0.3 the centre is 217 lower, so bursts aimed at 715 +
    // `ex_y` appear at 932; at full growth they are at 715.
    e.ex_y = 310 * (1 - e.nx);
    struct Beat {
        double at, low, count, high, flash;
    };
    // One row for each jerk: the frame, the pitch of sound 167, the number of particles, the pitch
    // of sound 165 and the flash rate. The frames 25, 75 and 125 are the middle of the three
    // stages, where the elastic curve swings hardest.
    static constexpr Beat beats[] = {{25, 0.5, 30, 0.6, 0.4}, {75, 0.4, 50, 0.7, 0.4}, {125, 0.3, 60, 0.8, 0.2}};
    for (const Beat& b : beats) {
        if (t != b.at) continue;
        // The music waits for the first jerk and does not start with the scene.
        if (b.at == 25) music(dark ? 260 : 259, dark ? 33 : 22);
        snd(167, b.low);
        burst(P, b.count, e.x, 715 + e.ex_y);
        snd(165, b.high);
        flash(kWhite, b.flash);
        if (b.at == 125) e.image_alpha = 1;
    }
    // Growth is complete at 150, so the plant stands at full size for 175 frames before the
    // closing burst.
    if (t > 325) {
        shake(80);
        flash(dark ? rgb(146, 2, 255) : rgb(21, 205, 81), 0.1);
        burst(P, 50, e.x, 715 + e.ex_y);
        snd(164, 1);
        close_entrance(e);
        return;
    }
    e.ntime += 1;
}

// The snow entrance keeps the lord invisible while ice gathers around the spot (360, 500), and
// ends in one burst. The circles of types 22 and 23 made here belong to this scene and are removed
// by it.
void enter_snow(enemy& e, double t) {
    const ParticleHandles& ph = parts();
    if (t == 1) {
        music(261, 23);
        big_boss_dialog(e);
        e.image_alpha = 0;
        flash(rgb(0, 255, 255), 0.1);
        e.x = 360;
        e.y = 500;
        if (ef_circle* c = c_ef_circle(360, 500, 1, kWhite)) {
            c->type = 22;
            c->sprite_index = sprite_of("spr_projectile");
        }
        if (ef_glow* g = c_ef_glow(e.x, body_y(e), 2, kWhite)) {
            g->depth = e.depth + 2;
            g->asp = 0.003;
        }
        snd(151, 0.6);
    }
    // Set again on every frame here, so the panel stays down even if something else raises it
    // while the ice gathers.
    if (system* s = eng::first<system>()) s->pp = 0;
    shake(5);
    if (t < 280 && std::fmod(t, 2) == 0) {
        burst(ph._p_map3_1, 1, eng::irand(720), 100);
        // The piece is created transparent and off the screen. Its place goes into `thunder_x` and
        // `thunder_y`, slot 0: a random point 300 to 500 away from the centre, with the sine
        // subtracted because y grows downward.
        if (ef_circle* c = c_ef_circle(0, -1000, 0.5 + eng::random(1), kWhite)) {
            c->type = 23;
            c->depth = e.depth + 1;
            c->image_alpha = 0;
            c->sprite_index = sprite_of("spr_p_ice");
            c->image_index = eng::irand(4);
            c->image_angle = eng::irand(360);
            const double dir = eng::random(2 * kPi), dist = 300 + eng::random(200);
            eng::GArray tx, ty;
            tx.set(0, 360 + std::cos(dir) * dist);
            ty.set(0, 500 - std::sin(dir) * dist);
            c->thunder_x = tx;
            c->thunder_y = ty;
        }
    }
    if (t < 300 && t > 0 && std::fmod(t, 50) == 0) snd(153, 0.8 + eng::random(0.2));
    if (t > 450) {
        snd(150, 1);
        // Found by type and not by a stored id, so this clears every circle of types 22 and 23 on
        // the stage, whoever made it.
        eng::with<ef_circle>([](ef_circle& c) {
            if (c.type == 22 || c.type == 23) eng::instance_destroy(c);
        });
        shake(30);
        ring(e, 0.5, eng::to_int(e.cc));
        flash(rgb(0, 255, 255), 0.3);
        burst(ph._p_bs_3_die, 50, e.x, body_y(e));
        close_entrance(e);
        return;
    }
    e.ntime += 1;
}

// Fireballs rain for 350 frames while the giant waits below the screen; it turns visible at 200
// and then climbs. The clock must stay whole, as the fireballs use `fmod` and the beats use `==`.
void enter_fire(enemy& e, double t) {
    const ParticleHandles& ph = parts();
    const int red = rgb(255, 95, 90);
    if (t == 1) {
        big_boss_dialog(e);
        music(262, 24);
        e.talk_flag = 2;
        e.depth = 1350;
        e.image_alpha = 0;
        e.digy = -30;
        flash(red, 0.1);
        e.x = 360;
        e.y = 1700;
        snd(163, 0.3);
    }
    if (t < 350 && t > 0 && std::fmod(t, 5) == 0) {
        bbg* f = eng::instance_create<bbg>(eng::irand2(160, 920), -200);
        f->sprite_index = sprite_of("bbs_4_fireball");
        // `depth_y` is the distance: larger is farther, smaller and slower. At 50 the scale is 0.6
        // and the speed 7.2. Below zero the ball is near: frame 185 forces -50, which becomes -500
        // below and gives scale 6.1 and speed 73.2. That frame is a multiple of 5, without which
        // the big one would not appear.
        f->depth_y = t == 185 ? -50 : -10 + eng::irand(100);
        if (f->depth_y < 0) {
            // A near fireball crosses in front of everything.
            f->x = 600;
            f->depth_y *= 10;
            f->depth = -10;
        }
        // Must come after the block above, which multiplies `depth_y` by ten for near balls; the
        // speed is then taken from this scale, so near balls fall faster.
        f->image_xscale = f->image_yscale = (100 - f->depth_y) / 100 + 0.1;
        f->direction = 260;
        f->speed = 12 * f->image_xscale;
        f->image_alpha = 0.8;
        f->image_speed = 1;
        f->image_angle = f->direction;
        if (std::fmod(t, 15) == 0) snd(160, 1.1 + eng::random(0.4));
    }
    if (t == 200) {
        e.image_alpha = 1;
        snd(162, 1);
        // A greater depth lies farther back, so the dark flash covers the scenery but leaves the
        // giant in front of it.
        if (ef_flash* f = flash(kBlack, 0.05)) f->depth = e.depth + 10;
    }
    if (t == 240) {
        // Speech first, then the shift: `move_bubble` acts on whatever bubble `logid` names at
        // that moment. The 300 keeps the text clear of a body that stands so low.
        boss_talk(e);
        move_bubble(e, 300);
    }
    if (t > 200) {
        shake(10);
        if (t < 340 && !eng::audio_is_playing(sound_of("snd_bskill_ss_40"))) snd(161, 0.9 + eng::random(0.2));
        burst(ph._p_bs_4_up, 1, eng::irand2(100, 620), 1700 - t);
        e.y = 1800 - 770 * (t - 200) / 200;   // not clamped: it rises on to near 872
    }
    if (t > 440) {
        snd(158, 0.6);
        shake(30);
        flash(red, 0.3);
        burst(ph._p_bs_4_up, 50, e.x, 1200);
        snd(156, 2);
        burst(ph._p_bs_4_die, 20, e.x, e.y);
        close_entrance(e);
        return;
    }
    e.ntime += 1;
}

template <class F>
void each_bbg_sprite(const char* sprite, F&& fn) {
    // A name with no sprite gives a negative number. The test against it keeps the function from
    // touching backdrop pieces that have no sprite themselves and would compare equal.
    const int s = sprite_of(sprite);
    eng::with<bbg>([&](bbg& b) {
        if (s >= 0 && b.sprite_index == s) fn(b);
    });
}

void enter_aliens(enemy& e, double t) {
    const ParticleHandles& ph = parts();
    const int pink = rgb(247, 115, 255), rose = rgb(233, 106, 149);
    if (t == 1) {
        big_boss_dialog(e);
        e.x = -360;
        e.y = 700;
        // The scene shrinks these backdrop pieces itself, so their scale, alpha and colour are
        // first put back to a known start.
        each_bbg_sprite("bbg_5_2", [](bbg& b) {
            b.image_xscale = b.image_yscale = 1;
            b.image_alpha = 1;
        });
        each_bbg_sprite("bbg_5_0", [](bbg& b) { b.cc = kWhite; });
        snd(173, 0.8);
        snd(137, 0.4);
    }
    if (t == 35) music(263, 25);
    if (t < 100) {
        // Each piece loses 0.01 of its scale a frame and sends out a ring every fifth frame, sized
        // by what is left of it: 2.7 wide at full scale, 1.35 at half.
        each_bbg_sprite("bbg_5_2", [&](bbg& b) {
            b.ef_time += 1;
            if (std::fmod(b.ef_time, 5) == 0) c_ef_circle(b.x, b.y, 2.7 * b.image_xscale, pink);
            b.image_xscale = b.image_yscale = std::max(0.0, b.image_xscale - 0.01);
            if (b.image_xscale <= 0) b.image_alpha = 0;
        });
    }
    // The turn of the scene: the shrunken pieces flare into stars and the backdrop changes colour.
    // The star lies one depth in front of the piece it replaces.
    if (t == 100) {
        each_bbg_sprite("bbg_5_2", [&](bbg& b) {
            c_ef_blured(b.x, b.y, 0.1, kWhite);
            ef_ani* a = eng::instance_create<ef_ani>(b.x, b.y);
            a->sprite_index = sprite_of("spr_qq_star");
            a->image_blend = 0;
            a->image_xscale = a->image_yscale = 0.2;
            a->depth = b.depth - 1;
        });
        flash(pink, 0.1);
        each_bbg_sprite("bbg_5_0", [](bbg& b) {
            b.cc = eng::make_colour_rgb(0, 255, 255);
            b.sp_type = 1;
        });
        shake(30);
        snd(175, 0.5);
    }
    // Until here the lord waits off the screen at x = -360. The flight starts from (-200, 200),
    // which is also off the screen, so the change of starting point is not seen, and it reaches
    // (360, 700) at 300.
    if (t > 200) {
        if (eng::Instance* r = c_ef_circle(e.x, body_y(e), 1, rose)) r->depth = e.depth + 1;
        const double p = clamp01((t - 200) / 100);
        e.x = ease_in_out_back(-200, 360, p);
        e.y = ease_in_out_back(200, 700, p);
    }
    if (t == 260) {
        shake(50);
        flash(rose, 0.1);
        // This scene brings the panel back itself, 40 frames before it hands over.
        if (system* s = eng::first<system>()) s->pp = 1;
        burst(ph._p_bs_4_die, 40, e.x, e.y);
        snd(174, 0.9);
    }
    if (t > 300) {
        shake(20);
        close_entrance(e);
        return;
    }
    e.ntime += 1;
}

// The sword of lord 66 falls onto the arena and lifts the lord into the fight: the sword
// itself does both and ends the entrance, so this clock has no end of its own.
void enter_goblin(enemy& e, double t) {
    // Pinned to the middle on every call, so nothing else can move the lord sideways while the
    // blade comes down.
    e.x = 360;
    if (t == 1) {
        music(264, 26);
        big_boss_dialog(e);
        e.depth = 1360;
        e.y = 1500;
        aura(e, 6, 0, 240);
    }
    // The one point where control leaves this function: the blade is given the lord and finishes
    // the scene, while the clock here just keeps counting.
    if (t == 90) c_falling_blade(e);
    e.ntime += 1;
}

// One of the nine taunts of lord 67 for a fight restored r times (1-9), then a count.
std::string retry_taunt(double r) {
    static const char* lines[] = {
        "又回来了？",
        "你以为时间能救你？",
        "第三次了，还没学乖吗？",
        "你的宝物，已经属于我。",
        "一次又一次，真是可悲。",
        "再多的重来也改变不了结局。",
        "我开始怜悯你了。",
        "你的坚持，只是另一种愚蠢。",
        "我已经看腻你的脸了。",
    };
    // r = 3 picks the third line, index 2. From 10 on the text gives the number of the current
    // fight, one more than the restores: r = 10 reads as 11. The bounds keep the index inside the
    // nine lines.
    if (r >= 1 && r <= 9) return lines[eng::to_int(r) - 1];
    return "第" + eng::num_to_text(r + 1) + "次";
}

// Hangs a lamp above the top edge, one depth in front of the lord, so its beam falls over him.
// `angle` tilts the side lamps toward the middle.
void spotlight(const enemy& e, double x, double angle, double yscale) {
    obj_ef* l = c_ef(x, -230, e.depth - 1);
    if (!l) return;
    l->sprite_index = sprite_of("spr_lamp");
    l->image_speed = 0;
    l->spp = 0.01;
    l->image_xscale = 1;
    l->image_yscale = yscale;
    l->image_angle = angle;
    l->image_blend = kWhite;
}

// The king's scene: slot 0 of `boss_skill_v` climbs in eight steps, he drops in from above, the
// stage goes dark, and lamps reveal him at 314. He is transparent until then. Slots 0 and 6 are
// used only for the length of the scene and go back to 0 at its end.
void enter_king(enemy& e, double t) {
    const ParticleHandles& ph = parts();
    eng::GArray& v = e.boss_skill_v;
    if (t == 1) {
        music(265, 27);
        big_boss_dialog(e);
        e.image_alpha = 0;
        e.y = -500;
    }
    if (t <= 160) {
        // The climb goes in steps of 20 frames; `i` is the step and `p` the part of it done. At t
        // = 45, i = 2 and p = 0.25, on the way from 955 to 910, and the next step starts from 910.
        // At 160 the value is 685, the start of a ninth step that is never played.
        const double i = std::floor(t / 20), p = std::clamp((t - 20 * i) * 5, 0.0, 100.0) / 100;
        for (double side : {-1.0, 1.0}) burst(ph._p_king_smoke, 1, 360 + side * (180 + 20 * i), 1005);
        // p is 0.2 four frames into a step, at 4, 24, 44 and so on, which gives each step one
        // thump.
        if (eng::req(p, 0.2)) {
            shake(15);
            snd(127, 2);
        }
        v.set(0, ease_in_out_back(1045 - 45 * i, 1000 - 45 * i, p));
    } else {
        const double p = std::clamp(t - 160, 0.0, 100.0) / 100;
        if (t == 165) {
            shake(60);
            snd(166, 0.4);
            snd(13, 0.2);
            snd(127, 1.5);
            for (int k = 0; k < 100; ++k) burst(ph._p_king_smoke, 1, eng::random_range(20, 700), 1000);
        }
        // The drop from -200 to 900 takes the frames from 160 to 260 and overshoots before it
        // settles. Slot 0 holds 685 until 170 and from then on follows the king's height.
        e.y = ease_elastic_out(-200, 900, p);
        if (t > 170) v.set(0, e.y);
    }
    if (t == 257) {
        snd(18, 0.2);
        if (ef_flash* f = flash(kBlack, 0.0005)) f->depth = e.depth - 1;   // the stage goes dark
    }
    if (t == 285) {
        burst_over(ph._p_kingpix, 40, 260, 460, 100, 1100);
        snd(18, 0.2);
        // The old darkness goes before the new one is made; the other way round this call would
        // remove both. The first flash lay in front of the king, the new one lies behind him, so
        // the lamp and his place stand out.
        eng::world().destroy_all<ef_flash>();
        spotlight(e, 360, 0, 4);
        if (ef_flash* f = flash(kBlack, 0.0005)) f->depth = e.depth + 1;
    }
    if (t == 314) {
        burst_over(ph._p_kingpix, 40, 60, 260, 100, 1100);
        burst_over(ph._p_kingpix, 40, 460, 660, 100, 1100);
        snd(18, 0.4);
        snd(208, 0.1);
        // The same order again: clear the darkness first, then add the lamps, a short dark flash
        // behind him and a white one in front. The white flash covers the moment his alpha goes to
        // 1.
        eng::world().destroy_all<ef_flash>();
        spotlight(e, -30, 15, 6);
        spotlight(e, 750, -15, 6);
        v.set(6, 1);
        if (ef_flash* f = flash(kBlack, 0.05)) f->depth = e.depth + 1;
        if (ef_flash* f = flash(kWhite, 0.2)) f->depth = e.depth - 1;
        e.image_alpha = 1;
        // The number of restores is kept in the save file, 0 when the key is missing; a first
        // attempt gets no taunt.
        const double r = SC_INI_R(kSaveSection, "boss_reborn", 0);
        if (r > 0) {
            if (r >= 10) ac_aac(e, 197);
            if (obj_dialog* d = c_dialog(e.id(), 0, e.digy - e.heady - 30, retry_taunt(r))) {
                d->depth = e.depth - 1;
                d->text_len = 300;
                d->real_location = 2;
                d->emoj_y = e.digy - 60;
                d->type = -1;
                // Storing the id makes this the lord's current bubble, which is how `move_bubble`
                // finds it.
                e.logid = d->id();
            }
        }
    }
    // No return is needed here: the caller has already stepped the clock, and nothing follows the
    // close.
    if (t >= 410) {
        v.set(0, 0);
        v.set(6, 0);
        burst(ph._p_bs_1_power, 60, e.x, body_y(e));
        close_entrance(e);
    }
}

// The serpent rises from below at 4 a frame. From 1500 at frame 1, with that frame's step
// included, it stands at 620 when the scene closes at 220; a change of speed or length moves where
// the fight starts.
void enter_serpent(enemy& e, double t) {
    const ParticleHandles& ph = parts();
    e.x = 360;
    if (t == 1) {
        music(266, 28);
        big_boss_dialog(e);
        e.talk_flag = 2;
        e.depth = 1360;
        e.y = 1500;
        snd(133, 0.6);
    }
    if (t == 50) {
        boss_talk(e);
        move_bubble(e, 200);
    }
    e.y -= 4;
    shake(15);
    burst(ph._p_smoke, 1, 360 + (eng::irand(1) == 0 ? -200 : 200), eng::irand2(980, 1030));
    if (t > 0 && std::fmod(t, 40) == 0) snd(227, 1.1 + t / 400);
    // The height passes 720 after frame 195, so the rings come at 200, 205 and on to 220, just
    // before the close.
    if (e.y < 720 && std::fmod(t, 5) == 0) blur_ring(e.x, body_y(e) + 260, 7, rgb(0, 128, 0));
    if (t >= 220) {
        flash(rgb(21, 205, 81), 0.3, false);
        burst(ph._p_bs_2_die, 120, e.x, body_y(e) + 200);
        close_entrance(e);
        return;
    }
    e.ntime += 1;
}

void enter_dragon(enemy& e, double t) {
    const ParticleHandles& ph = parts();
    const int grey = rgb(128, 128, 128), yellow = rgb(255, 255, 0);
    e.x = 360;
    // Frame 0 only keeps the dragon out of sight. Frame 1 sets the height again, so the fall of 6
    // a frame ends at 700 on frame 200 whether or not a frame 0 was played.
    if (t == 0) e.y = -500;
    if (t == 1) {
        music(266, 28);
        big_boss_dialog(e);
        e.talk_flag = 2;
        e.depth = 1360;
        e.y = -500;
        snd(192, 0.7);
        // Depth 4000 puts the grey flash far behind the fighters, like lightning in the sky.
        if (ef_flash* f = flash(grey, 0.1)) f->depth = 4000;
    }
    if (t == 50) {
        boss_talk(e);
        move_bubble(e, 200);
        if (ef_flash* f = flash(grey, 0.1)) f->depth = 4000;
        snd(133, 0.6);
        snd(197, 0.9 + eng::random(0.2));
    }
    e.y += 6;
    shake(15);
    if (e.y > -30) {
        burst(ph.part_elec_up, 2, e.x, body_y(e) + 260);
        // Slot 6 is a glow that fades by 0.03 a frame and is set back to 1 every tenth frame
        // together with sound and ring, so it falls to 0.73 between two strikes. This starts at
        // frame 79, the first with y above -30.
        e.boss_skill_v.set(6, e.boss_skill_v.num(6) - 0.03);
        if (std::fmod(t, 10) == 0) {
            e.boss_skill_v.set(6, 1);
            snd(188, 0.9 + eng::random(0.2));
            blur_ring(e.x, body_y(e) + 330, 7, yellow);
        }
    }
    if (t >= 190) burst(ph.part_elec_line, 5, e.x, body_y(e) + 250);
    if (t >= 200) {
        snd(187, 0.9 + eng::random(0.2));
        flash(rgb(235, 235, 2), 0.3, false);
        blur_ring(e.x, body_y(e) + 330, 5, yellow);
        burst(ph.part_elec_line, 150, e.x, body_y(e) + 230);
        burst(ph.part_elec_circle, 20, e.x, body_y(e) + 200);
        close_entrance(e);
        return;
    }
    e.ntime += 1;
}

// The succubus shows herself in three parts: hearts at frame 1, the cut-in picture from 100, and
// her body with the closing burst after 360.
void enter_succubus(enemy& e, double t) {
    const ParticleHandles& ph = parts();
    const int hearts = ph._p_succubus_heart2;
    if (t == 1) {
        music(267, 29);
        big_boss_dialog(e);
        e.image_alpha = -2;
        e.x = 360;
        e.y = 800;
        if (ef_glow* g = c_ef_glow(e.x, body_y(e), 2, kWhite)) {
            g->depth = e.depth + 2;
            g->asp = 0.05;
        }
        snd(151, 0.3);
        burst_over(hearts, 120, e.x - 200, e.x + 200, e.y - 350, e.y - 280);
        snd(180, 0.98);
    }
    // Held down on each frame, so the panel stays hidden behind the cut-in as well.
    if (system* s = eng::first<system>()) s->pp = 0;
    if (t < 100) shake(5);
    if (t == 50) {
        show_bgm(29);
        e.image_alpha = 0;
        burst_over(hearts, 100, e.x - 150, e.x + 150, e.y - 160, e.y - 100);
        snd(186, 0.5);
    }
    // The cut-in puts itself in front of the stage.
    if (t == 100) eng::instance_create<o_cg>(360, 640);
    if (t > 360) {
        // The cut-in was made at frame 100 and this scene owns it: without this call nothing here
        // would take it off the stage before the fight.
        eng::world().destroy_all<o_cg>();
        snd(186, 0.2);
        snd(185, 0.94);
        burst_over(hearts, 120, e.x - 70, e.x + 70, e.y - 400, e.y);
        e.image_alpha = 1;
        shake(30);
        ring(e, 0.5, eng::to_int(e.cc));
        flash(rgb(0, 255, 255), 0.3, false);
        burst(ph._p_bs_3_die, 50, e.x, body_y(e));
        close_entrance(e);
        return;
    }
    e.ntime += 1;
}

void enter_tutorial(enemy& e) {
    const ParticleHandles& ph = parts();
    // Steps the clock before reading it, so a clock at 0 gives frame 1 on the first call. This
    // scene does not go through `entrance_clock` and puts the panel down itself during the first
    // ten frames.
    e.ntime += 1;
    const double t = e.ntime;
    if (t <= 10) {
        if (system* s = eng::first<system>()) s->pp = 0;
        recolour({ph._p_bs_1_pix, ph._p_bs_1_power}, rgb(64, 64, 64));
    }
    burst(ph._p_bs_1_power, 1, e.x, body_y(e));
    if (t < 100) {
        // The walk is the one part of an entrance that slow motion slows.
        const double step = 5 * global.GAME_SPEED, dir = e.nx >= e.x ? 1 : -1;
        e.x += dir * step;
        // Reaching or passing the target snaps onto it, so a large step cannot make him walk back
        // and forth. Setting the clock to 100 ends the scene in this same call.
        if ((dir > 0 && e.x >= e.nx) || (dir < 0 && e.x <= e.nx)) {
            e.x = e.nx;
            e.ntime = 100;
        }
    }
    // Reads the stored clock and not the local `t`, which is why the jump above counts at once. It
    // is also the time limit: a lord still walking when the clock gets to 100 starts the fight
    // where he stands. At normal speed 99 steps cover 495.
    if (e.ntime >= 100) {
        flash(kWhite, 0.2, false);
        shake(30);
        burst(ph._p_bs_1_power, 60, e.x, body_y(e));
        close_entrance(e);
    }
}

// The demon stays high above the screen while the backdrop circles pulse, and appears in the
// middle at 258. In the final challenge, `event_status` 1, the scene also builds a ring of four
// linked circles and ends in other colours.
void enter_chaos(enemy& e, double t) {
    const ParticleHandles& ph = parts();
    const int magenta = rgb(255, 27, 125), violet = rgb(146, 2, 255);
    system* s = eng::first<system>();
    const bool final_challenge = s && s->event_status == 1;
    if (t == 1) {
        big_boss_dialog(e);
        bgc_set(global.GAME_MAP);
        e.x = 360;
        e.y = -1700;
        // Pieces marked 97 are switched to 98 for the first part and back to 97 at 100. The two
        // loops belong together; cutting the scene before 100 would leave them at 98.
        eng::with<bbg>([](bbg& b) {
            if (b.sp_arg1 == 97) b.sp_arg1 = 98;
        });
        snd(173, 0.6);
        snd(137, 0.4);
        music(268, 31);
        e.wlkjd = 0;
    }
    if (t < 100) {
        if (s) s->pp = 0;
        each_bbg_sprite("spr_back_circle", [&](bbg& b) {
            b.atime += 1;
            b.ef_time += 1;
            // The counter has to pass 5, so each circle sends out a ring every sixth frame.
            if (b.ef_time > 5) {
                b.ef_time = 0;
                shut_ring(b.x, b.y, 8, magenta);
            }
        });
    }
    if (t == 100) {
        if (room_backdrop* b = eng::first<room_backdrop>()) b->colour = magenta;
        flash(magenta, 0.3, false);
        shake(30);
        snd(175, 0.2);
        eng::with<bbg>([](bbg& b) {
            if (b.sp_arg1 == 98) b.sp_arg1 = 97;
        });
        if (final_challenge) {
            // Each circle keeps in slot 2 the id of the one made before it, and starts 90 further
            // along in `atime`: 0, 90, 180, 270. If one cannot be made, the next links to the last
            // that exists, so the chain has no gap.
            double first = -1, previous = -1;
            for (int k = 0; k < 4; ++k) {
                ef_circle* c = c_ef_circle(e.x, e.y, 0.25, kWhite);
                if (!c) continue;
                c->type = 101;
                c->pp = 1;
                c->depth = -9;
                c->sp_v.set(0, k);
                c->sp_v.set(2, previous);
                c->atime = 90.0 * k;
                c->atime2 = 300;
                if (first < 0) first = c->id();
                previous = c->id();
            }
            // The ring closes: the first names the last.
            if (ef_circle* c = eng::find<ef_circle>(first)) c->sp_v.set(2, previous);
        }
    }
    if (t > 100) each_bbg_sprite("spr_back_circle", [](bbg& b) { b.atime -= 5; });
    // Seven beats at 222, 231 and on to 276. `wlkjd` counts them from 0, so the bursts walk down
    // from 290 to 590 and grow from 20 to 80 particles. It is set to 0 at frame 1 for this.
    if (t >= 222 && t <= 276 && std::fmod(t - 222, 9) == 0) {
        const double k = e.wlkjd;
        shake(5);
        burst(ph._p_bs_6_die, 20 + 10 * k, e.x, 290 + 50 * k);
        e.wlkjd += 1;
    }
    if (t == 258) {
        shake(50);
        e.x = 360;
        // The offset is taken off so that the body, not the origin, is at 640, where the bursts of
        // this scene are aimed. The place is then noted in slots 0 and 1 of `safes`, so these
        // lines must follow the move.
        e.y = 640 - e.digy;
        e.safes.set(0, e.x);
        e.safes.set(1, e.y);
        e.k_draw_x2 = eng::irand2(150, 570);
        e.k_draw_y2 = eng::irand2(300, 850);
        flash(magenta, 0.3, false);
        burst(ph._p_bs_10_start, 80, e.x, 640);
        snd(174, 0.4);
    }
    if (t > 295) {
        if (final_challenge) {
            snd(135, 0.3);
            if (room_backdrop* b = eng::first<room_backdrop>()) b->colour = rgb(128, 128, 128);
            shut_ring(360, 640, 6, violet);
            flash(violet, 0.2, false);
            if (ef_blured* r = c_ef_blured(360, 640, 0.1, kBlack)) r->spp = 0.5;
            burst(ph._p_bs_10_start, 20, e.x, 640);
            burst(ph._p_bs_6_die, 80, e.x, 640);
            shake(50);
        } else {
            flash(kWhite, 0.3);
            burst(ph._p_bs_10_start, 50, e.x, 640);
        }
        close_entrance(e);
        return;
    }
    e.ntime += 1;
}

// The entrance clock: its first frame hides the boss panel until the fight begins.
double entrance_clock(enemy& e) {
    // Only reads the clock. Each scene steps it itself, which lets the sea beast run at its own
    // pace and the gunners skip ahead.
    const double t = e.ntime;
    if (t == 1)
        if (system* s = eng::first<system>()) s->pp = 0;
    return t;
}

// The king keeps his own clock, one frame ahead.
void enter_king(enemy& e) {
    // Stepping before the scene means that a clock at 0 already plays frame 1 on the first call,
    // and that the scene can close without stepping the clock afterwards.
    e.ntime += 1;
    if (e.ntime == 1)
        if (system* s = eng::first<system>()) s->pp = 0;
    enter_king(e, e.ntime);
}

}  // namespace

// Called once a frame while the lord enters; it picks the scene and leaves timing and ending to
// it. `boss_wudi` is set again on each call, so it holds 3 for the whole entrance.
void lord_entrance(enemy& self) {
    self.boss_wudi = 3;
    const LordScript* script = lord_script(eng::to_int(self.big_boss));
    if (script && script->scenes && script->scenes->entrance) {
        script->scenes->entrance(self);
        return;
    }
    // A lord id restored from a damaged file: no entrance of its own, straight in.
    entrance_clock(self);
    big_boss_dialog(self);
    close_entrance(self);
}

// ---- deaths ---------------------------------------------------------------------------------------

namespace {

void remove_kinds(const LordDeath& row, bool with_ring) {
    eng::with<ef_circle>([&](ef_circle& c) {
        for (int k : row.removed) {
            // 0 marks an unused place in the row's list and must not match, or circles of type 0
            // would vanish too. The return after the removal keeps one circle from being destroyed
            // twice when a type is listed twice.
            if (k == 0 || c.type != k) continue;
            if (with_ring) c_ef_circle(c.x, c.y, 0.1, kWhite);
            eng::instance_destroy(c);
            return;
        }
    });
}

// What most deaths share at their first frame: the last words, the gold shown, a ring, every
// enemy bullet gone and the lord's skill objects taken away (with a ring each, unless `quiet`).
void death_clears(enemy& e, const LordDeath& row, bool speaks = true, bool quiet = false) {
    // The speech comes first, so a scene can shift the new bubble with `move_bubble` right after
    // this function. The ring is drawn where the lord stands now, before a scene such as
    // `fire_dies` moves him.
    if (speaks) big_boss_dialog_die(e);
    eng::with<o_gold>([](o_gold& c) { c.image_alpha = 1; });
    ring(e, 1, eng::to_int(e.cc));
    eng::with<ob_bu2>([](ob_bu2& b) {
        c_ef_blured(b.x, b.y, 0.01, kWhite);
        eng::instance_destroy(b);
    });
    remove_kinds(row, !quiet);
}

// ---- the figures that shake, then vanish in a burst: the gunners, the goblin and the king

struct Fall {
    // A pointer to a member and not the handle itself: handles are known only at run time, while
    // the tables below are constants. `fall` resolves it through `parts()` on each call.
    int ParticleHandles::*die;   // the burst they shake off and vanish in
    bool sinks;                  // the body sinks a little every shaking frame
    int tick;                    // the sound every fifth frame, its pitch rising from `pitch`
    double pitch;
    double vanish_pitch, vanish_pitch2;   // the two sounds of the vanishing
};

void fall(enemy& e, const LordDeath& row, double t, const Fall& f) {
    const int die = parts().*f.die;
    // A negative `vanish` means the body never disappears and shakes for the whole death.
    // Otherwise it shakes up to that frame, bursts once on it and stays hidden; later frames do
    // nothing here while `lord_death` counts on to the end. The gunners' tick starts at pitch 1.1
    // and has risen to 1.6 at frame 100.
    if (row.vanish < 0 || t < row.vanish) {
        if (f.sinks) e.y += 1;
        shake(50);
        burst(die, 3, e.x, body_y(e));
        if (every(t, 5)) snd(f.tick, f.pitch + t / 200);
    } else if (t == row.vanish) {
        snd(137, f.vanish_pitch);
        snd(138, f.vanish_pitch2);
        e.image_alpha = 0;
        shake(30);
        burst(die, 30, e.x, body_y(e));
        flash(kWhite, 0.2);
    }
}

constexpr Fall kGunnerFall{&ParticleHandles::_p_bs_1_die, false, 141, 1.1, 1.2, 0.5};
constexpr Fall kGoblinFall{&ParticleHandles::_p_bs_6_die, false, 130, 0.3, 1.3, 0.7};
constexpr Fall kKingFall{&ParticleHandles::_p_bs_7_die, true, 20, 2.3, 1.3, 0.7};

// Shared by the three gunner scenes; ring and aura take the lord's own colour `cc`, so each keeps
// its look without a function of its own.
void gunner_dies(enemy& e, const LordDeath& row) {
    death_clears(e, row);
    snd(137, 0.6);
    aura(e, 6, eng::to_int(e.cc), 150);
    flash(kWhite, 0.2);
}

void goblin_dies(enemy& e, const LordDeath& row) {
    death_clears(e, row);
    move_bubble(e, 100);
    snd(137, 0.4);
    aura(e, 6, 0, 150);
    flash(kWhite, 0.2);
}

void king_dies(enemy& e, const LordDeath& row) {
    death_clears(e, row);
    move_bubble(e, 100);
    snd(137, 0.4);
    aura(e, 8, rgb(255, 95, 90), 150);
    flash(kWhite, 0.2);
}

// ---- the sea beast sinks back

void sea_beast_dies(enemy& e, const LordDeath& row) {
    // Quiet: the skill objects leave without a ring each. Types 19 and 20 are then handled apart
    // from the row, one removed and the other moved on to `ptime` 1200.
    death_clears(e, row, true, true);
    snd(133, 0.5 + eng::random(0.1));
    eng::with<ef_circle>([](ef_circle& c) {
        if (c.type == 19) eng::instance_destroy(c);
        else if (c.type == 20) c.ptime = 1200;
    });
}

// Plays the rise backwards: over 200 frames the body goes from 830, where the entrance left it,
// down to 1600, while `nx` and `ny` return from 0 to 1.
void sea_beast_dying(enemy& e, const LordDeath& row, double t) {
    const ParticleHandles& ph = parts();
    if (every(t, 100)) snd(134, 0.5 + eng::random(0.1));
    for (double side : {-320.0, 320.0}) {
        burst(ph._p_smoke, 1, e.x + side, 1005);
        burst(ph._p_ppfast, 1, e.x + side, 1005);
    }
    // Hits appear only while enough of the body is above the floor line. y - 200 stays under 1000
    // until about frame 96, which also keeps the lower bound of the random height below the upper
    // one.
    if (e.y - 200 < 1000) {
        const double side = eng::irand(1) == 0 ? -250 : 250;
        c_ef_hit(e.x + side, eng::irand2(e.y - 300, 1000), 0.3 + eng::random(1), eng::to_int(e.cc));
    }
    shake(30);
    const double p = clamp01(t / 200);
    e.y = 830 + (1600 - 830) * p;
    e.nx = e.ny = ease_in_out_back(0, 1, p);
    if (t > row.end) flash(kWhite, 0.2);
}

// ---- the plant withers into the floor

void plant_dies(enemy& e, const LordDeath& row) {
    death_clears(e, row);
    // Runs after the row's removals, so it meets only the circles they left. These are not
    // destroyed but set to `pp` 2; type 16 also has its timer put back to 0.
    eng::with<ef_circle>([](ef_circle& c) {
        if (c.type == 16) {
            c.ptime = 0;
            c.pp = 2;
        } else if (c.type == 17 || c.type == 18 || (c.type >= 40 && c.type <= 42)) {
            c.pp = 2;
        }
    });
}

void plant_dying(enemy& e, const LordDeath& row, double t, bool dark) {
    const ParticleHandles& ph = parts();
    const int P = dark ? ph._p_bs_12_die : ph._p_bs_2_die;
    // The body goes down 10 a frame and the bubble's offset goes up by the same amount.
    e.y += 10;
    move_bubble(e, -10);
    shake(30);
    // The entrance's growth in reverse. The curve pulls back first, so the plant swells to about
    // 1.09 at frame 100 before it shrinks to 0 at 200. The easing does not clamp, so the progress
    // is clamped here.
    e.nx = std::fabs(ease_back_in(1, 0, clamp01(t / 200)));
    e.ex_y = 310 * (1 - e.nx);
    // The hits stop once the centre has come down to 990, which is when `nx` has fallen to about
    // 0.11.
    if (715 + e.ex_y < 990 && every(t, 5)) {
        snd(166, 0.9 + t / 200);
        c_ef_hit(e.x + eng::irand2(-150, 150), 715 + e.ex_y + eng::irand2(-150, 150), 0.2 + eng::random(0.6),
                 dark ? rgb(146, 2, 255) : rgb(21, 205, 81));
    }
    if (t > row.end) {
        e.nx = 0;
        burst(P, 30, e.x, 715 + e.ex_y);
        flash(kWhite, 0.2);
        snd(164, 0.7);
    }
}

// ---- the snow queen shatters

void snow_dies(enemy& e, const LordDeath& row) {
    death_clears(e, row);
    move_bubble(e, 130);
    aura(e, 5, eng::to_int(e.cc), 150);
    flash(kWhite, 0.2);
    snd(152, 0.3);
    snd(151, 0.5);
}

void snow_dying(enemy& e, const LordDeath& row, double t) {
    const ParticleHandles& ph = parts();
    // The queen shakes until `vanish`, then bursts once on that exact frame; the clock moves by 1
    // a call, so the equality cannot be passed over. She stays invisible through the frames up to
    // the row's end.
    if (t < row.vanish) {
        shake(50);
        burst(ph._p_bs_3_die, 1, e.x, body_y(e));
        if (every(t, 10)) snd(147, 1.3 + t / 200);
    } else if (t == row.vanish) {
        e.image_alpha = 0;
        shake(20);
        ring(e, 0.5, eng::to_int(e.cc));
        burst(ph._p_bs_3_die, 30, e.x, body_y(e));
        snd(150, 0.9);
        flash(kWhite, 0.2);
    }
}

// ---- the fire giant falls into the lava

void fire_dies(enemy& e, const LordDeath& row) {
    death_clears(e, row);
    // Puts the giant at a fixed height, so the fall in `fire_dying` always starts from 940
    // whatever the fight did to y.
    e.y = 940;
    move_bubble(e, 300);
    e.ex_y = 0;
    snd(163, 0.3);
}

void fire_dying(enemy& e, const LordDeath& row, double t) {
    const ParticleHandles& ph = parts();
    shake(10);
    eng::with<bgs>([](bgs& b) {
        if (b.sp_type == 1) b.ys += 5;
    });
    if (t < row.vanish) {
        burst(ph._p_bs_4_die, 1, e.x, e.y);
        if (every(t, 10)) snd(156, 1.3 + t / 200);
    } else if (t == row.vanish) {
        // The body stays visible and falls into the lava.
        c_ef_blured(e.x, e.y, 0.6, kWhite);
        snd(162, 1.5);
        burst(ph._p_line_t, 28 + eng::irand(18), e.x, e.y);
        burst(ph._p_bs_4_die, 50, e.x, e.y);
    }
    if (t > 100) {
        const double pull = e.boss_skill_v.num(0);
        // Closes a tenth of the remaining way to -30 on each frame: from 0 it goes to -3, then
        // -5.7, quick at first and then slower.
        e.boss_skill_v.set(0, pull + (-30 - pull) / 10);
        e.fire_ani = 5;
        e.ex_y = 1;
    }
    // From 940 he reaches 1000 on frame 153, and there the hits below stop. He goes on falling
    // until the row ends.
    if (t > 150) e.y += 20;
    if (e.y < 1000) c_ef_hit(e.x + eng::irand2(-50, 50), e.y + eng::irand2(-50, 50), 0.2 + eng::random(0.6), kWhite);
    if (t > row.end) flash(kWhite, 0.2);
}

// ---- the aliens' armour bursts

void aliens_die(enemy& e, const LordDeath& row) {
    death_clears(e, row);
    snd(137, 0.4);
}

void aliens_dying(enemy& e, const LordDeath& row, double t) {
    const ParticleHandles& ph = parts();
    // Same shape as the queen's death: noise up to `vanish`, one burst on it, nothing after. The
    // pitch climbs by 0.05 with each tick, 1.5 at the start and 2.5 at frame 100.
    if (t < row.vanish) {
        shake(50);
        if (every(t, 5)) {
            snd(61, 1.5 + t / 100);
            c_ef_hit(e.x + eng::irand2(-100, 100), body_y(e) + eng::irand2(-100, 100), 0.2 + eng::random(0.6),
                     rgb(233, 106, 149));
        }
        burst(ph._p_bs_4_die, 1, e.x, body_y(e));
    } else if (t == row.vanish) {
        e.image_alpha = 0;
        shake(20);
        ring(e, 0.5, eng::to_int(e.cc));
        snd(162, 2);
        burst(ph._p_bs_4_die, 30, e.x, body_y(e));
        flash(kWhite, 0.2);
    }
}

// ---- the serpent and the dragon leave upward

void serpent_dies(enemy& e, const LordDeath& row) {
    death_clears(e, row);
    move_bubble(e, 100);
    snd(137, 0.4);
}

void dragon_dies(enemy& e, const LordDeath& row) {
    death_clears(e, row);
    // Slot 3 is cleared before the first dying frame, so what the fight left there does not carry
    // into the death.
    e.boss_skill_v.set(3, 0);
    move_bubble(e, 100);
    snd(193, 0.7);
}

void serpent_dying(enemy& e, const LordDeath& row, double t, bool dragon) {
    const ParticleHandles& ph = parts();
    const int die = dragon ? ph._p_bs_88_die : ph._p_bs_2_die;
    // Moves a tenth of the way each frame toward a point that sways 20 to either side of the
    // middle, so the body drifts back from wherever the fight ended without a jump. Slot 0 follows
    // in the same way, without the sway.
    e.x += (360 + 20 * std::sin(e.atime2 / 2) - e.x) / 10;
    e.boss_skill_v.set(0, e.boss_skill_v.num(0) + (360 - e.boss_skill_v.num(0)) / 10);
    if (t < row.vanish) {
        // The slow climb stops near -300, so a long shaking phase does not carry the body away for
        // good; after `vanish` it rises twice as fast with no limit.
        if (e.y > -300) e.y -= 15;
        if (every(t, 20)) {
            if (ef_flash* f = flash(rgb(128, 128, 128), 0.3)) f->depth = 4000;
            shake(50);
            for (int k = 0; k < 3; ++k) {
                if (dragon) burst(die, 1, e.x, body_y(e) + 260);
                else burst(die, 1, eng::irand2(260, 460), eng::irand2(100, 1000));
            }
        }
        if (every(t, 5)) snd(20, 2.3 + t / 200);
    } else {
        e.y -= 30;   // it leaves upward, still drawn
    }
    if (t == row.vanish) {
        snd(137, 1.3);
        snd(138, 0.7);
        shake(60);
        // The burst has a fixed height, because the body may already be above the top of the
        // screen by this frame.
        burst(die, 30, e.x, 200);
        flash(kWhite, 0.1);
    }
}

// ---- the succubus falls in the dark

void succubus_dies(enemy& e, const LordDeath& row) {
    // Without last words, unlike most deaths; the chaos demon does the same.
    death_clears(e, row, false);
    snd(137, 0.2);
    eng::world().destroy_all<o_envelop>();
    // Falling in the dark, she shows again for her death, and the nightmare's loop ends.
    e.real_alpha = e.image_alpha = 1;
    e.depth = 0;
    // Slot 4 holds a sound handle, and a negative one means there is nothing to stop. It is read
    // that way only in phase 5.
    if (e.boss_pp == 5 && e.boss_skill_v.num(4) >= 0) eng::audio_stop_sound(eng::to_int(e.boss_skill_v.num(4)));
}

void succubus_dying(enemy& e, const LordDeath& row, double t) {
    const ParticleHandles& ph = parts();
    if (t < row.vanish) {
        shake(50);
        burst(ph._p_bs_9_die, 1, e.x, body_y(e) + 160);
        if (every(t, 5)) snd(186, 1.3 + t / 200);
    } else if (t == row.vanish) {
        shake(50);
        ring(e, 0.5, eng::to_int(e.cc));
        snd(162, 0.5);
        snd(181, 0.9);
        ef_ani* a = eng::instance_create<ef_ani>(e.x, body_y(e));
        a->sprite_index = sprite_of("spr_ef_safe");
        a->image_blend = rgb(255, 95, 90);
        a->image_xscale = a->image_yscale = 7.8;
        a->size = 7.8;
        a->myid = e.id();
        a->sp_time = 200;
        a->image_angle = eng::irand(180);
        a->image_alpha = 0;
        // 160 below the body's centre, the same point the bursts of this death use, so glow and
        // particles stay together.
        a->fix_y = 160;
        burst(ph._p_bs_7_die, 100, e.x, body_y(e) + 160);
        flash(kWhite, 0.2);
    }
    // The step grows by 1 a frame: 3 on frame 151, then 4, 5 and so on, so she leaves faster and
    // faster.
    if (t > 150) e.y -= t - 148;
}

// ---- the chaos demon rises away

void chaos_dies(enemy& e, const LordDeath& row) {
    death_clears(e, row, false);
    snd(137, 0.2);
    show_log_do(e.boss_skill_v.num(8) > 0 ? -1 : 0);
}

void chaos_dying(enemy& e, const LordDeath& row, double t) {
    const ParticleHandles& ph = parts();
    if (t == row.vanish) {
        shake(50);
        ring(e, 0.5, eng::to_int(e.cc));
        snd(162, 1.5);
        burst(ph._p_bs_6_die, 100, e.x, body_y(e));
        flash(kWhite, 0.2);
    }
    // The 158 is tied to the row's `vanish`: with 160 the first step is 3 upward and each next one
    // is 1 more. A `vanish` below 157 would make the first steps negative and push the demon down.
    if (t > row.vanish) e.y -= t - 158;
}

}  // namespace

namespace scenes {

// The three gunner scenes differ only in track and title. The lambdas capture nothing, so they
// turn into plain function pointers and the table can be a constant.
constexpr LordScenes gunner{
    .entrance = [](enemy& e) { enter_gunners(e, entrance_clock(e), 254, 20); },
    .death_starts = &gunner_dies,
    .dying = [](enemy& e, const LordDeath& r, double t) { fall(e, r, t, kGunnerFall); },
};
// Takes `dying` from `gunner`, which therefore has to stand above this table and the next.
constexpr LordScenes blue_flame{
    .entrance = [](enemy& e) { enter_gunners(e, entrance_clock(e), 256, 18); },
    .death_starts = &gunner_dies,
    .dying = gunner.dying,
};
constexpr LordScenes dark_flame{
    .entrance = [](enemy& e) { enter_gunners(e, entrance_clock(e), 255, 19); },
    .death_starts = &gunner_dies,
    .dying = gunner.dying,
};
constexpr LordScenes sea_beast{
    .entrance = [](enemy& e) { enter_sea_beast(e, entrance_clock(e), false); },
    .death_starts = &sea_beast_dies,
    .dying = &sea_beast_dying,
};
constexpr LordScenes bright_sea_beast{
    .entrance = [](enemy& e) { enter_sea_beast(e, entrance_clock(e), true); },
    .death_starts = &sea_beast_dies,
    .dying = &sea_beast_dying,
};
constexpr LordScenes plant{
    .entrance = [](enemy& e) { enter_plant(e, entrance_clock(e), false); },
    .death_starts = &plant_dies,
    .dying = [](enemy& e, const LordDeath& r, double t) { plant_dying(e, r, t, false); },
};
constexpr LordScenes dark_plant{
    .entrance = [](enemy& e) { enter_plant(e, entrance_clock(e), true); },
    .death_starts = &plant_dies,
    .dying = [](enemy& e, const LordDeath& r, double t) { plant_dying(e, r, t, true); },
};
constexpr LordScenes snow{
    .entrance = [](enemy& e) { enter_snow(e, entrance_clock(e)); },
    .death_starts = &snow_dies,
    .dying = &snow_dying,
};
constexpr LordScenes fire{
    .entrance = [](enemy& e) { enter_fire(e, entrance_clock(e)); },
    .death_starts = &fire_dies,
    .dying = &fire_dying,
};
constexpr LordScenes aliens{
    .entrance = [](enemy& e) { enter_aliens(e, entrance_clock(e)); },
    .death_starts = &aliens_die,
    .dying = &aliens_dying,
};
constexpr LordScenes goblin{
    .entrance = [](enemy& e) { enter_goblin(e, entrance_clock(e)); },
    .death_starts = &goblin_dies,
    .dying = [](enemy& e, const LordDeath& r, double t) { fall(e, r, t, kGoblinFall); },
};
// No `entrance_clock` here: the king's one-argument overload reads and steps the clock on its own.
constexpr LordScenes king{
    .entrance = [](enemy& e) { enter_king(e); },
    .death_starts = &king_dies,
    .dying = [](enemy& e, const LordDeath& r, double t) { fall(e, r, t, kKingFall); },
};
constexpr LordScenes serpent{
    .entrance = [](enemy& e) { enter_serpent(e, entrance_clock(e)); },
    .death_starts = &serpent_dies,
    .dying = [](enemy& e, const LordDeath& r, double t) { serpent_dying(e, r, t, false); },
};
constexpr LordScenes dragon{
    .entrance = [](enemy& e) { enter_dragon(e, entrance_clock(e)); },
    .death_starts = &dragon_dies,
    .dying = [](enemy& e, const LordDeath& r, double t) { serpent_dying(e, r, t, true); },
};
constexpr LordScenes succubus{
    .entrance = [](enemy& e) { enter_succubus(e, entrance_clock(e)); },
    .death_starts = &succubus_dies,
    .dying = &succubus_dying,
};
// Has no death functions, so `lord_death` returns false for this lord and the caller has to deal
// with the death itself.
constexpr LordScenes tutorial{.entrance = &enter_tutorial};
constexpr LordScenes chaos{
    .entrance = [](enemy& e) { enter_chaos(e, entrance_clock(e)); },
    .death_starts = &chaos_dies,
    .dying = &chaos_dying,
};

}  // namespace scenes

// Plays one frame of the lord's death and returns true, or false when there is no script or no
// `dying` scene, in which case nothing has been changed. `ntime` must be 0 at the first call, or
// the opening step with its clearing is skipped.
bool lord_death(enemy& self) {
    const LordScript* script = lord_script(self.big_boss);
    if (!script || !script->scenes || !script->scenes->dying) return false;
    const LordScenes& scenes = *script->scenes;
    const LordDeath& row = script->record.death;
    const double t = self.ntime;
    if (t == 0) {
        self.rvsp = 0;
        if (scenes.death_starts) scenes.death_starts(self, row);
    }
    scenes.dying(self, row, t);
    // Comes after the scene, so the closing flashes that test `row.end` happen in the same call
    // that sets `pp` to 2. With an end of 200 that is the call with t = 201.
    if (t > row.end) self.pp = 2;
    self.ntime += 1;
    return true;
}

}  // namespace game
