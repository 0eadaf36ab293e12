#pragma once
// Reads a list of native ids from the drive into a device document, one id at a time; every value
// read is passed on to the document.
#include "params/AccessParametersDialog.h"

#include <functional>
#include <vector>

class InverterDocument;

class ReadParametersDialog : public AccessParametersDialog
{
public:
    // The pseudo id by which the document learns that all parameters were read.
    static constexpr NativeID kAllReadID = 0x10001;
    // Read first, before the document's list.
    static constexpr NativeID kLeadingID = 0x20101;

    // Where the document's read lists come from (the full read, the device information).
    using ReadListSource = std::function<std::vector<NativeID>(InverterDocument& document)>;
    static ReadListSource InstallParameterReadList(ReadListSource source);
    static ReadListSource InstallDeviceInfoReadList(ReadListSource source);

    ReadParametersDialog(wxWindow* parent, const wxString& port, InverterDocument* document);

    // Reads everything the program shows of the drive; on wxID_OK the document receives the value
    // kAllReadID. wxID_ABORT without a document.
    static int ReadAll(wxWindow* parent, InverterDocument* document);
    // The same for the identification and version records.
    static int ReadDeviceInfo(wxWindow* parent, InverterDocument* document);

protected:
    const qzx::ParameterObjectVector& GetParameters() const override;
    SendResult SendNext() override;
    wxString GetTransferTitle() const override;
    bool IsKnownID(NativeID id) const override;

private:
    static int Run(wxWindow* parent, InverterDocument* document, const std::vector<NativeID>& list);

    InverterDocument* m_document;
};
