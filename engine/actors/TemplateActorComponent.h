#pragma once
// Base of every component template (the X_Template of a component X): one
// entry of an actor template's component list, owned by that template. It
// makes the component it describes and names that component's class.
#include "engine/templates/TemplateObj.h"

namespace ZOK {

class ActorComponent;
class Actor_Template;

class TemplateActorComponent : public TemplateObjBase {
    ZOK_DECLARE_CLASS_CRC(TemplateActorComponent, TemplateObjBase)

public:
    TemplateActorComponent() : m_actorTemplate(nullptr) {}
    ~TemplateActorComponent() override {}

    TemplateActorComponent(const TemplateActorComponent&) = delete;
    TemplateActorComponent& operator=(const TemplateActorComponent&) = delete;

    // The standard wrapper around SerializeImpl.
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags) override;
    // The base has no field.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override {}

    // A new component of the described class (memory category 48), with
    // neither its actor nor its template set; null when it cannot be made.
    virtual ActorComponent* createComponent() const = 0;
    // The class CRC of that component class.
    virtual u32 getComponentClassCRC() const = 0;
    // Post-processing once the owning template's data are read.
    virtual void onTemplateLoaded() {}

    // The actor template whose list holds this one (null until set).
    const Actor_Template* getActorTemplate() const { return m_actorTemplate; }
    void setActorTemplate(const Actor_Template* owner) { m_actorTemplate = owner; }

private:
    const Actor_Template* m_actorTemplate;
};

} // namespace ZOK
