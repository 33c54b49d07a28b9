// The editor's width rules alone, driven by events with times of the test's choosing: which
// resizes are the user's, when they are written, which stored widths are taken; then random
// sequences of events for several editors that share one file, their hosts and one user, with
// the invariants checked after every event.

#include "editor/EditorShape.h"
#include "editor/SharedWidthRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace quindle::test::editor
{
namespace
{
using Rules = SharedWidthRules;
using Ms = Rules::Milliseconds;
using Size = Rules::Size;

const Rules::Limits limits { { 400, 174 }, { 1000, 435 } };
const auto& timing = Rules::defaultTiming;

Size pictureOf (int width) { return { width, EditorShape::heightForWidth (width) }; }

/** One editor's rules with a clock of the test's own, open on the screen at 700 wide long enough
    for its host to have sized it. */
struct Editor
{
    Editor()
    {
        rules.opened (pictureOf (700), clock);
        rules.window (true, true, clock);
        pass (timing.opening);
    }

    void pass (Ms milliseconds) { clock += milliseconds; }

    /** A resize of the host's window, in a message of its own. */
    void hostWindowResizedTo (Size size)
    {
        rules.resized (size, false, clock);
        rules.messageHandled();
    }

    /** A drag of the resize corner through these widths, 16 ms apart, and its release. */
    void dragThrough (std::initializer_list<int> widths)
    {
        rules.dragStarted();

        for (const auto width : widths)
        {
            pass (16);
            rules.resized (pictureOf (width), true, clock);
            rules.messageHandled();
        }

        rules.dragEnded (clock);
    }

    void follow (int width)
    {
        rules.gaveItself (clock);
        rules.resized (pictureOf (width), false, clock);
        rules.messageHandled();
    }

    /** The width the editor writes now, with the file last written long before. */
    std::optional<int> write() { return widthOf (rules.takeWidthToWrite (clock, 0)); }

    static std::optional<int> widthOf (std::optional<Rules::Write> write)
    {
        return write.has_value() ? std::optional<int> (write->width) : std::nullopt;
    }

    /** Waits until the user's width is due and writes it. */
    std::optional<int> writeWhenDue()
    {
        if (const auto dueAt = rules.writeDueAt())
            clock = std::max (clock, *dueAt);

        return write();
    }

    Rules rules { limits };
    Ms clock = 1'000'000;
};
} // namespace

TEST (SharedWidthRules, AResizeOfTheHostsWindowSoonAfterTheEditorGaveItselfAWidthIsTheHostsLaterOnesTheUsers)
{
    // Hosts answer within tens of milliseconds; the user is slower.
    struct Case { const char* name; Ms after; bool saved; };
    const Case cases[] = {
        { "at once",                            0,                       false },
        { "at the slowest host's answer",       45,                      false },
        { "the last moment of the answer time", timing.hostAnswers - 1,  false },
        { "as the answer time ends",            timing.hostAnswers,      true },
        { "0.2 s later",                        200,                     true },
        { "0.6 s later",                        600,                     true },
        { "1.5 s later",                        1500,                    true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Editor editor;
        editor.follow (750);
        editor.pass (c.after);
        editor.hostWindowResizedTo (pictureOf (950));
        EXPECT_EQ (editor.writeWhenDue(), c.saved ? std::optional<int> (950) : std::nullopt);
    }
}

TEST (SharedWidthRules, OneGestureIsOneWrite)
{
    {
        SCOPED_TRACE ("a drag of the resize corner: written a quiet time after its release");
        Editor editor;
        editor.rules.resized (pictureOf (720), true, editor.clock);
        editor.rules.messageHandled();
        editor.pass (5000);
        EXPECT_EQ (editor.rules.writeDueAt(), std::nullopt) << "due while the drag goes on";

        editor.dragThrough ({ 740, 760, 780, 810 });
        EXPECT_EQ (editor.rules.writeDueAt(), editor.clock + timing.gestureQuiet);
        EXPECT_EQ (editor.writeWhenDue(), 810);
        EXPECT_EQ (editor.writeWhenDue(), std::nullopt);
    }
    {
        SCOPED_TRACE ("resizes of the host's window: written a quiet time after the last");
        Editor editor;

        for (int width = 720; width <= 900; width += 20)
        {
            editor.hostWindowResizedTo (pictureOf (width));
            editor.pass (16);
            EXPECT_EQ (editor.write(), std::nullopt) << "written before the gesture ended, at " << width;
        }

        editor.pass (timing.gestureQuiet);
        EXPECT_EQ (editor.write(), 900);
        EXPECT_EQ (editor.writeWhenDue(), std::nullopt);
    }
    {
        SCOPED_TRACE ("a host's answer to a drag after its release is no second gesture");
        Editor editor;
        editor.dragThrough ({ 650, 600 });
        editor.pass (45);
        editor.hostWindowResizedTo (pictureOf (700));
        EXPECT_EQ (editor.writeWhenDue(), 600);
        EXPECT_EQ (editor.writeWhenDue(), std::nullopt);
    }
}

TEST (SharedWidthRules, AWidthWaitingToBeWrittenIsWrittenWhenTheEditorGoesAndLosesOnlyToALaterGesture)
{
    // Every gesture is written as long after its end, so a file written after this gesture was
    // due holds a later gesture's width.
    struct Case { const char* name; std::function<void (Editor&)> goes; Ms otherSaveAfter; std::optional<int> written; };
    const auto close = [] (Editor& e) { e.rules.closing(); };
    const auto takenOut = [] (Editor& e) { e.rules.window (false, false, e.clock); };
    const auto windowLeftTheScreen = [] (Editor& e) { e.rules.window (true, false, e.clock); };
    const auto due = [] (Editor& e) { e.pass (timing.gestureQuiet); };
    const auto earlierGesture = timing.gestureQuiet, laterGesture = timing.gestureQuiet + 1;

    const Case cases[] = {
        { "closed",                                                 close,               -1,             860 },
        { "taken out of its window",                                takenOut,            -1,             860 },
        { "its window left the screen",                             windowLeftTheScreen, -1,             860 },
        { "due, after an earlier gesture's save",                   due,                 earlierGesture, 860 },
        { "due, after a later gesture's save",                      due,                 laterGesture,   std::nullopt },
        { "closed, after a later gesture's save",                   close,               laterGesture,   std::nullopt },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Editor editor;
        editor.hostWindowResizedTo (pictureOf (860));
        const auto resizedAt = editor.clock;
        editor.pass (10);
        c.goes (editor);
        const auto write = editor.rules.takeWidthToWrite (editor.clock, resizedAt + c.otherSaveAfter);
        EXPECT_EQ (Editor::widthOf (write), c.written);

        if (write.has_value())
        {
            EXPECT_EQ (write->fileTime, resizedAt + timing.gestureQuiet) << "the time the write was due";
        }
    }
}

TEST (SharedWidthRules, AResizeCountsOnlyOnceItsMessageIsHandledInTheWindow)
{
    Editor editor;
    editor.rules.resized (pictureOf (860), false, editor.clock);
    editor.rules.window (false, false, editor.clock);   // taken out in the same call
    editor.rules.messageHandled();
    editor.rules.closing();
    EXPECT_EQ (editor.writeWhenDue(), std::nullopt);

    Editor closedAtOnce;
    closedAtOnce.rules.resized (pictureOf (860), false, closedAtOnce.clock);
    closedAtOnce.rules.closing();
    EXPECT_EQ (closedAtOnce.writeWhenDue(), std::nullopt);
}

TEST (SharedWidthRules, NoResizeIsTheUsersOutsideItsWindowOrSoonAfterItComesBack)
{
    {
        SCOPED_TRACE ("out of its window");
        Editor editor;
        editor.rules.window (false, false, editor.clock);
        editor.pass (5000);
        editor.hostWindowResizedTo (pictureOf (860));
        EXPECT_EQ (editor.writeWhenDue(), std::nullopt);
    }
    {
        SCOPED_TRACE ("still placed, but its window left the screen");
        Editor editor;
        editor.rules.window (true, false, editor.clock);
        editor.hostWindowResizedTo (pictureOf (860));
        EXPECT_EQ (editor.writeWhenDue(), std::nullopt);
    }

    // Shown again in a window that the host sizes itself: the host's first sizes are its own.
    for (const auto& [name, back] : { std::pair<const char*, Ms> { "the host's first size", timing.opening - 1 },
                                      std::pair<const char*, Ms> { "after the opening time", timing.opening } })
    {
        SCOPED_TRACE (name);
        Editor editor;
        editor.rules.window (true, false, editor.clock);
        editor.pass (3000);
        editor.rules.window (true, true, editor.clock);
        editor.pass (back);
        editor.hostWindowResizedTo ({ 700, 339 });
        EXPECT_EQ (editor.writeWhenDue(), back < timing.opening ? std::nullopt : std::optional<int> (700));
    }
}

TEST (SharedWidthRules, OnlySizesWithinTheLimitsAreSaved)
{
    struct Case { Size window; std::optional<int> saved; };
    const Case cases[] = {
        { { 860, 374 }, 860 },
        { { 900, 300 }, 687 },            // flatter: the picture that fits
        { { 600, 400 }, 600 },            // taller
        { { 920, 400 }, 920 },            // one row short of the picture: of its shape
        { { 400, 173 }, 400 },            // one row short, below the smallest height
        { { 1000, 174 }, std::nullopt },  // a 398-wide picture
        { { 600, 500 }, std::nullopt },   // higher than the largest
        { { 1200, 522 }, std::nullopt },
        { { 300, 130 }, std::nullopt },
        { { 1, 1 }, std::nullopt },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.window.width) + " x " + std::to_string (c.window.height));
        Editor editor;
        editor.hostWindowResizedTo (c.window);
        EXPECT_EQ (editor.writeWhenDue(), c.saved);
    }
}

