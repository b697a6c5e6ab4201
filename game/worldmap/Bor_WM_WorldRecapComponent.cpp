/*
 * Runs the recap as a state machine: an event sets the state in showRecap or hideRecap, Update
 * carries it forward, and Draw2D lays out the panel and its row for the current screen. The
 * elements are spawned at load and reused, so a show only enables, places and tags as many as the
 * world needs. Draw2D also sets m_screenScale, which Update and getElemPosAt read, so sizes and
 * positions follow the last frame drawn. An element's recap pointer is used only after its actor
 * reference has been resolved.
 */
#include "game/worldmap/Bor_WM_WorldRecapComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/EventManager.h"
#include "game/events/Bor_GameManagerEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "game/worldmap/Bor_WM_LevelRecapComponent.h"

namespace ZOK {

namespace {

// The screen size at which the scale is 1. A 1280 by 720 screen gives 1280 / 1920 = 720 / 1080,
// about 0.667 on both axes.
constexpr f32 ReferenceWidth = 1920.f;
constexpr f32 ReferenceHeight = 1080.f;

} // namespace

void Bor_WM_WorldRecapComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_levelRecapPath);
    serializer->Serialize(nullptr, m_panelHeight);
    serializer->Serialize(nullptr, m_panelWidth);
    serializer->Serialize(nullptr, m_rowWidth);
    serializer->Serialize(nullptr, m_elementScale);
    serializer->Serialize(nullptr, m_bottomOffset);
    serializer->Serialize(nullptr, m_fadeDuration);
    serializer->Serialize(nullptr, m_anchorBone);
}

ActorComponent* Bor_WM_WorldRecapComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_WM_WorldRecapComponent();
}

Bor_WM_WorldRecapComponent::~Bor_WM_WorldRecapComponent() { unregister(); }

const Bor_WM_WorldRecapComponent_Template* Bor_WM_WorldRecapComponent::recapTemplate() const {
    return DynamicCast<Bor_WM_WorldRecapComponent_Template>(m_template);
}

f32 Bor_WM_WorldRecapComponent::fadeDuration() const {
    const Bor_WM_WorldRecapComponent_Template* tpl = recapTemplate();
    return tpl ? tpl->m_fadeDuration : 0.f;
}

void Bor_WM_WorldRecapComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
}

// Called on clearing and again by the destructor; the flag turns the second call into a no-op.
void Bor_WM_WorldRecapComponent::unregister() {
    if (!m_registered)
        return;
    m_registered = 0;
    if (EventManager* events = EventManager::instance())
        events->unregisterEvent(Bor_EventWMDisplayWorldRecap::GetClassCRCStatic(), this);
}

// The row is centred by starting half its length to the left. With a spacing of 100, a scale of 1
// and the actor at x 960, three elements stand at 860, 960 and 1060, and a single one at 960.
Vec3d Bor_WM_WorldRecapComponent::getElemPosAt(u32 i, u32 n) const {
    const Vec2d at = m_actor ? m_actor->get2DPos() : Vec2d(0.f, 0.f);
    const f32 s = m_elementSpacing * m_screenScale.x;
    return Vec3d(at.x - 0.5f * (f32(n) - 1.f) * s + f32(i) * s, at.y, ElementDepth);
}

void Bor_WM_WorldRecapComponent::onActorLoaded(Pickable::HotReloadType) {
    const Bor_WM_WorldRecapComponent_Template* tpl = recapTemplate();
    if (!m_actor || !tpl)
        return;
    // Stays false without an element path or a spawner. Nothing is spawned then, and the panel
    // works with an empty row.
    bool declared = false;
    if (!tpl->m_levelRecapPath.isEmpty())
        if (Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create())
            declared = spawner->declareNeedsSpawnee(m_actor, &m_generator, tpl->m_levelRecapPath);
    m_animLight = m_actor->GetComponent<AnimLightComponent>();
    if (m_animLight) {
        m_animLight->m_priority2D = wmrecap::BackgroundDrawRank;
        // Matches the initial hidden state: the panel is transparent until the first fade in.
        m_animLight->setAlpha(0.f);
    }
    if (EventManager* events = EventManager::instance()) {
        events->registerEvent(Bor_EventWMDisplayWorldRecap::GetClassCRCStatic(), this);
        m_registered = 1;
    }
    // The elements are spawned once; the spacing is still 0, so all stand
    // at the recap actor until a show places them.
    m_levelRecaps.reserve(ElementCount);
    m_levelTags.reserve(ElementCount);
    for (u32 i = 0; declared && i < ElementCount; ++i) {
        // An actor without a level recap is not kept in the list, so it is destroyed here, while
        // there is still a pointer to it.
        Actor* element = m_generator.getSpawnee(m_actor->getScene(), getElemPosAt(i, ElementCount), 0.f);
        if (element && !addElement(element))
            element->requestDestruction();
    }
    // With the default row width of 1000 neighbours are about 111.1 apart, so eight elements span
    // seven gaps, about 778. The default panel width of 80 gives 10 per level. Both are before the
    // screen scale.
    m_elementSpacing = tpl->m_rowWidth / 9.f;
    m_widthPerLevel = tpl->m_panelWidth * 0.125f;
}

