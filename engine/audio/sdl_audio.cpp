#include "engine/audio/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "engine/audio/headless_audio.h"
#include "engine/audio/pcm.h"
#include "engine/audio/sound.h"
#include "engine/util/lru_budget.h"

namespace eng {

namespace {

// One rendered copy of a sound at one pitch, and the chunk that plays it whole.
struct Copy {
    std::vector<std::int16_t> pcm;
    Mix_Chunk* chunk = nullptr;
    double heard = 0;   // the mixer's clock when a voice last played it
    ~Copy() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

// Copies stay while a voice plays them even after the cache forgets them.
using CopyPtr = std::shared_ptr<Copy>;

// Sounds played at a random pitch leave a copy per pitch step; past this many bytes the
// least recently played copies go.
constexpr std::size_t kCopyBudget = std::size_t{16} << 20;
// A copy no voice played for this long goes even under the budget: the pitches of a long
// session and the music of floors left behind do not wait for the ceiling.
constexpr double kIdleSeconds = 30;

std::uint64_t copy_key(int sound, int pitch) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(sound)) << 32) | static_cast<std::uint32_t>(pitch);
}

struct Output {
    int channel = -1;
    CopyPtr copy;
    Mix_Chunk* tail = nullptr;   // the rest of the copy after a seek; borrows copy's pcm
    bool loop_after_tail = false;
    int pitch_key = 0;
};

}  // namespace

struct SdlAudio::Impl {
    int rate = 44100;
    int channels = 2;
    bool owns_subsystem = false;
    int store_version = -1;
    std::unordered_map<std::uint64_t, CopyPtr> cache;
    LruBudget budget{kCopyBudget};
    std::unordered_map<int, Output> out;      // by voice id
    std::vector<bool> busy;                   // by mixer channel
    double clock = 0, next_sweep = 0;         // seconds of update()

    void drop_idle() {
        for (auto it = cache.begin(); it != cache.end();) {
            if (clock - it->second->heard > kIdleSeconds) {
                budget.forget(it->first);
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    }

    void free_tail(Output& o) {
        if (o.tail) {
            Mix_FreeChunk(o.tail);   // a QuickLoad chunk: frees the header only
            o.tail = nullptr;
        }
    }

    CopyPtr copy_for(int sound, int key) {
        if (sounds().version() != store_version) {
            cache.clear();           // sounds were replaced; playing voices keep theirs
            budget.clear();
            store_version = sounds().version();
        }
        const std::uint64_t k = copy_key(sound, key);
        budget.next_round();
        if (auto it = cache.find(k); it != cache.end()) {
            budget.used(k, it->second->pcm.size() * sizeof(std::int16_t));
            it->second->heard = clock;
            // A loop's samples read again meanwhile (made ahead for this play) are not kept either.
            if (const SoundData* d = sounds().peek(sound); d && d->music) sounds().release(sound);
            return it->second;
        }
        const SoundData* d = sounds().get(sound);
        if (!d) return nullptr;
        auto c = std::make_shared<Copy>();
        c->heard = clock;
        c->pcm = render_pcm(d->samples, d->rate, key * kPitchStep, rate, channels);
        if (c->pcm.empty()) return nullptr;
        c->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c->pcm.data()),
                                     static_cast<Uint32>(c->pcm.size() * sizeof(std::int16_t)));
        if (!c->chunk) return nullptr;
        // A music loop plays at one pitch: its copy is all it needs from now on.
        if (d->music) sounds().release(sound);
        // Copies still playing survive the cache in their voices.
        cache[k] = c;
        budget.used(k, c->pcm.size() * sizeof(std::int16_t));
        budget.trim([this](std::uint64_t old) { cache.erase(old); });
        return c;
    }

    int free_channel() const {
        for (std::size_t i = 0; i < busy.size(); ++i)
            if (!busy[i]) return static_cast<int>(i);
        return -1;
    }
};

std::unique_ptr<SdlAudio> SdlAudio::open(int voices) {
    bool owns = false;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            std::fprintf(stderr, "audio: no audio subsystem (%s); playing silently\n", SDL_GetError());
            return nullptr;
        }
        owns = true;
    }
    // Every sound is mono and nothing is panned, so both speakers would get the same mix:
    // mixing one channel (the device spreads it) halves every rendered copy.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) != 0) {
        std::fprintf(stderr, "audio: no audio device (%s); playing silently\n", Mix_GetError());
        if (owns) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&rate, &format, &channels) || format != AUDIO_S16SYS || rate <= 0 ||
        channels <= 0) {
        Mix_CloseAudio();
        if (owns) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    voices = std::max(1, voices);
    Mix_AllocateChannels(voices);
    return std::unique_ptr<SdlAudio>(new SdlAudio(voices, rate, channels, owns));
}

