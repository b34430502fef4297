// The continue path on a snapshot of any bytes: the app starts again, continues the run from
// the file and plays a few frames of it.
#include "core/snapshot.h"
#include "engine/io/textfile.h"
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
    FUZZ_CHECK(eng::write_text_file(game::save_path(game::kSnapshotFile), std::string(fuzz::as_text(data, size))));
    g_game->restart();
    game::continue_game();
    g_game->harness().step(20);
    return 0;
}
