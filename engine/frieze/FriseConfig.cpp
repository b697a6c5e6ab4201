#include "engine/frieze/FriseConfig.h"

#include "core/string/String8.h"

namespace ZOK {

FriseConfig::FriseConfig(const String8& path) : Resource(path), m_resourceGroup(nullptr) {}

FriseConfig::~FriseConfig() { flushPhysicalData(); }

void FriseConfig::setStatic(int b) { Resource::setStatic(b); }

void FriseConfig::flushPhysicalData() {}

void FriseConfig::load() { Resource::load(); }

void FriseConfig::unload() { Resource::unload(); }

bool FriseConfig::tryLoadFile() { return false; }

} // namespace ZOK
