#include "toolbox/toolbox_widgets.h"

#include "platform/compact_style.h"
#include "platform/picture_box.h"
#include "platform/twips.h"

#include <QAbstractItemModel>
#include <QButtonGroup>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHash>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>
#include <utility>

namespace toolbox {

namespace {

// A page's scroll area: as a hint, as wide as its body and as tall as the
// body up to a height that leaves the toolbox on a small screen. A body
// longer or wider than the window scrolls, so no page makes the window grow.
class PageScroll : public QScrollArea {
 public:
  // The hinted height of a page body at most, in lines of the font.
  static constexpr int kHintLines = 20;

  // As narrow as the page's controls allow, so that the column holding the
  // page is never narrower than a row of its controls (nothing is cut at
  // the right or needs a horizontal scroll); as low as four lines, since a
  // page scrolls down. A page inside a page that scrolls already scrolls
  // with it: it is as tall as its controls and keeps no room for a scroll
  // bar of its own.
  QSize minimumSizeHint() const override {
    const int least = fontMetrics().height() * 4;
    if (widget() == nullptr) return QSize(least, least);
    const QSize body = widget()->minimumSizeHint();
    if (InsideScrollingPage()) return body;
    return QSize(std::max(least, body.width() + ScrollBarWidth()), least);
  }
  QSize sizeHint() const override {
    if (widget() == nullptr) return minimumSizeHint();
    const QSize body = widget()->sizeHint();
    if (InsideScrollingPage()) return body.expandedTo(widget()->minimumSizeHint());
    return QSize(body.width() + ScrollBarWidth(), std::min(body.height(), fontMetrics().height() * kHintLines));
  }
  // Inside a page that scrolls, the page is as tall as its controls need at
  // the width it is given (a text that wraps takes more lines when narrow),
  // so that it never needs a scroll bar of its own beside the outer one.
  bool hasHeightForWidth() const override {
    return widget() != nullptr && widget()->hasHeightForWidth() && InsideScrollingPage();
  }
  int heightForWidth(int width) const override {
    if (!hasHeightForWidth()) return QScrollArea::heightForWidth(width);
    const int frame = 2 * frameWidth();
    return widget()->heightForWidth(width - frame) + frame;
  }

 protected:
  // Inside a page that scrolls, the outer page's scroll bar is the only
  // one. When the body asks for other sizes, or the page shows again after
  // changes made while it was hidden, this page and every widget up to the
  // outer page's body are measured anew, so that the outer page, which
  // measures last, gives this one the height its controls need at its width.
  bool event(QEvent* event) override {
    if ((event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show) && InsideScrollingPage()) {
      if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      for (QWidget* w = this; w != nullptr; w = w->parentWidget()) {
        w->updateGeometry();
        if (IsPageBody(w)) break;
      }
    }
    return QScrollArea::event(event);
  }

 private:
  int ScrollBarWidth() const { return verticalScrollBar()->sizeHint().width(); }
  // The body of a page that scrolls: the widget a scroll area's viewport holds.
  static bool IsPageBody(QWidget* w) {
    const QWidget* viewport = w->parentWidget();
    const auto* area = viewport != nullptr ? qobject_cast<const QScrollArea*>(viewport->parentWidget()) : nullptr;
    return area != nullptr && area->widget() == w;
  }
  bool InsideScrollingPage() const {
    for (const QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget()) {
      if (qobject_cast<const QScrollArea*>(w) != nullptr) return true;
    }
    return false;
  }
};

// Widgets and nested layouts of a layout in the order they show: a grid by
// rows, then by columns; a box in its own order.
std::vector<QLayoutItem*> ItemsInOrder(QLayout* layout) {
  std::vector<std::tuple<int, int, int>> places;  // row, column, index
  auto* grid = qobject_cast<QGridLayout*>(layout);
  for (int i = 0; i < layout->count(); ++i) {
    int row = 0;
    int column = i;
    if (grid != nullptr) {
      int rowSpan = 0;
      int columnSpan = 0;
      grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
    }
    places.emplace_back(row, column, i);
  }
  std::sort(places.begin(), places.end());
  std::vector<QLayoutItem*> items;
  for (const auto& [row, column, index] : places) items.push_back(layout->itemAt(index));
  return items;
}

void CollectLayout(QLayout* layout, std::vector<QWidget*>& order);

// Keeps a frame at no height until something is put into it.
class EmptyFrame : public QObject {
 public:
  explicit EmptyFrame(QGroupBox* frame) : QObject(frame), frame_(frame) {
    frame->setMaximumHeight(0);
    frame->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == frame_ && event->type() == QEvent::ChildAdded &&
        static_cast<QChildEvent*>(event)->child() != this) {
      frame_->setMaximumHeight(QWIDGETSIZE_MAX);
      frame_->removeEventFilter(this);
    }
    return false;
  }

