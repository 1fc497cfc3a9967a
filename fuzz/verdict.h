#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

// What a target returns for one input: 0 when its properties held; otherwise it prints what
// broke and aborts, which is how the fuzzer learns that the input is a finding.
inline int Verdict(const std::string& failure) {
  if (!failure.empty()) {
    std::fprintf(stderr, "%s\n", failure.c_str());
    std::abort();
  }
  return 0;
}

}  // namespace fuzz
