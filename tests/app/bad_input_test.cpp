// Bad folder names for the folder setup window's boxes, as the folder picker
// hands them over: a folder that does not hold what its box needs is marked
// invalid (a red crossed box) and the setting keeps its folder, without a
// message; an empty name changes nothing; typed keys do not reach the
// read-only boxes. No file is written.
#include "bad_input_fixture.h"

#include "app/config_window.h"
#include "core/folder_setup.h"

#include <QLabel>
#include <QPushButton>

namespace apptest {
namespace appbadinput {

using testsupport::BadText;
using testsupport::BadTextsAnd;

class BadInputApp : public BadInputTest {
 protected:
  void TearDown() override {
    if (app::Config* config = app::Config::Existing()) {
      config->EndProgram = nullptr;
      delete config;
    }
    BadInputTest::TearDown();
  }
};

TEST_F(BadInputApp, FolderBoxesMarkBadFoldersInvalidAndKeepTheSetting) {
  app::Config& config = app::Config::Open();
  const QString invalid = QStringLiteral("\u2612");
  const std::vector<BadText> cases = BadTextsAnd({
      {"missing folder", temp_.path() + QStringLiteral("/missing/")},
      {"a file", root_ + QStringLiteral("TARVO.RES")},
      {"long path", QStringLiteral("/") + QString(testsupport::kVeryLongText, QLatin1Char('x')) + u'/'},
  });
  for (int box = 0; box < core::kFolderBoxes; ++box) {
    for (const BadText& c : cases) {
      SCOPED_TRACE(testing::Message() << "Text1(" << box << ") " << c.Label);
      CountTried();
      const QString kept = core::FolderOfBox(core::CurrentChartState, box);
      const QString shown = config.Text1[static_cast<std::size_t>(box)]->text();
      const QString mark = config.Label2[static_cast<std::size_t>(box)]->text();
      prompts_.ExpectFolder(core::FolderPickerTitle(box), c.Text);
      config.findChild<QPushButton*>(QStringLiteral("Command1(%1)").arg(box))->click();
      prompts_.VerifyDone();
      SkipAskedPrompts();
      EXPECT_EQ(core::FolderOfBox(core::CurrentChartState, box), kept);
      if (c.Text.isEmpty()) {
        // An empty answer is taken as Cancel: the box and its mark stay.
        EXPECT_EQ(config.Text1[static_cast<std::size_t>(box)]->text(), shown);
        EXPECT_EQ(config.Label2[static_cast<std::size_t>(box)]->text(), mark);
      } else {
        EXPECT_EQ(config.Label2[static_cast<std::size_t>(box)]->text(), invalid);
      }
    }
  }
  // Keys typed into a box change nothing (the test keyboard types ASCII).
  for (const BadText& c : testsupport::BadTextsAnd({})) {
    bool ascii = true;
    for (const QChar ch : c.Text) ascii = ascii && ch.unicode() < 0x80;
    if (c.Text.size() > 64 || !ascii) continue;
    CountTried();
    const QString shown = config.Text1[0]->text();
    config.Text1[0]->setFocus();
    QTest::keyClicks(config.Text1[0], c.Text);
    QTest::keyClick(config.Text1[0], Qt::Key_Return);
    EXPECT_EQ(config.Text1[0]->text(), shown) << c.Label;
    ExpectNothingAsked(c.Label);
  }
}

}  // namespace appbadinput
}  // namespace apptest