bool Bor_WM_WorldRecapComponent::addElement(Actor* element) {
    Bor_WM_LevelRecapComponent* recap = element ? element->GetComponent<Bor_WM_LevelRecapComponent>() : nullptr;
    if (!recap)
        return false;
    levelRecap_t entry;
    entry.m_actor = ActorRef(element);
    entry.m_recap = recap;
    // Each entry added here has a recap that is not null. Update relies on this: it tests only the
    // actor before calling the recap.
    m_levelRecaps.push_back(entry);
    return true;
}

void Bor_WM_WorldRecapComponent::deleteLevelRecaps() {
    // Elements that are already gone no longer resolve and are passed over.
    for (levelRecap_t& entry : m_levelRecaps)
        if (Actor* element = entry.m_actor.getActor())
            element->requestDestruction();
    m_levelRecaps.clear();
}

void Bor_WM_WorldRecapComponent::onActorClearComponents() {
    unregister();
    deleteLevelRecaps();
}

void Bor_WM_WorldRecapComponent::onEvent(Event* event) {
    const Bor_EventWMDisplayWorldRecap* display = DynamicCast<Bor_EventWMDisplayWorldRecap>(event);
    if (!display)
        return;
    if (display->m_show)
        showRecap(display->m_worldTag);
    else
        hideRecap();
}

void Bor_WM_WorldRecapComponent::showRecap(const StringID& worldTag) {
    // While a recap is coming up or shown, another show is ignored even for a different world; a
    // hide has to come first. During closing a show is accepted and turns the recap back to fading
    // in.
    if (!worldTag.isValid() || m_state == State_FadingIn || m_state == State_ToOpen || m_state == State_Shown)
        return;
    const Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return;
    m_worldTag = worldTag;
    m_levelTags.clear();
    game->getLevelTagsFromWorld(worldTag, m_levelTags);
    m_levelCount = u32(m_levelTags.size());
    if (m_levelCount == 0)
        return;
    // Bounded by both counts: three levels use the first three elements, and ten levels would stop
    // at the last element there is.
    for (u32 i = 0; i < m_levelCount && i < m_levelRecaps.size(); ++i) {
        Actor* element = m_levelRecaps[i].m_actor.getActor();
        if (!element || !m_levelRecaps[i].m_recap)
            continue;
        element->enable();
        element->setPos(getElemPosAt(i, m_levelCount));
        m_levelRecaps[i].m_recap->setLevelTag(m_levelTags[i]);
    }
    m_state = State_FadingIn;
    ++m_shownCount;
}

void Bor_WM_WorldRecapComponent::hideRecap() {
    // Only a recap on its way up or shown can be hidden, so a repeated hide neither restarts the
    // closing nor raises the count.
    if (m_levelCount == 0 || (m_state != State_FadingIn && m_state != State_ToOpen && m_state != State_Shown))
        return;
    m_state = State_ToClose;
    ++m_hiddenCount;
}

