/*
 * Reinterprets float bits and formats or parses IPv4 addresses and durations, keeping no state
 * between calls. Doubles are clamped to the 32-bit range before their bits are used.
 */
#include "device/records/DeviceNumbers.h"

#include "common/DoubleToInteger.h"

#include <cmath>
#include <cstring>

uint32_t FloatBitsToUInt(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float UIntToFloatBits(double value)
{
    const uint32_t bits = ClampToUInt32(std::isnan(value) ? value : std::round(value));
    float result;
    // Copying the bytes reinterprets them without breaking the aliasing rules: 1065353216 gives
    // 1.0.
    std::memcpy(&result, &bits, sizeof result);
    return result;
}

wxString FormatIPv4(double value)
{
    const uint32_t address = ClampToUInt32(value);
    return wxString::Format("%d.%d.%d.%d", static_cast<int>(address >> 24),
                            static_cast<int>((address >> 16) & 0xFF), static_cast<int>((address >> 8) & 0xFF),
                            static_cast<int>(address & 0xFF));
}

double ParseIPv4(const wxString& text)
{
    uint32_t address = 0;
    int parts = 0;
    uint32_t part = 0;
    int digits = 0;
    for (size_t i = 0; i <= text.length(); ++i)
    {
        // The loop runs one step past the last character so that the end closes the final number
        // like a dot does. An empty number, as in "1..2", fails here.
        if (i == text.length() || text[i] == '.')
        {
            if (digits == 0 || part > 255 || ++parts > 4)
                return std::nan("");
            address = address << 8 | part;
            part = 0;
            digits = 0;
            continue;
        }
        const wxUniChar c = text[i];
        if (c < '0' || c > '9')
            return std::nan("");
        // The number stops growing once above 255, so a long run of digits cannot overflow back
        // into range; 999 is still rejected when the part closes.
        if (part <= 255)
            part = part * 10 + static_cast<uint32_t>(c.GetValue() - '0');
        ++digits;
    }
    return parts == 4 ? static_cast<double>(address) : std::nan("");
}

wxString FormatDuration(uint32_t seconds)
{
    // 90061 seconds give 25:01:01.
    return wxString::Format("%u:%02u:%02u", seconds / 3600, (seconds / 60) % 60, seconds % 60);
}
