/*
 * Turns game events into engine voices and manages the music channels. snd_play picks a sound and
 * pitch by group and id, and effects end in SC_Sound, which applies pitch and gain. BGM_PLAY and
 * BGM_MSG keep each channel's voice, track and level in arrays on the sys_ALL instance; without
 * that instance effects still play, but channels cannot be controlled. While global.G_MP3 is 1,
 * one track has taken over and ordinary channel requests are held at zero gain.
 */
#include "core/sound.h"

#include <algorithm>
#include <array>

#include "art/art.h"
#include "core/global.h"
#include "core/str_catalogue.h"
#include "core/sys_all.h"
#include "engine/audio/audio.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "objects/system.h"

namespace game {

namespace {

// Who the now-playing banner credits for the soundtrack.
constexpr const char* kMusicCredit = "Stair Duel";

// Pitch jitter is a look, so it draws from the cosmetic stream and never shifts seeded draws.
double jitter(double span) { return span > 0 ? eng::cosmetic_rng().random(span) : 0; }

// The app controller's sound fields (see sound.h).
struct App {
    // Looked up when an App is built, so make one per call rather than keeping it, as the instance
    // may be gone later.
    sys_ALL* self = eng::first<sys_ALL>();

    explicit operator bool() const { return self != nullptr; }
    // An entry of one of its arrays; one never written reads as `fallback`.
    static double at(const eng::GArray& a, int i, double fallback) {
        return i >= 0 && static_cast<std::size_t>(i) < a.size() ? a.num(static_cast<std::size_t>(i)) : fallback;
    }
    // Pads with fill up to the index: writing entry 2 of an empty array pushes three fills, then
    // replaces the last. A negative i would be cast to a huge index, so callers check the range
    // first.
    static void set_at(eng::GArray& a, int i, double x, double fill) {
        while (a.size() <= static_cast<std::size_t>(i)) a.push(fill);
        a.set(static_cast<std::size_t>(i), x);
    }

