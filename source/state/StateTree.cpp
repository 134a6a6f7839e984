/*
 * Converts between the instance's live state and the tree and byte forms it is saved in. Root
 * attributes (the preset record, the window size and the response design) are written, and read
 * back with defaults. Bands go to and from "band" nodes field by field through kBandFields, under
 * the slots' lock. makeParameterState cleans a loaded tree before the parameter state takes it.
 * Incoming XML, whether preset bytes or a host block, passes through parseXml, which checks UTF-8,
 * well-formedness, depth and repeated attributes before any tree is built.
 */
#include "StateTree.h"

#include "WellFormedXml.h"

#include <array>
#include <cmath>
#include <set>

namespace
{
    /** The attribute of each band field, in the order of kBandFields. */
    const std::array<juce::Identifier, kNumBandFields>& getFieldIds()
    {
        // Built once, on the first call, from the keys of kBandFields, so entry i here always
        // names field i.
        static const auto ids = [] {
            std::array<juce::Identifier, kNumBandFields> made;

            for (size_t i = 0; i < kBandFields.size(); ++i)
                made[i] = kBandFields[i].key;

            return made;
        }();

        return ids;
    }

    const juce::Identifier paramType { "PARAM" };
    const juce::Identifier paramIdId { "id" };
    const juce::Identifier paramValueId { "value" };

    constexpr juce::uint32 hostBlockMagic = 0x21324356;

    // A state is three levels deep; anything far deeper is not one of ours, and parsing it would
    // only risk the stack of whichever thread the host restores on.
    constexpr int maximumXmlDepth = 32;

    float readFloat (const juce::ValueTree& tree, const juce::Identifier& id, double fallback)
    {
        // A missing property yields the fallback. For example, a missing width with currentWidth
        // 960 gives 960.0f; any stored value is read as a double and then narrowed.
        return static_cast<float> (static_cast<double> (tree.getProperty (id, fallback)));
    }