TEST (SharedWidthRules, AWindowOneRowShortOfThePictureShowsAndSavesItsWholeWidth)
{
    // Hosts that keep the ratio 2.3 make windows of w x floor (w / 2.3).
    for (int width = limits.smallest.width; width <= limits.largest.width; ++width)
    {
        Editor editor;
        editor.hostWindowResizedTo ({ width, (int) (width / 2.3) });
        ASSERT_EQ (editor.rules.shownWidth(), width);
        ASSERT_EQ (editor.writeWhenDue(), width);
    }
}

TEST (SharedWidthRules, AStoredWidthIsTakenUnlessShownAlreadyOrTheEditorsOwnSave)
{
    Editor editor;
    constexpr Ms writtenAt = 5'000'000;

    EXPECT_EQ (editor.rules.widthToFollow (700, writtenAt), std::nullopt) << "shown already";
    EXPECT_EQ (editor.rules.widthToFollow (800, writtenAt), 800);

    editor.dragThrough ({ 800 });
    ASSERT_EQ (editor.writeWhenDue(), 800);
    editor.rules.wrote (800, writtenAt);
    editor.pass (timing.hostAnswers);
    editor.hostWindowResizedTo ({ 1200, 522 });   // the host's size: never saved
    EXPECT_EQ (editor.rules.widthToFollow (800, writtenAt), std::nullopt) << "its own save, against its host";
    EXPECT_EQ (editor.rules.widthToFollow (800, writtenAt + 1), 800) << "the same width, written later by another editor";
}

