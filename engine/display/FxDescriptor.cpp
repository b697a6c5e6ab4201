/*
 * Copies and serialises a particle effect template and looks after its texture. The texture id is
 * derived state: onTemplateLoaded makes it from the path, a reload or the destructor hands it
 * back, and the record never carries it. A template therefore has to be serialised, then told it
 * is loaded, before the resource group calls have a texture to work with.
 */
#include "engine/display/FxDescriptor.h"

#include "core/serialize/SerializerObject.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceManager.h"

namespace ZOK {

// The texture id is left out of the list on purpose of ownership: if it were copied, both
// destructors would give up a use of the same id.
FxDescriptor_Template::FxDescriptor_Template(const FxDescriptor_Template& other)
    : m_name(other.m_name), m_texturePath(other.m_texturePath), m_angleOffset(other.m_angleOffset),
      m_delayMin(other.m_delayMin), m_delayMax(other.m_delayMax), m_frequencyInput(other.m_frequencyInput),
      m_emitCountInput(other.m_emitCountInput), m_speedInput(other.m_speedInput),
      m_speedVariationInput(other.m_speedVariationInput), m_angularSpeedInput(other.m_angularSpeedInput),
      m_angularSpeedVariationInput(other.m_angularSpeedVariationInput), m_draw2D(other.m_draw2D) {
    // Assigned field by field, so a field added to the generator template must be added here too,
    // or copies keep its default.
    const ZOK_ParticleGenerator_Template& g = other.m_generatorTemplate;
    ZOK_ParticleGenerator_Template& t = m_generatorTemplate;
    t.m_dynamicBoundingBox = g.m_dynamicBoundingBox;
    t.m_reservedTemplateFlag = g.m_reservedTemplateFlag;
    t.m_loopPhases = g.m_loopPhases;
    t.m_randomAnimStart = g.m_randomAnimStart;
    t.m_animStart = g.m_animStart;
    t.m_animEnd = g.m_animEnd;
    t.m_animFrameRate = g.m_animFrameRate;
    t.m_params = g.m_params;
    t.m_screenSpace = g.m_screenSpace;
}

FxDescriptor_Template::~FxDescriptor_Template() { releaseTexture(); }

// The id is reset even without a manager, so a second call finds nothing to release.
void FxDescriptor_Template::releaseTexture() {
    if (m_textureId.isValid())
        if (ResourceManager* resources = ResourceManager::instance())
            resources->queryRemoveUserToResourceLogicalData(m_textureId);
    m_textureId = ResourceID();
}

void FxDescriptor_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void FxDescriptor_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The names are null, so order alone tells the fields apart.
    serializer->Serialize(nullptr, m_name);
    m_generatorTemplate.Serialize(serializer, flags);
    serializer->Serialize(nullptr, m_texturePath);
    serializer->Serialize(nullptr, m_angleOffset);
    serializer->Serialize(nullptr, m_delayMin);
    serializer->Serialize(nullptr, m_delayMax);
    m_frequencyInput.Serialize(serializer, flags);
    m_emitCountInput.Serialize(serializer, flags);
    m_speedInput.Serialize(serializer, flags);
    m_speedVariationInput.Serialize(serializer, flags);
    m_angularSpeedInput.Serialize(serializer, flags);
    m_angularSpeedVariationInput.Serialize(serializer, flags);
    serializer->Serialize(nullptr, m_draw2D);
}

void FxDescriptor_Template::onTemplateLoaded() {
    // A reload would otherwise overwrite the old id while its use is still counted.
    releaseTexture();
    if (ResourceManager* resources = ResourceManager::instance())
        m_textureId = resources->newResourceIDFromFile(Resource::ResourceType_Texture, m_texturePath);
}

void FxDescriptor_Template::addToResourceGroup(ResourceGroup* group) const {
    if (!group)
        return;
    if (Resource* r = m_textureId.getResource())
        group->addResource(r, 1, 1);
}

void FxDescriptor_Template::removeFromResourceGroup(ResourceGroup* group) const {
    if (group && m_textureId.isValid())
        group->removeResource(m_textureId, 0);
}

} // namespace ZOK
