// Save: the register table written as a register file, every field enciphered with the
// register's password when it has one.
#include "Utility.h"

#include "Encryp.h"
#include "RegisterContext.h"
#include "RegisterFormat.h"
#include "Utf8Bytes.h"

#include <QLocale>
#include <QRandomGenerator>
#include <array>
#include <optional>

namespace {

using namespace RegisterFormat;

// The cipher carries code units up to U+00FF only, and U+0000 and U+00FF only when the value
// before them is not 255: anything it cannot carry stops the save before a byte is written.
// Messages name a transaction by its place in the register as shown, counted from 1.
class FieldWriter
{
public:
    explicit FieldWriter(QString fileName) : m_fileName(std::move(fileName))
    {
        m_protected = !RegisterPassword.isEmpty();
        if (m_protected && FirstBeyondCipher(RegisterPassword) >= 0)
            throw PennyloftError(
                QStringLiteral("Cannot save \"%1\": its password holds %2, a character the "
                               "password protection cannot use. Choose a password without it.")
                    .arg(m_fileName,
                         CharacterName(RegisterPassword, FirstBeyondCipher(RegisterPassword))));
    }

    // About what a file of so many rows takes: a cipher text is twice as long as its text.
    qsizetype expectedSize(int rows) const
    {
        return qsizetype(rows + 1) * (m_protected ? 160 : 80);
    }

    // The stored text of a title, followed by BEL.
    void appendTitle(Utf8Bytes &out, QStringView title)
    {
        out.Append(m_protected ? EncryptInto(title, m_cipher) : title);
        out.Append(char(bel.unicode()));
    }

    // The stored text of a field of the row at a position of the current order, followed by BEL.
    void append(Utf8Bytes &out, QStringView text, int row, const QString &column)
    {
        if (const qsizetype broken = FirstLoneSurrogate(text); broken >= 0)
            throw TextRefusal(QStringLiteral("save"), m_fileName, row, column,
                              DamagedCharacterProblem(text, broken));
        if (!m_protected) {
            if (IsPlainRegisterField(text))
                out.Append(text);
            else
                out.Append(RegisterFieldText(text.toString()));
        } else if (!text.isEmpty()) {
            out.Append(cipherText(text, row, column));
        }
        out.Append(char(bel.unicode()));
    }

    // Dates and amounts are made in the user's locale, whose marks and decimal separator can lie
    // beyond what the cipher carries (Arabic and Persian locales, among others). A protected file
    // then holds such a date as yyyy-MM-dd and such an amount with a point; the reader takes both.
    QStringView carriedText(const RegisterLineReader &reader, int row, int column,
                            QStringView text)
    {
        const bool made =
            column == RegisterLineReader::Date || column >= RegisterLineReader::Income;
        if (!m_protected || !made || FirstBeyondCipher(text) < 0)
            return text;
        if (column == RegisterLineReader::Date)
            m_carried = reader.DateOf(row).toString(QStringLiteral("yyyy-MM-dd"));
        else
            m_carried = text.toString().replace(QLocale().decimalPoint(), QStringLiteral("."));
        return m_carried;
    }

    // The last title is "Cleared" and a BEL stored as one text: a protected header line thus
    // ends in a cipher text, a plain one in a BEL.
    void appendLastTitle(Utf8Bytes &out)
    {
        const QString title = QStringLiteral("Cleared\a");
        out.Append(m_protected ? EncryptInto(title, m_cipher) : QStringView(title));
    }

private:

    // U+0000 and U+00FF survive unless the start value or a group before them is 255. From a
    // random start value on, every one of the 256 is tried in turn, so whether such a text can
    // be stored is decided the same way at every save.
    QStringView cipherText(QStringView text, int row, const QString &column)
    {
        bool nulOrFF = false;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t unit = text.at(i).unicode();
            if (unit > 0xFF)
                throw protectedRefusal(row, column,
                                       QStringLiteral("holds %1, a character the password "
                                                      "protection cannot store")
                                           .arg(CharacterName(text, i)));
            nulOrFF = nulOrFF || unit == 0 || unit == 0xFF;
        }
        if (!nulOrFF)
            return EncryptInto(text, m_cipher);
        const QString plain = text.toString();
        const uint first = QRandomGenerator::global()->bounded(256u);
        for (uint step = 0; step < 256; ++step) {
            m_cipher = EncryptFrom(plain, first + step);
            if (Decrypt(m_cipher) == plain)
                return m_cipher;
        }
        throw protectedRefusal(row, column, nulAndFFProblem(text));
    }

    // Names, of U+0000 and U+00FF, the ones the text holds.
    static QString nulAndFFProblem(QStringView text)
    {
        QStringList names;
        for (const QChar unit : {QChar(0), QChar(0xFF)}) {
            if (const qsizetype at = text.indexOf(unit); at >= 0)
                names << CharacterName(text, at);
        }
        if (names.size() == 1)
            return QStringLiteral("holds %1 where the password protection cannot store it")
                .arg(names.first());
        return QStringLiteral("holds %1 in an order the password protection cannot store")
            .arg(names.join(QStringLiteral(" and ")));
    }

    PennyloftError protectedRefusal(int row, const QString &column, const QString &problem) const
    {
        return PennyloftError(QStringLiteral("Cannot save \"%1\" with its password: the %2 of "
                                             "transaction %3 %4. Change the text or remove the "
                                             "password first.")
                                  .arg(m_fileName, column, QString::number(row + 1), problem));
    }

    QString m_fileName;
    bool m_protected = false;
    // A cipher text and a date or amount made anew, kept for the next field.
    QString m_cipher;
    QString m_carried;
};

} // namespace

void Save(const QString &fileName)
{
    RegisterContext &context = RegisterContext::current();
    GridUpdateGuard update(context);
    // The rows are read by position, so the current row never moves.
    RegisterLineReader reader(context.Table());
    FieldWriter writer(fileName);

    Utf8Bytes bytes(writer.expectedSize(reader.RowCount()));
    for (const QString &title : {QStringLiteral("Date"), payTypeTitle, QStringLiteral("Payee"),
                                 QStringLiteral("Memo"), QStringLiteral("Income"),
                                 QStringLiteral("Expense"), QStringLiteral("Balance")})
        writer.appendTitle(bytes, title);
    writer.appendLastTitle(bytes);
    bytes.Append('\n');

    for (int row = 0; row < reader.RowCount(); ++row) {
        const auto texts = reader.Texts(row);
        for (int column = 0; column < RegisterLineReader::ColumnCount; ++column) {
            const auto at = std::size_t(column);
            writer.append(bytes, writer.carriedText(reader, row, column, texts[at]), row,
                          RegisterLineReader::ColumnName(column));
        }
        writer.append(bytes, reader.Cleared(row) ? clearedMark : unclearedMark, row,
                      QStringLiteral("cleared mark"));
        bytes.Append('\n');
    }
    WriteUtf8File(fileName, bytes.Take());
}
