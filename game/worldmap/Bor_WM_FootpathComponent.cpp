/*
 * Draws the paths that lead from a spot's node to the next spots and makes them grow when the spot
 * opens. The open calls build a list of branches, each a Bezier curve with its destination and
 * that spot's linked decorations; Update lengthens the opening ones and Draw renders them. When a
 * branch arrives, it reveals its destination and may open that spot's own footpath, so the network
 * unfolds from spot to spot. Once all branches are open and a delay has passed, the path is
 * settled and answers the event that asks for opened paths. The force calls reach the open state
 * without growth.
 */
#include "game/worldmap/Bor_WM_FootpathComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventShow.h"
#include "game/events/Bor_ScoreAndWorldMapEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "game/worldmap/Bor_WM_Ids.h"
#include "game/worldmap/Bor_WM_PathSearch.h"
#include "game/worldmap/Bor_WM_SpotComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/sequence/TrajectoryNodeComponent.h"

namespace ZOK {

namespace {

// The duration of a show or hide asked to be instant: short enough to be
// done in the frame, above 0 so that it still runs as a fade.
constexpr f32 InstantFade = 0.0005f;

// The four tag functions build their StringID at the first call and return the same object
// afterwards.
const StringID& tagVisual() {
    static const StringID s_tag("Visual");
    return s_tag;
}
const StringID& tagFog() {
    static const StringID s_tag("fog");
    return s_tag;
}
const StringID& tagFx() {
    static const StringID s_tag("Fx");
    return s_tag;
}
const StringID& tagRoots() {
    static const StringID s_tag("Roots");
    return s_tag;
}

Bor_WM_SpotComponent* spotOf(const Actor* actor) {
    return actor ? actor->GetComponent<Bor_WM_SpotComponent>() : nullptr;
}

// The direction of a path point from its neighbours, normalised.
Vec3d pointDirection(const Vec3d* prev, const Vec3d& p, const Vec3d* next) {
    Vec3d d;
    // The ends take the direction of their only segment. Inner points add the two unit directions,
    // so a long neighbouring segment weighs no more than a short one. Coming from (0,0,0) to
    // (10,0,0) and going on to (10,2,0) adds (1,0,0) and (0,1,0), which normalises to about (0.71,
    // 0.71, 0).
    if (!prev && next)
        d = *next - p;
    else if (prev && !next)
        d = p - *prev;
    else if (prev && next)
        d = (p - *prev).normalized() + (*next - p).normalized();
    d.normalize();
    return d;
}

// The curve's segments with that many table entries each; none at all for
// 0 (a path of no edges draws nothing).
void buildCurveEdges(BezierCurve& curve, u32 edgesPerSpan) {
    if (edgesPerSpan == 0) {
        curve.m_edges.clear();
        curve.m_totalLength = 0.f;
        return;
    }
    curve.buildEdges(edgesPerSpan);
}

} // namespace

// --- template ----------------------------------------------------------------

void Bor_WM_FootpathComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    GraphicComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_openSpeed);
    serializer->Serialize(nullptr, m_rendererParam);
    serializer->Serialize(nullptr, m_tangentLength);
    serializer->Serialize(nullptr, m_fadeTime);
    serializer->Serialize(nullptr, m_extraValue1);
    serializer->Serialize(nullptr, m_extraValue2);
    serializer->Serialize(nullptr, m_edgesPerSpan);
    // Checked only when reading: a count above the limit marks the read as failed and becomes 0,
    // so that no oversized curve tables are built from it.
    if (serializer->isReading() && !serializer->hasFailed() && m_edgesPerSpan > MaxEdgesPerSpan) {
        serializer->failRead(ReadFailureCause::BadValue, m_edgesPerSpan, 4);
        m_edgesPerSpan = 0;
    }
    serializer->Serialize(nullptr, m_connectFx);
    m_rendererTemplate.Serialize(serializer, flags);
}

ActorComponent* Bor_WM_FootpathComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_WM_FootpathComponent();
}

// --- component ---------------------------------------------------------------

Bor_WM_FootpathComponent::Bor_WM_FootpathComponent() {}
Bor_WM_FootpathComponent::~Bor_WM_FootpathComponent() {}

const Bor_WM_FootpathComponent_Template* Bor_WM_FootpathComponent::footpathTemplate() const {
    return DynamicCast<Bor_WM_FootpathComponent_Template>(m_template);
}

