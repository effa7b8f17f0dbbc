// SDL scancodes to the DirectInput key codes the game numbers its keys by.
#pragma once

#include <cstdint>

namespace plat {
// The key code of an SDL scancode, 0 for a scancode the game has no code for.
int keyCodeOfScancode(int scancode);
// Fills the 256 key states (1 held, 0 not) from SDL's scancode states.
void keyStatesFromScancodes(const uint8_t* scancodeStates, int scancodeCount, uint8_t keys[256]);
} // namespace plat
