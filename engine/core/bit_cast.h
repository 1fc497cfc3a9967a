#pragma once

#include <type_traits>

namespace engine {

// std::bit_cast, also where the standard library lacks it (the browser build's libc++ 13): the
// compilers the game is built with all provide the builtin the library's own is made of.
template <class To, class From>
  requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
           std::is_trivially_copyable_v<From>)
constexpr To BitCast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

}  // namespace engine
