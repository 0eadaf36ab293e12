#pragma once
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <cmath>

// A frame with a panel for the instruments of a test, destroyed at its end.
class InstrumentFixture : public testing::Test
{
protected:
    InstrumentFixture()
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "instruments", wxPoint(0, 0), wxSize(900, 700));
        m_panel = new wxPanel(m_frame);
    }
    ~InstrumentFixture() override
    {
        m_frame->Destroy();
        wxTheApp->ProcessIdle();
    }

    wxWindow* Parent() const { return m_panel; }
    wxFrame* Frame() const { return m_frame; }

private:
    wxFrame* m_frame;
    wxPanel* m_panel;
};

// How much of one pixel the colour covers on a white ground, from the red channel (0 ... 1).
inline double DarkCoverage(const wxColour& colour)
{
    return (255 - colour.Red()) / 255.0;
}
