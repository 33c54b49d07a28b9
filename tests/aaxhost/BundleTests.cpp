// The built AAX bundle as a host meets it: loaded with dlopen, reached only through its seven
// exports, and driven by the test host from start-up and registration through instances, their
// parameters, chunks, audio and editor, to unloading.

#include "tests/aaxhost/LoadedBundle.h"
#include "tests/aaxhost/ProcessThreads.h"
#include "tests/common/ChainSignals.h"
#include "tests/common/WaitUntil.h"
#include "tests/common/Watchdog.h"

#include "AAX_IACFEffectGUI.h"
#include "AAX_IParameter.h"

#include <elf.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <thread>

namespace quindle::test::aaxhost
{
namespace
{
    constexpr uint32_t kManufacturer = 0x56656D6Bu;   // 'Vemk'
    constexpr uint32_t kProduct = 0x5A6F7270u;        // 'Zorp'
    constexpr AAX_CTypeID kElckChunk = 0x656C636Bu;   // 'elck'
    constexpr AAX_CTypeID kJuceChunk = 0x6A756365u;   // 'juce'

    struct ExpectedParameter
    {
        const char* id;
        const char* name;
        double normalisedDefault;
        const char* defaultText;
    };

    // The processor's 13 parameters in index order, then the master bypass the wrapper adds.
    const ExpectedParameter expectedParameters[] {
        { "Input M/S", "In M/S", 0.0, "M and S" },
        { "L Enabled", "In L", 1.0, "On" },
        { "R Enabled", "In R", 1.0, "On" },
        { "Phase Flip L", "In L Phase Flip", 0.0, "Off" },
        { "Phase Flip R", "In R Phase Flip", 0.0, "Off" },
        { "Stereo Swap", "In Stereo Swap", 0.0, "Off" },
        { "Input Mono", "In Mono", 0.0, "Off" },
        { "Balance", "Balance", 0.5, "0.0" },
        { "Stereo Pan", "Stereo Pan", 0.0, "Off" },
        { "Width", "Width", 0.5, "100" },
        { "Mono Freq", "Mono Freq", 0.0, "Off" },
        { "Mono Check", "Out Mono", 0.0, "Off" },
        { "Output Gain", "Out Gain", 0.5, "0.0" },
        { "MasterBypassID", "Master Bypass", 0.0, "Off" },
    };

