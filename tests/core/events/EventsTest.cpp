/*
 * Tests the event bus. A listener is a member function with its owner, or a free function, and it
 * is registered for the event class that its parameter names; raising an event calls the listeners
 * of exactly that class, in the order they were added. The cases write what they hear into one
 * shared log and compare it whole, so missing, extra and misplaced calls all show. Further cases
 * change the bus during a delivery, throw out of one, and raise an event while the process is
 * exiting.
 */
#include "core/events/Events.hpp"

#include "core/ButtonStates.hpp"
#include "core/events/CardZoneChangedEvent.hpp"
#include "core/events/CoinsChangedEvent.hpp"
#include "core/events/ConsulChangedEvent.hpp"
#include "core/events/ConsulStateEvent.hpp"
#include "core/events/MoneyChangedEvent.hpp"
#include "core/events/QuestCompletedEvent.hpp"
#include "core/events/TimerWarningEvent.hpp"
#include "core/events/TurnsChangedEvent.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Alpha;

namespace {

// Records every call in one log shared by all listeners of a test, so order shows.
struct Listener {
    // Keeps a reference to the log and no copy, so the log has to outlive the listener.
    Listener(std::string name, std::vector<std::string>& calls) : name(std::move(name)), calls(calls) {}

    void OnMoney(const MoneyChangedEvent& e) { calls.push_back(name + ":money " + std::to_string(e.Money)); }
    void OnTurns(const TurnsChangedEvent& e) { calls.push_back(name + ":turns " + std::to_string(e.Turns)); }
    void OnAny(const GameEvent&) { calls.push_back(name + ":any"); }

    std::string name;
    std::vector<std::string>& calls;
};

// A free function has no owner through which to reach the log, so it goes through this pointer.
// The fixture sets it for the length of a case; outside of one it is null and FreeOnMoney must not
// run.
std::vector<std::string>* freeCalls = nullptr;
void FreeOnMoney(const MoneyChangedEvent& e) {
    freeCalls->push_back("free:money " + std::to_string(e.Money));
}

class EventsTest : public ::testing::Test {
protected:
    void SetUp() override { freeCalls = &calls; }
    void TearDown() override { freeCalls = nullptr; }

    Events bus;
    // Declared before the listeners that refer to it, and so destroyed after them.
    std::vector<std::string> calls;
    Listener a{"a", calls};
    Listener b{"b", calls};
};

}  // namespace

// Listeners of other classes (the turns event, the base class) are not called by events that
// have none of their own.
TEST_F(EventsTest, RaisingWithoutListenersOfTheClassCallsNobody) {
    // Both listeners are registered for classes that are never raised here. OnAny takes the base
    // class, and raising a derived event does not reach it.
    bus.AddListener(&a, &Listener::OnTurns);
    bus.AddListener(&b, &Listener::OnAny);
    bus.Raise(MoneyChangedEvent(5));
    bus.Raise(ConsulStateEvent(true, ButtonStates::Disabled()));
    bus.Raise(ConsulChangedEvent(2));
    bus.Raise(TimerWarningEvent(10));
    bus.Raise(QuestCompletedEvent(nullptr));
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventsTest, DeliversToTheListenersOfTheExactClassInOrderOfAddition) {
    // b goes in before a, so that the expected order can come only from the order of addition and
    // not from names or from the order of the members.
    bus.AddListener(&b, &Listener::OnMoney);
    bus.AddListener(&a, &Listener::OnMoney);
    bus.AddListener(&FreeOnMoney);
    bus.AddListener(&a, &Listener::OnTurns);
    bus.AddListener(&a, &Listener::OnAny);
    bus.Raise(MoneyChangedEvent(100));
    bus.Raise(TurnsChangedEvent(7));
    // Nobody listens for this class, so it adds nothing: four raises' worth of listeners would
    // show up as more than the four entries expected below.
    bus.Raise(CoinsChangedEvent(3));
    EXPECT_EQ(calls, (std::vector<std::string>{"b:money 100", "a:money 100", "free:money 100", "a:turns 7"}));
}

