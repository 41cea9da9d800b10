#include "core/colour_tables.h"
#include "platform/painter_surface.h"
#include "platform/prompts.h"
#include "platform/qt_prompts.h"
#include "platform/widget_colours.h"
#include "support/scripted_prompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using platform::Answer;
using platform::Buttons;
using testsupport::PromptKind;
using testsupport::ScopedScriptedPrompts;
using testsupport::ScriptedPrompts;

TEST(ScriptedPrompts, PromptsMatchingTheScriptPassAndGetTheScriptedAnswers) {
  platform::Prompts* before = platform::InstalledPrompts();
  {
    ScopedScriptedPrompts script;
    script.ExpectMessage("Should the previous file be overwritten?", "Save", Buttons::YesNo, Answer::Yes)
        .ExpectInput("Enter the zoom level\r\n(deg)", "Custom zoom levels", QString("12.5"))
        .ExpectColour(std::nullopt)
        .ExpectSaveFile("Save the data in a text file", QString("/tmp/data.txt"))
        .ExpectFolder("Pick", QString("/home/user"));

    platform::Prompts& asked = platform::prompts();
    EXPECT_EQ(asked.Message("Should the previous file be overwritten?", "Save", Buttons::YesNo),
              Answer::Yes);
    EXPECT_EQ(asked.Input("Enter the zoom level\r\n(deg)", "Custom zoom levels", "3"),
              std::optional<QString>("12.5"));
    EXPECT_EQ(asked.PickColour(0x00FF00), 0x00FF00);  // cancelled: the initial colour
    EXPECT_EQ(asked.SaveFile("Save the data in a text file", "/r/", "TXT files|*.txt", 1, "data.txt"),
              std::optional<QString>("/tmp/data.txt"));
    EXPECT_EQ(asked.PickFolder("Pick", "/"), std::optional<QString>("/home/user/"));

    EXPECT_EQ(script.Remaining(), 0u);
    ASSERT_EQ(script.Asked().size(), 5u);
    EXPECT_EQ(script.Asked()[1].Default, "3");
    EXPECT_EQ(script.Asked()[3].Kind, PromptKind::SaveFile);
    EXPECT_EQ(script.Asked()[3].Default, "data.txt");
    EXPECT_TRUE(script.Asked()[4].Expected);
  }
  EXPECT_EQ(platform::InstalledPrompts(), before);
}

TEST(ScriptedPrompts, UnexpectedMessageFailsTheTestAndGetsTheSafeAnswer) {
  // No script at all: the test main's prompts catch it.
  Answer answer = Answer::Ok;
  EXPECT_NONFATAL_FAILURE(
      answer = platform::prompts().Message("Exit now?", "Exit from the program", Buttons::YesNoCancel),
      "Unexpected message box \"Exit now?\" titled \"Exit from the program\"");
  EXPECT_EQ(answer, Answer::Cancel);

  ScopedScriptedPrompts script;
  EXPECT_NONFATAL_FAILURE(answer = platform::prompts().Message("Delete it?", "Warning", Buttons::YesNo),
                          "the script expected no more prompts");
  EXPECT_EQ(answer, Answer::No);
  std::optional<QString> typed;
  EXPECT_NONFATAL_FAILURE(typed = platform::prompts().Input("Name", "New", "x"), "Unexpected input box");
  EXPECT_FALSE(typed.has_value());
}

TEST(ScriptedPrompts, MismatchAndLeftoverExpectationsFail) {
  ScriptedPrompts script;
  script.ExpectMessage("Object not found", "Search", Buttons::Ok);
  // Same text, other title: not the expected prompt; the expectation stays.
  EXPECT_NONFATAL_FAILURE(script.Message("Object not found", "Error", Buttons::Ok, platform::Icon::None),
                          "the script expected message box \"Object not found\" titled \"Search\"");
  // Other buttons.
  EXPECT_NONFATAL_FAILURE(script.Message("Object not found", "Search", Buttons::OkCancel,
                                         platform::Icon::None),
                          "with buttons Ok");
  EXPECT_EQ(script.Remaining(), 1u);
  EXPECT_NONFATAL_FAILURE(script.VerifyDone(), "Expected prompt never came: message box \"Object not found\"");

  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedPrompts dropped;
        dropped.ExpectPrinterSetup(true);
      },
      "Expected prompt never came: printer set-up dialog");
}

TEST(QtPrompts, ClassicFiltersBecomeQtFiltersMatchingBothCases) {
  EXPECT_EQ(platform::QtNameFilters("TXT files|*.txt|All files (*.*)|*.*"),
            QStringList({"TXT files (*.[tT][xX][tT])", "All files (*.*) (*)"}));
  EXPECT_EQ(platform::QtNameFilters("Pictures|*.gif;*.JPG"),
            QStringList({"Pictures (*.[gG][iI][fF] *.[jJ][pP][gG])"}));
  EXPECT_EQ(platform::QtNameFilters(""), QStringList());
}

