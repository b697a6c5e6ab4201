#pragma once
// The base of the four power-up displays the hero's controller holds by
// value (heart shield, two super-punch gauges, swarm repeller): the hero's
// actor, the player slot whose power-up it follows and its template record.
// Not a component: the controller calls every hook, in its display order.
//
// Bor_PowerUpDisplay_Template is the base of the displays' records: the
// power-up's identifier, then each derived record's own fields, positional.
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/object/IRTTIObject.h"
#include "core/types.h"
#include "engine/object/Pickable.h"
#include "engine/templates/TemplateObj.h"

namespace ZOK {

class Actor;
class Event;
class Scene;

class Bor_PowerUpDisplay_Template : public TemplateObjBase {
    ZOK_DECLARE_CLASS_CRC(Bor_PowerUpDisplay_Template, TemplateObjBase)
    ZOK_DECLARE_CREATE_NEW(Bor_PowerUpDisplay_Template, MemoryId::mId_Factory)

public:
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags) override;
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    StringID m_powerUpId; // the power-up in the power-up manager; invalid by default
};

class Bor_PowerUpDisplay : public IRTTIObject {
    ZOK_DECLARE_CLASS_CRC(Bor_PowerUpDisplay, IRTTIObject)

public:
    static constexpr u32 NoPlayer = 0xFFFFFFFFu;

    ~Bor_PowerUpDisplay() override {}

    // Leaves valid as it is.
    virtual void validate(int& valid) {}
    // Stores the three values.
    virtual void init(Actor* actor, u32 playerIndex, const Bor_PowerUpDisplay_Template* tpl);
    virtual void onActorLoaded(Pickable::HotReloadType hotReload) {}
    virtual void onBecomeActive() {}
    virtual void onBecomeInactive() {}
    virtual void update(f32 dt) {}
    virtual void onEvent(Event* event) {}

    Actor* getActor() const { return m_actor; }
    u32 getPlayerIndex() const { return m_playerIndex; }
    void setPlayerIndex(u32 index) { m_playerIndex = index; }
    const Bor_PowerUpDisplay_Template* getTemplate() const { return m_template; }

    // The power-up in the game manager's power-up manager, by the kind of
    // the template's id: a global id asks the global flag, a per-player id
    // the flag of playerIndex (the manager refuses slots past its four);
    // any other id (or no template) is off.
    i32 isEnabled() const;
    // Global id: the global flag; per-player id: the player's flag (the
    // manager then resets its ammunition and timer); otherwise nothing.
    void setEnabled(int enabled) const;
    // Per-player id: the player's uses left; otherwise 0xFFFFFFFF, the
    // manager's unlimited.
    u32 getAmmo() const;
    // Per-player id: one use (the last one disables it); otherwise nothing.
    void useAmmo() const;

protected:
    // The root scene of the world manager's current world, or null.
    static Scene* currentRootScene();
    // The hero's position plus offset (x mirrored when the hero faces left,
    // then scaled by the hero's 2D scale); z is the hero's.
    Vec3d offsetFromHero(const Vec2d& offset) const;

    Actor* m_actor = nullptr;
    u32 m_playerIndex = NoPlayer;
    const Bor_PowerUpDisplay_Template* m_template = nullptr;
};

} // namespace ZOK
