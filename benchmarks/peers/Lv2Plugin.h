#pragma once

#include <lilv/lilv.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

/** One LV2 plug-in instance driven through lilv as a host drives it: stereo audio in and out,
    every control port at its default unless set by symbol, empty atom sequences in, room for
    the plug-in's messages out. Only what timing a block needs; no UI, no worker.
*/
class Lv2Plugin
{
public:
    /** Loads every installed bundle, and the one in `extraBundle` if given. */
    class World
    {
    public:
        explicit World (const std::string& extraBundle = {});
        ~World();

        LilvWorld* get() const noexcept { return world; }
        uint32_t map (const char* uri);

    private:
        LilvWorld* world = nullptr;
        std::map<std::string, uint32_t> uris;
    };

    /** nullptr (and a reason in `error`) when the plug-in is missing or does not instantiate. */
    static std::unique_ptr<Lv2Plugin> load (World& world, const std::string& uri, double sampleRate, int blockSize, std::string& error);
    ~Lv2Plugin();

    /** Sets an input control port by symbol; false for an unknown symbol. Takes effect at the next run. */
    bool setControl (const std::string& symbol, float value);

    /** Restores a state whose only property is this string (the plug-in's URI followed by the key). */
    bool restoreStringState (const std::string& key, const std::string& value);

    /** Processes one block: the inputs into the plug-in's input buffers, its outputs back. */
    void run (const float* inLeft, const float* inRight, float* outLeft, float* outRight, int numSamples);

private:
    Lv2Plugin() = default;

    World* world = nullptr;
    LilvInstance* instance = nullptr;
    int blockSize = 0;
    std::vector<std::vector<float>> audioIn, audioOut;
    std::vector<std::vector<float>> sidechainIn; // silent: every plug-in is measured on its own track
    std::vector<float> controls;
    std::map<std::string, size_t> controlBySymbol;
    std::vector<std::vector<uint64_t>> atomIn, atomOut; // 64-bit words keep the atoms aligned
    uint32_t sequenceType = 0, chunkType = 0;
};
