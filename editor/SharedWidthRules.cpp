#include "editor/SharedWidthRules.h"

#include "editor/EditorShape.h"

#include <algorithm>
#include <utility>

const SharedWidthRules::Timing SharedWidthRules::defaultTiming {
    // Measured hosts answer within 50 ms; time enough for a loaded machine, and short of the
    // quickest a user turns from one editor to resize another.
    150,
    // From the editor's first moment in a window until its host has sized it: as long as a poll.
    1000,
    // Longer than the pauses within a drag of a window's border.
    300,
};

SharedWidthRules::SharedWidthRules (Limits sizeLimits, Timing times)
    : limits (sizeLimits), timing (times)
{
}

void SharedWidthRules::opened (Size openingSize, Milliseconds now)
{
    size = openingSize;
    isOpen = true;
    answersMayComeFor (timing.opening, now);
}

void SharedWidthRules::gaveItself (Milliseconds now)
{
    answersMayComeFor (timing.hostAnswers, now);
}

void SharedWidthRules::resized (Size newSize, bool dragStep, Milliseconds now)
{
    size = newSize;

    if (! isOpen)
        return;

    if (dragStep)
    {
        dragging = true;
        answersMayComeFor (timing.hostAnswers, now);

        if (isSaved (size))
            waiting = Width { shownWidth(), now };

        return;
    }

    if (now < hostAnswersUntil)
        return;

    unhandled = isSaved (size) ? std::optional<Width> (Width { shownWidth(), now }) : std::nullopt;
}

void SharedWidthRules::messageHandled()
{
    if (unhandled.has_value() && place != Place::outside)
        waiting = unhandled;

    unhandled.reset();
}

void SharedWidthRules::dragStarted()
{
    dragging = true;
}

void SharedWidthRules::dragEnded (Milliseconds now)
{
    dragging = false;

    if (waiting.has_value())
        waiting->at = now;
}

void SharedWidthRules::window (bool placed, bool onScreen, Milliseconds now)
{
    hasBeenOnScreen = hasBeenOnScreen || onScreen;
    const auto before = place;

    // An editor whose window has left the screen is on its way out, though still placed.
    place = ! placed ? Place::outside
          : onScreen ? Place::onScreen
          : hasBeenOnScreen ? Place::outside
          : Place::placed;

    // Put in a window, or back into one: its host sizes it as it opens. First shown: its host
    // answers the size it showed it at. Either may be seen late, at the next look.
    if (place == Place::outside && before != Place::outside)
        closing();
    else if (before == Place::outside && place != Place::outside)
        answersMayComeFor (timing.opening, now);
    else if (before == Place::placed && place == Place::onScreen)
        answersMayComeFor (timing.hostAnswers, now);
}

void SharedWidthRules::closing()
{
    unhandled.reset();
    dragging = false;
    writeAtOnce = waiting.has_value();
}

std::optional<SharedWidthRules::Milliseconds> SharedWidthRules::writeDueAt() const
{
    if (! waiting.has_value() || (dragging && ! writeAtOnce))
        return std::nullopt;

    return writeAtOnce ? waiting->at : waiting->at + timing.gestureQuiet;
}

std::optional<SharedWidthRules::Write> SharedWidthRules::takeWidthToWrite (Milliseconds now, Milliseconds fileWrittenAt)
{
    const auto dueAt = writeDueAt();

    if (! dueAt.has_value() || now < *dueAt)
        return std::nullopt;

    const auto users = *std::exchange (waiting, std::nullopt);
    writeAtOnce = false;
    const auto fileTime = users.at + timing.gestureQuiet;

    if (fileWrittenAt > fileTime)
        return std::nullopt;

    return Write { users.width, fileTime };
}

void SharedWidthRules::wrote (int width, Milliseconds fileWrittenAt)
{
    ownSave = Width { width, fileWrittenAt };
}

bool SharedWidthRules::mayFollow() const noexcept
{
    return ! waiting.has_value() && ! unhandled.has_value() && ! dragging;
}

std::optional<int> SharedWidthRules::widthToFollow (int storedWidth, Milliseconds fileWrittenAt)
{
    // The editor's own save read back: it stays, whatever size a host holds the editor at. A
    // file written since is another's, whatever width it holds.
    if (ownSave.has_value() && ownSave->width == storedWidth && ownSave->at == fileWrittenAt)
        return std::nullopt;

    if (storedWidth == shownWidth())
        return std::nullopt;

    return storedWidth;
}

int SharedWidthRules::shownWidth() const
{
    return EditorShape::widthShownIn (size.width, size.height);
}

bool SharedWidthRules::isSaved (Size s) const
{
    // A window one row short of the picture is of its shape, below the smallest height too.
    const auto heightFits = (s.height >= limits.smallest.height && s.height <= limits.largest.height)
                            || EditorShape::isOfThePicturesShape (s.width, s.height);

    return isWithinLimits (s.width) && isWithinLimits (EditorShape::widthShownIn (s.width, s.height)) && heightFits;
}

bool SharedWidthRules::isWithinLimits (int width) const noexcept
{
    return width >= limits.smallest.width && width <= limits.largest.width;
}

void SharedWidthRules::answersMayComeFor (Milliseconds duration, Milliseconds now) noexcept
{
    hostAnswersUntil = std::max (hostAnswersUntil, now + duration);
}
