#include "FuzzSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

namespace {

// HOME of the routines under test. A static, so that it goes with its files when the target
// exits; run-fuzzers keeps the temporary folder inside the build folder in case it crashes.
QTemporaryDir &fuzzHome()
{
    static QTemporaryDir home;
    return home;
}

} // namespace

void StartFuzzing(int *argc, char ***argv)
{
    new QCoreApplication(*argc, *argv); // lives as long as the process
    if (!fuzzHome().isValid())
        std::abort();
    qputenv("HOME", fuzzHome().path().toUtf8());
    // The routines under test say in warnings what they refuse; that is not a finding.
    qputenv("QT_LOGGING_RULES", "*.warning=false");
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    StartFuzzing(argc, argv);
    return 0;
}

const QList<QLocale> &FuzzLocales()
{
    static const QList<QLocale> locales = {
        QLocale::c(),
        QLocale(QLocale::English, QLocale::UnitedStates),
        QLocale(QLocale::German, QLocale::Germany),
        QLocale(QLocale::German, QLocale::Switzerland),
        QLocale(QLocale::French, QLocale::France),
        QLocale(QLocale::Arabic, QLocale::Egypt),
        QLocale(QLocale::Persian, QLocale::Iran),
        QLocale(QLocale::Chinese, QLocale::China),
        QLocale(QLocale::Hungarian, QLocale::Hungary),
    };
    return locales;
}

QLocale ConsumeLocale(FuzzedDataProvider &input)
{
    const auto &locales = FuzzLocales();
    return locales.at(input.ConsumeIntegralInRange<qsizetype>(0, locales.size() - 1));
}

QString ConsumeText(FuzzedDataProvider &input, int maxLength, bool latin1)
{
    QString text;
    const int length = input.ConsumeIntegralInRange(0, maxLength);
    for (int i = 0; i < length && input.remaining_bytes() > 0; ++i) {
        const uint8_t kind = input.ConsumeIntegral<uint8_t>();
        char32_t c = 0;
        if (kind < 16)
            c = kind % 2 ? U'\a' : U'"';
        else if (kind < 160 || latin1)
            c = latin1 ? 1 + input.ConsumeIntegral<uint8_t>() % 254
                       : input.ConsumeIntegralInRange<char32_t>(0x01, 0xFF);
        else if (kind < 240)
            c = input.ConsumeIntegralInRange<char32_t>(0x100, 0xFFFF);
        else
            c = input.ConsumeIntegralInRange<char32_t>(0x10000, 0x10FFFF);
        if ((c >= 0xD800 && c <= 0xDFFF) || (!latin1 && (c == U'\r' || c == U'\n')))
            c = U' ';
        text += QString::fromUcs4(&c, 1);
    }
    return text;
}

QString WriteInputFile(const uint8_t *data, std::size_t size)
{
    const QString path = fuzzHome().filePath(QStringLiteral("input"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort();
    return path;
}
