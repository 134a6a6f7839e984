#include "StateTree.h"

#include "WellFormedXml.h"

#include <cmath>
#include <set>

namespace
{
    const juce::Identifier activeId { "active" };
    const juce::Identifier frequencyId { "frequency" };
    const juce::Identifier gainId { "gain" };
    const juce::Identifier qId { "q" };
    const juce::Identifier typeId { "type" };
    const juce::Identifier modeId { "mode" };
    const juce::Identifier thresholdId { "threshold" };
    const juce::Identifier rangeId { "range" };
    const juce::Identifier attackId { "attack" };
    const juce::Identifier releaseId { "release" };

    const juce::Identifier paramType { "PARAM" };
    const juce::Identifier paramIdId { "id" };
    const juce::Identifier paramValueId { "value" };

    constexpr juce::uint32 hostBlockMagic = 0x21324356;

    // A state is three levels deep; anything far deeper is not one of ours, and parsing it would
    // only risk the stack of whichever thread the host restores on.
    constexpr int maximumXmlDepth = 32;

    float readFloat (const juce::ValueTree& tree, const juce::Identifier& id, double fallback)
    {
        return static_cast<float> (static_cast<double> (tree.getProperty (id, fallback)));
    }

    /** Well-formed XML names each attribute once; the tree made from a repeated one would hold the
        name twice, and a save would not give it back as it was read.
    */
    bool hasUniqueAttributes (const juce::XmlElement& element)
    {
        std::set<juce::String> names;

        for (int i = 0; i < element.getNumAttributes(); ++i)
            if (! names.insert (element.getAttributeName (i)).second)
                return false;

        for (auto* child : element.getChildIterator())
            if (! hasUniqueAttributes (*child))
                return false;

        return true;
    }
} // namespace

//==============================================================================
void StateTree::writeRootInfo (juce::ValueTree& root, const RootInfo& info)
{
    root.setProperty (Ids::presetName, info.presetName, nullptr);
    root.setProperty (Ids::presetIsUser, info.presetIsUser, nullptr);
    root.setProperty (Ids::presetModified, info.presetModified, nullptr);
    root.setProperty (Ids::windowWidth, static_cast<double> (info.windowWidth), nullptr);
    root.setProperty (Ids::windowHeight, static_cast<double> (info.windowHeight), nullptr);
    root.setProperty (Ids::windowSizeSet, info.windowSizeSet, nullptr);
}

StateTree::RootInfo StateTree::readRootInfo (const juce::ValueTree& root, float currentWidth, float currentHeight)
{
    RootInfo info;
    info.presetName = root.getProperty (Ids::presetName, "Presets").toString();
    info.presetIsUser = root.getProperty (Ids::presetIsUser, false);
    info.presetModified = root.getProperty (Ids::presetModified, false);
    info.windowWidth = readFloat (root, Ids::windowWidth, currentWidth);
    info.windowHeight = readFloat (root, Ids::windowHeight, currentHeight);
    info.windowSizeSet = root.getProperty (Ids::windowSizeSet, false);

    // The editor rounds the saved size to whole pixels, which a NaN or an infinity cannot survive.
    if (! std::isfinite (info.windowWidth) || ! std::isfinite (info.windowHeight))
    {
        info.windowSizeSet = false;
        info.windowWidth = currentWidth;
        info.windowHeight = currentHeight;
    }

    return info;
}

//==============================================================================
juce::ValueTree StateTree::bandToTree (int index, const BandSettings& band)
{
    juce::ValueTree node (Ids::band);
    node.setProperty (Ids::index, index, nullptr);
    node.setProperty (activeId, band.active, nullptr);
    node.setProperty (frequencyId, static_cast<double> (band.frequency), nullptr);
    node.setProperty (gainId, static_cast<double> (band.gain), nullptr);
    node.setProperty (qId, static_cast<double> (band.q), nullptr);
    node.setProperty (typeId, static_cast<int> (band.type), nullptr);
    node.setProperty (modeId, static_cast<int> (band.mode), nullptr);
    node.setProperty (thresholdId, static_cast<double> (band.threshold), nullptr);
    node.setProperty (rangeId, static_cast<double> (band.range), nullptr);
    node.setProperty (attackId, static_cast<double> (band.attack), nullptr);
    node.setProperty (releaseId, static_cast<double> (band.release), nullptr);
    return node;
}

