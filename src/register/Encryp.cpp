#include "Encryp.h"

#include "RegisterState.h"
#include "platform/PennyloftError.h"

#include <QRandomGenerator>
#include <algorithm>
#include <optional>
#include <type_traits>

namespace {

// A group of one or two hexadecimal digits, either case. Parsed by hand: a register file holds
// one group per enciphered character.
uint HexGroup(QStringView group)
{
    bool valid = !group.isEmpty() && group.size() <= 2;
    uint value = 0;
    for (const QChar ch : group) {
        const char16_t c = ch.unicode();
        const int digit = c >= u'0' && c <= u'9'   ? c - u'0'
                          : c >= u'A' && c <= u'F' ? c - u'A' + 10
                          : c >= u'a' && c <= u'f' ? c - u'a' + 10
                                                   : -1;
        valid = valid && digit >= 0;
        value = value * 16 + uint(std::max(digit, 0));
    }
    if (!valid)
        throw PennyloftError(QStringLiteral("'$%1' is not a valid integer value").arg(group));
    return value;
}

// Upper-case hexadecimal, at least two digits, written at out; returns the end.
char16_t *WriteHex(char16_t *out, uint value)
{
    static const char digits[] = "0123456789ABCDEF";
    if (value <= 0xFF) { // as every value is under a key of Latin-1 characters
        out[0] = char16_t(digits[value >> 4]);
        out[1] = char16_t(digits[value & 0xF]);
        return out + 2;
    }
    int count = 3;
    while (count < 8 && (value >> (4 * count)) != 0)
        ++count;
    for (int digit = count - 1; digit >= 0; --digit)
        *out++ = char16_t(digits[(value >> (4 * digit)) & 0xF]);
    return out;
}

// The key repeats from its first character.
class KeyWalk
{
public:
    explicit KeyWalk(const QString &key) : m_key(key) {}
    uint Next()
    {
        m_position = m_position == m_key.size() ? 1 : m_position + 1;
        return m_key.at(m_position - 1).unicode();
    }

private:
    const QString &m_key;
    qsizetype m_position = 0;
};

// Enciphers the source from a start value into buffer, which only grows.
QStringView Encipher(QStringView source, const QString &key, uint start, QString &buffer)
{
    // A group takes two digits, or up to four for the values a key beyond U+00FF gives.
    const qsizetype room = 4 + 4 * source.size();
    if (buffer.size() < room)
        buffer.resize(room);
    char16_t *const begin = reinterpret_cast<char16_t *>(buffer.data());
    char16_t *out = WriteHex(begin, start);
    uint previous = start;
    KeyWalk walk(key);
    for (const QChar c : source) {
        const uint shifted = (c.unicode() + previous) % 255;
        const uint value = shifted ^ walk.Next();
        out = WriteHex(out, value);
        previous = value;
    }
    return QStringView(begin, out);
}

// A text that Encipher or Decipher made at the start of a buffer, as a text of its own.
QString Made(QStringView text, QString &buffer)
{
    buffer.truncate(text.size());
    return buffer;
}

// The value of a hexadecimal digit, either case; -1 for any other code unit.
int HexDigit(char16_t unit)
{
    return unit >= u'0' && unit <= u'9'   ? unit - u'0'
           : unit >= u'A' && unit <= u'F' ? unit - u'A' + 10
           : unit >= u'a' && unit <= u'f' ? unit - u'a' + 10
                                          : -1;
}

// Deciphers the code units of a cipher text, UTF-16 or the bytes of ASCII text, into buffer:
// the text, or nothing when a group is no hexadecimal number (Decipher tells which).
template <typename Unit>
std::optional<QStringView> DecipherUnits(const Unit *units, qsizetype size, const QString &key,
                                         QString &buffer)
{
    using Code = std::make_unsigned_t<Unit>;
    // The group at a place: two digits, or one at the end, or none past it.
    const auto group = [&](qsizetype at) {
        if (at >= size)
            return -1;
        const int high = HexDigit(Code(units[at]));
        if (at + 1 == size || high < 0)
            return high;
        const int low = HexDigit(Code(units[at + 1]));
        return low < 0 ? -1 : high * 16 + low;
    };
    int previous = group(0);
    if (previous < 0)
        return std::nullopt;
    if (buffer.size() < size / 2 + 1) // the buffer only grows: no call per field
        buffer.resize(size / 2 + 1);
    char16_t *const start = reinterpret_cast<char16_t *>(buffer.data());
    char16_t *out = start;
    KeyWalk walk(key);
    // The first group is always read; a last lone digit after it is ignored.
    qsizetype at = 2;
    do {
        const int value = group(at);
        if (value < 0)
            return std::nullopt;
        const uint e = walk.Next() ^ uint(value);
        const uint plain = e > uint(previous) ? e - uint(previous) : e + 255 - uint(previous);
        *out++ = char16_t(plain);
        previous = value;
        at += 2;
    } while (size > at + 1);
    return QStringView(start, out);
}

// Deciphers the source into buffer. A text with a group that is no hexadecimal number throws,
// naming the first such group.
QStringView Decipher(QStringView source, const QString &key, QString &buffer)
{
    if (const auto plain = DecipherUnits(source.utf16(), source.size(), key, buffer))
        return *plain;
    HexGroup(source.left(2));
    qsizetype at = 2;
    do {
        HexGroup(source.mid(at, 2));
        at += 2;
    } while (source.size() > at + 1);
    Q_UNREACHABLE();
    return {};
}

} // namespace

