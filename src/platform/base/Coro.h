#pragma once
// One place to reach the coroutine header: some toolchains we build with still ship it as experimental.
#if __has_include(<coroutine>)
#include <coroutine>
namespace plat::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
} // namespace plat::coro
#else
#include <experimental/coroutine>
namespace plat::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace plat::coro
#endif
