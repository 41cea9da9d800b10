#include "core/folder_setup.h"

#include "core/file_checks.h"

#include <QStringList>
#include <array>

namespace core {

namespace {

// The folders are named as this system writes them: with slashes, and the
// root by the data files it holds, since the program file lives elsewhere.
const std::array<const char*, kFolderBoxes> kCaptions = {
    "Root Orvantix folder (TARVO.RES and GENERAL/...)",
    "Constellations and star database folder (CONSTEL)",
    "NGC/IC project DSS folder (DSS/N/... and DSS/I/...)",
    "Classified images database (IMAGEDB/...) -> root folder",
    "User image database folder (arbitrary name and location)"};

const std::array<const char*, kFolderBoxes> kPickerTitles = {
    "Root Orvantix folder (TARVO.RES)", "Current CONSTEL folder (CONSTEL.DAT)", "Root DSS folder (DSS/...)",
    "Root IMAGEDB folder (IMAGEDB/...)", "Addtional unclassified images"};

bool ValidBox(int box) { return box >= 0 && box < kFolderBoxes; }

}  // namespace

QString& FolderOfBox(ChartState& state, int box) {
  switch (box) {
    case kRootFolderBox:
      return state.RootFolder;
    case kConstelFolderBox:
      return state.ConstelFolder;
    case kSurveyFolderBox:
      return state.ImageFolders[kSurveyPictures];
    case kPictureDatabaseBox:
      return state.ImageFolders[kPictureDatabase];
    default:
      return state.ImageFolders[kUserPictures];
  }
}

QString FolderBoxText(const QString& text) {
  return text.endsWith(QLatin1Char('/')) ? text : text + QLatin1Char('/');
}

QString FolderPart(const QString& path) {
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  return slash < 0 ? QString() : path.left(slash + 1);
}

bool FolderIsValid(int box, const QString& folder) {
  switch (box) {
    case kRootFolderBox:
      // The data-root marker stands for the program file the root held.
      for (const char* name : {kRootMarker, "GENERAL/SAC.DAT", "GENERAL/SAC.IND"}) {
        if (!HasFile(folder, QString::fromLatin1(name))) {
          return false;
        }
      }
      return true;
    case kConstelFolderBox:
      return HasFile(folder, QStringLiteral("CONSTEL.DAT"));
    case kSurveyFolderBox:
      return HoldsAnyFile(folder, "N/1");
    case kPictureDatabaseBox:
    case kUserPicturesBox:
      return HoldsAnyFile(folder, "");
    default:
      return false;
  }
}

QString FolderBoxCaption(int box) {
  return ValidBox(box) ? QString::fromLatin1(kCaptions[static_cast<std::size_t>(box)]) : QString();
}

QString FolderPickerTitle(int box) {
  return ValidBox(box) ? QString::fromLatin1(kPickerTitles[static_cast<std::size_t>(box)]) : QString();
}

QString FolderSetupHelpText() {
  QString text = QStringLiteral(
      "If this is the first run of Orvantix, the [Proceed] button will finish the program to create the INI file. "
      "Thus, when the program ended (this is the normal way to write the INI file), just restart it to load the "
      "new INI file. That's all! Once you have restarted the program to apply the specifications in the INI "
      "file, configure the colors and the screen at your will, set the latitude, longitude and time offset, and "
      "enjoy it.");
  text += QStringLiteral("\n\n");
  const QStringList lines = {
      QStringLiteral("The folders to specify are:"),
      QStringLiteral("(a) Root Orvantix folder (required) where the data files TARVO.RES and GENERAL/ are located "
                     "(default location)"),
      QStringLiteral("(b) Constellations/stars file (required). Default location is the root folder"),
      QStringLiteral("(c) NGC/IC project DSS folder (optional). When it is present, a click on an NGC or IC "
                     "object shows its survey picture in the viewer; otherwise the viewer shows a zoomed chart "
                     "of the surroundings or a finder chart."),
      QStringLiteral("(d) Classified images database folder (optional). The pictures you have collected, linked "
                     "to the objects by rules for the names of their files and folders."),
      QStringLiteral("(e)  User database folder (optional - do not mind it if you do not have these files). A "
                     "complementary folder for storing smaller image collections from mixed sources (the file "
                     "names should also follow certain rules)."),
      QStringLiteral("Only (a) and (b) are essential to run the program. Naturally, if (c), (d) or (e) are not "
                     "available or properly configured, some warning messages will be displayed, although the "
                     "program will start without any problem in spite of the messages. ")};
  for (const QString& line : lines) {
    text += line + QLatin1Char('\n');
  }
  return text;
}

}  // namespace core
