// The HTTP side of the game server: the listener that hands each request to handle(). Kept
// apart from the request handling, so neither file pays for both the HTTP and JSON headers.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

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

using Clock = std::chrono::steady_clock;

// A slow or silent client must not hold a worker for long: the whole request, however it
// trickles in, has this long to arrive, and the reply as long to leave.
constexpr auto kRequestTime = std::chrono::seconds(3);
constexpr auto kReplyTime = std::chrono::seconds(3);
// A kept-alive connection waits this long for its next request, for at most this many.
constexpr auto kIdleTime = std::chrono::seconds(1);
constexpr int kRequestsPerConnection = 8;
// Connections one remote address may hold at once; past that it is told the server is busy.
constexpr int kConnectionsPerAddress = 16;
// Workers are started as connections need them, up to this many; past the first few, one
// left idle this long ends, so a burst does not keep its threads' memory.
constexpr std::size_t kMaxWorkers = 128;
constexpr std::size_t kKeptWorkers = 8;
constexpr auto kWorkerIdleTime = std::chrono::seconds(2);
// Waits are cut into slices so a stopping server is noticed soon.
constexpr auto kSlice = std::chrono::milliseconds(50);

// The socket as the HTTP layer reads and writes it, with a deadline for the request as a
// whole rather than for each read, so a client sending a byte at a time still runs out.
class DeadlineStream final : public httplib::Stream {
public:
    DeadlineStream(int sock, const std::atomic<int>& listener) : sock_(sock), listener_(listener) {}

    void begin_request() {
        read_by_ = Clock::now() + kRequestTime;
        write_by_ = read_by_ + kReplyTime;
    }
    // Waits for the next request of a kept-alive connection; false when none comes in time.
    bool await_request() {
        if (pos_ < len_) return true;
        return wait(POLLIN, Clock::now() + kIdleTime);
    }

    bool is_readable() const override { return pos_ < len_ || wait(POLLIN, read_by_); }
    bool is_writable() const override { return wait(POLLOUT, write_by_); }

    ssize_t read(char* ptr, size_t size) override {
        if (pos_ == len_) {
            if (!wait(POLLIN, read_by_)) return -1;
            ssize_t n = recv(sock_, buf_, sizeof buf_, 0);
            if (n <= 0) return n;
            pos_ = 0;
            len_ = static_cast<std::size_t>(n);
        }
        std::size_t n = std::min(size, len_ - pos_);
        std::memcpy(ptr, buf_ + pos_, n);
        pos_ += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        std::size_t sent = 0;
        while (sent < size) {
            if (!wait(POLLOUT, write_by_)) return -1;
            ssize_t n = send(sock_, ptr + sent, size - sent, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return -1;
            sent += static_cast<std::size_t>(n);
        }
        return static_cast<ssize_t>(size);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { name_of(true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { name_of(false, ip, port); }
    socket_t socket() const override { return sock_; }

private:
    // True once the socket is ready for `events` before `by`; false at the deadline or when
    // the server stops.
    bool wait(short events, Clock::time_point by) const {
        for (;;) {
            if (listener_.load() == INVALID_SOCKET) return false;
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(by - Clock::now());
            if (left.count() <= 0) return false;
            pollfd p{sock_, events, 0};
            int r = poll(&p, 1, static_cast<int>(std::min(left, std::chrono::milliseconds(kSlice)).count()));
            if (r > 0) return true;
            if (r < 0 && errno != EINTR) return false;
        }
    }
    void name_of(bool peer, std::string& ip, int& port) const {
        sockaddr_storage a{};
        socklen_t n = sizeof a;
        int r = peer ? getpeername(sock_, reinterpret_cast<sockaddr*>(&a), &n)
                     : getsockname(sock_, reinterpret_cast<sockaddr*>(&a), &n);
        ip.clear();
        port = 0;
        if (r != 0 || a.ss_family != AF_INET) return;
        const auto& in = reinterpret_cast<const sockaddr_in&>(a);
        char text[INET_ADDRSTRLEN] = {};
        if (inet_ntop(AF_INET, &in.sin_addr, text, sizeof text)) ip = text;
        port = ntohs(in.sin_port);
    }

    int sock_;
    const std::atomic<int>& listener_;
    char buf_[4096];
    std::size_t pos_ = 0, len_ = 0;
    Clock::time_point read_by_{}, write_by_{};
};

// Workers started on demand, so a handful of slow connections never leaves the rest waiting
// in a queue behind them; idle ones stay for the next burst.
class Workers final : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> fn) override {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(fn));
        reap();
        // An idle worker already woken for a job waiting here is still counted idle until it
        // takes it: only jobs beyond the idle ones can go to them, the rest need new workers.
        // Otherwise a burst of slow strangers leaves the next request queued behind them.
        if (jobs_.size() > idle_ && running_ < kMaxWorkers) {
            ++running_;
            threads_.emplace_back([this] { work(); });
        } else {
            cond_.notify_one();
        }
    }
    void shutdown() override {
        std::vector<std::thread> all;
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            all.swap(threads_);
        }
        cond_.notify_all();
        for (std::thread& t : all) t.join();
        for (std::thread& t : ended_) t.join();
    }

private:
    void work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            ++idle_;
            bool got = cond_.wait_for(lock, kWorkerIdleTime, [this] { return stopping_ || !jobs_.empty(); });
            --idle_;
            if (!got && running_ > kKeptWorkers) {
                // Joined by the next enqueue or at shutdown; the thread may not join itself.
                --running_;
                for (auto it = threads_.begin(); it != threads_.end(); ++it)
                    if (it->get_id() == std::this_thread::get_id()) {
                        ended_.push_back(std::move(*it));
                        threads_.erase(it);
                        break;
                    }
                return;
            }
            if (jobs_.empty()) {
                if (stopping_) return;
                continue;
            }
            std::function<void()> fn = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            fn();
            lock.lock();
        }
    }
    // Joins the threads that have ended on their own (under the lock; they are past it).
    void reap() {
        for (std::thread& t : ended_) t.join();
        ended_.clear();
    }

    std::mutex mutex_;
    std::condition_variable cond_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_, ended_;
    std::size_t idle_ = 0, running_ = 0;
    bool stopping_ = false;
};

}  // namespace

