#pragma once
// The process's own figures, for the benches that watch memory: /proc/self/status, the
// heap in use and what the sprite, sound and glyph stores hold on the CPU.
#include <malloc.h>

#include <fstream>
#include <string>

#include "engine/audio/sound.h"
#include "engine/gfx/font.h"
#include "engine/gfx/sprite.h"

namespace bench {

// A line of /proc/self/status (VmRSS, RssAnon, RssFile), in MB; -1 when it is missing.
inline double status_mb(const std::string& which = "VmRSS:") {
    std::ifstream f("/proc/self/status");
    std::string key;
    while (f >> key) {
        if (key == which) {
            double kb = 0;
            f >> kb;
            return kb / 1024;
        }
        std::getline(f, key);
    }
    return -1;
}

inline double heap_mb() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / 1048576.0;
}

struct Stores {
    double sound_mb = 0, sprite_mb = 0, atlas_mb = 0;
    int painted = 0, sprites = 0, fonts = 0;
};

inline Stores stores_now() {
    Stores s;
    for (int i = 0; i < eng::sounds().size(); ++i)
        if (const eng::SoundData* d = eng::sounds().peek(i)) s.sound_mb += d->samples.size() * sizeof(float) / 1048576.0;
    s.sprites = eng::sprites().size();
    for (int i = 0; i < s.sprites; ++i)
        if (const eng::Sprite* sp = eng::sprites().peek(i)) {
            bool any = false;
            for (const eng::Image& im : sp->frames) {
                s.sprite_mb += im.px.size() * 4 / 1048576.0;
                any = any || !im.px.empty();
            }
            s.painted += any;
        }
    const eng::FontMemory fm = eng::font_memory();
    s.atlas_mb = static_cast<double>(fm.atlas_bytes) / 1048576.0;
    s.fonts = fm.atlases;
    return s;
}

}  // namespace bench
