// Converts a readable UTF-8 text file into the form the program reads: UTF-16LE with the
// byte-order mark FF FE and CR LF line ends. Usage: drevan_utf16 <input> <output>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace
{
void PutUnit(std::string& out, uint32_t unit)
{
    // Low byte first makes the output little-endian. The unit must fit in 16 bits, as the second
    // byte takes whatever lies above the low eight.
    out.push_back(static_cast<char>(unit & 0xFF));
    out.push_back(static_cast<char>(unit >> 8));
}

void PutCodePoint(std::string& out, uint32_t cp)
{
    if (cp >= 0x10000)
    {
        // Code points past U+FFFF need a surrogate pair. U+1F600 leaves 0xF600, whose top ten bits
        // 0x3D give D83D and low ten bits 0x200 give DE00.
        cp -= 0x10000;
        PutUnit(out, 0xD800 + (cp >> 10));
        PutUnit(out, 0xDC00 + (cp & 0x3FF));
    }
    else
        PutUnit(out, cp);
}

// Decodes one UTF-8 sequence at pos; false for a malformed one.
bool NextCodePoint(const std::string& in, size_t& pos, uint32_t& cp)
{
    // Plain char may be signed, so without the cast bytes from 0x80 up could widen to negative
    // values and fail the mask tests.
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(in[i]); };
    const uint8_t lead = byte(pos);
    size_t length = 0;
    if (lead < 0x80)
    {
        cp = lead;
        length = 1;
    }
    else if ((lead & 0xE0) == 0xC0)
    {
        cp = lead & 0x1F;
        length = 2;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        cp = lead & 0x0F;
        length = 3;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        cp = lead & 0x07;
        length = 4;
    }
    else
        return false;
    if (pos + length > in.size())
        return false;
    for (size_t i = 1; i < length; ++i)
    {
        if ((byte(pos + i) & 0xC0) != 0x80)
            return false;
        cp = (cp << 6) | (byte(pos + i) & 0x3F);
    }
    // Indexed by length, this rejects overlong forms: C0 AF decodes to 0x2F, below the 0x80
    // minimum for two bytes. Surrogates and values past U+10FFFF fail too.
    static const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < smallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return false;
    // Moved only on success, so after a failure pos still marks the start of the bad sequence for
    // the error message in main.
    pos += length;
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: drevan_utf16 <input> <output>\n";
        return 2;
    }
    std::ifstream input(argv[1], std::ios::binary);
    if (!input)
    {
        std::cerr << argv[1] << ": cannot read\n";
        return 1;
    }
    const std::string in((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    std::string out = "\xFF\xFE";
    // compare clamps to the input's length, so files shorter than three bytes simply start at 0.
    size_t pos = in.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    uint32_t previous = 0;
    while (pos < in.size())
    {
        uint32_t cp = 0;
        if (!NextCodePoint(in, pos, cp))
        {
            std::cerr << argv[1] << ": invalid UTF-8 at byte " << pos << "\n";
            return 1;
        }
        // Existing CR LF pairs pass through unchanged, and a lone CR is copied as it is.
        if (cp == '\n' && previous != '\r')
            PutUnit(out, '\r');
        PutCodePoint(out, cp);
        previous = cp;
    }
    const std::string temporary = std::string(argv[2]) + ".tmp";
    {
        // The inner scope closes the stream before the rename.
        std::ofstream output(temporary, std::ios::binary | std::ios::trunc);
        if (!output.write(out.data(), static_cast<std::streamsize>(out.size())) || !output.flush())
        {
            std::cerr << argv[2] << ": cannot write\n";
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), argv[2]) != 0)
    {
        std::cerr << argv[2] << ": cannot replace\n";
        return 1;
    }
    return 0;
}
