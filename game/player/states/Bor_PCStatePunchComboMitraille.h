#pragma once
// StatePunchComboMitraille: the rapid punch combo. Each press while a punch
// plays queues one more; the state chains them without leaving, restarting
// the release's machinery for every punch. On the ground the chain
// alternates its animation variants and ends in a finishing punch after a
// set count; in the air it cycles through its variants without limit.
// Direction presses turn it into a down punch, a crush or an up punch.
#include "game/player/states/Bor_PCStateHitRelease.h"

namespace ZOK {

class StatePunchComboMitraille : public StateHitRelease {
    BOR_DECLARE_STATE(StatePunchComboMitraille, StateHitRelease)
    BOR_DECLARE_STATE_CREATE(StatePunchComboMitraille)

public:
    void onEnter() override;
    bool checkStateChange(f32 dt) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    // The release's inputs, then the variant.
    void updateAnimInputs() override;
    StringID getAnimAction() const override;
    Vec2d getBaseHitDir() const override;

    // On an edge or on a pedestal.
    bool isGrounded() const;
    // (count - 1) modulo the variants; 0 without variants.
    static u32 variantOf(u32 punchCount, u32 variants) { return variants ? (punchCount - 1) % variants : 0u; }

    u32 m_punchCount = 0;
    u32 m_comboVariant = 0;
    bool m_punchActive = false;
    bool m_comboWindowOpen = false;
    // Punches the combo has started since start-up (the closing report).
    u32 m_chainedPunches = 0;

private:
    // The next punch of the chain (or the first of a restarted one).
    void startPunch();
};

} // namespace ZOK
