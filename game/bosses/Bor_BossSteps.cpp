#include "game/bosses/Bor_BossSteps.h"

#include <cmath>

#include "engine/actors/Actor.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/EventManager.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "game/ai/Bor_AIAnimInputs.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

namespace bossSteps {

void findTargetChildren(const Actor* boss, const TargetSlot* slots, u32 count) {
    const LinkComponent* links = boss ? boss->GetComponent<LinkComponent>() : nullptr;
    if (!links)
        return;
    const StringID targetTag("Target");
    for (const ChildEntry& child : links->getChildren()) {
        StringID value;
        if (!child.getTagValue(targetTag, value))
            continue;
        Actor* actor = DynamicCast<Actor>(SceneObjectPathUtils::getObjectFromRelativePath(boss, child.getPath()));
        if (!actor)
            continue;
        for (u32 i = 0; i < count; ++i)
            if (slots[i].m_tag == value.getId() && slots[i].m_ref)
                slots[i].m_ref->setActor(actor);
    }
}

void setPhaseInput(AnimatedComponent* anim, u32 phase) { setAIAnimInput(anim, StringID(PhaseInput), phase); }

f32 signedAngle(const Vec2d& dir) {
    const f32 length = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    if (!(length > 1e-5f))
        return -1.5707963268f;
    f32 c = dir.x / length;
    c = c < -1.f ? -1.f : (c > 1.f ? 1.f : c);
    const f32 a = std::acos(c);
    return dir.y > 0.f ? a : -a;
}

int playPhaseMusic(const BossMusicList& music, u32 phase) {
    const u32 index = phase - 1u;
    if (index >= u32(music.size()))
        return 0;
    EventManager* events = EventManager::instance();
    if (!events)
        return 0;
    // A copy: the template's event stays as the data gave it.
    EventPlayMusic event = music[index];
    events->broadcastEvent(&event);
    return 1;
}

} // namespace bossSteps

} // namespace ZOK
