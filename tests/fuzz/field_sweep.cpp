// The whole field sweep, and every flipped byte of the hero's lists, for `make fuzz`: each
// number of a lord fight's snapshot set in turn to 1e9, -1e9, NaN and 1e18, sealed again,
// continued and revived; then each byte of the hero's section flipped in an unsealed copy.
// No case may crash, take a step over half a second or hold a gigabyte.
//   fuzz_field_sweep [SHARD SHARDS]   (cases k with k % SHARDS == SHARD)
#include <cstdio>
#include <cstdlib>

#include "engine/util/numtext.h"
#include "tests/fuzz/field_sweep.h"

int main(int argc, char** argv) {
    const long shard = argc > 2 ? std::atol(argv[1]) : 0, shards = argc > 2 ? std::max(1L, std::atol(argv[2])) : 1;
    fuzz::Game game;
    const std::string base = fuzz::sweep_base_snapshot(game);
    if (base.empty()) {
        std::fprintf(stderr, "fuzz_field_sweep: the run never reached its lord\n");
        return 1;
    }
    const std::string save = eng::read_text_file(game::save_path(game::kSaveFile)).value_or("");
    eng::IniStore snap;
    snap.open_text(base);
    const std::vector<fuzz::SweepSlot> slots = fuzz::sweep_slots(snap);
    long cases = 0, failed = 0;
    auto judge = [&](const fuzz::SweepOutcome& out, const std::string& what) {
        ++cases;
        if (out.within_limits()) return;
        ++failed;
        std::fprintf(stderr, "==FUZZ== %s: longest step %.3f s, memory %ld MB\n", what.c_str(), out.worst_step, out.memory_mb);
    };
    long k = 0;
    for (const fuzz::SweepSlot& s : slots)
        for (const double v : fuzz::kSweepValues) {
            if (k++ % shards != shard) continue;
            if (!game::write_sealed(game::save_path(game::kSnapshotFile), fuzz::sweep_damaged(snap, s, v))) return 1;
            const std::string text = eng::read_text_file(game::save_path(game::kSnapshotFile)).value_or("");
            judge(fuzz::sweep_continue_and_revive(game, text, save), s.name + " = " + eng::num_to_text(v));
        }
    const std::size_t from = base.find("[player0]");
    const std::size_t to = from == std::string::npos ? from : std::min(base.size(), base.find("\n[", from + 1));
    const char flips[] = {'-', '9', 'e', '.', ',', '[', ']', '"', 'n', '0', '\xff', '\n'};
    for (std::size_t at = from; from != std::string::npos && at < to; ++at) {
        if (k++ % shards != shard) continue;
        std::string text = base;
        const char flip = flips[at % std::size(flips)];
        text[at] = text[at] == flip ? '1' : flip;
        judge(fuzz::sweep_continue_and_revive(game, text, save, 2), "byte " + std::to_string(at) + " of the hero");
    }
    std::fprintf(stderr, "fuzz_field_sweep: shard %ld of %ld: %ld inputs ran over %zu numbers, %ld failed\n", shard, shards,
                 cases, slots.size(), failed);
    return failed == 0 ? 0 : 1;
}
