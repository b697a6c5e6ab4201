#pragma once
// Who lends the sound and effect descriptors that a component borrows to
// play a feedback effect: the feedback manager (engine/feedback) derives
// from this class and keeps the two pools. The sound and effect bank
// components ask DescriptorLender::current() and so need nothing of the
// feedback table. Main thread only.

namespace ZOK {

class Actor;
class FxDescriptor;
class FxDescriptor_Template;
class SoundComponent;
class SoundDescriptor;
class SoundDescriptor_Template;

class DescriptorLender {
public:
    // The first free descriptor, set up for the user; null when the user or
    // the template is null, or every descriptor is lent.
    virtual SoundDescriptor* getNewSoundDescriptor(const Actor* user, const SoundDescriptor_Template* tpl,
                                                   SoundComponent* component) = 0;
    // Every descriptor of the user (only that one when `only` is set).
    virtual void releaseSoundDescriptors(const Actor* user, SoundDescriptor* only) = 0;
    virtual FxDescriptor* getNewFxDescriptor(const Actor* user, const FxDescriptor_Template* tpl) = 0;
    virtual void releaseFxDescriptors(const Actor* user, FxDescriptor* only) = 0;

    // The run's lender: the feedback manager's instance (defined beside it,
    // in engine/feedback/FeedbackFXManager.cpp); null when there is none.
    static DescriptorLender* current();

protected:
    DescriptorLender() {}
    virtual ~DescriptorLender() {}
    DescriptorLender(const DescriptorLender&) = delete;
    DescriptorLender& operator=(const DescriptorLender&) = delete;
};

} // namespace ZOK
