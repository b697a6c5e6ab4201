/*
 * Spawns one actor per named template field, binds it to the owner as a child, and during updates
 * places it on the owner or on the animation bone that carries the field's name. Setters only
 * store a text or line id in the field's record; Update later copies that record into source text
 * 0 of the child's text box. Loading has to come first, since it fills the field list and the name
 * index that the setters search. Show events, activation and the presence of a text together
 * decide whether a child is enabled.
 */
#include "gameplay/ui/UITextBoxesComponent.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/ActorBind.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/EventShow.h"
#include "gameplay/ui/UITextBox.h"

namespace ZOK {

namespace {

UITextBox* textBoxesBoxOf(Actor* actor) { return actor ? actor->GetComponent<UITextBox>() : nullptr; }

} // namespace

void UITextField::Serialize(CSerializerObject* serializer, ESerializeFlags) {
    // The field is an object of its own inside the array element.
    if (!serializer->OpenObjectGroup(nullptr, 0))
        return;
    // No names are passed, so the order of these calls is what tells the values apart.
    serializer->Serialize(nullptr, m_actorPath);
    serializer->Serialize(nullptr, m_textSize);
    serializer->Serialize(nullptr, m_color);
    serializer->Serialize(nullptr, m_name);
    serializer->Serialize(nullptr, m_lineId);
    serializer->Serialize(nullptr, m_depthRank);
    serializer->CloseObjectGroup();
}

UITextBoxesComponent::~UITextBoxesComponent() {
    for (UITextField& field : m_fields) {
        // The unbinding is queued before destruction is requested, and also for a field whose
        // actor no longer resolves.
        if (m_actor)
            m_actor->getBinding()->queueChildRemoval(field.m_actor.getObjectRef());
        if (Actor* a = field.m_actor.getActor())
            a->requestDestruction();
    }
}

// Signed angle from the x axis in radians, between -pi and pi. (0, 2) normalises to (0, 1) and
// gives pi/2; (3, -3) gives -pi/4. A direction too short to normalise becomes (0, 0) and gives
// -pi/2, not 0.
f32 UITextBoxesComponent::boneAngle(const Vec2d& direction) {
    Vec2d d = direction;
    const f32 sq = d.x * d.x + d.y * d.y;
    if (sq <= 1e-10f) {
        d = Vec2d(0.f, 0.f);
    } else {
        const f32 len = std::sqrt(sq);
        d = Vec2d(d.x / len, d.y / len);
    }
    // Rounding can leave x just outside [-1, 1], where acos returns NaN.
    const f32 c = d.x > 1.f ? 1.f : (d.x < -1.f ? -1.f : d.x);
    const f32 angle = std::acos(c);
    return d.y <= 0.f ? -angle : angle;
}

void UITextBoxesComponent::prepareSpawneeGenerators() {
    const UITextBoxesComponent_Template* tpl = static_cast<const UITextBoxesComponent_Template*>(m_template);
    if (!tpl)
        return;
    // Generators are keyed by path, so fields that name the same actor path share one.
    for (const UITextField& field : tpl->m_fields)
        if (!field.m_actorPath.isEmpty())
            m_generators[StringID(field.m_actorPath.getStringID())] = SpawneeGenerator();
}

void UITextBoxesComponent::onActorLoaded(Pickable::HotReloadType) {
    const UITextBoxesComponent_Template* tpl = DynamicCast<UITextBoxesComponent_Template>(m_template);
    if (!m_actor || !tpl)
        return;
    m_actor->registerEvent(EventShow::GetClassCRCStatic(), this);
    m_animLight = m_actor->GetComponent<AnimLightComponent>();
    prepareSpawneeGenerators();
    for (u32 i = 0; i < tpl->m_fields.size(); ++i) {
        // Fields that spawn nothing are copied too, so index i means the same field in the
        // template and, if the list started empty, in m_fields.
        m_fields.push_back(tpl->m_fields[i]);
        UITextField& f = m_fields.back();
        if (!f.m_name.isValid() || f.m_actorPath.isEmpty())
            continue;
        auto generator = m_generators.find(StringID(f.m_actorPath.getStringID()));
        if (generator == m_generators.end())
            continue;
        Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
        if (spawner)
            spawner->declareNeedsSpawnee(m_actor, &generator->second, f.m_actorPath);
        Actor* spawned = generator->second.getSpawnee(m_actor->getScene(), m_actor->getPos(), 0.f);
        if (!spawned)
            continue;
        f.m_actor = ActorRef(spawned);
        m_actor->getBinding()->bindChild(spawned->getRef());
        // An actor without a text box stays bound and is still positioned, but its name isn't
        // indexed, so the setters don't find it.
        if (UITextBox* box = textBoxesBoxOf(spawned)) {
            f.m_text.m_color = f.m_color.getAsU32();
            f.m_text.m_size = f.m_textSize;
            f.m_text.m_lineId = f.m_lineId;
            f.m_text.m_text.clearContent();
            // With duplicate names the later field wins: setters reach only that one.
            m_nameIndex[f.m_name] = i;
            // Creates source text 0, the slot Update rewrites. setTextAt ignores an index past the
            // end, so without this the field's text would never reach the box. The black is
            // replaced by the field's colour there.
            box->addTextFromLineId(f.m_lineId, Color::black());
            box->m_depthRank = f.m_depthRank == -1 ? DefaultDepthRank : f.m_depthRank;
        }
        spawned->disable();
    }
}

// Null for an unknown name, which turns the setters into silent no-ops.
UITextField* UITextBoxesComponent::findField(const StringID& name) {
    auto found = m_nameIndex.find(name);
    return found != m_nameIndex.end() && found->second < m_fields.size() ? &m_fields[found->second] : nullptr;
}

void UITextBoxesComponent::setText(const StringID& name, const String8& text) {
    if (UITextField* f = findField(name))
        f->m_text.m_text = String(text.cStr());
}

// Changes the record's id only; the id loaded from the template stays in the field and still
// counts as a text in Update.
void UITextBoxesComponent::setLineId(const StringID& name, const LocalisationId& id) {
    if (UITextField* f = findField(name))
        f->m_text.m_lineId = id;
}

void UITextBoxesComponent::enableRender(int enable) {
    const u32 on = enable ? 1u : 0u;
    if (m_renderEnabled == on)
        return;
    m_renderEnabled = on;
    // Enables empty fields as well; the next Update that gets past its early return disables them
    // again.
    for (UITextField& f : m_fields)
        if (Actor* a = f.m_actor.getActor()) {
            if (on)
                a->enable();
            else
                a->disable();
        }
}

void UITextBoxesComponent::onEvent(Event* event) {
    // Alpha acts as a switch here: 0.3 shows the fields just as 1 does.
    if (EventShow* show = DynamicCast<EventShow>(event))
        enableRender(show->getAlpha() != 0.f);
}

void UITextBoxesComponent::onBecomeActive() {
    const UITextBoxesComponent_Template* tpl = static_cast<const UITextBoxesComponent_Template*>(m_template);
    if (!m_actor || (tpl && tpl->m_manualActivation))
        return;
    for (UITextField& f : m_fields)
        if (Actor* a = f.m_actor.getActor()) {
            a->enable();
            // Binds again a child that is no longer attached to this owner.
            if (a->getBoundParent() != m_actor)
                m_actor->getBinding()->bindChild(a->getRef());
        }
}

void UITextBoxesComponent::onBecomeInactive() {
    const UITextBoxesComponent_Template* tpl = static_cast<const UITextBoxesComponent_Template*>(m_template);
    if (tpl && tpl->m_manualActivation)
        return;
    for (UITextField& f : m_fields)
        if (Actor* a = f.m_actor.getActor())
            a->disable();
}

void UITextBoxesComponent::Update(f32) {
    const UITextBoxesComponent_Template* tpl = static_cast<const UITextBoxesComponent_Template*>(m_template);
    if (!tpl || !m_actor || !m_renderEnabled || !m_actor->isEnabled())
        return;
    for (UITextField& f : m_fields) {
        Actor* a = f.m_actor.getActor();
        if (!a)
            continue;
        // A field counts as empty only when the template's id, the record's id and the literal
        // text are all unset.
        if (!f.m_lineId.isValid() && !f.m_text.m_lineId.isValid() && f.m_text.m_text.isEmpty()) {
            if (a->isEnabled())
                a->disable();
            continue;
        }
        if (!a->isEnabled())
            a->enable();
        Vec3d p = m_actor->getPos();
        f32 angle = m_actor->getAngle();
        // Starts from the initial scale rather than the current one, otherwise the screen factor
        // below would multiply up frame after frame.
        Vec2d scale = a->getWorldInitialScale();
        bool onBone = false;
        f32 boneAlpha = 1.f;
        if (m_animLight) {
            const i32 index = m_animLight->getBoneIndex(f.m_name);
            if (index >= 0) {
                onBone = true;
                Vec3d e = p;
                // Points 0 and 1 of the bone: the first gives the position, the direction between
                // them the angle.
                m_animLight->getBonePos(u32(index), p, 0);
                m_animLight->getBonePos(u32(index), e, 1);
                if (p.x == 0.f && p.y == 0.f && p.z == 0.f)
                    p = m_actor->getPos();
                if (tpl->m_useBoneScale)
                    m_animLight->getBoneScale(u32(index), scale);
                if (const AnimBoneDyn* bone = m_animLight->getBone(u32(index)))
                    boneAlpha = bone->m_alpha;
                if (m_actor->is2D()) {
                    // Bone space, y down: into the owner's screen placement.
                    const Vec3d& o = m_actor->getPos();
                    const Vec2d& s = m_actor->getScale();
                    const f32 c = std::cos(m_actor->getAngle()), sn = std::sin(m_actor->getAngle());
                    for (Vec3d* q : {&p, &e}) {
                        // Scale, flip y, rotate, then translate. With the owner at (100, 50),
                        // scale (2, 2) and angle 0, the point (10, -5) becomes (20, 10), then
                        // (120, 60). Both points are converted so that the angle taken from them
                        // includes the owner's rotation.
                        const f32 x = q->x * s.x, y = -q->y * s.y;
                        q->x = o.x + c * x - sn * y;
                        q->y = o.y + sn * x + c * y;
                    }
                }
                angle = boneAngle(Vec2d(e.x - p.x, e.y - p.y));
            }
        }
        a->setPos(p);
        if (tpl->m_followAngle)
            a->setAngle(angle);
        // Sizes are authored for 1280 x 720: a 1920 x 1080 screen multiplies both axes by 1.5.
        if (tpl->m_screenScale)
            if (const GFXAdapter* gfx = GFXAdapter::instance())
                scale =
                    Vec2d(scale.x * f32(gfx->getScreenWidth()) / 1280.f, scale.y * f32(gfx->getScreenHeight()) / 720.f);
        a->setScale(scale);
        if (UITextBox* box = textBoxesBoxOf(a)) {
            Color color = f.m_color;
            // On a bone, its alpha replaces the field's own instead of multiplying it; off a bone
            // the field's alpha stays.
            if (onBone)
                color.setAlpha(boneAlpha);
            f.m_text.m_color = color.getAsU32();
            box->setTextAt(f.m_text, 0);
        }
    }
}

void UITextBoxesComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    // Read although reserved, because the values after it depend on their place in the sequence.
    serializer->Serialize(nullptr, m_reservedInt);
    serializer->Serialize(nullptr, m_followAngle);
    serializer->Serialize(nullptr, m_useBoneScale);
    serializer->Serialize(nullptr, m_screenScale);
    serializer->Serialize(nullptr, m_manualActivation);
    serializer->Serialize(nullptr, m_fields, flags);
}

ActorComponent* UITextBoxesComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) UITextBoxesComponent();
}

} // namespace ZOK