TEST (SharedWidthRules, WhatTheEditorRemembersAsItsOwnSaveStaysTrue)
{
    // It saves 600; its window becomes 800 x 500 (not saved); another editor saves 800, which
    // it shows already, then 600.
    Editor editor;
    editor.dragThrough ({ 600 });
    ASSERT_EQ (editor.writeWhenDue(), 600);
    editor.rules.wrote (600, 10);
    editor.pass (timing.hostAnswers);
    editor.hostWindowResizedTo ({ 800, 500 });

    EXPECT_EQ (editor.rules.widthToFollow (800, 20), std::nullopt);
    EXPECT_EQ (editor.rules.widthToFollow (600, 30), 600);
}

TEST (SharedWidthRules, NothingIsFollowedWhileAWidthOfTheUsersWaits)
{
    Editor editor;
    editor.hostWindowResizedTo (pictureOf (860));
    EXPECT_FALSE (editor.rules.mayFollow());
    editor.pass (timing.gestureQuiet);
    ASSERT_EQ (editor.write(), 860);
    EXPECT_TRUE (editor.rules.mayFollow());

    editor.rules.resized (pictureOf (880), true, editor.clock);
    editor.rules.messageHandled();
    EXPECT_FALSE (editor.rules.mayFollow()) << "during a drag";
}

