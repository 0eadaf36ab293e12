// A refresh of the shipped cockpit page: every value of a ready document changes through replies as
// the drive sends them, the notifications reach the items and the page is repainted; against one
// plain paint handler that draws the same picture with the same texts, rectangles and polylines.
#include "GuiBenchRatios.h"

#include "app/document/InverterDocument.h"
#include "common.wx/gui/instruments/BarGraphControl.h"
#include "common.wx/gui/instruments/CircularMeter.h"
#include "device/events/DrevanValueWxEvent.h"
#include "device/records/ParameterRecord.h"
#include "items/ControlItem.h"
#include "items/instruments/ControlItemBarGraph.h"
#include "frames/ControlItemError.h"
#include "items/instruments/ControlItemGauge.h"
#include "items/graphs/ControlItemTimeGraph.h"
#include "items/schematic/SchematicMainPanel.h"
#include "support/TestEnvironment.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/window.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace
{
// One scene, built on first use, holds the real page and a plain window whose picture is derived
// from the real page's items. A measured refresh sends a round of replies through the document,
// delivers the queued events and paints the page at once; the plain side only takes the new round
// number and paints. The round number drives all changing values on both sides. Only one of the
// two frames is visible during a measurement.
const wxSize kPageSize(1000, 670);
constexpr uint32_t kMeasuredIds[] = {0x60049, 0x6004A, 0x6004B, 0x60061, 0x60064, 0x60065, 0x6004E};
constexpr uint32_t kParameterIds[] = {0x20144, 0x20146};
constexpr uint32_t kErrorStateId = 0x70075;
// Changes between two states below "ready" (5), whose reply would ask the drive for more.
constexpr uint32_t kDriveStateId = 0x70058;
// 48 points make 47 segments, about 5.7 degrees each over the 270 degree scale.
constexpr int kArcPoints = 48;

// Handles events until the condition holds, at most ten seconds.
void WaitUntil(const std::function<bool()>& condition)
{
    testsupport::WaitUntil(condition, std::chrono::seconds(10),
                           []
                           {
                               // Events are handled between checks because the awaited states come
                               // about through them; the short sleep keeps the wait from using a
                               // full core.
                               wxTheApp->ProcessPendingEvents();
                               wxYield();
                               wxMilliSleep(10);
                           });
}

wxFrame* MakeFrame(const wxString& title)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, title, wxPoint(0, 0), wxSize(300, 200));
    // The size given to the constructor includes the decorations, so the drawing area is set
    // separately to be exactly the page size.
    frame->SetClientSize(kPageSize);
    return frame;
}

// Shows the frame alone on the screen, so that its paints are not clipped by the other.
void ShowAlone(wxFrame* shown, wxFrame* hidden)
{
    hidden->Hide();
    shown->Show();
    shown->Raise();
    // A window system may map a window some time after Show returns, and a hidden window would
    // make the paints meaningless.
    WaitUntil([shown] { return shown->IsShownOnScreen(); });
    // Lets the paints caused by showing the frame finish before the caller starts timing.
    wxYield();
}

ParameterRecord MaximumRecord(uint32_t id, float value)
{
    ParameterRecord record;
    // Keeps the low ten bits of the id: 0x20144 gives 0x144, which is 324.
    record.SetIndex(static_cast<uint16_t>(id & 0x3FF));
    record.SetName(wxString::Format("Maximum %X", id));
    record.SetUnit("V");
    record.SetFloat(ParameterRecord::kUpperLimit, 10000.0f);
    record.SetFloat(ParameterRecord::kValue, value);
    return record;
}

