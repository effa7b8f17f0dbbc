// The platform's part of a saved state: the clock and the random numbers, the drawing state with
// the back buffer and every picture, the sound effects and the song, and the record of events.
#include "platform/byte_stream.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"

using namespace plat;

std::string platformSaveState() {
    ByteWriter w;
    saveClock(w);
    saveDrawing(w);
    saveSound(w);
    saveEvents(w);
    return w.take();
}

namespace {

bool readState(std::string_view bytes, bool apply, std::string* reason, int64_t* clockShift) {
    ByteReader r(bytes);
    int64_t savedMicros = 0;
    if (!loadClock(r, apply, &savedMicros, reason)) return false;
    if (!loadDrawing(r, apply, reason)) return false;
    // Times of the song and the sounds move with the clock where it is the real one.
    const int64_t shift = apply ? nowMicros() - savedMicros : 0;
    if (clockShift != nullptr) *clockShift = shift;
    if (!loadSound(r, apply, shift, reason)) return false;
    if (!loadEvents(r, apply, reason)) return false;
    if (!r.atEnd()) {
        *reason = "the platform's state has bytes left over";
        return false;
    }
    return true;
}

} // namespace

bool platformCheckState(std::string_view bytes, std::string* reason) {
    return readState(bytes, false, reason, nullptr);
}

bool platformLoadState(std::string_view bytes, std::string* reason, int64_t* clockShift) {
    return readState(bytes, false, reason, nullptr) && readState(bytes, true, reason, clockShift);
}
