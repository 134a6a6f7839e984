#pragma once

#include "Vst3Unknown.h"

#include <atomic>
#include <cstring>

/** The COM side of one of the product's VST3 extensions: made for each query and deleted with
    its last reference. `Interface` names its own `iid`.
*/
template <typename Interface>
class VendorExtension : public Interface
{
public:
    virtual ~VendorExtension() = default;

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID requested, void** object) override
    {
        if (std::memcmp (requested, Interface::iid, sizeof (Steinberg::TUID)) == 0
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
    std::atomic<int> references { 1 };
};

/** Answers a component's `queryInterface` for `Interface` with a new object from `make`; any
    other interface gets kNoInterface, for the caller to pass on.
*/
template <typename Interface, typename MakeObject>
int32_t answerVendorExtensionQuery (const Steinberg::TUID iid, void** object, MakeObject&& make)
{
    if (std::memcmp (iid, Interface::iid, sizeof (Steinberg::TUID)) != 0)
    {
        *object = nullptr;
        return (int32_t) Steinberg::kNoInterface;
    }

    *object = static_cast<Interface*> (make());
    return (int32_t) Steinberg::kResultOk;
}
