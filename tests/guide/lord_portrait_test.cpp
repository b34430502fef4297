// The lords' portraits in the cut-in window: which pieces each lord type draws into the
// window, the types without a portrait, and a lord cut-in kept as a PNG for a look
// (guide_lord_cutin.png).
#include <set>
#include <string>
#include <vector>

#include "art/art.h"
#include "engine/gfx/draw.h"
#include "guide/obj_dialog.h"
#include "guide/obj_sp_dialog.h"
#include "tests/hub/hub_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

// Each test places a cut-in by hand, steps the game so that it draws, then reads the draw calls
// recorded for the last frame. A call's target tells the panel's own surface from everything else
// on screen.
class LordPortrait : public HubTest {
protected:
    // No step runs between create and return, so every field is in place before the panel's first
    // frame. The world holds the instance; callers end it with instance_destroy, never delete.
    obj_sp_dialog* make(double type, double mode = 3) {
        obj_sp_dialog* p = g->world().create<obj_sp_dialog>(0, 100);
        p->depth = -20001;
        p->type = type;
        p->mode = mode;
        p->x = p->slide_from();
        p->ptime_end = kCutinUntilPassed;
        p->text[0] = "$1这把枪...\n我认得它";
        p->back_spr = 45;
        p->back_index = 7;
        return p;
    }
    // Sprite calls of `name` that went into the panel's window this frame.
    int in_window(const obj_sp_dialog& p, const std::string& name) {
        const int spr = sprite_of(name);
        int n = 0;
        // Without the spr >= 0 test, a name that resolves to a negative index would match calls
        // that carry no sprite. With it such a name counts 0, and an expected piece fails its
        // test.
        for (const eng::DrawCall& d : g->drawn())
            if (d.target == static_cast<int>(p.surf) && d.sprite == spr && spr >= 0) ++n;
        return n;
    }
};

TEST_F(LordPortrait, EachLordTypeDrawsItsOwnPiecesIntoTheWindowAndAdvancesItsClock) {
    struct Case {
        double type;
        std::vector<std::string> pieces;
    } cases[] = {
        {15, {"bbs_5_sp_cloak", "bbs_5_sp_eye", "bbs_5_sp_hair", "bbs_5_sp_head", "bbs_5_sp_hat", "bbs_5_sp_body"}},
        {16, {"bbs_6_sp_cloak", "bbs_6_sp_head", "bbs_6_sp_eye", "bbs_6_sp_mask"}},
        {17, {"bbs_7_sp_body", "bbs_7_sp_head", "bbs_7_sp_eye", "bbs_7_sp_hair"}},
        {18, {"bbs_8_sp_head"}},
        {21, {"bbs_10_sp_cloak", "bbs_10_sp_head", "bbs_10_sp_eye", "bbs_10_sp_mask"}},
        {22, {"bbs_10_sp_head", "bbs_10_sp_eye"}},
    };
    // Types 21 and 22 share bbs_10_sp_head, so the mask tells them apart: it must count 1 for 21
    // and 0 for 22.
    const std::vector<std::string> every = {"bbs_5_sp_head", "bbs_6_sp_head", "bbs_7_sp_head", "bbs_8_sp_head",
                                            "bbs_10_sp_head", "bbs_10_sp_mask", "bbs_6_sp_cloak"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        obj_sp_dialog* p = make(c.type);
        g->step(10);
        // Ten steps at a tenth each bring the clock from 0 to 1; the tolerance absorbs the
        // rounding of repeated additions.
        EXPECT_NEAR(p->atime, 1, 1e-9);
        for (const std::string& piece : c.pieces) EXPECT_EQ(in_window(*p, piece), 1) << piece;
        // No other lord's head or mask slips in.
        for (const std::string& other : every) {
            bool own = false;
            for (const std::string& piece : c.pieces) own = own || piece == other;
            if (!own) {
                EXPECT_EQ(in_window(*p, other), 0) << other;
            }
        }
        // Speech bubbles are instances of their own, so they are cleared along with the panel
        // before the next type is made.
        eng::with<obj_dialog>([](obj_dialog& d) { eng::instance_destroy(d); });
        eng::instance_destroy(*p);
    }
}

