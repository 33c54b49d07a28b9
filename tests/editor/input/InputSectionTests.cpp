// The input section against a real processor: its layout, the M/S box's clicks and its
// following of "Input M/S" from the message thread and from other threads, the Alt reset of
// M, S, L and R, and the diagram's "MUTED" and dimmed channel paths.

#include "editor/InputSection.h"
#include "processor/ParameterIDs.h"
#include "tests/common/ControlTestSupport.h"
#include "tests/common/MessageDispatch.h"
#include "tests/kit/KitTestSupport.h"
#include "tests/processor/ProcessorTestSupport.h"

#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace quindle::test::editor
{
namespace
{
// The section as the left panel holds it at the design size.
constexpr int designWidth = 170, designHeight = 209;

// Builds a processor, an InputSection on it and the look-and-feel it paints with, and wraps the
// parameter reads and writes the tests repeat. Members are built in the order they are declared:
// the processor and the installed look-and-feel exist before the section, and the section is
// destroyed first.
struct Section
{
    Section()
    {
        // Places the section at the design size, so layout and pixel checks in these tests can use
        // the design-size positions of its controls.
        section.setBounds (10, 10, designWidth, designHeight);
        section.setVisible (true);   // hidden buttons never enter their pressed state
    }

    std::unique_ptr<QuindleAudioProcessor> processor = processor::makeProcessor();
    NorvaneLookAndFeel lookAndFeel;
    kit::ScopedDefaultLookAndFeel installed { lookAndFeel };
    InputSection section { *processor };

    // The box's M and S buttons, reached through the section's msBox member.
    MSLRButton& m() { return section.msBox.mButton; }
    MSLRButton& s() { return section.msBox.sButton; }

    // Dereferences what getParameter returns, so the ID must name a parameter of the processor.
    juce::RangedAudioParameter& parameter (const char* parameterID) { return *processor->apvts.getParameter (parameterID); }
    juce::RangedAudioParameter& midSide() { return parameter (ParameterIDs::inputMidSide); }

    // The text of the current choice, for example "M Solo" or "M and S", which the tests compare
    // against.
    juce::String choice() { return midSide().getCurrentValueAsText(); }

    // Goes through the choice's own text-to-value mapping, so a case can name a choice by its text
    // instead of by a normalised number.
    void setChoice (const char* text) { midSide().setValueNotifyingHost (midSide().getValueForText (text)); }
    void setSwitch (const char* parameterID, bool on) { parameter (parameterID).setValueNotifyingHost (on ? 1.0f : 0.0f); }
    // Reads the normalised value, so a switch counts as on from 0.5 up; setSwitch writes exactly 0
    // or 1.
    bool isOn (const char* parameterID) { return parameter (parameterID).getValue() >= 0.5f; }

    void click (juce::Button& button, juce::ModifierKeys keys = {})
    {
        // Clicks at the centre of the button's own bounds, so the click lands on it whatever its
        // size.
        SyntheticMouse (button).click (button.getLocalBounds().getCentre().toFloat(), keys);
    }
};

// Writes the parameter from a thread other than the message thread. The join makes the write
// finish before this returns, but whatever the write queues for the message thread is still
// pending. The callers dispatch messages themselves.
void setFromAnotherThread (juce::RangedAudioParameter& parameter, const char* text)
{
    std::thread host ([&] { parameter.setValueNotifyingHost (parameter.getValueForText (text)); });
    host.join();
}
} // namespace

//==============================================================================
TEST (InputSection, LaysOutItsControls)
{
    // Each case gives the bounds at the design size and after a resize to 20 by 10.
    Section f;
    auto& section = f.section;

    struct Case { const char* name; juce::Component& control; juce::Rectangle<int> atDesignSize, atTwentyByTen; };
    // M and S lie inside the box, so their bounds do not change with the section's size. The box's
    // x shows the truncation: (170 - 29) / 2 = 70.5 gives 70, and (20 - 29) / 2 = -4.5 gives -4. R
    // keeps 32 from the right edge: 170 - 32 = 138, and 20 - 32 = -12.
    const Case cases[] = {
        { "M/S box",       section.msBox,            { 70, 10, 29, 50 },    { -4, 10, 29, 50 } },
        { "M (in box)",    f.m(),                    { 1, 1, 27, 23 },      { 1, 1, 27, 23 } },
        { "S (in box)",    f.s(),                    { 1, 26, 27, 23 },     { 1, 26, 27, 23 } },
        { "L",             section.lButton,          { 8, 107, 25, 25 },    { 8, 8, 25, 25 } },
        { "R",             section.rButton,          { 138, 107, 25, 25 },  { -12, 8, 25, 25 } },
        { "L phase",       section.lPhaseButton,     { 13, 132, 15, 15 },   { 13, 33, 15, 15 } },
        { "R phase",       section.rPhaseButton,     { 143, 132, 15, 15 },  { -7, 33, 15, 15 } },
        { "stereo swap",   section.stereoSwapButton, { 38, 169, 95, 12 },   { 10, 0, 0, 10 } },
        { "input mono",    section.inputMonoButton,  { 50, 193, 71, 16 },   { 10, 0, 0, 10 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (c.control.getBounds(), c.atDesignSize);
    }

    // Too small for the diagram: halves truncate toward zero and the swap's width bottoms out at 0.
    section.setSize (20, 10);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.name) + " at 20 x 10");
        EXPECT_EQ (c.control.getBounds(), c.atTwentyByTen);
    }
}

