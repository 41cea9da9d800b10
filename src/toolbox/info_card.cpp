/*
 * Builds the text label that stands in for the docked picture and chart, and fills it from the
 * toolbox's control store. AddInfoCardLabel has to run before ShowInfoCardText, which returns
 * without effect while the label's slot is absent or null. Each show reads the boxes and captions
 * afresh, so the card is a snapshot and does not follow later changes of the panel by itself.
 */
#include "toolbox/info_card.h"

#include "core/colour_tables.h"
#include "core/control_names.h"
#include "core/toolbox_controls.h"
#include "platform/fixed_pitch_font.h"
#include "platform/picture_box.h"
#include "platform/twips.h"
#include "platform/widget_colours.h"
#include "toolbox/obj_info.h"
#include "toolbox/object_panel.h"

#include <QLabel>

#include <cmath>

namespace toolbox {

namespace {

// The card's font size, points.
constexpr double kCardFontPoints = 6.75;
constexpr int kTypeCaptionLabel = 3;
// The order counts: entry i supplies DataCaptions[i], so Label1(13) becomes caption 2.
constexpr std::array<int, 4> kDataCaptionLabels = {7, 8, 13, 14};


QString Caption(int label) { return core::ToolboxControls().Text(core::ControlName(core::kKindLabels, label)); }

}  // namespace

QFont InfoCardFont() { return platform::FixedPitchFont(kCardFontPoints); }

objects::InfoCardFields InfoCardFieldsFromPanel() {
  const core::ToolboxControlStore& c = core::ToolboxControls();
  objects::InfoCardFields fields;
  for (std::size_t i = 0; i < fields.Boxes.size(); ++i) fields.Boxes[i] = c.Text(InfoBox(static_cast<int>(i)));
  const QString typeLabel = core::ControlName(core::kKindLabels, kTypeCaptionLabel);
  // The fixed caption steps in when the store holds no text for Label1(3).
  fields.TypeCaption = c.HasText(typeLabel) ? c.Text(typeLabel) : kTypeCaption;
  for (std::size_t i = 0; i < kDataCaptionLabels.size(); ++i) fields.DataCaptions[i] = Caption(kDataCaptionLabels[i]);
  return fields;
}

void AddInfoCardLabel(ObjInfo& box) {
  // Sizes the array to 27 entries: new slots are null until filled, and entries past index 26
  // would be cut off.
  Controls(box).Label2.resize(kInfoCardLabel + 1, nullptr);
  auto* card = new QLabel(QStringLiteral("(no image available)"));
  card->setObjectName(core::ControlName(QStringLiteral("Label2"), kInfoCardLabel));
  // Plain text keeps Qt from reading characters such as "<" in the card as markup.
  card->setTextFormat(Qt::PlainText);
  card->setFont(InfoCardFont());
  card->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  card->setAutoFillBackground(true);
  platform::SetBackColour(card, core::kBlack);
  platform::SetForeColour(card, core::RgbColour(192, 192, 192));
  card->setFixedSize(platform::TwipsToWholePixels(kDockedViewerWidthTwips),
                     platform::TwipsToWholePixels(kDockedViewerHeightTwips));
  card->hide();
  Controls(box).Label2[kInfoCardLabel] = card;
}

void ShowInfoCardText() {
  ObjInfo* box = ObjInfo::Existing();
  // The size is tested before the slot is read, so a shorter array is not indexed past its end.
  if (box == nullptr || Controls(*box).Label2.size() <= kInfoCardLabel || Controls(*box).Label2[kInfoCardLabel] == nullptr) return;
  Controls(*box).Picture3->hide();
  Controls(*box).Image2->hide();
  // The label shows the lines the card's CR LF ends separate.
  QString text = objects::InfoCardText(InfoCardFieldsFromPanel());
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // Only one closing line end is dropped; it would otherwise add an empty last line.
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  QLabel* card = Controls(*box).Label2[kInfoCardLabel];
  card->setText(text);
  card->show();
}

}  // namespace toolbox
