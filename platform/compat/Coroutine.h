#pragma once
// The coroutine names the routines use. The browser build's C++ library still keeps coroutines under
// std::experimental, where its compiler also looks for them; everywhere else they are the standard's.
#if __has_include(<coroutine>)
#include <coroutine>
namespace Platform::Compat {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace Platform::Compat
#else
#include <experimental/coroutine>
namespace Platform::Compat {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace Platform::Compat
#endif
