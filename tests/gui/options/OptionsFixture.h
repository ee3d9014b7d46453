#pragma once
// The options dialog on null platform pieces, in a fresh working directory, with the input
// box answered from a script.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <deque>
#include <memory>
#include <optional>

#include "settings/TempDirFixture.h"
#include "settings/qt/Options.h"

class OptionsFixture : public TempDirFixture {
 protected:
  // One showing of the input box.
  struct Asked {
    std::string Caption, Prompt, Initial;
    bool operator==(const Asked&) const = default;
  };

  void SetUp() override {
    TempDirFixture::SetUp();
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
    TempDirFixture::TearDown();
  }

  // The dialog as start-up creates it.
  std::unique_ptr<TOptions> Create() { return std::make_unique<TOptions>(); }
  // Writes a record as this directory's settings file.
  static void WriteFile(const TGameSettings& s) { WriteSettingsFile(SettingsFileName, s); }
  // The settings file's bytes.
  static std::vector<uint8_t> FileBytes() { return ReadBytes(SettingsFileName); }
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

  TInputBox savedBox_;
  std::deque<std::optional<std::string>> replies_;
  std::vector<Asked> asked_;
};
