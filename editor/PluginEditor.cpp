#include "editor/PluginEditor.h"

#include "kit/Stylesheet.h"
#include "processor/Diagnostics.h"
#include "processor/PluginProcessor.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

#if ! JUCE_WINDOWS
 #include <fcntl.h>
 #include <sys/stat.h>
#endif

namespace
{
constexpr int pollIntervalMs = 1000;

/** The clock of the width rules: the one the file system stamps its files with. */
juce::int64 now()
{
    return juce::Time::currentTimeMillis();
}

/** The editor's smallest and largest sizes, of the picture's shape: what its constrainer keeps
    it to, and what its width rules save. */
SharedWidthRules::Limits sizeLimits()
{
    using Editor = QuindleAudioProcessorEditor;
    return { { Editor::minWidth, EditorShape::heightForWidth (Editor::minWidth) },
             { Editor::maxWidth, EditorShape::heightForWidth (Editor::maxWidth) } };
}

// The construction resizes (to the minimum size, then to the loaded width) are not the user's.
constexpr int resizesWhileConstructing = 10;

/** The text as a whole decimal number, digits only (no sign, point or exponent), or nothing. A
    number too long to parse is far above any width and reads as the largest one. */
std::optional<unsigned long long> wholeNumber (const std::string& text)
{
    const auto* end = text.data() + text.size();
    unsigned long long number = 0;
    const auto [parsedTo, error] = std::from_chars (text.data(), end, number);

    if (error == std::errc::invalid_argument || parsedTo != end)
        return std::nullopt;

    return error == std::errc::result_out_of_range ? std::numeric_limits<unsigned long long>::max() : number;
}

/** A stored width as the editor uses it: a positive whole number, within the limits. Anything
    else (text that is no number, 0, a negative or fractional one) gives the default width. */
int usableWidth (const juce::String& storedText)
{
    using Editor = QuindleAudioProcessorEditor;
    const auto width = wholeNumber (storedText.trim().toStdString());

    if (! width.has_value() || *width == 0)
        return Editor::defaultWidth;

    return (int) std::clamp<unsigned long long> (*width, Editor::minWidth, Editor::maxWidth);
}
} // namespace

//==============================================================================
QuindleAudioProcessorEditor::DefaultLookAndFeel::DefaultLookAndFeel()
{
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
}

QuindleAudioProcessorEditor::DefaultLookAndFeel::~DefaultLookAndFeel()
{
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

//==============================================================================
QuindleAudioProcessorEditor::QuindleAudioProcessorEditor (QuindleAudioProcessor& p)
    : juce::AudioProcessorEditor (p),
      container (p),
      propertiesFile (p.propertiesFile),
      widthRules (sizeLimits())
{
    setLookAndFeel (&editorLookAndFeel);

    const juce::PluginHostType host;
    isLogicOrGarageBand = host.isLogic() || host.isGarageBand();
    isAUv3 = p.wrapperType == juce::AudioProcessor::wrapperType_AudioUnitv3;
    isAAX = p.wrapperType == juce::AudioProcessor::wrapperType_AAX;

    propertiesFile->reload();
    lastModifiedMs = settingsFileModificationMs();
    loadedWidth = loadWidth();

    dontSaveWidth = resizesWhileConstructing;
    setResizable (true, false);
    const auto limits = sizeLimits();
    sizeConstrainer.setSizeLimits (limits.smallest.width, limits.smallest.height, limits.largest.width, limits.largest.height);
    setConstrainer (&sizeConstrainer);
    addAndMakeVisible (resizeCorner);

    // The limits applied to the present size at once: 0 x 0 becomes the minimum size.
    setBoundsConstrained (getBounds());
    setSize (loadedWidth, EditorShape::heightForWidth (loadedWidth));
    writeDiagnosticLine ("Editor constructed");

    editorLookAndFeel.setDefaultSansSerifTypeface (Stylesheet::getInstance()->typeface);
    addAndMakeVisible (container);

    if (followsOtherInstances())
    {
        startTimer (pollIntervalMs);
        dontSaveWidth = 0;
        widthRules.opened (currentSize(), now());
        sizeConstrainer.onDragStart = [this] { widthRules.dragStarted(); };
        sizeConstrainer.onDragEnd = [this]
        {
            widthRules.dragEnded (now());
            writeWhatIsDue();
        };
    }
}

QuindleAudioProcessorEditor::~QuindleAudioProcessorEditor()
{
    // The user's last width is written now if it still waits; a resize whose message is not
    // handled yet is not the user's: a host resizes the editor as it takes it out of its window,
    // just before deleting it. The members then go in reverse order: this look, the container,
    // the default look.
    cancelPendingUpdate();
    widthRules.closing();
    writeWhatIsDue();
    setLookAndFeel (nullptr);
}

//==============================================================================
void QuindleAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}

void QuindleAudioProcessorEditor::resized()
{
    writeDiagnosticLine ("resized to " + juce::String (getWidth()) + ", dontSaveWidth: " + juce::String (dontSaveWidth));

    if (followsOtherInstances() && dontSaveWidth > 0)
        --dontSaveWidth;

    lookWhereItIs();
    widthRules.resized (currentSize(), sizeConstrainer.isApplyingADragStep(), now());
    triggerAsyncUpdate();

    resizeCorner.setBounds (EditorResizeCorner::boundsIn (getLocalBounds()));

    // The container is laid out once, at its design size; only its scale follows the window. The
    // scale is that of a window of the picture's shape 2 pixels wider, so the container reaches
    // past the picture's right edge.
    using Container = MainContainerComponent;
    const auto width = widthRules.shownWidth();
    container.setBounds (0, 0, Container::designWidth, EditorShape::heightForWidth (Container::designWidth));
    container.setTransform (juce::AffineTransform::scale ((float) ((width + 2) / (double) Container::designWidth),
                                                          (float) (EditorShape::heightForWidth (width + 2) / (double) Container::designHeight)));
}

