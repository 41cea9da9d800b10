#include "platform/widget_colours.h"

#include <QApplication>
#include <QPalette>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

namespace platform {

namespace {

constexpr uint32_t kSystemColourBase = 0x80000000u;

// The desktop's palette, kept from before the first application colours.
std::optional<QPalette>& DesktopPalette() {
  static std::optional<QPalette> palette;
  return palette;
}

const QPalette& SystemPalette() {
  if (!DesktopPalette()) DesktopPalette() = QApplication::palette();
  return *DesktopPalette();
}

struct Follower {
  QPointer<QWidget> Owner;
  std::function<void()> Paint;
};

std::vector<Follower>& Followers() {
  static std::vector<Follower> followers;
  return followers;
}

QColor Blend(const QColor& a, const QColor& b) {
  return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

}  // namespace

QColor WidgetColour(int32_t colour) {
  if (colour < 0) {
    const QPalette& palette = SystemPalette();
    switch (static_cast<uint32_t>(colour) - kSystemColourBase) {
      case 15:  // button face
        return palette.color(QPalette::Button);
      case 5:  // window background
        return palette.color(QPalette::Base);
      case 8:  // window text
        return palette.color(QPalette::Text);
      case 7:  // menu text
        return palette.color(QPalette::WindowText);
      case 18:  // button text
        return palette.color(QPalette::ButtonText);
      default:
        return palette.color(QPalette::Window);
    }
  }
  return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

namespace {

// The palette roles a control's back colour and its text colour set.
void SetBackRoles(QPalette& palette, int32_t colour) {
  const QColor c = WidgetColour(colour);
  for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
    palette.setColor(role, c);
  }
}

void SetTextRoles(QPalette& palette, int32_t colour) {
  const QColor c = WidgetColour(colour);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(role, c);
  }
}

}  // namespace

void SetBackColour(QWidget* widget, int32_t colour) {
  if (widget == nullptr) return;
  QPalette palette = widget->palette();
  SetBackRoles(palette, colour);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

void SetForeColour(QWidget* widget, int32_t colour) {
  if (widget == nullptr) return;
  QPalette palette = widget->palette();
  SetTextRoles(palette, colour);
  widget->setPalette(palette);
}

void SetColours(QWidget* widget, int32_t back, int32_t text) {
  if (widget == nullptr) return;
  QPalette palette = widget->palette();
  SetBackRoles(palette, back);
  SetTextRoles(palette, text);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

void SetWindowColour(QWidget* window, int32_t colour) {
  if (window == nullptr) return;
  QPalette palette = window->palette();
  palette.setColor(QPalette::Window, WidgetColour(colour));
  window->setPalette(palette);
  window->setAutoFillBackground(true);
}

void SetApplicationColours(const ApplicationColours& colours) {
  SystemPalette();  // kept before the application's palette changes
  const QColor back = WidgetColour(colours.Back);
  const QColor text = WidgetColour(colours.Text);
  const QColor boxBack = WidgetColour(colours.BoxBack);
  const QColor boxText = WidgetColour(colours.BoxText);
  const QColor button = WidgetColour(colours.ButtonBack);
  // The bevel shades (light, dark, mid, shadow) follow the button colour.
  QPalette palette(button, back);
  const std::pair<QPalette::ColorRole, QColor> roles[] = {
      {QPalette::Window, back},          {QPalette::WindowText, text},     {QPalette::Base, boxBack},
      {QPalette::AlternateBase, boxBack}, {QPalette::Text, boxText},        {QPalette::Button, button},
      {QPalette::ButtonText, boxText},   {QPalette::Highlight, text},      {QPalette::HighlightedText, back},
      {QPalette::ToolTipBase, back},     {QPalette::ToolTipText, text},    {QPalette::PlaceholderText, text},
      {QPalette::BrightText, text},      {QPalette::Link, text},           {QPalette::LinkVisited, text}};
  for (const auto& [role, colour] : roles) {
    palette.setColor(QPalette::Active, role, colour);
    palette.setColor(QPalette::Inactive, role, colour);
    palette.setColor(QPalette::Disabled, role, colour);
  }
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(QPalette::Disabled, role, Blend(text, back));
  }
  QApplication::setPalette(palette);
}

void FollowColourScheme(QWidget* owner, std::function<void()> paint) {
  if (owner == nullptr || !paint) return;
  paint();
  Followers().push_back({owner, std::move(paint)});
}

void RepaintSchemeFollowers() {
  std::vector<Follower>& followers = Followers();
  std::erase_if(followers, [](const Follower& f) { return f.Owner.isNull(); });
  // A paint may open a window that registers: run over a copy.
  const std::vector<Follower> now = followers;
  for (const Follower& f : now) {
    if (!f.Owner.isNull()) f.Paint();
  }
}

void FollowWindowColours(QWidget* owner, QWidget* window, std::vector<QWidget*> lists, const int32_t& back,
                         const int32_t& text) {
  std::vector<QPointer<QWidget>> guarded(lists.begin(), lists.end());
  QPointer<QWidget> shown(window);
  FollowColourScheme(owner, [shown, guarded, &back, &text] {
    if (!shown.isNull()) SetWindowColour(shown, back);
    for (const QPointer<QWidget>& list : guarded) {
      if (list.isNull()) continue;
      SetBackColour(list, back);
      SetForeColour(list, text);
    }
  });
}

}  // namespace platform
