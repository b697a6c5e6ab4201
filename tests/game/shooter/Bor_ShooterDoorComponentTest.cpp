// The shooter door answers open only once its animation has reached its
// end exactly; its template makes the door.
#include "game/shooter/Bor_ShooterDoorComponent.h"

#include <gtest/gtest.h>

#include "game/events/Bor_LevelObjectEvents.h"
#include "tests/game/shooter/ShooterTestSupport.h"

namespace shooterdoortest {
namespace {

using namespace ZOK;

class PlacedDoor : public Bor_ShooterDoorComponent {
public:
    void place(f32 cursor) { m_cursor = cursor; }
};

class ShooterDoorTest : public shootertest::VacuumFixture {};

TEST_F(ShooterDoorTest, TheDoorAnswersOpenOnlyAtTheAnimationsEnd) {
    Bor_ShooterDoorComponent_Template tpl;
    ActorComponent* made = tpl.createComponent();
    EXPECT_NE(DynamicCast<Bor_ShooterDoorComponent>(made), nullptr);
    delete made;
    Actor* a = vacuumable(Vec2d(3.f, 0.f));
    PlacedDoor* door = new PlacedDoor();
    door->setTemplate(&tpl);
    a->addComponent(door);
    door->onActorLoaded(Pickable::HotReloadType(0));
    const struct {
        f32 cursor;
        i32 open;
    } rows[] = {{0.f, 0}, {0.999f, 0}, {1.f, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.cursor);
        door->place(row.cursor);
        Bor_EventQueryOpen ask;
        ask.m_open = 1 - row.open;
        a->onEvent(&ask); // through the actor's listeners, as a query arrives
        EXPECT_EQ(ask.m_open, row.open);
    }
}

} // namespace
} // namespace shooterdoortest
