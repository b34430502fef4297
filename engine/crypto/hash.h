#pragma once
// Digests and encodings over bytes held in std::string (texts are their UTF-8 bytes).
// The algorithms are OpenSSL's and libcurl's; these wrappers only fix the shapes.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace eng {

std::string to_hex(std::string_view bytes);           // lower-case, two digits a byte

std::string md5_utf8(std::string_view text);          // 32 lower-case hex digits
// The MD5 of the parts joined with no separator and then `key`: how a signed message's
// fields are digested.
std::string md5_joined(std::span<const std::string_view> parts, std::string_view key);
std::string sha1(std::string_view bytes);             // 20 raw bytes
std::string sha1_hex(std::string_view bytes);         // 40 lower-case hex digits
// HMAC-SHA1 as RFC 2104: a key longer than the 64-byte block is hashed first.
std::string hmac_sha1(std::string_view key, std::string_view message);      // 20 raw bytes
std::string hmac_sha1_hex(std::string_view key, std::string_view message);  // 40 hex digits

std::string base64_encode(std::string_view bytes);    // standard alphabet, padded
// Accepts the padded form (or one whose padding was dropped) with line breaks or spaces
// around it; nothing for any other character or a bad length.
std::optional<std::string> base64_decode(std::string_view text);

// Percent-encoding: letters, digits and "-._~" stay, every other byte becomes %XX.
std::string url_encode(std::string_view bytes);
// %XX sequences back to bytes; "+" stays "+" (form bodies are encoded without it).
std::string url_decode(std::string_view text);

}  // namespace eng
