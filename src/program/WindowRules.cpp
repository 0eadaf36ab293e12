/*
 * Turns on three separate window behaviours through one call, each by its class's static Install
 * function.
 */
#include "program/WindowRules.h"

#include "common.wx/gui/dialogs/ModalDialogHook.h"
#include "common.wx/gui/widgets/CheckBoxKeys.h"
#include "common.wx/gui/windows/OpeningWindowKeys.h"

void InstallWindowRules()
{
    qzx::ModalDialogHook::Install();
    qzx::OpeningWindowKeys::Install();
    qzx::CheckBoxKeys::Install();
}
