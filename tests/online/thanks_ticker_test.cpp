// The theatre's thanks ticker over the thanks list of the server's configuration: each entry
// comes up in proportion to its number, and a long list of large numbers is drawn from
// without building a list of its tickets.
#include <atomic>
#include <cstdlib>
#include <map>
#include <new>
#include <string>

#include <nlohmann/json.hpp>

#include "core/sys_all.h"
#include "tests/online/client_fixture.h"

namespace {

// The largest single allocation made while watched.
std::atomic<bool> g_watch{false};
std::atomic<std::size_t> g_largest{0};

}  // namespace

void* operator new(std::size_t n) {
    if (g_watch.load(std::memory_order_relaxed)) {
        std::size_t seen = g_largest.load(std::memory_order_relaxed);
        while (n > seen && !g_largest.compare_exchange_weak(seen, n)) {
        }
    }
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// This pair replaces the global new and delete, so free() does match the malloc() above; an
// optimised build inlines them into callers and cannot see that.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace game::testing {
namespace {

using nlohmann::json;

class ThanksTicker : public ClientTest {
protected:
    // A returning player whose configuration brought this thanks list, in the theatre of a
    // tall screen.
    sys_ALL* theatre_with(const json& list) {
        peer.on("config", [text = list.dump()](const httplib::Request& q) {
            return Reply{200, FakePeer::center_reply(q.get_param_value("random"), "{}",
                                                     "\"rank_url\":" + json(text).dump())};
        });
        net* n = online();
        EXPECT_EQ(n->thxlist_max, static_cast<double>(list.size()));
        sys_ALL* app = eng::first<sys_ALL>();
        app->show_hud = 1;
        app->dpi_ratio = 0.3;
        return app;
    }
    // Ends the entry on show before each of `picks` frames and counts the names that follow.
    std::map<std::string, int> shown(sys_ALL& app, int picks) {
        std::map<std::string, int> seen;
        for (int k = 0; k < picks; ++k) {
            app.thx_time = 0;
            g->step();
            ++seen[app.thx_str];
        }
        return seen;
    }
};

TEST_F(ThanksTicker, EachEntryComesUpInProportionToItsNumber) {
    sys_ALL* app = theatre_with(json::array({"1200|阿明", "100|小红", "-5|不出现"}));
    // Five tickets to one: about 500 of 600.
    std::map<std::string, int> seen = shown(*app, 600);
    EXPECT_EQ(seen["阿明"] + seen["小红"], 600);
    EXPECT_GT(seen["阿明"], 440);
    EXPECT_LT(seen["阿明"], 560);
    EXPECT_EQ(seen.count("不出现"), 0u);
    // An entry stays for twice its number in drawn steps.
    EXPECT_EQ(app->thx_time, app->thx_str == "阿明" ? 1200 : 100);
    EXPECT_TRUE(g->drew_text(app->thx_str));
}

TEST_F(ThanksTicker, AnEntryOfAHugeNumberStillCountsDownSoTheNextOneComes) {
    // 1e16 - 0.5 is 1e16 again in a double: read as it stands, it would be shown for ever.
    sys_ALL* app = theatre_with(json::array({"1e16|大数", "1e300|更大"}));
    app->thx_time = 0;
    g->step();
    ASSERT_FALSE(app->thx_str.empty());
    const double start = app->thx_time;
    EXPECT_GT(start, 1e13) << "still shown for ages";
    g->step(10);
    EXPECT_EQ(start - app->thx_time, 5) << "half a unit a drawn step";
}

TEST_F(ThanksTicker, ALongListOfLargeNumbersIsDrawnFromWithoutAListOfTickets) {
    // As many entries as a configuration may bring, of ten million tickets each.
    json list = json::array();
    for (int k = 0; k < 100; ++k) list.push_back("3000000000|谢谢" + std::to_string(k));
    sys_ALL* app = theatre_with(list);
    g_largest = 0;
    g_watch = true;
    std::map<std::string, int> seen = shown(*app, 20);
    g_watch = false;
    EXPECT_EQ(seen.count(""), 0u);
    EXPECT_GT(seen.size(), 10u);   // twenty draws among a hundred meet only now and then
    EXPECT_LT(g_largest.load(), 1u << 20) << "one allocation of " << g_largest.load() << " bytes";
}

}  // namespace
}  // namespace game::testing
