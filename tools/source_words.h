// Reading the demo data's text sources: a line's words and checked numbers, every error naming
// the file and line it came from.
#pragma once

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "score.h"

inline double number(const std::string& s, const std::string& where) {
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (s.empty() || *end != '\0' || !std::isfinite(v)) throw ParseError{where, "not a number: '" + s + "'"};
    return v;
}

// A whole number within lo..hi (checked before it is converted).
inline int wholeIn(const std::string& s, const std::string& where, int lo, int hi) {
    double v = number(s, where);
    if (v < lo || v > hi || v != std::floor(v))
        throw ParseError{where,
                         s + " is not a whole number in " + std::to_string(lo) + ".." + std::to_string(hi)};
    return static_cast<int>(v);
}

inline double numberIn(const std::string& s, const std::string& where, double lo, double hi) {
    double v = number(s, where);
    if (v < lo || v > hi) throw ParseError{where, s + " is out of its range"};
    return v;
}

// The words of a line; a '#' that starts a word starts a comment ("c#4" is a note).
inline std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    size_t hash = line.find('#');
    while (hash != std::string::npos && hash > 0 && !std::isspace(static_cast<unsigned char>(line[hash - 1])))
        hash = line.find('#', hash + 1);
    std::istringstream in(line.substr(0, hash));
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}
