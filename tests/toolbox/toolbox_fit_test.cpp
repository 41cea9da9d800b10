// The toolbox at the widths it is laid out for: folded within 4950 twips,
// deployed within 8900 twips, and in each of its layouts (folded, deployed
// beside the Quick Finder, the vertical layout) every text on every tab and
// sub-tab whole in the room its control gives it: captions, labels, tab
// captions, group titles, boxes' texts and list rows, none cut, none
// overlapping another, none outside what shows or scrolls into view; a
// column heading's titles over their columns. Every list holds a row of the
// kind it shows, and the intro panel shows as at a start.
#include "toolbox/toolbox_fixture.h"

#include "catalog/field_text.h"
#include "catalog/observing_list.h"
#include "catalog/quick_finder.h"
#include "planner/batch_config.h"
#include "platform/fixed_pitch_font.h"
#include "platform/twips.h"
#include "solarsys/minor_body_tables.h"
#include "telescope/serial_text.h"
#include "toolbox/object_panel.h"
#include "toolbox/quick_finder_lists.h"
#include "toolbox/quick_finder_panel.h"
#include "toolbox/visibility_hooks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <functional>
#include <memory>

namespace toolboxtest {
namespace {

// The widths the toolbox is laid out for, pixels.
int Pixels(double twips) { return static_cast<int>(std::lround(platform::TwipsToPixels(twips))); }
const int kFoldedWidth = Pixels(toolbox::kFoldedToolboxWidthTwips);
const int kDeployedWidth = Pixels(toolbox::kDeployedToolboxWidthTwips);
// The least text size that reads, points.
constexpr double kLeastPoints = 8.0;

QString Describe(const QWidget* widget) {
  const QString name = widget->objectName().isEmpty() ? QStringLiteral("(unnamed)") : widget->objectName();
  return name + QLatin1Char(' ') + QString::fromLatin1(widget->metaObject()->className());
}

QString SizeText(const QSize& size) { return QStringLiteral("%1x%2").arg(size.width()).arg(size.height()); }

// The room a text is drawn in against what it needs; empty when it fits.
QString Misfit(const QWidget* widget, const QString& text, const QSize& needs, const QRect& room) {
  if (needs.width() <= room.width() && needs.height() <= room.height()) return QString();
  return QStringLiteral("%1 \"%2\" needs %3, has %4")
      .arg(Describe(widget), text, SizeText(needs), SizeText(room.size()));
}

QSize TextSize(const QFontMetrics& metrics, const QString& text) {
  return metrics.size(Qt::TextShowMnemonic | Qt::TextExpandTabs, text);
}

QString LabelMisfit(const QLabel* label) {
  const QString text = label->text();
  if (text.trimmed().isEmpty() || label->textFormat() == Qt::RichText || Qt::mightBeRichText(text)) return QString();
  QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
  int indent = label->indent();
  if (indent < 0 && label->frameWidth() > 0) indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
  if (indent > 0) room.setLeft(room.left() + indent);
  const QFontMetrics metrics = label->fontMetrics();
  if (!label->wordWrap()) return Misfit(label, text, TextSize(metrics, text), room);
  const QRect wrapped =
      metrics.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap | Qt::TextShowMnemonic, text);
  return Misfit(label, text, wrapped.size(), room);
}

QString ButtonMisfit(const QAbstractButton* button) {
  const QString text = button->text();
  if (text.isEmpty()) return QString();
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = text;
  option.icon = button->icon();
  option.iconSize = button->iconSize();
  QStyle::SubElement contents = QStyle::SE_PushButtonContents;
  if (qobject_cast<const QCheckBox*>(button) != nullptr) contents = QStyle::SE_CheckBoxContents;
  if (qobject_cast<const QRadioButton*>(button) != nullptr) contents = QStyle::SE_RadioButtonContents;
  if (const auto* push = qobject_cast<const QPushButton*>(button)) {
    if (push->isFlat()) option.features |= QStyleOptionButton::Flat;
  }
  QSize needs = TextSize(button->fontMetrics(), text);
  if (!option.icon.isNull()) needs.rwidth() += option.iconSize.width() + 4;
  return Misfit(button, text, needs, button->style()->subElementRect(contents, &option, button));
}

QString GroupTitleMisfit(const QGroupBox* box) {
  if (box->title().isEmpty()) return QString();
  QStyleOptionGroupBox option;
  option.initFrom(box);
  option.text = box->title();
  option.lineWidth = 1;
  option.textAlignment = box->alignment();
  option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  if (box->isCheckable()) option.subControls |= QStyle::SC_GroupBoxCheckBox;
  const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
  const QSize needs = TextSize(box->fontMetrics(), box->title());
  // The title's place, within the box.
  return Misfit(box, box->title(), needs, label.intersected(box->rect()));
}

QStringList TabMisfits(const QTabBar* bar) {
  QStringList misfits;
  for (int i = 0; i < bar->count(); ++i) {
    const QString text = bar->tabText(i);
    QStyleOptionTab option;
    option.initFrom(bar);
    option.rect = bar->tabRect(i);
    option.text = text;
    option.shape = bar->shape();
    option.documentMode = bar->documentMode();
    const QRect room = bar->style()->subElementRect(QStyle::SE_TabBarTabText, &option, bar);
    const QString misfit = Misfit(bar, text, TextSize(bar->fontMetrics(), text), room);
    if (!misfit.isEmpty()) misfits << misfit;
    // A row of tabs that does not scroll shows each tab whole.
    if (!bar->usesScrollButtons() && !bar->rect().contains(option.rect)) {
      misfits << QStringLiteral("%1 tab \"%2\" lies outside its row").arg(Describe(bar), text);
    }
  }
  return misfits;
}

QStringList ComboMisfits(const QComboBox* combo) {
  QStringList misfits;
  // An editable box's text is its line edit's.
  if (combo->isEditable()) return misfits;
  QStyleOptionComboBox option;
  option.initFrom(combo);
  option.editable = false;
  option.frame = combo->hasFrame();
  option.currentText = combo->currentText();
  const QRect room = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
  // Any entry may be the one shown.
  for (int i = 0; i < combo->count(); ++i) {
    const QString misfit = Misfit(combo, combo->itemText(i), TextSize(combo->fontMetrics(), combo->itemText(i)), room);
    if (!misfit.isEmpty()) misfits << misfit;
  }
  return misfits;
}

QString LineEditMisfit(const QLineEdit* edit) {
  const QString text = edit->displayText();
  if (text.isEmpty()) return QString();
  // The box's inner margin on each side (Qt's line edits keep 2 pixels).
  constexpr int kInnerMargin = 2;
  QRect room = edit->contentsRect().marginsRemoved(edit->textMargins());
  if (edit->hasFrame()) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).marginsRemoved(edit->textMargins());
  }
  room.adjust(kInnerMargin, 0, -kInnerMargin, 0);
  return Misfit(edit, text, QSize(edit->fontMetrics().horizontalAdvance(text), edit->fontMetrics().height()), room);
}