f32 Bor_WM_FootpathComponent::fadeTime() const {
    const Bor_WM_FootpathComponent_Template* tpl = footpathTemplate();
    // Without a template the fade lasts 1, the same fallback Update uses for the settle delay.
    return tpl ? tpl->m_fadeTime : 1.f;
}

Bor_WM_FootpathComponent* Bor_WM_FootpathComponent::footpathOf(Actor* actor) {
    return actor ? actor->GetComponent<Bor_WM_FootpathComponent>() : nullptr;
}

void Bor_WM_FootpathComponent::onActorLoaded(Pickable::HotReloadType type) {
    GraphicComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    m_node = m_actor->GetComponent<TrajectoryNodeComponent>();
    m_fx = m_actor->GetComponent<FXControllerComponent>();
    // Needed for onEvent to be asked whether this path has opened.
    m_actor->registerEvent(Bor_EventFetchWMOpenPaths::GetClassCRCStatic(), this);
    const Bor_WM_FootpathComponent_Template* tpl = footpathTemplate();
    if (tpl)
        m_renderer.onLoaded(&tpl->m_rendererTemplate, m_actor->getResourceGroup());
    // The strips draw in the graphic's colour factor, with its fog colour at
    // their end; the renderer's drawing parameter is their depth offset.
    m_renderer.m_startColor = m_colorFactor;
    m_renderer.m_endColor = m_colorFog;
    // Taken from the actor's depth at load time, plus the template's offset.
    m_renderer.m_z = m_actor->getPos().z + (tpl ? tpl->m_rendererParam : 0.f);
}

void Bor_WM_FootpathComponent::onBecomeActive() {
    // Every activation starts unsettled with the spot's effect hidden; onEnter shows the effect.
    hide(getFX(m_actor), true);
    m_settled = 0;
    m_settleTimerOn = 0;
}

void Bor_WM_FootpathComponent::onEvent(Event* event) {
    GraphicComponent::onEvent(event);
    if (Bor_EventFetchWMOpenPaths* fetch = DynamicCast<Bor_EventFetchWMOpenPaths>(event)) {
        // Only a settled path writes to the event. An unsettled one leaves it untouched rather
        // than writing 0, so the sender has to set the field beforehand.
        if (m_settled) {
            fetch->m_opened = 1;
            ++m_answerCount;
        }
    }
}

// --- linked decorations ------------------------------------------------------

Actor* Bor_WM_FootpathComponent::getLinked(const Actor* spotActor, const StringID& tag) {
    // Gives the first linked actor with the tag, or null when there is no actor, no link component
    // or no match. show, hide and sendGeneric accept null, so callers pass the result straight on.
    const LinkComponent* link = spotActor ? spotActor->GetComponent<LinkComponent>() : nullptr;
    if (!link)
        return nullptr;
    AIUtils::LinkIterator it(link);
    return it.getNextRelativeActorTagFilter(tag, 0);
}

Actor* Bor_WM_FootpathComponent::getVisual(const Actor* spotActor) { return getLinked(spotActor, tagVisual()); }
Actor* Bor_WM_FootpathComponent::getFog(const Actor* spotActor) { return getLinked(spotActor, tagFog()); }
Actor* Bor_WM_FootpathComponent::getFX(const Actor* spotActor) { return getLinked(spotActor, tagFx()); }
Actor* Bor_WM_FootpathComponent::getRoots(const Actor* spotActor) { return getLinked(spotActor, tagRoots()); }

void Bor_WM_FootpathComponent::show(Actor* actor, bool instant) const {
    if (!actor)
        return;
    // Showing and hiding are the same event with a target of 1 or 0. The duration is the
    // template's fade time unless the change is instant.
    EventShow event(1.f, instant ? InstantFade : fadeTime());
    event.setColor(Color(1.f, 1.f, 1.f, 1.f));
    if (m_actor)
        event.setSender(m_actor->getRef());
    actor->onEvent(&event);
}

void Bor_WM_FootpathComponent::hide(Actor* actor, bool instant) const {
    if (!actor)
        return;
    EventShow event(0.f, instant ? InstantFade : fadeTime());
    event.setColor(Color(1.f, 1.f, 1.f, 1.f));
    if (m_actor)
        event.setSender(m_actor->getRef());
    actor->onEvent(&event);
}

void Bor_WM_FootpathComponent::sendGeneric(Actor* actor, const char* id) {
    if (!actor)
        return;
    EventGeneric event;
    event.m_id = StringID(id);
    actor->onEvent(&event);
}

