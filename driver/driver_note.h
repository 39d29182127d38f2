// Notes to the user on standard error, where the driver leaves out what it cannot
// show or cannot read: "PROGRAM: TEXT".
#pragma once

#include <string_view>

void WriteDriverNote(std::string_view text);
