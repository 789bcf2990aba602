/*
 * Builds the test context: the constructor resets the shared open-register state and installs
 * itself, and the destructor uninstalls it. Update brackets are passed on to the table while being
 * counted, and settings are created on first use.
 */
#include "TestRegisterContext.h"

#include "register/MemTable.h"
#include "register/RegisterState.h"
#include "settings/PrefsIniFile.h"

TestRegisterContext::TestRegisterContext()
    : m_table(CreateRegisterTable())
{
    RegisterFileName = UntitledFileName;
    RegisterModified = false;
    RegisterPassword.clear();
    RegisterContext::install(this);
}

TestRegisterContext::~TestRegisterContext()
{
    RegisterContext::install(nullptr);
}

void TestRegisterContext::BeginUpdate()
{
    // updateDepth falls again in EndUpdate while updateBrackets only grows, so a test can check
    // both that brackets balance and that one was opened at all.
    ++updateDepth;
    ++updateBrackets;
    m_table->BeginUpdate();
}

void TestRegisterContext::EndUpdate()
{
    --updateDepth;
    m_table->EndUpdate();
}

TCustomIniFile &TestRegisterContext::Settings()
{
    if (!m_settings)
        m_settings = CreateUserPreferencesIniFile();
    return *m_settings;
}

void TestRegisterContext::appendRow(std::initializer_list<std::pair<QString, QVariant>> values)
{
    m_table->Append();
    for (const auto &[field, value] : values)
        m_table->SetValue(field, value);
    m_table->Post();
}