// Picks which of the spot's three linked visuals are seen, all without a fade. Inaccessible: the
// second visual alone, with the spot hidden too. Accessible without a completed visual: the plain
// one alone, whatever the state. Accessible with one: the completed visual alone if the spot is
// completed, otherwise the plain and the second together.
void Bor_WM_FootpathComponent::setupVisual(Actor* spotActor) {
    const Bor_WM_SpotComponent* spot = spotOf(spotActor);
    if (!spot)
        return;
    Actor* v = getVisual(spotActor);
    Actor* l = getLinked(spotActor, StringID(wmids::SecondVisualTag));
    Actor* c = getLinked(spotActor, StringID(wmids::CompletedVisualTag));
    if (!spot->isAccessible()) {
        hide(v, true);
        show(l, true);
        hide(c, true);
        hide(spotActor, true);
        return;
    }
    if (!c) {
        hide(l, true);
        show(v, true);
    } else if (spot->getState() == Spot_Completed) {
        show(c, true);
        hide(l, true);
        hide(v, true);
    } else {
        hide(c, true);
        show(l, true);
        show(v, true);
    }
    show(spotActor, true);
}

// --- branches ----------------------------------------------------------------

void Bor_WM_FootpathComponent::buildBranch(Branch& out, TrajectoryNodeComponent* const* path, u32 count) const {
    // Every node in the path must be non-null and have an actor, as neither is tested here.
    // createBranches passes at least two nodes.
    const Bor_WM_FootpathComponent_Template* tpl = footpathTemplate();
    const f32 tangent = tpl ? tpl->m_tangentLength : 1.f;
    out.curve.clear();
    for (u32 i = 0; i < count; ++i) {
        const Vec3d p = path[i]->getActor()->getPos();
        Vec3d prev, next;
        if (i > 0)
            prev = path[i - 1]->getActor()->getPos();
        if (i + 1 < count)
            next = path[i + 1]->getActor()->getPos();
        const Vec3d d = pointDirection(i > 0 ? &prev : nullptr, p, i + 1 < count ? &next : nullptr);
        // The tangent points lie on either side of the point along its direction, which keeps the
        // curve smooth through it. For a point at x 10, direction (1,0,0) and tangent length 2,
        // they are at x 8 and x 12.
        out.curve.m_points.push_back(BezierCurve::Point(p, p - d * tangent, p + d * tangent));
    }
    buildCurveEdges(out.curve, tpl ? tpl->m_edgesPerSpan : 10u);
    // Sized once here: drawing and growing allocate nothing.
    out.patches.resize(out.curve.getEdgeCount());
}

// Rebuilds the list from scratch, one branch for each child node that leads to a spot.
// wantAccessible selects destinations that are accessible, or else those that are not.
// tellConnection also notifies each destination found. Without a node or an actor the list ends up
// empty.
void Bor_WM_FootpathComponent::createBranches(BranchList& out, bool wantAccessible, bool tellConnection) const {
    out.clear();
    if (!m_node || !m_actor)
        return;
    TrajectoryNodeComponent::NodeList children;
    m_node->getChildNodes(children, 0);
    for (u32 c = 0; c < children.size(); ++c) {
        TrajectoryNodeComponent* child = children[c];
        Actor* childActor = child ? child->getActor() : nullptr;
        if (!childActor)
            continue;
        // 1. The path: this node, the child, then the search's chain on to
        // the first node with a spot.
        TrajectoryNodeComponent::NodeList path;
        path.push_back(m_node);
        path.push_back(child);
        if (!spotOf(childActor)) {
            TrajectoryNodeComponent::NodeList chain;
            TrajectoryNodeComponent::NodeList visited;
            // Both first nodes are entered as visited, because the path already contains them and
            // the search should not lead back through them.
            visited.push_back(m_node);
            visited.push_back(child);
            if (!wmpath::findSpot(child, chain, visited, 1) || chain.empty())
                continue;
            // A chain that does not fit beside the two first nodes is not
            // cut short: the branch is skipped.
            if (chain.size() > TrajectoryNodeComponent::MaxNodes - path.size())
                continue;
            for (u32 i = 0; i < chain.size(); ++i)
                path.push_back(chain[i]);
        }
        // 2. The destination.
        Actor* destActor = path[path.size() - 1]->getActor();
        // If the child has a spot itself, the path is just the two nodes and the child is the
        // destination.
        Bor_WM_SpotComponent* dest = spotOf(destActor);
        if (!dest)
            continue;
        // Comes before the accessibility test, so a destination that reacts to the connection is
        // judged by its state afterwards. Destinations that the test then rejects have been told
        // as well.
        if (tellConnection)
            dest->onConnection();
        if (dest->isAccessible() != wantAccessible)
            continue;
        // 3, 4.
        out.emplace_back();
        // Filled in place. The reference holds only until the next emplace_back, which may move
        // the list's elements.
        Branch& branch = out.back();
        buildBranch(branch, &path[0], path.size());
        // 5.
        branch.visual = ActorRef(getVisual(destActor));
        branch.fog = ActorRef(getFog(destActor));
        branch.roots = ActorRef(getRoots(destActor));
        branch.dest = ActorRef(destActor);
        branch.destTag = dest->getTag();
        branch.bWorld = wmids::isBWorld(branch.destTag.getId()) ? 1 : 0;
        // The whole condition decides between 1 and 0: a mid spot counts as not completed here
        // whatever its state.
        branch.destCompleted = !dest->isMid() && dest->getState() == Spot_Completed ? 1 : 0;
    }
}

