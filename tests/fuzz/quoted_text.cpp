// The quoted-text reader and the exact number form on any bytes, and their writers' round
// trips.
#include <cmath>
#include <cstring>

#include "engine/io/quote.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view s = fuzz::as_text(data, size);
    // Each quote in the first 64 bytes is tried as a start; the cap bounds the work on inputs full
    // of quotes.
    for (std::size_t at = s.find('"'); at != std::string_view::npos && at < 64; at = s.find('"', at + 1)) {
        std::size_t pos = at;
        // The position is read and written: success moves it past the start, failure must leave it
        // alone.
        if (eng::unquote_text(s, pos)) FUZZ_CHECK(pos > at && pos <= s.size());
        else FUZZ_CHECK(pos == at);
    }
    const std::string q = eng::quote_text(s);
    std::size_t pos = 0;
    auto back = eng::unquote_text(q, pos);
    FUZZ_CHECK(back && *back == s && pos == q.size());
    FUZZ_CHECK(q.find('\n') == std::string::npos);
    if (auto x = eng::exact_text_to_real(s.substr(0, 64))) {
        auto y = eng::exact_text_to_real(eng::real_to_exact_text(*x));
        FUZZ_CHECK(y.has_value());
        // Comparing bytes tells -0.0 from 0.0, which == would not; a NaN only has to stay a NaN.
        FUZZ_CHECK(std::isnan(*x) ? std::isnan(*y) : std::memcmp(&*x, &*y, sizeof(double)) == 0);
    }
    // Raw bytes reach doubles that text seldom spells, such as subnormals and infinities.
    if (size >= sizeof(double)) {
        double x;
        std::memcpy(&x, data, sizeof x);
        auto y = eng::exact_text_to_real(eng::real_to_exact_text(x));
        FUZZ_CHECK(y.has_value());
        FUZZ_CHECK(std::isnan(x) ? std::isnan(*y) : std::memcmp(&x, &*y, sizeof(double)) == 0);
    }
    return 0;
}
