#include "driver/driver_note.h"

#include <errno.h>

#include <cstdio>

void WriteDriverNote(std::string_view text) {
    std::fprintf(stderr, "%s: %.*s\n", program_invocation_short_name, static_cast<int>(text.size()), text.data());
}