// The objects the cockpit binds, with labels, units and limits, in a ready online document.
std::unique_ptr<InverterDocument> MakeDocument()
{
    // The objects get their properties before the document is given a port and set ready, so the
    // replies later meet objects that already exist.
    auto document = std::make_unique<InverterDocument>();
    auto& parameters = document->GetParameters();
    const auto set = [&](uint32_t id, const char* key, const wxVariant& value)
    { parameters.CreateAndSetProperty(static_cast<int32_t>(id), key, value, SetMode::AssignOrAdd); };
    int n = 0;
    for (uint32_t id : kMeasuredIds)
    {
        set(id, "label", wxString::Format("Actual value %d", ++n));
        set(id, "unit", "V");
        set(id, "prec", 1L);
        set(id, "limit_lo", -500.0);
        set(id, "limit_hi", 500.0);
        set(id, "value", 0.0);
    }
    for (uint32_t id : kParameterIds)
    {
        set(id, "label", wxString::Format("Maximum %X", id));
        set(id, "unit", "V");
        set(id, "value", 400.0);
    }
    set(kErrorStateId, "value", 0L);
    set(kDriveStateId, "value", 3L);
    document->SetPort("COM7");
    document->SetReady();
    return document;
}

// The replies of one refresh: every bound value changed.
std::vector<DrevanValueWxEvent> MakeReplies(int round)
{
    // Makes eleven replies: seven measured values, two parameter records, the error state and the
    // drive state.
    std::vector<DrevanValueWxEvent> replies;
    int n = 0;
    for (uint32_t id : kMeasuredIds)
    {
        DrevanValueWxEvent reply;
        reply.GetValue().result = 0;
        reply.GetValue().nativeId = id;
        // The result stays from 10 to below 410, inside the limits of -500 and 500. For the first
        // id, round 1 gives 47.3 + 10 = 57.3, and round 60 gives 478 - 400 + 10 = 88. One round to
        // the next moves by 7.3 or wraps around, so the value always differs.
        reply.GetValue().SetDouble(std::fmod(round * 7.3 + 40.0 * ++n, 400.0) + 10.0);
        replies.push_back(reply);
    }
    for (uint32_t id : kParameterIds)
    {
        DrevanValueWxEvent reply;
        reply.GetValue().result = 0;
        reply.GetValue().nativeId = id;
        // Steps through 300 to 499 and starts again after 200 rounds, so neighbouring rounds
        // differ here too.
        const ParameterRecord record = MaximumRecord(id, 300.0f + static_cast<float>(round % 200));
        std::memcpy(reply.GetValue().data, record.Data(), ParameterRecord::kSize);
        replies.push_back(reply);
    }
    DrevanValueWxEvent errors;
    errors.GetValue().result = 0;
    errors.GetValue().nativeId = kErrorStateId;
    // Alternates between 0 and 1, so this reply is a change in each round as well.
    errors.GetValue().SetDword(static_cast<uint32_t>(round % 2));
    replies.push_back(errors);
    DrevanValueWxEvent state;
    state.GetValue().result = 0;
    state.GetValue().nativeId = kDriveStateId;
    state.GetValue().SetDword(3 + static_cast<uint32_t>(round % 2));
    replies.push_back(state);
    return replies;
}

// What the plain handler draws: the page's picture, the items' frames, filled boxes and fixed
// texts, dial scales and the trend's grid as polylines; per refresh the changing values as texts,
// pointers and bar heights.
struct PlainText
{
    wxString text;
    wxPoint position;
};

// The arc is stored in window coordinates and serves twice, as the scale line and as the set of
// points the pointer can aim at.
struct PlainDial
{
    wxRect rect;
    std::vector<wxPoint> arc;
};

// Everything that stays the same from round to round is worked out once and kept here, so the
// paint handler only draws. Boxes are filled white, frames are outlines only, and bars hold the
// full area that a bar can reach.
struct PlainPicture
{
    wxBitmap background;
    std::vector<wxRect> frames;
    std::vector<wxRect> boxes;
    std::vector<PlainText> texts;
    std::vector<std::vector<wxPoint>> lines;
    std::vector<PlainDial> dials;
    std::vector<wxRect> bars;
    std::vector<wxPoint> valuePositions;
};

// Uses the formula of the measured replies; n counts from 0 here and from 1 there, hence the + 1.
// ValueText(1, 0) is "57.3 V". The index is the order of the places in the picture, not of the
// ids.
wxString ValueText(int round, size_t n)
{
    return wxString::Format("%.1f V",
                            std::fmod(round * 7.3 + 40.0 * static_cast<double>(n + 1), 400.0) + 10.0);
}

