#pragma once
// The base of the hero's states: the engine's player state with a typed
// pointer to the owning hero controller, and the shared bounce test most
// airborne and hanging states run first.
//
// States are held by value in the hero's controller and bound by its
// onActorLoaded; CreateNewObject exists for the object model only.
#include "core/object/ClassCRC.h"
#include "core/types.h"
#include "gameplay/player/PlayerControllerState.h"

// Class identity of a hero state: the hash of its bare name, answering for
// itself and every ancestor.
#define BOR_DECLARE_STATE(ClassName, ParentName)                                                                       \
public:                                                                                                                \
    static constexpr u32 s_classCRC = ::ZOK::ClassCRC::hash(#ClassName);                                               \
    static constexpr u32 GetClassCRCStatic() { return s_classCRC; }                                                    \
    static bool IsClassCRCStatic(u32 crc) { return crc == s_classCRC || ParentName::IsClassCRCStatic(crc); }           \
    bool IsClassCRC(u32 crc) const override { return IsClassCRCStatic(crc); }                                          \
    u32 GetObjectClassCRC() const override { return s_classCRC; }                                                      \
                                                                                                                       \
private:

// The concrete states' factory entry: a fresh instance.
#define BOR_DECLARE_STATE_CREATE(ClassName)                                                                            \
public:                                                                                                                \
    ::ZOK::PlayerControllerState* CreateNewObject() const override { return new ClassName(); }                         \
                                                                                                                       \
private:

namespace ZOK {

class Bor_PlayerControllerComponent;

class Bor_State : public PlayerControllerState {
    BOR_DECLARE_STATE(Bor_State, PlayerControllerState)

public:
    Bor_State() : m_owner(nullptr) {}

    // The engine state's binding, then the owner with the game's type.
    void init(PlayerControllerComponent* parent, AnimatedComponent* animComponent,
              StickToPolylinePhysComponent* characterPhys, FXControllerComponent* fxController) override;

    // A pending bounce or bounce hit changed the state: a hurt level of 100
    // or more kills, a lower one is a hit, and a bounce direction with its
    // wait timer at exactly 0 jumps (restarting a running jump in place).
    bool checkBounce();

    Bor_PlayerControllerComponent* getOwner() const { return m_owner; }

protected:
    Bor_PlayerControllerComponent* m_owner;
};

} // namespace ZOK
