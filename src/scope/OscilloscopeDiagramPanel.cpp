/*
 * Paints one recording into the panel and keeps the picture current. A paint event runs Draw
 * through a buffered DC; Draw rebuilds the channel entries, then the layout, and paints grid,
 * range bar, texts and traces from them. The timer polls the scope data, and a repaint rule, told
 * of each drawing and each tick, decides whether a tick needs a new paint. Copy, export and drag
 * send the same Draw into a bitmap, while the tooltip uses the plot area of the last drawing. The
 * scope pointer may be null, so the entry points test it before use.
 */
#include "scope/OscilloscopeDiagramPanel.h"

#include "app/core/CatalogueTexts.h"
#include "common.wx/base/numbers/NumberText.h"
#include "common.wx/base/scope/ScopeDisplayData.h"
#include "common.wx/base/system/FileDialogFilter.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/base/texts/StandardTexts.h"
#include "common.wx/gui/dialogs/SaveFileDialog.h"
#include "common.wx/gui/windows/ColourConvert.h"
#include "common.wx/gui/windows/DrawFunctions.h"
#include "common.wx/gui/windows/PopupMenu.h"
#include "common.wx/gui/windows/WindowHold.h"
#include "common.wx/gui/windows/WindowConfig.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "scope/OscilloscopeMenu.h"
#include "scope/core/ScopeReadout.h"
#include "scope/core/ScopeTexts.h"

#include <wx/clipbrd.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dnd.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/settings.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kOuterMargin = 10;
constexpr int kSymbolSize = 12;
// Five pixels more than kRangeHeight; they stay free below the bar.
constexpr int kRangeStrip = 13;
constexpr int kRangeHeight = 8;
// Wider than the symbol; the zero line runs across the rest to the plot's edge.
constexpr int kZeroStrip = 14;
constexpr int kCellGap = 10;
constexpr int kRowGap = 5;
constexpr int kGap = 5;
constexpr int kTextLine = 12;
// Room around the plot in the grid layer: more than the line caps reach.
constexpr int kGridLayerMargin = 2;
const wxString kUpdateIntervalKey = wxS("UpdateInterval");
const wxString kImagePathKey = wxS("PathImageFiles");

// PNG goes through the clipboard and into image files.
void EnsurePngHandler()
{
    // The lookup keeps repeated copies and exports from adding a second handler. wxImage owns the
    // handler once it is added.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
}

// Takes the larger width and the larger height separately: 40x12 grown by 30x15 gives 40x15, so
// one cell size fits all texts measured.
wxSize Grown(wxSize size, const wxSize& extent)
{
    size.IncTo(extent);
    return size;
}

// Keeps the DC's antialiasing off while the traces are drawn: a trace of a few thousand points is
// drawn many times faster, and its pixels are those of the unreduced trace.
class AntialiasOff
{
public:
    // The context is null for a DC that has none; constructor and destructor then leave the DC
    // alone.
    explicit AntialiasOff(wxDC& dc) : m_context(dc.GetGraphicsContext())
    {
        if (m_context)
        {
            // Kept for the destructor, because the DC belongs to the caller and is used on after
            // this object is gone.
            m_previous = m_context->GetAntialiasMode();
            m_context->SetAntialiasMode(wxANTIALIAS_NONE);
        }
    }
    ~AntialiasOff()
    {
        if (m_context)
            m_context->SetAntialiasMode(m_previous);
    }

private:
    wxGraphicsContext* m_context;
    wxAntialiasMode m_previous = wxANTIALIAS_DEFAULT;
};
} // namespace

wxIMPLEMENT_ABSTRACT_CLASS(OscilloscopeDiagramPanel, MainPanel);