class PlainPage : public wxWindow
{
public:
    PlainPage(wxWindow* parent, PlainPicture picture)
        : wxWindow(parent, wxID_ANY), m_picture(std::move(picture))
    {
        // Tells the toolkit that the paint handler covers the whole window, so no separate erasing
        // of the background is added to the cost.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &PlainPage::OnPaint, this);
    }
    void SetRound(int round) { m_round = round; }
    long GetPaints() const { return m_paints; }

private:
    void OnPaint(wxPaintEvent&)
    {
        // A paint handler must create this context even if it draws nothing, because on some
        // platforms it is what marks the area as repainted.
        wxPaintDC dc(this);
        ++m_paints;
        if (m_picture.background.IsOk())
            dc.DrawBitmap(m_picture.background, 0, 0);
        // The order matters: the filled boxes come right after the background, so that the
        // outlines, grid lines and texts drawn later stay visible on top.
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(*wxWHITE_BRUSH);
        for (const wxRect& box : m_picture.boxes)
            dc.DrawRectangle(box);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        for (const wxRect& frame : m_picture.frames)
            dc.DrawRectangle(frame);
        dc.SetPen(*wxLIGHT_GREY_PEN);
        for (const std::vector<wxPoint>& line : m_picture.lines)
            dc.DrawLines(static_cast<int>(line.size()), line.data());
        dc.SetPen(*wxBLACK_PEN);
        for (const PlainText& text : m_picture.texts)
            dc.DrawText(text.text, text.position);
        for (size_t i = 0; i < m_picture.dials.size(); ++i)
        {
            const PlainDial& dial = m_picture.dials[i];
            const wxPoint centre(dial.rect.x + dial.rect.width / 2, dial.rect.y + dial.rect.height / 2);
            // The transparent brush set for the frames is still active, so the dial does not cover
            // the background. The blue brush may only be set after this loop.
            dc.DrawEllipse(dial.rect);
            dc.DrawLines(static_cast<int>(dial.arc.size()), dial.arc.data());
            // The pointer moves on by one arc point per round and wraps: round 50 aims at point 2.
            // The arc must not be empty, or the modulo would divide by zero.
            dc.DrawLine(centre, dial.arc[static_cast<size_t>(m_round) % dial.arc.size()]);
        }
        dc.SetBrush(*wxBLUE_BRUSH);
        for (size_t i = 0; i < m_picture.bars.size(); ++i)
        {
            wxRect bar = m_picture.bars[i];
            // A percentage that differs from bar to bar: in round 5 the second bar stands at 35 %,
            // so a 200 pixel bar is drawn 70 high.
            const int height = bar.height * ((m_round + 30 * static_cast<int>(i)) % 100) / 100;
            // Moves the top down by the missing part, 130 pixels in that example, so that the bar
            // grows from a fixed lower edge.
            bar.y += bar.height - height;
            bar.height = height;
            dc.DrawRectangle(bar);
        }
        for (size_t i = 0; i < m_picture.valuePositions.size(); ++i)
            dc.DrawText(ValueText(m_round, i), m_picture.valuePositions[i]);
    }

    PlainPicture m_picture;
    int m_round = 0;
    long m_paints = 0;
};

// Building the scene follows a fixed order, because each step needs the one before: the frame on
// screen, the panel laid out to its final size, one refresh, and only then the picture for the
// plain page.
struct CockpitScene
{
    CockpitScene() : document(MakeDocument())
    {
        frame = MakeFrame("cockpit bench");
        plainFrame = MakeFrame("plain cockpit bench");
        frame->Show();
        WaitUntil([this] { return frame->IsShownOnScreen(); });
        panel = new SchematicMainPanel(wxFileName("schematics/cockpit.xml"), document.get(), frame, "panel");
        frame->SendSizeEvent();
        // The picture is taken from the panel's scale and scaled background, so both must have
        // settled at the page size first.
        WaitUntil([this] { return panel->GetPaneWindow()->GetClientSize() == kPageSize; });
        // An untimed round 0, so that first-time work is done before measuring; the benchmarks
        // start at round 1.
        Refresh(0);
        plain = new PlainPage(plainFrame, Picture());
        plain->SetSize(kPageSize);
    }

