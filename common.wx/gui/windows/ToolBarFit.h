#pragma once
class wxToolBar;
class wxWindow;

// Keeps every tool and control of the tool bar on screen: each tool gets the width of its own
// picture and label (GTK makes all labelled tools as wide as the widest of them), and the labels
// are shown only while the labelled tools fit the tool bar's width; without them the tools keep
// their pictures and tooltips. When the tools do not fit without their labels either, the narrowable
// control (a choice showing its text) gives up the room they lack, down to the width of three times
// its height, and takes its width back as the tool bar widens. Call it once the tools are added and
// the tool bar is realized, the control at the width it wants.
void FitToolBarToWidth(wxToolBar* toolBar, wxWindow* narrowable = nullptr);
// The tool bar's buttons take no keyboard focus, as on Windows: Tab goes to the tool bar's controls (a
// check box, a value field) past them; a click or the menu command of each tool works as before. GTK
// otherwise gives Tab to the first of them (an empty spacer too) and then leaves the tool bar. Call it
// once the tools are added and the tool bar is realized.
void KeepToolButtonsOutOfTabOrder(wxToolBar* toolBar);