 private:
  QGroupBox* frame_;
};

constexpr int kGlyphSize = 18;
// A caption longer than this many characters wraps onto more lines.
constexpr int kLongCaption = 24;
const char* const kPictureProperty = "picture";

// The glyphs of the pictures the program names; a tool that is on shows the
// filled or doubled form of its glyph.
const QHash<QString, QString>& PictureGlyphs() {
  static const QHash<QString, QString> glyphs = {
      {QStringLiteral("POINTER_DSO"), QStringLiteral("\u25CE")},
      {QStringLiteral("POINTER_STARS"), QStringLiteral("\u2605")},
      {QStringLiteral("FRAME1"), QStringLiteral("\u25AD")},
      {QStringLiteral("FRAME2"), QStringLiteral("\u25AC")},
      {QStringLiteral("ROTATE_TOOL1"), QStringLiteral("\u21BB")},
      {QStringLiteral("ROTATE_TOOL2"), QStringLiteral("\u27F3")},
      {QStringLiteral("FLIP_TOOL1"), QStringLiteral("\u2194")},
      {QStringLiteral("FLIP_TOOL2"), QStringLiteral("\u21D4")},
      {QStringLiteral("FLIP_TOOL3"), QStringLiteral("\u2195")},
      {QStringLiteral("FLIP_TOOL4"), QStringLiteral("\u21D5")},
      {QStringLiteral("TILT_TOOL1"), QStringLiteral("\u22A5")},
      {QStringLiteral("TILT_TOOL2"), QStringLiteral("\u22A4")},
  };
  return glyphs;
}

// Repaints a picture button when the picture it names changes.
class PictureFace : public QObject {
 public:
  PictureFace(QPushButton* button, const QString& fallback) : QObject(button), button_(button), fallback_(fallback) {
    button->installEventFilter(this);
    Show();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == button_ && event->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == kPictureProperty) {
      Show();
    }
    return false;
  }

 private:
  void Show() {
    const QString picture = button_->property(kPictureProperty).toString().toUpper();
    button_->setIcon(GlyphIcon(PictureGlyphs().value(picture, fallback_)));
  }

  QPushButton* button_;
  QString fallback_;
};

void CollectWidget(QWidget* widget, std::vector<QWidget*>& order) {
  if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
    order.push_back(tabs->tabBar());
    // The arrow keys change the tab and scroll the row: the row's own scroll
    // buttons are for the mouse only.
    for (QWidget* button : tabs->tabBar()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      button->setFocusPolicy(Qt::NoFocus);
    }
    for (Qt::Corner corner : {Qt::TopLeftCorner, Qt::TopRightCorner}) {
      if (QWidget* button = tabs->cornerWidget(corner)) order.push_back(button);
    }
    for (int i = 0; i < tabs->count(); ++i) CollectWidget(tabs->widget(i), order);
    return;
  }
  if (auto* scroll = qobject_cast<QScrollArea*>(widget)) {
    if (scroll->widget() != nullptr) CollectWidget(scroll->widget(), order);
    return;
  }
  if ((widget->focusPolicy() & Qt::TabFocus) != 0) order.push_back(widget);
  if (widget->layout() != nullptr) CollectLayout(widget->layout(), order);
}

void CollectLayout(QLayout* layout, std::vector<QWidget*>& order) {
  for (QLayoutItem* item : ItemsInOrder(layout)) {
    if (QWidget* widget = item->widget()) {
      CollectWidget(widget, order);
    } else if (QLayout* inner = item->layout()) {
      CollectLayout(inner, order);
    }
  }
}

// The window whose controls are being made, while there is one.
QPointer<QWidget>& WindowBeingMade() {
  static QPointer<QWidget> window;
  return window;
}

// A new widget of a helper, with the font and sizes of the window whose
// controls are being made.
template <class W, class... Args>
W* MakeControl(Args&&... args) {
  auto* widget = new W(std::forward<Args>(args)...);
  TakeWindowFontAndSizes(widget);
  return widget;
}

}  // namespace

