// The server's form parser and request-target split on any bytes.
#include "server/form.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::as_text(data, size);
    const auto form = server::parse_form(text);
    // The extra one covers text made only of separators: two of them can part three empty fields.
    FUZZ_CHECK(form.size() <= size / 1 + 1);
    // Decoding may only shrink a field: %41 is three bytes in, one out.
    for (const auto& [name, value] : form) FUZZ_CHECK(value.size() <= size && name.size() <= size);
    const std::string_view q = server::query_of(text);
    FUZZ_CHECK(q.size() <= size);
    (void)server::parse_form(q);
    return 0;
}