wxBEGIN_EVENT_TABLE(OscilloscopeDiagramPanel, MainPanel)
    EVT_PAINT(OscilloscopeDiagramPanel::OnPaint)
    EVT_ERASE_BACKGROUND(OscilloscopeDiagramPanel::OnEraseBackground)
    EVT_SIZE(OscilloscopeDiagramPanel::OnSize)
    EVT_MOTION(OscilloscopeDiagramPanel::OnMotion)
    EVT_CONTEXT_MENU(OscilloscopeDiagramPanel::OnContextMenu)
    EVT_LEFT_DOWN(OscilloscopeDiagramPanel::OnLeftDown)
    EVT_MENU(wxID_COPY, OscilloscopeDiagramPanel::OnCopy)
    EVT_TIMER(OscilloscopeDiagramPanel::ID_UPDATE_TIMER, OscilloscopeDiagramPanel::OnTimer)
wxEND_EVENT_TABLE()

OscilloscopeDiagramPanel::OscilloscopeDiagramPanel(ScopeDisplayData* scope, InverterDocument* document,
                                                   wxWindow* parent, const wxString& name)
    : MainPanel(parent, document, name), m_scope(scope), m_timer(this, ID_UPDATE_TIMER)
{
    // Draw covers the whole client area, so wx must not erase it first, which would show as
    // flicker. The empty erase handler serves the same end.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_menu = std::make_unique<OscilloscopeMenu>(this, document);
    SetMinSize(wxSize(kMinimumSize, kMinimumSize));
    int interval = kDefaultUpdateInterval;
    // Without a stored interval the default is used and written back, so that a later read finds
    // an entry.
    if (!ReadWindowConfigInt(this, kUpdateIntervalKey, interval))
    {
        interval = kDefaultUpdateInterval;
        WriteWindowConfigInt(this, kUpdateIntervalKey, interval);
    }
    m_topLevel = FindTopLevelParent(this);
    if (m_topLevel)
    {
        // The context menu is opened over the top-level window, so its commands can arrive there,
        // where the panel's own event table would not see them.
        m_topLevel->Bind(wxEVT_MENU, &OscilloscopeDiagramPanel::OnCopy, this, wxID_COPY);
        m_topLevel->Bind(wxEVT_MENU, &OscilloscopeDiagramPanel::OnExportImage, this,
                         OscilloscopeMenu::ID_EXPORT_IMAGE);
    }
    // A stored zero or negative interval becomes 1 ms. wxTimer would take -1 as a request to reuse
    // its previous interval.
    m_timer.Start(std::max(interval, 1));
}

OscilloscopeDiagramPanel::~OscilloscopeDiagramPanel()
{
    if (m_topLevel)
    {
        // The arguments have to match those of the Bind calls in the constructor, or wx does not
        // find the handlers to remove.
        m_topLevel->Unbind(wxEVT_MENU, &OscilloscopeDiagramPanel::OnCopy, this, wxID_COPY);
        m_topLevel->Unbind(wxEVT_MENU, &OscilloscopeDiagramPanel::OnExportImage, this,
                           OscilloscopeMenu::ID_EXPORT_IMAGE);
    }
    m_timer.Stop();
    // The menu handler was given this panel, so it goes while the panel is still whole.
    m_menu.reset();
}

void OscilloscopeDiagramPanel::SetScopeData(ScopeDisplayData* scope)
{
    // New data only replaces the pointer; starting the timer is left to the constructor.
    m_scope = scope;
    if (!scope)
        m_timer.Stop();
}

