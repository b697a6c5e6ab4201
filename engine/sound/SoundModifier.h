#pragma once
// Sound modifiers: small objects listed in a sound's parameters (and a bus
// definition's), created by class CRC through the sound manager's modifier
// factory. Every frame a playing instance asks each of its modifiers, in
// list order, for a contribution: pans are summed, volumes and pitches
// multiplied. A kind that does not shape a quantity contributes the neutral
// value (0 for pan, 1 for volume and pitch), so the instance's running
// product is never multiplied in twice.
//
// Stored fields, in file order (defaults in brackets):
// - ScreenRollOff: start [0], end [2];
// - ScreenRollOffXY: x start [0], x end [2], y start [0], y end [2], use x
//   [1], use y [1];
// - ZRollOff: start, end (always read);
// - ControlVolume, ControlPitch, ControlFilter: one ProceduralInputData in
//   an object block;
// - SpatializedPanning: inner [0.5], outer [2];
// - Doppler: factor [1].
#include "core/object/IRTTIObject.h"
#include "core/serialize/SerializeFlags.h"
#include "core/types.h"
#include "engine/events/InputCriterias.h"

namespace ZOK {

class CSerializerObject;
class SoundInstance;

class SoundModifier : public IRTTIObject {
    ZOK_DECLARE_CLASS_CRC(SoundModifier, IRTTIObject)

public:
    ~SoundModifier() override {}

    // Object group, SerializeImpl, CloseObjectGroup.
    virtual void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    // The base has no field.
    virtual void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {}
    virtual void validate(int& valid) {}
    // Contributions; the float is the instance's running value.
    virtual f32 getVolume(const SoundInstance* instance, f32 current) const { return 1.f; }
    virtual f32 getPitch(const SoundInstance* instance, f32 current) const { return 1.f; }
    virtual f32 getPan(const SoundInstance* instance) const { return 0.f; }
    virtual f32 getFilter(const SoundInstance* instance, f32 current) const { return current; }
    virtual bool modifiesPitch() const { return false; }
    virtual bool modifiesFilter() const { return false; }

    // Volume ramp of the roll-offs: 1 up to start, then linearly down to 0 at
    // end, 0 beyond (an empty range gives 0 past start).
    static f32 rollOff(f32 distance, f32 start, f32 end);
    // The position on screen with its centre at (0, 0) and its edges at -1
    // and 1; (0, 0) without a graphics adapter or screen size.
    static void screenPosition(const SoundInstance* instance, f32& nx, f32& ny);
};

class ScreenRollOff : public SoundModifier {
    ZOK_DECLARE_CLASS_CRC(ScreenRollOff, SoundModifier)
    ZOK_DECLARE_CREATE_NEW(ScreenRollOff, MemoryId::mId_SoundManager)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    f32 getVolume(const SoundInstance* instance, f32 current) const override;

    f32 m_start = 0.f;
    f32 m_end = 2.f;
};

class ScreenRollOffXY : public SoundModifier {
    ZOK_DECLARE_CLASS_CRC(ScreenRollOffXY, SoundModifier)
    ZOK_DECLARE_CREATE_NEW(ScreenRollOffXY, MemoryId::mId_SoundManager)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    // The average of the two ramps, not their product.
    f32 getVolume(const SoundInstance* instance, f32 current) const override;

    f32 m_xStart = 0.f;
    f32 m_xEnd = 2.f;
    f32 m_yStart = 0.f;
    f32 m_yEnd = 2.f;
    int m_useX = 1;
    int m_useY = 1;
};

class ZRollOff : public SoundModifier {
    ZOK_DECLARE_CLASS_CRC(ZRollOff, SoundModifier)
    ZOK_DECLARE_CREATE_NEW(ZRollOff, MemoryId::mId_SoundManager)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    // The ramp of the depth distance to the listener.
    f32 getVolume(const SoundInstance* instance, f32 current) const override;

    f32 m_start = 0.f;
    f32 m_end = 0.f;
};

class ControlVolume : public SoundModifier {
    ZOK_DECLARE_CLASS_CRC(ControlVolume, SoundModifier)
    ZOK_DECLARE_CREATE_NEW(ControlVolume, MemoryId::mId_SoundManager)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    // The mapped value is a gain in decibels.
    f32 getVolume(const SoundInstance* instance, f32 current) const override;

    ProceduralInputData m_input;
};

class SpatializedPanning : public SoundModifier {
    ZOK_DECLARE_CLASS_CRC(SpatializedPanning, SoundModifier)
    ZOK_DECLARE_CREATE_NEW(SpatializedPanning, MemoryId::mId_SoundManager)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    // 0 inside the inner band, +-1 beyond the outer one, linear between.
    f32 getPan(const SoundInstance* instance) const override;

    f32 m_inner = 0.5f;
    f32 m_outer = 2.f;
};

class Doppler : public SoundModifier {
    ZOK_DECLARE_CLASS_CRC(Doppler, SoundModifier)
    ZOK_DECLARE_CREATE_NEW(Doppler, MemoryId::mId_SoundManager)

public:
    static constexpr f32 SpeedOfSound = 343.2f;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    // 1 - (relative velocity along listener-to-source) x factor / 343.2.
    f32 getPitch(const SoundInstance* instance, f32 current) const override;
    bool modifiesPitch() const override { return true; }

    f32 m_factor = 1.f;
};

class ControlPitch : public SoundModifier {
    ZOK_DECLARE_CLASS_CRC(ControlPitch, SoundModifier)
    ZOK_DECLARE_CREATE_NEW(ControlPitch, MemoryId::mId_SoundManager)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    f32 getPitch(const SoundInstance* instance, f32 current) const override;
    bool modifiesPitch() const override { return true; }

    ProceduralInputData m_input;
};

class ControlFilter : public SoundModifier {
    ZOK_DECLARE_CLASS_CRC(ControlFilter, SoundModifier)
    ZOK_DECLARE_CREATE_NEW(ControlFilter, MemoryId::mId_SoundManager)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    f32 getFilter(const SoundInstance* instance, f32 current) const override;
    bool modifiesFilter() const override { return true; }

    ProceduralInputData m_input;
};

} // namespace ZOK
