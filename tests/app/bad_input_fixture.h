// The whole program (ProgramTest) for trying bad texts in its boxes: the
// files below the test's folder and the home folder are compared before and
// after every test (none may be written, created or removed), the texts tried
// are counted and printed, and prompts raised outside the script are caught
// box by box.
#pragma once

#include "program_fixture.h"

#include "support/bad_texts.h"
#include "support/folder_snapshot.h"

#include <QDir>
#include <QLineEdit>
#include <QTest>

#include <iostream>

namespace apptest {

class BadInputTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    StartProgram();
    TakeSnapshot();
  }

  void TearDown() override {
    EXPECT_EQ(testsupport::FolderSnapshot(temp_.path()).Differences(before_), "");
    EXPECT_EQ(testsupport::FolderSnapshot(QDir::homePath()).Differences(homeBefore_), "");
    std::cout << "[ bad texts ] " << tried_ << " tried" << std::endl;
    ProgramTest::TearDown();
  }

  // The state the test's end is compared with; a test that writes a file on
  // purpose before its bad texts takes it again.
  void TakeSnapshot() {
    before_ = testsupport::FolderSnapshot(temp_.path());
    homeBefore_ = testsupport::FolderSnapshot(QDir::homePath());
  }

  // Puts the text into the box as a user does (typed key by key when it is
  // short and ASCII, which the test keyboard holds; pasted else) and presses
  // Enter.
  void TypeAndEnter(QLineEdit* edit, const QString& text) {
    TypeInto(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }
  void TypeInto(QLineEdit* edit, const QString& text) {
    ++tried_;
    edit->setFocus();
    edit->clear();
    bool ascii = true;
    for (const QChar c : text) ascii = ascii && c.unicode() < 0x80;
    if (text.size() <= 64 && ascii) {
      QTest::keyClicks(edit, text);
    } else {
      edit->setText(text);
    }
  }

  // No prompt was raised since the last check.
  void ExpectNothingAsked(const char* label) {
    const std::vector<testsupport::AskedPrompt>& asked = prompts_.Asked();
    if (asked.size() > checkedPrompts_) {
      ADD_FAILURE() << label << " asked: " << asked[checkedPrompts_].Text.toStdString();
    }
    checkedPrompts_ = asked.size();
  }
  // The prompts raised so far were expected ones (scripted and verified).
  void SkipAskedPrompts() { checkedPrompts_ = prompts_.Asked().size(); }

  void CountTried(int count = 1) { tried_ += count; }

 private:
  testsupport::FolderSnapshot before_;
  testsupport::FolderSnapshot homeBefore_;
  std::size_t checkedPrompts_ = 0;
  int tried_ = 0;
};

}  // namespace apptest