// The lists that scroll sideways, as lists do: the Quick Finder's output list
// and its target lists, whose rows are longer than the deployed width gives
// them. Every other list shows its rows whole.
bool ScrollsSideways(const QListWidget* list) {
  if (list->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) return false;
  if (list->objectName() == core::kOutputList) return true;
  for (int i = 0; i < toolbox::kFinderTargetLists; ++i) {
    if (list->objectName() == core::ControlName(core::kTargetLists, i)) return true;
  }
  return false;
}

// The blank a list's style keeps on each side of a row's text.
int RowTextMargin(const QListWidget* list) {
  return list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
}

QStringList ListMisfits(const QListWidget* list) {
  QStringList misfits;
  const int margin = RowTextMargin(list);
  for (int i = 0; i < list->count(); ++i) {
    const QListWidgetItem* item = list->item(i);
    const QFontMetrics metrics(item->font().resolve(list->font()));
    const QSize needs(metrics.horizontalAdvance(item->text()) + 2 * margin, metrics.height());
    QRect room = list->visualItemRect(item);
    if (!ScrollsSideways(list)) room.setRight(std::min(room.right(), list->viewport()->width() - 1));
    const QString misfit = Misfit(list, item->text(), needs, room);
    if (!misfit.isEmpty()) misfits << misfit;
  }
  return misfits;
}

