#pragma once

#include "editor/EditorShape.h"
#include "editor/MainContainerComponent.h"
#include "editor/SharedWidthRules.h"
#include "editor/WindowOnScreen.h"
#include "kit/CustomLookAndFeels.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>
#include <utility>

class QuindleAudioProcessor;

/** The window content the processor hands to the host: the main container, laid out once at its
    design size and scaled to the window, and the logic that sizes the window.

    The window keeps the picture's shape between widths 400 and 1000; in a window of another
    shape the picture is as large as fits and black fills the rest. Its width is remembered per
    user in the processor's settings file under "size-x", and open editors follow each other: a
    width the user gives one of them is written once the gesture is over, and the others take it
    at their next poll of the file, once a second. Which resizes are the user's, when they are
    written and which stored widths are taken is decided by the editor's SharedWidthRules; the
    editor passes its events on and does what they say. Editors in Logic, GarageBand and AUv3
    only read the width when they open.

    Everything here runs on the message thread. */
class QuindleAudioProcessorEditor : public juce::AudioProcessorEditor,
                                    private juce::Timer,
                                    private juce::AsyncUpdater
{
public:
    explicit QuindleAudioProcessorEditor (QuindleAudioProcessor&);
    ~QuindleAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** The host control index a control was tagged with, or -1 for a component without a tag
        of its own (its parents' tags do not count). */
    int getControlParameterIndex (juce::Component&) override;

    static constexpr int minWidth = 400, maxWidth = 1000, defaultWidth = 700;

    /** The key under which the settings file keeps the width, as decimal text. */
    static constexpr const char* widthKey = "size-x";

    const MainContainerComponent& getContainer() const noexcept { return container; }
    MainContainerComponent& getContainer() noexcept { return container; }

private:
    /** The process default look-and-feel from the moment the editor starts being built until
        its container is gone. */
    struct DefaultLookAndFeel
    {
        DefaultLookAndFeel();
        ~DefaultLookAndFeel();

        NorvaneLookAndFeel lookAndFeel;
    };

    /** Runs a function on the message thread after a delay it is given each time. */
    struct CallbackTimer : juce::Timer
    {
        explicit CallbackTimer (std::function<void()> f) : callback (std::move (f)) {}
        void timerCallback() override { callback(); }

        std::function<void()> callback;
    };

    /** The 1000 ms poll: takes the width another instance saved. */
    void timerCallback() override;

    /** The message that brought the last resizes is handled. */
    void handleAsyncUpdate() override;

    void parentHierarchyChanged() override;

    /** The stored width, within the limits; the default when none or no usable one is stored. */
    int loadWidth();

    /** Stores the width and writes the file, and gives the file the time the write was due. */
    void saveWidth (int width, juce::int64 fileTimeMs);

    /** Reloads the settings file when it changed since the last poll, by whichever instance.
        True when it was reloaded. */
    bool updateFileIfNecessary();

    /** Resizes the editor to a width another instance saved. */
    void followWidth (int width);

    /** Tells the width rules where the editor is: in a window, on the screen. */
    void lookWhereItIs();

    /** Writes the user's width when it is due, and sets the write timer for the next one. */
    void writeWhatIsDue();

    SharedWidthRules::Size currentSize() const noexcept { return { getWidth(), getHeight() }; }

    /** The settings file's modification time in milliseconds since 1970, or 0 when unknown. */
    juce::int64 settingsFileModificationMs() const;
    void setSettingsFileModificationMs (juce::int64 milliseconds) const;

    bool followsOtherInstances() const noexcept { return ! (isLogicOrGarageBand || isAUv3); }

    DefaultLookAndFeel defaultLookAndFeel;
    MainContainerComponent container;
    EditorSizeConstrainer sizeConstrainer { *this };
    EditorResizeCorner resizeCorner { *this, sizeConstrainer };

    int loadedWidth = 0;
    juce::int64 lastModifiedMs = 0;
    std::shared_ptr<juce::PropertiesFile> propertiesFile;   // shared with the processor
    int dontSaveWidth = 0;   // coming resizes of the construction, whose width is not saved
    SharedWidthRules widthRules;
    WindowOnScreen windowOnScreen;
    CallbackTimer writeTimer { [this] { writeWhatIsDue(); } };
    bool isAUv3 = false;
    bool isLogicOrGarageBand = false;
    bool isAAX = false;

    NorvaneLookAndFeel editorLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuindleAudioProcessorEditor)
};
