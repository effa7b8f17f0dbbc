// The message for a data file or picture that is missing or damaged; play goes on after it.
#include <string>

#include "core/io.h"
#include "platform/dx.h"
#include "platform/platform.h"

void reportFileError(const char* path) {
    platformMessageBox(std::string("ERROR:\n") + path, "エラー");
}

int32_t loadGraphOrReport(const char* path) {
    const int handle = dxLoadGraph(path, 0);
    if (handle == -1) reportFileError(path);
    return handle;
}
