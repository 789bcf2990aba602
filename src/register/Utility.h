// The register routines: balances, pay types and check numbers, money texts, the register file
// and the CSV export. They work on the register context's table (RegisterContext.h).
#pragma once

#include "RegisterState.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

// --- Money ---------------------------------------------------------------------------------
// A fixed-point amount counts ten-thousandths.
qint64 ToFixed(double value);        // value * 10000, rounded to nearest
double FromFixed(qint64 amount);
// "#.00" text: optional minus, integer digits without leading zero or thousands separator,
// the locale's decimal separator, two decimals.
QString FloatToMoneyText(double value);  // rounds half away from zero
QString FixedToMoneyText(qint64 amount); // rounds half to even
// Text typed by the user as a fixed-point amount; 0 when it is not a number.
qint64 TextToFixed(const QString &text);
// Number text of files and reports: 15 significant digits, plain decimal, locale separator,
// no trailing zeros ("12.5", "100", "-3.25"); exponent form outside plain range.
QString NumberText(double value);
// Reads number text (either form); false when it is not a number.
bool ParseNumberText(const QString &text, double &value);
// Dates in files: the locale's short date format with a four-digit year; both forms are read.
QString DateText(const QDate &date);
QDate ParseDateText(const QString &text); // invalid when it is not a date

// --- Text rules ----------------------------------------------------------------------------
QString TrimText(const QString &text);   // removes every character <= U+0020 at both ends
int IntegerValue(const QString &text);   // 0 when the text is no 32-bit integer
bool IsVoid(const QString &text);        // begins with "Void" (case-sensitive)

enum TPayTypeKind : quint8 { ptkCheckNumber = 0, ptkVoidedCheck = 1, ptkBlank = 2, ptkOther = 3 };
TPayTypeKind GetPayType(const QString &payType);

// --- Balances and check numbers --------------------------------------------------------------
void GetAmounts();
int NextCheck();

// --- Register file and CSV ------------------------------------------------------------------
void Save(const QString &fileName);
void Load(const QString &fileName);
bool CheckPassword(const QString &fileName);
void SaveCSV(const QString &fileName);
