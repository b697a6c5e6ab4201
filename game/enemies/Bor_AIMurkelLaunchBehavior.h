#pragma once
// A Murkel thrown into the level: at its first update the actor is put at
// the start point the launch gave and flies ballistically to where it stood
// when the launch was asked; then the landing action plays, and when that
// ends the component hears that the behaviour is finished. Its phantom takes
// no contacts while it is active. A behaviour launched once never flies
// again; without a landing action the finished flight stays current and the
// behaviour never ends. Without a flight the Murkel is put at its
// destination at the first update and lands at once (or, with no landing
// either, the behaviour finishes there).
//
// Bor_AIMurkelLaunchBehavior_Template's fields, after the behaviour name:
// the flight (a tagged action template; any class but a ballistic flight is
// discarded) and the landing (a tagged action template).
//
// Main thread only.
#include "core/math/Vec3d.h"
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

class AIBallisticsAction;
class PhantomComponent;

class Bor_AIMurkelLaunchBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIMurkelLaunchBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIMurkelLaunchBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AIMurkelLaunchBehavior_Template() = default;
    ~Bor_AIMurkelLaunchBehavior_Template() override;
    Bor_AIMurkelLaunchBehavior_Template(const Bor_AIMurkelLaunchBehavior_Template&) = delete;
    Bor_AIMurkelLaunchBehavior_Template& operator=(const Bor_AIMurkelLaunchBehavior_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    AIAction_Template* m_launch = nullptr; // owned
    AIAction_Template* m_land = nullptr;   // owned
};

class Bor_AIMurkelLaunchBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIMurkelLaunchBehavior, AIBehavior)

public:
    IRTTIObject* CreateNewObject() const override { return nullptr; }

    void onActorLoaded(Pickable::HotReloadType type) override;
    void update(f32 dt) override;
    void onActivate() override;
    void onDeactivate() override;
    void onActionFinished() override;

    // Written by the owning component before the activation.
    void setStartPos(const Vec3d& pos) { m_startPos = pos; }
    void setDestPos(const Vec3d& pos) { m_destPos = pos; }
    const Vec3d& getStartPos() const { return m_startPos; }
    const Vec3d& getDestPos() const { return m_destPos; }
    bool isLaunched() const { return m_launched; }
    AIBallisticsAction* getLaunchAction() const { return m_launch; }
    AIAction* getLandAction() const { return m_land; }

private:
    const Bor_AIMurkelLaunchBehavior_Template* getLaunchTemplate() const;

    bool m_launched = false;
    Vec3d m_startPos;
    Vec3d m_destPos;
    AIBallisticsAction* m_launch = nullptr;
    AIAction* m_land = nullptr;
    PhantomComponent* m_phantom = nullptr;
    i32 m_savedCollisionDisabled = 0;
};

} // namespace ZOK
