// CheckPassword: tells a plain register file from a protected one by its first line, and asks
// for the password of the latter.
#include "Utility.h"

#include "Encryp.h"
#include "RegisterFormat.h"
#include "platform/Interaction.h"

#include <QFileInfo>
#include <optional>

namespace {

using namespace RegisterFormat;

// How far into a file's first line its password check reads: in characters. The first eight
// fields of a register take a few hundred; a longer line is another kind of file.
constexpr qsizetype firstLineLimit = 64 * 1024;

// No password can open a file whose header's second title is not a cipher text of the title's
// length.
bool looksLikeHeaderCipher(const QString &text)
{
    if (text.size() != payTypeCipherLength && text.size() != payTypeCipherLength + 1)
        return false;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (!(c >= u'0' && c <= u'9') && !(c >= u'A' && c <= u'F') && !(c >= u'a' && c <= u'f'))
            return false;
    }
    return true;
}

} // namespace

bool CheckPassword(const QString &fileName)
{
    if (!QFileInfo::exists(fileName))
        return false;
    const QString previousPassword = RegisterPassword;
    const std::optional<QStringList> first =
        ReadFirstRegisterFields(fileName, fieldCount, firstLineLimit);
    if (!first)
        throwUnreadable(fileName, QStringLiteral("the file is empty"));
    const QStringList &fields = *first;
    if (fields.size() < fieldCount)
        throwUnreadable(fileName, fieldCountProblem(1, fields.size()));

    if (fields.at(7) == unclearedMark || fields.at(7) == clearedMark)
        return true; // a plain file without header line
    if (fields.at(1) == payTypeTitle)
        return true; // a plain file with its header line
    // A protected file, if its header's second title can be the cipher text of "Pay Type".
    if (!looksLikeHeaderCipher(fields.at(1)))
        throwUnreadable(fileName, QStringLiteral("it is not a register file"));

    // A prompt closed without OK is never accepted, whatever password was set before.
    const std::optional<QString> typed = Interaction::current().promptPassword(fileName);
    bool accepted = false;
    if (typed) {
        RegisterPassword = *typed;
        try {
            accepted = Decrypt(fields.at(1)) == payTypeTitle;
        } catch (const PennyloftError &) {
            accepted = false;
        }
    }
    if (accepted)
        return true;
    Interaction::current().showError(QStringLiteral("Incorrect Password!"));
    RegisterPassword = previousPassword;
    return false;
}
