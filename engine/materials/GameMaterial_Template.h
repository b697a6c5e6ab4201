#pragma once
// Game materials ("gmt" files): how a collision surface behaves and sounds.
// Every polyline edge names a material by id; the world keeps the materials
// its scenes use (World::getGameMaterial). A material may carry an effect kit
// (FxKit) that renames feedback actions for that material.
//
// Positional: the field order below is the file format. The game derives its
// own material class and writes these sixteen fields first.
//
// Read once through the template database and shared; constant afterwards.
#include "core/container/Map.h"
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/serialize/SerializerObject.h"
#include "engine/feedback/FXControl.h"
#include "engine/resources/ResourceID.h"
#include "engine/templates/TemplateObj.h"

namespace ZOK {

class SoundDescriptor_Template;
class FxDescriptor_Template;

// An effect kit: per feedback action the effect name it becomes for the
// material, a default effect, the kit's own sound and effect descriptors and
// its action table per target.
class FxKit {
public:
    struct Fx {
        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);

        StringID m_action;
        StringID m_fx;
    };

    FxKit() {}
    // Deletes the controls of the targets.
    ~FxKit();

    FxKit(const FxKit&) = delete;
    FxKit& operator=(const FxKit&) = delete;

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    // The five fields. The descriptor arrays are written empty and a kit
    // whose data hold descriptors fails its read (UnknownClass, with the
    // descriptor's class CRC): their classes are not part of this build.
    // A failed read leaves the kit empty.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    // m_fxMap from m_fxList: a later pair for the same action wins. Not
    // cleared first.
    void fillMap();
    // Back to an empty kit.
    void clear();

    // The effect name of an action: the mapped one, else m_defaultFx.
    const StringID& getFx(const StringID& action) const;

    const Vector<Fx>& getFxList() const { return m_fxList; }
    const Map<StringID, StringID>& getFxMap() const { return m_fxMap; }
    const Map<StringID, Target>& getTargets() const { return m_targets; }

    // The fields are public for the writers of tools and tests.
    Vector<Fx> m_fxList;
    StringID m_defaultFx;
    Vector<SoundDescriptor_Template*> m_soundDescriptors; // always empty here
    Vector<FxDescriptor_Template*> m_fxDescriptors;       // always empty here
    Map<StringID, Target> m_targets;

    ZOK_ENGINE_ALLOCATION()

private:
    Map<StringID, StringID> m_fxMap;
};

// One pair of the kit's list takes two ids in the stream: a count read from
// the data is checked against the bytes left before anything is allocated.
namespace SerializerDetail {
template <>
struct MinBytes<FxKit::Fx> {
    static constexpr u32 value = 8;
};
} // namespace SerializerDetail

class GameMaterial_Template : public TemplateObj {
    ZOK_DECLARE_CLASS_CRC(GameMaterial_Template, TemplateObj)
    ZOK_DECLARE_CREATE_NEW(GameMaterial_Template, MemoryId::mId_Factory)

public:
    GameMaterial_Template();
    explicit GameMaterial_Template(const Path& path);
    // Releases the resource group (as physical and logical user) and
    // destroys the kit.
    ~GameMaterial_Template() override;

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags) override;
    // The sixteen fields. The kit has no presence word in the binary form:
    // its block always follows field 15 (a material without a kit writes an
    // empty one, and reading makes the kit when there is none). Only a
    // describing serializer writes a presence word ("read") first; reading 0
    // through one destroys the kit.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    // Makes the resource group and asks the feedback manager to preload the
    // effects of m_fxOwner (or of m_fxOwnerFallback when it has none) into
    // it. True.
    bool onTemplateLoaded() override;

    const StringID& getFxOwner() const { return m_fxOwner; }
    const StringID& getFxOwnerFallback() const { return m_fxOwnerFallback; }
    bool isSolid() const { return m_solid != 0; }
    bool isNoStim() const { return m_noStim != 0; }
    bool isNoStick() const { return m_noStick != 0; }
    bool isNoWallRun() const { return m_noWallRun != 0; }
    bool isNoShadow() const { return m_noShadow != 0; }
    f32 getConveyorSpeed() const { return m_conveyorSpeed; }
    f32 getConveyorForce() const { return m_conveyorForce; }
    f32 getFriction() const { return m_friction; }
    f32 getUserFloat1() const { return m_userFloat1; }
    f32 getUserFloat2() const { return m_userFloat2; }
    f32 getUserFloat3() const { return m_userFloat3; }
    f32 getSwimResistance() const { return m_swimResistance; }
    u32 getUserWord() const { return m_userWord; }
    const FxKit* getFxKit() const { return m_fxKit; }
    const ResourceID& getResourceGroup() const { return m_resourceGroup; }

    // The absence of a material.
    static const Path nullMatName;
    static const StringID s_nullMatID;

    // The fields are public for the writers of tools and tests.
    StringID m_fxOwner;
    StringID m_fxOwnerFallback;
    i32 m_solid;
    i32 m_noStim;
    i32 m_noStick;
    i32 m_noWallRun;
    i32 m_noShadow;
    f32 m_conveyorSpeed;
    f32 m_conveyorForce;
    f32 m_friction;
    f32 m_userFloat1;
    f32 m_userFloat2;
    f32 m_userFloat3;
    f32 m_swimResistance;
    u32 m_userWord;
    FxKit* m_fxKit; // owned, may be null

protected:
    // For a derived class whose fields follow the kit in the record: called
    // after them, so that a read that failed anywhere in the record keeps no
    // kit contents (the kit's own read empties it only when the kit fails).
    void emptyKitAfterFailedRead(CSerializerObject* serializer);

private:
    void initDefaults();
    void serializeKit(CSerializerObject* serializer, ESerializeFlags flags);

    ResourceID m_resourceGroup;
};

} // namespace ZOK
