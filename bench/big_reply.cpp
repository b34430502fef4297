// The frame that hands the client a configuration reply: the local server (on a thread of
// this process) sends the usual one, and one whose thanks list holds 8,000 names of 900
// letters (a 7 MB body). Reported: the time of the frame in which the reply was handled,
// the slowest frame from the request to the answer, and the resident memory afterwards.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "core/save_store.h"
#include "engine/net/http.h"
#include "headless_duel.h"
#include "objects/net.h"
#include "server/game_server.h"

namespace {

using Clock = std::chrono::steady_clock;

double rss_mb() {
    std::ifstream f("/proc/self/status");
    std::string key;
    while (f >> key) {
        if (key == "VmRSS:") {
            double kb = 0;
            f >> kb;
            return kb / 1024;
        }
        std::getline(f, key);
    }
    return -1;
}

// A server whose configuration carries `thanks` names of `letters` letters each.
class Server {
public:
    Server(int thanks, int letters)
        : dir_(std::filesystem::temp_directory_path() / ("big_reply_srv_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_);
        nlohmann::json list = nlohmann::json::array();
        for (int k = 0; k < thanks; ++k) list.push_back("300|" + std::string(static_cast<std::size_t>(letters), 'a'));
        nlohmann::json content = nlohmann::json::object();
        if (thanks > 0) content["rank_url"] = list;
        std::ofstream(dir_ / "config.json") << content.dump();
        server::Options o;
        o.data_dir = dir_.string();
        o.config_path = (dir_ / "config.json").string();
        server_ = std::make_unique<server::GameServer>(o);
        port_ = server_->start(0);
    }
    ~Server() {
        server_->stop();
        server_.reset();
        std::filesystem::remove_all(dir_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<server::GameServer> server_;
    int port_ = 0;
};

void configuration_frame(benchmark::State& state) {
    bench::HeadlessDuel duel("big_reply");
    Server srv(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    game::net_set_servers(srv.url(), srv.url());
    game::SC_INI_STR_W(game::kSaveSection, "d_name", "bench");
    game::SC_INI_STR_W(game::kSaveSection, "d_net_id", "10001");
    double slowest = 0, handled = 0;
    for (auto _ : state) {
        game::net* n = duel.world().create<game::net>(0, 0);
        slowest = handled = 0;
        const auto until = Clock::now() + std::chrono::seconds(30);
        while (Clock::now() < until) {
            const double asked = n->getCenter;
            const auto t0 = Clock::now();
            duel.frame();
            const double took = std::chrono::duration<double>(Clock::now() - t0).count();
            slowest = std::max(slowest, took);
            if (asked >= 0 && n->h_id == asked) {
                handled = took;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        state.SetIterationTime(handled);
        eng::instance_destroy(*n);
        duel.frame();
        eng::http_cancel_all();
    }
    state.counters["handling_frame_ms"] = handled * 1000;
    state.counters["slowest_frame_ms"] = slowest * 1000;
    state.counters["rss_mb"] = rss_mb();
    game::net_reset_servers();
}

}  // namespace

// The built-in thanks list, then 8,000 names of 900 letters.
BENCHMARK(configuration_frame)
    ->Args({0, 0})
    ->Args({8000, 900})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
