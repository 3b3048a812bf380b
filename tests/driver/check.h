#pragma once

// A few checks for the driver's tests, which are plain C++ so they also build for Windows and
// run under Wine. A failed check prints where and what and the test goes on; finish() prints
// the tally and gives the exit status.

#include <cstdio>
#include <string>

namespace check {

struct Tally
{
    int passed = 0;
    int failed = 0;
};

inline Tally &tally()
{
    static Tally t;
    return t;
}

inline bool record(bool ok, const char *file, int line, const std::string &what)
{
    if (ok) {
        ++tally().passed;
    } else {
        ++tally().failed;
        std::printf("FAIL %s:%d: %s\n", file, line, what.c_str());
        std::fflush(stdout);
    }
    return ok;
}

template <typename A, typename B>
bool recordEqual(const A &actual, const B &expected, const char *file, int line, const char *text)
{
    const bool ok = actual == expected;
    if (ok)
        return record(true, file, line, text);
    return record(false, file, line,
                  std::string(text) + " (got " + std::to_string(actual) + ", expected " + std::to_string(expected) + ")");
}

inline int finish()
{
    std::printf("%d passed, %d failed\n", tally().passed, tally().failed);
    return tally().failed == 0 ? 0 : 1;
}

} // namespace check

#define CHECK(condition) check::record(static_cast<bool>(condition), __FILE__, __LINE__, #condition)
#define CHECK_MSG(condition, message) check::record(static_cast<bool>(condition), __FILE__, __LINE__, message)
#define CHECK_EQ(actual, expected)                                                                                     \
    check::recordEqual((actual), (expected), __FILE__, __LINE__, #actual " == " #expected)
