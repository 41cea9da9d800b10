#include "toolbox/toolbox_widgets.h"

#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace toolbox {

QTabWidget* TabStrip(const QStringList& captions) {
  auto* tabs = new QTabWidget;
  for (const QString& caption : captions) {
    auto* page = new QWidget;
    new QVBoxLayout(page);
    tabs->addTab(page, caption);
  }
  return tabs;
}

QLayout* PageLayout(QTabWidget* tabs, int index) { return tabs->widget(index)->layout(); }

}  // namespace toolbox
