// Builds the demo data set from the readable sources in assets/:
//   sixfold_demo_builder ASSETS_DIR OUT_DIR                  everything
//   sixfold_demo_builder --no-songs ASSETS_DIR OUT_DIR       everything but the songs
//   sixfold_demo_builder --song NAME ASSETS_DIR OUT_DIR      one song of songs.txt
// writes OUT_DIR/data/... and OUT_DIR/bgm/..., the same bytes on every run. A source error is
// reported as file:line and the build fails.
#include <cstdio>
#include <string>

#include "audio.h"
#include "demo_data.h"

int main(int argc, char** argv) {
    const std::string first = argc > 1 ? argv[1] : "";
    const bool noSongs = first == "--no-songs", oneSong = first == "--song";
    const int paths = noSongs ? 2 : oneSong ? 3 : 1;
    if (argc != paths + 2) {
        std::fprintf(stderr, "usage: %s [--no-songs | --song NAME] ASSETS_DIR OUT_DIR\n", argv[0]);
        return 2;
    }
    const std::string assets = argv[paths], out = argv[paths + 1];
    try {
        if (oneSong)
            buildSong(assets, out, argv[2]);
        else
            buildDemoData(assets, out, !noSongs);
    } catch (const ParseError& e) {
        std::fprintf(stderr, "%s: error: %s\n", e.where.c_str(), e.message.c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "demo data: error: %s\n", e.what());
        return 1;
    }
    return 0;
}
