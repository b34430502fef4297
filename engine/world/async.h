#pragma once
// An asynchronous answer (an HTTP reply, a dialog answer, a platform answer) waiting for
// the async phase of the next step. The layer that produced it fills the entries by name
// ("id", "status", "result", "http_status", ...); every active instance sees it.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/util/value.h"

namespace eng {

enum class AsyncKind { http, dialog, social };

// Work done for an answer before it reached the game thread (a reply body already read and
// checked), carried with the event; its owner knows the type.
struct AsyncPayload {
    virtual ~AsyncPayload() = default;
};

struct AsyncEvent {
    AsyncKind kind = AsyncKind::http;
    std::map<std::string, Value, std::less<>> data;
    std::shared_ptr<const AsyncPayload> payload{};   // null when nobody prepared anything

    bool has(std::string_view key) const { return data.find(key) != data.end(); }
    // The entry, or 0 when missing.
    const Value& get(std::string_view key) const {
        static const Value none{};
        auto it = data.find(key);
        return it == data.end() ? none : it->second;
    }
    double num(std::string_view key) const { return get(key).num(); }
    std::string text(std::string_view key) const { return has(key) ? get(key).text() : ""; }
    Value& operator[](std::string_view key) { return data[std::string(key)]; }
};

}  // namespace eng
