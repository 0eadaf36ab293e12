#pragma once
// A frame, a panel and a document with hand-made objects for the window tests of the value rows
// and the manual-control items; messages recorded, access level set.
#include "common.wx/base/texts/MessageRecorder.h"
#include "items/ControlItem.h"
#include "items/ControlItemFactory.h"

#include "gui/DialogDriver.h"
#include "gui/WindowShot.h"
#include "gui/items/ItemTestDocument.h"
#include "support/RecordingDeviceServices.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <initializer_list>
#include <utility>

class ValueItemFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        services.accessLevel = 5;
        frame = new wxFrame(nullptr, wxID_ANY, "items", FreshFramePosition(), wxSize(520, 400));
        panel = new wxPanel(frame, wxID_ANY);
        panel->SetSizer(new wxBoxSizer(wxVERTICAL));
        frame->Show();
        WaitFor([this] { return frame->IsShownOnScreen(); });
    }
    void TearDown() override { CloseTestWindow(frame); }

    static PropertyMap Map(std::initializer_list<std::pair<const char*, const char*>> entries)
    {
        PropertyMap map;
        for (const auto& [key, value] : entries)
            map.SetString(key, value);
        return map;
    }

    // The item of the kind in the panel's column, laid out.
    template <class Item>
    Item* Create(const wxString& kind, const PropertyMap& map, InverterDocument* doc)
    {
        ControlItem* item = CreateControlItem(kind, map, doc, panel, wxID_ANY, wxDefaultPosition,
                                              wxDefaultSize, 0, "ControlItem");
        if (item && item->IsOk())
        {
            panel->GetSizer()->Add(item, 0, wxEXPAND);
            panel->Layout();
        }
        return dynamic_cast<Item*>(item);
    }

    // Handles the queued events, the document's notifications among them.
    static void Pump()
    {
        for (int i = 0; i < 3; ++i)
        {
            wxTheApp->ProcessPendingEvents();
            wxYield();
        }
    }

    // The messages shown so far, taken.
    std::vector<wxString> TakeMessages()
    {
        std::vector<wxString> texts;
        for (const qzx::MessageRequest& request : messages.Take())
            texts.push_back(request.message);
        return texts;
    }

    testsupport::RecordingDeviceServices services;
    qzx::MessageRecorder messages;
    ItemTestDocument document;
    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
};
