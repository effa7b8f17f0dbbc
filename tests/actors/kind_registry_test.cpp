// The kind registry: every kind with an arm runs its own init and update, a kind without one runs
// nothing, and every registered name leads back to its number.
#include <gtest/gtest.h>

#include <string>

#include "actors/kind_table.h"
#include "core/kinds.h"

namespace {

struct Row {
    int number;
    const char* name;
    ActorStep init;
    ActorStep update;
};

constexpr Row kRows[] = {
#define KIND(n, Name) {n, #Name, init##Name, update##Name},
#define NO_ARM(n, Name) {n, #Name, nullptr, nullptr},
#include "core/kinds/all.inc"
#undef KIND
#undef NO_ARM
};

TEST(KindRegistry, EveryRowFillsItsOwnDispatchEntryAndItsNameLeadsBack) {
    bool registered[256] = {};
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.name);
        registered[r.number] = true;
        EXPECT_EQ(kindTable[r.number].init, r.init);
        EXPECT_EQ(kindTable[r.number].update, r.update);
        EXPECT_EQ(kindNumber(r.name), r.number);
        ASSERT_NE(kindName(static_cast<uint8_t>(r.number)), nullptr);
        EXPECT_EQ(std::string(kindName(static_cast<uint8_t>(r.number))), r.name);
    }
    // A number no row registers has no name and no arm.
    for (int n = 0; n < 256; ++n) {
        if (registered[n]) continue;
        SCOPED_TRACE(n);
        EXPECT_EQ(kindName(static_cast<uint8_t>(n)), nullptr);
        EXPECT_EQ(kindTable[n].init, nullptr);
        EXPECT_EQ(kindTable[n].update, nullptr);
    }
}

TEST(KindRegistry, AnUnknownOrNearMissNameIsNoKind) {
    for (const char* name : {"", "NoSuchKind", "groundwalker", "GroundWalker ", "Kind0"})
        EXPECT_EQ(kindNumber(name), -1) << '"' << name << '"';
}

} // namespace
