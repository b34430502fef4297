// Start-up art: the registry reaches the stores intact, masks are what the hit rules need,
// sounds are sane, and everything is painted the same way every time.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "art/art.h"
#include "art/painters.h"
#include "art/sprite_table.h"
#include "art/synth.h"
#include "engine/audio/sound.h"
#include "engine/gfx/sprite.h"

namespace {

using eng::MaskShape;

// The tests in this fixture read the shared sprite and sound stores, so those must be filled
// before the first of them runs. The stores are global, and what one test did to them would be
// seen by the next, so the tests here only read, apart from one repeated load that must change
// nothing.
class Art : public ::testing::Test {
protected:
    // Static, so it runs once before the first test of the suite rather than before each one.
    static void SetUpTestSuite() { game::art_load(); }
};

TEST_F(Art, EveryRegisteredSpriteIsInTheStoreAsRegistered) {
    std::set<std::string> names;
    for (const game::SpriteDef& d : game::sprite_table()) {
        // The second member of insert's result is false when the name is already in the set. Names
        // must be unique because the lookups below go by name and give back a single id.
        EXPECT_TRUE(names.insert(d.name).second) << "registered twice: " << d.name;
        const eng::Sprite* s = eng::sprites().get(game::sprite_of(d.name));
        // A fatal check, since the lines below dereference the pointer. The first missing sprite
        // ends the test, while a wrong size or origin is only noted and the loop goes on.
        ASSERT_NE(s, nullptr) << d.name;
        EXPECT_EQ(s->info.width, d.w) << d.name;
        EXPECT_EQ(s->info.height, d.h) << d.name;
        EXPECT_EQ(s->info.xorigin, d.xo) << d.name;
        EXPECT_EQ(s->info.yorigin, d.yo) << d.name;
        EXPECT_EQ(s->info.frames, d.frames) << d.name;
        ASSERT_EQ(static_cast<int>(s->frames.size()), d.frames) << d.name;
        for (const eng::Image& f : s->frames) {
            EXPECT_EQ(f.w, d.w) << d.name;
            EXPECT_EQ(f.h, d.h) << d.name;
        }
    }
}

TEST_F(Art, SecondLoadChangesNothing) {
    int sprites = eng::sprites().size(), sounds = eng::sounds().size();
    int gun = game::s_qq(7);
    // Equal counts and an equal id would still allow a sprite to be changed in place, so the
    // version of one sprite is compared too.
    int version = eng::sprites().get(gun)->version;
    game::art_load();
    EXPECT_EQ(eng::sprites().size(), sprites);
    EXPECT_EQ(eng::sounds().size(), sounds);
    EXPECT_EQ(game::s_qq(7), gun);
    EXPECT_EQ(eng::sprites().get(gun)->version, version);
}

TEST_F(Art, GunPicturesAreFoundByIdAndStandMuzzleUp) {
    for (int id = 1; id <= 56; ++id) {
        int byname = game::sprite_of("s_qq_" + std::to_string(id));
        ASSERT_GE(byname, 0) << id;
        EXPECT_EQ(game::s_qq(id), byname);
        // The two zeros are a fixed prefix, not padding to a width: gun 7 is gun007 and gun 12 is
        // gun0012.
        EXPECT_GE(game::sprite_of("gun00" + std::to_string(id)), 0) << id;
        const eng::Sprite* s = eng::sprites().get(byname);
        // The muzzle sits a quarter of the vertical origin ahead of the hand, so the barrel
        // must be painted above the origin and the gun must stand upright.
        EXPECT_GT(s->info.height, s->info.width) << id;
        // Rows count downwards from the top, so an origin past half the height leaves the larger
        // part of the picture above the hand.
        EXPECT_GT(s->info.yorigin, s->info.height / 2) << id;
        const eng::Image& f = s->frames[0];
        int top_row_paint = 0;
        // Counts pixels with any alpha in the top tenth of the picture: for a height of 120 that
        // is rows 0 to 11.
        for (int y = 0; y < f.h / 10; ++y)
            for (int x = 0; x < f.w; ++x) top_row_paint += f.at(x, y).a > 0;
        EXPECT_GT(top_row_paint, 0) << "no barrel at the top of gun " << id;
    }
    // Ids run from 1 to 56, so 0 and 57 are the nearest ones outside. Both lookups answer -1 for a
    // miss, which is why the checks for presence ask for 0 or more.
    EXPECT_EQ(game::s_qq(0), -1);
    EXPECT_EQ(game::s_qq(57), -1);
    EXPECT_EQ(game::sprite_of("s_qq_57"), -1);
    EXPECT_EQ(game::sprite_of("no_such_sprite"), -1);
}

TEST_F(Art, PistolsAreShortAndRiflesLong) {
    // Guns are painted upright, so length is the picture's height and thickness its width.
    auto len = [](int id) { return eng::sprites().get(game::s_qq(id))->info.height; };
    auto thick = [](int id) { return eng::sprites().get(game::s_qq(id))->info.width; };
    EXPECT_LT(len(1), len(5));    // pistol vs rifle
    EXPECT_LT(len(5), len(7));    // rifle vs sniper
    EXPECT_GT(thick(8), thick(1));  // heavy gun vs pistol
}

TEST_F(Art, FamiliesLookedUpByNameExist) {
    for (int n = 1; n <= 70; ++n) EXPECT_GE(game::sprite_of("s_of_" + std::to_string(n)), 0) << n;
    for (int n = 1; n <= 35; ++n) {
        // These two families pad the number to four digits, so 7 is looked up as ahead0007 and 35
        // as abody0035. The other families here use the bare number.
        std::string id = std::to_string(n);
        while (id.size() < 4) id = "0" + id;
        EXPECT_GE(game::sprite_of("ahead" + id), 0) << n;
        EXPECT_GE(game::sprite_of("abody" + id), 0) << n;
    }
    // Heroes count from 0, as do the backgrounds and digits below, while the boss and sin families
    // start at 1.
    for (int n = 0; n <= 25; ++n) EXPECT_GE(game::sprite_of("s_hero_" + std::to_string(n)), 0) << n;
    for (int n = 1; n <= 100; ++n) EXPECT_GE(game::sprite_of("s_boss_" + std::to_string(n)), 0) << n;
    // Devils and lords have no trait-boss pictures: the console relies on that.
    EXPECT_EQ(game::sprite_of("s_boss_102"), -1);
    for (int n = 1; n <= 7; ++n) {
        EXPECT_GE(game::sprite_of("s_sin_head" + std::to_string(n)), 0);
        EXPECT_GE(game::sprite_of("s_sin_body" + std::to_string(n)), 0);
    }
    for (int m = 0; m <= 10; ++m) EXPECT_GE(game::sprite_of("spr_bg_" + std::to_string(m)), 0) << m;
    for (int d = 0; d <= 9; ++d) EXPECT_GE(game::sprite_of("spr_m_" + std::to_string(d)), 0) << d;
}

// Pairs a sprite's number with the name that must lead to the same sprite.
struct NumberCase {
    int number;
    const char* name;
};

TEST_F(Art, SpritesNamedByNumberResolve) {
    const NumberCase cases[] = {{382, "spr_enemy_body"}, {384, "spr_enemy_head"}, {18, "spr_blank"},
                                {331, "spr_bullet_plain"}, {408, "spr_bbg_1"}, {411, "spr_bbg_4"},
                                {547, "s_hero_1"}, {744, "spr_gear_small"}, {4, "spr_star"}};
    // Compares the ids from the two lookups with each other, not with fixed values, so the order
    // in the registry may change without touching this table.
    for (const NumberCase& c : cases) EXPECT_EQ(game::sprite_of_number(c.number), game::sprite_of(c.name)) << c.number;
    EXPECT_EQ(game::sprite_of_number(99999), -1);
    EXPECT_EQ(game::sprite_of_number(-1), -1);
    // The hub pattern tiles frame 5 of sprite 4; the map stairs carry a face and a tread.
    EXPECT_GE(eng::sprites().get(game::sprite_of_number(4))->info.frames, 6);
    EXPECT_EQ(eng::sprites().get(game::sprite_of("spr_bg_3"))->info.frames, 2);
}

// An expected mask: its shape, the sprite's origin, and the left, top, right and bottom of the
// box, measured in pixels from the picture's top left corner. For spr_bullet_needle the box runs
// from 8 to 92 and from 5.6 to 22.4, so its middle is the origin, (50, 14).
struct MaskCase {
    const char* name;
    MaskShape shape;
    double xo, yo;
    double l, t, r, b;
};

TEST_F(Art, HitRelevantSpritesCarryTheirDocumentedMasks) {
    const MaskCase cases[] = {
        // The opponent's collision sprite is scaled in tenths: 10 px up from its feet.
        {"spr_mask", MaskShape::box, 5, 10, 0, 0, 10, 10},
        {"spr_mask2", MaskShape::box, 5, 10, 0, 0, 10, 10},
        {"spr_mask3", MaskShape::none, 5, 10, 0, 0, 10, 10},
        // The plain soldier: body hangs from the neck line; the head stands on it.
        {"spr_enemy_body", MaskShape::box, 60, 0, 0, 0, 120, 60},
        {"spr_enemy_head", MaskShape::ellipse, 30, 66, 2, 6, 58, 52},
        {"s_hero_0", MaskShape::circle, 100, 172, 22, 8, 178, 172},
        {"s_hero_1", MaskShape::box, 95, 0, 35, 0, 155, 170},
        {"s_of_1", MaskShape::circle, 100, 172, 22, 8, 178, 172},
        {"s_of_2", MaskShape::box, 95, 0, 35, 0, 155, 170},
        {"spr_bullet_plain", MaskShape::circle, 30, 30, 10, 10, 50, 50},
        {"spr_bullet_needle", MaskShape::capsule, 50, 14, 8, 5.6, 92, 22.4},
        {"spr_rune", MaskShape::circle, 32, 32, 6, 6, 58, 58},
    };
    for (const MaskCase& c : cases) {
        const eng::Sprite* s = eng::sprites().get(game::sprite_of(c.name));
        ASSERT_NE(s, nullptr) << c.name;
        // Shape and box are checked apart because they vary independently: spr_mask3 has the same
        // box as spr_mask but the shape none.
        EXPECT_EQ(s->info.shape, c.shape) << c.name;
        EXPECT_DOUBLE_EQ(s->info.xorigin, c.xo) << c.name;
        EXPECT_DOUBLE_EQ(s->info.yorigin, c.yo) << c.name;
        // The small tolerance lets edges such as 5.6, which binary floating point can't hold
        // exactly, differ in their last bits.
        EXPECT_NEAR(s->info.bbox_left, c.l, 1e-9) << c.name;
        EXPECT_NEAR(s->info.bbox_top, c.t, 1e-9) << c.name;
        EXPECT_NEAR(s->info.bbox_right, c.r, 1e-9) << c.name;
        EXPECT_NEAR(s->info.bbox_bottom, c.b, 1e-9) << c.name;
    }
}

TEST_F(Art, EveryBulletHasAHitShapeInsideItsPicture) {
    for (const game::SpriteDef& d : game::sprite_table()) {
        if (d.fam != game::ArtFamily::bullet) continue;
        const eng::Sprite* s = eng::sprites().get(game::sprite_of(d.name));
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->info.shape == MaskShape::circle || s->info.shape == MaskShape::capsule) << d.name;
        EXPECT_GT(s->info.bbox_right, s->info.bbox_left) << d.name;
        EXPECT_GE(s->info.bbox_left, 0) << d.name;
        EXPECT_LE(s->info.bbox_right, s->info.width) << d.name;
        EXPECT_LE(s->info.bbox_bottom, s->info.height) << d.name;
        // Something visible where it hits.
        const eng::Image& f = s->frames[0];
        // Looks at the middle of the registered box, cut down to a whole pixel: a box from 8 to 92
        // by 5.6 to 22.4 gives (50, 14). An alpha above 100 of 255 rules out a faint trace of
        // glow.
        EXPECT_GT(f.at(static_cast<int>((d.bl + d.br) / 2), static_cast<int>((d.bt + d.bb) / 2)).a, 100) << d.name;
    }
}