// The list a label heads: the nearest list below it in the same widget, when
// the label's text is a row of column titles set apart by runs of blanks.
const QListWidget* HeadedList(const QLabel* label) {
  static const QRegularExpression titles(QStringLiteral("\\S {2,}\\S"));
  if (label->parentWidget() == nullptr || !titles.match(label->text()).hasMatch()) return nullptr;
  const QRect place = label->geometry();
  const QListWidget* headed = nullptr;
  for (const QListWidget* list : label->parentWidget()->findChildren<const QListWidget*>(Qt::FindDirectChildrenOnly)) {
    const QRect under = list->geometry();
    if (under.top() <= place.bottom() || under.left() > place.right() || under.right() < place.left()) continue;
    if (headed == nullptr || under.top() < headed->geometry().top()) headed = list;
  }
  return headed;
}

// Each title of a column heading stands over the characters at the same
// place of the rows below it: the heading and the rows share their left
// edge and their pitch. A title more than a pixel off is out of line.
QStringList HeadingMisfits(const QLabel* heading) {
  QStringList misfits;
  const QListWidget* list = HeadedList(heading);
  if (list == nullptr || list->count() == 0) return misfits;
  const QString text = heading->text();
  QRect room = heading->contentsRect().adjusted(heading->margin(), heading->margin(), -heading->margin(),
                                                -heading->margin());
  if (heading->indent() > 0) room.setLeft(room.left() + heading->indent());
  const QFontMetricsF titles(heading->font());
  const double titlesLeft = heading->geometry().left() + titles.boundingRect(room, heading->alignment(), text).left();
  const QListWidgetItem* item = list->item(0);
  const QFontMetricsF columns(item->font().resolve(list->font()));
  const double rowLeft = list->viewport()->mapTo(heading->parentWidget(), list->visualItemRect(item).topLeft()).x() +
                         RowTextMargin(list);
  for (qsizetype at = 0; at < text.size(); ++at) {
    if (text[at] == QLatin1Char(' ') || (at > 0 && text[at - 1] != QLatin1Char(' '))) continue;
    const double title = titlesLeft + titles.horizontalAdvance(text.left(at));
    const double column = rowLeft + columns.horizontalAdvance(item->text().leftJustified(at, QLatin1Char(' '), true));
    if (std::abs(title - column) > 1) {
      const QString word = text.mid(at).section(QLatin1Char(' '), 0, 0);
      misfits << QStringLiteral("%1 title \"%2\" stands %3 px %4 of its column in %5")
                     .arg(Describe(heading), word)
                     .arg(std::lround(std::abs(title - column)))
                     .arg(title < column ? QStringLiteral("left") : QStringLiteral("right"), Describe(list));
    }
  }
  return misfits;
}

QStringList HeaderMisfits(const QHeaderView* header) {
  QStringList misfits;
  if (header->model() == nullptr) return misfits;
  const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
  for (int section = 0; section < header->count(); ++section) {
    if (header->isSectionHidden(section)) continue;
    const QString text = header->model()->headerData(section, header->orientation()).toString();
    const QSize needs(header->fontMetrics().horizontalAdvance(text) + 2 * margin, header->fontMetrics().height());
    const QString misfit =
        Misfit(header, text, needs, QRect(0, 0, header->sectionSize(section), header->height()));
    if (!misfit.isEmpty()) misfits << misfit;
  }
  return misfits;
}

