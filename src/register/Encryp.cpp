#include "Encryp.h"

#include "RegisterState.h"
#include "platform/PennyloftError.h"

#include <QRandomGenerator>
#include <algorithm>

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

// Upper-case hexadecimal, at least two digits.
void AppendHex(QString &out, uint value)
{
    static const char digits[] = "0123456789ABCDEF";
    if (value > 0xFF) {
        out += QString::number(value, 16).toUpper();
        return;
    }
    out += QLatin1Char(digits[value >> 4]);
    out += QLatin1Char(digits[value & 0xF]);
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

QString Encipher(const QString &source, const QString &key, uint start)
{
    uint previous = start;
    QString out;
    out.reserve(2 + 2 * source.size());
    AppendHex(out, previous);
    KeyWalk walk(key);
    for (const QChar c : source) {
        const uint shifted = (c.unicode() + previous) % 255;
        const uint value = shifted ^ walk.Next();
        AppendHex(out, value);
        previous = value;
    }
    return out;
}

QString Decipher(const QString &source, const QString &key)
{
    uint previous = HexGroup(QStringView(source).left(2));
    QString out;
    out.reserve(source.size() / 2);
    KeyWalk walk(key);
    // The first group is always read; a last lone digit after it is ignored.
    qsizetype at = 2;
    do {
        const uint value = HexGroup(QStringView(source).mid(at, 2));
        const uint e = walk.Next() ^ value;
        const uint plain = e > previous ? e - previous : e + 255 - previous;
        out += QChar(char16_t(plain));
        previous = value;
        at += 2;
    } while (source.size() > at + 1);
    return out;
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
    return encrypt ? Encipher(source, key, QRandomGenerator::global()->bounded(256u))
                   : Decipher(source, key);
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

QString EncryptFrom(const QString &text, uint start)
{
    if (text.isEmpty() || RegisterPassword.isEmpty())
        return Encrypt(text);
    return Encipher(text, RegisterPassword, start & 0xFF);
}
