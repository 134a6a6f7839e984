/*
 * Checks the built VST3 bundle's editor as a host window shows it. It covers the opening size
 * against the sizing rules for the primary display, clamping and ratio-keeping of host resizes,
 * and that the size survives closing, reopening and a project round trip. The fixture loads the
 * single plug-in type found in the bundle at 48 kHz and 512 samples. savedSizeInState unwraps the
 * host's state block down to the product's XML to read the saved size. The last test reaches the
 * component's ISpectrumControl through JUCE's extensions to show that the analyser only runs while
 * an editor is open.
 */
#include <juce_audio_processors/juce_audio_processors.h>

#include "BuiltArtefacts.h"
#include "HostedEditorWindow.h"
#include "TestUtilities.h"
#include "editor/EditorSizing.h"
#include "editor/GuiScalePreset.h"
#include "editor/GuiSettingsStore.h"
#include "plugin/SpectrumControlInterface.h"

#include <gtest/gtest.h>

// Silences these warnings for the VST3 SDK header only.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wnon-virtual-dtor", "-Wunused-parameter", "-Wshadow")
#include <pluginterfaces/vst/ivstcomponent.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

/* The editor of the built bundle as a DAW shows it: the plug-in's VST3 view attached to a window
   of the host's, resized by the host through the view, and its size kept in the project. */

namespace
{
    class HostedEditor : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            juce::OwnedArray<juce::PluginDescription> found;
            format.findAllTypesForFile (found, BuiltArtefacts::bundle().getFullPathName());
            // The bundle must hold exactly one plug-in type; on failure the message names the
            // bundle's path.
            ASSERT_EQ (found.size(), 1) << BuiltArtefacts::bundle().getFullPathName();
            description = *found[0];
            instance = createInstance();
            ASSERT_NE (instance, nullptr);
        }

        std::unique_ptr<juce::AudioPluginInstance> createInstance()
        {
            juce::String error;
            auto created = format.createInstanceFromDescription (description, 48000.0, 512, error);
            EXPECT_NE (created, nullptr) << error;
            return created;
        }

        /** What the rules give on this screen for the display size new editors open at. */
        static juce::Point<int> expectedOpeningSize()
        {
            // The plug-in runs in this process and reads the same per-user settings file.
            GuiSettingsStore store;
            // A default EditorConfig gives the default preset key, which maps to the scale factor
            // that new editors open with.
            store.configure (EditorConfig());
            const auto preset = getGuiScalePresetForKeyText (store.getDefaultPresetKey());

            const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
            // With no primary display, an empty rectangle goes to the sizing rules.
            return EditorSizing::computeDefaultSize (display != nullptr ? display->userArea : juce::Rectangle<int>(),
                                                     EditorConfig(), getGuiScaleFactor (preset));
        }

        /** The saved editor size inside the state block the host keeps in its project. */
        static juce::Rectangle<int> savedSizeInState (juce::AudioPluginInstance& plugin, bool& sizeSet)
        {
            juce::MemoryBlock project;
            plugin.getStateInformation (project);
            // Any early return below leaves sizeSet false and gives an empty rectangle.
            sizeSet = false;

            // The hosting side wraps the component's own block; the block is the product's XML.
            const auto wrapper = juce::AudioProcessor::getXmlFromBinary (project.getData(), (int) project.getSize());

            // JUCE's VST3 hosting wraps the component's state as base64 text in an IComponent
            // child of an XML wrapper.
            if (wrapper == nullptr || wrapper->getChildByName ("IComponent") == nullptr)
                return {};

            juce::MemoryBlock block;
            block.fromBase64Encoding (wrapper->getChildByName ("IComponent")->getAllSubText());
            // The decoded bytes are parsed a second time to get the product's own XML.
            const auto state = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());

            if (state == nullptr)
                return {};

            // A missing attribute reads as false here, and as 0 for the size.
            sizeSet = state->getBoolAttribute ("uiSavedWindowSizeSet");
            return { juce::roundToInt (state->getDoubleAttribute ("uiSavedWindowWidth")),
                     juce::roundToInt (state->getDoubleAttribute ("uiSavedWindowHeight")) };
        }

        static juce::Point<int> sizeOf (const HostedEditorWindow& window)
        {
            // The editor's bounds are measured, not those of the host window around it.
            return { window.getEditorBounds().getWidth(), window.getEditorBounds().getHeight() };
        }

        juce::VST3PluginFormat format;
        juce::PluginDescription description;
        std::unique_ptr<juce::AudioPluginInstance> instance;
    };
} // namespace

TEST_F (HostedEditor, OpensAtTheSizeTheScreenGivesAndSavesItInTheState)
{
    HostedEditorWindow window (*instance);
    ASSERT_TRUE (window.isOpen());
    EXPECT_EQ (sizeOf (window), expectedOpeningSize());

    bool sizeSet = false;
    const auto saved = savedSizeInState (*instance, sizeSet);
    EXPECT_TRUE (sizeSet);
    EXPECT_EQ (saved.getWidth(), expectedOpeningSize().x);
    EXPECT_EQ (saved.getHeight(), expectedOpeningSize().y);
}