// The texts of one control that do not fit it.
QStringList ControlMisfits(const QWidget* widget) {
  QStringList misfits;
  const auto add = [&misfits](const QString& misfit) {
    if (!misfit.isEmpty()) misfits << misfit;
  };
  if (const auto* label = qobject_cast<const QLabel*>(widget)) {
    add(LabelMisfit(label));
    misfits << HeadingMisfits(label);
  }
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) add(ButtonMisfit(button));
  if (const auto* box = qobject_cast<const QGroupBox*>(widget)) add(GroupTitleMisfit(box));
  if (const auto* bar = qobject_cast<const QTabBar*>(widget)) misfits << TabMisfits(bar);
  if (const auto* combo = qobject_cast<const QComboBox*>(widget)) misfits << ComboMisfits(combo);
  if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) add(LineEditMisfit(edit));
  if (const auto* list = qobject_cast<const QListWidget*>(widget)) misfits << ListMisfits(list);
  if (const auto* header = qobject_cast<const QHeaderView*>(widget)) misfits << HeaderMisfits(header);
  return misfits;
}

bool HoldsText(const QWidget* widget) {
  return qobject_cast<const QLabel*>(widget) != nullptr || qobject_cast<const QAbstractButton*>(widget) != nullptr ||
         qobject_cast<const QComboBox*>(widget) != nullptr || qobject_cast<const QLineEdit*>(widget) != nullptr ||
         qobject_cast<const QListWidget*>(widget) != nullptr;
}

// Where a control lies outside what shows of the widgets it sits in: a
// page that scrolls shows what lies below (its scroll bar reaches it), but
// nothing to the side of its width.
QString OutOfSight(const QWidget* widget, const QWidget* window) {
  QRect place = widget->rect();
  for (const QWidget* w = widget; w != window && w->parentWidget() != nullptr; w = w->parentWidget()) {
    place.translate(w->pos());
    const QWidget* parent = w->parentWidget();
    const QRect shown = parent->rect();
    const auto* area = qobject_cast<const QScrollArea*>(parent->parentWidget());
    const bool scrolls = area != nullptr && parent->objectName() == QLatin1String("qt_scrollarea_viewport") &&
                         area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    if (scrolls && place.left() >= shown.left() && place.right() <= shown.right()) {
      // What the page's scroll bar brings into view shows in the viewport.
      place = shown;
      continue;
    }
    if (!shown.contains(place)) {
      return QStringLiteral("%1 (%2,%3 %4) lies outside %5 (%6)")
          .arg(Describe(widget))
          .arg(place.x())
          .arg(place.y())
          .arg(SizeText(place.size()), Describe(parent), SizeText(parent->size()));
    }
    place = place.intersected(shown);
  }
  return QString();
}

// Every text that does not read whole among the controls under `root` that
// show in `window`: cut, too small, overlapping a neighbour or out of sight.
QStringList Misfits(const QWidget* window, const QWidget* root) {
  QStringList misfits;
  std::vector<const QWidget*> controls;
  if (root != window && root->isVisibleTo(window)) controls.push_back(root);
  for (const QWidget* w : root->findChildren<QWidget*>()) {
    if (!w->isWindow() && w->isVisibleTo(window)) controls.push_back(w);
  }
  for (const QWidget* w : controls) {
    misfits << ControlMisfits(w);
    if (!HoldsText(w) && qobject_cast<const QTabBar*>(w) == nullptr && qobject_cast<const QGroupBox*>(w) == nullptr) {
      continue;
    }
    if (QFontInfo(w->font()).pointSizeF() < kLeastPoints) {
      misfits << QStringLiteral("%1 reads at %2 pt").arg(Describe(w)).arg(QFontInfo(w->font()).pointSizeF());
    }
    const QString hidden = OutOfSight(w, window);
    if (!hidden.isEmpty()) misfits << hidden;
    // Neighbours that hold texts never lie over each other.
    const QWidget* parent = w->parentWidget();
    if (parent == nullptr || !HoldsText(w)) continue;
    for (const QObject* other : parent->children()) {
      const auto* sibling = qobject_cast<const QWidget*>(other);
      if (sibling == nullptr || sibling <= w || sibling->isWindow() || !sibling->isVisibleTo(window) ||
          !HoldsText(sibling)) {
        continue;
      }
      if (sibling->geometry().intersects(w->geometry())) {
        misfits << QStringLiteral("%1 overlaps %2").arg(Describe(w), Describe(sibling));
      }
    }
  }
  // A page that scrolls does so downwards only: every row fits its width.
  // A page inside a page that scrolls scrolls with it: one scroll bar.
  for (const QScrollArea* area : root->findChildren<QScrollArea*>()) {
    if (!area->isVisibleTo(window)) continue;
    const QWidget* page = area->widget() != nullptr ? area->widget() : area;
    if (area->horizontalScrollBar()->isVisibleTo(window)) {
      misfits << QStringLiteral("%1 scrolls sideways").arg(Describe(page));
    }
    const QWidget* outer = area->parentWidget();
    while (outer != nullptr && qobject_cast<const QScrollArea*>(outer) == nullptr) outer = outer->parentWidget();
    if (outer != nullptr && area->verticalScrollBar()->isVisibleTo(window)) {
      misfits << QStringLiteral("%1 has a scroll bar of its own inside the page that scrolls, %2")
                     .arg(Describe(page), Describe(outer));
    }
  }
  misfits.removeDuplicates();
  return misfits;
}