SdlAudio::SdlAudio(int voices, int rate, int channels, bool owns)
    : VoiceAudio(voices), impl_(std::make_unique<Impl>()) {
    impl_->rate = rate;
    impl_->channels = channels;
    impl_->owns_subsystem = owns;
    impl_->busy.assign(static_cast<std::size_t>(voices), false);
}

SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    for (auto& [id, o] : impl_->out) impl_->free_tail(o);
    impl_->out.clear();
    impl_->cache.clear();
    impl_->budget.clear();
    Mix_CloseAudio();
    if (impl_->owns_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudio::device_rate() const { return impl_->rate; }
int SdlAudio::cached_copies() const { return static_cast<int>(impl_->cache.size()); }
std::size_t SdlAudio::cached_bytes() const { return impl_->budget.bytes(); }

void SdlAudio::on_start(Voice& v) {
    int key = pitch_key(effective_pitch(v));
    CopyPtr copy = impl_->copy_for(v.sound, key);
    int ch = impl_->free_channel();
    if (!copy || ch < 0) return;   // nothing to hear; the model still times the voice
    Output o;
    o.channel = ch;
    o.copy = copy;
    o.pitch_key = key;
    Mix_Volume(ch, std::clamp(static_cast<int>(std::lround(effective_gain(v) * MIX_MAX_VOLUME)), 0,
                              MIX_MAX_VOLUME));
    const std::size_t frames = copy->pcm.size() / static_cast<std::size_t>(impl_->channels);
    const auto at = static_cast<std::size_t>(
        std::floor(v.position / (key * kPitchStep) * impl_->rate));
    int played;
    if (at == 0) {
        played = Mix_PlayChannel(ch, copy->chunk, v.loop ? -1 : 0);
    } else if (at < frames) {
        const std::size_t skip = at * static_cast<std::size_t>(impl_->channels);
        o.tail = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(copy->pcm.data() + skip),
                                   static_cast<Uint32>((copy->pcm.size() - skip) * sizeof(std::int16_t)));
        o.loop_after_tail = v.loop;
        played = o.tail ? Mix_PlayChannel(ch, o.tail, 0) : -1;
    } else {
        played = -1;
    }
    if (played < 0) {
        impl_->free_tail(o);
        return;
    }
    if (v.paused) Mix_Pause(ch);
    impl_->busy[static_cast<std::size_t>(ch)] = true;
    impl_->out[v.id] = std::move(o);
}

void SdlAudio::on_stop(Voice& v) {
    auto it = impl_->out.find(v.id);
    if (it == impl_->out.end()) return;
    Mix_HaltChannel(it->second.channel);
    impl_->busy[static_cast<std::size_t>(it->second.channel)] = false;
    impl_->free_tail(it->second);
    impl_->out.erase(it);
}

void SdlAudio::on_restart(Voice& v) {
    on_stop(v);
    on_start(v);
}

void SdlAudio::on_pitch(Voice& v) {
    // Pitches that round alike share a copy, so a tiny change needs no restart.
    auto it = impl_->out.find(v.id);
    if (it != impl_->out.end() && it->second.pitch_key == pitch_key(effective_pitch(v))) return;
    on_restart(v);
}

void SdlAudio::on_volume(Voice& v) {
    auto it = impl_->out.find(v.id);
    if (it == impl_->out.end()) return;
    Mix_Volume(it->second.channel,
               std::clamp(static_cast<int>(std::lround(effective_gain(v) * MIX_MAX_VOLUME)), 0,
                          MIX_MAX_VOLUME));
}

void SdlAudio::on_pause(Voice& v) {
    auto it = impl_->out.find(v.id);
    if (it == impl_->out.end()) return;
    if (v.paused)
        Mix_Pause(it->second.channel);
    else
        Mix_Resume(it->second.channel);
}

void SdlAudio::update(double dt) {
    // A channel that ran dry first: a seeked loop goes on from the top, anything else ends.
    std::vector<int> ended;
    for (auto& [id, o] : impl_->out) {
        if (Mix_Playing(o.channel)) continue;
        if (o.loop_after_tail) {
            impl_->free_tail(o);
            o.loop_after_tail = false;
            if (Mix_PlayChannel(o.channel, o.copy->chunk, -1) >= 0) continue;
        }
        ended.push_back(id);
    }
    impl_->clock += dt;
    for (auto& [id, o] : impl_->out) o.copy->heard = impl_->clock;
    if (impl_->clock >= impl_->next_sweep) {
        impl_->drop_idle();
        impl_->next_sweep = impl_->clock + 1;
    }
    for (int id : ended) {
        const Voice* v = voice(id);
        if (v && v->loop) {
            // A looping voice whose channel failed: let the model keep time, silently.
            Voice copy = *v;
            on_stop(copy);
        } else {
            finish(id);
        }
    }
    VoiceAudio::update(dt);
}

std::unique_ptr<Audio> open_audio_or_silent(int voices) {
    if (auto a = SdlAudio::open(voices)) return a;
    return std::make_unique<HeadlessAudio>(voices);
}

}  // namespace eng
