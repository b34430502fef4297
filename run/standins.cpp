/*
 * Answers questions about the network client, the text font and the music channels by looking the
 * owner up on each call. When the owner or its field is absent, reads give a fallback and writes
 * are dropped, so a caller needs no check of its own.
 */
#include "run/standins.h"

#include <cmath>

#include "art/art.h"
#include "core/app_services.h"
#include "core/data_dir.h"
#include "core/global.h"
#include "core/sys_all.h"
#include "engine/audio/audio.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "player/player.h"
#include "run/system.h"

namespace game::run_standin {

bool exists_named(std::string_view name) { return game::first_named(name) != nullptr; }

eng::Instance* net_instance() { return game::first_named("net"); }

double net_num(std::string_view name, double fallback) {
    eng::Instance* n = net_instance();
    if (!n || !n->has_field(name)) return fallback;
    return n->get_field(name).num();
}

void net_set(std::string_view name, const eng::Value& v) {
    if (eng::Instance* n = net_instance()) n->set_field(name, v);
}

int text_font() {
    sys_ALL* app = eng::first<sys_ALL>();
    const double f = app ? app->t_font : -1;
    if (f >= 0 && eng::font_exists(static_cast<int>(f))) return static_cast<int>(f);
    // The static adds the font file once, on the first call that gets this far; later calls reuse
    // its id.
    static const int fallback = eng::font_add(data_dir() + "/ch.ttf", 15, true, 32, 127);
    return fallback;
}

double music_voice(int channel) {
    sys_ALL* app = eng::first<sys_ALL>();
    if (!app || channel < 0 || channel > 3) return -1;
    // A kept voice id can outlive its sound, so it is checked with the audio engine. Position and
    // resume then test just the sign.
    const double voice = app->snd_bgm.num(static_cast<std::size_t>(channel));
    return voice >= 0 && eng::audio_exists(static_cast<int>(voice)) ? voice : -1;
}

double music_position(int channel) {
    const double v = music_voice(channel);
    return v < 0 ? 0 : eng::audio_sound_get_track_position(static_cast<int>(v));
}

void music_resume(int channel) {
    const double v = music_voice(channel);
    if (v >= 0) eng::audio_resume_sound(static_cast<int>(v));
}

}  // namespace game::run_standin
