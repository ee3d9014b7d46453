#pragma once
// A clean game on spy platform pieces, run inside a fresh empty working directory, since the
// settings file is "fulm.ini" in the current directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/CleanGame.h"

class TempDirFixture : public CleanGame {
 protected:
  void SetUp() override {
    home_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "orbafulm-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    std::filesystem::current_path(dir_);
    CleanGame::SetUp();
  }
  void TearDown() override {
    CleanGame::TearDown();
    std::filesystem::current_path(home_);
    std::filesystem::remove_all(dir_);
  }

  // The text of the error a file step raises, or "" when it goes through.
  template <class Step>
  static std::string ErrorOf(Step step) {
    try {
      step();
    } catch (const TIOError& e) {
      return e.what();
    }
    return "";
  }
  // Writes raw bytes as a file of the working directory.
  static void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  // A record as raw bytes.
  static std::vector<uint8_t> BytesOf(const TGameSettings& s) {
    const auto* p = reinterpret_cast<const uint8_t*>(&s);
    return {p, p + sizeof s};
  }
  // The whole content of a file.
  static std::vector<uint8_t> ReadBytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::filesystem::path home_, dir_;
};
