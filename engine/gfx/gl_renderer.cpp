#include "engine/gfx/gl_renderer.h"

#include <epoxy/gl.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/gfx/draw_cull.h"
#include "engine/gfx/font.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/target_switch.h"

namespace eng {

namespace {

// Small sprite frames share pages of this side. A larger frame (a backdrop, a panel) gets a
// texture of its own: it is drawn by few calls, and on a shared page its height would leave
// most of a shelf empty.
constexpr int kPageSide = 512;
constexpr int kSharedMaxSide = 256;
// The white block every page keeps at its top-left corner, for untextured shapes.
constexpr int kWhiteSide = 4;
// A page drawn this recently is never dropped, whatever the budget says: dropping what
// the screen still shows would repaint it every frame.
constexpr std::uint64_t kKeepFrames = 90;
// A page nothing has drawn from for this long (20 s at 60 frames a second) is dropped
// whatever the budget: the pages then hold what the last screens showed, not every screen
// since the start.
constexpr std::uint64_t kIdleFrames = 1200;
// Extra rows under a glyph atlas: a copy of its last row (the edge samples as before),
// then white rows for untextured shapes.
constexpr int kFontExtraRows = 3;

struct GlVert {
    float x, y, u, v;
    Rgba col;
    // Left unset when the stream grows (a defaulted one would be zeroed first): put_quads
    // writes each one before it is sent.
    GlVert() {}
    GlVert(float x_, float y_, float u_, float v_, Rgba c) : x(x_), y(y_), u(u_), v(v_), col(c) {}
};
static_assert(sizeof(GlVert) == 20);

struct Tex {
    GLuint id = 0;
    int w = 0, h = 0;
    int bytes_per_texel = 4;
    std::size_t bytes() const { return static_cast<std::size_t>(w) * h * bytes_per_texel; }
};

struct Shelf {
    int y = 0, h = 0, x = 0;
};

struct Page {
    Tex tex;
    bool single = false;           // one frame too big for a shared page
    bool alpha = false;            // one byte a texel: frames that are white throughout
    std::vector<Shelf> shelves;
    int bottom = 0;                // first row below the shelves
    std::uint64_t last_drawn = 0;
    std::vector<std::pair<int, int>> entries;   // (sprite index, slot) placed here
    std::size_t bytes() const { return tex.bytes(); }
};

// Where a sprite frame sits: its pixels at (x, y) on a page, with a one-texel border that
// repeats its edge, so filtering at the edge reads the frame itself as a lone texture would.
// A large frame keeps only the part (tx, ty, w, h) inside its clear margin: beyond it the
// texture's own edge, clear as the margin was, is what sampling finds.
struct Slot {
    int page = -1;
    int x = 0, y = 0, w = 0, h = 0;
    int tx = 0, ty = 0, fw = 0, fh = 0;   // the part kept, in the frame of fw × fh
    int version = -1;
    std::uint64_t serial = 0;
};

// The frame's texels that are not all zero, with one zero texel around them, inside the
// frame; an empty frame keeps one texel.
struct Kept {
    int x = 0, y = 0, w = 0, h = 0;
};
Kept kept_part(const Image& img) {
    int x0 = img.w, y0 = img.h, x1 = -1, y1 = -1;
    for (int j = 0; j < img.h; ++j) {
        const Rgba* row = &img.px[static_cast<std::size_t>(j) * img.w];
        for (int i = 0; i < img.w; ++i) {
            if (row[i] == Rgba{0, 0, 0, 0}) continue;
            x0 = std::min(x0, i), x1 = std::max(x1, i);
            y0 = std::min(y0, j), y1 = std::max(y1, j);
        }
    }
    if (x1 < 0) return {0, 0, 1, 1};
    x0 = std::max(0, x0 - 1), y0 = std::max(0, y0 - 1);
    x1 = std::min(img.w - 1, x1 + 1), y1 = std::min(img.h - 1, y1 + 1);
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

struct FontTex {
    Tex tex;
    int version = -1;
    int aw = 0, ah = 0;   // the atlas image the texture was made from
    int settled = 0;      // rows above it were final at the last upload
};

struct Target {
    Tex tex;
    GLuint fbo = 0;
    // Every pixel's alpha is known to be whole: cleared so, and drawn into since only in
    // modes that keep a whole alpha whole (all but subtract).
    bool opaque = false;
};

// Blend states: the BlendModes, and "none" for copies that replace what they cover (the
// letterboxed frame into the window, opaque surfaces laid on opaquely; below them, and
// below -1, none set yet).
constexpr int kBlendNone = -2;

// Every triangle pair of the stream that makes a quad is sent as one (4 vertices, indexed),
// a lone triangle as a quad with its last corner doubled; so a frame's stream is quads.
struct Batch {
    GLuint tex = 0;
    int blend = 0;
    int first = 0, count = 0;   // in quads
    bool white = false;     // the texture has a white area at (wu, wv)
    float wu = 0, wv = 0;
    bool exact = false;     // each pixel takes one texel whole: sampled nearest
    bool clipped = false;   // only the pixels in `clip` (the scissor box)
    PixelBox clip{};
};

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 p;
layout(location = 1) in vec2 t;
layout(location = 2) in vec4 c;
uniform vec4 xf;
out vec2 vt;
out vec4 vc;
void main() {
    vt = t;
    vc = c;
    gl_Position = vec4(p * xf.xy + xf.zw, 0.0, 1.0);
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec2 vt;
in vec4 vc;
uniform sampler2D tex;
out vec4 o;
void main() { o = texture(tex, vt) * vc; }
)";

// Shapes alone: the colour as given. A software rasteriser spends most of a fragment on the
// texture fetch, and a full screen of glow or sky needs none.
const char* kFlatFragmentShader = R"(#version 330 core
in vec2 vt;
in vec4 vc;
out vec4 o;
void main() { o = vc; }
)";

GLuint compile(GLenum kind, const char* src) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        std::fprintf(stderr, "gl renderer: shader: %s\n", log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// A linked program over the one vertex shader, with the view transform it was last sent.
struct Program {
    GLuint id = 0;
    GLint xf = -1;
    std::array<float, 4> sent{};
};

bool link(Program& p, const char* fragment) {
    const GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader), fs = compile(GL_FRAGMENT_SHADER, fragment);
    if (vs && fs) {
        p.id = glCreateProgram();
        glAttachShader(p.id, vs);
        glAttachShader(p.id, fs);
        glLinkProgram(p.id);
    }
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    GLint linked = 0;
    if (p.id) glGetProgramiv(p.id, GL_LINK_STATUS, &linked);
    if (!linked) return false;
    p.xf = glGetUniformLocation(p.id, "xf");
    p.sent = {};
    return true;
}

}  // namespace

struct GlRenderer::Impl {
    SDL_Window* win = nullptr;
    SDL_GLContext ctx = nullptr;
    // The textured program, and the flat one for batches on the white texture alone.
    Program textured, flat;
    Program* in_use = nullptr;
    std::array<float, 4> xf{};
    GLuint vao = 0, vbo = 0, ibo = 0;
    // A copy whose pixels fall on texel centres reads the same texel either way, and the
    // software rasteriser fetches one texel for nearest sampling against four for linear.
    GLuint nearest = 0;
    std::size_t index_quads = 0;   // quads the index buffer covers
    bool present = true;
    bool area_set = false;
    int area_x = 0, area_y = 0, area_w = 0, area_h = 0;

