// The continue path on the game's own snapshot with a few values changed: the input is a
// list of edits (4 bytes each: section, key, entry, new value) applied to a snapshot of a
// played duel, sealed again so it reads as untouched. Damaged counts, indices and lengths
// reach the loader whole this way, where random bytes mostly break the list syntax first.
#include <cmath>
#include <limits>
#include <string>

#include "core/save_store.h"
#include "core/snapshot.h"
#include "engine/io/ini.h"
#include "engine/io/listcode.h"
#include "engine/io/textfile.h"
#include "tests/fuzz/game_setup.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

fuzz::Game* g_game = nullptr;
eng::IniStore* g_base = nullptr;

eng::Value pick_value(std::uint8_t b) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    static const eng::Value values[] = {-1.0, 1e18, -1e18, std::numeric_limits<double>::quiet_NaN(), inf, -inf, 0.0,
                                        57.0, 200.0, 9999.0, 2147483648.0, 1e9, -0.5, 3.7, 65536.0, 100000.0,
                                        std::string(""), std::string("x"), std::string("[1,2]"), eng::GArray{}};
    eng::Value v = values[b % std::size(values)];
    if (b >= 200) v = static_cast<double>(b - 200);   // small whole numbers, often valid indices
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_game = new fuzz::Game;
    g_game->settle_duel();
    g_base = new eng::IniStore;
    g_base->open_text(eng::read_text_file(game::save_path(game::kSnapshotFile)).value_or(""));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::IniStore ini;
    ini.open_text(g_base->text());
    const auto sections = ini.sections();
    if (sections.empty()) return 0;
    for (std::size_t at = 0; at + 4 <= size && at < 64; at += 4) {
        const std::string& section = sections[data[at] % sections.size()];
        const std::string key = std::to_string(1 + data[at + 1] % 3);
        eng::GArray list = eng::list_decode(ini.read_string(section, key, "")).value_or(eng::GArray{});
        if (list.empty()) continue;
        eng::Value& slot = list[data[at + 2] % list.size()];
        if (slot.is_array() && !slot.arr().empty() && data[at + 3] & 1) slot.arr()[(data[at + 3] >> 1) % slot.arr().size()] = pick_value(data[at + 3]);
        else slot = pick_value(data[at + 3]);
        ini.write_string(section, key, eng::list_encode(list));
    }
    FUZZ_CHECK(game::write_sealed(game::save_path(game::kSnapshotFile), ini.text()));
    g_game->restart();
    game::continue_game();
    g_game->harness().step(20);
    return 0;
}
