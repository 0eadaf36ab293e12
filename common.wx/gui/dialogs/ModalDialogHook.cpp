#include "common.wx/gui/dialogs/ModalDialogHook.h"

#include "common.wx/gui/dialogs/BlockedWindowTips.h"
#include "common.wx/gui/dialogs/ExistingFileCheck.h"
#include "common.wx/gui/dialogs/FileChooserTeardown.h"
#include "common.wx/gui/dialogs/FileNameKeys.h"
#include "common.wx/gui/windows/ToolkitFunctions.h"

#include <wx/dialog.h>
#include <wx/filedlg.h>

#include <algorithm>

namespace
{
#ifdef __WXGTK__
using F = ToolkitFunctions;

// Makes the window manager keep the toolkit window of the widget above that of the owner widget, or,
// without an owner, above every window of the program's window group (transient for the root window,
// as window managers read it). The toolkit makes a dialog transient for its parent as it realizes it
// and whenever its parent is set again, which ShowModal does: each time this runs after it.
void StackOverOwner(void* widget, void* owner)
{
    static const auto getWindow = F::Find<void* (*)(void*)>(F::kWidgetGetWindow);
    static const auto setTransientFor = F::Find<void (*)(void*, void*)>(F::kGdkWindowSetTransientFor);
    static const auto rootWindow = F::Find<void* (*)()>(F::kGdkGetDefaultRootWindow);
    if (!getWindow || !setTransientFor || !rootWindow)
        return;
    void* window = getWindow(widget);
    if (!window)
        return;
    void* ownerWindow = owner ? getWindow(owner) : nullptr;
    setTransientFor(window, ownerWindow ? ownerWindow : rootWindow());
}

// "realize" of the dialog's widget.
void OnRealize(void* widget, void* owner)
{
    StackOverOwner(widget, owner);
}

// "notify::transient-for" of the dialog's widget.
void OnParentSet(void* widget, void* /*property*/, void* owner)
{
    StackOverOwner(widget, owner);
}

unsigned long Connect(void* widget, const char* signal, void* handler, void* data)
{
    using ConnectData = unsigned long (*)(void*, const char*, void*, void*, void (*)(void*, void*), int);
    static const auto connect = F::Find<ConnectData>(F::kSignalConnectData);
    return connect ? connect(widget, signal, handler, data, nullptr, 0) : 0;
}
#endif
} // namespace

namespace qzx
{
void ModalDialogHook::Install()
{
    static ModalDialogHook hook;
    static bool registered = false;
    if (registered)
        return;
    hook.Register();
    registered = true;
}

int ModalDialogHook::Enter(wxDialog* dialog)
{
    const auto running = std::find_if(m_running.begin(), m_running.end(),
                                      [dialog](const Running& entry) { return entry.dialog == dialog; });
    if (running != m_running.end())
    {
        ++running->entries;
        return wxID_NONE;
    }
    Running entry{dialog, 1, {}, false};
#ifdef __WXGTK__
    if (void* widget = dialog->m_widget)
    {
        // Over the dialog whose loop runs now, which blocks the program already; else over the program.
        void* owner = m_running.empty() ? nullptr : m_running.back().dialog->m_widget;
        for (const unsigned long handler :
             {Connect(widget, "realize", reinterpret_cast<void*>(&OnRealize), owner),
              Connect(widget, "notify::transient-for", reinterpret_cast<void*>(&OnParentSet), owner)})
            if (handler)
                entry.handlers.push_back(handler);
        StackOverOwner(widget, owner);
    }
#endif
    if (auto* files = dynamic_cast<wxFileDialog*>(dialog))
    {
        if (const unsigned long handler = HandleFileNameKeys(dialog))
            entry.handlers.push_back(handler);
        entry.checksExistingFile = ExistingFileCheck::Take(files);
        // For the dialog's life, past this run.
        TearDownFileChooserWhole(dialog);
    }
    m_running.push_back(std::move(entry));
    BlockedWindowTips::SetTopDialog(dialog->m_widget);
    return wxID_NONE;
}

void ModalDialogHook::Exit(wxDialog* dialog)
{
    const auto running = std::find_if(m_running.begin(), m_running.end(),
                                      [dialog](const Running& entry) { return entry.dialog == dialog; });
    if (running == m_running.end() || --running->entries > 0)
        return;
#ifdef __WXGTK__
    using Disconnect = void (*)(void*, unsigned long);
    static const auto disconnect = F::Find<Disconnect>(F::kSignalHandlerDisconnect);
    if (disconnect && dialog->m_widget)
        for (const unsigned long handler : running->handlers)
            disconnect(dialog->m_widget, handler);
#endif
    if (running->checksExistingFile)
        ExistingFileCheck::Give(static_cast<wxFileDialog*>(dialog));
    m_running.erase(running);
    BlockedWindowTips::SetTopDialog(m_running.empty() ? nullptr : m_running.back().dialog->m_widget);
}
} // namespace qzx