void Bor_WM_WorldRecapComponent::Update(f32 dt) {
    const f32 fade = fadeDuration();
    const u32 shown = m_levelCount < m_levelRecaps.size() ? m_levelCount : u32(m_levelRecaps.size());
    // The full size of an element: the target when it opens and the starting size when it closes.
    const Vec2d full = m_screenScale * (recapTemplate() ? recapTemplate()->m_elementScale : 0.f);
    switch (m_state) {
    case State_FadingIn:
        m_timer += dt;
        // The end is tested first: a fade of 0 or below ends at once.
        if (!m_animLight || m_timer >= fade) {
            m_state = State_ToOpen;
            m_timer = 0.f;
            if (m_animLight)
                m_animLight->setAlpha(1.f);
        } else {
            // With a fade of 0.2 seconds, a timer of 0.05 gives an alpha of 0.25.
            m_animLight->setAlpha(m_timer / fade);
        }
        break;
    case State_ToOpen:
        // Runs for a single update: it starts the elements' own animation, and the state moves on
        // at once so that they are not started again.
        for (u32 i = 0; i < shown; ++i)
            if (m_levelRecaps[i].m_actor.getActor())
                m_levelRecaps[i].m_recap->show(Vec2d(0.f, 0.f), full, fade);
        m_state = State_Shown;
        break;
    case State_ToClose:
        for (u32 i = 0; i < shown; ++i)
            if (m_levelRecaps[i].m_actor.getActor())
                m_levelRecaps[i].m_recap->hide(full, Vec2d(0.f, 0.f), fade);
        m_state = State_Waiting;
        break;
    case State_Waiting: {
        // An element whose actor is gone counts as hidden, otherwise the background would wait for
        // it for ever. An empty row passes straight on to the fade.
        bool allHidden = true;
        for (u32 i = 0; i < shown; ++i)
            if (m_levelRecaps[i].m_actor.getActor() &&
                m_levelRecaps[i].m_recap->getState() != Bor_WM_LevelRecapComponent::State_Hidden)
                allHidden = false;
        if (allHidden)
            m_state = State_FadingOut;
        break;
    }
    case State_FadingOut:
        m_timer += dt;
        if (!m_animLight || m_timer >= fade) {
            m_state = State_Hidden;
            m_timer = 0.f;
            if (m_animLight)
                m_animLight->setAlpha(0.f);
        } else {
            m_animLight->setAlpha(1.f - m_timer / fade);
        }
        break;
    // Shown and hidden need no work; they last until an event changes the state.
    default:
        break;
    }
}

void Bor_WM_WorldRecapComponent::Draw2D() {
    const GFXAdapter* gfx = GFXAdapter::instance();
    const Bor_WM_WorldRecapComponent_Template* tpl = recapTemplate();
    if (!gfx || !m_actor || !tpl)
        return;
    // Taken afresh on each draw, so a change of resolution reaches the layout without a reload.
    m_screenScale = Vec2d(f32(gfx->getScreenWidth()) / ReferenceWidth, f32(gfx->getScreenHeight()) / ReferenceHeight);
    Vec2d origin, size;
    gfx->computeSafeFrame(origin, size);
    // Bottom centre of the safe frame. For a frame of 1920 by 1080 at the origin, a scale of 1 and
    // an offset of 50, the panel stands at (960, 1030).
    m_actor->setPos(
        Vec3d(origin.x + 0.5f * size.x, origin.y + size.y - m_screenScale.x * tpl->m_bottomOffset, RecapDepth));
    // No levels counts as one, so the panel's width does not become 0 before the first show. Three
    // levels at 10 each give a width of 30 at scale 1.
    const f32 levels = m_levelCount ? f32(m_levelCount) : 1.f;
    m_actor->setScale(Vec2d(m_widthPerLevel * levels * m_screenScale.x, tpl->m_panelHeight * m_screenScale.y));
    if (!m_animLight)
        return;
    // Looked up until it is found, then kept; a negative index means not found yet.
    if (m_boneIndex < 0 && tpl->m_anchorBone.isValid())
        m_boneIndex = m_animLight->getBoneIndex(tpl->m_anchorBone);
    // Without the anchor the elements stay where showRecap placed them.
    if (m_boneIndex < 0 || m_levelCount == 0)
        return;
    Vec2d bone;
    if (!m_animLight->getBonePos(u32(m_boneIndex), bone, 0))
        return;
    // Screen y grows downward here, so the bone's y is flipped before it is scaled, rotated and
    // moved with the actor. A bone y of 0.5, a panel height of 50 and an unrotated actor at y 1000
    // put the anchor at 975.
    bone.y = -bone.y;
    const Vec2d scaled(bone.x * m_actor->getScale().x, bone.y * m_actor->getScale().y);
    const f32 anchorY = (scaled.Rotate(m_actor->getAngle()) + m_actor->get2DPos()).y;
    for (u32 i = 0; i < m_levelCount && i < m_levelRecaps.size(); ++i)
        if (Actor* element = m_levelRecaps[i].m_actor.getActor()) {
            // Only the height comes from the bone; x stays with the centred row.
            Vec3d pos = getElemPosAt(i, m_levelCount);
            pos.y = anchorY;
            element->setPos(pos);
        }
}

} // namespace ZOK
