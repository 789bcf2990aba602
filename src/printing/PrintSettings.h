// The print wizard's choices as kept in section "Print" of the settings store: read when a wizard
// is created, written when it is closed.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class TCustomIniFile;

inline const QString PrintSection = QStringLiteral("Print");

struct TPrintSettings
{
    bool ChooseChecks = true;       // "Choose": 0 for checks, anything else for reports
    int Reports = 0;                // position of the report, 0 to 4
    int Checks = 0;                 // position of the check layout, 0 to 4 (4: wallet)
    bool PrintCheckNumber = false;
    QString RoutingNumber;
    QString AccountNumber;
    qint32 CheckColor = -1;         // ARGB as a signed integer; -1 is opaque white
    qint32 BorderColor = -1;
    bool Labels = false;
    QString CurrencySymbol = QStringLiteral("$");
    QString CurrencyWord = QStringLiteral("Dollars");
    bool Lines = false;
    bool PrintBlankChecks = false;
    int StartingCheckNo = 1;
    int NumberofChecks = 1;
    QStringList PersonalInfo;       // the memo's lines
    QStringList BankingInfo;
    QString TopMargin = QStringLiteral("0");
    QDate BeginDate;
    QDate EndDate;

    // Number of report radio buttons and of check layouts.
    static constexpr int ChoiceCount = 5;
};

// Reads the twenty keys; a missing key gives its default, a "Reports" or "Checks" position out
// of range gives the first choice, and both dates default to today.
TPrintSettings ReadPrintSettings(TCustomIniFile &ini, const QDate &today);
// Writes the twenty keys in the order they are read, then synchronises the store.
void WritePrintSettings(TCustomIniFile &ini, const TPrintSettings &settings);

// A multi-line value is kept as its lines, each followed by a line break.
QString LinesToStoredText(const QStringList &lines);
// Splits a stored value at its line breaks (LF, CR LF or CR); a final break ends the last line.
QStringList StoredTextToLines(const QString &text);
// The integer typed into a check-number box; 1 when the text is not an integer.
int CheckNumberFromText(const QString &text);
