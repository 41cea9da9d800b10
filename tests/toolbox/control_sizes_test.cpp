// The toolbox's controls ask for the sizes of the font they show in: every
// label and combo box of the window, on every page, asks for the same size
// hint and minimum size hint as a twin of it made afresh beside it with the
// same font, text and size limits. A control whose sizes were taken in
// another font (the application's, before it joined the window) would differ
// from its twin and could be laid out too small or too large for its text.
#include "toolbox/toolbox_fixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>

namespace toolboxtest {
namespace {

QString SizesOf(const QWidget* widget) {
  return QStringLiteral("%1x%2 (at least %3x%4)")
      .arg(widget->sizeHint().width())
      .arg(widget->sizeHint().height())
      .arg(widget->minimumSizeHint().width())
      .arg(widget->minimumSizeHint().height());
}

// What differs between a control's sizes and those of its twin (made beside
// it, given the same font and size limits here), or nothing.
QString TwinMisfit(const QWidget* control, QWidget& twin) {
  twin.setFont(control->font());
  twin.setMinimumSize(control->minimumSize());
  twin.setMaximumSize(control->maximumSize());
  if (control->sizeHint() == twin.sizeHint() && control->minimumSizeHint() == twin.minimumSizeHint()) return {};
  return QStringLiteral("%1 %2 asks for %3, measured afresh %4")
      .arg(control->objectName(), QString::fromLatin1(control->metaObject()->className()), SizesOf(control),
           SizesOf(&twin));
}

QString LabelTwinMisfit(const QLabel* label) {
  QLabel twin(label->parentWidget());
  twin.setFrameStyle(label->frameStyle());
  twin.setLineWidth(label->lineWidth());
  twin.setContentsMargins(label->contentsMargins());
  twin.setMargin(label->margin());
  twin.setIndent(label->indent());
  twin.setAlignment(label->alignment());
  twin.setWordWrap(label->wordWrap());
  twin.setTextFormat(label->textFormat());
  // A caption with a buddy shows its mnemonic underlined, not its "&".
  twin.setBuddy(label->buddy());
  if (!label->pixmap().isNull()) {
    twin.setPixmap(label->pixmap());
  } else {
    twin.setText(label->text());
  }
  return TwinMisfit(label, twin);
}

QString ComboTwinMisfit(const QComboBox* combo) {
  QComboBox twin(combo->parentWidget());
  twin.setEditable(combo->isEditable());
  twin.setSizeAdjustPolicy(combo->sizeAdjustPolicy());
  twin.setMinimumContentsLength(combo->minimumContentsLength());
  twin.setIconSize(combo->iconSize());
  twin.setFrame(combo->hasFrame());
  for (int i = 0; i < combo->count(); ++i) twin.addItem(combo->itemIcon(i), combo->itemText(i));
  twin.setCurrentIndex(combo->currentIndex());
  return TwinMisfit(combo, twin);
}

class ControlSizes : public ToolboxTest {};

TEST_F(ControlSizes, EveryLabelAndComboBoxIsMeasuredInTheFontItShowsIn) {
  toolbox::ObjInfo& box = Create();
  box.show();
  QCoreApplication::processEvents();
  QStringList misfits;
  int measured = 0;
  for (QLabel* label : box.findChildren<QLabel*>()) {
    if (label->window() != &box) continue;
    ShowPageOf(label);
    QCoreApplication::processEvents();
    ++measured;
    if (const QString misfit = LabelTwinMisfit(label); !misfit.isEmpty()) misfits << misfit;
  }
  for (QComboBox* combo : box.findChildren<QComboBox*>()) {
    if (combo->window() != &box) continue;
    // A combo box measures its items again when it first shows.
    ShowPageOf(combo);
    QCoreApplication::processEvents();
    ++measured;
    if (const QString misfit = ComboTwinMisfit(combo); !misfit.isEmpty()) misfits << misfit;
  }
  EXPECT_GT(measured, 100);
  EXPECT_TRUE(misfits.isEmpty()) << misfits.join(QLatin1Char('\n')).toStdString() << "\n(" << misfits.size()
                                 << " in all)";
}

}  // namespace
}  // namespace toolboxtest
