// Names of the registered kinds, with a compile-time check that no number is registered twice.
#include "core/kinds.h"

#include <array>
#include <cstring>

namespace {

// Expands the kind registry into rows of number and name, which both lookups scan from the top.
// KIND and NO_ARM expand alike, so kinds without an arm can be looked up too.
struct KindRow {
    uint8_t number;
    const char* name;
};

constexpr KindRow kRows[] = {
#define KIND(n, Name) {n, #Name},
#define NO_ARM(n, Name) {n, #Name},
#include "core/kinds/all.inc"
#undef KIND
#undef NO_ARM
};

// Runs only at compile time; a repeated number would otherwise leave kindName returning just the
// first name.
consteval bool numbersDistinct() {
    std::array<bool, 256> seen{};
    for (const KindRow& r : kRows) {
        if (seen[r.number]) return false;
        seen[r.number] = true;
    }
    return true;
}
static_assert(numbersDistinct(), "a kind number is registered twice in core/kinds/all.inc");

} // namespace

const char* kindName(uint8_t kind) {
    for (const KindRow& r : kRows)
        if (r.number == kind) return r.name;
    return nullptr;
}

int kindNumber(const char* name) {
    for (const KindRow& r : kRows)
        if (std::strcmp(r.name, name) == 0) return r.number;
    return -1;
}
