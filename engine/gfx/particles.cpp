/*
 * Stores particle kinds, systems and emitters in one shared registry, advances the particles step
 * by step and turns them into plain views for drawing. Callers hold integer ids, which are indexes
 * into the registry's vectors; the setters look the id up and do nothing when it is not live. A
 * kind has to be live before particles of it can be spawned. From then on each step ages, moves
 * and removes particles, then adds the children and streams that came due. Views are worked out on
 * demand from a particle's stored state and its kind's current settings, so editing a kind also
 * changes particles already flying.
 */
#include "engine/gfx/particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/gfx/sprite.h"

namespace eng {

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;
// A runaway chain or a wild count must not eat the memory: past this a system drops new particles.
constexpr std::size_t kMaxParticlesPerSystem = 100000;

// Setters pass their numbers through here because a NaN or infinity stored in a kind would spread
// into every position, size and sort that uses it.
double finite_or(double v, double fallback) { return std::isfinite(v) ? v : fallback; }

// splitmix64: tiny, fast and the same on every machine; looks are all it feeds.
class PartRng {
public:
    void seed(std::uint64_t s) { state_ = s; }
    // Every draw advances the one shared state, so adding or removing a draw anywhere shifts all
    // the random values that follow it.
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Shifting by 11 leaves 53 bits, which a double holds exactly, so the result lies in [0, 1)
    // and never rounds up to 1.
    double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    // Equal ends return at once without using up a random number. Reversed ends work too, as the
    // step is then negative.
    double range(double a, double b) { return a == b ? a : a + (b - a) * uniform(); }
    // Both ends are included: whole(3, 5) has a span of 3 and gives 3, 4 or 5. The span is taken
    // in 64 bits because hi - lo + 1 can overflow an int.
    int whole(int lo, int hi) {
        if (lo > hi) std::swap(lo, hi);
        auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo + 1);
        return lo + static_cast<int>(next() % span);
    }
    // Bell-shaped over [-1, 1] (a sum of four uniforms): bounded, so regions hold without retries.
    double bell() { return (uniform() + uniform() + uniform() + uniform() - 2.0) * 0.5; }

private:
    std::uint64_t state_ = 0x5EEDull;
};

enum class ColourMode { one, two, three, mix, rgb, hsv };

// What every particle of a type shares. The defaults describe a white, motionless, opaque pixel
// living 100 steps, and assigning Kind{} is how a kind is put back to them.
struct Kind {
    bool live = true;
    int shape = pt_shape_pixel;
    // A sprite of 0 or more wins over the shape; -1 means the built-in shape is drawn.
    int sprite = -1;
    bool animate = false, stretch = false, random_frame = false;
    double size_min = 1, size_max = 1, size_incr = 0, size_wiggle = 0;
    double xscale = 1, yscale = 1;
    ColourMode colour_mode = ColourMode::one;
    std::uint32_t colours[3] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    // Laid out as min, max pairs: entries 0 and 1 for red or hue, 2 and 3 for green or saturation,
    // 4 and 5 for blue or value.
    double channel_range[6] = {255, 255, 255, 255, 255, 255};  // rgb or hsv ranges
    int alpha_stops = 1;
    double alphas[3] = {1, 1, 1};
    bool additive = false;
    double speed_min = 0, speed_max = 0, speed_incr = 0, speed_wiggle = 0;
    double dir_min = 0, dir_max = 0, dir_incr = 0, dir_wiggle = 0;
    double ang_min = 0, ang_max = 0, ang_incr = 0, ang_wiggle = 0;
    bool ang_relative = false;
    double gx = 0, gy = 0;   // gravity as a screen vector
    int life_min = 100, life_max = 100;
    // A negative count is a chance: -4 means one child in about a quarter of the steps. The same
    // reading holds for death_count and an emitter's stream_count.
    double step_count = 0;
    // Either -1 or the id of a live kind. part_type_destroy restores this for step_type,
    // death_type and the emitters' stream_type.
    int step_type = -1;
    double death_count = 0;
    int death_type = -1;
};

// Only what differs between particles of one kind. The type is used as an unchecked index into the
// kinds, so a particle must not outlive its kind; part_type_destroy erases them together.
struct Particle {
    float x, y;
    float speed, dir;
    float angle, size;
    float wiggle_phase, wiggle_rate;   // cycles, cycles per step
    float frame_pick;                  // [0, 1): the random start frame, whatever the frame count
    std::int32_t type, age, life;
    std::uint32_t colour;              // the drawn-at-birth colour of mix, rgb and hsv kinds
    // Multiplied into the kind's colour at view time; 0xFFFFFF leaves that colour as it is.
    std::uint32_t tint;
};

struct Emitter {
    bool live = true;
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    int shape = ps_shape_rectangle, distribution = ps_distr_linear;
    int stream_type = -1;
    double stream_count = 0;
};