TEST (InputSection, EachControlShowsItsOwnParameter)
{
    // The table pairs each button with its component name, its text, its parameter and that
    // parameter's default.
    Section f;
    auto& section = f.section;

    struct Case { const char* name; juce::Button& button; const char* componentName; juce::String text;
                  const char* parameterID; bool defaultOn; };
    const Case cases[] = {
        { "L",           section.lButton,          "lButton",          "L",           ParameterIDs::leftEnabled,    true },
        { "R",           section.rButton,          "rButton",          "R",           ParameterIDs::rightEnabled,   true },
        { "L phase",     section.lPhaseButton,     "lPhaseButton",     juce::CharPointer_UTF8 ("\xc3\xb8"), ParameterIDs::phaseFlipLeft,  false },
        { "R phase",     section.rPhaseButton,     "rPhaseButton",     juce::CharPointer_UTF8 ("\xc3\xb8"), ParameterIDs::phaseFlipRight, false },
        { "stereo swap", section.stereoSwapButton, "stereoSwapButton", "STEREO SWAP", ParameterIDs::stereoSwap,     false },
        { "input mono",  section.inputMonoButton,  "",                 "",            ParameterIDs::inputMono,      false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (c.button.getName(), c.componentName);
        EXPECT_EQ (c.button.getButtonText(), c.text);

        // Flip one parameter: its button, and only its button, follows.
        f.setSwitch (c.parameterID, ! c.defaultOn);

        for (const auto& other : cases)
            EXPECT_EQ (other.button.getToggleState(), &other == &c ? ! c.defaultOn : other.defaultOn) << other.name;

        // Puts the parameter back to its default, so the next case starts with every switch at its
        // default.
        f.setSwitch (c.parameterID, c.defaultOn);
    }

    // M and S have no parameter of their own, so only their names and texts are checked here.
    EXPECT_EQ (f.m().getName(), "mButton");
    EXPECT_EQ (f.m().getButtonText(), "M");
    EXPECT_EQ (f.s().getName(), "sButton");
    EXPECT_EQ (f.s().getButtonText(), "S");
}

TEST (InputSection, ShowsTheStateItIsBuiltOn)
{
    // Sets the state before the section exists, so only the constructor can carry it into the
    // buttons.
    auto processor = processor::makeProcessor();
    processor::setParameter (*processor, ParameterIDs::inputMidSide, 2.0f);   // "S Solo"
    processor::setParameter (*processor, ParameterIDs::rightEnabled, 0.0f);
    // Starts counting before the section is built, so a gesture from the constructor would be
    // counted.
    GestureCounter gestures (*processor->apvts.getParameter (ParameterIDs::inputMidSide));

    InputSection section (*processor);

    EXPECT_FALSE (section.msBox.mButton.getToggleState());
    EXPECT_TRUE (section.msBox.sButton.getToggleState());
    EXPECT_FALSE (section.rButton.getToggleState());
    EXPECT_EQ (gestures.begins, 0) << "showing the choice writes nothing back";
    EXPECT_EQ (processor->apvts.getParameter (ParameterIDs::inputMidSide)->getCurrentValueAsText(), "S Solo");
}

//==============================================================================
namespace
{
// What happens to the M/S box: a click on one of its buttons, or a change of "Input M/S" that
// the host makes on the message thread or on a thread of its own.
struct BoxAction
{
    // A click on M or S carries keys (onM chooses which button). The two ways a host sets the
    // choice carry only text.
    enum Kind { click, hostSets, otherThreadSets } kind;
    bool onM = true;
    int keys = noKeys;
    const char* text = nullptr;
};

// Builds a click on M, with the given modifier keys.
BoxAction clickM (int keys = noKeys) { return { BoxAction::click, true, keys }; }
BoxAction clickS (int keys = noKeys) { return { BoxAction::click, false, keys }; }
// onM and keys are not used by the setting kinds.
BoxAction hostSets (const char* text) { return { BoxAction::hostSets, true, noKeys, text }; }
BoxAction otherThreadSets (const char* text) { return { BoxAction::otherThreadSets, true, noKeys, text }; }
} // namespace

TEST (MsBox, ClicksWriteTheChoiceAndTheButtonsFollowIt)
{
    // Each case gives the starting choice, the action, then the expected choice, M and S toggle
    // states and number of gestures begun.
    struct Case { const char* name; const char* start; BoxAction action; const char* choice; bool m, s; int gestures; };
    // A plain click on a button that is already on passes both. Ctrl clicks begin no gesture. Alt
    // resets to "M and S" unless the choice is already there. A change made by the host must never
    // count as a gesture of the box's own.
    const Case cases[] = {
        { "M from both off solos M",             "M and S", clickM(),              "M Solo",  true,  false, 1 },
        { "S from both off solos S",             "M and S", clickS(),              "S Solo",  false, true,  1 },
        { "S while M is on switches to S",       "M Solo",  clickS(),              "S Solo",  false, true,  1 },
        { "M while S is on switches to M",       "S Solo",  clickM(),              "M Solo",  true,  false, 1 },
        { "M while M is on passes both",         "M Solo",  clickM(),              "M and S", false, false, 1 },
        { "S while S is on passes both",         "S Solo",  clickS(),              "M and S", false, false, 1 },
        { "Shift clicks like a plain click",     "S Solo",  clickM (shift),        "M Solo",  true,  false, 1 },
        { "Ctrl never toggles",                  "M Solo",  clickS (ctrl),         "M Solo",  true,  false, 0 },
        { "Ctrl never toggles M off",            "M Solo",  clickM (ctrl),         "M Solo",  true,  false, 0 },
        { "Alt resets to both",                  "S Solo",  clickS (alt),          "M and S", false, false, 1 },
        { "Alt on the other button resets too",  "M Solo",  clickS (alt),          "M and S", false, false, 1 },
        { "Alt at the default does nothing",     "M and S", clickM (alt),          "M and S", false, false, 0 },
        { "Alt with Shift is no reset, no click", "S Solo", clickM (alt | shift),  "S Solo",  false, true,  0 },
        { "the host solos S",                    "M Solo",  hostSets ("S Solo"),   "S Solo",  false, true,  0 },
        { "the host passes both",                "S Solo",  hostSets ("M and S"),  "M and S", false, false, 0 },
        { "another thread solos S",              "M and S", otherThreadSets ("S Solo"), "S Solo", false, true, 0 },
        { "another thread switches to M",        "S Solo",  otherThreadSets ("M Solo"), "M Solo", true, false, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Section f;
        // The starting choice is set before the counter exists, so only the action's gestures are
        // counted.
        f.setChoice (c.start);
        // Saved so the other-thread case can check that the buttons have not moved before messages
        // are dispatched.
        const auto startM = f.m().getToggleState(), startS = f.s().getToggleState();
        GestureCounter gestures (f.midSide());

        switch (c.action.kind)
        {
            case BoxAction::click:
                // The int keys become ModifierKeys here, with the same flags.
                f.click (c.action.onM ? f.m() : f.s(), juce::ModifierKeys (c.action.keys));
                break;

            case BoxAction::hostSets:
                f.setChoice (c.action.text);
                break;

            case BoxAction::otherThreadSets:
                setFromAnotherThread (f.midSide(), c.action.text);

                // The buttons belong to the message thread: nothing moves until it runs.
                EXPECT_EQ (f.m().getToggleState(), startM);
                EXPECT_EQ (f.s().getToggleState(), startS);
                // Dispatches messages until both toggles match the expected ones; the check fails
                // if they never do.
                EXPECT_TRUE (dispatchUntil ([&] { return f.m().getToggleState() == c.m && f.s().getToggleState() == c.s; }));
                break;
        }

        EXPECT_EQ (f.choice(), c.choice);
        EXPECT_EQ (f.m().getToggleState(), c.m);
        EXPECT_EQ (f.s().getToggleState(), c.s);
        EXPECT_EQ (gestures.begins, c.gestures) << "following the parameter never writes it back";
        // Every gesture begun must also be ended.
        EXPECT_TRUE (gestures.allClosed());
    }
}

TEST (MsBox, ShowsTheLatestOfSeveralChangesFromAnotherThread)
{
    // Four changes from one thread, with "M Solo" last. Only the final state is checked, not how
    // many updates the box ran.
    Section f;
    GestureCounter gestures (f.midSide());

    std::thread host ([&] {
        for (const auto* text : { "M Solo", "S Solo", "M and S", "M Solo" })
            f.midSide().setValueNotifyingHost (f.midSide().getValueForText (text));
    });
    host.join();

    // Waits until M shows as on, then checks that the rest agrees with the last choice written.
    EXPECT_TRUE (dispatchUntil ([&] { return f.m().getToggleState(); }));
    EXPECT_FALSE (f.s().getToggleState());
    EXPECT_EQ (f.choice(), "M Solo");
    EXPECT_EQ (gestures.begins, 0);
}

TEST (MsBox, ShowsTheChoiceAsItStandsWhenAnotherThreadSetItMeanwhile)
{
    // The message thread sets "M Solo"; before it tells the listeners, a host thread sets
    // "M and S" and tells them. The box hears of "M Solo" last, and must not show it.
    Section f;
    // Starts from "S Solo", so both "M Solo" and "M and S" differ from the start.
    f.setChoice ("S Solo");
    auto& midSide = f.midSide();
    const auto mSolo = midSide.getValueForText ("M Solo");

    // setValue stores "M Solo" without telling listeners; the notification for it is sent by hand
    // below.
    midSide.setValue (mSolo);
    // This write ends with the value "M and S" and notifies the listeners from the other thread.
    setFromAnotherThread (midSide, "M and S");
    // The late notice still carries "M Solo" as its value, although the parameter now holds "M and
    // S".
    midSide.sendValueChangedMessageToListeners (mSolo);
    dispatchPendingMessages();

    // The parameter itself must still read "M and S"; otherwise the button checks below prove
    // nothing.
    ASSERT_EQ (f.choice(), "M and S");
    EXPECT_FALSE (f.m().getToggleState());
    EXPECT_FALSE (f.s().getToggleState());
}

TEST (MsBox, GoesWithoutTraceWhileAnotherThreadKeepsChangingTheChoice)
{
    // Editors open and close while the host automates "Input M/S": an update handed over to a
    // box that is gone must never run. The sanitizer build sees what a plain run would not.
    auto processor = processor::makeProcessor();
    // Only the processor outlives the loop; each InputSection lives for one round.
    auto& midSide = *processor->apvts.getParameter (ParameterIDs::inputMidSide);
    std::atomic<bool> stop { false };

    std::thread host ([&] {
        // i % 3 steps through normalised values 0, 1 and 2 in turn, so the choice keeps changing.
        for (int i = 0; ! stop.load(); ++i)
            midSide.setValueNotifyingHost (midSide.convertTo0to1 ((float) (i % 3)));
    });

    // Each round builds a box, lets it take pending updates, destroys it, and dispatches again
    // while the host thread keeps writing.
    for (int round = 0; round < 50; ++round)
    {
        auto section = std::make_unique<InputSection> (*processor);
        dispatchPendingMessages();
        section.reset();
        dispatchPendingMessages();
    }

    // Stops the writer and joins it before the final write, so no further writes overlap that
    // check.
    stop = true;
    host.join();

    // A pending update for a destroyed box would run here.
    setFromAnotherThread (midSide, "S Solo");
    dispatchPendingMessages();
    // Nothing here is compared. The test fails only if running a pending update crashes or a
    // sanitizer reports it.
    SUCCEED();
}

//==============================================================================
TEST (MSLRButton, AltOnAnyOfMSLRResetsAllFourAndNothingElse)
{
    // Every switch away from its default: S soloed, both channels off, flips, swap and mono on.
    const std::map<const char*, bool> defaults {
        { ParameterIDs::leftEnabled, true }, { ParameterIDs::rightEnabled, true },
        { ParameterIDs::phaseFlipLeft, false }, { ParameterIDs::phaseFlipRight, false },
        { ParameterIDs::stereoSwap, false }, { ParameterIDs::inputMono, false },
    };

    // target picks the button to Alt-click. resetsMSLR says whether the choice and L and R return
    // to their defaults. alsoReset names one other switch the click returns to its default, or is
    // null.
    struct Case { const char* name; std::function<juce::Button& (Section&)> target; const char* startChoice;
                  bool resetsMSLR; const char* alsoReset; };
    const Case cases[] = {
        { "Alt on M",  [] (Section& f) -> juce::Button& { return f.m(); },               "S Solo", true, nullptr },
        { "Alt on S",  [] (Section& f) -> juce::Button& { return f.s(); },               "M Solo", true, nullptr },
        { "Alt on L",  [] (Section& f) -> juce::Button& { return f.section.lButton; },   "S Solo", true, nullptr },
        { "Alt on R",  [] (Section& f) -> juce::Button& { return f.section.rButton; },   "M Solo", true, nullptr },
        { "Alt on a phase button resets only that button",
                       [] (Section& f) -> juce::Button& { return f.section.lPhaseButton; }, "S Solo", false,
                       ParameterIDs::phaseFlipLeft },
        { "Alt on the swap resets only the swap",
                       [] (Section& f) -> juce::Button& { return f.section.stereoSwapButton; }, "S Solo", false,
                       ParameterIDs::stereoSwap },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Section f;
        // The start choice is a solo, so a reset of M and S shows as a change to "M and S".
        f.setChoice (c.startChoice);

        // Sets every switch away from its default, so any reset shows as a change back.
        for (const auto& [id, on] : defaults)
            f.setSwitch (id, ! on);

        // Keys compare by pointer, not by text, so every lookup here uses the same ParameterIDs
        // pointers it was filled with.
        std::map<const char*, std::unique_ptr<GestureCounter>> gestures;
        gestures[ParameterIDs::inputMidSide] = std::make_unique<GestureCounter> (f.midSide());

        for (const auto& entry : defaults)
            gestures[entry.first] = std::make_unique<GestureCounter> (f.parameter (entry.first));

        // One Alt click on the case's button, with all seven counters already running.
        f.click (c.target (f), alt);

        EXPECT_EQ (f.choice(), c.resetsMSLR ? "M and S" : c.startChoice);
        EXPECT_EQ (gestures[ParameterIDs::inputMidSide]->begins, c.resetsMSLR ? 1 : 0);

        for (const auto& [id, on] : defaults)
        {
            SCOPED_TRACE (id);
            // Compares by text, because the loop variable and the IDs are raw pointers.
            const auto isMSLR = juce::String (id) == ParameterIDs::leftEnabled || juce::String (id) == ParameterIDs::rightEnabled;
            // A switch should be back at its default if it is L or R and the case resets M, S, L
            // and R, or if it is the one switch the case names.
            const auto reset = (isMSLR && c.resetsMSLR) || (c.alsoReset != nullptr && juce::String (id) == c.alsoReset);
            EXPECT_EQ (f.isOn (id), reset ? on : ! on);
            EXPECT_EQ (gestures[id]->begins, reset ? 1 : 0) << "each change is one gesture";
            EXPECT_TRUE (gestures[id]->allClosed());
        }

        const auto m = f.m().getToggleState(), s = f.s().getToggleState();
        // After a reset, neither M nor S is on. Otherwise M is on only when the case started with
        // "M Solo", and S only with "S Solo".
        EXPECT_EQ (m, ! c.resetsMSLR && juce::String (c.startChoice) == "M Solo");
        EXPECT_EQ (s, ! c.resetsMSLR && juce::String (c.startChoice) == "S Solo");
        // L and R were switched off above, so they show as on only after a reset.
        EXPECT_EQ (f.section.lButton.getToggleState(), c.resetsMSLR);
        EXPECT_EQ (f.section.rButton.getToggleState(), c.resetsMSLR);
    }
}

TEST (MSLRButton, AltAtTheDefaultsChangesNothing)
{
    Section f;
    // Counts gestures on every parameter in index order, so a write to any parameter at all would
    // show.
    std::vector<std::unique_ptr<GestureCounter>> gestures;

    for (const auto* id : ParameterIDs::inIndexOrder)
        gestures.push_back (std::make_unique<GestureCounter> (f.parameter (id)));

    // Alt-clicks M, S, L and R in turn, with everything still at its defaults.
    for (auto* button : { &f.m(), &f.s(), &f.section.lButton, &f.section.rButton })
        f.click (*button, alt);

    EXPECT_EQ (f.choice(), "M and S");
    EXPECT_TRUE (f.isOn (ParameterIDs::leftEnabled));
    EXPECT_TRUE (f.isOn (ParameterIDs::rightEnabled));

    for (const auto& counter : gestures)
        EXPECT_EQ (counter->begins, 0);
}

TEST (MSLRButton, ThePressGoesByTheEventsKeysTheReleaseByTheEventsAndTheGlobalOnes)
{
    // A key pressed or let go between a mouse event and its delivery makes the event's keys and
    // the global state differ. L starts off, with S soloed.
    struct Case { const char* name; int pressEvent, pressGlobal, releaseEvent, releaseGlobal; bool lOn; const char* choice; };
    // L starts off and S is soloed. A plain click turns L on and leaves the choice alone; a reset
    // turns L on and passes both. For example, Alt in the press event alone resets, so L turns on
    // and the choice becomes "M and S". Alt only in the global state at the press makes a plain
    // press, so L turns on and the choice stays "S Solo".
    const Case cases[] = {
        { "Alt in the press event alone resets all four",      alt,    noKeys, noKeys, noKeys, true,  "M and S" },
        { "Alt in the global state alone makes a plain press", noKeys, alt,    noKeys, noKeys, true,  "S Solo" },
        { "Alt in the release event alone: no click",          noKeys, noKeys, alt,    noKeys, false, "S Solo" },
        { "Ctrl in the release event alone: no click",         noKeys, noKeys, ctrl,   noKeys, false, "S Solo" },
        { "Ctrl in the global state alone at the release: no click", noKeys, noKeys, noKeys, ctrl, false, "S Solo" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Section f;
        f.setChoice ("S Solo");
        f.setSwitch (ParameterIDs::leftEnabled, false);

        auto& l = f.section.lButton;
        SyntheticMouse mouse (l);
        // globalKeysForNextEvent sets the global modifier state that only the next event sees. The
        // event's own keys come with the press or release itself.
        mouse.globalKeysForNextEvent (juce::ModifierKeys (c.pressGlobal)).press ({ 12.0f, 12.0f }, juce::ModifierKeys (c.pressEvent));
        mouse.globalKeysForNextEvent (juce::ModifierKeys (c.releaseGlobal)).release (juce::ModifierKeys (c.releaseEvent));

        EXPECT_EQ (f.isOn (ParameterIDs::leftEnabled), c.lOn);
        EXPECT_EQ (l.getToggleState(), c.lOn);
        EXPECT_EQ (f.choice(), c.choice);
    }
}

TEST (MSLRButton, AReleaseNeverCompletesAPressAnAltResetUsedUp)
{
    // In a window the framework marks a held button down on its own: when a first click gives it
    // the keyboard focus, and whenever the mouse moves. Alt is let go before the mouse button.
    Section f;

    for (auto* button : { &f.m(), &f.s(), &f.section.lButton, &f.section.rButton })
    {
        SCOPED_TRACE (button->getName());
        // Starts with a solo, and R off, so the Alt press has something to reset for each of the
        // four buttons.
        f.setChoice (button == &f.s() ? "M Solo" : "S Solo");
        f.setSwitch (ParameterIDs::rightEnabled, false);

        SyntheticMouse mouse (*button);
        mouse.press ({ 5.0f, 5.0f }, alt);
        // Marks the button down the way the framework would between the press and the release.
        button->setState (juce::Button::buttonDown);
        // Releases with no keys. After the reset, this release must not be taken as a click, and
        // the button must not stay down.
        mouse.release();

        EXPECT_EQ (f.choice(), "M and S");
        EXPECT_TRUE (f.isOn (ParameterIDs::leftEnabled));
        EXPECT_TRUE (f.isOn (ParameterIDs::rightEnabled));
        EXPECT_FALSE (button->isDown());
    }
}

TEST (MSLRButton, ResetsThroughEveryListenerTheNewestFirstAndForgetsARemovedOne)
{
    // Logs each onReset in the order the listeners are told, and counts ordinary clicks.
    struct Recorder : MSLRButton::Listener
    {
        Recorder (std::vector<Recorder*>& l) : log (l) {}
        void buttonClicked (juce::Button*) override { ++clicks; }
        void onReset (MSLRButton*) override { log.push_back (this); }
        std::vector<Recorder*>& log;
        int clicks = 0;
    };

    std::vector<Recorder*> log;
    Recorder first (log), second (log);
    // The button is built standing alone, with no InputSection around it.
    MSLRButton button ("lButton", "L", 0, true);
    button.setBounds (0, 0, 25, 25);
    button.setVisible (true);
    button.addListener (&first);
    button.addListener (&second);
    // Adding a listener twice leaves it in the list once; the log below shows it is told one time.
    button.addListener (&first);   // already there: still told once

    button.setToggleState (false, juce::dontSendNotification);   // off, away from its default
    // The Alt click tells the newest listener first and makes no ordinary click.
    SyntheticMouse (button).click ({ 12.0f, 12.0f }, alt);
    EXPECT_EQ (log, (std::vector<Recorder*> { &second, &first }));
    // Neither listener resets anything, so the button stays off.
    EXPECT_FALSE (button.getToggleState()) << "the reset is the listeners' to make";
    EXPECT_EQ (first.clicks, 0);

    // Both lists let go: no reset, no click.
    button.removeListener (&second);
    // After second's removal, only first hears the Alt reset and the plain click that follows.
    log.clear();
    SyntheticMouse (button).click ({ 12.0f, 12.0f }, alt);
    SyntheticMouse (button).click ({ 12.0f, 12.0f });
    EXPECT_EQ (log, (std::vector<Recorder*> { &first }));
    // The plain click reaches first as an ordinary click, on top of the Alt click that did not.
    EXPECT_EQ (first.clicks, 1);
    EXPECT_EQ (second.clicks, 0);
    button.removeListener (&first);
}

//==============================================================================
namespace
{
// Snapshots are taken at 4 times the section's size, so a section point (x, y) is the pixel (4x,
// 4y).
constexpr float probeScale = 4.0f;

juce::Colour pixelAtSectionPoint (const juce::Image& image, float x, float y)
{
    // Scales, then truncates to whole pixels. For example, the section point (23, 175) is the
    // pixel (92, 700).
    return image.getPixelAt ((int) (x * probeScale), (int) (y * probeScale));
}

// True as soon as any pixel in the scaled row matches the muted colour within a tolerance of 16.
// An empty row gives false.
bool showsMuted (const juce::Image& image, juce::Rectangle<int> row)
{
    const auto muted = styleColour (8);
    // Rounds the scaled rectangle to whole pixels. At the design size the row (33, 107, 105, 25)
    // becomes (132, 428, 420, 100).
    const auto scaled = (row.toFloat() * probeScale).toNearestInt();

    for (int y = scaled.getY(); y < scaled.getBottom(); ++y)
        for (int x = scaled.getX(); x < scaled.getRight(); ++x)
            if (kit::coloursMatch (image.getPixelAt (x, y), muted, 16))
                return true;

    return false;
}
} // namespace

TEST (InputSection, PaintsMutedOnlyWhenBothChannelsAreOffAndDimsAChannelThatIsOff)
{
    // The word must show only when both channels are off. With one channel off, only that
    // channel's path is dimmed.
    struct Case { const char* name; bool l, r, muted; };
    const Case cases[] = {
        { "both on",   true,  true,  false },
        { "L off",     false, true,  false },
        { "R off",     true,  false, false },
        { "both off",  false, false, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Section f;
        f.setSwitch (ParameterIDs::leftEnabled, c.l);
        f.setSwitch (ParameterIDs::rightEnabled, c.r);
        auto& section = f.section;
        // Takes the snapshot at probeScale, so the helpers above map section points onto it.
        const auto image = section.createComponentSnapshot (section.getLocalBounds(), true, probeScale);

        // Between the L and R buttons, where the word is centred.
        EXPECT_EQ (showsMuted (image, { section.lButton.getRight(), section.lButton.getY(),
                                        section.rButton.getX() - section.lButton.getRight(), section.lButton.getHeight() }),
                   c.muted);

        // The branch from each phase button into the swap, at full strength before its fade.
        const auto background = styleColour (5);
        // live is colour 1 at alpha 0x99 (153 of 255) over the background. dim is colour 3 at
        // alpha 0xcc (204 of 255). Each is the colour that path's pixel should show.
        const auto live = background.overlaidWith (styleColour (1).withAlpha ((juce::uint8) 0x99));
        const auto dim = background.overlaidWith (styleColour (3).withAlpha ((juce::uint8) 0xcc));
        // At the design size this is 169 + 12 / 2 = 175. The L point is 13 + 15 / 2 + 3 = 23 and
        // the R point is 143 + 7 - 3 = 147, so the pixels checked are (92, 700) and (588, 700).
        const auto swapY = (float) (section.stereoSwapButton.getY() + section.stereoSwapButton.getHeight() / 2);
        const auto lX = (float) (section.lPhaseButton.getX() + section.lPhaseButton.getWidth() / 2) + 3.0f;
        const auto rX = (float) (section.rPhaseButton.getX() + section.rPhaseButton.getWidth() / 2) - 3.0f;

        // A tolerance of 3 allows for rounding in the blend, but not for confusing live with dim.
        EXPECT_TRUE (kit::coloursMatch (pixelAtSectionPoint (image, lX, swapY), c.l ? live : dim, 3)) << "left path";
        EXPECT_TRUE (kit::coloursMatch (pixelAtSectionPoint (image, rX, swapY), c.r ? live : dim, 3)) << "right path";
    }
}

TEST (InputSection, RepaintsWhenAChannelIsSwitched)
{
    Section f;
    // The component takes ownership of the probe once it is installed as its cached image, which
    // is why there is no delete.
    auto* probe = new RepaintProbe;
    f.section.setCachedComponentImage (probe);
    // Cleared after installing, so only repaints caused by the switches below are counted.
    probe->wholeRepaints = 0;

    f.setSwitch (ParameterIDs::rightEnabled, false);
    // A change made by the host to R must repaint the whole section, not only the button.
    EXPECT_GE (probe->wholeRepaints, 1) << "the diagram dims the path of a channel that is off";

    probe->wholeRepaints = 0;
    // A click on L must also repaint the whole section.
    f.click (f.section.lButton);
    EXPECT_GE (probe->wholeRepaints, 1);

    // Removing the cached image deletes the probe before the section is torn down.
    f.section.setCachedComponentImage (nullptr);
}

TEST (InputSection, ReviewImage)
{
    // Sets most switches away from their defaults, so the image shows the dimmed paths, "MUTED"
    // and the lit buttons together.
    Section f;
    f.setChoice ("S Solo");
    f.setSwitch (ParameterIDs::leftEnabled, false);
    f.setSwitch (ParameterIDs::rightEnabled, false);
    f.setSwitch (ParameterIDs::phaseFlipLeft, true);
    f.setSwitch (ParameterIDs::stereoSwap, true);
    f.setSwitch (ParameterIDs::inputMono, true);

    // Writes a snapshot at 3 times the size for a person to look at; the test fails only if the
    // file cannot be written.
    EXPECT_TRUE (kit::writeReviewImage (f.section.createComponentSnapshot (f.section.getLocalBounds(), true, 3.0f),
                                        "input-section.png"));
}
} // namespace quindle::test::editor
