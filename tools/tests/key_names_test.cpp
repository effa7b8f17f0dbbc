/*
 * Tests buildKeyNameFile, which turns a list of key codes and names into a 256-line file, and the
 * place it reports when it refuses a list.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "audio.h"
#include "key_names.h"

TEST(KeyNames, LinePositionIsTheKeyCode) {
    // Codes come in hex or decimal and in any order; a code without a name leaves an empty line.
    std::string file = buildKeyNameFile("# comment\n0x2C Z\n1 ESC\n0xCB LEFT\n", "k.txt");
    std::vector<std::string> lines;
    std::istringstream in(file);
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    ASSERT_EQ(lines.size(), 256u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "ESC");
    EXPECT_EQ(lines[0x2C], "Z");
    EXPECT_EQ(lines[0xCB], "LEFT");
}

TEST(KeyNames, RefusesWhatTheScreenCannotShow) {
    const std::pair<const char*, const char*> cases[] = {
        {"0x01 ESC\n0x100 X\n", "k.txt:2"},  // code out of range
        {"0x01 ESC\n1 ESCAPE\n", "k.txt:2"}, // named twice
        {"7 ABCDEFGHIJK\n", "k.txt:1"},      // 11 characters
        {"7 Esc\n", "k.txt:1"},              // small letters draw as blanks
        {"7\n", "k.txt:1"},                  // no name
        {"7 A B\n", "k.txt:1"},              // a space
    };
    for (auto [text, where] : cases) {
        try {
            buildKeyNameFile(text, "k.txt");
            ADD_FAILURE() << text;
        } catch (const ParseError& e) {
            EXPECT_EQ(e.where, where) << text;
        }
    }
}
