// Bad texts in the help reader's search box: a text found nowhere shows
// "( Not found )" in the box and keeps the selection, anything else selects
// the line found; nothing is ever asked and no file is written.
#include "app/bad_input_fixture.h"

#include "help/help_source.h"
#include "help/help_window.h"
#include "viewer/photo.h"

#include <QListWidget>
#include <QPushButton>

namespace helpbadinput {

using help::HelpWindow;
using testsupport::BadText;
using testsupport::BadTextsAnd;

class BadInputHelp : public apptest::BadInputTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    const help::CompiledHelp compiled = help::CompileHelpSource(
        "%chapter Positions\n%section Lines\nM 42 the Orion nebula\nAndromeda\n1,5 a line with a comma\n"
        "Perseus\n");
    ASSERT_TRUE(compiled.Ok);
    apptest::Touch(root_ + QStringLiteral("HELP/TARVO.HLP"), compiled.Bytes);
    StartProgram();
    viewer::Photo::Instance();
    TakeSnapshot();
  }
};

TEST_F(BadInputHelp, SearchBoxFindsOrSaysNotFoundInTheBox) {
  toolbox::Controls(Box()).Command2[19]->click();
  HelpWindow& h = HelpWindow::Instance();
  h.SetTopic(0);
  const std::vector<BadText> cases = BadTextsAnd({{"a found comma", QStringLiteral("1,5 A")}});
  for (const BadText& c : cases) {
    SCOPED_TRACE(c.Label);
    h.List1->setCurrentRow(0);
    TypeAndEnter(h.Text1, c.Text);
    ExpectNothingAsked(c.Label);
    const QString upper = c.Text.toUpper();
    const bool found = c.Text.trimmed().isEmpty() || c.Text.startsWith(QStringLiteral("1,5"));
    if (found) {
      // An empty or blank search takes the next line; a text found shows itself.
      EXPECT_NE(h.List1->currentRow(), 0);
      EXPECT_NE(h.Text1->text(), QString::fromLatin1(help::kNotFound));
    } else {
      EXPECT_EQ(h.Text1->text(), QString::fromLatin1(help::kNotFound));
      EXPECT_EQ(h.List1->currentRow(), 0);
    }
    EXPECT_TRUE(h.isVisible());
  }
}

}  // namespace helpbadinput