void TKelpEncryption::SetInputString(const QString &value)
{
    FInputString = value;
}

void TKelpEncryption::SetOutputString(const QString &value)
{
    FOutputString = value;
}

void TKelpEncryption::SetKeyString(const QString &value)
{
    FKeyString = value;
}

void TKelpEncryption::Execute()
{
    if (FInputString.isEmpty())
        SetOutputString(QString());
    else
        SetOutputString(EncryptionEngine(FInputString, FKeyString, FAction == atEncryption));
}

QString TKelpEncryption::EncryptionEngine(const QString &source, const QString &key, bool encrypt)
{
    if (key.isEmpty())
        return source;
    QString buffer;
    if (!encrypt)
        return Made(Decipher(source, key, buffer), buffer);
    const uint start = QRandomGenerator::global()->bounded(256u);
    return Made(Encipher(source, key, start, buffer), buffer);
}

namespace {

QString RunCipher(TActionType action, const QString &text)
{
    TKelpEncryption cipher;
    cipher.SetAction(action);
    cipher.SetKeyString(RegisterPassword);
    cipher.SetInputString(text);
    cipher.Execute();
    return cipher.Output();
}

} // namespace

QString Encrypt(const QString &text)
{
    return RunCipher(atEncryption, text);
}

QString Decrypt(const QString &text)
{
    return RunCipher(atDecryption, text);
}

QStringView DecryptInto(QStringView text, QString &buffer)
{
    if (RegisterPassword.isEmpty() || text.isEmpty())
        return text;
    return Decipher(text, RegisterPassword, buffer);
}

std::optional<QStringView> DecryptAsciiInto(QByteArrayView ascii, QString &buffer)
{
    if (RegisterPassword.isEmpty())
        return std::nullopt;
    return DecipherUnits(ascii.data(), ascii.size(), RegisterPassword, buffer);
}

QStringView EncryptInto(QStringView text, QString &buffer)
{
    if (RegisterPassword.isEmpty() || text.isEmpty())
        return text;
    return Encipher(text, RegisterPassword, QRandomGenerator::global()->bounded(256u), buffer);
}

QString EncryptFrom(const QString &text, uint start)
{
    if (text.isEmpty() || RegisterPassword.isEmpty())
        return Encrypt(text);
    QString buffer;
    return Made(Encipher(text, RegisterPassword, start & 0xFF, buffer), buffer);
}

qsizetype FirstBeyondCipher(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).unicode() > 0xFF)
            return i;
    }
    return -1;
}
