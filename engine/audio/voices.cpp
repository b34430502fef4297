/*
 * Runs the life of each voice without making any sound: play() admits one, update() moves its
 * fades and position, and retire() removes it, with a hook called at each change for a backend to
 * act on. The same int argument names either a voice or a sound, because voice ids start at
 * kFirstVoiceId and sound indices stay below it. What is heard is the voice's own gain and pitch
 * times those in the sound's entry of levels_. Hooks run after the model has changed.
 */
#include "engine/audio/voices.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/sound.h"

namespace eng {

// Setting a new target during a fade starts from the value reached so far. A time of zero, below
// zero or NaN jumps straight to the target.
void Ramp::set(double target, double time_ms) {
    target_ = target;
    if (!(time_ms > 0)) {
        value_ = target;
        left_ms_ = 0;
    } else {
        left_ms_ = time_ms;
    }
}

void Ramp::advance(double dt_ms) {
    if (left_ms_ <= 0 || !(dt_ms > 0)) return;
    if (dt_ms >= left_ms_) {
        value_ = target_;
        left_ms_ = 0;
        return;
    }
    // Covers the share of the remaining way that dt_ms is of the remaining time, which gives a
    // straight line. From 1 to 0 over 100 ms in steps of 25: 1 - 1 × 25/100 = 0.75, then 0.75 -
    // 0.75 × 25/75 = 0.5.
    value_ += (target_ - value_) * dt_ms / left_ms_;
    left_ms_ -= dt_ms;
}

namespace {

double clamp_pitch(double p) { return std::clamp(p, kMinPitch, kMaxPitch); }

}  // namespace

VoiceAudio::VoiceAudio(int max_voices) : max_voices_(std::max(1, max_voices)) {}

VoiceAudio::SoundLevel* VoiceAudio::level(int sound, bool create) {
    if (sound < 0 || sound >= kFirstVoiceId) return nullptr;
    if (static_cast<std::size_t>(sound) >= levels_.size()) {
        if (!create) return nullptr;
        if (!sounds().peek(sound)) return nullptr;   // no table growth for made-up indices
        levels_.resize(static_cast<std::size_t>(sound) + 1);
    }
    return &levels_[static_cast<std::size_t>(sound)];
}

const VoiceAudio::SoundLevel* VoiceAudio::level(int sound) const {
    if (sound < 0 || static_cast<std::size_t>(sound) >= levels_.size()) return nullptr;
    return &levels_[static_cast<std::size_t>(sound)];
}

Voice* VoiceAudio::find(int id) {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const Voice* VoiceAudio::voice(int id) const {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

double VoiceAudio::effective_gain(const Voice& v) const {
    const SoundLevel* l = level(v.sound);
    return std::max(0.0, v.gain.value() * (l ? l->gain.value() : 1.0));
}

double VoiceAudio::effective_pitch(const Voice& v) const {
    const SoundLevel* l = level(v.sound);
    // Both factors are clamped when set, but their product can still leave the range, so it is
    // clamped again.
    return clamp_pitch(v.pitch * (l ? l->pitch : 1.0));
}

int VoiceAudio::play(int sound, double priority, bool loop) {
    // Its length only: a backend's copy may be all that is left of its samples.
    const SoundData* data = sounds().peek(sound);
    if (!data) return -1;
    // Samples made ahead for this play are taken now, even by a backend that plays its own
    // copy and reads none: left in the making they would be held for nothing.
    if (sounds().making_ahead(sound)) sounds().get(sound);
    const std::size_t samples = sounds().length(sound);
    if (!std::isfinite(priority)) priority = 0;
    if (voice_count() >= max_voices_) {
        // Drop the quietest claim: the lowest priority, the oldest among equals. A new
        // sound never pushes out one that matters more than itself.
        auto victim = std::min_element(voices_.begin(), voices_.end(), [](auto& a, auto& b) {
            return a.priority != b.priority ? a.priority < b.priority : a.serial < b.serial;
        });
        // With every voice taken by priorities 3, 5 and 5, a new sound of 2 is refused, while one
        // of 3 takes the place of the first.
        if (victim->priority > priority) return -1;
        retire(static_cast<std::size_t>(victim - voices_.begin()));
    }
    level(sound, true);
    Voice v;
    v.id = next_id_++;
    v.sound = sound;
    v.priority = priority;
    v.loop = loop;
    v.length = data->rate > 0 ? static_cast<double>(samples) / data->rate : 0;
    v.serial = next_serial_++;
    voices_.push_back(v);
    on_start(voices_.back());
    return v.id;
}

void VoiceAudio::set_pitch(int id, double p) {
    if (!std::isfinite(p)) return;
    p = clamp_pitch(p);
    if (is_voice_id(id)) {
        if (Voice* v = find(id)) {
            v->pitch = p;
            on_pitch(*v);
        }
        return;
    }
    if (SoundLevel* l = level(id, true)) {
        l->pitch = p;
        for (auto& v : voices_)
            if (v.sound == id) on_pitch(v);
    }
}

double VoiceAudio::pitch(int id) const {
    if (is_voice_id(id)) {
        const Voice* v = voice(id);
        return v ? v->pitch : 1;
    }
    const SoundLevel* l = level(id);
    return l ? l->pitch : 1;
}

void VoiceAudio::set_gain(int id, double g, double time_ms) {
    if (!std::isfinite(g)) return;
    g = std::max(0.0, g);
    if (!std::isfinite(time_ms)) time_ms = 0;
    if (is_voice_id(id)) {
        if (Voice* v = find(id)) {
            v->gain.set(g, time_ms);
            on_volume(*v);
        }
        return;
    }
    if (SoundLevel* l = level(id, true)) {
        l->gain.set(g, time_ms);
        for (auto& v : voices_)
            if (v.sound == id) on_volume(v);
    }
}

double VoiceAudio::gain(int id) const {
    if (is_voice_id(id)) {
        const Voice* v = voice(id);
        return v ? v->gain.value() : 0;
    }
    const SoundLevel* l = level(id);
    if (l) return l->gain.value();
    // A known sound whose level was never set plays at full gain; an unknown index reads as 0.
    return sounds().peek(id) ? 1 : 0;
}

double VoiceAudio::track_position(int id) const {
    const Voice* v = voice(id);
    return v ? v->position : 0;
}

void VoiceAudio::set_track_position(int id, double seconds) {
    Voice* v = find(id);
    if (!v || !std::isfinite(seconds)) return;
    seconds = std::max(0.0, seconds);
    // In a sound of 2 s, a seek to 5 s lands at 1 s when looping. Otherwise it lands at the end,
    // and the next update() that finds the voice unpaused finishes it.
    if (v->length > 0 && seconds >= v->length)
        seconds = v->loop ? std::fmod(seconds, v->length) : v->length;
    v->position = seconds;
    on_restart(*v);
}

double VoiceAudio::sound_length(int sound) const {
    const SoundData* d = sounds().peek(sound);
    return d && d->rate > 0 ? static_cast<double>(sounds().length(sound)) / d->rate : 0;
}

void VoiceAudio::retire(std::size_t index) {
    // A copy, because on_stop() still needs the voice after the erase has taken it out of the
    // list.
    Voice v = voices_[index];
    voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(index));
    on_stop(v);
}

void VoiceAudio::finish(int id) {
    for (std::size_t i = 0; i < voices_.size(); ++i)
        if (voices_[i].id == id) return retire(i);
}

void VoiceAudio::stop(int id) {
    // Walks backwards so that a removal does not shift the voices still to be looked at. The bound
    // is tested again because on_stop() runs inside retire() and the list may have become shorter.
    for (std::size_t i = voices_.size(); i-- > 0;) {
        if (i >= voices_.size()) continue;
        const Voice& v = voices_[i];
        if (is_voice_id(id) ? v.id == id : v.sound == id) retire(i);
    }
}

void VoiceAudio::stop_all() {
    while (!voices_.empty()) retire(voices_.size() - 1);
}

void VoiceAudio::pause_all() {
    for (auto& v : voices_)
        if (!v.paused) {
            v.paused = true;
            on_pause(v);
        }
}

void VoiceAudio::resume_all() {
    for (auto& v : voices_)
        if (v.paused) {
            v.paused = false;
            on_pause(v);
        }
}

void VoiceAudio::resume(int id) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& x) { return x.id == id; });
    if (!is_voice_id(id) || it == voices_.end() || !it->paused) return;
    Voice* v = &*it;
    v->paused = false;
    on_pause(*v);
}

