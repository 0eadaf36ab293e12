#pragma once
// The centre panel of the drive's actual values: two fixed columns, then the document's readable
// actual values in columns of at most 500.
#include "frames/MainPanelWithControlItems.h"

#include <cstddef>

class ActualValuesMainPanel : public MainPanelWithControlItems
{
public:
    static constexpr size_t kIdsPerColumn = 500;

    ActualValuesMainPanel() = default;
    ActualValuesMainPanel(wxWindow* parent, InverterDocument* document, const wxString& name);

    bool NeedsValues() override { return true; }

private:
    wxDECLARE_DYNAMIC_CLASS_NO_COPY(ActualValuesMainPanel);
};
