#pragma once
// std::from_chars for every number type the game parses. The browser build's C++ library reads only
// integers; for float and double it gets a stand-in that accepts and refuses exactly what the
// standard's general format does (FromCharsReal.cpp), so a setting reads the same on both builds.
#include <charconv>
#include <system_error>
#include <type_traits>

namespace Platform::Compat {

// The stand-in itself, built on every platform so that the tests can hold it against the real one.
std::from_chars_result FromCharsReal(const char* first, const char* last, float& value);
std::from_chars_result FromCharsReal(const char* first, const char* last, double& value);

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
#if defined(__cpp_lib_to_chars)
  return std::from_chars(first, last, value);
#else
  if constexpr (std::is_floating_point_v<T>)
    return FromCharsReal(first, last, value);
  else
    return std::from_chars(first, last, value);
#endif
}

}  // namespace Platform::Compat