    /** Well-formed XML names each attribute once; the tree made from a repeated one would hold the
        name twice, and a save would not give it back as it was read.
    */
    bool hasUniqueAttributes (const juce::XmlElement& element)
    {
        // Checked recursively over every child, so a repeated name at any depth rejects the whole
        // document.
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
    // Width and height are stored as doubles; readFloat narrows them back when reading.
    root.setProperty (Ids::windowWidth, static_cast<double> (info.windowWidth), nullptr);
    root.setProperty (Ids::windowHeight, static_cast<double> (info.windowHeight), nullptr);
    root.setProperty (Ids::windowSizeSet, info.windowSizeSet, nullptr);
}

StateTree::RootInfo StateTree::readRootInfo (const juce::ValueTree& root, float currentWidth, float currentHeight)
{
    RootInfo info;
    // A tree with none of these attributes gives the same record as a fresh RootInfo, except for
    // the size, which comes from the caller.
    info.presetName = root.getProperty (Ids::presetName, "Presets").toString();
    info.presetIsUser = root.getProperty (Ids::presetIsUser, false);
    info.presetModified = root.getProperty (Ids::presetModified, false);
    info.windowWidth = readFloat (root, Ids::windowWidth, currentWidth);
    info.windowHeight = readFloat (root, Ids::windowHeight, currentHeight);
    info.windowSizeSet = root.getProperty (Ids::windowSizeSet, false);

    // The editor rounds the saved size to whole pixels, which a NaN or an infinity cannot survive.
    if (! std::isfinite (info.windowWidth) || ! std::isfinite (info.windowHeight))
    {
        // Both dimensions fall back together, and windowSizeSet is cleared, even if only one of
        // them was bad, so the editor keeps its current size.
        info.windowSizeSet = false;
        info.windowWidth = currentWidth;
        info.windowHeight = currentHeight;
    }

    return info;
}

void StateTree::writeResponseDesign (juce::ValueTree& root, ResponseDesign design)
{
    if (design == ResponseDesign::classic)
        root.removeProperty (Ids::response, nullptr);
    else
        root.setProperty (Ids::response, responseDesign::toStateValue (design), nullptr);
}

ResponseDesign StateTree::readResponseDesign (const juce::ValueTree& root)
{
    return responseDesign::fromStateValue (root.getProperty (Ids::response).toString());
}

//==============================================================================
juce::ValueTree StateTree::bandToTree (int index, const BandSettings& band)
{
    juce::ValueTree node (Ids::band);
    // The index is written explicitly, so restoreBands can place a node whatever its position
    // among its siblings.
    node.setProperty (Ids::index, index, nullptr);

    for (size_t i = 0; i < kBandFields.size(); ++i)
    {
        const auto& field = kBandFields[i];
        const auto value = field.get (band);

        // An unlessDefault field equal to its default is left out; bandFromTree reads the missing
        // attribute back as that default, so the round trip is unchanged.
        if (field.saving == BandFieldSaving::unlessDefault && value == field.getDefault())
            continue;

        // Toggles are written as a bool, choices as an int and numbers as a double, as 1.1.1 wrote them.
        if (field.kind == BandFieldKind::toggle)
            node.setProperty (getFieldIds()[i], value >= 0.5f, nullptr);
        else if (field.kind == BandFieldKind::choice)
            node.setProperty (getFieldIds()[i], static_cast<int> (value), nullptr);
        else
            node.setProperty (getFieldIds()[i], static_cast<double> (value), nullptr);
    }

    return node;
}

BandSettings StateTree::bandFromTree (const juce::ValueTree& node)
{
    BandSettings band;

    for (size_t i = 0; i < kBandFields.size(); ++i)
    {
        const auto& field = kBandFields[i];
        const auto& id = getFieldIds()[i];

        // Each kind is read in the type bandToTree wrote it. A toggle becomes exactly 0 or 1. A
        // choice goes through int, so 2.9 stored as a double reads as 2. A number goes through
        // readFloat. A missing attribute gives the field's default.
        if (field.kind == BandFieldKind::toggle)
            field.set (band, static_cast<bool> (node.getProperty (id, field.getDefault() >= 0.5f)) ? 1.0f : 0.0f);
        else if (field.kind == BandFieldKind::choice)
            field.set (band, static_cast<float> (static_cast<int> (node.getProperty (id, static_cast<int> (field.getDefault())))));
        else
            field.set (band, readFloat (node, id, static_cast<double> (field.getDefault())));
    }

    return band;
}

juce::ValueTree StateTree::createBandsTree (const BandSlots& slots)
{
    juce::ValueTree bands (Ids::bands);
    // The lock is held across all ten reads, so the node is one consistent picture rather than a
    // mix of bands from before and after a concurrent change.
    const juce::ScopedLock sl (slots.getLock());

    for (int index = 0; index < kNumBandSlots; ++index)
        bands.appendChild (bandToTree (index, slots.getBand (index).settings), nullptr);

    return bands;
}

void StateTree::restoreBands (const juce::ValueTree& bands, BandSlots& slots)
{
    const juce::ScopedLock sl (slots.getLock());
    // Clearing first means slots with no node in the tree end up at their initial settings rather
    // than keeping old bands.
    slots.initialiseBandsLocked();

    for (int position = 0; position < bands.getNumChildren(); ++position)
    {
        const auto node = bands.getChild (position);
        // A node without an index takes its position: the third child with no index goes to slot
        // 2. When two nodes share an index, the later one wins.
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
    // The parameter state's own type is used, so the copy is accepted whatever the root was named
    // in the file.
    juce::ValueTree state (parameters.state.getType());
    state.copyPropertiesAndChildrenFrom (tree, nullptr);

    // Only the last "bands" node is ever written back, so a stale one left in the parameter state
    // would shadow the live bands on the next restore.
    for (int i = state.getNumChildren(); --i >= 0;)
        if (state.getChild (i).hasType (Ids::bands))
            state.removeChild (i, nullptr);

    // Only "PARAM" children with a value and an id that the parameter state knows are changed;
    // every other child is kept as it is.
    for (auto child : state)
    {
        if (! child.hasType (paramType) || ! child.hasProperty (paramValueId))
            continue;

        if (auto* parameter = parameters.getParameter (child.getProperty (paramIdId).toString()))
        {
            const auto& range = parameter->getNormalisableRange();
            const auto value = static_cast<double> (child.getProperty (paramValueId));
            // A finite value is snapped into the parameter's legal range, so 12 in a range of 0 to
            // 10 becomes 10. A NaN or an infinity is replaced by the parameter's default,
            // converted from normalised form into the plain range.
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
    // Well-formedness and depth are checked on the raw text first, so an overly nested document is
    // refused before juce::parseXML ever walks it.
    if (! isWellFormedXml (text, maximumXmlDepth))
        return {};

    if (auto xml = juce::parseXML (text))
        if (hasUniqueAttributes (*xml))
            return juce::ValueTree::fromXml (*xml);

    return {};
}

juce::ValueTree StateTree::parseXml (const char* utf8, int numBytes)
{
    // A null pointer or a length of zero or less gives an invalid tree, like every other failure
    // here.
    if (utf8 == nullptr || numBytes <= 0)
        return {};

    // The three-byte mark is dropped before validation and conversion, so it never reaches the
    // parser as a character.
    if (numBytes >= 3 && juce::CharPointer_UTF8::isByteOrderMark (utf8))
    {
        utf8 += 3;
        numBytes -= 3;
    }

    // The check is bounded by numBytes, so the bytes need no terminating zero.
    if (! juce::CharPointer_UTF8::isValidString (utf8, numBytes))
        return {};

    return parseXml (juce::String::fromUTF8 (utf8, numBytes));
}

void StateTree::writeHostBlock (const juce::ValueTree& tree, juce::MemoryBlock& destData)
{
    // createXml gives null for an invalid tree, and destData is then left untouched.
    if (auto xml = tree.createXml())
        juce::AudioProcessor::copyXmlToBinary (*xml, destData);
}

juce::ValueTree StateTree::readHostBlock (const void* data, int sizeInBytes)
{
    // Nine bytes is the smallest possible block: four of magic number, four of length and at least
    // one of text.
    if (data == nullptr || sizeInBytes < 9)
        return {};

    const auto* bytes = static_cast<const char*> (data);

    if (juce::ByteOrder::littleEndianInt (bytes) != hostBlockMagic)
        return {};

    // The length is stored unsigned and read as signed, so a value beyond int's range turns
    // negative and is refused below.
    const auto length = static_cast<juce::int32> (juce::ByteOrder::littleEndianInt (bytes + 4));

    // The text must fit after the eight header bytes: with sizeInBytes 100, a length of up to 92
    // is accepted.
    if (length <= 0 || length > sizeInBytes - 8)
        return {};

    // Host blocks go through the same UTF-8 and well-formedness checks as preset files.
    return parseXml (bytes + 8, length);
}
