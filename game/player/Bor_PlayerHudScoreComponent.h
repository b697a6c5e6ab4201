#pragma once
// Each active player's score on the HUD, as the Glets see it: where on the
// screen the score of player i shows (the safe frame's top corners, player
// 0 and 2 on the left, 1 and 3 on the right), whether it is forced on,
// and the Glets that reached it: increments queued as they arrive, added
// to the player's level score (the game manager's, which checkpoints keep)
// when flushed. The score's drawing, and the component's data, are the
// HUD's.
// WAITS: «The players' HUD row» (the score display, which draws these
// scores).
//
// Main thread only.
#include "core/math/Vec2d.h"
#include "core/serialize/ClassShell.h"
#include "core/types.h"
#include "engine/actors/ComponentShell.h"
#include "engine/display/GraphicComponent.h"
#include "engine/resources/ResourceID.h"

namespace ZOK {

class Bor_PlayerHudScoreComponent : public ClassShell<GraphicComponent> {
    ZOK_DECLARE_CLASS_CRC(Bor_PlayerHudScoreComponent, GraphicComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_PlayerHudScoreComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 MaxPlayers = 4;
    // Inside the safe frame's corner, in pixels.
    static constexpr f32 CornerInset = 64.f;

    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }

    // Screen pixels (y down) of player i's score; (0, 0) without a display
    // adapter or for an index past the players.
    static Vec2d getScorePosFromPlayerIndex(u32 index);
    static void setForcedDisplay(u32 index);
    static void addPendingScoreIncrement(u32 index, u32 value);
    // The queued increments join the score.
    static void flushPendingScoreIncrements(u32 index);

    // The player's level score (flushed increments).
    static u32 getScore(u32 index);
    static u32 getPendingScoreIncrement(u32 index);
    // Increments received so far (each arrival is one).
    static u32 getIncrementCount(u32 index);
    static i32 isForcedDisplay(u32 index);
    // Every player's queue and counters back to 0 (a new level).
    static void resetScores();

    // The HUD score component of each player (none where a player has no
    // HUD; null for an index past the players), and the texture of its
    // player's icon. A component leaves the table when it is destroyed.
    // WAITS: «The players' HUD row» (the HUD that fills the table as it loads).
    static Bor_PlayerHudScoreComponent* getPlayerComponent(u32 index);
    static void setPlayerComponent(u32 index, Bor_PlayerHudScoreComponent* component);
    ~Bor_PlayerHudScoreComponent() override;
    const ResourceID& getIconTexture() const { return m_iconTexture; }
    void setIconTexture(const ResourceID& texture) { m_iconTexture = texture; }

    // The two switches the screens turn: the caption of the Glet counters
    // and the HUD's drawing, both on at start-up.
    // WAITS: «The players' HUD row» (the display that reads them).
    inline static i32 m_gletCaptionEnabled = 1;
    inline static i32 m_isDrawEnabled = 1;

private:
    ResourceID m_iconTexture;
};

ZOK_COMPONENT_TEMPLATE_SHELL(Bor_PlayerHudScoreComponent_Template, GraphicComponent_Template,
                             Bor_PlayerHudScoreComponent)

} // namespace ZOK
