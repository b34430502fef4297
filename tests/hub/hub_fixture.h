#pragma once
// The real game booted headless, with helpers to reach the hub and its screens.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "core/app_services.h"
#include "core/global.h"
#include "core/message_box.h"
#include "core/save_store.h"
#include "core/sys_all.h"
#include "engine/gfx/draw.h"
#include "engine/net/http.h"
#include "engine/world/world.h"
#include "hub/draw_ui_high.h"
#include "hub/ui_logo.h"
#include "hub/ui_start.h"
#include "objects/net.h"
#include "objects/sys_level.h"
#include "run/rooms.h"
#include "tests/support/game_harness.h"
#include "tests/support/shots.h"

namespace game::testing {

class HubTest : public ::testing::Test {
protected:
    void SetUp() override { restart(); }
    void TearDown() override {
        g.reset();
        set_save_dir("");
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
        dir_.clear();
    }
    // A fresh launch; `save` writes the save before the title reads it.
    void restart(const std::function<void()>& save = {}) {
        TearDown();
        char tmpl[] = "/tmp/stairduel-hub-XXXXXX";
        if (char* d = ::mkdtemp(tmpl)) dir_ = d;
        set_save_dir(dir_);
        global.G_TAPING = 0;
        global.OFF_GAME = 0;
        global.IOS_CHECK = -1;
        if (save) save();
        g = std::make_unique<GameHarness>(launch(3));
        g->step();
    }

    // The next launch on the same save.
    void relaunch() {
        g.reset();
        g = std::make_unique<GameHarness>(launch(4));
        g->step();
    }
    HarnessOptions launch(std::uint64_t s) const {
        HarnessOptions o = seed(s);
        o.replies_in_lockstep = replies_in_lockstep;
        return o;
    }
    // Enters the hub room the way the title's hand-off does.
    void to_hub() {
        no_offer_popup();
        g->world().room_goto(kHubRoom);
        g->step(2);
        ASSERT_NE(g->first<draw_ui_high>(), nullptr);
    }
    // The theatre's free-stars pop-up (a coin flip at each visit) is switched off, as the
    // settings allow, so a box does not cover what a test looks at; its own test turns it on.
    void no_offer_popup() {
        if (sys_ALL* app = g->first<sys_ALL>()) app->ad_flag = 0;
    }
    // Taps a tab of the bar (the bar stands at the bottom of the view, in room pixels).
    void tap_button(int k) {
        const draw_ui_high* bar = g->first<draw_ui_high>();
        ASSERT_NE(bar, nullptr);
        const auto kk = static_cast<std::size_t>(k);
        tap_room(bar->btn_x.num(kk), bar->btn_y.num(kk));
    }
    // Taps a point given in room pixels through the view as it stands.
    void tap_room(double x, double y) {
        const eng::ViewRect v = eng::view_get();
        g->tap(x - v.x, y - v.y);
    }
    // Opens the mode select and waits until its drum stands at full size and rests.
    ui_start* open_mode_select() {
        tap_button(kTabSortie);
        ui_start* s = g->first<ui_start>();
        EXPECT_NE(s, nullptr);
        if (!s) return nullptr;
        EXPECT_TRUE(g->step_until([&] { return s->ms == 2 && s->image_alpha >= 0.95 && s->bu_sp == 0; }, 400));
        g->step(30);
        return s;
    }
    // The text of the newest message box, "" when none is open.
    static std::string box_text() {
        std::string t;
        eng::with<ui_info>([&](ui_info& b) { t = b.text; });
        return t;
    }
    // Steps in real time until no request has been in flight for 30 steps: replies still
    // on their way may open a box over a screen after it was cleared (slow on a loaded machine).
    // A fresh save's registration waits up to 60 steps for the retry alarm once the time is
    // known, and its answer opens a busy box: until it has gone out it counts as on its way.
    bool until_requests_settle(double seconds = 20) {
        int quiet = 0;
        return run_until([&] {
            const net* n = net_find();
            const bool idle = n && !n->time_in_flight && n->ini_flag == 0 && eng::http_in_flight() == 0;
            return (quiet = idle ? quiet + 1 : 0) >= 30;
        }, seconds);
    }
    // Steps in real time while replies from a server come in.
    bool run_until(const std::function<bool()>& pred, double seconds = 10) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > until) return false;
            g->step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return true;
    }
    // The frame as the software renderer draws it, kept as a PNG beside the build.
    eng::Image shot(const std::string& name) {
        eng::Image img = g->shot_frame();
        EXPECT_EQ(img.w, 720);
        if (img.w == 720) {
            EXPECT_TRUE(eng::image_save_png(img, shot_path(name)));
        }
        return img;
    }
    static void close_boxes() {
        eng::with<ui_info>([](ui_info& b) { eng::instance_destroy(b); });
    }

    std::unique_ptr<GameHarness> g;
    std::string dir_;
    // Set before SetUp by a test whose local server must answer in step with the game.
    bool replies_in_lockstep = false;
};

}  // namespace game::testing