// Turns every tab strip of the window to each of its pages in turn, the
// strips that hold it to the page that holds it, and collects what does not
// fit: the window's own controls once, then each page's.
QStringList WalkPages(QWidget& window, int& pages) {
  QStringList misfits = Misfits(&window, &window);
  for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
    for (int i = 0; i < tabs->count(); ++i) {
      QWidget* page = tabs->widget(i);
      ShowPageOf(page);
      QCoreApplication::processEvents();
      if (!page->isVisibleTo(&window)) continue;
      ++pages;
      for (const QString& misfit : Misfits(&window, tabs)) {
        misfits << tabs->objectName() + QStringLiteral(" page ") + QString::number(i) + QStringLiteral(": ") + misfit;
      }
    }
  }
  misfits.removeDuplicates();
  return misfits;
}

class ToolboxFit : public ToolboxTest {
 protected:
  void TearDown() override {
    ToolboxTest::TearDown();
    catalog::ObservingList().ForgetLines();
  }

  // The toolbox at a start on which no display box changes, so that the
  // intro panel shows until a command, with a row of each kind in every list.
  toolbox::ObjInfo& Shown() {
    core::CurrentChartState.ShowConstellationLabels = 0;
    // The load fills the magnification list from the accessories, and shows
    // the maintenance strip once it has read the batch set-up.
    toolbox::RegisterVisibilityHooks();
    toolbox::RegisterObjectPanelHooks();
    planner::RegisterBatchHooks();
    Touch(root_ + QStringLiteral("BATCH_CONFIG.INI"),
          "ATLAS_FOLDER=BATCH/\r\nINPUT_LIST_FILE=BATCH/SAMPLE_LIST.TXT\r\nOUTPUT_DIR=BATCH/\r\n");
    toolbox::ObjInfo& box = Create();
    box.show();
    QCoreApplication::processEvents();
    FillLists();
    QCoreApplication::processEvents();
    return box;
  }

