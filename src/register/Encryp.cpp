#include "Encryp.h"

#include "RegisterState.h"
#include "platform/PennyloftError.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace {

// A group of one or two hexadecimal digits, either case.
uint HexGroup(const QString &group)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{1,2}$"));
    if (!hex.match(group).hasMatch())
        throw PennyloftError(QStringLiteral("'$%1' is not a valid integer value").arg(group));
    return group.toUInt(nullptr, 16);
}

QString HexText(uint value)
{
    return QString::number(value, 16).toUpper().rightJustified(2, u'0');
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

QString Encipher(const QString &source, const QString &key)
{
    uint previous = QRandomGenerator::global()->bounded(256u);
    QString out = HexText(previous);
    out.reserve(2 + 2 * source.size());
    KeyWalk walk(key);
    for (const QChar c : source) {
        const uint shifted = (c.unicode() + previous) % 255;
        const uint value = shifted ^ walk.Next();
        out += HexText(value);
        previous = value;
    }
    return out;
}

QString Decipher(const QString &source, const QString &key)
{
    uint previous = HexGroup(source.left(2));
    QString out;
    out.reserve(source.size() / 2);
    KeyWalk walk(key);
    // The first group is always read; a last lone digit after it is ignored.
    qsizetype at = 2;
    do {
        const uint value = HexGroup(source.mid(at, 2));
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
    return encrypt ? Encipher(source, key) : Decipher(source, key);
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