MakingControlsOf::MakingControlsOf(QWidget* window) : previous_(WindowBeingMade()) { WindowBeingMade() = window; }

MakingControlsOf::~MakingControlsOf() { WindowBeingMade() = previous_; }

void TakeWindowFontAndSizes(QWidget* widget) {
  const QWidget* window = WindowBeingMade();
  // A control inside another widget has them from its window; one made as a
  // window of its own kind (a dialog, a tool window) keeps its own.
  if (window == nullptr || widget->parentWidget() != nullptr || widget->windowType() != Qt::Window) return;
  widget->setFont(window->font());
  if (platform::HasCompactControls(window)) platform::UseCompactControls(widget);
}

QTabWidget* TabStrip(const QStringList& captions) {
  auto* tabs = MakeControl<QTabWidget>();
  // Every tab stays in sight: the strip asks for the width of all its tabs
  // instead of hiding some behind scroll arrows, and no caption is cut.
  tabs->setUsesScrollButtons(false);
  tabs->setElideMode(Qt::ElideNone);
  for (const QString& caption : captions) {
    auto* page = MakeControl<QWidget>();
    new QVBoxLayout(page);
    tabs->addTab(page, caption);
  }
  return tabs;
}

QLayout* PageLayout(QTabWidget* tabs, int index) { return tabs->widget(index)->layout(); }

void ShowTabsOnly(QTabWidget* tabs) {
  tabs->setDocumentMode(true);
  tabs->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  for (int i = 0; i < tabs->count(); ++i) {
    QWidget* page = tabs->widget(i);
    if (page->layout() != nullptr) page->layout()->setContentsMargins(0, 0, 0, 0);
    page->setMaximumHeight(0);
  }
}

void FillPage(QTabWidget* tabs, int index, const std::vector<QWidget*>& groups) {
  QLayout* page = PageLayout(tabs, index);
  page->setContentsMargins(0, 0, 0, 0);
  auto* scroll = MakeControl<PageScroll>();
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setFocusPolicy(Qt::NoFocus);
  auto* body = MakeControl<QWidget>();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(1, 2, 1, 2);
  // The body joins the scroll area before it holds the controls: joining
  // lays the body out at the size it has then, and a page that stays hidden
  // would keep that layout, made at a size it never has, until it shows.
  scroll->setWidget(body);
  for (QWidget* group : groups) column->addWidget(group);
  column->addStretch(1);
  page->addWidget(scroll);
}

void MakeLinesBox(QPlainTextEdit* box, int lines) {
  box->setReadOnly(true);
  box->setLineWrapMode(QPlainTextEdit::NoWrap);
  const int margins = 2 * (box->frameWidth() + static_cast<int>(std::ceil(box->document()->documentMargin())));
  box->setFixedHeight(QFontMetrics(box->font()).lineSpacing() * lines + margins +
                      box->horizontalScrollBar()->sizeHint().height());
}

QLabel* PageCaption(const QString& text, const QString& name) {
  auto* caption = MakeControl<QLabel>(text);
  caption->setObjectName(name);
  caption->setWordWrap(true);
  return caption;
}

ControlGroup::ControlGroup(const QString& title, QWidget* frame)
    : box_(frame != nullptr ? qobject_cast<QGroupBox*>(frame) : nullptr) {
  if (box_ == nullptr) box_ = MakeControl<QGroupBox>();
  if (!title.isEmpty()) box_->setTitle(title);
  grid_ = new QGridLayout(box_);
  grid_->setContentsMargins(3, 2, 3, 2);
  grid_->setVerticalSpacing(3);
  grid_->setColumnStretch(1, 1);
  grid_->setColumnStretch(3, 1);
}

QLabel* ControlGroup::CaptionOf(const QString& caption, QWidget* field, const QString& tip) {
  auto* label = MakeControl<QLabel>(caption);
  label->setWordWrap(caption.size() > kLongCaption);
  label->setBuddy(field);
  if (!tip.isEmpty() && field->toolTip().isEmpty()) field->setToolTip(tip);
  if (!field->toolTip().isEmpty()) label->setToolTip(field->toolTip());
  return label;
}

void ControlGroup::Field(const QString& caption, QWidget* field, const QString& tip) {
  Field(CaptionOf(caption, field, tip), field);
}

void ControlGroup::FieldUnder(const QString& caption, QWidget* field) {
  Wide(CaptionOf(caption, field));
  Wide(field);
}

