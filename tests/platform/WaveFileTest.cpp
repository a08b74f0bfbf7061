// Reading a wave file's samples: the formats we play, the extensible form,
// chunks in any order and padded, data cut to what the file holds and to
// whole frames, and everything else refused.
#include "platform/vlmWaveFile.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the low `bytes` bytes of the value, lowest first, as wave files store numbers: 22 in 2
// bytes becomes 16 00 in hex.
void Put(Bytes& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
// Copies exactly four characters, so a shorter name needs its space, as in "fmt ".
void Tag(Bytes& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}
void Append(Bytes& out, const Bytes& more) {
    for (std::uint8_t byte : more) out.push_back(byte);
}
// Builds the payload of a format chunk: 16 bytes, or 40 in the extensible form, which is chosen by
// a sub-format other than 0.
Bytes Fmt(int tag, int channels, int rate, int bits, int subFormat = 0) {
    Bytes f;
    Put(f, static_cast<std::uint32_t>(tag), 2);
    Put(f, static_cast<std::uint32_t>(channels), 2);
    Put(f, static_cast<std::uint32_t>(rate), 4);
    // Bytes per second, then bytes per frame: 16-bit mono at 44100 gives 88200 and 2.
    Put(f, static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
    Put(f, static_cast<std::uint32_t>(channels * bits / 8), 2);
    Put(f, static_cast<std::uint32_t>(bits), 2);
    if (subFormat) {
        // The length of what follows: 2 bytes for the valid bits, 4 for the speaker mask and 16
        // for the sub-format, of which the first two hold the format number and the rest stay 0
        // here.
        Put(f, 22, 2);
        Put(f, static_cast<std::uint32_t>(bits), 2);
        Put(f, 0, 4);
        Put(f, static_cast<std::uint32_t>(subFormat), 2);
        for (int i = 0; i < 14; ++i) f.push_back(0);
    }
    return f;
}
// A RIFF/WAVE file of the chunks given (tag, payload), each padded.
Bytes Riff(const std::vector<std::pair<const char*, Bytes>>& chunks) {
    Bytes body;
    Tag(body, "WAVE");
    for (const auto& [tag, payload] : chunks) {
        Tag(body, tag);
        // The size leaves out the padding byte, so a reader has to skip that byte without being
        // told.
        Put(body, static_cast<std::uint32_t>(payload.size()), 4);
        Append(body, payload);
        if (payload.size() % 2) body.push_back(0);
    }
    Bytes file;
    Tag(file, "RIFF");
    // The file's size counts "WAVE" and the chunks but not the 8 bytes of tag and size in front.
    Put(file, static_cast<std::uint32_t>(body.size()), 4);
    Append(file, body);
    return file;
}

} // namespace

TEST(WaveFile, TheFormatsWePlayGiveTheirSamples) {
    // Eight bytes are a whole number of frames in each format below, whose frames take 2, 4 or 8
    // bytes, so nothing is cut off.
    const Bytes samples{1, 2, 3, 4, 5, 6, 7, 8};
    struct Case {
        const char* name;
        Bytes format;
        vlmWave::Sample sample;
        int channels;
    };
    const Case cases[] = {
        {"16-bit mono", Fmt(1, 1, 44100, 16), vlmWave::Sample::signed16, 1},
        {"8-bit stereo", Fmt(1, 2, 11025, 8), vlmWave::Sample::unsigned8, 2},
        {"32-bit", Fmt(1, 1, 8000, 32), vlmWave::Sample::signed32, 1},
        {"float", Fmt(3, 2, 8000, 32), vlmWave::Sample::float32, 2},
        {"extensible 16-bit", Fmt(0xFFFE, 2, 48000, 16, 1), vlmWave::Sample::signed16, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An unknown chunk first, the data before the format.
        const Bytes file = Riff({{"LIST", {9, 9, 9}}, {"data", samples}, {"fmt ", c.format}});
        const auto wave = vlmReadWave(file);
        ASSERT_TRUE(wave);
        EXPECT_EQ(wave->sample, c.sample);
        EXPECT_EQ(wave->channels, c.channels);
        EXPECT_EQ(Bytes(wave->samples.begin(), wave->samples.end()), samples);
    }
}

TEST(WaveFile, DataIsCutToTheFileAndToWholeFrames) {
    Bytes file = Riff({{"fmt ", Fmt(1, 2, 8000, 16)}, {"data", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}});
    file.resize(file.size() - 3); // the data chunk claims 10 bytes, 7 are there
    const auto wave = vlmReadWave(file);
    ASSERT_TRUE(wave);
    // A stereo 16-bit frame takes 4 bytes, so the 7 bytes left hold one whole frame and the other
    // 3 are dropped.
    EXPECT_EQ(Bytes(wave->samples.begin(), wave->samples.end()), (Bytes{1, 2, 3, 4}));
}

TEST(WaveFile, AnythingElseIsRefused) {
    const Bytes data{0, 0, 0, 0};
    struct Case {
        const char* name;
        Bytes file;
    };
    Bytes notRiff = Riff({{"fmt ", Fmt(1, 1, 8000, 16)}, {"data", data}});
    notRiff[0] = 'X';
    // Each case differs from a playable file in one respect. With no channels a frame would have 0
    // bytes, so such a file has to be refused before the data is cut to whole frames. The short
    // format has 10 bytes where at least 16 are needed.
    const Case cases[] = {
        {"empty", {}},
        {"not RIFF", notRiff},
        {"no format", Riff({{"data", data}})},
        {"no data", Riff({{"fmt ", Fmt(1, 1, 8000, 16)}})},
        {"compressed", Riff({{"fmt ", Fmt(2, 1, 8000, 4)}, {"data", data}})},
        {"24-bit", Riff({{"fmt ", Fmt(1, 1, 8000, 24)}, {"data", data}})},
        {"no channels", Riff({{"fmt ", Fmt(1, 0, 8000, 16)}, {"data", data}})},
        {"rate 0", Riff({{"fmt ", Fmt(1, 1, 0, 16)}, {"data", data}})},
        {"short format", Riff({{"fmt ", Bytes(10, 1)}, {"data", data}})},
        {"extensible, compressed", Riff({{"fmt ", Fmt(0xFFFE, 1, 8000, 16, 2)}, {"data", data}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(vlmReadWave(c.file));
    }
}
