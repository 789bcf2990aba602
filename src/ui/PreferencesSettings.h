// The eight keys of the settings section "Preferences": the grid's colours and font size, the
// cleared mark of new incomes and the rule for new check numbers.
#pragma once

#include "register/RegisterState.h"

#include <QtGlobal>

class TCustomIniFile;

enum TNewCheckNumbers : int { ncnLast = 0, ncnHighest = 1 };

// The font sizes the dialog offers; the grid takes no other.
inline constexpr int kSmallestFontSize = 10;
inline constexpr int kLargestFontSize = 24;

struct TPreferences
{
    int newCheckNumbers = ncnHighest;
    bool newIncomeCleared = false;
    // ARGB colours, stored as signed integers.
    quint32 backgroundColor = GridDefaults::BackgroundColor;
    quint32 fontColor = GridDefaults::FontColor;
    quint32 negativeColor = GridDefaults::NegativeColor;
    quint32 selectedColor = GridDefaults::SelectedColor;
    quint32 alternatingColor = GridDefaults::AlternatingColor;
    int fontSize = GridDefaults::FontSize;

    // What the store holds, each missing key as its default, as is a colour or font size that
    // is no 32-bit integer; a font size outside the offered ones is kept for the dialog to show.
    static TPreferences Read(TCustomIniFile &settings);
    // Writes all eight keys and synchronises the store.
    void Write(TCustomIniFile &settings) const;
    // Makes these the grid display settings (GridBackgroundColor ... GridFontSize); a font size
    // outside the offered ones becomes the default, as the dialog shows it.
    void ApplyToGrid() const;
};