struct System {
    bool live = true;
    double depth = 0;
    // An offset added when views are made. Particles and emitter regions are stored relative to
    // it, so moving a system carries its living particles along.
    double x = 0, y = 0;
    bool auto_update = true, auto_draw = true;
    std::vector<Particle> parts;
    std::vector<Emitter> emitters;
};

struct Registry {
    std::vector<Kind> kinds;
    std::vector<System> systems;
    PartRng rng;
};

Registry& reg() {
    static Registry r;
    return r;
}

// The pointer is good only until another kind is created, since growing the vector may move the
// kinds. Dead slots give null just like ids out of range.
Kind* kind(int t) {
    auto& k = reg().kinds;
    if (t < 0 || t >= static_cast<int>(k.size()) || !k[t].live) return nullptr;
    return &k[t];
}

System* sys(int s) {
    auto& v = reg().systems;
    if (s < 0 || s >= static_cast<int>(v.size()) || !v[s].live) return nullptr;
    return &v[s];
}

// Emitter ids count within their own system, so the same e can name a different emitter in another
// system.
Emitter* emitter(int s, int e) {
    System* p = sys(s);
    if (!p || e < 0 || e >= static_cast<int>(p->emitters.size()) || !p->emitters[e].live) return nullptr;
    return &p->emitters[e];
}

// A whole count from a real one; negative, fractional chances are the caller's business.
std::size_t whole_count(double c) {
    // Fractions are dropped, so 2.7 gives 2 and anything below 1, negatives included, gives 0. The
    // cap is applied while the value is still a double, which keeps the cast in range.
    if (!std::isfinite(c) || c < 1) return 0;
    return static_cast<std::size_t>(std::min(c, static_cast<double>(kMaxParticlesPerSystem)));
}

// A negative count means one particle with chance 1/|count|.
std::size_t chance_count(double c) {
    if (std::isfinite(c) && c < 0) {
        // With c = -4 the draw is scaled to [0, 4) and falls below 1 a quarter of the time. From
        // -1 up to just below 0 it always does, giving one particle.
        return reg().rng.uniform() * -c < 1.0 ? 1 : 0;
    }
    return whole_count(c);
}

std::uint8_t channel(std::uint32_t c, int shift) { return static_cast<std::uint8_t>((c >> shift) & 0xFF); }

// Red sits in the low byte, green in the next and blue above it. Values are rounded and held to
// 0-255, so callers may pass sums that overshoot.
std::uint32_t pack(double r, double g, double b) {
    auto q = [](double v) {
        return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L));
    };
    return q(r) | (q(g) << 8) | (q(b) << 16);
}

// The channels widen to int before subtracting, so a falling channel works: from 200 to 100 at t
// 0.25 gives 175.
std::uint32_t blend(std::uint32_t a, std::uint32_t b, double t) {
    return pack(channel(a, 0) + (channel(b, 0) - channel(a, 0)) * t,
                channel(a, 8) + (channel(b, 8) - channel(a, 8)) * t,
                channel(a, 16) + (channel(b, 16) - channel(a, 16)) * t);
}

// White is the usual tint and returns early. Otherwise 255 acts as one: a channel of 200 under a
// tint of 128 becomes 100.
std::uint32_t multiply(std::uint32_t a, std::uint32_t b) {
    if (b == 0xFFFFFF) return a;
    return pack(channel(a, 0) * channel(b, 0) / 255.0, channel(a, 8) * channel(b, 8) / 255.0,
                channel(a, 16) * channel(b, 16) / 255.0);
}

// Hue, saturation and value on 0-255 scales, as the game writes them.
std::uint32_t from_hsv(double h, double s, double v) {
    // The double fmod brings negative hues into range and wraps 255 back to 0. A hue of 85 becomes
    // 2.0, the start of sector 2, which at full saturation and value is pure green.
    h = std::fmod(std::fmod(h, 255.0) + 255.0, 255.0) / 255.0 * 6.0;
    s = std::clamp(s / 255.0, 0.0, 1.0);
    v = std::clamp(v / 255.0, 0.0, 1.0);
    int sector = static_cast<int>(h) % 6;
    double f = h - std::floor(h);
    double p = v * (1 - s), q = v * (1 - s * f), u = v * (1 - s * (1 - f));
    double r = v, g = u, b = p;
    switch (sector) {
        case 1: r = q; g = v; b = p; break;
        case 2: r = p; g = v; b = u; break;
        case 3: r = p; g = q; b = v; break;
        case 4: r = u; g = p; b = v; break;
        case 5: r = v; g = p; b = q; break;
        default: break;
    }
    return pack(r * 255, g * 255, b * 255);
}

