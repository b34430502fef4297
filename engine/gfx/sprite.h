#pragma once
// The sprite store: every sprite has an index, a name, a size, an origin, frames and a
// collision shape. The store holds pixels on the CPU; a renderer makes textures from them.
//
// A sprite may be given a painter instead of pixels: its frames are painted the first time
// something reads them, so sprites a session never shows cost no memory and no start-up
// time. A renderer that has made a texture of such a frame hands the pixels back
// (release_frame); they are painted again if anything reads them later.
//
// A big frame painted on its first draw is a step the player sees. A scene about to start
// can have its frames painted ahead (paint_ahead) on a worker thread, for painters that may
// run there: a read then takes the finished pixels, or waits for the few that are not done.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/gfx/image.h"

namespace eng {

// The shape collisions use. Rules that depend on a sprite mask pick one on purpose.
enum class MaskShape { box, circle, ellipse, capsule, none };

struct SpriteInfo {
    std::string name;
    int width = 0, height = 0;
    double xorigin = 0, yorigin = 0;
    int frames = 1;
    MaskShape shape = MaskShape::box;
    // Collision bounds in sprite pixels, origin not yet subtracted (box, ellipse, circle and
    // capsule fit inside them). Left at all 0 means the whole sprite.
    double bbox_left = 0, bbox_top = 0, bbox_right = 0, bbox_bottom = 0;
};

// Paints frame n (0 .. frames - 1) of a sprite at its full size. Called again whenever
// the frame is needed after it was handed back, so it must give the same picture each time.
using SpritePainter = std::function<Image(int frame)>;

// One frame painted: which, how big, and what it cost the thread reading it (wall time, ms):
// the painting, or for a frame painted ahead the wait for it to be done.
struct PaintedFrame {
    int sprite = -1, frame = 0;
    int w = 0, h = 0;
    double ms = 0;
    bool ahead = false;   // painted on the worker thread
};
// Told of every frame a store paints, as it is painted: benches and tests watch for
// painting that happens in the middle of play.
using PaintWatcher = std::function<void(const PaintedFrame&)>;

struct Sprite {
    SpriteInfo info;
    // info.frames images of width × height. Read through SpriteStore::get, every frame is
    // there; through peek, frames of a painted sprite not read yet are empty images.
    std::vector<Image> frames;
    int version = 0;             // bumped when the pixels change, so renderers refresh textures
    std::uint64_t serial = 0;    // unique over every store and every add: a replaced sprite is
                                 // told apart from the one before even at the same version
    SpritePainter painter;       // empty for sprites given their pixels
    bool paints_anywhere = false;   // the painter may run on another thread (paint_ahead)
    // Each frame's ink box, learnt from its pixels at `version`; kept when they are handed back.
    // A ring's also has its band.
    struct Ink {
        InkBox box;
        int version = -1;
        InkBand band;
    };
    std::vector<Ink> ink;
    // A frame's size without painting it.
    int frame_w(int f) const;
    int frame_h(int f) const;
    // Frames there are to draw (0 when the sprite has none).
    int frame_count() const { return painter ? info.frames : static_cast<int>(frames.size()); }
};

class SpriteStore {
public:
    // Adds a sprite and returns its index; an existing name is replaced in place.
    int add(SpriteInfo info, std::vector<Image> frames);
    // The same with a painter: info.frames frames of info.width × info.height (at least
    // 1 × 1), painted when first read. With no frames it is added bare. `anywhere`: the
    // painter touches nothing but its own picture, so it may run off the game thread.
    int add_painted(SpriteInfo info, SpritePainter painter, bool anywhere = false);
    // Replaces the pixels of an existing sprite (same index); it keeps no painter.
    void set_frames(int index, std::vector<Image> frames);
    void remove(int index);  // the index stays taken, later lookups give nothing

    // The sprite with every frame painted.
    const Sprite* get(int index) const;
    Sprite* get_mut(int index);
    // The sprite as it stands, painting nothing: for its info and sizes.
    const Sprite* peek(int index) const;
    // One frame's pixels, painting only that frame; nullptr when there is no such frame.
    const Image* frame(int index, int f) const;
    // Hands back the painted pixels of a frame of a painted sprite (no-op for others).
    void release_frame(int index, int f);
    // The same for a frame read only to learn something of its picture, put off to the end of
    // the frame drawn now (release_read_frames): one drawn meanwhile hands its pixels to the
    // renderer instead of being painted twice.
    void release_frame_later(int index, int f);
    void release_read_frames();
    // Starts painting frame f on the worker thread, unless it is painted or being painted
    // already or its painter must stay on this thread. Its pixels are then held until read.
    void paint_ahead(int index, int f);
    // Lets go of every painted frame of a painted sprite the store holds (painted ahead and
    // not drawn, or read and kept) and of its painting ahead; read again, they are painted anew.
    void let_go(int index);
    // True while a frame asked for ahead is still waiting for the worker or being painted.
    bool painting_ahead() const;
    // True when frame f's pixels are there or asked for ahead (reading it paints nothing on
    // this thread unless the worker has not begun it).
    bool holds_pixels(int index, int f) const;
    // Frame f's ink box, known once its pixels were painted or given (nothing is painted to
    // learn it); the whole frame until then.
    InkBox ink_box(int index, int f) const;
    // Frame f's band when its ink is a ring about the middle of its ink box, known as the box
    // is; without rays otherwise, and until then.
    const InkBand& ink_band(int index, int f) const;
    int find(std::string_view name) const;  // -1 when unknown
    int size() const { return static_cast<int>(sprites_.size()); }
    // The one watcher of this store's painting; an empty one stops watching.
    void watch_paints(PaintWatcher w) { watcher_ = std::move(w); }

    struct Ahead;   // one frame being painted on the worker

private:
    int put(SpriteInfo info, std::vector<Image> frames, SpritePainter painter, bool anywhere);
    void paint(Sprite& s, int f) const;
    void note_ink(Sprite& s, int f) const;   // from the frame's pixels, which are there
    const Sprite::Ink* ink_of(int index, int f) const;   // up to date, or nullptr while unknown
    bool take_ahead(Sprite& s, int f) const;
    void drop_ahead(int index);

    mutable std::vector<Sprite> sprites_;   // painting on read fills frames of a const store
    std::vector<bool> live_;
    std::unordered_map<std::string, int> by_name_;
    PaintWatcher watcher_;
    // Frames painted ahead and not read yet, by sprite index and frame.
    mutable std::map<std::pair<int, int>, std::shared_ptr<Ahead>> ahead_;
    struct Read {
        int index, frame;
        std::uint64_t serial;
    };
    std::vector<Read> read_;   // frames to hand back at the frame's end
};

// The process's sprite store (art fills it at start; tests may reset it).
SpriteStore& sprites();

}  // namespace eng
