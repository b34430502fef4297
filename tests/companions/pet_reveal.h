#pragma once
// What a player sees and hears in the frames after the pet screen rolls a re-enchant: slot by
// slot a flash at the name in the slot's colour (with the skill's cue and a trail of stars),
// sparks of the rank's colour out of the badge for a level of 20 or more, then the reveal
// sound pitched by the level.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "companions/ui_elf.h"
#include "core/design_space.h"
#include "core/markup.h"
#include "engine/gfx/draw.h"
#include "tests/support/game_harness.h"

namespace game::testing {

// Taps a button that rolls; the design map of the view the roll's step saw. The particles
// keep their place in the room while a run's view sways under the screen.
inline DesignMap tap_rolling(GameHarness& g, double x, double y) {
    g.press(x, y);
    g.step();
    g.release();
    const DesignMap m = DesignMap::now();
    g.step();
    return m;
}

// Steps the 70 frames after the step that rolled and checks each slot's reveal.
inline void expect_roll_reveal(GameHarness& g, const ui_elf& e, const DesignMap& m) {
    const int own = eng::make_colour_rgb(235, 235, 2), rare = eng::make_colour_rgb(247, 115, 255);
    struct Slot {
        double lv;
        int colour, rank;
        double fx, fy, bx, by;   // the flash at the name, the rank badge
        int flash = -1, sparks = -1, spark_count = 0, trail = -1;
    };
    std::vector<Slot> slots;
    for (std::size_t i = 0; i < 5; ++i) {
        const double lv = e.elflv.num(i), row = 300 + 100 * static_cast<double>(i);
        slots.push_back({lv, static_cast<int>(e.btn_cc.num(i)),
                         eng::merge_colour(s_get_color(std::floor(lv / 20) + 1), eng::c_white, 0.2), m.room_x(250),
                         m.room_y(row - 14), m.room_x(70), m.room_y(row)});
    }
    auto near = [&](const eng::DrawCall& d, double x, double y, double r) {
        return std::hypot(d.x - x, d.y - y) <= r * m.sxs;
    };
    std::vector<std::pair<int, double>> reveals, cues, cues_wanted;   // (frame, pitch)
    std::vector<std::string> cue_names, cue_names_wanted;
    std::size_t heard = g.audio().calls().size();
    for (int f = 1; f <= 70; ++f) {
        g.step();
        for (Slot& s : slots) {
            int sparks = 0;
            bool flash = false, star = false;
            for (const eng::DrawCall& d : g.drawn()) {
                if (d.kind != eng::DrawKind::sprite) continue;
                if (d.sprite_name == "spr_glow" && d.colour == s.colour && near(d, s.fx, s.fy, 0.5)) flash = true;
                if (d.sprite_name == "spr_spark" && d.colour == s.rank && near(d, s.bx, s.by, 12)) ++sparks;
                if (d.sprite_name == "s_star" && d.colour == s.colour && near(d, s.fx, s.fy, 40)) star = true;
            }
            if (flash && s.flash < 0) s.flash = f;
            if (sparks > 0 && s.sparks < 0) s.sparks = f, s.spark_count = sparks;
            if (star && s.trail < 0 && s.flash > 0 && f > s.flash) s.trail = f;
        }
        // Each play is followed by the pitch given to its voice.
        const std::vector<eng::AudioCall>& calls = g.audio().calls();
        for (std::size_t k = heard; k < calls.size(); ++k) {
            const eng::AudioCall& c = calls[k];
            if (c.kind != eng::AudioCall::Kind::play) continue;
            double pitch = 1;
            if (k + 1 < calls.size() && calls[k + 1].kind == eng::AudioCall::Kind::pitch && calls[k + 1].id == c.voice)
                pitch = calls[k + 1].pitch;
            if (c.name == "snd_211") reveals.emplace_back(f, pitch);
            if (c.name == "snd_elf_own" || c.name == "snd_elf_rare") cues.emplace_back(f, pitch), cue_names.push_back(c.name);
        }
        heard = calls.size();
    }
    std::vector<std::pair<int, double>> reveals_wanted;
    for (std::size_t i = 0; i < 5; ++i) {
        const Slot& s = slots[i];
        const int at = 10 * static_cast<int>(i);
        SCOPED_TRACE("slot " + std::to_string(i) + " at level " + std::to_string(s.lv));
        EXPECT_EQ(s.flash, at + 1) << "the flash at the name";
        EXPECT_LE(s.trail, s.flash + 3) << "stars trail from the flash";
        EXPECT_GT(s.trail, 0);
        if (s.lv >= 20) {
            EXPECT_EQ(s.sparks, at + 5) << "sparks out of the badge";
            EXPECT_EQ(s.spark_count, 10 + static_cast<int>(std::floor(s.lv / 10)));
        } else {
            EXPECT_EQ(s.sparks, -1) << "no sparks below level 20";
        }
        reveals_wanted.emplace_back(at + 15, 1 + 0.02 * s.lv);
        if (s.colour == own || s.colour == rare) {
            cues_wanted.emplace_back(at + 1, 2);
            cue_names_wanted.push_back(s.colour == own ? "snd_elf_own" : "snd_elf_rare");
        }
    }
    EXPECT_EQ(reveals, reveals_wanted) << "the reveal sound, slot by slot";
    EXPECT_EQ(cues, cues_wanted) << "the skill cues of own and other heroes' skills";
    EXPECT_EQ(cue_names, cue_names_wanted);
}

}  // namespace game::testing
