// The speech bubble in the booted game: its typing pace, the two codes, its life and where
// it stands.
#include <string>
#include <vector>

#include "art/art.h"
#include "core/markup.h"
#include "engine/audio/audio.h"
#include "engine/gfx/draw.h"
#include "engine/util/utf8.h"
#include "guide/obj_dialog.h"
#include "objects/ef_ani.h"
#include "tests/hub/hub_fixture.h"

namespace game::testing {
namespace {

class Bubble : public HubTest {
protected:
    // A plain bubble at a design point, with no speaker.
    obj_dialog* make(const std::string& text, double speed = -9999, double wrap = -9999) {
        obj_dialog* b = c_dialog(-1, 0, 0, text, speed, wrap);
        b->x = 360;
        b->y = 640;
        return b;
    }
    // Steps until the bubble is typing, then records the step at which each shown
    // character appeared.
    std::vector<long long> typing_times(obj_dialog* b, std::size_t chars) {
        std::vector<long long> at;
        std::size_t seen = 0;
        for (int k = 0; k < 400 && at.size() < chars; ++k) {
            g->step();
            const std::size_t n = eng::utf8_length(b->text_now_z);
            if (n > seen) {
                at.push_back(g->frames());
                seen = n;
            }
        }
        return at;
    }
};

TEST_F(Bubble, TypesOneCharacterEverySpeedPlusOneStepsAndOnlyPositiveArgumentsChangeTheDefaults) {
    struct Case {
        double speed, wrap;
        int period;
        double len;
    } cases[] = {
        {-9999, -9999, 2, 500}, {0, 0, 2, 500}, {-3, -1, 2, 500}, {3, 200, 4, 200}, {1, 120, 2, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        obj_dialog* b = make("一二三四五", c.speed, c.wrap);
        EXPECT_EQ(b->text_len, c.len);
        std::vector<long long> at = typing_times(b, 5);
        ASSERT_EQ(at.size(), 5u);
        for (std::size_t k = 1; k < at.size(); ++k) EXPECT_EQ(at[k] - at[k - 1], c.period);
        eng::instance_destroy(*b);
    }
}

TEST_F(Bubble, CodesAreConsumedWithTheirNextCharacterAndColourTheWholeBubble) {
    struct Case {
        const char* text;
        const char* shown;
        int colour;   // palette colour, 0 for white
        int emoji;    // the emoji spawned, -1 for none
    } cases[] = {
        {"你好@3世界", "你好世界", 3, -1},
        {"你好@x世界", "你好世界", 0, -1},   // not a digit: both vanish, the colour stays
        {"你好$2世界", "你好世界", 0, 2},
        {"你好$", "你好", 0, -1},            // a code that ends the text goes alone
        {"@5", "", 5, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        eng::with<ef_ani>([](ef_ani& e) { eng::instance_destroy(e); });
        obj_dialog* b = make(c.text);
        b->emoj_x = 100;
        b->emoj_y = 200;
        ASSERT_TRUE(g->step_until([&] { return b->pp == 2; }, 200));
        EXPECT_EQ(b->text_now, c.text);
        EXPECT_EQ(b->text_now_z, c.shown);
        EXPECT_EQ(b->text_cc, s_get_color(c.colour));
        const ef_ani* e = g->first<ef_ani>();
        if (c.emoji < 0) {
            EXPECT_EQ(e, nullptr);
        } else {
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->sprite_index, sprite_of("spr_m_z"));
            EXPECT_EQ(e->sp_time, sprite_of("spr_m_" + std::to_string(c.emoji)));
            EXPECT_EQ(e->x, 100);
            EXPECT_EQ(e->y, 200);
            // Made one in front of the bubble; its first step puts it in front of every
            // animation there is (itself), so the newest emoji lies on top.
            EXPECT_EQ(e->depth, b->depth - 2);
        }
        eng::instance_destroy(*b);
    }
}

TEST_F(Bubble, AColourCodeMidTextRecoloursWhatIsAlreadyShown) {
    obj_dialog* b = make("红色的字@5");
    ASSERT_TRUE(g->step_until([&] { return b->text_now_z == "红色的字"; }, 100));
    g->step();
    EXPECT_TRUE(g->drew_text("红色的字"));
    ASSERT_TRUE(g->step_until([&] { return b->pp == 2; }, 100));
    g->step();
    bool red = false;
    for (const eng::DrawCall& d : g->drawn())
        if (d.text == "红色的字") red = d.colour == s_get_color(5);
    EXPECT_TRUE(red);
}

TEST_F(Bubble, AnEmptyTextOpensHoldsItsTimeAndFadesInTenSteps) {
    obj_dialog* b = make("");
    const double id = b->id();
    const long long start = g->frames();
    ASSERT_TRUE(g->step_until([&] { return b->pp == 1; }, 20));
    EXPECT_NEAR(b->text_w, 0.3, 1e-9);   // three steps of growth: just over 10 px
    ASSERT_TRUE(g->step_until([&] { return b->pp == 2; }, 20));
    const long long typed = g->frames() - start;
    EXPECT_EQ(typed, 5);   // three opening steps, then the period of two
    ASSERT_TRUE(g->step_until([&] { return eng::find(id) == nullptr; }, 300));
    EXPECT_EQ(g->frames() - start - typed, 120 + 10);
}

TEST_F(Bubble, OnlyDesignPlacedBubblesOfASpeakingTypeBlip) {
    struct Case {
        double type, placement;
        bool blips;
    } cases[] = {{0, 0, true}, {2, 0, true}, {-1, 0, false}, {1, 0, false}, {0, 1, false}, {0, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.type << "/" << c.placement);
        eng::audio_stop_all();   // a blip still sounding holds back the next one
        const int before = g->count_plays("snd_vocal");
        obj_dialog* b = make("一二三");
        b->type = c.type;
        b->real_location = c.placement;
        ASSERT_TRUE(g->step_until([&] { return b->pp == 2; }, 100));
        EXPECT_EQ(g->count_plays("snd_vocal") > before, c.blips);
        eng::instance_destroy(*b);
    }
}

TEST_F(Bubble, AWorldBubbleStaysInsideTheViewAndBelowDesignRowFifty) {
    obj_dialog* top = make("一二三四五六七八");
    top->real_location = 2;
    top->y = -400;
    obj_dialog* side = make("一二三四五六七八");
    side->real_location = 2;
    side->x = 5;
    ASSERT_TRUE(g->step_until([&] { return top->pp == 2 && side->pp == 2; }, 200));
    g->step(3);
    double ax = 0, ay = 0;
    top->anchor(ax, ay);
    EXPECT_NEAR(ay - top->text_h_r * top->sh / 2, eng::view_get().y + 50, 0.5);
    side->anchor(ax, ay);
    EXPECT_NEAR(ax - side->text_w_r * side->sw / 2, eng::view_get().x, 0.5);
}

TEST_F(Bubble, FollowsItsSpeakerByATenthAndStaysWhenTheSpeakerIsGone) {
    auto* speaker = g->world().create<ef_ani>(500, 900);
    speaker->sprite_index = sprite_of("s_ui_null");
    obj_dialog* b = c_dialog(speaker->id(), 0, 0, "你好");
    g->step();
    EXPECT_NEAR(b->x, 50, 1e-9);
    EXPECT_NEAR(b->y, 90, 1e-9);
    eng::instance_destroy(*speaker);
    g->step(3);
    EXPECT_NEAR(b->x, 50, 1e-9);
}

}  // namespace
}  // namespace game::testing
