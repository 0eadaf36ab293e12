/*
 * Splits a line of CSV text into fields and joins fields into a line. Reading runs from
 * SplitCsvLine, which settles the separator, through ReadRawCsvField, which finds the end of a
 * field, to TrimAndUnquote and UnescapeCsvField; a position passed by reference carries the
 * progress from field to field. Writing goes the opposite way: escape first, then enclose in
 * quotes. Enclosing quotes are recognised while reading only when the quote is exactly one
 * character long.
 */
#include "common.wx/base/formats/CsvFields.h"

#include <wx/translation.h>

const wxString CsvDefaultSeparator = wxS(",");
const wxString CsvDefaultQuote = wxS("\"");
// The tab is left out because it can be a separator: passing over it in "a\t\tb" would swallow
// both tabs and the empty field between them.
const wxString kCsvWhiteSpace = wxS(" \n\r");

namespace
{
// An empty text matches nowhere; otherwise an empty separator would end each field before its
// first character and the reader would not advance.
bool StartsWithAt(const wxString& line, uint32_t pos, const wxString& what)
{
    return !what.empty() && pos + what.length() <= line.length() &&
           line.compare(pos, what.length(), what) == 0;
}

bool IsTrailingSpace(wxUniChar c)
{
    const wxUint32 v = c.GetValue();
    return v == ' ' || (v >= '\t' && v <= '\r');
}

bool IsSeparatorChar(wxUniChar c)
{
    return c == ',' || c == ';' || c == '\t';
}
} // namespace

wxString TranslatedCsvQuote()
{
    return wxGetTranslation(CsvDefaultQuote);
}

bool IsAsciiLetter(wxUniChar c)
{
    const wxUint32 v = c.GetValue();
    return (v >= 'A' && v <= 'Z') || (v >= 'a' && v <= 'z');
}

// Repeats the pass over the set until one moves nothing, since the characters can come in any
// order: with the set " \n\r", the text "\n \n" takes two passes.
void SkipCsvChars(const wxString& line, uint32_t& pos, const wxString& set)
{
    if (pos == 0 && !line.empty() && (line[0] == wxUniChar(0xFEFF) || line[0] == wxUniChar(0xFFFE)))
        pos = 1;
    const uint32_t length = static_cast<uint32_t>(line.length());
    while (pos < length)
    {
        const uint32_t before = pos;
        for (wxString::const_iterator c = set.begin(); c != set.end(); ++c)
            while (pos < length && line[pos] == *c)
                ++pos;
        if (pos == before)
            break;
    }
}

// Steps over the one separator where the previous call stopped, then scans to the next one outside
// quotes. For "a,,b" successive calls give "a", "" and "b".
wxString ReadRawCsvField(const wxString& line, uint32_t& pos, const wxString& separator,
                         const wxString& quote)
{
    const uint32_t length = static_cast<uint32_t>(line.length());
    SkipCsvChars(line, pos, kCsvWhiteSpace);
    if (pos >= length)
        return wxString();
    if (StartsWithAt(line, pos, separator))
        pos += static_cast<uint32_t>(separator.length());
    if (pos >= length)
        return wxString();

    const bool quoteActive = quote.length() == 1;
    const wxUniChar q = quoteActive ? quote[0] : wxUniChar(0);
    bool inQuote = false;
    uint32_t i = pos;
    for (; i < length; ++i)
    {
        // A doubled quote toggles twice and so leaves the state as it was: the comma in "x""y,z"
        // stays enclosed.
        if (quoteActive && line[i] == q)
            inQuote = !inQuote;
        else if (!inQuote && StartsWithAt(line, i, separator))
            break;
    }
    if (i >= length && inQuote)
    {
        pos = length;
        return wxString();
    }
    wxString field = line.substr(pos, i - pos);
    pos = i;
    SkipCsvChars(line, pos, kCsvWhiteSpace);
    return field;
}

namespace
{
// Trailing space goes first, so that a closing quote followed by blanks is still found as the last
// character; space inside the quotes survives.
wxString TrimAndUnquote(wxString field, const wxString& quote)
{
    size_t end = field.length();
    while (end > 0 && IsTrailingSpace(field[end - 1]))
        --end;
    field.erase(end);
    if (!field.empty() && quote.length() == 1 && field[0] == quote[0] &&
        field[field.length() - 1] == quote[0])
    {
        field.erase(field.length() - 1);
        if (!field.empty())
            field.erase(0, 1);
    }
    return UnescapeCsvField(quote, field);
}
} // namespace

