#pragma once
// A behaviour: one of the AI component's ways of acting, running at most one
// of the actions it owns at a time and passing updates, events and input
// requests to it. Kinds derive from it and create their actions in
// onActorLoaded (createAiAction); a kind's onActionFinished chooses what
// follows. Switching actions never destroys one: the behaviour owns them all
// and deletes them with itself.
//
// TemplateAIBehavior is the shared cooked half: the behaviour's name, by
// which components find behaviours and extern behaviours are validated. It
// is a polymorphic member of its component's template (its class CRC under
// "NAME", read through the AI behaviour factory).
//
// Main thread only.
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "core/object/IRTTIObject.h"
#include "engine/object/Pickable.h"
#include "engine/templates/TemplateObj.h"

namespace ZOK {

class Actor;
class AIAction;
class AIAction_Template;
class AIBehavior;
class AIComponent;
class AnimatedComponent;
class AnimLightComponent;
class CSerializerObject;
class Event;
class FXControllerComponent;
class SoundComponent;

class TemplateAIBehavior : public TemplateObjBase {
    // The root of the behaviour templates' ancestry: its is-class function
    // stops here.
    ZOK_DECLARE_CLASS_CRC(TemplateAIBehavior, IRTTIObject)

public:
    TemplateAIBehavior() : m_name() {}
    ~TemplateAIBehavior() override {}
    // None in the base: each kind makes its own.
    IRTTIObject* CreateNewObject() const override { return nullptr; }

    // The object's group around SerializeImpl (kinds add only fields).
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags) override;
    // The name.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    // The behaviour this template describes (memory category 26); none in
    // the base: each kind creates its own.
    virtual AIBehavior* createAIBehavior() const { return nullptr; }

    const StringID& getName() const { return m_name; }
    void setName(const StringID& name) { m_name = name; }

    // A behaviour template held by another template: its class CRC under
    // "NAME", then its fields, made through the actors manager's AI
    // behaviour factory (the serializer's own when there is no manager).
    static void SerializeMember(CSerializerObject* serializer, TemplateAIBehavior*& member, ESerializeFlags flags);

    StringID m_name;
};

class AIBehavior : public IRTTIObject {
    ZOK_DECLARE_CLASS_CRC(AIBehavior, IRTTIObject)

public:
    typedef Vector<AIAction*, MemoryId::mId_ArrayPointer> ActionList;

    AIBehavior();
    // Deletes every action.
    ~AIBehavior() override;
    // None in the base: each kind makes its own.
    IRTTIObject* CreateNewObject() const override { return nullptr; }

    AIBehavior(const AIBehavior&) = delete;
    AIBehavior& operator=(const AIBehavior&) = delete;

    // --- operations, in slot order ---
    // To every action in order.
    virtual void validate(int& valid);
    // Kinds create their actions here; empty in the base.
    virtual void onActorLoaded(Pickable::HotReloadType type) {}
    // To every action in order.
    virtual void onResourceReady();
    // The next five go to the current action.
    virtual void onActorBecomeActive();
    virtual void onActorBecomeInactive();
    virtual void onForceMove();
    virtual void update(f32 dt);
    // EventSetOriginalSender to every action in order; any other event to
    // the current action.
    virtual void onEvent(Event* event);
    virtual void updateAnimInputs();
    virtual void updateSoundInputs();
    virtual void updateFxInputs();
    virtual int isActivatedByEvent(Event* event) { return 0; }
    virtual void setData(Event* event) {}
    // Every kind defines what starting means.
    virtual void onActivate() = 0;
    // Leaves the current action (its onDeactivate), if any.
    virtual void onDeactivate();
    // Called by the current action when it is done; kinds decide what
    // follows.
    virtual void onActionFinished() {}

    // --- set-up ---
    // Stores both, caches the actor's animation, effect and sound components, runs
    // onActorLoaded(0) and then initialises every action in order.
    void init(Actor* actor, AIComponent* component);
    // The template's action (null for a null template or when it makes
    // none), appended and given its template.
    AIAction* createAiAction(const AIAction_Template* tpl);
    // createAiAction, then the action when it is of class T; otherwise the
    // made action is dropped (removed and deleted) and the answer is null.
    template <class T>
    T* createAiActionAndCast(const AIAction_Template* tpl) {
        AIAction* made = createAiAction(tpl);
        if (!made)
            return nullptr;
        if (T* cast = DynamicCast<T>(asObject(made)))
            return cast;
        dropAction(made);
        return nullptr;
    }
    // Appends an existing action (null ignored); the behaviour owns it.
    void addAction(AIAction* action);

    // --- switching ---
    // A null action, or the current one with restart 0, changes nothing.
    // Otherwise the current action's onDeactivate, the new one becomes
    // current, the component draws a new random anim number, and the new
    // action's onActivate.
    void setAction(AIAction* action, int restart);
    // The current action's onDeactivate, then none is current.
    void setNullAction();

    // --- state ---
    const TemplateAIBehavior* getTemplate() const { return m_template; }
    void setTemplate(const TemplateAIBehavior* tpl) { m_template = tpl; }
    Actor* getActor() const { return m_actor; }
    AIComponent* getAIComponent() const { return m_aiComponent; }
    AnimLightComponent* getAnimLightComponent() const { return m_animLightComponent; }
    AnimatedComponent* getAnimatedComponent() const { return m_animatedComponent; }
    FXControllerComponent* getFXControllerComponent() const { return m_fxControllerComponent; }
    SoundComponent* getSoundComponent() const { return m_soundComponent; }
    const ActionList& getActions() const { return m_actions; }
    AIAction* getCurrentAction() const { return m_currentAction; }
    int isExtern() const { return m_isExtern; }
    void setExtern(int isExtern) { m_isExtern = isExtern ? 1 : 0; }
    // The AI component's update count at which this behaviour last ended
    // inside its own activation (0: never); the component starts it no
    // more in that update.
    u32 getEndedAtStartUpdate() const { return m_endedAtStartUpdate; }
    void setEndedAtStartUpdate(u32 update) { m_endedAtStartUpdate = update; }

protected:
    static IRTTIObject* asObject(AIAction* action);
    void dropAction(AIAction* action);

    const TemplateAIBehavior* m_template;
    AnimLightComponent* m_animLightComponent;
    AnimatedComponent* m_animatedComponent;
    FXControllerComponent* m_fxControllerComponent;
    SoundComponent* m_soundComponent;
    Actor* m_actor;
    AIComponent* m_aiComponent;
    ActionList m_actions;
    AIAction* m_currentAction;
    int m_isExtern;
    u32 m_endedAtStartUpdate = 0;
};

} // namespace ZOK
