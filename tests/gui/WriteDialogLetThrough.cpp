/*
 * Registers a wxID_NONE answer before each run, which lets the real dialog open, and calls done
 * once the dialog has ended, before returning its result.
 */
#include "WriteDialogLetThrough.h"

#include "params/WriteParametersDialog.h"

#include "gui/ModalAnswers.h"

#include <utility>

WriteDialogRunner WriteDialogLetThrough(std::function<void(const WriteDialogRequest&, int result)> done)
{
    return [done = std::move(done)](WriteDialogRequest& request)
    {
        ModalAnswers::Get().Expect([](wxDialog*) { return int(wxID_NONE); });
        const int result = WriteParametersDialog::Run(request);
        done(request, result);
        return result;
    };
}