// Adding the same pair twice leaves one registration in its first place, so one raise gives one
// call each. The function alone does not identify a listener: b with the same member function
// counts as another one, and removing a's registration leaves b's in place.
TEST_F(EventsTest, AListenerIsTheSameFunctionOnTheSameOwner) {
    bus.AddListener(&a, &Listener::OnMoney);
    bus.AddListener(&a, &Listener::OnMoney);
    bus.AddListener(&FreeOnMoney);
    bus.AddListener(&FreeOnMoney);
    bus.AddListener(&b, &Listener::OnMoney);
    bus.Raise(MoneyChangedEvent(1));
    EXPECT_EQ(calls, (std::vector<std::string>{"a:money 1", "free:money 1", "b:money 1"}));

    calls.clear();
    bus.RemoveListener(&a, &Listener::OnMoney);
    bus.RemoveListener(&FreeOnMoney);
    bus.RemoveListener(&a, &Listener::OnTurns);  // never added: nothing happens
    bus.Raise(MoneyChangedEvent(2));
    EXPECT_EQ(calls, (std::vector<std::string>{"b:money 2"}));

    calls.clear();
    // This takes away the last listener for the event class; raising it afterwards must simply
    // call nobody.
    bus.RemoveListener(&b, &Listener::OnMoney);
    bus.Raise(MoneyChangedEvent(3));
    EXPECT_TRUE(calls.empty());

    // Registering again after the list for the class emptied out.
    bus.AddListener(&a, &Listener::OnMoney);
    bus.Raise(MoneyChangedEvent(4));
    EXPECT_EQ(calls, (std::vector<std::string>{"a:money 4"}));
}

namespace {

// Changes the bus while it is being delivered to.
struct Meddler {
    Events& bus;
    Listener& other;
    std::vector<std::string>& calls;
    int heard = 0;

    void RemoveSelf(const MoneyChangedEvent&) {
        ++heard;
        bus.RemoveListener(this, &Meddler::RemoveSelf);
    }
    // Removes a listener that is still waiting for its turn in the running delivery and adds a new
    // one, which tells whether Raise works on the live list or on the list as it stood at the
    // start.
    void RemoveOtherAddSelf(const MoneyChangedEvent&) {
        calls.push_back("meddler");
        bus.RemoveListener(&other, &Listener::OnMoney);
        bus.AddListener(this, &Meddler::Late);
    }
    void Late(const MoneyChangedEvent&) { calls.push_back("late"); }
    void Throw(const MoneyChangedEvent&) { throw std::runtime_error("listener failed"); }
};

}  // namespace

// The removal happens while the listener's own call is still running. That call must finish
// normally, and the second raise must find nobody, which leaves the counter at 1.
TEST_F(EventsTest, AListenerThatRemovesItselfIsCalledOnce) {
    Meddler meddler{bus, a, calls};
    bus.AddListener(&meddler, &Meddler::RemoveSelf);
    bus.Raise(MoneyChangedEvent(1));
    bus.Raise(MoneyChangedEvent(2));
    EXPECT_EQ(meddler.heard, 1);
}

// The first raise still calls a, although it has just been removed, and does not yet call Late.
// The second one calls Late and no longer a. In that second delivery the meddler adds Late again,
// which changes nothing because the pair is already registered.
TEST_F(EventsTest, ChangesDuringADeliveryCountFromTheNextOne) {
    Meddler meddler{bus, a, calls};
    bus.AddListener(&meddler, &Meddler::RemoveOtherAddSelf);
    bus.AddListener(&a, &Listener::OnMoney);
    bus.Raise(MoneyChangedEvent(1));
    EXPECT_EQ(calls, (std::vector<std::string>{"meddler", "a:money 1"}));

    calls.clear();
    bus.Raise(MoneyChangedEvent(2));
    EXPECT_EQ(calls, (std::vector<std::string>{"meddler", "late"}));
}

