#include <unistd.h>

#include <cstdio>
#include <string>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/gfx/draw.h"

namespace eng {

bool image_save_png(const Image& img, const std::string& path) {
    if (img.w < 1 || img.h < 1 || img.px.size() != static_cast<std::size_t>(img.w) * img.h) return false;
    // Rgba is four bytes R, G, B, A: the RGBA32 layout on any byte order.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba*>(img.px.data()), img.w, img.h, 32, img.w * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    // Written beside the target and renamed over it, so a reader never sees half a picture
    // (tests in parallel processes read the same shot).
    std::string tmp = path + ".tmp" + std::to_string(::getpid());
    bool ok = IMG_SavePNG(s, tmp.c_str()) == 0;
    SDL_FreeSurface(s);
    if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(tmp.c_str());
    return ok;
}

}  // namespace eng
