/*
 * Builds a 256-line table of key names from "CODE NAME" lines. Each line is checked in full before
 * its name is stored under its code, and the table is joined into text only once the input has
 * ended, so a bad line throws instead of giving partial output.
 */
#include "key_names.h"

#include <array>
#include <cstdlib>
#include <sstream>

#include "audio.h"

namespace {

// The bitmap font draws bytes 48..90: digits, : ; < = > ? @ and capitals.
bool fontDraws(char c) {
    return c >= 48 && c <= 90;
}

} // namespace

std::string buildKeyNameFile(const std::string& text, const std::string& fileName) {
    std::array<std::string, 256> names;
    std::array<bool, 256> named{};
    std::istringstream in(text);
    std::string line;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        const std::string where = fileName + ":" + std::to_string(lineNo);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string code, name, extra;
        // A # opens a comment only as the line's first word; after a name it counts as an extra
        // word and throws.
        if (!(words >> code) || code[0] == '#') continue;
        if (!(words >> name) || (words >> extra)) throw ParseError{where, "expected: CODE NAME"};
        char* end = nullptr;
        // Base 0 accepts decimal, hex and octal: 30 and 0x1E are the same key, and 010 is 8.
        long k = std::strtol(code.c_str(), &end, 0);
        if (*end != '\0' || k < 0 || k > 255) throw ParseError{where, "key code out of 0..255: " + code};
        if (named[size_t(k)]) throw ParseError{where, "key code named twice: " + code};
        if (name.size() > 10) throw ParseError{where, "name longer than 10 characters: " + name};
        for (char c : name)
            if (!fontDraws(c))
                throw ParseError{where, std::string("the font cannot draw '") + c + "' in " + name};
        names[size_t(k)] = name;
        named[size_t(k)] = true;
    }
    std::string out;
    for (const std::string& n : names)
        out += n + "\n";
    return out;
}
