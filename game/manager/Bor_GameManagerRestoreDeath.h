#pragma once
// The level restored after the last living player died: the screen and the
// music fade out (the restore bus mix holds the sound down), the area
// around the current checkpoint is loaded behind the black screen (a load
// notification after 2 s, 10 s at most), the level may offer to be
// skipped after repeated deaths at one checkpoint (the map paused, menu
// input on, the question of the data's text 4508), then the level state
// comes back at the checkpoint and the screen fades back in. Pausing is
// refused while the offer is open or answered.
//
// The prefetch view is made at start; a running frame allocates nothing.
// Main thread only, inside the game manager's update and the menu's
// answers.
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/types.h"
#include "engine/ui/UIMenuManager.h"
#include "game/manager/Bor_GameManagerSequence.h"

namespace ZOK {

class Bor_GameManager;

// The skip offer counts deaths from the current checkpoint again: the
// declined answer cleared when the checkpoint changed, the count at 0.
void resetSkipForCurrentCheckpoint(Bor_GameManager& game);

class Bor_GameManagerRestoreDeath : public Bor_GameManagerSequenceBase, public UIMenuManager::MenuItemActionListener {
public:
    enum State : i32 { FadeBlack = 0, SkipMenu = 1, SkipAnswered = 2, FadeToGame = 3 };
    static constexpr f32 LoadNotificationDelay = 2.f; // seconds waited before the notification shows
    static constexpr f32 MaxLoadWait = 10.f;          // seconds waited for the load at most

    ~Bor_GameManagerRestoreDeath() override { freePrefetch(); }

    void start();
    void stop() override;
    void update(f32 dt) override;
    bool isPlayerInSequence(ObjectRef) const override { return true; }
    // False while the skip offer is open or answered.
    bool canPause() const { return m_state == FadeBlack || m_state == FadeToGame; }

    // The skip menu's answers: the skip item, or either refusing item.
    void onMenuItemAction(UIComponent* item) override;
    StringID onMenuPageAction(UIMenu* menu, const StringID& action, const StringID& proposed) override;

    State getState() const { return m_state; }
    f32 getTimer() const { return m_timer; }
    i32 isSkipOffered() const { return m_offerSkip; }
    i32 isSkipChosen() const { return m_skipChosen; }
    i32 isSoundFaded() const { return m_soundFaded; }
    const View* getPrefetchView() const { return m_prefetch.getView(); }
    static const char* stateName(State state);
    // Runs started (the closing report's).
    u32 m_startCount = 0;

private:
    void updateFadeBlack(f32 dt);
    void updateFadeToGame();
    int showSkipLevelActor();
    void showSkipActor(int show, int hide);
    bool isSkipActorDone() const;
    void freePrefetch() { m_prefetch.release(); }
    void startSoundFadeOut();
    void startSoundFadeIn();
    void showLoadNotification(bool show);
    void answer(bool skip);

    State m_state = FadeBlack;
    f32 m_timer = 0.f;
    Bor_SequencePrefetch m_prefetch;
    i32 m_offerSkip = 0;
    i32 m_skipChosen = 0;
    i32 m_soundFaded = 0;
};

} // namespace ZOK
