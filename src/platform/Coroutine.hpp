// Coroutine: the one place that picks the coroutine header of the toolchain.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace plv::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
} // namespace plv::co
#else
#include <experimental/coroutine>
namespace plv::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace plv::co
#endif