TEST_F(Art, SoundsAreFiniteBoundedAndMusicLoops) {
    for (const game::SoundRow& entry : game::sound_table()) {
        const eng::SoundData* s = eng::sounds().get(game::sound_of(entry.name));
        ASSERT_NE(s, nullptr) << entry.name;
        ASSERT_FALSE(s->samples.empty()) << entry.name;
        EXPECT_EQ(s->music, entry.music) << entry.name;
        float peak = 0;
        bool finite = true;
        for (float v : s->samples) {
            finite = finite && std::isfinite(v);
            // A NaN doesn't show up in the peak: std::max keeps its first argument when the
            // comparison with NaN is false. The finite flag is therefore kept separately, and once
            // false it stays false.
            peak = std::max(peak, std::fabs(v));
        }
        EXPECT_TRUE(finite) << entry.name;
        EXPECT_LE(peak, 1.0f) << entry.name;
        EXPECT_GT(peak, 0.05f) << entry.name << " is silent";
        if (s->music) {
            // The cast keeps the fraction of a second: 77175 samples at a rate of 22050 last 3.5
            // seconds.
            double secs = static_cast<double>(s->samples.size()) / s->rate;
            EXPECT_GE(secs, 3.0) << entry.name;
            EXPECT_LE(secs, 9.0) << entry.name;
            // A loop jumps from the last sample to the first, and a large step between them would
            // be heard as a click.
            EXPECT_LT(std::fabs(s->samples.front() - s->samples.back()), 0.05f) << entry.name;
        } else {
            // Twice the rate is the number of samples in two seconds, so an effect must be shorter
            // than that.
            EXPECT_LT(s->samples.size(), static_cast<std::size_t>(s->rate * 2)) << entry.name << " is long";
        }
    }
}

