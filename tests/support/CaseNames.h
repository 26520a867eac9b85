#pragma once
// Parameterised cases say what they are. A case type prints its meaning (a PrintTo beside it), which
// gtest shows wherever it shows the parameter (ctest's names carry it as "# GetParam() = ..."), and
// CaseName makes the same text the case's name. Without a PrintTo gtest shows the case's bytes,
// padding and addresses included, which change from build to build.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace TestSupport {

// Letters and digits kept, each run of anything else one underscore, none at either end.
inline std::string AsTestName(std::string_view text) {
  std::string name;
  bool gap = false;
  for (const char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      if (gap && !name.empty()) name += '_';
      name += c;
      gap = false;
    } else {
      gap = true;
    }
  }
  return name;
}

// INSTANTIATE_TEST_SUITE_P(..., TestSupport::CaseName()): each case named by its printed meaning.
struct CaseName {
  template <class T>
  std::string operator()(const ::testing::TestParamInfo<T>& info) const {
    std::string name = AsTestName(::testing::PrintToString(info.param));
    return name.empty() ? std::to_string(info.index) : name;
  }
};

}  // namespace TestSupport