  // A row of each kind of list as the program writes it.
  static void FillLists() {
    core::ToolboxControlStore& store = core::ToolboxControls();
    // The port monitor: an order sent and its answer.
    store.SetLines(QStringLiteral("List1"),
                   QStringList{telescope::FormatSerialText(QStringLiteral("[OUT1] :Sd +22*00:52#\r"),
                                                           telescope::SerialTextMode::HashCodes, true)}
                       << telescope::ReceivedLogLines(1, QStringLiteral("1\r"), true));
    // The comet and minor-planet tables.
    store.SetLines(core::kCometList, {solarsys::MinorBodyListLine(QStringLiteral("LEO"), 10.4, 17,
                                                                  QStringLiteral("C/2023 A3 (Tsuchinshan-ATLAS)"))});
    store.SetLines(core::kAsteroidList,
                   {solarsys::MinorBodyListLine(QStringLiteral("VIR"), 7.6, 4, QStringLiteral("4 Vesta"))});
    // An object made active goes into the name and visited histories.
    const QString name = catalog::PaddedText(QStringLiteral("NGC 2237"), 16);
    core::CallHook(core::Hooks().ToolboxPanels.AddToObjectHistory, name, QStringLiteral("MON BRTNB ") + name);
    // The observing list's short list.
    catalog::ObservingList().Append({QStringLiteral("NGC 2237 Rosette Nebula    MON 06 32.3 +05 03 BRTNB")});
    // The Quick Finder's output and target lists.
    catalog::ObjectRecord rec;
    rec.Name1 = name;
    rec.Name2 = catalog::PaddedText(QStringLiteral("Rosette Nebula"), 17);
    rec.ObjectType = QStringLiteral("BRTNB");
    rec.Constellation = QStringLiteral("MON");
    rec.RaText = QStringLiteral("06 32.3");
    rec.DecText = QStringLiteral("+05 03");
    rec.Magnitude = QStringLiteral("4.8");
    rec.Description = QStringLiteral("Bright nebula around the cluster NGC 2244");
    rec.SizeText = QStringLiteral("80'x60'");
    store.SetLines(core::kOutputList, {catalog::QuickFinderLine(rec)});
    for (int i = 0; i < toolbox::kFinderTargetLists; ++i) {
      store.SetLines(core::ControlName(core::kTargetLists, i),
                     {QStringLiteral("Betelgeuse    alf Ori   0.45 M1 05 55.2 +07 24")});
    }
  }

  static void Fold(toolbox::ObjInfo& box, bool deployed) {
    core::ToolboxControls().SetText(QStringLiteral("Label16"), deployed ? QStringLiteral("<<") : QStringLiteral(">>"));
    box.resize(deployed ? kDeployedWidth : kFoldedWidth, box.height());
    QCoreApplication::processEvents();
  }
};

TEST_F(ToolboxFit, TheToolboxTakesItsWidthsFoldedAndDeployed) {
  toolbox::ObjInfo& box = Shown();
  Fold(box, false);
  EXPECT_LE(box.minimumSizeHint().width(), kFoldedWidth);
  EXPECT_EQ(box.width(), kFoldedWidth);
  Fold(box, true);
  EXPECT_TRUE(toolbox::Controls(box).SSTab10->isVisibleTo(&box));
  EXPECT_LE(box.minimumSizeHint().width(), kDeployedWidth);
  EXPECT_EQ(box.width(), kDeployedWidth);
  // The toolbox's own column keeps the folded width beside the Quick Finder.
  EXPECT_LE(toolbox::Controls(box).SSTab1->mapTo(&box, QPoint(toolbox::Controls(box).SSTab1->width(), 0)).x(),
            kFoldedWidth);
  Fold(box, false);
  EXPECT_EQ(box.width(), kFoldedWidth);
}

TEST_F(ToolboxFit, EveryTextOfEveryPageReadsWholeInEachLayout) {
  toolbox::ObjInfo& box = Shown();
  // Texts at the size the layout is made for, and none smaller than reads.
  EXPECT_NEAR(QFontInfo(box.font()).pointSizeF(), 8.25, 0.2);
  struct Layout {
    const char* Name;
    bool Deployed;
    bool Vertical;
  };
  const Layout layouts[] = {{"folded", false, false}, {"deployed", true, false}, {"vertical", true, true}};
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.Name);
    Fold(box, layout.Deployed);
    if (layout.Vertical) {
      toolbox::Controls(box).Check1[toolbox::kVerticalToolboxBox]->setChecked(true);
      QCoreApplication::processEvents();
      EXPECT_LE(box.width(), kFoldedWidth);
    }
    // The intro panel shows until the first command (ticking the vertical
    // layout's box is one): the walk reads it too.
    if (!layout.Vertical) {
      std::vector<const QLabel*> intro(toolbox::Controls(box).Label6.begin(), toolbox::Controls(box).Label6.end());
      intro.push_back(toolbox::Controls(box).Image1);
      for (const QLabel* label : intro) EXPECT_TRUE(label->isVisibleTo(&box)) << Describe(label).toStdString();
    }
    int pages = 0;
    const QStringList misfits = WalkPages(box, pages);
    EXPECT_TRUE(misfits.isEmpty()) << misfits.join(QLatin1Char('\n')).toStdString() << "\n(" << misfits.size()
                                   << " in all)";
    // Every page of every strip the layout shows was looked at.
    EXPECT_GE(pages, layout.Deployed ? 72 : 58);
  }
}

