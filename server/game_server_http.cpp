// The HTTP side of the game server: the listener that hands each request to handle(). Kept
// apart from the request handling, so neither file pays for both the HTTP and JSON headers.
#include <httplib.h>

#include <chrono>
#include <thread>

#include "server/form.h"
#include "server/game_server.h"

namespace server {

namespace {

const char* status_text(int status) {
    switch (status) {
        case 400: return "bad request";
        case 404: return "not found";
        case 405: return "method not allowed";
        case 413: return "payload too large";
        case 414: return "uri too long";
        case 500: return "server error";
        default: return "error";
    }
}

}  // namespace

void GameServer::HttpDelete::operator()(httplib::Server* s) const { delete s; }

// ---- HTTP ---------------------------------------------------------------------------------

bool GameServer::bind(int port) {
    http_.reset(new httplib::Server);
    httplib::Server& s = *http_;
    s.set_payload_max_length(options_.max_body);
    s.set_read_timeout(5, 0);
    // One request per connection: an idle kept-alive connection would hold a worker, and with
    // it the server's stop, for the whole keep-alive time. Locally a new connection is cheap.
    s.set_keep_alive_max_count(1);
    s.set_keep_alive_timeout(2);
    s.set_write_timeout(5, 0);
    auto serve_one = [this](const httplib::Request& req, httplib::Response& res) {
        Reply reply = handle({req.method, req.path, std::string(query_of(req.target)), req.body});
        res.status = reply.status;
        res.set_content(reply.body, reply.content_type.c_str());
    };
    s.Get(".*", serve_one);
    s.Post(".*", serve_one);
    s.Put(".*", serve_one);
    s.Delete(".*", serve_one);
    s.Patch(".*", serve_one);
    // Whatever the HTTP layer refuses on its own (too large, malformed) still gets a body.
    s.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.body.empty()) res.set_content(status_text(res.status), "text/plain; charset=utf-8");
    });
    s.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        res.status = 500;
        res.set_content("server error", "text/plain; charset=utf-8");
    });
    int bound = port == 0 ? s.bind_to_any_port("127.0.0.1") : (s.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) {
        http_.reset();
        return false;
    }
    port_ = bound;
    return true;
}

int GameServer::start(int port) {
    if (http_) return port_;
    if (!bind(port)) return -1;
    loop_started_ = true;
    thread_ = std::thread([this] {
        http_->listen_after_bind();
        loop_done_ = true;
    });
    // The HTTP layer ignores a stop that comes before its loop runs; wait for the loop.
    for (int i = 0; i < 5000 && !http_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port_;
}

bool GameServer::serve(int port, const std::function<void(int)>& ready) {
    if (http_ || !bind(port)) return false;
    if (ready) ready(port_);
    loop_started_ = true;
    bool ok = http_->listen_after_bind();
    loop_done_ = true;
    return ok;
}

void GameServer::stop() {
    if (http_) {
        // A stop that comes before the loop runs would be ignored: wait for the loop first.
        for (int i = 0; i < 5000 && loop_started_ && !loop_done_ && !http_->is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        http_->stop();
    }
    if (thread_.joinable()) thread_.join();
}

}  // namespace server