//==============================================================================
namespace
{
constexpr Ms pollMs = 1000;

/** How a simulated host treats its editor's window. */
struct SimulatedHost
{
    int heldWidth = 0;          // never lets its window be narrower (jalv, Ardour); 0 lets it be
    Ms answerDelay = 0;         // how soon it answers a size the editor gives itself
    bool answersNested = false; // at once, inside the editor's own resize, as JUCE's LV2 wrapper does
    bool sizesAShownWindow = false; // gives a window shown again a size of its own (Ardour)
};

/** Several editors with their hosts, one settings file and one user, on one clock. Each editor
    does with its rules what the plug-in's editor does; the user acts only as a person can: not
    within a host's answer time of an editor resizing itself, nor while a window is opening. */
class SharedWidthWorld
{
public:
    explicit SharedWidthWorld (unsigned seed) : random (seed) {}

    struct Editor
    {
        int id;
        SimulatedHost host;
        std::unique_ptr<Rules> rules;
        Size size;
        Ms nextPoll = 0, lastSeen = 0;
        bool open = true, inWindow = true;
        Ms busyUntil = 0;                // the user waits for this before resizing its host's window
        Ms sizedByItsHostAt = -1;        // its host gave it a size of its own then
        std::optional<int> unwritten;    // the width of the user's last gesture here, not written yet
    };

    void openEditor()
    {
        auto& e = editors.emplace_back();
        e.id = (int) editors.size() - 1;
        e.host = randomHost();
        e.rules = std::make_unique<Rules> (limits);
        e.size = pictureOf (storedWidth);
        e.lastSeen = fileWrittenAt;
        e.nextPoll = now + pick (1, pollMs);
        e.rules->opened (e.size, now);
        e.rules->window (true, true, now);
        userWaits (e, timing.opening);
        note ("editor " + std::to_string (e.id) + " opens at " + std::to_string (e.size.width)
              + (e.host.heldWidth > 0 ? ", held at " + std::to_string (e.host.heldWidth) : ""));
    }

    /** One random step of the user's, then time for the editors and hosts. */
    void step()
    {
        const auto choice = pick (0, 99);
        auto& e = editors[(size_t) pick (0, (Ms) editors.size() - 1)];

        if (! e.open)
        {
            if (choice < 10)
                openEditor();
        }
        else if (choice < 30 && e.inWindow)
        {
            drag (e);
        }
        else if (choice < 60 && e.inWindow)
        {
            resizeHostWindow (e);
        }
        else if (choice < 68)
        {
            e.inWindow ? takeOutOfWindow (e) : showAgain (e);
        }
        else if (choice < 72 && openCount() > 1)
        {
            close (e);
        }
        else if (choice < 76 && e.inWindow)
        {
            hostResizes (e);
        }

        runUntil (now + (pick (0, 3) == 0 ? pick (2000, 4000) : pick (20, 700)));
    }

    /** Lets the editors settle: past the last gesture's write and two polls of every editor. */
    void settle() { runUntil (now + timing.gestureQuiet + 2 * pollMs + timing.hostAnswers + 100); }

    /** Every open editor in a window its host lets it have shows the user's last width, and the
        file holds it. */
    void checkTheEditorsAgree()
    {
        if (! lastGesture.has_value())
            return;

        EXPECT_EQ (storedWidth, *lastGesture) << history();

        for (const auto& e : editors)
        {
            const auto hostLets = e.open && e.inWindow && e.host.heldWidth <= *lastGesture && e.sizedByItsHostAt < lastGestureAt;

            if (hostLets)
            {
                EXPECT_EQ (e.rules->shownWidth(), *lastGesture) << "editor " << e.id << "\n" << history();
            }
        }
    }

    int writes() const noexcept { return writeCount; }
    std::string history() const { return log.str(); }

private:
    //==============================================================================
    // The user.

    void drag (Editor& e)
    {
        const auto from = e.size.width, to = pickWidth (e);

        if (to == from)
            return;   // no drag at all

        note ("the user drags editor " + std::to_string (e.id) + "'s corner to " + std::to_string (to));
        e.rules->dragStarted();

        for (int i = 1; i <= 5; ++i)
        {
            runUntil (now + 16);
            resize (e, pictureOf (from + (to - from) * i / 5), true);
            messageHandled (e);
        }

        gestureEnded (e, e.rules->shownWidth());
        e.rules->dragEnded (now);
        userWaits (e, timing.hostAnswers);
    }

