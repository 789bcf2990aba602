// The program's own Interaction: the real dialogs, answered by a timer the way a user would.
#include "register/frmPWu.h"
#include "ui/QtInteraction.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {
// Runs answer against the modal dialog once it is shown.
void WhenShown(std::function<void(QWidget &)> answer)
{
    QTimer::singleShot(0, [answer] {
        QWidget *dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        answer(*dialog);
    });
}
} // namespace

class tst_QtInteraction : public QObject
{
    Q_OBJECT

private:
    QtInteraction interaction;

private slots:
    // The prompt must give the typed text on Ok and nothing when closed any other way.
    void passwordPrompt()
    {
        WhenShown([](QWidget &dialog) {
            auto &prompt = dynamic_cast<TfrmPW &>(dialog);
            prompt.edtPW->setText(QStringLiteral("open sesame "));
            prompt.btnOk->click();
        });
        QCOMPARE(interaction.promptPassword(), std::optional<QString>("open sesame "));

        WhenShown([](QWidget &dialog) { dialog.close(); });
        QCOMPARE(interaction.promptPassword(), std::nullopt);
    }

    // Yes and No must map to true and false, and CR LF must show as one line break.
    void confirmation()
    {
        QString shown;
        WhenShown([&shown](QWidget &dialog) {
            auto &box = dynamic_cast<QMessageBox &>(dialog);
            shown = box.text();
            box.button(QMessageBox::Yes)->click();
        });
        QVERIFY(interaction.confirm(QStringLiteral("first\r\nsecond")));
        QCOMPARE(shown, QStringLiteral("first\nsecond"));

        WhenShown([](QWidget &dialog) {
            dynamic_cast<QMessageBox &>(dialog).button(QMessageBox::No)->click();
        });
        QVERIFY(!interaction.confirm(QStringLiteral("again?")));
    }
};

QTEST_MAIN(tst_QtInteraction)
#include "tst_qtinteraction.moc"
