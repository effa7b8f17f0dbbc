// Pictures, sounds and songs for tests, written with the demo data's own PNG and Ogg writers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// Writes a mono Ogg Vorbis file of the given number of sample frames at the given rate (a quiet
// tone), making its folders.
void writeOgg(const std::filesystem::path& path, int frames, int rate);

// Writes a PNG of width x height pixels (0xRRGGBB, row by row), making its folders.
void writePngFile(const std::filesystem::path& path, int width, int height, const std::vector<uint32_t>& rgb);
