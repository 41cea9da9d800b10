// The names of the toolbox's controls that the windows read and write through
// the control store (core::ToolboxControls()), each defined here once. A name
// is the control's objectName: the control array and its index ("Text2(2)"),
// or the array alone for core::ControlName(array, index).
//
// Model code (chart, catalog, objects) reads none of these: what it needs of
// a control reaches it as a typed value (chart::RenderOptions,
// core::DisplayOptions) or as an argument, and what it shows goes back to the
// windows as a return value or through core::Hooks().
#pragma once

#include <QString>

namespace core {

// --- the navigation panel: the map boxes Text2(0..20) and their neighbours ---
inline const QString kMapBoxes = QStringLiteral("Text2");
inline const QString kCentreRaBox = QStringLiteral("Text2(0)");
inline const QString kNameBox = QStringLiteral("Text2(1)");
inline const QString kFieldBox = QStringLiteral("Text2(2)");
inline const QString kCirclesBox = QStringLiteral("Text2(3)");  // field circles, "1;4"
inline const QString kLimitBox = QStringLiteral("Text2(4)");    // star limit or "(Auto)"
inline const QString kStarSizeBox = QStringLiteral("Text2(5)");
inline const QString kContrastBox = QStringLiteral("Text2(6)");
inline const QString kFrameBox = QStringLiteral("Text2(7)");  // camera frames, "20.1'x15.1'"
inline const QString kSwapFieldBox1 = QStringLiteral("Text2(12)");
inline const QString kSwapFieldBox2 = QStringLiteral("Text2(13)");
inline const QString kCentreDecBox = QStringLiteral("Text2(14)");
inline const QString kLimitOffsetBox = QStringLiteral("Text2(15)");
inline const QString kRotationBox = QStringLiteral("Text2(16)");
inline const QString kFrameAngleBox = QStringLiteral("Text2(17)");
inline const QString kViewerFieldBox = QStringLiteral("Text2(8)");
inline const QString kZoomTabStrip = QStringLiteral("SSTab16");  // its lines: the tab captions
inline const QString kZoomBar = QStringLiteral("HScroll5");
inline const QString kViewerZoomBar = QStringLiteral("VScroll3");
inline const QString kJumpList = QStringLiteral("Combo6");

// --- other boxes ---
inline const QString kDateTimeBox = QStringLiteral("Text1(10)");
// The date fields of the date and time frame, and the mirrors of the box.
inline const QString kYearBox = QStringLiteral("Text1(0)");
inline const QString kMonthBox = QStringLiteral("Text1(13)");
inline const QString kDayBox = QStringLiteral("Text1(14)");
inline const QString kHourBox = QStringLiteral("Text1(15)");
inline const QString kMinuteBox = QStringLiteral("Text1(16)");
inline const QString kSkyDateBox = QStringLiteral("Text3(0)");
inline const QString kMapTimeLabel = QStringLiteral("Label11(1)");
// The month calendar of the date and time frame: its text is the date it
// shows, "yyyy-MM-dd".
inline const QString kMonthCalendar = QStringLiteral("MonthView1");
inline const QString kBackgroundFileBox = QStringLiteral("Text2(18)");  // the picture under the map
inline const QString kTrackFileBox = QStringLiteral("Text2(20)");       // the track overlay file
// The batch run's boxes: the project folder, the list file, the output folder.
inline const QString kBatchProjectBox = QStringLiteral("bt(0)");
inline const QString kBatchListBox = QStringLiteral("bt(2)");
inline const QString kBatchOutputBox = QStringLiteral("bt(3)");
inline const QString kReferenceCircleBox = QStringLiteral("Text1(17)");  // printed charts, degrees
// The instrument: aperture and focal length (mm), naked-eye limiting
// magnitude; the batch run's aperture and limiting magnitude.
inline const QString kApertureBox = QStringLiteral("Text1(1)");
inline const QString kFocalLengthBox = QStringLiteral("Text1(2)");
inline const QString kNakedEyeLimitBox = QStringLiteral("Text1(4)");
inline const QString kBatchApertureBox = QStringLiteral("bt(5)");
inline const QString kBatchLimitBox = QStringLiteral("bt(6)");
inline const QString kMilkyWayFieldBox = QStringLiteral("Text14(0)");
inline const QString kBoundaryFieldBox = QStringLiteral("Text14(1)");
inline const QString kComaSizeBox = QStringLiteral("Text10(11)");  // million km
inline const QString kAsteroidDatabaseList = QStringLiteral("Combo4");  // item 0..2: AST0..AST2_JPL.TXT
inline const QString kSearchBoxes = QStringLiteral("Text4");        // the cross search's Text4(0..18)
inline const QString kTargetRaBox = QStringLiteral("Text5(3)");
inline const QString kTargetDecBox = QStringLiteral("Text5(4)");
inline const QString kUpdateIntervalList = QStringLiteral("Combo11");
inline const QString kPrintLineWidthList = QStringLiteral("Combo3");
// The print frame: the three print sliders (limiting-magnitude offset, 150 =
// none; star size; detail level), "Copy: Show clipboard" and the caption of
// the chart copies' font.
inline const QString kPrintMagnitudeSlider = QStringLiteral("HScroll6(0)");
inline const QString kPrintStarSizeSlider = QStringLiteral("HScroll6(1)");
inline const QString kPrintDetailSlider = QStringLiteral("HScroll6(2)");
inline const QString kShowClipboardCheck = QStringLiteral("Check2(8)");
inline const QString kCopyFontLabel = QStringLiteral("Label10(4)");

// The double-star sketch's viewing distance (cm), screen diagonal (inches)
// and magnification.
inline const QString kViewingDistanceBox = QStringLiteral("Text1(5)");
inline const QString kScreenDiagonalBox = QStringLiteral("Text1(6)");
inline const QString kDoubleStarMagnificationBox = QStringLiteral("Text1(7)");
// The viewer picture's magnification box ("100 %").
inline const QString kViewerZoomBox = QStringLiteral("Text2(9)");
// The finder chart's boxes Text9(0..4): limiting magnitude ("(auto)"),
// finder aperture (mm), chart field, finder field (degrees), magnification.
inline const QString kFinderBoxes = QStringLiteral("Text9");
inline const QString kFinderLimitBox = QStringLiteral("Text9(0)");
inline const QString kFinderApertureBox = QStringLiteral("Text9(1)");
inline const QString kFinderMapFieldBox = QStringLiteral("Text9(2)");
inline const QString kFinderFieldBox = QStringLiteral("Text9(3)");
inline const QString kFinderMagnificationBox = QStringLiteral("Text9(4)");
// The observation note box of the main tab's "Obs" page.
inline const QString kObsNoteBox = QStringLiteral("Text8");

// --- the display check boxes Check1(0..30) ---
inline const QString kDisplayChecks = QStringLiteral("Check1");
inline const QString kMagnitudesCheck = QStringLiteral("Check1(1)");
inline const QString kLabelsCheck = QStringLiteral("Check1(2)");
inline const QString kFullCardsCheck = QStringLiteral("Check1(3)");
inline const QString kViewerCheck = QStringLiteral("Check1(4)");
inline const QString kAutoHorizonCheck = QStringLiteral("Check1(6)");
inline const QString kDockedCheck = QStringLiteral("Check1(7)");
inline const QString kProfileCheck = QStringLiteral("Check1(11)");  // the outline over the viewer's picture
inline const QString kObsDbCheck = QStringLiteral("Check1(12)");    // the observation help of a chosen object
inline const QString kStarCirclesCheck = QStringLiteral("Check1(9)");
inline const QString kRestrictDsoCheck = QStringLiteral("Check1(10)");
inline const QString kSpectralCheck = QStringLiteral("Check1(14)");
inline const QString kFullScreenCheck = QStringLiteral("Check1(15)");
inline const QString kPlanetsCheck = QStringLiteral("Check1(16)");
inline const QString kRiseSetCheck = QStringLiteral("Check1(17)");
inline const QString kZenithCheck = QStringLiteral("Check1(18)");
inline const QString kDsoCheck = QStringLiteral("Check1(19)");
inline const QString kStarLabelColoursCheck = QStringLiteral("Check1(20)");
inline const QString kKeepFrameCheck = QStringLiteral("Check1(21)");
inline const QString kAutoUpdateCheck = QStringLiteral("Check1(22)");
inline const QString kLedaLabelsCheck = QStringLiteral("Check1(24)");
inline const QString kHorizonCheck = QStringLiteral("Check1(25)");
inline const QString kGalacticEquatorCheck = QStringLiteral("Check1(26)");
inline const QString kBordersCheck = QStringLiteral("Check1(27)");
inline const QString kMilkyWayCheck = QStringLiteral("Check1(28)");
inline const QString kVerticalToolboxCheck = QStringLiteral("Check1(29)");
inline const QString kDoubleStarNamesCheck = QStringLiteral("Check1(30)");

// --- other check boxes ---
inline const QString kBackgroundImageCheck = QStringLiteral("Check2(6)");
inline const QString kBackgroundStarsCheck = QStringLiteral("Check2(7)");
inline const QString kSearchDatabaseChecks = QStringLiteral("Check4");  // the cross search's Check4(0..35)
inline const QString kTargetPointCheck = QStringLiteral("Check6");
inline const QString kLabelOptionChecks = QStringLiteral("Check8");  // Check8(0..6)
inline const QString kTransparentCardsCheck = QStringLiteral("Check9(9)");
inline const QString kEyepieceFlipVCheck = QStringLiteral("Check10(0)");
inline const QString kEyepieceFlipHCheck = QStringLiteral("Check10(1)");
inline const QString kTelradCheck = QStringLiteral("Check10(2)");
inline const QString kFinderDsoCheck = QStringLiteral("Check10(3)");
inline const QString kDoubleSizeCheck = QStringLiteral("Check2(1)");
inline const QString kPlotListCheck = QStringLiteral("Check12(0)");
inline const QString kListLabelsCheck = QStringLiteral("Check12(1)");
// The outline editor's "Save joining first and last point" box, its status
// box and the box showing the loaded file.
inline const QString kOutlineJoinEndsCheck = QStringLiteral("Check14(8)");
inline const QString kOutlineStatusBox = QStringLiteral("bt(10)");
inline const QString kOutlineFileBox = QStringLiteral("bt(9)");
inline const QString kPlotCirclesCheck = QStringLiteral("Check15");

// --- option buttons ---
inline const QString kObjectListOption = QStringLiteral("Option2(0)");
inline const QString kNavigatorOption = QStringLiteral("Option2(1)");
inline const QString kBinocularOption = QStringLiteral("Option3(3)");
inline const QString kViewerPictureOption = QStringLiteral("Option7(0)");
inline const QString kViewerMapOption = QStringLiteral("Option7(1)");
inline const QString kViewerFindOption = QStringLiteral("Option7(2)");
inline const QString kDeepSkyOption = QStringLiteral("Option10(0)");
inline const QString kMonochromeOption = QStringLiteral("Option12(0)");
inline const QString kColourBackgroundOption = QStringLiteral("Option12(2)");
inline const QString kAlwaysFullTheoryOption = QStringLiteral("Option13(1)");  // "Always use VSOP87"

// --- lists ---
inline const QString kCometList = QStringLiteral("List2(0)");
inline const QString kAsteroidList = QStringLiteral("List2(1)");
inline const QString kConstellationList = QStringLiteral("List3(0)");  // the Quick Finder's
inline const QString kTypeList = QStringLiteral("List3(1)");           // the Quick Finder's
inline const QString kOutputList = QStringLiteral("List4");            // the Quick Finder's
inline const QString kTargetLists = QStringLiteral("List5");            // List5(0..7)
inline const QString kFirstTargetList = QStringLiteral("List5(0)");
inline const QString kVisitedHistoryList = QStringLiteral("List5(8)");
inline const QString kNameHistoryList = QStringLiteral("List9");
inline const QString kShortList = QStringLiteral("Prog");  // the observing-list box
inline const QString kAccessoryList = QStringLiteral("List6");
inline const QString kMagnificationList = QStringLiteral("List7");
// The viewer's mode list: "Pic/Plot", "Map", "Finder", "Pic/Data", "Data",
// "Disabled!".
inline const QString kViewerModeList = QStringLiteral("Combo2");

// --- the comet (index 0) and minor-planet (index 1) tables of the Solar tab ---
inline const QString kSolarBoxes = QStringLiteral("Text10");          // limit 0..1, search 2..3, pattern 4..5
inline const QString kSolarLabels = QStringLiteral("Label14");        // status 2..3, "Search:" 4..5
inline const QString kSolarProgressBars = QStringLiteral("Picture8"); // value: percent filled
inline const QString kOnlyInMapBoxes = QStringLiteral("Check11");
inline const QString kSolarButtons = QStringLiteral("Command11");
inline constexpr int kSolarLimitBox = 0;
inline constexpr int kSolarSearchBox = 2;
inline constexpr int kSolarPatternBox = 4;
inline constexpr int kSolarStatusLabel = 2;
inline constexpr int kSolarSearchLabel = 4;

// --- tab strips ---
inline const QString kMainTabs = QStringLiteral("SSTab1");
inline const QString kPlanTabs = QStringLiteral("SSTab2");
inline const QString kInfoTabs = QStringLiteral("SSTab3");
inline const QString kEditTabs = QStringLiteral("SSTab5");
inline const QString kTelescopeTabs = QStringLiteral("SSTab6");
inline const QString kMainInnerTabs = QStringLiteral("SSTab7");
inline const QString kSolarTabs = QStringLiteral("SSTab9");
inline const QString kQuickFinderTabs = QStringLiteral("SSTab10");
inline const QString kBatchTabs = QStringLiteral("SSTab13");

// --- the Info frame of the active object ---
inline const QString kInfoBoxes = QStringLiteral("text");   // text(0..22)
inline const QString kKindLabels = QStringLiteral("Label1");  // Label1(4), (7), (8), (13), (14)
inline const QString kCardCaptionLabel = QStringLiteral("Label11(0)");
// The notes box: "RTF1" holds plain text; a notes file is loaded by the
// toolbox from the path written to kNotesFileProperty ("" when the box shows
// plain text), and kNotesTypingColourProperty is the colour (packed) of what
// the user types.
inline const QString kNotesBox = QStringLiteral("RTF1");
inline const QString kNotesFileProperty = QStringLiteral("RTF1.FileName");
inline const QString kNotesTypingColourProperty = QStringLiteral("RTF1.SelColor");
// The notes button of the toolbar and the bitmap resource it shows.
inline const QString kNotesButtonPicture = QStringLiteral("Command5(24).Picture");
// A control's tool tip is kept in the store under its name with this suffix.
inline const QString kToolTipSuffix = QStringLiteral(".ToolTipText");

// --- labels, pictures, buttons, scroll bars, timers ---
inline const QString kCardColourLabel = QStringLiteral("Label4");  // "Infocards": the card's colour
inline const QString kFoldLabel = QStringLiteral("Label16");       // "<<" while the toolbox is deployed
inline const QString kExtendLabel = QStringLiteral("Label20(0)");
inline const QString kActiveObjectCaptionLabel = QStringLiteral("Label22(1)");
// The captions over the Plan tab's pages, PlanCaption(0..2): the help slides
// point at them by these names.
inline const QString kPlanCaptionLabels = QStringLiteral("PlanCaption");
inline const QString kTimeWindowCaptionLabel = QStringLiteral("Label22(2)");
inline const QString kKeyPicture = QStringLiteral("Picture4");
inline const QString kTelescopeFrame = QStringLiteral("Frame7");
inline const QString kConnectButton = QStringLiteral("Command9(0)");
// The connect button's caption while the telescope port is open.
inline const QString kPortOpenCaption = QStringLiteral("Disconnect");
inline const QString kStarCountButton = QStringLiteral("Command5(33)");
inline const QString kStarSizeButton = QStringLiteral("Command5(35)");
inline const QString kContrastButton = QStringLiteral("Command5(36)");
// The buttons whose tool tips a main drawing writes: the deep-sky level, the
// map rotation tool and the camera-frame rotation tool.
inline const QString kDsoLevelButton = QStringLiteral("Command5(37)");
inline const QString kMapRotationButton = QStringLiteral("Command6(11)");
inline const QString kFrameRotationButton = QStringLiteral("Command6(8)");
// The pictures the two rotation buttons show while their tool is off and on.
inline const QString kRotateToolOffPicture = QStringLiteral("ROTATE_TOOL1");
inline const QString kRotateToolOnPicture = QStringLiteral("ROTATE_TOOL2");
inline const QString kFrameToolOffPicture = QStringLiteral("FRAME1");
inline const QString kFrameToolOnPicture = QStringLiteral("FRAME2");
inline const QString kSkyAzimuthBar = QStringLiteral("HScroll4");
inline const QString kSkyAltitudeBar = QStringLiteral("VScroll1");
inline const QString kSkyZoomBar = QStringLiteral("VScroll2");  // the quadrant view's zoom, 10..30
inline const QString kSkyClockEnabled = QStringLiteral("Timer4");

// --- controls that one or two files name (moved here so that each name is
// defined once) ---
// The sky picture's tab strip, the time step bar and its text.
inline const QString kSkyPictureTabs = QStringLiteral("SSTab15");
inline const QString kTimeStepBar = QStringLiteral("HScroll3");
inline const QString kTimeStepBox = QStringLiteral("Text3(1)");
// The batch panel: the stem of the result files, the run's report (several
// lines), the visibility threshold, the class boxes Check14(0..7) (Check14(8)
// is the outline editor's) and the buttons Command12(0, 1, 2, 3, 5).
inline const QString kBatchStemBox = QStringLiteral("bt(4)");
inline const QString kBatchReportBox = QStringLiteral("bt(7)");
inline const QString kBatchThresholdBox = QStringLiteral("bt(8)");
inline const QString kBatchClassChecks = QStringLiteral("Check14");
inline const QString kBatchButtons = QStringLiteral("Command12");
// The picture commands: the image frame and the move and rotate buttons.
inline const QString kPictureFrame = QStringLiteral("Frame1(4)");
inline const QString kPictureMoveButton = QStringLiteral("Command2(11)");
inline const QString kPictureRotateButton = QStringLiteral("Command2(22)");
// The Quick Finder: the field strip and the extend labels Label20(0..4) of its
// chart, the chooser, the echo label, the preview options, the search boxes
// Text12 and the reference list.
inline const QString kQuickFinderFieldTabs = QStringLiteral("SSTab11");
inline const QString kExtendLabels = QStringLiteral("Label20");
inline const QString kQuickFinderChooser = QStringLiteral("Combo9");
inline const QString kQuickFinderEchoLabel = QStringLiteral("Label17");
inline const QString kQuickFinderPreviewOptions = QStringLiteral("Option16");
inline const QString kQuickFinderSearchBoxes = QStringLiteral("Text12");
inline const QString kQuickFinderReferenceList = QStringLiteral("List8");
// The box of the eyepiece's focal length.
inline const QString kEyepieceFocalBox = QStringLiteral("Text1(11)");
// The label that shows the printer's description.
inline const QString kPrinterInfoLabel = QStringLiteral("Label2(16)");

}  // namespace core
