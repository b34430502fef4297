// The feedback that ends a landed hit: the number's colour by the element match, and the
// ordinary hit sound or the hit code's own spark and sound.
#include <algorithm>
#include <optional>
#include <vector>

#include "art/art.h"
#include "effects/ef_num.h"
#include "effects/effects.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "engine/audio/audio.h"
#include "guns/hit_kinds.h"
#include "tests/guns/bullet_fixture.h"

namespace game::testing {
namespace {

// Tests clear the sound log and the glows, cause one hit effect, then read both back through
// heard() and sparks(). Both stores add up until cleared, so a missed clear would count an earlier
// effect again.
class HitEffects : public BulletRange {
protected:
    void SetUp() override {
        BulletRange::SetUp();
        // This comes after the base set-up, so sounds or glows made while the duel starts are
        // dropped too.
        clear();
    }
    void clear() {
        g().world().with<ef_glow>([](ef_glow& e) { eng::instance_destroy(e); });
        g().audio().clear_calls();
    }
    // Sound-list numbers played since the last clear, with their pitch.
    struct Heard {
        int number;
        double pitch;
    };
    // The audio log is a flat list in which a sound's start and its pitch are separate calls. This
    // joins them by voice and turns the sound back into its list number.
    std::vector<Heard> heard() {
        std::vector<Heard> out;
        const auto& calls = g().audio().calls();
        for (std::size_t i = 0; i < calls.size(); ++i) {
            if (calls[i].kind != eng::AudioCall::Kind::play) continue;
            int number = -1;
            // The search goes upward and stops at the first match. If two numbers share a sound
            // the lower one is reported, so expectations must use the lower; -1 means no match
            // among the first 400.
            for (int n = 0; n < 400 && number < 0; ++n)
                if (sound_of_number(n) == calls[i].sound) number = n;
            double pitch = 1;
            // The pitch is set after the sound starts, so the search runs forward from the play
            // call and takes the first change for that voice. With none found, the pitch stays 1.
            for (std::size_t j = i + 1; j < calls.size(); ++j)
                if (calls[j].kind == eng::AudioCall::Kind::pitch && calls[j].id == calls[i].voice) {
                    pitch = calls[j].pitch;
                    break;
                }
            out.push_back({number, pitch});
        }
        return out;
    }
    std::vector<ef_glow*> sparks() {
        std::vector<ef_glow*> v;
        g().world().with<ef_glow>([&](ef_glow& e) { v.push_back(&e); });
        return v;
    }
    // The default heading of 30 degrees matters for code 34, whose spark turns with the bullet: 30
    // + 145 = 175.
    o_bu& bullet_at(double x, double y, double dir = 30) {
        o_bu& b = shot(x, y, 1, dir);
        return b;
    }
};

using eng::rgb;
constexpr int kWhite = 0xFFFFFF;

TEST_F(HitEffects, EachCodePairsItsSoundWithItsSpark) {
    struct Case {
        double code;
        std::vector<int> sounds;      // sound-list numbers, in order
        // Low and high are equal where the value is fixed, and differ where it may vary from call
        // to call.
        double pitch_lo, pitch_hi;    // of the first sound
        const char* sprite;           // nullptr: no spark at all
        int frame;                    // -1: not checked
        double scale_lo, scale_hi;
        int tint;
        double asp, img_speed;
        double turn_lo, turn_hi;      // the spark's angle (along the bullet for code 34)
    } cases[] = {
        {1, {2}, 0.7, 0.7, "spr_qq_star2", -1, 0.5, 0.7, kWhite, 1, 0, 0, 40},
        {3, {62}, 5, 5, "spr_ef_hit6", 2, 0.3, 0.5, rgb(255, 95, 90), 1, 0, 0, 360},
        {9, {2}, 2, 2, "spr_ef_hit4", 1, 0.2, 0.2, kWhite, 0.5, 0, -10, 10},
        {16, {21}, 5, 5, "spr_ef_hit9", -1, 0.5, 0.5, rgb(255, 95, 90), 0.5, 0.2, 0, 180},
        {21, {146}, 2, 2, "spr_ef_hit6", 2, 0.5, 0.7, rgb(106, 206, 255), 0.5, 0, 0, 360},
        {28, {147}, 3, 3, "spr_ef_snow1", -1, 0.5, 0.7, rgb(106, 206, 255), 0.5, 0, 0, 360},
        {34, {29}, 5, 5, "spr_ef_hit3", 0, 0.3, 0.3, kWhite, 0.3, 0, 30 + 145, 30 + 145},
        {35, {0}, 0.6, 0.6, "spr_qq_star2", -1, 0.5, 0.7, 1, 1, 0, 0, 40},
        {46, {3}, 1.3, 1.5, "spr_ef_hit9", -1, 1, 1.2, kWhite, 0.1, 0, 0, 40},
        {48, {217}, 3, 3, "full_heart", -1, 0.2, 0.3, kWhite, 0.3, 0, 0, 0},
        {56, {19}, 5, 5, "spr_ef_hit8", -1, 0.4, 0.5, rgb(146, 2, 255), 0.3, 0, 0, 360},
        {105, {224, 275}, 1.6, 1.6, "spr_ef_hit6", -1, 0.5, 0.7, kWhite, 1, 0, 0, 360},
        {122, {275}, 1, 1.2, "spr_ef_hit6", -1, 0.4, 0.9, rgb(247, 115, 255), 1, 0, 0, 360},
        {2, {63}, 3, 3, "spr_ef_hit6", -1, 0.5, 0.8, rgb(247, 115, 255), 1, 0, 0, 360},
        {6, {270}, 1.3, 1.3, "spr_ef_hit10", -1, 0.2, 0.3, kWhite, 0.5, 0, 0, 360},
        {7, {64}, 1, 1, "spr_ef_hit6", 1, 0.3, 0.5, rgb(21, 205, 81), 1, 0, 0, 360},
        {10, {35}, 4, 4, "spr_ef_hit9", -1, 0.3, 0.3, rgb(51, 167, 247), 0.5, 0, 0, 180},
        {19, {38}, 3, 3, "spr_ui_coin3", -1, 0.5, 0.5, kWhite, 0.5, 0, 0, 360},
        {26, {63}, 4, 4, "spr_ef_hit9", 0, 0.5, 0.7, rgb(247, 115, 255), 0.5, 0, 0, 360},
        {27, {1}, 3, 3, "spr_ef_hit9", 0, 0.5, 0.7, rgb(247, 115, 255), 0.5, 0, 0, 360},
        {30, {27}, 3, 3, "spr_ef_hit8", 3, 0.5, 0.7, rgb(21, 205, 81), 0.5, 0, 0, 360},
        {33, {35}, 3, 3, "spr_ef_hit8", 3, 0.5, 0.7, rgb(255, 95, 90), 0.5, 0, 0, 360},
        {38, {114}, 0.6, 0.6, "spr_ef_hit8", 3, 0.5, 0.7, 1, 1, 0, 0, 340},
        {40, {24}, 3.5, 3.5, "spr_ef_hit10", 1, 0.5, 0.7, rgb(255, 255, 0), 1, 0, 0, 360},
        {42, {23}, 2.3, 2.3, "spr_ef_splash", 1, 0.5, 0.7, rgb(64, 64, 64), 1, 0, 0, 360},
        {43, {2}, 1.7, 1.7, "spr_spark", -1, 0.5, 0.7, kWhite, 1, 0, 0, 40},
        {45, {203}, 2, 2, "spr_ef_hit9", 1, 0.5, 0.7, kWhite, 1, 0, 0, 360},
        {50, {2}, 3.5, 3.5, "spr_ef_hit9", -1, 0.5, 0.7, kWhite, 1, 0, 0, 360},
        {54, {114}, 1.3, 1.5, "spr_ef_hit4", -1, 0.2, 0.3, kWhite, 0.3, 0, 0, 40},
        {29, {38}, 1.5, 1.5, nullptr, -1, 0, 0, 0, 0, 0, 0, 0},
        {31, {27}, 3, 3, nullptr, -1, 0, 0, 0, 0, 0, 0, 0},
        {32, {38}, 2, 2, nullptr, -1, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Scale, pitch and angle may come out differently on each call, so the row is repeated to
        // sample its range more than once.
        for (int rep = 0; rep < 6; ++rep) {
            clear();
            o_bu& b = bullet_at(300, 700);
            // The code is run directly with no world step after it, so the spark is read as it was
            // made, before it can fade, turn or animate.
            hit_sp_do(foe(), c.code, &b);
            const std::vector<Heard> h = heard();
            // The size is asserted first because h[0] is read below. Code 105 plays two sounds,
            // and the pitch range applies to the first.
            ASSERT_EQ(h.size(), c.sounds.size());
            for (std::size_t i = 0; i < h.size(); ++i) EXPECT_EQ(h[i].number, c.sounds[i]);
            EXPECT_GE(h[0].pitch, c.pitch_lo - 1e-9);
            EXPECT_LE(h[0].pitch, c.pitch_hi + 1e-9);
            const std::vector<ef_glow*> s = sparks();
            if (!c.sprite) {
                EXPECT_TRUE(s.empty()) << "a particle code makes no spark";
                // There is no spark to read in these rows, so the checks on s[0] must not be
                // reached.
                continue;
            }
            ASSERT_EQ(s.size(), 1u);
            const ef_glow& k = *s[0];
            EXPECT_EQ(k.sprite_index, sprite_of(c.sprite));
            EXPECT_EQ(k.x, 300) << "the spark sits on the bullet";
            EXPECT_EQ(k.y, 700);
            if (c.frame >= 0) {
                EXPECT_EQ(k.image_index, c.frame);
            }
            // The tolerance covers range ends such as 0.7 that have no exact binary form. The
            // angles below need none, being whole degrees.
            EXPECT_GE(k.image_xscale, c.scale_lo - 1e-9);
            EXPECT_LE(k.image_xscale, c.scale_hi + 1e-9);
            EXPECT_EQ(k.image_blend, c.tint);
            EXPECT_EQ(k.asp, c.asp);
            EXPECT_EQ(k.img_speed, c.img_speed);
            EXPECT_GE(k.image_angle, c.turn_lo);
            EXPECT_LE(k.image_angle, c.turn_hi);
            EXPECT_EQ(k.image_angle, std::floor(k.image_angle)) << "turns are whole degrees";
        }
    }
}

TEST_F(HitEffects, CodeElevenSparksWithTheDullHitSound) {
    g().step(40);   // the hit sounds are rate limited
    // The clear follows the steps, so anything heard during the wait is not counted as this hit's
    // sound.
    clear();
    o_bu& b = bullet_at(300, 700);
    hit_sp_do(foe(), 11, &b);
    const std::vector<Heard> h = heard();
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].number, 0);
    const std::vector<ef_glow*> s = sparks();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0]->sprite_index, sprite_of("spr_ef_hit9"));
    EXPECT_EQ(s[0]->img_speed, 0.2) << "an animated spark";
}

