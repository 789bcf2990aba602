// The amount-in-words facade and the process-wide instance.
#include "printing/NumWords.h"

#include "printing/NumW_Eng.h"

TNumWords TheNumWords;

TNumWords::TNumWords() = default;
TNumWords::~TNumWords() = default;

void TNumWords::InitialiseNumWords()
{
    // Language code 1 selects the English driver, which is built with country code 1.
    SelectLocale(1, 1);
}

void TNumWords::SelectLocale(qint32 CountryCode, qint32 LanguageCode)
{
    // The old driver is dropped first, so any language other than 1 leaves none; the next request
    // then falls back to English through driver().
    m_languageDriver.reset();
    if (LanguageCode == 1)
        m_languageDriver = std::make_unique<TNumWordsEnglish>(CountryCode);
}

TNumWordsLangDriver &TNumWords::driver()
{
    // The driver is created lazily here, on the first request or the first one after a non-English
    // selection, so the dereference below always finds a driver.
    if (!m_languageDriver)
        InitialiseNumWords();
    return *m_languageDriver;
}

bool TNumWords::HasGender(TGender Gender)
{
    return driver().HasGender(Gender);
}

QString TNumWords::Number(qint32 TheNumber, TGender Gender)
{
    return driver().NumberInWords(TheNumber, Gender);
}

QString TNumWords::EMoney(long double TheAmount, bool EuroMode)
{
    return driver().EMoneyInWords(TheAmount, EuroMode);
}

QString TNumWords::IMoney(qint32 Major, qint32 Minor, bool EuroMode)
{
    return driver().IMoneyInWords(Major, Minor, EuroMode);
}