bool VoiceAudio::is_playing(int id) const {
    if (is_voice_id(id)) return voice(id) != nullptr;
    return std::any_of(voices_.begin(), voices_.end(), [&](auto& v) { return v.sound == id; });
}

bool VoiceAudio::is_paused(int id) const {
    const Voice* v = voice(id);
    return v && v->paused;
}

bool VoiceAudio::exists(int id) const { return voice(id) != nullptr; }

void VoiceAudio::update(double dt) {
    if (!(dt > 0) || !std::isfinite(dt)) return;
    std::vector<double> before;
    before.reserve(voices_.size());
    // Gains are noted before any ramp moves, so a change in the sound's level or the voice's own
    // fade shows up as one on_volume() call. The list is matched by position, so hooks called in
    // the loop below must not add or remove voices.
    for (auto& v : voices_) before.push_back(effective_gain(v));
    for (auto& l : levels_) l.gain.advance(dt * 1000);

    std::vector<int> done;
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        v.gain.advance(dt * 1000);
        if (effective_gain(v) != before[i]) on_volume(v);
        if (v.paused) continue;
        v.position += dt * effective_pitch(v);
        // Sixty steps of 1/60 s fall a hair short of one second; that still is the end.
        if (v.position < v.length - 1e-9) continue;
        // A loop carries its overshoot along: 2.01 s in a 2 s sound becomes 0.01. One that stopped
        // a hair short starts at 0.
        if (v.loop && v.length > 0)
            v.position = v.position >= v.length ? std::fmod(v.position, v.length) : 0;
        else
            done.push_back(v.id);
    }
    // Finished voices are gathered by id and ended after the loop, since each finish() erases from
    // voices_ and would shift the indices in use.
    for (int id : done) finish(id);
}

}  // namespace eng
