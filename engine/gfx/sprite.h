#pragma once
// The sprite store: every sprite has an index, a name, a size, an origin, frames and a
// collision shape. The store holds pixels on the CPU; a renderer makes textures from them.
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

struct Sprite {
    SpriteInfo info;
    std::vector<Image> frames;   // info.frames images of width × height
    int version = 0;             // bumped when the pixels change, so renderers refresh textures
};

class SpriteStore {
public:
    // Adds a sprite and returns its index; an existing name is replaced in place.
    int add(SpriteInfo info, std::vector<Image> frames);
    // Replaces the pixels of an existing sprite (same index).
    void set_frames(int index, std::vector<Image> frames);
    void remove(int index);  // the index stays taken, later lookups give nothing

    const Sprite* get(int index) const;
    Sprite* get_mut(int index);
    int find(std::string_view name) const;  // -1 when unknown
    int size() const { return static_cast<int>(sprites_.size()); }

private:
    std::vector<Sprite> sprites_;
    std::vector<bool> live_;
    std::unordered_map<std::string, int> by_name_;
};

// The process's sprite store (art fills it at start; tests may reset it).
SpriteStore& sprites();

}  // namespace eng
