// Answers to dialogs meet the dialog they expect: another one fails the test, naming both,
// instead of crashing on a bad cast.
#pragma once

#include <QTest>
#include <QWidget>

// The dialog shown as the class the answer expects; nullptr, after failing the running test at
// the caller's line, when another dialog opened (ModalAnswers then ends the dialog, so the test
// goes on to its end rather than waiting on it). The caller's place comes from __builtin_FILE
// and __builtin_LINE: clang 14, which the sanitizer build uses, has no std::source_location.
template <typename Dialog>
Dialog *ExpectDialog(QWidget &shown, const char *file = __builtin_FILE(),
                     int line = __builtin_LINE())
{
    auto *dialog = qobject_cast<Dialog *>(&shown);
    if (!dialog) {
        const QString message = QStringLiteral("expected %1, but %2 opened")
                                    .arg(QLatin1String(Dialog::staticMetaObject.className()),
                                         QLatin1String(shown.metaObject()->className()));
        QTest::qFail(qPrintable(message), file, line);
    }
    return dialog;
}
