#pragma once
// The base of the two abilities a world-map character's controller holds by
// value (lead and follow): not components, the controller calls every hook.
// An ability knows its template, its controller, its actor, whether it is
// active and for which player.
//
// Bor_WM_BaseAbility_Template is the base of the abilities' records,
// embedded in the controller's template (an object group each); it has no
// field of its own. Main thread only.
#include "core/object/IRTTIObject.h"
#include "core/types.h"
#include "engine/object/Pickable.h"
#include "engine/templates/TemplateObj.h"

namespace ZOK {

class Actor;
class Bor_WM_ControllerComponent;

class Bor_WM_BaseAbility_Template : public TemplateObjBase {
    ZOK_DECLARE_CLASS_CRC(Bor_WM_BaseAbility_Template, TemplateObjBase)

public:
    // The record's group around SerializeImpl.
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags) override;
    void SerializeImpl(CSerializerObject*, ESerializeFlags) override {}
};

class Bor_WM_BaseAbility : public IRTTIObject {
    ZOK_DECLARE_CLASS_CRC(Bor_WM_BaseAbility, IRTTIObject)

public:
    static constexpr u32 NoPlayer = 0xFFFFFFFFu;

    ~Bor_WM_BaseAbility() override {}

    virtual void validate(int&) {}
    virtual void onActorLoaded(Pickable::HotReloadType, const Bor_WM_BaseAbility_Template* tpl,
                               Bor_WM_ControllerComponent* controller, Actor* actor) {
        m_template = tpl;
        m_controller = controller;
        m_actor = actor;
    }
    virtual void onBecomeActive(u32 playerIndex) {
        m_active = 1;
        m_playerIndex = playerIndex;
    }
    virtual void onPlayerIndexChange(u32 playerIndex) { m_playerIndex = playerIndex; }
    virtual void onBecomeInactive() {
        m_active = 0;
        m_playerIndex = NoPlayer;
    }
    virtual void update(f32) {}

    i32 isActive() const { return m_active; }
    u32 getPlayerIndex() const { return m_playerIndex; }
    Actor* getActor() const { return m_actor; }
    Bor_WM_ControllerComponent* getController() const { return m_controller; }

protected:
    const Bor_WM_BaseAbility_Template* m_template = nullptr;
    Bor_WM_ControllerComponent* m_controller = nullptr;
    Actor* m_actor = nullptr;
    i32 m_active = 0;
    u32 m_playerIndex = NoPlayer;
};

} // namespace ZOK
