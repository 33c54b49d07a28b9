// The LV2 bundle of this build tree in Debian's jalv.gtk3, a host that no one here wrote: its
// editor embedded in jalv's GTK window through suil, on a JACK server with the dummy driver,
// under an X server of the test's own, its windows driven as a user drives them (xdotool). The
// hosts' output, the plug-in's diagnostic lines among it, is kept in
// test-output/jalv-<test>-<instance>.log.
//
// jalv never makes its window smaller for an editor: one that asks to be smaller is resized back
// to the window, one that asks to be larger gets a larger window. The user's resize of jalv's
// window reaches the plug-in as a host resize.

#include "tests/aaxhost/PngFile.h"
#include "tests/common/WaitUntil.h"
#include "tests/host/EditorProcesses.h"
#include "tests/host/JackServer.h"
#include "tests/host/PictureSearch.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace quindle::test::host
{
using namespace std::chrono_literals;

namespace
{
bool isOneColour (const x11::Image& image)
{
    for (size_t i = 3; i + 3 <= image.rgb.size(); i += 3)
        if (! std::equal (image.rgb.begin(), image.rgb.begin() + 3, image.rgb.begin() + static_cast<std::ptrdiff_t> (i)))
            return false;

    return true;
}

class JalvEditors : public EditorProcesses
{
protected:
    JalvEditors() : EditorProcesses ("jalv", "Quindle") {}

    void SetUp() override
    {
        EditorProcesses::SetUp();
        const auto failure = jack.start (logPath ("jackd"), 5min);
        ASSERT_TRUE (failure.empty()) << failure;
    }

    void TearDown() override
    {
        // Each host before the server it is a client of.
        processes.clear();
        EXPECT_TRUE (jack.stop()) << "the JACK server did not end on SIGTERM";
    }

    /** Starts a jalv process with the plug-in; its JACK client and its log are named `name`. */
    EditorProcess& startHost (const std::string& name)
    {
        auto variables = jack.clientEnvironment();
        const auto ours = environment();
        variables.insert (variables.end(), ours.begin(), ours.end());
        variables.emplace_back ("LV2_PATH", QUINDLE_LV2_FOLDER);
        return start ({ "jalv.gtk3", "--jack-name", name, QUINDLE_LV2_URI }, variables, name);
    }

    /** Waits until jalv shows its window with the plug-in's window in it. */
    void waitForEditor (EditorProcess& jalv) { EditorProcesses::waitForEditor (jalv, true); }

    /** The height of jalv's menu bar above the plug-in's window. */
    int menuBarHeight (const EditorProcess& jalv) const
    {
        return x11::screenBoundsOf (x, jalv.pluginWindow).y - x11::screenBoundsOf (x, jalv.window).y;
    }

    /** The user resizes jalv's window so that the plug-in's window in it is this wide, in the
        editor's own proportions. */
    void resizeToWidth (const EditorProcess& jalv, int width) const
    {
        resizeWindow (jalv, width, menuBarHeight (jalv) + heightForWidth (width));
    }

    /** The plug-in's window as the screen shows it once it has painted and stopped changing. */
    std::optional<x11::Image> stillPicture (const EditorProcess& jalv) const
    {
        x11::Image last;

        const auto still = waitUntil ([&]
        {
            auto now = x11::readPixels (x, jalv.pluginWindow);
            const auto same = ! isOneColour (now) && now.width == last.width && now.height == last.height && now.rgb == last.rgb;
            last = std::move (now);
            return same;
        }, 15s, 300ms);

        return still ? std::optional<x11::Image> (std::move (last)) : std::nullopt;
    }

    JackServer jack;
};
} // namespace

namespace
{
struct SharedWidthCase
{
    const char* name;
    std::optional<int> storedWidth;   // in the settings file before the editors open
    int narrower, wider;              // the widths the user gives one editor's window, in turn
};

void PrintTo (const SharedWidthCase& c, std::ostream* stream)
{
    *stream << c.name;
}

class JalvSharedWidth : public JalvEditors,
                        public ::testing::WithParamInterface<SharedWidthCase>
{
};
} // namespace

TEST_P (JalvSharedWidth, AWidthTheUserGivesOneEditorIsTakenByTheOtherAndNeverUndone)
{
    const auto& c = GetParam();

    if (c.storedWidth.has_value())
        storeWidth (*c.storedWidth);

    const auto fileAtStart = settingsFileState();
    auto& user = startHost ("A");
    auto& other = startHost ("B");
    ASSERT_NO_FATAL_FAILURE (waitForEditor (user));
    ASSERT_NO_FATAL_FAILURE (waitForEditor (other));

    // Opening is no resize of the user's: nothing may be written over the time in which a width
    // saved on opening would be written and taken by the other editor (two of its polls).
    std::this_thread::sleep_for (2s);
    EXPECT_EQ (settingsFileState(), fileAtStart) << "opening the editors wrote the settings file:\n" << contentsOf (settingsFile());
    EXPECT_EQ (user.sizeLines().saves, std::vector<int>()) << "the first editor saved on opening";
    EXPECT_EQ (other.sizeLines().saves, std::vector<int>()) << "the second editor saved on opening";

    // Each width in the editor's own proportions. jalv holds the other editor at its window's
    // width when the user's is smaller, so only the wider one can reach it; the user's editor
    // keeps the user's width either way.
    struct Step
    {
        int width;
        bool reachesTheOther;
    };

    for (const auto& [width, reachesTheOther] : { Step { c.narrower, false }, Step { c.wider, true } })
    {
        SCOPED_TRACE ("the user's window made " + std::to_string (width) + " wide");
        const auto otherLogBefore = other.output().size();
        resizeToWidth (user, width);

        // The user's width written, and taken by the other editor, which keeps it where its host
        // lets it and is resized back by its host where not.
        EXPECT_TRUE (waitFor ([&]
        {
            const auto userLines = user.sizeLines(), otherLines = other.sizeLines();
            const auto sinceTheStep = sizeLinesIn (other.output().substr (otherLogBefore)).resizes;
            const auto heldBack = std::find (sinceTheStep.begin(), sinceTheStep.end(), width) != sinceTheStep.end()
                                  && sinceTheStep.back() != width;
            const auto otherDone = reachesTheOther ? ! otherLines.resizes.empty() && otherLines.resizes.back() == width : heldBack;
            return ! userLines.saves.empty() && userLines.saves.back() == width && storedWidth() == width && otherDone;
        })) << sizeHistory();

        // Then five seconds in which nothing may happen any more.
        const auto logsBefore = std::make_pair (user.output().size(), other.output().size());
        const auto fileBefore = settingsFileState();
        std::this_thread::sleep_for (5s);

        const auto userLines = user.sizeLines(), otherLines = other.sizeLines();
        ASSERT_FALSE (userLines.resizes.empty()) << sizeHistory();
        EXPECT_EQ (userLines.resizes.back(), width) << "the user's editor does not show the user's width" << sizeHistory();
        EXPECT_EQ (shownWidth (user), width) << "the user's editor's window";
        EXPECT_EQ (storedWidth(), width) << "the settings file does not hold the user's width" << sizeHistory();
        EXPECT_EQ (otherLines.saves, std::vector<int>()) << "the editor that only followed saved a width" << sizeHistory();

        if (reachesTheOther)
        {
            EXPECT_EQ (shownWidth (other), width) << "the other editor's window";
        }

        EXPECT_EQ (sizeLinesIn (user.output().substr (logsBefore.first)).resizes, std::vector<int>()) << "the user's editor still changes size" << sizeHistory();
        EXPECT_EQ (sizeLinesIn (other.output().substr (logsBefore.second)).resizes, std::vector<int>()) << "the other editor still changes size" << sizeHistory();
        EXPECT_EQ (settingsFileState(), fileBefore) << "the settings file was written in the last 5 s" << sizeHistory();
    }

    // The user closes both windows; closing is no resize of the user's either.
    for (auto* jalv : { &other, &user })
    {
        x11::requestClose (x, jalv->window);
        EXPECT_TRUE (jalv->process.waitForExit (15s)) << "jalv.gtk3 did not end when its window was closed";
    }

    EXPECT_EQ (storedWidth(), c.wider) << "closing the editors changed the settings file:\n" << contentsOf (settingsFile());
    EXPECT_EQ (other.sizeLines().saves, std::vector<int>()) << "the editor that only followed saved a width on closing";
}

// Without a settings file (the editors open at 700), and with the largest width stored, from
// which jalv can hold the user's editor at 805 and the other at 1000 at the same time.
INSTANTIATE_TEST_SUITE_P (Cases, JalvSharedWidth,
                          ::testing::Values (SharedWidthCase { "NoStoredWidth", std::nullopt, 575, 805 },
                                             SharedWidthCase { "StoredWidth1000", 1000, 805, 1000 }),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });

TEST_F (JalvEditors, AnEditorInAWindowOfAnotherShapeIsShownWhole)
{
    auto& jalv = startHost ("A");
    ASSERT_NO_FATAL_FAILURE (waitForEditor (jalv));

    // The editor as it opens, in a window of its own proportions.
    const auto opened = stillPicture (jalv);
    ASSERT_TRUE (opened.has_value()) << "the editor did not paint a still picture";
    EXPECT_TRUE (aaxhost::writePng (QUINDLE_TEST_OUTPUT_DIR "/jalv-editor.png", *opened));

    // Dragged wide and low; jalv keeps the window at least as tall as the editor opened.
    resizeWindow (jalv, 900, 300);
    ASSERT_TRUE (waitUntil ([&] { return x11::screenBoundsOf (x, jalv.pluginWindow).width == 900; }, 10s))
        << "the plug-in's window did not take the window's width\n" << jalv.output();
    const auto reshaped = stillPicture (jalv);
    ASSERT_TRUE (reshaped.has_value()) << "the editor did not paint a still picture";
    EXPECT_TRUE (aaxhost::writePng (QUINDLE_TEST_OUTPUT_DIR "/jalv-other-shape.png", *reshaped));

    const auto window = x11::screenBoundsOf (x, jalv.window), plugin = x11::screenBoundsOf (x, jalv.pluginWindow);
    EXPECT_TRUE (window.contains (plugin)) << "the plug-in's window " << plugin.width << " x " << plugin.height << " at "
                                           << plugin.x << ", " << plugin.y << " reaches outside the host's " << window.width
                                           << " x " << window.height << " at " << window.x << ", " << window.y;

    // The bottom row of controls (both MONO buttons, Stereo Pan, the Out value) as the editor
    // opened, found in the new picture with the whole editor, scaled to fit, inside the window.
    const x11::Rectangle bottomRow { 0, opened->height * 86 / 100, opened->width, opened->height * 14 / 100 - 3 };
    const auto scale = std::min (reshaped->width / (double) opened->width, reshaped->height / (double) opened->height);
    const auto found = findScaled (*reshaped, *opened, bottomRow, scale);
    EXPECT_LT (found.difference, 4.0) << "the bottom row of controls is not in the window (test-output/jalv-other-shape.png): "
                                      << "the best place for the whole editor at about " << scale << " times its opening size, "
                                      << found.scale << " times at " << found.x << ", " << found.y << ", differs by "
                                      << found.difference << " (the editor drawn whole differs by less than 2)";
}
//==============================================================================
class JalvFollowThenResize : public JalvEditors,
                             public ::testing::WithParamInterface<int> {};

