/*
 * These tests load the plug-in through JUCE's VST3 and LV2 hosting and check what a host sees: the
 * parameter list, names, defaults and texts, state saved in one instance and restored into
 * another, and rendered audio against a per-sample expected function. expectedParameters fixes the
 * plug-in's index order, and inIndexOrder maps each format's parameter list onto that order, so
 * the tests can address parameters by index. A final LV2-only test renders blocks longer than the
 * size the instance was prepared for.
 */
#include "tests/host/PluginHost.h"
#include "tests/common/ChainSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace quindle::test::host
{
namespace
{
constexpr double sampleRate = 48000.0;
// Most loads use this block size; the LV2 block test prepares for 64 instead.
constexpr int blockSize = 512;

// One row per parameter, giving what a freshly loaded instance should report.
struct HostedParameter
{
    const char* name;
    // Checked within 1e-6 against both the reported default and the current value of a new
    // instance.
    float normalisedDefault;
    const char* defaultText;
    bool labelledOverLv2; // its texts are LV2 scale points: the switches and the choice
};

// Index order.
const HostedParameter expectedParameters[] {
    { "In M/S", 0.0f, "M and S", true },
    { "In L", 1.0f, "On", true },
    { "In R", 1.0f, "On", true },
    { "In L Phase Flip", 0.0f, "Off", true },
    { "In R Phase Flip", 0.0f, "Off", true },
    { "In Stereo Swap", 0.0f, "Off", true },
    { "In Mono", 0.0f, "Off", true },
    { "Balance", 0.5f, "0.0", false },
    { "Stereo Pan", 0.0f, "Off", true },
    { "Width", 0.5f, "100", false },
    { "Mono Freq", 0.0f, "Off", false },
    { "Out Mono", 0.0f, "Off", true },
    { "Out Gain", 0.5f, "0.0", false },
};

class HostedQuindle : public ::testing::TestWithParam<Format>
{
protected:
    // Each call loads a separate instance in the format under test.
    std::unique_ptr<juce::AudioPluginInstance> load() { return host.load (GetParam(), sampleRate, blockSize); }

    /** The plug-in's parameters in its own index order. VST3 keeps that order; JUCE's LV2 host
        lists parameters by their IRIs instead (LV2 has no parameter order), so there each one is
        found by its name. */
    std::vector<juce::AudioProcessorParameter*> inIndexOrder (juce::AudioPluginInstance& instance)
    {
        const auto parameters = pluginParameters (instance);
        // EXPECT rather than ASSERT lets the reordering go on, and callers assert on the size of
        // what is returned.
        EXPECT_EQ (parameters.size(), 13);

        if (GetParam() == Format::vst3)
            return { parameters.begin(), parameters.end() };

        std::vector<juce::AudioProcessorParameter*> ordered;

        for (const auto& expected : expectedParameters)
        {
            // Counting before finding reports a missing or duplicated name with that name in the
            // message.
            const auto named = std::count_if (parameters.begin(), parameters.end(),
                                              [&] (auto* p) { return p->getName (100) == expected.name; });
            EXPECT_EQ (named, 1) << expected.name;
            ordered.push_back (*std::find_if (parameters.begin(), parameters.end(),
                                              [&] (auto* p) { return p->getName (100) == expected.name; }));
        }

        // Entries follow the rows of expectedParameters, so index i here matches row i there.
        return ordered;
    }

    PluginHost host;
};
} // namespace

TEST_P (HostedQuindle, SeesThirteenParametersInIndexOrderWithNamesDefaultsAndTexts)
{
    const auto instance = load();
    ASSERT_NE (instance, nullptr);
    // The main bus must be stereo in and out in both formats.
    EXPECT_EQ (instance->getMainBusNumInputChannels(), 2);
    EXPECT_EQ (instance->getMainBusNumOutputChannels(), 2);

    const auto parameters = inIndexOrder (*instance);
    ASSERT_EQ (parameters.size(), 13u);

    for (size_t index = 0; index < parameters.size(); ++index)
    {
        const auto& expected = expectedParameters[index];
        SCOPED_TRACE (expected.name);
        auto* p = parameters[index];

        EXPECT_EQ (p->getName (100), expected.name);
        EXPECT_NEAR (p->getDefaultValue(), expected.normalisedDefault, 1.0e-6f);
        // A new instance's value must already equal the default, with nothing set by the test.
        EXPECT_NEAR (p->getValue(), expected.normalisedDefault, 1.0e-6f) << "a new instance starts at its defaults";

        // LV2 carries texts only as scale points: the numbers show as plain numbers there.
        if (GetParam() == Format::vst3 || expected.labelledOverLv2)
        {
            EXPECT_EQ (p->getText (p->getDefaultValue(), 100), expected.defaultText);
        }
    }

    struct TextCase { size_t index; float normalised; const char* text; };
    // Each case is an index into the table, a normalised value and its text, such as In M/S at 0.5
    // reading "M Solo" and Out Mono at 1.0 reading "On".
    const TextCase choiceTexts[] { { 0, 0.5f, "M Solo" }, { 0, 1.0f, "S Solo" }, { 1, 0.0f, "Off" }, { 11, 1.0f, "On" } };

    for (const auto& t : choiceTexts)
        EXPECT_EQ (parameters[t.index]->getText (t.normalised, 100), t.text) << expectedParameters[t.index].name;

    if (GetParam() == Format::vst3)
    {
        // These rows are Balance, Width, Mono Freq and Out Gain, whose texts only VST3 carries.
        const TextCase numberTexts[] {
            { 7, 0.0f, "100L" }, { 7, 0.315f, "37.0L" }, { 7, 1.0f, "100R" },
            { 9, 1.0f, "200" },  { 10, 1.0f, "999Hz" }, { 12, 0.0f, "-18.0" },
        };

        for (const auto& t : numberTexts)
            EXPECT_EQ (parameters[t.index]->getText (t.normalised, 100), t.text) << expectedParameters[t.index].name;
    }
}

TEST_P (HostedQuindle, StateSavedThroughTheHostRestoresIntoASecondInstance)
{
    const auto first = load();
    ASSERT_NE (first, nullptr);

    // Every parameter away from its default, in the normalised values a host sends.
    const float settings[] { 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.315f, 1.0f, 0.75f, 0.5f, 1.0f, 0.25f };
    const auto parameters = inIndexOrder (*first);
    ASSERT_EQ (parameters.size(), 13u);

    for (size_t index = 0; index < 13; ++index)
        parameters[index]->setValueNotifyingHost (settings[index]);

    // One block and the pending messages let the changes settle before the state is read.
    processSilence (*first, blockSize);
    dispatchPendingMessages();

    juce::MemoryBlock state;
    first->getStateInformation (state);
    // An empty state would make the restore below prove nothing.
    ASSERT_GT (state.getSize(), 0u);

    const auto second = load();
    ASSERT_NE (second, nullptr);
    second->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    processSilence (*second, blockSize);
    dispatchPendingMessages();

    const auto restored = inIndexOrder (*second);
    ASSERT_EQ (restored.size(), 13u);

    for (size_t index = 0; index < 13; ++index)
    {
        SCOPED_TRACE (expectedParameters[index].name);
        // Checking the first instance as well shows whether a failure comes from setting the value
        // or from restoring it.
        EXPECT_NEAR (parameters[index]->getValue(), settings[index], 1.0e-4f) << "the first instance took the setting";
        EXPECT_NEAR (restored[index]->getValue(), settings[index], 1.0e-4f);
    }
}

TEST_P (HostedQuindle, RendersTheChainWithParametersSetThroughTheHost)
{
    // settings holds index and normalised value pairs in inIndexOrder's order; an empty list
    // leaves every default.
    struct Case { const char* name; std::vector<std::pair<size_t, float>> settings; std::function<Sample (double, double)> expected; };
    const Case cases[] {
        { "defaults", {}, [] (double l, double r) { return Sample { l, r }; } },
        { "M Solo", { { 0, 0.5f } }, [] (double l, double r) { return Sample { mid (l, r), mid (l, r) }; } },
        { "L flipped and swapped", { { 3, 1.0f }, { 5, 1.0f } }, [] (double l, double r) { return Sample { r, -l }; } },
        { "width 0 %", { { 9, 0.0f } }, [] (double l, double r) { return Sample { mid (l, r), mid (l, r) }; } },
        { "balance full left", { { 7, 0.0f } }, [] (double l, double) { return Sample { sqrt2 * l, 0.0 }; } },
        { "stereo pan full left", { { 7, 0.0f }, { 8, 1.0f } }, [] (double l, double r) { return stereoPan (-1.0, l, r); } },
        { "output -6 dB", { { 12, 1.0f / 3.0f } }, [] (double l, double r) { const auto g = decibelsToGain (-6); return Sample { g * l, g * r }; } },
    };

    const auto input = twoToneSignal (9216 + 1024, sampleRate);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A fresh instance for each case keeps earlier settings from carrying over.
        const auto instance = load();
        ASSERT_NE (instance, nullptr);
        const auto parameters = inIndexOrder (*instance);
        ASSERT_EQ (parameters.size(), 13u);

        for (const auto& [index, normalised] : c.settings)
            parameters[index]->setValueNotifyingHost (normalised);

        // The changes reach the plug-in with the first block and then ramp; the last 1024
        // samples are long past every ramp.
        const auto output = render (*instance, input, blockSize);
        // Output from sample 9216 on must match c.expected to within 1e-4.
        EXPECT_LT (largestError (input, output, 9216, c.expected), 1.0e-4);
    }
}

