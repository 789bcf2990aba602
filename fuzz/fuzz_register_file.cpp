// Opening a register file as the program does: CheckPassword (answering the prompt with the
// seed files' password), Load and the balances. Whatever the bytes, a refused file is an error
// a user can read, and it leaves the register shown as it was.
#include "FuzzSupport.h"

#include "ScriptedInteraction.h"
#include "TestRegisterContext.h"
#include "platform/PennyloftError.h"
#include "register/MemTable.h"
#include "register/Utility.h"

#include <cstdlib>

namespace {
const QString shownBefore = QStringLiteral("shown before");

bool showsTheRegisterBefore(const TMemTable &table)
{
    return table.RecordCount() == 1
        && table.TextAt(0, table.FieldIndex(QStringLiteral("Payee"))) == shownBefore;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    const QString fileName = WriteInputFile(data, size);
    TestRegisterContext context;
    ScriptedInteraction answers;
    answers.passwordAnswers << FuzzPassword;
    context.appendRow({{QStringLiteral("Payee"), shownBefore}});
    bool loaded = false;
    try {
        if (CheckPassword(fileName)) {
            Load(fileName);
            loaded = true;
            GetAmounts();
        }
    } catch (const PennyloftError &) {
        if (!loaded && !showsTheRegisterBefore(context.Table()))
            std::abort();
    }
    return 0;
}