TEST_F(Art, SoundNumbersAndGunNamesResolve) {
    // The numbers 0 to 299 must resolve without a gap; 300 is the first past the end.
    for (int n = 0; n < 300; ++n) EXPECT_GE(game::sound_of_number(n), 0) << n;
    EXPECT_EQ(game::sound_of_number(300), -1);
    EXPECT_EQ(game::sound_of_number(-5), -1);
    EXPECT_TRUE(eng::sounds().get(game::sound_of_number(239))->music);
    EXPECT_FALSE(eng::sounds().get(game::sound_of_number(41))->music);
    for (int m = 0; m <= 10; ++m) EXPECT_GE(game::sound_of("BGM_s" + std::to_string(m)), 0);
    for (int b = 0; b <= 20; ++b) EXPECT_GE(game::sound_of("BGM_b" + std::to_string(b)), 0);
    EXPECT_GE(game::sound_of("snd_qq_1"), 0);
    EXPECT_GE(game::sound_of("snd_qqre_1"), 0);
    // Guns that borrow a numbered sound have no named one, so the borrowing applies.
    EXPECT_EQ(game::sound_of("snd_qq_19"), -1);
    EXPECT_EQ(game::sound_of("snd_qqre_53"), -1);
}

TEST_F(Art, SoundsOfOneFamilyDiffer) {
    // Distinct effects: two gun shots and two reloads are not the same samples.
    const auto& a = eng::sounds().get(game::sound_of("snd_qq_1"))->samples;
    const auto& b = eng::sounds().get(game::sound_of("snd_qq_2"))->samples;
    // Vectors are unequal if their lengths or any one sample differ, so this asks for different
    // data, not for a difference one can hear.
    EXPECT_NE(a, b);
    const auto& m1 = eng::sounds().get(game::sound_of("BGM_s0"))->samples;
    const auto& m2 = eng::sounds().get(game::sound_of("BGM_s1"))->samples;
    EXPECT_NE(m1, m2);
}

