// English words for numbers and money amounts.
#pragma once

#include "printing/NumW.h"

class TNumWordsEnglish : public TNumWordsLangDriver
{
public:
    using TNumWordsLangDriver::TNumWordsLangDriver;

    bool HasGender(TGender Gender) const override;
    // Throws PennyloftError beyond 999,999,999 either side of zero.
    QString NumberInWords(qint32 TheNumber, TGender Gender) const override;
    QString IMoneyInWords(qint32 Major, qint32 Minor, bool EuroMode) const override;

    // Words of the last three decimal digits of a number; empty for a negative one.
    QString DoTriplet(qint32 TheNumber) const;
};
