/*
 * Loads this build tree's VST3 or LV2 bundle through JUCE's hosting and drives the instance from
 * the test thread. load picks the format object, asks it for the types in the bundle, creates the
 * first one and prepares it. Failures are reported with ADD_FAILURE and a null result, so the
 * calling test goes on to its own checks. The free functions read an instance's parameters and
 * push stereo audio through it in blocks.
 */
#include "tests/host/PluginHost.h"

#include <gtest/gtest.h>

namespace quindle::test::host
{
std::string nameOf (Format format)
{
    return format == Format::vst3 ? "VST3" : "LV2";
}

PluginHost::PluginHost()
{
    // JUCE's LV2 host reads only its default folders, never LV2_PATH.
    lv2.searchPathsForPlugins (juce::FileSearchPath (juce::File (QUINDLE_LV2_FOLDER).getFullPathName()), true, false);
}

std::unique_ptr<juce::AudioPluginInstance> PluginHost::load (Format format, double sampleRate, int blockSize)
{
    // The cast gives both branches of the conditional one type.
    juce::AudioPluginFormat& pluginFormat = format == Format::vst3 ? static_cast<juce::AudioPluginFormat&> (vst3) : lv2;
    juce::OwnedArray<juce::PluginDescription> found;
    // VST3 is found by its bundle path, LV2 by its URI.
    pluginFormat.findAllTypesForFile (found, format == Format::vst3 ? QUINDLE_VST3_BUNDLE : QUINDLE_LV2_URI);

    if (found.isEmpty())
    {
        ADD_FAILURE() << "the host found no " << nameOf (format) << " plug-in in the build tree";
        return nullptr;
    }

    juce::String error;
    // Only the first description is used when the bundle holds several.
    auto instance = pluginFormat.createInstanceFromDescription (*found.getFirst(), sampleRate, blockSize, error);

    if (instance == nullptr)
    {
        ADD_FAILURE() << "the " << nameOf (format) << " instance was not created: " << error;
        return nullptr;
    }

    instance->prepareToPlay (sampleRate, blockSize);
    return instance;
}

juce::Array<juce::AudioProcessorParameter*> pluginParameters (juce::AudioPluginInstance& instance)
{
    auto parameters = instance.getParameters();
    // When there is no bypass parameter the null matches nothing and the array stays as it is.
    parameters.removeFirstMatchingValue (instance.getBypassParameter());
    return parameters;
}

juce::AudioProcessorParameter* parameterNamed (juce::AudioPluginInstance& instance, const juce::String& name)
{
    for (auto* parameter : pluginParameters (instance))
        if (parameter->getName (100) == name)
            return parameter;

    ADD_FAILURE() << "the host sees no parameter named " << name;
    return nullptr;
}

void processSilence (juce::AudioPluginInstance& instance, int numSamples)
{
    juce::AudioBuffer<float> buffer (2, numSamples);
    buffer.clear();
    juce::MidiBuffer midi;
    instance.processBlock (buffer, midi);
}

std::vector<std::vector<float>> render (juce::AudioPluginInstance& instance, const std::vector<std::vector<float>>& input, int blockSize)
{
    // The output starts as a copy of the input and is processed in place. The input needs at least
    // two channels, each as long as the first; e.g. 1000 samples with blockSize 512 run as blocks
    // of 512 and 488.
    auto output = input;
    const auto numSamples = input.front().size();
    juce::MidiBuffer midi;

    for (size_t start = 0; start < numSamples; start += static_cast<size_t> (blockSize))
    {
        const auto length = static_cast<int> (std::min (numSamples - start, static_cast<size_t> (blockSize)));
        float* channels[] { output[0].data() + start, output[1].data() + start };
        // The buffer refers to the vectors' storage, so processBlock writes straight into output.
        juce::AudioBuffer<float> block (channels, 2, length);
        instance.processBlock (block, midi);
        // MIDI the instance may have produced is dropped before the next block.
        midi.clear();
    }

    return output;
}
} // namespace quindle::test::host
