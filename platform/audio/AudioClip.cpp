/*
 * Reads just enough of a WAV or Ogg Vorbis file to know its rate, channels and length, and keeps
 * the encoded bytes for later decoding. Decode picks the parser by the leading tags, and the
 * parsers work through ByteView, raising FormatError on bad input. A WAV can be described from its
 * first bytes alone, in which case EncodedBytes fetches the full file on first use.
 */
#include "platform/audio/AudioClip.hpp"

#include "platform/io/errors.hpp"

#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

namespace platform {
namespace {

// Little-endian reads from a byte range; every read is checked against the end.
class ByteView {
public:
    // `bytes` may be the head of a file of `fileSize` bytes.
    explicit ByteView(const std::vector<std::uint8_t>& bytes, std::uint64_t fileSize)
        : _bytes(bytes), _fileSize(fileSize) {}
    explicit ByteView(const std::vector<std::uint8_t>& bytes) : ByteView(bytes, bytes.size()) {}

    std::size_t Size() const { return _bytes.size(); }
    bool Has(std::size_t offset, std::size_t count) const {
        // Subtracting from the size, after checking the offset, avoids the overflow that offset +
        // count could cause with a huge chunk size.
        return offset <= _bytes.size() && count <= _bytes.size() - offset;
    }
    // Whether the file holds those bytes, read or not.
    bool FileHas(std::size_t offset, std::uint64_t count) const {
        // Checks against the file's full size, so a chunk can be accepted even though its contents
        // lie beyond the bytes held here.
        return offset <= _fileSize && count <= _fileSize - offset;
    }
    bool Whole() const { return _bytes.size() == _fileSize; }
    bool Matches(std::size_t offset, std::string_view tag) const {
        return Has(offset, tag.size()) && std::memcmp(_bytes.data() + offset, tag.data(), tag.size()) == 0;
    }
    // Makes no bounds check of its own, so callers must establish the range first. The lowest byte
    // comes first: 44 AC 00 00 in hex gives 0xAC44, or 44100.
    std::uint64_t Read(std::size_t offset, std::size_t width) const {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            value |= static_cast<std::uint64_t>(_bytes[offset + i]) << (8 * i);
        }
        return value;
    }
    std::uint8_t At(std::size_t offset) const { return _bytes[offset]; }

private:
    // Only a reference, so the vector must outlive the view and must not be moved from until
    // parsing is over.
    const std::vector<std::uint8_t>& _bytes;
    std::uint64_t _fileSize;
};

[[noreturn]] void Fail(const std::string& name, const std::string& why) {
    throw FormatError("Audio clip '" + name + "': " + why);
}

struct Header {
    AudioClip::Encoding encoding;
    int frequency;
    int channels;
    std::int64_t samples;
};

constexpr std::uint16_t WavePcm = 1;
constexpr std::uint16_t WaveFloat = 3;
constexpr std::uint16_t WaveExtensible = 0xFFFE;

Header ReadWav(const std::string& name, const ByteView& bytes) {
    std::optional<Header> format;
    std::size_t blockAlign = 0;
    // Chunks follow the 12-byte RIFF header; each is padded to an even size.
    for (std::size_t offset = 12; bytes.Has(offset, 8);) {
        const std::uint64_t size = bytes.Read(offset + 4, 4);
        const std::size_t body = offset + 8;
        if (bytes.Matches(offset, "fmt ")) {
            if (size < 16 || !bytes.Has(body, 16)) {
                Fail(name, "the WAV format chunk is too short");
            }
            std::uint16_t tag = static_cast<std::uint16_t>(bytes.Read(body, 2));
            // The extensible form keeps the real format code in the first two bytes of its
            // sub-format field, 24 bytes into the chunk. If the chunk is too short for that, the
            // tag stays 0xFFFE and is refused below.
            if (tag == WaveExtensible && size >= 26 && bytes.Has(body + 24, 2)) {
                tag = static_cast<std::uint16_t>(bytes.Read(body + 24, 2));
            }
            if (tag != WavePcm && tag != WaveFloat) {
                Fail(name, "WAV sample format " + std::to_string(tag) + " is not supported");
            }
            const auto channels = static_cast<int>(bytes.Read(body + 2, 2));
            const auto frequency = static_cast<std::int64_t>(bytes.Read(body + 4, 4));
            blockAlign = static_cast<std::size_t>(bytes.Read(body + 12, 2));
            // The upper limit also keeps the rate within an int for the cast below, and a zero
            // block size would later be a division by zero.
            if (channels <= 0 || frequency <= 0 || frequency > 1'000'000 || blockAlign == 0) {
                Fail(name, "the WAV format chunk gives no channels, rate or block size");
            }
            format = Header{AudioClip::Encoding::Wav, static_cast<int>(frequency), channels, 0};
        } else if (bytes.Matches(offset, "data")) {
            // The length is worked out from the block size, so the format has to be known by now.
            if (!format) {
                Fail(name, "the WAV data chunk comes before its format chunk");
            }
            // Asks about the file and not the bytes held, which is what lets a head without the
            // samples succeed.
            if (!bytes.FileHas(body, size)) {
                Fail(name, "the WAV data chunk is cut short");
            }
            // For 16-bit stereo a block is 4 bytes, so 176400 bytes make 44100 frames; an
            // incomplete last block is not counted.
            format->samples = static_cast<std::int64_t>(size / blockAlign);
            return *format;
        }
        // The next chunk cannot be reached, so the scan ends in a failure. When only a head was
        // given, Decode catches it and tries the whole file.
        if (!bytes.Has(body, static_cast<std::size_t>(size))) {
            break;
        }
        // Adds the padding byte for odd sizes: a chunk of 5 bytes moves the offset 6 past its
        // body's start.
        offset = body + static_cast<std::size_t>(size) + (size & 1U);
    }
    Fail(name, format ? "the WAV file has no data chunk" : "the WAV file has no format chunk");
}

// An Ogg page: "OggS", version 0, header type, granule position (8 bytes), stream serial,
// page sequence, checksum, segment count, then the segment table.
constexpr std::size_t OggPageHeader = 27;

Header ReadOgg(const std::string& name, const ByteView& bytes) {
    if (!bytes.Has(0, OggPageHeader)) {
        Fail(name, "the Ogg page header is cut short");
    }
    // Byte 26 is the segment count, and the table has one byte per segment, so with one segment
    // the packet starts at 28.
    const std::size_t packet = OggPageHeader + bytes.At(26);
    // The Vorbis identification header: type 1, "vorbis", version, channels, rate.
    if (!bytes.Has(packet, 16) || bytes.At(packet) != 1 || !bytes.Matches(packet + 1, "vorbis")) {
        Fail(name, "the Ogg stream is not Vorbis");
    }
    const int channels = bytes.At(packet + 11);
    const auto frequency = static_cast<std::int64_t>(bytes.Read(packet + 12, 4));
    if (channels == 0 || frequency <= 0 || frequency > 1'000'000) {
        Fail(name, "the Vorbis header gives no channels or rate");
    }
    // Identifies the stream, so that pages of another stream in the same file are not taken for
    // its end.
    const std::uint64_t serial = bytes.Read(14, 4);
    // The length is the granule position (the sample frame count so far) of the stream's
    // last page that ends a packet; pages that end none carry -1.
    for (std::size_t offset = bytes.Size() - OggPageHeader + 1; offset-- > 0;) {
        if (bytes.Matches(offset, "OggS") && bytes.At(offset + 4) == 0 &&
            bytes.Read(offset + 14, 4) == serial) {
            const auto granule = static_cast<std::int64_t>(bytes.Read(offset + 6, 8));
            if (granule >= 0) {
                return Header{AudioClip::Encoding::OggVorbis, static_cast<int>(frequency), channels, granule};
            }
        }
    }
    Fail(name, "the Ogg stream has no page with a sample position");
}

}  // namespace

