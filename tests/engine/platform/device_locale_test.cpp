#include "engine/platform/device_locale.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <clocale>
#include <string>

namespace engine {
namespace {

// Only the dates follow the device; numbers and character handling stay as in "C".
TEST(DeviceLocaleTest, OnlyDatesTakeOnTheEnvironmentsLocale) {
  const std::string before = std::setlocale(LC_ALL, nullptr);
  std::setlocale(LC_ALL, "C");
  ::setenv("LC_ALL", "C.UTF-8", 1);
  UseDeviceLocaleForDates();
  const std::string time = std::setlocale(LC_TIME, nullptr);
  const std::string numbers = std::setlocale(LC_NUMERIC, nullptr);
  const std::string characters = std::setlocale(LC_CTYPE, nullptr);
  ::unsetenv("LC_ALL");
  std::setlocale(LC_ALL, before.c_str());
  EXPECT_TRUE(time == "C.UTF-8" || time == "C.utf8") << time;
  EXPECT_EQ(numbers, "C");
  EXPECT_EQ(characters, "C");
}

}  // namespace
}  // namespace engine
