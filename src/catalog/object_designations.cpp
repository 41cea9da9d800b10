#include "catalog/object_designations.h"

namespace catalog {
namespace {

bool IsBlank(const QString& text) { return text.trimmed().isEmpty(); }

// Picks name2 over a name1 whose catalogue prefix is one of `prefixes`, then
// over a CGCG or KARA name.
void PreferSecondName(QString& label, const QString& name1, const QString& name2, const QString& prefixes) {
  if ((name1.startsWith(QLatin1String("PK")) && !IsBlank(name2)) || name2.startsWith(QLatin1String("M "))) {
    label = name2;
    return;
  }
  if (prefixes.contains(label.left(3))) {
    label = name2;
  }
  if (QStringLiteral("CGCGKARA").contains(label.left(4))) {
    label = name2;
  }
}

void FillBlankLabel(QString& label, const QString& name1, const QString& name2) {
  if (IsBlank(label) && !IsBlank(name2)) {
    label = name2;
  }
  if (IsBlank(label) && !IsBlank(name1)) {
    label = name1;
  }
}

// The compaction rules shared by chart and list labels: M 31 -> M31,
// IC 434 -> I434, ABELL 1656 of a galaxy cluster -> AGC1656, PGC 2557 -> P2557.
void CompactLabel(QString& label, const QString& kind) {
  if (label.startsWith(QLatin1String("M "))) {
    label = QLatin1Char('M') + label.mid(2);
  }
  if (label.contains(QLatin1String("IC "))) {
    label = QLatin1Char('I') + label.mid(3);
  }
  if (label.startsWith(QLatin1String("ABELL ")) && kind == QLatin1String("GALCL")) {
    label = QStringLiteral("AGC") + label.mid(6);
  }
  if (label.left(4) == QLatin1String("PGC ") || label.left(4) == QLatin1String("UGC ")) {
    label = label.left(1) + label.mid(4);
  }
}

}  // namespace

void MakeChartLabel(QString& label, QString& name1, QString& name2, const QString& kind) {
  name1 = name1.toUpper();
  name2 = name2.toUpper();
  label = name1;
  if (!name2.contains(QLatin1String("GCVS ")) && !kind.contains(QLatin1String("STR"))) {
    PreferSecondName(label, name1, name2, QStringLiteral("MCG VCC ESO SGC KUG ESG"));
  } else if (!name2.startsWith(QLatin1String("GCVS NSV"))) {
    label = name1.section(QLatin1Char(' '), 0, 0);
    if (label.contains(QLatin1String("HD"))) {
      label.clear();
    }
  } else {
    label = name1;
  }
  FillBlankLabel(label, name1, name2);
  CompactLabel(label, kind);
  if (label.startsWith(QLatin1String("LEDA "))) {
    label = QLatin1Char('P') + label.mid(5);
  }
  if (name2.startsWith(QLatin1String("GCVS EVS"))) {
    label.clear();
  }
}

void MakeListLabel(QString& label, QString& name1, QString& name2, const QString& kind) {
  name1 = name1.toUpper();
  name2 = name2.toUpper();
  label = name1;
  PreferSecondName(label, name1, name2, QStringLiteral("MCG VCC ESO SGC KUG"));
  FillBlankLabel(label, name1, name2);
  if (label.startsWith(QLatin1String("NGC"))) {
    label = QLatin1Char('N') + label.mid(3).trimmed();
  }
  CompactLabel(label, kind);
}

}  // namespace catalog
