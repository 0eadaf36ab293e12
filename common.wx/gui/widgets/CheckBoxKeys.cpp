#include "common.wx/gui/widgets/CheckBoxKeys.h"

#include "common.wx/gui/controls/ValueFieldInput.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/eventfilter.h>
#include <wx/toplevel.h>

namespace qzx
{
namespace
{
// The toolkit ticks a focused check box on Return where its window has no enabled default button.
class ReturnOnCheckBoxes : public wxEventFilter
{
public:
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() != wxEVT_KEY_DOWN)
            return Event_Skip;
        auto& key = static_cast<wxKeyEvent&>(event);
        if (key.GetKeyCode() != WXK_RETURN && key.GetKeyCode() != WXK_NUMPAD_ENTER)
            return Event_Skip;
        auto* box = dynamic_cast<wxCheckBox*>(event.GetEventObject());
        if (!box)
            return Event_Skip;
        auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(box));
        auto* button = top ? dynamic_cast<wxButton*>(top->GetDefaultItem()) : nullptr;
        if (button && button->IsEnabled() && button->IsShownOnScreen())
        {
            wxCommandEvent press(wxEVT_BUTTON, button->GetId());
            press.SetEventObject(button);
            button->GetEventHandler()->ProcessEvent(press);
        }
        else
        {
            MoveFocusOnKey(box, key);
        }
        return Event_Processed;
    }
};
} // namespace

void CheckBoxKeys::Install()
{
    // Kept for the whole run: the toolkit's events come until its very end.
    static auto* const filter = []
    {
        auto* made = new ReturnOnCheckBoxes;
        wxEvtHandler::AddFilter(made);
        return made;
    }();
    wxUnusedVar(filter);
}
} // namespace qzx
