#pragma once
// The options dialog on null platform pieces, in a fresh working directory, with the input
// box answered from a script.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "platform/Platform.h"
#include "settings/qt/Options.h"
#include "shell/Main.h"

class OptionsFixture : public ::testing::Test {
 protected:
  // One showing of the input box.
  struct Asked {
    std::string Caption, Prompt, Initial;
    bool operator==(const Asked&) const = default;
  };

  void SetUp() override {
    home_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "orbafulm-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    std::filesystem::current_path(dir_);
    nulls_.Install();
    ResetGame();
    savedBox_ = InputBox;
    InputBox = [this](const std::string& caption, const std::string& prompt,
                      const std::string& initial) {
      asked_.push_back({caption, prompt, initial});
      if (replies_.empty()) {
        ADD_FAILURE() << "unexpected prompt " << caption << " " << prompt;
        return std::string();  // an empty reply ends the first box
      }
      const std::optional<std::string> reply = replies_.front();
      replies_.pop_front();
      return reply ? *reply : initial;  // nullopt is Cancel
    };
  }
  void TearDown() override {
    InputBox = savedBox_;
    ResetGame();
    std::filesystem::current_path(home_);
    std::filesystem::remove_all(dir_);
  }

  // The dialog as start-up creates it.
  std::unique_ptr<TOptions> Create() { return std::make_unique<TOptions>(); }
  // Writes a record as this directory's settings file.
  static void WriteFile(const TGameSettings& s) { WriteSettingsFile(SettingsFileName, s); }
  // The settings file's bytes.
  static std::vector<uint8_t> FileBytes() {
    std::ifstream in(SettingsFileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The user's double click on one item of a list: a click selects it first.
  static void DoubleClickItem(QListWidget* list, int row) {
    list->scrollToItem(list->item(row));
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  }
  // The user's double click on the text of a spin field.
  static void DoubleClickSpin(TSpinEdit* spin) {
    QTest::mouseDClick(spin->findChild<QLineEdit*>(), Qt::LeftButton);
  }

  std::filesystem::path home_, dir_;
  TNullPlatform nulls_;
  TInputBox savedBox_;
  std::deque<std::optional<std::string>> replies_;
  std::vector<Asked> asked_;
};
