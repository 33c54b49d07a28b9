#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The shape of the editor's picture: 2.3 times as wide as high, with the height of a width w
    always floor (w / 2.3) + 1. A window of that shape shows the picture scaled as for a window 2
    pixels wider, whose edge the window cuts off; so does a window one row lower, w x floor (w /
    2.3), which hosts that keep the ratio 2.3 make. A window of any other shape shows all of it, as
    large as fits, from the top left corner. */
namespace EditorShape
{
inline constexpr double aspectRatio = 2.3;

/** The height that belongs to a width: floor (width / 2.3) + 1. */
int heightForWidth (int width);

/** Whether a window of this size is of the picture's shape: its height is the width's, or one
    less. */
bool isOfThePicturesShape (int windowWidth, int windowHeight);

/** The width of the picture a window of this size shows: in a window of the picture's shape,
    the window's width; in any other, the largest width, at most the window's, whose picture 2
    pixels wider fits the window's height. 1 at the least. */
int widthShownIn (int windowWidth, int windowHeight);
} // namespace EditorShape

//==============================================================================
/** The editor's size limits and shape, for its resize corner and for every host and wrapper that
    sizes it through the framework's constrainer.

    A size asked for by a drag (the editor's resize corner, the Standalone's window border) keeps
    the shape, the side the user drags furthest leading as the framework's fixed aspect ratio
    does. The whole space of the window the editor sits in, which a wrapper hands on when its host
    resizes that window, is taken as it is, within the limits: the host's window may have any
    shape, and the picture fits inside it. */
class EditorSizeConstrainer : public juce::ComponentBoundsConstrainer
{
public:
    explicit EditorSizeConstrainer (juce::Component& editorToConstrain);

    /** True while the size of a step of a drag of the editor's resize corner is applied: a
        resize then is the user's own. A resize between two steps is not: its host's answer. */
    bool isApplyingADragStep() const noexcept { return applyingADragStep; }

    /** The resize corner says that the size it asks for next is a step of the user's drag. */
    void dragStepComes() noexcept { dragStepComing = true; }

    /** Called when the user presses the resize corner, and when they let go of it. */
    std::function<void()> onDragStart, onDragEnd;

    void checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds,
                      const juce::Rectangle<int>& limits, bool isStretchingTop, bool isStretchingLeft,
                      bool isStretchingBottom, bool isStretchingRight) override;

    void applyBoundsToComponent (juce::Component&, juce::Rectangle<int> bounds) override;

    void resizeStart() override;
    void resizeEnd() override;

private:
    bool fillsItsWindow (juce::Rectangle<int> bounds) const;

    juce::Component& editor;
    bool dragStepComing = false, checkedADragStep = false, applyingADragStep = false;
};

//==============================================================================
/** The framework's resize corner, at the editor's bottom right, which tells the editor's
    constrainer which sizes are the steps of the user's drag. */
class EditorResizeCorner : public juce::ResizableCornerComponent
{
public:
    EditorResizeCorner (juce::Component& editorToResize, EditorSizeConstrainer&);

    void mouseDrag (const juce::MouseEvent&) override;

    /** Its place in an editor of this size: the framework's, 18 pixels square. */
    static juce::Rectangle<int> boundsIn (juce::Rectangle<int> editorBounds);

private:
    EditorSizeConstrainer& constrainer;
};
