/*
 * Keeps an ordered list of linked children and a count that doubles as the index of the next one
 * to go, so launching comes down to launchOne() moving that count forward. onActorLoaded() fetches
 * the link and animation components and has to run before collectChildren(), which builds the list
 * from the links. Requests arrive as events or direct calls, while Update() works on what lies
 * past the count: it holds those children disabled, refreshes the hint actor and may switch the
 * launcher itself off.
 */
#include "game/doors/Bor_ChildLaunchComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

void Bor_ChildLaunchComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_disableWhenEmpty);
    serializer->Serialize(nullptr, m_launchPolyline);
    serializer->Serialize(nullptr, m_hintPath);
    serializer->Serialize(nullptr, m_hintDestroyInstantly);
}

ActorComponent* Bor_ChildLaunchComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_ChildLaunchComponent();
}

u32 Bor_ChildLaunchComponent_Template::getComponentClassCRC() const {
    return Bor_ChildLaunchComponent::GetClassCRCStatic();
}

const Bor_ChildLaunchComponent_Template* Bor_ChildLaunchComponent::getLaunchTemplate() const {
    return DynamicCast<Bor_ChildLaunchComponent_Template>(m_template);
}

void Bor_ChildLaunchComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
    // The count is progress and travels with checkpoints, while the hint switch is authored data,
    // so neither is written under the other's flags.
    if (flags & ESerializeFlag_Checkpoint)
        serializer->Serialize(nullptr, m_launchedCount);
    if (flags & ESerializeFlag_DataOrEdit)
        serializer->Serialize(nullptr, m_showHint);
}

void Bor_ChildLaunchComponent::onActorLoaded(Pickable::HotReloadType type) {
    ActorComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    m_linkComponent = m_actor->GetComponent<LinkComponent>();
    m_animComponent = m_actor->GetComponent<AnimLightComponent>();
    m_actor->registerEvent(EventOnLink::GetClassCRCStatic(), this);
    m_actor->registerEvent(Bor_EventChildLaunchAll::GetClassCRCStatic(), this);
    const Bor_ChildLaunchComponent_Template* tpl = getLaunchTemplate();
    // The isValid() test keeps a second load of the same actor from declaring the hint spawnee
    // again.
    if (tpl && !tpl->m_hintPath.isEmpty() && !m_hintSpawner.isValid()) {
        Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
        if (spawner)
            spawner->declareNeedsSpawnee(m_actor, &m_hintSpawner, tpl->m_hintPath);
    }
}

void Bor_ChildLaunchComponent::onBecomeActive() {
    ActorComponent::onBecomeActive();
    // Collecting again would ask the children anew, and one that now refuses would drop out and
    // shift the rest, so m_launchedCount would point at the wrong child. Whichever of activation
    // and checkpoint load comes first does the work, and the other finds the flag set.
    if (m_collected)
        return;
    collectChildren();
    m_collected = true;
}

void Bor_ChildLaunchComponent::onCheckpointLoaded() {
    ActorComponent::onCheckpointLoaded();
    if (m_collected)
        return;
    collectChildren();
    m_collected = true;
}

void Bor_ChildLaunchComponent::onEvent(Event* event) {
    ActorComponent::onEvent(event);
    if (EventOnLink* link = DynamicCast<EventOnLink>(event))
        onLink(link);
    else if (DynamicCast<Bor_EventChildLaunchAll>(event))
        launchAll();
}

Actor* Bor_ChildLaunchComponent::resolveChild(const ObjectPath& path) const {
    // A relative path is resolved from the launcher's own actor, so m_actor has to be set for such
    // links.
    Pickable* object = path.isAbsolute() ? SceneObjectPathUtils::getObjectFromAbsolutePath(path)
                                         : SceneObjectPathUtils::getObjectFromRelativePath(m_actor, path);
    // The type test is what makes the static_cast below valid, since a path may lead to an object
    // that is not an actor.
    if (!object || object->getObjectType() != BaseObject::eActor)
        return nullptr;
    return static_cast<Actor*>(object);
}

void Bor_ChildLaunchComponent::collectChildren() {
    if (!m_linkComponent || !m_actor)
        return;
    m_children.clear();
    m_childRefs.clear();
    // Tagged children are set aside here and appended after the loop, which keeps link order
    // within both parts of the list.
    Vector<ObjectPath, MemoryId::mId_Vector> grouped;
    Vector<ActorRef, MemoryId::mId_Vector> groupedRefs;
    for (const ChildEntry& child : m_linkComponent->getChildren()) {
        Actor* actor = resolveChild(child.getPath());
        if (!actor)
            continue;
        Bor_EventQueryChildLaunch query;
        actor->onEvent(&query);
        if (!query.m_value)
            continue;
        bool together = false;
        // The tag has to be present and true; a child without it, or with it set to false, is
        // launched singly.
        if (child.getTagValue(StringID(LaunchAllTag), together) && together) {
            grouped.push_back(child.getPath());
            groupedRefs.push_back(ActorRef(actor));
        } else {
            m_children.push_back(child.getPath());
            m_childRefs.push_back(ActorRef(actor));
        }
    }
    if (!grouped.empty()) {
        // Index of the first grouped child. With links a, b (tagged), c, d (tagged) the list
        // becomes a, c, b, d and this is 2. With no tagged child it is left at NoGroup.
        m_launchAllFrom = u32(m_children.size());
        for (u32 i = 0; i < u32(grouped.size()); ++i) {
            m_children.push_back(grouped[i]);
            m_childRefs.push_back(groupedRefs[i]);
        }
    }
}

