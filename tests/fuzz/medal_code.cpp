// A star medal from any text (a damaged save, a typed code, another player's record): the
// first line is the network id, the rest the stored medal. The evaluation stays in its ranges,
// and one search attempt from it as a base ends, within the length limit.
#include <cmath>
#include <filesystem>
#include <unistd.h>

#include "achievements/badges.h"
#include "achievements/medal_eval.h"
#include "achievements/medal_search.h"
#include "achievements/medal_tags.h"
#include "core/save_store.h"
#include "core/utility.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    auto dir = std::filesystem::temp_directory_path() / ("fuzz_medal_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    game::set_save_dir(dir.string());
    game::set_diagnostic_sink([](const std::string&) {});
    game::Pfirst();
    game::set_ac(0, 0);
    for (int b = 1; b <= 168; ++b) game::set_ac(b, 5);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view all = fuzz::as_text(data, size);
    const std::size_t nl = all.find('\n');
    const std::string_view id = nl == std::string_view::npos ? std::string_view{} : all.substr(0, nl);
    const std::string medal(nl == std::string_view::npos ? all : all.substr(nl + 1));

    const eng::GArray slots = game::medal_slots(medal, game::kMedalEditorSlots);
    const game::MedalEval r = game::medal_eval(slots, id);
    FUZZ_CHECK(r.id >= 1 && r.id <= 99 && r.id != 50 && r.id != 99);
    FUZZ_CHECK(std::isfinite(r.value) && r.value >= 0);
    FUZZ_CHECK(r.count >= 0 && r.count <= game::kMedalSlots);
    FUZZ_CHECK(r.code.size() == 2 * static_cast<std::size_t>(r.count));
    FUZZ_CHECK(r.seed >= 0);

    game::SC_INI_STR_W("game_db", "starmedal_star", "1000000");
    game::MedalSearch s;
    s.load();
    s.answer_target(medal);
    s.answer_rate(id);
    s.answer_prefer(medal);
    s.set_base(medal);
    const std::vector<int> dbs = game::medal_length_order(game::medal_unlocked());
    s.toggle(dbs);
    const game::MedalSearchOutcome o = s.attempt(dbs);
    const double base = game::medal_len(game::medal_ids(medal));
    FUZZ_CHECK(o.cost <= std::max(base, static_cast<double>(game::kMedalMaxLimit)));
    return 0;
}
