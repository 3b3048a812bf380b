#pragma once

#include <QTest>

// How long, in milliseconds by the clock, a test in a real window waits for the state it needs
// (a window mapped, framed and active, a popup open, the screen showing the pixels) on a machine
// whose every core is busy with something else. A wait ends as soon as the state holds: only a
// failure waits this long.
constexpr int Patience = 30000;

// QVERIFY, QVERIFY2 and QCOMPARE once the expression holds or Patience has passed by the clock,
// with the events going meanwhile. (Qt's QTRY_ macros count their waiting steps instead, so an
// expression that asks the X server stretches them far past their timeout, and a failure past
// the test's own time limit, with its message lost.)
#define TRY_VERIFY(expr)                                                                           \
    do {                                                                                           \
        (void)QTest::qWaitFor([&] { return bool(expr); }, Patience);                               \
        QVERIFY(expr);                                                                             \
    } while (false)
#define TRY_VERIFY2(expr, message)                                                                 \
    do {                                                                                           \
        (void)QTest::qWaitFor([&] { return bool(expr); }, Patience);                               \
        QVERIFY2(expr, message);                                                                   \
    } while (false)
#define TRY_COMPARE(actual, expected)                                                              \
    do {                                                                                           \
        (void)QTest::qWaitFor([&] { return (actual) == (expected); }, Patience);                   \
        QCOMPARE(actual, expected);                                                                \
    } while (false)
