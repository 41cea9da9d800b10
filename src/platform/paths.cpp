#include "platform/paths.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <mutex>

namespace platform {

QString FolderText(const QString& folder) {
  if (folder.isEmpty() || folder.endsWith(QLatin1Char('/'))) return folder;
  return folder + QLatin1Char('/');
}

QString JoinPath(const QString& folder, const QString& name) {
  QString cleanName = name;
  cleanName.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return FolderText(folder) + cleanName;
}

namespace {

// A folder listing is trusted only while the folder's modification time is
// unchanged, and only once that time lies clearly before the moment the
// listing was read: an entry added within the same timestamp tick as the
// listing would otherwise leave the time unchanged and the listing stale.
constexpr qint64 kTimestampSlackMs = 2000;

struct Listing {
  qint64 modifiedMs = 0;
  qint64 readAtMs = 0;
  QStringList entries;  // sorted
};

std::mutex g_cacheMutex;
QHash<QString, Listing> g_listings;

// The kept listing of the folder `folderText` ('/'-terminated, or empty for
// the current folder), read again when the folder changed.
QStringList FolderListing(const QString& folderText) {
  const QString key = folderText.isEmpty() ? QStringLiteral("./") : folderText;
  const QFileInfo folderInfo(key);
  if (!folderInfo.isDir()) return QStringList();
  const qint64 modifiedMs = folderInfo.lastModified().toMSecsSinceEpoch();

  std::lock_guard<std::mutex> lock(g_cacheMutex);
  auto it = g_listings.find(key);
  const bool fresh = it != g_listings.end() && it->modifiedMs == modifiedMs &&
                     it->readAtMs - it->modifiedMs > kTimestampSlackMs;
  if (!fresh) {
    Listing listing;
    listing.modifiedMs = modifiedMs;
    listing.readAtMs = QDateTime::currentMSecsSinceEpoch();
    listing.entries = QDir(key).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    it = g_listings.insert(key, listing);
  }
  return it->entries;
}

// The entry of the folder `folderText` that equals `name` without regard to
// case.
QString FindWithoutCase(const QString& folderText, const QString& name) {
  for (const QString& entry : FolderListing(folderText)) {
    if (entry.compare(name, Qt::CaseInsensitive) == 0) return entry;
  }
  return QString();
}

}  // namespace

QString ResolvePath(const QString& folder, const QString& relativeName) {
  QString name = relativeName;
  name.replace(QLatin1Char('\\'), QLatin1Char('/'));
  QString base = FolderText(folder);
  if (name.startsWith(QLatin1Char('/'))) base = QStringLiteral("/");

  const QStringList components = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  const QString exact = base + components.join(QLatin1Char('/'));
  if (components.isEmpty() || QFileInfo::exists(exact)) return exact;

  QString current = base;  // the resolved part: empty or ending in '/'
  for (qsizetype i = 0; i < components.size(); ++i) {
    const QString& component = components.at(i);
    QString found;
    if (component == QLatin1String(".") || component == QLatin1String("..") ||
        QFileInfo::exists(current + component)) {
      found = component;
    } else {
      found = FindWithoutCase(current, component);
    }
    if (found.isEmpty()) {
      // Nothing matches: keep the rest as written.
      return current + components.mid(i).join(QLatin1Char('/'));
    }
    current += found;
    if (i + 1 < components.size()) current += QLatin1Char('/');
  }
  return current;
}

QStringList FolderEntries(const QString& folder) { return FolderListing(FolderText(folder)); }

void ClearResolvePathCache() {
  std::lock_guard<std::mutex> lock(g_cacheMutex);
  g_listings.clear();
}

QString SafeFileName(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    const bool keep = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') ||
                      (u >= u'0' && u <= u'9') || u == u'_' || u == u'-' || u == u'+' ||
                      u == u'.';
    if (!keep) continue;
    if (u == u'.' && (out.isEmpty() || out.endsWith(QLatin1Char('.')))) continue;
    out += c;
  }
  return out;
}

}  // namespace platform
