// sixfold_join: the recorded run from the title's GAME START, every stretch of the chain that begins
// there joined into one --input script, to watch the whole game in a window or play it headless in
// one process (see docs/watching-the-whole-game.md).
//
//     sixfold_join [--runs DIR] [--out FILE]
//
// DIR is the folder of the stage folders (default the project's tests/playthrough/data); the script
// goes to FILE (default stdout). What it joined and how long it plays is told on stderr.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "stretch.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    fs::path runs = fs::path(SIXFOLD_SOURCE_DIR) / "tests" / "playthrough" / "data";
    std::string out;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc) {
            runs = argv[++i];
        } else if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else {
            std::fputs("usage: sixfold_join [--runs DIR] [--out FILE]\n", stderr);
            return 2;
        }
    }
    const std::optional<StretchChain> chain = chainFromTitle(runs);
    if (!chain) {
        std::fprintf(stderr, "sixfold_join: no chain in %s begins at the title\n", runs.c_str());
        return 1;
    }
    std::string error;
    std::optional<Stretch> whole = joinStretches(chain->files, &error);
    if (!whole) {
        std::fprintf(stderr, "sixfold_join: %s\n", error.c_str());
        return 1;
    }
    whole->about.insert(
        whole->about.begin(),
        {"The recorded run from the title's GAME START, joined by sixfold_join from the",
         "stretches below (each begins at the poll named). Play it with --seed 1 --difficulty 0",
         "--frames " + std::to_string(whole->frames) + " (docs/watching-the-whole-game.md).", ""});
    whole->record = "build/release/tools/route/sixfold_join --out FILE";
    const std::string text = formatStretch(*whole);
    if (out.empty()) {
        std::cout << text;
    } else {
        std::ofstream f(out);
        f << text;
        if (!f) {
            std::fprintf(stderr, "sixfold_join: cannot write %s\n", out.c_str());
            return 1;
        }
    }
    const uint64_t seconds = whole->frames / 60;
    std::fprintf(stderr,
                 "sixfold_join: %zu stretches, %llu polls (%llu:%02llu at 60 a second), ending at %s\n",
                 chain->files.size(), static_cast<unsigned long long>(whole->frames),
                 static_cast<unsigned long long>(seconds / 60), static_cast<unsigned long long>(seconds % 60),
                 formatCheckpoint(*whole->checkpoint).c_str());
    return 0;
}
