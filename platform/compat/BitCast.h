#pragma once
// std::bit_cast where the C++ library has it; the browser build's library does not yet, and a copy
// of the object representation is what bit_cast means for the trivially copyable numbers we cast.
#include <bit>
#include <cstring>
#include <type_traits>

namespace Platform::Compat {

template <class To, class From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>) To
    BitCast(const From& from)
noexcept {
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<To>(from);
#else
  To to;
  std::memcpy(&to, &from, sizeof(To));
  return to;
#endif
}

}  // namespace Platform::Compat
