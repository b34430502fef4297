#include "guide/obj_sp_dialog.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "art/art.h"
#include "art/sprite_table.h"
#include "core/design_space.h"
#include "core/global.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/sprite.h"
#include "engine/input/input.h"
#include "engine/util/random.h"
#include "engine/world/motion.h"
#include "engine/world/world.h"
#include "guide/beats.h"
#include "guide/obj_dialog.h"
#include "effects/effects.h"

namespace game {

namespace {

using eng::kPi;
constexpr int kSurfW = 720, kSurfH = 526;
constexpr int kNearBlack = 0x101010;
constexpr int kSlideIn = 100;   // ptime at which the slide ends (it starts at 50)

using eng::dsin;
using eng::dcos;

// The companion's blinks and twitches are looks only: they must not draw from the run's stream.
double look_irand(double n) { return eng::cosmetic_rng().irand(n); }

// Screen pixels per design unit, at most one: the window is laid out in design units but
// filled at the screen's resolution, so a small window fills (and keeps) only the pixels it
// shows.
double screen_scale(double screen_px, double design) {
    return screen_px > 0 && design > 0 ? std::min(1.0, screen_px / design) : 1.0;
}

bool trim_knob = true;

// Trimmed on a renderer that samples by position (renderer.h): SDL's place a cut tile's or a
// cut copy's texels from its own corners, a level or an edge a pixel aside.
bool trimming() {
    const eng::Renderer* r = eng::current_renderer();
    return trim_knob && r && r->samples_by_position();
}

bool empty(const eng::PixelBox& b) { return b.x1 <= b.x0 || b.y1 <= b.y0; }
eng::PixelBox meet(const eng::PixelBox& a, const eng::PixelBox& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}
eng::PixelBox unite(const eng::PixelBox& a, const eng::PixelBox& b) {
    if (empty(a)) return b;
    if (empty(b)) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// The sides the second mask also leaves open, so that a portrait may stand out of the
// window there, in design units of the window's surface.
struct Cut {
    double x1, y1, x2, y2;
};
std::vector<Cut> overflow_cuts(double mode) {
    switch (static_cast<int>(mode)) {
        case 0: return {{0, 0, 650, 426}};
        case 1: return {{70, 0, 720, 426}};
        case 2: return {{0, 0, 720, 180}, {650, 0, 720, 426}};
        default: return {{0, 0, 720, 180}, {0, 0, 70, 426}};
    }
}

}  // namespace

bool cutin_set_trimmed(bool on) { return std::exchange(trim_knob, on); }

double ease_in_out_elastic(double t, double b, double c) {
    if (t <= 0) return b;
    t *= 2;
    if (t >= 2) return b + c;
    const double p = 0.45, s = p / 4, a = c;
    if (t < 1) {
        t -= 1;
        return -0.5 * (a * std::pow(2, 10 * t) * std::sin((t - s) * 2 * kPi / p)) + b;
    }
    t -= 1;
    return a * std::pow(2, -10 * t) * std::sin((t - s) * 2 * kPi / p) * 0.5 + c + b;
}

double ease_out_expo(double t, double b, double c) {
    if (t >= 1) return b + c;
    return c * (1 - std::pow(2, -10 * t)) + b;
}

double obj_sp_dialog::flip_x() const { return mode == 1 || mode == 3 ? -1 : 1; }
double obj_sp_dialog::flip_y() const { return mode >= 2 ? -1 : 1; }
double obj_sp_dialog::slide_from() const { return flip_x() > 0 ? -1000 : 1720; }
double obj_sp_dialog::slide_to() const { return flip_x() > 0 ? -200 : 920; }

void obj_sp_dialog::create() {
    spr_head = spr_head2 = sprite_of("spr_enemy_head");
    spr_body = spr_body2 = sprite_of("spr_enemy_body");
    back_spr = sprite_of("spr_sp_back");
    fit_to_screen();
    surf = make_surface();
    x = slide_from();
}

void obj_sp_dialog::destroy() {
    if (eng::surface_exists(static_cast<int>(surf))) eng::surface_free(static_cast<int>(surf));
    surf = -1;
    free_masks();
}

void obj_sp_dialog::fit_to_screen() {
    const eng::Renderer* r = eng::current_renderer();
    const eng::Size out = r ? r->output_size() : eng::Size{};
    const double kx = screen_scale(out.w, global.GWV), ky = screen_scale(out.h, global.GHV);
    if (kx == kx_ && ky == ky_) return;
    kx_ = kx;
    ky_ = ky;
    if (eng::surface_exists(static_cast<int>(surf))) eng::surface_free(static_cast<int>(surf));
    surf = -1;
    free_masks();
}

// A surface of the window's design size at the screen's resolution, drawn into in design units.
int obj_sp_dialog::make_surface() const {
    const int s = eng::surface_create(static_cast<int>(std::ceil(kSurfW * kx_ - 1e-6)),
                                      static_cast<int>(std::ceil(kSurfH * ky_ - 1e-6)));
    eng::surface_set_draw_scale(s, kx_, ky_);
    return s;
}

void obj_sp_dialog::set_geometry() {
    const double fx = flip_x(), fy = flip_y();
    image_xscale = fx;
    image_yscale = fy;
    log_angle = (mode == 0 || mode == 3) ? -5 : 5;
    emoj_x = fx > 0 ? 510 : 210;
    emoj_y = fy > 0 ? y - 250 : y + 100;
    tx = 415 * fx;
    ty = -60 * fy;
}

void obj_sp_dialog::show_line(int k) {
    const auto kk = static_cast<std::size_t>(std::clamp(k, 0, kCutinLines - 1));
    obj_dialog* b = c_dialog_ext(id(), tx, ty, text[kk], depth - 1, 0.8, log_angle);
    if (!b) return;
    b->ptime = ptime_end;
    b->log_spr2 = text_tp[kk];
    b->down_flag = flip_y();
    logid = b->id();
}

void obj_sp_dialog::user_event(int n) {
    if (n != 1) return;
    if (obj_dialog* cur = eng::find<obj_dialog>(logid)) cur->ptime = 0;
    pnum += 1;
    if (pnum > textnum) {
        ptime = 0;
        pp = 2;
        return;
    }
    const int k = static_cast<int>(pnum);
    show_line(k);
    if (did == 1 || did == 2 || did == 3) {
        if (obj_dialog* b = eng::find<obj_dialog>(logid)) guide_line_rule(*this, *b, k);
    }
    if (obj_dialog* b = eng::find<obj_dialog>(logid)) {
        b->emoj_x = emoj_x;
        b->emoj_y = emoj_y;
    }
}

void obj_sp_dialog::step() {
    if (pp == 0) {
        set_geometry();
        if (ptime < kSlideIn) {
            ptime += 1;
            x = ease_in_out_elastic(ptime / 100, slide_from(), slide_to() - slide_from());
            // An advance that came before the first line (a lesson passed while its panel
            // still slides in) has shown the next line already: line 0 would stand under it.
            if (ptime == 60 && logid < 0) {
                show_line(0);
                if (obj_dialog* b = eng::find<obj_dialog>(logid)) {
                    b->emoj_x = emoj_x;
                    b->emoj_y = emoj_y;
                }
            }
        }
        if (ptime >= kSlideIn) {
            ptime = 0;
            pp = 1;
        }
    } else if (pp == 1) {
        if (ptime < ptime_end) {
            ptime += 1;
        } else {
            user_event(1);
            if (!alive()) return;
            ptime = 0;
        }
    } else if (pp == 2) {
        if (ptime < 100) {
            ptime += 2;
            x = ease_out_expo(ptime / 100, slide_to(), slide_from() - slide_to());
        } else {
            eng::instance_destroy(*this);
            return;
        }
    }
    redraw_window();
}

void obj_sp_dialog::animate_companion() {
    // Ear twitch.
    if (ear_atime2 <= 60) {
        ear_atime2 += 1;
        ear_ani = 1;
    } else {
        ear_atime2 += 0.3;
        ear_ani = 1 + 0.5 * std::sin(ear_atime2 - 60);
        if (ear_atime2 > 60 + 2 * kPi) {
            ear_atime2 = -look_irand(60);
            ear_ani = 1;
        }
    }
    // Blink.
    if (eye_atime >= 0) {
        eye_atime -= 1;
    } else {
        eye_ani = 1 + std::sin(eye_atime);
        eye_atime -= 0.2;
        if (eye_atime < -kPi) {
            eye_atime = look_irand(140) + 20;
            eye_ani = 1;
        }
    }
    // Gaze: the hand turns toward the touch point, at most 10 degrees a frame.
    const double px = (x + 700 * flip_x()), py = (flip_y() > 0 ? 446 + y - 526 : 366 + y - 100);
    const double tx_ = eng::touch_design_x(0), ty_ = eng::touch_design_y(0);
    const double target = std::atan2(py - ty_, tx_ - px) * 180 / kPi;
    double diff = std::fmod(target - _a + 540, 360) - 180;
    _a += std::clamp(diff, -10.0, 10.0);
}

void obj_sp_dialog::draw_portrait(double px, double py) {
    const double fx = flip_x();
    const double bob = 3 * std::sin(atime);
    auto person = [&](double scale, double head, double body, double ox, double oy) {
        const double hx = px + ox, hy = py + oy;
        const double breathe = 1 + 0.05 * std::sin(atime);
        eng::draw_sprite_ext(static_cast<int>(body), 0, hx, hy, -fx * scale * breathe, scale, 0, 0xFFFFFF, 1);
        const double bh = eng::sprite_get_height(static_cast<int>(body)) * scale;
        eng::draw_sprite_ext(static_cast<int>(head), 0, hx, hy - bh - std::fabs(2 * std::sin(atime)), -fx * scale, scale, 0,
                             0xFFFFFF, 1);
    };
    switch (static_cast<int>(type)) {
        case 0: {
            atime += 0.1;
            animate_companion();
            const double s = image_size + 0.01 * std::sin(atime);
            const double by = py - (s - 0.5) * 100;
            eng::draw_sprite_ext(sprite_of("spr_nova_body"), 0, px, by, s, s, 0, 0xFFFFFF, 1);
            eng::draw_sprite_ext(sprite_of("spr_nova_ear"), 0, px, py - 115 * s, s, s * ear_ani, 2 * std::sin(atime * 2),
                                 0xFFFFFF, 1);
            const double shx = 30 * s * dcos(_a), shy = -30 * s * dsin(_a);
            for (double ang : {15.0, 165.0}) {
                eng::draw_sprite_ext(sprite_of("spr_nova_eye"), 0, px + 60 * s * dcos(ang) + shx,
                                     py - 60 * s * dsin(ang) + shy, s, s * eye_ani, 0, 0xFFFFFF, 1);
            }
            eng::draw_sprite_ext(sprite_of("spr_nova_hand"), 0, px + 122 * s * dcos(_a), py - 122 * s * dsin(_a), s, s, _a,
                                 0xFFFFFF, 1);
            break;
        }
        case 1:
            atime += 0.1;
            eng::draw_sprite_ext(sprite_of("spr_sp_mask"), 0, px, py + bob, 0.8 * -fx, 0.8, 0, 0xFFFFFF, 1);
            break;
        case 2:
            atime += 0.1;
            person(1.8, spr_head, spr_body, 0, 0);
            break;
        case 3:
            atime += 0.1;
            person(4, spr_head, spr_body, 0, 0);
            break;
        case 4: {
            atime += 0.1;
            if (atime > 10) {
                spr_head = spr_head2;
                spr_body = spr_body2;
                if (ef_flash* f = c_ef_flash(0xFFFFFF, 0.2)) {
                    f->depth = depth - 2;
                    f->true_time = 1;
                    f->sp_flag = 1;
                }
                atime -= 100;
            }
            // Outfit pieces are painted larger than the duel draws them, and the body hangs
            // from its neck: the figure stands on the window's foot line, head on the neck.
            const double s = 2.2 * painted_factor(static_cast<int>(spr_body), 1);
            const double hx = px + (mode == 3 ? -60 : 60), feet = py + 120;
            const double neck = feet - eng::sprite_get_height(static_cast<int>(spr_body)) * s;
            const double breathe = 1 + 0.05 * std::sin(atime);
            eng::draw_sprite_ext(static_cast<int>(spr_body), 0, hx, neck, -fx * s * breathe, s, 0, 0xFFFFFF, 1);
            eng::draw_sprite_ext(static_cast<int>(spr_head), 0, hx, neck - std::fabs(2 * std::sin(atime)), -fx * s, s,
                                 0, 0xFFFFFF, 1);
            break;
        }
        case 15: case 16: case 17: case 18: case 21: case 22:
            atime += 0.1;
            draw_lord_portrait(px, py + bob);
            break;
        default: break;
    }
}

void obj_sp_dialog::draw_lord_portrait(double px, double py) {
    const double fx = flip_x();
    // One piece of the figure: (ox, oy) in unscaled picture pixels above the portrait point,
    // mirrored with the panel so the lord faces into the screen.
    auto piece = [&](const char* name, double frame, double ox, double oy, double scale, int colour, double alpha) {
        eng::draw_sprite_ext(sprite_of(name), frame, px - fx * ox * scale, py - oy * scale, -fx * scale, scale, 0, colour,
                             alpha);
    };
    constexpr int white = 0xFFFFFF;
    switch (static_cast<int>(type)) {
        case 15: {   // the armoured commander
            const double s = 2;
            // The placeholder pieces are opaque, so the hair goes behind the head and the eye
            // in front of it.
            piece("bbs_5_sp_cloak", 0, 0, 42, s, 0xC0C0C0, 1);
            piece("bbs_5_sp_hair", 0, 0, 111, s, white, 1);
            piece("bbs_5_sp_head", 0, 0, 99, s, white, 1);
            piece("bbs_5_sp_eye", 0, -8, 99, s, white, 1);
            piece("bbs_5_sp_hat", 0, 0, 127, s, eng::make_colour_rgb(21, 205, 81), 0.3);
            piece("bbs_5_sp_body", 0, 0, 36, s, white, 1);
            break;
        }
        case 16: {   // the cloaked swordsman
            const double s = 2;
            piece("bbs_6_sp_cloak", std::floor(atime * 2), 0, 45, s, 0x404040, 1);
            piece("bbs_6_sp_head", 0, 0, 102, s, white, 1);
            eng::draw_sprite_ext(sprite_of("bbs_6_sp_eye"), 0, px + fx * 8 * s, py - 103 * s, -fx, 1, 0, white, 1);
            piece("bbs_6_sp_mask", 0, 0, 101, s, white, 1);
            break;
        }
        case 17: {   // the soul
            const double s = 1.5;
            piece("bbs_7_sp_body", 0, 0, 39, s, white, 1);
            piece("bbs_7_sp_hair", 0, 0, 114, s, white, 1);
            piece("bbs_7_sp_head", 0, 0, 105, s, white, 1);
            piece("bbs_7_sp_eye", 0, -8, 106, s, white, 1);
            break;
        }
        case 18:     // the serpent: only its head, raised high
            eng::draw_sprite_ext(sprite_of("bbs_8_sp_head"), 0, px, py - 320, -fx * 2, 2, 0, white, 1);
            break;
        case 21: {   // the final lord in its cloak
            piece("bbs_10_sp_cloak", std::floor(atime * 2), 0, 39, 2.5, eng::make_colour_rgb(50, 17, 62), 1);
            piece("bbs_10_sp_head", 0, 0, 138, 1.5, white, 1);
            piece("bbs_10_sp_eye", 0, -8, 139, 1.5, white, 1);
            piece("bbs_10_sp_mask", 0, 0, 207, 1, 0xC0C0C0, 1);
            break;
        }
        default: {   // 22: the final lord unmasked
            piece("bbs_10_sp_head", 0, 0, 90, 1.5, white, 1);
            piece("bbs_10_sp_eye", 1, -8, 75, 1.8, white, 1);
            break;
        }
    }
}

// The masks are opaque white with the window (and, in the second, the overflow sides) cut
// out of them; subtracting one from the window surface keeps only what lies inside.
void obj_sp_dialog::cut_masks(double oy) {
    const double fx = flip_x(), fy = flip_y();
    const MaskAt at{x, oy, fx, fy, mode};
    if (at == mask_at_ && eng::surface_exists(mask_) && eng::surface_exists(overflow_mask_)) {
        // Read once the window stands: a read back waits for the drawing, so not while it slides.
        if (!holes_read_) {
            hole_ = empty_part(eng::surface_get_pixels(mask_));
            overflow_hole_ = empty_part(eng::surface_get_pixels(overflow_mask_));
            holes_read_ = true;
        }
        return;
    }
    free_masks();
    mask_ = make_surface();
    overflow_mask_ = make_surface();
    mask_at_ = at;
    const int frame_spr = sprite_of("spr_sp_dialog");
    auto build_mask = [&](int mask, bool overflow) {
        if (!eng::surface_set_target(mask)) return;
        eng::draw_clear_alpha(0xFFFFFF, 1);
        eng::gpu_set_blendmode(eng::BlendMode::subtract);
        eng::draw_set_fog(true, 0xFFFFFF);
        eng::draw_sprite_ext(frame_spr, 2, x, oy, fx, fy, 0, 0xFFFFFF, 1);
        eng::draw_set_fog(false, 0);
        if (overflow) {
            eng::draw_set_colour(0xFFFFFF);
            eng::draw_set_alpha(1);
            for (const Cut& c : overflow_cuts(mode)) eng::draw_rectangle(c.x1, c.y1, c.x2, c.y2, false);
        }
        eng::gpu_set_blendmode(eng::BlendMode::normal);
        eng::surface_reset_target();
    };
    build_mask(mask_, false);
    build_mask(overflow_mask_, true);
}

// The largest upright rectangle of pixels with nothing in them (every channel 0), found row by
// row from the heights of the empty columns above it.
obj_sp_dialog::Hole obj_sp_dialog::empty_part(const eng::Image& mask) {
    Hole best;
    if (mask.w < 1 || mask.h < 1 || mask.px.size() != static_cast<std::size_t>(mask.w) * mask.h) return best;
    std::vector<int> up(static_cast<std::size_t>(mask.w), 0), stack;
    long long area = 0;
    for (int y = 0; y < mask.h; ++y) {
        for (int x = 0; x < mask.w; ++x) {
            const eng::Rgba p = mask.at(x, y);
            int& u = up[static_cast<std::size_t>(x)];
            u = p.r == 0 && p.g == 0 && p.b == 0 && p.a == 0 ? u + 1 : 0;
        }
        stack.clear();
        for (int x = 0; x <= mask.w; ++x) {
            const int hx = x < mask.w ? up[static_cast<std::size_t>(x)] : 0;
            while (!stack.empty() && up[static_cast<std::size_t>(stack.back())] >= hx) {
                const int top = up[static_cast<std::size_t>(stack.back())];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                if (static_cast<long long>(top) * (x - left) > area) {
                    area = static_cast<long long>(top) * (x - left);
                    best = {left, y + 1 - top, x, y + 1};
                }
            }
            stack.push_back(x);
        }
    }
    return best;
}

// Where a frame's picture holds anything: the box of its texels that are not fully
// transparent, less the largest fully transparent rectangle inside. Filtering reaches a texel
// beyond each one drawn, so both keep two texels clear of what is painted. Read once per picture.
obj_sp_dialog::Painted obj_sp_dialog::painted_parts(int spr, int frame) {
    static std::map<std::tuple<std::uint64_t, int, int>, Painted> known;
    const eng::Sprite* s = eng::sprites().peek(spr);
    if (!s || frame < 0 || frame >= s->frame_count()) return {};
    const auto key = std::make_tuple(s->serial, s->version, frame);
    if (auto it = known.find(key); it != known.end()) return it->second;
    const bool held = frame < static_cast<int>(s->frames.size()) && !s->frames[static_cast<std::size_t>(frame)].px.empty();
    Painted p;
    const eng::Image* img = eng::sprites().frame(spr, frame);
    if (img && img->w > 0 && img->px.size() == static_cast<std::size_t>(img->w) * img->h) {
        constexpr int kReach = 2;   // as the store's ink box
        // The hole finder wants every channel 0 where nothing is: alpha alone says so here.
        eng::Image seen = *img;
        bool inked = false;
        for (eng::Rgba& q : seen.px) {
            q = q.a ? eng::Rgba{255, 255, 255, 255} : eng::Rgba{0, 0, 0, 0};
            inked = inked || q.a;
        }
        if (inked) {
            const eng::InkBox ink = eng::sprites().ink_box(spr, frame);   // learnt as the frame was read
            p.box = {ink.x0, ink.y0, ink.x1, ink.y1};
            const Hole h = empty_part(seen);
            p.hole = {std::max(h.x0 + kReach, p.box.x0), std::max(h.y0 + kReach, p.box.y0), std::min(h.x1 - kReach, p.box.x1),
                      std::min(h.y1 - kReach, p.box.y1)};
            if (p.hole.x1 <= p.hole.x0 || p.hole.y1 <= p.hole.y0) p.hole = {};
        }
    }
    if (!held) eng::sprites().release_frame_later(spr, frame);
    return known[key] = p;
}

// The largest rectangle of a frame's pixels that are all the colour of its middle, when that
// is opaque: there a picture drawn at full alpha gives one colour. Read once per picture.
eng::SolidPart obj_sp_dialog::solid_part(int spr, int frame) {
    static std::map<std::tuple<std::uint64_t, int, int>, eng::SolidPart> known;
    const eng::Sprite* s = eng::sprites().peek(spr);
    if (!s || frame < 0 || frame >= s->frame_count()) return {};
    const auto key = std::make_tuple(s->serial, s->version, frame);
    if (auto it = known.find(key); it != known.end()) return it->second;
    const bool held = frame < static_cast<int>(s->frames.size()) && !s->frames[static_cast<std::size_t>(frame)].px.empty();
    eng::SolidPart part;
    if (const eng::Image* img = eng::sprites().frame(spr, frame);
        img && img->w > 0 && img->px.size() == static_cast<std::size_t>(img->w) * img->h) {
        const eng::Rgba mid = img->at(img->w / 2, img->h / 2);
        if (mid.a == 255) {
            // The hole finder wants every channel 0 where the rectangle may lie.
            eng::Image seen = *img;
            for (eng::Rgba& q : seen.px) q = q == mid ? eng::Rgba{0, 0, 0, 0} : eng::Rgba{255, 255, 255, 255};
            const Hole h = empty_part(seen);
            part = {{h.x0, h.y0, h.x1, h.y1}, mid};
        }
    }
    if (!held) eng::sprites().release_frame_later(spr, frame);
    return known[key] = part;
}

// draw_sprite_ext of a frame, unturned, drawing only the parts of its picture that hold
// anything: a fully transparent texel leaves the pixel under it as it was. (The turned shadow
// is drawn whole: in parts, its edge pixels come out a level apart.)
void obj_sp_dialog::draw_frame(int spr, int frame, double x, double y, double xs, double ys, int colour) const {
    const Painted p = painted_parts(spr, frame);
    const eng::Sprite* s = eng::sprites().peek(spr);
    if (!s || p.box.x1 <= p.box.x0) {
        eng::draw_sprite_ext(spr, frame, x, y, xs, ys, 0, colour, 1);
        return;
    }
    auto part = [&](int l, int t, int r, int b) {
        if (r > l && b > t)
            eng::draw_sprite_part_ext(spr, frame, l, t, r - l, b - t, x + (l - s->info.xorigin) * xs,
                                      y + (t - s->info.yorigin) * ys, xs, ys, colour, 1);
    };
    const Hole& b = p.box;
    const Hole& h = p.hole;
    if (h.x1 <= h.x0) {
        part(b.x0, b.y0, b.x1, b.y1);
        return;
    }
    part(b.x0, b.y0, b.x1, h.y0);
    part(b.x0, h.y1, b.x1, b.y1);
    part(b.x0, h.y0, h.x0, h.y1);
    part(h.x1, h.y0, b.x1, h.y1);
}

// The surface pixels the window's mask leaves open, from where its picture holds anything:
// elsewhere the mask is opaque white, and subtracting it clears whatever lies there.
eng::PixelBox obj_sp_dialog::window_box(double oy) const {
    const int w = eng::surface_get_width(static_cast<int>(surf)), h = eng::surface_get_height(static_cast<int>(surf));
    const int spr = sprite_of("spr_sp_dialog");
    const Painted p = painted_parts(spr, 2);
    const eng::Sprite* s = eng::sprites().peek(spr);
    if (!s || p.box.x1 <= p.box.x0) return {0, 0, w, h};
    const double fx = flip_x(), fy = flip_y();
    const double ax = x + (p.box.x0 - s->info.xorigin) * fx, bx = x + (p.box.x1 - s->info.xorigin) * fx;
    const double ay = oy + (p.box.y0 - s->info.yorigin) * fy, by = oy + (p.box.y1 - s->info.yorigin) * fy;
    const eng::PixelBox b{static_cast<int>(std::floor(std::min(ax, bx) * kx_)), static_cast<int>(std::floor(std::min(ay, by) * ky_)),
                          static_cast<int>(std::ceil(std::max(ax, bx) * kx_)), static_cast<int>(std::ceil(std::max(ay, by) * ky_))};
    return meet(b, {0, 0, w, h});
}

// What the second mask leaves open: the window and the sides a portrait may stand out on
// (a design unit more each way, for the rectangles' edges).
eng::PixelBox obj_sp_dialog::open_box(const eng::PixelBox& window) const {
    eng::PixelBox b = window;
    for (const Cut& c : overflow_cuts(mode))
        b = unite(b, {static_cast<int>(std::floor((c.x1 - 1) * kx_)), static_cast<int>(std::floor((c.y1 - 1) * ky_)),
                      static_cast<int>(std::ceil((c.x2 + 1) * kx_)), static_cast<int>(std::ceil((c.y2 + 1) * ky_))});
    return meet(b, {0, 0, eng::surface_get_width(static_cast<int>(surf)), eng::surface_get_height(static_cast<int>(surf))});
}

// Subtracting the mask takes away what lies outside the window. Where the mask is empty it
// takes nothing, and where the surface holds nothing there is nothing to take, so only the
// bands around its hole inside `within` are drawn, pixel onto pixel.
void obj_sp_dialog::apply_mask(int mask, const Hole& h, const eng::PixelBox& within) const {
    const int w = eng::surface_get_width(mask), ht = eng::surface_get_height(mask);
    const double alpha = eng::draw_get_alpha();
    eng::gpu_set_blendmode(eng::BlendMode::subtract);
    auto part = [&](int l, int t, int pw, int ph) {
        const eng::PixelBox b = meet({l, t, l + pw, t + ph}, within);
        l = b.x0, t = b.y0, pw = b.x1 - b.x0, ph = b.y1 - b.y0;
        if (pw > 0 && ph > 0)
            eng::draw_surface_part_ext(mask, l, t, pw, ph, l / kx_, t / ky_, 1 / kx_, 1 / ky_, 0xFFFFFF, alpha);
    };
    if (h.x1 <= h.x0 || h.y1 <= h.y0) {
        part(0, 0, w, ht);
    } else {
        part(0, 0, w, h.y0);
        part(0, h.y1, w, ht - h.y1);
        part(0, h.y0, h.x0, h.y1 - h.y0);
        part(h.x1, h.y0, w - h.x1, h.y1 - h.y0);
    }
    eng::gpu_set_blendmode(eng::BlendMode::normal);
}

void obj_sp_dialog::free_masks() {
    for (int* m : {&mask_, &overflow_mask_}) {
        if (eng::surface_exists(*m)) eng::surface_free(*m);
        *m = -1;
    }
    hole_ = overflow_hole_ = {};
    holes_read_ = false;
}

void obj_sp_dialog::redraw_window() {
    fit_to_screen();
    if (!eng::surface_exists(static_cast<int>(surf))) surf = make_surface();
    const int s = static_cast<int>(surf);
    if (s < 0) return;
    const double fx = flip_x(), fy = flip_y();
    const double oy = fy > 0 ? kSurfH : 100;
    const eng::PixelBox all{0, 0, eng::surface_get_width(s), eng::surface_get_height(s)};
    // The back is wanted only where the window's mask leaves it, the cuts only where the
    // surface holds anything, and the screen only wants what the second mask leaves open.
    // (The window's picture is read before the masks are cut from it, so that it is painted
    // once for both.)
    const bool trimmed = trimming();
    const eng::PixelBox window = trimmed ? window_box(oy) : all;
    cut_masks(oy);
    eng::surface_set_target(s);
    eng::draw_clear_alpha(0, 0);
    const double bx = 10 * atime * fx, by = 5 * atime * fy;
    if (trimmed)
        eng::draw_sprite_tiled_area_ext(static_cast<int>(back_spr), back_index, bx, by, 1, 1, kNearBlack, 0.9,
                                        window.x0 / kx_, window.y0 / ky_, window.x1 / kx_, window.y1 / ky_);
    else
        eng::draw_sprite_tiled_ext(static_cast<int>(back_spr), back_index, bx, by, 1, 1, kNearBlack, 0.9);
    apply_mask(mask_, hole_, window);
    eng::draw_bounds_begin();
    draw_portrait(x + 700 * fx, fy > 0 ? 446 : 366);
    eng::PixelBox drawn;
    const eng::PixelBox held = trimmed && eng::draw_bounds_end(drawn) ? unite(window, meet(drawn, all)) : all;
    apply_mask(overflow_mask_, overflow_hole_, held);
    shown_ = trimmed ? meet(held, open_box(window)) : all;
    eng::surface_reset_target();
    // The later steps and draws of the frame find the state the mask cutting used to leave.
    eng::draw_set_fog(false, 0);
    eng::draw_set_colour(0xFFFFFF);
    eng::draw_set_alpha(1);
}

void obj_sp_dialog::draw() {
    view_v_set(*this);
    set_s_xy_local(*this, x, y);
    const double fx = flip_x(), fy = flip_y();
    const int spr = sprite_of("spr_sp_dialog");
    // The turned shadow: its middle is one colour, filled flat.
    const double turn = std::sin(atime / 2);
    if (trimming())
        eng::draw_sprite_ext_solid(spr, 1, s_x, s_y, fx * sxs, 1.02 * fy * sys, turn, kNearBlack, solid_part(spr, 1));
    else
        eng::draw_sprite_ext(spr, 1, s_x, s_y, fx * sxs, 1.02 * fy * sys, turn, kNearBlack, 1);
    draw_frame(spr, 0, s_x, s_y, fx * sxs, fy * sys, 0xFFFFFF);
    set_s_xy_local(*this, 0, fy > 0 ? y - kSurfH : y - 100);
    const int sf = static_cast<int>(surf);
    const double xs = sxs / kx_, ys = sys / ky_;
    // Only the part that can hold anything; the rest is clear and would leave the screen be.
    const eng::PixelBox b = meet(shown_, {0, 0, eng::surface_get_width(sf), eng::surface_get_height(sf)});
    if (!trimming() || shown_.x1 == std::numeric_limits<int>::max())
        eng::draw_surface_ext(sf, s_x, s_y, xs, ys, 0, 0xFFFFFF, 1);
    else if (!empty(b))
        eng::draw_surface_part_ext(sf, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0, s_x + b.x0 * xs, s_y + b.y0 * ys, xs, ys,
                                   0xFFFFFF, 1);
}

}  // namespace game
