// Making the entry list from a table.
#pragma once

#include "engine/Engine.h"

namespace tessaly {

// One entry per generated name, in order: the name itself and the literal text that
// valuesByName holds under it (empty text when it holds none).
ResourceEntryList MakeResourceEntryList(const StringResourceTable& table);

}  // namespace tessaly
