/*
 * Feeds hand-built WAV and Ogg Vorbis bytes to AudioClip::Decode and checks the format, length and
 * errors it reports. WAV files come from WavBytes and are then patched at fixed offsets; Ogg files
 * are put together page by page with OggPage and VorbisIdentification. Decode is used in two ways:
 * with the whole file, or with its head, its full size and a function that reads all of it.
 * Offsets in the tests rely on the 44-byte header that WavBytes writes.
 */
#include "platform/audio/AudioClip.hpp"

#include "platform/io/errors.hpp"
#include "tests/platform/audio/AudioTestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace platform::test {
namespace {

// Appends the low `width` bytes of `value`, lowest first, as both WAV and Ogg store numbers: 44100
// (0xAC44) in 4 bytes becomes 44 AC 00 00.
void Put(std::vector<std::uint8_t>& bytes, std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// One Ogg page carrying `payload` as a single segment.
void OggPage(std::vector<std::uint8_t>& bytes, std::int64_t granule, std::uint32_t serial,
             const std::vector<std::uint8_t>& payload) {
    bytes.insert(bytes.end(), {'O', 'g', 'g', 'S', 0, 0});
    Put(bytes, static_cast<std::uint64_t>(granule), 8);
    Put(bytes, serial, 4);
    Put(bytes, 0, 4);  // sequence
    Put(bytes, 0, 4);  // checksum, not checked
    bytes.push_back(1);
    // The one segment's length has to fit below 255, since in Ogg a segment of 255 means that the
    // packet goes on in the next one. The payloads here are at most 30 bytes.
    bytes.push_back(static_cast<std::uint8_t>(payload.size()));
    bytes.insert(bytes.end(), payload.begin(), payload.end());
}

std::vector<std::uint8_t> VorbisIdentification(int channels, std::uint32_t rate) {
    std::vector<std::uint8_t> packet{1, 'v', 'o', 'r', 'b', 'i', 's'};
    Put(packet, 0, 4);
    packet.push_back(static_cast<std::uint8_t>(channels));
    Put(packet, rate, 4);
    packet.insert(packet.end(), 12, 0);  // bitrates
    packet.push_back(0xB8);
    packet.push_back(1);
    return packet;
}

// `length` is frames / rate, whatever the channel count, as a frame holds one sample for each
// channel: 11025 / 44100 = 0.25 s.
struct WavCase {
    const char* name;
    int frames, rate, channels, bits;
    std::uint16_t formatTag;
    float length;
};

TEST(AudioClipTest, ReadsWavHeaders) {
    const WavCase cases[] = {
        {"pcm mono", 22050, 22050, 1, 16, 1, 1.0f},
        {"pcm stereo", 11025, 44100, 2, 16, 1, 0.25f},
        {"float", 4800, 48000, 1, 32, 3, 0.1f},
        {"extensible pcm", 2000, 8000, 2, 16, 0xFFFE, 0.25f},
    };
    for (const WavCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bytes = WavBytes(c.frames, c.rate, c.channels, c.bits, c.formatTag);
        if (c.formatTag == 0xFFFE) {
            // An extensible format chunk carries its real format in its sub-format, 24 bytes in.
            std::vector<std::uint8_t> extension(10, 0);
            // Byte 8 of the extension is byte 16 + 8 = 24 of the format chunk, where the
            // sub-format starts; 1 is PCM.
            extension[8] = 1;
            // The chunk grows from 16 to 26 bytes. Its body starts at offset 20, so the extension
            // goes in at 20 + 16 = 36, right before the data chunk.
            bytes[16] = 26;
            bytes.insert(bytes.begin() + 36, extension.begin(), extension.end());
            // The RIFF size grows by the same 10. Only its low byte needs changing: 36 + 8000 =
            // 8036 is 0x1F64, and 0x64 + 10 does not carry.
            bytes[4] += 10;
        }
        const auto clip = AudioClip::Decode("Audio/SFX/x", bytes);
        EXPECT_EQ(clip->Format(), AudioClip::Encoding::Wav);
        EXPECT_EQ(clip->Frequency(), c.rate);
        EXPECT_EQ(clip->Channels(), c.channels);
        EXPECT_EQ(clip->Samples(), c.frames);
        EXPECT_FLOAT_EQ(clip->Length(), c.length);
        EXPECT_EQ(clip->EncodedBytes(), bytes);
        EXPECT_EQ(clip->Name(), "Audio/SFX/x");
    }
}

TEST(AudioClipTest, SkipsUnknownChunksIncludingOddSizedOnes) {
    std::vector<std::uint8_t> bytes = WavBytes(500);
    // The chunk states 3 bytes but takes up 4, as RIFF pads odd chunks to an even length. A reader
    // that missed the pad byte would look for the next chunk one byte too early.
    const std::vector<std::uint8_t> list{'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    bytes.insert(bytes.begin() + 12, list.begin(), list.end());
    EXPECT_FLOAT_EQ(AudioClip::Decode("x", bytes)->Length(), 0.5f);
}

TEST(AudioClipTest, ReadsTheOggVorbisLengthFromTheLastPage) {
    std::vector<std::uint8_t> bytes;
    OggPage(bytes, 0, 7, VorbisIdentification(2, 44100));
    OggPage(bytes, 44100, 7, std::vector<std::uint8_t>(30, 0x55));
    // This position gives the length: 110250 / 44100 = 2.5 s. Stopping at the page before would
    // give 1 s.
    OggPage(bytes, 88200 + 22050, 7, std::vector<std::uint8_t>(30, 0x55));
    // A last page that ends no packet carries -1; the one before it counts.
    OggPage(bytes, -1, 7, std::vector<std::uint8_t>(10, 0x55));
    const auto clip = AudioClip::Decode("Audio/BGM/x", bytes);
    EXPECT_EQ(clip->Format(), AudioClip::Encoding::OggVorbis);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 44100);
    EXPECT_FLOAT_EQ(clip->Length(), 2.5f);
}

// A WAV file whose header lies in its head is read whole only when its bytes are first asked
// for, once; a header past the head, or another kind of file, is read whole at once.
TEST(AudioClipTest, AClipDecodedFromItsHeadReadsTheRestOnceWhenItsBytesAreAskedFor) {
    std::vector<std::uint8_t> listFirst = WavBytes(500);
    std::vector<std::uint8_t> list{'L', 'I', 'S', 'T', 200, 0, 0, 0};
    // 8 bytes of chunk header and 200 of content push the format chunk from offset 12 to 220, well
    // past the 64-byte head.
    list.resize(208, 'x');
    listFirst.insert(listFirst.begin() + 12, list.begin(), list.end());
    std::vector<std::uint8_t> ogg;
    // Each page here is 28 bytes of header and 30 of payload, so a 40-byte head ends inside the
    // first one. The length, 500 / 1000 = 0.5 s, stands only in the last page.
    OggPage(ogg, 0, 7, VorbisIdentification(1, 1000));
    OggPage(ogg, 500, 7, std::vector<std::uint8_t>(30, 0x55));
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
        std::size_t head;
        int readsAtDecode;
    };
    const Case cases[] = {
        {"header in the head", WavBytes(500), 64, 0},
        {"head is the whole file", WavBytes(500), 5000, 0},
        {"header past the head", listFirst, 64, 1},
        {"Ogg", ogg, 40, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int reads = 0;
        // The `min` keeps the range inside the file when the head is larger, as with 5000 against
        // 1044 bytes.
        std::vector<std::uint8_t> head(c.file.begin(), c.file.begin() + static_cast<std::ptrdiff_t>(std::min(c.head, c.file.size())));
        const auto clip = AudioClip::Decode("Audio/BGM/x", head, c.file.size(), [&] {
            ++reads;
            return c.file;
        });
        EXPECT_EQ(reads, c.readsAtDecode);
        EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
        EXPECT_EQ(clip->EncodedBytes(), c.file);
        // Asked a second time so that the count below shows the bytes were kept and not read
        // again.
        EXPECT_EQ(clip->EncodedBytes(), c.file);
        EXPECT_EQ(reads, c.head >= c.file.size() ? 0 : 1);
    }
    // A data chunk cut short is told as from the whole file.
    std::vector<std::uint8_t> cut = WavBytes(500);
    cut.pop_back();
    // The head holds the whole 44-byte header, which promises 1000 bytes of data. Only the size
    // passed along, 1043 instead of 1044, shows that one is lacking.
    const std::vector<std::uint8_t> head(cut.begin(), cut.begin() + 64);
    EXPECT_THROW(AudioClip::Decode("Audio/BGM/x", head, cut.size(), [&] { return cut; }), FormatError);
}

TEST(AudioClipTest, RejectsBadFilesNamingTheClip) {
    std::vector<std::uint8_t> cut = WavBytes(100);
    cut.resize(cut.size() - 1);
    std::vector<std::uint8_t> noFormat = WavBytes(100);
    // Renames the "fmt " chunk, so that it is skipped as unknown and the data chunk is the first
    // one recognised.
    std::memcpy(noFormat.data() + 12, "junk", 4);
    std::vector<std::uint8_t> zeroChannels = WavBytes(100);
    // Offset 22 holds the low byte of the channel count.
    zeroChannels[22] = 0;
    std::vector<std::uint8_t> notVorbis;
    OggPage(notVorbis, 0, 1, {'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, 2, 0, 0, 0x80, 0xBB, 0, 0, 0});
    std::vector<std::uint8_t> noLength;
    OggPage(noLength, -1, 1, VorbisIdentification(1, 8000));
    const std::vector<std::uint8_t> ogg = {'O', 'g', 'g', 'S', 0};

    const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
        {"", {}},
        {"not a WAV or Ogg Vorbis file", {'M', 'T', 'h', 'd', 0, 0, 0, 6}},
        {"cut short", cut},
        {"data chunk comes before its format chunk", noFormat},
        {"has no format chunk", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}},
        {"sample format 2 is not supported", WavBytes(100, 1000, 1, 4, 2)},
        {"no channels", zeroChannels},
        {"not Vorbis", notVorbis},
        {"no page with a sample position", noLength},
        {"page header is cut short", ogg},
    };
    for (const auto& [message, bytes] : cases) {
        SCOPED_TRACE(message);
        try {
            AudioClip::Decode("Audio/SFX/bad", bytes);
            // Does not end the test, so the remaining cases still run.
            ADD_FAILURE() << "decoded";
        } catch (const FormatError& error) {
            EXPECT_NE(std::string(error.what()).find("Audio clip 'Audio/SFX/bad': "), std::string::npos);
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace platform::test
