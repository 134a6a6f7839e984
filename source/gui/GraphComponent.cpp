#include "GraphComponent.h"

// Placeholder until the response graph lands: it holds the graph's place and mappings.
TalEqualizerGUI::GraphComponent::GraphComponent (TalEqualizerGUI& o) : owner (o) {}
TalEqualizerGUI::GraphComponent::~GraphComponent() = default;

PlotMapping TalEqualizerGUI::GraphComponent::getMapping() const noexcept
{
    return { (float) owner.getWidth(), (float) getWidth(), (float) getHeight() };
}

int TalEqualizerGUI::GraphComponent::hitTestBand (juce::Point<float>) const { return -1; }

void TalEqualizerGUI::GraphComponent::paint (juce::Graphics&) {}
