#include "chart/abbreviations.h"

#include "core/resource_file.h"
#include "platform/codepage.h"

#include <string>

namespace chart {

std::array<AbbreviationPair, kAbbreviationPairs + 1> Abbreviations;

bool LoadAbbreviations(const QString& rootFolder) {
  std::string key = "abreviaturas:";
  core::ResourceReader reader;
  if (!core::OpenResourceSection(key, reader, rootFolder)) {
    return false;
  }
  for (int i = 1; i <= kAbbreviationPairs; ++i) {
    std::string longPrefix;
    std::string shortPrefix;
    if (!reader.ReadItem(longPrefix) || !reader.ReadItem(shortPrefix)) {
      return false;
    }
    Abbreviations[static_cast<std::size_t>(i)] = {platform::DecodeCp1252(longPrefix),
                                                   platform::DecodeCp1252(shortPrefix)};
  }
  return true;
}

}  // namespace chart
