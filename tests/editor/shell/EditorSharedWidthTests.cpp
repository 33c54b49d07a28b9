// Open editors share their width through the settings file: one writes what the user chose, once
// per gesture, and the others take it at their next poll and write nothing back. Nothing but the
// user's resizes is ever saved: not the editor's own sizes, not a host's answers to them, not a
// size outside the limits, not a resize while the editor leaves its window. The poll and the
// other timers run at their real periods; a test waits for what it checks, and only checks that
// nothing happens over a time it lets pass.

#include "editor/SharedWidthRules.h"
#include "tests/common/StandardErrorToFile.h"
#include "tests/editor/shell/EditorTestSupport.h"

#include <algorithm>
#include <filesystem>
#include <functional>

namespace quindle::test::editor
{

namespace
{
using Editor = QuindleAudioProcessorEditor;
const auto& timing = SharedWidthRules::defaultTiming;

// Past the next poll of every editor from the moment a save is due, for checks that nothing
// happens; past the poll after that one.
constexpr int pastTheNextPoll = 1400;
constexpr int pastTwoPolls = 2400;

/** Delivers messages, timers among them, until `done` holds; false when only a hang could have
    kept it from holding by now (a few polls under the sanitizers on a loaded machine). */
bool waitFor (const std::function<bool()>& done)
{
    return dispatchUntil (done, 15000);
}

bool fileHolds (int width) { return storedWidthText() == juce::String (width); }

juce::Rectangle<int> rightShape (int width) { return { 0, 0, width, EditorShape::heightForWidth (width) }; }

bool shows (OpenEditor& open, int width) { return open.editor().getBounds() == rightShape (width); }

/** The settings file's modification time, to the resolution of the file system. */
std::filesystem::file_time_type settingsFileWrittenAt()
{
    return std::filesystem::last_write_time (settingsFile().getFullPathName().toStdString());
}

/** A file time that a later write cannot share. */
void letTheClockMoveOn()
{
    juce::Thread::sleep (20);
}

/** Past the time in which a host sizes a window that opened: a resize of the host's window
    after it is the user's. */
void letTheOpeningBeAnswered()
{
    runTimersFor ((int) timing.opening + 100);
}

/** Past the time in which a host answers a size the editor gave itself. */
void letTheHostAnswer()
{
    runTimersFor ((int) timing.hostAnswers + 50);
}

/** The user drags the host's window to this size, in steps as a drag of its border makes them,
    each in a message of its own. */
void dragHostWindowTo (HostWindow& window, int width, int height, int steps = 1)
{
    const auto from = window.getBounds();

    for (int i = 1; i <= steps; ++i)
    {
        window.resizeTo (from.getWidth() + (width - from.getWidth()) * i / steps,
                         from.getHeight() + (height - from.getHeight()) * i / steps);
        runTimersFor (16);
    }
}

/** Standard error in a file of the test's own, readable while the test runs. */
struct LiveLog : StandardErrorToFile
{
    LiveLog() : StandardErrorToFile (juce::File::createTempFile ("log").getFullPathName().toStdString()) {}
    ~LiveLog() { std::filesystem::remove (filePath()); }

    int count (const std::string& line) const { return countOf (text(), line); }

