#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace engine::testing {

// Names a parameterised case after its `name` text, letters and digits only, as a test's name
// must be: INSTANTIATE_TEST_SUITE_P(Cases, Fixture, ::testing::ValuesIn(kCases), CaseName()).
struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    std::string name;
    for (const char* at = info.param.name; *at; ++at)
      if (std::isalnum(static_cast<unsigned char>(*at))) name += *at;
    return name;
  }
};

}  // namespace engine::testing
