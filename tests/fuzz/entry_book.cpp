// The entry book read from any file: the first line is an entry to add, the rest the book.
// A write leaves a sealed book, never over its cap.
#include <cmath>
#include <filesystem>
#include <unistd.h>

#include "core/digit_string.h"
#include "core/save_store.h"
#include "core/utility.h"
#include "engine/input/prompt.h"
#include "engine/io/ini.h"
#include "engine/io/textfile.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    auto dir = std::filesystem::temp_directory_path() / ("fuzz_book_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    game::set_save_dir(dir.string());
    game::set_diagnostic_sink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view all = fuzz::as_text(data, size);
    const std::size_t nl = all.find('\n');
    const std::string_view entry = all.substr(0, nl == std::string_view::npos ? 0 : nl);
    const std::string_view book = nl == std::string_view::npos ? all : all.substr(nl + 1);
    const std::string path = game::save_path(game::kBookFile);
    // The book as given, then the same body sealed, so what passes the seal is tried too
    // whatever the build's key.
    for (const std::string& file : {std::string(book), game::seal_text(book, true)}) {
        FUZZ_CHECK(eng::write_text_file(path, file));
        const double r = game::write_mt(entry.empty() ? "s1=1" : entry);
        FUZZ_CHECK(r == 0 || r == 1 || r == 2);
        const std::string after = eng::read_text_file(path).value_or("");
        if (r == 0) {
            FUZZ_CHECK(game::seal_ok(after, true));
            eng::IniStore ini;
            ini.open_text(after);
            // The counters written are whole and within their ranges, whatever was read.
            const double rnum = ini.read_real(game::kBookSection, "rnum", -1);
            const double num = ini.read_real(game::kBookSection, "num", -1);
            FUZZ_CHECK(rnum >= 1 && rnum <= game::kBookCap && rnum == std::floor(rnum));
            FUZZ_CHECK(num >= 1 && num == std::floor(num));
        }
        // A damaged book was kept beside the new one and told: each input starts without either.
        std::error_code ec;
        std::filesystem::remove(path + ".damaged", ec);
        while (eng::prompt_open()) eng::prompt_submit();
        eng::poll_dialog_answers();
    }
    return 0;
}
