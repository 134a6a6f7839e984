#pragma once

#include "engine/BandSlots.h"
#include "engine/ResponseDesign.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** The state tree: the one form in which a whole instance is saved for the host, kept in undo
    steps and written to preset files. The root is the parameter state ("PARAMETERS" with its
    "PARAM" children) plus the preset and window attributes, with a "bands" node of ten "band"
    nodes as the last child.
*/
namespace StateTree
{
    namespace Ids
    {
        inline const juce::Identifier presetName { "uiCurrentPresetName" };
        inline const juce::Identifier presetIsUser { "uiCurrentPresetIsUser" };
        inline const juce::Identifier presetModified { "uiCurrentPresetModified" };
        inline const juce::Identifier windowWidth { "uiSavedWindowWidth" };
        inline const juce::Identifier windowHeight { "uiSavedWindowHeight" };
        inline const juce::Identifier windowSizeSet { "uiSavedWindowSizeSet" };
        inline const juce::Identifier response { responseDesign::kKey };

        inline const juce::Identifier bands { "bands" };
        inline const juce::Identifier band { "band" };
        inline const juce::Identifier index { "index" };
    } // namespace Ids

    /** The root attributes: the preset record and the last editor size. */
    struct RootInfo
    {
        juce::String presetName { "Presets" };
        bool presetIsUser = false;
        bool presetModified = false;
        float windowWidth = 960.0f;
        float windowHeight = 600.0f;
        bool windowSizeSet = false;
    };

    /** Sets the six root attributes; attributes already on the tree keep their place. */
    void writeRootInfo (juce::ValueTree& root, const RootInfo& info);

    /** Missing attributes take their defaults; a missing size keeps the current one. A size that is
        not a finite number counts as no size at all.
    */
    RootInfo readRootInfo (const juce::ValueTree& root, float currentWidth, float currentHeight);

    /** Writes the design as the root attribute "response", or removes the attribute for Classic:
        a state that names no design plays as every state did before there was a choice. */
    void writeResponseDesign (juce::ValueTree& root, ResponseDesign design);
    ResponseDesign readResponseDesign (const juce::ValueTree& root);

    //==============================================================================
    /** The "bands" node of all ten slots, taken under the slots' lock. */
    juce::ValueTree createBandsTree (const BandSlots& slots);

    /** Clears every slot, then stores and publishes the bands of the node, all in one hold of the
        slots' lock. Nodes with an index outside 0 to 9 are skipped; values are clamped.
    */
    void restoreBands (const juce::ValueTree& bands, BandSlots& slots);

    juce::ValueTree bandToTree (int index, const BandSettings& band);
    BandSettings bandFromTree (const juce::ValueTree& band);

    //==============================================================================
    /** A copy of the tree as the parameter state takes it: renamed to the parameter state's type,
        every "bands" node removed, and each known parameter's value a legal, finite number.
        Everything else is kept so that it is written out again.
    */
    juce::ValueTree makeParameterState (const juce::ValueTree& tree, juce::AudioProcessorValueTreeState& parameters);

    //==============================================================================
    /** Parses XML text into a tree; an invalid tree unless the text passes isWellFormedXml (no
        document type, nesting no deeper than any state needs) and names no attribute twice.
    */
    juce::ValueTree parseXml (const juce::String& text);

    /** The same for UTF-8 bytes (an optional byte order mark first); bytes that are not valid
        UTF-8 are refused, since the parser would read past the end of a broken sequence.
    */
    juce::ValueTree parseXml (const char* utf8, int numBytes);

    /** The host block: magic number, length, XML text and a terminating zero. */
    void writeHostBlock (const juce::ValueTree& tree, juce::MemoryBlock& destData);

    /** An invalid tree unless the block is whole: at least 9 bytes, the magic number, a length above
        zero that fits in the data, and XML text.
    */
    juce::ValueTree readHostBlock (const void* data, int sizeInBytes);
} // namespace StateTree