TEST_F (HostedEditor, AHostResizeKeepsTheRatioAndLimitsAndIsSaved)
{
    const struct
    {
        juce::Point<int> requested;
        // 1000 × 625 is already 1.6 : 1; 200 rises to the 500 minimum and 3000 falls to the 1840
        // maximum.
        int expectedWidth; // the view keeps 1.6 : 1 and 500 to 1840 wide
    } cases[] = {
        { { 1000, 625 }, 1000 },
        { { 200, 125 }, 500 },
        { { 3000, 1875 }, 1840 },
    };

    HostedEditorWindow window (*instance);
    ASSERT_TRUE (window.isOpen());

    for (auto& c : cases)
    {
        window.resizeTo (c.requested.x, c.requested.y);
        const auto size = sizeOf (window);
        // The width is also limited by the primary display's usable width, so a small screen
        // lowers the 1840 case.
        const auto maxWidth = juce::jmin (1840, juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea.getWidth());
        EXPECT_EQ (size.x, juce::jmin (c.expectedWidth, maxWidth)) << c.requested.toString();
        EXPECT_NEAR ((double) size.x / size.y, 1.6, 0.005) << size.toString();

        bool sizeSet = false;
        // Each resize must be in the state straight away, with no close or save in between.
        const auto saved = savedSizeInState (*instance, sizeSet);
        EXPECT_EQ (saved.getWidth(), size.x);
        EXPECT_EQ (saved.getHeight(), size.y);
    }
}

TEST_F (HostedEditor, ClosingAndReopeningTheEditorBringsTheSameSizeBack)
{
    {
        HostedEditorWindow window (*instance);
        ASSERT_TRUE (window.isOpen());
        window.resizeTo (1000, 625);
        ASSERT_EQ (sizeOf (window), juce::Point<int> (1000, 625));
    }

    HostedEditorWindow reopened (*instance);
    ASSERT_TRUE (reopened.isOpen());
    EXPECT_EQ (sizeOf (reopened), juce::Point<int> (1000, 625));
}

TEST_F (HostedEditor, AProjectSavedAndReopenedBringsTheSameSizeBack)
{
    juce::MemoryBlock project;

    {
        HostedEditorWindow window (*instance);
        ASSERT_TRUE (window.isOpen());
        window.resizeTo (880, 550);
        ASSERT_EQ (sizeOf (window), juce::Point<int> (880, 550));
    }

    // The state is read after the window has closed, as a host saving a project would.
    instance->getStateInformation (project);

    auto reopened = createInstance();
    ASSERT_NE (reopened, nullptr);
    // A fresh instance gets only the project block, so the size can only come from the state.
    reopened->setStateInformation (project.getData(), (int) project.getSize());

    HostedEditorWindow window (*reopened);
    ASSERT_TRUE (window.isOpen());
    EXPECT_EQ (sizeOf (window), juce::Point<int> (880, 550));
}

TEST_F (HostedEditor, TheAnalyserWorksOnlyWhileTheEditorIsOpen)
{
    // The extension here only reads: it counts the transforms and copies the spectrum.
    struct ComponentFinder : juce::ExtensionsVisitor
    {
        void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }
        Steinberg::Vst::IComponent* component = nullptr;
    } finder;

    instance->getExtensions (finder);
    ISpectrumControl* control = nullptr;
    ASSERT_NE (finder.component, nullptr);
    // A successful queryInterface adds a reference, which the release at the end balances.
    ASSERT_EQ (finder.component->queryInterface (ISpectrumControl::iid, reinterpret_cast<void**> (&control)), Steinberg::kResultOk);

    instance->prepareToPlay (48000.0, 512);
    const auto noise = TestUtilities::makeNoise (2, 48000, 0.3f);
    juce::AudioBuffer<float> block (2, 512);
    juce::MidiBuffer midi;

    const auto play = [&] (int numBlocks) {
        for (int i = 0; i < numBlocks; ++i)
        {
            for (int channel = 0; channel < 2; ++channel)
                block.copyFrom (channel, 0, noise, channel, (i * 512) % (48000 - 512), 512);

            instance->processBlock (block, midi);
        }
    };

    const auto peak = [&] {
        float spectrum[320];
        EXPECT_EQ (control->copySpectrum (0, spectrum, 320), Steinberg::kResultOk);
        return juce::FloatVectorOperations::findMaximum (spectrum, 320);
    };

    play (100);
    // With no editor, no transform runs and the spectrum stays at -84, the value an empty spectrum
    // reads here.
    EXPECT_EQ (control->getNumTransforms(), 0u) << "no editor, no transform";
    EXPECT_EQ (peak(), -84.0f);

    {
        HostedEditorWindow window (*instance);
        ASSERT_TRUE (window.isOpen());
        control->setSpectrumMode (1); // whatever the settings file holds

        // From the first block the editor sees, a frame at the 6143rd sample and every 2048 on.
        play (47);
        // 47 blocks are 24064 samples; frames at 6143, 8191, up to 6143 + 8 × 2048 = 22527 make 9,
        // and the next, at 24575, falls past the end.
        EXPECT_EQ (control->getNumTransforms(), 9u);
        EXPECT_GT (peak(), -60.0f);
    }

    // One block after closing; the count taken then must not grow over the next 100 blocks.
    play (1);
    const auto closed = control->getNumTransforms();
    EXPECT_EQ (peak(), -84.0f) << "a closed editor's spectrum is gone at once";
    play (100);
    EXPECT_EQ (control->getNumTransforms(), closed);

    // Balances the reference taken by queryInterface.
    control->release();
}