std::uint32_t birth_colour(const Kind& k, PartRng& rng) {
    const double* c = k.channel_range;
    switch (k.colour_mode) {
        case ColourMode::mix: return blend(k.colours[0], k.colours[1], rng.uniform());
        case ColourMode::rgb: return pack(rng.range(c[0], c[1]), rng.range(c[2], c[3]), rng.range(c[4], c[5]));
        case ColourMode::hsv: return from_hsv(rng.range(c[0], c[1]), rng.range(c[2], c[3]), rng.range(c[4], c[5]));
        // The other modes work their colour out again at every view. Storing the first stop still
        // leaves something sensible in the particle if its kind is later switched to mix, rgb or
        // hsv.
        default: return k.colours[0];
    }
}

// Birth is t 0 and the last step of life t 1, so a three-stop kind shows each stop exactly.
double life_fraction(const Particle& p) {
    // A life of 1 would divide by zero below. Longer lives end exactly on 1, because update
    // removes a particle once its age reaches life: with a life of 5, ages 0 to 4 are seen and age
    // 2 gives 0.5.
    if (p.life <= 1) return 0.0;
    return std::clamp(static_cast<double>(p.age) / (p.life - 1), 0.0, 1.0);
}

std::uint32_t colour_at(const Kind& k, const Particle& p) {
    std::uint32_t c;
    switch (k.colour_mode) {
        case ColourMode::two: c = blend(k.colours[0], k.colours[1], life_fraction(p)); break;
        case ColourMode::three: {
            double t = life_fraction(p);
            // Each half of life is stretched to a full 0 to 1 blend. At t 0.5 the second half
            // begins with a blend of 0, so the middle colour shows unmixed.
            c = t < 0.5 ? blend(k.colours[0], k.colours[1], t * 2) : blend(k.colours[1], k.colours[2], t * 2 - 1);
            break;
        }
        case ColourMode::one: c = k.colours[0]; break;
        default: c = p.colour; break;
    }
    return multiply(c, p.tint);
}

double alpha_at(const Kind& k, const Particle& p) {
    double t = life_fraction(p);
    switch (k.alpha_stops) {
        case 2: return k.alphas[0] + (k.alphas[1] - k.alphas[0]) * t;
        case 3:
            return t < 0.5 ? k.alphas[0] + (k.alphas[1] - k.alphas[0]) * t * 2
                           : k.alphas[1] + (k.alphas[2] - k.alphas[1]) * (t * 2 - 1);
        default: return k.alphas[0];
    }
}

// The wiggle: a sine per particle with its own phase and pace, so a burst never pulses as one.
double wiggle_at(const Particle& p) {
    return std::sin(2.0 * std::numbers::pi * (p.wiggle_phase + p.age * p.wiggle_rate));
}

// Adds up to count particles at one point, in the system's own coordinates. It may move s.parts in
// memory, so no reference to a particle may be held across the call.
void spawn(System& s, double x, double y, int type, std::size_t count, std::uint32_t tint) {
    const Kind* k = kind(type);
    if (!k || count == 0) return;
    // The inner min keeps the unsigned subtraction from wrapping. With 99,990 particles present, a
    // request for 50 adds 10.
    count = std::min(count, kMaxParticlesPerSystem - std::min(s.parts.size(), kMaxParticlesPerSystem));
    PartRng& rng = reg().rng;
    if (s.parts.capacity() < s.parts.size() + count)   // grow geometrically: bursts come one by one
        s.parts.reserve(std::max(s.parts.size() + count, s.parts.capacity() * 2));
    for (std::size_t i = 0; i < count; ++i) {
        Particle p{};
        p.x = static_cast<float>(x);
        p.y = static_cast<float>(y);
        p.type = type;
        p.age = 0;
        p.life = std::max(1, rng.whole(k->life_min, k->life_max));
        p.size = static_cast<float>(rng.range(k->size_min, k->size_max));
        p.speed = static_cast<float>(rng.range(k->speed_min, k->speed_max));
        p.dir = static_cast<float>(rng.range(k->dir_min, k->dir_max));
        p.angle = static_cast<float>(rng.range(k->ang_min, k->ang_max));
        p.wiggle_phase = static_cast<float>(rng.uniform());
        // Between 1/24 and 1/12 of a cycle per step, so one full wiggle takes 12 to 24 steps.
        p.wiggle_rate = static_cast<float>(rng.range(1.0 / 24.0, 1.0 / 12.0));
        p.frame_pick = static_cast<float>(k->random_frame ? rng.uniform() : 0.0);
        p.colour = birth_colour(*k, rng);
        p.tint = tint;
        s.parts.push_back(p);
    }
}

