#pragma once
// The template of an actor file ("act"): placement defaults, the ordered
// list of component templates from which every actor of the template builds
// its components, and the resource group that those components fill with
// what every such actor needs.
#include "core/container/SafeArray.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "engine/resources/PrefetchFactoryParams.h"
#include "engine/resources/ResourceID.h"
#include "engine/templates/TemplatePickable.h"

namespace ZOK {

class ResourceGroup;
class TemplateActorComponent;

class Actor_Template : public TemplatePickable {
    ZOK_DECLARE_CLASS_CRC(Actor_Template, TemplatePickable)
    ZOK_DECLARE_CREATE_NEW(Actor_Template, MemoryId::mId_Factory)

public:
    typedef SafeArray<TemplateActorComponent*, 8, MemoryId::mId_SafeArray> ComponentList;

    Actor_Template();
    explicit Actor_Template(const Path& path);
    // Destroys the component templates and releases the resource group.
    ~Actor_Template() override;

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags) override;
    // The 72 fixed bytes, then (persistent-data passes only) the components.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    // A fresh resource group; each component template is given this owner
    // and post-processed; later components of a class already listed are
    // dropped. False when one was.
    bool onTemplateLoaded() override;

    const ComponentList& getComponents() const { return m_components; }
    u32 getComponentCount() const { return m_components.size(); }
    const TemplateActorComponent* getComponent(u32 index) const { return m_components[index]; }

    const Vec2d& getFixedScale() const { return m_fixedScale; }
    const Vec2d& getMinScale() const { return m_minScale; }
    const Vec2d& getMaxScale() const { return m_maxScale; }
    i32 getReservedInt0() const { return m_reservedInt0; }
    i32 getReservedInt1() const { return m_reservedInt1; }
    bool getStartsDisabled() const { return m_startsDisabled != 0; }
    f32 getForcedDepth() const { return m_forcedDepth; }
    bool isDepthForced() const { return m_depthForced != 0; }
    const StringID& getFeedbackTag0() const { return m_feedbackTag0; }
    const StringID& getFeedbackTag1() const { return m_feedbackTag1; }
    // 0: active while its view box overlaps the main view; 1: whenever its
    // cell is enabled.
    i32 getUpdateType() const { return m_updateType; }

    // The template's resource group, or null.
    ResourceGroup* getTemplateResourceGroup() const;
    const ResourceID& getTemplateResourceGroupID() const { return m_resourceGroup; }

    // The prefetch of "act" files: the template is recorded as used by the
    // parameters' handler and read without being post-processed; whether it
    // exists.
    static bool PrefetchAct(const Path& path, PrefetchFactory::Params& params);

protected:
    void destroyComponents();

    ComponentList m_components; // owned, in file order
    Vec2d m_fixedScale;         // (0, 0): none
    Vec2d m_minScale;           // per component, 0: no limit
    Vec2d m_maxScale;
    i32 m_reservedInt0; // part of the record, read by nothing
    i32 m_reservedInt1;
    i32 m_startsDisabled;
    f32 m_forcedDepth;
    i32 m_depthForced;
    StringID m_feedbackTag0; // identities in the feedback-effect tables
    StringID m_feedbackTag1;
    i32 m_updateType;
    ResourceID m_resourceGroup;
};

} // namespace ZOK
