/*
 * Holds one program-wide table of replaceable functions through which the document classes load,
 * save and prepare documents. MakeDefaults fills each entry with a lambda that forwards to the
 * InverterDocument it is given. Get hands out the table by reference, so an entry replaced through
 * it applies to every later caller until Reset.
 */
#include "app/docview/DrevanDocumentServices.h"

#include "app/document/InverterDocument.h"

namespace
{
DrevanDocumentServices MakeDefaults()
{
    DrevanDocumentServices services;
    // The caller selects the file kind by the init function it passes, for example
    // InitMotorFileKind; that function must fill the local kind before the load uses it.
    services.loadParameterFile =
        [](InverterDocument& document, const wxString& path, DrevanDocumentServices::InitKind init)
    {
        FileKind kind;
        init(kind);
        return document.LoadParameterFile(path, kind);
    };
    services.saveParameterFile = [](InverterDocument& document, const wxString& path)
    { return document.SaveParameterFile(path); };
    services.saveMotorFile = [](InverterDocument& document, const wxString& path)
    { return document.SaveMotorFile(path); };
    services.saveUpdateFile = [](InverterDocument& document, const wxString& path)
    { return document.SaveUpdateFile(path); };
    services.saveScopeFile = [](InverterDocument& document, const wxString& path)
    { return document.SaveScopeFile(path); };
    services.markSaved = [](InverterDocument& document) { document.MarkSaved(); };
    services.hasModifiedData = [](const InverterDocument& document) { return document.HasModifiedData(); };
    services.writeToDevice = [](InverterDocument& document, wxWindow* parent)
    { return document.WriteToDevice(parent, 1, nullptr); };
    services.resetManualControl = [](InverterDocument& document) { document.ResetManualControl(); };
    services.prepareSimulatorDocument = [](InverterDocument& document)
    {
        document.CreateManualControlObjects();
        // The listed values are updated after the manual control objects exist and before the
        // custom parameters are loaded. The general file is read before the simulator's, and the
        // formulas are compiled after both.
        for (const uint32_t id : {0x20147u, 0x20149u, 0x20146u, 0x20144u})
            document.UpdateValue(id);
        document.LoadCustomParameters(nullptr, wxS("resources/customParameter.xml"));
        document.LoadCustomParameters(nullptr, wxS("resources/customParameter.simulator.xml"));
        document.CompileFormulas();
        document.ChooseSchematicFile();
    };
    services.prepareFileDocument = [](InverterDocument& document)
    {
        document.LoadCustomParameters(nullptr, wxS("resources/customParameter.xml"));
        document.LoadCustomParameters(nullptr, wxS("resources/customParameter.file.xml"));
        document.CompileFormulas();
    };
    services.scopeData = [](InverterDocument& document) { return document.GetScope(0, 0); };
    return services;
}
} // namespace

DrevanDocumentServices& DrevanDocumentServices::Get()
{
    // Built on the first call and kept until the program ends.
    static DrevanDocumentServices services = MakeDefaults();
    return services;
}

void DrevanDocumentServices::Reset()
{
    // Assigns into the existing object, so references obtained earlier from Get stay valid and see
    // the defaults again.
    Get() = MakeDefaults();
}
