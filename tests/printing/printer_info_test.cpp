// The print frame's printer description: its eight lines for printers of
// several set-ups, the lines with no printer installed, and the toolbox's
// controls that refresh it on the real program (the Edit tab, the print
// frame command and the printer set-up).
#include "app/program_fixture.h"

#include "core/commands.h"
#include "platform/printer.h"
#include "printing/printer_info.h"

#include <QLabel>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>

namespace {

using platform::PageOrientation;
using platform::PrinterDescription;

// Takes a reference to an array of exactly eight, so an array of another length does not compile.
QStringList Lines(const char* const (&lines)[8]) {
  QStringList list;
  for (const char* line : lines) list << QString::fromUtf8(line);
  return list;
}

TEST(PrinterInfoLines, EachPropertyGivesItsLineInItsPlace) {
  struct Case {
    const char* Name;
    // Filled by position: name, port, copies, A4, orientation, automatic feed, resolution, double
    // faced. Reordering the members of PrinterDescription would break these cases.
    PrinterDescription Printer;
    const char* Expected[8];
  };
  // The first two printers differ in every property, so a line that ignored its property would
  // fail in one of them. The size lines end in a space, which is part of the expected text.
  const Case cases[] = {
      {"A4 printer",
       {QStringLiteral("Office laser"), QStringLiteral("LPT1:"), 1, true, PageOrientation::Portrait, true, 600, false},
       {"Printer: Office laser", "Port: LPT1:", "Copies: 1", "Size: A4 ", "Orientation: Portrait", "Feed: Automatic",
        "Resolution: 600", "Page: single faced"}},
      {"letter printer",
       {QStringLiteral("Letter jet"), QStringLiteral("USB001"), 3, false, PageOrientation::Landscape, false, 300, true},
       {"Printer: Letter jet", "Port: USB001", "Copies: 3", "Size: warning - not A4 ", "Orientation: Landscape",
        "Feed: Manual", "Resolution: 300", "Page: double faced"}},
      // A print quality reported as a negative code is shown as it is.
      {"quality code",
       {QString(), QString(), 1, true, PageOrientation::Landscape, true, -4, false},
       {"Printer: ", "Port: ", "Copies: 1", "Size: A4 ", "Orientation: Landscape", "Feed: Automatic",
        "Resolution: -4", "Page: single faced"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const QStringList expected = Lines(c.Expected);
    EXPECT_EQ(printing::PrinterInfoLines(c.Printer), expected);
    // Each line ended by a carriage return and a line feed.
    EXPECT_EQ(printing::PrinterInfoText(c.Printer), expected.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
  }
}

TEST(PrinterInfoLines, WithNoPrinterInstalledTheLinesDescribeThePdfFileInTheSameOrder) {
  platform::QtPrinter pdf(platform::PrinterChoice::PdfOnly);
  const QStringList lines = printing::PrinterInfoLines(pdf.Describe());
  // Stops the test here on a wrong count, because the checks below index up to lines[7].
  ASSERT_EQ(lines.size(), 8);
  EXPECT_EQ(lines[0], QStringLiteral("Printer: PDF file"));
  EXPECT_EQ(lines[1], QStringLiteral("Port: FILE:"));
  EXPECT_EQ(lines[2], QStringLiteral("Copies: 1"));
  EXPECT_EQ(lines[3], QStringLiteral("Size: A4 "));
  EXPECT_EQ(lines[4], QStringLiteral("Orientation: Portrait"));
  EXPECT_EQ(lines[5], QStringLiteral("Feed: Automatic"));
  // The resolution is left open, so the check is for the prefix and a positive number. The prefix
  // is 12 characters long, and toInt gives 0 for text that is no number, which fails too.
  EXPECT_TRUE(lines[6].startsWith(QStringLiteral("Resolution: ")));
  EXPECT_GT(lines[6].mid(12).toInt(), 0);
  EXPECT_EQ(lines[7], QStringLiteral("Page: single faced"));
  // A landscape PDF page and a letter page.
  pdf.SetOrientation(PageOrientation::Landscape);
  // The page size is set on the QPrinter itself, so the second Describe has to read the device
  // again to report it.
  pdf.Device()->setPageSize(QPageSize(QPageSize::Letter));
  const QStringList turned = printing::PrinterInfoLines(pdf.Describe());
  EXPECT_EQ(turned[3], QStringLiteral("Size: warning - not A4 "));
  EXPECT_EQ(turned[4], QStringLiteral("Orientation: Landscape"));
}

// Runs the started program with a fake printer whose properties the tests change before they
// trigger a refresh. Label reads the widget itself, and Shown reads the same label by name through
// the control store.
class PrinterInfoTest : public apptest::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    StartProgram();
  }
  static QLabel* Label() { return toolbox::Controls(Box()).Label2.at(16); }
  static QString Shown() { return core::ToolboxControls().Text(QStringLiteral("Label2(16)")); }
  static QPushButton* Command(core::ToolboxCommandId command) {
    return toolbox::Controls(Box()).Command2.at(static_cast<std::size_t>(core::IndexOf(command)));
  }

  platform::FakePrinter printer_;
  // Declared after printer_, so it is destroyed before the fake it refers to.
  platform::ScopedPrinter usePrinter_{printer_};
};

TEST_F(PrinterInfoTest, TheLabelWaitsForAPrinterUntilThePrintFrameIsShown) {
  ASSERT_NE(Label(), nullptr);
  EXPECT_EQ(Label()->objectName(), QStringLiteral("Label2(16)"));
  EXPECT_EQ(Label()->text(), QStringLiteral("(Select a printer)"));
  EXPECT_EQ(Label()->toolTip(), QStringLiteral("Configuration of the active printer"));
}

TEST_F(PrinterInfoTest, TheEditTabAndThePrintFrameCommandDescribeThePrinter) {
  // Set before the tab is turned, because the description is taken at that moment.
  printer_.Properties.PaperA4 = false;
  toolbox::Controls(Box()).SSTab1->setCurrentIndex(toolbox::kEditTab);
  const QString letter = printing::PrinterInfoText(printer_.Describe());
  // The line breaks on both sides pin the whole line, including its trailing space.
  EXPECT_TRUE(letter.contains(QStringLiteral("\r\nSize: warning - not A4 \r\n")));
  EXPECT_EQ(Shown(), letter);
  EXPECT_EQ(Label()->text(), letter);

  printer_.Properties.PaperA4 = true;
  printer_.Properties.DeviceName = QStringLiteral("Second printer");
  // The Edit tab is already showing, so no tab change can refresh the label here: the new name
  // must come from the command.
  Box().RunToolboxCommand(core::ToolboxCommandId::PrintFrame);
  EXPECT_TRUE(Shown().startsWith(QStringLiteral("Printer: Second printer\r\n")));
  EXPECT_TRUE(Shown().contains(QStringLiteral("\r\nSize: A4 \r\n")));
}

// The Edit tab describes the printer as it is set up: the commands that
// print turn the page to landscape themselves, and the description turns
// nothing.
TEST_F(PrinterInfoTest, TheDescriptionGivesThePrintersOwnOrientation) {
  struct Case {
    PageOrientation Orientation;
    const char* Line;
  };
  for (const Case& c : {Case{PageOrientation::Portrait, "\r\nOrientation: Portrait\r\n"},
                        Case{PageOrientation::Landscape, "\r\nOrientation: Landscape\r\n"}}) {
    SCOPED_TRACE(c.Line);
    printer_.CurrentOrientation = c.Orientation;
    // Leaves the Edit tab first. In the second round it is already the current one, and setting
    // the same index again would signal nothing and keep the old description.
    toolbox::Controls(Box()).SSTab1->setCurrentIndex(toolbox::kMainTab);
    toolbox::Controls(Box()).SSTab1->setCurrentIndex(toolbox::kEditTab);
    EXPECT_TRUE(Shown().contains(QString::fromLatin1(c.Line))) << Shown().toStdString();
    // Reading the description must leave the printer's orientation as it was, in landscape as well
    // as in portrait.
    EXPECT_EQ(printer_.CurrentOrientation, c.Orientation);
  }
}

TEST_F(PrinterInfoTest, ThePrinterSetUpRefreshesTheDescriptionOnlyWhenConfirmed) {
  toolbox::Controls(Box()).SSTab1->setCurrentIndex(toolbox::kEditTab);
  printer_.Properties.DeviceName = QStringLiteral("Chosen printer");
  printer_.Properties.Copies = 2;
  // The properties already hold the new name, so a refresh after a cancelled dialog would show it.
  // The label must keep "Test printer", read when the tab was turned.
  printer_.AcceptSetup = false;
  Command(core::ToolboxCommandId::PrinterSetup)->click();
  EXPECT_TRUE(Shown().startsWith(QStringLiteral("Printer: Test printer\r\n")));

  printer_.AcceptSetup = true;
  Command(core::ToolboxCommandId::PrinterSetup)->click();
  // The set-up turns the page to landscape before the description is read.
  EXPECT_EQ(Shown(), QStringLiteral("Printer: Chosen printer\r\nPort: LPT1:\r\nCopies: 2\r\nSize: A4 \r\n"
                                    "Orientation: Landscape\r\nFeed: Automatic\r\nResolution: 600\r\n"
                                    "Page: single faced\r\n"));
  // The orientation chosen in the set-up dialog is the one described.
  printer_.SetupOrientation = PageOrientation::Portrait;
  Command(core::ToolboxCommandId::PrinterSetup)->click();
  EXPECT_TRUE(Shown().contains(QStringLiteral("\r\nOrientation: Portrait\r\n"))) << Shown().toStdString();
  EXPECT_EQ(printer_.CurrentOrientation, PageOrientation::Portrait);
}

}  // namespace
