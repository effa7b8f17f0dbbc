// Shared helpers of the platform tests: a headless platform over a scratch data folder, small
// pictures written as rows of letters, and a short Ogg file for sounds and songs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dx.h"
#include "platform/platform.h"
#include "support/media.h"

using Rows = std::vector<std::string>;

// Letters of the test pictures: '.' black, 'R' red, 'G' green, 'B' the colour key blue,
// 'W' white, 'Y' yellow, 'C' cyan, ' ' see-through (alpha 0).
uint32_t colourOfLetter(char c);
char letterOfColour(uint32_t rgb); // '?' for a colour that has no letter

// A picture made from rows of letters.
int makePicture(const Rows& rows);
// The back buffer's w x h pixels at (x, y) as rows of letters.
Rows screenRows(int x, int y, int w, int h);
uint32_t screenPixel(int x, int y);

class PlatformTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Creates a file under the scratch data folder (parent folders included).
    void writeDataFile(const std::string& relative, const std::string& bytes);
    std::filesystem::path dataDir;
};