    Size out;
    // A frame that fills the window is drawn straight into its back buffer. Only a frame
    // letterboxed into part of the window is drawn into `frame` and copied into its place.
    bool direct = true;
    bool clip_control = false;        // the driver can put the origin at the upper left
    GLenum origin = GL_LOWER_LEFT;    // where it is now
    Target frame;
    // With keep on, end_frame copies a frame drawn into the window here before the swap,
    // so it can be read after it and the next frame starts from it; `shown` says the back
    // buffer was handed to the window, `kept_last` that `kept` holds the frame shown.
    bool keep = false;
    bool shown = true;   // a new window's back buffer holds nothing of ours either
    bool kept_last = false;
    // A clear of the window (the black a new frame in it starts from, or one asked for), put
    // off until the window is first drawn into or read: a frame that draws into a surface
    // first and then clears the window would otherwise cost the driver a pass of its own
    // over the whole window, and one that then covers the window whole needs no clear.
    bool clear_due = false;
    std::array<float, 4> due_colour{0, 0, 0, 1};
    Target kept;
    Tex white;
    std::unordered_map<int, Target> surfaces;
    std::unordered_map<int, FontTex> fonts;
    std::vector<Page> pages;
    std::vector<std::vector<Slot>> slots;   // [sprite index][frame × 2 + solid]
    std::size_t budget = 0;
    std::size_t atlas_bytes = 0;
    std::uint64_t frame_no = 1;
    GlStats counts;
    int draws_now = 0;
    int triangles_now = 0;
    int unblended_now = 0;
    std::vector<GlVert> hide_scratch;

    int target = kScreen;
    BlendMode blend = BlendMode::normal;
    std::vector<GlVert> verts;
    std::vector<Batch> batches;

    // What GL has now, so nothing is sent twice.
    GLuint bound_tex = 0;
    int gl_blend = -1;
    GLuint bound_sampler = 0;
    // The clip of the batches being drawn, and of the next one put.
    bool scissor = false;
    bool clipped = false;
    PixelBox clip{};

    ~Impl() {
        if (!ctx) return;
        SDL_GL_MakeCurrent(win, ctx);
        for (Page& p : pages) drop_tex(p.tex);
        for (auto& [id, f] : fonts) drop_tex(f.tex);
        for (auto& [id, s] : surfaces) drop_target(s);
        drop_target(frame);
        drop_target(kept);
        drop_tex(white);
        if (vbo) glDeleteBuffers(1, &vbo);
        if (ibo) glDeleteBuffers(1, &ibo);
        if (vao) glDeleteVertexArrays(1, &vao);
        if (nearest) glDeleteSamplers(1, &nearest);
        if (textured.id) glDeleteProgram(textured.id);
        if (flat.id) glDeleteProgram(flat.id);
        SDL_GL_DeleteContext(ctx);
    }

    // ---- GL objects --------------------------------------------------------------------

    void bind_tex(GLuint id) {
        if (id == bound_tex) return;
        glBindTexture(GL_TEXTURE_2D, id);
        bound_tex = id;
    }

    // A texture object, bound, filtered linearly and clamped at its edges.
    GLuint new_texture() {
        GLuint id = 0;
        glGenTextures(1, &id);
        bind_tex(id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        return id;
    }

    Tex make_tex(int w, int h, const void* px) {
        Tex t{new_texture(), w, h};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
        return t;
    }

    // One byte a texel, sampled as white with that alpha: a quarter of the memory for
    // pictures whose colour is white throughout.
    Tex make_alpha_tex(int w, int h) {
        Tex t{new_texture(), w, h, 1};
        const GLint white_with_alpha[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, white_with_alpha);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
        return t;
    }

    void put_alpha_rows(int x, int y, int w, int h, const std::uint8_t* a) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RED, GL_UNSIGNED_BYTE, a);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    }

    void drop_tex(Tex& t) {
        if (!t.id) return;
        if (bound_tex == t.id) bound_tex = 0;
        glDeleteTextures(1, &t.id);
        t = {};
    }

    bool make_target(Target& t, int w, int h) {
        t.tex = make_tex(w, h, nullptr);
        glGenFramebuffers(1, &t.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.tex.id, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            drop_target(t);
            return false;
        }
        glViewport(0, 0, w, h);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        return true;
    }

    void drop_target(Target& t) {
        if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
        t.fbo = 0;
        drop_tex(t.tex);
    }

