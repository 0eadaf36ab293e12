#pragma once
// Reads the drive's MMI data items by index, from 0 upwards, until the drive reports the end of
// the table; every item read is passed on to the document.
#include "params/AccessParametersDialog.h"

class InverterDocument;

class ReadMMIDataDialog : public AccessParametersDialog
{
public:
    ReadMMIDataDialog(wxWindow* parent, InverterDocument* document, const wxString& port);

    // Runs the MMI read with the document disconnected; wxID_ABORT without a document.
    static int ReadAll(wxWindow* parent, InverterDocument* document);

protected:
    const qzx::ParameterObjectVector& GetParameters() const override;
    SendResult SendNext() override;
    wxString GetTransferTitle() const override;

private:
    InverterDocument* m_document;
};
