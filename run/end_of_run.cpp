#include "run/end_of_run.h"

namespace game {

namespace {
long long g_calls = 0;
}

void game_over() {
    // stand-in: the settlement and the result screen arrive with the end of the run; this
    // only records that the run was settled.
    ++g_calls;
}

long long game_over_calls() { return g_calls; }

}  // namespace game
