/*
 * Turns a scope recording into an XML subtree and back. The channel settings become attributes,
 * and the sample records become one long attribute of hexadecimal words, each ended by a
 * semicolon. Writing walks the display data from top to bottom, while reading parses the samples
 * and then the channel settings into locals and touches the display only when both have succeeded.
 * Each record takes one word more than there are channels, and the reader uses this to check the
 * length of the list against the stored counts.
 */
#include "common.wx/base/formats/ScopeFile.h"

#include "common.wx/base/numbers/NumberText.h"
#include "common/CLocaleGuard.h"

#include <cmath>
#include <string>

namespace
{
// Writer and reader share these names, so changing one makes recordings already saved under the
// old name unreadable.
const wxString kScopeRoot = wxS("ScopeRoot");
const wxString kComment = wxS("Comment");
const wxString kSampleInterval = wxS("SampleInterval");
const wxString kChannelInfoList = wxS("ChannelInfoList");
const wxString kChannelInfo = wxS("ChannelInfo");
const wxString kRawData = wxS("RawData");
const wxString kRawDataInfo = wxS("RawDataInfo");
const wxString kChannelIdList = wxS("ChannelIDList");
const wxString kChannelId = wxS("ChannelID");
const wxString kSamples = wxS("Samples");
const wxString kSampleItems = wxS("SampleItems");

wxString FormatUnsigned(uint64_t value)
{
    return wxString::Format("%llu", static_cast<unsigned long long>(value));
}

// Appends "%llx;" of each word.
void AppendWords(wxString& text, const uint64_t* words, uint64_t count)
{
    static const wxChar kDigits[] = wxS("0123456789abcdef");
    // Sixteen hexadecimal digits hold any 64-bit word, and the last place is for the semicolon.
    wxChar buffer[17];
    for (uint64_t i = 0; i < count; ++i)
    {
        uint64_t word = words[i];
        int pos = 16;
        buffer[pos] = ';';
        // The digits come out lowest first, so the buffer is filled backwards from the semicolon:
        // 0x1f stores "f", then "1", and appends "1f;". The test at the end lets a zero word still
        // give "0;".
        do
        {
            buffer[--pos] = kDigits[word & 15];
            word >>= 4;
        } while (word);
        text.append(buffer + pos, 17 - pos);
    }
}

// Reads one "%llx;" word; text moves past the ";".
bool ParseWord(const wxChar*& text, uint64_t& word)
{
    uint64_t value = 0;
    const wxChar* p = text;
    for (;; ++p)
    {
        unsigned digit;
        if (*p >= '0' && *p <= '9')
            digit = unsigned(*p - '0');
        else if (*p >= 'a' && *p <= 'f')
            digit = unsigned(*p - 'a' + 10);
        else if (*p >= 'A' && *p <= 'F')
            digit = unsigned(*p - 'A' + 10);
        else
            break;
        // Another digit would push set bits out of the top. A seventeenth digit is thus refused
        // unless the digits before it leave the top four bits clear, as leading zeros do.
        if (value >> 60)
            return false;
        value = value << 4 | digit;
    }
    // Refuses a word without digits and one that is not closed by a semicolon, which includes a
    // text that ends early. The caller's pointer and word change only after this test.
    if (p == text || *p != ';')
        return false;
    text = p + 1;
    word = value;
    return true;
}

bool ReadSampleInterval(const wxChar* text, double& seconds)
{
    if (!text)
        return false;
    wxString number(text);
    // ToCDouble expects a point whatever the locale, so "0,5" is read as 0.5 too.
    number.Replace(",", ".");
    double value = 0;
    // Text such as "inf" or "nan" can pass as a number, hence the separate test for a finite
    // value.
    if (!number.ToCDouble(&value) || !std::isfinite(value))
        return false;
    seconds = value;
    return true;
}
} // namespace

bool IsScopeFile(const XMLNode& node)
{
    return node.GetChildNodeCountByName(kScopeRoot) > 0;
}

bool WriteScopeFile(const ScopeDisplayData& display, XMLNode parent)
{
    XMLNode root = parent.AddChild(kScopeRoot);
    if (!display.GetComment().empty())
        root.AddAttribute(kComment, display.GetComment());
    {
        // The decimal separator of "%g" follows LC_NUMERIC, so the guard lives just for this
        // block. "%g" keeps six significant digits: 0.123456789 is written as 0.123457.
        CLocaleGuard guard(LC_NUMERIC);
        root.AddAttribute(kSampleInterval, wxString::Format("%g", display.GetSampleInterval()));
    }
    std::vector<ScopeChannelInfo> infos;
    for (uint32_t slot = 0; slot < display.GetChannelCount(); ++slot)
        infos.push_back(display.GetChannelInfo(slot));
    WriteChannelInfoList(root, infos);
    WriteRawData(display.GetRawData(), root);
    return true;
}

