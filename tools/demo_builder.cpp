// Builds the whole demo data set from the readable sources in assets/:
//   sixfold_demo_builder ASSETS_DIR OUT_DIR
// writes OUT_DIR/data/... and OUT_DIR/bgm/..., the same bytes on every run. A source error is
// reported as file:line and the build fails.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "audio.h"
#include "demo_data.h"
#include "image.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ASSETS_DIR OUT_DIR\n", argv[0]);
        return 2;
    }
    try {
        buildDemoData(argv[1], argv[2]);
    } catch (const ParseError& e) {
        std::fprintf(stderr, "%s: error: %s\n", e.where.c_str(), e.message.c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "demo data: error: %s\n", e.what());
        return 1;
    }
    return 0;
}