// --- the spot's calls --------------------------------------------------------

void Bor_WM_FootpathComponent::initNoOpen() {
    setupVisual(m_actor);
    // Fog that a neighbouring footpath has teased stays visible; other fog is hidden at once.
    if (!m_fogTeased)
        hide(getFog(m_actor), true);
    sendGeneric(getRoots(m_actor), "forceOpen");
    // Settles directly, without building branches, so Update has nothing to grow.
    m_settled = 1;
}

void Bor_WM_FootpathComponent::open() {
    // A path that loops back here must not rebuild the list Update walks.
    if (m_updating)
        return;
    // Starts the opening again from an unsettled state. Only this call tells the destinations that
    // they are connected.
    m_settled = 0;
    m_settleTimerOn = 0;
    createBranches(m_branches, true, true);
    // With nothing to grow there is no delay either: the path counts as opened at once.
    if (m_branches.empty()) {
        m_settled = 1;
        return;
    }
    for (Branch& branch : m_branches) {
        // A branch to a completed spot is drawn whole from the start and does not go through
        // arrive. The others grow in Update.
        branch.state = branch.destCompleted ? Branch_Open : Branch_Opening;
        if (branch.state == Branch_Open)
            ++m_openedBranches;
    }
    setupVisual(m_actor);
    if (spotOf(m_actor) && spotOf(m_actor)->getTag().getId() == wmids::BWorldHub)
        teaseBWorlds(0);
}

// The instant counterpart of open. It goes on through mid spots by calling itself on their
// footpaths and stops at the first spot that is not mid, where it only teases the fog beyond.
void Bor_WM_FootpathComponent::forceOpen() {
    if (m_updating)
        return;
    createBranches(m_branches, true, false);
    for (Branch& branch : m_branches) {
        branch.state = Branch_Open;
        hide(branch.fog.getActor(), true);
        hideRoots(branch.roots.getActor(), true);
        Actor* destActor = branch.dest.getActor();
        if (!destActor)
            continue;
        setupVisual(destActor);
        Bor_WM_SpotComponent* dest = spotOf(destActor);
        Bor_WM_FootpathComponent* destPath = footpathOf(destActor);
        // A destination without a spot or footpath ends the chain, as does a path that leads
        // straight back here.
        if (!dest || !destPath || destPath == this)
            continue;
        if (dest->isMid()) {
            destPath->forceOpen();
        } else {
            // An accessible but uncompleted destination also gets its branches to completed spots
            // that are not accessible, drawn at full length.
            if (dest->isAccessible() && dest->getState() != Spot_Completed)
                destPath->forceOpenFromNonCompletedToCompleted();
            destPath->teaseFog(1, 0);
        }
    }
    if (const Bor_WM_SpotComponent* own = spotOf(m_actor)) {
        setupVisual(m_actor);
        if (own->getTag().getId() == wmids::BWorldHub)
            teaseBWorlds(1);
        if (own->getTag().getId() == wmids::RoomWorld)
            teaseLandOfTheDead();
    }
    // With both fields set, Update stops before the growing step and openBWorlds does nothing.
    m_settled = 1;
    m_settleTimerOn = 1;
}

// Opens the other branches at once but leaves those with bWorld set as they were built. The settle
// fields are not touched, so openBWorlds can still make the remaining ones grow if the path has
// not settled.
void Bor_WM_FootpathComponent::forceOpenNonBWorlds() {
    if (m_updating)
        return;
    createBranches(m_branches, true, false);
    for (Branch& branch : m_branches) {
        if (branch.bWorld)
            continue;
        branch.state = Branch_Open;
        hide(branch.fog.getActor(), true);
        hideRoots(branch.roots.getActor(), true);
        if (branch.dest.getActor())
            setupVisual(m_actor);
    }
    setupVisual(m_actor);
}

