// The device document's custom parameters: custom-parameter files, formulas and curves, the text
// object held in character parameters, and the schematic file.
#include "app/document/InverterDocument.h"

#include "app/core/CatalogueTexts.h"
#include "common.wx/base/formats/XMLNode.h"
#include "common.wx/base/system/FileUtilities.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/base/values/VariantConversion.h"
#include "common/CLocaleGuard.h"
#include "common/CurveSet.h"
#include "device/params/ParameterVectorFile.h"
#include "device/records/NativeID.h"

#include <wx/filename.h>

#include <vector>

namespace
{
constexpr uint32_t kTextLength = 20;
constexpr uint32_t kSimulatorCurveKind = 18;
constexpr uint32_t kNoCurve = 0xFFFFFFFF;
constexpr wxChar kReplacement = '?';

// The character parameter of a position of the text object.
uint32_t CharacterParameter(uint32_t position)
{
    // The codes lie in two id ranges: positions 0 to 9 give 0x20046 to 0x2004F, positions 10 to 19
    // give 0x20090 to 0x20099, since 0x20086 + 10 is 0x20090.
    return position < 10 ? 0x20046 + position : 0x20086 + position;
}

// A file name relative to the program's folder as a full path; an absolute name stays.
wxString BesideProgram(const wxString& fileName)
{
    if (wxFileName(fileName).IsAbsolute())
        return fileName;
    return CombineFileNames(GetExecutableDir() + wxFILE_SEP_PATH, fileName);
}

bool ExistsBesideProgram(const wxString& fileName)
{
    return !fileName.empty() && wxFileName::FileExists(BesideProgram(fileName));
}

// A copy of the ids, so that CompileFormulas walks a fixed list while CompileFormula sets
// properties in the same vector.
std::vector<int32_t> ObjectIds(const qzx::ParameterObjectVector& vector)
{
    std::vector<int32_t> ids;
    ids.reserve(vector.GetCount());
    for (size_t i = 0; i < vector.GetCount(); ++i)
        ids.push_back(vector.GetIdAt(i));
    return ids;
}
} // namespace

// Reads into the parameters already held, without clearing them first. A file that does not exist
// is passed over silently; one that cannot be parsed is reported with line and column and changes
// nothing.
void InverterDocument::LoadCustomParameters(wxWindow* parent, const wxString& fileName)
{
    if (!parent && GetFirstView())
        parent = GetDocumentWindow();
    const wxString path = BesideProgram(fileName);
    if (!wxFileName::FileExists(path))
        return;
    XMLResults results;
    const XMLNode root = XMLNode::ParseFile(path, "CustomParameterVector", &results);
    if (results.error != kXMLErrorNone && results.error != kXMLErrorMissingEndTag)
    {
        ShowErrorMessage(parent, CatalogueTexts::E1001.Format4(path, wxString::Format("%d", results.line),
                                                               wxString::Format("%d", results.column),
                                                               XMLNode::GetErrorText(results.error)));
        return;
    }
    ReadParameterVectorFile(m_parameters, root);
    // Has to come before the text is rebuilt, because a modified flag left on a character
    // parameter would keep the text object marked as modified too.
    m_parameters.ClearModifiedByIds(nullptr);
    ReadTextFromCharacterParameters();
}

void InverterDocument::ClearFormulas()
{
    // The entries share their calculators; each is destroyed with its last entry.
    m_formulas.clear();
}

void InverterDocument::CompileFormulas()
{
    ClearFormulas();
    const std::vector<int32_t> ids = ObjectIds(m_parameters);
    for (int32_t id : ids)
    {
        if (!m_parameters.HasProperty(id, "formula"))
            continue;
        wxString text = m_parameters.GetString(id, "formula", wxString());
        // The longer mark goes first; otherwise "##" would turn into "0x0x". In the formula of
        // 0x20046, "##" becomes "0x20046" and "#30001" becomes "0x30001".
        text.Replace("##", wxString::Format("0x%x", static_cast<uint32_t>(id)));
        text.Replace("#", "0x");
        CompileFormula(text, static_cast<uint32_t>(id));
    }
    // LC_NUMERIC decides the decimal separator, so the guard spans the loop that parses the point
    // texts.
    CLocaleGuard guard(LC_NUMERIC);
    for (int32_t id : ids)
    {
        if (!m_parameters.HasProperty(id, "spline_data_points") ||
            NativeIDKind(static_cast<uint32_t>(id)) == kSimulatorCurveKind)
            continue;
        const wxString points = m_parameters.GetString(id, "spline_data_points", wxString());
        SetCurvePoints(m_parameters.GetULong(id, "spline_index", kNoCurve), points.wc_str(), m_curves);
    }
}

