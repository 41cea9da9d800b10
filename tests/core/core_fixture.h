// A small data root in a temporary folder with the program state reset to its
// built-in values, for the tests of the settings, file checks and site.
#pragma once

#include "core/app_hooks.h"
#include "core/toolbox_controls.h"
#include "core/chart_state.h"
#include "core/colour_tables.h"
#include "core/observer_site.h"
#include "core/settings_file.h"
#include "support/scripted_prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

// Readable failure output for texts.
#ifndef ORVANTIX_QSTRING_PRINTTO
#define ORVANTIX_QSTRING_PRINTTO
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
#endif

namespace core {

// Readable failure output for chart states: the fields the settings hold.
inline void PrintTo(const ChartState& s, std::ostream* os) {
  QStringList parts;
  auto add = [&](const char* name, const QString& value) { parts << QString::fromLatin1(name) + '=' + value; };
  auto num = [](double v) { return QString::number(v, 'g', 9); };
  add("Spare0", num(s.Spare0));
  add("Spare1", num(s.Spare1));
  add("Spare2", num(s.Spare2));
  add("Spare3", num(s.Spare3));
  add("Spare4", num(s.Spare4));
  add("Spare5", num(s.Spare5));
  add("ShowVariableStars", num(s.ShowVariableStars));
  add("ShowDoubleStars", num(s.ShowDoubleStars));
  add("ShowConstellationLabels", num(s.ShowConstellationLabels));
  add("RedrawEnabled", num(s.RedrawEnabled));
  add("StarLimit", num(s.StarLimit));
  add("StarSizeOffset", num(s.StarSizeOffset));
  add("StarLimitOffset", num(s.StarLimitOffset));
  add("MagnitudeContrast", num(s.MagnitudeContrast));
  add("DsoDisplay", num(s.DsoDisplay));
  add("ShowLabels", num(s.ShowLabels));
  add("FullCards", num(s.FullCards));
  add("EquatorialGrid", num(s.EquatorialGrid));
  add("ShowMagnitudes", num(s.ShowMagnitudes));
  add("FieldFrameSpec", s.FieldFrameSpec);
  add("CentreRA", num(s.CentreRA));
  add("CentreDec", num(s.CentreDec));
  add("FieldOfView", num(s.FieldOfView));
  add("CentreObjectName", s.CentreObjectName);
  add("RootFolder", s.RootFolder);
  add("ImageFolders1", s.ImageFolders[1]);
  add("ImageFolders2", s.ImageFolders[2]);
  add("ImageFolders3", s.ImageFolders[3]);
  add("ImageFolders4", s.ImageFolders[4]);
  add("LastPictureFolder", s.LastPictureFolder);
  add("ConstelFolder", s.ConstelFolder);
  add("LayoutReady", num(s.LayoutReady));
  add("LatitudeText", s.LatitudeText);
  add("LongitudeText", s.LongitudeText);
  add("ApertureText", s.ApertureText);
  add("FocalLengthText", s.FocalLengthText);
  add("BinocularFieldText", s.BinocularFieldText);
  add("BinocularSpecText", s.BinocularSpecText);
  add("InstrumentType", num(s.InstrumentType));
  *os << "{" << parts.join(QStringLiteral(", ")).toStdString() << "}";
}

}  // namespace core

namespace coretest {

inline void Touch(const QString& path, const QByteArray& content = QByteArray("x")) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
}

inline QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return {};
  }
  return file.readAll();
}

class CoreFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.isValid());
    savedCurrent_ = QDir::currentPath();
    root_ = temp_.path() + QStringLiteral("/root/");
    Touch(root_ + QStringLiteral("TARVO.RES"));
    Touch(root_ + QStringLiteral("GENERAL/SAC.DAT"));
    Touch(root_ + QStringLiteral("GENERAL/SAC.IND"));
    core::StartupRootChoice = core::RootFolderChoice{};
    core::StartupRootChoice.overrideFolder = root_;
    ASSERT_TRUE(core::SetDefaults());
    core::ResetHooks();
    core::ToolboxControls().Clear();
  }
  void TearDown() override {
    QDir::setCurrent(savedCurrent_);
    core::StartupRootChoice = core::RootFolderChoice{};
    core::ResetHooks();
    core::ToolboxControls().Clear();
  }

  // Expects one message box with an OK button.
  void ExpectMessage(const QString& text, const QString& title) {
    prompts_.ExpectMessage(text, title, platform::Buttons::Ok);
  }

  QString IniPath() const { return root_ + QStringLiteral("ORVANTIX.INI"); }

  // Every message box a test does not expect fails it.
  testsupport::ScopedScriptedPrompts prompts_;
  QTemporaryDir temp_;
  QString savedCurrent_;
  QString root_;
};

}  // namespace coretest
