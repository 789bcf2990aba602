/*
 * Turns pick-list files into entry lists and back. LoadPickList reads the file at
 * PickListFileName, and PickListFromBytes picks the encoding from a leading byte-order mark;
 * SavePickList writes what PickListToBytes builds. Because PickListData keeps the encoding it was
 * read in, a list that was loaded and then saved is written in the same encoding.
 */
#include "PickLists.h"

#include "platform/CheckedFileWrite.h"
#include "platform/PennyloftError.h"
#include "register/RegisterLines.h"
#include "register/Utility.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

QString fileTitle(PickList list)
{
    switch (list) {
    case PickList::PayTypes:
        return QStringLiteral("paytype.txt");
    case PickList::Payees:
        return QStringLiteral("payee.txt");
    case PickList::Memos:
        return QStringLiteral("memo.txt");
    }
    Q_UNREACHABLE();
}

// Any other encoding gets the UTF-8 mark, so a file read without a mark is written back with one.
QByteArray byteOrderMark(QStringConverter::Encoding encoding)
{
    switch (encoding) {
    case QStringConverter::Utf16LE:
        return QByteArray("\xFF\xFE", 2);
    case QStringConverter::Utf16BE:
        return QByteArray("\xFE\xFF", 2);
    default:
        return QByteArray("\xEF\xBB\xBF", 3);
    }
}

// Only a-z are mapped; accented and other letters keep their codes, so the order does not depend
// on the locale.
char16_t upperAscii(QChar c)
{
    const char16_t code = c.unicode();
    return code >= u'a' && code <= u'z' ? char16_t(code - (u'a' - u'A')) : code;
}

} // namespace

QString PickListFileName(PickList list)
{
    QString home = qEnvironmentVariable("HOME");
    // The slash is added only when it is missing, so HOME set to /home/u or to /home/u/ gives
    // /home/u/Library/payee.txt either way.
    if (!home.endsWith(QLatin1Char('/')))
        home += QLatin1Char('/');
    return home + QStringLiteral("Library/") + fileTitle(list);
}

PickListData PickListFromBytes(const QByteArray &bytes)
{
    PickListData data;
    // With no mark, markLength stays 0 and the encoding stays the UTF-8 default.
    qsizetype markLength = 0;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        markLength = 3;
    } else if (bytes.startsWith("\xFF\xFE")) {
        data.encoding = QStringConverter::Utf16LE;
        markLength = 2;
    } else if (bytes.startsWith("\xFE\xFF")) {
        data.encoding = QStringConverter::Utf16BE;
        markLength = 2;
    }
    QStringDecoder decoder(data.encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes.mid(markLength));
    // The UTF-16 decoder passes a broken surrogate on, which no writer can write back.
    ReplaceLoneSurrogates(text);
    // Lines end at CR LF, LF or CR, as in a register file; the line end after the last entry
    // starts no entry of its own.
    LineWalker<QStringView> lines(text);
    for (QStringView line; lines.Next(line);)
        data.entries << line.toString();
    return data;
}

QByteArray PickListToBytes(const PickListData &data)
{
    QStringEncoder encoder(data.encoding, QStringConverter::Flag::Stateless);
    QByteArray bytes = byteOrderMark(data.encoding);
    // Entries end with LF only, so a file read with CR LF line ends is written back with LF ends.
    for (const QString &entry : data.entries)
        bytes += encoder.encode(entry + QLatin1Char('\n'));
    return bytes;
}

PickListData LoadPickList(PickList list)
{
    QFile file(PickListFileName(list));
    if (!file.exists())
        return {};
    // A missing file gives an empty list, but a file that exists and cannot be opened throws.
    if (!file.open(QIODevice::ReadOnly))
        throw PennyloftError(QStringLiteral("Cannot read \"%1\": %2.")
                                 .arg(QDir::toNativeSeparators(file.fileName()),
                                      file.errorString()));
    return PickListFromBytes(file.readAll());
}

void SavePickList(PickList list, const PickListData &data)
{
    const QString fileName = PickListFileName(list);
    const QString folder = QFileInfo(fileName).absolutePath();
    if (!QDir().mkpath(folder))
        throw PennyloftError(
            QStringLiteral("Cannot write \"%1\": the folder \"%2\" cannot be made.")
                .arg(QDir::toNativeSeparators(fileName), QDir::toNativeSeparators(folder)));
    WriteFileChecked(fileName, {PickListToBytes(data)});
}

bool PickListLess(const QString &left, const QString &right)
{
    const qsizetype common = qMin(left.size(), right.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t a = upperAscii(left.at(i));
        const char16_t b = upperAscii(right.at(i));
        if (a != b)
            return a < b;
    }
    // When one text is the start of the other after mapping, the shorter sorts first: "ab" comes
    // before "ABC".
    return left.size() < right.size();
}

QString WithoutControlCharacters(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        // Tabs and line ends are dropped as well, so an entry cannot break into two lines of its
        // file.
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F)
            result += c;
    }
    return result;
}
