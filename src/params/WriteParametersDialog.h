#pragma once
// Writes parameter records (kind 2) and MMI records (kind 14) of a parameter-object vector to the
// drive, one item at a time; other ids are passed over.
#include "params/AccessParametersDialog.h"

#include <cstdint>

class DrevanParameterObjectVector;
struct WriteDialogRequest;

class WriteParametersDialog : public AccessParametersDialog
{
public:
    // The selector byte goes with every parameter write, the mode with every parameter and MMI write.
    WriteParametersDialog(const wxString& port, wxWindow* parent, const DrevanParameterObjectVector& source,
                          uint8_t selector, int32_t mode);

    void SetWriteMode(int32_t mode) { m_mode = mode; }

    // Shows the dialog for the document's request modally (the runner of the document's write):
    // the request's ids become those written; the id of the button that ended it.
    static int Run(WriteDialogRequest& request);

protected:
    const qzx::ParameterObjectVector& GetParameters() const override;
    SendResult SendNext() override;
    wxString GetTransferTitle() const override;

private:
    const DrevanParameterObjectVector& m_source;
    uint8_t m_selector;
    int32_t m_mode;
};