// The walk finds a text that its control cuts, whatever the control.
TEST(TextFitCheck, FindsACutTextOfEachKindOfControl) {
  const QString caption = QStringLiteral("Constellation borders");
  struct Case {
    const char* Name;
    std::function<QWidget*()> Make;
    // Puts the control wrong; without it the window is narrowed below the
    // control's least size, as a window too narrow for its controls
    // squeezes them.
    std::function<void(QWidget* control)> Narrow = nullptr;
  };
  // A column heading over a list in the fixed-pitch font, its text where the
  // rows' text begins; narrowed, the heading's letters in the proportional
  // font are narrower than the columns.
  const QFont pitch = platform::FixedPitchFont(platform::kListFontPoints);
  const auto headedList = [&pitch] {
    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    auto* list = new QListWidget;
    list->setFont(pitch);
    list->addItem(QStringLiteral("35.0 mm 0.63x  =    45 1.33\u00BA"));
    auto* heading = new QLabel(QStringLiteral("Focal   Barlow  Magnif  Field"));
    heading->setObjectName(QStringLiteral("heading"));
    heading->setFont(pitch);
    heading->setIndent(list->frameWidth() + RowTextMargin(list));
    column->addWidget(heading);
    column->addWidget(list);
    return panel;
  };
  const Case cases[] = {
      {"label", [&] { return new QLabel(caption); }},
      {"wrapped label",
       [&] {
         auto* label = new QLabel(caption + QStringLiteral(" ") + caption);
         label->setWordWrap(true);
         return label;
       }},
      {"check box", [&] { return new QCheckBox(caption); }},
      {"option", [&] { return new QRadioButton(caption); }},
      {"button", [&] { return new QPushButton(caption); }},
      {"group title",
       [&] {
         auto* group = new QGroupBox(caption);
         new QVBoxLayout(group);
         return group;
       }},
      {"list box",
       [&] {
         auto* list = new QListWidget;
         list->addItem(caption);
         list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
         return list;
       }},
      {"list row, the list scrolling sideways as lists do",
       [&] {
         auto* list = new QListWidget;
         list->addItem(caption);
         return list;
       }},
      {"column heading", headedList,
       [](QWidget* panel) {
         panel->findChild<QLabel*>(QStringLiteral("heading"))->setFont(QApplication::font());
         QCoreApplication::processEvents();
       }},
      {"combo box",
       [&] {
         auto* combo = new QComboBox;
         combo->addItem(caption);
         return combo;
       }},
      {"text box",
       [&] {
         auto* edit = new QLineEdit(caption);
         edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(caption) + 20);
         return edit;
       }},
      {"tab strip",
       [&] {
         auto* tabs = new QTabWidget;
         tabs->setUsesScrollButtons(false);
         tabs->addTab(new QWidget, caption);
         tabs->addTab(new QWidget, caption);
         return tabs;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    for (const bool narrowed : {false, true}) {
      QWidget window;
      auto* layout = new QVBoxLayout(&window);
      QWidget* control = c.Make();
      layout->addWidget(control);
      window.show();
      QCoreApplication::processEvents();
      if (narrowed && c.Narrow) {
        c.Narrow(control);
      } else if (narrowed) {
        control->setMinimumSize(0, 0);
        control->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        window.setMinimumSize(0, 0);
        layout->setSizeConstraint(QLayout::SetNoConstraint);
        window.resize(40, window.height());
        QCoreApplication::processEvents();
      }
      const QStringList misfits = Misfits(&window, &window);
      EXPECT_EQ(misfits.isEmpty(), !narrowed) << misfits.join(QLatin1Char('\n')).toStdString();
    }
  }
}

}  // namespace
}  // namespace toolboxtest
