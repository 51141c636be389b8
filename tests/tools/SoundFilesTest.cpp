// The sounds this build synthesised, as the game loads them: every clip it asks for is there,
// levelled, and music that loops for minutes without a click or a short repeat.

#include "core/buildings/AgitpropTower.hpp"
#include "core/buildings/Bank.hpp"
#include "core/buildings/Jail.hpp"
#include "core/buildings/OilDerrick.hpp"
#include "core/session/Scenarios.hpp"
#include "platform/localization/TextTable.hpp"
#include "ui/Audio.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Alpha {
namespace {

namespace fs = std::filesystem;

// A level of -1 dB is 10^(-1/20), about 0.891 of full scale.
constexpr float PeakCeiling = 0.891f;  // -1 dBFS
// The largest distance from zero allowed for a channel's mean sample.
constexpr float MaxDcOffset = 0.005f;

struct Wav {
    int rate = 0;
    int channels = 0;
    // Per channel, in full scale.
    std::vector<std::vector<float>> samples;

    // Needs at least one channel, which LoadWav ensures by returning a Wav only once it has set up
    // the samples.
    double Seconds() const { return static_cast<double>(samples.front().size()) / rate; }
};

// Reads a little-endian number of `width` bytes: 0x22 0x56 gives 0x5622, or 22050. The checked
// at() throws when a file is cut off inside a field.
std::uint32_t Read(const std::vector<std::uint8_t>& bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = 0; i < width; ++i) {
        value |= static_cast<std::uint32_t>(bytes.at(at + i)) << (8 * i);
    }
    return value;
}

