// data\key.txt: the display names of the keyboard codes, one line per code.
#include <cstring>
#include <vector>

#include "core/io.h"
#include "frontend/frontend.h"
#include "platform/dx.h"

void parseKeyNames(const char* data, size_t size, KeyNameTable& table) {
    std::memset(&table, 0, sizeof table);
    size_t pos = 0;
    for (int code = 0; code < 256 && pos < size; ++code) {
        size_t end = pos;
        while (end < size && data[end] != '\n')
            ++end;
        size_t length = end - pos;
        if (length > 0 && data[pos + length - 1] == '\r') --length;
        if (length > static_cast<size_t>(kKeyNameLength)) length = kKeyNameLength; // the rest is dropped
        std::memcpy(table.names[code], data + pos, length);
        pos = end + 1;
    }
}

void loadKeyNames(KeyNameTable& table) {
    std::memset(&table, 0, sizeof table);
    const char* path = "data\\key.txt";
    int handle = dxFileRead_open(path);
    if (handle == 0) {
        reportFileError(path);
        return;
    }
    std::vector<char> bytes;
    char chunk[4096];
    for (;;) {
        int got = dxFileRead_read(chunk, sizeof chunk, handle);
        if (got <= 0) break;
        bytes.insert(bytes.end(), chunk, chunk + got);
        // 256 names of at most 10 characters fit in far less; a huge file is not read further.
        if (bytes.size() > (1u << 20)) break;
    }
    dxFileRead_close(handle);
    parseKeyNames(bytes.data(), bytes.size(), table);
}
