// The sealed save read from any file: the test, the readers, the owned items and a write
// through, whatever the file holds.
#include <cmath>
#include <filesystem>
#include <unistd.h>

#include "core/digit_string.h"
#include "core/global.h"
#include "core/save_store.h"
#include "core/utility.h"
#include "engine/input/prompt.h"
#include "engine/io/textfile.h"
#include "engine/util/utf8.h"
#include "engine/world/world.h"
#include "tests/fuzz/fuzz_target.h"

namespace {
eng::World* g_world = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    auto dir = std::filesystem::temp_directory_path() / ("fuzz_save_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    game::set_save_dir(dir.string());
    game::set_diagnostic_sink([](const std::string&) {});
    g_world = new eng::World;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::as_text(data, size);
    const std::string path = game::save_path(game::kSaveFile);
    const std::string kept = path + ".damaged";
    ::unlink(kept.c_str());
    FUZZ_CHECK(eng::write_text_file(path, std::string(text)));
    game::global.SSN = 0;
    // The start: a file shorter than 10 characters is kept aside whole and a fresh save
    // starts; any other stays as it is.
    game::Pfirst();
    const std::string now = eng::read_text_file(path).value_or("");
    if (eng::utf8_length(text) < 10) {
        FUZZ_CHECK(eng::read_text_file(kept) == std::string(text));
        FUZZ_CHECK(game::seal_ok(now));
    } else {
        FUZZ_CHECK(now == text);
        FUZZ_CHECK(!eng::file_exists(kept));
    }
    eng::prompt_reset();
    const bool sealed = game::seal_ok(now);
    FUZZ_CHECK(game::Pload(game::kSaveFile) == (sealed ? 1 : 0));
    (void)game::SC_INI_R(game::kSaveSection, "d_continue", 0);
    (void)game::SC_INI_STR_R(game::kSaveSection, "d_name", "");
    for (int id : {0, 56, 57, -1}) (void)game::s_get_db_qq(id);
    for (double i : {0.0, 3.0, 1e9, -1.0, static_cast<double>(NAN)}) (void)game::get_sv("sv_guide", i);
    game::SC_INI_W(game::kSaveSection, "d_fuzz", 1);
    // A write through a passing save leaves it passing; a failing one freezes writes.
    if (sealed) FUZZ_CHECK(game::seal_ok(eng::read_text_file(path).value_or("")));
    else FUZZ_CHECK(game::global.SSN > 0 || game::seal_ok(eng::read_text_file(path).value_or("")));
    eng::prompt_reset();
    return 0;
}
