#pragma once
// Every factory the generic registration tables fill, each filled as the
// program's start-up fills it before the game's tables enter. A test binds
// the ones it reads:
//   const GenericFactories generic;
//   auto& [components, templates, behaviours, actions, sequence, events, anim, music, bt, classes] = generic;
#include "core/object/ObjectFactory.h"
#include "gameplay/services/GameplayFactoryFiller.h"

namespace testsupport {

struct GenericFactories {
    GenericFactories() {
        using ZOK::GameplayFactoryFiller;
        GameplayFactoryFiller::fillEngineComponents(components);
        GameplayFactoryFiller::fillGameplayComponents(components);
        GameplayFactoryFiller::fillTemplateComponents(templates);
        GameplayFactoryFiller::fillAIComponents(behaviours, actions);
        GameplayFactoryFiller::fillSequenceComponents(sequence);
        GameplayFactoryFiller::fillEventComponents(events);
        GameplayFactoryFiller::fillAnimTreeComponents(anim);
        GameplayFactoryFiller::fillMusicTreeComponents(music);
        GameplayFactoryFiller::fillBtComponents(bt);
        GameplayFactoryFiller::fillClassComponents(classes);
    }
    ZOK::ObjectFactory components, templates, behaviours, actions, sequence, events, anim, music, bt, classes;
};

} // namespace testsupport