TEST_F(HitEffects, TheParticleCodesBurstInsteadOfASpark) {
    const int world = parts()._p_OBJ;
    for (auto [code, n] : {std::pair{29.0, 3}, {31.0, 3}, {32.0, 6}}) {
        SCOPED_TRACE(code);
        // Particles from the previous code would still be alive, and the exact count below needs
        // an empty system.
        eng::part_particles_clear(world);
        clear();
        o_bu& b = bullet_at(300, 700);
        hit_sp_do(foe(), code, &b);
        EXPECT_EQ(eng::part_particles_count(world), n);
        EXPECT_TRUE(sparks().empty());
    }
}

TEST_F(HitEffects, ACodeWithoutARowIsSilentAndLeavesNoSpark) {
    // The codes include gaps between known ones, one well above them and a negative one, so the
    // lookup has to cope with values outside its rows as well.
    for (double code : {4.0, 8.0, 100.0, -3.0}) {
        SCOPED_TRACE(code);
        clear();
        o_bu& b = bullet_at(300, 700);
        hit_sp_do(foe(), code, &b);
        EXPECT_TRUE(heard().empty());
        EXPECT_TRUE(sparks().empty());
    }
}

TEST_F(HitEffects, TheRapidBulletStaysQuietWhileTheHissPlays) {
    o_bu& b = bullet_at(300, 700);
    // The first hit, with no hiss playing, shows that the code does make a sound; without it the
    // silence below would prove nothing.
    hit_sp_do(foe(), 123, &b);
    ASSERT_EQ(heard().size(), 1u);
    EXPECT_EQ(heard()[0].number, 227);
    const int hiss = eng::audio_play_sound(sound_of("snd_snake_si"), 1, true);
    // The log is cleared after the hiss starts, because the hiss's own play call would otherwise
    // be heard as the bullet's.
    clear();
    hit_sp_do(foe(), 123, &b);
    EXPECT_TRUE(heard().empty()) << "no stacking over the hiss";
    EXPECT_EQ(sparks().size(), 1u) << "the spark still shows";
    // The hiss was started as a loop and would keep playing if it were not stopped.
    eng::audio_stop_sound(hiss);
}

