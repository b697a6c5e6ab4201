#pragma once
// The AI component gives an actor a mind: it owns behaviours (at most one
// current, each owning actions), holds the actor's faction and health,
// records the last hit, publishes the animation inputs "RandomN", "Faction"
// and "Health", files its actor in the AI registry of its depth layer while
// active and enabled, and passes events to the current behaviour.
//
// Derived components create their behaviours in their own onActorLoaded
// before calling this one (createAiBehavior); the additional-behaviours
// component adds extern ones (createAndAddAiBehaviorExtern). Switching never
// destroys a behaviour: the component owns them all and deletes them in
// clear.
//
// AIComponent_Template's fields, in serialised order: register flag,
// faction, health, damage per hit level (a counted array), random scale
// factor, listen-to-activate flag.
//
// Main thread only.
#include "core/container/ContainerFwd.h"
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/display/UpdateInputCriteria.h"

namespace ZOK {

class AIBehavior;
class AnimatedComponent;
class AnimLightComponent;
class EventActivate;
class FXControllerComponent;
class FxBankComponent;
class HitStim;
class PhantomComponent;
class SoundComponent;
class TemplateAIBehavior;

class AIComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(AIComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(AIComponent_Template, MemoryId::mId_Factory)

public:
    AIComponent_Template();

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    i32 m_registerToAIManager;                        // 1: filed in the AI registry while active and enabled
    u32 m_faction;                                    // given on reset
    i32 m_health;                                     // given on reset
    Vector<u32, MemoryId::mId_Vector> m_damageLevels; // damage of hit levels 0, 1, 2, ...
    f32 m_scaleRandomFactor;     // f: the scale is multiplied at load by a factor in [1 - f, 1 + f)
    i32 m_listenToActivateEvent; // EventActivate enables and disables the actor
};

class AIComponent : public ActorComponent,
                    public IUpdateAnimInputCriteria,
                    public IUpdateSoundInputCriteria,
                    public IUpdateFxInputCriteria {
    ZOK_DECLARE_CLASS_CRC(AIComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(AIComponent, MemoryId::mId_ConfigTemplate)

public:
    typedef SafeArray<AIBehavior*> BehaviorList;

    // The hit levels the game's data use.
    static constexpr u32 s_maxHitLevels = 4;

    AIComponent();
    // clear().
    ~AIComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }

    // The health, in checkpoint data only (flags 4 or 8).
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    // The gravity at the actor, then the current behaviour's update.
    void Update(f32 dt) override;
    void onForceMove() override;
    // Reset, random scale, registration, neighbour caches, input updaters,
    // behaviours' init, loaded, event registrations.
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    void onBecomeInactive() override;
    void onDepthChanged(f32 oldZ, f32 newZ) override;
    void onEvent(Event* event) override;
    void onResourceReady() override;
    void validate(int& valid) override;

    void updateAnimInput() override;
    void updateSoundInput() override;
    void updateFxInput() override {}

    // --- operations added here, in slot order ---
    // With an extern behaviour current: onBehaviorExternFinished(0).
    // Derived components chain their behaviours here.
    virtual void onBehaviorFinished();
    // The stim's sender, level, direction and effect position.
    virtual void receiveHit(HitStim* stim, int useLevelDamage, u32 damage);
    // Records the hit (level clamped to the damage table) and, unless the
    // AI no-damage cheat is on, takes the level's damage (useLevelDamage)
    // or the given one from the health, never below 0.
    virtual void receiveHit(ActorRef sender, u32 level, const Vec2d& dir, const Vec3d& pos, int useLevelDamage,
                            u32 damage);
    // Asks the actor's listeners whether the previous behaviour may return.
    virtual void onBehaviorExternFinished(int flag);
    // Faction and health from the template; no behaviour current.
    virtual void resetAI();
    // 1 when the behaviour is one of this component's.
    virtual int onChangeBehaviorQuery(AIBehavior* behavior);
    // With the listen flag: enables or disables the actor.
    virtual void processActivate(EventActivate* event);

    // --- behaviours ---
    AIBehavior* createAiBehavior(const TemplateAIBehavior* tpl);
    // createAiBehavior, then the behaviour when it is of class T; otherwise
    // the made behaviour is dropped (removed and deleted): null.
    template <class T>
    T* createAiBehaviorAndCast(const TemplateAIBehavior* tpl) {
        AIBehavior* made = createAiBehavior(tpl);
        if (!made)
            return nullptr;
        if (T* cast = DynamicCast<T>(asObject(made)))
            return cast;
        dropBehavior(made);
        return nullptr;
    }
    // As createAiBehavior, marked extern, and initialised at once when the
    // component is already loaded.
    AIBehavior* createAndAddAiBehaviorExtern(const TemplateAIBehavior* tpl);
    void addBehavior(AIBehavior* behavior);
    void setBehavior(AIBehavior* behavior, int restart);
    void setBehavior(const StringID& name, int restart);
    AIBehavior* getBehaviorFromName(const StringID& name) const;
    void setNullBehavior();
    void clear();

    // --- registry ---
    void registerObjects();
    void unregisterObjects();

    void setFaction(u32 faction);
    // A new random anim number from the shared seeder.
    void computeRandomAnimNumber();

    // Where the animation inputs go (not owned; null: none written).

    // --- state ---
    const AIComponent_Template* getTemplate() const;
    AnimLightComponent* getAnimLightComponent() const { return m_animLightComponent; }
    AnimatedComponent* getAnimatedComponent() const { return m_animatedComponent; }
    FXControllerComponent* getFXControllerComponent() const { return m_fxControllerComponent; }
    PhantomComponent* getPhantomComponent() const { return m_phantomComponent; }
    SoundComponent* getSoundComponent() const { return m_soundComponent; }
    FxBankComponent* getFxBankComponent() const { return m_fxBankComponent; }
    const BehaviorList& getBehaviors() const { return m_behaviors; }
    AIBehavior* getCurrentBehavior() const { return m_currentBehavior; }
    AIBehavior* getPreviousBehavior() const { return m_previousBehavior; }
    f32 getRandomAnimNumber() const { return m_randomAnimNumber; }
    const Vec2d& getCurrentGravity() const { return m_currentGravity; }
    const Vec2d& getCurrentGravityDir() const { return m_currentGravityDir; }
    int isRegistered() const { return m_registered; }
    u32 getFaction() const { return m_faction; }
    i32 getHealth() const { return m_health; }
    void setHealth(i32 health) { m_health = health; }
    ActorRef getLastHitSender() const { return m_lastHitSender; }
    i32 getLastHitLevel() const { return m_lastHitLevel; }
    const Vec2d& getLastHitDir() const { return m_lastHitDir; }
    const Vec3d& getLastHitPos() const { return m_lastHitPos; }
    int isLoaded() const { return m_loaded; }

protected:
    static IRTTIObject* asObject(AIBehavior* behavior);
    void dropBehavior(AIBehavior* behavior);
    // Template register flag (1 without a template).
    bool templateRegisters() const;

    // The actor's siblings, cached at load; each may stay null.
    AnimLightComponent* m_animLightComponent;
    AnimatedComponent* m_animatedComponent;
    PhantomComponent* m_phantomComponent;
    FXControllerComponent* m_fxControllerComponent;
    SoundComponent* m_soundComponent;
    FxBankComponent* m_fxBankComponent;
    BehaviorList m_behaviors;
    int m_lastBehaviorIndex;
    AIBehavior* m_currentBehavior;
    AIBehavior* m_previousBehavior;
    // A behaviour that ends as it starts hands back to the one before it,
    // which may do the same: the behaviour being activated and the count of
    // updates (from 1) let setBehavior start such a behaviour once per
    // update instead of bouncing between the two without end.
    AIBehavior* m_activating = nullptr;
    u32 m_updateCount = 1;
    f32 m_randomAnimNumber;
    Vec2d m_currentGravity;
    Vec2d m_currentGravityDir;
    int m_registered;
    u32 m_faction;
    i32 m_health;
    ActorRef m_lastHitSender;
    i32 m_lastHitLevel;
    Vec2d m_lastHitDir;
    Vec3d m_lastHitPos;
    int m_loaded;

private:
    // The input indexes of "RandomN", "Faction" and "Health", looked up
    // again when the list or its version changes.
    void refreshInputIndexes();

    u32 m_inputIndexCount; // size of the animated component's input list the indexes were found in
    i32 m_inputIndexes[3];
};

} // namespace ZOK
