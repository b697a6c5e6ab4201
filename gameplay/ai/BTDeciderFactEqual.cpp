/*
 * Turns the template's text into a typed value at each decide and compares the blackboard fact
 * with it, so a changed fact shows at the next call and nothing is kept between calls. The value
 * type picks both the parser and the type asked of the blackboard. validate checks the key and the
 * type's range beforehand, while the children stay with the base decider.
 */
#include "gameplay/ai/BTDeciderFactEqual.h"

#include "core/serialize/SerializerObject.h"
#include "gameplay/ai/BTFactValue.h"
#include "gameplay/ai/Blackboard.h"

namespace ZOK {

void BTDeciderFactEqual_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BTDecider_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_fact);
    serializer->Serialize(nullptr, m_value);
    serializer->Serialize(nullptr, m_valueType);
}

BTNode* BTDeciderFactEqual_Template::createBTNode() const { return new (MemoryId::mId_System) BTDeciderFactEqual(); }

u32 BTDeciderFactEqual_Template::getNodeClassCRC() const { return BTDeciderFactEqual::GetClassCRCStatic(); }

bool BTDeciderFactEqual::validate(Actor* actor) const {
    const BTDeciderFactEqual_Template* tpl = DynamicCast<BTDeciderFactEqual_Template>(m_template);
    return BTDecider::validate(actor) && tpl && tpl->m_fact.isValid() && tpl->m_valueType >= EValueType_Bool &&
           tpl->m_valueType <= EValueType_Vec3d;
}

namespace {

template <class T>
bool factEquals(const Blackboard& facts, const StringID& key, const T& wanted) {
    T value{};
    // The result of getFact is tested first because value starts zeroed: with an absent fact, a
    // comparison alone would accept a wanted 0 or false.
    return facts.getFact(key, value) && value == wanted;
}

} // namespace

bool BTDeciderFactEqual::decide(float) {
    const BTDeciderFactEqual_Template* tpl = DynamicCast<BTDeciderFactEqual_Template>(m_template);
    const Blackboard* facts = getBlackboard();
    if (!tpl || !facts)
        return false;
    const char* text = tpl->m_value.cStr();
    switch (tpl->m_valueType) {
    case EValueType_Bool:
        // Any text but the empty one wants true, so "0" and "false" do too; an empty text wants a
        // stored false, not an absent fact.
        return factEquals(*facts, tpl->m_fact, !tpl->m_value.isEmpty());
    case EValueType_Int:
        return factEquals(*facts, tpl->m_fact, btvalue::parseInt(text));
    case EValueType_UInt:
        return factEquals(*facts, tpl->m_fact, btvalue::parseUInt(text));
    case EValueType_Float:
        return factEquals(*facts, tpl->m_fact, btvalue::parseFloat(text));
    case EValueType_StringID:
        return factEquals(*facts, tpl->m_fact, StringID(text));
    case EValueType_Vec2d: {
        // The text "3" wants (3, 0), as a missing component is 0.
        const Vec2d wanted = btvalue::parseVec2d(text);
        Vec2d value;
        return facts->getFact(tpl->m_fact, value) && value.x == wanted.x && value.y == wanted.y;
    }
    case EValueType_Vec3d: {
        const Vec3d wanted = btvalue::parseVec3d(text);
        Vec3d value;
        return facts->getFact(tpl->m_fact, value) && value.x == wanted.x && value.y == wanted.y && value.z == wanted.z;
    }
    default:
        return false;
    }
}

} // namespace ZOK
