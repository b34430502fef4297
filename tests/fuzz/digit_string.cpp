// Digit strings written at any index: the input is three lines, a key, an index and a value
// (numbers as the game writes them). The element reads back as a digit, and the save grows
// by no more than the key's template, whatever the index.
#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/digit_string.h"
#include "core/save_store.h"
#include "core/utility.h"
#include "engine/io/textfile.h"
#include "engine/util/numtext.h"
#include "engine/world/world.h"
#include "tests/fuzz/fuzz_target.h"

namespace {
eng::World* g_world = nullptr;
std::string g_save;   // the save as first made, put back after each input

std::string line(std::string_view& text) {
    const std::size_t end = text.find('\n');
    std::string out(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    return out;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    auto dir = std::filesystem::temp_directory_path() / ("fuzz_digits_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    game::set_save_dir(dir.string());
    game::set_diagnostic_sink([](const std::string&) {});
    g_world = new eng::World;
    game::Pfirst();
    g_save = eng::read_text_file(game::save_path(game::kSaveFile)).value_or("");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = fuzz::as_text(data, size);
    const std::string key = line(text);
    const double index = eng::text_to_num(line(text), 0);
    const double value = eng::text_to_num(line(text), 0);
    const std::string path = game::save_path(game::kSaveFile);
    const std::size_t before = g_save.size();
    game::set_sv(key, index, value);
    const double back = game::get_sv(key, index);
    FUZZ_CHECK(back >= 0 && back <= 9);
    const std::size_t after = eng::read_text_file(path).value_or("").size();
    FUZZ_CHECK(after <= before + 2 * (key.size() + game::ini_sv(key).size()) + 64);
    FUZZ_CHECK(eng::write_text_file(path, g_save));
    return 0;
}
