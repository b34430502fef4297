#pragma once
// Asynchronous HTTP over libcurl's multi interface, on the game's own thread, with the
// reading of finished bodies on a thread of its own.
//
// A request starts at once and returns its id; nothing ever waits for the network.
// http_poll() moves every transfer on without blocking and hands each finished one over
// as an AsyncEvent of kind http:
//   "id"          the request id
//   "status"      0 the transfer completed (any HTTP status), -1 it failed (no connection,
//                 timeout, reply too large, bad address)
//   "http_status" the HTTP status code (0 when nothing was received)
//   "result"      the body text ("" on failure)
//   "url"         the address asked
// A request with a `decode` has its completed body read by it on the network's own thread
// first; what it returns travels as the event's payload, so a large reply costs the game's
// frame nothing but its hand-over.
// Whoever owns the game's network side calls http_pump(world) once a step, so replies
// reach every instance in the async phase of that step.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/world/async.h"

namespace eng {

class World;

// Reads a completed body off the game thread: it must touch nothing the game thread owns.
// Null, or an exception, means nothing was prepared.
using HttpDecoder = std::function<std::shared_ptr<const AsyncPayload>(const std::string& body)>;

struct HttpRequest {
    std::string method = "GET";   // "GET" or "POST"
    std::string url;              // http:// or https:// only
    std::string body;             // POST body as sent
    std::vector<std::pair<std::string, std::string>> headers;
    long timeout_ms = 15000;      // the whole transfer
    long connect_timeout_ms = 5000;
    HttpDecoder decode{};         // optional; run only for a completed transfer
};

// Replies larger than this fail rather than fill memory.
inline constexpr std::size_t kHttpMaxReply = 8u << 20;

// Starts the request; the id is never reused within the process. A request that cannot
// start (bad method, empty address) still gets an id and fails in the next poll.
int http_request(const HttpRequest& request);
int http_get(const std::string& url, std::vector<std::pair<std::string, std::string>> headers = {},
             HttpDecoder decode = {});
int http_post(const std::string& url, const std::string& body,
              std::vector<std::pair<std::string, std::string>> headers = {}, HttpDecoder decode = {});

// Moves the transfers on without blocking and hands each finished one to `sink`.
void http_poll(const std::function<void(AsyncEvent)>& sink);
// The same, posting each reply to the world's async queue.
void http_pump(World& w);

int http_in_flight();   // transfers started and not yet handed over (being read included)
// Drops every transfer in flight without reporting it (tests, shutdown).
void http_cancel_all();

}  // namespace eng