void ControlGroup::Field(QLabel* caption, QWidget* field) {
  caption->setBuddy(field);
  grid_->addWidget(caption, row_, 0);
  grid_->addWidget(field, row_, 1, 1, 3);
  ++row_;
}

void ControlGroup::Fields(const QString& caption1, QWidget* field1, const QString& caption2, QWidget* field2) {
  Fields(MakeControl<QLabel>(caption1), field1, caption2, field2);
}

void ControlGroup::Fields(QLabel* caption1, QWidget* field1, const QString& caption2, QWidget* field2) {
  int column = 0;
  for (const auto& [label, field] : {std::pair{caption1, field1}, std::pair{MakeControl<QLabel>(caption2), field2}}) {
    label->setBuddy(field);
    if (!field->toolTip().isEmpty()) label->setToolTip(field->toolTip());
    grid_->addWidget(label, row_, column);
    grid_->addWidget(field, row_, column + 1);
    column += 2;
  }
  ++row_;
}

void ControlGroup::Wide(QWidget* widget) {
  grid_->addWidget(widget, row_, 0, 1, 4);
  ++row_;
}

void ControlGroup::Row(std::initializer_list<QWidget*> widgets) { Row(std::vector<QWidget*>(widgets)); }

void ControlGroup::Row(const std::vector<QWidget*>& widgets, QWidget* right) {
  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  for (QWidget* widget : widgets) row->addWidget(widget);
  row->addStretch(1);
  if (right != nullptr) row->addWidget(right);
  grid_->addLayout(row, row_, 0, 1, 4);
  ++row_;
}

void ControlGroup::Grid(const std::vector<QWidget*>& widgets, int columns) { AddGrid(widgets, columns, 4); }

void ControlGroup::Buttons(const std::vector<QWidget*>& buttons, int perRow) {
  AddGrid(buttons, perRow, 1);
}

void ControlGroup::AddGrid(const std::vector<QWidget*>& widgets, int columns, int spacing) {
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(spacing);
  grid->setVerticalSpacing(std::min(spacing, 2));
  for (int i = 0; i < static_cast<int>(widgets.size()); ++i) {
    grid->addWidget(widgets[static_cast<std::size_t>(i)], i / columns, i % columns);
  }
  grid->setColumnStretch(columns, 1);
  grid_->addLayout(grid, row_, 0, 1, 4);
  ++row_;
}

void CollapseWhileEmpty(QGroupBox* frame) { new EmptyFrame(frame); }

namespace {

// Runs a measurement again whenever the widget's font changes.
class FontFollower : public QObject {
 public:
  FontFollower(QWidget* widget, std::function<void()> measure) : QObject(widget), measure_(std::move(measure)) {
    widget->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parent() && event->type() == QEvent::FontChange) measure_();
    return false;
  }

 private:
  std::function<void()> measure_;
};

void SetHeightForRows(QListWidget* list, int rows, int rowHeight) {
  list->setFixedHeight(rows * rowHeight + 2 * list->frameWidth() + 2);
}

// The height of a row of text before the list has any.
int EmptyRowHeight(const QListWidget* list) { return list->fontMetrics().height() + 2; }

}  // namespace

void FitListToRows(QListWidget* list, int minRows, int maxRows) {
  // The model also reports rows while the list is being taken down: only a
  // list that is still whole is measured.
  QObject* watched = list;
  const auto fit = [watched, minRows, maxRows] {
    auto* whole = qobject_cast<QListWidget*>(watched);
    if (whole == nullptr) return;
    const int rows = std::clamp(whole->count(), minRows, maxRows);
    const int rowHeight = whole->count() > 0 ? std::max(whole->sizeHintForRow(0), 1) : EmptyRowHeight(whole);
    SetHeightForRows(whole, rows, rowHeight);
  };
  QAbstractItemModel* model = list->model();
  QObject::connect(model, &QAbstractItemModel::rowsInserted, list, fit);
  QObject::connect(model, &QAbstractItemModel::rowsRemoved, list, fit);
  QObject::connect(model, &QAbstractItemModel::modelReset, list, fit);
  MeasureWithFont(list, fit);
}

void FitBoxToText(QLineEdit* box, const QString& widest) {
  // The text, the frame and the box's inner margins on both sides.
  constexpr int kFrameAndMargins = 14;
  MeasureWithFont(box, [box, widest] {
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(widest) + kFrameAndMargins);
  });
}

void MeasureWithFont(QWidget* widget, std::function<void()> measure) {
  measure();
  new FontFollower(widget, std::move(measure));
}

