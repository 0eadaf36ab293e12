#pragma once
// The program's write dialog in window tests: let through the modal hook, it writes into the drive.
#include "app/document/WriteDialogRequest.h"

#include <functional>

// A runner for InverterDocument::SetWriteDialogRunner that shows the program's write dialog for the
// request and lets it run to its end; done then sees the request with the ids written and the
// dialog's result.
WriteDialogRunner WriteDialogLetThrough(std::function<void(const WriteDialogRequest&, int result)> done);
