// A refresh of the shipped cockpit page: every value of a ready document changes through replies as
// the drive sends them, the notifications reach the items and the page is repainted; against one
// plain paint handler that draws the same picture with the same texts, rectangles and polylines.
#include "GuiBenchRatios.h"

#include "app/InverterDocument.h"
#include "device/events/DrevanValueWxEvent.h"
#include "device/records/ParameterRecord.h"
#include "items/ControlItem.h"
#include "items/ControlItemBarGraph.h"
#include "items/ControlItemGauge.h"
#include "items/ControlItemTimeGraph.h"
#include "items/SchematicMainPanel.h"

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
const wxSize kPageSize(1000, 670);
constexpr uint32_t kMeasuredIds[] = {0x60049, 0x6004A, 0x6004B, 0x60061, 0x60064, 0x60065, 0x6004E};
constexpr uint32_t kParameterIds[] = {0x20144, 0x20146};
constexpr uint32_t kErrorStateId = 0x70075;
// Changes between two states below "ready" (5), whose reply would ask the drive for more.
constexpr uint32_t kDriveStateId = 0x70058;
constexpr int kArcPoints = 48;

void WaitUntil(const std::function<bool()>& condition)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition() && std::chrono::steady_clock::now() < end)
    {
        wxTheApp->ProcessPendingEvents();
        wxYield();
        wxMilliSleep(10);
    }
}

wxFrame* MakeFrame(const wxString& title)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, title, wxPoint(0, 0), wxSize(300, 200));
    frame->SetClientSize(kPageSize);
    return frame;
}

// Shows the frame alone on the screen, so that its paints are not clipped by the other.
void ShowAlone(wxFrame* shown, wxFrame* hidden)
{
    hidden->Hide();
    shown->Show();
    shown->Raise();
    WaitUntil([shown] { return shown->IsShownOnScreen(); });
    wxYield();
}

ParameterRecord MaximumRecord(uint32_t id, float value)
{
    ParameterRecord record;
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
    std::vector<DrevanValueWxEvent> replies;
    int n = 0;
    for (uint32_t id : kMeasuredIds)
    {
        DrevanValueWxEvent reply;
        reply.GetValue().result = 0;
        reply.GetValue().nativeId = id;
        reply.GetValue().SetDouble(std::fmod(round * 7.3 + 40.0 * ++n, 400.0) - 150.0);
        replies.push_back(reply);
    }
    for (uint32_t id : kParameterIds)
    {
        DrevanValueWxEvent reply;
        reply.GetValue().result = 0;
        reply.GetValue().nativeId = id;
        const ParameterRecord record = MaximumRecord(id, 300.0f + static_cast<float>(round % 200));
        std::memcpy(reply.GetValue().data, record.Data(), ParameterRecord::kSize);
        replies.push_back(reply);
    }
    DrevanValueWxEvent errors;
    errors.GetValue().result = 0;
    errors.GetValue().nativeId = kErrorStateId;
    errors.GetValue().SetDword(static_cast<uint32_t>(round % 2));
    replies.push_back(errors);
    DrevanValueWxEvent state;
    state.GetValue().result = 0;
    state.GetValue().nativeId = kDriveStateId;
    state.GetValue().SetDword(3 + static_cast<uint32_t>(round % 2));
    replies.push_back(state);
    return replies;
}

// What the plain handler draws: the page's picture, and per item its frame and texts; dials and
// trend lines as polylines.
struct PlainPicture
{
    wxBitmap background;
    std::vector<wxRect> frames;
    std::vector<std::vector<wxPoint>> arcs;
    std::vector<wxPoint> labelPositions;
    std::vector<wxString> labels;
};

class PlainPage : public wxWindow
{
public:
    PlainPage(wxWindow* parent, PlainPicture picture)
        : wxWindow(parent, wxID_ANY), m_picture(std::move(picture))
    {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &PlainPage::OnPaint, this);
    }
    void SetRound(int round) { m_round = round; }

