// A small data root in a temporary folder and the program state reset to its
// built-in values, for the tests of the toolbox window.
#pragma once

#include "core/core_fixture.h"

#include "astro/planet_magnitudes.h"
#include "catalog/active_object.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/colour_tables.h"
#include "core/display_options.h"
#include "core/map_time.h"
#include "core/observer_site.h"
#include "core/resource_file.h"
#include "objects/active_selection.h"
#include "core/settings_file.h"
#include "core/toolbox_controls.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "support/scripted_prompts.h"
#include "toolbox/obj_info.h"
#include "toolbox/toolbox_access.h"
#include "toolbox/toolbox_tables.h"

#include <QByteArray>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

namespace toolboxtest {

using coretest::ReadAll;
using coretest::Touch;

// A CONSTEL.DAT with a header of 66 bytes, then `segments` figure segments
// and `stars` bright stars, declaring `declaredSegments` and `declaredStars`.
// Segment j holds (j, j + 0.25, j + 0.5, j + 0.75); star s holds (s / 100,
// s / 1000, s / 10000 + 1).
inline QByteArray BuildConstelFile(int segments, int stars, int declaredSegments, int declaredStars) {
  const qint32 figurePosition = 67;
  const qint32 brightPosition = figurePosition + 16 * segments;
  QByteArray bytes(66, '\0');
  const auto putInt = [&bytes](int position, qint32 value) {
    qToLittleEndian<qint32>(value, bytes.data() + position - 1);
  };
  putInt(37, 5);
  putInt(51, figurePosition);
  putInt(55, declaredSegments);
  putInt(59, brightPosition);
  putInt(63, declaredStars);
  const auto addFloat = [&bytes](float value) {
    char raw[4];
    qToLittleEndian<float>(value, raw);
    bytes.append(raw, 4);
  };
  for (int j = 0; j < segments; ++j) {
    for (int k = 0; k < 4; ++k) addFloat(static_cast<float>(j) + 0.25f * static_cast<float>(k));
  }
  for (int s = 0; s < stars; ++s) {
    addFloat(static_cast<float>(s) / 100.0f);
    addFloat(static_cast<float>(s) / 1000.0f);
    addFloat(static_cast<float>(s) / 10000.0f + 1.0f);
  }
  return bytes;
}

// An accessories file of 40-byte records; an empty text writes a zero-filled gap.
inline QByteArray AccessoryRecords(const QStringList& lines) {
  QByteArray bytes;
  for (const QString& line : lines) {
    QByteArray record = line.isEmpty() ? QByteArray(40, '\0') : line.toLatin1().leftJustified(40, ' ', true);
    bytes += record;
  }
  return bytes;
}

class ToolboxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.isValid());
    savedCurrent_ = QDir::currentPath();
    root_ = temp_.path() + QStringLiteral("/root/");
    Touch(root_ + QStringLiteral("TARVO.RES"), ResourceText());
    Touch(root_ + QStringLiteral("GENERAL/SAC.DAT"), "x");
    Touch(root_ + QStringLiteral("GENERAL/SAC.IND"), "x");
    Touch(root_ + QStringLiteral("CONSTEL/CONSTEL.DAT"), BuildConstelFile(3, 4, 3, 4));
    core::StartupRootChoice = core::RootFolderChoice{};
    core::StartupRootChoice.overrideFolder = root_;
    ASSERT_TRUE(core::SetDefaults());
    core::CurrentChartState.ConstelFolder = root_ + QStringLiteral("CONSTEL/");
    core::ResetHooks();
    core::ToolboxControls().Clear();
    core::ResetMapTime();
    core::ResetDisplayOptions();
    catalog::ResetActiveObject();
    // What an earlier test's go-to found: the go-to hooks here are fakes.
    objects::ResetObjectSelection();
    core::ClearResourceFileCache();
    platform::ClearResolvePathCache();
    astro::ResetMeanElementTable();
    toolbox::ResetToolboxTables();
    core::Exiting = 0;
    clock_.SetNow(QDateTime(QDate(2024, 6, 21), QTime(22, 30, 0)));
    core::Hooks().ToolboxWindow.ToolboxCommand = [this](core::ToolboxCommandId command) {
      commands_.push_back(core::IndexOf(command));
    };
  }

  void TearDown() override {
    toolbox_.reset();
    core::StartingUp = 0;
    QDir::setCurrent(savedCurrent_);
    core::StartupRootChoice = core::RootFolderChoice{};
    core::ResetHooks();
    core::ToolboxControls().Clear();
  }

  // A resource file with a "constelac:" section of 88 lines (name at columns
  // 72 to 94), then `goToLines` (whole lines, ended), and an "el2000:"
  // section of 192 numbers.
  static QByteArray ResourceText(const std::vector<QByteArray>& goToLines = {}) {
    QByteArray text = "head\r\nconstelac:\r\n";
    for (int i = 1; i <= 88; ++i) {
      QByteArray line(71, ' ');
      line.replace(0, 3, "C" + QByteArray::number(i).rightJustified(2, '0'));
      line += (i == 1 ? QByteArray("  ANDROMEDA ") : "NAME" + QByteArray::number(i));
      text += line + "\r\n";
    }
    for (const QByteArray& line : goToLines) text += line;
    text += "el2000:\r\n";
    for (int i = 0; i < 192; ++i) {
      text += QByteArray::number(i) + (i % 4 == 3 ? "\r\n" : ", ");
    }
    return text;
  }

  // Creates the toolbox as the start-up does (StartingUp set around it).
  toolbox::ObjInfo& Create() {
    core::StartingUp = -1;
    toolbox_ = std::make_unique<toolbox::ObjInfo>();
    core::StartingUp = 0;
    toolbox_->EndProgram = [this] { ++programEnds_; };
    return *toolbox_;
  }

  template <class W>
  W* Find(const QString& name) {
    W* widget = toolbox_->findChild<W*>(name);
    EXPECT_NE(widget, nullptr) << name.toStdString();
    return widget;
  }

  testsupport::ScopedScriptedPrompts prompts_;
  platform::FakeClock clock_;
  platform::ScopedClock scopedClock_{clock_};
  QTemporaryDir temp_;
  QString savedCurrent_;
  QString root_;
  std::unique_ptr<toolbox::ObjInfo> toolbox_;
  std::vector<int16_t> commands_;
  int programEnds_ = 0;
};

// Every tab strip above a control shows the page that holds it, so that the
// control is on screen while its window is.
inline void ShowPageOf(QWidget* control) {
  for (QWidget* w = control; w != nullptr; w = w->parentWidget()) {
    auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() != nullptr ? w->parentWidget()->parentWidget() : nullptr);
    if (tabs != nullptr && tabs->indexOf(w) >= 0) tabs->setCurrentWidget(w);
  }
}

}  // namespace toolboxtest
