#pragma once
// Recording behaviours and actions for the AI framework's tests: each kind
// writes what happens to it into a shared log, one short line per call, and
// its template holds its action (or its behaviour) as a polymorphic member,
// read through the AI factories. A test AI component creates the template's
// behaviour before the base loads.
#include <functional>
#include <string>
#include <vector>

#include "core/math/Vec2d.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/Event.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/events/GameplayStims.h"

namespace aitest {

using namespace ZOK;

// The lines the fakes write; null: none kept.
inline std::vector<std::string>*& log() {
    static std::vector<std::string>* s_log = nullptr;
    return s_log;
}
inline void note(const std::string& line) {
    if (log())
        log()->push_back(line);
}

class RecAction;

class RecAction_Template : public AIAction_Template {
    ZOK_DECLARE_CLASS_CRC(RecAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(RecAction_Template, MemoryId::mId_Factory)

public:
    AIAction* createAIAction() const override;
};

// An action whose root delta the test sets (none while unset).
class RecAction : public AIAction {
    ZOK_DECLARE_CLASS_CRC(RecAction, AIAction)

public:
    explicit RecAction(const char* name = "a") : m_name(name) {}
    void onActivate() override {
        note(m_name + " on");
        AIAction::onActivate();
    }
    void onDeactivate() override {
        note(m_name + " off");
        AIAction::onDeactivate();
    }
    void onEvent(Event* event) override {
        note(m_name + " event " + std::to_string(event->GetObjectClassCRC()));
        AIAction::onEvent(event);
    }
    IRTTIObject* CreateNewObject() const override { return nullptr; }

    bool fetchRootDelta(Vec2d& delta) const override {
        if (!m_hasDelta)
            return false;
        delta = m_delta;
        return true;
    }
    void setRootDelta(const Vec2d& delta) {
        m_delta = delta;
        m_hasDelta = true;
    }

    std::string m_name;
    Vec2d m_delta;
    bool m_hasDelta = false;
};

inline AIAction* RecAction_Template::createAIAction() const { return new (MemoryId::mId_System) RecAction(); }

class RecBehavior_Template;

// A behaviour that makes its template's action, starts it on activation and
// hands hits it hears to the component.
class RecBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(RecBehavior, AIBehavior)

public:
    explicit RecBehavior(const char* name = "b") : m_name(name) {}
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActivate() override {
        note(m_name + " on");
        if (!m_actions.empty())
            setAction(m_actions[0], 0);
    }
    void onDeactivate() override {
        note(m_name + " off");
        AIBehavior::onDeactivate();
    }
    void onEvent(Event* event) override;
    void onActionFinished() override { note(m_name + " action finished"); }
    void updateSoundInputs() override {
        note(m_name + " sound inputs");
        AIBehavior::updateSoundInputs();
    }
    void updateFxInputs() override {
        note(m_name + " effect inputs");
        AIBehavior::updateFxInputs();
    }

    std::string m_name;
};

// Run by every RecBehavior's onActorLoaded when set.
inline std::function<void(RecBehavior&)>& initHook() {
    static std::function<void(RecBehavior&)> s_hook;
    return s_hook;
}

class RecBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(RecBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(RecBehavior_Template, MemoryId::mId_Factory)

public:
    ~RecBehavior_Template() override { delete m_action; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override {
        TemplateAIBehavior::SerializeImpl(serializer, flags);
        AIAction_Template::SerializeMember(serializer, m_action, flags);
    }
    AIBehavior* createAIBehavior() const override { return new (MemoryId::mId_System) RecBehavior(); }

    AIAction_Template* m_action = nullptr; // owned
};

inline void RecBehavior::onActorLoaded(Pickable::HotReloadType) {
    note(m_name + " init");
    // Hits reach the behaviour through its component.
    if (m_actor && m_aiComponent)
        m_actor->registerEvent(HitStim::GetClassCRCStatic(), m_aiComponent);
    if (const RecBehavior_Template* tpl = DynamicCast<RecBehavior_Template>(m_template))
        createAiAction(tpl->m_action);
    if (initHook())
        initHook()(*this);
}

inline void RecBehavior::onEvent(Event* event) {
    note(m_name + " event " + std::to_string(event->GetObjectClassCRC()));
    if (HitStim* hit = DynamicCast<HitStim>(event))
        if (m_aiComponent)
            m_aiComponent->receiveHit(hit, 0, 1000);
    AIBehavior::onEvent(event);
}

// An AI component template whose behaviour is a polymorphic member.
class RecAIComponent_Template : public AIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(RecAIComponent_Template, AIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(RecAIComponent_Template, MemoryId::mId_Factory)

public:
    ~RecAIComponent_Template() override { delete m_behavior; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override {
        AIComponent_Template::SerializeImpl(serializer, flags);
        TemplateAIBehavior::SerializeMember(serializer, m_behavior, flags);
    }
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    TemplateAIBehavior* m_behavior = nullptr; // owned
};

// Makes the template's behaviour before the base loads, makes it current
// after, and notes its resets.
class RecAIComponent : public AIComponent {
    ZOK_DECLARE_CLASS_CRC(RecAIComponent, AIComponent)
    ZOK_DECLARE_CREATE_NEW(RecAIComponent, MemoryId::mId_ConfigTemplate)

public:
    void onActorLoaded(Pickable::HotReloadType type) override {
        const RecAIComponent_Template* tpl = DynamicCast<RecAIComponent_Template>(m_template);
        if (tpl && tpl->m_behavior)
            createAiBehavior(tpl->m_behavior);
        AIComponent::onActorLoaded(type);
        if (!m_behaviors.empty())
            setBehavior(m_behaviors[0], 0);
    }
    void resetAI() override {
        note("reset");
        AIComponent::resetAI();
    }
};

inline ActorComponent* RecAIComponent_Template::createComponent() const {
    return RecAIComponent::CreateNewObjectStatic();
}
inline u32 RecAIComponent_Template::getComponentClassCRC() const { return RecAIComponent::GetClassCRCStatic(); }

// A walker's template, of that faction: one "walk" behaviour whose action
// moves by root motion and goes on once the mover sticks.
inline void setRootWalk(RecAIComponent_Template& tpl, u32 faction) {
    auto* btpl = new RecBehavior_Template();
    btpl->setName(StringID("walk"));
    auto* atpl = new RecAction_Template();
    atpl->m_useRootPos = 1;
    atpl->m_finishOnStick = 0;
    btpl->m_action = atpl;
    tpl.m_behavior = btpl;
    tpl.m_faction = faction;
}

// A log for the scope of a test.
struct ScopedLog {
    ScopedLog() { log() = &lines; }
    ~ScopedLog() {
        log() = nullptr;
        initHook() = nullptr;
    }
    std::vector<std::string> lines;
};

} // namespace aitest
