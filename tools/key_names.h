// data/key.txt: the names the keyboard settings screen shows, one line per DirectInput key code.
#pragma once

#include <string>

// Reads "CODE NAME" lines and returns the 256-line file (unnamed codes give empty lines).
// Throws ParseError (audio.h) for a bad code, a repeated code, or a name the font cannot draw.
std::string buildKeyNameFile(const std::string& text, const std::string& fileName);
