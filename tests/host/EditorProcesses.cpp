/*
 * Tests that run editor host processes on an X server and HOME of their own use these helpers.
 * Each EditorProcess sends its standard error to a log file and parses its size lines from that
 * log on every query rather than caching them. The EditorProcesses fixture owns the X server, a
 * connection to it and a temporary HOME that every process it starts shares, so all of them use
 * one settings file. A test calls start and then waitForEditor, which finds the process's windows
 * through xdotool and X11 and must run before resizeWindow or shownWidth use them.
 */
#include "tests/host/EditorProcesses.h"

#include "tests/common/WaitUntil.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <utility>
#include <sys/stat.h>

namespace quindle::test::host
{
using namespace std::chrono_literals;

std::string contentsOf (const std::filesystem::path& file)
{
    // A missing or unreadable file yields no characters, so callers see an empty string rather
    // than an error.
    std::ifstream stream (file);
    return { std::istreambuf_iterator<char> (stream), {} };
}

SizeLines sizeLinesIn (const std::string& output)
{
    // The patterns are anchored to the start of each line and capture an optional minus sign, so
    // "resized to 700, 305" gives 700, and lines with any other text are skipped.
    static const std::regex resized (R"(^resized to (-?\d+),)"), saved (R"(^Width saved: (-?\d+))");
    SizeLines lines;
    std::istringstream stream (output);
    std::smatch match;

    for (std::string line; std::getline (stream, line);)
    {
        // A line is counted as a resize or a save, never both, and the order of the log is kept in
        // each vector.
        if (std::regex_search (line, match, resized))
            lines.resizes.push_back (std::stoi (match[1]));
        else if (std::regex_search (line, match, saved))
            lines.saves.push_back (std::stoi (match[1]));
    }

    return lines;
}

std::string listOf (const std::vector<int>& widths)
{
    std::string text;

    // The separator goes before every width but the first, so {700, 575} becomes "700 575".
    for (const auto width : widths)
        text += (text.empty() ? "" : " ") + std::to_string (width);

    return widths.empty() ? "none" : text;
}

int heightForWidth (int width)
{
    // The result is rounded down and then one is added, so a width of 700 gives 700 / 2.3 =
    // 304.35, floored to 304, plus one: 305.
    return static_cast<int> (std::floor (width / 2.3)) + 1;
}

//==============================================================================
EditorProcess::EditorProcess (std::string processName, const std::vector<std::string>& commandLine, const Environment& environment,
                              std::filesystem::path logFile)
    : name (std::move (processName)),
      log (std::move (logFile)),
      process (commandLine, environment, log.string())
{
}

int EditorProcess::lastResize() const
{
    // The whole log is read and parsed again on each call, so the value follows the latest output.
    const auto resizes = sizeLines().resizes;
    return resizes.empty() ? 0 : resizes.back();
}

int EditorProcess::lastSave() const
{
    const auto saves = sizeLines().saves;
    return saves.empty() ? 0 : saves.back();
}

//==============================================================================
EditorProcesses::EditorProcesses (std::string logPrefix, std::string windowTitle)
    : home ("quindle-" + logPrefix + "-home"),
      prefix (std::move (logPrefix)),
      title (std::move (windowTitle))
{
}

void EditorProcesses::SetUp()
{
    // A window that goes while the test looks at it is no reason to end the test.
    x11::ignoreErrors();
}

std::string EditorProcesses::logPath (const std::string& name) const
{
    // e.g. jalv-AWidthTheUserGivesOneEditorIsTakenByTheOtherAndNeverUndone-NoStoredWidth-A.log
    auto test = std::string (::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Names of parameterised tests contain '/', which would otherwise make a subdirectory, so they
    // are flattened into a single file name.
    std::replace (test.begin(), test.end(), '/', '-');
    return std::string (QUINDLE_TEST_OUTPUT_DIR) + "/" + prefix + "-" + test + "-" + name + ".log";
}

Environment EditorProcesses::environment() const
{
    // Only these two variables are set here; callers pass them to start, and the shared HOME is
    // what makes the processes see the same settings file.
    return { { "DISPLAY", xServer.displayName() }, { "HOME", home.path().string() } };
}

EditorProcess& EditorProcesses::start (const std::vector<std::string>& commandLine, const Environment& variables, const std::string& name)
{
    // Each process is held by pointer so that the returned reference stays valid when later calls
    // grow the vector.
    processes.push_back (std::make_unique<EditorProcess> (name, commandLine, variables, logPath (name)));
    return *processes.back();
}

void EditorProcesses::waitForEditor (EditorProcess& p, bool embedded)
{
    // Polls every 200 ms for up to 60 s, and stops early with true when the process has exited, so
    // the first assertion below reports the exit and its output rather than a timeout.
    const auto shown = waitUntil ([&]
    {
        if (! p.process.isRunning())
            return true;

        p.window = topLevelWindowOf (p);
        p.pluginWindow = p.window == 0 ? 0 : embedded ? deepestWindowBelow (p.window) : p.window;
        // In embedded mode the editor's window must differ from the top-level one, so a top-level
        // window with no children yet keeps the wait going.
        return p.pluginWindow != 0 && (! embedded || p.pluginWindow != p.window) && x11::waitUntilViewable (x, p.pluginWindow, {}, 0);
    }, 60s, 200ms);

    ASSERT_TRUE (p.process.isRunning()) << "the host ended (exit code " << p.process.exitCode() << "):\n" << p.output();
    ASSERT_TRUE (shown) << "the host showed no editor within 60 s:\n" << p.output();
}

void EditorProcesses::resizeWindow (const EditorProcess& p, int width, int height) const
{
    x11::resizeWindow (x, p.window, width, height);
}

bool EditorProcesses::waitFor (const std::function<bool()>& done)
{
    // Polls every 20 ms for up to 30 s.
    return waitUntil (done, 30s, 20ms);
}

std::optional<int> EditorProcesses::storedWidth() const
{
    // Only digits are captured, so a negative or missing size-x gives nullopt, as does a missing
    // file, which reads as empty text.
    static const std::regex width (R"re(name="size-x"\s+val="(\d+)")re");
    const auto text = contentsOf (settingsFile());
    std::smatch match;

    if (std::regex_search (text, match, width))
        return std::stoi (match[1]);

    return std::nullopt;
}

void EditorProcesses::storeWidth (int width) const
{
    // The directories under HOME may not exist yet, and opening the stream would not create them.
    std::filesystem::create_directories (settingsFile().parent_path());
    // Writes exactly the attribute form that storedWidth's pattern reads back.
    std::ofstream (settingsFile()) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<PROPERTIES>\n  <VALUE name=\"size-x\" val=\""
                                   << width << "\"/>\n</PROPERTIES>\n";
}

std::string EditorProcesses::settingsFileState() const
{
    struct stat status {};

    // A file that cannot be stat'ed, such as one that does not exist yet, gives an empty string.
    if (::stat (settingsFile().c_str(), &status) != 0)
        return {};

    // The nanosecond modification time is included, so two snapshots differ after a rewrite even
    // when the text is the same.
    return std::to_string (status.st_mtim.tv_sec) + "." + std::to_string (status.st_mtim.tv_nsec) + "\n" + contentsOf (settingsFile());
}

std::string EditorProcesses::sizeHistory() const
{
    std::string history;

    for (const auto& p : processes)
    {
        const auto lines = p->sizeLines();
        // Each process adds a line such as "A: resized to 700 911; saved 911", and a final line
        // gives the file's width or "none".
        history += "\n" + p->name + ": resized to " + listOf (lines.resizes) + "; saved " + listOf (lines.saves);
    }

    const auto stored = storedWidth();
    return history + "\nfile: " + (stored.has_value() ? std::to_string (*stored) : "none");
}

CommandResult EditorProcesses::xdotool (const std::vector<std::string>& arguments) const
{
    std::vector<std::string> commandLine { "xdotool" };
    commandLine.insert (commandLine.end(), arguments.begin(), arguments.end());
    // Only DISPLAY is set, so xdotool talks to the test's X server.
    return runCommand (commandLine, { { "DISPLAY", xServer.displayName() } });
}

x11::WindowId EditorProcesses::topLevelWindowOf (const EditorProcess& p) const
{
    // The title is anchored at both ends, so only windows whose name equals it exactly are listed.
    std::istringstream found (xdotool ({ "search", "--name", "^" + title + "$" }).output);

    for (x11::WindowId id = 0; found >> id;)
    {
        std::istringstream owner (xdotool ({ "getwindowpid", std::to_string (id) }).output);

        // A window whose pid output does not parse is skipped, and the first window owned by this
        // process is returned; 0 means none was found.
        if (pid_t pid = 0; owner >> pid && pid == p.process.id())
            return id;
    }

    return 0;
}

x11::WindowId EditorProcesses::deepestWindowBelow (x11::WindowId window) const
{
    std::function<std::pair<int, x11::WindowId> (x11::WindowId)> deepest = [&] (x11::WindowId w)
    {
        // A window with no children is its own deepest window at depth 0.
        std::pair<int, x11::WindowId> best { 0, w };

        for (const auto child : x11::childrenOf (x, w))
            if (const auto below = deepest (child); below.first + 1 > best.first)
                best = { below.first + 1, below.second };

        return best;
    };

    return deepest (window).second;
}
} // namespace quindle::test::host
