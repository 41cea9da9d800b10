/*
 * Reads sections of a text resource file as whole lines, text items and numbers. The file is split
 * once into lines, and that parsed text is shared between readers. OpenResourceSection finds the
 * line after a header and places a reader there; the reader then moves forward by line and column,
 * and each read starts where the last one stopped. Nothing marks the end of a section, so the
 * caller must know how many items to read.
 */
#include "core/resource_file.h"

#include "platform/codepage.h"

#include "platform/cached_file.h"
#include "platform/paths.h"


#include <charconv>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace core {

namespace {

// Cannot clash with a real section start, which is at most the number of lines.
constexpr std::size_t kNoSection = static_cast<std::size_t>(-1);

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Strips spaces only; tabs stay, although IsBlank accepts them between items.
std::string TrimBlanks(const std::string& s, bool leading, bool trailing) {
  std::size_t begin = 0;
  std::size_t end = s.size();
  if (leading) {
    while (begin < end && s[begin] == ' ') ++begin;
  }
  if (trailing) {
    while (end > begin && s[end - 1] == ' ') --end;
  }
  return s.substr(begin, end - begin);
}

std::string UpperCase(std::string s) {
  for (char& c : s) c = platform::UpperCp1252Byte(c);
  return s;
}

// The number at the start of an item as text that from_chars takes: optional
// sign, digits with at most one point, optional exponent introduced by E or D.
// Empty when the item does not begin with a number.
std::string NumberText(const std::string& item) {
  std::string number;
  std::size_t i = 0;
  if (i < item.size() && (item[i] == '+' || item[i] == '-')) {
    // from_chars takes a leading minus but no leading plus, so a plus is dropped.
    if (item[i] == '-') number += '-';
    ++i;
  }
  bool digits = false;
  while (i < item.size() && item[i] >= '0' && item[i] <= '9') {
    number += item[i++];
    digits = true;
  }
  if (i < item.size() && item[i] == '.') {
    number += item[i++];
    while (i < item.size() && item[i] >= '0' && item[i] <= '9') {
      number += item[i++];
      digits = true;
    }
  }
  // A lone sign or point is no number, while ".5" and "5." are.
  if (!digits) return std::string();
  // The exponent is kept only when a digit follows its letter and sign: "2.5D-3" becomes "2.5e-3",
  // but "5E" becomes "5".
  if (i < item.size() && (item[i] == 'E' || item[i] == 'e' || item[i] == 'D' || item[i] == 'd')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < item.size() && (item[j] == '+' || item[j] == '-')) exponent += item[j++];
    if (j < item.size() && item[j] >= '0' && item[j] <= '9') {
      while (j < item.size() && item[j] >= '0' && item[j] <= '9') exponent += item[j++];
      number += exponent;
    }
  }
  return number;
}

// Converts a number item to double or float; a value out of the type's range
// is not a number.
template <typename T>
bool ParseNumberItem(const std::string& item, T& value) {
  // An item left out between two commas reads as 0, so "1,,3" gives 1, 0 and 3.
  if (item.empty()) {
    value = 0;
    return true;
  }
  const std::string number = NumberText(item);
  if (number.empty()) return false;
  const char* last = number.data() + number.size();
  const auto result = std::from_chars(number.data(), last, value);
  return result.ec == std::errc() && result.ptr == last;
}

}  // namespace

// The lines of one resource file, and the sections found in it so far.
class ResourceText {
 public:
  static std::shared_ptr<const ResourceText> Parse(const QByteArray& bytes) {
    return std::make_shared<const ResourceText>(bytes);
  }

  explicit ResourceText(const QByteArray& bytes) {
    std::size_t start = 0;
    const auto size = static_cast<std::size_t>(bytes.size());
    while (start < size) {
      std::size_t end = start;
      while (end < size && bytes[static_cast<qsizetype>(end)] != '\n') ++end;
      std::size_t stop = end;
      // Drops the CR of a CR LF ending, so that lines compare and read the same with either
      // ending.
      if (stop > start && bytes[static_cast<qsizetype>(stop - 1)] == '\r') --stop;
      lines_.emplace_back(bytes.constData() + start, stop - start);
      start = end + 1;
    }
  }

  const std::vector<std::string>& Lines() const { return lines_; }

  // The index of the first line after the header of upperKey, or kNoSection.
  std::size_t SectionStart(const std::string& upperKey) const {
    // One parsed text can serve several readers, and this const method still fills the section
    // cache, so both the lookup and the insertion happen under the lock.
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto known = sections_.find(upperKey);
    if (known != sections_.end()) return known->second;
    std::size_t found = kNoSection;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      // The whole line must equal the key, apart from leading spaces and letter case; the first
      // match wins.
      if (UpperCase(TrimBlanks(lines_[i], true, false)) == upperKey) {
        found = i + 1;
        break;
      }
    }
    // A missing section is remembered too, so the lines are not searched again for it.
    sections_.emplace(upperKey, found);
    return found;
  }

 private:
  std::vector<std::string> lines_;
  mutable std::mutex mutex_;
  mutable std::unordered_map<std::string, std::size_t> sections_;
};

namespace {

// The parsed file at path, kept while its size and modification time stay
// the same; null when it cannot be read.
std::shared_ptr<const ResourceText> LoadText(const QString& path) {
  std::shared_ptr<const ResourceText> text;
  platform::LoadCachedFile(path, text);
  return text;
}

}  // namespace

ResourceReader::ResourceReader() = default;
ResourceReader::~ResourceReader() = default;