wxString ReadCsvField(const wxString& line, uint32_t& pos, const wxString& separator, const wxString& quote)
{
    return TrimAndUnquote(ReadRawCsvField(line, pos, separator, quote), quote);
}

wxString EscapeCsvField(const wxString& quote, const wxString& text)
{
    wxString out = text;
    if (!quote.empty())
        out.Replace(quote, quote + quote);
    out.Replace(wxS("\t"), wxS("\\t"));
    return out;
}

wxString UnescapeCsvField(const wxString& quote, const wxString& text)
{
    wxString out = text;
    out.Replace(wxS("\\n"), wxS("\n"));
    out.Replace(wxS("\\t"), wxS("\t"));
    if (!quote.empty())
        out.Replace(quote + quote, quote);
    // Must follow the replacements: a leading "\t" has become a tab by then and does not lose its
    // backslash as if it were the prefix from CsvFile::PrefixText.
    if (out.StartsWith(wxS("\\")))
        out.erase(0, 1);
    return out;
}

// Expects text that is already escaped: a"b arrives as a""b and leaves as "a""b". Each character
// of specials counts alone, even when together they form one longer separator.
wxString QuoteCsvField(const wxString& text, const wxString& specials, const wxString& quote)
{
    const wxString set = specials + quote + wxS("\n'");
    for (wxString::const_iterator c = set.begin(); c != set.end(); ++c)
        if (text.find(*c) != wxString::npos)
            return quote + text + quote;
    return text;
}

void SplitCsvLine(const wxString& line, wxArrayString& fields, const wxString& separator,
                  const wxString& quote)
{
    fields.Clear();
    const wxString sep = separator.empty() ? DetectCsvSeparator(line, quote) : separator;
    if (line.empty())
        return;
    uint32_t pos = 0;
    if (sep.empty())
    {
        // No separator to split at: the whole line is one field.
        SkipCsvChars(line, pos, kCsvWhiteSpace);
        fields.Add(TrimAndUnquote(line.substr(pos), quote));
        return;
    }
    // The loop ends because sep is not empty here, so each call passes a separator or at least one
    // character.
    const uint32_t length = static_cast<uint32_t>(line.length());
    while (pos < length)
        fields.Add(ReadCsvField(line, pos, sep, quote));
}

// A single kind of candidate decides at once. With several kinds, the surroundings of the first
// quoted field decide: "," for a,"b;c" and ";" for "a,b";c. Failing that, the order is tab,
// semicolon, comma, so 1,5;2,5 is split at the semicolon.
wxString DetectCsvSeparator(const wxString& line, const wxString& quote)
{
    const bool comma = line.find(',') != wxString::npos;
    const bool semicolon = line.find(';') != wxString::npos;
    const bool tab = line.find('\t') != wxString::npos;
    const int count = int(comma) + int(semicolon) + int(tab);
    if (count == 1)
        return comma ? wxS(",") : semicolon ? wxS(";") : wxS("\t");

    const size_t first = quote.empty() ? wxString::npos : line.find(quote);
    if (first != wxString::npos)
    {
        size_t i = first;
        while (i > 0 && line[i - 1] == ' ')
            --i;
        if (i > 0 && IsSeparatorChar(line[i - 1]))
            return wxString(line[i - 1]);

        const bool quoteActive = quote.length() == 1;
        bool inQuote = false;
        for (size_t j = first; j < line.length(); ++j)
        {
            const wxUniChar c = line[j];
            if (quoteActive && c == quote[0])
                inQuote = !inQuote;
            else if (inQuote || c == ' ')
                continue;
            else if (IsSeparatorChar(c))
                return wxString(c);
            else
                break;
        }
    }
    if (tab)
        return wxS("\t");
    if (semicolon)
        return wxS(";");
    if (comma)
        return wxS(",");
    return wxString();
}

wxString FormatCsvLine(const wxArrayString& fields)
{
    const wxString quote = TranslatedCsvQuote();
    wxString line;
    for (size_t i = 0; i < fields.size(); ++i)
    {
        if (i > 0)
            line += CsvDefaultSeparator;
        line += QuoteCsvField(EscapeCsvField(quote, fields[i]), CsvDefaultSeparator, quote);
    }
    return line;
}

bool HasOpenCsvQuote(const wxString& line, const wxString& quote)
{
    uint32_t pos = 0;
    SkipCsvChars(line, pos, kCsvWhiteSpace);
    if (pos >= line.length() || quote.length() != 1)
        return false;
    size_t count = 0;
    for (wxString::const_iterator c = line.begin(); c != line.end(); ++c)
        if (*c == quote[0])
            ++count;
    return count % 2 == 1;
}