private:
    void OnPaint(wxPaintEvent&)
    {
        wxPaintDC dc(this);
        if (m_picture.background.IsOk())
            dc.DrawBitmap(m_picture.background, 0, 0);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(*wxBLACK_PEN);
        for (const wxRect& frame : m_picture.frames)
            dc.DrawRectangle(frame);
        for (size_t i = 0; i < m_picture.labels.size(); ++i)
            dc.DrawText(m_picture.labels[i], m_picture.labelPositions[i]);
        for (size_t i = 0; i < m_picture.arcs.size(); ++i)
        {
            const std::vector<wxPoint>& arc = m_picture.arcs[i];
            dc.DrawLines(static_cast<int>(arc.size()), arc.data());
            // The changing value: a pointer from the centre and its text.
            const wxPoint& tip = arc[static_cast<size_t>(m_round + 7 * i) % arc.size()];
            const wxPoint centre((arc.front().x + arc.back().x) / 2, (arc.front().y + arc.back().y) / 2);
            dc.DrawLine(centre, tip);
            dc.DrawText(wxString::Format("%.1f V", std::fmod(m_round * 7.3 + 40.0 * i, 400.0) - 150.0),
                        centre + wxPoint(-20, 20));
        }
    }

    PlainPicture m_picture;
    int m_round = 0;
};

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
        WaitUntil([this] { return panel->GetPaneWindow()->GetClientSize() == kPageSize; });
        Refresh(0);
        plain = new PlainPage(plainFrame, Picture());
        plain->SetSize(kPageSize);
    }

    // Each item's frame and label, a dial per instrument: an arc of the item's inner circle.
    PlainPicture Picture() const
    {
        PlainPicture picture;
        if (panel->GetScaledPicture().IsOk())
            picture.background = wxBitmap(panel->GetScaledPicture());
        for (ControlItem* item : panel->GetItems())
        {
            const wxRect rect = item->GetRect();
            picture.frames.push_back(rect);
            wxString label = item->GetProperties().GetAsString("label");
            if (label.empty())
                label = item->GetName();
            picture.labels.push_back(label);
            picture.labelPositions.push_back(rect.GetTopLeft() + wxPoint(4, 4));
            if (dynamic_cast<ControlItemGauge*>(item) || dynamic_cast<ControlItemBarGraph*>(item) ||
                dynamic_cast<ControlItemTimeGraph*>(item))
            {
                std::vector<wxPoint> arc;
                const double radius = std::min(rect.width, rect.height) / 2.0 - 4;
                const wxPoint centre = rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2);
                for (int i = 0; i < kArcPoints; ++i)
                {
                    const double angle = -225.0 + 270.0 * i / (kArcPoints - 1);
                    arc.emplace_back(centre.x + static_cast<int>(radius * std::cos(angle * M_PI / 180)),
                                     centre.y + static_cast<int>(radius * std::sin(angle * M_PI / 180)));
                }
                picture.arcs.push_back(arc);
            }
        }
        return picture;
    }

    void Refresh(int round)
    {
        for (DrevanValueWxEvent& reply : MakeReplies(round))
            document->ProcessEvent(reply);
        wxTheApp->ProcessPendingEvents();
        wxWindow* page = panel->GetPaneWindow();
        page->Refresh();
        page->Update();
    }

    std::unique_ptr<InverterDocument> document;
    wxFrame* frame = nullptr;
    wxFrame* plainFrame = nullptr;
    SchematicMainPanel* panel = nullptr;
    PlainPage* plain = nullptr;
};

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
    for (auto _ : state)
        scene.Refresh(++round);
    state.counters["items"] = static_cast<double>(scene.panel->GetItems().size());
}
BENCHMARK(BM_CockpitRefresh)->Unit(benchmark::kMillisecond);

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
}
BENCHMARK(BM_CockpitPlainPaint)->Unit(benchmark::kMillisecond);

const bool kRatios = AddGuiBenchRatio("BM_CockpitRefresh", "BM_CockpitPlainPaint", 4.0);
} // namespace
