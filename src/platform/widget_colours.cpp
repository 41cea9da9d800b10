#include "platform/widget_colours.h"

#include "platform/flat_faces_style.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QImage>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QPalette>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>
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

// The sRGB components made linear, one entry per 8-bit value, worked out
// once: the readable-text rules measure thousands of colours while the
// toolbox is coloured, and the power function was most of their cost.
const std::array<double, 256>& LinearComponents() {
  static const std::array<double, 256> table = [] {
    std::array<double, 256> linear{};
    for (int component = 0; component < 256; ++component) {
      const double c = component / 255.0;
      linear[static_cast<std::size_t>(component)] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    return linear;
  }();
  return table;
}

// The light a colour gives, 0 for black to 1 for white: its sRGB components
// made linear and weighted as the eye weighs them.
double RelativeLuminance(const QColor& colour) {
  const std::array<double, 256>& linear = LinearComponents();
  const QRgb rgb = colour.rgb();
  return 0.2126 * linear[qRed(rgb)] + 0.7152 * linear[qGreen(rgb)] + 0.0722 * linear[qBlue(rgb)];
}

QColor Mix(const QColor& from, const QColor& to, double t) {
  const auto mix = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
  return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()));
}

// The first colour along path(t), t from 0 to 1, that reads on back at the
// `aim` contrast, found by halving (the contrast grows along every path used
// here); path(1) when none does.
template <typename Path>
QColor FirstReadable(const Path& path, const QColor& back, double aim = kAimedTextContrast) {
  if (ContrastRatio(path(1.0), back) < aim) return path(1.0);
  double low = 0.0;
  double high = 1.0;
  for (int step = 0; step < 16; ++step) {
    const double mid = (low + high) / 2;
    (ContrastRatio(path(mid), back) >= aim ? high : low) = mid;
  }
  return path(high);
}

// The text colour made brighter towards white: first at its own hue and
// saturation up to full brightness, then paler.
QColor Brightened(const QColor& text, const QColor& back) {
  const int most = std::max({text.red(), text.green(), text.blue()});
  const QColor full = most == 0 ? QColor(Qt::black)
                                : QColor(text.red() * 255 / most, text.green() * 255 / most, text.blue() * 255 / most);
  const QColor bright = FirstReadable([&](double t) { return Mix(text, full, t); }, back);
  if (ContrastRatio(bright, back) >= kAimedTextContrast) return bright;
  return FirstReadable([&](double t) { return Mix(full, Qt::white, t); }, back);
}

QColor Darkened(const QColor& text, const QColor& back) {
  return FirstReadable([&](double t) { return Mix(text, Qt::black, t); }, back);
}

// What a readable-text rule does to a text: nothing when the text reads as it
// is, else the colour it becomes (an opaque colour of whole 8-bit
// components).
using TextChange = std::optional<QColor>;

// The rule of ReadableTextColour.
TextChange ReadableTextChange(const QColor& text, const QColor& back) {
  if (ContrastRatio(text, back) >= kLeastTextContrast) return std::nullopt;
  // Away from the back's light: brighter on a back darker than the text,
  // darker on a lighter one, unless only the other way reaches the contrast.
  const bool brighter = RelativeLuminance(text) >= RelativeLuminance(back);
  const QColor first = brighter ? Brightened(text, back) : Darkened(text, back);
  if (ContrastRatio(first, back) >= kAimedTextContrast) return first;
  return brighter ? Darkened(text, back) : Brightened(text, back);
}

// The rule of ReadableRedText.
TextChange ReadableRedChange(const QColor& text, const QColor& back, double least) {
  // A hair below, so that a pair measured against itself reads.
  const double aim = least - 1e-9;
  if (ContrastRatio(text, back) >= aim) return std::nullopt;
  const QColor red(text.red(), 0, 0);
  const auto brighter = [&](double t) { return Mix(red, QColor(255, 0, 0), t); };
  const auto darker = [&](double t) { return Mix(red, Qt::black, t); };
  // Away from the back's light first, as ReadableTextColour.
  const bool lighter = RelativeLuminance(red) >= RelativeLuminance(back);
  const QColor first = lighter ? FirstReadable(brighter, back, aim) : FirstReadable(darker, back, aim);
  if (ContrastRatio(first, back) >= aim) return first;
  const QColor second = lighter ? FirstReadable(darker, back, aim) : FirstReadable(brighter, back, aim);
  return ContrastRatio(second, back) > ContrastRatio(first, back) ? second : first;
}