// b stands before the thrower and has been called; a stands behind it and is left out. The
// exception leaves Raise with its own type, so whoever raises an event has to expect what its
// listeners throw.
TEST_F(EventsTest, AThrowingListenerEndsTheDeliveryAndReachesTheRaiser) {
    Meddler meddler{bus, a, calls};
    bus.AddListener(&b, &Listener::OnMoney);
    bus.AddListener(&meddler, &Meddler::Throw);
    bus.AddListener(&a, &Listener::OnMoney);
    EXPECT_THROW(bus.Raise(MoneyChangedEvent(9)), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:money 9"}));

    // The bus stays usable.
    bus.RemoveListener(&meddler, &Meddler::Throw);
    calls.clear();
    // Both remaining listeners answer in their old order, so the broken delivery cost no
    // registration.
    bus.Raise(MoneyChangedEvent(10));
    EXPECT_EQ(calls, (std::vector<std::string>{"b:money 10", "a:money 10"}));
}

// Uses the shared bus in place of the fixture's. The second raise goes unheard because the reset
// dropped the registration; that also keeps a pointer to a from staying behind on the shared bus
// once the fixture is gone.
TEST_F(EventsTest, SharedInstanceResetsToAnEmptyBus) {
    Events::Instance().AddListener(&a, &Listener::OnMoney);
    Events::Instance().Raise(MoneyChangedEvent(1));
    Events::ResetInstance();
    Events::Instance().Raise(MoneyChangedEvent(2));
    EXPECT_EQ(calls, (std::vector<std::string>{"a:money 1"}));
}

namespace {

// Keeps the addresses of the events and not copies, to show that listeners get the very object
// that was raised. The pointers hold only as long as that object lives, which is why the test
// raises named locals and not temporaries.
struct EventFieldsRecorder {
    void OnConsulState(const ConsulStateEvent& e) { consulState = &e; }
    void OnCardZone(const CardZoneChangedEvent& e) { cardZone = &e; }
    const ConsulStateEvent* consulState = nullptr;
    const CardZoneChangedEvent* cardZone = nullptr;
};

}  // namespace

TEST_F(EventsTest, ListenersSeeTheRaisedObject) {
    EventFieldsRecorder recorder;
    bus.AddListener(&recorder, &EventFieldsRecorder::OnConsulState);
    bus.AddListener(&recorder, &EventFieldsRecorder::OnCardZone);
    const ConsulStateEvent consulState(true, ButtonStates::Pressed());
    const CardZoneChangedEvent cardZone(nullptr, CardZoneChangedEvent::Zone::Party, true, false);
    bus.Raise(consulState);
    bus.Raise(cardZone);
    // An assertion that stops the case, because the lines after it dereference the pointer, which
    // stays null if the listener was never called.
    ASSERT_EQ(recorder.consulState, &consulState);
    EXPECT_TRUE(recorder.consulState->IsBrokersBoard);
    EXPECT_EQ(recorder.consulState->State, &ButtonStates::Pressed());
    ASSERT_EQ(recorder.cardZone, &cardZone);
    EXPECT_EQ(recorder.cardZone->TargetZone, CardZoneChangedEvent::Zone::Party);
}

namespace {

// A singleton that listens on the bus from its making to its destruction, held in a slot made
// before the bus's own: exit() destroys the slot after the bus's.
struct LateListener {
    LateListener() { Events::Instance().AddListener(this, &LateListener::OnTurns); }
    // Runs among the exit handlers. The raise must still reach this object through the bus; if it
    // does not, _Exit ends the process at once with code 3, which the test tells apart from the
    // expected 0. The registration is removed last, while the object still exists.
    ~LateListener() {
        Events::Instance().Raise(TurnsChangedEvent(1));
        if (!heard) {
            std::_Exit(3);
        }
        Events::Instance().RemoveListener(this, &LateListener::OnTurns);
    }
    void OnTurns(const TurnsChangedEvent&) { heard = true; }
    bool heard = false;
};

}  // namespace

// A program ended by exit() before the game's teardown (Xlib's, when the X server goes while
// the window closes) runs the exit handlers over the singletons as they stand.
TEST(EventsAtExitTest, TheBusOutlivesTheSingletonsThatListenOnItToTheirDestruction) {
    // A fresh process, so that the bus's slot is made within the statement.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The static slot is constructed first and registers its destruction first; making the
    // listener then creates the bus. Exit destroys in reverse order, so the listener goes last and
    // finds out whether the bus still works. Exit code 0 means that its raise was heard.
    EXPECT_EXIT(
        {
            static std::unique_ptr<LateListener> slot;
            slot = std::make_unique<LateListener>();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
