#include "server/form.h"

#include "engine/crypto/hash.h"

namespace server {

namespace {

// An empty text stays empty: the decoder is never handed a zero length, which it would read
// as "up to the next NUL" and so run on into the rest of the body.
std::string decode(std::string_view text) { return text.empty() ? std::string{} : eng::url_decode(std::string(text)); }

}  // namespace

std::map<std::string, std::string> parse_form(std::string_view text) {
    std::map<std::string, std::string> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('&', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view pair = text.substr(start, end - start);
        if (!pair.empty()) {
            std::size_t eq = pair.find('=');
            std::string name = decode(pair.substr(0, eq));
            std::string value = eq == std::string_view::npos ? std::string{} : decode(pair.substr(eq + 1));
            out.emplace(std::move(name), std::move(value));
        }
        start = end + 1;
    }
    return out;
}

std::string_view query_of(std::string_view target) {
    std::size_t q = target.find('?');
    if (q == std::string_view::npos) return {};
    std::string_view rest = target.substr(q + 1);
    std::size_t hash = rest.find('#');
    return hash == std::string_view::npos ? rest : rest.substr(0, hash);
}

}  // namespace server
