// Opening a file with the desktop's program for its kind (the HTML handbook):
// the desktop service is asked with the file's URL; no command line is ever
// built from the path. Tests put in a fake opener, which may refuse the file.
#pragma once

#include <QString>

#include <functional>

namespace platform {

// Opens `path` with the desktop's program for it, through the installed
// opener when there is one. When no program takes the file, a message box
// names it.
void OpenWithDesktop(const QString& path);

// Replaces the desktop's opener (an empty function puts it back). An opener
// tells whether a program took the file.
using DesktopOpener = std::function<bool(const QString& path)>;
void SetDesktopOpener(DesktopOpener opener);

}  // namespace platform
