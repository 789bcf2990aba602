// XML property lists: a <plist> holding one <dict> of <key> and value elements.
#include "settings/PropertyList.h"

#include <cmath>
#include <limits>

#include <QLocale>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss'Z'");
// Arrays and dictionaries nested deeper than this within one value make the file damaged.
constexpr qsizetype kMaxNesting = 512;

bool fail(QXmlStreamReader &reader, const QString &why)
{
    if (!reader.hasError())
        reader.raiseError(why);
    return false;
}

// XML reads a carriage return in text as a line feed; a character reference keeps it.
void writeText(QXmlStreamWriter &writer, QStringView text)
{
    qsizetype from = 0;
    for (qsizetype at; (at = text.indexOf(u'\r', from)) >= 0; from = at + 1) {
        writer.writeCharacters(text.sliced(from, at - from).toString());
        writer.writeEntityReference(QStringLiteral("#13"));
    }
    writer.writeCharacters(text.sliced(from).toString());
}

// Writes the token the reader stands on; a carriage return in its text stays one.
void copyToken(QXmlStreamReader &reader, QXmlStreamWriter &writer)
{
    if (reader.isCharacters() && !reader.isCDATA() && reader.text().contains(u'\r'))
        writeText(writer, reader.text());
    else
        writer.writeCurrentToken(reader);
}

// Copies the element the reader stands on, children included, as XML text without whitespace
// between the elements of an array or dictionary, so that writing it back gives the same text
// every time, however deep it nests. An entity the file uses but never declares is left out, as
// reading a text value leaves it out: written back without the file's DTD it would be an error.
QString captureElement(QXmlStreamReader &reader)
{
    QString xml;
    QXmlStreamWriter writer(&xml);
    QStringList open;
    qsizetype containers = 0;
    const auto isContainer = [](QStringView name) { return name == u"array" || name == u"dict"; };
    while (!reader.hasError()) {
        if (reader.isStartElement()) {
            open.append(reader.name().toString());
            if (isContainer(open.last()) && ++containers > kMaxNesting) {
                fail(reader, QStringLiteral("A value nested more than %1 levels deep")
                                 .arg(kMaxNesting));
                break;
            }
        }
        const bool betweenElements = !open.isEmpty() && isContainer(open.last());
        if (!(reader.isWhitespace() && betweenElements) && !reader.isEntityReference())
            copyToken(reader, writer);
        if (reader.isEndElement() && isContainer(open.takeLast()))
            --containers;
        if (open.isEmpty())
            break;
        reader.readNext();
    }
    return xml;
}

std::optional<PlistValue> realFromText(const QString &text)
{
    const QString number = text.toLower();
    if (number == u"+infinity" || number == u"infinity" || number == u"inf")
        return std::numeric_limits<double>::infinity();
    if (number == u"-infinity" || number == u"-inf")
        return -std::numeric_limits<double>::infinity();
    bool ok = false;
    const double real = number.toDouble(&ok);
    return ok ? std::optional<PlistValue>(real) : std::nullopt;
}

// The value of a <string>, <integer>, <real>, <date> or <data> element, read from its text.
std::optional<PlistValue> scalarFromText(const QString &kind, const QString &text)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    if (kind == u"string")
        return text;
    if (kind == u"integer") {
        const qint64 integer = trimmed.toLongLong(&ok);
        return ok ? std::optional<PlistValue>(integer) : std::nullopt;
    }
    if (kind == u"real")
        return realFromText(trimmed);
    if (kind == u"date") {
        // Always UTC; fractions of a second are taken although we write none.
        const QDateTime date = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
        if (date.isValid() && trimmed.endsWith(u'Z'))
            return date.toUTC();
        return std::nullopt;
    }
    if (kind == u"data") {
        QString base64 = text;
        base64.removeIf([](QChar c) { return c.isSpace(); });
        const auto decoded = QByteArray::fromBase64Encoding(
            base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        return decoded ? std::optional<PlistValue>(*decoded) : std::nullopt;
    }
    return std::nullopt;
}

bool readValue(QXmlStreamReader &reader, PlistValue &value)
{
    const QString kind = reader.name().toString();
    if (kind == u"array" || kind == u"dict") {
        value = PlistForeign{captureElement(reader)};
        return !reader.hasError();
    }
    const QString text = reader.readElementText();
    if (reader.hasError())
        return false;
    if ((kind == u"true" || kind == u"false") && text.isEmpty()) {
        value = kind == u"true";
        return true;
    }
    const auto scalar = scalarFromText(kind, text);
    if (!scalar)
        return fail(reader, QStringLiteral("Bad or unknown value <%1>").arg(kind));
    value = *scalar;
    return true;
}