    // The picture of the page as the items show it, taken from their places and texts.
    PlainPicture Picture() const
    {
        PlainPicture picture;
        if (panel->GetScaledPicture().IsOk())
            picture.background = wxBitmap(panel->GetScaledPicture());
        const double scale = panel->GetScale();
        // Converts page units to pixels and cuts off fractions: x = 101 at scale 0.5 becomes 50. A
        // missing property counts as 0.
        const auto place = [scale](const PropertyMap& p)
        {
            return wxRect(static_cast<int>(p.GetAsLong("x", 0) * scale),
                          static_cast<int>(p.GetAsLong("y", 0) * scale),
                          static_cast<int>(p.GetAsLong("width", 0) * scale),
                          static_cast<int>(p.GetAsLong("height", 0) * scale));
        };
        for (ControlItem* item : panel->GetItems())
        {
            const PropertyMap& properties = item->GetProperties();
            const wxRect rect = place(properties);
            // The label of the bound object comes first; the item's own label is used only if the
            // document has none.
            const wxString label = document->GetParameters().GetString(
                static_cast<int32_t>(properties.GetAsULong("paramobjid", 0)), "label",
                properties.GetAsString("label"));
            // The item's class is tested before its properties, because the later branches go only
            // by which properties exist and would also accept an instrument bound to an object.
            if (dynamic_cast<ControlItemGauge*>(item))
            {
                // Works on a copy, since Deflate changes the rectangle it is called on and the
                // full one is still needed for the centre and radius.
                PlainDial dial{wxRect(rect).Deflate(4), {}};
                const wxPoint centre = rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2);
                const double radius = 0.9 * rect.width / 2;
                for (int i = 0; i < kArcPoints; ++i)
                {
                    // Runs from -225 to 45 degrees. As y grows downwards on the screen, the scale
                    // starts at the lower left, passes over the top and ends at the lower right.
                    const double angle = (-225.0 + 270.0 * i / (kArcPoints - 1)) * M_PI / 180;
                    const wxPoint at(centre.x + static_cast<int>(radius * std::cos(angle)),
                                     centre.y + static_cast<int>(radius * std::sin(angle)));
                    dial.arc.push_back(at);
                    // Points 0, 8, ... 40 get a number, which makes six labels from 0 to 400.
                    if (i % 8 == 0)
                        picture.texts.push_back({wxString::Format("%d", i * 10), at + wxPoint(-8, 6)});
                }
                picture.dials.push_back(dial);
                picture.texts.push_back({"V", centre + wxPoint(-4, -40)});
                picture.texts.push_back({label, centre + wxPoint(-30, 20)});
                picture.valuePositions.push_back(centre + wxPoint(-20, 70));
            }
            else if (dynamic_cast<ControlItemBarGraph*>(item))
            {
                picture.frames.push_back(rect);
                picture.bars.push_back(wxRect(rect.x + 30, rect.y + 40, rect.width - 60, rect.height - 50));
                picture.valuePositions.push_back(rect.GetPosition() + wxPoint(30, 10));
            }
            else if (dynamic_cast<ControlItemTimeGraph*>(item))
            {
                picture.frames.push_back(rect);
                // Eleven vertical and eleven horizontal lines divide the graph into ten by ten
                // fields.
                for (int i = 0; i <= 10; ++i)
                {
                    const int x = rect.x + rect.width * i / 10;
                    const int y = rect.y + rect.height * i / 10;
                    picture.lines.push_back({wxPoint(x, rect.y), wxPoint(x, rect.GetBottom())});
                    picture.lines.push_back({wxPoint(rect.x, y), wxPoint(rect.GetRight(), y)});
                }
            }
            else if (dynamic_cast<ControlItemError*>(item))
            {
                picture.frames.push_back(rect);
                picture.texts.push_back({"Number of errors: 1", rect.GetPosition() + wxPoint(10, 10)});
                picture.texts.push_back({"Number", rect.GetPosition() + wxPoint(30, 30)});
                picture.texts.push_back({"Message", rect.GetPosition() + wxPoint(100, 30)});
                picture.boxes.push_back(wxRect(rect.GetRight() - 90, rect.GetBottom() - 40, 80, 30));
                picture.texts.push_back({"Reset", rect.GetBottomRight() + wxPoint(-70, -35)});
            }
            else if (properties.Has("paramobjid"))
            {
                // Other items bound to an object are drawn as a label, a value box and a changing
                // text.
                picture.texts.push_back({label, rect.GetPosition() + wxPoint(10, 10)});
                picture.boxes.push_back(wxRect(rect.x + 120, rect.y + 4, 100, rect.height - 8));
                picture.valuePositions.push_back(rect.GetPosition() + wxPoint(150, 10));
            }
            else if (properties.Has("label"))
                picture.texts.push_back({label, rect.GetPosition()});
            else
                picture.boxes.push_back(rect);
        }
        return picture;
    }

    // The queued events must be handled before the repaint, or the items would be painted with the
    // values of the round before.
    void Refresh(int round)
    {
        for (DrevanValueWxEvent& reply : MakeReplies(round))
            document->ProcessEvent(reply);
        wxTheApp->ProcessPendingEvents();
        wxWindow* page = panel->GetPaneWindow();
        page->Refresh();
        // Refresh only marks the window as dirty; Update paints it right now, so that the paint
        // falls inside the timed iteration.
        page->Update();
    }

    std::unique_ptr<InverterDocument> document;
    wxFrame* frame = nullptr;
    wxFrame* plainFrame = nullptr;
    SchematicMainPanel* panel = nullptr;
    PlainPage* plain = nullptr;
};

