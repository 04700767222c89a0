// MM_ASSERT(condition && "what is wrong and how to fix it"): a programmer's mistake (a wiring
// that cannot work) stops the game with the message, file and line in the log. Always on, in
// every build: a broken wiring that ran on quietly would only fail later, far from the cause.
// Bad data is never asserted: it is logged and survived.
#pragma once
#include <cstdlib>
#include <string>

#include "platform/Log.h"

[[noreturn]] inline void AssertionFailed(const char* condition, const char* file, int line) {
  Log::Error(std::string("Assertion failed: ") + condition + " (" + file + ":" + std::to_string(line) + ")");
  std::abort();
}

#ifdef __EMSCRIPTEN__
// The page keeps only where a failed assertion is (file and line, which lead to its text in the
// source): the texts themselves would be part of every player's download.
#define MM_ASSERT(condition) ((condition) ? static_cast<void>(0) : AssertionFailed("see the source", __FILE__, __LINE__))
#else
#define MM_ASSERT(condition) ((condition) ? static_cast<void>(0) : AssertionFailed(#condition, __FILE__, __LINE__))
#endif
