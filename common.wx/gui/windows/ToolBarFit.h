#pragma once
class wxToolBar;

// Keeps every tool and control of the tool bar on screen: each tool gets the width of its own
// picture and label (GTK makes all labelled tools as wide as the widest of them), and the labels
// are shown only while the labelled tools fit the tool bar's width; without them the tools keep
// their pictures and tooltips. Call it once the tools are added and the tool bar is realized.
void FitToolBarToWidth(wxToolBar* toolBar);
