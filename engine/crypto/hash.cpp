/*
 * Wraps OpenSSL digests, HMAC and base64, and libcurl's percent-encoding, as functions from bytes
 * to std::string. The raw digests come from one helper, and the hex forms pass its result through
 * to_hex(). Failure shows as an empty string, except in base64_decode(), where nullopt means bad
 * input and an empty string is a valid result for empty text. Lengths are checked or cut into
 * chunks wherever the library takes an int.
 */
#include "engine/crypto/hash.h"

#include <curl/curl.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <climits>
#include <vector>

namespace eng {

namespace {

// The buffer has room for the longest digest OpenSSL offers; len tells how much of it this one
// filled. On failure the result is empty, which to_hex() turns into empty text.
std::string digest(const EVP_MD* md, std::string_view bytes) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), out, &len, md, nullptr) != 1) return {};
    return std::string(reinterpret_cast<const char*>(out), len);
}

// One easy handle for the escape calls, made on first use.
CURL* curl_handle() {
    struct Holder {
        CURL* h = curl_easy_init();
        ~Holder() {
            if (h) curl_easy_cleanup(h);
        }
    };
    // One holder per thread, because a curl easy handle must not be used by two threads at once.
    // Its destructor frees the handle when the thread ends.
    static thread_local Holder holder;
    return holder.h;
}

}  // namespace

std::string to_hex(std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes) {
        // Through unsigned char, since a plain char may be negative and would then index before
        // the table. The byte 0xAF gives "a" from its high half and "f" from its low half.
        const auto b = static_cast<unsigned char>(c);
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::string md5_utf8(std::string_view text) { return to_hex(digest(EVP_md5(), text)); }

std::string md5_joined(std::span<const std::string_view> parts, std::string_view key) {
    std::string text;
    for (std::string_view p : parts) text += p;
    text += key;
    return md5_utf8(text);
}

std::string sha1(std::string_view bytes) { return digest(EVP_sha1(), bytes); }
std::string sha1_hex(std::string_view bytes) { return to_hex(sha1(bytes)); }

std::string hmac_sha1(std::string_view key, std::string_view message) {
    if (key.size() > INT_MAX) return {};
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    // A non-null key pointer even for an empty key: OpenSSL treats null as "no key".
    static const unsigned char empty = 0;
    const void* k = key.empty() ? &empty : static_cast<const void*>(key.data());
    if (!HMAC(EVP_sha1(), k, static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(message.data()), message.size(), out, &len))
        return {};
    return std::string(reinterpret_cast<const char*>(out), len);
}

std::string hmac_sha1_hex(std::string_view key, std::string_view message) {
    return to_hex(hmac_sha1(key, message));
}

std::string base64_encode(std::string_view bytes) {
    if (bytes.empty()) return {};
    // Four characters for each started group of three bytes, plus one for the NUL that
    // EVP_EncodeBlock writes after its output. Four bytes need 4 × 2 + 1 = 9. The next chunk
    // overwrites that NUL, and the last one is cut off by the resize.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    std::size_t done = 0;
    // EVP_EncodeBlock takes an int length, so long inputs go in whole 3-byte groups.
    constexpr std::size_t kChunk = 3 * 1024 * 1024;
    for (std::size_t i = 0; i < bytes.size(); i += kChunk) {
        const std::size_t n = std::min(kChunk, bytes.size() - i);
        done += static_cast<std::size_t>(
            EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data() + done),
                            reinterpret_cast<const unsigned char*>(bytes.data() + i),
                            static_cast<int>(n)));
    }
    out.resize(done);
    return out;
}

std::optional<std::string> base64_decode(std::string_view text) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (space(c)) continue;
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (c >= '0' && c <= '9') || c == '+' || c == '/' || c == '=';
        if (!ok) return std::nullopt;
        clean += c;
    }
    if (clean.empty()) return std::string{};
    // One character left over holds only 6 bits, less than a byte, so no valid text ends that way.
    // Two or three left over are padded below: "QQ" becomes "QQ==".
    if (clean.size() % 4 == 1) return std::nullopt;
    while (clean.size() % 4) clean += '=';
    // Padding may only close the text: at most two "=", and nothing after them.
    const auto first_pad = clean.find('=');
    if (first_pad != std::string::npos &&
        (first_pad < clean.size() - 2 || clean.find_first_not_of('=', first_pad) != std::string::npos))
        return std::nullopt;
    const std::size_t pad = first_pad == std::string::npos ? 0 : clean.size() - first_pad;

    std::string out(clean.size() / 4 * 3, '\0');
    std::size_t done = 0;
    // A multiple of four, so each chunk holds whole groups and padding can occur only in the last
    // one.
    constexpr std::size_t kChunk = 4 * 1024 * 1024;
    for (std::size_t i = 0; i < clean.size(); i += kChunk) {
        const std::size_t n = std::min(kChunk, clean.size() - i);
        const int got = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data() + done),
                                        reinterpret_cast<const unsigned char*>(clean.data() + i),
                                        static_cast<int>(n));
        if (got < 0) return std::nullopt;
        done += static_cast<std::size_t>(got);
    }
    // "QQ==" decodes to three bytes, of which the two padding bytes are dropped, leaving "A".
    out.resize(done - pad);  // the block decoder counts padding as zero bytes
    return out;
}

std::string url_encode(std::string_view bytes) {
    // libcurl reads a length of 0 as "up to the NUL", which would run past an empty view.
    if (bytes.empty()) return {};
    CURL* h = curl_handle();
    if (!h || bytes.size() > INT_MAX) return {};
    // The returned text belongs to libcurl and is given back with curl_free() once copied.
    char* p = curl_easy_escape(h, bytes.data(), static_cast<int>(bytes.size()));
    if (!p) return {};
    std::string out(p);
    curl_free(p);
    return out;
}

std::string url_decode(std::string_view text) {
    if (text.empty()) return {};  // as above: 0 would mean "up to the NUL"
    CURL* h = curl_handle();
    if (!h || text.size() > INT_MAX) return {};
    int len = 0;
    char* p = curl_easy_unescape(h, text.data(), static_cast<int>(text.size()), &len);
    if (!p) return {};
    // Built with the reported length, since decoded bytes may include a NUL from %00.
    std::string out(p, static_cast<std::size_t>(len));
    curl_free(p);
    return out;
}

}  // namespace eng
