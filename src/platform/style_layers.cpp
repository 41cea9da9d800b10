#include "platform/style_layers.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyle>

namespace platform {

bool ApplicationStyleHas(const std::function<bool(const QStyle*)>& is) {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return false;
  for (const QStyle* style = QApplication::style(); style != nullptr;) {
    if (is(style)) return true;
    const auto* layer = qobject_cast<const QProxyStyle*>(style);
    style = layer != nullptr ? layer->baseStyle() : nullptr;
  }
  return false;
}

void WrapApplicationStyle(const std::function<QStyle*(QStyle* base)>& wrap) {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return;
  QStyle* base = QApplication::style();
  // The wrapper takes the style in force over from the application, which
  // would otherwise delete it when the wrapper is installed.
  base->setParent(nullptr);
  QApplication::setStyle(wrap(base));
}

}  // namespace platform
