#pragma once
// Named controller rumbles. The names and their parameters come from the
// configuration template that the alias "padrumbleconfig" names; gameplay
// asks for a rumble by name and pad (the player controller on
// EventPadRumbleStart) and the manager passes its parameters to the input
// adapter, which drives the motor. Made by the game's hook object with the
// managers every game needs.
//
// Serialised form of the template (positional): a count, then per rumble,
// inside the element's group and its own, name (StringID), intensity and
// duration (floats).
//
// Main thread only.
#include "core/TemplateSingleton.h"
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "core/memory/Memory.h"
#include "core/serialize/SerializeFlags.h"
#include "core/serialize/SerializerObject.h"
#include "core/types.h"
#include "engine/templates/TemplateObj.h"

namespace ZOK {

class CSerializerObject;

struct PadRumble {
    PadRumble() {}
    PadRumble(const StringID& name, f32 intensity, f32 duration)
        : m_name(name), m_intensity(intensity), m_duration(duration) {}

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);

    StringID m_name;       // invalid
    f32 m_intensity = 0.f; // strength, passed as both motor intensities
    f32 m_duration = 0.f;  // seconds the motor runs
};

class PadRumbleManager_Template : public TemplateObj {
    ZOK_DECLARE_CLASS_CRC(PadRumbleManager_Template, TemplateObj)
    ZOK_DECLARE_CREATE_NEW(PadRumbleManager_Template, MemoryId::mId_Factory)

public:
    PadRumbleManager_Template() {}
    explicit PadRumbleManager_Template(const Path& path) : TemplateObj(path) {}
    ~PadRumbleManager_Template() override {}

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags) override;
    // A failed read leaves the list empty.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    Vector<PadRumble, MemoryId::mId_Vector> m_rumbles;
};

// One rumble takes three words in the stream: a count read from the data is
// checked against the bytes left before the list grows.
namespace SerializerDetail {
template <>
struct MinBytes<PadRumble> {
    static constexpr u32 value = 12;
};
} // namespace SerializerDetail

class PadRumbleManager : public TemplateSingleton<PadRumbleManager> {
public:
    // Publishes the instance; no rumble until init.
    PadRumbleManager() { setInstance(this); }
    // Gives back the template client registration.
    virtual ~PadRumbleManager();

    PadRumbleManager(const PadRumbleManager&) = delete;
    PadRumbleManager& operator=(const PadRumbleManager&) = delete;

    // The manager's event handler: no effect.
    virtual void onEvent() {}

    // Resolves "padrumbleconfig", registers as a client of that template
    // and copies its rumbles (none without the alias manager, the alias,
    // the template database or the template).
    void init();
    // The first rumble of that name goes to the input adapter:
    // startRumble(pad, duration, intensity, intensity). Nothing for an
    // unknown name or without an input adapter.
    void startRumble(const StringID& name, u32 padIndex);
    // The input adapter's stopRumble, when there is one.
    void stopRumble(u32 padIndex);

    bool isInitialised() const { return m_initialised; }
    const Vector<PadRumble, MemoryId::mId_Vector>& getRumbles() const { return m_rumbles; }

    ZOK_ENGINE_ALLOCATION()

private:
    void releaseTemplate();

    Vector<PadRumble, MemoryId::mId_Vector> m_rumbles;
    StringID m_configId; // the template registered with, invalid when none
    bool m_initialised = false;
};

} // namespace ZOK
