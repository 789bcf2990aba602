// The amount-in-words converter the program uses: one facade over a language driver, created
// with no driver and choosing English on its first request.
#pragma once

#include "printing/NumW.h"

#include <memory>

class TNumWords
{
public:
    TNumWords();
    ~TNumWords();

    void InitialiseNumWords();
    // Language 1 is English; any other leaves no driver until the next request selects English.
    void SelectLocale(qint32 CountryCode, qint32 LanguageCode);

    bool HasGender(TGender Gender);
    QString Number(qint32 TheNumber, TGender Gender);
    QString EMoney(long double TheAmount, bool EuroMode);
    QString IMoney(qint32 Major, qint32 Minor, bool EuroMode);

    const TNumWordsLangDriver *LanguageDriver() const { return m_languageDriver.get(); }

private:
    TNumWordsLangDriver &driver();

    std::unique_ptr<TNumWordsLangDriver> m_languageDriver;
};

// The one converter of the process.
extern TNumWords TheNumWords;
