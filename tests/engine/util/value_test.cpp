/*
 * Grows, reads and overfills a GArray to pin down its bounds. A write past the end extends the
 * array, a read there gives zero and changes nothing, and a write at or beyond kMaxLength is
 * refused with one log line. The tests catch that line by running the write with the error stream
 * captured.
 */
#include "engine/util/value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>

using namespace eng;

namespace {

// Runs the write and returns what it printed on the error stream.
std::string logged(const std::function<void()>& write) {
    // GoogleTest allows one stderr capture at a time, so a write passed in here must not call
    // logged() itself.
    testing::internal::CaptureStderr();
    write();
    return testing::internal::GetCapturedStderr();
}

int lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

}  // namespace

TEST(GrowableArray, WritesGrowTheArrayAndReadsPastTheEndGiveZero) {
    GArray a;
    a.set(3, 7);
    // Writing index 3 makes the length 3 + 1 = 4, and the skipped slots 0 to 2 read as 0.
    EXPECT_EQ(a.size(), 4u);
    EXPECT_EQ(a.num(0), 0);
    EXPECT_EQ(a.num(3), 7);
    EXPECT_EQ(a.num(4), 0);
    EXPECT_EQ(a.num(std::numeric_limits<std::size_t>::max()), 0);
    EXPECT_EQ(a.size(), 4u);   // reading never grows
}

TEST(GrowableArray, AWriteAtOrBeyondTheBoundIsRefusedWithOneLogLine) {
    // Adding 1 to this index wraps round to 0, so a length worked out as index + 1 would look
    // small. It must be refused all the same.
    constexpr std::size_t kHuge = std::numeric_limits<std::size_t>::max();
    struct Case {
        const char* what;
        std::function<void(GArray&)> write;
    } cases[] = {
        {"set at the bound", [](GArray& a) { a.set(GArray::kMaxLength, 5); }},
        {"set at the largest index", [](GArray& a) { a.set(kHuge, 5); }},
        {"index operator far out", [](GArray& a) { a[kHuge / 2] = 5; }},
        {"resize past the bound", [](GArray& a) { a.resize(GArray::kMaxLength + 1); }},
    };
    for (const Case& c : cases) {
        GArray a{1, 2, 3};
        const std::string out = logged([&] { c.write(a); });
        ASSERT_EQ(a.size(), 3u) << c.what;
        EXPECT_EQ(a.num(2), 3) << c.what;
        EXPECT_EQ(lines(out), 1) << c.what << ": " << out;
        EXPECT_NE(out.find("refused"), std::string::npos) << c.what << ": " << out;
    }
}

TEST(GrowableArray, ARefusedWriteLeavesNothingBehindForTheNextOne) {
    GArray a;
    logged([&] { a[GArray::kMaxLength] = 9; });
    Value seen;
    // The 9 from the refused write above must not come back when another refused index is read.
    logged([&] { seen = a[GArray::kMaxLength + 1]; });
    EXPECT_EQ(seen, Value{});
    EXPECT_TRUE(a.empty());
}

TEST(GrowableArray, TheLastIndexBelowTheBoundStillGrowsThenTheArrayIsFull) {
    GArray a;
    // This index makes the length exactly kMaxLength, the largest allowed, so nothing is logged.
    // The push further down would need one slot more.
    EXPECT_EQ(logged([&] { a.set(GArray::kMaxLength - 1, 4); }), "");
    EXPECT_EQ(a.size(), GArray::kMaxLength);
    EXPECT_EQ(a.num(GArray::kMaxLength - 1), 4);
    const std::string out = logged([&] { a.push(5); });
    EXPECT_EQ(a.size(), GArray::kMaxLength);
    EXPECT_EQ(lines(out), 1) << out;
}