int QuindleAudioProcessorEditor::getControlParameterIndex (juce::Component& component)
{
    if (const auto* index = component.getProperties().getVarPointer (CustomComponent::controlParameterIndexKey))
        return (int) *index;

    return -1;
}

void QuindleAudioProcessorEditor::parentHierarchyChanged()
{
    lookWhereItIs();
    writeWhatIsDue();
}

void QuindleAudioProcessorEditor::handleAsyncUpdate()
{
    lookWhereItIs();
    widthRules.messageHandled();
    writeWhatIsDue();
}

//==============================================================================
void QuindleAudioProcessorEditor::lookWhereItIs()
{
    const auto* peer = getPeer();
    widthRules.window (getParentComponent() != nullptr || isOnDesktop(), peer != nullptr && windowOnScreen.isOnScreen (*peer), now());
}

void QuindleAudioProcessorEditor::writeWhatIsDue()
{
    const auto time = now();

    if (const auto dueAt = widthRules.writeDueAt(); dueAt.has_value() && *dueAt <= time)
        if (const auto write = widthRules.takeWidthToWrite (time, settingsFileModificationMs()))
            saveWidth (write->width, write->fileTime);

    if (const auto dueAt = widthRules.writeDueAt())
        writeTimer.startTimer ((int) std::max<juce::int64> (1, *dueAt - time));
    else
        writeTimer.stopTimer();
}

//==============================================================================
void QuindleAudioProcessorEditor::timerCallback()
{
    lookWhereItIs();

    // A width of the user's that waits to be written wins over whatever the file holds now.
    if (! widthRules.mayFollow())
        return;

    // Under AAX the editor exists before the host's view does, and the framework's wrapper passes
    // every size change of the editor to the view without checking there is one. So a width
    // saved elsewhere waits until the editor is in the host's window.
    if (isAAX && getPeer() == nullptr)
        return;

    if (updateFileIfNecessary())
        if (const auto width = widthRules.widthToFollow (loadWidth(), lastModifiedMs))
            followWidth (*width);
}

void QuindleAudioProcessorEditor::followWidth (int width)
{
    // The host answers from inside the resize, and for a while after it.
    widthRules.gaveItself (now());
    setBounds (getX(), getY(), width, EditorShape::heightForWidth (width));
    widthRules.gaveItself (now());
}

bool QuindleAudioProcessorEditor::updateFileIfNecessary()
{
    const auto modifiedMs = settingsFileModificationMs();

    if (lastModifiedMs >= modifiedMs)
        return false;

    lastModifiedMs = modifiedMs;

    if (! propertiesFile->reload())
    {
        writeDiagnosticLine ("Props file reload failed.");
        return false;
    }

    writeDiagnosticLine ("Props file reloaded.");
    return true;
}

int QuindleAudioProcessorEditor::loadWidth()
{
    const auto width = usableWidth (propertiesFile->getValue (widthKey, juce::String (defaultWidth)));
    writeDiagnosticLine ("Width loaded: " + juce::String (width));
    return width;
}

void QuindleAudioProcessorEditor::saveWidth (int width, juce::int64 fileTimeMs)
{
    writeDiagnosticLine ("Width saved: " + juce::String (width));
    propertiesFile->setValue (widthKey, width);

    // Written whether or not the settings object sees a change: another instance may have
    // written the file since this one last read it. Not left to the file's own delayed save
    // either: the file's time must be the one the width rules give it.
    if (! propertiesFile->save())
        return;

    setSettingsFileModificationMs (fileTimeMs);
    widthRules.wrote (width, settingsFileModificationMs());
}

juce::int64 QuindleAudioProcessorEditor::settingsFileModificationMs() const
{
    const auto path = propertiesFile->getFile().getFullPathName();

    if (path.isEmpty())
        return 0;

   #if JUCE_WINDOWS
    const juce::File file (path);
    return file.exists() ? file.getLastModificationTime().toMilliseconds() : 0;
   #else
    // juce::File's modification time has whole seconds only on Linux, too coarse to tell apart
    // two saves within a poll.
    struct stat status {};

    if (::stat (path.toRawUTF8(), &status) != 0)
        return 0;

    #if JUCE_MAC
     const auto& modified = status.st_mtimespec;
    #else
     const auto& modified = status.st_mtim;
    #endif

    return (juce::int64) modified.tv_sec * 1000 + (juce::int64) modified.tv_nsec / 1000000;
   #endif
}

void QuindleAudioProcessorEditor::setSettingsFileModificationMs (juce::int64 milliseconds) const
{
    const auto path = propertiesFile->getFile().getFullPathName();

   #if JUCE_WINDOWS
    juce::File (path).setLastModificationTime (juce::Time (milliseconds));
   #else
    // juce::File sets whole seconds only on Linux.
    const timespec times[2] { { 0, UTIME_OMIT },
                              { (time_t) (milliseconds / 1000), (long) (milliseconds % 1000) * 1000000 } };
    ::utimensat (AT_FDCWD, path.toRawUTF8(), times, 0);
   #endif
}

//==============================================================================
// Made here rather than beside the rest of the processor, so that the processor's own code
// builds without the editor (the fuzz targets link the processor alone).
juce::AudioProcessorEditor* QuindleAudioProcessor::createEditor()
{
    writeDiagnosticLine ("Editor created");
    return new QuindleAudioProcessorEditor (*this);
}
