#pragma once
// Writes the labels of parameters and MMI items of a parameter-object vector to the drive as their
// names in another language, one item at a time.
#include "params/AccessParametersDialog.h"

class DrevanParameterObjectVector;

class WriteLanguageTextDialog : public AccessParametersDialog
{
public:
    WriteLanguageTextDialog(const wxString& port, wxWindow* parent,
                            const DrevanParameterObjectVector& source);

protected:
    const qzx::ParameterObjectVector& GetParameters() const override;
    SendResult SendNext() override;
    wxString GetTransferTitle() const override;

private:
    const DrevanParameterObjectVector& m_source;
};
