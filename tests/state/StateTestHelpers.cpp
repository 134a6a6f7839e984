/*
 * Wraps the processor's state calls in memory blocks, builds host blocks from raw XML text and
 * reads them back, and compares band settings field by field. Blocks from saveState and makeBlock
 * share one layout, so text from stateWithBands goes through makeBlock before restoreState.
 */
#include "StateTestHelpers.h"

#include "TestUtilities.h"
#include "engine/BandFields.h"

#include <iomanip>
#include <sstream>

juce::MemoryBlock StateTestHelpers::saveState (TalEqualizerAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

void StateTestHelpers::restoreState (TalEqualizerAudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), (int) block.getSize());
}

juce::MemoryBlock StateTestHelpers::makeBlock (const juce::String& xmlText)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    // The layout is this magic number, the UTF-8 byte count of the text (both written
    // little-endian by MemoryOutputStream), the text itself and a zero byte, which is what
    // getXmlFromBinary reads.
    out.writeInt (0x21324356);
    out.writeInt ((int) xmlText.getNumBytesAsUTF8());
    out << xmlText;
    out.writeByte (0);
    // flush trims the block to the bytes written, so its size is exactly 9 plus the text length.
    out.flush();
    return block;
}

std::unique_ptr<juce::XmlElement> StateTestHelpers::readBlockXml (const juce::MemoryBlock& block)
{
    return juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
}

juce::String StateTestHelpers::stateWithBands (const juce::String& bandsXml)
{
    TalEqualizerAudioProcessor fresh;
    auto tree = fresh.createStateTree();
    // Dropping the fresh bands node and appending the parsed one leaves exactly one bands node, as
    // the last child.
    tree.removeChild (tree.getChildWithName ("bands"), nullptr);
    auto xml = tree.createXml();
    xml->addChildElement (juce::parseXML (bandsXml).release());
    return xml->toString();
}

float StateTestHelpers::plainValue (TalEqualizerAudioProcessor& processor, const char* parameterId)
{
    auto* parameter = processor.getParameters().getParameter (parameterId);
    return parameter->convertFrom0to1 (parameter->getValue());
}

::testing::AssertionResult StateTestHelpers::sameBand (const BandSettings& actual, const BandSettings& expected)
{
    juce::StringArray differences;

    for (const auto& field : kBandFields)
    {
        const auto a = field.get (actual);
        const auto e = field.get (expected);

        if (! (a == e))
        {
            std::ostringstream text;
            // Nine significant digits tell any two distinct floats apart, and every differing
            // field is collected, so one failure names them all.
            text << std::setprecision (9) << field.key << " is " << a << ", expected " << e;
            differences.add (text.str());
        }
    }

    if (differences.isEmpty())
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << differences.joinIntoString ("; ");
}

BandSettings StateTestHelpers::makeBand (BandType type, BandMode mode, float frequency, float gain, float q)
{
    auto band = makeActiveBand (type, frequency, gain, q);
    band.mode = mode;
    return band;
}

StateTestHelpers::ScopedTemporaryFolder::ScopedTemporaryFolder()
    : folder (TestUtilities::createUniqueTemporaryFolder ("taleq-test"))
{
}

StateTestHelpers::ScopedTemporaryFolder::~ScopedTemporaryFolder()
{
    folder.deleteRecursively();
}
