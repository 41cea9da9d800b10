// The page the user works on, kept through a command that is no go-to.
//
// Several handlers the toolbox runs for such a command turn it to its " Main "
// tab and "View" page on their way: applying the map fields, the common end
// of a display box set from code, the viewer's refresh. Only a go-to is meant
// to show the user the map's page; a time typed into the Setup page, a colour
// scheme chosen or a time set from a plot leaves the user where they were.
#pragma once

namespace toolbox {

// While it lives, the pages in front of the main tab strip SSTab1 and of the
// Main tab's strip SSTab7 are the ones in front when it was made: they are
// put back when it ends (the inner strip first, so that the main strip's
// change handling sees the page shown).
class KeepToolboxPage {
 public:
  KeepToolboxPage();
  ~KeepToolboxPage();
  KeepToolboxPage(const KeepToolboxPage&) = delete;
  KeepToolboxPage& operator=(const KeepToolboxPage&) = delete;

 private:
  int mainTab_;
  int innerTab_;
};

}  // namespace toolbox
