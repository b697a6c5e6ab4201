#pragma once
// The time attack's results: shown by the finish flag's closing sequence,
// it shows the final time, reveals the two targets one after the other
// (a medal for each target beaten), stores the best time, then waits for
// the main player: confirm saves and returns to the world map, back saves
// and reloads the level for a new try.
//
// Steps: 0 the final time, 1 target 0 revealed, 2 target 1 revealed (then
// the input). Template data only (nothing in checkpoints); seconds. Main
// thread only.
#include "core/id/StringID.h"
#include "core/types.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/display/UpdateInputCriteria.h"
#include "engine/input/IInputListener.h"

namespace ZOK {

class AnimatedComponent;
class UITextBoxesComponent;
class Bor_TimeAttackHUDResultsComponent_Template;

class Bor_TimeAttackHUDResultsComponent : public ActorComponent,
                                          public IUpdateAnimInputCriteria,
                                          public IInputListener {
    ZOK_DECLARE_CLASS_CRC(Bor_TimeAttackHUDResultsComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_TimeAttackHUDResultsComponent, MemoryId::mId_Factory)

public:
    // The two reveal markers, the three reveal inputs, and the two actions.
    static constexpr u32 RevealMarker0 = 0x050F44FCu;
    static constexpr u32 RevealMarker1 = 0x535279A0u;
    static constexpr u32 RevealInputs[3] = {0x3D69A41Au, 0x734F72D1u, 0x98A6FF81u};
    static constexpr u32 ConfirmAction = 0x872499C2u;
    static constexpr u32 BackAction = 0xFCFC379Cu;
    // The context icons shown with the input: confirm, back.
    static constexpr i32 ConfirmIcon = 5;
    static constexpr i32 BackIcon = 1;

    ~Bor_TimeAttackHUDResultsComponent() override;
    void SerializeImpl(CSerializerObject*, ESerializeFlags) override {}
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    void onBecomeInactive() override;
    void onActorClearComponents() override;
    void onEvent(Event* event) override;
    void updateAnimInput() override;
    void Receive(u32 player, f32 value, StringID const& action) override;

    void playNext();
    void updateFinish();
    void updatePosition();

    i32 getStep() const { return m_step; }
    i32 getReveal(u32 i) const { return m_reveal[i < 3 ? i : 0]; }
    i32 getFinalTime() const { return m_finalTime; }
    i32 getTarget0() const { return m_target0; }
    i32 getTarget1() const { return m_target1; }
    i32 isListening() const { return m_listening; }
    i32 isPlayNextPending() const { return m_playNextPending; }
    // How many medals this run was shown (one per target beaten).
    u32 getMedalsShown() const { return m_medalsShown; }

private:
    const Bor_TimeAttackHUDResultsComponent_Template* tpl() const;
    void setTimeText(const StringID& id, i32 seconds);
    void stopListening();
    // The medal for a target whose time the run beat.
    void showMedal();

    AnimatedComponent* m_animComponent = nullptr;
    UITextBoxesComponent* m_textBoxes = nullptr;
    i32 m_listening = 0;
    i32 m_step = 0;
    i32 m_reveal[3] = {1, 1, 1};
    i32 m_stepCount = 3;
    i32 m_target0 = 0;
    i32 m_target1 = 0;
    i32 m_finalTime = 0;
    i32 m_playNextPending = 0;
    u32 m_medalsShown = 0;
};

class Bor_TimeAttackHUDResultsComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_TimeAttackHUDResultsComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_TimeAttackHUDResultsComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return Bor_TimeAttackHUDResultsComponent::GetClassCRCStatic(); }

    // In the record's order.
    f32 m_resultsScale = 15.f; // times the smaller screen dimension
    StringID m_finalTimeTextId;
    StringID m_target1TextId;
    StringID m_target0TextId;
};

} // namespace ZOK
