#include "WriteDialogLetThrough.h"

#include "params/WriteParametersDialog.h"

#include "gui/ModalAnswers.h"

#include <utility>

WriteDialogRunner WriteDialogLetThrough(std::function<void(const WriteDialogRequest&, int result)> done)
{
    return [done = std::move(done)](WriteDialogRequest& request)
    {
        WriteParametersDialog dialog(request.port, request.parent, *request.parameters,
                                     static_cast<uint8_t>(request.accessLevel), request.writeMode);
        dialog.GetIds() = request.ids;
        dialog.SetForwardTarget(request.forwardTarget);
        ModalAnswers::Get().Expect([](wxDialog*) { return int(wxID_NONE); });
        const int result = dialog.ShowModal();
        request.ids = dialog.GetDoneIds();
        done(request, result);
        return result;
    };
}
