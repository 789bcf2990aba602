// The main window and every dialog as a screen reader reads them: each control has a name, the
// labels that name controls are their buddies beside them, and a click on a label acts on its box.
#include "MainWindowFixture.h"

#include "printing/frmReportDlgu.h"
#include "register/frmEditPWu.h"
#include "register/frmPWu.h"
#include "ui/PreferencesSettings.h"
#include "ui/frmEditu.h"
#include "ui/frmFindu.h"
#include "ui/frmPreferencesu.h"
#include "ui/frmTransactionu.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QtTest>

namespace {

// The window under test; the main window is the fixture's own.
std::unique_ptr<QWidget> makeWindow(const QString &name, TfrmMain &main)
{
    if (name == "transaction")
        return std::make_unique<TfrmTransaction>(&main);
    if (name == "list editor")
        return std::make_unique<TfrmEdit>(&main);
    if (name == "find")
        return std::make_unique<TfrmFind>(&main);
    if (name == "preferences")
        return std::make_unique<TfrmPreferences>(TPreferences::Read(main.Settings()), &main);
    if (name == "password prompt")
        return std::make_unique<TfrmPW>(QStringLiteral("b.pnl"), &main);
    if (name == "set password")
        return std::make_unique<TfrmEditPW>(&main);
    if (name == "print wizard")
        return std::make_unique<TfrmReportDlg>(&main);
    if (name == "check details") {
        auto wizard = std::make_unique<TfrmReportDlg>(&main);
        wizard->tabsPrint->setCurrentWidget(wizard->tabCheckDetails);
        return wizard;
    }
    return nullptr;
}

bool insideCompoundControl(const QWidget *widget)
{
    for (const QObject *up = widget->parent(); up != nullptr; up = up->parent()) {
        if (qobject_cast<const QComboBox *>(up) || qobject_cast<const QAbstractSpinBox *>(up)
            || qobject_cast<const QAbstractItemView *>(up))
            return true;
    }
    return false;
}

// The controls a user reaches, besides buttons that show their own text.
QList<QWidget *> namedControls(QWidget &window)
{
    QList<QWidget *> controls;
    for (QWidget *widget : window.findChildren<QWidget *>()) {
        const auto *button = qobject_cast<QAbstractButton *>(widget);
        const bool control =
            (button != nullptr && button->text().isEmpty()) || qobject_cast<QLineEdit *>(widget)
            || qobject_cast<QComboBox *>(widget) || qobject_cast<QAbstractSpinBox *>(widget)
            || qobject_cast<QPlainTextEdit *>(widget)
            || (qobject_cast<QAbstractItemView *>(widget) && !qobject_cast<QHeaderView *>(widget));
        // Qt's own parts (qt_...) come with their names.
        if (control && !insideCompoundControl(widget)
            && !widget->objectName().startsWith(QLatin1String("qt_")))
            controls << widget;
    }
    return controls;
}

QString describe(QWidget *widget)
{
    return QString::fromLatin1(widget->metaObject()->className()) + ' ' + widget->objectName();
}

// Pixels from the end of a label's text to the control it names, beside it on the right.
int textGap(const QLabel &label, const QWidget &control)
{
    const QRect text = QStyle::alignedRect(
        label.layoutDirection(), QStyle::visualAlignment(label.layoutDirection(), label.alignment()),
        QSize(label.fontMetrics().horizontalAdvance(label.text()), label.height()),
        label.contentsRect().adjusted(label.indent() > 0 ? label.indent() : 0, 0,
                                      label.indent() > 0 ? -label.indent() : 0, 0));
    const QWidget *window = label.window();
    return control.mapTo(window, QPoint()).x() - label.mapTo(window, text.topRight()).x() - 1;
}

} // namespace

class tst_Accessibility : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainWindowFixture> f;

private slots:
    void init() { f = std::make_unique<MainWindowFixture>(); }
    void cleanup() { f.reset(); }

    void windows_data()
    {
        QTest::addColumn<QString>("window");
        // The range of each window's gaps between a label's text and the control it names.
        QTest::addColumn<int>("minimumGap");
        QTest::addColumn<int>("maximumGap");
        QTest::newRow("main window") << "main window" << 0 << 0;
        QTest::newRow("transaction") << "transaction" << 9 << 13;
        QTest::newRow("list editor") << "list editor" << 0 << 0;
        QTest::newRow("find") << "find" << 12 << 13;
        QTest::newRow("preferences") << "preferences" << 9 << 11;
        QTest::newRow("password prompt") << "password prompt" << 0 << 0;
        QTest::newRow("set password") << "set password" << 16 << 16;
        QTest::newRow("print wizard") << "print wizard" << 0 << 0;
        QTest::newRow("check details") << "check details" << 7 << 7;
    }

    // Catches a control a screen reader announces without a name, a label that names a
    // control without being its buddy or away from it, or a click on a label that leaves its box
    // unchanged.
    void windows()
    {
        QFETCH(QString, window);
        QFETCH(int, minimumGap);
        QFETCH(int, maximumGap);
        std::unique_ptr<QWidget> dialog = makeWindow(window, *f->window);
        QWidget &shown = dialog ? *dialog : *f->window;
        shown.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown, WindowTimeoutMs));

        for (QWidget *control : namedControls(shown)) {
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
            QVERIFY2(accessible && !accessible->text(QAccessible::Name).isEmpty(),
                     qPrintable(describe(control)));
        }
        for (QLabel *label : shown.findChildren<QLabel *>()) {
            QWidget *control = label->buddy();
            if (control == nullptr)
                continue;
            QCOMPARE(control->accessibleName(), label->text());
            if (label->isVisible() && control->isVisible()) {
                const int gap = textGap(*label, *control);
                QVERIFY2(gap >= minimumGap && gap <= maximumGap,
                         qPrintable(label->text() + ": " + QString::number(gap)));
            }
            auto *box = qobject_cast<QAbstractButton *>(control);
            if (box == nullptr || !label->isVisible() || !box->isEnabled())
                continue;
            const bool before = box->isChecked();
            QTest::mouseClick(label, Qt::LeftButton);
            // A radio button is selected, a check box toggled (and toggled back).
            const bool radio = qobject_cast<QRadioButton *>(box) != nullptr;
            QVERIFY2(box->isChecked() == (radio || !before), qPrintable(label->text()));
            if (!radio)
                QTest::mouseClick(label, Qt::LeftButton);
        }
    }
};

QTEST_MAIN(tst_Accessibility)
#include "tst_accessibility.moc"