// Built on the first call instead of at program start, because windows need a running application
// object. Both benchmarks then share the document and frames.
CockpitScene& GetCockpitScene()
{
    static CockpitScene scene;
    return scene;
}

void BM_CockpitRefresh(benchmark::State& state)
{
    CockpitScene& scene = GetCockpitScene();
    ShowAlone(scene.frame, scene.plainFrame);
    int round = 0;
    // The counter restarts at 0 with each call of the benchmark, and the increment comes first, so
    // round 0 is never measured.
    for (auto _ : state)
        scene.Refresh(++round);
    state.counters["items"] = static_cast<double>(scene.panel->GetItems().size());
    // The last values shown, as a check that the replies reached the items.
    for (ControlItem* item : scene.panel->GetItems())
    {
        // With several gauges or bar graphs on the page, the last one of each kind sets the
        // counter.
        if (auto* gauge = dynamic_cast<ControlItemGauge*>(item))
            state.counters["gauge"] = gauge->GetMeter()->GetTargetValue();
        if (auto* bar = dynamic_cast<ControlItemBarGraph*>(item))
            state.counters["bar"] = bar->GetBarGraph()->GetValue();
    }
}
// Counts the CPU time of the whole process, including threads other than the one that runs the
// loop.
BENCHMARK(BM_CockpitRefresh)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_CockpitPlainPaint(benchmark::State& state)
{
    CockpitScene& scene = GetCockpitScene();
    ShowAlone(scene.plainFrame, scene.frame);
    int round = 0;
    for (auto _ : state)
    {
        scene.plain->SetRound(++round);
        scene.plain->Refresh();
        scene.plain->Update();
    }
    // The page counts its paints over its whole life, so this total includes those from earlier
    // calls and from showing the frame.
    state.counters["paints"] = static_cast<double>(scene.plain->GetPaints());
}
BENCHMARK(BM_CockpitPlainPaint)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The names must match the registered ones exactly, including the "/process_time" suffix that
// MeasureProcessCPUTime adds.
const bool kRatios =
    AddGuiBenchRatio("BM_CockpitRefresh/process_time", "BM_CockpitPlainPaint/process_time", 2.5);
} // namespace
