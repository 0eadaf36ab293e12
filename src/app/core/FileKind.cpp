/*
 * Fills file headers with the fixed identity of each kind and finds out which kind an existing
 * file is. The Init functions differ only in the values they hand to InitFileKind.
 * ProbeParameterListFileKind collects tags from these same functions, so writing and recognising
 * cannot drift apart.
 */
#include "app/core/FileKind.h"

#include <iterator>

namespace
{
// Fixed for good: files already written are read with these values.
constexpr int kParameterFileScramble = 0x4344; // "CD"
constexpr int kMotorFileScramble = 0x434D;     // "CM"
constexpr int kUpdateFileScramble = 0x5532;    // "U2"
constexpr int kScopeFileScramble = 0x4353;     // "CS"

void InitFileKind(FileKind& kind, const wxString& tag, const wxString& typeName, int scramble)
{
    // Clears whatever an earlier use left in the header, so a caller's own settings must be made
    // after the Init call.
    kind = FileKind();
    kind.kindTag = tag;
    kind.typeName = typeName;
    kind.scrambleParameter = scramble;
}
} // namespace

void InitParameterFileKind(FileKind& kind)
{
    InitFileKind(kind, wxS("*CD*"), wxS("Drevan"), kParameterFileScramble);
}

void InitMotorFileKind(FileKind& kind)
{
    InitFileKind(kind, wxS("*CM*"), wxS("DrevanMotorParameter"), kMotorFileScramble);
}

void InitUpdateFileKind(FileKind& kind)
{
    InitFileKind(kind, wxS("*U2*"), wxS("DrevanParameterUpdate"), kUpdateFileScramble);
}

void InitScopeFileKind(FileKind& kind)
{
    InitFileKind(kind, wxS("*CS*"), wxS("DrevanScope"), kScopeFileScramble);
}

EncodedFileResult ProbeParameterListFileKind(const wxString& path, FileKind& kind, ParameterListKind& found)
{
    struct Candidate
    {
        ParameterListKind name;
        void (*init)(FileKind&);
    };
    // The scope kind is left out because it holds no parameter list. Tags are added in this order,
    // so the index the probe reports is also the index into this table.
    static constexpr Candidate kCandidates[] = {{ParameterListKind::kMotor, InitMotorFileKind},
                                                {ParameterListKind::kParameter, InitParameterFileKind},
                                                {ParameterListKind::kUpdate, InitUpdateFileKind}};
    wxArrayString tags;
    for (const Candidate& candidate : kCandidates)
    {
        FileKind header;
        candidate.init(header);
        tags.Add(header.kindTag);
    }
    found = ParameterListKind::kUnknown;
    int index = -1;
    const EncodedFileResult result = ProbeEncodedFileType(path, tags, index);
    // A successful probe may still match none of the tags. In that case kind keeps its old content
    // and found stays kUnknown, so callers must check found as well as the result code.
    if (result.code == kEncodedFileOk && index >= 0 && index < static_cast<int>(std::size(kCandidates)))
    {
        kCandidates[index].init(kind);
        found = kCandidates[index].name;
    }
    return result;
}
