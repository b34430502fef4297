// The costume succubus's hazards: rows of tentacles that lurk under the floor, shoot up and
// sink again (kind 34), and the hearts that drift round the stage (kind 35). A shot heart
// pays by its colour: blue and red start bullet time (blue feeds the lord's MP, red bursts
// into a ring of bullets), and a yellow one widens the lord's darkness window.
#include <algorithm>
#include <cmath>

#include "achievements/badges.h"
#include "art/art.h"
#include "bosses/last_lord_hazards.h"
#include "bosses/o_envelop.h"
#include "core/global.h"
#include "core/palette.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/effects.h"
#include "effects/fx_util.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/motion.h"
#include "engine/world/world.h"
#include "guns/enemy_fire.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "objects/system.h"
#include "skills/ef_circle_kinds.h"

namespace game {

namespace {

// Tentacles are created at this height, and their particles appear here even while the tentacle
// itself is placed up to 1000 px lower.
constexpr double kRootY = 1020;

// Takes the first enemy whose big_boss is above 0 and gives nullptr when there is none, so callers
// test the result before using it.
enemy* lord_on_stage() {
    enemy* found = nullptr;
    eng::with<enemy>([&](enemy& e) {
        if (!found && e.big_boss > 0) found = &e;
    });
    return found;
}

// Blue has no case of its own and comes out of the default branch.
int colour_of(HeartKind k) {
    switch (k) {
        case HeartKind::yellow: return kPaletteYellow;
        case HeartKind::red: return kPaletteRed;
        default: return kPaletteLightBlue;
    }
}

// A heart stores its kind nowhere but in its blend colour, so recolouring a live heart would
// change what it pays.
bool is(const ef_circle& c, int colour) { return static_cast<int>(c.image_blend) == colour; }

// Penner's exponential ease-out from a to b at t (0..1).
double ease_out_expo(double a, double b, double t) {
    // The curve alone ends at 1 - 2^-10, about 0.999, which would leave a 1000 px rise 1 px short;
    // from t = 1 the factor is exactly 1.
    const double k = t >= 1 ? 1 : 1 - std::pow(2, -10 * t);
    return a + (b - a) * k;
}

void particle(double x, double y, int kind) { q_ppc(parts()._p_OBJ, x, y, kind, 1); }

// ---- the tentacle ------------------------------------------------------------------------------

// Where the tentacle sits `below` px back along its direction from its root.
void place(ef_circle& c, double below) {
    // Direction is near 90, so a larger `below` mostly raises y and pushes the picture down. The
    // lean counts too: at 88 degrees and 1000 px the base moves about 35 px sideways.
    c.x = c.sp_v.num(0) - eng::dcos(c.direction) * below;
    c.y = c.sp_v.num(1) + eng::dsin(c.direction) * below;
}

// Called on each step of the rise from atime 4 on. Two latches keep the hits single: atime2 for
// the orbs, which are tested on the first call only, and atime3 for the hero, who is tested until
// he is hit once. Only horizontal distance counts, so height does not help.
void tentacle_strike(ef_circle& c) {
    if (c.atime2 == 0) {
        c.atime2 = 1;
        eng::with<o_jj>([&](o_jj& j) {
            if ((j.type == 0 || j.type == 2) && std::fabs(j.x - c.x) <= 30) q_phit(j.id(), 30);
        });
    }
    if (c.atime3 != 0) return;
    player* p = eng::first<player>();
    // Leaving here keeps atime3 at 0, so a hero who walks into the column later in the same rise
    // is still hit.
    if (!p || std::fabs(p->x - c.x) > 33) return;
    c.atime3 = 1;
    q_phit(kHeroObject, 30);
    p->rvsp = -35;
    p->hsp_at = 0;
}

// Runs the tentacle through pp: 0 waits hidden, 1 fixes the root and lean, 2 rises and strikes,
// and the default stage sinks and destroys it. Timers advance by g, so at a game speed of 0.2 each
// timed stage takes about five times as many steps.
void tentacle_step(ef_circle& c, double g) {
    switch (eng::to_int(c.pp)) {
        case 0:
            if (eng::rgt(c.ptime, 0)) {
                c.image_alpha = 0;
                particle(c.x + eng::random_range(-20, 20), kRootY, parts()._p_succubus_stab);
                c.ptime -= g;
                return;
            }
            // Each tentacle that ends its wait clears this slot, so a row clears it repeatedly as
            // its different delays run out.
            if (enemy* lord = lord_on_stage()) lord->boss_skill_v.set(5, 0);
            c.pp = 1;
            return;
        case 1:
            c.pp = 2;
            SC_Sound_n(172, 0.8 + eng::random(0.2));
            c.direction = eng::random_range(88, 92);
            c.image_angle = c.direction;
            // The root has to be saved before place() runs below, because place() overwrites x and
            // y with values worked out from these two entries.
            c.sp_v.set(0, c.x);
            c.sp_v.set(1, c.y);
            for (int k = 0; k < 3; ++k) particle(c.x, kRootY, parts()._p_succubus_heart);
            q_ps(30);
            place(c, 1000);
            return;
        case 2:
            c.atime += g;
            c.image_alpha = 1;
            // At atime 4, t is 0.2 and the ease factor 1 - 2^-2 = 0.75, so 250 px are still hidden
            // when the strikes begin; by atime 10 only about 31 px are.
            place(c, std::max(0.0, ease_out_expo(1000, 0, c.atime / 20)));
            if (c.atime >= 4) tentacle_strike(c);
            else if (eng::irand(2) == 0) particle(c.x, kRootY, parts()._p_succubus_heart);
            if (c.atime >= 20) c.pp = 3;
            return;
        default:
            // The orb latch now serves as the sinking depth, so the sink starts from the 1 that
            // tentacle_strike left there. Each step covers a tenth of what remains to 1000, which
            // it would never quite reach; hence the cut at 750, passed on the 14th step at g = 1.
            c.atime2 += (1000 - c.atime2) * 0.1 * g;
            place(c, c.atime2);
            if (c.atime2 > 750) eng::instance_destroy(c);
            return;
    }
}

// ---- the heart ---------------------------------------------------------------------------------

void heart_step(ef_circle& c, double g) {
    // Here atime2 is the phase of the pulse, which swings the scale between 0.6 and 0.8, and atime
    // is the speed. Speed drops by 1 per unit of game time but never below 1, so a heart launched
    // at 40 slows for 39 units and then keeps drifting.
    c.atime2 += 0.1 * g;
    c.atime = std::max(1.0, c.atime - g);
    c.image_xscale = c.image_yscale = 0.7 + 0.1 * std::sin(c.atime2);
    c.x += eng::dcos(c.direction) * c.atime * g;
    c.y -= eng::dsin(c.direction) * c.atime * g;
    // A heart turning home leaves with a fresh push.
    if (skill::keep_on_stage(c)) c.atime = 10 + eng::irand(5);
}

// Does nothing while supertime is running, so a second heart neither restarts nor lengthens the
// slow motion. GAME_SPEED is the same g that scales the hazards, so they slow down as well.
void start_bullet_time(double speed, double length) {
    player* p = eng::first<player>();
    if (!p || p->supertime != 0) return;
    global.GAME_SPEED = speed;
    p->supertime = length;
}

void feed_lord_mp(enemy& lord) {
    ac_eneny(0, 60, 2);
    ac_eneny(0, 60, 6);
    // The maximum grows before the refill so that the refill can use the new room: 95 of 100
    // becomes 110 of 110, not 100. The system object's copy of the maximum is then brought into
    // line.
    lord.gunnum_max += 10;
    lord.gunnum = std::min(lord.gunnum + 20, lord.gunnum_max);
    if (system* s = eng::first<system>()) s->gunnum_max = lord.gunnum_max;
    for (int k = 0; k < 80; ++k)
        particle(lord.x + eng::random_range(-60, 60), lord.y + lord.digy + eng::random_range(-80, 80),
                 parts()._p_succubus_energy);
}

void heart_burst(const ef_circle& c, enemy& lord) {
    ac_eneny(0, 60, 6);
    for (int i = 0; i < 12; ++i) {
        // Bullets are fired in the lord's name and then moved to the heart. Twelve of them at 30
        // degree steps close the full circle; a result that is not an ob_bu2 leaves a gap.
        auto* b = dynamic_cast<ob_bu2*>(fire_e(lord, eng::irand(1) == 0 ? 108 : 109));
        if (!b) continue;
        b->x = c.x;
        b->y = c.y;
        b->direction = b->image_angle = 30 * i;
    }
}

// The darkness window opens a little wider for each yellow heart the hero shoots.
void widen_window() {
    // The sound plays only if a window was there to widen; the heart is spent either way.
    bool widened = false;
    eng::with<o_envelop>([&](o_envelop& w) {
        envelop_widen(w);
        widened = true;
    });
    if (widened) SC_Sound_n(150, 1);
}

}  // namespace

// `hidden` becomes ptime, the game time tentacle_step waits in stage 0 before the tentacle rises.
ef_circle* c_tentacle(double x, double xscale, double yscale, double hidden) {
    auto* c = static_cast<ef_circle*>(c_ef_circle(x, kRootY, 1, eng::c_white));
    c->type = 34;
    c->sprite_index = sprite_of("bbs_9_tentacle");
    c->image_xscale = xscale;
    c->image_yscale = yscale;
    c->ptime = hidden;
    c->image_alpha = 0;
    c->keep_scence_y = 1;
    c->depth = 50;   // behind everything on the stage
    return c;
}

// Lays eleven tentacles about 60 px apart, then clears those within 70 px of a random x and
// returns that x. The strike reaches 33 px, so a hero standing at the returned x is out of range
// even with the lean. A larger d shortens the wait: d = 3 gives 70 plus the random part.
double tentacle_row(double d) {
    std::vector<ef_circle*> row;
    for (int i = 0; i < 11; ++i) {
        const double ys = eng::random_range(1, 2) * (eng::irand(1) == 0 ? -1 : 1);
        row.push_back(c_tentacle(50 + 60 * i + eng::random_range(-20, 20), eng::random_range(2.4, 2.9), ys,
                                 100 - 10 * d + eng::irand(30)));
    }
    const double safe = eng::random_range(150, 570);
    for (ef_circle* c : row)
        if (std::fabs(c->x - safe) <= 70) eng::instance_destroy(*c);
    return safe;
}

ef_circle* c_heart(double x, double y, HeartKind kind, double direction, double speed) {
    auto* c = static_cast<ef_circle*>(c_ef_circle(x, y, 0.7, colour_of(kind)));
    c->type = 35;
    c->sprite_index = sprite_of("spr_heart_white");   // pale, so its colour shows true
    c->direction = direction;
    c->atime = speed;
    c->image_xscale = c->image_yscale = 0.7;
    c->keep_scence_y = 1;
    c->depth = -8;
    return c;
}

void darkness_hearts(double x, double y, double d) {
    // One heart fewer for every two points of d: d = 0 gives 6 and d = 5 gives 4. From d = 12 on
    // the count is zero or less and the loop makes none.
    const int n = 6 - static_cast<int>(std::floor(d / 2));
    for (int i = 0; i < n; ++i) c_heart(x, y, HeartKind::yellow, eng::random(360), 40);
}

void darkness_hearts_end() {
    // Setting pp to 1 stops heart_step for these hearts and makes heart_shot pay nothing for them.
    eng::with<ef_circle>([](ef_circle& c) {
        if (c.type == 35 && is(c, kPaletteYellow)) c.pp = 1;
    });
}

void life_lost_hearts(double x, double y, double d, double lives_left) {
    // Old hearts must be retired before the new ones are made, or the new ones would be marked
    // spent too.
    eng::with<ef_circle>([](ef_circle& c) {
        if (c.type == 35) c.pp = 1;
    });
    for (int i = 0; i < 3 + d - lives_left; ++i) c_heart(x, y, HeartKind::red, eng::random(360), eng::irand2(25, 30));
    for (int i = 0; i < 1 + d - lives_left; ++i) c_heart(x, y, HeartKind::blue, eng::random(360), eng::irand2(15, 20));
}

namespace skill {

// True means the step is fully handled here. False means the circle is of another kind, or is a
// spent heart left to the caller.
bool costume_hazard_step(ef_circle& c) {
    if (c.type != 34 && c.type != 35) return false;
    const double g = global.GAME_SPEED;
    if (c.type == 34) {
        tentacle_step(c, g);
        return true;
    }
    if (c.pp != 0) return false;   // a spent heart fades where it is
    heart_step(c, g);
    return true;
}

// True means the circle was a heart, whether or not it paid. The pp test keeps a spent heart from
// paying twice.
bool heart_shot(ef_circle& c, o_bu& b) {
    if (c.type != 35) return false;
    if (c.pp != 0) return true;
    c_ef_blured(c.x, c.y, 0.3, c.image_blend);
    enemy* lord = lord_on_stage();
    if (is(c, kPaletteYellow)) {
        const player* p = eng::first<player>();
        if (!p || b.myid != p->id()) {
            // Only the hero's own shot counts; a summon's is swallowed for nothing.
            c.user_event(0);
            return true;
        }
        widen_window();
    } else {
        // Bullet time and the sounds do not depend on a lord being present; only the MP gift and
        // the bullet ring do.
        start_bullet_time(0.2, 30);
        if (is(c, kPaletteLightBlue)) {
            if (lord) feed_lord_mp(*lord);
            SC_Sound_n(34, 1);
            SC_Sound_n(27, 1);
        } else {
            if (lord) heart_burst(c, *lord);
            SC_Sound_n(224, 1);
            SC_Sound_n(63, 1);
        }
    }
    c.pp = 1;
    c.user_event(0);
    return true;
}

}  // namespace skill
}  // namespace game