void OscilloscopeDiagramPanel::RefreshEntries()
{
    const std::vector<uint32_t>& used = m_scope->GetValidChannels();
    m_entryCount = int(std::min<size_t>(used.size(), kEntryCount));
    for (int i = 0; i < kEntryCount; ++i)
    {
        ScopeChannelEntry& entry = m_entries[i];
        // Resetting first leaves nothing of a channel that has gone. A skipped entry keeps slot -1
        // and shown false, and the drawing loops pass over it before they convert the slot to
        // unsigned.
        entry = ScopeChannelEntry();
        if (i >= m_entryCount || !m_scope->GetRawData().IsChannelValid(used[i]))
            continue;
        const uint32_t slot = used[i];
        const ScopeChannelInfo& info = m_scope->GetChannelInfo(slot);
        entry.slot = int(slot);
        entry.colour = ToWxColour(info.GetColour());
        entry.shown = m_scope->IsShown(slot);
        entry.topText =
            FormatDouble(m_scope->GetTopValue(slot), info.GetPrecision(), -1, wxString(), info.GetUnit());
        entry.bottomText =
            FormatDouble(m_scope->GetBottomValue(slot), info.GetPrecision(), -1, wxString(), info.GetUnit());
        entry.legendText = info.GetName() + wxS(": ") + info.GetPerDiv();
    }
}

// Cuts strips off the client area from the outside in; what remains of r at the end is the plot.
// The order of the cuts therefore fixes where each area lies. The entries must be current and the
// font set, because the texts are measured here.
void OscilloscopeDiagramPanel::ComputeLayout(wxDC& dc)
{
    DiagramLayout& l = m_layout;
    l = DiagramLayout();
    wxRect r(wxPoint(0, 0), GetClientSize());
    DeflateRect(r, kOuterMargin, kOuterMargin, kOuterMargin, kOuterMargin);

    wxSize legend(kSymbolSize, kSymbolSize);
    wxSize value(kSymbolSize, kSymbolSize);
    for (int i = 0; i < m_entryCount; ++i)
    {
        legend = Grown(legend, dc.GetTextExtent(m_entries[i].legendText));
        value = Grown(value, dc.GetTextExtent(m_entries[i].topText));
        value = Grown(value, dc.GetTextExtent(m_entries[i].bottomText));
    }
    m_lineHeight = value.y;

    CutRectTop(r, l.rangeBar, kRangeStrip);
    l.rangeBar.height = std::min(l.rangeBar.height, kRangeHeight);
    CutRectLeft(r, l.zeroStrip, kZeroStrip);
    if (m_entryCount > 0)
    {
        // The last column needs no gap, hence the gap added to the width. With r 350 wide and
        // texts of 110 there are 360 / 120 = 3 columns, so four entries take (4 - 1) / 3 + 1 = 2
        // rows and the fourth starts the second row. The lower bound of 1 avoids a division by
        // zero when the text is wider than the panel.
        const int columns = std::max(1, (r.width + kCellGap) / (legend.x + kCellGap));
        const int rows = (m_entryCount - 1) / columns + 1;
        wxRect block;
        CutRectBottom(r, block, rows * (legend.y + kRowGap) - kRowGap);
        for (int j = 0; j < m_entryCount; ++j)
            l.legendCells[j] = wxRect(block.x + (j % columns) * (legend.x + kCellGap),
                                      block.y + (j / columns) * (legend.y + kRowGap), legend.x + kCellGap,
                                      legend.y + kRowGap);
    }
    DeflateRect(r, 0, 0, 0, kGap);
    CutRectBottom(r, l.commentLine, kTextLine);
    DeflateRect(r, 0, 0, 0, kGap);
    CutRectRight(r, l.valueColumn, value.x);
    DeflateRect(r, 0, 0, kGap, 0);
    CutRectBottom(r, l.timeStrip, kTextLine);
    DeflateRect(r, 0, 0, kGap, kGap);
    l.plot = r;

    // These areas were cut before the plot had its final size, so they are trimmed to its edges
    // now. GetRight and GetBottom give the last pixel inside, hence the + 1: a plot at x 24 with
    // width 400 ends at 423, and a line starting at 24 becomes 400 wide.
    l.commentLine.width = l.plot.GetRight() - l.commentLine.x + 1;
    l.zeroStrip.height = l.plot.GetBottom() - l.zeroStrip.y + 1;
    l.valueColumn.height = l.plot.GetBottom() - l.valueColumn.y + 1;
    // The bar spans the middle half of the plot and takes the rounding remainder: for a width of
    // 402 the quarter is 100 and the bar 202.
    const int quarter = l.plot.width / 4;
    l.rangeBar.x = l.plot.x + quarter;
    l.rangeBar.width = l.plot.width - 2 * quarter;
}

