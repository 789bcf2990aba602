// A headless register context for tests: owns a register table, keeps the texts written to the
// two status-bar labels, counts the update brackets and offers the settings store (kept under
// HOME, which every test points at a temporary folder). It installs itself while it lives and
// starts the open-register state afresh ("Untitled", not modified, no password).
#pragma once

#include "register/RegisterContext.h"

#include <QString>
#include <QVariant>
#include <initializer_list>
#include <memory>
#include <utility>

class TestRegisterContext : public RegisterContext
{
public:
    TestRegisterContext();
    ~TestRegisterContext() override;
    TestRegisterContext(const TestRegisterContext &) = delete;
    TestRegisterContext &operator=(const TestRegisterContext &) = delete;

    TMemTable &Table() override { return *m_table; }
    void BeginUpdate() override;
    void EndUpdate() override;
    void SetActualText(const QString &text) override { actualText = text; }
    void SetBankText(const QString &text) override { bankText = text; }
    QString ActualText() const override { return actualText; }
    QString BankText() const override { return bankText; }
    TCustomIniFile &Settings() override;

    // Appends and posts a row with the given field values; other fields stay without value.
    void appendRow(std::initializer_list<std::pair<QString, QVariant>> values);

    QString actualText;
    QString bankText;
    int updateDepth = 0;   // open brackets now
    int updateBrackets = 0; // brackets opened so far

private:
    std::unique_ptr<TMemTable> m_table;
    std::unique_ptr<TCustomIniFile> m_settings;
};
