#pragma once
// Names for the cases of parameterised suites. Every INSTANTIATE_TEST_SUITE_P
// passes a name generator (tests/README.md): CTest then lists each case by its
// name, not by an index and the raw bytes of its parameter.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

namespace test_names {

/// A number spelled as a test name allows: 12.5 -> "12_5", -3 -> "minus3", 1e-05 -> "1eminus05".
inline std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  std::string out;
  for (const char* c = text; *c; ++c) {
    if (*c == '.') {
      out += '_';
    } else if (*c == '-') {
      out += "minus";
    } else if (*c != '+') {
      out += *c;
    }
  }
  return out;
}

/// Name generator for suites whose parameter is a number: what the number
/// is, then its value ("percent_12_5"), so that no name looks like an index.
struct Number {
  std::string what;
  template <class T>
  std::string operator()(const ::testing::TestParamInfo<T>& info) const {
    return what + "_" + number(static_cast<double>(info.param));
  }
};

}  // namespace test_names
