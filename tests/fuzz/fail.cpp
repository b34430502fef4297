/*
 * Reports a failure and aborts, so the driver's SIGABRT handler keeps the input.
 */
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/fuzz_target.h"

namespace fuzz {

// Never returns; stderr is unbuffered, so the message precedes the abort.
void fail(const char* what) {
    std::fprintf(stderr, "==FUZZ== %s\n", what);
    std::abort();
}

}  // namespace fuzz
