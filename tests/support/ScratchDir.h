#pragma once
// A folder of the running test's own, so that two copies of the suite never share files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// temp/orbafulm-PREFIX-PID-TEST, made afresh; the caller removes it.
inline std::filesystem::path MakeScratchDir(const std::string& prefix) {
  std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  for (char& c : name) c = c == '/' ? '-' : c;  // parameterised names hold slashes
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("orbafulm-" + prefix + "-" + std::to_string(getpid()) + "-" + name);
  std::filesystem::create_directories(dir);
  return dir;
}