TEST (HostedQuindleLV2, BlocksLongerThanPreparedAreProcessedWhole)
{
    // JUCE's LV2 wrapper hands such blocks straight to the processor (its VST3 wrapper would cut
    // them to the prepared size first). Under the sanitizers the processor tests show that
    // nothing overruns; here the whole chain must still come out right.
    PluginHost host;
    // The instance is prepared for 64 samples, while the rendering below uses blocks of 1000.
    const auto instance = host.load (Format::lv2, sampleRate, 64);
    ASSERT_NE (instance, nullptr);

    // Parameters are found by name because LV2's list is not in index order.
    for (auto* parameter : pluginParameters (*instance))
    {
        if (parameter->getName (100) == "Out Gain")
            parameter->setValueNotifyingHost (1.0f / 3.0f); // -6 dB
        else if (parameter->getName (100) == "In Stereo Swap")
            parameter->setValueNotifyingHost (1.0f);
    }

    const auto input = twoToneSignal (12000, sampleRate);
    const auto output = render (*instance, input, 1000);
    const auto gain = decibelsToGain (-6);

    // The expected output is the swapped input scaled by -6 dB, compared from sample 6000 of
    // 12000.
    EXPECT_LT (largestError (input, output, 6000, [gain] (double l, double r) { return Sample { gain * r, gain * l }; }), 1.0e-4);
}

// Every HostedQuindle test runs once per format, named by nameOf.
INSTANTIATE_TEST_SUITE_P (Formats, HostedQuindle, ::testing::Values (Format::vst3, Format::lv2),
                          [] (const auto& testInfo) { return nameOf (testInfo.param); });
} // namespace quindle::test::host
