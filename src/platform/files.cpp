// Data files: Windows paths resolved under the data folder, files read whole into memory and
// handed out by handle, and the settings file in the working directory.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

#include "platform/dx.h"
#include "platform/platform_internal.h"
#include "platform/replace_file.h"

namespace plat {
namespace {

// A data file bigger than this is refused: no file of the game comes near it.
constexpr int64_t kMaxDataFileBytes = 64 * 1024 * 1024;

struct OpenFile {
    std::vector<uint8_t> bytes;
    size_t position = 0;
};
std::map<int, OpenFile> gFiles;
int gNextFileHandle = 1;

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool equalNoCase(const std::string& a, const char* b) {
    size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        unsigned char ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
        if (std::tolower(ca) != std::tolower(cb)) return false;
    }
    return true;
}

// The entry of dir whose name equals name in any letter case, or name itself when none does.
std::string matchComponent(const std::string& dir, const std::string& name) {
    if (exists(dir + "/" + name)) return name;
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (d == nullptr) return name;
    std::string found = name;
    while (dirent* e = ::readdir(d)) {
        if (equalNoCase(name, e->d_name)) {
            found = e->d_name;
            break;
        }
    }
    ::closedir(d);
    return found;
}

// Reads a whole file; false when it cannot be opened or is larger than the limit.
bool readWhole(const std::string& path, std::vector<uint8_t>& out, int64_t limit) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    struct stat st {};
    if (::fstat(::fileno(f), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > limit) {
        std::fclose(f);
        return false;
    }
    out.resize(static_cast<size_t>(st.st_size));
    size_t got = out.empty() ? 0 : std::fread(out.data(), 1, out.size(), f);
    std::fclose(f);
    out.resize(got);
    return true;
}

OpenFile* findFile(int handle) {
    auto it = gFiles.find(handle);
    return it == gFiles.end() ? nullptr : &it->second;
}

} // namespace

void closeAllFiles() {
    gFiles.clear();
}

} // namespace plat

using namespace plat;

std::string platformResolvePath(const std::string& gamePath) {
    std::string path = gamePath;
    std::replace(path.begin(), path.end(), '\\', '/');
    const bool absolute = !path.empty() && path[0] == '/';
    std::string resolved = absolute ? std::string() : platformConfig().dataDir;
    size_t start = 0;
    while (start < path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        std::string part = path.substr(start, slash - start);
        start = slash + 1;
        if (part.empty() || part == ".") continue;
        std::string base = resolved.empty() ? (absolute ? "/" : ".") : resolved;
        std::string matched = matchComponent(base, part);
        if (resolved.empty())
            resolved = absolute ? "/" + matched : matched;
        else
            resolved += (resolved.back() == '/' ? "" : "/") + matched;
    }
    return resolved;
}

int dxSetUseDXArchiveFlag(int flag) {
    return 0;
}

int dxFileRead_open(const char* path) {
    if (path == nullptr || *path == 0) return 0;
    OpenFile f;
    std::string real = platformResolvePath(path);
    if (!readWhole(real, f.bytes, kMaxDataFileBytes)) return 0;
    int handle = gNextFileHandle++;
    gFiles.emplace(handle, std::move(f));
    return handle;
}

int dxFileRead_read(void* buffer, int size, int handle) {
    OpenFile* f = findFile(handle);
    if (f == nullptr || buffer == nullptr || size <= 0) return 0;
    size_t n = std::min(static_cast<size_t>(size), f->bytes.size() - f->position);
    if (n > 0) std::memcpy(buffer, f->bytes.data() + f->position, n);
    f->position += n;
    return static_cast<int>(n);
}

// One line without its end (a line feed, a carriage return, or both). At most bufferSize - 1
// characters are kept and the rest of a longer line is passed over, so the next call reads the
// next line. -1 at the end of the file, with an empty string in the buffer.
int dxFileRead_gets(char* buffer, int bufferSize, int handle) {
    if (buffer == nullptr || bufferSize <= 0) return -1;
    buffer[0] = 0;
    OpenFile* f = findFile(handle);
    if (f == nullptr || f->position >= f->bytes.size()) return -1;
    size_t kept = 0;
    const size_t room = static_cast<size_t>(bufferSize) - 1;
    while (f->position < f->bytes.size()) {
        uint8_t c = f->bytes[f->position++];
        if (c == '\n') break;
        if (c == '\r') {
            if (f->position < f->bytes.size() && f->bytes[f->position] == '\n') ++f->position;
            break;
        }
        if (kept < room) buffer[kept++] = static_cast<char>(c);
    }
    buffer[kept] = 0;
    return static_cast<int>(kept);
}

int dxFileRead_eof(int handle) {
    OpenFile* f = findFile(handle);
    return f == nullptr || f->position >= f->bytes.size() ? 1 : 0;
}

int dxFileRead_close(int handle) {
    gFiles.erase(handle);
    return 0;
}

int64_t dxFileRead_size(int handle) {
    OpenFile* f = findFile(handle);
    return f == nullptr ? -1 : static_cast<int64_t>(f->bytes.size());
}

int platformReadSettingsFile(const char* fileName, uint8_t* buffer, int maxBytes) {
    if (fileName == nullptr || buffer == nullptr || maxBytes < 0) return -1;
    FILE* f = std::fopen(fileName, "rb");
    if (f == nullptr) return -1;
    size_t got = maxBytes == 0 ? 0 : std::fread(buffer, 1, static_cast<size_t>(maxBytes), f);
    std::fclose(f);
    return static_cast<int>(got);
}

bool platformWriteSettingsFile(const char* fileName, const uint8_t* data, int size) {
    if (fileName == nullptr || (data == nullptr && size > 0) || size < 0) return false;
    return platformReplaceFile(
        fileName, std::string_view(reinterpret_cast<const char*>(data), static_cast<size_t>(size)));
}

bool platformReplaceFile(const std::string& path, std::string_view bytes) {
    return platformReplaceFileWhy(path, bytes, nullptr);
}

bool platformReplaceFileWhy(const std::string& path, std::string_view bytes, std::string* why) {
    // The log names the file; the caller that asks for the reason names it itself.
    auto fail = [&](const std::string& logged, const std::string& reason) {
        if (why != nullptr)
            *why = reason;
        else
            logLine(logged + ": " + reason);
        return false;
    };
    const std::string temp = path + ".tmp";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (f == nullptr) return fail("cannot write " + temp, std::strerror(errno));
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(::fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        const std::string reason = std::strerror(errno);
        std::remove(temp.c_str());
        return fail("cannot write " + temp, reason);
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string reason = std::string("not put in place of the old file: ") + std::strerror(errno);
        std::remove(temp.c_str());
        return fail("cannot replace " + path, reason);
    }
    return true;
}