void OscilloscopeDiagramPanel::Draw(wxDC& dc)
{
    const wxSize client = GetClientSize();
    dc.SetBrush(wxBrush(m_colours.background));
    dc.SetPen(wxPen(m_colours.frame, 1, wxPENSTYLE_SOLID));
    dc.SetFont(*wxSWISS_FONT);
    dc.DrawRectangle(wxRect(client));
    // Without data or room only the framed background appears, and m_layout keeps the areas of the
    // previous drawing.
    if (!m_scope || client.x < kSmallestDiagram || client.y < kSmallestDiagram)
        return;

    // The layout measures the entry texts in the font set above, so font, entries and layout must
    // keep this order.
    RefreshEntries();
    ComputeLayout(dc);
    const DiagramLayout& l = m_layout;
    DrawGrid(dc);

    // The size goes in before Update, so that Update already works with the plot being drawn. Its
    // result is handed to the repaint rule as the state now shown, against which later ticks are
    // judged.
    m_scope->SetSize(l.plot.width, l.plot.height);
    m_repaintRule.OnPaint(m_scope->Update());

    if (l.rangeBar.width > 0 && l.rangeBar.height > 0)
    {
        dc.SetPen(wxPen(m_colours.rangeFrame, 1, wxPENSTYLE_SOLID));
        dc.SetBrush(wxBrush(m_colours.rangeFill));
        const double duration = m_scope->GetWindow();
        const double left = m_scope->GetLeftTime();
        const double right = m_scope->GetRightTime();
        double start = 0.0, length = 1.0;
        // Both values are fractions of the whole window: for a window of 10 with 2 to 4 visible,
        // start and length are both 0.2. A window of zero cannot be divided by and shows a full
        // bar.
        if (duration != 0.0)
        {
            start = left / duration;
            length = (right - left) / duration;
        }
        DrawRangeIndicator(m_colours.rangeFill, length, start, l.rangeBar, dc);
    }
    DrawEntries(dc);
    DrawTimes(dc);
    DrawTraces(dc);
}

void OscilloscopeDiagramPanel::DrawGrid(wxDC& dc)
{
    const wxRect& plot = m_layout.plot;
    const wxPen major(m_colours.grid, 1, wxPENSTYLE_SOLID);
    const wxPen minor(m_colours.grid, 1, wxPENSTYLE_DOT);
    double userX = 1.0, userY = 1.0, logicalX = 1.0, logicalY = 1.0;
    dc.GetUserScale(&userX, &userY);
    dc.GetLogicalScale(&logicalX, &logicalY);
    // A copy gives the stroked pixels only on an unscaled DC.
    if (!dc.GetGraphicsContext() || dc.GetContentScaleFactor() != 1.0 || userX != 1.0 || userY != 1.0 ||
        logicalX != 1.0 || logicalY != 1.0)
    {
        DrawDiagramGrid(plot, dc, major, minor);
        return;
    }
    // Hundreds of dotted lines cost far more to stroke than their bitmap to copy: stroked once per
    // plot size onto the background that the diagram has under the plot.
    if (!m_gridLayer.IsOk() || m_gridSize != plot.GetSize() || m_gridColour != m_colours.grid ||
        m_gridBackground != m_colours.background)
    {
        // The layer exceeds the plot by the margin on each side, and the copy below is shifted
        // back by as much, so the grid lands exactly on the plot with its line ends uncut.
        m_gridLayer = wxBitmap(plot.width + 2 * kGridLayerMargin, plot.height + 2 * kGridLayerMargin, 24);
        wxMemoryDC layer(m_gridLayer);
        layer.SetBackground(wxBrush(m_colours.background));
        layer.Clear();
        DrawDiagramGrid(wxRect(wxPoint(kGridLayerMargin, kGridLayerMargin), plot.GetSize()), layer, major,
                        minor);
        // wx requires a bitmap to be released from its memory DC before it is drawn elsewhere.
        layer.SelectObject(wxNullBitmap);
        // These three values are the cache key. Whatever else the grid comes to depend on must be
        // stored here and compared above, or an outdated layer is copied.
        m_gridSize = plot.GetSize();
        m_gridColour = m_colours.grid;
        m_gridBackground = m_colours.background;
    }
    dc.DrawBitmap(m_gridLayer, plot.x - kGridLayerMargin, plot.y - kGridLayerMargin, false);
}