namespace {

// Presses `button` on the message box once it is shown.
void PressWhenShown(QMessageBox::StandardButton button, QString* shownText) {
  QTimer::singleShot(0, [button, shownText] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      ADD_FAILURE() << "no message box is shown";
      return;
    }
    *shownText = box->text();
    if (button == QMessageBox::NoButton) {
      QTest::keyClick(box, Qt::Key_Escape);
    } else {
      box->button(button)->click();
    }
  });
}

}  // namespace

TEST(QtPrompts, MessageBoxAnswersTheButtonPressed) {
  platform::QtPrompts qtPrompts;
  QString shown;
  PressWhenShown(QMessageBox::No, &shown);
  EXPECT_EQ(qtPrompts.Message("Save?\r\nNow", "Exit from the program", Buttons::YesNoCancel,
                              platform::Icon::Question),
            Answer::No);
  EXPECT_EQ(shown, "Save?\nNow");
  PressWhenShown(QMessageBox::NoButton, &shown);  // Escape
  EXPECT_EQ(qtPrompts.Message("Save?", "Exit", Buttons::YesNoCancel, platform::Icon::None),
            Answer::Cancel);
  PressWhenShown(QMessageBox::Retry, &shown);
  EXPECT_EQ(qtPrompts.Message("Again?", "Error", Buttons::AbortRetryIgnore, platform::Icon::Critical),
            Answer::Retry);
}

namespace {

// Presses the file dialog's Open or Save button as it opened, once it is
// shown; `proposed` gets the name its name box shows. A dialog the button
// cannot close (the button disabled) is cancelled.
void AcceptFileDialogAsOpened(QString* proposed) {
  QTimer::singleShot(0, [proposed] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      ADD_FAILURE() << "no file dialog is shown";
      return;
    }
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) *proposed = name->text();
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    QPushButton* accept = buttons != nullptr ? buttons->button(buttons->standardButtons() & QDialogButtonBox::Open
                                                                   ? QDialogButtonBox::Open
                                                                   : QDialogButtonBox::Save)
                                             : nullptr;
    if (accept != nullptr) accept->click();
    if (dialog->isVisible()) dialog->reject();
  });
}

}  // namespace

// The name the load and save boxes propose is the file as it is spelled in
// the folder: the box opens "PROGRAM.OBS" when asked for "program.obs", and
// saving writes that file, not a second one beside it. A name that is not
// there is proposed as written.
TEST(QtPrompts, FileDialogsProposeTheFileAsSpelledOnDisk) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile file(dir.filePath(QStringLiteral("PROGRAM.OBS")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  const QString folder = dir.path() + u'/';
  const QString filter = QStringLiteral("OBS files|*.obs|All files (*.*)|*.*");
  platform::QtPrompts qtPrompts;
  for (const bool save : {false, true}) {
    SCOPED_TRACE(save ? "save" : "open");
    QString proposed;
    AcceptFileDialogAsOpened(&proposed);
    const std::optional<QString> chosen =
        save ? qtPrompts.SaveFile(QStringLiteral("Save"), folder, filter, 1, QStringLiteral("program.obs"))
             : qtPrompts.OpenFile(QStringLiteral("Load"), folder, filter, 1, QStringLiteral("program.obs"));
    EXPECT_EQ(proposed.toStdString(), "PROGRAM.OBS");
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(QFileInfo(*chosen).canonicalFilePath(), QFileInfo(file).canonicalFilePath());
  }
  QString proposed;
  AcceptFileDialogAsOpened(&proposed);
  const std::optional<QString> chosen =
      qtPrompts.SaveFile(QStringLiteral("Save"), folder, filter, 1, QStringLiteral("new.obs"));
  EXPECT_EQ(proposed.toStdString(), "new.obs");
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(QFileInfo(*chosen).fileName(), QStringLiteral("new.obs"));
}

namespace {

// What the user does in the colour dialog: confirms it as it opened, types a
// colour into its "HTML" box and confirms, or cancels it.
enum class ColourStep { OkUnchanged, TypeAndOk, Cancel };

// Does `step` in the colour dialog once it is shown; `opened` gets the text
// its "HTML" box shows then (the colour it opened on).
void InColourDialog(ColourStep step, const QString& typed, QString* opened) {
  QTimer::singleShot(0, [step, typed, opened] {
    auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      ADD_FAILURE() << "no colour dialog is shown";
      return;
    }
    QLineEdit* html = nullptr;
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
      if (label->text().contains(QLatin1String("HTML"))) html = qobject_cast<QLineEdit*>(label->buddy());
    }
    if (html == nullptr) {
      ADD_FAILURE() << "the colour dialog has no HTML box";
      dialog->reject();
      return;
    }
    *opened = html->text();
    if (step == ColourStep::Cancel) {
      QTest::keyClick(dialog, Qt::Key_Escape);
      return;
    }
    if (step == ColourStep::TypeAndOk) {
      html->selectAll();
      QTest::keyClicks(html, typed);
      QTest::keyClick(html, Qt::Key_Tab);
    }
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
}

}  // namespace

// The dialog opens on the colour a swatch of that colour number shows, a
// desktop colour resolved as the desktop paints it (not its index read as
// red). Confirmed unchanged, the colour
// number stays as it was (a desktop colour keeps following the desktop); a
// colour typed in comes back as that colour; Cancel keeps the number.
TEST(QtPrompts, ColourDialogOpensOnTheColourShownAndKeepsAnUnchangedNumber) {
  const platform::Colour buttonFace = core::SystemColour(15);
  const platform::Colour plain = core::RgbColour(0x12, 0x34, 0x56);
  const platform::Colour typed = core::RgbColour(0x33, 0x66, 0x99);
  const struct {
    platform::Colour Initial;
    ColourStep Step;
    platform::Colour Expected;
  } cases[] = {{buttonFace, ColourStep::OkUnchanged, buttonFace}, {buttonFace, ColourStep::TypeAndOk, typed},
               {buttonFace, ColourStep::Cancel, buttonFace},      {plain, ColourStep::OkUnchanged, plain},
               {plain, ColourStep::TypeAndOk, typed},             {plain, ColourStep::Cancel, plain}};
  platform::QtPrompts qtPrompts;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << "colour " << c.Initial << ", step " << static_cast<int>(c.Step));
    QString opened;
    InColourDialog(c.Step, QStringLiteral("#336699"), &opened);
    EXPECT_EQ(qtPrompts.PickColour(c.Initial), c.Expected);
    QLabel swatch;
    platform::SetBackColour(&swatch, c.Initial);
    EXPECT_EQ(opened.toStdString(), swatch.palette().color(QPalette::Window).name().toStdString());
  }
}

