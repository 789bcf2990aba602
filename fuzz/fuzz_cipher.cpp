// The field cipher: deciphering any text either gives a text or throws the program's error,
// and a text of the characters the cipher carries comes back from enciphering as it was.
#include "FuzzSupport.h"

#include "platform/PennyloftError.h"
#include "register/Encryp.h"

#include <cstdlib>

namespace {
QString run(TActionType action, const QString &key, const QString &input)
{
    TKelpEncryption cipher;
    cipher.SetAction(action);
    cipher.SetKeyString(key);
    cipher.SetInputString(input);
    cipher.Execute();
    return cipher.Output();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const QString key = QStringLiteral("k") + ConsumeText(input, 12, true);
    const QString plain = ConsumeText(input, 64, true);
    const std::string rest = input.ConsumeRemainingBytesAsString();
    try {
        run(atDecryption, key, QString::fromUtf8(rest.data(), qsizetype(rest.size())));
    } catch (const PennyloftError &) {
    }
    if (run(atDecryption, key, run(atEncryption, key, plain)) != plain)
        std::abort();
    return 0;
}