    void apply_blend(int mode) {
        if (mode == gl_blend) return;
        if (mode == kBlendNone) {
            glDisable(GL_BLEND);
        } else {
            if (gl_blend < 0 || gl_blend == kBlendNone) glEnable(GL_BLEND);
            switch (static_cast<BlendMode>(mode)) {
                case BlendMode::normal:
                    glBlendEquation(GL_FUNC_ADD);
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                    break;
                case BlendMode::add:
                    glBlendEquation(GL_FUNC_ADD);
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
                    break;
                case BlendMode::subtract:
                    glBlendEquation(GL_FUNC_REVERSE_SUBTRACT);
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE);
                    break;
                case BlendMode::max:
                    glBlendEquation(GL_MAX);
                    break;
                case BlendMode::premultiplied:
                    glBlendEquation(GL_FUNC_ADD);
                    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                    break;
            }
        }
        gl_blend = mode;
    }

    // ---- targets -----------------------------------------------------------------------

    // The surface, or the letterboxed frame; nullptr for the window itself.
    const Target* target_of(int t) const {
        if (t == kScreen) return direct ? nullptr : &frame;
        auto it = surfaces.find(t);
        return it == surfaces.end() ? nullptr : &it->second;
    }

    Size size_of(int t) const {
        const Target* tg = target_of(t);
        return tg ? Size{tg->tex.w, tg->tex.h} : out;
    }

    // Targets keep their top row first in memory, as uploaded images do, so they read back
    // and sample without turning over, and edges that fall on pixel centres rasterise as
    // they do in SDL's renderer. The window counts its rows from the bottom: drawn into with
    // the upper-left origin, those edges fall as they do in a target; where the driver has
    // no such origin, the transform turns the picture over, and they may fall a row off.
    void bind_target(int t) {
        if (t != kScreen && !surfaces.count(t)) t = kScreen;
        const Target* tg = target_of(t);
        const Size s = size_of(t);
        const int w = std::max(1, s.w), h = std::max(1, s.h);
        glBindFramebuffer(GL_FRAMEBUFFER, tg ? tg->fbo : 0);
        glViewport(0, 0, w, h);
        if (tg || !clip_control) {
            set_origin(GL_LOWER_LEFT);
            set_xf({2.0f / w, tg ? 2.0f / h : -2.0f / h, -1, tg ? -1.0f : 1.0f});
        } else {
            set_origin(GL_UPPER_LEFT);
            set_xf({2.0f / w, 2.0f / h, -1, -1});
        }
    }

    void set_origin(GLenum o) {
        if (o == origin || !clip_control) return;
        glClipControl(o, GL_NEGATIVE_ONE_TO_ONE);
        origin = o;
    }

    void set_xf(const std::array<float, 4>& v) {
        xf = v;
        if (in_use) use(*in_use);
    }

    void use(Program& p) {
        if (&p != in_use) glUseProgram(p.id);
        in_use = &p;
        if (p.sent != xf) {
            glUniform4f(p.xf, xf[0], xf[1], xf[2], xf[3]);
            p.sent = xf;
        }
    }

    void measure_output() {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(win, &w, &h);
        out = {w, h};
    }

    // The frame fills the window unless an area of another size was set for it.
    bool fills_window() const {
        return !area_set || (area_x == 0 && area_y == 0 && area_w == out.w && area_h == out.h);
    }

    // Decides where this frame is drawn; a target no longer needed is let go.
    void ensure_frame() {
        direct = fills_window();
        if (direct) {
            drop_target(frame);
            return;
        }
        clear_due = false;   // end_frame clears the window around the letterbox
        if (frame.fbo && frame.tex.w == out.w && frame.tex.h == out.h) return;
        drop_target(frame);
        if (out.w > 0 && out.h > 0) make_target(frame, out.w, out.h);
    }

    // The finished frame in the window's back buffer, copied top row first into `kept`.
    void keep_window_frame() {
        if (kept.tex.w != out.w || kept.tex.h != out.h) {
            drop_target(kept);
            if (out.w < 1 || out.h < 1 || !make_target(kept, out.w, out.h)) return;
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, kept.fbo);
        glBlitFramebuffer(0, 0, out.w, out.h, 0, out.h, out.w, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        kept_last = true;
    }

    // A new frame in the window. One that follows a frame shown starts from the kept copy
    // of it, if there is one, else from black (what the back buffer holds after a swap is
    // the driver's affair). One that follows no swap (begun again inside a frame, as the
    // console's prompt is) goes on from what was drawn.
    void start_window_frame() {
        if (!shown) return;
        if (keep && restore_kept()) return;
        clear_window({0, 0, 0, 1});
    }

    void clear_window(const std::array<float, 4>& colour) {
        clear_due = true;
        due_colour = colour;
    }

    // The window's put-off clear, if it is still due, before anything lands in the window
    // or it is read.
    void settle_window() {
        if (!clear_due) return;
        clear_due = false;
        const Target* bound = target_of(target);
        if (bound) glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearColor(due_colour[0], due_colour[1], due_colour[2], due_colour[3]);
        glClear(GL_COLOR_BUFFER_BIT);
        if (bound) glBindFramebuffer(GL_FRAMEBUFFER, bound->fbo);
    }

    // Whether what is drawn now lands in the window itself.
    bool drawing_window() const { return direct && target_of(target) == nullptr; }

    // The surface drawn into now, if it is one.
    Target* surface_drawn() {
        auto it = target == kScreen ? surfaces.end() : surfaces.find(target);
        return it == surfaces.end() ? nullptr : &it->second;
    }

    // The current target's colour is about to be replaced whole: what waits to be drawn
    // into it, and a clear of the window not yet sent, are moot.
    void replace_whole() {
        verts.clear();
        batches.clear();
        if (drawing_window()) clear_due = false;
    }

    // Sets the current target to one colour throughout.
    void clear_to(const std::array<float, 4>& colour) {
        replace_whole();
        if (drawing_window()) {
            clear_window(colour);
            return;
        }
        glClearColor(colour[0], colour[1], colour[2], colour[3]);
        glClear(GL_COLOR_BUFFER_BIT);
        if (Target* s = surface_drawn()) s->opaque = colour[3] == 1.0f;
    }

    // The driver's first use of the window after a swap asks the display for the window's
    // size, a round trip of 0.1-1 ms here. One pixel read right after the swap asks it then,
    // so that wait falls in the loop's sleep rather than at the start of the next frame.
    void touch_window() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        GLubyte px[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    }

    // The kept copy of the frame shown back into the window's back buffer.
    bool restore_kept() {
        if (!kept_last || kept.tex.w != out.w || kept.tex.h != out.h) return false;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, kept.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, out.w, out.h, 0, out.h, out.w, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        clear_due = false;
        return true;
    }

    // ---- the vertex stream -------------------------------------------------------------

    bool pending(GLuint tex) const {
        for (const Batch& b : batches)
            if (b.tex == tex) return true;
        return false;
    }

    // The index buffer of quads 0 .. n - 1, made once and grown by doubling.
    void ensure_indices(std::size_t quads) {
        if (quads <= index_quads) return;
        std::size_t n = std::max<std::size_t>(index_quads * 2, 16384);
        while (n < quads) n *= 2;
        std::vector<GLuint> idx(n * 6);
        for (std::size_t q = 0; q < n; ++q) {
            const auto b = static_cast<GLuint>(q * 4);
            const GLuint k[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
            std::copy(k, k + 6, &idx[q * 6]);
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(GLuint)), idx.data(), GL_STATIC_DRAW);
        index_quads = n;
    }

    void flush() {
        if (!verts.empty()) {
            if (drawing_window()) settle_window();
            ensure_indices(verts.size() / 4);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(GlVert)), verts.data(), GL_STREAM_DRAW);
            for (const Batch& b : batches) {
                if (b.count == 0) continue;   // all of it hidden by what came after
                use(b.tex == white.id ? flat : textured);
                bind_tex(b.tex);
                if (const GLuint smp = b.exact ? nearest : 0; smp != bound_sampler) {
                    glBindSampler(0, smp);
                    bound_sampler = smp;
                }
                apply_blend(b.blend);
                apply_clip(b);
                glDrawElements(GL_TRIANGLES, b.count * 6, GL_UNSIGNED_INT,
                               reinterpret_cast<void*>(static_cast<std::uintptr_t>(b.first) * 6 * sizeof(GLuint)));
                ++draws_now;
                unblended_now += b.blend == kBlendNone;
            }
        }
        // Clears and copies between frames are never clipped.
        if (scissor) glDisable(GL_SCISSOR_TEST);
        scissor = false;
        verts.clear();
        batches.clear();
    }

    // A box of the target's pixels (top row first) as GL's scissor box: the window's rows
    // count from the bottom.
    void apply_clip(const Batch& b) {
        if (b.clipped != scissor) (b.clipped ? glEnable : glDisable)(GL_SCISSOR_TEST);
        scissor = b.clipped;
        if (!b.clipped) return;
        const PixelBox& c = b.clip;
        const int w = std::max(0, c.x1 - c.x0), h = std::max(0, c.y1 - c.y0);
        glScissor(c.x0, target == kScreen && direct ? out.h - c.y0 - h : c.y0, w, h);
    }

    // The batch the next n vertices join; a new one when the texture, blend or clip changes.
    Batch& batch_for(GLuint tex, int mode, bool exact = false) {
        if (batches.empty() || batches.back().tex != tex || batches.back().blend != mode || batches.back().exact != exact ||
            batches.back().clipped != clipped || (clipped && !(batches.back().clip == clip))) {
            Batch b;
            b.tex = tex;
            b.blend = mode;
            b.exact = exact;
            b.clipped = clipped;
            b.clip = clip;
            b.first = static_cast<int>(verts.size() / 4);
            batches.push_back(b);
        }
        return batches.back();
    }

    // ---- sprite pages ------------------------------------------------------------------

    void evict(std::size_t p) {
        Page& pg = pages[p];
        for (auto [index, k] : pg.entries) {
            Slot& s = slots[static_cast<std::size_t>(index)][static_cast<std::size_t>(k)];
            if (s.page == static_cast<int>(p)) s = Slot{};
        }
        atlas_bytes -= pg.bytes();
        drop_tex(pg.tex);
        pg = Page{};
    }

    // Drops the pages drawn longest ago until `bytes` more fit the budget, or nothing is
    // old enough to drop.
    void make_room(std::size_t bytes) {
        while (atlas_bytes + bytes > budget) {
            std::size_t oldest = pages.size();
            for (std::size_t p = 0; p < pages.size(); ++p)
                if (pages[p].tex.id && pages[p].last_drawn + kKeepFrames < frame_no &&
                    (oldest == pages.size() || pages[p].last_drawn < pages[oldest].last_drawn))
                    oldest = p;
            if (oldest == pages.size()) return;
            evict(oldest);
            ++counts.evictions;
        }
    }

    std::size_t new_page(int w, int h, bool single, bool alpha) {
        make_room(static_cast<std::size_t>(w) * h * (alpha ? 1 : 4));
        std::size_t p = 0;
        while (p < pages.size() && pages[p].tex.id) ++p;
        if (p == pages.size()) pages.emplace_back();
        Page& pg = pages[p];
        pg.tex = alpha ? make_alpha_tex(w, h) : make_tex(w, h, nullptr);
        pg.single = single;
        pg.alpha = alpha;
        pg.last_drawn = frame_no;
        atlas_bytes += pg.bytes();
        if (!single) {
            const std::vector<std::uint8_t> white(kWhiteSide * kWhiteSide * 4, 255);
            if (alpha)
                put_alpha_rows(0, 0, kWhiteSide, kWhiteSide, white.data());
            else
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWhiteSide, kWhiteSide, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
            pg.shelves.push_back({0, kWhiteSide, kWhiteSide});
            pg.bottom = kWhiteSide;
        }
        return p;
    }

    // A w × h place on a shared page's shelves: the tightest shelf it fits, else a new one.
    static bool shelf_place(Page& pg, int w, int h, int& x, int& y) {
        Shelf* best = nullptr;
        for (Shelf& s : pg.shelves)
            if (s.h >= h && s.x + w <= kPageSide && (!best || s.h < best->h)) best = &s;
        // A shelf far taller than the frame wastes its height; a new shelf is better if there is room.
        if ((!best || best->h > 2 * h + 8) && pg.bottom + h <= kPageSide) {
            pg.shelves.push_back({pg.bottom, h, 0});
            pg.bottom += h;
            best = &pg.shelves.back();
        }
        if (!best) return false;
        x = best->x;
        y = best->y;
        best->x += w;
        return true;
    }

    bool place(int w, int h, bool own, bool alpha, int& page, int& x, int& y) {
        if (own) {
            page = static_cast<int>(new_page(w, h, true, alpha));
            x = y = 0;
            return pages[static_cast<std::size_t>(page)].tex.id != 0;
        }
        for (std::size_t p = 0; p < pages.size(); ++p)
            if (pages[p].tex.id && !pages[p].single && pages[p].alpha == alpha && shelf_place(pages[p], w, h, x, y)) {
                page = static_cast<int>(p);
                return true;
            }
        std::size_t p = new_page(kPageSide, kPageSide, false, alpha);
        page = static_cast<int>(p);
        return pages[p].tex.id && shelf_place(pages[p], w, h, x, y);
    }

    // w × h texels of `bytes_per_texel` at (x + 1, y + 1) of the bound texture, with a
    // border one texel wide repeating their edge, sent from the pixels where they lie (rows
    // `stride` texels apart).
    static void put_bordered(int x, int y, int w, int h, int stride, GLenum format, int bytes_per_texel,
                             const std::uint8_t* px) {
        auto at = [&](int i, int j) {
            return px + (static_cast<std::size_t>(j) * stride + static_cast<std::size_t>(i)) * bytes_per_texel;
        };
        auto put = [&](int tx, int ty, int pw, int ph, const std::uint8_t* from) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, tx, ty, pw, ph, format, GL_UNSIGNED_BYTE, from);
        };
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, stride);
        put(x + 1, y + 1, w, h, px);
        put(x + 1, y, w, 1, at(0, 0));
        put(x + 1, y + h + 1, w, 1, at(0, h - 1));
        put(x, y + 1, 1, h, at(0, 0));
        put(x + w + 1, y + 1, 1, h, at(w - 1, 0));
        put(x, y, 1, 1, at(0, 0));
        put(x + w + 1, y, 1, 1, at(w - 1, 0));
        put(x, y + h + 1, 1, 1, at(0, h - 1));
        put(x + w + 1, y + h + 1, 1, 1, at(w - 1, h - 1));
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    }

    // The kept part of the frame with a border repeating its edge; on an alpha page, its
    // alpha alone (a solid frame is white with the frame's alpha, and a white one is that
    // already).
    void upload_frame(const Page& pg, int x, int y, const Image& img, const Kept& k) {
        bind_tex(pg.tex.id);
        const Rgba* first = &img.px[static_cast<std::size_t>(k.y) * img.w + k.x];
        if (!pg.alpha) {
            put_bordered(x, y, k.w, k.h, img.w, GL_RGBA, 4, reinterpret_cast<const std::uint8_t*>(first));
            return;
        }
        std::vector<std::uint8_t> a(static_cast<std::size_t>(k.w) * k.h);
        for (int j = 0; j < k.h; ++j)
            for (int i = 0; i < k.w; ++i)
                a[static_cast<std::size_t>(j) * k.w + i] = first[static_cast<std::size_t>(j) * img.w + i].a;
        put_bordered(x, y, k.w, k.h, k.w, GL_RED, 1, a.data());
    }

    // White in every texel, the transparent ones too, so filtering at its edges mixes in no
    // other colour: one byte a texel holds all of it.
    static bool white_throughout(const Image& img) {
        return std::all_of(img.px.begin(), img.px.end(), [](Rgba p) { return (p.r & p.g & p.b) == 255; });
    }

    const Slot* sprite_slot(int index, int frame_no_, bool solid) {
        const Sprite* s = sprites().peek(index);
        if (!s || frame_no_ < 0 || frame_no_ >= s->frame_count()) return nullptr;
        const auto i = static_cast<std::size_t>(index);
        if (i >= slots.size()) slots.resize(i + 1);
        std::vector<Slot>& v = slots[i];
        const std::size_t k = static_cast<std::size_t>(frame_no_) * 2 + (solid ? 1 : 0);
        if (k >= v.size()) v.resize(k + 1);
        if (v[k].page >= 0 && v[k].version == s->version && v[k].serial == s->serial) return &v[k];

        const Image* img = sprites().frame(index, frame_no_);
        if (!img || img->w < 1 || img->h < 1 || img->px.size() != static_cast<std::size_t>(img->w) * img->h) return nullptr;
        Slot& sl = v[k];
        // A frame too big for a shared page has a texture of its own, whose edge can stand
        // for its clear margin.
        const bool own = img->w > kSharedMaxSide || img->h > kSharedMaxSide;
        const Kept part = own ? kept_part(*img) : Kept{0, 0, img->w, img->h};
        const bool alpha = solid || white_throughout(*img);
        if (sl.page >= 0 && (sl.fw != img->w || sl.fh != img->h || sl.tx != part.x || sl.ty != part.y || sl.w != part.w ||
                             sl.h != part.h || pages[static_cast<std::size_t>(sl.page)].alpha != alpha))
            sl = Slot{};   // its old place is left to the page
        if (sl.page < 0) {
            int page = -1, x = 0, y = 0;
            if (!place(part.w + 2, part.h + 2, own, alpha, page, x, y)) return nullptr;
            sl.page = page;
            sl.x = x + 1;
            sl.y = y + 1;
            sl.w = part.w;
            sl.h = part.h;
            sl.tx = part.x;
            sl.ty = part.y;
            sl.fw = img->w;
            sl.fh = img->h;
            pages[static_cast<std::size_t>(page)].entries.emplace_back(index, static_cast<int>(k));
        } else if (pending(pages[static_cast<std::size_t>(sl.page)].tex.id)) {
            flush();   // the frame changed under triangles still waiting to be drawn
        }
        upload_frame(pages[static_cast<std::size_t>(sl.page)], sl.x - 1, sl.y - 1, *img, part);
        sl.version = s->version;
        sl.serial = s->serial;
        ++counts.uploads;
        // The page holds the copy that is drawn; a painted sprite paints again when read.
        sprites().release_frame(index, frame_no_);
        return &sl;
    }

    // Frames of deleted sprites go; a page left with none goes too.
    void sweep() {
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (!slots[i].empty() && !sprites().peek(static_cast<int>(i))) slots[i].clear();
        for (std::size_t p = 0; p < pages.size(); ++p) {
            Page& pg = pages[p];
            if (!pg.tex.id) continue;
            std::erase_if(pg.entries, [&](const std::pair<int, int>& e) {
                const std::vector<Slot>& v = slots[static_cast<std::size_t>(e.first)];
                return static_cast<std::size_t>(e.second) >= v.size() || v[static_cast<std::size_t>(e.second)].page != static_cast<int>(p);
            });
            if (pg.entries.empty() || pg.last_drawn + kIdleFrames < frame_no) {
                if (!pg.entries.empty()) ++counts.evictions;
                evict(p);
            }
        }
    }

    // ---- glyph atlases -----------------------------------------------------------------

    // Only the rows where glyphs may have been added since the last upload are sent again.
    const FontTex* font_texture(int font) {
        int version = 0, settled = 0, started = 0;
        const AlphaImage* atlas = font_atlas(font, &version, &settled, &started);
        if (!atlas || atlas->w < 1 || atlas->h < 1) return nullptr;
        FontTex& ft = fonts[font];
        if (ft.tex.id && ft.version == version && ft.aw == atlas->w && ft.ah == atlas->h) return &ft;
        if (ft.tex.id && pending(ft.tex.id)) flush();
        const int th = atlas->h + kFontExtraRows;
        int from = ft.version >= started ? ft.settled : 0;
        if (ft.tex.id && (ft.tex.w != atlas->w || ft.tex.h != th)) drop_tex(ft.tex);
        if (!ft.tex.id) {
            ft.tex = make_alpha_tex(atlas->w, th);
            const std::vector<std::uint8_t> white(static_cast<std::size_t>(atlas->w) * (kFontExtraRows - 1), 255);
            put_alpha_rows(0, atlas->h + 1, atlas->w, kFontExtraRows - 1, white.data());
            from = 0;
        }
        from = std::clamp(from, 0, atlas->h);
        bind_tex(ft.tex.id);
        if (from < atlas->h)
            put_alpha_rows(0, from, atlas->w, atlas->h - from, &atlas->a[static_cast<std::size_t>(from) * atlas->w]);
        put_alpha_rows(0, atlas->h, atlas->w, 1, &atlas->a[static_cast<std::size_t>(atlas->h - 1) * atlas->w]);
        ft.version = version;
        ft.aw = atlas->w;
        ft.ah = atlas->h;
        ft.settled = settled;
        return &ft;
    }

    void sweep_fonts() {
        for (auto it = fonts.begin(); it != fonts.end();) {
            if (font_atlas(it->first, nullptr)) {
                ++it;
            } else {
                drop_tex(it->second.tex);
                it = fonts.erase(it);
            }
        }
    }

    // ---- drawing -----------------------------------------------------------------------

    // Appends the triangles as quads (see Batch), each corner mapped by f.
    template <class F>
    void put_quads(Batch& b, std::span<const Vertex> tris, F f) {
        const std::size_t n = tris.size();
        const std::size_t at = verts.size();
        verts.resize(at + (n / 3) * 4);   // at most: a lone triangle takes four
        GlVert* d = verts.data() + at;
        auto same = [](const Vertex& p, const Vertex& q) {
            return p.x == q.x && p.y == q.y && p.u == q.u && p.v == q.v && p.col == q.col;
        };
        for (std::size_t i = 0; i + 2 < n;) {
            d[0] = f(tris[i]);
            d[1] = f(tris[i + 1]);
            d[2] = f(tris[i + 2]);
            if (i + 5 < n && same(tris[i + 3], tris[i]) && same(tris[i + 4], tris[i + 2])) {
                d[3] = f(tris[i + 5]);
                i += 6;
            } else {
                d[3] = d[2];
                i += 3;
            }
            d += 4;
        }
        const std::size_t used = static_cast<std::size_t>(d - (verts.data() + at));
        verts.resize(at + used);
        b.count += static_cast<int>(used / 4);
        triangles_now += static_cast<int>(used / 4 * 2);
    }

    // Texel coordinates mapped by u' = (ox + clamp(u)) × iu. A frame is sampled only
    // inside its own rectangle, as a lone texture clamps at its edge.
    void put(Batch& b, std::span<const Vertex> tris, float ox, float oy, float iu, float iv, float maxu, float maxv) {
        put_quads(b, tris, [&](const Vertex& v) {
            return GlVert{v.x, v.y, (ox + std::clamp(v.u, 0.0f, maxu)) * iu, (oy + std::clamp(v.v, 0.0f, maxv)) * iv, v.col};
        });
    }

    // The triangles place a w × h texture moved by whole pixels, neither scaled nor turned,
    // and inside it: every pixel centre falls on a texel centre.
    static bool moved_whole(std::span<const Vertex> tris, float w, float h) {
        const float dx = tris[0].x - tris[0].u, dy = tris[0].y - tris[0].v;
        if (dx != std::floor(dx) || dy != std::floor(dy)) return false;
        return std::all_of(tris.begin(), tris.end(), [&](const Vertex& v) {
            return v.x - v.u == dx && v.y - v.v == dy && v.u >= 0 && v.u <= w && v.v >= 0 && v.v <= h;
        });
    }

    // Pixels the triangles cover, overlaps counted twice.
    static float area(std::span<const Vertex> tris) {
        float a = 0;
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
            const Vertex &p = tris[i], &q = tris[i + 1], &r = tris[i + 2];
            a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y));
        }
        return a / 2;
    }

    // Whole alpha at every corner, in a mode that weighs what lies under by the source's
    // alpha: the draw gives its own colour, so it can go without blending.
    static bool replaces_under(BlendMode mode, std::span<const Vertex> tris) {
        return (mode == BlendMode::normal || mode == BlendMode::premultiplied) &&
               std::all_of(tris.begin(), tris.end(), [](const Vertex& v) { return v.col.a == 255; });
    }

    // A pending quad that is a rectangle of whole pixels, corners in put_quads' order.
    static bool pixel_rect(const GlVert* q) {
        return q[0].y == q[1].y && q[1].x == q[2].x && q[2].y == q[3].y && q[3].x == q[0].x && q[0].x < q[1].x &&
               q[0].y < q[3].y && q[0].x == std::floor(q[0].x) && q[0].y == std::floor(q[0].y) &&
               q[2].x == std::floor(q[2].x) && q[2].y == std::floor(q[2].y);
    }

    // An opaque box about to be drawn without blending hides the pixels whose centres lie
    // inside it (and its clip): what is pending under them need not be drawn. Quads wholly
    // under them are emptied; a copy texel for pixel keeps only its parts outside them, cut
    // along whole pixels, so every pixel it still gives takes the texel it took.
    void hide_under(std::span<const Vertex> tris) {
        Box box;
        if (batches.empty() || !as_box(tris, box)) return;
        constexpr float kMargin = 1.0f / 64;   // a centre on the edge may go either way
        int hx0 = static_cast<int>(std::ceil(box.x0 - 0.5f + kMargin)), hy0 = static_cast<int>(std::ceil(box.y0 - 0.5f + kMargin));
        int hx1 = static_cast<int>(std::floor(box.x1 - 0.5f - kMargin)) + 1, hy1 = static_cast<int>(std::floor(box.y1 - 0.5f - kMargin)) + 1;
        if (clipped) hx0 = std::max(hx0, clip.x0), hy0 = std::max(hy0, clip.y0), hx1 = std::min(hx1, clip.x1), hy1 = std::min(hy1, clip.y1);
        if (hx1 - hx0 < 8 || hy1 - hy0 < 8) return;
        const float fx0 = static_cast<float>(hx0), fy0 = static_cast<float>(hy0), fx1 = static_cast<float>(hx1), fy1 = static_cast<float>(hy1);
        std::vector<GlVert>& cut = hide_scratch;
        for (std::size_t bi = 0; bi < batches.size(); ++bi) {
            Batch& b = batches[bi];
            const GlVert* const first = verts.data() + static_cast<std::size_t>(b.first) * 4;
            bool changed = false;   // once a quad is cut, the batch's quads from there are gathered in `cut`
            for (int k = 0; k < b.count; ++k) {
                const GlVert* q = first + static_cast<std::size_t>(k) * 4;
                float lo_x = q[0].x, hi_x = lo_x, lo_y = q[0].y, hi_y = lo_y;
                for (int j = 1; j < 4; ++j) lo_x = std::min(lo_x, q[j].x), hi_x = std::max(hi_x, q[j].x), lo_y = std::min(lo_y, q[j].y), hi_y = std::max(hi_y, q[j].y);
                const bool apart = hi_x <= fx0 || lo_x >= fx1 || hi_y <= fy0 || lo_y >= fy1;
                const bool under = lo_x >= fx0 && hi_x <= fx1 && lo_y >= fy0 && hi_y <= fy1;
                if (apart || (!under && !(b.exact && pixel_rect(q)))) {
                    if (changed) cut.insert(cut.end(), q, q + 4);
                    continue;
                }
                if (!changed) cut.assign(first, q);
                changed = true;
                if (under) continue;
                // The copy's parts above, below, left and right of the hidden pixels.
                const GlVert tl = q[0], br = q[2];
                auto at = [&](float x, float y) {
                    const float u = tl.u + (x - tl.x) * (br.u - tl.u) / (br.x - tl.x);
                    const float v = tl.v + (y - tl.y) * (br.v - tl.v) / (br.y - tl.y);
                    return GlVert{x, y, u, v, tl.col};
                };
                auto piece = [&](float x0, float y0, float x1, float y1) {
                    if (x1 > x0 && y1 > y0) cut.insert(cut.end(), {at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1)});
                };
                const float my0 = std::max(tl.y, fy0), my1 = std::min(br.y, fy1);
                piece(tl.x, tl.y, br.x, my0);
                piece(tl.x, my1, br.x, br.y);
                piece(tl.x, my0, std::min(br.x, fx0), my1);
                piece(std::max(tl.x, fx1), my0, br.x, my1);
            }
            if (!changed) continue;
            // The batch's quads replaced by what is left of them; the later batches move.
            const int grown = static_cast<int>(cut.size() / 4) - b.count;
            const auto from = verts.begin() + static_cast<std::ptrdiff_t>(b.first) * 4;
            verts.erase(from, from + static_cast<std::ptrdiff_t>(b.count) * 4);
            verts.insert(verts.begin() + static_cast<std::ptrdiff_t>(b.first) * 4, cut.begin(), cut.end());
            triangles_now += grown * 2;
            b.count += grown;
            for (std::size_t later = bi + 1; later < batches.size(); ++later) batches[later].first += grown;
        }
    }

    void put_plain(std::span<const Vertex> tris) {
        // The bound texture's white area if it has one, so small shapes between sprites or
        // glyphs do not switch textures; a large one is worth a draw of its own without the
        // texture fetch (the flat program).
        constexpr float kFlatWorthIt = 20000;
        Batch last;
        const bool large = area(tris) >= kFlatWorthIt;
        if (!batches.empty() && batches.back().white && (batches.back().tex == white.id || !large)) {
            last = batches.back();
        } else {
            last.tex = white.id;
            last.white = true;
            last.wu = last.wv = 0.5f;
        }
        // A large shape that gives its own colour is drawn without blending: the rasteriser
        // never reads what it covers.
        const bool replaces = large && last.tex == white.id && replaces_under(blend, tris);
        if (replaces) hide_under(tris);
        Batch* b = &batch_for(last.tex, replaces ? kBlendNone : static_cast<int>(blend));
        b->white = true;
        b->wu = last.wu;
        b->wv = last.wv;
        const float wu = b->wu, wv = b->wv;
        put_quads(*b, tris, [&](const Vertex& v) { return GlVert{v.x, v.y, wu, wv, v.col}; });
    }
};