namespace {

// What the user does in the font dialog: confirms it as it opened, picks
// another face, makes it bold, or cancels it.
enum class FontStep { OkUnchanged, OtherFace, Bold, Cancel };

// Does `step` in the font dialog once it is shown; `opened` gets the font it
// opened on.
void InFontDialog(FontStep step, const QString& otherFace, QFont* opened) {
  QTimer::singleShot(0, [step, otherFace, opened] {
    auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      ADD_FAILURE() << "no font dialog is shown";
      return;
    }
    *opened = dialog->currentFont();
    if (step == FontStep::Cancel) {
      QTest::keyClick(dialog, Qt::Key_Escape);
      return;
    }
    const QFont shown = dialog->currentFont();
    QFont font(step == FontStep::OtherFace ? otherFace : shown.family());
    font.setPointSizeF(shown.pointSizeF());
    font.setBold(step == FontStep::Bold);
    if (step != FontStep::OkUnchanged) dialog->setCurrentFont(font);
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
}

}  // namespace

// The dialog opens on the installed face a stored name is drawn in, not on a
// stand-in for a name it does not know. Confirmed unchanged, the stored name
// and size stay (a fractional size too); another face chosen comes back by
// its family; a style change keeps the name; Cancel gives nothing.
TEST(QtPrompts, FontDialogOpensOnTheFaceInUseAndKeepsAnUnchangedName) {
  const QString mapped = platform::MapFontFamily(QStringLiteral("Monotype.com"));
  const QString other = mapped == QStringLiteral("DejaVu Serif") ? QStringLiteral("DejaVu Sans Mono")
                                                                 : QStringLiteral("DejaVu Serif");
  const struct {
    QString Name;
    double Size;
    FontStep Step;
    std::optional<QString> ExpectedName;
    double ExpectedSize;
    bool ExpectedBold;
  } cases[] = {
      {"Monotype.com", 6.75, FontStep::OkUnchanged, QStringLiteral("Monotype.com"), 6.75, false},
      {"Monotype.com", 6.75, FontStep::Bold, QStringLiteral("Monotype.com"), 6.75, true},
      {"Monotype.com", 10, FontStep::OtherFace, other, 10, false},
      {"Arial", 8, FontStep::OkUnchanged, QStringLiteral("Arial"), 8, false},
      {"Monotype.com", 10, FontStep::Cancel, std::nullopt, 0, false},
  };
  platform::QtPrompts qtPrompts;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Name.toStdString() << ", step " << static_cast<int>(c.Step));
    QFont opened;
    InFontDialog(c.Step, other, &opened);
    platform::FontChoice initial;
    initial.Font = platform::SurfaceFont{c.Name, c.Size};
    const std::optional<platform::FontChoice> chosen = qtPrompts.PickFont(initial);
    EXPECT_EQ(opened.family().toStdString(), platform::MapFontFamily(c.Name).toStdString());
    ASSERT_EQ(chosen.has_value(), c.ExpectedName.has_value());
    if (!chosen) continue;
    EXPECT_EQ(chosen->Font.Name.toStdString(), c.ExpectedName->toStdString());
    EXPECT_EQ(chosen->Font.Size, c.ExpectedSize);
    EXPECT_EQ(chosen->Font.Bold, c.ExpectedBold);
  }
}
