// The list encoding read from any line: what it decodes to encodes and decodes again to the
// same line.
#include "engine/io/listcode.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line = fuzz::as_text(data, size);
    if (auto list = eng::list_decode(line)) {
        const std::string once = eng::list_encode(*list);
        auto again = eng::list_decode(once);
        FUZZ_CHECK(again.has_value());
        FUZZ_CHECK(eng::list_encode(*again) == once);
    }
    if (auto v = eng::value_decode(line)) {
        const std::string once = eng::value_encode(*v);
        auto again = eng::value_decode(once);
        FUZZ_CHECK(again.has_value());
        FUZZ_CHECK(eng::value_encode(*again) == once);
    }
    return 0;
}
