/*
 * Builds one host parameter for every field of every band slot and links each one to its slot
 * through an `Entry`. A host's change runs from `HookedParameter::valueChanged` to
 * `Entry::valueChanged`, which passes it to the `Receiver` only when it differs from the entry's
 * `hostValue`. Slot values go the other way through `handSlotsToHost` and `Entry::handOver`, which
 * sets the parameter and ignores the callback that this causes. Because both directions share
 * `hostValue`, each one acts only on a real difference. A change gesture that `handOver` opens
 * stays open until `endEditGestures`.
 */
#include "BandParameters.h"

//==============================================================================
/** What one band parameter knows besides its value: its slot and field, the value the host was
    last told or last gave (as the slot holds it), and whether a change gesture is open.
*/
class BandParameters::Entry
{
public:
    // `hostValue` starts at the field's default, the same default `makeParameter` gives the
    // parameter, so handing over a slot that still holds its default tells the host nothing.
    Entry (Receiver& r, int slotIndex, BandFieldId fieldId)
        : receiver (r), slot (slotIndex), field (fieldId), hostValue (getBandField (fieldId).getDefault())
    {
    }

    /** The parameter's value changed: by the host, unless the slots are being handed over. A host
        that sets again what it holds (as hosts do after restoring a project) moves nothing and
        leaves the preset unmodified, as the global parameters do. */
    void valueChanged (float value) noexcept
    {
        // `setValueNotifyingHost` in `handOver` lands back here. The flag stops that echo from
        // reaching the receiver as if the host had moved the value.
        if (handingOver.load())
            return;

        // Compares the value in the form the slot stores it, so a continuous value outside its
        // limits counts as the clamped value.
        const auto plainValue = limited (value);

        // The store and the comparison happen in one atomic step, so a host setting the value it
        // already holds changes nothing and marks nothing modified.
        if (hostValue.exchange (plainValue) == plainValue)
            return;

        receiver.bandFieldMovedByHost (slot, field, value);
    }

    /** Tells the host the slot's value, if it differs from what the host holds. */
    void handOver (float slotValue, bool asEdit)
    {
        // A field the edit left unchanged neither notifies the host nor opens a gesture.
        if (slotValue == hostValue.load())
            return;

        // Stored before notifying, since the echoed callback returns early and would not record
        // the value itself.
        hostValue.store (slotValue);

        // Only the first change in an edit opens the gesture; later changes to this parameter join
        // it until `endGesture`.
        if (asEdit && ! inGesture)
        {
            inGesture = true;
            parameter->beginChangeGesture();
        }

        handingOver.store (true);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (slotValue));
        handingOver.store (false);
    }

    void endGesture()
    {
        // The exchange clears the flag and reports whether it was set, so each opened gesture is
        // ended exactly once.
        if (std::exchange (inGesture, false))
            parameter->endChangeGesture();
    }

    juce::RangedAudioParameter* parameter = nullptr;

private:
    // Writes the value into a copy of `kDefaultBand` through the field's setter and reads it back,
    // applying whatever conversion that pair performs. Only continuous fields are clamped to their
    // limits first.
    float limited (float value) const noexcept
    {
        const auto& row = getBandField (field);
        auto band = kDefaultBand;
        row.set (band, row.kind == BandFieldKind::continuous ? row.limit.clamp (value) : value);
        return row.get (band);
    }

    Receiver& receiver;
    const int slot;
    const BandFieldId field;
    std::atomic<float> hostValue;
    std::atomic<bool> handingOver { false };
    bool inGesture = false;
};

namespace
{
    /** A framework parameter whose every change, by the host or by `setValueNotifyingHost`, goes to
        its entry. */
    template <typename Base, typename Value>
    class HookedParameter : public Base
    {
    public:
        template <typename... Args>
        HookedParameter (BandParameters::Entry& e, Args&&... args)
            : Base (std::forward<Args> (args)...), entry (e)
        {
        }

    private:
        // `Value` is `bool`, `int` or `float` depending on the base class; every kind reaches the
        // entry as a `float`.
        void valueChanged (Value newValue) override { entry.valueChanged (static_cast<float> (newValue)); }

        BandParameters::Entry& entry;
    };

    juce::NormalisableRange<float> makeRange (const BandField& field)
    {
        juce::NormalisableRange<float> range { field.limit.minimum, field.limit.maximum, (float) field.step };

        // The skew is set only for a positive mid-point, which then sits at the centre of the
        // host's 0..1 range.
        if (field.skewMidPoint > 0.0f)
            range.setSkewForCentre (field.skewMidPoint);

        return range;
    }

