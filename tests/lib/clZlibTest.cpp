/*
 * Compresses texts with cl::Deflate, unpacks them with cl::Inflate and compares status, bytes and
 * room with what went in, then feeds Inflate streams that are cut, damaged or too large. A refused
 * stream must come back with an empty buffer, so a caller never sees half a result. The last test
 * exercises clByteBuffer by itself, through growing, shrinking, moving, clearing and releasing.
 */
#include "lib/clZlib.h"

#include <gtest/gtest.h>
#include <string>

namespace {

std::vector<unsigned char> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

std::string Text(const cl::InflateResult& r) {
    return {reinterpret_cast<const char*>(r.bytes.data()), r.bytes.size()};
}

// Game-file-like text of exactly `size` bytes, varied enough that a wrong
// byte anywhere (a seam between two doublings, say) shows.
std::string GameText(size_t size) {
    std::string text;
    // Whole numbered lines are added until the text is long enough, which usually overshoots, and
    // the resize below cuts it to the exact size. For size 0 the loop never runs.
    for (int i = 0; text.size() < size; ++i)
        text += "<GAME name=\"g" + std::to_string(i) + "\"/>\n";
    text.resize(size);
    return text;
}

TEST(clZlib, RoundTripsAcrossTheDoublings) {
    // Sizes around each room the inflater passes through: the first 1 MiB,
    // just past it (the room doubles once), and past the second doubling.
    const size_t first = cl::kInflateFirstRoom;
    for (size_t size : {size_t{0}, size_t{639}, first, first + 37, 2 * first + 1, 3 * first}) {
        std::string text = GameText(size);
        auto result = cl::Inflate(cl::Deflate(Bytes(text)));
        ASSERT_EQ(result.status, cl::InflateStatus::ok) << size;
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts on a failure, and
        // these run to megabytes.
        EXPECT_TRUE(Text(result) == text) << size;
        EXPECT_EQ(result.bytes.room(), result.bytes.size()) << "the result keeps no spare room";
    }
}

TEST(clZlib, TheCeilingIsInclusive) {
    // A stream exactly as large as the ceiling fits; one byte more does not.
    const size_t ceiling = cl::kInflateFirstRoom * 2;
    for (auto [size, expected] : {std::pair{ceiling, cl::InflateStatus::ok},
                                  std::pair{ceiling + 1, cl::InflateStatus::tooLarge}}) {
        auto result = cl::Inflate(cl::Deflate(Bytes(GameText(size))), ceiling);
        EXPECT_EQ(result.status, expected) << size;
        EXPECT_EQ(result.bytes.size(), expected == cl::InflateStatus::ok ? size : 0) << size;
    }
}

TEST(clZlib, BytesAfterTheStreamAreIgnoredAndSpareRoomIsKept) {
    auto packed = cl::Deflate(Bytes("<VELMORA/>"));
    packed.insert(packed.end(), {'x', 'y', 'z'});
    // The last argument asks for 4 bytes of room behind the result: the text has 10 bytes, so the
    // room must be 14.
    auto result = cl::Inflate(packed, cl::kInflateMaxRoom, 4);
    ASSERT_EQ(result.status, cl::InflateStatus::ok);
    EXPECT_EQ(Text(result), "<VELMORA/>");
    EXPECT_EQ(result.bytes.room(), result.bytes.size() + 4);
}

TEST(clZlib, RefusesBadStreams) {
    // Zeros pack very small, so a short stream unpacks to far more than two first rooms. Even its
    // first half passes one first room, so the same truncated data gives tooLarge under a low
    // ceiling and notZlib under the high one.
    std::vector<unsigned char> zeros(cl::kInflateMaxRoom / 8, 0);
    auto packed = cl::Deflate(zeros);
    auto truncated = packed;
    truncated.resize(truncated.size() / 2);
    auto damaged = cl::Deflate(Bytes(GameText(5000)));
    damaged[damaged.size() - 2] ^= 0x40; // the check value no longer matches
    struct Case {
        const char* what;
        std::vector<unsigned char> data;
        size_t maxRoom;
        cl::InflateStatus expected;
    } cases[] = {
        {"plain text", Bytes("<VELMORA/>"), cl::kInflateMaxRoom, cl::InflateStatus::notZlib},
        {"empty", {}, cl::kInflateMaxRoom, cl::InflateStatus::notZlib},
        {"truncated", truncated, cl::kInflateMaxRoom, cl::InflateStatus::notZlib},
        {"damaged check value", damaged, cl::kInflateMaxRoom, cl::InflateStatus::notZlib},
        {"over the ceiling", packed, cl::kInflateFirstRoom * 2, cl::InflateStatus::tooLarge},
        {"truncated past the ceiling", truncated, cl::kInflateFirstRoom,
         cl::InflateStatus::tooLarge},
    };
    for (const auto& c : cases) {
        auto result = cl::Inflate(c.data, c.maxRoom);
        EXPECT_EQ(result.status, c.expected) << c.what;
        EXPECT_TRUE(result.bytes.empty()) << c.what;
    }
}

TEST(clByteBuffer, GrowsAndShrinksKeepingItsBytes) {
    clByteBuffer buffer;
    ASSERT_TRUE(buffer.Append("abc", 3));
    ASSERT_TRUE(buffer.Resize(size_t{4} << 20)); // past where malloc switches to mapped blocks
    buffer.data()[buffer.size() - 1] = 'z';
    // The size goes from 3 to 4 MiB to 5, and the append makes it 7 with '!' at indexes 5 and 6.
    // Indexes 3 and 4 are never written here, so nothing is expected of them.
    ASSERT_TRUE(buffer.Resize(5));
    ASSERT_TRUE(buffer.Append(2, '!'));
    buffer.Fit();
    EXPECT_EQ(buffer.room(), 7u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.data()), 3), "abc");
    EXPECT_EQ(buffer.data()[5], '!');

    clByteBuffer moved = std::move(buffer);
    EXPECT_EQ(moved.size(), 7u);
    // The moved-from buffer is read on purpose: it must be empty and hold no pointer to the block
    // that now belongs to `moved`.
    EXPECT_TRUE(buffer.empty());
    EXPECT_EQ(buffer.data(), nullptr);
    moved.Clear();
    EXPECT_EQ(moved.room(), 7u) << "Clear keeps the room for reuse";
    moved.Release();
    EXPECT_EQ(moved.room(), 0u);
}

} // namespace
