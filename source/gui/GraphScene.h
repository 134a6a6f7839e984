#pragma once

#include "engine/BandSettings.h"
#include "engine/ResponseDesign.h"
#include "engine/SpectrumAnalyser.h"
#include "engine/SpectrumMode.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

/** Everything one picture of the response graph depends on, read from the processor and the panel
    in one go. Drawing takes only this (and the palette), so tests and benchmarks can draw without
    a host, and two equal scenes always give the same picture. The graph reads its band menu and
    its hit tests from it too, so it never needs the processor.
*/
struct GraphScene
{
    float panelWidth = 0.0f;
    float width = 0.0f, height = 0.0f;
    bool powerOn = true;
    double sampleRate = 44100.0;

    /** The design the bands are heard with, so the curves are drawn with it too. */
    ResponseDesign responseDesign = ResponseDesign::classic;
    int selectedBand = -1;
    int hoverBand = -1;

    /** False while the processor has one channel in or out: every band is then heard as Stereo,
        whatever placement it keeps, and the graph draws it so.
    */
    bool placementApplies = true;

    /** The band whose node is being dragged, or -1: its values show beside it. */
    int dragBand = -1;

    /** Where the pointer is over the graph with no node under it, for the frequency and gain
        readout there; off the graph, over a node or while dragging, nothing.
    */
    bool showsCursor = false;
    juce::Point<float> cursor;

    /** The band heard alone, or -1: the graph lights its region and marks its node. */
    int listenBand = -1;

    /** Inactive slots hold kDefaultBand; only a Dynamic band keeps its live offset. */
    std::array<BandReadout, kNumBandSlots> bands {};
    std::array<float, kNumSpectrumPoints> spectrumDb {};

    /** Which spectra are drawn; a spectrum not drawn does not count in comparing scenes. */
    SpectrumMode spectrumMode = SpectrumMode::output;
    std::array<float, kNumSpectrumPoints> inputSpectrumDb {};

    /** The side-chain's spectrum: a third trace beside the input's while a side-chain comes in. */
    bool sidechainConnected = false;
    std::array<float, kNumSpectrumPoints> sidechainSpectrumDb {};
    bool drawsSidechainSpectrum() const noexcept { return sidechainConnected && analysesInput (spectrumMode); }

    bool isActive (int index) const noexcept;
    bool hasActiveBand() const noexcept;

    /** One curve per placement in use is drawn, and each node sits on its own: any active band is
        off Stereo and placement applies.
    */
    bool drawsPlacementCurves() const noexcept;
    int getNumActiveBands() const noexcept;

    /** Stores a band as drawing sees it: the fields the picture does not use are left out, so they
        cannot make two scenes differ.
    */
    void setBand (int index, const BandReadout& readout) noexcept;

    /** True when drawing either scene gives the same picture: with power off the spectra do not count. */
    bool drawsSamePictureAs (const GraphScene& other) const noexcept;

    bool operator== (const GraphScene& other) const noexcept;
    bool operator!= (const GraphScene& other) const noexcept { return ! (*this == other); }
};

/** The gain a band is drawn with: the node and static curve use its gain (0 for a pass filter). */
float nodeGainDb (const BandSettings& band) noexcept;

/** The gain of the dynamic curve: the static gain plus the live offset for a Dynamic band. */
float dynamicCurveGainDb (const BandReadout& band) noexcept;

bool isDynamicBand (const BandSettings& band) noexcept;
