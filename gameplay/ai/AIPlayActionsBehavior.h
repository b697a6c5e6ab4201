#pragma once
// Plays its actions once, in order, then tells its component that it has
// finished. An EventReset during the list makes the next finished action
// restart it at its second entry (the running action is not restarted). A
// list without actions is finished as soon as it starts.
//
// AIPlayActionsBehavior_Template's fields: the behaviour name, then the
// actions (a counted array, each an object holding one action template: its
// class CRC under "NAME", then its fields). The template owns them.
//
// Main thread only.
#include "core/container/Vector.h"
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

// One entry of a list of action templates; it owns its template and is
// moved, never copied.
struct AIActionTemplateEntry {
    AIActionTemplateEntry() = default;
    explicit AIActionTemplateEntry(AIAction_Template* action) : m_action(action) {}
    ~AIActionTemplateEntry();
    AIActionTemplateEntry(AIActionTemplateEntry&& other) noexcept : m_action(other.m_action) {
        other.m_action = nullptr;
    }
    AIActionTemplateEntry& operator=(AIActionTemplateEntry&& other) noexcept;
    AIActionTemplateEntry(const AIActionTemplateEntry&) = delete;
    AIActionTemplateEntry& operator=(const AIActionTemplateEntry&) = delete;

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);

    AIAction_Template* m_action = nullptr; // owned
};

class AIPlayActionsBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(AIPlayActionsBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(AIPlayActionsBehavior_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    // Appends an action template; the template owns it.
    void addAction(AIAction_Template* action) { m_actions.push_back(AIActionTemplateEntry(action)); }

    Vector<AIActionTemplateEntry, MemoryId::mId_Vector> m_actions;
};

class AIPlayActionsBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(AIPlayActionsBehavior, AIBehavior)

public:
    AIPlayActionsBehavior() : m_actionIndex(-1) {}
    IRTTIObject* CreateNewObject() const override { return nullptr; }

    // One action per template entry, in order.
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActivate() override;
    void onActionFinished() override;
    void onEvent(Event* event) override;

    i32 getActionIndex() const { return m_actionIndex; }

protected:
    i32 m_actionIndex; // the action being played; -1 before the first start
};

} // namespace ZOK