// The changes one readable-text rule made, remembered by the 8-bit colours
// of the text and of what it is painted on (all that a rule looks at): the
// toolbox colours its thousand controls in a handful of colour pairs, and a
// change costs dozens of contrast ratios. A text the rule keeps is given
// back as it came.
class TextChangeMemo {
 public:
  template <typename Rule>
  QColor Readable(const QColor& text, const QColor& back, const Rule& rule) {
    const quint64 key = (quint64{text.rgb() & kRgbMask} << 24) | (back.rgb() & kRgbMask);
    if (const auto found = changes_.constFind(key); found != changes_.constEnd()) {
      return *found == kKept ? text : QColor::fromRgb(*found);
    }
    const TextChange change = rule();
    // Bounded: a long session of picked colours starts it again.
    if (changes_.size() >= kMostPairs) changes_.clear();
    changes_.insert(key, change ? change->rgb() : kKept);
    return change.value_or(text);
  }

  void Clear() { changes_.clear(); }

 private:
  static constexpr QRgb kRgbMask = 0xFFFFFFu;
  // A change is opaque, so an rgb of alpha 0 stands for a kept text.
  static constexpr QRgb kKept = 0;
  static constexpr qsizetype kMostPairs = 4096;
  QHash<quint64, QRgb> changes_;
};

// The red night colours (ApplicationColours::PureRed) while they are the
// application's: the contrast the labels have on their frames, which every
// text reaches.
struct RedNight {
  bool On = false;
  double Least = 1.0;
};

RedNight& RedNightColours() {
  static RedNight red;
  return red;
}

// Scales a colour's components (a pure red stays one), each at most 255.
QColor Scaled(const QColor& colour, double factor) {
  const auto scale = [factor](int c) { return std::min(255, static_cast<int>(std::lround(c * factor))); };
  return QColor(scale(colour.red()), scale(colour.green()), scale(colour.blue()));
}

// A text colour made readable: under the red night colours by their rule
// (ReadableRedText), else at kLeastTextContrast (ReadableTextColour).
QColor Readable(const QColor& text, const QColor& back) {
  const RedNight& red = RedNightColours();
  return red.On ? ReadableRedText(text, back, red.Least) : ReadableTextColour(text, back);
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableTextColour(const QColor& text, const QColor& back) {
  thread_local TextChangeMemo memo;
  return memo.Readable(text, back, [&] { return ReadableTextChange(text, back); });
}

QColor ReadableRedText(const QColor& text, const QColor& back, double least) {
  // Remembered for one least contrast at a time: the red night colours'.
  thread_local TextChangeMemo memo;
  thread_local double memoLeast = 0;
  if (least != memoLeast) {
    memo.Clear();
    memoLeast = least;
  }
  return memo.Readable(text, back, [&] { return ReadableRedChange(text, back, least); });
}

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

// The lightest and the darkest shade the style paints a face of this button
// colour in (command buttons, combo boxes, tabs: gradients, and dark colours
// lightened), read from a button drawn once for each colour.
struct FaceShades {
  QColor Lightest;
  QColor Darkest;
};

// The faces measured under one style: the shades of each button colour, and
// the texts made readable on them. Measured again when the application's
// style changes or its faces are painted flat or no longer.
struct FaceMeasures {
  QPointer<QStyle> Style;
  bool Flat = false;
  QHash<QRgb, FaceShades> Shades;
  TextChangeMemo OnFaces;
};

FaceMeasures& FacesOfTheStyle() {
  static FaceMeasures faces;
  QStyle* const style = QApplication::style();
  if (faces.Style != style || faces.Flat != FacesPaintedFlat()) {
    faces.Style = style;
    faces.Flat = FacesPaintedFlat();
    faces.Shades.clear();
    faces.OnFaces.Clear();
  }
  return faces;
}

FaceShades ButtonFaceShades(const QColor& button) {
  QHash<QRgb, FaceShades>& known = FacesOfTheStyle().Shades;
  if (const auto found = known.constFind(button.rgb()); found != known.constEnd()) return *found;
  QPushButton probe;
  QPalette palette = QApplication::palette();
  palette.setColor(QPalette::Button, button);
  probe.setPalette(palette);
  probe.resize(48, 24);
  const QImage face = probe.grab().toImage();
  FaceShades shades{button, button};
  const auto luminance = [](const QColor& c) { return ContrastRatio(c, Qt::black); };
  double lightest = luminance(shades.Lightest);
  double darkest = lightest;
  // Inside the frame only.
  for (int y = 4; y < face.height() - 4; ++y) {
    for (int x = 4; x < face.width() - 4; ++x) {
      const QColor c = face.pixelColor(x, y);
      const double l = luminance(c);
      if (l > lightest) {
        shades.Lightest = c;
        lightest = l;
      }
      if (l < darkest) {
        shades.Darkest = c;
        darkest = l;
      }
    }
  }
  known.insert(button.rgb(), shades);
  return shades;
}

// A text colour made readable on the faces of a button colour: on their
// lightest shade when the text is the lighter, else on their darkest.
QColor ReadableOnFaces(const QColor& text, const QColor& button) {
  return FacesOfTheStyle().OnFaces.Readable(text, button, [&] {
    const FaceShades shades = ButtonFaceShades(button);
    const double buttonLight = ContrastRatio(button, Qt::black);
    const auto onShade = [&](const QColor& c) {
      return ContrastRatio(c, Qt::black) >= buttonLight ? shades.Lightest : shades.Darkest;
    };
    // Made readable on the shade on its side of the button colour, and again
    // when that took it to the other side.
    const TextChange first = ReadableTextChange(text, onShade(text));
    const QColor readable = first.value_or(text);
    const TextChange second = ReadableTextChange(readable, onShade(readable));
    return second ? second : first;
  });
}

}  // namespace

