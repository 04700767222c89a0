// One name for the coroutine library: <coroutine> where the standard library has it,
// <experimental/coroutine> on older toolchains (the browser build's libc++).
#pragma once
#if __has_include(<coroutine>)
#include <coroutine>
namespace co = std;
#else
#include <experimental/coroutine>
namespace co = std::experimental;
#endif
