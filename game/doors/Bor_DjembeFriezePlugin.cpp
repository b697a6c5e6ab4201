#include "game/doors/Bor_DjembeFriezePlugin.h"

namespace ZOK {

FriezePlugin* Bor_DjembeFriezePlugin::creationFunction(Frise*) { return nullptr; }

} // namespace ZOK
