// Bytes in and out of a saved state: a writer that appends little-endian numbers, blocks and
// strings, and a reader that never reads past its end. A read past the end, or a string or block
// longer than the caller allows, marks the reader failed and yields zeros from then on, so a
// damaged file is told by one check of ok() at the end.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

class ByteWriter {
  public:
    template <typename T> void number(T value) {
        static_assert(std::is_integral_v<T> || std::is_enum_v<T>);
        uint64_t v = static_cast<uint64_t>(value);
        for (size_t i = 0; i < sizeof(T); ++i)
            bytes_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    void block(const void* data, size_t size) { bytes_.append(static_cast<const char*>(data), size); }
    // A length (32 bits) and the bytes.
    void text(std::string_view s) {
        number(static_cast<uint32_t>(s.size()));
        bytes_.append(s);
    }
    const std::string& bytes() const { return bytes_; }
    std::string take() { return std::move(bytes_); }

  private:
    std::string bytes_;
};

class ByteReader {
  public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

    template <typename T> T number() {
        static_assert(std::is_integral_v<T>);
        if (!has(sizeof(T))) return T{};
        uint64_t v = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            v |= uint64_t{static_cast<uint8_t>(bytes_[at_ + i])} << (8 * i);
        at_ += sizeof(T);
        return static_cast<T>(v);
    }
    // The next size bytes, or an empty view (and failed) when fewer are left.
    std::string_view block(size_t size) {
        if (!has(size)) return {};
        std::string_view b = bytes_.substr(at_, size);
        at_ += size;
        return b;
    }
    // A string written by ByteWriter::text of at most maxSize bytes.
    std::string text(size_t maxSize) {
        const uint32_t size = number<uint32_t>();
        if (size > maxSize) failed_ = true;
        if (failed_) return {};
        return std::string(block(size));
    }
    // A count written before that many entries, each at least minEntryBytes long: a count the
    // rest of the bytes cannot hold fails at once (no huge allocation from a damaged count).
    uint32_t count(size_t minEntryBytes, uint32_t maxCount) {
        const uint32_t n = number<uint32_t>();
        if (n > maxCount || (minEntryBytes > 0 && n > left() / minEntryBytes)) failed_ = true;
        return failed_ ? 0 : n;
    }
    void fail() { failed_ = true; }
    bool ok() const { return !failed_; }
    size_t left() const { return failed_ ? 0 : bytes_.size() - at_; }
    bool atEnd() const { return !failed_ && at_ == bytes_.size(); }

  private:
    bool has(size_t n) {
        if (failed_ || bytes_.size() - at_ < n) failed_ = true;
        return !failed_;
    }
    std::string_view bytes_;
    size_t at_ = 0;
    bool failed_ = false;
};