BandSettings StateTree::bandFromTree (const juce::ValueTree& node)
{
    BandSettings band;
    band.active = node.getProperty (activeId, false);
    band.frequency = readFloat (node, frequencyId, 1000.0);
    band.gain = readFloat (node, gainId, 0.0);
    band.q = readFloat (node, qId, 1.0);
    band.type = bandTypeFromInt (node.getProperty (typeId, 0));
    band.mode = bandModeFromInt (node.getProperty (modeId, 0));
    band.threshold = readFloat (node, thresholdId, -24.0);
    band.range = readFloat (node, rangeId, -6.0);
    band.attack = readFloat (node, attackId, 15.0);
    band.release = readFloat (node, releaseId, 140.0);
    return band;
}

juce::ValueTree StateTree::createBandsTree (const BandSlots& slots)
{
    juce::ValueTree bands (Ids::bands);
    const juce::ScopedLock sl (slots.getLock());

    for (int index = 0; index < kNumBandSlots; ++index)
        bands.appendChild (bandToTree (index, slots.getBand (index).settings), nullptr);

    return bands;
}

void StateTree::restoreBands (const juce::ValueTree& bands, BandSlots& slots)
{
    const juce::ScopedLock sl (slots.getLock());
    slots.initialiseBandsLocked();

    for (int position = 0; position < bands.getNumChildren(); ++position)
    {
        const auto node = bands.getChild (position);
        const int index = node.getProperty (Ids::index, position);

        if (! BandSlots::isValidIndex (index))
            continue;

        slots.storeBand (index, bandFromTree (node));
        slots.publishBand (index);
    }
}

//==============================================================================
juce::ValueTree StateTree::makeParameterState (const juce::ValueTree& tree, juce::AudioProcessorValueTreeState& parameters)
{
    juce::ValueTree state (parameters.state.getType());
    state.copyPropertiesAndChildrenFrom (tree, nullptr);

    // Only the last "bands" node is ever written back, so a stale one left in the parameter state
    // would shadow the live bands on the next restore.
    for (int i = state.getNumChildren(); --i >= 0;)
        if (state.getChild (i).hasType (Ids::bands))
            state.removeChild (i, nullptr);

    for (auto child : state)
    {
        if (! child.hasType (paramType) || ! child.hasProperty (paramValueId))
            continue;

        if (auto* parameter = parameters.getParameter (child.getProperty (paramIdId).toString()))
        {
            const auto& range = parameter->getNormalisableRange();
            const auto value = static_cast<double> (child.getProperty (paramValueId));
            const auto plain = std::isfinite (value) ? range.snapToLegalValue (static_cast<float> (value))
                                                     : range.convertFrom0to1 (parameter->getDefaultValue());
            child.setProperty (paramValueId, plain, nullptr);
        }
    }

    return state;
}

//==============================================================================
juce::ValueTree StateTree::parseXml (const juce::String& text)
{
    if (! isWellFormedXml (text, maximumXmlDepth))
        return {};

    if (auto xml = juce::parseXML (text))
        if (hasUniqueAttributes (*xml))
            return juce::ValueTree::fromXml (*xml);

    return {};
}

juce::ValueTree StateTree::parseXml (const char* utf8, int numBytes)
{
    if (utf8 == nullptr || numBytes <= 0)
        return {};

    if (numBytes >= 3 && juce::CharPointer_UTF8::isByteOrderMark (utf8))
    {
        utf8 += 3;
        numBytes -= 3;
    }

    if (! juce::CharPointer_UTF8::isValidString (utf8, numBytes))
        return {};

    return parseXml (juce::String::fromUTF8 (utf8, numBytes));
}

void StateTree::writeHostBlock (const juce::ValueTree& tree, juce::MemoryBlock& destData)
{
    if (auto xml = tree.createXml())
        juce::AudioProcessor::copyXmlToBinary (*xml, destData);
}

juce::ValueTree StateTree::readHostBlock (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes < 9)
        return {};

    const auto* bytes = static_cast<const char*> (data);

    if (juce::ByteOrder::littleEndianInt (bytes) != hostBlockMagic)
        return {};

    const auto length = static_cast<juce::int32> (juce::ByteOrder::littleEndianInt (bytes + 4));

    if (length <= 0 || length > sizeInBytes - 8)
        return {};

    return parseXml (bytes + 8, length);
}
