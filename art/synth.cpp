/*
 * Builds the game's list of sounds and turns a row of it into samples by arithmetic alone, with no
 * recorded audio. A row carries a name, a family and a seed; synthesise sends music rows to a
 * four-bar loop generator and other rows to effect, which picks a few voices by family and mixes
 * them into one buffer. The seed drives the variation, so the same row gives the same samples on
 * each call. Both paths end in a peak limit. Apart from the table, which is built on first use, no
 * state is kept between calls.
 */
#include "art/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "art/gun_count.h"
#include "art/gun_look.h"
#include "engine/world/motion.h"

namespace game {

namespace {

using eng::kPi;

// What a sound is, by the role the rules give it.
enum Family {
    // Unscoped on purpose of use: the values go straight into the int family field of a row and
    // into the switch in effect. A family without a case there gets the plain 440 Hz tone of the
    // default branch.
    f_impact, f_click, f_ui_open, f_chime, f_coin, f_step, f_shot_light, f_shot_heavy, f_shot_energy,
    f_shot_blast, f_reload, f_kill, f_skill_zap, f_skill_boom, f_skill_whoosh, f_skill_rise, f_voice,
    f_thunder, f_music,
};

// A linear congruential generator on 32-bit unsigned arithmetic, where overflow wraps by
// definition, so a seed gives the same sequence on any platform. Each effect or loop makes its
// own, so the order in which sounds are built doesn't matter.
struct Rng {
    std::uint32_t s;
    explicit Rng(std::uint32_t seed) : s(seed * 2654435761u + 12345u) {}
    double next() {   // -1..1
        // The result uses bits 8 to 23, since the lowest bits of such a generator repeat after
        // short periods. 0 maps to -1 and 65535 to just under 1.
        s = s * 1664525u + 1013904223u;
        return ((s >> 8) & 0xFFFF) / 32768.0 - 1.0;
    }
    double unit() { return (next() + 1) / 2; }
};

// The first matching test wins, so the order of the lines is part of the mapping.
int family_of_number(int n) {
    if (n <= 3) return f_impact;
    if (n == 38) return f_coin;
    if (n == 40 || (n >= 119 && n <= 122)) return f_step;
    // Divisibility by 3 is tested before 5: 45 is heavy although it also divides by 5, 50 is
    // energy, and 41 is light.
    if (n >= 41 && n <= 76) return n % 3 == 0 ? f_shot_heavy : (n % 5 == 0 ? f_shot_energy : f_shot_light);
    if (n >= 77 && n <= 112) return f_reload;
    if (n == 113 || n == 114) return f_kill;
    if (n == 15 || n == 18 || n == 25 || n == 26 || n == 3 || (n >= 4 && n <= 12)) return f_click;
    if (n == 14 || n == 16 || n == 17) return f_ui_open;
    if (n == 13 || n == 39 || (n >= 115 && n <= 118)) return f_chime;
    if (n == 197 || n == 198) return f_thunder;
    // 25 and 26 have already returned as clicks. Of the rest, 21 gives 21 % 5 = 1, a zap, and 22
    // gives a whoosh.
    if (n >= 19 && n <= 37) {
        static const int fams[] = {f_skill_rise, f_skill_zap, f_skill_whoosh, f_chime, f_skill_rise};
        return fams[n % 5];
    }
    static const int fams[] = {f_skill_zap, f_skill_boom, f_skill_whoosh, f_skill_rise, f_chime, f_impact, f_voice};
    return fams[(n * 7 + 3) % 7];
}

int family_of_gun(int gun) {
    switch (gun_look(gun).kind) {
        case GunKind::heavy: case GunKind::shotgun: return f_shot_heavy;
        case GunKind::energy: case GunKind::special: return f_shot_energy;
        case GunKind::cannon: return f_shot_blast;
        default: return f_shot_light;
    }
}

// The numbered rows go in first and in order, so for the first 300 rows the index equals the
// number. Rows known only by name follow with number -1.
std::vector<SoundRow> build() {
    std::vector<SoundRow> t;
    for (int n = 0; n < 300; ++n) {
        SoundRow s;
        s.number = n;
        s.seed = n;
        // Music numbers are split off here and never reach family_of_number. 243 becomes BGM_s0,
        // 253 BGM_s10, 254 BGM_lord0 and 268 BGM_lord14.
        if (n >= 239 && n <= 268) {
            s.music = true;
            s.family = f_music;
            if (n == 239) s.name = "BGM_hub";
            else if (n == 240) s.name = "BGM_pause";
            else if (n == 241) s.name = "BGM_result";
            else if (n == 242) s.name = "BGM_hub2";
            else if (n <= 253) s.name = "BGM_s" + std::to_string(n - 243);   // map themes 0-10
            else s.name = "BGM_lord" + std::to_string(n - 254);
        } else {
            s.family = family_of_number(n);
            s.name = "snd_" + std::to_string(n);
        }
        t.push_back(std::move(s));
    }
    // Guns that have their own shot and reload (the others borrow numbered sounds).
    static const int borrowing[] = {19, 20, 21, 24, 37, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56};
    for (int g = 1; g <= kGunCount; ++g) {
        // A borrowing gun gets neither row, so there is no snd_qq_19 or snd_qqre_19 to look up.
        if (std::find(std::begin(borrowing), std::end(borrowing), g) != std::end(borrowing)) continue;
        t.push_back({"snd_qq_" + std::to_string(g), -1, false, family_of_gun(g), 1000 + g});
        t.push_back({"snd_qqre_" + std::to_string(g), -1, false, f_reload, 2000 + g});
    }
    // Music of the track list beyond the numbered tracks.
    for (int b = 0; b <= 20; ++b) t.push_back({"BGM_b" + std::to_string(b), -1, true, f_music, 3000 + b});
    // Effects the rules call by name.
    t.push_back({"snd_click_ok", -1, false, f_click, 4001});
    t.push_back({"snd_vocal", -1, false, f_voice, 4002});
    t.push_back({"snd_snake_si", -1, false, f_skill_whoosh, 4003});
    t.push_back({"snd_bskill_atk95", -1, false, f_skill_boom, 4004});
    t.push_back({"snd_devilshoot", -1, false, f_shot_energy, 4005});
    t.push_back({"snd_bskill_start_03", -1, false, f_skill_rise, 4006});
    t.push_back({"snd_bskill_ss_40", -1, false, f_skill_zap, 4007});
    // The skill objects' own: a hole opening, an essence token picked.
    t.push_back({"snd_blackhole", -1, false, f_skill_whoosh, 4008});
    t.push_back({"snd_anima_pick", -1, false, f_chime, 4009});
    // Each emoji of a speech bubble has a voice of its own.
    for (int k = 0; k <= 9; ++k) t.push_back({"snd_emoji_" + std::to_string(k), -1, false, f_voice, 4200 + k});
    // The pet screen: a roll's confirm, the skill cues, dice, level ticks, switches.
    {
        static const std::pair<const char*, int> pet_screen[] = {
            {"snd_elf_re", f_chime},      {"snd_elf_ad", f_skill_rise},   {"snd_elf_own", f_chime},
            {"snd_elf_rare", f_skill_zap}, {"snd_elf_dice", f_impact},     {"snd_elf_chime", f_chime},
            {"snd_elf_tick", f_click},    {"snd_elf_switch", f_click}};
        // Seeds follow list position, 4300 to 4307. Inserting an entry anywhere but at the end
        // shifts the later seeds and so changes how those sounds come out.
        int n = 4300;
        for (const auto& [name, family] : pet_screen) t.push_back({name, -1, false, family, n++});
    }
    // The awakening screen: a point placed, its confirmation, a level bought.
    t.push_back({"snd_awake_point", -1, false, f_click, 4401});
    t.push_back({"snd_awake_ok", -1, false, f_chime, 4402});
    t.push_back({"snd_awake_buy", -1, false, f_skill_rise, 4403});
    // The title's opening stings, one picked at random each time the menu appears.
    for (int k = 1; k <= 6; ++k) t.push_back({"BGM_op" + std::to_string(k), -1, false, f_chime, 4100 + k});
    return t;
}

// A one-pole low-pass whose cutoff can move. The coefficient uses x / (1 + x) in place of
// 1 - e^-x: close enough for these sounds and far cheaper per sample.
struct LowPass {
    // The last output, carried from sample to sample. A new filter starts from silence, so each
    // voice needs its own.
    double y = 0;
    double step(double x, double cutoff_hz) {
        double w = 2 * kPi * std::max(20.0, cutoff_hz) / kSynthRate;
        // w / (1 + w) stays between 0 and 1 for any positive w, so the output moves part of the
        // way to the input and can't overshoot, however high the cutoff.
        y += w / (1 + w) * (x - y);
        return y;
    }
};

// Phase counts cycles, not radians, and only its fraction matters, so callers can let it grow. The
// triangle runs from -1 at p = 0 through 0 at p = 0.25 to 1 at p = 0.5, then back down.
double osc(int wave, double phase) {
    double p = phase - std::floor(phase);
    switch (wave) {
        case 0: return std::sin(2 * kPi * p);
        case 1: return p < 0.5 ? 0.6 : -0.6;                  // square, softened
        case 2: return (2 * p - 1) * 0.7;                      // saw
        default: return 1 - 4 * std::fabs(p - 0.5);            // triangle
    }
}

// One voice: a pitch sweep, an optional noise share, and an exponential decay.
struct Voice {
    // The voices in effect are filled by position, so the order of these fields must not change.
    // Where the last value is left out, start stays 0.
    int wave = 0;
    double f0 = 440, f1 = 440;   // start and end pitch
    double dur = 0.2;
    double attack = 0.004;
    double decay = 6;            // larger dies faster
    double noise = 0;            // 0..1
    double lp0 = 8000, lp1 = 8000;
    double gain = 1;
    double start = 0;            // seconds into the sound
};

// Adds the voice to what is already in the buffer, so voices can overlap in any order. The buffer
// grows with zeros when the voice ends past it, which also leaves silence in any gap before a late
// start.
void render(std::vector<float>& out, const Voice& v, Rng& rng) {
    int s0 = static_cast<int>(v.start * kSynthRate);
    int n = static_cast<int>(v.dur * kSynthRate);
    if (static_cast<int>(out.size()) < s0 + n) out.resize(s0 + n, 0.0f);
    LowPass lp;
    double phase = 0, f = v.f0;
    // The sweep multiplies by a constant ratio, which sounds even to the ear: from 180 to 60 Hz
    // the halfway pitch is about 104, not 120. Both pitches must be above zero. The max guards the
    // division when the voice is shorter than one sample.
    double fstep = std::pow(v.f1 / v.f0, 1.0 / std::max(1, n));   // the sweep, per sample
    // Decay is spread over the voice's length, so it is a total and not a rate per second: with 6
    // the level ends near e^-6, about 0.0025, whatever the duration.
    double decay = 1, dstep = std::exp(-v.decay / std::max(1, n));
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kSynthRate, u = static_cast<double>(i) / n;
        phase += f / kSynthRate;
        f *= fstep;
        // A random number is drawn for each sample even when the noise share is 0. Changing one
        // voice's length therefore changes the noise in the voices rendered after it.
        double x = osc(v.wave, phase) * (1 - v.noise) + rng.next() * v.noise;
        x = lp.step(x, v.lp0 + (v.lp1 - v.lp0) * u);
        // Three factors shape the level: a linear attack from 0, the exponential decay, and 1 -
        // u^3, which stays near 1 for most of the voice and brings the end to zero, so there is no
        // click at the cut.
        double env = (t < v.attack ? t / v.attack : 1.0) * decay * (1 - u * u * u);
        decay *= dstep;
        out[s0 + i] += static_cast<float>(x * env * v.gain);
    }
}

std::vector<float> effect(int family, int seed) {
    Rng rng(static_cast<std::uint32_t>(seed) * 977u + 5u);
    // Varies a value by up to the given share either way: j(180, 0.2) lies between 144 and 216.
    // Braced lists evaluate left to right, so the draws have a fixed order; adding or moving a
    // call changes the values after it.
    auto j = [&](double x, double spread) { return x * (1 + spread * rng.next()); };
    std::vector<float> out;
    std::vector<Voice> vs;
    switch (family) {
        case f_impact:
            vs.push_back({0, j(180, 0.2), 60, 0.12, 0.002, 7, 0.7, 3000, 400, 1.0});
            vs.push_back({0, j(90, 0.2), 45, 0.16, 0.002, 5, 0, 2000, 2000, 0.8});
            break;
        case f_click:
            vs.push_back({3, j(1200, 0.3), j(900, 0.3), 0.05, 0.001, 8, 0.1, 8000, 5000, 0.7});
            break;
        case f_ui_open:
            vs.push_back({3, j(500, 0.2), j(900, 0.2), 0.14, 0.003, 4, 0, 6000, 6000, 0.6});
            vs.push_back({0, j(750, 0.2), j(1350, 0.2), 0.14, 0.003, 4, 0, 6000, 6000, 0.4, 0.03});
            break;
        case f_chime:
            vs.push_back({0, j(880, 0.3), j(880, 0.05), 0.35, 0.002, 5, 0, 9000, 9000, 0.6});
            vs.push_back({0, j(1320, 0.3), j(1320, 0.05), 0.3, 0.002, 6, 0, 9000, 9000, 0.35, 0.06});
            break;
        case f_coin:
            // Nothing here is varied and the noise share is 0, so the seed has no effect on a
            // coin. The second note starts at 0.07 s, just as the first ends.
            vs.push_back({1, 988, 988, 0.07, 0.001, 1, 0, 6000, 6000, 0.5});
            vs.push_back({1, 1319, 1319, 0.22, 0.001, 5, 0, 6000, 6000, 0.5, 0.07});
            break;
        case f_step:
            vs.push_back({0, j(120, 0.2), 60, 0.09, 0.002, 6, 0.5, 1200, 300, 0.9});
            break;
        case f_shot_light:
            vs.push_back({2, j(900, 0.2), 120, 0.16, 0.001, 6, 0.75, j(7000, 0.2), 800, 1.0});
            vs.push_back({0, j(160, 0.2), 60, 0.1, 0.001, 7, 0, 2000, 2000, 0.6});
            break;
        case f_shot_heavy:
            vs.push_back({2, j(400, 0.2), 60, 0.3, 0.001, 5, 0.85, j(5000, 0.2), 300, 1.0});
            vs.push_back({0, j(90, 0.2), 35, 0.3, 0.001, 4, 0, 1500, 1500, 0.9});
            break;
        case f_shot_energy:
            vs.push_back({1, j(1800, 0.3), j(300, 0.3), 0.22, 0.002, 4, 0.05, 6000, 2000, 0.6});
            vs.push_back({0, j(2400, 0.3), j(600, 0.3), 0.2, 0.002, 4, 0, 8000, 8000, 0.4});
            break;
        case f_shot_blast:
            vs.push_back({2, j(300, 0.2), 40, 0.5, 0.002, 4, 0.9, 3000, 150, 1.0});
            vs.push_back({0, 70, 30, 0.5, 0.002, 3, 0, 1000, 1000, 1.0});
            break;
        case f_reload:
            vs.push_back({3, j(2000, 0.2), j(1400, 0.2), 0.04, 0.001, 6, 0.6, 7000, 4000, 0.6});
            // The start is varied too, between 0.128 and 0.192 s, so the two clicks stay apart,
            // with silence between them.
            vs.push_back({3, j(1500, 0.2), j(1100, 0.2), 0.05, 0.001, 6, 0.6, 6000, 3000, 0.7, j(0.16, 0.2)});
            break;
        case f_kill:
            vs.push_back({2, j(500, 0.1), 50, 0.45, 0.002, 3, 0.6, 4000, 200, 1.0});
            vs.push_back({0, j(220, 0.1), 55, 0.45, 0.002, 3, 0, 3000, 3000, 0.7});
            break;
        case f_skill_zap:
            vs.push_back({1, j(2500, 0.4), j(200, 0.4), 0.28, 0.002, 3, 0.2, 7000, 1500, 0.6});
            break;
        case f_skill_boom:
            vs.push_back({2, j(200, 0.3), 30, 0.7, 0.003, 3, 0.9, 2500, 100, 1.0});
            vs.push_back({0, j(60, 0.2), 28, 0.7, 0.003, 3, 0, 800, 800, 0.9});
            break;
        case f_skill_whoosh:
            // With a noise share of 1 the oscillator is multiplied by 0 and the pitch of 200 is
            // not heard. The movement comes from the low-pass opening from about 600 to 4000 Hz.
            vs.push_back({0, 200, 200, j(0.45, 0.3), 0.12, 2, 1.0, j(600, 0.3), j(4000, 0.3), 0.9});
            break;
        case f_skill_rise:
            vs.push_back({3, j(300, 0.3), j(1400, 0.3), 0.45, 0.02, 2, 0.05, 7000, 7000, 0.6});
            vs.push_back({0, j(450, 0.3), j(2100, 0.3), 0.45, 0.02, 2, 0, 7000, 7000, 0.35});
            break;
        case f_voice:
            vs.push_back({2, j(260, 0.3), j(200, 0.3), 0.3, 0.02, 2, 0.1, 1500, 900, 0.7});
            vs.push_back({2, j(390, 0.3), j(300, 0.3), 0.3, 0.02, 2, 0, 1800, 1000, 0.4});
            break;
        case f_thunder:
            vs.push_back({0, 100, 100, 1.2, 0.005, 2.5, 1.0, 1800, 120, 1.0});
            vs.push_back({0, 50, 30, 1.0, 0.01, 2, 0, 500, 500, 0.8});
            break;
        default:
            vs.push_back({0, 440, 440, 0.2, 0.005, 5, 0, 8000, 8000, 0.5});
            break;
    }
    // Rendering starts only after all voices are set up, so their varied values don't depend on
    // how many samples are rendered.
    for (const Voice& v : vs) render(out, v, rng);
    return out;
}

// A loop of a few bars: pad chords, a bass line and an arpeggio, written around the end of
// the buffer so the last sample meets the first.
std::vector<float> music(int seed) {
    // The settings below come from the seed by remainders. Seed 239 gives 180 bpm, root 45 + 7 =
    // 52, a minor key, the swapped chord order and a triangle arpeggio.
    Rng rng(static_cast<std::uint32_t>(seed) * 7919u + 17u);
    double bpm = 140 + (seed * 13 % 6) * 8;          // 140-180: loops of 5.3-6.9 s
    int bars = 4;
    double beat = 60.0 / bpm;
    // The length is rounded once for the whole loop, and each write below wraps at n.
    int n = static_cast<int>(std::lround(bars * 4 * beat * kSynthRate));
    std::vector<float> out(n, 0.0f);
    int root = 45 + (seed * 5) % 12;                  // MIDI note of the key
    bool minor = (seed % 3) != 0;
    // Each row is a chord in semitones above the root, ordered upwards, with its third entry seven
    // semitones above its first. The bass line relies on that to play root and fifth.
    static const int prog_major[4][3] = {{0, 4, 7}, {5, 9, 12}, {7, 11, 14}, {9, 12, 16}};
    static const int prog_minor[4][3] = {{0, 3, 7}, {8, 12, 15}, {3, 7, 10}, {10, 14, 17}};
    int order[4] = {0, 1, 2, 3};
    // Swaps the second and fourth chords, giving the order 0, 3, 2, 1; the loop still opens on the
    // home chord.
    if (seed % 2) std::swap(order[1], order[3]);
    auto hz = [](double midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); };
    auto note = [&](double start_s, double dur_s, double freq, int wave, double gain, double decay) {
        int s0 = static_cast<int>(start_s * kSynthRate);
        int len = static_cast<int>(dur_s * kSynthRate);
        double phase = 0, fall = 1, fstep = std::exp(-decay / std::max(1, len)), dp = freq / kSynthRate;
        for (int i = 0; i < len; ++i) {
            double t = static_cast<double>(i) / kSynthRate;
            phase += dp;
            // Rises over the first 10 ms and falls to zero over the last 20 ms, so notes neither
            // start nor stop with a click, however little they have decayed.
            double env = std::min(1.0, t / 0.01) * fall * std::min(1.0, (dur_s - t) / 0.02);
            fall *= fstep;
            // The remainder carries a tail that passes the end back to the start of the buffer,
            // which keeps the loop seamless and the index in range.
            out[(s0 + i) % n] += static_cast<float>(osc(wave, phase) * env * gain);
        }
    };
    int arp_wave = seed % 4 == 0 ? 0 : 3;
    for (int bar = 0; bar < bars; ++bar) {
        const int* ch = minor ? prog_minor[order[bar]] : prog_major[order[bar]];
        double t0 = bar * 4 * beat;
        // The pad holds all three chord notes for the full bar, an octave above the root; its low
        // gain allows for three notes sounding at once.
        for (int k = 0; k < 3; ++k) note(t0, 4 * beat, hz(root + 12 + ch[k]), 3, 0.07, 1.5);
        for (int b = 0; b < 4; ++b) note(t0 + b * beat, beat * 0.9, hz(root - 12 + ch[b % 2 == 0 ? 0 : 2]), 0, 0.22, 3);
        for (int s = 0; s < 8; ++s) {
            // The seed sets which chord note comes first. The octave goes up for steps 3 to 5 and
            // back down for 6 and 7.
            int idx = (s + seed) % 3;
            double oct = (s / 3) % 2 ? 24 : 12;
            note(t0 + s * beat / 2, beat / 2, hz(root + oct + ch[idx]), arp_wave, 0.1, 4);
        }
        // A soft pulse on the off-beats: filtered noise, a hat of sorts.
        for (int b = 0; b < 4; ++b) {
            int s0 = static_cast<int>((t0 + (b + 0.5) * beat) * kSynthRate);
            LowPass lp;
            // After 600 samples the level is e^-5, under 1 percent of the start, so the cut is not
            // noticeable.
            for (int i = 0; i < 600; ++i) {
                double x = rng.next() - lp.step(rng.next(), 3000);
                out[(s0 + i) % n] += static_cast<float>(x * 0.04 * std::exp(-i / 120.0));
            }
        }
    }
    return out;
}

// Only turns sounds down: a peak of 1.6 with a target of 0.8 is halved, while a quieter sound
// keeps its level. Silent or empty input has peak 0 and is left alone, so there is no division by
// zero.
void normalise(std::vector<float>& s, float peak_target) {
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    if (peak > peak_target) {
        float k = peak_target / peak;
        for (float& v : s) v *= k;
    }
}

}  // namespace

// The static local is built on the first call, and the language makes that initialisation
// thread-safe. The reference stays valid until the program shuts down.
const std::vector<SoundRow>& sound_table() {
    static const std::vector<SoundRow> table = build();
    return table;
}

eng::SoundData synthesise(const SoundRow& entry) {
    eng::SoundData d;
    d.name = entry.name;
    d.rate = kSynthRate;
    d.music = entry.music;
    // The music flag alone chooses the generator; the family is ignored for music rows.
    d.samples = entry.music ? music(entry.seed) : effect(entry.family, entry.seed);
    normalise(d.samples, entry.music ? 0.8f : 0.9f);
    return d;
}

}  // namespace game