AudioClip::AudioClip(std::string name, Encoding encoding, int frequency, int channels, std::int64_t samples,
                     std::vector<std::uint8_t> bytes, ByteSource read)
    : _name(std::move(name)),
      _encoding(encoding),
      _frequency(frequency),
      _channels(channels),
      _samples(samples),
      _bytes(std::move(bytes)),
      _read(std::move(read)) {}

const std::vector<std::uint8_t>& AudioClip::EncodedBytes() const {
    // Lets concurrent callers share a single read. If the read throws, the flag stays unset and
    // the next call tries again.
    std::call_once(_readOnce, [this] {
        if (_read) {
            _bytes = _read();
            // Dropping the source frees whatever it captured, as it is not needed again.
            _read = {};
        }
    });
    return _bytes;
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::string name, std::vector<std::uint8_t> head, std::uint64_t size,
                                             ByteSource read) {
    const ByteView view(head, size);
    // Only WAV can be settled from a head, because an Ogg stream's length is found in its last
    // pages.
    if (!view.Whole() && view.Matches(0, "RIFF") && view.Matches(8, "WAVE")) {
        std::optional<Header> header;
        try {
            header = ReadWav(name, view);
        } catch (const FormatError&) {
            // Perhaps only cut short by the head: the whole file tells.
        }
        if (header) {
            // The bytes stay empty and the source is stored for EncodedBytes. The constructor is
            // private, which rules out std::make_shared here.
            return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), header->encoding, header->frequency,
                                                            header->channels, header->samples, {}, std::move(read)));
        }
    }
    // Reached for a complete head, for other formats and for a WAV header that could not be read
    // from the head; the source is called only when bytes are missing.
    return Decode(std::move(name), view.Whole() ? std::move(head) : read());
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::string name, std::vector<std::uint8_t> bytes) {
    const ByteView view(bytes);
    Header header{};
    if (view.Matches(0, "RIFF") && view.Matches(8, "WAVE")) {
        header = ReadWav(name, view);
    } else if (view.Matches(0, "OggS")) {
        header = ReadOgg(name, view);
    } else {
        Fail(name, "not a WAV or Ogg Vorbis file");
    }
    // The bytes are moved only now, because the view refers to them during parsing.
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), header.encoding, header.frequency,
                                                    header.channels, header.samples, std::move(bytes)));
}

}  // namespace platform