bool PaintsTabs(const QWidget* widget) {
  return qobject_cast<const QTabWidget*>(widget) != nullptr || qobject_cast<const QTabBar*>(widget) != nullptr;
}

QColor ReadableInPalette(const QColor& text, QPalette::ColorRole role, const QPalette& palette, bool tabs) {
  if (RedNightColours().On) {
    // The faces are flat in their palette colour: buttons, combo boxes and
    // tabs the button colour.
    const QPalette::ColorRole back = role == QPalette::ButtonText || (role != QPalette::Text && tabs) ? QPalette::Button
                                     : role == QPalette::Text                                       ? QPalette::Base
                                                                                                     : QPalette::Window;
    return Readable(text, palette.color(QPalette::Active, back));
  }
  switch (role) {
    case QPalette::ButtonText:
      return ReadableOnFaces(text, palette.color(QPalette::Active, QPalette::Button));
    case QPalette::Text:
      return ReadableTextColour(text, palette.color(QPalette::Active, QPalette::Base));
    default:
      return tabs ? ReadableOnFaces(text, palette.color(QPalette::Active, QPalette::Button))
                  : ReadableTextColour(text, palette.color(QPalette::Active, QPalette::Window));
  }
}

namespace {

constexpr QPalette::ColorRole kTextRoles[] = {QPalette::WindowText, QPalette::Text, QPalette::ButtonText};

// The text colour each control was given, kept so that a later back colour
// makes that colour readable again, not one already changed for another
// back. Kept beside the controls, not as a named property of theirs: setting
// one looks its name up among all the properties of the control's classes
// and sends the control an event, which cost as much as working out its
// readable colours.
class AskedTextColours {
 public:
  void Keep(QWidget* widget, const QColor& colour) {
    const auto found = asked_.find(widget);
    if (found != asked_.end() && found->Widget == widget) {
      found->Colour = colour;
      return;
    }
    // The entries of controls that are gone, dropped now and then.
    if (asked_.size() >= pruneAt_) {
      asked_.removeIf([](const auto& entry) { return entry.value().Widget.isNull(); });
      pruneAt_ = std::max<qsizetype>(kFirstPrune, 2 * asked_.size());
    }
    // A control made where a deleted one was takes its place here too.
    asked_.insert(widget, {widget, colour});
  }

  std::optional<QColor> Of(const QWidget* widget) const {
    const auto found = asked_.constFind(widget);
    if (found == asked_.constEnd() || found->Widget != widget) return std::nullopt;
    return found->Colour;
  }