TEST_P (JalvFollowThenResize, TheUsersLastResizeWinsInBothEditorsAndTheFile)
{
    // The user makes A 750 wide; B takes it at its poll; a moment later the user makes B 950
    // wide. jalv answers a size an editor gives itself within 70 ms: the user's resize of B is
    // the user's, however soon after the follow.
    auto& a = startHost ("A");
    auto& b = startHost ("B");
    ASSERT_NO_FATAL_FAILURE (waitForEditor (a));
    ASSERT_NO_FATAL_FAILURE (waitForEditor (b));
    std::this_thread::sleep_for (1500ms);   // past the time in which jalv sizes a window that opened

    resizeToWidth (a, 750);
    ASSERT_TRUE (waitFor ([&] { return b.lastResize() == 750; })) << "B did not follow A" << sizeHistory();

    std::this_thread::sleep_for (std::chrono::milliseconds (GetParam()));
    resizeToWidth (b, 950);

    EXPECT_TRUE (waitFor ([&]
    {
        return storedWidth() == 950 && a.lastResize() == 950 && b.lastResize() == 950 && shownWidth (a) == 950 && shownWidth (b) == 950;
    })) << sizeHistory();
}

INSTANTIATE_TEST_SUITE_P (Delays, JalvFollowThenResize, ::testing::Values (200, 600, 1500),
                          [] (const auto& testInfo) { return std::to_string (testInfo.param) + "MsAfterTheFollow"; });

TEST_F (JalvEditors, ADragOfTheCornerAndADragOfTheWindowAreOneWriteEach)
{
    // Twenty moves of the mouse on the editor's resize corner, then twenty resizes of jalv's
    // window as a drag of its border makes them: each gesture is written once, at its end.
    auto& jalv = startHost ("A");
    ASSERT_NO_FATAL_FAILURE (waitForEditor (jalv));
    std::this_thread::sleep_for (1500ms);   // past the time in which jalv sizes a window that opened

    const auto savesAre = [&] (std::vector<int> expected) { return waitFor ([&] { return jalv.sizeLines().saves == expected; }); };

    // The corner: the editor's bottom right 18 x 18 pixels. Growing, which jalv lets it.
    const auto editor = x11::screenBoundsOf (x, jalv.pluginWindow);
    auto pointer = x11::Point { editor.x + editor.width - 9, editor.y + editor.height - 9 };
    x11::movePointer (x, pointer.x, pointer.y);
    x11::pressButton (x);

    for (int i = 0; i < 20; ++i)
    {
        pointer = { pointer.x + 6, pointer.y + 2 };
        x11::movePointer (x, pointer.x, pointer.y);
        std::this_thread::sleep_for (20ms);
    }

    x11::releaseButton (x);
    ASSERT_TRUE (waitFor ([&] { return jalv.lastSave() != 0; })) << "the drag was not saved" << sizeHistory();
    const auto dragged = jalv.lastResize();
    EXPECT_GT (dragged, editor.width) << sizeHistory();
    std::this_thread::sleep_for (2s);
    EXPECT_EQ (jalv.sizeLines().saves, std::vector<int> { dragged }) << sizeHistory();

    // The window, 5 pixels wider each step, in the editor's proportions.
    const auto widthBefore = shownWidth (jalv), widthAfter = widthBefore + 5 * 20;

    for (int width = widthBefore + 5; width <= widthAfter; width += 5)
    {
        resizeToWidth (jalv, width);
        std::this_thread::sleep_for (20ms);
    }

    EXPECT_TRUE (savesAre ({ dragged, widthAfter })) << sizeHistory();
    std::this_thread::sleep_for (2s);
    EXPECT_EQ (jalv.sizeLines().saves, (std::vector<int> { dragged, widthAfter })) << sizeHistory();
    EXPECT_EQ (storedWidth(), widthAfter);
}

} // namespace quindle::test::host