void Bor_WM_FootpathComponent::openBWorlds() {
    // Works only during the unsettled phase. After that Update no longer advances branches, and an
    // Opening one would stay at its current length.
    if (m_settled || m_settleTimerOn)
        return;
    for (Branch& branch : m_branches)
        if (branch.bWorld)
            branch.state = Branch_Opening;
}

void Bor_WM_FootpathComponent::openFromNonCompletedToCompleted() {
    if (m_updating)
        return;
    // Replaces the list with the destinations that are not accessible. Those completed grow
    // towards their spot, and the rest stay closed and undrawn.
    createBranches(m_branches, false, false);
    for (Branch& branch : m_branches)
        branch.state = branch.destCompleted ? Branch_Opening : Branch_Closed;
}

void Bor_WM_FootpathComponent::forceOpenFromNonCompletedToCompleted() {
    if (m_updating)
        return;
    // The same selection as the growing version, but the branches to completed spots are open at
    // once.
    createBranches(m_branches, false, false);
    for (Branch& branch : m_branches)
        if (branch.destCompleted)
            branch.state = Branch_Open;
}

void Bor_WM_FootpathComponent::onEnter() { show(getFX(m_actor), false); }

void Bor_WM_FootpathComponent::onExit() { hide(getFX(m_actor), false); }

// --- teasing -----------------------------------------------------------------

void Bor_WM_FootpathComponent::teaseFog(int instant, int bWorld) {
    // Uses a list of its own, so m_branches stays intact. That matters because arrive can reach
    // this while an Update is walking that list.
    BranchList branches;
    createBranches(branches, false, false);
    for (Branch& branch : branches) {
        // bWorld is compared as a number, so it has to be exactly 0 or 1. The final world is left
        // out because its fog has its own conditions in teaseLandOfTheDead.
        if (branch.destTag.getId() == wmids::FinalWorld || branch.bWorld != bWorld)
            continue;
        show(branch.fog.getActor(), instant != 0);
        if (Bor_WM_FootpathComponent* destPath = footpathOf(branch.dest.getActor()))
            destPath->m_fogTeased = 1;
    }
}

void Bor_WM_FootpathComponent::teaseBWorlds(int instant) {
    const Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return;
    for (u32 id : wmids::BWorldSpots)
        if (Bor_WM_FootpathComponent* path = footpathOf(game->getWMSpot(StringID(id))))
            path->teaseFog(instant, 1);
}

void Bor_WM_FootpathComponent::teaseLandOfTheDead() {
    const Bor_GameManager* game = Bor_GameManager::get();
    // The final spot's fog appears only once enough teeth have been taken and only while some are
    // still to be returned.
    if (!game || game->getTotalTakenToothCount() < wmids::FinalWorldTeeth || game->hasAllTeethBeenReturned())
        return;
    Actor* finalSpot = game->getWMSpot(StringID(wmids::FinalWorld));
    if (footpathOf(finalSpot))
        show(getFog(finalSpot), true);
}

void Bor_WM_FootpathComponent::playConnectFx() {
    const Bor_WM_FootpathComponent_Template* tpl = footpathTemplate();
    if (!tpl || !tpl->m_connectFx.isValid())
        return;
    // Counted whenever the template names an effect, even if the actor has no component to play
    // it.
    ++m_connectFxCount;
    if (m_fx)
        m_fx->playFX(tpl->m_connectFx);
}

// --- growing and drawing -----------------------------------------------------

void Bor_WM_FootpathComponent::arrive(Branch& branch) {
    // Called once per growing branch, since the state no longer matches the test in Update
    // afterwards. Progress that ran past the end is set to the exact length, for instance from
    // 12.4 to 12, and the cut curve is emptied because Draw uses the full one from here on.
    branch.state = Branch_Open;
    branch.progress = branch.curve.getTotalLength();
    branch.cutCurve.clear();
    ++m_openedBranches;
    show(branch.visual.getActor(), false);
    hide(branch.fog.getActor(), false);
    hideRoots(branch.roots.getActor(), false);
    Actor* destActor = branch.dest.getActor();
    show(destActor, false);
    Bor_WM_SpotComponent* dest = spotOf(destActor);
    Bor_WM_FootpathComponent* destPath = footpathOf(destActor);
    // A path back to this spot would rebuild the list being walked: a
    // footpath never opens itself from its own update.
    if (!dest || !destPath || destPath == this)
        return;
    // The destination plays its effect before its own path reacts. A mid spot passes the opening
    // on with open; any other ends it, and shows paths to completed spots if it is itself
    // uncompleted.
    destPath->playConnectFx();
    if (dest->isMid()) {
        destPath->open();
    } else {
        if (dest->isAccessible() && dest->getState() != Spot_Completed)
            destPath->openFromNonCompletedToCompleted();
        destPath->teaseFog(0, 0);
    }
}

