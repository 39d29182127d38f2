// The rows that BusLens's tables carry verbatim, whatever the list says for the
// same IDs; lookups and their tests rely on them, duplicates and order included.
#pragma once

#include "tools/pciids/id_tables.h"

const ReferenceRows& BusLensReferenceRows();
