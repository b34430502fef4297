// The frost lord's hazards. Snow balls are laid one after another at the lord and roll out along
// a widening spiral: each later ball starts faster and rolls farther, so together they wind a
// ring of snow around the stage before they throw themselves at the hero in laying order. The
// ice core and its shards only dress the lord's entrance.
#include "bosses/lord_hazards_frost.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/easing.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "effects/effects.h"
#include "engine/gfx/draw.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"

namespace game {

namespace {

constexpr double kPathScale = 1.4;
constexpr double kCoreX = 360, kCoreY = 500;

// The spiral as drawn before scaling: its radius widens by 11 per radian from 20 to 210 over
// nearly three turns, then it keeps circling at 210 for three more, so the last balls of a long
// dance spread round the rim instead of piling up at one end. It is flattened to three
// quarters of its width, so its top stays below the lord's health bar. It starts at its own
// first point.
struct PathTable {
    std::vector<double> along, x, y;
    PathTable() {
        const double pi = 3.14159265358979323846;
        const double r0 = 20, k = 11, widest = 210, end = 5.5 * pi + 6 * pi;
        double total = 0, px = 0, py = 0;
        for (double a = 0; a <= end + 1e-9; a += 0.02) {
            const double r = std::min(widest, r0 + k * a);
            const double nx = (r * std::cos(a) - r0) * kPathScale, ny = -0.75 * r * std::sin(a) * kPathScale;
            if (!along.empty()) total += std::hypot(nx - px, ny - py);
            along.push_back(total);
            x.push_back(nx);
            y.push_back(ny);
            px = nx;
            py = ny;
        }
    }
};

const PathTable& path() {
    static const PathTable t;
    return t;
}

player* living_hero() {
    player* p = eng::first<player>();
    return p && p->die == 0 ? p : nullptr;
}

void scale_to(ef_circle& c, double s) { c.image_xscale = c.image_yscale = s; }

// The ball is spent: it throws itself at the hero as a spinning bullet with its own look.
void throw_ball(ef_circle& c) {
    SC_Sound_n(154, 1);
    auto* b = eng::instance_create<ob_bu2>(c.x, c.y);
    b->type = 79;
    b->rsp = 2;
    b->sp_cc_flag = 2;
    b->pp = 1;
    b->atk_add = 10;
    b->arsp = run_difficulty() / 10;
    b->sprite_index = c.sprite_index;
    b->image_xscale = c.image_xscale;
    b->image_yscale = c.image_yscale;
    b->image_angle = c.image_angle;
    b->direction = q_pd(c.x, c.y, -1, 270);
    c_ef_circle(c.x, c.y, 0.6, eng::c_white);
    c.image_alpha = 0;
    c.pp = 1;
}

void snow_ball_step(ef_circle& c, double g) {
    if (c.pp == 1) {
        eng::instance_destroy(c);
        return;
    }
    if (c.ptime > 0) {
        // 1. Contact, at most once per five steps of the fight clock.
        player* p = living_hero();
        if (c.atime2 < 0 && p && std::fabs(p->x - c.x) <= 70 && std::fabs(p->y + p->digy - c.y) <= 70) {
            q_phit(kHeroObject, 10);
            c.atime2 = 5;
        } else {
            c.atime2 -= g;
        }
        // 2. Rolling, slower as the clock comes down to 1000.
        if (c.ptime > 1000) {
            c.sp += (c.ptime - 1000) / 10 * g;
            double dx = 0, dy = 0;
            path_snow(c.sp, dx, dy);
            c.x = c.thunder_x.num(0) + dx;
            c.y = c.thunder_y.num(0) + dy;
        }
        // 3.
        c.ptime -= g;
        if (c.image_xscale < c.size) scale_to(c, c.image_xscale + g / 2000);
        c.image_angle += c.image_xscale * g * 2;
        if (eng::rle(c.ptime, 0)) throw_ball(c);
        return;
    }
    // Shot down: no throw, only the shared fade.
    if (!skill::common_fade(c)) return;
}

void core_step(ef_circle& c, double g) {
    c.atime += 0.4 * g;
    scale_to(c, c.size + 0.2 * std::sin(c.atime));
}

void shard_step(ef_circle& c, double g) {
    if (c.image_alpha < 1) {
        c.image_alpha = std::min(1.0, c.image_alpha + 0.1 * g);
        scale_to(c, c.image_xscale + (c.size - c.image_xscale) * 0.3);
    }
    c.atime += 0.5 * g;
    const double p = std::clamp(c.atime, 0.0, 100.0) / 100;
    c.x = ease_in_out_back(c.thunder_x.num(0), kCoreX, p);
    c.y = ease_in_out_back(c.thunder_y.num(0), kCoreY, p);
    c.image_angle += 3 * c.size;
    if (c.atime > 100) {
        eng::with<ef_circle>([](ef_circle& core) {
            if (core.type == 22) core.size += 0.02;
        });
        eng::instance_destroy(c);
    }
}

}  // namespace

void path_snow(double along, double& dx, double& dy) {
    const PathTable& t = path();
    const double s = std::clamp(along, 0.0, t.along.back());
    const auto it = std::lower_bound(t.along.begin(), t.along.end(), s);
    const std::size_t k = std::max<std::size_t>(1, static_cast<std::size_t>(it - t.along.begin()));
    const double span = t.along[k] - t.along[k - 1];
    const double f = span > 0 ? (s - t.along[k - 1]) / span : 0;
    dx = t.x[k - 1] + (t.x[k] - t.x[k - 1]) * f;
    dy = t.y[k - 1] + (t.y[k] - t.y[k - 1]) * f;
}

double path_snow_length() { return path().along.back(); }

ef_circle* c_snow_ball(double x, double y, double ptime, int sprite, double size) {
    auto* c = eng::instance_create<ef_circle>(x, y);
    c->type = 14;
    c->ptime = ptime;
    c->sprite_index = sprite;
    c->size = size;
    c->sp = 0;
    c->ny = y;
    scale_to(*c, 0.5);
    eng::GArray sx, sy;
    sx.set(0, x);
    sy.set(0, y);
    c->thunder_x = sx;
    c->thunder_y = sy;
    return c;
}

namespace skill {

bool frost_hazard_step(ef_circle& c) {
    const double t = c.type;
    if (t != 14 && t != 22 && t != 23) return false;
    const double g = global.GAME_SPEED;
    if (t == 14) snow_ball_step(c, g);
    else if (t == 22) core_step(c, g);
    else shard_step(c, g);
    return true;
}

bool snow_ball_shot(ef_circle& c, o_bu& b) {
    (void)b;
    if (c.type != 14) return false;
    if (c.ptime <= 0) return true;   // already spent or fading: the bullet passes
    if (eng::rgt(c.image_xscale, 0.1)) scale_to(c, std::max(0.1, c.image_xscale - 0.1));
    else c.ptime = 0;
    c.user_event(0);
    return true;
}

}  // namespace skill
}  // namespace game
