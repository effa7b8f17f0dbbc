/*
 * Synthesises small sound and picture files in memory, encodes them and writes them to disk,
 * throwing when a write fails.
 */
#include "support/media.h"

#include <cmath>
#include <stdexcept>

#include "audio.h"
#include "image.h"

namespace {

void writeOrThrow(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    if (!writeFile(path.string(), bytes)) throw std::runtime_error("cannot write " + path.string());
}

} // namespace

// The sine advances 0.05 radians a sample, about 126 samples a cycle, so its pitch follows the
// rate: roughly 351 Hz at 44100.
void writeOgg(const std::filesystem::path& path, int frames, int rate) {
    std::vector<float> samples(static_cast<size_t>(frames));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.1f * std::sin(static_cast<float>(i) * 0.05f);
    writeOrThrow(path, encodeOgg(samples, 0.1f, rate));
}

void writePngFile(const std::filesystem::path& path, int width, int height,
                  const std::vector<uint32_t>& rgb) {
    Image image(width, height);
    // Stops at the shorter of the two, so surplus colours are ignored.
    for (size_t i = 0; i < image.pixels.size() && i < rgb.size(); ++i) {
        const uint32_t p = rgb[i];
        image.pixels[i] = Rgb{uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)};
    }
    writeOrThrow(path, encodePng(image));
}
