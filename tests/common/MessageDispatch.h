#pragma once

// The message loop, run by hand on the test's thread (which is JUCE's message thread): posted
// messages, async updates and timers are delivered as an application's loop delivers them.

#include <juce_events/juce_events.h>

#include <functional>

// The framework's own message dispatch, which the plug-in's build (without modal loops) keeps
// out of MessageManager's interface.
namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace quindle::test
{
/** Delivers the messages already posted to the message thread (this one). */
inline void dispatchPendingMessages()
{
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}

/** Delivers messages until `done` holds or a deadline passes, generous enough that only a hang
    reaches it; timers fire at their own periods meanwhile. */
inline bool dispatchUntil (const std::function<bool()>& done, int deadlineMs = 5000)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) deadlineMs;

    for (dispatchPendingMessages(); ! done() && juce::Time::getMillisecondCounter() < deadline; dispatchPendingMessages())
        juce::Thread::sleep (1);

    return done();
}

/** Delivers messages until every running timer of this period, or a shorter one, has ticked
    once more; false when that has not happened by a generous deadline. The framework calls
    timers in the order they fall due, so they all tick before a timer of this period that
    starts now: a test waits for that instead of for a time that a loaded machine may need
    more of. */
inline bool dispatchPastTheNextTick (int periodMs)
{
    struct Probe : juce::Timer
    {
        void timerCallback() override
        {
            ticked = true;
            stopTimer();
        }

        bool ticked = false;
    } probe;

    probe.startTimer (periodMs);
    return dispatchUntil ([&] { return probe.ticked; });
}

/** Runs the message loop for about this long: timers fire at their own periods. */
inline void runMessageLoopFor (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

    for (dispatchPendingMessages(); juce::Time::getMillisecondCounter() < end; dispatchPendingMessages())
        juce::Thread::sleep (2);
}
} // namespace quindle::test
