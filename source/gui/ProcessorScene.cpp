/*
 * Copies what the graph draws from the processor into a GraphScene: power, sample rate, response
 * design, band readouts, spectrum mode, and the spectra that mode and the sidechain call for.
 * readGraphScene fills in sizes, selection and hover first and then lets readProcessorScene fill
 * the rest, which leaves those fields alone.
 */
#include "ProcessorScene.h"

#include "plugin/PluginProcessor.h"

void readProcessorScene (const TalEqualizerAudioProcessor& processor, GraphScene& scene)
{
    scene.powerOn = processor.isPowerOn();
    scene.sampleRate = processor.getDisplaySampleRate();
    scene.responseDesign = processor.getResponseDesign();

    // The main buses only: what the bands work on, read at every refresh as a host may change it.
    scene.placementApplies = placementApplies (processor.getMainBusNumInputChannels(), processor.getMainBusNumOutputChannels());

    for (int i = 0; i < kNumBandSlots; ++i)
        scene.setBand (i, processor.isBandActive (i) ? processor.getBand (i) : BandReadout {});

    scene.spectrumMode = processor.getSpectrumMode();
    processor.copySpectrum (scene.spectrumDb.data());
    scene.listenBand = processor.getListenBand();

    // The input and sidechain spectra are copied only when they will be drawn; otherwise their
    // arrays keep whatever they held before.
    if (analysesInput (scene.spectrumMode))
        processor.copyInputSpectrum (scene.inputSpectrumDb.data());

    scene.sidechainConnected = processor.isSidechainConnected();

    if (scene.drawsSidechainSpectrum())
        processor.copySidechainSpectrum (scene.sidechainSpectrumDb.data());
}

GraphScene readGraphScene (const TalEqualizerAudioProcessor& processor, float panelWidth, float width, float height,
                           int selectedBand, int hoverBand)
{
    GraphScene scene;
    scene.panelWidth = panelWidth;
    scene.width = width;
    scene.height = height;
    scene.selectedBand = selectedBand;
    scene.hoverBand = hoverBand;
    readProcessorScene (processor, scene);
    return scene;
}