// The match decides the colour alone, while the sound depends on match and code together. A
// resisted hit without a code gives the dull sound, one with code 2 gives that code's sound, and
// one with code 4, which has no row, is silent.
TEST_F(HitEffects, TheElementMatchColoursTheNumberAndPicksTheSound) {
    struct Case {
        double res_flag, hit_sp;
        int colour;
        std::vector<int> sounds;   // the ordinary hit is one of 1-3, the dull one 0
    } cases[] = {
        {1, 0, rgb(255, 255, 0), {1, 2, 3}},
        {0, 0, kWhite, {1, 2, 3}},
        {-1, 0, rgb(192, 192, 192), {0}},
        {-1, 2, rgb(192, 192, 192), {63}},
        {1, 2, rgb(255, 255, 0), {63}},
        {-1, 4, rgb(192, 192, 192), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.res_flag << " / " << c.hit_sp);
        clear();
        g().step(40);   // the ordinary hit sound is rate limited
        // The log is cleared again because the 40 steps may have added sounds of their own.
        g().audio().clear_calls();
        o_bu& b = bullet_at(300, 700);
        // The match is written straight to the bullet, which has not taken a step, so no settling
        // can replace it.
        b.res_flag = c.res_flag;
        b.hit_sp = c.hit_sp;
        // The number is made by hand and passed in; the call recolours this object, so the test
        // reads it back from the same pointer.
        ef_num* n = c_ef_num(300, 700, 12, 0);
        s_res_hit(foe(), b, n);
        EXPECT_EQ(n->cc, c.colour);
        const std::vector<Heard> h = heard();
        if (c.sounds.empty()) {
            EXPECT_TRUE(h.empty());
            continue;
        }
        ASSERT_EQ(h.size(), 1u);
        // An ordinary hit may play one of three sounds, so the one heard only has to be in the
        // list.
        EXPECT_NE(std::find(c.sounds.begin(), c.sounds.end(), h[0].number), c.sounds.end()) << h[0].number;
    }
}

