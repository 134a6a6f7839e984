#include "ListenControl.h"

#include "ListenControlInterface.h"
#include "PluginProcessor.h"

#include <atomic>
#include <cstring>

namespace
{
    /** Made for each query and deleted with its last reference, as COM objects are. */
    class ListenControl final : public IListenControl
    {
    public:
        explicit ListenControl (TalEqualizerAudioProcessor& p)
            : processor (p) {}

        Steinberg::tresult PLUGIN_API setListenBand (Steinberg::int32 band) override
        {
            return processor.setListenBand ((int) band) ? Steinberg::kResultOk : Steinberg::kResultFalse;
        }

        Steinberg::int32 PLUGIN_API getListenBand() override { return (Steinberg::int32) processor.getListenBand(); }

        Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID requested, void** object) override
        {
            if (std::memcmp (requested, IListenControl::iid, sizeof (Steinberg::TUID)) == 0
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

int32_t queryListenControl (TalEqualizerAudioProcessor& processor, const Steinberg::TUID iid, void** object)
{
    if (std::memcmp (iid, IListenControl::iid, sizeof (Steinberg::TUID)) != 0)
    {
        *object = nullptr;
        return (int32_t) Steinberg::kNoInterface;
    }

    *object = static_cast<IListenControl*> (new ListenControl (processor));
    return (int32_t) Steinberg::kResultOk;
}