void Bor_ChildLaunchComponent::launch() {
    if (!canLaunch())
        return;
    // For the list a, c, b, d with the group starting at 2, the first call launches a, the second
    // c, and the third falls through to the loop and launches b and d together.
    if (m_launchAllFrom == NoGroup || m_launchedCount < m_launchAllFrom) {
        launchOne();
        return;
    }
    while (canLaunch())
        launchOne();
}

void Bor_ChildLaunchComponent::launchAll() {
    // Ends because a launch() made while canLaunch() holds moves the count by at least one, even
    // if the child turns out to be gone.
    while (canLaunch())
        launch();
}

void Bor_ChildLaunchComponent::launchAsAsked(bool all) {
    if (!canLaunch())
        return;
    if (all)
        launchAll();
    else
        launch();
}

void Bor_ChildLaunchComponent::launchOne() {
    if (!canLaunch())
        return;
    const ObjectPath& path = m_children[m_launchedCount];
    // Counted before the child is resolved or told anything: the early returns below still use up
    // the turn, which the callers' loops rely on to end, and a request made from inside the
    // child's event handler gets the next child, not this one again.
    ++m_launchedCount;
    Actor* child = resolveChild(path);
    if (!child || !m_actor)
        return;
    // Asked a second time because the answer may have changed since the list was collected.
    Bor_EventQueryChildLaunch query;
    child->onEvent(&query);
    if (!query.m_value)
        return;
    // Update() has been holding the child disabled, so it is enabled before it receives the launch
    // event.
    child->enable();
    Bor_EventChildLaunch launched;
    launched.setSender(m_actor->getRef());
    launched.m_launchOrigin = getLaunchPos();
    child->onEvent(&launched);
}

Vec3d Bor_ChildLaunchComponent::getLaunchPos() const {
    if (!m_actor)
        return Vec3d(0.f, 0.f, 0.f);
    Vec3d pos = m_actor->getPos();
    const Bor_ChildLaunchComponent_Template* tpl = getLaunchTemplate();
    // The polyline replaces x and y and leaves z as the actor's. A missing component, template,
    // polyline id or point falls back to the actor's position.
    if (m_animComponent && tpl && tpl->m_launchPolyline.isValid())
        if (const Vec2d* first = m_animComponent->getCurrentFirstPolylinePoint(tpl->m_launchPolyline)) {
            pos.x = first->x;
            pos.y = first->y;
        }
    return pos;
}

Actor* Bor_ChildLaunchComponent::waitingChild(u32 i) {
    // The caller keeps i below m_children.size(), as Update()'s loop does; the checks here cover
    // just m_childRefs, which runs parallel to it.
    if (i < u32(m_childRefs.size()))
        if (Actor* kept = m_childRefs[i].getActor())
            return kept;
    Actor* child = resolveChild(m_children[i]);
    if (child && i < u32(m_childRefs.size()))
        m_childRefs[i] = ActorRef(child);
    return child;
}

void Bor_ChildLaunchComponent::Update(f32 dt) {
    ActorComponent::Update(dt);
    // Runs ahead of the disabling at the end, so the frame that finds no children left lets go of
    // the hint before the launcher is switched off.
    updateHintFx();
    // The children not yet launched stay disabled (none past the list when
    // a saved count is larger than it).
    for (u32 i = m_launchedCount; i < u32(m_children.size()); ++i)
        if (Actor* child = waitingChild(i))
            child->disable();
    const Bor_ChildLaunchComponent_Template* tpl = getLaunchTemplate();
    // A launcher that collected no children counts as empty too, and with this option set it is
    // disabled on its first update.
    if (tpl && tpl->m_disableWhenEmpty && !canLaunch() && m_actor)
        m_actor->disable();
}

void Bor_ChildLaunchComponent::updateHintFx() {
    const Bor_ChildLaunchComponent_Template* tpl = getLaunchTemplate();
    if (!tpl || tpl->m_hintPath.isEmpty() || !m_actor)
        return;
    const bool wanted = m_showHint && !m_hintSuppressed && canLaunch();
    Actor* hint = m_hintActor.getActor();
    if (wanted && !hint) {
        // A spawner that makes nothing leaves the hint absent until the
        // next frame.
        if (Scene* scene = m_actor->getScene())
            hint = m_hintSpawner.getSpawnee(scene, getLaunchPos(), 0.f);
        if (hint) {
            // Keeping the reference stops the next frame from spawning a second hint.
            m_hintActor = ActorRef(hint);
            m_actor->getBinding()->bindChild(hint->getRef());
        }
    } else if (!wanted && hint) {
        if (tpl->m_hintDestroyInstantly) {
            hint->requestDestruction();
        } else {
            EventDie die;
            hint->onEvent(&die);
        }
        // The launcher lets go of the hint in both cases, even if it is still playing out its
        // reaction to EventDie. If a hint is wanted again later, a new one is spawned.
        m_actor->getBinding()->queueChildRemoval(hint->getRef());
        m_hintActor = ActorRef();
        // Cleared so that the hint just dismissed is not moved by the last step.
        hint = nullptr;
    }
    // Repeated each update because the launch point can move with the animation or the actor.
    if (hint)
        hint->setPos(getLaunchPos());
}

} // namespace ZOK
