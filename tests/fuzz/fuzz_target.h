#pragma once
// What each fuzz target defines: one input in, any bytes, and it must return without a
// crash, a sanitizer report or a hang. The same entry points serve libFuzzer under clang and
// our own driver (driver.cpp) under other compilers.
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace fuzz {

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A broken promise of the code under test: report it the way a sanitizer would, so the
// driver keeps the input.
[[noreturn]] void fail(const char* what);
#define FUZZ_CHECK(cond) \
    do {                 \
        if (!(cond)) ::fuzz::fail("check failed: " #cond); \
    } while (0)

}  // namespace fuzz
