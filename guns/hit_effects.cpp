// The feedback that ends every landed hit: the number's colour by the element match, and the
// ordinary hit sound or the hit code's own spark and sound. Nothing here changes the fight.
#include <array>

#include "art/art.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/ef_num.h"
#include "effects/effects.h"
#include "core/particle_catalogue.h"
#include "engine/audio/audio.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "guns/hit_kinds.h"
#include "objects/o_bu.h"

namespace game {

namespace {

// A sound-list number and its pitch range (top equal to base: a fixed pitch).
struct Pitch {
    // A negative number plays nothing; row 11 uses -1 because its sound goes through snd_play
    // instead.
    int number;
    double lo, hi;
};

// The spark: a hit glow at the bullet, then its picture, frame, turn and pace.
struct Spark {
    // A null picture means no spark at all, whatever the other fields hold.
    const char* sprite;
    int frame;                 // -1: the picture's own first frame, left as made
    double scale_lo, scale_hi;
    int tint;                  // 0xBBGGRR; -1 none (white)
    double turn_lo, turn_hi;   // a whole number in the range
    double asp;                // fade rate
    double img_speed;          // animation
};

// The one way a row departs from the usual sound and spark. plain_dull_sound, twin_sound and
// quiet_hiss change the sound; gold3, line3 and gold6 put particles in place of the spark;
// along_bullet and no_turn change only its angle. A row holds a single value, so it cannot join,
// say, a second sound with particles.
enum class Extra { none, plain_dull_sound, gold3, line3, gold6, along_bullet, no_turn, twin_sound, quiet_hiss };

// A row is found by its code alone, so the order of the rows does not matter as long as no code
// appears twice; with a duplicate the first one would win.
struct HitCode {
    int code;
    Pitch sound;
    Spark spark;
    Extra extra;
};

using eng::rgb;
constexpr int kPink = rgb(247, 115, 255);
constexpr int kRed = rgb(255, 95, 90);
constexpr int kGreen = rgb(21, 205, 81);
constexpr int kIceBlue = rgb(106, 206, 255);
constexpr int kNearBlack = 1;
// Only rows whose extra is a particle burst use this, and those do not reach make_spark; the null
// sprite would stop it there as well.
constexpr Spark kNoSpark{nullptr, -1, 0, 0, -1, 0, 0, 1, 0};

// One row per hit code; a code without a row makes no feedback at all.
constexpr std::array<HitCode, 33> kHitCodes{{
    {1, {2, 0.7, 0.7}, {"spr_qq_star2", -1, 0.5, 0.7, -1, 0, 40, 1, 0}, Extra::none},
    {2, {63, 3, 3}, {"spr_ef_hit6", -1, 0.5, 0.8, kPink, 0, 360, 1, 0}, Extra::none},
    {3, {62, 5, 5}, {"spr_ef_hit6", 2, 0.3, 0.5, kRed, 0, 360, 1, 0}, Extra::none},
    {6, {270, 1.3, 1.3}, {"spr_ef_hit10", -1, 0.2, 0.3, -1, 0, 360, 0.5, 0}, Extra::none},
    {7, {64, 1, 1}, {"spr_ef_hit6", 1, 0.3, 0.5, kGreen, 0, 360, 1, 0}, Extra::none},
    {9, {2, 2, 2}, {"spr_ef_hit4", 1, 0.2, 0.2, -1, -10, 10, 0.5, 0}, Extra::none},
    {10, {35, 4, 4}, {"spr_ef_hit9", -1, 0.3, 0.3, rgb(51, 167, 247), 0, 180, 0.5, 0}, Extra::none},
    {11, {-1, 0, 0}, {"spr_ef_hit9", -1, 0.5, 0.5, -1, 0, 180, 0.5, 0.2}, Extra::plain_dull_sound},
    {16, {21, 5, 5}, {"spr_ef_hit9", -1, 0.5, 0.5, kRed, 0, 180, 0.5, 0.2}, Extra::none},
    {19, {38, 3, 3}, {"spr_ui_coin3", -1, 0.5, 0.5, -1, 0, 360, 0.5, 0}, Extra::none},
    {21, {146, 2, 2}, {"spr_ef_hit6", 2, 0.5, 0.7, kIceBlue, 0, 360, 0.5, 0}, Extra::none},
    {26, {63, 4, 4}, {"spr_ef_hit9", 0, 0.5, 0.7, kPink, 0, 360, 0.5, 0}, Extra::none},
    {27, {1, 3, 3}, {"spr_ef_hit9", 0, 0.5, 0.7, kPink, 0, 360, 0.5, 0}, Extra::none},
    {28, {147, 3, 3}, {"spr_ef_snow1", -1, 0.5, 0.7, kIceBlue, 0, 360, 0.5, 0}, Extra::none},
    {29, {38, 1.5, 1.5}, kNoSpark, Extra::gold3},
    {30, {27, 3, 3}, {"spr_ef_hit8", 3, 0.5, 0.7, kGreen, 0, 360, 0.5, 0}, Extra::none},
    {31, {27, 3, 3}, kNoSpark, Extra::line3},
    {32, {38, 2, 2}, kNoSpark, Extra::gold6},
    {33, {35, 3, 3}, {"spr_ef_hit8", 3, 0.5, 0.7, kRed, 0, 360, 0.5, 0}, Extra::none},
    {34, {29, 5, 5}, {"spr_ef_hit3", 0, 0.3, 0.3, -1, 0, 0, 0.3, 0}, Extra::along_bullet},
    {35, {0, 0.6, 0.6}, {"spr_qq_star2", -1, 0.5, 0.7, kNearBlack, 0, 40, 1, 0}, Extra::none},
    {38, {114, 0.6, 0.6}, {"spr_ef_hit8", 3, 0.5, 0.7, kNearBlack, 0, 340, 1, 0}, Extra::none},
    {40, {24, 3.5, 3.5}, {"spr_ef_hit10", 1, 0.5, 0.7, rgb(255, 255, 0), 0, 360, 1, 0}, Extra::none},
    {42, {23, 2.3, 2.3}, {"spr_ef_splash", 1, 0.5, 0.7, rgb(64, 64, 64), 0, 360, 1, 0}, Extra::none},
    {43, {2, 1.7, 1.7}, {"spr_spark", -1, 0.5, 0.7, -1, 0, 40, 1, 0}, Extra::none},
    {45, {203, 2, 2}, {"spr_ef_hit9", 1, 0.5, 0.7, -1, 0, 360, 1, 0}, Extra::none},
    {46, {3, 1.3, 1.5}, {"spr_ef_hit9", -1, 1, 1.2, -1, 0, 40, 0.1, 0}, Extra::none},
    {48, {217, 3, 3}, {"full_heart", -1, 0.2, 0.3, -1, 0, 0, 0.3, 0}, Extra::no_turn},
    {50, {2, 3.5, 3.5}, {"spr_ef_hit9", -1, 0.5, 0.7, -1, 0, 360, 1, 0}, Extra::none},
    {54, {114, 1.3, 1.5}, {"spr_ef_hit4", -1, 0.2, 0.3, -1, 0, 40, 0.3, 0}, Extra::none},
    {56, {19, 5, 5}, {"spr_ef_hit8", -1, 0.4, 0.5, rgb(146, 2, 255), 0, 360, 0.3, 0}, Extra::none},
    {105, {224, 1.6, 1.6}, {"spr_ef_hit6", -1, 0.5, 0.7, -1, 0, 360, 1, 0}, Extra::twin_sound},
    {122, {275, 1, 1.2}, {"spr_ef_hit6", -1, 0.4, 0.9, kPink, 0, 360, 1, 0}, Extra::none},
}};

// The rapid multi-hit bullet of the pet: its own row, quiet while the hiss plays.
constexpr HitCode kRapid{123, {227, 3, 3.2}, {"spr_ef_hit6", -1, 0.1, 0.8, kPink, 0, 360, 1, 0}, Extra::quiet_hiss};

// The code comes as a double and must equal a row's number exactly, so 2.5 finds nothing. The size
// of kHitCodes has to match its rows: a larger size would add zeroed rows that answer to code 0.
const HitCode* find_code(double code) {
    if (code == kRapid.code) return &kRapid;
    for (const HitCode& h : kHitCodes)
        if (h.code == code) return &h;
    return nullptr;
}

// Equal ends return lo without a draw. The draw comes from cosmetic_rng, not from the eng::irand
// that the hit rules in hit_kinds.cpp roll with.
double between(double lo, double hi) { return hi > lo ? eng::cosmetic_rng().random_range(lo, hi) : lo; }

void play(const Pitch& p) {
    if (p.number >= 0) SC_Sound_n(p.number, between(p.lo, p.hi));
}

void burst(const eng::Instance& at, int type, double count) { q_ppc(parts()._p_OBJ, at.x, at.y, type, count); }

// c_ef_hit makes the glow with its position, size and tint, then its picture, frame, angle and
// pace are overwritten here. Without a bullet there is no place to put it, so nothing is made.
void make_spark(const HitCode& h, o_bu* bullet) {
    const Spark& s = h.spark;
    if (!s.sprite || !bullet) return;
    ef_glow* g = c_ef_hit(bullet->x, bullet->y, between(s.scale_lo, s.scale_hi), s.tint < 0 ? 0xFFFFFF : s.tint);
    g->sprite_index = sprite_of(s.sprite);
    if (s.frame >= 0) g->image_index = s.frame;
    auto& rng = eng::cosmetic_rng();
    // A bullet flying at 90 turns the picture to 235, and the row's turn range goes unread. With
    // no_turn neither branch runs and the glow keeps the angle it was made with.
    if (h.extra == Extra::along_bullet) g->image_angle = bullet->direction + 145;
    else if (h.extra != Extra::no_turn) g->image_angle = rng.irand2(s.turn_lo, s.turn_hi);
    g->asp = s.asp;
    g->img_speed = s.img_speed;
}

}  // namespace

// Sound first, then the picture, each chosen by its own switch on the same extra. `bullet` may be
// null: the sound and the particle bursts still come, since the bursts sit on `at`, and only the
// spark is skipped.
void hit_sp_do(eng::Instance& at, double code, o_bu* bullet) {
    const HitCode* h = find_code(code);
    if (!h) return;
    switch (h->extra) {
        case Extra::plain_dull_sound: snd_play(1, SndGroup::impact); break;
        case Extra::twin_sound:
            play(h->sound);
            // Row 105's own sound and this fixed one start together; the table has room for only
            // one sound per row.
            SC_Sound_n(275, 1.5);
            break;
        case Extra::quiet_hiss: {
            const int hiss = sound_of("snd_snake_si");
            // A negative hiss number counts as not playing, so the row's sound is then heard.
            if (!(hiss >= 0 && eng::audio_is_playing(hiss))) play(h->sound);
            break;
        }
        default: play(h->sound); break;
    }
    const ParticleHandles& ph = parts();
    switch (h->extra) {
        case Extra::gold3: burst(at, ph._p_gold_t, 3); break;
        case Extra::line3: burst(at, ph._p_line_t, 3); break;
        case Extra::gold6: burst(at, ph._p_gold_t, 6); break;
        default: make_spark(*h, bullet); break;
    }
}

// `number` may be null, which skips only the colouring. A res_flag of 1 turns it yellow and -1
// grey; other values leave the colour it was made with.
void s_res_hit(eng::Instance& self, o_bu& bullet, ef_num* number) {
    if (number) {
        if (bullet.res_flag == 1) number->cc = rgb(255, 255, 0);
        else if (bullet.res_flag == -1) number->cc = rgb(192, 192, 192);
    }
    // A nonzero hit_sp replaces the ordinary sound completely, so a hit_sp without a row, such as
    // 5, makes the hit silent.
    if (bullet.hit_sp != 0) hit_sp_do(self, bullet.hit_sp, &bullet);
    else snd_play(bullet.res_flag == -1 ? 1 : 0, SndGroup::impact);
}

}  // namespace game
