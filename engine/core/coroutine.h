#pragma once

// The coroutine library's types, under one name for every standard library the game is built
// with. The browser build's library (libc++ 13) keeps them in <experimental/coroutine>, where
// its compiler (clang 14) also looks for them.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif
