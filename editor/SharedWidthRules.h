#pragma once

#include <cstdint>
#include <optional>

/** What an editor does with the width that every open editor shares through the settings file:
    which of its resizes are the user's, when the user's width is written, and which stored
    widths it takes. It knows only the events the editor passes on, each with its time, and
    answers with what to do; the editor owns the window, the file and the clock.

    - Only the user's resizes are saved: a drag of the editor's resize corner, or a resize of the
      host's window, while the editor is open in its window and its size is within the limits.
    - A host answers a size the editor gives itself soon, once or more; until then, every resize
      but a drag of the corner is taken for such an answer. The editor gives itself a size when it
      follows the file, at every step of a drag of its corner, and when its window is first shown.
      A host sizes a window it puts the editor in, or shows again, for longer: the opening time.
    - One gesture, one write, a short quiet time after the gesture ends: after the release of a
      drag of the corner, after the last of the resizes of the host's window; at once when the
      editor leaves its window or closes. The file is given the time the write was due, so a
      gesture's write never undoes a later gesture's, whichever is written first.
    - A resize of the host's window counts only once the message that brought it has been
      handled with the editor still in its window: a host may resize an editor as it takes it
      out of its window, and delete it in the same call.
    - The editor takes a stored width that it neither shows already nor wrote itself, and only
      while no width of the user's waits to be written. A file written after its own write is
      another editor's, whatever width it holds. */
class SharedWidthRules
{
public:
    using Milliseconds = std::int64_t;

    struct Size
    {
        int width = 0, height = 0;
    };

    struct Limits
    {
        Size smallest, largest;
    };

    struct Timing
    {
        Milliseconds hostAnswers;     // after a size the editor gave itself
        Milliseconds opening;         // after the editor opened, or came (back) into a window
        Milliseconds gestureQuiet;    // after a gesture's end, before it is written
    };

    static const Timing defaultTiming;

    explicit SharedWidthRules (Limits, Timing = defaultTiming);

    /** The editor is built, at this size, and takes part from now on. */
    void opened (Size, Milliseconds now);

    /** The editor is about to resize itself to a width from the file. */
    void gaveItself (Milliseconds now);

    /** The editor now has this size; `dragStep` when it is a step of the user's drag of its
        resize corner. */
    void resized (Size, bool dragStep, Milliseconds now);

    /** The message that brought the last resizes is handled. */
    void messageHandled();

    /** The user pressed the resize corner: nothing is followed until the drag ends. */
    void dragStarted();

    /** The user let go of the resize corner. */
    void dragEnded (Milliseconds now);

    /** Where the editor is: `placed` inside a window (or on the desktop itself), `onScreen` with a
        window on the screen. Passed whenever the editor looks; only changes count. */
    void window (bool placed, bool onScreen, Milliseconds now);

    /** The editor is being deleted. */
    void closing();

    /** When a width of the user's is due to be written, or nothing while none waits or a drag is
        still under way. */
    std::optional<Milliseconds> writeDueAt() const;

    /** A width of the user's to write, and the time to give the file: when the gesture's write
        was due, also when it is written early, as the editor goes. The file's time then tells
        every editor whose gesture came last. */
    struct Write
    {
        int width;
        Milliseconds fileTime;
    };

    /** The user's width to write now, once due: nothing when none is due, or when the file's
        time (`fileWrittenAt`, on the clock of the events) is later than this gesture's: a later
        gesture's width is in it. */
    std::optional<Write> takeWidthToWrite (Milliseconds now, Milliseconds fileWrittenAt);

    /** The editor wrote this width, and the file was then last modified at `fileWrittenAt`. */
    void wrote (int width, Milliseconds fileWrittenAt);

    /** Whether the editor may look at the file: no width of the user's waits to be written. */
    bool mayFollow() const noexcept;

    /** The stored width the editor is to take, or nothing to leave it as it is. The file was
        last modified at `fileWrittenAt`. */
    std::optional<int> widthToFollow (int storedWidth, Milliseconds fileWrittenAt);

    /** The width of the picture the editor shows at its present size. */
    int shownWidth() const;

private:
    enum class Place
    {
        outside,
        placed,
        onScreen
    };

    /** A width and when it came: a resize of the user's, or the editor's own write of the file. */
    struct Width
    {
        int width;
        Milliseconds at;
    };

    bool isSaved (Size) const;
    bool isWithinLimits (int width) const noexcept;
    void answersMayComeFor (Milliseconds duration, Milliseconds now) noexcept;

    const Limits limits;
    const Timing timing;

    Size size;
    bool isOpen = false;
    Place place = Place::outside;
    bool hasBeenOnScreen = false;
    Milliseconds hostAnswersUntil = 0;
    bool dragging = false;
    std::optional<Width> unhandled;   // from a resize whose message is not handled yet
    std::optional<Width> waiting;     // the user's, to be written, with the gesture's end
    bool writeAtOnce = false;         // the gesture is over: a drag ended, or the editor goes
    std::optional<Width> ownSave;     // its last write, with the time it gave the file
};
