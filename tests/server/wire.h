#pragma once
// The client's side of the wire, for the server's tests: builds signed requests the way the
// game does and reads the replies. Signatures are computed here on their own from the
// protocol's rule (values joined, then the key, MD5 in hex), not with the server's code.
#include <httplib.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/crypto/hash.h"

namespace servertest {

inline const std::string kKey = STAIRDUEL_SIGN_KEY;

inline std::string md5_sign(std::initializer_list<std::string_view> values, std::string_view key = kKey) {
    std::string t;
    for (auto v : values) t += v;
    t += key;
    return eng::md5_utf8(t);
}

// A JSON value as the client turns it into signature text: whole numbers in decimal, texts as
// they are.
inline std::string as_text(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    if (v.is_number_unsigned()) return std::to_string(v.get<unsigned long long>());
    return v.dump();
}

inline std::string enc(std::string_view s) { return eng::url_encode(s); }

inline nlohmann::json parse(const std::string& body) { return nlohmann::json::parse(body, nullptr, false); }

}  // namespace servertest
