#pragma once
// The one-operation updaters that a component hands to a sibling which
// evaluates inputs: the sibling calls it just before it reads its inputs, so
// that the owner writes them for this frame. The animated component calls
// updateAnimInput while it updates its blend tree; the effect bank calls
// updateFxInput before its input-driven effects; the sound component calls
// updateSoundInput before its input-driven sounds. The player controller and
// the AI component implement all three and hand themselves to the siblings
// their actor has when they load.
namespace ZOK {

class IUpdateAnimInputCriteria {
public:
    virtual ~IUpdateAnimInputCriteria() {}
    virtual void updateAnimInput() = 0;
};

class IUpdateFxInputCriteria {
public:
    virtual ~IUpdateFxInputCriteria() {}
    virtual void updateFxInput() = 0;
};

class IUpdateSoundInputCriteria {
public:
    virtual ~IUpdateSoundInputCriteria() {}
    virtual void updateSoundInput() = 0;
};

} // namespace ZOK
