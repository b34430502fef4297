#pragma once
// A headless game with the network client pointed at a test peer, a fresh save and the
// desktop platform.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app_services.h"
#include "core/global.h"
#include "core/message_box.h"
#include "core/save_store.h"
#include "core/sys_all.h"
#include "engine/gfx/draw.h"
#include "engine/net/http.h"
#include "engine/world/world.h"
#include "objects/net.h"
#include "tests/online/fake_peer.h"

namespace game::testing {

class ClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        save = std::make_unique<TempSave>();
        peer.reset();
        global = Globals{};
        set_platform(Platform::windows);
        // Close requests are kept here instead of ending the test process's app loop.
        endings.clear();
        old_sink = set_endgame_sink([this](const std::string& text) { endings.push_back(text); });
        net_set_servers(peer.base_url(), peer.base_url());
        g = std::make_unique<GameHarness>();
        // The screens' text font, so what the client writes on screen can be read back.
        static int font = eng::font_add(STAIRDUEL_DATA_DIR "/ch.ttf", 24, false, 32, 127);
        sys_all_ensure()->set_field("t_font", font);
        // As the title does before anything reads the save.
        Pfirst();
    }
    void TearDown() override {
        g.reset();
        set_endgame_sink(std::move(old_sink));
        eng::http_cancel_all();
        net_reset_servers();
        global = Globals{};
        save.reset();
    }

    // A save that already holds a server id (and a token, "" by default).
    void returning_player(const std::string& id = "10001") {
        SC_INI_STR_W(kSaveSection, "d_name", "老玩家");
        SC_INI_STR_W(kSaveSection, "d_net_id", id);
        SC_INI_W(kSaveSection, "isNewUser", 1);
    }
    net* start() { return g->world().create<net>(0, 0); }
    // A returning player whose start-up chain has finished, the token check passed.
    net* online() {
        returning_player();
        net* n = start();
        EXPECT_TRUE(run_until(*g, [&] { return n->get_net_data == 1; }));
        net_close_boxes();
        n->tokenisok = 1;
        return n;
    }
    // Destroys every box at once (the boxes' own closing is not what these tests look at).
    void net_close_boxes() {
        eng::with<ui_info>([](ui_info& b) { eng::instance_destroy(b); });
    }
    // Runs until the reply to the request whose id the field holds has been handled.
    bool answered(net* n, const double& field) {
        double id = field;
        return run_until(*g, [&] { return n->h_id == id; });
    }

    static ui_info* box_with(const std::string& text) {
        ui_info* found = nullptr;
        eng::with<ui_info>([&](ui_info& b) {
            if (!found && b.text == text) found = &b;
        });
        return found;
    }
    static ui_info* box_starting(const std::string& text) {
        ui_info* found = nullptr;
        eng::with<ui_info>([&](ui_info& b) {
            if (!found && b.text.rfind(text, 0) == 0) found = &b;
        });
        return found;
    }
    static ui_info* box_containing(const std::string& text) {
        ui_info* found = nullptr;
        eng::with<ui_info>([&](ui_info& b) {
            if (!found && b.text.find(text) != std::string::npos) found = &b;
        });
        return found;
    }
    // The player answers a box: it writes its callback into its owner and is gone.
    static void answer(ui_info* box, double choice) {
        if (eng::Instance* owner = eng::find(box->myid)) {
            owner->set_field("call_id", box->my_back_id);
            owner->set_field("call_c_id", choice);
        }
        eng::instance_destroy(*box);
    }
    // Busy boxes still open (a box told to close counts as closed).
    static int busy_open() {
        int n = 0;
        eng::with<ui_info>([&](ui_info& b) { n += b.type == 9 && b.pp != 9 ? 1 : 0; });
        return n;
    }

    std::unique_ptr<TempSave> save;
    FakePeer peer;
    std::unique_ptr<GameHarness> g;
    std::vector<std::string> endings;   // close requests, oldest first
    EndSink old_sink;
};

}  // namespace game::testing