// The HTTP server with our own connection handling: deadlines for whole requests, a cap per
// remote address and a bounded keep-alive.
class GameServer::Listener final : public httplib::Server {
public:
    Listener() {
        new_task_queue = [] { return new Workers; };
    }

    // The HTTP layer listens with a backlog of a few; a burst of clients past it would wait
    // for their connects to be retried, seconds later. Listening again widens it.
    void widen_backlog() { ::listen(svr_sock_, SOMAXCONN); }

private:
    bool process_and_close_socket(socket_t sock) override {
        DeadlineStream strm(sock, svr_sock_);
        std::string ip;
        int port = 0;
        strm.get_remote_ip_and_port(ip, port);
        bool ok = false;
        if (cap_.hold(ip)) {
            for (int k = 0; k < kRequestsPerConnection; ++k) {
                if (k > 0 && !strm.await_request()) break;
                strm.begin_request();
                bool closed = false;
                ok = process_request(strm, k + 1 == kRequestsPerConnection, closed, nullptr);
                if (!ok || closed) break;
            }
            cap_.release(ip);
        } else {
            strm.begin_request();
            static constexpr std::string_view busy =
                "HTTP/1.1 503 Service Unavailable\r\nContent-Type: text/plain; charset=utf-8\r\n"
                "Content-Length: 11\r\nConnection: close\r\n\r\nserver busy";
            strm.write(busy.data(), busy.size());
        }
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        return ok;
    }

    ConnectionCap cap_{kConnectionsPerAddress};
};

void GameServer::HttpDelete::operator()(httplib::Server* s) const { delete s; }

// ---- HTTP ---------------------------------------------------------------------------------

bool GameServer::bind(int port) {
    http_.reset(new Listener);
    httplib::Server& s = *http_;
    s.set_payload_max_length(options_.max_body);
    // Timeouts and keep-alive are the listener's own (above); these only match them.
    s.set_read_timeout(kRequestTime);
    s.set_write_timeout(kReplyTime);
    s.set_keep_alive_max_count(kRequestsPerConnection);
    s.set_keep_alive_timeout(std::chrono::duration_cast<std::chrono::seconds>(kIdleTime).count());
    auto serve_one = [this](const httplib::Request& req, httplib::Response& res) {
        Reply reply = handle({req.method, req.path, std::string(query_of(req.target)), req.body, req.remote_addr});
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
    static_cast<Listener&>(s).widen_backlog();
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
