/*
 * Checks that FormatString fills its fields left to right, takes std::string beside C strings, and
 * prints a null string or a missing argument as nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/format_string.h"

namespace {

TEST(FormatString, PassesTheArgumentsInOrder) {
    std::string name = "Ada";
    const char* none = nullptr;
    EXPECT_EQ(FormatString("%s has %d of %s%s", name, 3, "5", none), "Ada has 3 of 5");
    EXPECT_EQ(FormatString("%d %d %d %d %d %d %d|%d", 1, 2, 3, 4, 5, 6, 7), "1 2 3 4 5 6 7|");
    EXPECT_EQ(FormatString("plain"), "plain");
}

} // namespace