// These tests need no fixture: they paint and synthesise straight from the registry tables and
// never read the stores.
TEST(ArtDeterminism, PaintingAndSynthesisRepeatExactly) {
    for (const char* name : {"s_hero_2", "s_of_13", "s_qq_33", "spr_ef_hit6", "spr_bg_4", "spr_digits", "bbs_9_wing"}) {
        const game::SpriteDef* d = game::sprite_def(name);
        ASSERT_NE(d, nullptr) << name;
        // Each frame is painted twice in a row and compared pixel by pixel. A painter that carried
        // random state over from one call to the next would give a different second picture.
        for (int f = 0; f < d->frames; ++f)
            EXPECT_EQ(game::art_detail::paint_frame(*d, f).px, game::art_detail::paint_frame(*d, f).px) << name << " " << f;
    }
    // These are positions in the sound table, used without a range check, so the table must hold
    // more than 243 rows.
    for (int n : {0, 41, 77, 150, 243}) {
        const game::SoundRow& s = game::sound_table()[n];
        EXPECT_EQ(game::synthesise(s).samples, game::synthesise(s).samples) << n;
    }
}

TEST(ArtDeterminism, PiecesOfOneFamilyLookDifferent) {
    // The definition is dereferenced unchecked, so each name passed in must be registered. Only
    // frame 0 is compared.
    auto px = [](const char* name) { return game::art_detail::paint_frame(*game::sprite_def(name), 0).px; };
    EXPECT_NE(px("s_qq_1"), px("s_qq_9"));
    EXPECT_NE(px("s_of_1"), px("s_of_3"));
    EXPECT_NE(px("s_boss_1"), px("s_boss_3"));
    EXPECT_NE(px("s_hero_0"), px("s_hero_2"));
}

}  // namespace
