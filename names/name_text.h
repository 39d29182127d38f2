// Joining texts into a caller's name buffer without ever writing past it.
#pragma once

#include <initializer_list>
#include <string_view>

// Writes the pieces one after another into buffer (kNameTextSize characters) and
// NUL-terminates them. A longer text is cut to kNameTextSize - 1 bytes, and further
// back to the start of a UTF-8 character that the cut would split.
void WriteNameText(char* buffer, std::initializer_list<std::string_view> pieces);