// A point of the region; a and b run over [-1, 1] in the region's own frame.
void region_point(const Emitter& e, PartRng& rng, double& x, double& y) {
    auto along = [&]() {
        switch (e.distribution) {
            case ps_distr_gaussian: return rng.bell();
            case ps_distr_invgaussian: {
                // Turns the bell inside out: a draw of 0.2 becomes 0.8 and -0.2 becomes -0.8, so
                // the common small draws land near the edges.
                double g = rng.bell();
                double edge = 1.0 - std::fabs(g);
                return g < 0 ? -edge : edge;
            }
            default: return rng.uniform() * 2.0 - 1.0;
        }
    };
    double a = 0, b = 0;
    switch (e.shape) {
        case ps_shape_line: {
            // A single draw serves both coordinates, which keeps the point on the line from (xmin,
            // ymin) to (xmax, ymax).
            double t = (along() + 1.0) * 0.5;
            x = e.xmin + (e.xmax - e.xmin) * t;
            y = e.ymin + (e.ymax - e.ymin) * t;
            return;
        }
        case ps_shape_ellipse: {
            // The square root spreads an even share evenly over the area; the bell shifts
            // that share toward the middle or the rim.
            double share;
            switch (e.distribution) {
                case ps_distr_gaussian: share = std::fabs(rng.bell()); break;
                case ps_distr_invgaussian: share = 1.0 - std::fabs(rng.bell()); break;
                default: share = rng.uniform(); break;
            }
            // A share of 0.25 gives radius 0.5, and the circle of half the radius does hold a
            // quarter of the area.
            double r = std::sqrt(share);
            double th = rng.uniform() * 2.0 * std::numbers::pi;
            a = r * std::cos(th);
            b = r * std::sin(th);
            break;
        }
        case ps_shape_diamond: {
            // The square turned a quarter on its corner: |a| + |b| = max of the square's coordinates.
            double u = along(), v = along();
            // The square's corners land on the diamond's tips: u = v = 1 gives (1, 0), and u = 1,
            // v = -1 gives (0, 1).
            a = (u + v) * 0.5;
            b = (u - v) * 0.5;
            break;
        }
        default:
            a = along();
            b = along();
            break;
    }
    // Maps the unit frame onto the region from its centre and half extents. A region with min
    // above max is merely mirrored.
    x = (e.xmin + e.xmax) * 0.5 + a * (e.xmax - e.xmin) * 0.5;
    y = (e.ymin + e.ymax) * 0.5 + b * (e.ymax - e.ymin) * 0.5;
}

// Spawns one at a time so that each particle gets its own point. The kind is checked first, so an
// unknown type uses no random numbers.
void burst(System& s, const Emitter& e, int type, std::size_t count) {
    if (!kind(type)) return;
    PartRng& rng = reg().rng;
    for (std::size_t i = 0; i < count; ++i) {
        double x, y;
        region_point(e, rng, x, y);
        spawn(s, x, y, type, 1, 0xFFFFFF);
    }
}

// Children wait here until the particle loop is over. Spawning inside it could move the vector
// under the reference p, and would age the newborns in the very step that made them.
struct PendingSpawn {
    float x, y;
    int type;
    std::size_t count;
};

// One step for one system: age, remove or move the present particles, then add children, then
// streams. Newcomers therefore stay at age 0 until the next step.
void update(System& s) {
    auto& kinds = reg().kinds;
    std::vector<PendingSpawn> pending;
    std::size_t i = 0;
    while (i < s.parts.size()) {
        Particle& p = s.parts[i];
        const Kind& k = kinds[p.type];
        ++p.age;
        // A particle with a life of n goes in its nth update. On that step it leaves its death
        // children but no step children, and does not move.
        if (p.age >= p.life) {
            if (k.death_type >= 0) {
                // The position has to be read before the swap below overwrites p with another
                // particle.
                if (std::size_t n = chance_count(k.death_count)) pending.push_back({p.x, p.y, k.death_type, n});
            }
            p = s.parts.back();   // removal by swap: the moved one is still to come
            s.parts.pop_back();
            continue;
        }
        if (k.step_type >= 0) {
            if (std::size_t n = chance_count(k.step_count)) pending.push_back({p.x, p.y, k.step_type, n});
        }
        double speed = std::max(0.0, p.speed + k.speed_incr);
        double dir = p.dir + k.dir_incr;
        p.size = static_cast<float>(std::max(0.0, p.size + k.size_incr));
        p.angle = static_cast<float>(p.angle + k.ang_incr);
        // Gravity is added to the velocity as a vector, then turned back into speed and direction.
        // Moving right at 3 with a downward pull of 4 gives speed 5 and a direction of about -53
        // degrees.
        if (k.gx != 0 || k.gy != 0) {
            double vx = speed * std::cos(dir * kDegToRad) + k.gx;
            // Directions run counter-clockwise while screen y grows downward, hence the minus on
            // each sine.
            double vy = -speed * std::sin(dir * kDegToRad) + k.gy;
            speed = std::hypot(vx, vy);
            // At a standstill the old direction is kept, since atan2(0, 0) would turn the particle
            // to 0.
            if (speed > 0) dir = std::atan2(-vy, vx) / kDegToRad;
        }
        p.speed = static_cast<float>(speed);
        p.dir = static_cast<float>(std::fmod(dir, 360.0));
        double w = (k.speed_wiggle != 0 || k.dir_wiggle != 0) ? wiggle_at(p) : 0.0;
        // The wiggle bends only this step's move and is never written back to speed or dir, so it
        // cannot build up. The floor of 0 stops it from driving a slow particle backwards.
        double move = std::max(0.0, speed + k.speed_wiggle * w);
        if (move > 0) {
            double d = (dir + k.dir_wiggle * w) * kDegToRad;
            p.x = static_cast<float>(p.x + move * std::cos(d));
            p.y = static_cast<float>(p.y - move * std::sin(d));
        }
        ++i;
    }
    for (const PendingSpawn& q : pending) spawn(s, q.x, q.y, q.type, q.count, 0xFFFFFF);
    for (std::size_t j = 0; j < s.emitters.size(); ++j) {
        const Emitter& e = s.emitters[j];
        if (!e.live || e.stream_type < 0) continue;
        if (std::size_t n = chance_count(e.stream_count)) burst(s, e, e.stream_type, n);
    }
}