    int linesStartingWith (const std::string& start) const
    {
        const auto lines = linesOf (text());
        return (int) std::count_if (lines.begin(), lines.end(), [&start] (const std::string& l) { return l.rfind (start, 0) == 0; });
    }
};
} // namespace

class EditorSharedWidth : public SettingsFileTest {};

TEST_F (EditorSharedWidth, AWidthOneEditorSavesIsTakenByTheOtherWhichWritesNothingBack)
{
    OpenEditor first, second;
    processor::CapturedStderr captured;

    dragCornerToWidth (first.editor(), 800);
    EXPECT_EQ (first.editor().getBounds(), rightShape (800));
    EXPECT_EQ (first.window().getBounds(), rightShape (800)) << "the host's window follows its editor";

    ASSERT_TRUE (waitFor ([] { return fileHolds (800); })) << "the user's width is written";
    ASSERT_TRUE (waitFor ([&] { return shows (second, 800); })) << "and the other editor takes it";
    const auto writtenAt = settingsFileWrittenAt();

    runTimersFor (pastTwoPolls);
    EXPECT_EQ (first.editor().getWidth(), 800);
    EXPECT_EQ (storedWidthText(), "800");
    EXPECT_TRUE (settingsFileWrittenAt() == writtenAt) << "nobody wrote the file again";

    // The first editor reads its own width back from the file and leaves it; the second follows
    // it without saving.
    const auto log = captured.take();
    EXPECT_EQ (countOf (log, "Width saved: 800"), 1) << log;
    EXPECT_EQ (countOf (log, "Props file reloaded."), 2) << log;
    EXPECT_EQ (countOf (log, "resized to 800, dontSaveWidth: 0"), 2) << "the drag and the follow:\n" << log;
    EXPECT_EQ (linesOf (log).size(), 7u) << log;
}

TEST_F (EditorSharedWidth, TheUsersNextResizeAfterAFollowedChangeIsSaved)
{
    // The user's next drag counts, also when the host never answers the followed resize, or when
    // the file's width is the one the editor already has and no resize happens at all.
    struct Case { const char* name; std::function<void (Editor& first)> change; int widthAfterFollowing; };
    const Case cases[] = {
        { "the first editor resized to 800", [] (Editor& first) { dragCornerToWidth (first, 800); }, 800 },
        { "another instance saved the width it already has", [] (Editor&) { storeWidthText ("700"); }, 700 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        settingsFile().deleteFile();
        OpenEditor first, second;
        processor::CapturedStderr captured;

        letTheClockMoveOn();
        c.change (first.editor());
        ASSERT_TRUE (waitFor ([&] { return fileHolds (c.widthAfterFollowing) && shows (second, c.widthAfterFollowing); }));
        runTimersFor (pastTheNextPoll);   // the second editor's poll has seen the change

        dragCornerToWidth (second.editor(), 900);
        EXPECT_TRUE (waitFor ([] { return fileHolds (900); })) << "the user's resize is saved";
        EXPECT_TRUE (waitFor ([&] { return shows (first, 900); })) << "and the other editor follows it";

        const auto log = captured.take();
        EXPECT_EQ (countOf (log, "Width saved: 900"), 1) << log;
    }
}

TEST_F (EditorSharedWidth, ASaveOfTheWidthStoredAlreadyLeavesTheNextChangeToBeFollowed)
{
    storeWidthText ("700");
    OpenEditor open;
    processor::CapturedStderr captured;
    const auto before = settingsFileWrittenAt();

    // The user drags the corner out and back to the width stored already: one gesture after the
    // other within the quiet time, one write.
    dragCornerToWidth (open.editor(), 800);
    dragCornerToWidth (open.editor(), 700);
    ASSERT_TRUE (waitFor ([&] { return settingsFileWrittenAt() != before; })) << "the user's width is written";
    EXPECT_EQ (storedWidthText(), "700");

    letTheClockMoveOn();
    storeWidthText ("900");   // another instance's save
    EXPECT_TRUE (waitFor ([&] { return shows (open, 900); })) << "the change is not taken for the editor's own save";

    const auto log = captured.take();
    EXPECT_EQ (countOf (log, "Width saved: 700"), 1) << log;
    EXPECT_EQ (countOf (log, "Width saved: 800"), 0) << log;
}

TEST_F (EditorSharedWidth, AFileThatCannotBeReadIsSkippedAndTheNextChangeFollowed)
{
    OpenEditor open;
    const LiveLog log;

    ASSERT_TRUE (settingsFile().getParentDirectory().createDirectory());
    ASSERT_TRUE (settingsFile().replaceWithText ("not a settings file"));
    ASSERT_TRUE (waitFor ([&] { return log.count ("Props file reload failed.") == 1; }));
    EXPECT_EQ (open.editor().getWidth(), 700);

    runTimersFor (pastTheNextPoll);
    EXPECT_EQ (log.count ("Props file reload failed."), 1) << "tried once, not at every poll";

    letTheClockMoveOn();
    storeWidthText ("900");
    EXPECT_TRUE (waitFor ([&] { return shows (open, 900); }));
    EXPECT_EQ (log.count ("Props file reloaded."), 1) << log.text();
    EXPECT_EQ (log.count ("Width saved: 900"), 0) << log.text();
}

TEST_F (EditorSharedWidth, EditorsThatNeverFollowNorSave)
{
    // An AUv3 extension reads its width when it opens and never writes it. Under AAX an editor
    // with no host window yet leaves a saved width for later: the framework's AAX wrapper would
    // hand the resize to a host view that is not there.
    OpenEditor auv3 (juce::AudioProcessor::wrapperType_AudioUnitv3);
    OpenEditor aaxWithoutWindow (juce::AudioProcessor::wrapperType_AAX);
    ASSERT_EQ (aaxWithoutWindow.editor().getPeer(), nullptr);
    processor::CapturedStderr captured;

    dragCornerToWidth (auv3.editor(), 800);
    storeWidthText ("900");   // another instance's save
    runTimersFor (pastTwoPolls);

    EXPECT_EQ (auv3.editor().getWidth(), 800);
    EXPECT_EQ (aaxWithoutWindow.editor().getWidth(), 700);
    EXPECT_EQ (storedWidthText(), "900") << "the AUv3 editor saved its width";

    const auto log = captured.take();
    const std::vector<std::string> expected {
        "resized to 800, dontSaveWidth: 10",   // the AUv3 editor never counts its resizes down
    };
    EXPECT_EQ (linesOf (log), expected);
}

//==============================================================================
TEST_F (EditorSharedWidth, NothingButTheUsersResizesIsSaved)
{
    // Each of these resizes the editor without the user, or to a size outside the limits: none
    // may write the file, however long the editor stays open afterwards.
    struct Case { const char* name; HostWindow::Passes passes; std::function<void (OpenEditor&)> resizes; };
    const auto afterOpening = [] (int width, int height)
    {
        return [width, height] (OpenEditor& open)
        {
            letTheOpeningBeAnswered();
            open.window().resizeTo (width, height);
        };
    };

    const Case cases[] = {
        { "a host that fits its window to a fresh editor", HostWindow::Passes::throughTheConstrainer,
          [] (OpenEditor& open) { open.window().resizeTo (700, 305); } },
        { "a host that resizes a fresh editor to its own window", HostWindow::Passes::asItIs,
          [] (OpenEditor& open) { open.window().resizeTo (850, 370); } },
        { "a host resize to width 1",                  HostWindow::Passes::asItIs, afterOpening (1, 1) },
        { "a host resize to 1200",                     HostWindow::Passes::asItIs, afterOpening (1200, 522) },
        { "a host resize to 1200 x 200",               HostWindow::Passes::asItIs, afterOpening (1200, 200) },
        { "a host resize to 300 x 130",                HostWindow::Passes::asItIs, afterOpening (300, 130) },
        { "a window of 1000 x 174: a 398-wide picture", HostWindow::Passes::asItIs, afterOpening (1000, 174) },
        { "a window of 600 x 500: higher than the limits", HostWindow::Passes::asItIs, afterOpening (600, 500) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        settingsFile().deleteFile();
        auto open = std::make_unique<OpenEditor> (c.passes);
        processor::CapturedStderr captured;
        c.resizes (*open);
        runTimersFor (pastTwoPolls);
        open.reset();

        EXPECT_FALSE (settingsFile().existsAsFile()) << storedWidthText();
        const auto log = captured.take();
        EXPECT_EQ (log.find ("Width saved"), std::string::npos) << log;
    }
}

TEST_F (EditorSharedWidth, TheWholeSpaceOfAWindowIsTakenWithinTheLimits)
{
    // The LV2 and AAX wrappers and the Standalone pass a window's space through the editor's
    // constrainer: the editor fills it, but never beyond the limits.
    struct Case { int width, height; juce::Rectangle<int> editor; };
    const Case cases[] = {
        { 860, 374, { 0, 0, 860, 374 } },
        { 900, 300, { 0, 0, 900, 300 } },
        { 1200, 522, { 0, 0, 1000, 435 } },
        { 1400, 300, { 0, 0, 1000, 300 } },
        { 300, 130, { 0, 0, 400, 174 } },
    };

    OpenEditor open;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.width) + " x " + std::to_string (c.height));
        open.window().resizeTo (c.width, c.height);
        EXPECT_EQ (open.editor().getBounds(), c.editor);
    }
}

