/*
 * Chooses whom a friend should attack and publishes the choice as a fact, doing all its work
 * inside decide. Each call collects the actors of the character's layer, tests the current target
 * first and searches the list only if that one fails. isValidTarget serves both paths, so a kept
 * target and a new one meet the same range, death and level rules.
 */
#include "game/friends/nodes/Bor_BTActionFindAttackTarget.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/world/DepthRange.h"
#include "game/friends/Bor_FriendFacts.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/BehaviorTree.h"
#include "gameplay/ai/Blackboard.h"
#include "gameplay/ai/FactionManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

void Bor_BTActionFindAttackTarget_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BTAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_range);
    serializer->Serialize(nullptr, m_targetFact);
    serializer->Serialize(nullptr, m_sameLevelOnly);
}

BTNode* Bor_BTActionFindAttackTarget_Template::createBTNode() const {
    return new (MemoryId::mId_System) Bor_BTActionFindAttackTarget();
}

u32 Bor_BTActionFindAttackTarget_Template::getNodeClassCRC() const {
    return Bor_BTActionFindAttackTarget::GetClassCRCStatic();
}

const Bor_BTActionFindAttackTarget_Template* Bor_BTActionFindAttackTarget::getFindTemplate() const {
    return DynamicCast<Bor_BTActionFindAttackTarget_Template>(m_template);
}

void Bor_BTActionFindAttackTarget::init(BehaviorTree* tree, const BTNode_Template* tpl) {
    BTAction::init(tree, tpl);
    if (Actor* actor = getActor())
        m_mover = actor->GetComponent<StickToPolylinePhysComponent>();
}

bool Bor_BTActionFindAttackTarget::validate(Actor* actor) const {
    const Bor_BTActionFindAttackTarget_Template* tpl = getFindTemplate();
    return actor && tpl && tpl->m_targetFact.isValid() && actor->GetComponent<StickToPolylinePhysComponent>();
}

bool Bor_BTActionFindAttackTarget::isValidTarget(Actor* candidate, f32 rangeSq, const Vec2d& ownPos) const {
    const Bor_BTActionFindAttackTarget_Template* tpl = getFindTemplate();
    if (!candidate || !tpl)
        return false;
    const Vec2d pos = candidate->get2DPos();
    // Compares squares to avoid a root, and the edge of the range still counts: with range 10 the
    // limit is 100, and an offset of (6, 8) gives exactly 100 and passes. It also spares distant
    // actors the death query below.
    if ((pos - ownPos).sqrnorm() > rangeSq)
        return false;
    EventQueryIsDead dead;
    candidate->onEvent(&dead);
    if (dead.getIsDead())
        return false;
    if (tpl->m_sameLevelOnly) {
        Vec2d g = m_mover ? m_mover->getCurrentGravityDir() : Vec2d(0.f, 0.f);
        // With a zero vector both projections below would be 0 and any height difference would
        // pass, so straight down stands in.
        if (g.sqrnorm() == 0.f)
            g = Vec2d(0.f, -1.f); // before the mover's first step
        // Only the distance along gravity matters. With gravity (0, -1), heights 2 and 3.5 project
        // to -2 and -3.5, which differ by 1.5 and fail, however close the two are sideways.
        if (std::fabs(g.dot(pos) - g.dot(ownPos)) > SameLevelDistance)
            return false;
    }
    return true;
}

bool Bor_BTActionFindAttackTarget::decide(float) {
    const Bor_BTActionFindAttackTarget_Template* tpl = getFindTemplate();
    Actor* actor = getActor();
    Blackboard* facts = getBlackboard();
    if (!tpl || !actor || !facts)
        return false;
    // 1.
    m_candidates.clear();
    // The list is cleared beforehand, so without an AI manager it is empty and does not hold actor
    // pointers from the previous call.
    if (const AIManager* ai = AIManager::instance())
        ai->getActorsFromLayer(DepthRange(actor->getDepth()), m_candidates);
    // 2.
    u32 faction = 0;
    facts->getFact<u32>(StringID(friendfacts::HitFaction), faction);
    const f32 rangeSq = tpl->m_range * tpl->m_range;
    const Vec2d own = actor->get2DPos();
    // 3.
    ObjectRef current;
    facts->getFact<ObjectRef>(tpl->m_targetFact, current);
    ObjectRef result;
    Actor* currentActor = AIUtils::getActor(current);
    // A valid current target wins over a nearer newcomer, which keeps the choice from flickering.
    // Its faction and layer are not tested again here.
    if (currentActor && isValidTarget(currentActor, rangeSq, own)) {
        result = current;
    } else {
        // 4.
        const FactionManager* factions = FactionManager::instance();
        // Takes the first match, not the nearest. The faction test comes first, so actors that may
        // not be targeted are never sent the death query.
        for (Actor* candidate : m_candidates)
            if (factions && factions->hasInteraction(faction, AIUtils::getFaction(candidate), Interaction_Target) &&
                isValidTarget(candidate, rangeSq, own)) {
                result = candidate->getRef();
                break;
            }
    }
    // 5.
    if (result != current || (result.isValid() && !facts->hasFact(tpl->m_targetFact))) {
        // Reached when the choice has changed, so an unchanged target is not written again. Losing
        // the target removes the fact, so that hasFact alone tells whether there is one.
        if (result.isValid())
            facts->setInternalFact<ObjectRef>(tpl->m_targetFact, result);
        else
            facts->removeFact(tpl->m_targetFact);
    }
    // False even when a target was found: the fact is the result, and the node never takes the
    // tree's turn.
    return false;
}

} // namespace ZOK
