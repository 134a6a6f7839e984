#pragma once

#include "GraphDrawing.h"
#include "GraphLayers.h"
#include "GraphScene.h"
#include "KeptPicture.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The frequency-response display: spectrum, grid, response curves and one node per band, and
    the place where bands are selected, dragged and shaped with the mouse.

    It knows nothing of the panel or the processor. It reads what it shows through `readModel` at
    every paint, hit test and refresh, so it keeps no model of its own, and it reports what the
    user did through the callbacks below, which its owner wires. Its menus are drawn with its
    look-and-feel.

    When the scene of a paint is the same as the one the last paint drew, the picture cannot have
    changed, and it is drawn from an image kept for that case instead of being drawn again; an idle
    editor thus costs one copy per repaint.
*/
class GraphComponent : public juce::Component,
                       public juce::TooltipClient
{
public:
    explicit GraphComponent (const PanelPalette& palette);
    ~GraphComponent() override;

    //==============================================================================
    /** Fills in the bands, spectrum, "power", sample rate and selected band of a scene; the graph
        adds its own sizes and hover.
    */
    std::function<void (GraphScene&)> readModel;

    /** A press on a node (its index) or on empty space (-1) selects it. */
    std::function<void (int bandIndex)> onBandSelected;

    /** A left press on a node starts a move; every drag step, and each wheel step over a node or
        the selected band, hands over the band as it should now be; the release ends the move.
    */
    std::function<void (int bandIndex)> onMoveStarted;
    std::function<void (int bandIndex, const BandSettings& band)> onBandMoved;
    std::function<void (int bandIndex)> onMoveEnded;

    /** An Alt-press on a node listens to its band while the mouse is held (the node still drags);
        the release reports -1.
    */
    std::function<void (int bandIndex)> onListenHeld;

    /** A right click, at a point in the graph's coordinates, on a node (its index) or on empty space (-1). */
    std::function<void (juce::Point<float> position, int bandIndex)> onMenuRequested;

    /** A double-click on a node: its gain goes back to 0 dB. */
    std::function<void (int bandIndex)> onGainReset;

    /** A double-click on empty space, at a point in the graph's coordinates: a band is added there. */
    std::function<void (juce::Point<float> position)> onAddBandRequested;

    /** An arrow key nudged the selected band, handing over the band as it should now be; a run of
        nudges is one edit, as one drag is.
    */
    std::function<void (int bandIndex, const BandSettings& band)> onBandNudged;

    //==============================================================================
    /** The graph's sizes are fractions of the panel's width W, which the panel gives it when it lays out. */
    void setPanelWidth (float newPanelWidth);

    /** The plot rectangle and mappings for the current sizes (the panel's width, the graph's size). */
    PlotMapping getMapping() const noexcept;

    /** The band whose node the point (graph coordinates) falls on, or -1. */
    int hitTestBand (juce::Point<float> position) const;

    int getHoverBand() const noexcept { return hoverBand; }
    int getDragBand() const noexcept { return dragBand; }
    int getHeldListenBand() const noexcept { return heldListenBand; }

    /** The right-click menu for a click on the node of `bandIndex`, or on empty space with -1. */
    juce::PopupMenu createBandMenu (int bandIndex) const;

    /** What the graph would draw now. */
    GraphScene readScene() const;

    /** Repaints only if the picture differs from the last one drawn; returns whether it asked to.
        A timer that calls this instead of repaint () costs nothing while nothing changes, and
        when only the spectrum moved, only the spectrum's place is repainted.
    */
    bool refresh();

    /** Paints so far, how many of them had to draw the picture rather than copy it, and the time
        they took together; for tests and the benchmarks of an open editor.
    */
    int getNumPaints() const noexcept { return numPaints; }
    int getNumPicturesDrawn() const noexcept { return numPicturesDrawn; }
    double getSecondsPainting() const noexcept { return juce::Time::highResolutionTicksToSeconds (ticksPainting); }

    //==============================================================================
    void paint (juce::Graphics&) override;

    /** The hovered node's band, for the editor's tooltip window. */
    juce::String getTooltip() override;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

    /** The arrow keys nudge the selected band: left and right its frequency, up and down its gain
        (a pass filter's Q), in fine steps with Ctrl. Whoever holds the keyboard focus passes keys
        on here; returns whether the key was used.
    */
    bool keyPressed (const juce::KeyPress&) override;

private:
    void setHoverBand (int index);
    void endDrag();

    /** Where the dragged node should be for the pointer at `position`: the grab offset kept, and
        each stretch dragged with Ctrl held counted at a fraction of its length.
    */
    juce::Point<float> dragTarget (const juce::MouseEvent&);
    void drawKeptPicture (juce::Graphics&, const GraphScene&);
    juce::Rectangle<int> areaChangedSinceLastDrawn (const GraphScene&) const;

    const PanelPalette& palette;
    float panelWidth = 0.0f;
    int hoverBand = -1;
    int dragBand = -1;
    int heldListenBand = -1;
    bool cursorInside = false;
    juce::Point<float> cursor;
    juce::Point<float> dragStartNode, dragAnchorPointer, dragAnchorNode;
    bool dragAnchorFine = false;
    BandSettings dragStartBand = kDefaultBand;

    GraphPaintCache paintCache;
    GraphLayers layers;
    GraphScene lastScene;
    bool lastSceneDrawn = false;
    KeptPicture keptPicture;
    int numPaints = 0, numPicturesDrawn = 0;
    juce::int64 ticksPainting = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GraphComponent)
};