// A 16-bit PCM WAV file, or none when it is missing or another format.
std::optional<Wav> LoadWav(const std::string& clip) {
    std::ifstream in(fs::path(REGIME_BUILT_ASSET_DIR) / (clip + ".wav"), std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF") {
        return std::nullopt;
    }
    Wav wav;
    // Chunks start after the 12-byte RIFF header, each with a 4-byte tag and a 4-byte size before
    // its body.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string tag(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at) + 4);
        const std::uint32_t size = Read(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        if (tag == "fmt ") {
            // Format 1 is plain PCM, and the field at offset 14 holds the bits per sample.
            if (Read(bytes, body, 2) != 1 || Read(bytes, body + 14, 2) != 16) {
                return std::nullopt;
            }
            wav.channels = static_cast<int>(Read(bytes, body + 2, 2));
            wav.rate = static_cast<int>(Read(bytes, body + 4, 4));
        } else if (tag == "data" && wav.channels > 0) {
            wav.samples.assign(static_cast<std::size_t>(wav.channels), {});
            // Bounded by both the declared size and the bytes really there, so a truncated file
            // yields fewer samples instead of reading past the end.
            for (std::size_t i = 0; i + 1 < size && body + i + 1 < bytes.size(); i += 2) {
                const auto sample = static_cast<std::int16_t>(Read(bytes, body + i, 2));
                // Samples are interleaved by channel: in stereo, byte offsets 0 and 4 go to
                // channel 0 and offset 2 to channel 1. Dividing by 32768 maps -32768 to exactly
                // -1.
                wav.samples[(i / 2) % static_cast<std::size_t>(wav.channels)].push_back(sample / 32768.0f);
            }
            return wav;
        }
        // Chunk bodies are padded to an even length, so one of 5 bytes is stepped over as 6;
        // without that the next tag would be read one byte early.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

// The clips held to the music rules: they must loop without a click, last a minute and not repeat
// themselves. A clip added here also joins GameClips().
std::vector<std::string> Music() {
    return {Audio::MainMenuBgm, Audio::MapBgm,       Audio::WarBgm,         Audio::EventBgm,
            Audio::AmbientBgm,  "Audio/BGM/combat_theme_1", "Audio/BGM/combat_theme_2"};
}

// One clip per scenario, language and slide, with slides counted from 0. The languages come from
// the localisation folder, so a new language there calls for its own set of voices.
std::vector<std::string> ComicVoices() {
    platform::TextTable texts;
    texts.LoadFolder(REGIME_LOCALIZATION_DIR);
    std::vector<std::string> voices;
    for (const Scenario& scenario : Scenarios::All()) {
        if (scenario.Id < 0) {
            continue;
        }
        for (const std::string& language : texts.Languages()) {
            for (int slide = 0; slide < scenario.ComixLength; ++slide) {
                voices.push_back("Audio/Scenarios/" + std::to_string(scenario.Id) + "/" + language + "/" +
                                 std::to_string(slide));
            }
        }
    }
    return voices;
}

// Every clip the game plays: the sound table, its drawn variants, the card defaults and the
// blaze, each building's build button and every comic slide's voice.
std::vector<std::string> GameClips() {
    // A set, because music may also be in the sound table and each clip should be checked once.
    std::set<std::string> clips(Audio::All().begin(), Audio::All().end());
    for (const std::string& music : Music()) {
        clips.insert(music);
    }
    for (const char* extra : {"Audio/SFX/ui_icon_fold1", "Audio/SFX/ui_icon_fold2", "Audio/SFX/ui_icon_fold3",
                              "Audio/Cards/default", "Audio/Cards/default_appear", "Audio/Cards/default_attack",
                              "Audio/Cards/default_dying", "Audio/Cards/Rad_attack"}) {
        clips.insert(extra);
    }
    // The clip's name is built from the building's KeyName, so changing a key calls for a clip of
    // the new name.
    for (const std::string& building : {Jail().KeyName, Bank().KeyName, OilDerrick().KeyName, AgitpropTower().KeyName}) {
        clips.insert("Audio/SFX/build_" + building);
    }
    for (const std::string& voice : ComicVoices()) {
        clips.insert(voice);
    }
    return {clips.begin(), clips.end()};
}

// Rain counts too, though it is not music: it is checked for a click at the loop and is exempt
// from the 2 second limit on effects.
bool Loops(const std::string& clip) {
    const std::vector<std::string> music = Music();
    return clip == Audio::RainSfx || std::find(music.begin(), music.end(), clip) != music.end();
}

// Whether the jump from the last frame back to the first is no bigger than the steps the
// sound takes anyway: three times their root mean square, with a floor for near silence.
void ExpectNoClickAtTheLoop(const Wav& wav, const std::string& clip) {
    for (const std::vector<float>& channel : wav.samples) {
        double steps = 0.0;
        for (std::size_t i = 1; i < channel.size(); ++i) {
            steps += (channel[i] - channel[i - 1]) * (channel[i] - channel[i - 1]);
        }
        // There is one step fewer than there are samples. With a typical step of 0.01, the jump at
        // the loop may be up to 0.032.
        const double typical = std::sqrt(steps / static_cast<double>(channel.size() - 1));
        EXPECT_LE(std::abs(channel.front() - channel.back()), 3.0 * typical + 0.002) << clip;
    }
}

// An in-place radix-2 transform; the length must be a power of two. The inverse differs only in
// the sign of the angle and is not scaled, so its results are n times too large and the caller
// must divide.
void Fft(std::vector<std::complex<double>>& values, bool inverse) {
    const std::size_t n = values.size();
    // Puts the values in bit-reversed order, which the passes below need. Here j follows i with
    // its bits mirrored: for n = 8, i = 1, 2, 3 give j = 4, 2, 6.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; (j & bit) != 0; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        // Swaps each pair once; a second swap would undo the first.
        if (i < j) {
            std::swap(values[i], values[j]);
        }
    }
    // Each pass joins neighbouring transforms of half the length into one of `length`, with w
    // stepping through the powers of `unit`.
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const double angle = 2.0 * std::numbers::pi / static_cast<double>(length) * (inverse ? 1.0 : -1.0);
        const std::complex<double> unit(std::cos(angle), std::sin(angle));
        for (std::size_t start = 0; start < n; start += length) {
            std::complex<double> w(1.0, 0.0);
            for (std::size_t k = 0; k < length / 2; ++k) {
                const std::complex<double> even = values[start + k];
                const std::complex<double> odd = values[start + k + length / 2] * w;
                values[start + k] = even + odd;
                values[start + k + length / 2] = even - odd;
                w *= unit;
            }
        }
    }
}

// The best match found and its lag in seconds. Both stay 0 when no lag correlates positively.
struct Repeat {
    double correlation = 0.0;
    double lag = 0.0;
};

