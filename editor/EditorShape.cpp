/*
 * Keeps the editor at the picture's shape, height floor (width / 2.3) + 1, and works out how wide
 * a picture fits a window of another shape. The resize corner flags each drag step before the
 * framework asks the constrainer for a size. checkBounds moves that flag into checkedADragStep,
 * and applyBoundsToComponent turns it into applyingADragStep only while that size is applied, so
 * the editor's resized can read it. A size equal to the whole parent window skips the shape and
 * keeps only the limits.
 */
#include "editor/EditorShape.h"

#include <algorithm>
#include <cmath>
#include <utility>

int EditorShape::heightForWidth (int width)
{
    // Example: width 700 gives floor (304.35) + 1 = 305.
    return (int) std::floor ((double) width / aspectRatio) + 1;
}

bool EditorShape::isOfThePicturesShape (int windowWidth, int windowHeight)
{
    const auto height = heightForWidth (windowWidth);
    return windowHeight == height || windowHeight == height - 1;
}

int EditorShape::widthShownIn (int windowWidth, int windowHeight)
{
    if (isOfThePicturesShape (windowWidth, windowHeight))
        return windowWidth;

    // No width whose picture fits lies above height * 2.3; count down from there to the first one.
    auto shown = (int) std::min ((double) windowWidth, std::ceil ((double) windowHeight * aspectRatio));

    // Example: a 1000 x 305 window starts at 702 and stops at 699, the first width whose picture 2
    // pixels wider (701) is no more than 305 high.
    while (shown > 1 && heightForWidth (shown + 2) > windowHeight)
        --shown;

    // Never below 1, even when no picture fits the height.
    return std::max (shown, 1);
}

//==============================================================================
EditorSizeConstrainer::EditorSizeConstrainer (juce::Component& editorToConstrain)
    : editor (editorToConstrain)
{
    setFixedAspectRatio (EditorShape::aspectRatio);
}

void EditorSizeConstrainer::checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds,
                                         const juce::Rectangle<int>& limits, bool isStretchingTop, bool isStretchingLeft,
                                         bool isStretchingBottom, bool isStretchingRight)
{
    // A size a host answers with from inside the step is checked and applied within it: it is no
    // step of its own.
    checkedADragStep = std::exchange (dragStepComing, false);

    // Width and height are clamped separately here, so the host's window keeps whatever shape it
    // has.
    if (fillsItsWindow (bounds))
    {
        bounds.setSize (juce::jlimit (getMinimumWidth(), getMaximumWidth(), bounds.getWidth()),
                        juce::jlimit (getMinimumHeight(), getMaximumHeight(), bounds.getHeight()));
        return;
    }

    // The framework picks the leading side and keeps the limits; its height, width / 2.3 rounded,
    // is one pixel short of the picture's for most widths.
    ComponentBoundsConstrainer::checkBounds (bounds, previousBounds, limits, isStretchingTop, isStretchingLeft,
                                             isStretchingBottom, isStretchingRight);
    const auto height = EditorShape::heightForWidth (bounds.getWidth());

    // Dragging only the top edge keeps the bottom in place and moves the top to fit the new
    // height.
    if (isStretchingTop && ! isStretchingBottom)
        bounds.setTop (bounds.getBottom() - height);
    else
        bounds.setHeight (height);
}

void EditorSizeConstrainer::applyBoundsToComponent (juce::Component& component, juce::Rectangle<int> bounds)
{
    // A nested apply, from a host answering inside this one, finds checkedADragStep already
    // cleared. It sets false for its own span, and this scope's true returns afterwards.
    const juce::ScopedValueSetter<bool> applying (applyingADragStep, std::exchange (checkedADragStep, false));
    ComponentBoundsConstrainer::applyBoundsToComponent (component, bounds);
}

void EditorSizeConstrainer::resizeStart()
{
    if (onDragStart != nullptr)
        onDragStart();
}

void EditorSizeConstrainer::resizeEnd()
{
    if (onDragEnd != nullptr)
        onDragEnd();
}

bool EditorSizeConstrainer::fillsItsWindow (juce::Rectangle<int> bounds) const
{
    const auto* window = editor.getParentComponent();

    if (window == nullptr || bounds.isEmpty())
        return false;

    // The window's area in the editor's own coordinates, so the sizes compare like for like.
    const auto space = editor.getLocalArea (window, window->getLocalBounds());
    return bounds.getWidth() == space.getWidth() && bounds.getHeight() == space.getHeight();
}

//==============================================================================
EditorResizeCorner::EditorResizeCorner (juce::Component& editorToResize, EditorSizeConstrainer& sizeConstrainer)
    : juce::ResizableCornerComponent (&editorToResize, &sizeConstrainer),
      constrainer (sizeConstrainer)
{
    setAlwaysOnTop (true);
}

void EditorResizeCorner::mouseDrag (const juce::MouseEvent& e)
{
    // Set before the base class computes and applies the size, which is when checkBounds takes the
    // flag.
    constrainer.dragStepComes();
    juce::ResizableCornerComponent::mouseDrag (e);
}

juce::Rectangle<int> EditorResizeCorner::boundsIn (juce::Rectangle<int> editorBounds)
{
    constexpr int size = 18;
    return editorBounds.withZeroOrigin().removeFromBottom (size).removeFromRight (size);
}