// No slot number is written: the position in the list is the slot, so the order must be kept.
void WriteChannelInfoList(XMLNode parent, const std::vector<ScopeChannelInfo>& infos)
{
    XMLNode list = parent.AddChild(kChannelInfoList);
    for (const ScopeChannelInfo& info : infos)
        WriteChannelInfo(list, info);
}

void WriteChannelInfo(XMLNode parent, const ScopeChannelInfo& info)
{
    XMLNode node = parent.AddChild(kChannelInfo);
    node.AddAttribute(wxS("name"), info.GetName());
    node.AddAttribute(wxS("unit"), info.GetUnit());
    node.AddAttribute(wxS("perdiv"), info.GetPerDiv());
    node.AddAttribute(wxS("precision"), wxString::Format("%d", info.GetPrecision()));
    const ColourValue& colour = info.GetColour();
    node.AddAttribute(wxS("color"),
                      wxString::Format("#%02X%02X%02X", colour.Red(), colour.Green(), colour.Blue()));
}

void WriteRawData(const qz::ScopeRawData& rawData, XMLNode parent)
{
    const qz::ScopeRecordBuffer& store = rawData.GetStore();
    XMLNode raw = parent.AddChild(kRawData);
    XMLNode info = raw.AddChild(kRawDataInfo);
    info.AddAttribute(wxS("MaxNoOfSamples"), FormatUnsigned(store.GetCapacity()));
    info.AddAttribute(wxS("NoOfSamples"), FormatUnsigned(store.GetStoredCount()));
    info.AddAttribute(wxS("NoOfChannels"), FormatUnsigned(rawData.GetChannelCount()));
    // Ids are signed but the reader accepts digits only, so the bit pattern is written unsigned:
    // -1 becomes 4294967295, and the cast back to int32_t restores it.
    info.AddAttribute(wxS("InvalidID"), FormatUnsigned(uint32_t(rawData.GetInvalidId())));
    XMLNode ids = info.AddChild(kChannelIdList);
    for (uint32_t slot = 0; slot < rawData.GetChannelCount(); ++slot)
        ids.AddChild(kChannelId)
            .AddAttribute(wxS("ID"), FormatUnsigned(uint32_t(rawData.GetChannelId(slot))));

    wxString items;
    const uint64_t stored = store.GetStoredCount();
    if (stored)
    {
        const uint64_t words = stored * store.GetRecordWords();
        items.reserve(size_t(words) * 8);
        // Takes all records as one run of words, which relies on them lying one after another from
        // the first index on.
        AppendWords(items, store.GetRecord(store.GetFirstIndex()), words);
    }
    // Added for an empty recording too, as the reader refuses a recording that has no such
    // element.
    raw.AddChild(kSamples).AddAttribute(kSampleItems, items);
}

bool ReadUnsignedAttribute(const XMLNode& node, const wxString& name, uint32_t& value)
{
    const wxChar* text = node.GetAttribute(name);
    if (!text || !*text)
        return false;
    // Rejects signs, blanks and prefixes before the conversion, which is left to judge the range.
    for (const wxChar* p = text; *p; ++p)
        if (*p < '0' || *p > '9')
            return false;
    return StringToUInt32(text, 10, value);
}

bool ReadChannelInfo(const XMLNode& node, ScopeChannelInfo& info)
{
    const wxChar* name = node.GetAttribute(wxS("name"));
    const wxChar* unit = node.GetAttribute(wxS("unit"));
    const wxChar* perDiv = node.GetAttribute(wxS("perdiv"));
    const wxChar* colourText = node.GetAttribute(wxS("color"));
    const wxChar* precisionText = node.GetAttribute(wxS("precision"));
    if (!name || !unit || !perDiv || !colourText || !precisionText)
        return false;
    const ColourValue colour = ColourValue::FromString(colourText);
    int32_t precision = 0;
    if (!colour.IsOk() || !StringToInt32(precisionText, 10, precision))
        return false;
    info = ScopeChannelInfo(name, unit, precision, colour);
    info.SetPerDiv(perDiv);
    return true;
}

