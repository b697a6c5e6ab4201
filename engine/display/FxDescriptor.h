#pragma once
// One named particle effect (FxDescriptor_Template) as an effect bank and
// the feedback table hold it: the generator template it plays, its texture,
// an angle offset, a random start delay, six named inputs that may drive the
// emission frequency, count, speed and spin, and whether it draws in the 2D
// pass. A lent descriptor (FxDescriptor) holds the template it was taken
// for; the feedback-effects manager pools those.
//
// Record (positional): name, generator template (an object group), texture,
// angle offset (radians), delay min, delay max (seconds), frequency, emit
// count, speed, speed variation, angular speed and angular speed variation
// inputs (each in a group; the angular ones in degrees), draw 2D (int).
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/memory/Memory.h"
#include "core/serialize/SerializeFlags.h"
#include "engine/display/ParticleGenerator.h"
#include "engine/events/InputCriterias.h"
#include "engine/resources/ResourceID.h"

namespace ZOK {

class CSerializerObject;
class ResourceGroup;

class FxDescriptor_Template {
public:
    FxDescriptor_Template() {}
    explicit FxDescriptor_Template(const StringID& name) : m_name(name) {}
    // Copies every field, the generator template and its parameters member
    // by member; the copy holds no texture until its own onTemplateLoaded.
    FxDescriptor_Template(const FxDescriptor_Template& other);
    FxDescriptor_Template& operator=(const FxDescriptor_Template&) = delete;
    // Hands the texture back.
    virtual ~FxDescriptor_Template();

    // An object group around SerializeImpl.
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    // The texture's resource id from its path.
    virtual void onTemplateLoaded();
    // The texture joins the group (null: nothing).
    virtual void addToResourceGroup(ResourceGroup* group) const;
    virtual void removeFromResourceGroup(ResourceGroup* group) const;

    const StringID& getName() const { return m_name; }
    const ResourceID& getTextureId() const { return m_textureId; }

    StringID m_name;
    ZOK_ParticleGenerator_Template m_generatorTemplate;
    Path m_texturePath;
    f32 m_angleOffset = 0.f; // radians
    f32 m_delayMin = 0.f;    // seconds
    f32 m_delayMax = 0.f;
    ProceduralInputData m_frequencyInput;
    ProceduralInputData m_emitCountInput;
    ProceduralInputData m_speedInput;
    ProceduralInputData m_speedVariationInput;
    ProceduralInputData m_angularSpeedInput;          // degrees
    ProceduralInputData m_angularSpeedVariationInput; // degrees
    i32 m_draw2D = 0;

    ZOK_ENGINE_ALLOCATION()

private:
    // Drops the logical use of the texture.
    void releaseTexture();

    ResourceID m_textureId; // from the path, not serialised
};

// One lent descriptor: the template it was taken for, null when empty.
class FxDescriptor {
public:
    void setTemplate(const FxDescriptor_Template* tpl) { m_template = tpl; }
    // Back to empty.
    void clear() { m_template = nullptr; }

    const FxDescriptor_Template* getTemplate() const { return m_template; }

private:
    const FxDescriptor_Template* m_template = nullptr;
};

} // namespace ZOK
