// The demo data set as a whole: each part reads its sources under assets/ and writes its files.
#pragma once

#include <string>

// Reads a whole source file; throws ParseError naming the file when it cannot be read.
std::string readSource(const std::string& path);

void buildSounds(const std::string& assets, const std::string& out);
void buildSongs(const std::string& assets, const std::string& out);
void buildKeyNames(const std::string& assets, const std::string& out);
void buildPictures(const std::string& assets, const std::string& out);
void buildRooms(const std::string& assets, const std::string& out);

// Everything, in order; throws ParseError (file:line) or std::runtime_error.
void buildDemoData(const std::string& assets, const std::string& out);

struct Picture;
// Every picture of the data set with the cells the game reads from it.
#include <vector>
std::vector<Picture> drawAllPictures(const std::string& assets);