bool ReadChannelInfoList(const XMLNode& scopeRoot, std::vector<ScopeChannelInfo>& infos)
{
    const XMLNode list = scopeRoot.GetChildNodeByName(kChannelInfoList);
    if (list.IsEmpty())
        return false;
    std::vector<ScopeChannelInfo> read;
    int position = 0;
    // The position carries the search from one match to the next, so the same variable must go
    // into every call. One bad channel fails the whole list, while a list without channels is read
    // as empty.
    for (XMLNode node = list.FindChildNode(kChannelInfo, &position); !node.IsEmpty();
         node = list.FindChildNode(kChannelInfo, &position))
    {
        ScopeChannelInfo info;
        if (!ReadChannelInfo(node, info))
            return false;
        read.push_back(info);
    }
    infos.swap(read);
    return true;
}

bool ReadRawData(const XMLNode& scopeRoot, qz::ScopeRawData& rawData)
{
    const XMLNode raw = scopeRoot.GetChildNodeByName(kRawData);
    const XMLNode info = raw.GetChildNodeByName(kRawDataInfo);
    if (info.IsEmpty())
        return false;
    uint32_t capacity = 0, count = 0, channels = 0, invalidId = 0;
    if (!ReadUnsignedAttribute(info, wxS("MaxNoOfSamples"), capacity) ||
        !ReadUnsignedAttribute(info, wxS("NoOfSamples"), count) ||
        !ReadUnsignedAttribute(info, wxS("NoOfChannels"), channels) ||
        !ReadUnsignedAttribute(info, wxS("InvalidID"), invalidId))
        return false;
    const XMLNode ids = info.GetChildNodeByName(kChannelIdList);
    const XMLNode samples = raw.GetChildNodeByName(kSamples);
    if (ids.IsEmpty() || samples.IsEmpty() || count > capacity)
        return false;
    const wxChar* items = samples.GetAttribute(kSampleItems);
    if (!items)
        return false;
    // Every word takes at least two characters: refuse a short list before allocating for it.
    const uint64_t words = uint64_t(count) * (uint64_t(channels) + 1);
    if (words > qz::ScopeRecordBuffer::kMaxWords || std::char_traits<wxChar>::length(items) < 2 * words)
        return false;

    qz::ScopeRawData read;
    if (!read.Allocate(capacity, channels, false))
        return false;
    // Must come before the loop, or it would overwrite the ids read there.
    read.ResetChannelIds(int32_t(invalidId));
    int position = 0;
    uint32_t slot = 0;
    for (XMLNode node = ids.FindChildNode(kChannelId, &position); !node.IsEmpty();
         node = ids.FindChildNode(kChannelId, &position), ++slot)
    {
        uint32_t id = 0;
        if (!ReadUnsignedAttribute(node, wxS("ID"), id))
            return false;
        read.SetChannelId(slot, int32_t(id));
    }

    qz::ScopeRecordBuffer& store = read.GetStore();
    if (!store.SetWrittenCount(count) || !store.HasData())
        return false;
    // Words are filled in from the start of the buffer, wherever the first record lay when it was
    // written. They fit because the count was checked against the allocated capacity.
    uint64_t* target = store.GetData();
    const wxChar* p = items;
    for (uint64_t i = 0; i < words; ++i)
        if (!ParseWord(p, target[i]))
            return false;
    // Text left over means that the list does not match the stored counts.
    if (*p)
        return false;
    rawData.Swap(read);
    return true;
}

bool ReadScopeFile(ScopeDisplayData& display, const XMLNode& parent)
{
    const XMLNode root = parent.GetChildNodeByName(kScopeRoot);
    if (root.IsEmpty())
        return false;
    qz::ScopeRawData raw;
    std::vector<ScopeChannelInfo> infos;
    if (!ReadRawData(root, raw) || !ReadChannelInfoList(root, infos))
        return false;

    // Nothing below can fail the read any more. The samples go in before Reset, and the settings
    // follow it so that it cannot undo them.
    display.GetRawData().Swap(raw);
    display.Reset();
    if (const wxChar* comment = root.GetAttribute(kComment))
        display.SetComment(comment);
    double interval = 0;
    // Comment and interval are optional: a missing or unreadable one does not fail the read.
    if (ReadSampleInterval(root.GetAttribute(kSampleInterval), interval))
        display.SetSampleInterval(interval);
    for (uint32_t slot = 0; slot < infos.size(); ++slot)
        display.SetChannelInfo(slot, infos[slot]);
    display.SetState(ScopeDisplayData::State::kComplete);
    // Autoscale is on for this one update and ends up off, whatever it was before.
    display.SetAutoscale(true);
    display.Update();
    display.SetAutoscale(false);
    return true;
}
