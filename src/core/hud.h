// The HUD and the bitmap font.
#pragma once

#include <cstdint>
#include <string>

void drawHud();
void drawText(const std::string& text, int x, int y);
void drawNumber(int32_t value, uint8_t digits, int x, int y);
