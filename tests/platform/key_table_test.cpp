// The keyboard's SDL scancodes (USB usage numbers) reach the game under DirectInput key codes.
#include <gtest/gtest.h>

#include <set>

#include "platform/dx.h"
#include "platform/key_table.h"

namespace {

TEST(KeyTable, TheKeysTheGameNamesHaveTheirCodes) {
    struct Case {
        int scancode;
        int code;
    };
    const Case cases[] = {
        {41, DxKeyEscape}, {59, DxKeyF2},     {29, DxKeyZ},  {27, DxKeyX},    {6, DxKeyC},
        {44, DxKeySpace},  {40, DxKeyReturn}, {82, DxKeyUp}, {80, DxKeyLeft}, {79, DxKeyRight},
        {81, DxKeyDown},   {4, 0x1E},         {30, 0x02},    {224, 0x1D},     {228, 0x9D},
        {88, 0x9C},        {58, 0x3B},        {69, 0x58},    {74, 0xC7},      {0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::keyCodeOfScancode(c.scancode), c.code) << c.scancode;
}

TEST(KeyTable, EveryLetterDigitAndFunctionKeyHasACodeOfItsOwn) {
    // A set drops duplicates, so two keys sharing a code would leave fewer than the 48 entries
    // counted below.
    std::set<int> codes;
    for (int sc = 4; sc <= 39; ++sc)
        codes.insert(plat::keyCodeOfScancode(sc)); // A..Z, 1..0
    for (int sc = 58; sc <= 69; ++sc)
        codes.insert(plat::keyCodeOfScancode(sc)); // F1..F12
    EXPECT_EQ(codes.size(), 26u + 10u + 12u);
    // The size check alone would miss a single key without a code, since one 0 still counts as a
    // distinct entry.
    EXPECT_EQ(codes.count(0), 0u);
}

TEST(KeyTable, HeldScancodesBecomeKeyStatesOfExactlyOne) {
    uint8_t scancodes[512] = {};
    scancodes[29] = 1; // Z
    scancodes[79] = 1; // right
    uint8_t keys[256];
    // The array starts with a value that is neither 0 nor 1, so an entry the call left unwritten
    // would push the sum past 2.
    for (uint8_t& k : keys)
        k = 7;
    plat::keyStatesFromScancodes(scancodes, 512, keys);
    int held = 0;
    for (uint8_t k : keys)
        held += k;
    EXPECT_EQ(held, 2);
    EXPECT_EQ(keys[DxKeyZ], 1);
    EXPECT_EQ(keys[DxKeyRight], 1);
    // Thirty entries cover indices 0 to 29, so Z is still read but 79 is not. The right key was 1
    // after the first call, so this also shows that old states are cleared.
    plat::keyStatesFromScancodes(scancodes, 30, keys); // a short table reads nothing past its end
    EXPECT_EQ(keys[DxKeyRight], 0);
}

} // namespace
