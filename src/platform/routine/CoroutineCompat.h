// The coroutine types frame routines are built on, from <coroutine> where the standard library
// has it and from <experimental/coroutine> where it does not (the browser toolchain's libc++).
// Routine code names them through `co::` only, so it reads the same in every build.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace co = std;
#elif __has_include(<experimental/coroutine>)
// The compiler of that toolchain finds the promise through std::experimental::coroutine_traits,
// which this header declares; -std=c++20 alone turns coroutines on there (no -fcoroutines-ts).
#include <experimental/coroutine>
namespace co = std::experimental;
#else
#error "No coroutine support: build with -std=c++20 and a standard library that has <coroutine>"
#endif
