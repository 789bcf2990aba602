// The readers of number and date texts in register files, typed amounts and settings, under
// several locales: any text is read or refused, and what the program writes of a value it read
// is read back as the same value.
#include "FuzzSupport.h"

#include "platform/PennyloftError.h"
#include "register/Utility.h"
#include "settings/IniText.h"

#include <cmath>
#include <cstdlib>

namespace {
// Number text keeps 15 significant digits: written once, a value reads back as itself.
void checkNumberText(QStringView text)
{
    double value = 0;
    if (!ParseNumberText(text, value) || !std::isfinite(value))
        return;
    const QString written = NumberText(value);
    double readBack = 0;
    if (!ParseNumberText(written, readBack) || NumberText(readBack) != written)
        std::abort();
}

void checkDateText(QStringView text)
{
    const QDate date = ParseDateText(text);
    if (date.isValid() && date.year() >= 1 && date.year() <= 9999
        && ParseDateText(DateText(date)) != date)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    QLocale::setDefault(ConsumeLocale(input));
    const std::string rest = input.ConsumeRemainingBytesAsString();
    const QString text = QString::fromUtf8(rest.data(), qsizetype(rest.size()));

    checkNumberText(text);
    checkDateText(text);
    try {
        TextToFixed(text);
    } catch (const PennyloftError &) {
    }
    IntegerValue(text);
    IniText::ParseInteger(text);
    IniText::ParseFloat(text);
    IniText::ParseBool(text);
    IniText::ParseDateTime(text);
    IniText::ParseTime(text);
    return 0;
}
