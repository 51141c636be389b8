/*
 * Exercises the helper that passes the Escape key to registered catchers, where the newest entry
 * alone is asked and the action it returns is then run. Helper and keyboard are shared state
 * outliving a test, so the fixture resets both before and after. Presses travel through the
 * simulated keyboard and engine frames, or skip them by calling the helper directly, and the
 * outcome is read from a log of catcher names. The last test covers the helper's own lifetime as a
 * scene object.
 */
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/gestures/Keyboard.hpp"
#include "screens/shell/BackButtonHelper.hpp"
#include "screens/shell/IBackCatcher.hpp"
#include "tests/platform/engine/EngineTestSupport.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Alpha::test {
namespace {

// A catcher that records its key presses, or swallows the key when busy.
class Catcher : public IBackCatcher {
public:
    Catcher(std::vector<std::string>& log, std::string name) : _log(log), _name(std::move(name)) {}
    BackAction OnBackButtonPressed() override {
        if (busy) {
            // An empty action is still an answer: the key stops here and is not offered to older
            // catchers.
            return {};
        }
        // The name is logged when the helper runs the action, so merely asking a catcher leaves no
        // trace.
        return [this] { _log.push_back(_name); };
    }
    bool busy = false;

private:
    std::vector<std::string>& _log;
    std::string _name;
};

class BackButtonHelperTest : public platform::test::EngineTest {
protected:
    BackButtonHelperTest() {
        BackButtonHelper::Reset();
        platform::Keyboard::Instance().Reset();
        engine.Scenes().CreateScene("Test");
    }
    ~BackButtonHelperTest() override {
        BackButtonHelper::Reset();
        platform::Keyboard::Instance().Reset();
    }
    void BackKey() {
        platform::Keyboard::Instance().PressKey(platform::KeyCode::Escape);
        Frames(1);
        // Releasing the key and running one more frame makes the next call a separate press.
        platform::Keyboard::Instance().ReleaseKey(platform::KeyCode::Escape);
        Frames(1);
    }
    std::vector<std::string> presses;
};

TEST_F(BackButtonHelperTest, OnlyTheNewestCatcherIsAskedAndABusyOneSwallowsTheKey) {
    Catcher screen(presses, "screen");
    Catcher dialog(presses, "dialog");
    BackButtonHelper& helper = *BackButtonHelper::Instance();
    helper.Add(&screen);
    helper.Add(&dialog);
    BackKey();
    dialog.busy = true;
    BackKey();
    helper.Free(&dialog);
    BackKey();
    // The first press logs "dialog", the second is swallowed while it is busy, and the third
    // reaches "screen" once the dialog is freed.
    EXPECT_EQ(presses, (std::vector<std::string>{"dialog", "screen"}));
}

TEST_F(BackButtonHelperTest, FreeRemovesOneEntryAndNullEntriesAtTheEndAreDropped) {
    Catcher screen(presses, "screen");
    BackButtonHelper& helper = *BackButtonHelper::Instance();
    helper.Add(&screen);
    helper.Add(&screen);
    helper.Free(&screen);
    helper.Add(nullptr);
    helper.InvokeNextCatcher();
    EXPECT_EQ(presses, std::vector<std::string>{"screen"});
    // The list goes from two screen entries to one after Free, gains a null, and loses it again
    // during the invocation.
    EXPECT_EQ(helper.Catchers(), std::vector<IBackCatcher*>{&screen});
    helper.Free(&screen);
    helper.InvokeNextCatcher();
    EXPECT_EQ(presses.size(), 1u) << "an empty list does nothing";
}

TEST_F(BackButtonHelperTest, OneHelperSurvivesSceneChangesAndASecondDestroysItself) {
    BackButtonHelper* helper = BackButtonHelper::Instance();
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->Object().Name(), "BackButtonHelper");
    EXPECT_TRUE(helper->Object().IsPersistent());
    platform::SceneObject& second = platform::SceneObject::Create("Other");
    second.AddComponent<BackButtonHelper>();
    Frames(1);
    EXPECT_EQ(BackButtonHelper::Instance(), helper);
    EXPECT_EQ(engine.Scenes().ActiveScene()->FindRootObject("Other"), nullptr);
    // A weak handle is needed because the raw pointer dangles once the object is destroyed.
    platform::WeakHandle<BackButtonHelper> first(helper);
    platform::Destroy(&helper->Object());
    Frames(1);
    ASSERT_FALSE(first);
    BackButtonHelper* next = BackButtonHelper::Instance();
    ASSERT_NE(next, nullptr) << "a destroyed helper is forgotten and a new one made";
    EXPECT_EQ(next->Object().Name(), "BackButtonHelper");
}

}  // namespace
}  // namespace Alpha::test
