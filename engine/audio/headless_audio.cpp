/*
 * Runs playback calls through the shared voice model and logs them with their arguments, so that a
 * later reader can see what was asked for. Whether an override logs before or after the model acts
 * matters where the entry draws on the model's state.
 */
#include "engine/audio/headless_audio.h"

#include <algorithm>

#include "engine/audio/sound.h"

namespace eng {

// The reference is good only until the next call: a new entry may move the list, and with
// recording off the same scratch entry is reset and returned, so callers can fill it in without
// checking.
AudioCall& HeadlessAudio::record(AudioCall::Kind kind, int id) {
    if (!recording_) {
        scratch_ = AudioCall{};
        return scratch_;
    }
    AudioCall& c = calls_.emplace_back();
    c.kind = kind;
    c.id = id;
    int sound = id;
    if (is_voice_id(id)) {
        c.voice = id;
        const Voice* v = voice(id);
        sound = v ? v->sound : -1;
    }
    if (const SoundData* d = sounds().peek(sound)) {
        c.sound = sound;
        c.name = d->name;
    }
    return c;
}

int HeadlessAudio::play(int sound, double priority, bool loop) {
    int v = VoiceAudio::play(sound, priority, loop);
    AudioCall& c = record(AudioCall::Kind::play, sound);
    c.voice = v;
    c.priority = priority;
    c.loop = loop;
    return v;
}

void HeadlessAudio::set_pitch(int id, double p) {
    VoiceAudio::set_pitch(id, p);
    // Read back from the model, so the entry holds the value in force rather than the one passed
    // in.
    record(AudioCall::Kind::pitch, id).pitch = pitch(id);
}

void HeadlessAudio::set_gain(int id, double g, double time_ms) {
    VoiceAudio::set_gain(id, g, time_ms);
    AudioCall& c = record(AudioCall::Kind::gain, id);
    // The target asked for, not the current gain, which a fade may not have reached yet.
    c.gain = g;
    c.time_ms = time_ms;
}

void HeadlessAudio::set_track_position(int id, double seconds) {
    VoiceAudio::set_track_position(id, seconds);
    record(AudioCall::Kind::set_position, id).position = seconds;
}

void HeadlessAudio::stop(int id) {
    record(AudioCall::Kind::stop, id);   // before the voice goes, so its sound is named
    VoiceAudio::stop(id);
}

void HeadlessAudio::stop_all() {
    VoiceAudio::stop_all();
    record(AudioCall::Kind::stop_all, -1);
}

void HeadlessAudio::pause_all() {
    VoiceAudio::pause_all();
    record(AudioCall::Kind::pause_all, -1);
}

void HeadlessAudio::resume(int voice) {
    VoiceAudio::resume(voice);
    record(AudioCall::Kind::resume, voice);
}

void HeadlessAudio::resume_all() {
    VoiceAudio::resume_all();
    record(AudioCall::Kind::resume_all, -1);
}

int HeadlessAudio::count(AudioCall::Kind kind) const {
    return static_cast<int>(
        std::count_if(calls_.begin(), calls_.end(), [&](auto& c) { return c.kind == kind; }));
}

std::vector<AudioCall> HeadlessAudio::plays_of(std::string_view name) const {
    std::vector<AudioCall> out;
    for (auto& c : calls_)
        if (c.kind == AudioCall::Kind::play && c.name == name) out.push_back(c);
    return out;
}

}  // namespace eng
