// The process-wide register context: what the register routines (Utility) reach of the main
// window without taking it as an argument. The main window installs itself at creation; a test
// installs a headless context instead.
#pragma once

#include <QString>

class TMemTable;
class TCustomIniFile;

class RegisterContext
{
public:
    virtual ~RegisterContext() = default;

    // The open register, tblRegister.
    virtual TMemTable &Table() = 0;
    // The grid's update bracket: bulk changes repaint once, at the outermost end.
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    // The status-bar texts lblActual and lblBank.
    virtual void SetActualText(const QString &text) = 0;
    virtual void SetBankText(const QString &text) = 0;
    virtual QString ActualText() const = 0;
    virtual QString BankText() const = 0;
    // The program's one settings store, FIniFile.
    virtual TCustomIniFile &Settings() = 0;

    static RegisterContext &current();
    static void install(RegisterContext *context);
};

// Closes the grid's update bracket on every way out of a scope.
class GridUpdateGuard
{
public:
    explicit GridUpdateGuard(RegisterContext &context) : m_context(context)
    {
        m_context.BeginUpdate();
    }
    ~GridUpdateGuard() { m_context.EndUpdate(); }
    GridUpdateGuard(const GridUpdateGuard &) = delete;
    GridUpdateGuard &operator=(const GridUpdateGuard &) = delete;

private:
    RegisterContext &m_context;
};
