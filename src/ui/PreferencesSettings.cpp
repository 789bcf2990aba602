/*
 * Reads and writes TPreferences under the section Preferences of an ini-style store, and copies
 * them into the grid's display globals. Read starts from a default TPreferences and takes each key
 * with that default as its fallback. Colours pass through a signed 32-bit integer in both
 * directions. Write ends with UpdateFile, so the store is synchronised once, after all eight keys
 * are set.
 */
#include "PreferencesSettings.h"

#include "register/RegisterState.h"
#include "settings/IniRange.h"
#include "settings/PrefsIniFile.h"

#include <limits>

namespace {
const QString section = QStringLiteral("Preferences");
const QString newCheckNumbersKey = QStringLiteral("NewCheckNumbers");
const QString newIncomeClearedKey = QStringLiteral("NewIncomeCleared");
const QString backgroundKey = QStringLiteral("BackgroundColor");
const QString fontColorKey = QStringLiteral("FontColor");
const QString negativeKey = QStringLiteral("NegativeColor");
const QString selectedKey = QStringLiteral("SelectedColor");
const QString alternatingKey = QStringLiteral("AlternatingColor");
const QString fontSizeKey = QStringLiteral("FontSize");

// The colour is cast between quint32 and qint32, so a colour with the top bit set, such as
// 0xFF000000, is stored as -16777216 and comes back as the same bits; a value outside kLowestColor
// to kHighestColor gives the default.
quint32 readColor(TCustomIniFile &settings, const QString &key, quint32 defaultColor)
{
    return quint32(ReadIntegerWithin(settings, section, key, qint32(defaultColor), kLowestColor,
                                     kHighestColor));
}

void writeColor(TCustomIniFile &settings, const QString &key, quint32 color)
{
    settings.WriteInteger(section, key, qint32(color));
}
} // namespace

TPreferences TPreferences::Read(TCustomIniFile &settings)
{
    const TPreferences defaults;
    TPreferences stored;
    stored.newCheckNumbers =
        settings.ReadInteger(section, newCheckNumbersKey, defaults.newCheckNumbers);
    stored.newIncomeCleared =
        settings.ReadBool(section, newIncomeClearedKey, defaults.newIncomeCleared);
    stored.backgroundColor = readColor(settings, backgroundKey, defaults.backgroundColor);
    stored.fontColor = readColor(settings, fontColorKey, defaults.fontColor);
    stored.negativeColor = readColor(settings, negativeKey, defaults.negativeColor);
    stored.selectedColor = readColor(settings, selectedKey, defaults.selectedColor);
    stored.alternatingColor = readColor(settings, alternatingKey, defaults.alternatingColor);
    // The bounds are the full qint32 range, so only a value that is no 32-bit integer falls back
    // to the default; a size such as 500 is kept for the dialog to show.
    stored.fontSize = ReadIntegerWithin(settings, section, fontSizeKey, defaults.fontSize,
                                        std::numeric_limits<qint32>::min(),
                                        std::numeric_limits<qint32>::max());
    return stored;
}

void TPreferences::Write(TCustomIniFile &settings) const
{
    settings.WriteInteger(section, newCheckNumbersKey, newCheckNumbers);
    settings.WriteBool(section, newIncomeClearedKey, newIncomeCleared);
    writeColor(settings, backgroundKey, backgroundColor);
    writeColor(settings, fontColorKey, fontColor);
    writeColor(settings, negativeKey, negativeColor);
    writeColor(settings, selectedKey, selectedColor);
    writeColor(settings, alternatingKey, alternatingColor);
    settings.WriteInteger(section, fontSizeKey, fontSize);
    settings.UpdateFile();
}

void TPreferences::ApplyToGrid() const
{
    GridBackgroundColor = backgroundColor;
    GridFontColor = fontColor;
    GridNegativeColor = negativeColor;
    GridSelectedColor = selectedColor;
    GridAlternatingColor = alternatingColor;
    // For example, a stored 30 is outside 10 to 24, so the grid gets the default TPreferences font
    // size while fontSize itself stays 30.
    const bool offered = fontSize >= kSmallestFontSize && fontSize <= kLargestFontSize;
    GridFontSize = offered ? fontSize : TPreferences().fontSize;
}