    double sound_gain() const { return self ? self->sound_gain : 1; }
    double music_gain() const { return self ? self->music_gain : 0.5; }
    // -1 stands for no voice, both without a controller and for a channel not yet written.
    int voice(int ch) const { return self ? static_cast<int>(at(self->snd_bgm, ch, -1)) : -1; }
    int music(int ch) const { return self ? static_cast<int>(at(self->snd_bgm_i, ch, -1)) : -1; }
    double level(int ch) const { return self ? at(self->snd_bgm_l, ch, 0) : 0; }
    // Uses self unchecked, so the caller tests the App first. Voice and track are written together
    // because BGM_MSG compares the recorded track to decide whether to restart.
    void record(int ch, int voice, int music) const {
        set_at(self->snd_bgm, ch, voice, -1);
        set_at(self->snd_bgm_i, ch, music, -1);
    }
    bool live(int ch) const { return voice(ch) >= 0 && eng::audio_exists(voice(ch)); }
    bool playing(int ch) const { return voice(ch) >= 0 && eng::audio_is_playing(voice(ch)); }
};

int num_sound(int number) { return number < 0 ? -1 : sound_of_number(number); }

// A family entry: sound-list number (-1 silent) and pitch base + r span.
struct Pick {
    int sound;
    double base, span;
};

// Guns that borrow numbered sounds: shot and reload.
struct GunSounds {
    int gun;
    Pick shot, reload;
};
// The size must match the number of rows: a spare row would be zeroed and so match gun 0. Pitch
// runs upwards from the base, so gun 37 fires sound 74 at 0.5 to 0.7. Gun 53 has a silent shot on
// purpose of its -1, which also keeps it from the fallback sound.
constexpr std::array<GunSounds, 22> kGunSounds{{
    {19, {49, 2, 0.2}, {85, 2, 0.2}},     {20, {58, 1.1, 0.2}, {94, 1.1, 0.2}},
    {21, {47, 1.2, 0.2}, {83, 1.2, 0.2}}, {24, {61, 1, 0.2}, {97, 1, 0.2}},
    {37, {74, 0.5, 0.2}, {110, 1.5, 0.2}}, {40, {59, 2, 0.2}, {95, 2, 0.2}},
    {41, {68, 2, 0.2}, {104, 2, 0.2}},    {42, {63, 1, 0.2}, {99, 1, 0.2}},
    {43, {60, 2, 0.2}, {96, 2, 0.2}},     {44, {70, 0.8, 0.2}, {106, 1.8, 0.2}},
    {45, {47, 2, 0.2}, {83, 2, 0.2}},     {46, {44, 2, 0.2}, {80, 2, 0.2}},
    {47, {65, 2, 0.2}, {101, 2, 0.2}},    {48, {63, 3, 0.2}, {99, 3, 0.2}},
    {49, {43, 1, 0.2}, {94, 2, 0.2}},     {50, {224, 1, 0.1}, {94, 2, 0.2}},
    {51, {61, 0.8, 0.1}, {96, 3, 0.2}},   {52, {59, 3, 0.1}, {97, 3, 0.2}},
    {53, {-1, 0, 0}, {98, 2, 0.2}},       {54, {71, 2, 0.1}, {108, 1, 0.2}},
    {55, {65, 0.9, 0.1}, {101, 1.4, 0.2}}, {56, {47, 0.7, 0.1}, {81, 0.5, 0.1}},
}};

// Ids are compared as doubles, so a fractional id matches no row. The pointer is into the constant
// table and stays valid.
const GunSounds* borrowed(double gun) {
    for (const GunSounds& g : kGunSounds)
        if (g.gun == gun) return &g;
    return nullptr;
}

int play_pick(const Pick& p) {
    // Silence returns before the jitter, so it takes no draw from the cosmetic stream.
    if (p.sound < 0) return -1;
    return SC_Sound(num_sound(p.sound), p.base + jitter(p.span));
}

// Group 4: the landing step by map id.
Pick landing(int map) {
    switch (map) {
        case 1: return {40, 0.7, 0.1};
        case 2: return {120, 0.9, 0.1};
        case 3: return {121, 1.1, 0.1};
        case 4: return {119, 0.8, 0.1};
        case 5: return {40, 2, 0.3};
        case 6: case 7: case 8: case 9: return {122, 1, 0.1};
        default: return {40, 1.2, 0.2};
    }
}

// Group 6: interface sounds 1-10 (id 1 goes through the rate limit first).
constexpr std::array<Pick, 11> kInterface{{
    {-1, 0, 0}, {13, 1, 0.5}, {14, 1.1, 0.1}, {17, 1.1, 0}, {15, 1.1, 0}, {18, 1.1, 0},
    {-1, 0, 0}, {13, 0.5, 0.1}, {16, 1.3, 0}, {25, 1.1, 0}, {26, 1.1, 0},
}};

// Group 7: skill and effect sounds 1-15; any other id plays 13 at pitch 2.
constexpr std::array<Pick, 16> kSkill{{
    {13, 2, 0},      {19, 0.5, 0},    {20, 0.7, 0},    {21, 1.1, 0.1}, {24, 1.1, 0.1}, {23, 1, 0.1},
    {7, 1.7, 0.1},   {27, 1.5, 0.1},  {29, 1.1, 0.1},  {30, 1.1, 0.1}, {32, 1.1, 0.2}, {33, 1.1, 0.2},
    {34, 1.1, 0.2},  {35, 1.3, 0},    {36, 0.5, 0.2},  {37, 1.1, 0.2},
}};

// A burst limiter on counter k of snd_time: plays while below the limit; reaching the limit
// adds a random 0-10 so the burst thins out unevenly.
bool rate_ok(const App& app, int k, double limit) {
    // With no controller there is no counter to keep, so the sound is let through.
    if (!app) return true;
    double c = App::at(app.self->snd_time, k, 0);
    if (c >= limit) return false;
    c += 1;
    // With limit 5, five calls from 0 play, and the fifth leaves the counter at 5 plus the random
    // extra. It only rises here, so sounds resume once it has been brought back below the limit.
    if (c == limit) c += eng::cosmetic_rng().irand(10);
    App::set_at(app.self->snd_time, k, c, 0);
    return true;
}

void coin(const App& app) {
    double pitch = app ? app.self->coinPitch : 0.8;
    double window = app ? app.self->alarms[2] : -1;
    // alarms[2] is set to 30 when the pitch rises. At 29 or more the coin is silent; from 28 up to
    // 29 it plays without raising the pitch; below 28 it plays, raises the pitch and sets the
    // alarm again.
    if (window >= 29) return;
    // Only the played pitch is capped; coinPitch itself goes on growing. From 0.8, ten rises of
    // 0.04 reach the 1.2 cap.
    SC_Sound(num_sound(38), std::min(pitch, 1.2));
    if (window < 28 && app) {
        app.self->coinPitch = pitch + 0.04;
        app.self->alarms[2] = 30;
    }
}

void set_gain_now(int voice, double g) { eng::audio_sound_gain(voice, g, 0); }

}  // namespace

int SC_Sound(int sound, double pitch) {
    if (sound < 0) return -1;
    int voice = eng::audio_play_sound(sound, 1, false);
    // Pitch is set on the new voice, so overlapping plays can differ, while the gain below is set
    // by sound id.
    if (voice >= 0) eng::audio_sound_pitch(voice, pitch);
    eng::audio_sound_gain(sound, App{}.sound_gain(), 0);
    return voice;
}

int SC_Sound_n(int number, double pitch) { return SC_Sound(num_sound(number), pitch); }

int sound_qq(double gun_id) {
    // The table is asked first, so a borrowed sound wins over one named after the gun.
    if (const GunSounds* g = borrowed(gun_id)) return play_pick(g->shot);
    // Id 12 looks for snd_qq_12. A fractional id skips the lookup, and it or a name not found
    // falls back to sound 41.
    int named = gun_id == static_cast<int>(gun_id) ? sound_of("snd_qq_" + std::to_string(static_cast<int>(gun_id))) : -1;
    return SC_Sound(named >= 0 ? named : num_sound(41), 1.6 + jitter(0.2));
}

int sound_qqre(double gun_id) {
    if (const GunSounds* g = borrowed(gun_id)) return play_pick(g->reload);
    int named = gun_id == static_cast<int>(gun_id) ? sound_of("snd_qqre_" + std::to_string(static_cast<int>(gun_id))) : -1;
    if (named >= 0) return SC_Sound(named, 1.4 + jitter(0.2));
    // The fallback reload has a fixed pitch, unlike the jittered named one.
    return SC_Sound(num_sound(77), 1.4);
}

void snd_play(double id, SndGroup group) {
    const App app;
    // Truncated for the table lookups; the ui and skill cases compare it with id again to turn
    // away fractional ids.
    const int n = static_cast<int>(id);
    switch (group) {
        case SndGroup::gun_shot: sound_qq(id); return;
        case SndGroup::gun_reload: sound_qqre(id); return;
        case SndGroup::impact:
            if (!rate_ok(app, 0, 30)) return;
            // Id 1 has its own sound; any other picks one of three at random, from the cosmetic
            // stream like the jitter.
            play_pick({n == 1 ? 0 : eng::cosmetic_rng().choose({3, 1, 2}), 1.2, 0.4});
            return;
        case SndGroup::kill: play_pick({n == 0 ? 114 : 113, 1.2, 0}); return;
        case SndGroup::step: play_pick(landing(n)); return;
        case SndGroup::coin: coin(app); return;
        case SndGroup::ui:
            if (n < 1 || n >= static_cast<int>(kInterface.size()) || id != n) return;
            // Only id 1 is limited, on counter 1, so impacts on counter 0 cannot use up its
            // allowance.
            if (n == 1 && !rate_ok(app, 1, 5)) return;
            play_pick(kInterface[static_cast<std::size_t>(n)]);
            return;
        case SndGroup::skill:
            play_pick(n >= 1 && n < static_cast<int>(kSkill.size()) && id == n ? kSkill[static_cast<std::size_t>(n)] : kSkill[0]);
            return;
        default: return;
    }
}

int BGM_PLAY(int music, int channel) {
    const App app;
    int voice = music >= 0 ? eng::audio_play_sound(music, 100, true) : -1;
    // Recorded even when the voice is -1, so the channel then reads as not live. A voice already
    // on the channel is not stopped here; BGM_MSG stops it before calling. Outside the channel
    // range the music still plays, but only the returned voice can reach it.
    if (app && channel >= 0 && channel < kMusicChannels) app.record(channel, voice, music);
    return voice;
}

void BGM_MSG(int channel, double music_arg, int op, double time, double level_arg) {
    const App app;
    if (!app || channel < 0 || channel >= kMusicChannels) return;
    // A negative music or level means it was not given.
    const bool has_music = music_arg >= 0, has_level = level_arg >= 0;
    int music = has_music ? static_cast<int>(music_arg) : -1;
    double level = level_arg;
    if (time < 0) time = 0;
    const bool mp3 = global.G_MP3 == 1;

    switch (op) {
        case 0:
            if (app.live(channel)) eng::audio_stop_sound(app.voice(channel));
            return;
        case 1: {
            if (app.live(channel)) {
                // On a live channel, omitted arguments come from the record: op 1 with no music,
                // level 0.5 and time 500 keeps the track and fades it to half the music gain. A
                // track already playing is not restarted.
                if (!has_music) music = app.music(channel);
                if (!has_level) level = app.level(channel);
                if (!app.playing(channel)) {
                    BGM_PLAY(music, channel);
                } else if (app.music(channel) != music) {
                    eng::audio_stop_sound(app.voice(channel));
                    BGM_PLAY(music, channel);
                }
            } else {
                if (!has_music) return;
                int v = BGM_PLAY(music, channel);
                // A given level starts at its final gain, so the fade below changes nothing;
                // without one the voice starts at 0 and fades up to level 1.
                set_gain_now(v, mp3 ? 0 : (has_level ? level * app.music_gain() : 0));
                if (!has_level) level = 1;
            }
            // Stored even while G_MP3 mutes the channel, since the end of the takeover fades back
            // to this level.
            App::set_at(app.self->snd_bgm_l, channel, level, 0);
            if (mp3) set_gain_now(app.voice(channel), 0);
            else eng::audio_sound_gain(app.voice(channel), level * app.music_gain(), time);
            return;
        }
        case 2:
            // Here time is a position in the track, and the seek goes to the sound id rather than
            // to the channel's voice.
            if (has_music && eng::audio_exists(music)) eng::audio_sound_set_track_position(music, time);
            return;
        case 3: {
            if (!has_music) {
                if (app.live(channel)) eng::audio_sound_gain(app.voice(channel), app.music_gain(), 200);
                return;
            }
            // Level 0 ends the takeover; the music id only has to be given and is not played.
            // Channels 0 to 2 fade back to their stored levels: 0.6 at music gain 0.5 returns to
            // 0.3.
            if (has_level && level == 0) {
                global.G_MP3 = 0;
                for (int c = 0; c < 3; ++c)
                    if (app.playing(c)) eng::audio_sound_gain(app.voice(c), app.level(c) * app.music_gain(), 200);
                if (app.live(channel)) eng::audio_stop_sound(app.voice(channel));
                return;
            }
            global.G_MP3 = 1;
            // Muted rather than stopped, so these voices can be faded back in later.
            for (int c = 0; c < 3; ++c)
                if (app.live(c)) set_gain_now(app.voice(c), 0);
            // Bypasses BGM_PLAY because this track must not loop.
            auto start_once = [&] {
                app.record(channel, eng::audio_play_sound(music, 100, false), music);
            };
            if (!app.playing(channel)) {
                start_once();
            } else if (app.music(channel) != music) {
                eng::audio_stop_sound(app.voice(channel));
                start_once();
            }
            // Must follow the muting loop, which also silences this channel when it is one of 0 to
            // 2.
            set_gain_now(app.voice(channel), app.music_gain());
            return;
        }
        default: return;
    }
}

int music_voice(int channel) {
    const App app;
    return app && channel >= 0 && channel < kMusicChannels && app.live(channel) ? app.voice(channel) : -1;
}

double music_position(int channel) {
    const int v = music_voice(channel);
    // No live voice reads as 0, the same as a track at its start.
    return v < 0 ? 0 : eng::audio_sound_get_track_position(v);
}

void music_resume(int channel) {
    const int v = music_voice(channel);
    if (v >= 0) eng::audio_resume_sound(v);
}

int bgm_get(double track) {
    if (track != static_cast<int>(track)) return -1;
    const int t = static_cast<int>(track);
    // These exceptions come before the name rules: 18 and 19 would otherwise give -1, and 31 would
    // look for BGM_b11.
    switch (t) {
        case 18: return num_sound(256);
        case 19: return num_sound(255);
        case 31: return num_sound(268);
        case 32: return num_sound(258);
        case 33: return num_sound(260);
        case 41: return num_sound(239);
        case 42: return num_sound(242);
        default: break;
    }
    if (t >= 0 && t <= 10) return sound_of("BGM_s" + std::to_string(t));
    // Tracks 11 to 17 and negative ones have no music; from 20 the name counts from 0, so 25 is
    // BGM_b5.
    if (t - 20 < 0) return -1;
    return sound_of("BGM_b" + std::to_string(t - 20));
}

void show_bgm(double track) {
    system* run = eng::first<system>();
    if (!run) return;
    std::string name = s_get_str(23, track);
    run->atime6 = 0;
    // A track without a title in string list 23 shows the fixed one instead.
    run->music_name = name.empty() ? std::string("使命") : name;
    run->music_by = music_by_line(s_get_str(24, track));
}

std::string music_by_line(const std::string& title) {
    // An empty title drops the gap before "by", so the line does not start with spaces.
    return (title.empty() ? std::string("by  ") : title + "  by  ") + kMusicCredit;
}

}  // namespace game
