/*
 * Ties game instances to bodies in one physics world, g_world, which lives from arena_open to
 * arena_close. An instance holds an integer body handle, 0 meaning none, and makes its body in its
 * own step, by which time its creator has filled in the fields. arena_step comes before the
 * instance steps: it advances the world, rebuilds g_contacts and copies poses back, and pick_up
 * and phy_bu::step then look up what they touched by instance id. Countdowns in hop and
 * fighter_step lead to user_event(1), which creates bullets; a bullet's hit takes ghp, credits the
 * shooter's kill and sends a beaten target to pp 9, where it fades and is destroyed.
 */
#include "hub/star_arena.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <unordered_map>

#include "art/art.h"
#include "art/gun_count.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/hub_font.h"
#include "core/markup.h"
#include "core/sound.h"
#include "core/ui_basic.h"
#include "core/ui_button.h"
#include "core/utility.h"
#include "effects/effects.h"
#include "effects/gain_fx.h"
#include "engine/gfx/draw.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "equipment/outfits.h"
#include "objects/enemy.h"
#include "objects/sys_level.h"

namespace game {

namespace {

// 1/32, so 32 pixels make one physics unit.
constexpr double kUnitsPerPixel = 0.03125;
constexpr double kGravity = 15;
constexpr double kRad = std::numbers::pi / 180;
// The figures are painted large; the arena shows them at about a third of their scale.
constexpr double kFigureArt = 0.35;
// A single bit, used both as the bullets' category and, inverted, in their mask.
constexpr std::uint16_t kBulletCategory = 2;
// Text scales over the 15-pixel text font: grade letters, names and numbers, order labels.
constexpr double kRankText = 1.5, kLabelText = 1.1, kOrderText = 0.95;
// The figure's drawn scale at a body radius of 30, whatever scale the creator gave it (only
// the sign, its facing, is kept): head and body then fill the round body.
constexpr double kFigureScale = 0.5 * kFigureArt;

// Null outside arena_open and arena_close, so code that can run without an arena tests it first.
std::unique_ptr<eng::PhysWorld> g_world;
// Keyed by instance id, not body handle. Each touching pair is entered under both ids, and the
// lists hold for one step only.
std::unordered_map<double, std::vector<double>> g_contacts;
long long g_ticks = 0;   // arena steps, for the puppets' sway

// The signed turn from 0 to `a`, -180 to 180.
double turn_of(double a) {
    // fmod keeps the sign of its input, so both ends need folding: 270 becomes -90, -270 becomes
    // 90, and -180 becomes 180, which leaves one value for upside down.
    double d = std::fmod(a, 360);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

double dx_of(double dir) { return std::cos(dir * kRad); }
// Angles run counterclockwise while y grows downward, hence the minus: 90 degrees gives -1, which
// is up.
double dy_of(double dir) { return -std::sin(dir * kRad); }

// Distance from a point to a box's edge (0 inside).
double box_distance(const phy_obj& o, double px, double py) {
    // Scales may be negative for mirroring, so their size alone counts. The box's rotation plays
    // no part in the distance.
    const double hw = 25 * std::fabs(o.image_xscale), hh = 25 * std::fabs(o.image_yscale);
    const double ex = std::max(0.0, std::fabs(px - o.x) - hw), ey = std::max(0.0, std::fabs(py - o.y) - hh);
    return std::hypot(ex, ey);
}

// True if a box lies closer than r to the point; a point inside a box is at distance 0. The flag
// makes the remaining visits return at once after the first match, because the lambda cannot end
// the loop.
bool box_near(double px, double py, double r, bool platforms_only) {
    bool near = false;
    eng::with<phy_obj>([&](phy_obj& o) {
        if (near || (platforms_only && o.type != 2)) return;
        near = box_distance(o, px, py) < r;
    });
    return near;
}

// Instances are remembered by id, and one may be gone by the time it is looked up, so callers must
// test the result for null.
phy_item* item_of(double id) {
    eng::Instance* i = eng::find(id);
    return i ? i->as<phy_item>() : nullptr;
}

// Takes the handle by reference and zeroes it, so a second call does nothing. That matters because
// a knocked-out item passes through here again while fading and when destroyed. With the world
// already closed only the handle is cleared.
void leave_world(int& body) {
    if (body != 0 && g_world) g_world->remove(body);
    body = 0;
}

// A bullet or a fighter's death enters the fade: the body goes at once.
void knock_out(phy_item& p) {
    // The id can still stand in this step's contact lists after the body is gone, which is why
    // readers of those lists also test for pp 9.
    p.pp = 9;
    leave_world(p.body);
}

int gun_sprite(double gun) { return s_qq(eng::to_int(gun)); }

// An element 0-2 from any number, for looking up its colour.
int element_of(double e) { return ((eng::to_int(e) % 3) + 3) % 3; }

}  // namespace

// ---- the world -------------------------------------------------------------------------------

eng::PhysWorld* arena_world() { return g_world.get(); }

// Body handles belong to the world that made them, so opening a new one makes handles from an
// earlier world meaningless. g_ticks runs on, as it only drives the sway.
void arena_open() {
    g_world = std::make_unique<eng::PhysWorld>(kUnitsPerPixel, 0, kGravity);
    g_contacts.clear();
}

// Instances may outlive the world: leave_world then just clears their handles, and steps that need
// the world return early.
void arena_close() {
    g_world.reset();
    g_contacts.clear();
}

// The order matters: contacts and poses are read after the world has moved, so both describe the
// same moment when the instances step.
void arena_step() {
    if (!g_world) return;
    g_world->step();
    ++g_ticks;
    g_contacts.clear();
    // The pairs are body tags, and each body made here is tagged with its instance's id. Storing
    // both directions lets a bullet find its target and a puppet find a gun with the same lookup.
    for (const auto& [a, b] : g_world->touching()) {
        g_contacts[static_cast<double>(a)].push_back(static_cast<double>(b));
        g_contacts[static_cast<double>(b)].push_back(static_cast<double>(a));
    }
    // The instances follow their bodies.
    eng::with<phy_item>([](phy_item& p) {
        // Items waiting to spawn and items fading out have no body and stay where they are.
        if (p.body == 0) return;
        const eng::BodyPose q = g_world->pose(p.body);
        p.x = q.x;
        p.y = q.y;
        p.image_angle = q.angle;
    });
    eng::with<phy_bu>([](phy_bu& b) {
        if (b.body == 0) return;
        const eng::BodyPose q = g_world->pose(b.body);
        const double vx = g_world->speed_x(b.body), vy = g_world->speed_y(b.body);
        b.x = q.x;
        b.y = q.y;
        // The bullet points along its flight: falling straight down, with vx 0 and vy 5, gives
        // -90. At rest the last angle is kept, since atan2 of two zeros would turn it to the
        // right.
        if (vx != 0 || vy != 0) b.image_angle = std::atan2(-vy, vx) / kRad;
    });
    eng::with<phy_obj>([](phy_obj& o) {
        // Only the lid moves, so the other boxes keep the position they were created with.
        if (o.body == 0 || o.type != 1) return;
        const eng::BodyPose q = g_world->pose(o.body);
        o.x = q.x;
        o.y = q.y;
    });
}

// The reference stays good until the next arena_step clears the table. An id without contacts gets
// a shared empty list, so callers can loop without a test.
const std::vector<double>& arena_contacts(double id) {
    static const std::vector<double> none;
    auto it = g_contacts.find(id);
    return it == g_contacts.end() ? none : it->second;
}

// ---- boxes ----------------------------------------------------------------------------------

void phy_obj::make_body() {
    if (!g_world) return;
    eng::BodyDesc s;
    // The lid must follow the speed set on it in step; the other types stay put.
    s.kind = type == 1 ? eng::BodyKind::driven : eng::BodyKind::fixed;
    s.x = x;
    s.y = y;
    s.density = 0;
    s.friction = 0.2;
    s.angular_damping = 0.2;
    s.group = eng::to_int(groupid);
    // The tag is what turns a touching pair of bodies back into instance ids in arena_step.
    s.tag = static_cast<std::int64_t>(id());
    body = g_world->add_box(s, 25 * std::fabs(image_xscale), 25 * std::fabs(image_yscale));
}

void phy_obj::step() {
    if (pp == 0) {
        // Made one step late, so the creator's fields are in.
        make_body();
        pp = 1;
        return;
    }
    if (type != 1 || pp != 1) return;
    // The lid sinks one pixel a step down to y 600, dragging the curtain with it.
    if (g_world) g_world->set_speed(body, 0, y < 600 ? 1 : 0);
    sys_level* lv = eng::first<sys_level>();
    if (!lv) return;
    // The test stands before the write of 2 below. A lid that finds 0 on its first check is
    // released at once; later, only a 0 put there between two of its steps releases it. With pp at
    // 2 this part is not reached again.
    if (lv->pp2 == 0) {
        pp = 2;   // the curtain falls shut: the lid is let go with the speed it has
        return;
    }
    lv->pp2 = 2;
    // The curtain's target hangs 910 above the lid's centre: with the lid at 600 it is -310.
    lv->curtain_y = SC_VS_TO(lv->curtain_y, y - 910);
    lv->curtain_asp = SC_VS_TO(lv->curtain_asp, 100);
}

void phy_obj::draw() {
    if (type == 2 || image_alpha <= 0) return;
    const double hw = 25 * std::fabs(image_xscale), hh = 25 * std::fabs(image_yscale);
    const int tint = eng::make_colour_hsv(cca, 200, 255);
    if (type == 1) {
        // The lid: a bright bar with a darker lip, so it reads as a moving ceiling.
        const double t = std::max(hh, 4.0);
        eng::draw_set_alpha(image_alpha);
        eng::draw_rectangle_colour(x - hw, y - t, x + hw, y + t, tint, tint, eng::merge_colour(tint, 0, 0.5),
                                   eng::merge_colour(tint, 0, 0.5), false);
        eng::draw_set_alpha(1);
        return;
    }
    // Walls, floor and ceiling: a dim pane of the arena's hue; a floor shows a lit top edge.
    eng::draw_set_alpha(0.22 * image_alpha);
    eng::draw_set_colour(eng::merge_colour(tint, 0, 0.55));
    eng::draw_rectangle(x - hw, y - hh, x + hw, y + hh, false);
    // Wider than tall and in the lower half means a floor. The arena's floor has half extents 375
    // by 25 at y 780 and qualifies; the ceiling fails on y, the side walls on shape.
    if (hw > hh && y > 360) {
        eng::draw_set_alpha(0.5 * image_alpha);
        eng::draw_line_width_colour(x - hw, y - hh, x + hw, y - hh, 2, tint, tint);
    }
    eng::draw_set_alpha(1);
    eng::draw_set_colour(eng::c_white);
}

void phy_obj::destroy() { leave_world(body); }

void arena_walls(sys_level& lv) {
    struct W {
        double x, y, xs, ys;
    };
    // Half extents are 25 times the scales. The floor spans y 755 to 805, the ceiling's underside
    // is at 67.5, and the side walls' inner faces are at x 10 and 710, which leaves a field of 700
    // by 687.5 pixels.
    for (const W& w : {W{360, kArenaFloorY, 15, 1}, W{360, kArenaCeilingY, 15, 1.5}, W{-15, 360, 1, 17},
                       W{735, 360, 1, 17}}) {
        // Setting the scales after creation is in time, because the body is made from them in the
        // box's first step.
        phy_obj* o = eng::instance_create<phy_obj>(w.x, w.y);
        o->type = 0;
        o->groupid = 1;
        o->cca = lv.cca;
        o->image_xscale = w.xs;
        o->image_yscale = w.ys;
        o->depth = 800;
    }
}

// ---- items and puppets -----------------------------------------------------------------------

void phy_item::create() {
    depth = 700;
    // Starts the string plumb above the item; from 0 its top would sweep in from the left edge.
    lx = x;
}

void phy_item::destroy() { leave_world(body); }

bool phy_item::try_spawn() {
    // Without a world the attempt isn't counted, so the wait for a free spot starts only once
    // there is an arena.
    if (!g_world) return false;
    tries += 1;
    // An item that has its body already and overlaps this spot holds it back, 100 tries at most.
    bool blocked = false;
    eng::with<phy_item>([&](phy_item& o) {
        if (blocked || &o == this || o.body == 0) return;
        // Only half of the newcomer's radius counts, so a slight overlap is let through: two items
        // of radius 15 block each other below 22.5 pixels, not 30.
        blocked = std::hypot(o.x - x, o.y - y) < psize / 2 + o.psize;
    });
    // tries was raised above, so 99 blocked attempts wait, shown faintly, and the hundredth spawns
    // even on top of another item.
    if (blocked && tries < 100) {
        image_alpha = 0.2;
        return false;
    }
    eng::BodyDesc s;
    s.x = x;
    s.y = y;
    s.angle = image_angle;
    s.density = 10;
    s.restitution = 0;
    s.friction = 0.2;
    s.linear_damping = 0.1;
    // Gun items take their radius as damping, so they hardly spin.
    s.angular_damping = type == 0 ? psize : 1 + 0.5 * type;
    s.group = 1;
    s.tag = static_cast<std::int64_t>(id());
    body = g_world->add_circle(s, psize);
    image_alpha = 1;
    depth -= 1;
    // Overwrites whatever pp was, so a state wanted at spawn has to be put in ok beforehand.
    pp = ok;
    return true;
}

void phy_item::step() {
    // Dying comes first so that a fading item can't spawn, hop or fire again. At game speed 1 a
    // full alpha of 1 is used up in about twenty steps.
    if (pp == 9) {
        leave_world(body);
        image_alpha -= 0.05 * global.GAME_SPEED;
        if (image_alpha <= 0) eng::instance_destroy(*this);
        return;
    }
    // A successful spawn falls through, so the item already acts in the step that made its body.
    if (body == 0 && !try_spawn()) return;
    if (!g_world || !g_world->has(body)) return;
    poke();
    if (type == 1) {
        hop();
        pick_up();
    }
    if (stype == 1 && pp != 9 && body != 0) fighter_step();
}

void phy_item::poke() {
    // Only free items react: armed ones (pp 2) are left to fight, and nothing moves while a par_ui
    // instance exists.
    if (pp != 1 || eng::exists<par_ui>()) return;
    const DesignMap m = DesignMap::now();
    for (int k = 0; k <= 3; ++k) {
        // Tests for holding, not for a fresh press, so a resting finger kicks the item anew each
        // step, by up to 1000 along each axis.
        if (!eng::touch_held(k)) continue;
        const double tx = m.room_x(eng::touch_design_x(k)), ty = m.room_y(eng::touch_design_y(k));
        if (std::hypot(tx - x, ty - y) >= 30) continue;
        g_world->impulse(body, irand2(-5, 5) * 200, irand2(-5, 5) * 200);
        c_ef_circle(x, y, 1, eng::c_white);
    }
}

void phy_item::hop() {
    // The body may have spun round many times; folding the angle first makes the 30-degree test
    // and the torque's direction below meaningful.
    const double d = turn_of(image_angle);
    const double vy = g_world->speed_y(body);
    // 1. One-way platforms: solid again only once falling and clear of the platform.
    const bool inside = box_near(x, y, psize, true);
    if (!inside && jump == 2) {
        g_world->set_group(body, 1);
        jump = 0;
    }
    // Comes after the solid check above, so a puppet that starts to fall turns solid in a later
    // step at the earliest, and not while it still overlaps a platform.
    if (jump == 1 && vy > 0) jump = 2;
    if (std::fabs(d) < 30) {
        // 2. Upright: hop when the countdown runs out.
        if (timep < 0) {
            // An armed ordinary puppet fires as it hops, before the coin toss that may turn it
            // round.
            if (stype == 0 && pp == 2 && gunid > 0) user_event(1);
            if (irand(1) == 0) image_xscale = -image_xscale;
            const double f = facing_right() ? 1 : -1;
            const double strength = 150 + irand(500);
            // Its own up, tipped 10 degrees toward the side it faces: upright this is 80 facing
            // right and 100 facing left.
            const double dir = image_angle + 90 - 10 * f;
            g_world->impulse(body, strength * dx_of(dir), strength * dy_of(dir));
            jump = 1;
            g_world->set_group(body, -1);
            // Puppets low in the arena hop sooner: at y 700 the height takes off 100, leaving 60
            // to 160, while at y 140 it takes off 20, leaving 140 to 240. The floor of 20 keeps
            // hops from following at once.
            timep = std::max(160 + irand(100) - y / 560 * 80, 20.0);
        } else {
            timep -= 1;
            // The countdown runs six times faster unless the puppet is falling, so most of the
            // wait is spent standing. Taking off 1 or 6 both lower the remainder by five by one,
            // so the test below still comes up every fifth step.
            if (vy < 1) timep -= 5;
            // A chance shot on every fifth whole step of the countdown, likelier with training points.
            if (stype == 0 && pp == 2 && gunid > 0 && static_cast<long long>(std::floor(timep)) % 5 == 2) {
                const sys_level* lv = eng::first<sys_level>();
                const double bonus = lv ? std::max(lv->addpoint, 0.0) : 0;
                // With no points only rolls of 91 to 100 fire, about one in ten; ten points add
                // 90, and nearly any roll does.
                if (irand(100) + 9 * bonus > 90) user_event(1);
            }
        }
    } else {
        // 3. Fallen: short jumps along its own up, and a torque back toward upright.
        if (timep < 0) {
            // Lying on its side, its own up points sideways, so these kicks shove it along while
            // the torque rights it.
            const double dir = image_angle + 90;
            g_world->impulse(body, 250 * dx_of(dir), 250 * dy_of(dir));
            jump = 1;
            g_world->set_group(body, -1);
            timep = 30 + irand(5);
        } else {
            timep -= 1;
        }
    }
    // Applied whether or not it hops, against the lean and growing with it: 60 degrees gives 300.
    // As the lean is at most 180, the factor peaks at 18 and the torque at 900. Upright it is
    // zero.
    g_world->torque(body, (d > 0 ? -1 : 1) * 50 * std::min(std::fabs(d) / 10, 30.0));
}

void phy_item::pick_up() {
    if (gunid > 0) return;
    for (double other : arena_contacts(id())) {
        phy_item* g = item_of(other);
        // The lists date from the start of the step, so another puppet may have taken this gun
        // since.
        if (!g || g->type != 0 || g->pp == 9 || g->body == 0) continue;
        // A coin toss per gun and step, so a puppet may brush past a gun or need a few steps to
        // take it.
        if (irand(1) != 0) continue;
        // Only a plain puppet takes over the gun's grade; one in an outfit keeps its own.
        if (bodyn == 0) {
            rank = g->rank;
            rank_c = g->rank_c;
            show_rank = 1;
        }
        gunid = g->gunid;
        sprg = gun_sprite(gunid);
        snd_play(gunid, SndGroup::gun_reload);
        // One gun per puppet, so the search ends here. pp is left as it was: firing needs pp 2 as
        // well as a gun.
        eng::instance_destroy(*g);
        return;
    }
}

void phy_item::user_event(int n) {
    if (n == 1) {
        // One volley from the muzzle, unless a box stands against it.
        const double dir = facing_right() ? image_angle : image_angle + 180;
        const double mx = x + 36 * dx_of(dir), my = y + 36 * dy_of(dir);
        // The volley is dropped when a box is nearer to the muzzle than 6, the bullet's radius, as
        // the shots would start inside it.
        if (box_near(mx, my, 6, false)) return;
        c_ef_fire(mx, my, 0.5, dir);
        // Upgrades add one a time; the cap only guards against a wild outside write.
        const int n_shots = std::clamp(eng::to_int(bnum), 1, 60);
        for (int i = 0; i < n_shots; ++i) {
            phy_bu* b = eng::instance_create<phy_bu>(mx, my);
            // Shots lie 6 degrees apart and centred on the aim: three go out at -6, 0 and +6, two
            // at -3 and +3.
            b->direction = dir + 6 * i - 3 * (n_shots - 1);
            b->image_angle = b->direction;
            // Attack and element are copied at firing, so a later upgrade or gun change doesn't
            // alter shots in flight.
            b->atk = gatk;
            b->res = qres;
            b->myid = id();
        }
        snd_play(gunid, SndGroup::gun_shot);
        return;
    }
    if (n == 9) {
        // A fighter with a random loadout; the body keeps its radius.
        battle_time = 0;
        stype = 1;
        type = 1;
        // draw_puppet uses only the sign, as the facing; the drawn size comes from psize.
        image_xscale = irand(1) == 0 ? -0.3 : 0.3;
        image_yscale = 0.3;
        cc = eng::c_white;
        pp = 2;
        if (body == 0) ok = 2;   // not spawned yet: it spawns armed
        gunid = irand2(1, kGunCount);
        // The element is the remainder by three, so gun 7 has element 1. qres and bres must be set
        // again whenever gunid or bodyn changes.
        qres = std::fmod(gunid, 3);
        sprg = gun_sprite(gunid);
        // Against the default order_time_max of 600 the bar starts half full.
        order_time = 300;
        bodyn = irand2(1, 35);
        bres = std::fmod(bodyn, 3);
        const eng::GArray spr = get_of_spr(bodyn, 0.0);
        sprh = spr.num(0);
        sprb = spr.num(1);
    }
}

void phy_item::fighter_step() {
    // 1-2.
    battle_time += 0.005;
    if (order_time < order_time_max) order_time += 1 + order_time_lv;
    // 3. The fire countdown: three times slower on an empty magazine.
    if (atktime < 0) {
        // An empty magazine slows the fire but doesn't stop it: with gasp 60 and battle_time near
        // 0, shots come about every 60 steps when loaded and every 180 when empty.
        if (gnum > 0) {
            atktime = gasp;
            gnum -= 1;
        } else {
            atktime = 3 * gasp;
        }
        if (pp == 2 && gunid > 0) user_event(1);
    } else {
        atktime -= 1 + battle_time;
    }
    // 4. Orders wait for an armed fighter and a full bar.
    if (pp == 2 && order_pp > 0 && order_time >= order_time_max) {
        state_pp = order_pp;
        order_pp = 0;
        // Emptied before run_order, which sets order_time_max, so the order just carried out
        // decides how long the next one waits. An upgrade costs 1800 steps at the basic rate, or
        // about 1385 once order_time_lv is 0.3.
        order_time = 0;
        run_order(eng::to_int(state_pp));
    }
}

// Works on the fighter directly, without looking at the bar or at pp. A number outside 1 to 4
// changes nothing.
void phy_item::run_order(int order) {
    switch (order) {
        case 1: {
            double g = irand2(1, kGunCount);
            if (std::fmod(g, 3) == std::fmod(gunid, 3)) {
                g += irand2(1, 2);
                if (g > kGunCount) g -= kGunCount;
            }
            gunid = g;
            qres = std::fmod(g, 3);
            sprg = gun_sprite(g);
            snd_play(gunid, SndGroup::gun_reload);
            order_time_max = 300;
            break;
        }
        case 2: {
            double o = irand2(1, 35);
            if (std::fmod(o, 3) == std::fmod(bodyn, 3)) {
                o += irand2(1, 2);
                if (o > 35) o -= 35;
            }
            bodyn = o;
            bres = std::fmod(o, 3);
            const eng::GArray spr = get_of_spr(o, 0.0);
            sprh = spr.num(0);
            sprb = spr.num(1);
            SC_Sound_n(9, 1.5);
            order_time_max = 300;
            break;
        }
        case 3:
            gnum = gnummax;
            snd_play(gunid, SndGroup::gun_reload);
            order_time_max = 600;
            break;
        case 4: {
            const double kind = irand(4);
            // Recorded before it takes effect, because draw_fighter shows one star per entry, even
            // for an upgrade whose value has reached its limit.
            cclist.push(kind);
            switch (eng::to_int(kind)) {
                case 0:
                    // The firing interval shrinks in smaller steps near its limit: 60, 40, 20, 15,
                    // 10, and then stays at 10.
                    if (gasp > 20) gasp -= 20;
                    else if (gasp > 10) gasp = std::max(10.0, gasp - 5);
                    break;
                case 1:
                    gnummax += 5;
                    bnum += 1;
                    break;
                case 2: ghp += irand2(1, 10); break;
                case 3: order_time_lv += 0.3; break;
                default: gatk += 1; break;
            }
            const int tint = kind == 0 ? eng::c_white : s_get_color(kind);
            eng::Rng& fx = eng::cosmetic_rng();
            for (int k = 0; k < 100; ++k) {
                o_ef_star* s = s_ef_star(fx.random(40) - 20, 30 + fx.random(80) - 40, this);
                s->image_blend = tint;
                s->depth = -10000;
            }
            SC_Sound_n(27, 1);
            order_time_max = 1800;
            break;
        }
        default: break;
    }
}

// ---- drawing -----------------------------------------------------------------------------------

void phy_item::draw() {
    const double a = image_alpha;
    // Eased here, so the string's top catches up once per draw, not once per physics step.
    lx = SC_VS_TO(lx, x);
    if (type == 0 && stype == 0) {
        const int spr = gun_sprite(gunid);
        if (spr >= 0) eng::draw_sprite_ext(spr, 0, x, y, 0.2, 0.2, image_angle, eng::c_white, a);
    } else if (sprb >= 0) {
        draw_puppet(a);
    }
    use_text_font();
    eng::draw_set_halign(eng::HAlign::centre);
    eng::draw_set_valign(eng::VAlign::bottom);
    if (show_rank == 1 && !rank.empty()) {
        // A trembling shadow under the grade letter.
        eng::Rng& fx = eng::cosmetic_rng();
        const double ty = y - psize - 6;
        eng::draw_set_alpha(0.6 * a);
        eng::draw_set_colour(0);
        eng::draw_text_transformed(x + fx.random(2) - 1 + 2, ty + fx.random(2) - 1 + 2, rank, kRankText, kRankText, 0);
        eng::draw_set_alpha(a);
        eng::draw_set_colour(eng::to_int(rank_c));
        eng::draw_text_transformed(x, ty, rank, kRankText, kRankText, 0);
    }
    if (show_kill == 1 && type == 1) {
        eng::draw_set_alpha(a);
        eng::draw_set_colour(eng::c_white);
        // The score sits just above the body, or 24 pixels higher when a grade is shown, to clear
        // its larger letters.
        const double ky = y - psize - (show_rank == 1 ? 30 : 6);
        eng::draw_set_colour(0);
        eng::draw_text_transformed(x + 1, ky + 1, eng::num_to_text(kill), kLabelText, kLabelText, 0);
        eng::draw_set_colour(0x66E6FF);
        eng::draw_text_transformed(x, ky, eng::num_to_text(kill), kLabelText, kLabelText, 0);
    }
    if (stype == 1) draw_fighter(a);
    // Alpha, colour and alignment are shared drawing state, so they are put back for whatever
    // draws next.
    eng::draw_set_alpha(1);
    eng::draw_set_colour(eng::c_white);
    eng::draw_set_halign(eng::HAlign::left);
    eng::draw_set_valign(eng::VAlign::top);
}

void phy_item::draw_puppet(double a) {
    // The string from the top edge; its top trails behind.
    eng::draw_set_alpha(0.25 * a);
    eng::draw_line_width_colour(lx, 0, x, y - psize * 0.6, 1, eng::c_white, eng::c_white);
    eng::draw_set_alpha(1);
    // Size follows the body radius: 30 gives 0.175 and 15 gives 0.0875. A negative s mirrors the
    // figure when it faces left.
    const double ys = kFigureScale * psize / 30, s = facing_right() ? ys : -ys;
    const double t = static_cast<double>(g_ticks);
    // The id shifts the phase, so puppets don't swing in unison. A swing takes about 79 steps, and
    // the head bobs at twice that rate.
    const double sway = std::sin((t + id()) * 0.08) * 4;
    const double bob = std::sin((t + id()) * 0.16) * 1.5;
    const double neck = y - psize * 0.15;
    const double tilt = image_angle;
    const double nx = x - std::sin(tilt * kRad) * psize * 0.15;   // the neck leans with the body
    if (sprb >= 0)
        eng::draw_sprite_ext(eng::to_int(sprb), 0, nx, neck, s, ys, tilt + sway, eng::to_int(cc), a);
    // The head takes the body's tint only on a plain puppet; with an outfit on it keeps its own
    // colours, while the body sprite is tinted by cc in either case.
    if (sprh >= 0)
        eng::draw_sprite_ext(eng::to_int(sprh), 0, nx, neck + bob, s, ys, tilt,
                             bodyn == 0 ? eng::to_int(cc) : eng::c_white, a);
    if (gunid > 0) {
        const int g = sprg >= 0 ? eng::to_int(sprg) : gun_sprite(gunid);
        if (g >= 0) {
            const double f = facing_right() ? 1 : -1;
            // Turning by 180 puts the gun on the facing side; its sprite is mirrored through f
            // rather than turned, so it doesn't hang upside down.
            const double dir = facing_right() ? image_angle : image_angle + 180;
            eng::draw_sprite_ext(g, 0, x + 14 * dx_of(dir), y + 6 + 14 * dy_of(dir), 0.16 * f, 0.16, image_angle,
                                 eng::c_white, a);
        }
    }
}

void phy_item::draw_fighter(double a) {
    eng::draw_set_alpha(a);
    auto shadowed = [](double tx, double ty, const std::string& t, double sc, int colour) {
        eng::draw_set_colour(0);
        eng::draw_text_transformed(tx + 1.5, ty + 1.5, t, sc, sc, 0);
        eng::draw_set_colour(colour);
        eng::draw_text_transformed(tx, ty, t, sc, sc, 0);
    };
    // HP on the body, the name above.
    if (ghp > 0) {
        eng::draw_set_valign(eng::VAlign::middle);
        shadowed(x, y + psize * 0.35, eng::num_to_text(ghp), kLabelText, 0x7070FF);
        eng::draw_set_valign(eng::VAlign::bottom);
    }
    const double top = y - psize - 10;
    if (!name.empty()) shadowed(x, top, name, kLabelText, eng::c_white);
    // A pending order over a box of its colour.
    if (order_pp >= 1 && order_pp <= 4) {
        static const char* kOrder[] = {"", "(换枪)", "(换装)", "(装弹)", "(升级)"};
        // The range test above keeps the index inside the table; slot 0 only makes order numbers
        // and positions agree.
        const std::string label = kOrder[eng::to_int(order_pp)];
        // The width is measured in the current font, so the text font that draw selects has to be
        // in force here.
        const double oy = top - 24, hw = eng::string_width(label) * kOrderText / 2 + 6;
        eng::draw_set_colour(s_get_color(order_pp));
        eng::draw_set_alpha(0.85 * a);
        eng::draw_roundrect(x - hw, oy - 19, x + hw, oy + 1, false);
        eng::draw_set_alpha(a);
        eng::draw_set_colour(eng::c_white);
        eng::draw_text_transformed(x, oy, label, kOrderText, kOrderText, 0);
    }
    // From here on come the readings of an armed fighter; while it waits or fades, only health,
    // name and order show.
    if (pp != 2) return;
    // Element icons of gun (left) and outfit (right), the order bar and the upgrade stars.
    static constexpr int kElement[] = {0x3C3CFF, 0x4CD44C, 0xFF9C3C};
    const int el = sprite_of("spr_element");
    const double by = y + psize + 10;
    if (el >= 0) {
        eng::draw_sprite_ext(el, qres, x - 14, by, 0.3, 0.3, 0, kElement[element_of(qres)], a);
        eng::draw_sprite_ext(el, bres, x + 14, by, 0.3, 0.3, 0, kElement[element_of(bres)], a);
    }
    // A limit of 0 counts as a full bar and avoids dividing by it. The clamp is needed because
    // order_time can overshoot when order_time_lv adds fractions.
    const double frac = order_time_max > 0 ? std::clamp(order_time / order_time_max, 0.0, 1.0) : 1;
    const double bx = x - 24, bw = 48, bar_y = by + 14;
    eng::draw_set_colour(0);
    eng::draw_rectangle(bx - 1, bar_y - 1, bx + bw + 1, bar_y + 4, false);
    eng::draw_set_colour(frac >= 1 ? eng::c_red : eng::c_white);
    eng::draw_rectangle(bx, bar_y, bx + bw * frac, bar_y + 3, false);
    const int star = sprite_of("s_star");
    if (star >= 0) {
        const std::size_t n = cclist.size();
        for (std::size_t k = 0; k < n; ++k) {
            // Five stars to a row: the eighth, k 7, falls in column 2 of the second row, at x and
            // bar_y + 22.
            const double sx = x - 20 + 10 * static_cast<double>(k % 5), sy = bar_y + 12 + 10 * static_cast<double>(k / 5);
            eng::draw_sprite_ext(star, 0, sx, sy, 0.15, 0.15, 0, s_get_color(1 + cclist.num(k)), a);
        }
    }
}

// ---- bullets ----------------------------------------------------------------------------------

void phy_bu::step() {
    if (pp == 0) {
        // pp stays 0 without a world, so the launch is tried again next step.
        if (!g_world) return;
        eng::BodyDesc s;
        s.x = x;
        s.y = y;
        s.density = 10;
        s.restitution = 0;
        s.friction = 0.2;
        s.angular_damping = 0.1;
        s.linear_damping = 0.1;
        s.fast = true;
        s.group = 0;
        // Shots pass one another.
        s.category = kBulletCategory;
        s.mask = static_cast<std::uint16_t>(0xFFFF & ~kBulletCategory);
        s.tag = static_cast<std::int64_t>(id());
        body = g_world->add_circle(s, 6);
        // The shot must not strike the puppet that fired it. The shooter may be gone already,
        // hence the lookup.
        if (phy_item* shooter = item_of(myid)) g_world->set_ignored_pair(body, shooter->body);
        g_world->impulse(body, 70 * dx_of(direction), 70 * dy_of(direction));
        pp = 1;
        // Contacts can exist only after the next arena_step, so there is nothing to check yet.
        return;
    }
    for (double other : arena_contacts(id())) {
        eng::Instance* o = eng::find(other);
        if (!o || other == myid) continue;
        hit(*o);
        // hit normally destroys this bullet, so the loop must not go on: the first valid contact
        // is the only one that counts.
        return;
    }
    // A shot that somehow left the room goes too.
    if (x < -100 || x > 820 || y < -200 || y > 1000) eng::instance_destroy(*this);
}

void phy_bu::hit(eng::Instance& other) {
    phy_item* shooter = item_of(myid);
    if (phy_item* t = other.as<phy_item>()) {
        // Another bullet finished this target earlier in the step. This one isn't spent and flies
        // on.
        if (t->pp == 9) return;
        if (t->stype == 1) {
            ttp = 1;
            const double match = q_pres(res, t->bres);
            double dmg = 0;
            // A match of 1 doubles the damage and 0 gives it plainly; any other result lands only
            // on rolls 0 to 3 of 0 to 9, four times in ten, and otherwise does nothing. With
            // attack 1, a fighter of 10 health falls to five strong hits or ten plain ones.
            if (match == 1) {
                dmg = 2 * atk;
                snd_play(0, SndGroup::impact);
                c_ef_hit(t->x, t->y, 1, eng::c_red);
            } else if (match == 0 || irand(9) < 4) {
                dmg = atk;
                c_ef_hit(t->x, t->y, 0.5, eng::c_white);
                snd_play(1, SndGroup::impact);
            } else {
                c_ef_hit(t->x, t->y, 1, eng::make_colour_rgb(51, 167, 247));
                SC_Sound_n(13, 1);
            }
            t->ghp -= dmg;
            // The full damage is credited, even beyond the health the target had left. A shooter
            // that no longer exists gets nothing.
            if (shooter) shooter->kill += dmg;
            if (t->ghp <= 0) {
                SC_Sound_n(13, 1);
                knock_out(*t);
                if (shooter) shooter->kill += t->kill;   // the winner takes the loser's score
            }
        } else if (t->type == 1) {
            // An ordinary puppet has no health to wear down: one hit of whatever element ends it,
            // for one point.
            knock_out(*t);
            if (shooter) shooter->kill += 1;
        }
    }
    // Walls, platforms, the lid and gun items reach this line untouched; they just stop the shot.
    eng::instance_destroy(*this);
}

void phy_bu::draw() {
    const int spr = sprite_of("spr_bullet_plain");
    if (spr >= 0) {
        eng::draw_sprite_ext(spr, 0, x, y, 0.2, 0.2, image_angle, eng::c_white, image_alpha);
        return;
    }
    eng::draw_set_colour(0x40E0FF);
    eng::draw_circle(x, y, 5, false);
    eng::draw_set_colour(eng::c_white);
}

void phy_bu::destroy() {
    leave_world(body);
    // The spark is for launched shots that didn't strike a fighter, as hit has already shown and
    // sounded that. A shot that left the room gets it too.
    if (pp == 1 && ttp == 0) {
        c_ef_hit(x, y, 0.5, eng::c_white);
        snd_play(0, SndGroup::impact);
    }
    // Counts each bullet as it goes, whatever ended it; the level may be gone first, so it is
    // looked up.
    if (sys_level* lv = eng::first<sys_level>()) lv->bunum += 1;
}

}  // namespace game
