#include "platform/qt_prompts.h"

#include "platform/painter_surface.h"
#include "platform/paths.h"
#include "platform/widget_colours.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace platform {

namespace {

QWidget* DialogParent() { return QApplication::activeWindow(); }

QString BoxTitle(const QString& title) {
  return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

// Message texts use CR LF line breaks; a lone CR would show as a glyph.
QString PlainLines(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

QMessageBox::StandardButton ToStandard(Answer answer) {
  switch (answer) {
    case Answer::Ok: return QMessageBox::Ok;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    case Answer::Retry: return QMessageBox::Retry;
    case Answer::Abort: return QMessageBox::Abort;
    case Answer::Ignore: return QMessageBox::Ignore;
  }
  return QMessageBox::Ok;
}

std::vector<Answer> ButtonAnswers(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok: return {Answer::Ok};
    case Buttons::OkCancel: return {Answer::Ok, Answer::Cancel};
    case Buttons::YesNo: return {Answer::Yes, Answer::No};
    case Buttons::YesNoCancel: return {Answer::Yes, Answer::No, Answer::Cancel};
    case Buttons::RetryCancel: return {Answer::Retry, Answer::Cancel};
    case Buttons::AbortRetryIgnore: return {Answer::Abort, Answer::Retry, Answer::Ignore};
  }
  return {Answer::Ok};
}

QMessageBox::Icon ToQtIcon(Icon icon) {
  switch (icon) {
    case Icon::None: return QMessageBox::NoIcon;
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

// "*.txt" -> "*.[tT][xX][tT]": the file dialog matches names case-sensitively.
QString AnyCasePattern(const QString& pattern) {
  if (pattern == QLatin1String("*.*")) return QStringLiteral("*");
  QString out;
  for (const QChar c : pattern) {
    const QChar lower = c.toLower();
    const QChar upper = c.toUpper();
    if (c.isLetter() && lower != upper) {
      out += QLatin1Char('[') + lower + upper + QLatin1Char(']');
    } else {
      out += c;
    }
  }
  return out;
}

// The name a file dialog proposes: a bare name as the file of the folder is
// spelled on disk ("program.obs" shows "PROGRAM.OBS" when that file is
// there), so that the dialog's own case-sensitive check finds it and a save
// goes to that file, not to a second one beside it.
QString ProposedFileName(const QString& folder, const QString& fileName) {
  if (fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\'))) return fileName;
  return QFileInfo(ResolvePath(folder, fileName)).fileName();
}

std::optional<QString> RunFileDialog(bool save, const QString& title, const QString& folder,
                                     const QString& filter, int filterIndex,
                                     const QString& fileName) {
  QFileDialog dialog(DialogParent(), title, folder);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // Callers ask their own overwrite question.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog.setOption(QFileDialog::HideNameFilterDetails, true);
  const QStringList nameFilters = QtNameFilters(filter);
  if (!nameFilters.isEmpty()) {
    dialog.setNameFilters(nameFilters);
    if (filterIndex >= 1 && filterIndex <= nameFilters.size()) {
      dialog.selectNameFilter(nameFilters.at(filterIndex - 1));
    }
  }
  if (!fileName.isEmpty()) dialog.selectFile(ProposedFileName(folder, fileName));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty() || chosen.first().isEmpty()) return std::nullopt;
  return chosen.first();
}

}  // namespace

QStringList QtNameFilters(const QString& classicFilter) {
  QStringList result;
  const QStringList parts = classicFilter.split(QLatin1Char('|'));
  for (qsizetype i = 0; i < parts.size(); i += 2) {
    const QString description = parts.at(i).trimmed();
    const QString patternText = i + 1 < parts.size() ? parts.at(i + 1) : QString();
    if (description.isEmpty() && patternText.trimmed().isEmpty()) continue;
    QStringList patterns;
    for (const QString& pattern : patternText.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      const QString trimmed = pattern.trimmed();
      if (!trimmed.isEmpty()) patterns << AnyCasePattern(trimmed);
    }
    if (patterns.isEmpty()) patterns << QStringLiteral("*");
    result << QStringLiteral("%1 (%2)").arg(description, patterns.join(QLatin1Char(' ')));
  }
  return result;
}

Answer QtPrompts::Message(const QString& text, const QString& title, Buttons buttons, Icon icon) {
  QMessageBox box(ToQtIcon(icon), BoxTitle(title), PlainLines(text), QMessageBox::NoButton,
                  DialogParent());
  box.setTextFormat(Qt::PlainText);
  const std::vector<Answer> answers = ButtonAnswers(buttons);
  for (const Answer answer : answers) box.addButton(ToStandard(answer));
  box.setDefaultButton(ToStandard(answers.front()));
  box.setEscapeButton(box.button(ToStandard(CancellingAnswer(buttons))));
  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  const QMessageBox::StandardButton pressed =
      clicked != nullptr ? box.standardButton(clicked) : QMessageBox::NoButton;
  for (const Answer answer : answers) {
    if (ToStandard(answer) == pressed) return answer;
  }
  return CancellingAnswer(buttons);
}

std::optional<QString> QtPrompts::Input(const QString& prompt, const QString& title,
                                        const QString& defaultText) {
  bool ok = false;
  const QString text = QInputDialog::getText(DialogParent(), BoxTitle(title), PlainLines(prompt),
                                             QLineEdit::Normal, defaultText, &ok);
  if (!ok) return std::nullopt;
  return text;
}

std::optional<QString> QtPrompts::OpenFile(const QString& title, const QString& folder,
                                           const QString& filter, int filterIndex,
                                           const QString& fileName) {
  return RunFileDialog(false, title, folder, filter, filterIndex, fileName);
}

std::optional<QString> QtPrompts::SaveFile(const QString& title, const QString& folder,
                                           const QString& filter, int filterIndex,
                                           const QString& fileName) {
  return RunFileDialog(true, title, folder, filter, filterIndex, fileName);
}

Colour QtPrompts::PickColour(Colour initial) {
  // The dialog opens on the colour the number paints a control in, a desktop
  // colour resolved; kept unchanged, the number stays, so that a desktop
  // colour goes on following the desktop.
  const QColor start = WidgetColour(initial);
  const QColor chosen = QColorDialog::getColor(start, DialogParent());
  if (!chosen.isValid() || chosen.rgb() == start.rgb()) return initial;
  return PackColour(chosen.red(), chosen.green(), chosen.blue());
}

std::optional<FontChoice> QtPrompts::PickFont(const FontChoice& initial) {
  // The dialog opens on the face the name is drawn in (a stored name such as
  // "Monotype.com" is mapped to an installed family as surfaces map it); a
  // face or size left as the dialog opened keeps the stored name or size, so
  // that confirming unchanged changes nothing.
  QFont start(MapFontFamily(initial.Font.Name));
  if (initial.Font.Size > 0) start.setPointSizeF(initial.Font.Size);
  start.setBold(initial.Font.Bold);
  start.setItalic(initial.Font.Italic);
  start.setUnderline(initial.Underline);
  start.setStrikeOut(initial.Strikeout);
  QFontDialog dialog(start, DialogParent());
  const QFont opened = dialog.currentFont();
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QFont chosen = dialog.selectedFont();
  FontChoice result;
  result.Font.Name = chosen.family() == opened.family() ? initial.Font.Name : chosen.family();
  result.Font.Size = chosen.pointSizeF() > 0 && chosen.pointSizeF() != opened.pointSizeF() ? chosen.pointSizeF()
                                                                                           : initial.Font.Size;
  result.Font.Bold = chosen.bold();
  result.Font.Italic = chosen.italic();
  result.Underline = chosen.underline();
  result.Strikeout = chosen.strikeOut();
  return result;
}

bool QtPrompts::SetupPrinter(QPrinter& printer) {
  QPrintDialog dialog(&printer, DialogParent());
  return dialog.exec() == QDialog::Accepted;
}

std::optional<QString> QtPrompts::PickFolder(const QString& title, const QString& start) {
  const QString chosen = QFileDialog::getExistingDirectory(DialogParent(), title, start);
  if (chosen.isEmpty()) return std::nullopt;
  return FolderText(chosen);
}

}  // namespace platform