// Compiles one formula and enters its calculator once for each variable it reads, so a formula
// reading three objects yields three entries in m_formulas that share one calculator. The objects
// read are marked "has_dependent"; the target gets the list of ids to request.
void InverterDocument::CompileFormula(const wxString& text, uint32_t targetId)
{
    auto calculator = std::make_shared<RPNCalculator::Handle>();
    RPNCalculator::Create(calculator.get());
    qzx::ParameterObjectRPNCalcVar& resolver = m_parameters.GetCalcVar();
    {
        CLocaleGuard guard(LC_NUMERIC);
        const wxScopedCharBuffer narrow = text.mb_str(wxConvLibc);
        RPNCalculator::Compile(calculator.get(), &resolver, narrow.data() ? narrow.data() : "");
    }
    std::vector<int> variables;
    RPNCalculator::GetReadVariables(calculator.get(), variables);
    wxString requests;
    for (int variable : variables)
    {
        if (variable < 0)
            continue;
        const uint32_t id = resolver.GetIdAt(variable);
        m_formulas.emplace_back(id, calculator);
        m_parameters.SetProperty(static_cast<int32_t>(id), "has_dependent", wxVariant(true),
                                 SetMode::AssignOrAdd);
        RPNCalculator::Evaluate(calculator.get(), &resolver, &m_curves);
        // Ids of a value kind go into the request list in decimal: 0x60001 and 0x60002, if both
        // pass, give "393217|393218".
        if (IsValueKindID(id))
        {
            if (!requests.empty())
                requests += "|";
            requests += wxString::Format("%u", id);
        }
    }
    if (!requests.empty())
        m_parameters.SetProperty(static_cast<int32_t>(targetId), "request_ids", wxVariant(requests),
                                 SetMode::AssignOrAdd);
}

// The calculator must have been compiled against this document's calc variable, since the indices
// it reports are turned back into ids there.
void InverterDocument::RegisterFormulaListeners(wxEvtHandler* window, RPNCalculator::Handle* calculator)
{
    std::vector<int> variables;
    RPNCalculator::GetReadVariables(calculator, variables);
    for (int variable : variables)
        if (variable >= 0)
            RegisterListener(window, kFormulaListenerEventId, m_parameters.GetCalcVar().GetIdAt(variable));
}

// Cuts the text to 20 characters and sets one code for each, closed by a 0 when it is shorter.
// "Ab" puts 65, 98 and 0 into 0x20046, 0x20047 and 0x20048; the parameters behind the 0 keep their
// old codes, which reading ignores.
void InverterDocument::WriteTextToCharacterParameters(bool write, wxEvtHandler* replyWindow, int32_t eventId)
{
    const auto textId = static_cast<int32_t>(kTextObjectId);
    const wxString text = m_parameters.GetString(textId, "value", wxString());
    std::vector<int32_t> codes;
    wxString corrected;
    for (uint32_t position = 0; position < kTextLength; ++position)
    {
        if (position >= text.length())
        {
            codes.push_back(0);
            break;
        }
        wxUniChar character = text[position];
        // Codes outside 32 to 125 become "?", so "~" (126) is replaced just like a control
        // character or an umlaut.
        if (character.GetValue() < 32 || character.GetValue() > 125)
            character = kReplacement;
        corrected += character;
        codes.push_back(static_cast<int32_t>(character.GetValue()));
    }
    // The corrected text goes back into the text object, so that it matches the codes in the
    // character parameters.
    m_parameters.SetProperty(textId, "value", wxVariant(corrected), SetMode::AssignOrAdd);
    for (size_t position = 0; position < codes.size(); ++position)
        SetValue(CharacterParameter(static_cast<uint32_t>(position)), "value",
                 MakeLongVariant(codes[position]), write, replyWindow, eventId);
}

// Rebuilds the text from the codes up to the first 0; a parameter without a value reads as 0 and
// ends the text too.
void InverterDocument::ReadTextFromCharacterParameters()
{
    const auto textId = static_cast<int32_t>(kTextObjectId);
    if (!m_parameters.HasObject(textId))
        return;
    wxString text;
    bool anyModified = false;
    for (uint32_t position = 0; position < kTextLength; ++position)
    {
        const auto parameter = static_cast<int32_t>(CharacterParameter(position));
        const int32_t code = m_parameters.GetLong(parameter, "value", 0);
        // Checked before a 0 ends the loop, as the 0 may be the edit itself: shortening "Ab" to
        // "A" changes just the second code.
        anyModified = anyModified || m_parameters.IsPropertyModified(parameter, "value");
        if (code == 0)
            break;
        // Negative codes, surrogates and codes above 0x10FFFF are no Unicode characters and become
        // "?".
        const bool valid = code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        text += valid ? wxUniChar(static_cast<wxUint32>(code)) : wxUniChar(kReplacement);
    }
    if (!m_parameters.SetProperty(textId, "value", wxVariant(text), SetMode::AssignOrAdd))
        return;
    // The text counts as modified when one of the codes read does; codes that were merely loaded
    // must not make it look edited.
    if (!anyModified)
        m_parameters.ClearPropertyModified(textId, "value");
    NotifyListeners(kTextObjectId);
}

// Online the cockpit schematic is tried first, offline the one already set. If that file is
// missing, the standard one takes its place; without that one either, the name ends up empty.
void InverterDocument::ChooseSchematicFile()
{
    if (IsOnline())
        m_schematicFile = wxFileName("schematics/cockpit.xml");
    if (ExistsBesideProgram(m_schematicFile.GetFullPath()))
        return;
    m_schematicFile = wxFileName("schematics/standard.xml");
    if (!ExistsBesideProgram(m_schematicFile.GetFullPath()))
        m_schematicFile.Clear();
}

void InverterDocument::SetSchematicFileName(const wxString& fileName)
{
    if (ExistsBesideProgram(fileName))
        m_schematicFile = wxFileName(fileName);
}
