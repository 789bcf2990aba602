// Reading and writing the print wizard's section of the settings store.
#include "PrintSettings.h"

#include "settings/IniRange.h"
#include "settings/PrefsIniFile.h"

#include <QRegularExpression>

namespace {

// A stored position outside 0 to ChoiceCount - 1 becomes the first choice: 7 or -1 gives 0, while
// 3 stays 3.
int choiceOrFirst(int position)
{
    return position >= 0 && position < TPrintSettings::ChoiceCount ? position : 0;
}

} // namespace

TPrintSettings ReadPrintSettings(TCustomIniFile &ini, const QDate &today)
{
    const QString &s = PrintSection;
    // The fallbacks for the colour, currency and top-margin keys come from a default-built struct,
    // so a missing key reads back the struct's own initial values.
    const TPrintSettings defaults;
    TPrintSettings r;
    // "Choose" is stored inverted, so a missing key (0) selects checks, and any other value, such
    // as 2, selects reports.
    r.ChooseChecks = ini.ReadInteger(s, QStringLiteral("Choose"), 0) == 0;
    r.Reports = choiceOrFirst(ini.ReadInteger(s, QStringLiteral("Reports"), 0));
    r.Checks = choiceOrFirst(ini.ReadInteger(s, QStringLiteral("Checks"), 0));
    r.PrintCheckNumber = ini.ReadBool(s, QStringLiteral("PrintCheckNumber"), false);
    r.RoutingNumber = ini.ReadString(s, QStringLiteral("RoutingNumber"), QString());
    r.AccountNumber = ini.ReadString(s, QStringLiteral("AccountNumber"), QString());
    const auto color = [&](const QString &key, qint32 Default) {
        return ReadIntegerWithin(ini, s, key, Default, kLowestColor, kHighestColor);
    };
    r.CheckColor = color(QStringLiteral("CheckColor"), defaults.CheckColor);
    r.BorderColor = color(QStringLiteral("BorderColor"), defaults.BorderColor);
    r.Labels = ini.ReadBool(s, QStringLiteral("Labels"), false);
    r.CurrencySymbol =
        ini.ReadString(s, QStringLiteral("CurrencySymbol"), defaults.CurrencySymbol);
    r.CurrencyWord = ini.ReadString(s, QStringLiteral("CurrencyWord"), defaults.CurrencyWord);
    r.Lines = ini.ReadBool(s, QStringLiteral("Lines"), false);
    r.PrintBlankChecks = ini.ReadBool(s, QStringLiteral("PrintBlankChecks"), false);
    r.StartingCheckNo = ini.ReadInteger(s, QStringLiteral("StartingCheckNo"), 1);
    r.NumberofChecks = ini.ReadInteger(s, QStringLiteral("NumberofChecks"), 1);
    r.PersonalInfo = StoredTextToLines(ini.ReadString(s, QStringLiteral("PersonalInfo"), {}));
    r.BankingInfo = StoredTextToLines(ini.ReadString(s, QStringLiteral("BankingInfo"), {}));
    r.TopMargin = ini.ReadString(s, QStringLiteral("TopMargin"), defaults.TopMargin);
    // Either date missing from the store takes the caller's today.
    r.BeginDate = ini.ReadDate(s, QStringLiteral("BeginDate"), today);
    r.EndDate = ini.ReadDate(s, QStringLiteral("EndDate"), today);
    return r;
}

void WritePrintSettings(TCustomIniFile &ini, const TPrintSettings &w)
{
    const QString &s = PrintSection;
    // This writes 0 for checks and 1 for reports, matching the inverted reading in
    // ReadPrintSettings.
    ini.WriteInteger(s, QStringLiteral("Choose"), w.ChooseChecks ? 0 : 1);
    ini.WriteInteger(s, QStringLiteral("Reports"), w.Reports);
    ini.WriteInteger(s, QStringLiteral("Checks"), w.Checks);
    ini.WriteBool(s, QStringLiteral("PrintCheckNumber"), w.PrintCheckNumber);
    ini.WriteString(s, QStringLiteral("RoutingNumber"), w.RoutingNumber);
    ini.WriteString(s, QStringLiteral("AccountNumber"), w.AccountNumber);
    ini.WriteInteger(s, QStringLiteral("CheckColor"), w.CheckColor);
    ini.WriteInteger(s, QStringLiteral("BorderColor"), w.BorderColor);
    ini.WriteBool(s, QStringLiteral("Labels"), w.Labels);
    ini.WriteString(s, QStringLiteral("CurrencySymbol"), w.CurrencySymbol);
    ini.WriteString(s, QStringLiteral("CurrencyWord"), w.CurrencyWord);
    ini.WriteBool(s, QStringLiteral("Lines"), w.Lines);
    ini.WriteBool(s, QStringLiteral("PrintBlankChecks"), w.PrintBlankChecks);
    ini.WriteInteger(s, QStringLiteral("StartingCheckNo"), w.StartingCheckNo);
    ini.WriteInteger(s, QStringLiteral("NumberofChecks"), w.NumberofChecks);
    ini.WriteString(s, QStringLiteral("PersonalInfo"), LinesToStoredText(w.PersonalInfo));
    ini.WriteString(s, QStringLiteral("BankingInfo"), LinesToStoredText(w.BankingInfo));
    ini.WriteString(s, QStringLiteral("TopMargin"), w.TopMargin);
    ini.WriteDate(s, QStringLiteral("BeginDate"), w.BeginDate);
    ini.WriteDate(s, QStringLiteral("EndDate"), w.EndDate);
    // The store is synchronised once, after all twenty keys are written.
    ini.UpdateFile();
}

QString LinesToStoredText(const QStringList &lines)
{
    // Each line gets its own trailing LF, so {"a", "b"} becomes "a\nb\n" and an empty list becomes
    // an empty string; StoredTextToLines turns either back into the same list.
    QString text;
    for (const QString &line : lines)
        text += line + QLatin1Char('\n');
    return text;
}

QStringList StoredTextToLines(const QString &text)
{
    // An empty value gives no lines rather than one empty line.
    if (text.isEmpty())
        return {};
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    // For example, "a\r\nb\n" splits into "a", "b", "", and "a\n\n" splits into "a", "", "" and so
    // keeps its blank line after the last entry is dropped.
    QStringList lines = text.split(lineBreak);
    if (lines.last().isEmpty()) // the break that ends the last line starts no new one
        lines.removeLast();
    return lines;
}

int CheckNumberFromText(const QString &text)
{
    bool ok = false;
    // Surrounding spaces are ignored, so " 12 " gives 12; an empty text or "12a" fails to parse
    // and gives 1.
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 1;
}
