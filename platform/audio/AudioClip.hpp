#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

// A sound loaded by resource path ("Audio/SFX/ui_click"): the file's encoded bytes, which the
// audio backend decodes, and the facts read from its header that the sources need to
// model playback without decoding (length, rate, channels). WAV (PCM or float) and Ogg
// Vorbis are understood.
class AudioClip {
public:
    enum class Encoding { Wav, OggVorbis };

    // Reads the header of a WAV or Ogg Vorbis file. Raises FormatError, naming the clip, when
    // the bytes are neither or are cut short or inconsistent.
    static std::shared_ptr<AudioClip> Decode(std::string name, std::vector<std::uint8_t> bytes);
    // The same from the first bytes of a file of `size` bytes: a WAV header read from them
    // is enough, and the whole file is taken from `read` when its bytes are first asked for.
    // Other files (and a header reaching past `head`) are read whole at once.
    using ByteSource = std::function<std::vector<std::uint8_t>()>;
    static std::shared_ptr<AudioClip> Decode(std::string name, std::vector<std::uint8_t> head, std::uint64_t size,
                                             ByteSource read);

    const std::string& Name() const { return _name; }
    Encoding Format() const { return _encoding; }
    // Sample frames per second.
    int Frequency() const { return _frequency; }
    int Channels() const { return _channels; }
    // Sample frames (one sample per channel each).
    std::int64_t Samples() const { return _samples; }
    // Seconds.
    float Length() const { return static_cast<float>(static_cast<double>(_samples) / _frequency); }
    // Read from the file the first time when the clip was decoded from its head.
    const std::vector<std::uint8_t>& EncodedBytes() const;

private:
    AudioClip(std::string name, Encoding encoding, int frequency, int channels, std::int64_t samples,
              std::vector<std::uint8_t> bytes, ByteSource read = {});

    std::string _name;
    Encoding _encoding;
    int _frequency;
    int _channels;
    std::int64_t _samples;
    mutable std::vector<std::uint8_t> _bytes;
    mutable ByteSource _read;
    mutable std::once_flag _readOnce;
};

}  // namespace platform
