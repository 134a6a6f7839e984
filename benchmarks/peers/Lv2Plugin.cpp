/*
 * Loads one LV2 plug-in through lilv and drives it as a minimal host for timing blocks. World owns
 * the lilv world and a URI-to-number table that serves both the host's map feature and the plug-in
 * object's own lookups. load builds a Features block, instantiates the plug-in, connects every
 * port to a buffer the object owns, and activates it. setControl and restoreStringState may then
 * adjust it before or between runs. run copies stereo audio into the input buffers, resets the
 * atom buffers, runs one block and copies the output back.
 */
#include "Lv2Plugin.h"

#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/options/options.h>
#include <lv2/state/state.h>
#include <lv2/urid/urid.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
    // Size of each atom port buffer and the sequence size offered to plug-ins: 65536 bytes, which
    // is 8192 uint64_t words per buffer.
    constexpr size_t kAtomBufferBytes = 1 << 16;

    // Every pointer in options, features and list points into this object's own members, such as
    // &minimum or &map, so it must stay at one address for as long as an instance uses it.
    struct Features
    {
        explicit Features (Lv2Plugin::World& world, int blockSize)
        {
            map.handle = &world;
            // The lambda captures nothing, so it converts to the plain function pointer the C
            // struct needs; the World comes back through the handle.
            map.map = [] (LV2_URID_Map_Handle handle, const char* uri) { return static_cast<Lv2Plugin::World*> (handle)->map (uri); };

            const auto intType = world.map (LV2_ATOM__Int);
            const auto floatType = world.map (LV2_ATOM__Float);
            // The plug-in is told that blocks range from 1 sample to blockSize, with blockSize as
            // the usual length.
            minimum = 1;
            maximum = nominal = blockSize;
            sequenceSize = (int32_t) kAtomBufferBytes;
            sampleRate = 48000.0f;

            options[0] = { LV2_OPTIONS_INSTANCE, 0, world.map (LV2_BUF_SIZE__minBlockLength), sizeof (int32_t), intType, &minimum };
            options[1] = { LV2_OPTIONS_INSTANCE, 0, world.map (LV2_BUF_SIZE__maxBlockLength), sizeof (int32_t), intType, &maximum };
            options[2] = { LV2_OPTIONS_INSTANCE, 0, world.map (LV2_BUF_SIZE__nominalBlockLength), sizeof (int32_t), intType, &nominal };
            options[3] = { LV2_OPTIONS_INSTANCE, 0, world.map (LV2_BUF_SIZE__sequenceSize), sizeof (int32_t), intType, &sequenceSize };
            options[4] = { LV2_OPTIONS_INSTANCE, 0, world.map ("http://lv2plug.in/ns/ext/parameters#sampleRate"), sizeof (float), floatType, &sampleRate };
            // An entry with key 0 and a null value ends the options array.
            options[5] = { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr };

            features[0] = { LV2_URID__map, &map };
            features[1] = { LV2_OPTIONS__options, options };
            // These two features carry no data; listing them only states the host's promise about
            // block lengths.
            features[2] = { LV2_BUF_SIZE__boundedBlockLength, nullptr };
            features[3] = { LV2_BUF_SIZE__fixedBlockLength, nullptr };
            // The array ends with a null pointer, which is how lilv_plugin_instantiate finds its
            // end.
            for (size_t i = 0; i < 4; ++i)
                list[i] = &features[i];
            list[4] = nullptr;
        }

        LV2_URID_Map map {};
        int32_t minimum = 0, maximum = 0, nominal = 0, sequenceSize = 0;
        float sampleRate = 0.0f;
        // Five options plus the terminator, four features, and four pointers to them plus the
        // terminating null.
        LV2_Options_Option options[6] {};
        LV2_Feature features[4] {};
        const LV2_Feature* list[5] {};
    };
} // namespace

//==============================================================================
Lv2Plugin::World::World (const std::string& extraBundle)
    : world (lilv_world_new())
{
    lilv_world_load_all (world);

    if (! extraBundle.empty())
    {
        auto path = extraBundle;

        // A bundle URI names a directory and must end in a slash, so "build/eq.lv2" becomes
        // "build/eq.lv2/".
        if (path.back() != '/')
            path += '/';

        auto* uri = lilv_new_file_uri (world, nullptr, path.c_str());
        lilv_world_load_bundle (world, uri);
        lilv_node_free (uri);
    }
}

// Every Lv2Plugin loaded from this World keeps a pointer to it and maps URIs through it, so the
// World must be destroyed after them.
Lv2Plugin::World::~World()
{
    lilv_world_free (world);
}

