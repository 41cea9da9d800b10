// Bad names for an outline file, as the save dialog's name box hands them
// over from the toolbox's "Save outline" button: a name without a letter or a
// digit (blanks, dots or signs alone) is refused with the message that says
// which names are taken, and nothing is written; a name too long for the file
// system is reported as a failed write and nothing is left behind.
#include "app/bad_input_fixture.h"

#include "core/control_names.h"
#include "platform/paths.h"
#include "platform/safe_file.h"
#include "toolbox/batch_panel.h"

#include <QFileInfo>
#include <QPushButton>

namespace mapwinbadinput {

using testsupport::BadText;

class BadInputMapwin : public apptest::BadInputTest {};

TEST_F(BadInputMapwin, OutlineNamesWithoutALetterOrDigitAreRefused) {
  const QString title = QStringLiteral("Select the overlay file where to save the data");
  const QString folder =
      platform::FolderText(platform::ResolvePath(core::CurrentChartState.RootFolder, QStringLiteral("OUTLINES")));
  const QString refusal =
      QStringLiteral("Outlines are saved in the folder ") + folder + QStringLiteral(" under a name with a letter or a digit");
  auto* save = Box().findChild<QPushButton*>(core::ControlName(toolbox::kBatchButtons, 1));
  ASSERT_NE(save, nullptr);
  const QString longName = QString(testsupport::kVeryLongText, QLatin1Char('x'));
  struct Case {
    BadText Name;
    QString Message;  // empty: nothing is said
  };
  const Case cases[] = {
      {{"empty", QString()}, QString()},
      {{"blanks", QStringLiteral("   ")}, refusal},
      {{"only dots", QStringLiteral("...")}, refusal},
      {{"the folder above", QStringLiteral("..")}, refusal},
      {{"signs", QStringLiteral("?*! -+")}, refusal},
      {{"another folder, signs only", temp_.path() + QStringLiteral("/?*")},
       QStringLiteral("Outlines are saved in the folder ") + temp_.path() +
           QStringLiteral("/ under a name with a letter or a digit")},
      {{"long letters", longName},
       platform::CouldNotWriteMessage(folder + longName) + QStringLiteral(": File name too long")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name.Label);
    CountTried();
    prompts_.ExpectSaveFile(title, c.Name.Text);
    if (!c.Message.isEmpty()) prompts_.ExpectMessage(c.Message, QStringLiteral("Error"), platform::Buttons::Ok);
    save->click();
    prompts_.VerifyDone();
    SkipAskedPrompts();
  }
}

}  // namespace mapwinbadinput
