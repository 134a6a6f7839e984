#include "StateTestHelpers.h"

#include "TestUtilities.h"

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
    out.writeInt (0x21324356);
    out.writeInt ((int) xmlText.getNumBytesAsUTF8());
    out << xmlText;
    out.writeByte (0);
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

    const auto compare = [&] (const char* field, auto a, auto e) {
        if (! (a == e))
        {
            std::ostringstream text;
            text << std::setprecision (9) << field << " is " << a << ", expected " << e;
            differences.add (text.str());
        }
    };

    compare ("active", (int) actual.active, (int) expected.active);
    compare ("frequency", actual.frequency, expected.frequency);
    compare ("gain", actual.gain, expected.gain);
    compare ("q", actual.q, expected.q);
    compare ("type", (int) actual.type, (int) expected.type);
    compare ("mode", (int) actual.mode, (int) expected.mode);
    compare ("threshold", actual.threshold, expected.threshold);
    compare ("range", actual.range, expected.range);
    compare ("attack", actual.attack, expected.attack);
    compare ("release", actual.release, expected.release);

    if (differences.isEmpty())
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << differences.joinIntoString ("; ");
}

BandSettings StateTestHelpers::makeBand (BandType type, BandMode mode, float frequency, float gain, float q)
{
    BandSettings band;
    band.active = true;
    band.type = type;
    band.mode = mode;
    band.frequency = frequency;
    band.gain = gain;
    band.q = q;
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