// Here the hit goes through hit_at and not the effect functions alone, which shows that the flag
// and the code set on the bullet reach the number and the sound.
TEST_F(HitEffects, AResistedHitThroughTheResolverShowsAGreyNumberAndItsCodesSound) {
    o_bu& b = shot(kFeetX, kBodyY, 50);
    b.atk = 50;
    b.res_flag = -1;
    b.hit_sp = 7;
    g().audio().clear_calls();
    // Numbers already on screen are removed, so a grey one found afterwards belongs to this hit.
    g().world().with<ef_num>([](ef_num& n) { eng::instance_destroy(n); });
    hit_at(b);
    bool grey = false;
    g().world().with<ef_num>([&](ef_num& n) { grey = grey || n.cc == rgb(192, 192, 192); });
    EXPECT_TRUE(grey);
    const std::vector<Heard> h = heard();
    // 64 is the sound of code 7. A full hit may play other sounds too, so the test looks for this
    // one and for the absence of 0 instead of comparing the whole list.
    EXPECT_TRUE(std::any_of(h.begin(), h.end(), [](const Heard& x) { return x.number == 64; }));
    EXPECT_FALSE(std::any_of(h.begin(), h.end(), [](const Heard& x) { return x.number == 0; }))
        << "the dull sound gives way to the code's own";
}

}  // namespace
}  // namespace game::testing