void Bor_WM_FootpathComponent::Update(f32 dt) {
    // 1.
    GraphicComponent::Update(dt);
    // 2.
    if (m_actor && !m_branches.empty()) {
        // The bounds are grown by tangent points as well as path points, because a Bezier curve
        // can bulge beyond its points but stays within the hull of its control points. This runs
        // before the settled test, so opened paths keep their bounds too.
        AABB box(m_actor->get2DPos());
        for (const Branch& branch : m_branches)
            for (u32 i = 0; i < branch.curve.getPointCount(); ++i) {
                const BezierCurve::Point& p = branch.curve.m_points[i];
                box.grow(p.m_pos.truncateTo2D());
                box.grow(p.m_tangentIn.truncateTo2D());
                box.grow(p.m_tangentOut.truncateTo2D());
            }
        m_actor->growRelativeAABBFromAbsolute(box);
    }
    // 3.
    if (m_settled)
        return;
    // 4.
    const Bor_WM_FootpathComponent_Template* tpl = footpathTemplate();
    const f32 speed = tpl ? tpl->m_openSpeed : 1.f;
    const u32 edges = tpl ? tpl->m_edgesPerSpan : 10u;
    bool growing = false;
    // Held for the whole loop, because arrive can open other footpaths whose branches lead back to
    // this one.
    m_updating = 1;
    for (u32 i = 0; i < m_branches.size(); ++i) {
        Branch& branch = m_branches[i];
        if (branch.state != Branch_Opening)
            continue;
        growing = true;
        // Progress is a length along the curve. At speed 5 and a dt of 0.02 it gains 0.1 per
        // frame, so a curve 1.05 long is cut at about 1.0 in the tenth frame and arrives in the
        // eleventh.
        branch.progress += dt * speed;
        if (branch.progress > branch.curve.getTotalLength()) {
            arrive(branch);
        } else {
            // Cut into a scratch curve (points only), then rebuilt in place:
            // the cut's segments keep their tables' room from frame to frame.
            u32 edge = 0;
            branch.curve.getCut(m_cutScratch, edge, branch.progress);
            branch.cutCurve.m_points = m_cutScratch.m_points;
            buildCurveEdges(branch.cutCurve, edges);
        }
    }
    m_updating = 0;
    if (growing)
        ++m_growingFrames;
    // 5. The settle delay, tested before it is counted: a fade time of 0 or
    // less settles at once.
    if (m_settleTimerOn) {
        const f32 fade = tpl ? tpl->m_fadeTime : 1.f;
        if (m_settleTimer >= fade) {
            m_settled = 1;
            return;
        }
        // The sum is held at the fade time. With a fade of 1, a timer at 0.99 and a dt of 0.02, it
        // stops at 1 and the path settles in this frame.
        m_settleTimer = m_settleTimer + dt < fade ? m_settleTimer + dt : fade;
        if (m_settleTimer >= fade)
            m_settled = 1;
        return;
    }
    // One closed or growing branch is enough to hold back the delay, while an empty list counts as
    // all open.
    bool allOpen = true;
    for (const Branch& branch : m_branches)
        allOpen = allOpen && branch.state == Branch_Open;
    if (allOpen) {
        // The delay starts here but is first counted in the next Update, which gives the fades
        // begun by the last arrival time to run.
        m_settleTimerOn = 1;
        m_settleTimer = 0.f;
    }
}

void Bor_WM_FootpathComponent::Draw() {
    for (Branch& branch : m_branches) {
        // An opening branch has no cut curve until its first Update, so the point count is tested.
        // Closed branches draw nothing.
        if (branch.state == Branch_Opening && branch.cutCurve.getPointCount() > 0)
            m_renderer.draw(branch.patches, branch.cutCurve, nullptr, false);
        else if (branch.state == Branch_Open)
            m_renderer.draw(branch.patches, branch.curve, nullptr, false);
    }
}

} // namespace ZOK
