#include "SpectrumControl.h"

#include "PluginProcessor.h"
#include "SpectrumControlInterface.h"

#include <atomic>
#include <cstring>

namespace
{
    /** Made for each query and deleted with its last reference, as COM objects are. */
    class SpectrumControl final : public ISpectrumControl
    {
    public:
        explicit SpectrumControl (TalEqualizerAudioProcessor& p)
            : processor (p) {}

        Steinberg::tresult PLUGIN_API setSpectrumMode (Steinberg::int32 mode) override
        {
            if (mode < (Steinberg::int32) SpectrumMode::off || mode > (Steinberg::int32) SpectrumMode::inputAndOutput)
                return Steinberg::kInvalidArgument;

            processor.setSpectrumMode ((SpectrumMode) mode);
            return Steinberg::kResultOk;
        }

        Steinberg::int32 PLUGIN_API getSpectrumMode() override { return (Steinberg::int32) processor.getSpectrumMode(); }

        Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID requested, void** object) override
        {
            if (std::memcmp (requested, ISpectrumControl::iid, sizeof (Steinberg::TUID)) == 0
                || std::memcmp (requested, Steinberg::FUnknown_iid, sizeof (Steinberg::TUID)) == 0)
            {
                addRef();
                *object = this;
                return Steinberg::kResultOk;
            }

            *object = nullptr;
            return Steinberg::kNoInterface;
        }

        Steinberg::uint32 PLUGIN_API addRef() override { return (Steinberg::uint32) ++references; }

        Steinberg::uint32 PLUGIN_API release() override
        {
            const auto remaining = --references;

            if (remaining == 0)
                delete this;

            return (Steinberg::uint32) remaining;
        }

    private:
        TalEqualizerAudioProcessor& processor;
        std::atomic<int> references { 1 };
    };
} // namespace

int32_t querySpectrumControl (TalEqualizerAudioProcessor& processor, const Steinberg::TUID iid, void** object)
{
    if (std::memcmp (iid, ISpectrumControl::iid, sizeof (Steinberg::TUID)) != 0)
    {
        *object = nullptr;
        return (int32_t) Steinberg::kNoInterface;
    }

    *object = static_cast<ISpectrumControl*> (new SpectrumControl (processor));
    return (int32_t) Steinberg::kResultOk;
}