// The highest correlation of the music with itself `from` to `to` seconds later, each lag
// normalised by the energy of the two stretches it compares. Worked on the channels' sum
// averaged over blocks of 8 frames, which keeps the bass, the chords and the tunes.
Repeat HighestRepeat(const Wav& wav, double from, double to) {
    constexpr std::size_t Block = 8;
    std::vector<double> x;
    // Up to 7 frames left over at the end are dropped, so every block sums equally many.
    for (std::size_t i = 0; i + Block <= wav.samples.front().size(); i += Block) {
        double sum = 0.0;
        for (const std::vector<float>& channel : wav.samples) {
            for (std::size_t k = 0; k < Block; ++k) {
                sum += channel[i + k];
            }
        }
        x.push_back(sum);
    }
    // Lags are counted in blocks from here on: at 44100 Hz there are 5512.5 a second, and 2 s is
    // lag 11025.
    const double rate = static_cast<double>(wav.rate) / Block;
    const auto lowLag = static_cast<std::size_t>(from * rate);
    // Keeps at least one block of overlap when the music is shorter than `to`.
    const auto highLag = std::min(x.size() - 1, static_cast<std::size_t>(to * rate));
    std::size_t size = 1;
    // The transform treats its input as circular. Zeros after the music keep its end from wrapping
    // onto its start at the lags searched: 60 s at 44100 Hz with lags up to 30 s needs 330750 +
    // 165375 blocks, rounded up to 524288.
    while (size < x.size() + highLag) {
        size <<= 1;
    }
    std::vector<std::complex<double>> spectrum(size);
    std::copy(x.begin(), x.end(), spectrum.begin());
    Fft(spectrum, false);
    for (std::complex<double>& value : spectrum) {
        // The inverse transform of the squared magnitudes is the correlation of the signal with
        // itself at every lag at once, far cheaper than summing the products for each lag.
        value = std::norm(value);
    }
    Fft(spectrum, true);
    std::vector<double> energy(x.size() + 1, 0.0);  // energy[i]: of x[0..i)
    for (std::size_t i = 0; i < x.size(); ++i) {
        energy[i + 1] = energy[i] + x[i] * x[i];
    }
    Repeat highest;
    for (std::size_t lag = lowLag; lag <= highLag; ++lag) {
        // The two stretches compared are the music without its last `lag` blocks and without its
        // first. The running sums give the energy of each by a lookup or one subtraction.
        const double early = energy[x.size() - lag];
        const double late = energy[x.size()] - energy[lag];
        // Dividing by `size` makes up for the unscaled inverse. An exact repeat then gives 1,
        // however loud the music is.
        const double correlation = spectrum[lag].real() / static_cast<double>(size) / std::sqrt(early * late);
        // Strictly greater, so of equal matches the shortest lag is kept.
        if (correlation > highest.correlation) {
            highest = {correlation, static_cast<double>(lag) / rate};
        }
    }
    return highest;
}

TEST(SoundFilesTest, EveryClipTheGameAsksForIsThereLevelledAndCentred) {
    for (const std::string& clip : GameClips()) {
        SCOPED_TRACE(clip);
        const std::optional<Wav> wav = LoadWav(clip);
        // Stops the whole test at the first clip that cannot be loaded, because the checks below
        // read its samples.
        ASSERT_TRUE(wav.has_value()) << "missing or not 16-bit PCM";
        EXPECT_TRUE(wav->channels == 1 || wav->channels == 2);
        EXPECT_GE(wav->rate, 22050);
        EXPECT_LE(wav->rate, 44100);
        ASSERT_FALSE(wav->samples.front().empty());
        for (const std::vector<float>& channel : wav->samples) {
            // Peak and mean are taken per channel, so one good channel cannot hide a bad one.
            float peak = 0.0f;
            double sum = 0.0;
            for (const float sample : channel) {
                peak = std::max(peak, std::abs(sample));
                sum += sample;
            }
            EXPECT_LE(peak, PeakCeiling) << "peaks above -1 dBFS";
            EXPECT_GT(peak, 0.05f) << "all but silent";
            EXPECT_LE(std::abs(sum / static_cast<double>(channel.size())), MaxDcOffset) << "off centre";
        }
        if (Loops(clip)) {
            ExpectNoClickAtTheLoop(*wav, clip);
        }
    }
}

// Effects stay short (those played over the ducked music must end within 2 s), and a comic
// voice lasts about as long as it did (its slide lasts the voice and a second).
TEST(SoundFilesTest, EffectsAreShortAndVoicesKeepTheirLength) {
    for (const std::string& clip : GameClips()) {
        SCOPED_TRACE(clip);
        const std::optional<Wav> wav = LoadWav(clip);
        ASSERT_TRUE(wav.has_value());
        if (clip.starts_with("Audio/Scenarios/")) {
            // Allows 1 to 2 seconds.
            EXPECT_NEAR(wav->Seconds(), 1.5, 0.5);
        } else if (!Loops(clip)) {
            EXPECT_LT(wav->Seconds(), 2.0);
        }
    }
}

TEST(SoundFilesTest, MusicPlaysAMinuteWithoutRepeatingItself) {
    for (const std::string& clip : Music()) {
        SCOPED_TRACE(clip);
        const std::optional<Wav> wav = LoadWav(clip);
        ASSERT_TRUE(wav.has_value());
        EXPECT_GE(wav->Seconds(), 60.0);
        // With at least 60 s of music, a lag of 30 s still compares half of it with the other
        // half. Lags below 2 s are left out, as sustained sound resembles itself over short spans.
        const Repeat repeat = HighestRepeat(*wav, 2.0, 30.0);
        EXPECT_LT(repeat.correlation, 0.9) << "repeats after " << repeat.lag << " s";
        // Printed on success too, so the log shows how close each piece comes to the limit.
        std::printf("%s: %.1f s, highest repeat %.3f after %.2f s\n", clip.c_str(), wav->Seconds(),
                    repeat.correlation, repeat.lag);
    }
}

}  // namespace
}  // namespace Alpha
