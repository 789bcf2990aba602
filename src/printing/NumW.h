// The language driver of the amount-in-words converter: the currency words and the operations
// every language implements.
#pragma once

#include <QString>
#include <QtGlobal>

enum TGender { genMale, genFemale, genNeuter };

class TNumWordsLangDriver
{
public:
    explicit TNumWordsLangDriver(qint32 CountryCode);
    virtual ~TNumWordsLangDriver() = default;

    // Whether the language's number words depend on the gender.
    virtual bool HasGender(TGender Gender) const = 0;
    virtual QString NumberInWords(qint32 TheNumber, TGender Gender) const = 0;
    // Words of an amount given as whole units and hundredths.
    virtual QString IMoneyInWords(qint32 Major, qint32 Minor, bool EuroMode) const = 0;

    // Rounds the amount to hundredths (half away from zero) and puts it into words. Throws
    // PennyloftError when the whole part is no 32-bit integer.
    QString EMoneyInWords(long double TheAmount, bool EuroMode) const;

    QString BigSing;
    QString BigPlural;
    QString SmallSing;
    QString SmallPlural;
    TGender CurrencyGender;
};