void ShowPathFromStart(QLineEdit* box) {
  const QString tip = box->toolTip();
  const auto follow = [box, tip] {
    const QString path = box->text();
    if (path.isEmpty()) {
      box->setToolTip(tip);
    } else {
      box->setToolTip(tip.isEmpty() ? path : tip + QLatin1Char('\n') + path);
    }
    if (!box->hasFocus()) box->setCursorPosition(0);
  };
  QObject::connect(box, &QLineEdit::textChanged, box, follow);
  // Leaving the box after typing in it shows the start again.
  QObject::connect(box, &QLineEdit::editingFinished, box, [box] { box->setCursorPosition(0); });
  follow();
}

void FixListToRows(QListWidget* list, int rows) {
  // Measured from the font alone: what the list holds never moves what lies
  // under it.
  MeasureWithFont(list, [list, rows] { SetHeightForRows(list, rows, EmptyRowHeight(list)); });
}

void ExclusiveGroup(QObject* owner, const std::vector<QAbstractButton*>& buttons) {
  auto* group = new QButtonGroup(owner);
  group->setExclusive(true);
  for (QAbstractButton* button : buttons) group->addButton(button);
}

QIcon GlyphIcon(const QString& glyph) {
  QPixmap pixmap(kGlyphSize, kGlyphSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(Qt::black);
  painter.drawText(pixmap.rect(), Qt::AlignCenter, glyph);
  painter.end();
  return QIcon(pixmap);
}

void MakeToolButton(QPushButton* button) {
  button->setIconSize(QSize(kGlyphSize, kGlyphSize));
  button->setFixedSize(kGlyphSize + 12, kGlyphSize + 8);
}

void FollowPicture(QPushButton* button, const QString& fallback) {
  MakeToolButton(button);
  new PictureFace(button, fallback);
}

void PutBesideTabs(QTabWidget* tabs, QWidget* button) { tabs->setCornerWidget(button, Qt::TopRightCorner); }

void FitButtonsBesideTabs(QWidget* root) {
  for (QTabWidget* tabs : root->findChildren<QTabWidget*>()) {
    QWidget* button = tabs->cornerWidget(Qt::TopRightCorner);
    if (button == nullptr) continue;
    // The strip gives its corner the button's hinted width and the height of
    // its row of tabs less the line under them.
    const int row = tabs->tabBar()->sizeHint().height() - tabs->style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, tabs);
    const QSize hint = button->sizeHint();
    button->setFixedSize(hint.width(), std::min(hint.height(), row));
  }
}

void ChainTabOrder(QWidget* root) {
  std::vector<QWidget*> order;
  if (root->layout() != nullptr) CollectLayout(root->layout(), order);
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

ProgressStrip::ProgressStrip(QWidget* parent) : QWidget(parent) {
  setMinimumHeight(6);
  setFixedHeight(8);
}

void ProgressStrip::SetPercent(int percent) {
  const int clamped = std::clamp(percent, 0, 100);
  if (clamped == percent_) return;
  percent_ = clamped;
  update();
}

void ProgressStrip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Base));
  if (percent_ > 0) {
    painter.fillRect(QRect(0, 0, width() * percent_ / 100, height()), QColor(255, 0, 0));
  }
}

QFrame* CrossHairLine(QWidget* surface, const QString& name, bool vertical) {
  auto* line = new QFrame(surface);
  line->setObjectName(name);
  line->setFrameShape(QFrame::NoFrame);
  line->setAutoFillBackground(true);
  QPalette palette = line->palette();
  palette.setColor(QPalette::Window, QColor(200, 200, 200));
  line->setPalette(palette);
  line->setAttribute(Qt::WA_TransparentForMouseEvents);
  line->setProperty("vertical", vertical);
  line->resize(vertical ? 1 : surface->width(), vertical ? surface->height() : 1);
  line->hide();
  return line;
}

platform::PictureBox* NewPlotPicture(const QString& name, double widthTwips, double heightTwips) {
  const QSize size(platform::TwipsToWholePixels(widthTwips), platform::TwipsToWholePixels(heightTwips));
  auto* picture = MakeControl<platform::PictureBox>(nullptr, name, size, core::kBlack,
                                                    platform::SurfaceFont{QStringLiteral("Arial"), 8});
  picture->setFixedSize(size);
  picture->setMouseTracking(true);
  return picture;
}

}  // namespace toolbox
