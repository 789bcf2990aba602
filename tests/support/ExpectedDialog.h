// Answers to dialogs meet the dialog they expect: another one fails the test, naming both,
// instead of crashing on a bad cast.
#pragma once

#include <QTest>
#include <QWidget>
#include <source_location>

// The dialog shown as the class the answer expects; nullptr, after failing the running test at
// the caller's line, when another dialog opened. The answer then ends the dialog (rejects it) so
// that the test goes on to its end rather than waiting on it.
template <typename Dialog>
Dialog *ExpectDialog(QWidget &shown,
                     const std::source_location where = std::source_location::current())
{
    auto *dialog = qobject_cast<Dialog *>(&shown);
    if (!dialog) {
        const QString message = QStringLiteral("expected %1, but %2 opened")
                                    .arg(QLatin1String(Dialog::staticMetaObject.className()),
                                         QLatin1String(shown.metaObject()->className()));
        QTest::qFail(qPrintable(message), where.file_name(), int(where.line()));
    }
    return dialog;
}
