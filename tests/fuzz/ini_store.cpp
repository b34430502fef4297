// The INI store read from any text: every key reads, and what it would write reads back to
// the same text.
#include "engine/io/ini.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::as_text(data, size);
    eng::IniStore a;
    a.open_text(text);
    for (const std::string& s : a.sections()) {
        FUZZ_CHECK(a.section_exists(s));
        for (const std::string& k : a.keys(s)) {
            FUZZ_CHECK(a.key_exists(s, k));
            (void)a.read_real(s, k, 0);
            (void)a.read_string(s, k, "");
        }
    }
    (void)eng::ends_with_trailer(text);
    const std::string once = a.text();
    eng::IniStore b;
    b.open_text(once);
    FUZZ_CHECK(b.text() == once);
    // Writes of damaged names and values are refused or kept, never half-done.
    const std::string_view piece = text.substr(0, 40);
    if (a.write_string(piece, piece, text)) FUZZ_CHECK(a.read_string(piece, piece, "<none>") == text);
    if (!a.sections().empty()) a.section_delete(a.sections().front());
    eng::IniStore c;
    c.open_text(a.text());
    FUZZ_CHECK(c.text() == a.text());
    return 0;
}