uint32_t Lv2Plugin::World::map (const char* uri)
{
    // size()+1 is read before the insertion, so numbering starts at 1 and 0 is never handed out.
    // emplace leaves an existing entry untouched: the first URI gets 1, a second gets 2, and
    // mapping the first again still returns 1.
    const auto [entry, added] = uris.emplace (uri, (uint32_t) uris.size() + 1);
    return entry->second;
}

//==============================================================================
std::unique_ptr<Lv2Plugin> Lv2Plugin::load (World& world, const std::string& uri, double sampleRate, int blockSize, std::string& error)
{
    auto* lilvWorld = world.get();
    auto* uriNode = lilv_new_uri (lilvWorld, uri.c_str());
    const auto* plugin = lilv_plugins_get_by_uri (lilv_world_get_all_plugins (lilvWorld), uriNode);
    lilv_node_free (uriNode);

    // A null result means the URI is in none of the loaded bundles.
    if (plugin == nullptr)
    {
        error = "not installed";
        return nullptr;
    }

    // The features must outlive the instance: some plug-ins keep pointers to them.
    static std::vector<std::unique_ptr<Features>> keptFeatures;
    // The static vector is never cleared, so each Features lasts until the program exits.
    // unique_ptr keeps each one at a fixed address when the vector reallocates.
    keptFeatures.push_back (std::make_unique<Features> (world, blockSize));

    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<Lv2Plugin> result (new Lv2Plugin());
    result->world = &world;
    result->blockSize = blockSize;
    result->instance = lilv_plugin_instantiate (plugin, sampleRate, keptFeatures.back()->list);

    // The partly built result is destroyed here; its destructor skips the instance because it is
    // null.
    if (result->instance == nullptr)
    {
        error = "did not instantiate";
        return nullptr;
    }

    // Both URIDs are looked up once here so that run does no map lookups.
    result->sequenceType = world.map (LV2_ATOM__Sequence);
    result->chunkType = world.map (LV2_ATOM__Chunk);

    auto* audioClass = lilv_new_uri (lilvWorld, LV2_CORE__AudioPort);
    auto* controlClass = lilv_new_uri (lilvWorld, LV2_CORE__ControlPort);
    auto* inputClass = lilv_new_uri (lilvWorld, LV2_CORE__InputPort);
    auto* atomClass = lilv_new_uri (lilvWorld, LV2_ATOM__AtomPort);
    auto* sidechainProperty = lilv_new_uri (lilvWorld, LV2_CORE_PREFIX "isSideChain");

    const auto numPorts = lilv_plugin_get_num_ports (plugin);
    // Ports with no default come back as NaN, which is handled where control ports are connected.
    std::vector<float> defaults (numPorts, 0.0f);
    lilv_plugin_get_port_ranges_float (plugin, nullptr, nullptr, defaults.data());
    // One float is kept for every port, indexed by port number, though only control ports use
    // theirs. The plug-in holds pointers into this vector, so it must never be resized after this
    // point.
    result->controls.resize (numPorts, 0.0f);

    // Reserved first, so the buffers connected below never move.
    result->audioIn.reserve (numPorts);
    // No single list can receive more than numPorts buffers, so no emplace_back below goes beyond
    // the reservation.
    result->audioOut.reserve (numPorts);
    result->sidechainIn.reserve (numPorts);
    result->atomIn.reserve (numPorts);
    result->atomOut.reserve (numPorts);

    for (uint32_t index = 0; index < numPorts; ++index)
    {
        const auto* port = lilv_plugin_get_port_by_index (plugin, index);
        const auto isInput = lilv_port_is_a (plugin, port, inputClass);

        if (lilv_port_is_a (plugin, port, audioClass))
        {
            // Side-chain inputs get their own zeroed buffers that run never writes, and they do
            // not count towards the stereo check below.
            const auto isSidechain = isInput && lilv_port_has_property (plugin, port, sidechainProperty);
            auto& buffers = isSidechain ? result->sidechainIn : (isInput ? result->audioIn : result->audioOut);
            // Each audio buffer holds blockSize floats, so run must never be given more samples
            // than blockSize.
            buffers.emplace_back ((size_t) blockSize, 0.0f);
            lilv_instance_connect_port (result->instance, index, buffers.back().data());
        }
        else if (lilv_port_is_a (plugin, port, controlClass))
        {
            result->controls[index] = std::isnan (defaults[index]) ? 0.0f : defaults[index];
            lilv_instance_connect_port (result->instance, index, &result->controls[index]);

            // Only input controls can be found by symbol; output control ports are written by the
            // plug-in and stay out of setControl's reach.
            if (isInput)
                result->controlBySymbol[lilv_node_as_string (lilv_port_get_symbol (plugin, port))] = index;
        }
        else if (lilv_port_is_a (plugin, port, atomClass))
        {
            auto& buffers = isInput ? result->atomIn : result->atomOut;
            // 8192 zeroed words; the 64-bit elements keep the atom headers aligned.
            buffers.emplace_back (kAtomBufferBytes / sizeof (uint64_t), 0);
            lilv_instance_connect_port (result->instance, index, buffers.back().data());
        }
        else
        {
            lilv_instance_connect_port (result->instance, index, nullptr);
        }
    }

    lilv_node_free (audioClass);
    lilv_node_free (controlClass);
    lilv_node_free (inputClass);
    lilv_node_free (atomClass);
    lilv_node_free (sidechainProperty);

    // Exactly two main inputs and two main outputs are required.
    if (result->audioIn.size() != 2 || result->audioOut.size() != 2)
    {
        error = "is not stereo in and out (besides a side-chain)";
        return nullptr;
    }

    // Activation comes last, after every port has a buffer.
    lilv_instance_activate (result->instance);
    return result;
}

