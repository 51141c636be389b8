/*
 * Runs the audio loaders against real files in a folder of the test's own. A case writes its files
 * below `root`, then loads them through the engine's resources by path without the extension. The
 * mixer case writes no file, since that asset is found without one.
 */
#include "platform/audio/audio_assets.hpp"

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/io/Log.hpp"
#include "tests/platform/audio/AudioTestSupport.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace platform::test {
namespace {

namespace fs = std::filesystem;

class AudioAssetsTest : public EngineTest {
protected:
    AudioAssetsTest() {
        // `root` is a member, so it is set before this body runs. Clearing it first drops files
        // left by a run that never reached the destructor.
        fs::remove_all(root);
        engine.Resources().SetAssetRoot(root.string());
        RegisterAudioLoaders(engine.Resources());
    }
    ~AudioAssetsTest() override { fs::remove_all(root); }

    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const fs::path path = root / name;
        fs::create_directories(path.parent_path());
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before a test loads it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }

    // CTest runs each case in its own process, in parallel: every case gets its own folder.
    const fs::path root =
        fs::current_path() /
        (std::string("audio_assets_test_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(AudioAssetsTest, LoadsClipsByResourcePath) {
    // 250 frames at the default 1000 per second make the 0.25 s expected below.
    Write("Audio/SFX/ui_click.wav", WavBytes(250));
    const auto clip = engine.Resources().Load<AudioClip>("Audio/SFX/ui_click");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "Audio/SFX/ui_click");
    EXPECT_FLOAT_EQ(clip->Length(), 0.25f);
    EXPECT_EQ(engine.Resources().Load<AudioClip>("Audio/SFX/ui_click"), clip) << "cached";
}

TEST_F(AudioAssetsTest, AMissingOrBadClipLoadsAsNoneAndABadOneIsLogged) {
    Write("Audio/SFX/broken.wav", {'R', 'I', 'F', 'F'});
    LogCapture captured;
    EXPECT_EQ(engine.Resources().Load<AudioClip>("Audio/SFX/missing"), nullptr);
    // Checked before the broken clip is loaded, because that load does add a log entry.
    EXPECT_TRUE(captured.Entries().empty());
    EXPECT_EQ(engine.Resources().Load<AudioClip>("Audio/SFX/broken"), nullptr);
    EXPECT_TRUE(captured.Contains("Audio/SFX/broken"));
}

TEST_F(AudioAssetsTest, TheMixerAssetIsTheGamesMixer) {
    const auto mixer = engine.Resources().Load<AudioMixer>(AudioMixerPath);
    ASSERT_NE(mixer, nullptr);
    for (const char* snapshot : {"Music1", "Music2", "Music1Lowpass", "Music2Lowpass"}) {
        EXPECT_NE(mixer->FindSnapshot(snapshot), nullptr) << snapshot;
    }
    for (const char* parameter : {"MasterVolume", "BgmVolume", "SfxVolume"}) {
        // SetFloat returns false for a name the mixer does not expose, so this proves that each
        // parameter exists.
        EXPECT_TRUE(mixer->SetFloat(parameter, -6.0f)) << parameter;
    }
    EXPECT_EQ(engine.Resources().Load<AudioMixer>("Mixers/Other"), nullptr);
}

}  // namespace
}  // namespace platform::test
