/*
 * Keeps one replaceable function that names the folder; while none is installed, the executable's
 * folder is the answer.
 */
#include "service/core/ServiceFolder.h"

#include "common.wx/base/system/FileUtilities.h"

#include <utility>

namespace
{
ServiceFolderFunction& Current()
{
    // Built on first use, so static initialisers may call in too.
    static ServiceFolderFunction function;
    return function;
}
} // namespace

wxString GetServiceFolder()
{
    return Current() ? Current()() : GetExecutableDir();
}

ServiceFolderFunction InstallServiceFolder(ServiceFolderFunction function)
{
    ServiceFolderFunction previous = std::move(Current());
    Current() = std::move(function);
    return previous;
}