TEST_F (EditorSharedWidth, AUserResizingTheHostsWindowIsSavedAsTheWidthOfThePictureItShows)
{
    // Once the host has sized the window it opened, a resize of its window is the user's: saved
    // with the width of the picture the window shows, and followed by the other editor.
    struct Case { const char* name; HostWindow::Passes passes; int width, height, saved; };
    const Case cases[] = {
        { "through the constrainer, of the picture's shape", HostWindow::Passes::throughTheConstrainer, 860, 374, 860 },
        { "as it is, of the picture's shape",                HostWindow::Passes::asItIs,                860, 374, 860 },
        { "through the constrainer, flatter",                HostWindow::Passes::throughTheConstrainer, 900, 300, 687 },
        { "as it is, taller",                                HostWindow::Passes::asItIs,                600, 400, 600 },
        { "as it is, one row short of the picture",          HostWindow::Passes::asItIs,                920, 400, 920 },
        { "through the constrainer, one row short",          HostWindow::Passes::throughTheConstrainer, 950, 413, 950 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        settingsFile().deleteFile();
        OpenEditor first (c.passes), second;
        letTheOpeningBeAnswered();

        first.window().resizeTo (c.width, c.height);
        EXPECT_EQ (first.editor().getBounds(), juce::Rectangle<int> (0, 0, c.width, c.height)) << "the editor fills its window";
        EXPECT_TRUE (waitFor ([&] { return fileHolds (c.saved); })) << storedWidthText();
        EXPECT_TRUE (waitFor ([&] { return shows (second, c.saved); }));
    }
}

TEST_F (EditorSharedWidth, InAWindowOneRowShortOfThePictureThePictureHasTheWindowsWidth)
{
    // Hosts that keep the ratio 2.3 make windows of w x floor (w / 2.3): the picture keeps the
    // window's width, with no black strip beside it, and loses at most two rows at its bottom.
    OpenEditor open (HostWindow::Passes::asItIs);

    for (int width = Editor::minWidth; width <= Editor::maxWidth; ++width)
    {
        const auto height = width * 10 / 23;
        open.window().resizeTo (width, height);
        const auto t = open.container().getTransform();
        ASSERT_EQ (t.mat00, (float) ((width + 2) / 525.0)) << width;
        ASSERT_EQ (t.mat11, (float) (EditorShape::heightForWidth (width + 2) / 229.0)) << width;

        const auto drawn = open.container().getBoundsInParent();
        ASSERT_GE (drawn.getRight(), width) << "a black strip at the right, at " << width;
        ASSERT_GE (drawn.getBottom(), height) << "a black strip at the bottom, at " << width;
    }
}

//==============================================================================
TEST_F (EditorSharedWidth, AUsersResizeSoonAfterAFollowIsTheUsersAndWins)
{
    // The user makes the first editor 750 wide; the second takes it at its poll; the user then
    // resizes the second's window a moment later. Hosts answer a follow within 50 ms: whatever
    // comes after that is the user's.
    struct Case { const char* name; int afterMs; };
    const Case cases[] = { { "0.2 s after the follow", 200 }, { "0.6 s after the follow", 600 }, { "1.5 s after the follow", 1500 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        settingsFile().deleteFile();
        OpenEditor first, second;
        letTheOpeningBeAnswered();

        dragCornerToWidth (first.editor(), 750);
        ASSERT_TRUE (waitFor ([&] { return shows (second, 750); }));

        runTimersFor (c.afterMs);
        dragHostWindowTo (second.window(), 950, EditorShape::heightForWidth (950));

        EXPECT_TRUE (waitFor ([&] { return fileHolds (950) && shows (first, 950) && shows (second, 950); }))
            << "file " << storedWidthText() << ", first " << first.editor().getWidth() << ", second " << second.editor().getWidth();
    }
}

TEST_F (EditorSharedWidth, AnEditorShownAgainInAWindowItsHostSizesSavesNothing)
{
    // A host keeps the editor while its window is closed, and shows it again in a new window of
    // a size of the host's own (Ardour: 700 x 339 after the user had left 552).
    OpenEditor open (HostWindow::Passes::asItIs);
    letTheOpeningBeAnswered();
    dragCornerToWidth (open.editor(), 552);
    ASSERT_TRUE (waitFor ([] { return fileHolds (552); }));
    runTimersFor (pastTheNextPoll);

    open.window().removeChildComponent (&open.editor());
    runTimersFor (pastTheNextPoll);

    HostWindow shownAgain (HostWindow::Passes::asItIs);
    shownAgain.setSize (552, 241);
    shownAgain.addAndMakeVisible (open.editor());
    shownAgain.resizeTo (700, 339);
    runTimersFor (pastTwoPolls);

    EXPECT_EQ (storedWidthText(), "552");
    EXPECT_EQ (open.editor().getBounds(), juce::Rectangle<int> (0, 0, 700, 339)) << "the host's size";

    // A resize of the new window once it has been sized is the user's again.
    dragHostWindowTo (shownAgain, 600, EditorShape::heightForWidth (600));
    EXPECT_TRUE (waitFor ([] { return fileHolds (600); })) << storedWidthText();
    shownAgain.removeChildComponent (&open.editor());
}

//==============================================================================
TEST_F (EditorSharedWidth, OneGestureIsOneWrite)
{
    // A drag of the corner is written once it ends, a drag of the host's window's border once its
    // resizes stop coming: one write each, and the other editor takes only the last width.
    struct Case { const char* name; std::function<void (OpenEditor&)> gesture; };
    const Case cases[] = {
        { "a drag of the resize corner in 20 moves", [] (OpenEditor& open)
          {
              dragCornerToWidthInMoves (open.editor(), 900, 20);
          } },
        { "a drag of the host window's border in 20 steps", [] (OpenEditor& open)
          {
              dragHostWindowTo (open.window(), 900, EditorShape::heightForWidth (900), 20);
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        settingsFile().deleteFile();
        OpenEditor user, other;
        letTheOpeningBeAnswered();
        const LiveLog log;

        c.gesture (user);
        ASSERT_TRUE (waitFor ([&] { return fileHolds (900) && shows (other, 900); }));
        runTimersFor (pastTheNextPoll);

        EXPECT_EQ (log.count ("Width saved: 900"), 1) << log.text();
        EXPECT_EQ (log.linesStartingWith ("Width saved"), 1) << log.text();
        EXPECT_EQ (log.count ("Width loaded: 900"), 2) << "the user's editor reads it back, the other takes it:\n" << log.text();
        EXPECT_EQ (log.count ("Props file reloaded."), 2) << log.text();
    }
}

TEST_F (EditorSharedWidth, AHostThatRefusesADragSnapsTheEditorBackAndTheDragsWidthIsWritten)
{
    // jalv.gtk3 never makes its window smaller: it answers every step of a drag that shrinks the
    // editor with its own size, a little later, while the user still holds the corner. Its
    // answers are not the user's.
    for (const auto answers : { HostWindow::Answers::later, HostWindow::Answers::nestedAndLater })
    {
        SCOPED_TRACE (answers == HostWindow::Answers::later ? "answering later" : "answering nested and later");
        settingsFile().deleteFile();
        OpenEditor open, other;
        open.window().holdAtLeast (open.editor().getBounds(), answers, 45);
        letTheOpeningBeAnswered();

        dragCornerToWidthInMoves (open.editor(), 600, 5, 100);
        EXPECT_TRUE (waitFor ([&] { return fileHolds (600) && shows (other, 600); })) << storedWidthText();
        EXPECT_TRUE (waitFor ([&] { return shows (open, 700); })) << "the host's size";
        runTimersFor (pastTheNextPoll);
        EXPECT_EQ (storedWidthText(), "600");
    }
}

TEST_F (EditorSharedWidth, AUsersResizeJustBeforeTheEditorClosesIsWritten)
{
    struct Case { const char* name; std::function<void (OpenEditor&)> closes; };
    const Case cases[] = {
        { "deleted at once", [] (OpenEditor& open) { open.close(); } },
        { "taken out of its window, then deleted", [] (OpenEditor& open)
          {
              open.window().removeChildComponent (&open.editor());
              open.editor().setSize (700, 305);   // the host's size on the way out
              dispatchPendingMessages();
              open.close();
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        settingsFile().deleteFile();
        OpenEditor open;
        letTheOpeningBeAnswered();

        open.window().resizeTo (860, 374);
        dispatchPendingMessages();
        c.closes (open);
        EXPECT_EQ (storedWidthText(), "860");
    }
}

TEST_F (EditorSharedWidth, TheLastGestureWinsWhicheverEditorWritesFirst)
{
    // The user drags one host's window, then at once another editor's corner, and closes that
    // editor: the second gesture is written first, as its editor goes, and the first one's
    // write, due later, must not undo it.
    OpenEditor first;
    auto second = std::make_unique<OpenEditor>();
    letTheOpeningBeAnswered();

    first.window().resizeTo (860, 374);
    runTimersFor (20);
    dragCornerToWidth (second->editor(), 640);
    second.reset();
    ASSERT_EQ (storedWidthText(), "640");

    runTimersFor ((int) timing.gestureQuiet + 100);
    EXPECT_EQ (storedWidthText(), "640");
    EXPECT_TRUE (waitFor ([&] { return shows (first, 640); }));
}

//==============================================================================
TEST_F (EditorSharedWidth, AUsersSaveAlwaysReachesTheFile)
{
    // The first editor shows a width it never saved, while its settings object still holds W:
    // its own last save, or the width it last followed. The other editor saves 600; before the
    // first one's next poll, the user gives the first W again. That save must reach the file.
    struct Case { const char* name; std::function<void (OpenEditor& first, OpenEditor& other)> objectHolds800; };
    const Case cases[] = {
        { "back to the width it saved", [] (OpenEditor& first, OpenEditor&)
          {
              dragCornerToWidth (first.editor(), 800);
              ASSERT_TRUE (waitFor ([] { return fileHolds (800); }));
          } },
        { "back to the width it followed", [] (OpenEditor& first, OpenEditor& other)
          {
              dragCornerToWidth (other.editor(), 800);
              ASSERT_TRUE (waitFor ([&] { return shows (first, 800); }));
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        settingsFile().deleteFile();
        OpenEditor first (HostWindow::Passes::asItIs), other;
        letTheOpeningBeAnswered();
        c.objectHolds800 (first, other);
        runTimersFor (pastTheNextPoll);

        first.window().resizeTo (1200, 522);   // the host's size, never saved
        letTheHostAnswer();

        // A moment apart, the first editor's gesture the later one, and too close together for a
        // poll of the first editor to come between them but by chance.
        dragCornerToWidth (other.editor(), 600);
        runTimersFor (20);
        dragCornerToWidth (first.editor(), 800);

        EXPECT_TRUE (waitFor ([&] { return fileHolds (800) && shows (first, 800) && shows (other, 800); }))
            << "file " << storedWidthText() << ", first " << first.editor().getWidth() << ", other " << other.editor().getWidth();
    }
}

TEST_F (EditorSharedWidth, AnEditorFollowsWhateverItSkippedBefore)
{
    // It saves 600; its window becomes 800 x 500 (not saved; it shows 800). The other editor
    // saves 800, which it shows already, then 600, the width it once saved itself.
    OpenEditor first (HostWindow::Passes::asItIs), other;
    letTheOpeningBeAnswered();

    dragCornerToWidth (first.editor(), 600);
    ASSERT_TRUE (waitFor ([&] { return fileHolds (600) && shows (other, 600); }));
    runTimersFor (pastTheNextPoll);
    first.window().resizeTo (800, 500);

    dragCornerToWidth (other.editor(), 800);
    ASSERT_TRUE (waitFor ([] { return fileHolds (800); }));
    runTimersFor (pastTheNextPoll);
    EXPECT_EQ (first.editor().getBounds(), juce::Rectangle<int> (0, 0, 800, 500)) << "it shows 800 already";

    dragCornerToWidth (other.editor(), 600);
    EXPECT_TRUE (waitFor ([&] { return fileHolds (600) && shows (first, 600); })) << "first " << first.editor().getBounds().toString();
}

TEST_F (EditorSharedWidth, AnEditorLeavesAloneWhatItShowsAlreadyAndItsOwnSave)
{
    // Each leaves the first editor in a window of its host's, and the file with a width that
    // it must not take.
    struct Case { const char* name; std::function<void (OpenEditor& first, OpenEditor& other)> arrange; juce::Rectangle<int> window; };
    const Case cases[] = {
        // Taking it would pull the editor to 687 x 299, out of the window its host gave it.
        { "a width it shows already, in a window of another shape", [] (OpenEditor& first, OpenEditor& other)
          {
              first.window().resizeTo (900, 300);   // its host's size as it opens: not saved
              dragCornerToWidth (other.editor(), 687);
              ASSERT_TRUE (waitFor ([] { return fileHolds (687); }));
          },
          { 0, 0, 900, 300 } },
        // Taking it back would pull the editor to 800 x 348 against its host.
        { "its own save, in a window of its host's size", [] (OpenEditor& first, OpenEditor&)
          {
              letTheOpeningBeAnswered();
              dragCornerToWidth (first.editor(), 800);
              ASSERT_TRUE (waitFor ([] { return fileHolds (800); }));
              first.window().resizeTo (1200, 522);   // outside the limits: not saved
          },
          { 0, 0, 1200, 522 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        settingsFile().deleteFile();
        OpenEditor first (HostWindow::Passes::asItIs), other;
        c.arrange (first, other);
        runTimersFor (pastTwoPolls);

        EXPECT_EQ (first.editor().getBounds(), c.window);
    }
}

//==============================================================================
class HostsThatHoldAFollower : public SettingsFileTest,
                               public ::testing::WithParamInterface<std::tuple<HostWindow::Passes, HostWindow::Answers, int>> {};

TEST_P (HostsThatHoldAFollower, ItShowsTheHostsSizeTheOthersKeepTheUsersAndNothingLoops)
{
    // jalv and Ardour keep an editor's window at least as large as it opened. The editor that
    // follows a narrower width is resized back by its host, however and from wherever the host
    // answers, as late as a real host answers: it shows the host's size, writes nothing, and the
    // user's editor keeps the width the user gave it.
    const auto [passes, answers, delayMs] = GetParam();
    OpenEditor users, held (passes);
    held.window().holdAtLeast (held.editor().getBounds(), answers, delayMs);
    letTheOpeningBeAnswered();
    processor::CapturedStderr captured;

    dragCornerToWidth (users.editor(), 575);
    ASSERT_TRUE (waitFor ([] { return fileHolds (575); }));
    const auto writtenAt = settingsFileWrittenAt();

    runTimersFor (3 * pastTheNextPoll);
    EXPECT_EQ (held.editor().getBounds(), rightShape (700)) << "the host's size";
    EXPECT_EQ (users.editor().getBounds(), rightShape (575)) << "where the user put it";
    EXPECT_EQ (storedWidthText(), "575");
    EXPECT_TRUE (settingsFileWrittenAt() == writtenAt) << "the file was written again after the user stopped";

    const auto log = captured.take();
    EXPECT_EQ (countOf (log, "Width saved: 575"), 1) << log;
    EXPECT_EQ (countOf (log, "Width saved: 700"), 0) << log;
    EXPECT_GE (countOf (log, "resized to 700, dontSaveWidth: 0"), 1) << "the host answered:\n" << log;

    // A wider width is one the host lets its window grow to.
    processor::CapturedStderr growing;
    dragCornerToWidth (users.editor(), 900);
    EXPECT_TRUE (waitFor ([&] { return fileHolds (900) && shows (held, 900) && shows (users, 900); }));
    EXPECT_EQ (countOf (growing.take(), "Width saved: 900"), 1);
}

// Answers at the next message, inside the editor's own resize too, and as late as the slowest
// host measured (jalv, 45 ms).
INSTANTIATE_TEST_SUITE_P (Hosts, HostsThatHoldAFollower,
                          ::testing::Combine (::testing::Values (HostWindow::Passes::throughTheConstrainer, HostWindow::Passes::asItIs),
                                              ::testing::Values (HostWindow::Answers::later, HostWindow::Answers::nestedAndLater),
                                              ::testing::Values (0, 45)),
                          [] (const auto& testInfo)
                          {
                              return std::string (std::get<0> (testInfo.param) == HostWindow::Passes::asItIs ? "AsItIs" : "ThroughTheConstrainer")
                                     + (std::get<1> (testInfo.param) == HostWindow::Answers::later ? "AnsweringLater" : "AnsweringNestedAndLater")
                                     + (std::get<2> (testInfo.param) > 0 ? "By" + std::to_string (std::get<2> (testInfo.param)) + "Ms" : "");
                          });

//==============================================================================
TEST_F (EditorSharedWidth, SavesCloseTogetherEndAtTheLastWidthEverywhere)
{
    // However close together the users' resizes fall, within one poll or in one burst, the last
    // one is what every editor shows and what the file holds.
    struct Case { const char* name; int editors; int pauseMs; };
    const Case cases[] = {
        { "two editors saving within one poll", 2, 200 },
        { "eight editors resized in a burst",   8, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        settingsFile().deleteFile();
        std::vector<std::unique_ptr<OpenEditor>> open;

        for (int i = 0; i < c.editors; ++i)
            open.push_back (std::make_unique<OpenEditor>());

        std::vector<int> widths;

        for (int i = 0; i < c.editors; ++i)
        {
            widths.push_back (800 + 20 * i);
            dragCornerToWidth (open[(size_t) i]->editor(), widths.back());
            runTimersFor (c.pauseMs);
        }

        const auto last = widths.back();
        EXPECT_TRUE (waitFor ([&]
        {
            return fileHolds (last) && std::all_of (open.begin(), open.end(), [last] (auto& o) { return shows (*o, last); });
        })) << storedWidthText();
    }
}

//==============================================================================
TEST_F (EditorSharedWidth, AResizeAsTheEditorLeavesItsWindowIsNotSaved)
{
    // A host takes an editor out of its window and deletes it: JUCE's LV2 hosting clears the
    // window's content, resizes the view back to the last size the editor asked for, then
    // deletes it. Whether the resize comes after the editor is out of its window, with the
    // message loop running before it goes, or just before, in its window, the user's width stays
    // in the file.
    struct Case { const char* name; std::function<void (juce::DocumentWindow&, Editor&)> close; };
    const Case cases[] = {
        { "resized after the window's content is cleared", [] (juce::DocumentWindow& window, Editor& editor)
          {
              window.clearContentComponent();
              editor.setSize (700, 305);
          } },
        { "resized out of its window, the message loop running before it goes", [] (juce::DocumentWindow& window, Editor& editor)
          {
              window.clearContentComponent();
              editor.setSize (700, 305);
              runTimersFor (pastTheNextPoll);
          } },
        { "resized in its window just before it is deleted", [] (juce::DocumentWindow&, Editor& editor)
          {
              editor.setBoundsConstrained ({ 0, 0, 700, 305 });
          } },
        { "resized in its window, then taken out before the message is handled", [] (juce::DocumentWindow& window, Editor& editor)
          {
              editor.setBoundsConstrained ({ 0, 0, 700, 305 });
              window.clearContentComponent();
              runTimersFor (pastTheNextPoll);
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        settingsFile().deleteFile();
        OpenEditor open;
        juce::DocumentWindow window ("Quindle", juce::Colours::black, 0, false);
        window.setContentNonOwned (&open.editor(), true);
        letTheOpeningBeAnswered();

        dragCornerToWidth (open.editor(), 911);
        ASSERT_TRUE (waitFor ([] { return fileHolds (911); }));

        processor::CapturedStderr captured;
        c.close (window, open.editor());
        open.close();
        runTimersFor (pastTheNextPoll);

        EXPECT_EQ (storedWidthText(), "911");
        const auto log = captured.take();
        EXPECT_EQ (log.find ("Width saved"), std::string::npos) << log;
    }
}
} // namespace quindle::test::editor
