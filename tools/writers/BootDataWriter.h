#pragma once
// Writers of the small start-up files: the alias file, the localised texts
// and the prefetch lists (".bse"). Each goes through
// the reading class's own write pass, so the tests, the demo data and the
// fuzz seeds hold exactly what the readers expect.
#include <string>
#include <vector>

#include "core/types.h"

namespace ZOK {

class aliasContainer;
class Localisation_Template;

namespace tools {

typedef std::vector<u8> FileBytes;

// The alias file of a container (its write pass).
FileBytes writeAliasFile(aliasContainer& aliases);

// The localisation file of a template (its write pass).
FileBytes writeLocalisationFile(Localisation_Template& texts);

// A prefetch list of data paths (the loading sequence's write pass).
FileBytes writePrefetchList(const std::vector<std::string>& paths);

} // namespace tools
} // namespace ZOK