int frame_of(const Kind& k, const Particle& p, int frames) {
    if (frames <= 1) return 0;
    // frame_pick is a float, and a draw just under 1 can round up to 1; the min keeps that on the
    // last frame. A pick of 0.6 with 4 frames starts at frame 2.
    int start = std::min(frames - 1, static_cast<int>(p.frame_pick * frames));
    int step = 0;
    // Stretch spreads the frames once over the life and takes priority over animate: age 5 of 10
    // with 4 frames is 2 frames on. The product is made in 64 bits because ages can run to a
    // billion.
    if (k.stretch) step = static_cast<int>(static_cast<long long>(p.age) * frames / std::max(1, p.life));
    else if (k.animate) step = p.age;
    return (start + step) % frames;
}

}  // namespace

// ---- kinds ----------------------------------------------------------------------------

int part_type_create() {
    // Ids are slot numbers and destroyed slots are not refilled, so a new kind never takes over an
    // old id until particles_reset.
    reg().kinds.emplace_back();
    return static_cast<int>(reg().kinds.size()) - 1;
}

bool part_type_exists(int t) { return kind(t) != nullptr; }

// Removes every use of the id along with the kind: living particles, emitter streams and the child
// types of other kinds. update and the view index kinds without checking, and rely on this.
void part_type_destroy(int t) {
    Kind* k = kind(t);
    if (!k) return;
    *k = Kind{};
    // Must follow the assignment, because a fresh Kind starts out live.
    k->live = false;
    for (System& s : reg().systems) {
        std::erase_if(s.parts, [t](const Particle& p) { return p.type == t; });
        for (Emitter& e : s.emitters)
            if (e.stream_type == t) e.stream_type = -1;
    }
    for (Kind& other : reg().kinds) {
        if (other.step_type == t) other.step_type = -1;
        if (other.death_type == t) other.death_type = -1;
    }
}

// The id stays live, so particles and links that refer to it remain; those particles take the
// default look at the next view.
void part_type_clear(int t) {
    if (Kind* k = kind(t)) *k = Kind{};
}

void part_type_shape(int t, int shape) {
    Kind* k = kind(t);
    if (!k || shape < 0 || shape >= kPartShapeCount) return;
    k->shape = shape;
    // Drops any sprite set earlier, which would otherwise still win over the shape.
    k->sprite = -1;
}

void part_type_sprite(int t, int spr, bool animate, bool stretch, bool random) {
    Kind* k = kind(t);
    if (!k) return;
    k->sprite = spr < 0 ? -1 : spr;
    k->animate = animate;
    k->stretch = stretch;
    k->random_frame = random;
}

void part_type_size(int t, double min, double max, double incr, double wiggle) {
    Kind* k = kind(t);
    if (!k) return;
    k->size_min = finite_or(min, 1);
    // A max that is not finite falls back to min, which makes the value constant instead of
    // random.
    k->size_max = finite_or(max, k->size_min);
    k->size_incr = finite_or(incr, 0);
    k->size_wiggle = finite_or(wiggle, 0);
}

void part_type_scale(int t, double xscale, double yscale) {
    Kind* k = kind(t);
    if (!k) return;
    k->xscale = finite_or(xscale, 1);
    k->yscale = finite_or(yscale, 1);
}

