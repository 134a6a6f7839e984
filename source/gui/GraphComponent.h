#pragma once

#include "GraphDrawing.h"
#include "GraphLayers.h"
#include "GraphScene.h"
#include "KeptPicture.h"
#include "TalEqualizerGUI.h"

/** The frequency-response display: spectrum, grid, response curves and one node per band, and
    the place where bands are selected, dragged and shaped with the mouse.

    Every paint reads a fresh scene from the processor. When that scene is the same as the one the
    last paint drew, the picture cannot have changed, and it is drawn from an image kept for that
    case instead of being drawn again; an idle editor thus costs one copy per repaint.
*/
class TalEqualizerGUI::GraphComponent : public juce::Component
{
public:
    explicit GraphComponent (TalEqualizerGUI& owner);
    ~GraphComponent() override;

    /** The plot rectangle and mappings for the current sizes (the panel's width, the graph's size). */
    PlotMapping getMapping() const noexcept;

    /** The band whose node the point (graph coordinates) falls on, or -1. */
    int hitTestBand (juce::Point<float> position) const;

    int getHoverBand() const noexcept { return hoverBand; }
    int getDragBand() const noexcept { return dragBand; }

    /** The right-click menu for a click on the node of `bandIndex`, or on empty space with -1. */
    juce::PopupMenu createBandMenu (int bandIndex) const;

    /** What the graph would draw now. */
    GraphScene readScene() const;

    /** Repaints only if the picture differs from the last one drawn; returns whether it asked to.
        A timer that calls this instead of repaint () costs nothing while nothing changes, and
        when only the spectrum moved, only the spectrum's place is repainted.
    */
    bool refresh();

    /** The area the last refresh asked to repaint; empty if it asked for nothing. */
    juce::Rectangle<int> getLastRefreshArea() const noexcept { return lastRefreshArea; }

    /** Paints so far, how many of them had to draw the picture rather than copy it, and the time
        they took together; for tests and the benchmarks of an open editor.
    */
    int getNumPaints() const noexcept { return numPaints; }
    int getNumPicturesDrawn() const noexcept { return numPicturesDrawn; }
    double getSecondsPainting() const noexcept { return juce::Time::highResolutionTicksToSeconds (ticksPainting); }

    //==============================================================================
    void paint (juce::Graphics&) override;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

private:
    void setHoverBand (int index);
    void drawKeptPicture (juce::Graphics&, const GraphScene&);
    juce::Rectangle<int> areaChangedSinceLastDrawn (const GraphScene&) const;

    TalEqualizerGUI& owner;
    int hoverBand = -1;
    int dragBand = -1;
    juce::Point<float> dragStartPosition;
    BandSettings dragStartBand = kDefaultBand;

    GraphPaintCache paintCache;
    GraphLayers layers;
    juce::Rectangle<int> lastRefreshArea;
    GraphScene lastScene;
    bool lastSceneDrawn = false;
    KeptPicture keptPicture;
    int numPaints = 0, numPicturesDrawn = 0;
    juce::int64 ticksPainting = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GraphComponent)
};
