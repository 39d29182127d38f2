// The text of --version, from the program's version block.
#pragma once

#include <string>

// "buslens (PRODUCT) MAJOR.BUILD" and the copyright line; empty when the program
// has no version block.
std::string ProgramVersionText();