bool readDictionary(QXmlStreamReader &reader, PlistDictionary &values)
{
    if (!reader.readNextStartElement() || reader.name() != u"plist")
        return fail(reader, QStringLiteral("No <plist> element"));
    if (!reader.readNextStartElement() || reader.name() != u"dict")
        return fail(reader, QStringLiteral("The property list holds no dictionary"));
    while (reader.readNextStartElement()) {
        if (reader.name() != u"key")
            return fail(reader, QStringLiteral("A value without a key"));
        const QString key = reader.readElementText();
        PlistValue value;
        if (!reader.readNextStartElement())
            return fail(reader, QStringLiteral("A key without a value"));
        if (!readValue(reader, value))
            return false;
        values.insert(key, value);
    }
    if (reader.hasError())
        return false;
    if (reader.readNextStartElement())
        return fail(reader, QStringLiteral("More than one dictionary"));
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF)
        || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

QString xmlSafe(const QString &text)
{
    QString safe;
    safe.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        // Lone surrogates come out of toUcs4() as U+FFFD already.
        if (isXmlChar(c))
            safe.append(QString::fromUcs4(&c, 1));
        else
            safe.append(QChar::ReplacementCharacter);
    }
    return safe;
}

void writeTextElement(QXmlStreamWriter &writer, const QString &name, const QString &text)
{
    writer.writeStartElement(name);
    writeText(writer, xmlSafe(text));
    writer.writeEndElement();
}

void writeForeign(QXmlStreamWriter &writer, const QString &xml)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartDocument() && !reader.isEndDocument() && !reader.hasError())
            copyToken(reader, writer);
    }
}

void writeValue(QXmlStreamWriter &writer, const PlistValue &value)
{
    if (const auto *text = std::get_if<QString>(&value)) {
        writeTextElement(writer, QStringLiteral("string"), *text);
    } else if (const auto *integer = std::get_if<qint64>(&value)) {
        writer.writeTextElement(QStringLiteral("integer"), QString::number(*integer));
    } else if (const auto *real = std::get_if<double>(&value)) {
        QString number;
        if (std::isnan(*real))
            number = QStringLiteral("nan");
        else if (std::isinf(*real))
            number = *real > 0 ? QStringLiteral("+infinity") : QStringLiteral("-infinity");
        else
            number = QString::number(*real, 'g', QLocale::FloatingPointShortest);
        writer.writeTextElement(QStringLiteral("real"), number);
    } else if (const auto *flag = std::get_if<bool>(&value)) {
        writer.writeEmptyElement(*flag ? QStringLiteral("true") : QStringLiteral("false"));
    } else if (const auto *date = std::get_if<QDateTime>(&value)) {
        writer.writeTextElement(QStringLiteral("date"), date->toUTC().toString(kDateFormat));
    } else if (const auto *bytes = std::get_if<QByteArray>(&value)) {
        writer.writeTextElement(QStringLiteral("data"), QString::fromLatin1(bytes->toBase64()));
    } else {
        writeForeign(writer, std::get<PlistForeign>(value).xml);
    }
}

} // namespace

bool ParsePropertyList(const QByteArray &xml, PlistDictionary &values, QString *error)
{
    QXmlStreamReader reader(xml);
    PlistDictionary read;
    if (!readDictionary(reader, read)) {
        if (error)
            *error = QStringLiteral("line %1: %2").arg(reader.lineNumber()).arg(
                reader.errorString());
        return false;
    }
    values = read;
    return true;
}

QByteArray SerializePropertyList(const PlistDictionary &values)
{
    // One key or value a line. The writer's own indenting is not used: it would indent every
    // level of a foreign value again, and a deep one would grow with the square of its depth.
    const QString newline = QStringLiteral("\n");
    const QString entryStart = QStringLiteral("\n\t");
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartDocument();
    writer.writeCharacters(newline);
    writer.writeDTD(QStringLiteral(
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">"));
    writer.writeCharacters(newline);
    writer.writeStartElement(QStringLiteral("plist"));
    writer.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    writer.writeCharacters(newline);
    writer.writeStartElement(QStringLiteral("dict"));
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        writer.writeCharacters(entryStart);
        writeTextElement(writer, QStringLiteral("key"), it.key());
        writer.writeCharacters(entryStart);
        writeValue(writer, it.value());
    }
    writer.writeCharacters(newline);
    writer.writeEndElement();
    writer.writeCharacters(newline);
    writer.writeEndElement();
    writer.writeEndDocument();
    return xml;
}