    void resizeHostWindow (Editor& e)
    {
        runUntil (std::max (now, e.busyUntil));

        // The picture's shape, one row lower (a host keeping the ratio), or any height.
        const auto shape = pick (0, 2);
        const auto anyHeight = (int) pick (limits.smallest.height, limits.largest.height);
        const auto sizeFor = [shape, anyHeight] (int w)
        {
            return Size { w, shape == 0 ? EditorShape::heightForWidth (w) : shape == 1 ? w * 10 / 23 : anyHeight };
        };
        const auto size = sizeFor (pickWidth (e));

        if (EditorShape::widthShownIn (size.width, size.height) < std::max (limits.smallest.width, e.host.heldWidth))
            return;

        note ("the user resizes editor " + std::to_string (e.id) + "'s window to " + std::to_string (size.width) + " x "
              + std::to_string (size.height));

        // Longer than a host's answer time, as a person's drag of a window's border is: a poll
        // that makes the editor follow just before the first resize cannot take it all. Every
        // step a new size of the same shape, closing in from a little wider or narrower.
        constexpr int steps = 12, pixelsPerStep = 3;
        const auto direction = size.width + steps * pixelsPerStep <= limits.largest.width ? 1 : -1;

        for (int i = steps - 1; i >= 0; --i)
        {
            runUntil (now + 16);
            resize (e, sizeFor (size.width + direction * pixelsPerStep * i), false);
            messageHandled (e);
        }

        gestureEnded (e, e.rules->shownWidth());
    }

    void takeOutOfWindow (Editor& e)
    {
        note ("editor " + std::to_string (e.id) + "'s window is closed");
        e.inWindow = false;
        e.rules->window (false, false, now);
        writeWhatIsDue (e);
    }

    void showAgain (Editor& e)
    {
        note ("editor " + std::to_string (e.id) + "'s window is shown again");
        e.inWindow = true;
        e.rules->window (true, true, now);
        userWaits (e, timing.opening);

        if (e.host.sizesAShownWindow)
        {
            resize (e, { 700, 339 }, false);
            messageHandled (e);
            e.sizedByItsHostAt = now;
        }
    }

    /** A host sizes its window as it likes, beyond the limits: never the user's. */
    void hostResizes (Editor& e)
    {
        const Size sizes[] { { 1200, 522 }, { 1, 1 }, { 1400, 300 }, { 300, 130 } };
        const auto size = sizes[pick (0, 3)];
        note ("editor " + std::to_string (e.id) + "'s host resizes its window to " + std::to_string (size.width) + " x "
              + std::to_string (size.height));
        resize (e, size, false);
        messageHandled (e);
        e.sizedByItsHostAt = now;
    }

    void close (Editor& e)
    {
        note ("editor " + std::to_string (e.id) + " closes");
        e.rules->closing();
        writeWhatIsDue (e);
        e.open = false;
    }

    /** The user, slower than any host, leaves the host's window alone a while. */
    void userWaits (Editor& e, Ms duration) { e.busyUntil = std::max (e.busyUntil, now + duration + 50); }

    void gestureEnded (Editor& e, int width)
    {
        e.unwritten = width;
        lastGesture = width;
        lastGestureAt = now;
    }

    //==============================================================================
    // The editors, as the plug-in's editor passes events to its rules.

    void resize (Editor& e, Size size, bool dragStep)
    {
        if (size.width == e.size.width && size.height == e.size.height)
            return;   // the framework calls no resized() for the same size

        e.size = size;
        e.rules->resized (size, dragStep, now);
    }

    void messageHandled (Editor& e)
    {
        e.rules->window (e.inWindow, e.inWindow, now);
        e.rules->messageHandled();
        writeWhatIsDue (e);
    }

    void writeWhatIsDue (Editor& e)
    {
        const auto dueAt = e.rules->writeDueAt();

        if (! dueAt.has_value() || *dueAt > now)
            return;

        if (const auto write = e.rules->takeWidthToWrite (now, fileWrittenAt))
        {
            note ("editor " + std::to_string (e.id) + " writes " + std::to_string (write->width));
            ++writeCount;

            // Only the user's widths are written, each gesture's once.
            EXPECT_EQ (e.unwritten, write->width) << "editor " << e.id << " wrote a width of no gesture of the user's\n" << history();
            e.unwritten.reset();
            storedWidth = write->width;
            fileWrittenAt = write->fileTime;
            lastWriter = e.id;
            e.rules->wrote (write->width, fileWrittenAt);
        }
        else
        {
            e.unwritten.reset();   // a later gesture's save won
        }
    }

