/*
 * Turns a coin reward into pickups and moves each pickup until it is collected or gone. A reward
 * kind or plain amount passes through one chain of factors, and spill() cuts the result into coins
 * made by c_gold(). From then on step() drives a coin by its state pp: 1 is loose, 3 is flying
 * into a merged coin, and 2 is fading out. Coming near the hero sets ko, which locks the flight
 * until pay() credits the purse or opens a treasure choice. Treasures also slow the shared
 * global.GAME_SPEED on the way, so both the fade and destroy() restore it.
 */
#include "guns/o_gold.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "achievements/medal.h"
#include "art/art.h"
#include "core/global.h"
#include "core/pet_hooks.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/gain_fx.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/world/draw_glue.h"
#include "engine/world/motion.h"
#include "engine/world/shape.h"
#include "engine/world/world.h"
#include "equipment/items.h"
#include "equipment/outfits.h"
#include "objects/net.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/abilities.h"
#include "player/hp.h"

namespace game {

namespace {

// Past this many pickups a spill folds every loose coin into one.
constexpr int kMergeAbove = 30;
// A wild server tuning can ask for millions of coins: past this many 100-bundles the rest
// rides on the last one, so a spill stays a handful of pickups whatever it is worth.
constexpr int kMostBundles = 30;

// Rolls for a coin's launch, spin and drift come from this generator; the amounts use eng::irand
// instead. Keep the two apart when adding rolls.
eng::Rng& looks() { return eng::cosmetic_rng(); }

double base_amount(double kind) {
    const double F = get_v2s(v2s_floor), G = get_v2s(v2s_coins);
    const player* p = eng::first<player>();
    const double K = p ? p->p_killgold : 0;
    // A kind that is not finite becomes 0 before the cast, which would otherwise be undefined. The
    // next test then rejects it along with fractions: 2.5 casts to 2, differs, and yields no
    // coins.
    const int k = std::isfinite(kind) ? static_cast<int>(kind) : 0;
    if (k != kind) return 0;
    switch (k) {
        case 1: return std::min(1 + eng::irand(std::floor(F / 10) + 1) + K, 40.0);
        case 2: return std::floor(F / 2);
        case 3: return std::min(eng::irand(3) + eng::irand(std::floor(F / 50)) + K, 10.0);
        case 4: return std::min(eng::irand(std::floor(F / 25)) + 1, 5.0);
        case 5: return G > 10000 ? eng::irand2(1, 10) + 1 : eng::irand2(1, std::floor(G / 20)) + 1;
        case 6: return F * 10;
        case 7: return G > 10000 ? eng::irand2(1, 10) + 1 : eng::irand2(1, std::floor(G / 15)) + 1;
        // The upper bound grows by 2 with each kind: kind 12 rolls 0 to 6, and a 0 is raised to 1.
        case 10: case 11: case 12: case 13: case 14: return std::max(1.0, eng::irand((k - 9) * 2));
        default: return 0;
    }
}

double mode_factor() {
    const net* n = eng::first<net>();
    // Without a net instance the factor is 1, so the base amount stands. Modes 0 and 3 share one
    // tuning slot.
    const auto tuned = [&](std::size_t i) { return n ? n->enemy_data.num(i) : 1.0; };
    const double m = global.g_mode;
    if (m == 0 || m == 3) return tuned(4);
    if (m == 1) return tuned(14);
    if (m == 2) return tuned(9);
    return 1;
}

// The reward's factors, in their order, on the running amount.
double with_factors(eng::Instance& self, double n) {
    n = std::floor(n * mode_factor());
    // Writing the test as !(n > 0) also catches NaN, which a plain n <= 0 would let through.
    if (!(n > 0) || !std::isfinite(n)) return 0;   // a bad tuning value never spills or takes coins
    // Each factor works on the amount the previous one left, so the order affects the total. 100
    // coins become 150 with the outfit, then 180 with ako_11_gold at 20; an ex_drop_gold of 2
    // would quarter that to 45, other factors being zero.
    if (s_out_isex(11) > 0) n += std::floor(n / 2);
    if (const player* p = eng::first<player>()) n += std::floor(n * p->ako_11_gold / 100);
    n += eng::irand(std::floor(n * s_item_do(self, 13)));
    n += std::floor(n * get_cab(24) / 100);
    const system* s = eng::first<system>();
    if (s && s->ex_drop_gold > 0) n = std::floor(n * std::pow(0.5, s->ex_drop_gold));
    return std::max(0.0, n);
}

o_gold* bundle(const eng::Instance& self, double worth, double scale) {
    o_gold* c = c_gold(&self, self.x, self.y);
    c->num = worth;
    c->image_xscale = c->image_yscale = scale;
    return c;
}

// Pays out in the largest bundles first: 273 makes two of 100, one of 50, two of 10 and three
// single coins.
void spill(eng::Instance& self, double n) {
    int hundreds = 0;
    for (double b : {100.0, 50.0, 10.0}) {
        const double scale = b == 100 ? 1.3 : b == 50 ? 1.2 : 1.1;
        while (n >= b) {
            double worth = b;
            // The thirtieth bundle takes all remaining hundreds. For 5070, 29 bundles remove 2900,
            // the thirtieth is worth 2100, and the last 70 goes out as 50, 10 and 10.
            if (b == 100 && ++hundreds >= kMostBundles) worth = std::floor(n / 100) * 100;
            bundle(self, worth, scale);
            n -= worth;
        }
    }
    if (eng::count<o_gold>() > kMergeAbove) {
        double sum = 0;
        std::vector<o_gold*> merging;
        eng::with<o_gold>([&](o_gold& c) {
            // Treasures, coins already merging and coins fading out are left alone. Coins from
            // earlier spills join in as well as the bundles just made.
            if (c.itype != 0 || c.pp != 1) return;
            sum += c.num;
            c.pp = 3;
            merging.push_back(&c);
        });
        if (self.has_field("gold_count")) self.set_field("gold_count", sum);
        // Created after the sweep, so the new coin is not counted in its own sum. The old coins
        // keep their num but are never paid, since state 3 ends in destruction or a fade.
        o_gold* into = bundle(self, sum, 1.5);
        for (o_gold* c : merging) c->g_gold_id = into->id();
        SDM(eng::Value(sum));
    }
    // Fewer than ten coins remain here, and being made after the merge they stay loose.
    for (int k = 0; k < static_cast<int>(n); ++k) bundle(self, 1, 0.8);
}

// Returns the distance before the move. When the target is within one step nothing moves, and
// callers recognise arrival by a result no greater than the speed they passed.
double travel(eng::Instance& self, double tx, double ty, double speed) {
    const double dx = tx - self.x, dy = ty - self.y;
    const double d = std::hypot(dx, dy);
    if (d > speed && d > 0) {
        self.x += dx / d * speed;
        self.y += dy / d * speed;
    }
    return d;
}

// Distance from a point to the hero's collision shape (its bounds), or to its centre when
// the hero has no shape.
double hero_distance(const player& p, double x, double y) {
    eng::Shape s;
    if (!eng::instance_shape(p, s)) return std::hypot(p.x - x, p.y + p.digy - y);
    // Each axis gives 0 between the two edges, so a point inside the bounds is at distance 0. With
    // edges at 100 and 140, x = 80 gives 20.
    const double dx = std::max({s.left - x, 0.0, x - s.right});
    const double dy = std::max({s.top - y, 0.0, y - s.bottom});
    return std::hypot(dx, dy);
}

}  // namespace

double s_out_coin(eng::Instance& self, double kind) {
    const double n = with_factors(self, base_amount(kind));
    spill(self, n);
    return n;
}

// Takes a ready amount instead of a kind; the middle argument is ignored. The amount is rounded
// down and still goes through the same factors, so the return value can differ from what was
// passed.
double s_out_coin(eng::Instance& self, double, double amount) {
    const double base = std::isfinite(amount) ? std::floor(amount) : 0;
    const double n = with_factors(self, base);
    spill(self, n);
    return n;
}

o_gold* c_gold(const eng::Instance* self, double x, double y) {
    // The landing line comes from the source's local_y where it has one, else from 1000. While
    // GAME_PP is positive the fixed 987 is used instead.
    const double line = self && self->has_field("local_y") ? self->get_field("local_y").num() : 1000;
    const double ground = global.GAME_PP > 0 ? 987 : line - 13;
    o_gold* c = eng::instance_create<o_gold>(x, y - 13);
    c->rvsp = -(20 + looks().random(10));
    c->image_angle = looks().random(360);
    c->pp = 1;
    c->local_y = ground;
    return c;
}

// ---- the pickup ---------------------------------------------------------------------------------

void o_gold::create() {
    sprite_index = sprite_of("spr_coin");
    image_speed = 0;
    image_alpha = 0.2;
    // Remembers global.gy at birth, so that step() can shift the landing height by however much it
    // has changed since.
    ys = global.gy;
    xs = looks().random_range(2, 6);
    tpc = looks().irand(1);
    depth = -20;
}

// Called on arrival at the hero. Setting pp to 2 is what stops a second payment, because step()
// then only fades the pickup.
void o_gold::pay() {
    player* p = eng::first<player>();
    if (!p) return;
    if (itype > 0) {
        s_choose_outre(itype);
        pp = 2;
        return;
    }
    // Doubling comes first, so the purse, the gain display, evo_29_count and the bonus rolls below
    // all use the doubled worth.
    if (spelf_do(28) > 0) num *= 2;
    set_v2s(v2s_coins, get_v2s(v2s_coins) + num);
    snd_play(0, SndGroup::coin);
    SEF_gold(p, num);
    p->evo_29_count += num;
    if (spelf_do(26) > 0) {
        // One time in three health or attack, else ammunition for a limited gun.
        if (eng::irand(2) == 1) {
            if (eng::irand(2) == 1) q_pcure(p, eng::irand2(1, std::floor(num / 3)));
            else add_ef_atk(*p, eng::irand2(1, std::floor(num / 2)));
        } else if (get_v2s(v2s_ammo) > 0) {
            const double ammo = eng::irand2(1, num);
            set_v2s(v2s_ammo, get_v2s(v2s_ammo) + ammo);
            SEF_gnum(p, ammo);
        }
    }
    pp = 2;
}

void o_gold::step() {
    const double gs = global.GAME_SPEED;
    const ParticleHandles& parts_ = parts();

    if (pp == 3 && itype == 0) {
        o_gold* into = nullptr;
        // The merged coin is looked up by id on every step because it may be collected or
        // destroyed meanwhile. In that case this coin just fades, as its worth was already counted
        // in the sum.
        if (eng::Instance* t = eng::find(g_gold_id)) into = t->is<o_gold>() ? static_cast<o_gold*>(t) : nullptr;
        if (!into) {
            pp = 2;
            return;
        }
        fly = std::min(fly + 1, 5.0);
        if (travel(*this, into->x, into->y, fly) <= fly) {
            q_ppc(parts_._p_OBJ, x, y, parts_._p_gold_t, 2);
            eng::instance_destroy(*this);
        }
        return;
    }

    if (pp == 1) {
        const double W = eng::world().room_width(), H = eng::world().room_height();
        // Only loose pickups are dropped for leaving the room. The sides allow 600 units and the
        // top 300, so a coin thrown upwards can still fall back.
        if (x > W + 600 || x < -600 || y > H || y < -300) {
            eng::instance_destroy(*this);
            return;
        }
    }

    if (pp == 2) {
        if (itype == 0) {
            image_xscale -= 0.5 * gs;
            image_yscale = image_xscale;
            image_alpha -= 0.3 * gs;
            if (image_xscale <= 0) eng::instance_destroy(*this);
        } else {
            // A treasure always gives the game its speed back, however its flight ended.
            if (global.GAME_SPEED < 1) global.GAME_SPEED = 1;
            // Read again after the reset above, because gs still holds the slowed speed from the
            // start of the step.
            const double g = global.GAME_SPEED;
            image_xscale -= 0.1 * g;
            image_yscale = image_xscale;
            image_alpha -= 0.1 * g;
            if (image_alpha <= 0) eng::instance_destroy(*this);
        }
        return;
    }

    player* p = eng::first<player>();
    // The first approach within 200 of a fully opaque pickup sets ko, and from then on it follows
    // the hero at any distance.
    if (p && image_alpha == 1 && (ko == 1 || hero_distance(*p, x, y) < 200)) {
        ko = 1;
        const double tx = p->x, ty = p->y + p->digy;
        if (itype == 0) {
            fly = std::min(fly + 1, 15.0);
        } else {
            q_ppc(parts_._p_OBJ, x, y, parts_._p_wstar_t, 1);
            // The flight is not scaled by GAME_SPEED, so a treasure keeps closing in while the
            // game is slowed. Starting from fly = 0, it takes about 120 steps to reach 6, where
            // normal speed returns.
            fly += 0.05;
            atime += 0.1;
            // The game holds its breath while a treasure closes in.
            global.GAME_SPEED = fly < 6 ? 0.1 : 1;
        }
        if (travel(*this, tx, ty, fly) <= fly) {
            x = tx;
            y = ty;
            pay();
        }
        return;
    }

    // A coin of type 1 starts homing from wherever it is once its bounces have died out.
    if (type == 1 && xs == 0) ko = 1;
    if (ko == 1) return;

    if (y > local_y) {
        // Each landing sets the rebound from xs and then halves it. Starting at xs = 4 and normal
        // speed, rvsp goes -8, -4, -2, -1, then 0. The extra unit keeps y past the line, so a
        // resting coin stays in this branch.
        y = local_y + 1 + (global.gy - ys);
        rvsp = -2 * xs * gs;
        xs /= 2;
        if (xs < 0.5) xs = 0;
    } else {
        image_angle += 30 * xs * gs;
        rvsp += 3 * gs;
        x += (tpc == 1 ? 1 : -1) * xs * gs;
    }
    y += rvsp * gs;
}

// The test for pp != 2 leaves a fading treasure to step(), which restores the speed itself. A
// speed of exactly 0 is left untouched.
void o_gold::destroy() {
    // A treasure taken away in mid-flight (a reload, a room change) must not leave the game
    // in slow motion.
    if (itype > 0 && ko == 1 && pp != 2 && global.GAME_SPEED > 0 && global.GAME_SPEED < 1) global.GAME_SPEED = 1;
}

void o_gold::draw() {
    if (itype > 0) {
        // atime advances only during the flight to the hero, so the glow pulses and turns only
        // then. The pulse runs from 0 to 1 and scales the glow between 0.3 and 0.5.
        const double pulse = std::fabs(std::sin(atime));
        eng::draw_sprite_ext(sprite_of("spr_glow"), 0, x, y, 0.3 + 0.2 * pulse, 0.3 + 0.2 * pulse, atime * 50,
                             0xA0F0FF, std::min(1.0, image_alpha * 0.5 + 0.5 * pulse));
    }
    eng::draw_self(*this);
}

}  // namespace game
