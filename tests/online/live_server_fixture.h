#pragma once
// The client against the local game server: a fresh save, the server on a free port (the
// real executable unless a test needs to set the server's clock) and helpers that carry a
// player through registration and the token check.
#include <cstdint>
#include <memory>
#include <string>

#include "core/save_store.h"
#include "engine/io/textfile.h"
#include "hub/ui_logo.h"
#include "objects/sys_level.h"
#include "online/net_requests.h"
#include "run/rooms.h"
#include "tests/online/client_fixture.h"
#include "tests/support/server_process.h"

namespace game::testing {

class LiveServerTest : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        start_server({});
    }
    void TearDown() override {
        ClientTest::TearDown();
        server.reset();
    }
    // (Re)starts the server with these options on a fresh database.
    void start_server(ServerProcessOptions options) {
        // The theatre shows the server's notice at every visit; these tests look at other
        // things, so their server has none unless a test brings its own content.
        if (options.config_path.empty() && options.config_text.empty()) options.config_text = R"({"notice": "null"})";
        server.reset();
        server = std::make_unique<ServerProcess>(std::move(options));
        ASSERT_TRUE(server->start()) << server->error();
        net_set_servers(server->base_url(), server->base_url());
    }
    // A save long enough to be uploaded.
    static void fill_save() {
        for (int i = 0; i < 40; ++i) SC_INI_W(kSaveSection, "key_" + std::to_string(i), i * 1000.5);
    }
    // A new player, registered, configured and past the token check.
    net* registered() {
        net* n = start();
        EXPECT_TRUE(run_until(*g, [&] { return n->db_ok == 1 && n->get_net_data == 1 && busy_open() == 0; }));
        net_get_token(*n);
        EXPECT_TRUE(run_until(*g, [&] { return n->tokenisok == 1; }));
        net_close_boxes();
        return n;
    }
    // The next launch on the same save: the old client goes, a new one runs to its token check.
    net* relaunch() {
        net_close_boxes();
        eng::with<net>([](net& n) { eng::instance_destroy(n); });
        g->step();
        net* n = start();
        EXPECT_TRUE(run_until(*g, [&] { return n->get_net_data == 1; }));
        net_get_token(*n);
        EXPECT_TRUE(run_until(*g, [&] { return n->tokenisok == 1; }));
        net_close_boxes();
        return n;
    }
    // The hub room as the title's hand-off enters it: the theatre and its tab bar.
    sys_level* enter_theatre() {
        if (sys_level* lv = g->first<sys_level>()) return lv;
        SC_INI_W(kSaveSection, "g_guide_r", 1);   // the hub's first-visit tour has been seen
        SC_INI_W(kSaveSection, "nGUNCODE", kSaveDataVersion);   // and this version's update notes
        if (sys_ALL* app = g->first<sys_ALL>()) app->ad_flag = 0;   // no free-stars pop-up
        g->world().room_goto(kHubRoom);
        g->step(2);
        // The theatre's arrival asks the server a few things; their answers come first, so a
        // test's own request is not answered in the same step as one of them.
        run_until(*g, [] { return eng::http_in_flight() == 0; }, 5);
        return g->first<sys_level>();
    }
    void leave_theatre() {
        eng::with<sys_level>([](sys_level& s) { eng::instance_destroy(s); });
        g->step();
    }
    std::unique_ptr<ServerProcess> server;
};

}  // namespace game::testing