void part_type_orientation(int t, double min, double max, double incr, double wiggle, bool relative) {
    Kind* k = kind(t);
    if (!k) return;
    k->ang_min = finite_or(min, 0);
    k->ang_max = finite_or(max, k->ang_min);
    k->ang_incr = finite_or(incr, 0);
    k->ang_wiggle = finite_or(wiggle, 0);
    k->ang_relative = relative;
}

void part_type_colour1(int t, int c1) {
    part_type_colour3(t, c1, c1, c1);
    // Has to come after part_type_colour3, which sets the mode to three. The two- and mixed-colour
    // setters depend on the same order.
    if (Kind* k = kind(t)) k->colour_mode = ColourMode::one;
}

void part_type_colour2(int t, int c1, int c2) {
    part_type_colour3(t, c1, c2, c2);
    if (Kind* k = kind(t)) k->colour_mode = ColourMode::two;
}

void part_type_colour3(int t, int c1, int c2, int c3) {
    Kind* k = kind(t);
    if (!k) return;
    k->colour_mode = ColourMode::three;
    k->colours[0] = static_cast<std::uint32_t>(c1) & 0xFFFFFF;
    k->colours[1] = static_cast<std::uint32_t>(c2) & 0xFFFFFF;
    k->colours[2] = static_cast<std::uint32_t>(c3) & 0xFFFFFF;
}

void part_type_colour_mix(int t, int c1, int c2) {
    part_type_colour3(t, c1, c2, c2);
    if (Kind* k = kind(t)) k->colour_mode = ColourMode::mix;
}

namespace {
// The list may hold at most six values, in the pair order of channel_range; the loop does not
// check its length.
void set_channel_ranges(int t, ColourMode mode, std::initializer_list<double> v) {
    Kind* k = kind(t);
    if (!k) return;
    k->colour_mode = mode;
    int i = 0;
    for (double x : v) k->channel_range[i++] = finite_or(x, 255);
}
}  // namespace

void part_type_colour_rgb(int t, double rmin, double rmax, double gmin, double gmax, double bmin, double bmax) {
    set_channel_ranges(t, ColourMode::rgb, {rmin, rmax, gmin, gmax, bmin, bmax});
}

void part_type_colour_hsv(int t, double hmin, double hmax, double smin, double smax, double vmin, double vmax) {
    set_channel_ranges(t, ColourMode::hsv, {hmin, hmax, smin, smax, vmin, vmax});
}

void part_type_alpha1(int t, double a1) {
    if (Kind* k = kind(t)) {
        k->alpha_stops = 1;
        // Alphas are stored as given, even outside 0 to 1. The drawing code skips particles at or
        // below 0 and clamps the rest, so a fade from 1 to -1 is gone by mid-life.
        k->alphas[0] = k->alphas[1] = k->alphas[2] = finite_or(a1, 1);
    }
}

void part_type_alpha2(int t, double a1, double a2) {
    if (Kind* k = kind(t)) {
        k->alpha_stops = 2;
        k->alphas[0] = finite_or(a1, 1);
        k->alphas[1] = k->alphas[2] = finite_or(a2, 1);
    }
}

void part_type_alpha3(int t, double a1, double a2, double a3) {
    if (Kind* k = kind(t)) {
        k->alpha_stops = 3;
        k->alphas[0] = finite_or(a1, 1);
        k->alphas[1] = finite_or(a2, 1);
        k->alphas[2] = finite_or(a3, 1);
    }
}

void part_type_blend(int t, bool additive) {
    if (Kind* k = kind(t)) k->additive = additive;
}

void part_type_speed(int t, double min, double max, double incr, double wiggle) {
    Kind* k = kind(t);
    if (!k) return;
    k->speed_min = finite_or(min, 0);
    k->speed_max = finite_or(max, k->speed_min);
    k->speed_incr = finite_or(incr, 0);
    k->speed_wiggle = finite_or(wiggle, 0);
}

void part_type_direction(int t, double min, double max, double incr, double wiggle) {
    Kind* k = kind(t);
    if (!k) return;
    k->dir_min = finite_or(min, 0);
    k->dir_max = finite_or(max, k->dir_min);
    k->dir_incr = finite_or(incr, 0);
    k->dir_wiggle = finite_or(wiggle, 0);
}

void part_type_gravity(int t, double amount, double direction) {
    Kind* k = kind(t);
    if (!k) return;
    amount = finite_or(amount, 0);
    direction = finite_or(direction, 270) * kDegToRad;
    k->gx = amount * std::cos(direction);
    k->gy = -amount * std::sin(direction);
    // A pull straight down must stay straight down, not wander by a rounding of cos(270°).
    if (std::fabs(k->gx) < 1e-12) k->gx = 0;
    // The same snap for a sideways pull, where the sine of 180 degrees is not quite 0. An exact 0
    // in both parts also lets update skip the gravity work.
    if (std::fabs(k->gy) < 1e-12) k->gy = 0;
}

