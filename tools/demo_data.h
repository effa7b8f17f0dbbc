// The demo data set as a whole: each part reads its sources under assets/ and writes its files.
#pragma once

#include <string>
#include <vector>

// Reads a whole source file; throws ParseError naming the file when it cannot be read.
std::string readSource(const std::string& path);

void buildSounds(const std::string& assets, const std::string& out);
// songs.txt: one line a song, "NAME SCORE [transpose=N] [tempo=T]".
struct SongLine {
    std::string name, scoreFile;
    std::vector<std::string> options;
    std::string where; // songs.txt:LINE
};
std::vector<SongLine> songList(const std::string& assets);
// Every song of songs.txt, several rendered at once; or one of them by name.
void buildSongs(const std::string& assets, const std::string& out);
void buildSong(const std::string& assets, const std::string& out, const std::string& name);
void buildKeyNames(const std::string& assets, const std::string& out);
void buildPictures(const std::string& assets, const std::string& out);
void buildRooms(const std::string& assets, const std::string& out);

// Everything, in order (the songs only when asked: the build makes each song on its own, so that
// a change to one score renders that song alone); throws ParseError (file:line) or
// std::runtime_error.
void buildDemoData(const std::string& assets, const std::string& out, bool withSongs = true);

struct Picture;
// Every picture of the data set with the cells the game reads from it.
#include <vector>
std::vector<Picture> drawAllPictures(const std::string& assets);
