#include "engine/gfx/sprite.h"

namespace eng {

int SpriteStore::add(SpriteInfo info, std::vector<Image> frames) {
    if (info.bbox_left == 0 && info.bbox_top == 0 && info.bbox_right == 0 && info.bbox_bottom == 0) {
        info.bbox_right = info.width;
        info.bbox_bottom = info.height;
    }
    info.frames = frames.empty() ? info.frames : static_cast<int>(frames.size());
    if (auto it = by_name_.find(info.name); it != by_name_.end()) {
        Sprite& s = sprites_[it->second];
        s.info = std::move(info);
        s.frames = std::move(frames);
        ++s.version;
        live_[it->second] = true;
        return it->second;
    }
    int index = static_cast<int>(sprites_.size());
    by_name_[info.name] = index;
    sprites_.push_back(Sprite{std::move(info), std::move(frames), 0});
    live_.push_back(true);
    return index;
}

void SpriteStore::set_frames(int index, std::vector<Image> frames) {
    if (Sprite* s = get_mut(index)) {
        s->frames = std::move(frames);
        s->info.frames = static_cast<int>(s->frames.size());
        ++s->version;
    }
}

void SpriteStore::remove(int index) {
    if (!get(index)) return;
    by_name_.erase(sprites_[index].info.name);
    sprites_[index].frames.clear();
    live_[index] = false;
}

const Sprite* SpriteStore::get(int index) const {
    if (index < 0 || index >= size() || !live_[index]) return nullptr;
    return &sprites_[index];
}

Sprite* SpriteStore::get_mut(int index) {
    return const_cast<Sprite*>(static_cast<const SpriteStore*>(this)->get(index));
}

int SpriteStore::find(std::string_view name) const {
    auto it = by_name_.find(std::string(name));
    return it == by_name_.end() ? -1 : it->second;
}

SpriteStore& sprites() {
    static SpriteStore store;
    return store;
}

}  // namespace eng
