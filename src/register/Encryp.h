// The field cipher of protected register files: each field text is enciphered on its own with
// the register's password as key, as hexadecimal text led by a random start value.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

enum TActionType { atEncryption = 0, atDecryption = 1 };

class TKelpEncryption
{
public:
    TKelpEncryption() = default;

    QString Input() const { return FInputString; }
    void SetInputString(const QString &value);
    QString Output() const { return FOutputString; }
    void SetOutputString(const QString &value);
    QString Key() const { return FKeyString; }
    void SetKeyString(const QString &value);
    TActionType Action() const { return FAction; }
    void SetAction(TActionType action) { FAction = action; }

    // Output := Input enciphered or deciphered with Key, by Action; empty Input gives empty.
    void Execute();
    // With an empty key the source comes back unchanged in both directions. Deciphering a text
    // that is not cipher text throws PennyloftError.
    static QString EncryptionEngine(const QString &source, const QString &key, bool encrypt);

private:
    QString FInputString;
    QString FOutputString;
    QString FKeyString;
    TActionType FAction = atEncryption;
};

// One field under the key RegisterPassword; each Encrypt draws a fresh start value.
QString Encrypt(const QString &text);
QString Decrypt(const QString &text);
// Encrypt for writers of many fields: the cipher text made in buffer, which keeps its room for
// the next field, so that no text is made per field.
QStringView EncryptInto(QStringView text, QString &buffer);
// Decrypt for readers of many fields: the text deciphered into buffer, which keeps its room for
// the next field, so that no text is made per field.
QStringView DecryptInto(QStringView text, QString &buffer);
// The same for the bytes of a field as a file holds them, read as ASCII, which cipher texts are.
// Nothing when they cannot be deciphered so (no password, no text, a byte where a hexadecimal
// digit should be): the text they decode to, given to DecryptInto, then tells what they hold.
std::optional<QStringView> DecryptAsciiInto(QByteArrayView ascii, QString &buffer);
// Encrypt led by the given start value (0 to 255) instead of a random one. U+0000 and U+00FF
// read back only when the group before them is not 255, which depends on the start value: a
// writer that must store such a text looks for a start value that serves.
QString EncryptFrom(const QString &text, uint start);
// The cipher carries code units up to U+00FF only: the place of the first unit beyond, -1 for
// none. A password or a field holding one cannot be protected.
qsizetype FirstBeyondCipher(QStringView text);
