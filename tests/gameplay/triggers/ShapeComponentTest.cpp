// The shape component's four sources and their placement rules, and the
// phantom that puts the shape in the physics world.
#include "gameplay/triggers/ShapeComponent.h"

#include <gtest/gtest.h>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/events/FriezeEvents.h"
#include "engine/physics/PhysPhantom.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "tests/gameplay/triggers/ShapeTestSupport.h"

namespace shapecomponenttest {

using namespace ZOK;
using shapetest::FakeAnim;
using shapetest::polygon;

const StringID Poly("poly");
const StringID Anchor("anchor");
const StringID Hit("hit");
const StringID Other("other");

void expectNear(const Vec2d& a, const Vec2d& b) {
    // The tolerance absorbs float rounding, for instance from the sine and cosine of the quarter
    // turns.
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

// Each test fills a template, loads a component from it on an actor and looks at the shape after
// Update. The components share m_anim, so a test can change polylines, box or loaded state between
// two updates and see the effect on a component that is already loaded.
class ShapeComponentTest : public ::testing::Test, public shapetest::ShapeWorld {
protected:
    template <class C = ShapeComponent, class T>
    C* load(Actor* a, T& tpl, bool withAnim) {
        C* c = static_cast<C*>(tpl.createComponent());
        c->setTemplate(&tpl);
        a->addComponent(c);
        // The animation access is set before loading, so the component already has it when it
        // prepares its shapes.
        if (withAnim)
            c->setAnimAccess(&m_anim);
        c->onActorLoaded(Pickable::HotReloadType(0));
        return c;
    }
    FakeAnim m_anim;
};

TEST_F(ShapeComponentTest, TheDefaultShapeIsPlacedWithTheOffsetFollowingFacingAngleAndScale) {
    ShapeComponent_Template tpl;
    tpl.setShape(polygon({{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
    // The facing offset is (2, 1). A flip negates x, giving (-2, 1). A quarter turn maps (x, y) to
    // (-y, x), giving (-1, 2). With both, the flip comes first: (-2, 1) turns into (-1, -2). Scale
    // (2, 3) gives (4, 3).
    tpl.m_offset = Vec2d(2.f, 1.f);
    const struct {
        const char* name;
        f32 angle;
        int flip;
        Vec2d scale;
        Vec2d expected; // from the actor's position
    } cases[] = {
        {"facing", 0.f, 0, {1, 1}, {2, 1}},
        {"flipped", 0.f, 1, {1, 1}, {-2, 1}},
        {"quarter turn", 1.5707964f, 0, {1, 1}, {-1, 2}},
        {"quarter turn flipped", 1.5707964f, 1, {1, 1}, {-1, -2}},
        {"scaled", 0.f, 0, {2, 3}, {4, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Actor* a = actor(Vec2d(10.f, 5.f));
        // Angle, flip and scale are set before load because the scale is taken at that moment.
        a->setAngle(c.angle);
        a->setFlipped(c.flip);
        a->setScale(c.scale);
        ShapeComponent* shape = load(a, tpl, false);
        shape->Update(0.f);
        ASSERT_NE(shape->getCurrentShape(), nullptr);
        // The current shape is the component's own scaled object, so the pointers must be equal
        // and not just the geometry.
        EXPECT_EQ(shape->getCurrentShape(), shape->getScaledDefaultShape());
        expectNear(shape->getShapePosition(), Vec2d(10.f, 5.f) + c.expected);
        // The cast relies on the template shape being a polygon, the reason this test does not use
        // a circle.
        EXPECT_EQ(static_cast<const PhysShapePolygon*>(shape->getCurrentShape())->isFlipped(), c.flip);
    }
}

TEST_F(ShapeComponentTest, ShapesAreScaledOnceAtLoad) {
    ShapeComponent_Template tpl;
    tpl.setShape(new PhysShapeCircle(1.f));
    Actor* a = actor();
    // A circle has one radius for two scales and takes the larger: 1 * 3 = 3.
    a->setScale(Vec2d(2.f, 3.f));
    ShapeComponent* shape = load(a, tpl, false);
    // Changed after the load on purpose: a shape rescaled during Update would end up with radius
    // 5.
    a->setScale(Vec2d(5.f, 5.f));
    shape->Update(0.f);
    ASSERT_NE(shape->getCurrentShape(), nullptr);
    EXPECT_FLOAT_EQ(static_cast<const PhysShapeCircle*>(shape->getCurrentShape())->getRadius(), 3.f);
}

TEST_F(ShapeComponentTest, NamedShapesSkipBadEntriesKeepTheirIndexAndMirrorOnlyWithAnAnimation) {
    ShapeComponent_Template tpl;
    tpl.setShape(polygon({{0, 0}, {0, 1}, {1, 0}}));
    // Takes index 0 and the entry without a shape takes index 1, so Hit has index 2 although it is
    // the only entry kept.
    tpl.addShape()->m_shape = new PhysShapeCircle(1.f); // no name: skipped
    ShapeData_Template* noShape = tpl.addShape();
    noShape->m_name = Other; // no shape: skipped
    ShapeData_Template* hit = tpl.addShape();
    hit->m_name = Hit;
    hit->m_shape = polygon({{0, 0}, {0, 2}, {2, 0}});
    hit->m_offset = Vec2d(1.f, 0.f);
    // Both passes use the same template and a flipped actor, so the animation access is the only
    // difference between them.
    for (bool withAnim : {false, true}) {
        SCOPED_TRACE(withAnim ? "with an animation" : "without one");
        Actor* a = actor(Vec2d(3.f, 0.f));
        a->setFlipped(1);
        ShapeComponent* shape = load(a, tpl, withAnim);
        EXPECT_EQ(shape->getNamedShapeCount(), 1u);
        ASSERT_NE(shape->findNamedShape(Hit), nullptr);
        EXPECT_EQ(shape->findNamedShape(Hit)->m_index, 2u);
        // The name stands in the template, but its entry was skipped at load, so it counts as
        // unknown.
        shape->setShape(Other); // unknown: the selection stays
        EXPECT_FALSE(shape->getCurrentShapeName().isValid());
        shape->setShape(Hit);
        // The selection is made by setShape, while the current shape and position are brought up
        // to date here.
        shape->Update(0.f);
        ASSERT_EQ(shape->getCurrentShape(), shape->findNamedShape(Hit)->m_shape);
        const i32 flipped = static_cast<const PhysShapePolygon*>(shape->getCurrentShape())->isFlipped();
        EXPECT_EQ(flipped, withAnim ? 1 : 0);
        // The offset is 1 from an actor at x = 3. Mirrored it gives 3 - 1 = 2, unmirrored 3 + 1 =
        // 4.
        expectNear(shape->getShapePosition(), Vec2d(withAnim ? 2.f : 4.f, 0.f));
        shape->setDefaultShape();
        shape->Update(0.f);
        EXPECT_EQ(shape->getCurrentShape(), shape->getScaledDefaultShape());
        EXPECT_EQ(static_cast<const PhysShapePolygon*>(shape->getCurrentShape())->isFlipped(), 1)
            << "the default shape follows the actor's flip";
    }
}

TEST_F(ShapeComponentTest, PolylineModeTakesLocalPointsInOrderOrReversedAndNeedsTwoPoints) {
    ShapeComponent_Template tpl;
    // No template shape is set at first; a shape would take precedence over the polyline, as the
    // end of this test checks.
    tpl.m_polyline = Poly;
    // Relative to the actor at (10, 5) these are (1, 0), (1, 2) and (3, 2). For the quarter turn
    // the rotation is undone, mapping (x, y) to (y, -x), which yields (0, -1), (2, -1) and (2,
    // -3). The flipped case keeps the coordinates and only reverses the order.
    const std::vector<Vec2d> world = {{11, 5}, {11, 7}, {13, 7}};
    const struct {
        const char* name;
        int flip;
        f32 angle;
        std::vector<Vec2d> local;
    } cases[] = {
        {"in order", 0, 0.f, {{1, 0}, {1, 2}, {3, 2}}},
        {"flipped: reversed, not mirrored", 1, 0.f, {{3, 2}, {1, 2}, {1, 0}}},
        {"quarter turn", 0, 1.5707964f, {{0, -1}, {2, -1}, {2, -3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_anim.m_polylines[Poly.getId()] = world;
        Actor* a = actor(Vec2d(10.f, 5.f));
        a->setFlipped(c.flip);
        a->setAngle(c.angle);
        ShapeComponent* shape = load(a, tpl, true);
        shape->Update(0.f);
        // The component refills a polygon of its own, so the current shape is that member and not
        // a new object.
        ASSERT_EQ(shape->getCurrentShape(), &shape->getPolylinePolygon());
        const auto& v = shape->getPolylinePolygon().getVertex();
        ASSERT_EQ(v.size(), c.local.size());
        for (u32 i = 0; i < v.size(); ++i)
            expectNear(v[i], c.local[i]);
        // One point, or an animation not loaded: no shape this frame.
        m_anim.m_polylines[Poly.getId()] = {{1, 1}};
        // Although the polygon held three points after the last update, a source with too few
        // points gives no shape instead of the old one.
        shape->Update(0.f);
        EXPECT_EQ(shape->getCurrentShape(), nullptr);
        // The points are restored first, so that the unloaded animation is the only reason left
        // for having no shape.
        m_anim.m_polylines[Poly.getId()] = world;
        m_anim.m_loaded = false;
        shape->Update(0.f);
        EXPECT_EQ(shape->getCurrentShape(), nullptr);
        // m_anim is shared, so the next case and the check after the loop need it loaded again.
        m_anim.m_loaded = true;
    }
    // A template shape wins over the polyline.
    tpl.setShape(new PhysShapeCircle(1.f));
    ShapeComponent* withShape = load(actor(), tpl, true);
    withShape->Update(0.f);
    EXPECT_EQ(withShape->getCurrentShape(), withShape->getScaledDefaultShape());
}

TEST_F(ShapeComponentTest, BoxModeTakesThePatchCornersInOrderAndNeedsAnAnimation) {
    ShapeComponent_Template tpl;
    tpl.m_useAnimBox = 1;
    m_anim.m_box = AABB(Vec2d(-1.f, -2.f), Vec2d(3.f, 4.f));
    ShapeComponent* shape = load(actor(Vec2d(7.f, 7.f)), tpl, true);
    shape->Update(0.f);
    ASSERT_EQ(shape->getCurrentShape(), &shape->getBoxPolygon());
    const auto& v = shape->getBoxPolygon().getVertex();
    // From the minimum corner: (min x, min y), (min x, max y), (max x, max y), (max x, min y). The
    // vertices stay local; the actor's (7, 7) appears only in the shape position.
    const Vec2d corners[4] = {{-1, -2}, {-1, 4}, {3, 4}, {3, -2}};
    ASSERT_EQ(v.size(), 4u);
    for (u32 i = 0; i < 4; ++i)
        expectNear(v[i], corners[i]);
    expectNear(shape->getShapePosition(), Vec2d(7.f, 7.f));
    // Without animation access there is no box to read, and the component reports no shape even
    // though box mode is on.
    ShapeComponent* bare = load(actor(), tpl, false);
    bare->Update(0.f);
    EXPECT_EQ(bare->getCurrentShape(), nullptr);
}

TEST_F(ShapeComponentTest, AnAnchorPolylineWithoutPointsLeavesNoShape) {
    ShapeComponent_Template tpl;
    tpl.setShape(new PhysShapeCircle(1.f));
    // The template shape alone would be enough for a current shape; naming an anchor makes it
    // depend on that polyline having a point.
    tpl.m_anchorPolyline = Anchor;
    ShapeComponent* shape = load(actor(), tpl, true);
    shape->Update(0.f);
    EXPECT_EQ(shape->getCurrentShape(), nullptr);
    // The anchor is looked up again on each of these updates, so adding points later brings the
    // shape back. Only the first point places it; (5, 5) plays no part.
    m_anim.m_polylines[Anchor.getId()] = {{4, 4}, {5, 5}};
    shape->Update(0.f);
    EXPECT_NE(shape->getCurrentShape(), nullptr);
    expectNear(shape->getShapePosition(), Vec2d(4.f, 4.f));
}

// --- the template record -----------------------------------------------------------

template <class T>
std::vector<u8> writeTemplate(T& tpl) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    tpl.Serialize(&s, ESerializeFlag_DataWrite);
    // Copies the bytes out because the archive ends with this function.
    return std::vector<u8>(archive.getData(), archive.getData() + archive.getSize());
}

template <class T>
bool readTemplate(T& tpl, const std::vector<u8>& bytes, ReadFailureCause* cause = nullptr) {
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&archive);
    tpl.Serialize(&s, ESerializeFlag_DataRead);
    // The cause is written only on failure, so after a successful read the caller's value is
    // unchanged.
    if (cause && s.hasFailed())
        *cause = s.getReadFailure().cause;
    return !s.hasFailed();
}

TEST_F(ShapeComponentTest, TheTemplateRoundTripsAndMoreThanFourNamedShapesFail) {
    PhantomComponent_Template tpl;
    tpl.m_polyline = Poly;
    tpl.setShape(new PhysShapeCircle(2.f));
    tpl.m_offset = Vec2d(1.f, 2.f);
    ShapeData_Template* named = tpl.addShape();
    named->m_name = Hit;
    named->m_shape = new PhysShapeBox(Vec2d(1.f, 1.f));
    tpl.m_useAnimBox = 1;
    tpl.m_collisionFilter = 4;
    const std::vector<u8> bytes = writeTemplate(tpl);
    // The tail: useAnimBox 1 and the filter 4.
    const std::vector<u8> tail = {0, 0, 0, 1, 0, 0, 0, 4};
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_EQ(std::vector<u8>(bytes.end() - tail.size(), bytes.end()), tail);
    PhantomComponent_Template back;
    ASSERT_TRUE(readTemplate(back, bytes));
    ASSERT_NE(back.m_shape, nullptr);
    EXPECT_EQ(back.m_shape->GetObjectClassCRC(), PhysShapeCircle::GetClassCRCStatic());
    ASSERT_EQ(back.getShapeCount(), 1u);
    EXPECT_EQ(back.getShapeData(0)->m_name, Hit);
    EXPECT_EQ(back.m_collisionFilter, 4u);
    // Writing the copy again compares the fields not checked one by one, such as the offset and
    // the polyline name.
    EXPECT_EQ(writeTemplate(back), bytes);

    // A missing shape is the invalid class word alone.
    ShapeComponent_Template empty;
    const std::vector<u8> defaults = writeTemplate(empty);
    const std::vector<u8> expected = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0,
                                      0,    0,    0xFF, 0xFF, 0xFF, 0xFF, 0,    0,    0, 0, 0, 0, 0, 0};
    EXPECT_EQ(defaults, expected);

    ShapeComponent_Template five;
    for (int i = 0; i < 4; ++i)
        five.addShape()->m_name = StringID(u32(i + 1));
    std::vector<u8> tooMany = writeTemplate(five);
    // The first 4 + 4 + 8 + 4 = 20 bytes come before the count, and the 3 picks the lowest byte of
    // that word, turning 4 into 5.
    tooMany[4 + 4 + 8 + 4 + 3] = 5; // the count of named shapes
    // Adds filler bytes before the final word, so there is data behind the raised count and the
    // read is refused for the count itself. The insert position is computed anew each time because
    // an insert can invalidate iterators.
    for (int i = 0; i < 20; ++i)
        tooMany.insert(tooMany.end() - 4, 0xFF);
    ShapeComponent_Template failed;
    ReadFailureCause cause = ReadFailureCause::None;
    EXPECT_FALSE(readTemplate(failed, tooMany, &cause));
    EXPECT_EQ(cause, ReadFailureCause::BadCount);
    // The whole list is refused: not even the four entries that would have fitted are kept.
    EXPECT_EQ(failed.getShapeCount(), 0u);
}

// --- phantoms ---------------------------------------------------------------------------

class PhantomComponentTest : public ShapeComponentTest {
protected:
    // Sweeps a small circle from p to p, a movement of length zero, so it finds what overlaps that
    // spot. The filter has every bit set so that no phantom is left out by group. The result is
    // the number of contacts, read by the tests as the number of phantoms there.
    u32 phantomsAt(const Vec2d& p) const {
        PhysShapeCircle probe(0.1f);
        PhysContactsContainer contacts;
        m_world.collidePhantoms(p, p, 0.f, &probe, 0.f, 0xFFFFFFFFu, contacts);
        return contacts.size();
    }
};

TEST_F(PhantomComponentTest, ThePhantomFollowsTheCurrentShapeAndTheDisableSwitch) {
    PhantomComponent_Template tpl;
    tpl.setShape(new PhysShapeCircle(1.f));
    tpl.m_anchorPolyline = Anchor;
    Actor* a = actor(Vec2d(5.f, 0.f));
    PhantomComponent* phantom = load<PhantomComponent>(a, tpl, true);
    // The query before the first update is left as it came.
    EventQueryPhysShape early;
    // The phantom component answers the query through its actor. With no phantom made yet, it
    // leaves the event's shape null.
    a->onEvent(&early);
    EXPECT_EQ(early.getShape(), nullptr);
    // No anchor point yet: no shape, no phantom.
    phantom->Update(0.f);
    EXPECT_EQ(phantom->getPhantom(), nullptr);
    // One point is enough for an anchor, unlike the polyline shape, which needs two.
    m_anim.m_polylines[Anchor.getId()] = {{5, 0}};
    phantom->Update(0.f);
    ASSERT_NE(phantom->getPhantom(), nullptr);
    EXPECT_EQ(phantom->isRegistered(), 1);
    EXPECT_EQ(phantomsAt(Vec2d(5.f, 0.f)), 1u);
    EXPECT_EQ(phantom->getPhantom()->getCollisionGroup(), 1u);
    EventQueryPhysShape query;
    a->onEvent(&query);
    EXPECT_EQ(query.getShape(), phantom->getPhantom()->getShape());
    expectNear(query.getPosition(), Vec2d(5.f, 0.f));
    // The anchor goes: out of the world, kept allocated; back with it.
    PhysPhantom* made = phantom->getPhantom();
    m_anim.m_polylines.clear();
    phantom->Update(0.f);
    EXPECT_EQ(phantomsAt(Vec2d(5.f, 0.f)), 0u);
    EXPECT_EQ(phantom->getPhantom(), made);
    m_anim.m_polylines[Anchor.getId()] = {{6, 0}};
    phantom->Update(0.f);
    EXPECT_EQ(phantomsAt(Vec2d(6.f, 0.f)), 1u);

    // A default-constructed event disables; the same object enables further down after
    // setDisable(0).
    EventDisableCollision disable;
    a->onEvent(&disable);
    EXPECT_EQ(phantomsAt(Vec2d(6.f, 0.f)), 1u) << "the change waits for the update";
    phantom->Update(0.f);
    EXPECT_EQ(phantomsAt(Vec2d(6.f, 0.f)), 0u);
    // Activation normally puts the phantom in the world, so it has to respect the disabled state
    // as well.
    phantom->onBecomeActive();
    EXPECT_EQ(phantom->isRegistered(), 0) << "activation while disabled inserts nothing";
    disable.setDisable(0);
    a->onEvent(&disable);
    phantom->Update(0.f);
    EXPECT_EQ(phantomsAt(Vec2d(6.f, 0.f)), 1u);
    // Takes effect at once, without an update, unlike the disable event.
    phantom->onBecomeInactive();
    EXPECT_EQ(phantomsAt(Vec2d(6.f, 0.f)), 0u);
}

TEST_F(PhantomComponentTest, ThePhantomKeepsItsFirstShapeAndAReloadNeverLeavesItOnADeletedOne) {
    PhantomComponent_Template tpl;
    tpl.setShape(new PhysShapeCircle(1.f));
    ShapeData_Template* named = tpl.addShape();
    named->m_name = Hit;
    named->m_shape = new PhysShapeCircle(3.f);
    Actor* a = actor();
    PhantomComponent* phantom = load<PhantomComponent>(a, tpl, false);
    phantom->Update(0.f);
    ASSERT_NE(phantom->getPhantom(), nullptr);
    const PhysShape* first = phantom->getPhantom()->getShape();
    EXPECT_EQ(first, phantom->getScaledDefaultShape());
    // Changes the component's current shape only. The phantom keeps the shape it was created with,
    // so the two can differ from here on.
    phantom->setShape(Hit);
    phantom->Update(0.f);
    EXPECT_EQ(phantom->getPhantom()->getShape(), first) << "a later named shape does not change the phantom";

    // A reload whose default shape is of another class: the phantom takes
    // the new shape (the old object is gone).
    tpl.setShape(new PhysShapeBox(Vec2d(2.f, 2.f)));
    // Goes back to the default before the reload, since Hit is still selected from the step above.
    phantom->setDefaultShape();
    // A second load call on the same component acts as the reload: it rebuilds the scaled shapes
    // from the changed template while the phantom already exists.
    phantom->onActorLoaded(Pickable::HotReloadType(0));
    ASSERT_NE(phantom->getPhantom(), nullptr);
    EXPECT_EQ(phantom->getPhantom()->getShape(), phantom->getScaledDefaultShape());
    EXPECT_EQ(phantom->getPhantom()->getShape()->GetObjectClassCRC(), PhysShapeBox::GetClassCRCStatic());
    phantom->Update(0.f);
    // The point lies about 2.55 from the centre, beyond the old circle of radius 1 even with the
    // probe's 0.1, while the box made from (2, 2) reaches it.
    EXPECT_EQ(phantomsAt(Vec2d(1.8f, 1.8f)), 1u) << "the box, not the old circle";
}

} // namespace shapecomponenttest
