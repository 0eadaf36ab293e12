#pragma once
// The device document's services that the document classes call for loading, saving, closing and
// preparing a simulator document. Each is replaceable (tests script them); the defaults call the
// device document's own operations.
#include "app/core/FileKind.h"

#include <wx/string.h>

#include <functional>

class InverterDocument;
class ScopeDisplayData;
class wxWindow;

struct DrevanDocumentServices
{
    using InitKind = void (*)(FileKind&);

    // Loads the file of the kind into the document (state 9, title and file name set); false with
    // the error shown.
    std::function<bool(InverterDocument&, const wxString&, InitKind)> loadParameterFile;
    std::function<bool(InverterDocument&, const wxString&)> saveParameterFile;
    std::function<bool(InverterDocument&, const wxString&)> saveMotorFile;
    std::function<bool(InverterDocument&, const wxString&)> saveUpdateFile;
    std::function<bool(InverterDocument&, const wxString&)> saveScopeFile;
    // Clears every modified mark and notifies the writable objects' listeners.
    std::function<void(InverterDocument&)> markSaved;
    // Parameters or MMI data changed and not written.
    std::function<bool(const InverterDocument&)> hasModifiedData;
    // Writes the changed values to the device (mode 1, no list); the dialog's result, 5100 for OK.
    std::function<int(InverterDocument&, wxWindow*)> writeToDevice;
    std::function<void(InverterDocument&)> resetManualControl;
    // A simulator file after connecting: manual-control objects, dependent values of 0x20147,
    // 0x20149, 0x20146 and 0x20144, the custom parameters of "customParameter.xml" and
    // "customParameter.simulator.xml", formulas and schematic.
    std::function<void(InverterDocument&)> prepareSimulatorDocument;
    // Any other parameter file: the custom parameters of "customParameter.xml" and
    // "customParameter.file.xml", formulas.
    std::function<void(InverterDocument&)> prepareFileDocument;
    // The document's scope data, created on first use without a live store; null without any.
    std::function<ScopeDisplayData*(InverterDocument&)> scopeData;

    // The installed services; tests change members and put the defaults back with Reset.
    static DrevanDocumentServices& Get();
    static void Reset();
};
