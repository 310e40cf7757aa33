// The C++20 coroutine library under one name for every build. GCC's and
// clang's desktop libraries have <coroutine>; the web build's libc++ 14 has
// only <experimental/coroutine>, which its clang 14 also accepts for C++20
// coroutines. Code names portable::coroutine_handle and friends and never
// includes either header itself.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#define KIVORA_COROUTINE_NAMESPACE std
#else
#include <experimental/coroutine>
#define KIVORA_COROUTINE_NAMESPACE std::experimental
#endif

namespace portable {

using KIVORA_COROUTINE_NAMESPACE::coroutine_handle;
using KIVORA_COROUTINE_NAMESPACE::noop_coroutine;
using KIVORA_COROUTINE_NAMESPACE::suspend_always;
using KIVORA_COROUTINE_NAMESPACE::suspend_never;

}  // namespace portable

#undef KIVORA_COROUTINE_NAMESPACE