// ---- GlRenderer -------------------------------------------------------------------------

GlRenderer::GlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
GlRenderer::~GlRenderer() = default;

void GlRenderer::fit_software_threads(int window_w, int window_h) {
    const double pixels = static_cast<double>(std::max(window_w, 1)) * std::max(window_h, 1);
    const int threads = std::min(std::max(1, SDL_GetCPUCount()), std::max(2, static_cast<int>(pixels / kPixelsPerThread)));
    ::setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
}

std::unique_ptr<GlRenderer> GlRenderer::create(SDL_Window* window, std::size_t atlas_budget) {
    if (!window || !(SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL)) return nullptr;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GLContext ctx = SDL_GL_CreateContext(window);
    SDL_GL_ResetAttributes();
    if (!ctx) return nullptr;
    auto m = std::make_unique<Impl>();
    m->win = window;
    m->ctx = ctx;
    m->budget = atlas_budget;
    if (SDL_GL_MakeCurrent(window, ctx) != 0 || epoxy_gl_version() < 33) return nullptr;
    SDL_GL_SetSwapInterval(0);   // the app paces itself
    m->clip_control = epoxy_gl_version() >= 45 || epoxy_has_gl_extension("GL_ARB_clip_control");

    if (!link(m->textured, kFragmentShader) || !link(m->flat, kFlatFragmentShader)) return nullptr;
    glUseProgram(m->textured.id);
    glUniform1i(glGetUniformLocation(m->textured.id, "tex"), 0);
    m->in_use = &m->textured;

    glGenSamplers(1, &m->nearest);
    glSamplerParameteri(m->nearest, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(m->nearest, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(m->nearest, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(m->nearest, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenVertexArrays(1, &m->vao);
    glBindVertexArray(m->vao);
    glGenBuffers(1, &m->vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m->vbo);
    glGenBuffers(1, &m->ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m->ibo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(GlVert), reinterpret_cast<void*>(offsetof(GlVert, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(GlVert), reinterpret_cast<void*>(offsetof(GlVert, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GlVert), reinterpret_cast<void*>(offsetof(GlVert, col)));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);

    const std::vector<Rgba> px(kWhiteSide * kWhiteSide, Rgba{255, 255, 255, 255});
    m->white = m->make_tex(kWhiteSide, kWhiteSide, px.data());
    m->measure_output();
    m->ensure_frame();
    m->bind_target(kScreen);
    m->apply_blend(static_cast<int>(BlendMode::normal));
    return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(m)));
}

void GlRenderer::begin_frame() {
    Impl& m = *impl_;
    SDL_GL_MakeCurrent(m.win, m.ctx);   // another renderer's context may have been current since
    m.flush();
    ++m.frame_no;
    m.measure_output();
    m.ensure_frame();
    if (m.direct) m.start_window_frame();
    m.shown = false;
    m.kept_last = false;
    m.target = kScreen;
    m.bind_target(kScreen);
}

void GlRenderer::end_frame() {
    Impl& m = *impl_;
    m.flush();
    if (m.direct) {
        m.settle_window();   // a frame with nothing drawn into the window shows black
        if (m.keep) m.keep_window_frame();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, std::max(1, m.out.w), std::max(1, m.out.h));
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        if (m.frame.fbo) {
            // Window rows count from the bottom.
            glViewport(m.area_x, m.out.h - m.area_y - m.area_h, m.area_w, m.area_h);
            const int fw = m.frame.tex.w, fh = m.frame.tex.h;
            const float ffw = static_cast<float>(fw), ffh = static_cast<float>(fh);
            m.set_xf({2.0f / ffw, -2.0f / ffh, -1, 1});
            const Rgba c{255, 255, 255, 255};
            m.clipped = false;
            const Vertex q[6] = {{0, 0, 0, 0, c},   {ffw, 0, 1, 0, c},   {ffw, ffh, 1, 1, c},
                                 {0, 0, 0, 0, c},   {ffw, ffh, 1, 1, c}, {0, ffh, 0, 1, c}};
            Batch& b = m.batch_for(m.frame.tex.id, kBlendNone);
            m.put(b, q, 0, 0, 1, 1, 1, 1);
            m.flush();
        }
    }
    m.counts.draws = m.draws_now;
    m.counts.triangles = m.triangles_now;
    m.counts.unblended = m.unblended_now;
    m.draws_now = m.triangles_now = m.unblended_now = 0;
    if (m.present) SDL_GL_SwapWindow(m.win);
    // Textures are let go once the frame is handed over, in the wait for the next tick: a
    // page dropped takes up to a millisecond, which at the next frame's start made its step late.
    m.sweep();
    m.sweep_fonts();
    m.shown = m.present;
    if (m.direct && m.shown) m.touch_window();
    m.target = kScreen;
    m.bind_target(kScreen);
}

Size GlRenderer::output_size() const { return impl_->out; }

void GlRenderer::set_target(int target) {
    Impl& m = *impl_;
    switch_target(m, target);
}

void GlRenderer::set_blend(BlendMode mode) { impl_->blend = mode; }

void GlRenderer::clear(const DrawCall& call) {
    Impl& m = *impl_;
    m.flush();
    auto ch = [](int v) { return static_cast<float>(v & 255) / 255.0f; };
    const float a = static_cast<float>(std::lround(std::clamp(call.alpha, 0.0, 1.0) * 255)) / 255.0f;
    m.clear_to({ch(call.colour), ch(call.colour >> 8), ch(call.colour >> 16), a});
}

void GlRenderer::draw(const DrawCall& call, const TexSource& tex, std::span<const Vertex> tris) {
    Impl& m = *impl_;
    if (tris.size() < 3) return;
    tris = tris.first(tris.size() / 3 * 3);
    // Every pixel costs the rasteriser: nothing for a draw that changes none, and a clear
    // (dropping what it hides) for one colour laid over the whole target.
    const Size ts = m.size_of(m.target);
    if (touches_nothing(tris, m.blend, ts)) return;
    if (call.clipped && (call.clip.x1 <= call.clip.x0 || call.clip.y1 <= call.clip.y0)) return;
    m.clipped = call.clipped;
    m.clip = call.clip;
    if (Target* s = m.surface_drawn(); s && m.blend == BlendMode::subtract) s->opaque = false;
    const int mode = static_cast<int>(m.blend);
    switch (tex.kind) {
        case TexSource::Kind::none:
            if (!call.clipped && covers_opaque(tris, m.blend, ts)) {
                const Rgba c = tris[0].col;
                m.clear_to({c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1});
                return;
            }
            if (call.kind == DrawKind::circle || call.kind == DrawKind::ellipse || call.kind == DrawKind::roundrect)
                tris = fan_as_convex(tris);
            m.put_plain(tris);
            return;
        case TexSource::Kind::sprite: {
            const Slot* sl = m.sprite_slot(tex.id, tex.frame, tex.solid);
            if (!sl) return;
            Page& pg = m.pages[static_cast<std::size_t>(sl->page)];
            pg.last_drawn = m.frame_no;
            const float iu = 1.0f / static_cast<float>(pg.tex.w), iv = 1.0f / static_cast<float>(pg.tex.h);
            Batch& b = m.batch_for(pg.tex.id, mode);
            if (!pg.single) {
                b.white = true;
                b.wu = kWhiteSide / 2 * iu;
                b.wv = kWhiteSide / 2 * iv;
            }
            m.put(b, tris, static_cast<float>(sl->x - sl->tx), static_cast<float>(sl->y - sl->ty), iu, iv,
                  static_cast<float>(sl->fw), static_cast<float>(sl->fh));
            return;
        }
        case TexSource::Kind::font: {
            const FontTex* ft = m.font_texture(tex.id);
            if (!ft) return;
            const float iu = 1.0f / static_cast<float>(ft->tex.w), iv = 1.0f / static_cast<float>(ft->tex.h);
            Batch& b = m.batch_for(ft->tex.id, mode);
            b.white = true;
            b.wu = iu;
            b.wv = static_cast<float>(ft->ah + kFontExtraRows - 1) * iv;
            m.put(b, tris, 0, 0, iu, iv, static_cast<float>(ft->aw), static_cast<float>(ft->ah));
            return;
        }
        case TexSource::Kind::surface: {
            auto it = m.surfaces.find(tex.id);
            if (it == m.surfaces.end() || tex.id == m.target) return;  // never sample the target itself
            const Tex& t = it->second.tex;
            const float fw = static_cast<float>(t.w), fh = static_cast<float>(t.h);
            // An opaque surface laid on opaquely in a mode that then weighs what lies under it
            // by zero replaces it: drawn without blending, the rasteriser's cheaper path, and
            // when it covers the whole target, what was to be drawn there before is moot.
            const bool replaces = (it->second.opaque || call.opaque) && Impl::replaces_under(m.blend, tris);
            if (replaces && !call.clipped && covers_target(tris, ts)) m.replace_whole();
            Batch& b = m.batch_for(t.id, replaces ? kBlendNone : mode, Impl::moved_whole(tris, fw, fh));
            m.put(b, tris, 0, 0, 1 / fw, 1 / fh, fw, fh);
            return;
        }
    }
}

bool GlRenderer::make_surface(int id, int w, int h) {
    Impl& m = *impl_;
    m.flush();
    free_surface(id);
    Target t;
    const bool ok = m.make_target(t, w, h);
    m.bind_target(m.target);
    if (!ok) return false;
    m.surfaces[id] = t;
    return true;
}

void GlRenderer::free_surface(int id) {
    Impl& m = *impl_;
    auto it = m.surfaces.find(id);
    if (it == m.surfaces.end()) return;
    m.flush();
    if (m.target == id) {
        m.target = kScreen;
        m.bind_target(kScreen);
    }
    m.drop_target(it->second);
    m.surfaces.erase(it);
}

bool GlRenderer::holds_sprite_frame(int sprite, int frame) const {
    const Impl& m = *impl_;
    const Sprite* s = sprites().peek(sprite);
    if (!s || sprite >= static_cast<int>(m.slots.size()) || frame < 0) return false;
    const std::vector<Slot>& v = m.slots[static_cast<std::size_t>(sprite)];
    for (std::size_t k = static_cast<std::size_t>(frame) * 2; k < v.size() && k <= static_cast<std::size_t>(frame) * 2 + 1; ++k)
        if (v[k].page >= 0 && v[k].version == s->version && v[k].serial == s->serial) return true;
    return false;
}

Image GlRenderer::read_pixels(int target, int x, int y, int w, int h) {
    Impl& m = *impl_;
    Image out(std::max(w, 0), std::max(h, 0));
    if (target != kScreen && !m.surfaces.count(target)) return out;
    // A frame drawn into the window and shown is gone from it: only its kept copy is left.
    const bool window = target == kScreen && m.direct && !m.shown;
    const Target* tg = target == kScreen && m.direct ? (m.shown && m.kept_last ? &m.kept : nullptr) : m.target_of(target);
    if (out.px.empty() || (!window && (!tg || !tg->fbo))) return out;
    m.flush();
    if (window) m.settle_window();
    const Size ts = window ? m.out : Size{tg->tex.w, tg->tex.h};
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, ts.w), y1 = std::min(y + h, ts.h);
    if (x1 > x0 && y1 > y0) {
        std::vector<Rgba> buf(static_cast<std::size_t>(x1 - x0) * (y1 - y0));
        glBindFramebuffer(GL_FRAMEBUFFER, window ? 0 : tg->fbo);
        // The window's rows count from the bottom.
        glReadPixels(x0, window ? ts.h - y1 : y0, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, buf.data());
        for (int j = 0; j < y1 - y0; ++j)
            std::memcpy(&out.at(x0 - x, y0 - y + j), &buf[static_cast<std::size_t>(window ? y1 - y0 - 1 - j : j) * (x1 - x0)],
                        static_cast<std::size_t>(x1 - x0) * sizeof(Rgba));
        m.bind_target(m.target);
    }
    return out;
}

void GlRenderer::set_window_area(int x, int y, int w, int h) {
    Impl& m = *impl_;
    m.area_set = w > 0 && h > 0;
    m.area_x = x, m.area_y = y, m.area_w = w, m.area_h = h;
}

void GlRenderer::set_present(bool on) { impl_->present = on; }

void GlRenderer::set_keep_frames(bool on) {
    Impl& m = *impl_;
    m.keep = on;
    if (on) return;
    // A frame that goes on in the window from here (the one the console's prompt
    // interrupted) goes on from the last one kept.
    if (m.direct && m.shown && m.restore_kept()) {
        m.shown = false;
        m.bind_target(m.target);
    }
    m.drop_target(m.kept);
    m.kept_last = false;
}

GlStats GlRenderer::stats() const {
    const Impl& m = *impl_;
    GlStats s = m.counts;
    s.atlas_bytes = m.atlas_bytes;
    s.pages = static_cast<int>(std::count_if(m.pages.begin(), m.pages.end(), [](const Page& p) { return p.tex.id != 0; }));
    s.other_bytes = m.frame.tex.bytes() + m.kept.tex.bytes() + m.white.bytes();
    for (const auto& [id, f] : m.fonts) s.other_bytes += f.tex.bytes();
    for (const auto& [id, t] : m.surfaces) s.other_bytes += t.tex.bytes();
    return s;
}

}  // namespace eng