 private:
  struct Asked {
    QPointer<QWidget> Widget;  // null once the control is deleted
    QColor Colour;
  };
  static constexpr qsizetype kFirstPrune = 1024;
  QHash<const QWidget*, Asked> asked_;
  qsizetype pruneAt_ = kFirstPrune;
};

AskedTextColours& AskedColours() {
  static AskedTextColours asked;
  return asked;
}

// How a control shows its texts: on tabs (a tab strip), and whether its
// button text colour shows on it or may reach a widget in it that shows it.
// A control without children that paints no button face (a label, a text
// box) never draws in that colour, so its button text is not measured on the
// faces the style would paint (which means drawing a button of each new
// colour).
struct TextPlaces {
  bool Tabs = false;
  bool ButtonText = false;
};

TextPlaces PlacesOf(const QWidget* widget) {
  const bool tabs = PaintsTabs(widget);
  return {tabs, tabs || qobject_cast<const QAbstractButton*>(widget) != nullptr ||
                    qobject_cast<const QComboBox*>(widget) != nullptr || widget->findChild<QWidget*>() != nullptr};
}

// A text colour made readable for one text role of a control.
QColor ReadableForRole(const TextPlaces& places, const QColor& text, QPalette::ColorRole role,
                       const QPalette& palette) {
  if (role == QPalette::ButtonText && !places.ButtonText) return text;
  return ReadableInPalette(text, role, palette, places.Tabs);
}

void SetTextRoles(QWidget* widget, QPalette& palette, int32_t colour) {
  const QColor c = WidgetColour(colour);
  AskedColours().Keep(widget, c);
  const TextPlaces places = PlacesOf(widget);
  for (QPalette::ColorRole role : kTextRoles) {
    palette.setColor(role, ReadableForRole(places, c, role, palette));
  }
}

// The text roles made readable on the back roles: from the text colour the
// control was given, else from the one it takes from its window, when that
// would not read.
void KeepTextReadable(QWidget* widget, QPalette& palette) {
  const std::optional<QColor> asked = AskedColours().Of(widget);
  const QPalette inherited =
      widget->parentWidget() != nullptr ? widget->parentWidget()->palette() : QApplication::palette(widget);
  const TextPlaces places = PlacesOf(widget);
  for (QPalette::ColorRole role : kTextRoles) {
    const QColor wanted = asked ? *asked : inherited.color(QPalette::Active, role);
    const QColor readable = ReadableForRole(places, wanted, role, palette);
    if (asked || readable != wanted || palette.color(QPalette::Active, role) != wanted) {
      palette.setColor(role, readable);
    }
  }
}

}  // namespace

void SetBackColour(QWidget* widget, int32_t colour) {
  if (widget == nullptr) return;
  QPalette palette = widget->palette();
  SetBackRoles(palette, colour);
  KeepTextReadable(widget, palette);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

void SetForeColour(QWidget* widget, int32_t colour) {
  if (widget == nullptr) return;
  QPalette palette = widget->palette();
  SetTextRoles(widget, palette, colour);
  widget->setPalette(palette);
}

void SetColours(QWidget* widget, int32_t back, int32_t text) {
  if (widget == nullptr) return;
  QPalette palette = widget->palette();
  SetBackRoles(palette, back);
  SetTextRoles(widget, palette, text);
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
  const QColor button = WidgetColour(colours.ButtonBack);
  RedNightColours() = {colours.PureRed, colours.PureRed ? ContrastRatio(WidgetColour(colours.Text), back) : 1.0};
  // Before the palette: the first flat faces wrap the style anew.
  PaintFacesFlat(colours.PureRed);
  const QColor text = Readable(WidgetColour(colours.Text), back);
  const QColor boxBack = WidgetColour(colours.BoxBack);
  const QColor boxText = Readable(WidgetColour(colours.BoxText), boxBack);
  const QColor buttonText = colours.PureRed ? Readable(WidgetColour(colours.Text), button)
                                            : ReadableOnFaces(WidgetColour(colours.Text), button);
  const QColor placeholder = Readable(WidgetColour(colours.Text), boxBack);
  // The bevel shades (light, dark, mid, shadow) follow the button colour;
  // under the red night colours scaled, so that they stay pure reds.
  QPalette palette(button, back);
  if (colours.PureRed) {
    const std::pair<QPalette::ColorRole, double> shades[] = {{QPalette::Light, 1.5},  {QPalette::Midlight, 1.25},
                                                             {QPalette::Mid, 2.0 / 3}, {QPalette::Dark, 0.5},
                                                             {QPalette::Shadow, 0.0}};
    for (const auto& [role, factor] : shades) palette.setColor(role, Scaled(button, factor));
  }
  const std::pair<QPalette::ColorRole, QColor> roles[] = {
      {QPalette::Window, back},          {QPalette::WindowText, text},     {QPalette::Base, boxBack},
      {QPalette::AlternateBase, boxBack}, {QPalette::Text, boxText},        {QPalette::Button, button},
      {QPalette::ButtonText, buttonText}, {QPalette::Highlight, text},      {QPalette::HighlightedText, back},
      {QPalette::ToolTipBase, back},     {QPalette::ToolTipText, text},    {QPalette::PlaceholderText, placeholder},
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
  // Tab strips write their captions in the window text colour on tabs of
  // the button colour: a palette of their own when that text had to change.
  // When it did not, they keep the application's palette (setting it above
  // dropped any earlier palette of theirs): while a class of widgets has a
  // palette, working out any widget's palette looks through the classes,
  // which made the toolbox's colouring cost about a quarter more.
  if (buttonText == text) return;
  QPalette tabs = palette;
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    tabs.setColor(group, QPalette::WindowText, buttonText);
  }
  QApplication::setPalette(tabs, "QTabBar");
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