void part_type_life(int t, double min, double max) {
    Kind* k = kind(t);
    if (!k) return;
    // Rounds to whole steps and clamps before the cast, so the value fits an int and a life is
    // never shorter than one step.
    auto steps = [](double v) { return static_cast<int>(std::clamp(std::round(finite_or(v, 1)), 1.0, 1e9)); };
    k->life_min = steps(min);
    k->life_max = steps(max);
    if (k->life_min > k->life_max) std::swap(k->life_min, k->life_max);
}

void part_type_step(int t, double count, int type) {
    if (Kind* k = kind(t)) {
        k->step_count = finite_or(count, 0);
        // Only a kind that is live now can be linked, so the child kind must be created first. A
        // kind may name itself, with the cap in spawn bounding the growth.
        k->step_type = kind(type) ? type : -1;
    }
}

void part_type_death(int t, double count, int type) {
    if (Kind* k = kind(t)) {
        k->death_count = finite_or(count, 0);
        k->death_type = kind(type) ? type : -1;
    }
}

// ---- systems --------------------------------------------------------------------------

int part_system_create() {
    reg().systems.emplace_back();
    return static_cast<int>(reg().systems.size()) - 1;
}

bool part_system_exists(int s) { return sys(s) != nullptr; }

void part_system_destroy(int s) {
    if (System* p = sys(s)) {
        *p = System{};   // gives the particles' memory back, not only the count
        // Set last, since a fresh System is live. The empty slot stays so that the ids of other
        // systems do not shift.
        p->live = false;
    }
}

void part_system_clear(int s) {
    if (System* p = sys(s)) {
        // Swapping with an empty vector releases the memory, which clear() would keep. Depth,
        // position and the automatic flags are left alone, while emitter ids start again from 0.
        std::vector<Particle>().swap(p->parts);
        p->emitters.clear();
    }
}

void part_system_depth(int s, double depth) {
    if (System* p = sys(s)) p->depth = finite_or(depth, 0);
}

double part_system_get_depth(int s) {
    System* p = sys(s);
    // An unknown system reads as depth 0, the same as a system at the default depth.
    return p ? p->depth : 0;
}

void part_system_position(int s, double x, double y) {
    if (System* p = sys(s)) {
        p->x = finite_or(x, 0);
        p->y = finite_or(y, 0);
    }
}

void part_system_automatic_update(int s, bool on) {
    if (System* p = sys(s)) p->auto_update = on;
}

void part_system_automatic_draw(int s, bool on) {
    if (System* p = sys(s)) p->auto_draw = on;
}

bool part_system_get_automatic_draw(int s) {
    System* p = sys(s);
    return p && p->auto_draw;
}

void part_system_update(int s) {
    if (System* p = sys(s)) update(*p);
}

void part_particles_create(int s, double x, double y, int type, double count) {
    // Uses whole_count, so a negative count creates nothing here, unlike in bursts and streams.
    if (System* p = sys(s)) spawn(*p, finite_or(x, 0), finite_or(y, 0), type, whole_count(count), 0xFFFFFF);
}

void part_particles_create_colour(int s, double x, double y, int type, int colour, double count) {
    // Callers pass -1 for "no tint".
    std::uint32_t tint = colour < 0 ? 0xFFFFFFu : static_cast<std::uint32_t>(colour) & 0xFFFFFF;
    if (System* p = sys(s)) spawn(*p, finite_or(x, 0), finite_or(y, 0), type, whole_count(count), tint);
}

void part_particles_clear(int s) {
    if (System* p = sys(s)) std::vector<Particle>().swap(p->parts);
}

int part_particles_count(int s) {
    System* p = sys(s);
    return p ? static_cast<int>(p->parts.size()) : 0;
}

std::vector<PartView> part_particles_view(int s) {
    std::vector<PartView> out;
    part_particles_view(s, out);
    return out;
}

