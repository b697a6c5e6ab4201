/*
 * Serialises an actor template and prepares it for use. Serialize fills the fixed fields and, on
 * data passes, the component list; onTemplateLoaded then takes a new resource group, makes this
 * template the owner of its component templates and drops repeated classes. The template owns its
 * components and is a registered user of its group, so the destructor gives up both.
 */
#include "engine/actors/Actor_Template.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/feedback/FeedbackFXManager.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/TemplatePrefetch.h"
#include "engine/templates/TemplateDatabase.h"

namespace ZOK {

// Stops the build when the class CRC differs from this constant, since classes are known by CRC
// and a silent change would break that link.
static_assert(Actor_Template::GetClassCRCStatic() == 0x1B857BCEu, "class CRC of Actor_Template");

// The writers and the tests load templates without the resource manager:
// the template then has no resource group.

namespace {
const CSerializerObject::EnumValue s_updateTypes[] = {{0, nullptr}, {1, nullptr}};
}

Actor_Template::Actor_Template()
    : m_fixedScale(0.f, 0.f), m_minScale(0.f, 0.f), m_maxScale(0.f, 0.f), m_reservedInt0(0), m_reservedInt1(0),
      m_startsDisabled(0), m_forcedDepth(0.f), m_depthForced(0), m_feedbackTag0(), m_feedbackTag1(), m_updateType(0) {}

Actor_Template::Actor_Template(const Path& path)
    : TemplatePickable(path), m_fixedScale(0.f, 0.f), m_minScale(0.f, 0.f), m_maxScale(0.f, 0.f), m_reservedInt0(0),
      m_reservedInt1(0), m_startsDisabled(0), m_forcedDepth(0.f), m_depthForced(0), m_feedbackTag0(), m_feedbackTag1(),
      m_updateType(0) {}

Actor_Template::~Actor_Template() {
    // Components go first, while the resource group they were post-processed with is still held.
    destroyComponents();
    if (m_resourceGroup.isValid())
        if (ResourceManager* rm = ResourceManager::instance())
            rm->removeUserToResourceLogicalData(m_resourceGroup);
    m_resourceGroup.invalidate();
}

void Actor_Template::destroyComponents() {
    for (u32 i = 0; i < m_components.size(); ++i)
        delete m_components[i];
    m_components.setCapacity(0);
}

void Actor_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

// The order of these calls is the layout of the record: moving, adding or removing one shifts what
// is read after it. The names passed are null, so only the order tells the fields apart.
void Actor_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplatePickable::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_fixedScale);
    serializer->Serialize(nullptr, m_minScale);
    serializer->Serialize(nullptr, m_maxScale);
    serializer->Serialize(nullptr, m_reservedInt0);
    serializer->Serialize(nullptr, m_reservedInt1);
    serializer->Serialize(nullptr, m_startsDisabled);
    serializer->Serialize(nullptr, m_forcedDepth);
    serializer->Serialize(nullptr, m_depthForced);
    serializer->Serialize(nullptr, m_feedbackTag0);
    serializer->Serialize(nullptr, m_feedbackTag1);
    serializer->SerializeEnum(nullptr, m_updateType, s_updateTypes, 2);
    // Passes without the data bit stop after the fixed fields and leave the component list as it
    // was.
    if (u32(flags) & ESerializeFlag_Data) {
        // Component classes the factory does not make are dropped; the list
        // keeps the known ones in file order.
        TemplateDatabase* db = TemplateDatabase::instance();
        ObjectFactory* factory = db ? &db->getComponentTemplateFactory() : nullptr;
        serializer->SerializeObjectList(nullptr, m_components, factory, flags);
    }
}

bool Actor_Template::onTemplateLoaded() {
    ResourceManager* rm = ResourceManager::instance();
    // On a repeated load the old group is released before a new one takes its place.
    if (m_resourceGroup.isValid()) {
        if (rm)
            rm->removeUserToResourceLogicalData(m_resourceGroup);
        m_resourceGroup.invalidate();
    }
    if (rm)
        m_resourceGroup = rm->newResourceIDFromFile(Resource::ResourceType_ResourceGroup, Path::EmptyPath);
    // The feedback effects the template's tags own become resident with it:
    // the tag serialised second is looked up first. Tools and tests load
    // templates without the feedback manager: then no effect is preloaded.
    if (FeedbackFXManager* feedback = FeedbackFXManager::instance())
        feedback->addOwner(m_feedbackTag0, m_feedbackTag1, getTemplateResourceGroup());

    bool noDuplicate = true;
    for (u32 i = 0; i < m_components.size(); ++i) {
        TemplateActorComponent* component = m_components[i];
        if (!component)
            continue;
        // The owner is set first, so the component's own onTemplateLoaded can already reach this
        // template and its new group.
        component->setActorTemplate(this);
        component->onTemplateLoaded();
        // The class compared is that of the component made, so two different template classes that
        // make the same component count as duplicates.
        const u32 crc = component->getComponentClassCRC();
        u32 j = i + 1;
        // Only later entries are removed, so the first of a class stays. The index stands still
        // after a removal because the next entry slides into its place: with classes A, B, A, A,
        // the pass for index 0 deletes at index 2 twice and leaves A, B.
        while (j < m_components.size()) {
            TemplateActorComponent* later = m_components[j];
            if (later && later->getComponentClassCRC() == crc) {
                delete later;
                m_components.removeAt(j);
                noDuplicate = false;
            } else {
                ++j;
            }
        }
    }
    return noDuplicate;
}

ResourceGroup* Actor_Template::getTemplateResourceGroup() const {
    return m_resourceGroup.isValid() ? static_cast<ResourceGroup*>(m_resourceGroup.getResource()) : nullptr;
}

bool Actor_Template::PrefetchAct(const Path& path, PrefetchFactory::Params& params) {
    return TemplatePrefetch::PrefetchTemplate<Actor_Template>(path, params);
}

} // namespace ZOK
