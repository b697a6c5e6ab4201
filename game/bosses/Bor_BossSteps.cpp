/*
 * Helpers without state of their own: they find a boss's partners through its links, pass its
 * phase to animation and music, and turn animation output into movement and camera shakes. Missing
 * actors, components or managers make a step do nothing. The int results tell the caller whether
 * the step applied.
 */
#include "game/bosses/Bor_BossSteps.h"

#include <cmath>

#include "engine/actors/Actor.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/EventManager.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "game/ai/Bor_AIAnimInputs.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

namespace bossSteps {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

u32 targetTextValue(const char* text) {
    // Digits are shifted in from the left, so "0x0000001F" ends as 31. The loop stops at the first
    // character that is no hex digit, the terminator included, so a short text is not read past
    // its end.
    u32 value = 0;
    bool hex = text && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    for (u32 i = 0; hex && i < 8; ++i) {
        const int d = hexDigit(text[2 + i]);
        hex = d >= 0;
        value = (value << 4) | u32(d < 0 ? 0 : d);
    }
    // Exactly ten characters are required; a longer text is hashed whole as a name.
    if (hex && text[10] == 0)
        return value;
    return StringID(text).getId();
}

bool targetValue(const ChildEntry& child, StringID& out) {
    const StringID targetTag("Target");
    for (const TagValue& tag : child.getTags())
        if (tag.m_tag == targetTag) {
            out = StringID(targetTextValue(tag.m_value.cStr()));
            return true;
        }
    return false;
}

void findTargetChildren(const Actor* boss, const TargetSlot* slots, u32 count) {
    const LinkComponent* links = boss ? boss->GetComponent<LinkComponent>() : nullptr;
    if (!links)
        return;
    for (const ChildEntry& child : links->getChildren()) {
        StringID value;
        if (!targetValue(child, value))
            continue;
        // An entry whose path doesn't resolve to an actor is dropped before the slots are touched,
        // so it can't clear a partner found earlier.
        Actor* actor = DynamicCast<Actor>(SceneObjectPathUtils::getObjectFromRelativePath(boss, child.getPath()));
        if (!actor)
            continue;
        // There is no early exit: slots sharing a tag are all filled.
        for (u32 i = 0; i < count; ++i)
            if (slots[i].m_tag == value.getId() && slots[i].m_ref)
                slots[i].m_ref->setActor(actor);
    }
}

void setPhaseInput(AnimatedComponent* anim, u32 phase) { setAIAnimInput(anim, StringID(PhaseInput), phase); }

f32 signedAngle(const Vec2d& dir) {
    const f32 length = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    // Written as a negation so that a NaN length also takes the fallback.
    if (!(length > 1e-5f))
        return -1.5707963268f;
    f32 c = dir.x / length;
    // Rounding can push the quotient just past 1, where acos would return NaN.
    c = c < -1.f ? -1.f : (c > 1.f ? 1.f : c);
    const f32 a = std::acos(c);
    // Direction (0, -2) gives -pi/2 and (-1, 0) gives -pi, as y = 0 counts as not above.
    return dir.y > 0.f ? a : -a;
}

int playPhaseMusic(const BossMusicList& music, u32 phase) { return playMusicAt(music, phase - 1u); }

int playMusicAt(const BossMusicList& music, u32 index) {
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

Vec3d rootMotionTarget(const Vec3d& pos, f32 angle, const Vec2d& delta, int finished, const Vec3d& initial) {
    const Vec2d turned = delta.Rotate(angle);
    Vec3d target(pos.x + turned.x, pos.y + turned.y, pos.z);
    if (finished) {
        // The offset is snapped, not the position, so a fractional start is kept: initial 0.25 and
        // target 3.1 give offset 2.85, snapped to 3, and a result of 3.25.
        target.x = initial.x + std::floor(target.x - initial.x + 0.5f);
        target.y = initial.y + std::floor(target.y - initial.y + 0.5f);
    }
    return target;
}

int stepRootMotion(Actor* actor, const AnimLightComponent* anim) {
    if (!actor || !anim || !anim->canGetRootDelta())
        return 0;
    // Each call adds the current root delta again, so call it once per animation update.
    actor->setBoundWorldPos(rootMotionTarget(actor->getPos(), actor->getAngle(), anim->getRootDelta(),
                                             anim->isSubAnimFinished() ? 1 : 0, actor->getWorldInitialPos()));
    return 1;
}

u32 shakeForMarker(u32 marker) {
    switch (marker) {
    case 0xE8E390A9u:
        return 0x7C66CD3Au;
    case 0xDFC4C4D6u:
        return 0xB54C0AB4u;
    case 0x5FD65145u:
        return 0xE7DCDE4Du;
    case 0x02B3BF30u:
        return 0xF3348C4Du;
    default:
        return 0;
    }
}

int shakeCameraForMarker(u32 marker) {
    const u32 shake = shakeForMarker(marker);
    if (!shake)
        return 0;
    if (CameraControllerManager* cameras = CameraControllerManager::instance())
        cameras->addShake(StringID(shake));
    // Reports that the marker is in the table, even when no camera manager was there to shake.
    return 1;
}

} // namespace bossSteps

} // namespace ZOK
