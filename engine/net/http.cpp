/*
 * Runs HTTP requests through one process-wide Client that the game's thread drives by polling. A
 * started request becomes a Transfer in a map until curl reports it done; poll then turns it into
 * an event, which goes straight to the sink or first through the Reader's thread for decoding.
 * Requests that could not start wait in a list of their own and are reported as failures by the
 * next poll. The Reader's queues are the state shared between the threads, and its mutex guards
 * them.
 */
#include "engine/net/http.h"

#include <curl/curl.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/world/world.h"

namespace eng {

namespace {

// One request while curl works on it. curl holds raw pointers to this object, its header list and
// its body, so it must stay at one address until its easy handle is cleaned up.
struct Transfer {
    int id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string url;
    std::string post_body;   // curl keeps a pointer to it, so it lives here
    std::string reply;
    bool too_large = false;
    HttpDecoder decode;
};

size_t write_reply(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // A reply of exactly the cap still passes: 8388600 bytes held plus 8 make 8388608, while 9
    // more are refused.
    if (t->reply.size() + n > kHttpMaxReply) {
        t->too_large = true;
        return 0;  // a short count makes curl stop the transfer with an error
    }
    t->reply.append(data, n);
    return n;
}

// Reads completed bodies one after another on a thread of its own, started with the first
// body to read; each read event waits for the next poll.
class Reader {
public:
    ~Reader() {
        {
            // Set under the lock, so run() can't miss it between testing its condition and going
            // to sleep. Jobs still queued are dropped, but the join waits for a decode under way.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    void add(AsyncEvent e, HttpDecoder decode) {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
        jobs_.push_back({std::move(e), std::move(decode), generation_});
        wake_.notify_one();
    }
    std::vector<AsyncEvent> take() {
        std::lock_guard lock(mutex_);
        std::vector<AsyncEvent> out;
        out.swap(done_);
        return out;
    }
    int pending() {
        std::lock_guard lock(mutex_);
        // A body being decoded is in neither list, so reading_ counts it; after drop_all it still
        // counts until its decode ends.
        return static_cast<int>(jobs_.size() + done_.size()) + (reading_ ? 1 : 0);
    }
    // Forgets every body waiting or being read; one being read is dropped when it is done.
    void drop_all() {
        std::lock_guard lock(mutex_);
        jobs_.clear();
        done_.clear();
        // A running decode can't be stopped, but its job carries the old number: queued at 3, it
        // finds 4 here and run() discards its event.
        ++generation_;
    }

private:
    struct Job {
        AsyncEvent event;
        HttpDecoder decode;
        unsigned generation;
    };

    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            reading_ = true;
            lock.unlock();
            try {
                const Value& body = job.event.get("result");
                job.event.payload = job.decode(body.is_string() ? body.str() : std::string());
            } catch (...) {
                job.event.payload = nullptr;   // the owner reads the body itself
            }
            job.decode = nullptr;   // whatever it holds goes here, not under the lock
            lock.lock();
            reading_ = false;
            if (job.generation == generation_) done_.push_back(std::move(job.event));
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::vector<AsyncEvent> done_;
    unsigned generation_ = 0;
    bool reading_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

class Client {
public:
    Client() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
    }
    // cancel_all detaches and frees the easy handles before the multi goes, and curl's global
    // state goes last. The reader's thread is joined after that, when the members are destroyed.
    ~Client() {
        cancel_all();
        if (multi_) curl_multi_cleanup(multi_);
        curl_global_cleanup();
    }

    int start(const HttpRequest& r) {
        int id = next_id_++;
        auto t = std::make_unique<Transfer>();
        t->id = id;
        t->url = r.url;
        t->decode = r.decode;
        bool post = r.method == "POST";
        bool ok = multi_ && !r.url.empty() && (post || r.method == "GET");
        if (ok) t->easy = curl_easy_init();
        // easy is null both when a check above failed and when curl gave no handle, so one test
        // covers the two cases.
        if (!t->easy) {
            unstarted_.push_back({id, r.url});
            return id;
        }
        CURL* e = t->easy;
        curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        // Requests are few and far between: a fresh connection each time never trips over
        // one the server dropped, and never keeps a stopping server waiting on it.
        curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, r.timeout_ms);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, r.connect_timeout_ms);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, write_reply);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        if (post) {
            t->post_body = r.body;
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->post_body.c_str());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->post_body.size()));
        }
        for (const auto& [name, value] : r.headers)
            t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
        // Without this curl waits a second for "100 Continue" on larger POSTs.
        t->headers = curl_slist_append(t->headers, "Expect:");
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
            unstarted_.push_back({id, r.url});
            release(*t);
            return id;
        }
        // Moving the unique_ptr leaves the Transfer at its address, so the pointers given to curl
        // above stay valid.
        transfers_[id] = std::move(t);
        return id;
    }

    void poll(const std::function<void(AsyncEvent)>& sink) {
        // Failures are handed over first, then a copy of the list, so a sink that starts
        // new requests never changes what is being walked.
        std::vector<std::pair<int, std::string>> failed;
        failed.swap(unstarted_);
        for (auto& [id, url] : failed) sink(event(id, -1, 0, "", url));
        // Bodies decoded since the last poll. One handed to the reader further down comes out in a
        // later call, so a reply without a decoder can overtake it.
        for (auto& e : reader_.take()) sink(std::move(e));
        if (!multi_ || transfers_.empty()) return;

        int running = 0;
        curl_multi_perform(multi_, &running);
        std::vector<AsyncEvent> done;
        int left = 0;
        while (CURLMsg* m = curl_multi_info_read(multi_, &left)) {
            if (m->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
            if (!t) continue;
            long code = 0;
            curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &code);
            // An HTTP error page is still a completed transfer: a 404 gives status 0 and
            // http_status 404.
            bool ok = m->data.result == CURLE_OK && !t->too_large;
            AsyncEvent e = event(t->id, ok ? 0 : -1, static_cast<double>(code), ok ? std::move(t->reply) : "", t->url);
            if (ok && t->decode) reader_.add(std::move(e), std::move(t->decode));
            else done.push_back(std::move(e));
            int id = t->id;
            // The handle must leave the multi before release() cleans it up, and erase comes last
            // because it frees t. Removal also invalidates m, so its result was read above.
            curl_multi_remove_handle(multi_, t->easy);
            release(*t);
            transfers_.erase(id);
        }
        // These transfers are already out of the map, so a sink may start or cancel requests here;
        // a cancel doesn't hold back events already in done.
        for (auto& e : done) sink(std::move(e));
    }

    int in_flight() { return static_cast<int>(transfers_.size() + unstarted_.size()) + reader_.pending(); }

    void cancel_all() {
        for (auto& [id, t] : transfers_) {
            if (multi_ && t->easy) curl_multi_remove_handle(multi_, t->easy);
            release(*t);
        }
        transfers_.clear();
        unstarted_.clear();
        reader_.drop_all();
    }

