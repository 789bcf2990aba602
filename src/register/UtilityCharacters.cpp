// Characters as UTF-16 holds them: surrogate pairs, their broken halves, and naming a character
// in a message.
#include "Utility.h"

#include <QChar>

// Steps over each high surrogate that a low one follows and returns the index of the first
// surrogate outside such a pair. That is a low one seen first, or a high one at the end or before
// a non-low unit. Empty or whole text gives -1.
qsizetype FirstLoneSurrogate(QStringView text)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar unit = text.at(i);
        if (!unit.isSurrogate())
            continue;
        if (unit.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate())
            ++i; // a whole pair
        else
            return i;
    }
    return -1;
}

void ReplaceLoneSurrogates(QString &text)
{
    qsizetype done = 0;
    for (qsizetype at; (at = FirstLoneSurrogate(QStringView(text).sliced(done))) >= 0;) {
        text[done + at] = QChar::ReplacementCharacter;
        done += at + 1;
    }
}

QString CharacterName(QStringView text, qsizetype at)
{
    const QChar unit = text.at(at);
    const bool pair = unit.isHighSurrogate() && at + 1 < text.size()
                      && text.at(at + 1).isLowSurrogate();
    const char32_t code = pair ? QChar::surrogateToUcs4(unit, text.at(at + 1)) : unit.unicode();
    // Pads to at least four hex digits: 0x41 gives "U+0041", 0x1F600 gives "U+1F600".
    const QString number =
        QStringLiteral("U+%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper();
    if (unit.isSurrogate() && !pair)
        return number;
    // Unprintable or blank characters get only their number, since quoting them would show nothing
    // readable.
    if (!QChar::isPrint(code) || QChar::isSpace(code))
        return number;
    return QStringLiteral("'%1' (%2)").arg(text.sliced(at, pair ? 2 : 1), number);
}

QString DamagedCharacterProblem(QStringView text, qsizetype at)
{
    return QStringLiteral("holds a damaged character (%1, half of a character pair) that no "
                          "file can store")
        .arg(CharacterName(text, at));
}

PennyloftError TextRefusal(const QString &action, const QString &fileName, int row,
                           const QString &column, const QString &problem)
{
    return PennyloftError(
        QStringLiteral("Cannot %1 \"%2\": the %3 of transaction %4 %5. Change the text first.")
            .arg(action, fileName, column, QString::number(row + 1), problem));
}
