// Scope files: the "ScopeRoot" element of an XML text read into a recording, which is then shown
// (converted to pixel points, values formatted with their channel's precision and unit), exported as
// CSV, written out and read back; the written recording must read back and write the same text again.
#include "common.wx/base/numbers/NumberText.h"
#include "common.wx/base/formats/ScopeFile.h"
#include "scope/core/ScopeReadout.h"
#include "scope/core/TraceReducer.h"
#include "support/FuzzEnvironment.h"

namespace
{
wxString Written(const ScopeDisplayData& display)
{
    XMLNode root = XMLNode::CreateRoot(wxS("Device"));
    WriteScopeFile(display, root);
    return root.ToString();
}

void Show(ScopeDisplayData& display)
{
    display.SetSize(640, 480);
    display.Update();
    const qz::ScopeRawData& raw = display.GetRawData();
    const int64_t first = raw.GetFirstSampleIndex();
    const int64_t last = raw.GetLastSampleIndex();
    for (int64_t n = first; n <= last && n - first < 64; ++n)
    {
        const double seconds = display.GetSampleTime(n);
        display.FindSampleByTime(seconds);
        display.FindSampleByTimestamp(raw.GetSampleTime(n));
        for (uint32_t slot = 0; slot < display.GetChannelCount(); ++slot)
        {
            const ScopeChannelInfo& info = display.GetChannelInfo(slot);
            FormatDouble(display.GetValue(slot, n), info.GetPrecision(), -1, wxString(), info.GetUnit());
        }
    }
    for (uint32_t slot = 0; slot < display.GetChannelCount(); ++slot)
    {
        display.GetOrigin(slot);
        display.GetTopValue(slot);
        display.GetBottomValue(slot);
        display.IncreasePerDiv(slot);
    }
    display.FindSampleByPixelX(320);
    // What the diagram draws and reads out: the reduced traces and the tooltip across the plot.
    TraceReducer reducer;
    for (uint32_t slot : display.GetValidChannels())
        if (const ScopePoint* row = display.GetPointRow(slot))
            reducer.Reduce(row, int64_t(display.GetConvertedCount()), 640, 480);
    for (int x = -8; x < 660; x += 37)
        ScopeReadout::Text(display, x, 100, 0, 0, 640, 480, TimeDisplayFormat());
    display.GetLeftTime();
    display.GetRightTime();
    display.GetLastGridTime();
    display.GetStartTime();
    display.ExportCsv(wxS(";"), wxS("\""));
    display.SetRolling(true);
    display.SetWindow(1.0);
    display.TrimToWindowNow();
    display.Update();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::InitFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const XMLNode root = XMLNode::ParseString(fuzzsupport::BytesAsUtf8Text(data, size));
    if (root.IsEmpty() || !IsScopeFile(root))
        return 0;
    qz::ScopeRawData raw;
    ScopeDisplayData display(raw);
    if (!ReadScopeFile(display, root))
        return 0;
    const wxString written = Written(display);
    Show(display);

    qz::ScopeRawData rawAgain;
    ScopeDisplayData again(rawAgain);
    const XMLNode copy = XMLNode::ParseString(written);
    if (!ReadScopeFile(again, copy) || Written(again) != written)
    {
        fuzzsupport::Fail(wxS("a written recording reads back differently:\n") + written);
    }
    return 0;
}