void OscilloscopeDiagramPanel::DrawEntries(wxDC& dc)
{
    const DiagramLayout& l = m_layout;
    for (int i = 0; i < m_entryCount; ++i)
    {
        // Positions follow the index, not the number of shown channels: a hidden channel leaves
        // its legend cell and value lines blank, and the others stay where they are.
        const ScopeChannelEntry& entry = m_entries[i];
        if (!entry.shown)
            continue;
        dc.SetTextBackground(m_colours.textBackground);
        dc.SetTextForeground(entry.colour);
        dc.SetPen(wxPen(entry.colour, 1, wxPENSTYLE_SOLID));

        const ScopePoint zero = m_scope->GetOrigin(uint32_t(entry.slot));
        // The origin is counted from the top of the plot area. A zero level scrolled out of view
        // gets no symbol.
        const int y = l.zeroStrip.y + zero.y;
        if (l.zeroStrip.height > 0 && y >= l.zeroStrip.y && y <= l.zeroStrip.GetBottom())
        {
            const wxPoint top = DrawEarthSymbol(dc, wxRect(l.zeroStrip.x, y, kSymbolSize, kSymbolSize));
            dc.DrawLine(top, wxPoint(l.plot.x, top.y));
        }
        dc.DrawText(entry.legendText, l.legendCells[i].GetTopLeft());
        if (l.valueColumn.width > 0 && l.valueColumn.height > 0)
        {
            // Top values stack downwards from the column's top, bottom values end at its lower
            // edge. With two entries the bottom texts start two and one line heights above that
            // edge, so both stacks list the channels in the same order.
            dc.DrawText(entry.topText, l.valueColumn.x, l.valueColumn.y + i * m_lineHeight - 3);
            dc.DrawText(entry.bottomText, l.valueColumn.x,
                        l.valueColumn.y + l.valueColumn.height + (i - m_entryCount) * m_lineHeight + 1);
        }
    }
}

void OscilloscopeDiagramPanel::DrawTimes(wxDC& dc)
{
    const DiagramLayout& l = m_layout;
    dc.SetTextBackground(m_colours.textBackground);
    dc.SetTextForeground(m_colours.text);
    const ScopeReadout::AxisTexts times =
        ScopeReadout::TimeAxisTexts(m_scope->GetLeftTime(), m_scope->GetRightTime(), m_timeFormat);
    // Both times share one strip and are aligned to its opposite ends.
    dc.DrawLabel(times.end, l.timeStrip, wxALIGN_RIGHT | wxALIGN_TOP);
    dc.DrawLabel(times.start, l.timeStrip, wxALIGN_LEFT | wxALIGN_TOP);

    wxString comment;
    const wxDateTime startDate = m_scope->GetStartTime();
    // The trailing spaces set the date apart from the comment. With neither a valid date nor a
    // comment the line stays empty.
    if (startDate.IsValid())
        comment = startDate.Format(wxS("%x %X    "));
    comment += m_scope->GetComment();
    if (!comment.empty())
        dc.DrawLabel(comment, l.commentLine, wxALIGN_LEFT | wxALIGN_TOP);
}

