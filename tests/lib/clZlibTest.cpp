#include "lib/clZlib.h"

#include <gtest/gtest.h>
#include <string>

namespace {

std::vector<unsigned char> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

TEST(clZlib, RoundTripAcrossTheFirstRoom) {
    // Larger than the first 1 MiB room, so inflating has to double.
    std::string text;
    for (int i = 0; text.size() < 3 * cl::kInflateFirstRoom; ++i)
        text += "<GAME name=\"g" + std::to_string(i) + "\"/>\n";
    auto packed = cl::Deflate(Bytes(text));
    auto result = cl::Inflate(packed);
    ASSERT_EQ(result.status, cl::InflateStatus::ok);
    EXPECT_EQ(std::string(result.bytes.begin(), result.bytes.end()), text);
}

TEST(clZlib, RefusesBadStreams) {
    std::vector<unsigned char> zeros(cl::kInflateMaxRoom / 8, 0);
    auto packed = cl::Deflate(zeros);
    auto truncated = packed;
    truncated.resize(truncated.size() / 2);
    struct Case {
        const char* what;
        std::vector<unsigned char> data;
        size_t maxRoom;
        cl::InflateStatus expected;
    } cases[] = {
        {"plain text", Bytes("<VELMORA/>"), cl::kInflateMaxRoom, cl::InflateStatus::notZlib},
        {"empty", {}, cl::kInflateMaxRoom, cl::InflateStatus::notZlib},
        {"truncated", truncated, cl::kInflateMaxRoom, cl::InflateStatus::notZlib},
        {"over the ceiling", packed, cl::kInflateFirstRoom * 2, cl::InflateStatus::tooLarge},
    };
    for (const auto& c : cases) {
        auto result = cl::Inflate(c.data, c.maxRoom);
        EXPECT_EQ(result.status, c.expected) << c.what;
        EXPECT_TRUE(result.bytes.empty()) << c.what;
    }
}

} // namespace
