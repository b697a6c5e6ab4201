#pragma once
// A hub that releases the prize bubbles linked to it when its drum frieze
// is struck: the frieze's plugin (Bor_DjembeFriezePlugin) notifies it with
// Bor_EventNotifyBubblePrizeHub, one bubble a hit, every one left on a hit
// of type 1. When its scene becomes active it registers with its one linked
// frieze (Bor_EventRegisterBubblePrizeHub); with none or several linked it
// registers with none. Until the drum plugin strikes, a punch on the hub
// (PunchStim) counts as a hit of the kind the puncher deals.
//
// Bor_BubblePrizeHubComponent_Template: the child launcher's fields,
// nothing added. Main thread only.
#include "game/doors/Bor_ChildLaunchComponent.h"

namespace ZOK {

class Bor_EventNotifyBubblePrizeHub;
class PunchStim;

class Bor_BubblePrizeHubComponent_Template : public Bor_ChildLaunchComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_BubblePrizeHubComponent_Template, Bor_ChildLaunchComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_BubblePrizeHubComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;
};

class Bor_BubblePrizeHubComponent : public Bor_ChildLaunchComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BubblePrizeHubComponent, Bor_ChildLaunchComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BubblePrizeHubComponent, MemoryId::mId_Factory)

public:
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onSceneActive() override;
    // Only the drum's notification (and the punch standing in for it): the
    // launcher's own events are not passed on.
    void onEvent(Event* event) override;
    void processNotify(const Bor_EventNotifyBubblePrizeHub* event);
    // Registers with the one linked frieze; whether it did.
    bool registerToFrieze();

private:
    // A punch on the hub counts as a note, as the drum frieze plugin's
    // notification (game/doors/Bor_DjembeFriezePlugin.h) does for each
    // landing or bump on its skin.
    void processPunch(const PunchStim* stim);
};

} // namespace ZOK