    std::unique_ptr<juce::RangedAudioParameter> makeParameter (BandParameters::Entry& entry, int slot, const BandField& field)
    {
        // Band parameters carry `versionHint` 2; the global ones carry 1.
        const juce::ParameterID id { BandParameters::makeId (slot, field), BandParameters::versionHint };
        const auto name = BandParameters::makeName (slot, field);
        const auto defaultValue = field.getDefault();

        // A toggle is on by default when its default is 0.5 or more, and a choice's default is
        // truncated to an index. Continuous fields fall through to the float parameter below.
        switch (field.kind)
        {
            case BandFieldKind::toggle:
                return std::make_unique<HookedParameter<juce::AudioParameterBool, bool>> (entry, id, name, defaultValue >= 0.5f);

            case BandFieldKind::choice:
                return std::make_unique<HookedParameter<juce::AudioParameterChoice, int>> (
                    entry, id, name, juce::StringArray (field.choices, field.getNumChoices()), (int) defaultValue);

            case BandFieldKind::continuous:
                break;
        }

        auto attributes = juce::AudioParameterFloatAttributes().withStringFromValueFunction ([&field] (float value, int) { return field.valueToText (value); });

        // Without the field's own parser, the parameter uses the framework's default text parsing.
        if (field.textToValue != nullptr)
            attributes = attributes.withValueFromStringFunction ([&field] (const juce::String& text) { return (float) field.textToValue (text); });

        return std::make_unique<HookedParameter<juce::AudioParameterFloat, float>> (entry, id, name, makeRange (field), defaultValue, attributes);
    }
} // namespace

//==============================================================================
BandParameters::BandParameters (Receiver& r)
    : receiver (r)
{
}

BandParameters::~BandParameters() = default;

juce::String BandParameters::makeId (int slot, const BandField& field)
{
    const juce::String key (field.key);
    // Slots are numbered from 1 and the key's first letter is capitalised: slot 0 with the key
    // "gain" gives "band1Gain".
    return "band" + juce::String (slot + 1) + key.substring (0, 1).toUpperCase() + key.substring (1);
}

juce::String BandParameters::makeName (int slot, const BandField& field)
{
    return "Band " + juce::String (slot + 1) + " " + field.name;
}

void BandParameters::addTo (juce::AudioProcessor& processor)
{
    for (int slot = 0; slot < kNumBandSlots; ++slot)
    {
        auto group = std::make_unique<juce::AudioProcessorParameterGroup> ("band" + juce::String (slot + 1), "Band " + juce::String (slot + 1), " | ");

        for (const auto& field : kBandFields)
        {
            // The entries live as long as their parameters, which the processor owns.
            auto entry = std::make_unique<Entry> (receiver, slot, field.id);
            // The entry is made first because the parameter keeps a reference to it. The
            // back-pointer is filled in once the parameter exists.
            auto parameter = makeParameter (*entry, slot, field);
            entry->parameter = parameter.get();
            entries[(size_t) slot][(size_t) field.id] = entry.get();
            // `ownedEntries` keeps the entries alive, while `entries` gives direct lookup by slot
            // and field ID.
            ownedEntries.push_back (std::move (entry));
            group->addChild (std::move (parameter));
        }

        processor.addParameterGroup (std::move (group));
    }
}

void BandParameters::handSlotsToHost (const BandSlots& slots, bool asEdit)
{
    // The lock keeps this and `endEditGestures` from touching an entry's plain `inGesture` flag at
    // the same time.
    const juce::ScopedLock sl (handingLock);

    for (int slot = 0; slot < kNumBandSlots; ++slot)
    {
        const auto band = slots.getBand (slot).settings;

        for (const auto& field : kBandFields)
            entries[(size_t) slot][(size_t) field.id]->handOver (field.get (band), asEdit);
    }
}

void BandParameters::endEditGestures()
{
    const juce::ScopedLock sl (handingLock);

    for (auto& slot : entries)
        for (auto* entry : slot)
            entry->endGesture();
}

// Valid only after `addTo` has run and for a slot below `kNumBandSlots`, since the table holds
// null pointers until then.
juce::RangedAudioParameter& BandParameters::getParameter (int slot, BandFieldId field)
{
    return *entries[(size_t) slot][(size_t) field]->parameter;
}