void OscilloscopeDiagramPanel::DrawTraces(wxDC& dc)
{
    const DiagramLayout& l = m_layout;
    // wx intersects a new clipping region with the existing one, so the old one is removed first.
    dc.DestroyClippingRegion();
    dc.SetClippingRegion(l.plot);
    const AntialiasOff antialiasOff(dc);
    const int64_t count = int64_t(m_scope->GetConvertedCount());
    for (int i = 0; i < m_entryCount && count > 0; ++i)
    {
        const ScopeChannelEntry& entry = m_entries[i];
        const ScopePoint* points = entry.shown ? m_scope->GetPointRow(uint32_t(entry.slot)) : nullptr;
        if (!points)
            continue;
        dc.SetPen(wxPen(entry.colour, 1, wxPENSTYLE_SOLID));
        // One reducer serves the channels in turn, so its points are drawn before the next channel
        // is reduced.
        m_reducer.Reduce(points, count, l.plot.width, l.plot.height);
        const std::vector<ScopePoint>& reduced = m_reducer.GetPoints();
        // The runs are lengths of consecutive parts of one point list, and this is the start of
        // the current part. No line joins two runs.
        size_t at = 0;
        for (int run : m_reducer.GetRuns())
        {
            // Long runs go out in chunks that share their end points.
            for (size_t from = at; from + 1 < at + size_t(run); from += kPointsPerLine - 1)
            {
                // A run of 1000 points goes out as 0 to 399, 399 to 798 and 798 to 999; without
                // the shared points the trace would have gaps. The loop condition leaves at least
                // two points for each call.
                const size_t to = std::min(from + kPointsPerLine, at + size_t(run));
                m_line.clear();
                for (size_t k = from; k < to; ++k)
                    m_line.emplace_back(reduced[k].x, reduced[k].y);
                // The points are relative to the plot, so its corner is passed as the offset.
                dc.DrawLines(int(m_line.size()), m_line.data(), l.plot.x, l.plot.y);
            }
            at += size_t(run);
        }
    }
    dc.DestroyClippingRegion();
}

// Runs the same Draw as a paint, so the entries, the layout and the repaint rule are updated here
// too.
wxBitmap OscilloscopeDiagramPanel::Render()
{
    wxClientDC client(this);
    const wxSize size = GetClientSize();
    // A bitmap needs at least one pixel each way, even while the panel has no size.
    wxBitmap bitmap(std::max(size.x, 1), std::max(size.y, 1), client);
    wxMemoryDC memory(bitmap);
    Draw(memory);
    memory.SelectObject(wxNullBitmap);
    return bitmap;
}

void OscilloscopeDiagramPanel::CopyToClipboard()
{
    EnsurePngHandler();
    const wxBitmap bitmap = Render();
    if (!wxTheClipboard->Open())
        return;
    // The clipboard takes ownership of the data object, so it must not be deleted here.
    wxTheClipboard->SetData(new wxBitmapDataObject(bitmap));
    wxTheClipboard->Close();
}

void OscilloscopeDiagramPanel::ExportImage()
{
    EnsurePngHandler();
    // Rendered before the dialog opens, so the file shows the diagram as it was when the command
    // was given, even if sampling goes on meanwhile.
    const wxBitmap bitmap = Render();
    FileDialogFilter filter;
    filter.AddImageType(FileDialogFilter::kKindPng);
    filter.AddImageType(FileDialogFilter::kKindBmp);
    wxString directory;
    ReadWindowConfigString(this, kImagePathKey, directory);
    wxString path;
    int filterIndex = 0;
    {
        // Gone before the box of a failed save, whose loop may delete the panel's window, and with
        // it its children.
        qzx::SaveFileDialog dialog(this, ScopeTexts::TitleSaveImage.GetText(), directory, wxString(),
                                   filter.GetWildcard(), wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition,
                                   wxDefaultSize, wxS("filedlg"));
        if (dialog.ShowModal() != wxID_OK)
            return;
        // Stored as soon as the dialog is confirmed, whether or not the save succeeds.
        WriteWindowConfigString(this, kImagePathKey, dialog.GetDirectory());
        path = dialog.GetPath();
        filterIndex = dialog.GetFilterIndex();
    }
    bool saved = false;
    {
        const wxLogNull quiet; // reported below, with the path
        // The image format comes from the chosen filter, not from the extension in the path.
        saved = bitmap.ConvertToImage().SaveFile(path, wxBitmapType(filter.GetKind(filterIndex)));
    }
    if (!saved)
        ShowErrorMessage(this, CatalogueTexts::E1003.Format1(path));
}