Lv2Plugin::~Lv2Plugin()
{
    if (instance != nullptr)
    {
        lilv_instance_deactivate (instance);
        lilv_instance_free (instance);
    }
}

// The value is stored without any check against the port's range; the plug-in reads it when run is
// next called.
bool Lv2Plugin::setControl (const std::string& symbol, float value)
{
    const auto found = controlBySymbol.find (symbol);

    if (found == controlBySymbol.end())
        return false;

    controls[found->second] = value;
    return true;
}

bool Lv2Plugin::restoreStringState (const std::string& key, const std::string& value)
{
    const auto* state = static_cast<const LV2_State_Interface*> (lilv_instance_get_extension_data (instance, LV2_STATE__interface));

    if (state == nullptr || state->restore == nullptr)
        return false;

    // Packs everything retrieve needs behind the single handle that restore passes back to it.
    struct Property
    {
        uint32_t key, type;
        const std::string* value;
    } property { world->map (key.c_str()), world->map (LV2_ATOM__String), &value };

    // The lambda captures nothing, so it serves as the C callback. It answers only for the one key
    // and returns nullptr for any other, meaning no such property. The size includes the
    // terminating null, so "abc" reports 4. The returned pointer refers to the caller's string and
    // stays valid only while restore runs.
    const auto retrieve = [] (LV2_State_Handle handle, uint32_t asked, size_t* size, uint32_t* type, uint32_t* flags) -> const void* {
        const auto* p = static_cast<const Property*> (handle);

        if (asked != p->key)
            return nullptr;

        *size = p->value->size() + 1;
        *type = p->type;
        *flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
        return p->value->c_str();
    };

    // Restore is called with no flags and no features, and only LV2_STATE_SUCCESS counts as
    // success.
    return state->restore (lilv_instance_get_handle (instance), retrieve, &property, 0, nullptr) == LV2_STATE_SUCCESS;
}

void Lv2Plugin::run (const float* inLeft, const float* inRight, float* outLeft, float* outRight, int numSamples)
{
    // numSamples must not exceed blockSize, the length of every port buffer.
    std::copy (inLeft, inLeft + numSamples, audioIn[0].data());
    std::copy (inRight, inRight + numSamples, audioIn[1].data());

    // Each block: an empty sequence in, the whole buffer offered for what the plug-in sends.
    for (auto& buffer : atomIn)
    {
        auto* sequence = reinterpret_cast<LV2_Atom_Sequence*> (buffer.data());
        // A size equal to the body header alone means the sequence carries no events. This is
        // rewritten before every run, in case the plug-in changed the buffer during the previous
        // one.
        sequence->atom.size = sizeof (LV2_Atom_Sequence_Body);
        sequence->atom.type = sequenceType;
        sequence->body.unit = 0;
        sequence->body.pad = 0;
    }

    for (auto& buffer : atomOut)
    {
        auto* atom = reinterpret_cast<LV2_Atom*> (buffer.data());
        // An output atom's size is set to the space available, which is 65536 bytes minus the
        // 8-byte atom header, because the plug-in overwrites it with what it wrote. That is why it
        // is reset before each block.
        atom->size = (uint32_t) (kAtomBufferBytes - sizeof (LV2_Atom));
        atom->type = chunkType;
    }

    lilv_instance_run (instance, (uint32_t) numSamples);

    // Only numSamples values go back, so output left over from longer earlier blocks is never
    // copied out.
    std::copy (audioOut[0].data(), audioOut[0].data() + numSamples, outLeft);
    std::copy (audioOut[1].data(), audioOut[1].data() + numSamples, outRight);
}
