/*
 * Checks the services an engine offers around the scene: the language of a locale, the data path,
 * preferences, quitting and the clock. The first two are plain functions held against tables of
 * cases, the data path under environment variables that a guard sets and puts back. The rest run
 * on the fixture's engine, whose in-memory files and fixed 0.25 s steps make saved files and times
 * exact.
 */
#include "platform/engine/Application.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/io/Log.hpp"
#include "tests/platform/engine/EngineTestSupport.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

namespace platform::test {
namespace {

TEST(SystemLanguageTest, LocaleNamesMapToLanguages) {
    const struct {
        const char* locale;
        SystemLanguage language;
    } cases[] = {
        {"en_US.UTF-8", SystemLanguage::English},
        {"ru_RU.UTF-8", SystemLanguage::Russian},
        {"pt_BR", SystemLanguage::Portuguese},
        {"nb_NO.UTF-8", SystemLanguage::Norwegian},
        {"zh", SystemLanguage::Chinese},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_TW", SystemLanguage::ChineseTraditional},
        {"uk_UA", SystemLanguage::Ukrainian},
        {"de", SystemLanguage::German},
        {"C", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"xx_YY", SystemLanguage::Unknown},
    };
    // The part after the dot plays no role, and the region decides only where the table tells
    // variants apart: "zh" alone is Chinese, "zh_CN" simplified and "zh_TW" traditional.
    for (const auto& c : cases) {
        EXPECT_EQ(LanguageOfLocale(c.locale), c.language) << c.locale;
    }
}

// Sets an environment variable (or unsets it, given none) for the life of the guard.
class EnvironmentGuard {
public:
    // The old value is copied into a string, since the pointer getenv gives may not outlast the
    // change made next. The name is kept as a bare pointer, so it must outlive the guard; the
    // tests pass literals.
    EnvironmentGuard(const char* name, const std::optional<std::string>& value) : _name(name) {
        if (const char* previous = std::getenv(name)) {
            _previous = previous;
        }
        Apply(value);
    }
    // Puts the old value back, or unsets the variable if it was not set before.
    ~EnvironmentGuard() { Apply(_previous); }
    EnvironmentGuard(const EnvironmentGuard&) = delete;
    EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

private:
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            setenv(_name, value->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }

    const char* _name;
    std::optional<std::string> _previous;
};

TEST(DefaultDataPathTest, OnlyAnAbsoluteDataHomeIsUsed) {
    // A relative XDG_DATA_HOME is passed over in favour of .local/share under HOME; with no HOME
    // either, the path falls back to one relative to the working directory.
    const struct {
        std::optional<std::string> dataHome;
        std::optional<std::string> home;
        const char* path;
    } cases[] = {
        {"/xdg", "/home/ruler", "/xdg/Regime"},
        {"relative/xdg", "/home/ruler", "/home/ruler/.local/share/Regime"},
        {"./xdg", std::nullopt, "./Regime-data"},
        {"", "/home/ruler", "/home/ruler/.local/share/Regime"},
        {std::nullopt, "/home/ruler", "/home/ruler/.local/share/Regime"},
    };
    for (const auto& c : cases) {
        // Both guards end with each pass of the loop, so no case sees the variables of the one
        // before.
        const EnvironmentGuard dataHome("XDG_DATA_HOME", c.dataHome);
        const EnvironmentGuard home("HOME", c.home);
        EXPECT_EQ(Application::DefaultDataPath(), c.path) << c.dataHome.value_or("(unset)");
    }
}

class ApplicationTest : public EngineTest {};

TEST_F(ApplicationTest, DesktopServices) {
    Application& application = engine.Application();
    EXPECT_EQ(application.PersistentDataPath(), "/data");
    // The fixture puts nothing into its file system, so the directory is the engine's making.
    EXPECT_TRUE(files.DirectoryExists("/data"));

    bool answered = false;
    EXPECT_FALSE(application.RequestAdvertisingIdentifierAsync(
        [&](const std::string&, bool, const std::string&) { answered = true; }));
    // Two frames leave room for a late answer to show itself.
    Frames(2);
    EXPECT_FALSE(answered) << "a refused request is never answered";

    // Here opening an address shows as an Info entry in the log, so the capture has to stand
    // before the call.
    LogCapture capture;
    application.OpenURL("https://example.org/game");
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "https://example.org/game"));

    engine.Screen().SetSize(1080, 1920);
    EXPECT_EQ(engine.Screen().SafeArea(), (Rect{0, 0, 1080, 1920}));

    EXPECT_FALSE(application.QuitRequested());
    application.Quit();
    EXPECT_TRUE(application.QuitRequested());
}

TEST_F(ApplicationTest, QuitSavesThePreferences) {
    engine.Preferences().SetString("consent", "1");
    // Nothing asks for a save; quitting alone has to write the file.
    engine.Quit();
    EXPECT_TRUE(files.Exists("/data/preferences.txt"));
}

TEST_F(ApplicationTest, TimeScaleMustBeFiniteAndNotNegative) {
    EXPECT_THROW(engine.Time().SetTimeScale(-1.0f), ArgumentOutOfRangeError);
    EXPECT_THROW(engine.Time().SetTimeScale(std::numeric_limits<float>::infinity()), ArgumentOutOfRangeError);
    engine.Time().SetTimeScale(2.0f);
    Frames(2);
    // Each frame lasts 0.25 s and the scale is 2, so a frame's scaled time is 0.5; two frames make
    // 1.0 scaled and 0.5 real seconds. The refused values have left no trace.
    EXPECT_FLOAT_EQ(engine.Time().DeltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(engine.Time().UnscaledDeltaTime(), 0.25f);
    EXPECT_DOUBLE_EQ(engine.Time().ScaledTime(), 1.0);
    EXPECT_DOUBLE_EQ(engine.Time().RealtimeSinceStartup(), 0.5);
    EXPECT_EQ(engine.Time().FrameCount(), 2);
}

}  // namespace
}  // namespace platform::test
