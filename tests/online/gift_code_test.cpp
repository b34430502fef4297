// The theatre's code prompt against the local game server and its shipped configuration: the
// player taps the service button, types the code on the keyboard and presses Enter, and the
// server's answer comes back as a notice over the theatre, which stays where it was.
#include <string>

#include "engine/app/app.h"
#include "engine/gfx/image.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "tests/online/live_server_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

class GiftCode : public LiveServerTest {
protected:
    void SetUp() override {
        LiveServerTest::SetUp();
        // The configuration the local server ships with, which names its gift codes.
        ServerProcessOptions o;
        o.config_path = STAIRDUEL_SERVER_CONFIG;
        start_server(o);
    }
    // Taps the code prompt's service button where it stands on the hall page.
    void tap_code_button(sys_level* lv) {
        const eng::ViewRect v = eng::view_get();
        g->tap(lv->btn_x.num(3) - v.x, lv->btn_y.num(3) - v.y);
    }
    // Types as the desktop window reports a key: its press, the text it makes, its release.
    void type(const std::string& text) {
        for (char c : text) {
            eng::feed_key_down(eng::keys::letter(static_cast<char>(c | 0x20)));
            eng::feed_text(std::string(1, c));
            g->step();
            eng::feed_key_up(eng::keys::letter(static_cast<char>(c | 0x20)));
            g->step();
        }
        eng::feed_key_down(eng::keys::enter);
        g->step();
        eng::feed_key_up(eng::keys::enter);
        g->step();
    }
    // Steps until no request has been on its way for 30 steps: every reply is in.
    void settle() {
        int quiet = 0;
        EXPECT_TRUE(run_until(*g, [&] { return (quiet = eng::http_in_flight() == 0 ? quiet + 1 : 0) >= 30; }));
    }
    int boxes() { return g->count<ui_info>(); }
    // The player taps OK on the box once it takes taps and waits until it has gone.
    void tap_ok(ui_info* box) {
        ASSERT_TRUE(g->step_until([&] { return box->image_alpha >= 0.9; }, 200));
        const double id = box->id();
        g->tap(box->btn_x.num(2), box->btn_y.num(2));
        ASSERT_TRUE(g->step_until([&] { return eng::find(id) == nullptr; }, 200));
    }
    void keep_shot(const char* name) { EXPECT_TRUE(eng::image_save_png(g->shot_frame(800, 450), shot_path(name))); }
};

TEST_F(GiftCode, TypedCodesGetTheServersAnswerOverTheTheatreAndAGrantedOneArrivesAsMail) {
    net* n = registered();
    sys_level* lv = enter_theatre();
    ASSERT_NE(lv, nullptr);
    ASSERT_EQ(lv->vt, 2) << "the theatre opens on the hall, where the code prompt stands";
    net_close_boxes();
    g->step(30);
    auto stars = [] { return SC_INI_R(kSaveSection, "d_star", 0); };
    const double stars_before = stars();

    struct Case {
        const char* typed;
        const char* notice;
        bool waited;   // the 600 steps between two prompts have passed
    };
    const Case cases[] = {
        {"STAIRDUEL", "正确的暗号!", true},
        {"STAIRDUEL", "您的暗号已经被使用过啦", true},
        {"WRONGWORD", "您的暗号有误\n请输入正确的暗号", true},
        // Too soon: no prompt takes the typing, and the keys it presses are no commands.
        {"STAIRDUEL", "操作过于频繁,请稍后再试", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice);
        // A granted code's mail comes once its notice has gone.
        net_close_boxes();
        settle();
        net_close_boxes();
        if (c.waited) eng::first<sys_ALL>()->gift_time = 0;
        g->step();
        tap_code_button(lv);
        if (c.waited) {
            ASSERT_NE(g->prompt(), nullptr) << "the code button opened no prompt";
            EXPECT_EQ(g->prompt()->caption, "请输入暗号");
        } else {
            ASSERT_EQ(g->prompt(), nullptr);
        }
        type(c.typed);
        ASSERT_EQ(g->prompt(), nullptr);
        ASSERT_TRUE(run_until(*g, [&] { return box_with(c.notice) != nullptr; })) << "no notice";
        g->step(30);
        EXPECT_FALSE(eng::app_restart_requested()) << "a typed letter restarted the app";
        EXPECT_EQ(g->first<sys_level>(), lv) << "the theatre did not stay";
        EXPECT_EQ(global.G_TAPING, 0);
    }
    // The granted code's 1000 stars come by mail, fetched silently after the notice.
    ASSERT_TRUE(run_until(*g, [&] { return stars() >= stars_before + 1000; }));
    EXPECT_EQ(n->gameend, 0);
}

TEST_F(GiftCode, AGrantedCodesNoticeStandsAloneAndItsMailComesOnceThePlayerHasClosedIt) {
    registered();
    sys_level* lv = enter_theatre();
    ASSERT_NE(lv, nullptr);
    net_close_boxes();
    settle();
    net_close_boxes();
    tap_code_button(lv);
    ASSERT_NE(g->prompt(), nullptr);
    type("STAIRDUEL");
    ASSERT_TRUE(run_until(*g, [&] { return box_with("正确的暗号!") != nullptr; }));
    // Every reply in, the notice is the only box: no reward box stands in front of it, to
    // leave it behind once that one is closed.
    settle();
    EXPECT_EQ(boxes(), 1);
    EXPECT_EQ(box_with("暗号奖励#1000星星"), nullptr);
    keep_shot("gift_code_notice.png");
    ui_info* notice = box_with("正确的暗号!");
    ASSERT_NE(notice, nullptr);
    tap_ok(notice);
    // Then the gift itself, alone; closed, it leaves the theatre clear.
    ASSERT_TRUE(run_until(*g, [&] { return box_with("暗号奖励#1000星星") != nullptr; }));
    settle();
    EXPECT_EQ(boxes(), 1);
    keep_shot("gift_code_mail.png");
    tap_ok(box_with("暗号奖励#1000星星"));
    settle();
    EXPECT_EQ(boxes(), 0);
    keep_shot("gift_code_done.png");
}

}  // namespace
}  // namespace game::testing
