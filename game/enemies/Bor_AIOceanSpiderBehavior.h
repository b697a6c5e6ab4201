#pragma once
// The ocean spider's scripted loops. The behaviour runs one of two
// instruction lists, the active one or the inactive one; each instruction
// names one of the template's actions and how many times in a row it plays
// (once for 0 or 1). The script advances only when the current action ends,
// and a list loops for ever. activate(mode) asks for the other list: the
// switch waits for the current action's end and then starts that list at
// its first instruction with fresh counters.
//
// Bor_AIOceanSpiderBehavior_Template's fields, after the behaviour name:
// actions (a counted list of ActionTemplate: name, then a tagged action
// template), active instructions and inactive instructions (counted lists
// of InstructionTemplate: action name, repeat count u32).
//
// An instruction naming an action the template does not list starts
// nothing: the current action stays current until it ends again.
//
// Scene data only; main thread only.
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

class Bor_AIOceanSpiderBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIOceanSpiderBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIOceanSpiderBehavior_Template, MemoryId::mId_Factory)

public:
    struct ActionTemplate {
        ActionTemplate() = default;
        ~ActionTemplate();
        ActionTemplate(ActionTemplate&& other) noexcept;
        ActionTemplate& operator=(ActionTemplate&& other) noexcept;
        ActionTemplate(const ActionTemplate&) = delete;
        ActionTemplate& operator=(const ActionTemplate&) = delete;
        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);

        StringID m_name;
        AIAction_Template* m_action = nullptr; // owned
    };
    struct InstructionTemplate {
        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);

        StringID m_actionName;
        u32 m_repeatCount = 0; // plays once for 0 or 1
    };
    typedef Vector<InstructionTemplate, MemoryId::mId_Vector> InstructionList;

    Bor_AIOceanSpiderBehavior_Template() = default;
    ~Bor_AIOceanSpiderBehavior_Template() override = default;
    Bor_AIOceanSpiderBehavior_Template(const Bor_AIOceanSpiderBehavior_Template&) = delete;
    Bor_AIOceanSpiderBehavior_Template& operator=(const Bor_AIOceanSpiderBehavior_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    Vector<ActionTemplate, MemoryId::mId_Vector> m_actions;
    InstructionList m_activeInstructions;
    InstructionList m_inactiveInstructions;
};

class Bor_AIOceanSpiderBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIOceanSpiderBehavior, AIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIOceanSpiderBehavior, MemoryId::mId_Factory)

public:
    struct Action {
        StringID m_name;
        AIAction* m_action = nullptr; // the behaviour's; null for an empty slot
    };
    struct Instruction {
        StringID m_actionName;
        u32 m_count = 0; // plays so far
    };

    Bor_AIOceanSpiderBehavior() = default;
    ~Bor_AIOceanSpiderBehavior() override = default;

    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActivate() override;
    void onActionFinished() override;

    // Every action entry of that name, in list order, is set with restart
    // (the animation's time reset first): the last one stays current.
    void playAction(const StringID& name);
    // The list wanted (1 active, 0 inactive), taken at the next action end.
    void activate(int mode);

    int getActiveMode() const { return m_activeMode; }
    int getRequestedMode() const { return m_requestedMode; }
    u32 getInstructionIndex() const { return m_instructionIndex; }
    const Vector<Action, MemoryId::mId_Vector>& getActionList() const { return m_actionList; }
    const Vector<Instruction, MemoryId::mId_Vector>& getInstructions(int mode) const {
        return mode ? m_activeList : m_inactiveList;
    }

private:
    const Bor_AIOceanSpiderBehavior_Template* getSpiderTemplate() const;
    Vector<Instruction, MemoryId::mId_Vector>& listOf(int mode) { return mode ? m_activeList : m_inactiveList; }
    const Bor_AIOceanSpiderBehavior_Template::InstructionList* templateListOf(int mode) const;

    Vector<Action, MemoryId::mId_Vector> m_actionList;
    Vector<Instruction, MemoryId::mId_Vector> m_activeList;
    Vector<Instruction, MemoryId::mId_Vector> m_inactiveList;
    u32 m_instructionIndex = 0;
    int m_activeMode = 1;
    int m_requestedMode = 1;
};

} // namespace ZOK