void OscilloscopeDiagramPanel::OnUpdateTick()
{
    if (!m_scope)
        return;
    // The rule sees the change count, the state, the time scale and the number of stored samples,
    // and most of the work is skipped when it asks for no repaint.
    if (!m_repaintRule.OnTick(m_scope->Update(), int(m_scope->GetState()), m_scope->GetTimePerDiv(),
                              m_scope->GetStoredCount()))
        return;
    // The paint this causes records the shown change count; GTK paints when it is ready.
    Refresh(false);
    // New samples can change the readout under a resting mouse, for which no motion event arrives.
    UpdateToolTip(ScreenToClient(wxGetMousePosition()));
    ScopeRepaintRule::RestartTicks();
}

void OscilloscopeDiagramPanel::UpdateToolTip(const wxPoint& point)
{
    if (!m_scope)
        return;
    const wxRect& plot = m_layout.plot;
    const wxString text =
        ScopeReadout::Text(*m_scope, point.x, point.y, plot.x, plot.y, plot.width, plot.height, m_timeFormat);
    if (text.empty())
    {
        UnsetToolTip();
        return;
    }
    // Setting an unchanged text again would disturb a tip that is already showing.
    if (GetToolTipText() != text)
        SetToolTip(text);
}

void OscilloscopeDiagramPanel::OnPaint(wxPaintEvent&)
{
    PaintBuffered(this, [this](wxDC& dc) { Draw(dc); });
}

void OscilloscopeDiagramPanel::OnSize(wxSizeEvent& event)
{
    // All areas depend on the client size, so the whole panel is repainted, not just the part
    // newly exposed.
    Refresh(false);
    event.Skip();
}

void OscilloscopeDiagramPanel::OnMotion(wxMouseEvent& event)
{
    if (m_scope)
        UpdateToolTip(event.GetPosition());
    event.Skip();
}

void OscilloscopeDiagramPanel::OnContextMenu(wxContextMenuEvent&)
{
    if (!m_scope)
        return;
    // Shown over the frame, the menu holds the panel too.
    const qzx::WindowHold hold(this);
    qzx::PopupMenu menu(FindTopLevelParent(this) ? FindTopLevelParent(this) : this);
    menu.Append(wxID_COPY, qzx::StandardTexts::MenuEditCopy.GetText(),
                qzx::StandardTexts::HelpEditCopy.GetText());
    // Adds to the menu passed in, so the copy item above stays first.
    OscilloscopeMenu::AppendItems(&menu, m_document);
    menu.Popup();
}

void OscilloscopeDiagramPanel::OnLeftDown(wxMouseEvent& event)
{
    // Skipped so that the default handling of the press, such as taking the focus, still happens.
    event.Skip();
    if (!m_scope)
        return;
    wxBitmapDataObject data(Render());
    wxDropSource source(data, this);
    // Runs until the drag ends. The bitmap data lives on the stack and stays valid for that time.
    source.DoDragDrop(wxDrag_CopyOnly);
}

void OscilloscopeDiagramPanel::OnCopy(wxCommandEvent&)
{
    CopyToClipboard();
}

void OscilloscopeDiagramPanel::OnExportImage(wxCommandEvent&)
{
    ExportImage();
}

void OscilloscopeDiagramPanel::OnTimer(wxTimerEvent&)
{
    OnUpdateTick();
}
