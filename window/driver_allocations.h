// What the system's graphics driver and font library allocate while they
// start or stop is theirs: they are unloaded at exit together with those
// allocations, and the leak checker of a sanitizer build, which cannot see
// into code that is gone, would report them as the game's leaks. A
// DriverAllocations object marks such a stretch; elsewhere it is nothing.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define KIVORA_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIVORA_LEAK_CHECKED 1
#endif
#endif

#ifdef KIVORA_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

namespace window {

#ifdef KIVORA_LEAK_CHECKED
using DriverAllocations = __lsan::ScopedDisabler;
#else
struct DriverAllocations {
  DriverAllocations() {}   // NOLINT: user-provided, so a scoped one is not an "unused variable"
  ~DriverAllocations() {}  // NOLINT
};
#endif

}  // namespace window