TEST_F(LordPortrait, TheTwoLordTypesWithoutAPortraitShowOnlyTheBackdrop) {
    for (double type : {19.0, 20.0}) {
        SCOPED_TRACE(type);
        obj_sp_dialog* p = make(type);
        g->step(10);
        EXPECT_EQ(p->atime, 0);
        int pieces = 0;
        // Whatever sprite lands in the window counts as a piece, except the backdrop and
        // spr_sp_dialog; calls without a sprite are passed over.
        for (const eng::DrawCall& d : g->drawn())
            if (d.target == static_cast<int>(p->surf) && d.sprite >= 0 && d.sprite != static_cast<int>(p->back_spr) &&
                d.sprite != sprite_of("spr_sp_dialog"))
                ++pieces;
        EXPECT_EQ(pieces, 0);
        eng::instance_destroy(*p);
    }
}

TEST_F(LordPortrait, TheCloakedSwordsmansCloakWavesThroughItsFrames) {
    obj_sp_dialog* p = make(16);
    std::vector<int> frames;
    const int cloak = sprite_of("bbs_6_sp_cloak");
    for (int k = 0; k < 12; ++k) {
        g->step();
        for (const eng::DrawCall& d : g->drawn())
            if (d.target == static_cast<int>(p->surf) && d.sprite == cloak) frames.push_back(d.frame);
    }
    // Exactly one cloak call per step, from the very first step on; a skipped or doubled draw
    // changes the size.
    ASSERT_EQ(frames.size(), 12u);
    EXPECT_EQ(frames[0], frames[1]);   // two frames per clock unit: each holds about five steps
    // At about five steps a frame, twelve steps reach a third stretch, so two distinct values mean
    // the cloak has returned to an earlier frame.
    EXPECT_EQ(std::set<int>(frames.begin(), frames.end()).size(), 2u);
}

TEST_F(LordPortrait, ALordCutinShowsItsFigureInsideTheWindow) {
    g->tap(360, 640);
    g->tap(360, 640);
    g->world().room_goto(kHubRoom);
    g->step(2);
    // Panels and bubbles already up after entering the room would show in both pictures, so they
    // go first.
    eng::with<obj_sp_dialog>([](obj_sp_dialog& p) { eng::instance_destroy(p); });
    eng::with<obj_dialog>([](obj_dialog& d) { eng::instance_destroy(d); });
    // Type 19 draws no figure, which makes its window the baseline for the comparison.
    obj_sp_dialog* empty = make(19);
    ASSERT_TRUE(g->step_until([&] { return empty->pp == 1; }, 100));
    g->step(40);
    const eng::Image bare = g->shot_frame();
    eng::instance_destroy(*empty);
    eng::with<obj_dialog>([](obj_dialog& d) { eng::instance_destroy(d); });
    obj_sp_dialog* p = make(16);
    ASSERT_TRUE(g->step_until([&] { return p->pp == 1; }, 100));
    // The same wait as for the bare window, so both pictures are taken at the same point of the
    // cut-in.
    g->step(40);
    const eng::Image img = g->shot_frame();
    ASSERT_EQ(img.w, 720);
    ASSERT_EQ(bare.w, 720);
    EXPECT_TRUE(eng::image_save_png(img, shot_path("guide_lord_cutin.png")));
    // The figure stands at the far end of the window: the picture differs from the bare one there.
    int changed = 0;
    // The grid takes 39 rows by 35 columns, 1365 samples, of which more than 40 must differ.
    for (int y = 110; y < 500; y += 10)
        for (int x = 10; x < 360; x += 10) {
            const eng::Rgba a = img.at(x, y), b = bare.at(x, y);
            // The three channel differences are summed: 20 in each gives 60 and does not count, 21
            // in each gives 63 and does.
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60) ++changed;
        }
    EXPECT_GT(changed, 40);
}

}  // namespace
}  // namespace game::testing
