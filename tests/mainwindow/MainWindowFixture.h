// A main window under test: a private HOME (fresh settings), a scripted Interaction answering
// every dialog, and helpers to write register files and to read the register shown.
#pragma once

#include "PrivateHome.h"
#include "ScriptedInteraction.h"
#include "register/Encryp.h"
#include "register/MemTable.h"
#include "register/RegisterState.h"
#include "ui/frmMainu.h"

#include <QFile>
#include <QStringList>
#include <memory>

class MainWindowFixture
{
public:
    MainWindowFixture() { start(); }
    ~MainWindowFixture() { window.reset(); }

    void start() { window = std::make_unique<TfrmMain>(); }
    void restart()
    {
        window.reset();
        start();
    }

    QString path(const QString &name) const { return home.path() + QLatin1Char('/') + name; }

    // Writes a register file whose rows have these payees (income 1 each, no date), enciphered
    // when a password is given. Returns its path.
    QString writeRegister(const QString &name, const QStringList &payees,
                          const QString &password = QString()) const
    {
        const QString saved = RegisterPassword;
        RegisterPassword = password;
        const QChar bel(7);
        QString text = QString(QChar(0xFEFF));
        const QStringList titles = {"Date", "Pay Type", "Payee", "Memo", "Income", "Expense",
                                    "Balance", QStringLiteral("Cleared") + bel};
        QStringList header;
        for (const QString &title : titles)
            header << Encrypt(title);
        text += header.join(bel) + QLatin1Char('\n');
        for (const QString &payee : payees) {
            for (const QString &field : QStringList{"", "", payee, "", "1", "", "1", "o"})
                text += Encrypt(field) + bel;
            text += QLatin1Char('\n');
        }
        RegisterPassword = saved;
        return writeText(name, text);
    }

    QString writeText(const QString &name, const QString &text) const
    {
        QFile file(path(name));
        file.open(QIODevice::WriteOnly);
        file.write(text.toUtf8());
        return file.fileName();
    }

    // Payees of the register shown, in the grid's order.
    QStringList payees() const
    {
        QStringList shown;
        const int payee = window->tblRegister->FieldIndex(QStringLiteral("Payee"));
        for (int row = 0; row < window->tblRegister->RecordCount(); ++row)
            shown << window->tblRegister->TextAt(row, payee);
        return shown;
    }

    PrivateHome home;
    ScriptedInteraction interaction;
    std::unique_ptr<TfrmMain> window;
};
