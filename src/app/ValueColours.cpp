/*
 * Maps each purpose to a fixed colour, so that a change here reaches all callers. Most are given
 * as RGB; the two data set colours are given as hue, saturation and value.
 */
#include "app/ValueColours.h"

#include "common.wx/gui/windows/HSVToColour.h"

wxColour GetTextColour()
{
    return wxColour(0, 0, 0);
}

wxColour GetModifiedOnlineColour()
{
    return wxColour(255, 0, 0);
}

// Black like GetTextColour: colour alone does not tell this value from an unchanged one.
wxColour GetModifiedOfflineColour()
{
    return wxColour(0, 0, 0);
}

wxColour GetEditableColour()
{
    return wxColour(255, 255, 255);
}

wxColour GetReadOnlyColour()
{
    return wxColour(232, 232, 232);
}

// Hue 231 at a tenth of full saturation is a very pale blue, about RGB 230, 233, 255.
wxColour GetDataSet1DiffColour()
{
    return HSVToColour(231, 0.1, 1.0);
}

// Hue 42 at a quarter of full saturation is a pale orange, about RGB 255, 236, 191.
wxColour GetDataSet2DiffColour()
{
    return HSVToColour(42, 0.25, 1.0);
}

wxColour GetCompareDiffColour()
{
    return wxColour(255, 216, 0);
}

wxColour GetCompareMissingColour()
{
    return wxColour(255, 246, 204);
}

// The same red as GetModifiedOnlineColour.
wxColour GetInvalidValueColour()
{
    return wxColour(255, 0, 0);
}

wxColour GetEditHighlightColour()
{
    return wxColour(255, 255, 0);
}

wxColour GetChannelColour(int channel)
{
    switch (channel)
    {
    case 0:
        return wxColour(224, 0, 0);
    case 1:
        return wxColour(0, 0, 255);
    case 2:
        return wxColour(0, 224, 0);
    case 3:
        return wxColour(208, 176, 32);
    default:
        return wxColour(0, 0, 0);
    }
}
