// Programmer-mistake checks. A failed check prints what went wrong and what to
// do about it, then aborts: these are bugs in the game's own code, never
// reactions to data from outside (saved state, settings, scripts), which must
// carry on with safe values instead.
#pragma once

namespace eng::detail {
[[noreturn]] void assertFailed(const char* condition, const char* message, const char* file, int line);
}

#define KV_ASSERT(condition, message)                                                       \
  do {                                                                                      \
    if (!(condition)) ::eng::detail::assertFailed(#condition, message, __FILE__, __LINE__); \
  } while (false)