bool ResourceReader::IsOpen() const { return text_ != nullptr; }

void ResourceReader::Close() {
  text_.reset();
  line_ = 0;
  column_ = 0;
  reachedEnd_ = false;
}

bool ResourceReader::ReachedEnd() const { return reachedEnd_; }

bool ResourceReader::Fail() {
  reachedEnd_ = true;
  return false;
}

bool ResourceReader::ReadLine(std::string& line) {
  // Once a read has met the end, later reads fail too, until Close clears the flag.
  if (!text_ || reachedEnd_ || line_ >= text_->Lines().size()) return Fail();
  const std::string& current = text_->Lines()[line_];
  // After items have been read from this line, only the rest of it is returned.
  line = column_ < current.size() ? current.substr(column_) : std::string();
  ++line_;
  column_ = 0;
  return true;
}

// Moves to the next character that is not blank, passing over blank lines. It does not set the end
// flag itself; the reading methods do that through Fail.
bool ResourceReader::SkipToItem() {
  if (!text_ || reachedEnd_) return false;
  const auto& lines = text_->Lines();
  while (line_ < lines.size()) {
    const std::string& current = lines[line_];
    while (column_ < current.size() && IsBlank(current[column_])) ++column_;
    if (column_ < current.size()) return true;
    ++line_;
    column_ = 0;
  }
  return false;
}

// Steps over the blanks and at most one comma after an item. A second comma stays, which is how an
// empty item is noticed. When the line is used up the reader moves to the next one, so a comma at
// the very end of a line adds no item.
void ResourceReader::EndItem() {
  const std::string& current = text_->Lines()[line_];
  while (column_ < current.size() && IsBlank(current[column_])) ++column_;
  if (column_ < current.size() && current[column_] == ',') ++column_;
  if (column_ >= current.size()) {
    ++line_;
    column_ = 0;
  }
}

bool ResourceReader::ReadItem(std::string& text) {
  if (!SkipToItem()) return Fail();
  const std::string& current = text_->Lines()[line_];
  if (current[column_] == '"') {
    const std::size_t open = column_ + 1;
    // Commas and blanks inside quotes belong to the text: from "M 31, north" ,5 the first item is
    // M 31, north and the next is 5. Without a closing quote the text runs to the end of the line.
    std::size_t close = current.find('"', open);
    if (close == std::string::npos) close = current.size();
    text = current.substr(open, close - open);
    // Whatever stands between the closing quote and the separator is dropped.
    const std::size_t comma = close < current.size() ? current.find(',', close) : std::string::npos;
    column_ = comma == std::string::npos ? current.size() : comma;
  } else {
    // Unquoted text ends only at a comma, so blanks inside it are kept.
    const std::size_t comma = current.find(',', column_);
    const std::size_t end = comma == std::string::npos ? current.size() : comma;
    text = TrimBlanks(current.substr(column_, end - column_), false, true);
    column_ = end;
  }
  EndItem();
  return true;
}

// Unlike a text item, a number also ends at a blank: "3 4,5" holds three numbers.
template <typename T>
bool ResourceReader::ReadNumberItem(T& value) {
  if (!SkipToItem()) return Fail();
  const std::string& current = text_->Lines()[line_];
  const std::size_t start = column_;
  while (column_ < current.size() && !IsBlank(current[column_]) && current[column_] != ',') ++column_;
  const std::string item = current.substr(start, column_ - start);
  EndItem();
  // The reader has already passed the item, so a malformed number returns false without setting
  // the end flag, and the next read takes the following item.
  return ParseNumberItem(item, value);
}

bool ResourceReader::ReadNumber(double& value) { return ReadNumberItem(value); }

bool ResourceReader::ReadNumber(float& value) { return ReadNumberItem(value); }

bool OpenResourceSection(std::string& key, ResourceReader& reader, const QString& rootFolder) {
  // Closing first leaves the reader closed, not on its former section, when the file cannot be
  // loaded.
  reader.Close();
  key = UpperCase(TrimBlanks(key, true, true));
  const QString path = platform::ResolvePath(rootFolder, QString::fromLatin1(kResourceFileName));
  if (path.isEmpty()) return false;
  std::shared_ptr<const ResourceText> text = LoadText(path);
  if (!text) return false;
  const std::size_t start = text->SectionStart(key);
  reader.text_ = std::move(text);
  // A missing section still opens, but at the end of the lines, so the first read fails and
  // ReachedEnd tells why.
  reader.line_ = start == kNoSection ? reader.text_->Lines().size() : start;
  reader.column_ = 0;
  return true;
}

// Checks a section by reading it: each letter of the row pattern is one read, and the pattern is
// repeated for every row. With 2 rows of "TNN" it needs two texts and four numbers. Whatever
// follows the last row is not looked at.
bool ResourceSectionIsWhole(const QString& rootFolder, const ResourceSectionShape& shape) {
  std::string key = shape.Key;
  ResourceReader reader;
  if (!OpenResourceSection(key, reader, rootFolder)) return false;
  std::string text;
  double number = 0;
  for (int row = 0; row < shape.Rows; ++row) {
    for (const char* item = shape.Row; *item != '\0'; ++item) {
      const bool read = *item == 'L' ? reader.ReadLine(text) : *item == 'T' ? reader.ReadItem(text) : reader.ReadNumber(number);
      if (!read) return false;
    }
  }
  return true;
}

// Open readers keep working, as each holds its own reference to the parsed text.
void ClearResourceFileCache() { platform::ClearFileCache(); }

}  // namespace core