    /** The names of the symbols that the shared object at path defines for other objects: the
        global and weak definitions in its dynamic symbol table, read from the file. */
    std::set<std::string> definedDynamicSymbols (const char* path)
    {
        std::ifstream file (path, std::ios::binary);
        const std::string bytes ((std::istreambuf_iterator<char> (file)), std::istreambuf_iterator<char>());

        // Copies a T from offset; false (and a failure) when the file is too short for it.
        const auto read = [&bytes] (auto& out, uint64_t offset)
        {
            const bool inside = offset <= bytes.size() && sizeof (out) <= bytes.size() - offset;
            EXPECT_TRUE (inside) << "a truncated ELF file";
            if (inside)
                std::memcpy (&out, bytes.data() + offset, sizeof (out));
            return inside;
        };

        std::set<std::string> names;
        Elf64_Ehdr header {};
        if (! read (header, 0) || std::memcmp (header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64)
        {
            ADD_FAILURE() << path << " is no 64-bit ELF file";
            return names;
        }

        const auto sectionAt = [&] (uint64_t index, Elf64_Shdr& section)
        { return read (section, header.e_shoff + index * header.e_shentsize); };

        for (uint64_t index = 0; index < header.e_shnum; ++index)
        {
            Elf64_Shdr symbols {}, strings {};
            if (! sectionAt (index, symbols) || symbols.sh_type != SHT_DYNSYM || symbols.sh_entsize == 0
                || ! sectionAt (symbols.sh_link, strings))
                continue;

            for (uint64_t entry = 1; entry < symbols.sh_size / symbols.sh_entsize; ++entry)
            {
                Elf64_Sym symbol {};
                if (! read (symbol, symbols.sh_offset + entry * symbols.sh_entsize))
                    break;

                const auto binding = ELF64_ST_BIND (symbol.st_info);
                if (symbol.st_shndx != SHN_UNDEF && (binding == STB_GLOBAL || binding == STB_WEAK || binding == STB_GNU_UNIQUE)
                    && symbol.st_name < strings.sh_size && strings.sh_offset + symbol.st_name < bytes.size())
                    names.insert (std::string (bytes.c_str() + strings.sh_offset + symbol.st_name));
            }
        }

        return names;
    }

    /** The host's GUI thread waking the instance's GUI object every 10 ms until the framework's
        timer thread runs (it is started from a message); false when it still does not after ten
        seconds. */
    bool wakeUntilTheFrameworksTimerThreadRuns (Instance& instance)
    {
        const auto timerThreadRuns = [] {
            const auto names = threadNames();
            return std::find (names.begin(), names.end(), "JUCE Timer") != names.end();
        };

        return waitUntil ([&] {
            EXPECT_EQ (instance.timerWakeup(), AAX_SUCCESS);
            return timerThreadRuns();
        }, std::chrono::seconds (10), std::chrono::milliseconds (10));
    }
} // namespace

TEST_F (LoadedBundle, ExportsTheSevenEntryPointsAndNothingElse)
{
    uint64_t version = 0;
    EXPECT_EQ (getSDKVersion (&version), ACF_OK);
    EXPECT_EQ (version, 0x0000020501344DC8u);

    IACFComponentDefinition* component = reinterpret_cast<IACFComponentDefinition*> (0x1);
    EXPECT_EQ (registerComponent (host.unknown(), 0, &component), ACF_OK);
    EXPECT_EQ (component, nullptr);
    void* factory = reinterpret_cast<void*> (0x1);
    EXPECT_EQ (getClassFactory (host.unknown(), IID_IACFUnknown, IID_IACFUnknown, &factory), AAX_ERROR_UNIMPLEMENTED);
    EXPECT_EQ (factory, nullptr);

    // A host loads many bundles into one process: none may see another's library or framework.
    EXPECT_EQ (definedDynamicSymbols (QUINDLE_AAX_BUNDLE),
               (std::set<std::string> { "ACFCanUnloadNow", "ACFGetClassFactory", "ACFGetSDKVersion", "ACFRegisterComponent",
                                        "ACFRegisterPlugin", "ACFShutdown", "ACFStartup" }));
}

TEST_F (LoadedBundle, StartupGivesTheBundleTheHostsServicesForItsTracesAndAssertions)
{
    // Start-up made the host-services object: one host object per version, held by the bundle.
    std::vector<acfIID> created;
    for (const auto& creation : host.factory().creations())
    {
        if (creation.component == AAXCompID_HostServices)
        {
            EXPECT_EQ (creation.result, ACF_OK);
            created.push_back (creation.iid);
        }
    }
    EXPECT_EQ (created, (std::vector<acfIID> { IID_IAAXHostServicesV1, IID_IAAXHostServicesV2, IID_IAAXHostServicesV3 }));
    EXPECT_EQ (host.services().references(), 3);

    // A trace from inside the bundle: a registration that fails reports to the host of start-up.
    HostOptions withoutDefinition;
    withoutDefinition.pluginDefinition = Versions::none();
    Host other (withoutDefinition);
    IACFPluginDefinition* otherDefinition = nullptr;
    EXPECT_EQ (registerPlugin (other.unknown(), &otherDefinition), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ (host.services().traceTexts(),
               (std::vector<std::string> { "AAX_CheckedResult - throwing AAX_ERROR_NULL_OBJECT (-20004)",
                                           "AAXRegisterPlugin exception caught: AAX_ERROR_NULL_OBJECT (-20004)" }));

    // An assertion report from inside the bundle: one of its parameters refuses 0 steps.
    {
        QuindleInstance quindle (host, *effect);
        ASSERT_EQ (quindle.initializeResult, AAX_SUCCESS);
        AAX_IParameter* width = nullptr;
        ASSERT_EQ (quindle.dataModel().GetParameter ("Width", &width), AAX_SUCCESS);
        ASSERT_NE (width, nullptr);
        const uint32_t steps = width->GetNumberOfSteps();
        width->SetNumberOfSteps (0);
        EXPECT_EQ (width->GetNumberOfSteps(), steps);
    }
    const auto assertions = host.services().assertions();
    ASSERT_EQ (assertions.size(), 1u);
    EXPECT_EQ (assertions[0].file, "/Library/SDKs/AAX/Interfaces/AAX_CParameter");
    EXPECT_EQ (assertions[0].line, 831);
    EXPECT_EQ (assertions[0].note, "0 < numSteps");
    EXPECT_EQ (assertions[0].flags, 1);

    host.services().clear();   // reported as this test meant them to be
}

TEST_F (LoadedBundle, RegistrationDescribesQuindleAndLeavesNothingBehind)
{
    const auto description = collection->description();
    EXPECT_EQ (description.effects[0].id, "com.Norvane.Quindle");
    EXPECT_EQ (description.manufacturerNames, std::vector<std::string> { "Norvane" });
    EXPECT_EQ (description.packageNames, (std::vector<std::string> { "Quindle", "Quindle" }));
    EXPECT_EQ (description.packageVersion, 0x010200u);
    EXPECT_EQ (static_cast<IACFUnknown*> (definition), collection->pluginDefinition().unknown());

    const auto effectDescription = effect->description();
    EXPECT_EQ (effectDescription.names, std::vector<std::string> { "Quindle" });
    EXPECT_EQ (effectDescription.categories, std::vector<uint32_t> { 512 });
    EXPECT_NE (effect->procPtr (kAAX_ProcPtrID_Create_EffectParameters), nullptr);
    EXPECT_NE (effect->procPtr (kAAX_ProcPtrID_Create_EffectGUI), nullptr);

    // Mono or stereo in, stereo out: one component per pair, each with its own plug-in ID.
    ASSERT_EQ (effectDescription.components.size(), 2u);
    ASSERT_NE (componentFor (AAX_eStemFormat_Mono, AAX_eStemFormat_Stereo), nullptr);
    ASSERT_NE (componentFor (AAX_eStemFormat_Stereo, AAX_eStemFormat_Stereo), nullptr);

    const std::vector<std::pair<std::string, AAX_CFieldIndex>> expectedFields {
        { "AddAudioIn", 0 },     { "AddAudioOut", 1 },    { "AddAudioBufferLength", 2 }, { "AddDataInPort", 3 },
        { "AddPrivateData", 4 }, { "AddPrivateData", 5 }, { "AddPrivateData", 6 },       { "AddPrivateData", 7 },
    };
    std::vector<AAX_CPropertyValue> pluginIDs;
    const void* processProc = nullptr;

    for (const auto* component : effectDescription.components)
    {
        const auto componentDescription = component->description();
        std::vector<std::pair<std::string, AAX_CFieldIndex>> fields;
        for (const auto& field : componentDescription.fields)
            fields.emplace_back (field.operation, field.index);
        EXPECT_EQ (fields, expectedFields) << "the wrapper's context, field by field";

        ASSERT_EQ (componentDescription.processProcs.size(), 1u);
        const auto& proc = componentDescription.processProcs[0];
        EXPECT_EQ (proc.kind, "Native");
        EXPECT_TRUE (processProc == nullptr || processProc == proc.processProc) << "one process procedure for all";
        processProc = proc.processProc;
        EXPECT_EQ (propertyOf (proc, AAX_eProperty_ManufacturerID), kManufacturer);
        EXPECT_EQ (propertyOf (proc, AAX_eProperty_ProductID), kProduct);
        EXPECT_EQ (propertyOf (proc, AAX_eProperty_CanBypass), 1);
        ASSERT_TRUE (propertyOf (proc, AAX_eProperty_PlugInID_Native).has_value());
        pluginIDs.push_back (*propertyOf (proc, AAX_eProperty_PlugInID_Native));
    }
    EXPECT_NE (pluginIDs[0], pluginIDs[1]);

    EXPECT_EQ (host.outstandingReferences() - host.services().references(), 1)
        << "besides the host services of start-up, only the definition, now the host's: " << host.describeReferences();
    EXPECT_EQ (canUnloadNow (host.unknown()), 0) << "registration made no lasting objects";
    EXPECT_TRUE (host.services().traces().empty());
}

TEST_F (LoadedBundle, AnInstanceOffersTheThirteenParametersAndTheMasterBypassWithTheirTexts)
{
    QuindleInstance quindle (host, *effect);
    ASSERT_EQ (quindle.initializeResult, AAX_SUCCESS);
    auto& dataModel = quindle.dataModel();

    int32_t count = 0;
    EXPECT_EQ (dataModel.GetNumberOfParameters (&count), AAX_SUCCESS);
    ASSERT_EQ (count, 14);
    HostString bypass;
    EXPECT_EQ (dataModel.GetMasterBypassParameter (&bypass), AAX_SUCCESS);
    EXPECT_EQ (bypass.text(), "MasterBypassID");

    std::vector<std::string> registered;
    for (int32_t index = 0; index < count; ++index)
    {
        const auto& expected = expectedParameters[index];
        SCOPED_TRACE (expected.id);
        registered.push_back (expected.id);

        HostString id, name;
        EXPECT_EQ (dataModel.GetParameterIDFromIndex (index, &id), AAX_SUCCESS);
        EXPECT_EQ (id.text(), expected.id);
        EXPECT_EQ (dataModel.GetParameterName (expected.id, &name), AAX_SUCCESS);
        EXPECT_EQ (name.text(), expected.name);

        double normalisedDefault = -1.0;
        EXPECT_EQ (dataModel.GetParameterDefaultNormalizedValue (expected.id, &normalisedDefault), AAX_SUCCESS);
        EXPECT_NEAR (normalisedDefault, expected.normalisedDefault, 1.0e-6);
        EXPECT_NEAR (quindle.normalisedValue (expected.id), expected.normalisedDefault, 1.0e-6) << "a new instance starts at its defaults";
        EXPECT_EQ (quindle.textOf (expected.id, expected.normalisedDefault), expected.defaultText);
    }
    EXPECT_EQ (quindle.instance.automation().registeredParameters(), registered);

    struct TextCase { const char* id; double normalised; const char* text; };
    const TextCase texts[] {
        { "Input M/S", 1.0, "S Solo" }, { "Balance", 0.0, "100L" },   { "Balance", 0.315, "37.0L" },
        { "Balance", 1.0, "100R" },     { "Width", 1.0, "200" },      { "Mono Freq", 1.0, "999Hz" },
        { "Output Gain", 0.0, "-18.0" }, { "MasterBypassID", 1.0, "On" },
    };
    for (const auto& t : texts)
        EXPECT_EQ (quindle.textOf (t.id, t.normalised), t.text) << t.id << " at " << t.normalised;

    double fromText = -1.0;
    EXPECT_EQ (dataModel.GetParameterValueFromString ("Width", &fromText, HostString ("150")), AAX_SUCCESS);
    EXPECT_NEAR (fromText, 0.75, 1.0e-6);
    HostString shortName;
    EXPECT_EQ (dataModel.GetParameterNameOfLength ("Input M/S", &shortName, 4), AAX_SUCCESS);
    EXPECT_EQ (shortName.text(), "In M");
}

TEST_F (LoadedBundle, AudioRunsThroughTheRegisteredProcessProcedureAndFollowsTheHostsAutomation)
{
    QuindleInstance quindle (host, *effect);
    ASSERT_EQ (quindle.initializeResult, AAX_SUCCESS);
    const auto* component = componentFor (AAX_eStemFormat_Stereo, AAX_eStemFormat_Stereo);
    ASSERT_NE (component, nullptr);
    Algorithm algorithm (*component, quindle.dataModel(), quindle.instance.controller(), kBlockSize);
    ASSERT_TRUE (algorithm.problems().empty()) << algorithm.problems()[0];
    ASSERT_EQ (algorithm.numInputs(), 2);
    ASSERT_EQ (algorithm.numOutputs(), 2);

    const auto signal = twoToneSignal (8 * kBlockSize, kSampleRate);
    const size_t pastTheRamps = 4 * kBlockSize;   // the gain and width ramps take 25 ms
    const auto identity = [] (double l, double r) { return Sample { l, r }; };

    EXPECT_LT (largestError (signal, render (algorithm, signal), 0, identity), 1.0e-6) << "the defaults change nothing";

    // A control surface moves Width to 0 %: the host is asked, answers, and the processor follows.
    auto& automation = quindle.instance.automation();
    automation.clearEvents();
    int32_t changesBefore = 0;
    quindle.dataModel().GetNumberOfChanges (&changesBefore);
    EXPECT_EQ (quindle.dataModel().SetParameterNormalizedValue ("Width", 0.0), AAX_SUCCESS);

    const auto requests = automation.eventsOf (AutomationDelegate::Event::Kind::setRequest);
    ASSERT_EQ (requests.size(), 1u);
    EXPECT_EQ (requests[0].parameterID, "Width");
    EXPECT_EQ (requests[0].value, 0.0);
    ASSERT_EQ (automation.deliveries().size(), 1u);
    EXPECT_EQ (automation.deliveries()[0].result, AAX_SUCCESS);
    EXPECT_NEAR (quindle.normalisedValue ("Width"), 0.0, 1.0e-9);
    EXPECT_EQ (quindle.textOf ("Width", quindle.normalisedValue ("Width")), "0");
    int32_t changesAfter = 0;
    quindle.dataModel().GetNumberOfChanges (&changesAfter);
    EXPECT_GT (changesAfter, changesBefore);

    const auto mono = [] (double l, double r) { return withSideGain (l, r, widthGain (0.0)); };
    EXPECT_LT (largestError (signal, render (algorithm, signal), pastTheRamps, mono), 1.0e-5) << "width 0 % is mono";

    // The master bypass reaches the algorithm as a packet on its data-in port.
    EXPECT_EQ (quindle.dataModel().SetParameterNormalizedValue ("MasterBypassID", 1.0), AAX_SUCCESS);
    const auto bypassed = render (algorithm, signal);
    const auto port = algorithm.portContents (3);
    EXPECT_TRUE (std::any_of (port.begin(), port.end(), [] (uint8_t byte) { return byte != 0; })) << "bypass on";
    EXPECT_LT (largestError (signal, bypassed, 0, identity), 1.0e-6) << "bypassed, the input passes unchanged";
    EXPECT_TRUE (algorithm.problems().empty());
}

TEST_F (LoadedBundle, AMonoInputInstanceInitialisesOnItsComponentAndRendersStereo)
{
    QuindleInstance quindle (host, *effect);
    ASSERT_EQ (quindle.instance.uninitialize(), AAX_SUCCESS);

    quindle.instance.controller().state.inputStemFormat = AAX_eStemFormat_Mono;
    ASSERT_EQ (quindle.instance.initialize (effect->createDataModel()), AAX_SUCCESS);
    const auto* component = componentFor (AAX_eStemFormat_Mono, AAX_eStemFormat_Stereo);
    ASSERT_NE (component, nullptr);
    Algorithm algorithm (*component, quindle.dataModel(), quindle.instance.controller(), kBlockSize);
    ASSERT_EQ (algorithm.numInputs(), 1);

    const auto signal = twoToneSignal (kBlockSize, kSampleRate);
    const auto output = algorithm.process ({ signal[0] });
    ASSERT_EQ (output.size(), 2u);
    for (size_t i = 0; i < signal[0].size(); ++i)
    {
        ASSERT_NEAR (output[0][i], signal[0][i], 1.0e-6) << "the mono input on both sides, at " << i;
        ASSERT_NEAR (output[1][i], signal[0][i], 1.0e-6) << i;
    }
    EXPECT_TRUE (algorithm.problems().empty());
}

TEST_F (LoadedBundle, BothChunksRestoreIntoASecondInstance)
{
    // Every parameter away from its default, in the normalised values a host sends.
    const double settings[] { 1.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0, 0.315, 1.0, 0.75, 0.5, 1.0, 0.25 };
    QuindleInstance first (host, *effect);
    ASSERT_EQ (first.initializeResult, AAX_SUCCESS);
    for (size_t index = 0; index < 13; ++index)
        ASSERT_EQ (first.dataModel().SetParameterNormalizedValue (expectedParameters[index].id, settings[index]), AAX_SUCCESS);

    int32_t chunks = 0;
    EXPECT_EQ (first.dataModel().GetNumberOfChunks (&chunks), AAX_SUCCESS);
    ASSERT_EQ (chunks, 2);
    std::vector<AAX_CTypeID> ids (2);
    for (int32_t index = 0; index < chunks; ++index)
        EXPECT_EQ (first.dataModel().GetChunkIDFromIndex (index, &ids[static_cast<size_t> (index)]), AAX_SUCCESS);
    EXPECT_EQ (ids, (std::vector<AAX_CTypeID> { kElckChunk, kJuceChunk }));

    for (const auto id : ids)
    {
        SCOPED_TRACE (id == kElckChunk ? "elck" : "juce");
        auto saved = first.chunk (id);
        ASSERT_GT (saved.chunk()->fSize, 0);

        QuindleInstance second (host, *effect);
        ASSERT_EQ (second.initializeResult, AAX_SUCCESS);
        second.instance.automation().clearEvents();
        EXPECT_EQ (second.dataModel().SetChunk (id, saved.chunk()), AAX_SUCCESS);

        for (size_t index = 0; index < 13; ++index)
            EXPECT_NEAR (second.normalisedValue (expectedParameters[index].id), settings[index], 1.0e-4) << expectedParameters[index].id;
        EXPECT_NEAR (second.normalisedValue ("MasterBypassID"), 0.0, 1.0e-9) << "the bypass is no part of either chunk";
        EXPECT_GE (second.instance.automation().eventsOf (AutomationDelegate::Event::Kind::setRequest).size(), 13u)
            << "the host hears of every restored value";

        AAX_CBoolean equal = 0;
        auto active = first.chunk (kElckChunk);
        EXPECT_EQ (second.dataModel().CompareActiveChunk (active.chunk(), &equal), AAX_SUCCESS);
        EXPECT_EQ (equal, 1) << "the second instance now holds the first one's settings";
    }
}

TEST_F (LoadedBundle, TheEditorIsCreatedForTheHostsViewAndGoesWithIt)
{
    QuindleInstance quindle (host, *effect);
    ASSERT_EQ (quindle.initializeResult, AAX_SUCCESS);
    ASSERT_EQ (quindle.instance.initializeGUI (effect->createGUI()), AAX_SUCCESS);
    EXPECT_EQ (canUnloadNow (host.unknown()), 2) << "the data model and the GUI";

    // Initialize built the editor for the instance's processor, so the GUI knows its size.
    AAX_Point size { 0.0f, 0.0f };
    EXPECT_EQ (quindle.instance.gui()->GetViewSize (&size), AAX_SUCCESS);
    EXPECT_GT (size.horz, 0.0f);
    EXPECT_GT (size.vert, 0.0f);

    // Headless: the host's view is no native window (the wrapper attaches only to one), so the
    // editor stays off the desktop while the view is open.
    EXPECT_EQ (quindle.instance.openView(), AAX_SUCCESS);
    EXPECT_EQ (quindle.instance.gui()->ParameterUpdated ("Width"), AAX_SUCCESS);
    EXPECT_EQ (quindle.instance.closeView(), AAX_SUCCESS);
    EXPECT_EQ (quindle.instance.viewContainer().references(), 0);
    EXPECT_EQ (quindle.instance.gui()->GetViewSize (&size), AAX_ERROR_NULL_OBJECT) << "the editor went with the view";

    EXPECT_EQ (quindle.instance.uninitializeGUI(), AAX_SUCCESS);
    EXPECT_EQ (canUnloadNow (host.unknown()), 1);
    EXPECT_EQ (quindle.instance.uninitialize(), AAX_SUCCESS);
    EXPECT_EQ (canUnloadNow (host.unknown()), 0);
}

TEST_F (LoadedBundle, TheEditorSizesItselfFromTheSavedWidthBeforeTheHostHasAView)
{
    // The editor is built when the GUI is initialised, before the host attaches a view, and sizes
    // itself from the saved width. The framework's AAX wrapper passes a resize of the editor to
    // the host's view without looking whether there is one, so the editor must have its size
    // before the wrapper holds it, and must not resize itself while no view is attached.
    struct Case { const char* name; std::optional<std::string> savedWidth; float width, height; };
    const Case cases[] = {
        { "a saved width",                 "800",        800.0f, 348.0f },
        { "a saved width that is too big", "1200",       1000.0f, 435.0f },
        { "saved text that is no number",  "abc",        700.0f, 305.0f },
        { "nothing saved",                 std::nullopt, 700.0f, 305.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const HomeWithSavedWidth home (c.savedWidth);
        QuindleInstance quindle (host, *effect);
        ASSERT_EQ (quindle.initializeResult, AAX_SUCCESS);
        ASSERT_EQ (quindle.instance.initializeGUI (effect->createGUI()), AAX_SUCCESS);

        AAX_Point size { 0.0f, 0.0f };
        EXPECT_EQ (quindle.instance.gui()->GetViewSize (&size), AAX_SUCCESS);
        EXPECT_EQ (size.horz, c.width);
        EXPECT_EQ (size.vert, c.height);
        EXPECT_EQ (quindle.instance.gui()->ParameterUpdated ("Width"), AAX_SUCCESS) << "the host talks to the GUI before the view";

        EXPECT_EQ (quindle.instance.openView(), AAX_SUCCESS);
        EXPECT_TRUE (quindle.instance.viewContainer().viewSizes().empty()) << "the editor asked for no other size";
        EXPECT_EQ (quindle.instance.closeView(), AAX_SUCCESS);

        EXPECT_EQ (quindle.instance.uninitializeGUI(), AAX_SUCCESS);
        EXPECT_EQ (quindle.instance.uninitialize(), AAX_SUCCESS);
    }
}

TEST_F (LoadedBundle, TimerWakeupRunsTheFrameworksMessageLoopAndNothingOfItOutlivesTheLastInstance)
{
    const auto threadsBefore = threadNames();
    {
        QuindleInstance quindle (host, *effect);
        ASSERT_EQ (quindle.initializeResult, AAX_SUCCESS);
        ASSERT_EQ (quindle.instance.initializeGUI (effect->createGUI()), AAX_SUCCESS);

        // The framework starts its timer thread from a message, once its loop runs: the host's
        // wakeups on its GUI thread run it.
        EXPECT_TRUE (wakeUntilTheFrameworksTimerThreadRuns (quindle.instance));
    }

    EXPECT_EQ (canUnloadNow (host.unknown()), 0);
    EXPECT_EQ (threadNames(), threadsBefore) << "the bundle runs no thread without an instance";
}

TEST_F (LoadedBundle, ANaNFromTheHostLeavesTheWakeupsToTheHostWhileTheEditorHasNoView)
{
    // A NaN Width once kept the editor's slider and its value posting one message after another
    // without end, and the wakeup never returned. The editor is built here but has no view; the
    // xvfb test does the same with the view in a real window, and the message loop's own tests
    // give a wakeup such a chain.
    QuindleInstance quindle (host, *effect);
    ASSERT_EQ (quindle.initializeResult, AAX_SUCCESS);
    ASSERT_EQ (quindle.instance.initializeGUI (effect->createGUI()), AAX_SUCCESS);
    quindle.dataModel().UpdateParameterNormalizedValue ("Width", std::numeric_limits<double>::quiet_NaN(), AAX_eUpdateSource_Unspecified);

    {
        const Watchdog watchdog ("TimerWakeup", std::chrono::seconds (30));
        EXPECT_TRUE (wakeUntilTheFrameworksTimerThreadRuns (quindle.instance)) << "the framework's other messages were delivered";
    }

    EXPECT_NEAR (quindle.normalisedValue ("Width"), 0.5, 1.0e-6) << "the parameter kept its value";
}

TEST_F (LoadedBundle, WithoutAViewTheEditorLeavesAWidthSavedElsewhereAlone)
{
    // The host's wakeups run the editor's poll while the host has not attached a view yet. The
    // framework's wrapper would hand a resize of the editor to the missing view, so the editor
    // must leave a width another instance saved until it is in the host's window.
    const HomeWithSavedWidth home (std::nullopt);
    QuindleInstance quindle (host, *effect);
    ASSERT_EQ (quindle.initializeResult, AAX_SUCCESS);
    ASSERT_EQ (quindle.instance.initializeGUI (effect->createGUI()), AAX_SUCCESS);

    home.store ("900");
    const auto pastTheNextPoll = std::chrono::steady_clock::now() + std::chrono::milliseconds (1500);
    while (std::chrono::steady_clock::now() < pastTheNextPoll)
    {
        EXPECT_EQ (quindle.instance.timerWakeup(), AAX_SUCCESS);
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }

    AAX_Point size { 0.0f, 0.0f };
    EXPECT_EQ (quindle.instance.gui()->GetViewSize (&size), AAX_SUCCESS);
    EXPECT_EQ (size.horz, 700.0f);
    EXPECT_EQ (home.storedWidth(), "900") << "and nothing was written back";
}
} // namespace quindle::test::aaxhost
