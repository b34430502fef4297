/*
 * Signs a list of values with a key, compares signatures and reads a request's random number
 * strictly.
 */
#include "server/sign.h"

#include "engine/crypto/hash.h"

namespace server {

std::string sign_of(std::initializer_list<std::string_view> values, std::string_view key) {
    return sign_of(std::span<const std::string_view>(values.begin(), values.size()), key);
}

std::string sign_of(std::span<const std::string_view> values, std::string_view key) {
    return eng::md5_joined(values, key);
}

bool same_sign(std::string_view a, std::string_view b) {
    // The loop indexes b by a's length, so the sizes must match first.
    if (a.size() != b.size()) return false;
    unsigned diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

std::optional<std::int64_t> parse_random(std::string_view text) {
    // Seven characters fit 1000000 and keep v far from overflow.
    if (text.empty() || text.size() > 7) return std::nullopt;
    // "0" passes, "07" does not.
    if (text.size() > 1 && text[0] == '0') return std::nullopt;
    std::int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    // Seven digits also reach 1000001 to 9999999.
    if (v > 1000000) return std::nullopt;
    return v;
}

}  // namespace server
