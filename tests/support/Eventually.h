#pragma once
// Expectations on what the event loop brings about (a window becoming active, a box being answered):
// events are processed until the values are equal, then they are compared as EXPECT_EQ does. Unlike
// Qt's QTRY_COMPARE, a failure is reported to the test framework instead of only ending the test.
#include <QTest>
#include <gtest/gtest.h>

#define EXPECT_EVENTUALLY_EQ(actual, expected)                                                               \
    do {                                                                                                     \
        static_cast<void>(QTest::qWaitFor([&] { return (actual) == (expected); }));                          \
        EXPECT_EQ(actual, expected);                                                                         \
    } while (false)
