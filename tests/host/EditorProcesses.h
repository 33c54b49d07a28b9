#pragma once

// Processes that show the plug-in's editor in windows of their own (jalv.gtk3, the Standalone),
// on an X server of the test's own and with a HOME of the test's own, which they share, and with
// it the settings file. A test drives their windows as a user does and reads what the plug-in
// writes to their standard error, kept in test-output/<prefix>-<test>-<name>.log.

#include "tests/common/ChildProcess.h"
#include "tests/common/TemporaryFolder.h"
#include "tests/common/x11/X11TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quindle::test::host
{
std::string contentsOf (const std::filesystem::path& file);

/** The editor's diagnostic lines about its size, in the order written. */
struct SizeLines
{
    std::vector<int> resizes;   // "resized to W, ..."
    std::vector<int> saves;     // "Width saved: W"
};

SizeLines sizeLinesIn (const std::string& output);

/** Widths for a failure message: "700 575", or "none". */
std::string listOf (const std::vector<int>& widths);

/** The height of the editor's picture for a width, as the plug-in computes it. */
int heightForWidth (int width);

/** One process with the plug-in's editor, and what the test found of its windows. */
struct EditorProcess
{
    EditorProcess (std::string processName, const std::vector<std::string>& commandLine, const Environment&,
                   std::filesystem::path logFile);

    std::string output() const { return contentsOf (log); }
    SizeLines sizeLines() const { return sizeLinesIn (output()); }

    /** The width of the editor's last resize, and the last width it saved; 0 for none. */
    int lastResize() const;
    int lastSave() const;

    const std::string name;
    const std::filesystem::path log;
    ChildProcess process;
    x11::WindowId window = 0;         // its top-level window
    x11::WindowId pluginWindow = 0;   // the window the editor draws in: inside it, or itself
};

class EditorProcesses : public ::testing::Test
{
protected:
    /** `logPrefix` names the logs, e.g. "jalv"; `title` is the top-level windows' title. */
    EditorProcesses (std::string logPrefix, std::string windowTitle);

    void SetUp() override;

    /** test-output/<prefix>-<test>-<name>.log */
    std::string logPath (const std::string& name) const;

    /** The variables every process takes: the test's X server and HOME. */
    Environment environment() const;

    /** Starts a process that shows the editor; its log is named `name`. */
    EditorProcess& start (const std::vector<std::string>& commandLine, const Environment&, const std::string& name);

    /** Waits until the process shows its window with the editor, viewable; the editor's window
        is the deepest window inside it when `embedded`, else the top-level window itself. A
        process that does not is a failure. */
    void waitForEditor (EditorProcess&, bool embedded);

    /** The user resizes the process's window (as the end of a drag of its border does). */
    void resizeWindow (const EditorProcess&, int width, int height) const;

    /** The editor's window's width on the screen. */
    int shownWidth (const EditorProcess& p) const { return x11::screenBoundsOf (x, p.pluginWindow).width; }

    /** Looks at the processes' logs until `done` holds; false after a deadline that only a hang
        reaches. */
    static bool waitFor (const std::function<bool()>& done);

    std::filesystem::path settingsFile() const { return home.path() / "Norvane" / "Quindle" / "Quindle.config"; }

    std::optional<int> storedWidth() const;

    /** Writes a settings file that holds this width, as an editor saves it. */
    void storeWidth (int width) const;

    /** The settings file as it stands: its modification time and text, or empty. */
    std::string settingsFileState() const;

    /** For a failure message: each process's resizes and saves, and the stored width. */
    std::string sizeHistory() const;

    /** Runs xdotool on the test's X server. */
    CommandResult xdotool (const std::vector<std::string>& arguments) const;

    const TemporaryFolder home;
    const x11::VirtualServer xServer;
    const x11::Connection x { xServer.displayName().c_str() };
    std::vector<std::unique_ptr<EditorProcess>> processes;

private:
    x11::WindowId topLevelWindowOf (const EditorProcess&) const;
    x11::WindowId deepestWindowBelow (x11::WindowId) const;

    const std::string prefix, title;
};
} // namespace quindle::test::host
