// The custom point "[Custom]" as a user makes it in the whole program: right
// after a start, by a click on the map or a pan after a go-to to M 42, then
// through a go-to to typed coordinates. The title strip names it alone, and A on the map adds
// a list line of its label and position only, with no zero character in the
// list file's bytes.
#include "program_fixture.h"

#include "catalog/active_object.h"
#include "catalog/observing_list.h"
#include "toolbox/map_fields.h"

#include <QTest>

#include <functional>

namespace apptest {
namespace {

class CustomPointTest : public ProgramTest {
 protected:
  static QString CustomTitle() { return toolbox::Controls(Box()).Label11[0]->text(); }

  // A on the map adds the active object; the line it added.
  static QString AddWithKeyA() {
    const int before = catalog::ObservingList().Count();
    QTest::keyClick(&Map(), Qt::Key_A);
    EXPECT_EQ(catalog::ObservingList().Count(), before + 1);
    return catalog::ObservingList().Lines().value(before);
  }

  // The line of the custom point: its label, the active object's position
  // texts as they stand, and blank constellation, kind and summary.
  static void ExpectCustomLine(const QString& line) {
    const catalog::ObjectRecord& a = catalog::ActiveObject;
    EXPECT_EQ(line.left(17), QStringLiteral("[CUSTOM]").leftJustified(17));
    EXPECT_EQ(line.mid(17, 7), a.RaText);
    EXPECT_EQ(line.mid(25, 6), a.DecText);
    EXPECT_EQ(line.mid(31), QString(line.size() - 31, u' '));
    EXPECT_FALSE(catalog::ObservingListFileBytes({line}).contains('\0'));
  }
};

TEST_F(CustomPointTest, TitleStripAndListLineNameThePositionOnly) {
  StartProgram();
  struct Case {
    const char* Label;
    std::function<void()> MakeCustom;
  };
  const Case cases[] = {
      {"right after a start", [] {}},
      {"a click on the map after M 42",
       [] {
         TypeIntoBox(toolbox::kNameBoxIndex, QStringLiteral("M 42"));
         ASSERT_TRUE(CustomTitle().startsWith(QStringLiteral("M42/"))) << CustomTitle().toStdString();
         QTest::mouseClick(&Map(), Qt::LeftButton, Qt::NoModifier, MapCentre());
       }},
      {"a pan with an arrow key after M 42",
       [] {
         TypeIntoBox(toolbox::kNameBoxIndex, QStringLiteral("M 42"));
         ASSERT_TRUE(CustomTitle().startsWith(QStringLiteral("M42/"))) << CustomTitle().toStdString();
         QTest::keyClick(&Map(), Qt::Key_Left);
       }},
      // A go-to by coordinates keeps the active object: the pan's.
      {"typed coordinates after the pan",
       [] {
         toolbox::Controls(Box()).Text2[toolbox::kCentreDecBoxIndex]->setText(QStringLiteral("+12 24"));
         TypeIntoBox(toolbox::kCentreRaBoxIndex, QStringLiteral("12 30"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    c.MakeCustom();
    ASSERT_EQ(catalog::ActiveObject.Name1.trimmed().toUpper(), QStringLiteral("[CUSTOM]"));
    // A start keeps the program's title in the strip.
    if (c.Label != cases[0].Label) {
      EXPECT_EQ(CustomTitle(), QStringLiteral("[CUSTOM]"));
    }
    ExpectCustomLine(AddWithKeyA());
  }
}

}  // namespace
}  // namespace apptest