    void poll (Editor& e)
    {
        e.nextPoll += pollMs;
        e.rules->window (e.inWindow, e.inWindow, now);

        if (! e.rules->mayFollow() || fileWrittenAt <= e.lastSeen)
            return;

        e.lastSeen = fileWrittenAt;

        if (const auto width = e.rules->widthToFollow (storedWidth, e.lastSeen))
        {
            note ("editor " + std::to_string (e.id) + " follows " + std::to_string (*width));
            EXPECT_NE (lastWriter, e.id) << "editor " << e.id << " took its own save back against its host\n" << history();
            e.rules->gaveItself (now);
            resize (e, pictureOf (*width), false);
            userWaits (e, timing.hostAnswers);
            hostAnswers (e);
            messageHandled (e);
        }
    }

    void hostAnswers (Editor& e)
    {
        if (e.size.width >= e.host.heldWidth || ! e.inWindow)
            return;

        const auto held = pictureOf (e.host.heldWidth);

        if (e.host.answersNested)
            resize (e, held, false);

        later.emplace (now + e.host.answerDelay, [this, &e, held]
        {
            resize (e, held, false);
            messageHandled (e);
        });
    }

    //==============================================================================
    void runUntil (Ms end)
    {
        for (;;)
        {
            Ms next = end;
            std::function<void()> action;

            for (auto& e : editors)
            {
                if (! e.open)
                    continue;

                if (e.nextPoll < next)
                {
                    next = e.nextPoll;
                    action = [this, &e] { poll (e); };
                }

                if (const auto dueAt = e.rules->writeDueAt(); dueAt.has_value() && *dueAt < next)
                {
                    next = std::max (now, *dueAt);
                    action = [this, &e] { writeWhatIsDue (e); };
                }
            }

            if (! later.empty() && later.begin()->first < next)
            {
                next = later.begin()->first;
                action = later.begin()->second;
                later.erase (later.begin());
            }

            if (action == nullptr)
                break;

            now = next;
            action();
        }

        now = end;
    }

    SimulatedHost randomHost()
    {
        SimulatedHost host;
        host.heldWidth = pick (0, 3) == 0 ? (int) pick (limits.smallest.width, 800) : 0;
        host.answerDelay = pick (0, 45);
        host.answersNested = pick (0, 1) == 1;
        host.sizesAShownWindow = pick (0, 1) == 1;
        return host;
    }

    int pickWidth (const Editor& e) { return (int) pick (std::max (limits.smallest.width, e.host.heldWidth), limits.largest.width); }
    Ms pick (Ms low, Ms high) { return std::uniform_int_distribution<Ms> (low, high) (random); }
    int openCount() const { return (int) std::count_if (editors.begin(), editors.end(), [] (const Editor& e) { return e.open; }); }
    void note (const std::string& what) { log << now << " ms: " << what << "\n"; }

    std::mt19937 random;
    std::ostringstream log;
    Ms now = 1'000'000;
    std::deque<Editor> editors;   // references stay valid as editors open
    std::multimap<Ms, std::function<void()>> later;
    int storedWidth = 700;
    Ms fileWrittenAt = 0, lastGestureAt = 0;
    std::optional<int> lastGesture;
    int writeCount = 0, lastWriter = -1;
};
} // namespace

TEST (SharedWidthRules, RandomSessionsOfSeveralEditorsEndAgreedOnTheUsersLastWidth)
{
    // After every event, every write is the width of a gesture of the user's not written yet,
    // and an editor follows only another editor's write; after the user stops, within two polls
    // every editor whose host lets it shows the last width, and nothing more is written.
    for (unsigned seed = 1; seed <= 2000; ++seed)
    {
        SCOPED_TRACE ("seed " + std::to_string (seed));
        SharedWidthWorld world (seed);

        for (int i = 0; i < 4; ++i)
            world.openEditor();

        for (int i = 0; i < 40; ++i)
        {
            world.step();

            if (i % 10 == 9)
            {
                world.settle();
                world.checkTheEditorsAgree();
                const auto writes = world.writes();
                world.settle();
                EXPECT_EQ (world.writes(), writes) << "written after the user stopped\n" << world.history();
            }
        }

        if (::testing::Test::HasFailure())
            break;
    }
}
} // namespace quindle::test::editor
