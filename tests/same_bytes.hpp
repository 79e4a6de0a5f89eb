#pragma once
// Whole outputs compared so that a failure says where: the first line that
// differs, both versions shown with their unprintable bytes escaped.

#include <gtest/gtest.h>

#include <string_view>

// Use as EXPECT_TRUE(same_bytes(expected, actual)) << what was compared.
::testing::AssertionResult same_bytes(std::string_view expected, std::string_view actual);