// Fills out from scratch but keeps its capacity, so a caller can reuse one vector each frame.
// Views follow the storage order, which a removal by swap can change.
void part_particles_view(int s, std::vector<PartView>& out) {
    out.clear();
    System* sp = sys(s);
    if (!sp) return;
    out.reserve(sp->parts.size());
    auto& kinds = reg().kinds;
    // Looked up once, not per particle, and only for the shapes drawn: a shape's first lookup
    // paints it.
    constexpr int kNotLooked = -2;
    int shape_sprite[kPartShapeCount];
    // -2 marks a shape not yet asked for, distinct from the -1 that part_shape_sprite can return.
    std::fill(std::begin(shape_sprite), std::end(shape_sprite), kNotLooked);
    for (const Particle& p : sp->parts) {
        const Kind& k = kinds[p.type];
        PartView v;
        // Speed wiggle is left out because it affects movement only, and that is already in the
        // position.
        double w = (k.size_wiggle != 0 || k.ang_wiggle != 0 || k.dir_wiggle != 0) ? wiggle_at(p) : 0.0;
        double size = std::max(0.0, p.size + k.size_wiggle * w);
        v.x = sp->x + p.x;
        v.y = sp->y + p.y;
        v.xscale = size * k.xscale;
        v.yscale = size * k.yscale;
        // A relative angle follows the wiggled direction, matching the heading update used for the
        // move at this same age.
        v.angle = p.angle + k.ang_wiggle * w + (k.ang_relative ? p.dir + k.dir_wiggle * w : 0.0);
        v.colour = static_cast<int>(colour_at(k, p));
        v.alpha = alpha_at(k, p);
        if (k.sprite >= 0) {
            v.sprite = k.sprite;
            const Sprite* spr = sprites().peek(k.sprite);
            // With no sprite found the count is taken as 1, so frame_of returns 0.
            v.frame = frame_of(k, p, spr ? spr->info.frames : 1);
        } else {
            int& shape = shape_sprite[k.shape];
            if (shape == kNotLooked) shape = part_shape_sprite(k.shape);
            v.sprite = shape;
            v.frame = 0;
        }
        v.additive = k.additive;
        v.type = p.type;
        v.age = p.age;
        v.life = p.life;
        out.push_back(v);
    }
}

// ---- emitters -------------------------------------------------------------------------

int part_emitter_create(int s) {
    System* p = sys(s);
    if (!p) return -1;
    p->emitters.emplace_back();
    return static_cast<int>(p->emitters.size()) - 1;
}

bool part_emitter_exists(int s, int e) { return emitter(s, e) != nullptr; }

void part_emitter_destroy(int s, int e) {
    if (Emitter* p = emitter(s, e)) {
        *p = Emitter{};
        // The slot is kept so later emitters keep their ids. part_emitter_destroy_all empties the
        // list instead, and ids then start again from 0.
        p->live = false;
    }
}

void part_emitter_destroy_all(int s) {
    if (System* p = sys(s)) p->emitters.clear();
}

void part_emitter_clear(int s, int e) {
    // Resets region and stream together, while the emitter stays live under the same id.
    if (Emitter* p = emitter(s, e)) *p = Emitter{};
}

void part_emitter_region(int s, int e, double xmin, double xmax, double ymin, double ymax, int shape,
                         int distribution) {
    Emitter* p = emitter(s, e);
    if (!p) return;
    p->xmin = finite_or(xmin, 0);
    p->xmax = finite_or(xmax, 0);
    p->ymin = finite_or(ymin, 0);
    p->ymax = finite_or(ymax, 0);
    // An unknown shape or distribution falls back to the plain one. The range test relies on
    // rectangle being the lowest shape constant and line the highest.
    p->shape = (shape >= ps_shape_rectangle && shape <= ps_shape_line) ? shape : ps_shape_rectangle;
    p->distribution = (distribution >= ps_distr_linear && distribution <= ps_distr_invgaussian) ? distribution
                                                                                               : ps_distr_linear;
}

void part_emitter_burst(int s, int e, int type, double count) {
    Emitter* p = emitter(s, e);
    if (!p) return;
    // sys(s) cannot be null here, as emitter() has already found the system.
    burst(*sys(s), *p, type, chance_count(count));
}

void part_emitter_stream(int s, int e, int type, double count) {
    Emitter* p = emitter(s, e);
    if (!p) return;
    // Nothing is emitted yet; update does that once per step until the type is -1 or the count is
    // 0.
    p->stream_type = kind(type) ? type : -1;
    p->stream_count = finite_or(count, 0);
}

// ---- the world's side -----------------------------------------------------------------

void particles_step_all() {
    // Systems with automatic updating off move only through part_system_update.
    for (System& s : reg().systems)
        if (s.live && s.auto_update) update(s);
}

std::vector<int> particles_auto_draw_order() {
    std::vector<int> order;
    auto& v = reg().systems;
    for (int i = 0; i < static_cast<int>(v.size()); ++i)
        if (v[i].live && v[i].auto_draw) order.push_back(i);
    // Greater depths come first, which particles_draw_until relies on to stop early. Equal depths
    // keep creation order because the sort is stable, and depths are kept finite since a NaN would
    // break the comparison.
    std::stable_sort(order.begin(), order.end(), [&v](int a, int b) { return v[a].depth > v[b].depth; });
    return order;
}

void particles_reset() {
    // Kinds and systems go together, as particles index the kinds. Ids start again from 0, so
    // those held from before must be dropped; the random state carries on.
    reg().kinds.clear();
    reg().systems.clear();
}

void particles_random_seed(std::uint64_t seed) { reg().rng.seed(seed); }

}  // namespace eng
