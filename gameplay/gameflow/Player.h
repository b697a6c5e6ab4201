#pragma once
// One player slot: the persistent seat of one person, with its pad, its
// activation state, its identity (the costume) and the actors that stand for
// it in each game mode. Not an actor. The game manager keeps one per slot,
// made by its allocPlayer and numbered by initPlayers.
#include "core/container/Vector.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/memory/Memory.h"
#include "core/types.h"
#include "engine/templates/TemplateClientHandler.h"

namespace ZOK {

class Actor;
class Event;
class PlayerIDInfo;
class View;

class Player {
public:
    struct RegisteredActor {
        Vector<u32> m_gameModes;
        ObjectRef m_actor;
        i32 m_alwaysEnabled = 0;
        i32 m_main = 0;

        bool hasMode(u32 mode) const;
    };

    // Unnumbered, no pad, no identity; its view ("player") made inactive.
    Player();
    // Deletes the view; the used templates are given back.
    virtual ~Player();

    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    virtual void reset() {}
    virtual void toggleDeadMode() {}
    virtual i32 isDead() { return 0; }

    bool isRegisteredActor(ObjectRef actor) const;
    // A known actor gains the mode (duplicates stay); a new one is appended.
    void registerActor(ObjectRef actor, u32 mode, int alwaysEnabled, int main);
    void unregisterActor(ObjectRef actor);
    // The first registered actor whose main flag matches and whose modes
    // contain the mode; the zero reference when none.
    ObjectRef getActorForMode(u32 mode, int main) const;
    ObjectRef getCurrentActor() const;
    // The current actor when it resolves to a live actor, else null.
    Actor* getCurrentActorObject() const;
    void setCurrentActor(ObjectRef actor);
    const Vector<RegisteredActor>& getRegisteredActors() const { return m_registeredActors; }
    // Copies the list (nothing when it is the player's own); reset non-zero
    // then runs resetCurrentRegisteredActors.
    void setRegisteredActors(const Vector<RegisteredActor>& actors, int reset);
    // The current actor becomes the first main actor of the current mode;
    // in-mode actors are enabled while the player is active, the others
    // disabled unless always enabled. A current actor replaced by another
    // stops being a camera subject.
    void resetCurrentRegisteredActors();
    // Through onEvent to every resolved registered actor except those
    // registered for exactly the one mode given.
    void broadcastEventToModeActors(Event* event, u32 mode);
    // The player's view covers a 4 by 4 box around the current actor, grown
    // by the main view's per-depth extent for an actor behind depth 0.
    void updateCellsView();

    // Stores the flag and gives it to the view; activation enables the
    // actors of the current mode, deactivation disables those not always
    // enabled.
    void setActive(int active);
    // Null: templates freed, no identity. Another identity: its game-mode-0
    // actor templates are kept loaded and its id becomes current.
    void setCurrentPlayerIDInfo(const PlayerIDInfo* info);

    u32 getIndex() const { return m_index; }
    void setIndex(u32 index) { m_index = index; }
    u32 getPad() const { return m_pad; }
    void setPad(u32 pad) { m_pad = pad; }
    const StringID& getID() const { return m_id; }
    void setID(const StringID& id) { m_id = id; }
    const StringID& getCurrentPlayerIDInfo() const { return m_currentIdentity; }
    i32 isActive() const { return m_active; }
    i32 isJoined() const { return m_joined; }
    void setJoined(int joined) { m_joined = joined; }
    i32 getActiveIndex() const { return m_activeIndex; }
    void setActiveIndex(i32 index) { m_activeIndex = index; }
    i32 getPreviouslyChanged() const { return m_previouslyChanged; }
    void setPreviouslyChanged(int changed) { m_previouslyChanged = changed; }
    i32 isDisconnected() const { return m_disconnected; }
    void setDisconnected(int on) { m_disconnected = on; }
    u32 getCurrentGameMode() const { return m_currentGameMode; }
    void setCurrentGameMode(u32 mode) { m_currentGameMode = mode; }
    View* getView() const { return m_view; }
    const TemplateClientHandler& getUsedTemplates() const { return m_usedTemplates; }

    ZOK_ENGINE_ALLOCATION()

protected:
    TemplateClientHandler m_usedTemplates;
    u32 m_index;
    u32 m_pad;
    StringID m_id;
    StringID m_currentIdentity;
    i32 m_active;
    i32 m_joined;
    i32 m_activeIndex;
    i32 m_previouslyChanged;
    i32 m_disconnected;
    Vector<RegisteredActor> m_registeredActors;
    u32 m_currentGameMode;
    i32 m_currentRegisteredActor;
    u32 m_subclassWords[32];
    View* m_view;
};

} // namespace ZOK
