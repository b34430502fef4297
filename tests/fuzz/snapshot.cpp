// A run snapshot of any text read section by section into instances, as the continue does
// for each object: fields, lists and the built-in properties, clamped where they index.
#include "core/snapshot.h"
#include "tests/fuzz/game_setup.h"
#include "tests/fuzz/fuzz_target.h"

namespace {
fuzz::Game* g_game = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_game = new fuzz::Game;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::IniStore ini;
    ini.open_text(fuzz::as_text(data, size));
    for (const std::string& s : ini.sections()) {
        (void)game::snapshot_section_present(ini, s);
        if (s == "global") continue;
        auto* holder = eng::instance_create<game::p_data>(0, 0);
        game::load_game_section(ini, s, *holder);
        eng::instance_destroy(*holder);
    }
    g_game->harness().step();
    return 0;
}
