// What the buttons of the theatre's boxes say: a round OK button carries a tick and a round
// close button a cross, so yes and no cannot be told apart only by their place; long buttons
// carry their captions. Looked at on the free-stars offer, which has only round buttons.
#include <cmath>
#include <string>

#include "core/message_box.h"
#include "core/sys_all.h"
#include "engine/gfx/image.h"
#include "engine/input/keys.h"
#include "hub/theatre_arrival.h"
#include "tests/hub/theatre_fixture.h"

namespace game::testing {
namespace {

class BoxButtons : public TheatreTest {
protected:
    // The free-stars offer as the theatre's arrival opens it (a coin flip, so a few tries).
    ui_info* free_stars_offer() {
        eng::first<sys_ALL>()->ad_flag = 1;
        for (int k = 0; k < 40; ++k) {
            theatre_popup(*lv);
            ui_info* found = nullptr;
            eng::with<ui_info>([&](ui_info& b) {
                if (b.text.find("是否观看广告领取1000星星?") != std::string::npos) found = &b;
            });
            if (found) return found;
        }
        return nullptr;
    }
    // Lets the box open fully and its buttons spring to rest.
    void rest(ui_info* box) {
        ASSERT_TRUE(g->step_until([&] { return box->image_alpha >= 0.99; }, 300));
        g->step(60);
    }
    // The frame of `spr_ui_btn` drawn at a box slot (slots are design points, drawing is in the
    // room), -1 when none.
    int frame_at(const ui_info& box, int slot) const {
        const eng::ViewRect v = eng::view_get();
        const double sx = box.btn_x.num(static_cast<std::size_t>(slot)) + v.x;
        const double sy = box.btn_y.num(static_cast<std::size_t>(slot)) + v.y;
        for (const eng::DrawCall& c : g->drawn())
            if (c.kind == eng::DrawKind::sprite && c.sprite_name == "spr_ui_btn" && std::fabs(c.x - sx) < 6 &&
                std::fabs(c.y - sy) < 6)
                return c.frame;
        return -1;
    }
};

// A pixel darker than the button's face: the mark's ink.
bool ink(const eng::Image& img, double x, double y, const eng::Rgba& face) {
    const eng::Rgba& p = img.at(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
    return p.r + p.g + p.b + 120 < face.r + face.g + face.b;
}

TEST_F(BoxButtons, TheFreeStarsOfferShowsATickOnItsOkAndACrossOnItsClose) {
    restart([] { SC_INI_W("game_db", "g_guide_r", 1); });   // the hub's first-visit tour was seen
    ASSERT_NE(enter(1000), nullptr);
    close_boxes();
    ui_info* box = free_stars_offer();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->type, 4);
    rest(box);
    const eng::Image img = shot("box_free_stars.png");
    ASSERT_EQ(img.w, 720);

    struct Case {
        const char* what;
        int slot;
        bool tick;   // else a cross
    };
    const Case cases[] = {{"OK", 2, true}, {"close", 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(frame_at(*box, c.slot), c.tick ? 1 : 3);
        // The mark in the frame: the tick bends at its lower left, the cross meets in the
        // middle and reaches its upper left corner. r is the drawn face's radius.
        const double cx = box->btn_x.num(static_cast<std::size_t>(c.slot));
        const double cy = box->btn_y.num(static_cast<std::size_t>(c.slot));
        const double r = 60 * 0.9 * 0.84;
        const eng::Rgba face = img.at(static_cast<int>(cx + r * 0.75), static_cast<int>(cy));
        const bool bend = ink(img, cx - 0.12 * r * 1.2, cy + 0.27 * r * 1.2, face);
        const bool corner = ink(img, cx - 0.25 * r * 1.2, cy - 0.25 * r * 1.2, face);
        EXPECT_EQ(bend, c.tick) << "the tick's bend";
        EXPECT_EQ(corner, !c.tick) << "the cross's arm";
    }
}

TEST_F(BoxButtons, TheQuitQuestionOfTheBackKeyCaptionsItsTwoLongButtons) {
    restart([] { SC_INI_W("game_db", "g_guide_r", 1); });
    ASSERT_NE(enter(1000), nullptr);
    close_boxes();
    g->step(5);
    g->tap_key(eng::keys::escape);
    ui_info* box = nullptr;
    eng::with<ui_info>([&](ui_info& b) {
        if (b.text == "是否直接退出游戏？") box = &b;
    });
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->type, 1);
    rest(box);
    shot("box_quit.png");
    const eng::ViewRect v = eng::view_get();
    const char* captions[] = {"确定", "取消"};
    for (int slot = 0; slot < 2; ++slot) {
        const double sx = box->btn_x.num(static_cast<std::size_t>(slot)) + v.x;
        const double sy = box->btn_y.num(static_cast<std::size_t>(slot)) + v.y;
        bool found = false;
        for (const eng::DrawCall& c : g->drawn())
            found |= c.kind == eng::DrawKind::text && c.text == captions[slot] && std::fabs(c.x - sx) < 6 &&
                     std::fabs(c.y - sy) < 6;
        EXPECT_TRUE(found) << captions[slot] << " is not on its button";
    }
}

}  // namespace
}  // namespace game::testing
