#pragma once
// Tool tips while a modal dialog runs. GTK shows the tip of the widget under the pointer also in a
// window that the dialog blocks, in a window of its own above every other one, so above the dialog;
// and a tip that was up when the dialog came stays. While a dialog runs, a tip shown for a window
// below it is hidden as it shows, and one up when the dialog comes is hidden then; the tips of the
// dialog itself and of the windows kept above it show as usual.
namespace qzx
{
class BlockedWindowTips
{
public:
    // The toolkit widget of the dialog whose loop runs now, the innermost one; null when none runs.
    static void SetTopDialog(void* dialog);
};
} // namespace qzx