private:
    static AsyncEvent event(int id, double status, double http_status, std::string body, std::string url) {
        AsyncEvent e;
        e.kind = AsyncKind::http;
        e["id"] = Value(id);
        e["status"] = Value(status);
        e["http_status"] = Value(http_status);
        e["result"] = Value(std::move(body));
        e["url"] = Value(std::move(url));
        return e;
    }
    // Nulling both pointers makes a second call do nothing. The header list goes after the handle
    // that uses it.
    static void release(Transfer& t) {
        if (t.easy) curl_easy_cleanup(t.easy);
        if (t.headers) curl_slist_free_all(t.headers);
        t.easy = nullptr;
        t.headers = nullptr;
    }

    CURLM* multi_ = nullptr;
    int next_id_ = 1;
    std::map<int, std::unique_ptr<Transfer>> transfers_;
    std::vector<std::pair<int, std::string>> unstarted_;
    Reader reader_;
};

// Built on first use, which is also when curl is initialised. Client takes no lock of its own, so
// calls must come from one thread.
Client& client() {
    static Client c;
    return c;
}

}  // namespace

int http_request(const HttpRequest& request) { return client().start(request); }

int http_get(const std::string& url, std::vector<std::pair<std::string, std::string>> headers, HttpDecoder decode) {
    HttpRequest r;
    r.url = url;
    r.headers = std::move(headers);
    r.decode = std::move(decode);
    return http_request(r);
}

int http_post(const std::string& url, const std::string& body,
              std::vector<std::pair<std::string, std::string>> headers, HttpDecoder decode) {
    HttpRequest r;
    r.method = "POST";
    r.url = url;
    r.body = body;
    r.headers = std::move(headers);
    r.decode = std::move(decode);
    return http_request(r);
}

void http_poll(const std::function<void(AsyncEvent)>& sink) { client().poll(sink); }

// Capturing w by reference is enough, because poll runs the sink before it returns and doesn't
// keep it.
void http_pump(World& w) {
    http_poll([&w](AsyncEvent e) { w.post_async(std::move(e)); });
}

int http_in_flight() { return client().in_flight(); }

void http_cancel_all() { client().cancel_all(); }

}  // namespace eng
