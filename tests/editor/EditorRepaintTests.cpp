#include "TestUtilities.h"
#include "editor/PluginEditor.h"
#include "gui/BandNodes.h"
#include "gui/GraphComponent.h"
#include "gui/GraphTestSupport.h"
#include "gui/PanelFixture.h"
#include "plugin/PluginProcessor.h"

#include <gtest/gtest.h>

#include <map>

/* What an open editor asks to repaint while its timers run: nothing while nothing changes, and
   while audio plays only the part of the graph where the spectrum moves; and what a node drag
   asks to repaint. */

namespace
{
    /** Stands in for a component's cached image to hear every repaint the component asks for;
        it keeps the request from going further, so only the component that asked is counted.
        Painting goes on as without it.
    */
    class RepaintListener : public juce::CachedComponentImage
    {
    public:
        RepaintListener (juce::Component& c, std::vector<juce::Rectangle<int>>& areasToFill)
            : component (c), areas (areasToFill) {}

        void paint (juce::Graphics& g) override { component.paintEntireComponent (g, false); }
        bool invalidateAll() override { return invalidate ({ 0, 0, 1 << 20, 1 << 20 }); }
        void releaseResources() override {}

        bool invalidate (const juce::Rectangle<int>& area) override
        {
            areas.push_back (area);
            return false;
        }

    private:
        juce::Component& component;
        std::vector<juce::Rectangle<int>>& areas;
    };

    class EditorRepaints : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            BandSettings band = kDefaultBand;
            band.active = true;
            band.frequency = 400.0f;
            band.gain = 5.0f;
            processor.setBand (0, band, false);
            GraphTestSupport::runNoise (processor, 48000.0, 0.5);

            editor = std::make_unique<TalEqualizerAudioProcessorEditor> (processor, settingsFolder);
            editor->setVisible (true);
            editor->getMainPanel().selectBand (0);
            letTimersRun (300);
        }

        void TearDown() override
        {
            editor.reset();
            settingsFolder.deleteRecursively();
        }

        /** Listens to the editor and everything in it, from a picture of it all painted as a
            window would paint it.
        */
        void listenToEveryComponent()
        {
            listenTo (*editor);
            paintAll();

            for (auto& entry : requests)
                entry.second.clear();
        }

        void listenTo (juce::Component& component)
        {
            component.setCachedComponentImage (new RepaintListener (component, requests[&component]));

            for (auto* child : component.getChildren())
                listenTo (*child);
        }

        void paintAll() { editor->createComponentSnapshot (editor->getLocalBounds()); }

        static void letTimersRun (int milliseconds)
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
        }

        /** Forgets what a component and everything in it asked for. */
        void forget (juce::Component& component)
        {
            requests[&component].clear();

            for (auto* child : component.getChildren())
                forget (*child);
        }

        juce::String componentsThatAsked() const
        {
            juce::StringArray names;

            for (const auto& [component, areas] : requests)
                if (! areas.empty())
                    names.add (juce::String (typeid (*component).name()) + " \"" + component->getName() + "\" x" + juce::String ((int) areas.size()));

            return names.joinIntoString (", ");
        }

        juce::File settingsFolder { TestUtilities::createUniqueTemporaryFolder ("editor-repaints") };
        TalEqualizerAudioProcessor processor;
        std::unique_ptr<TalEqualizerAudioProcessorEditor> editor;
        std::map<juce::Component*, std::vector<juce::Rectangle<int>>> requests;
    };
} // namespace

TEST_F (EditorRepaints, AnIdleEditorAsksForNoRepaintWhileItsTimersRun)
{
    listenToEveryComponent();
    letTimersRun (600);

    EXPECT_EQ (componentsThatAsked(), "") << "about 18 ticks of the panel and 5 of the menu bar";
}

TEST_F (EditorRepaints, WhileAudioPlaysOnlyTheSpectrumsPlaceInTheGraphIsRepainted)
{
    auto& graph = editor->getMainPanel().getGraph();
    listenToEveryComponent();

    for (int tick = 0; tick < 10; ++tick)
    {
        GraphTestSupport::runNoise (processor, 48000.0, 0.2, tick % 2 == 0 ? 0.3f : 0.05f);
        letTimersRun (40);
        paintAll();
    }

    const auto graphAreas = requests[&graph];
    EXPECT_GE (graphAreas.size(), 9u) << "the spectrum moved at every tick";

    // The header above the plot and the frequency labels below it are left alone.
    const auto plot = graph.getMapping().getPlotArea();

    for (const auto& area : graphAreas)
    {
        EXPECT_GT ((float) area.getY(), plot.getY() - 4.0f) << area.toString();
        EXPECT_LT ((float) area.getBottom(), plot.getBottom() + 4.0f) << area.toString();
    }

    requests[&graph].clear();
    EXPECT_EQ (componentsThatAsked(), "") << "nothing but the graph";
}

TEST_F (EditorRepaints, ANodeDragRepaintsTheGraphAndTheKnobsItMovesAndNothingElse)
{
    auto& panel = editor->getMainPanel();
    auto& graph = panel.getGraph();
    const auto from = BandNodes::centre (processor.getBand (0).settings, graph.getMapping());
    listenToEveryComponent();

    Mouse::press (graph, from);

    for (int step = 1; step <= 3; ++step)
        Mouse::drag (graph, from, from + juce::Point<float> (30.0f, 10.0f) * (float) step);

    Mouse::release (graph, from, from + juce::Point<float> (90.0f, 30.0f));

    EXPECT_GE (requests[&graph].size(), 4u) << "the press and every step";
    forget (graph);

    for (const auto id : { frequencyKnob, gainKnob })
    {
        auto* knob = panel.getBandEditor().findChildWithID (kKnobs[id]->name);
        ASSERT_NE (knob, nullptr) << kKnobs[id]->name;
        EXPECT_FALSE (requests[knob].empty()) << kKnobs[id]->name << " shows the moving value";
        forget (*knob);
    }

    EXPECT_EQ (componentsThatAsked(), "") << "not the panel, its band editor or the other controls";
}
