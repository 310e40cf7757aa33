/*
 * Prints the failed check to stderr, flushes it because abort() need not, then ends the process.
 */
#include "engine/core/assert.h"

#include <cstdio>
#include <cstdlib>

namespace eng::detail {
void assertFailed(const char* condition, const char* message, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: check failed: %s\n  %s\n", file, line, condition, message);
  std::fflush(stderr);
  std::abort();
}
}  // namespace eng::detail
