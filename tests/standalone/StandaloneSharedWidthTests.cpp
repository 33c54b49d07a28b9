// Two Standalone processes of this build tree, each with the editor in its window, on an X server
// of the test's own and sharing one HOME, and with it the settings file: the width the user gives
// one window is taken by the other, also when the user resizes that one a moment after it
// followed. The processes' output, the plug-in's diagnostic lines among it, is kept in
// test-output/standalone-<test>-<name>.log.

#include "tests/host/EditorProcesses.h"

#include <chrono>
#include <string>
#include <thread>

namespace quindle::test::host
{
using namespace std::chrono_literals;

namespace
{
class StandaloneFollowThenResize : public EditorProcesses,
                                   public ::testing::WithParamInterface<int>
{
protected:
    StandaloneFollowThenResize() : EditorProcesses ("standalone", "Quindle") {}

    /** Starts a Standalone and waits for its window, the editor 700 wide in it. */
    EditorProcess& startStandalone (const std::string& name)
    {
        auto& standalone = start ({ QUINDLE_STANDALONE }, environment(), name);
        EditorProcesses::waitForEditor (standalone, false);
        return standalone;
    }

    /** The user resizes the window so that the editor in it is this wide, in its own proportions:
        the window is as much larger than the editor as when it opened at 700 x 305. */
    void resizeEditorTo (const EditorProcess& standalone, int width) const
    {
        const auto window = x11::screenBoundsOf (x, standalone.window);
        const auto editorWidth = standalone.lastResize();
        resizeWindow (standalone, window.width - editorWidth + width, window.height - heightForWidth (editorWidth) + heightForWidth (width));
    }
};
} // namespace

TEST_P (StandaloneFollowThenResize, TheUsersLastResizeWinsInBothEditorsAndTheFile)
{
    // The user makes A about 750 wide; B takes it at its poll; a moment later the user makes B
    // about 950 wide: that is the user's, however soon after the follow, and A takes it in turn.
    auto& a = startStandalone ("A");
    ASSERT_FALSE (HasFatalFailure());
    auto& b = startStandalone ("B");
    ASSERT_FALSE (HasFatalFailure());
    ASSERT_TRUE (waitFor ([&] { return a.lastResize() == 700 && b.lastResize() == 700; }));
    std::this_thread::sleep_for (1500ms);   // past the time in which a window that opened is sized

    // The widths the user gives are those the editors save: the window frames the editor with a
    // border of the framework's, which the test sizes about right.
    resizeEditorTo (a, 750);
    ASSERT_TRUE (waitFor ([&] { return a.lastSave() != 0 && b.lastResize() == a.lastSave(); })) << "B did not follow A" << sizeHistory();

    std::this_thread::sleep_for (std::chrono::milliseconds (GetParam()));
    resizeEditorTo (b, 950);

    EXPECT_TRUE (waitFor ([&]
    {
        const auto users = b.lastSave();
        return users > 900 && storedWidth() == users && a.lastResize() == users && b.lastResize() == users;
    })) << sizeHistory();
}

INSTANTIATE_TEST_SUITE_P (Delays, StandaloneFollowThenResize, ::testing::Values (200, 600, 1500),
                          [] (const auto& testInfo) { return std::to_string (testInfo.param) + "MsAfterTheFollow"; });
} // namespace quindle::test::host
