#pragma once
// Sounds as data. A SoundDescriptor_Template is one named sound of a sound
// component's template: its files, the bus it plays on, its limiter
// settings and its SoundParams (volume, pitch and delay ranges, fades,
// filter, metronome sync and the modifier list). A SoundDescriptor is the
// run-time companion that a component keeps per template entry: it picks
// the file that plays next by the play mode.
//
// Stored formats (positional):
// - template: name (StringID), volume (Volume), category (StringID, the
//   bus), limiter category (StringID), limiter mode (u32), maximum
//   instances (u32), stream (int), files (Path array), parameters (one
//   SoundParams in an object block);
// - SoundParams: channels (u32), loop (int), play mode (enum), volume min
//   and max (Volume), delay, delay random, pitch min, pitch max, fade-in,
//   fade-out, filter frequency, filter quality (floats), filter type
//   (enum), sync music, sync division (u32), then the modifiers (count,
//   then per element its class CRC and its fields). A modifier class that
//   the sound manager's factory lacks fails the read.
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/memory/Memory.h"
#include "core/serialize/SerializeFlags.h"
#include "core/sound/Volume.h"
#include "core/types.h"
#include "engine/resources/PrefetchFactoryParams.h"
#include "engine/resources/ResourceID.h"

namespace ZOK {

class CSerializerObject;
class ResourceGroup;
class SoundComponent;
class SoundModifier;

class SoundParams {
public:
    enum PlayMode : int {
        PlayMode_First = 0,
        PlayMode_Random = 1,
        PlayMode_RandomNoRepeat = 2,
        PlayMode_Shuffle = 3,
        PlayMode_Sequence = 4,
        PlayMode_Input = 5,
    };
    enum : int { FilterType_None = 4 };
    enum : u32 { NoSync = 0xFFFFFFFF };

    SoundParams() {}
    // Copies through the serializer (the stored fields) plus the input name.
    SoundParams(const SoundParams& other);
    SoundParams& operator=(const SoundParams& other);
    ~SoundParams();

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    // Pitch min or max other than 1, or a modifier that changes pitch.
    bool usePitch() const;
    // A filter type other than none, or a modifier that drives the filter.
    bool useFilter() const;
    void destroyModifiers();

    u32 m_channels = 1;
    int m_loop = 0;
    int m_playMode = PlayMode_First;
    Volume m_volumeMin = Volume(1.f);
    Volume m_volumeMax = Volume(1.f);
    f32 m_delay = 0.f;
    f32 m_delayRandom = 0.f;
    f32 m_pitchMin = 1.f;
    f32 m_pitchMax = 1.f;
    f32 m_fadeInTime = 0.f;
    f32 m_fadeOutTime = 0.f;
    f32 m_filterFrequency = 0.f;
    f32 m_filterQuality = 1.f;
    int m_filterType = FilterType_None;
    u32 m_syncMusic = NoSync;
    u32 m_syncDivision = NoSync;
    Vector<SoundModifier*> m_modifiers; // owned
    // Run time only: the input that the by-input play mode reads.
    StringID m_inputName;

    ZOK_ENGINE_ALLOCATION()
};

class SoundDescriptor_Template {
public:
    enum : u32 { NoLimit = 0xFFFFFFFF };

    SoundDescriptor_Template() {}
    explicit SoundDescriptor_Template(const StringID& name) : m_name(name) {}
    // Drops its logical use of every resource; the parameters destroy their
    // modifiers.
    virtual ~SoundDescriptor_Template();

    SoundDescriptor_Template(const SoundDescriptor_Template&) = delete;
    SoundDescriptor_Template& operator=(const SoundDescriptor_Template&) = delete;

    // An object block around SerializeImpl.
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    // The resource ids of the files: one music part for a streamed template
    // of exactly one file (none for other counts), else one sound per file.
    virtual void onTemplateLoaded();
    // Each resource as a logical and physical user of the group (null: nothing).
    virtual void addToResourceGroup(ResourceGroup* group) const;
    virtual void removeFromResourceGroup(ResourceGroup* group) const;
    // The parameters become a copy of these through the serializer: the
    // input name is not copied.
    void setFullParams(const SoundParams& params);

    const StringID& getName() const { return m_name; }
    const SoundParams& getParams() const { return m_params; }
    SoundParams& getParams() { return m_params; }
    bool isStream() const { return m_stream != 0; }
    u32 getFileCount() const { return u32(m_files.size()); }
    const Vector<ResourceID>& getResources() const { return m_resources; }

    StringID m_name;
    Volume m_volume = Volume(1.f);
    StringID m_category;
    StringID m_limiterCategory;
    u32 m_limiterMode = 0;
    u32 m_maxInstances = NoLimit;
    int m_stream = 0;
    Vector<Path> m_files;
    SoundParams m_params;
    Vector<ResourceID> m_resources; // run time
    // Set by the descriptors a cut scene builds for its own actors (not
    // serialised): the bus they play on and whether the file is the 50 Hz
    // variant's.
    StringID m_bus;
    int m_is50Hz = 0;

    void addFile(const Path& path) { m_files.push_back(path); }

    ZOK_ENGINE_ALLOCATION()

private:
    void releaseResources();
};

// One sound of a sound component: the template, the owner and the cursor of
// the play mode.
class SoundDescriptor {
public:
    enum : u32 { NoSound = 0xFFFFFFFF, NoCursor = 0xFFFFFFFF };

    SoundDescriptor() {}
    virtual ~SoundDescriptor();
    SoundDescriptor(const SoundDescriptor&) = delete;
    SoundDescriptor& operator=(const SoundDescriptor&) = delete;

    // Owns the template when shared is 0. The input index is that of the
    // template's input name in the component's inputs (-1 when absent).
    void init(const SoundDescriptor_Template* tpl, SoundComponent* component, int shared);
    void uninit();
    // The file to play next (NoSound when there is none).
    u32 getSoundIndex();
    // Each modifier's validate.
    virtual void validate(int& valid);

    const SoundDescriptor_Template* getTemplate() const { return m_template; }
    SoundComponent* getComponent() const { return m_component; }
    // The context the last play was asked for (an effect's name, say).
    const StringID& getContextId() const { return m_contextId; }
    void setContextId(const StringID& id) { m_contextId = id; }
    const StringID& getBusOverride() const { return m_busOverride; }
    void setBusOverride(const StringID& bus) { m_busOverride = bus; }
    // The bus override when valid, else the template's category.
    StringID getBus() const;
    i32 getInputIndex() const { return m_inputIndex; }
    u32 getCursor() const { return m_cursor; }
    const Vector<u32>& getOrder() const { return m_order; }

    // Reorders a block: order[i] swaps with an earlier place j < i, for i from
    // the end down to 1, so every element leaves its place.
    static void shuffleArray(Vector<u32>& order);

private:
    Vector<u32> m_order;
    u32 m_cursor = NoCursor;
    const SoundDescriptor_Template* m_template = nullptr;
    SoundComponent* m_component = nullptr;
    StringID m_busOverride;
    StringID m_contextId;
    i32 m_inputIndex = -1;
    bool m_ownsTemplate = false;
};

// The prefetch of a sound file: the existing resource of the path, first as
// a music part, then as a sound; false when neither exists.
bool PrefetchSound(const Path& path, PrefetchFactory::Params& params);

} // namespace ZOK
