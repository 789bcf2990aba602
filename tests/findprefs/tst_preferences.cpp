// The preferences dialog, its colour combo boxes, the "Preferences" settings it edits and the
// Preferences command that writes them and re-styles the grid.
#include "ExpectedDialog.h"
#include "PrivateHome.h"
#include "RecordingIniFile.h"
#include "ScriptedInteraction.h"
#include "WindowTimeout.h"
#include "register/MemTable.h"
#include "register/RegisterState.h"
#include "ui/RegisterGrid.h"
#include "ui/RegisterTableModel.h"
#include "ui/frmMainu.h"
#include "ui/frmPreferencesu.h"
#include "widgets/ColorComboBox.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QtTest>

namespace {
// A main window whose settings store records every write.
struct PreferencesFixture
{
    PreferencesFixture()
    {
        window.FIniFile = std::make_unique<RecordingIniFile>();
        store = static_cast<RecordingIniFile *>(window.FIniFile.get());
    }
    ~PreferencesFixture() { TPreferences().ApplyToGrid(); }

    // Runs the command; the dialog is answered by `answer`.
    void runPreferences(std::function<int(TfrmPreferences &)> answer)
    {
        interaction.dialogAnswers.enqueue([answer](QDialog &dialog) {
            auto *preferences = ExpectDialog<TfrmPreferences>(dialog);
            return preferences ? answer(*preferences) : int(QDialog::Rejected);
        });
        window.miPreferences->trigger();
        QCOMPARE(interaction.log, QStringList{"dialog: TfrmPreferences"});
    }

    PrivateHome home;
    ScriptedInteraction interaction;
    TfrmMain window;
    RecordingIniFile *store = nullptr;
};

int accepted(TfrmPreferences &)
{
    return QDialog::Accepted;
}
} // namespace

class TestPreferences : public QObject
{
    Q_OBJECT

private slots:
    void defaultsWithoutStoredKeys();
    void labelsStandBesideTheirControls();
    void showsStoredValues();
    void fontSizeOutsideListShowsAndKeeps14_data();
    void fontSizeOutsideListShowsAndKeeps14();
    void customColourThroughColourDialog();
    void okWritesAllEightKeysInOrder();
    void cancelWritesNothing();
    void fontSizeSetsRowHeights_data();
    void fontSizeSetsRowHeights();
    void storedSizeOutsideListIsStoredAs14();
    void gridUsesNewColoursAndKeepsCurrentRow();
};

// Catches labels run up against their controls (or drifted away from them): each right-aligned
// label ends 9 pixels before its control, level with it.
void TestPreferences::labelsStandBesideTheirControls()
{
    RecordingIniFile store;
    TfrmPreferences dialog(TPreferences::Read(store));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog, WindowTimeoutMs));
    const QList<QLabel *> labels = dialog.findChildren<QLabel *>();
    QCOMPARE(labels.size(), 8);
    for (const QLabel *label : labels) {
        const QWidget *control = label->buddy();
        QVERIFY2(control, qPrintable(label->text()));
        const QRect labelBox = label->geometry();
        const QRect controlBox = control->geometry();
        QCOMPARE(controlBox.left() - labelBox.right() - 1, 9);
        QVERIFY(qAbs(labelBox.center().y() - controlBox.center().y()) <= 3);
    }
}

// Catches wrong defaults, or a dialog showing process-wide values instead of the store's.
void TestPreferences::defaultsWithoutStoredKeys()
{
    RecordingIniFile store;
    GridBackgroundColor = 0xFF123456; // the dialog must not show this
    TfrmPreferences dialog(TPreferences::Read(store));

    QCOMPARE(dialog.cboBackgroundColor->color(), 0xFFFFFFFFu);
    QCOMPARE(dialog.cboBackgroundColor->currentText(), QStringLiteral("White"));
    QCOMPARE(dialog.cboFontColor->color(), 0xFF000000u);
    QCOMPARE(dialog.cboNegativeColor->color(), 0xFFFF0000u);
    QCOMPARE(dialog.cboAlternatingColor->color(), 0xFFD3D3D3u);
    QCOMPARE(dialog.cboSelectedColor->color(), 0xFF87CEEBu);
    QCOMPARE(dialog.cboSelectedColor->currentText(), QStringLiteral("Skyblue"));
    QCOMPARE(dialog.cboFontSize->currentText(), QStringLiteral("14"));
    QVERIFY(!dialog.chkNewIncomeCleared->isChecked());
    QCOMPARE(dialog.cboNewCheckNumbers->currentText(), QStringLiteral("Highest"));
    QVERIFY(store.writes.isEmpty());
    GridBackgroundColor = 0xFFFFFFFF;
}

// Catches keys read under the wrong name or colours read unsigned/signed the wrong way.
void TestPreferences::showsStoredValues()
{
    RecordingIniFile store;
    store.WriteInteger("Preferences", "NewCheckNumbers", 0);
    store.WriteBool("Preferences", "NewIncomeCleared", true);
    store.WriteInteger("Preferences", "BackgroundColor", qint32(0xFFFFFFF0)); // ivory
    store.WriteInteger("Preferences", "SelectedColor", qint32(0x80123456));   // no named colour
    store.WriteInteger("Preferences", "FontSize", 24);
    TfrmPreferences dialog(TPreferences::Read(store));

    QCOMPARE(dialog.cboNewCheckNumbers->currentText(), QStringLiteral("Last"));
    QVERIFY(dialog.chkNewIncomeCleared->isChecked());
    QCOMPARE(dialog.cboBackgroundColor->currentText(), QStringLiteral("Ivory"));
    QCOMPARE(dialog.cboSelectedColor->color(), 0x80123456u);
    QCOMPARE(dialog.cboSelectedColor->currentText(), QStringLiteral("#80123456"));
    QCOMPARE(dialog.cboFontSize->currentText(), QStringLiteral("24"));

    const TPreferences chosen = dialog.preferences();
    QCOMPARE(chosen.newCheckNumbers, 0);
    QVERIFY(chosen.newIncomeCleared);
    QCOMPARE(chosen.backgroundColor, 0xFFFFFFF0u);
    QCOMPARE(chosen.selectedColor, 0x80123456u);
    QCOMPARE(chosen.fontSize, 24);
}

// Catches a size outside the list selecting an item, or OK storing it or 0 instead of 14.
void TestPreferences::fontSizeOutsideListShowsAndKeeps14_data()
{
    QTest::addColumn<int>("stored");
    QTest::newRow("below") << 9;
    QTest::newRow("above") << 25;
    QTest::newRow("negative") << -3;
}

void TestPreferences::fontSizeOutsideListShowsAndKeeps14()
{
    QFETCH(int, stored);
    TPreferences preferences;
    preferences.fontSize = stored;
    TfrmPreferences dialog(preferences);

    QCOMPARE(dialog.cboFontSize->currentIndex(), -1);
    QCOMPARE(dialog.cboFontSize->placeholderText(), QStringLiteral("14"));
    QCOMPARE(dialog.preferences().fontSize, 14);
}

// Catches a custom colour lost on OK of the colour dialog, or kept when it is cancelled.
void TestPreferences::customColourThroughColourDialog()
{
    ScriptedInteraction interaction;
    ColorComboBox combo;
    combo.setColor(0xFF0000FF);
    const auto chooseCustom = [&combo] {
        combo.setCurrentIndex(combo.customItemIndex());
        emit combo.activated(combo.customItemIndex());
    };

    interaction.dialogAnswers.enqueue([](QDialog &dialog) {
        auto *colourDialog = ExpectDialog<QColorDialog>(dialog);
        if (!colourDialog)
            return int(QDialog::Rejected);
        colourDialog->setCurrentColor(QColor::fromRgba(0x7F102030));
        return int(QDialog::Accepted);
    });
    chooseCustom();
    QCOMPARE(combo.color(), 0x7F102030u);
    QCOMPARE(combo.currentText(), QStringLiteral("#7f102030"));

    interaction.dialogAnswers.enqueue([](QDialog &) { return int(QDialog::Rejected); });
    chooseCustom();
    QCOMPARE(combo.color(), 0x7F102030u);
    QCOMPARE(combo.currentIndex() == combo.customItemIndex(), false);
    QCOMPARE(interaction.log, QStringList({"dialog: QColorDialog", "dialog: QColorDialog"}));
}

// Catches a key left out, written in another order or type, or a missing synchronisation.
void TestPreferences::okWritesAllEightKeysInOrder()
{
    PreferencesFixture f;
    f.runPreferences(accepted);
    QCOMPARE(f.store->writes, QStringList({"Preferences:NewCheckNumbers=1",
                                           "Preferences:NewIncomeCleared=false",
                                           "Preferences:BackgroundColor=-1",
                                           "Preferences:FontColor=-16777216",
                                           "Preferences:NegativeColor=-65536",
                                           "Preferences:SelectedColor=-7876885",
                                           "Preferences:AlternatingColor=-2894893",
                                           "Preferences:FontSize=14", "UpdateFile"}));
}

// Catches Cancel (or the close button) storing values or changing the grid's settings.
void TestPreferences::cancelWritesNothing()
{
    PreferencesFixture f;
    f.runPreferences([](TfrmPreferences &dialog) {
        dialog.cboBackgroundColor->setColor(0xFF0000FF);
        dialog.cboFontSize->setCurrentText("20");
        dialog.chkNewIncomeCleared->setChecked(true);
        return int(QDialog::Rejected);
    });
    QVERIFY(f.store->writes.isEmpty());
    QCOMPARE(GridBackgroundColor, 0xFFFFFFFFu);
    QCOMPARE(GridFontSize, 14);
    QCOMPARE(f.window.gridRegister->verticalHeader()->defaultSectionSize(), 22);
}

// Catches row heights, title height or title font not following the font size chosen.
void TestPreferences::fontSizeSetsRowHeights_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<int>("height");
    QTest::newRow("24") << "24" << 32;
    QTest::newRow("10") << "10" << 18;
}

void TestPreferences::fontSizeSetsRowHeights()
{
    QFETCH(QString, size);
    QFETCH(int, height);
    PreferencesFixture f;
    f.runPreferences([size](TfrmPreferences &dialog) {
        dialog.cboFontSize->setCurrentText(size);
        return int(QDialog::Accepted);
    });
    QCOMPARE(f.store->values.value("Preferences:FontSize").toInt(), size.toInt());
    QCOMPARE(GridFontSize, size.toInt());
    QCOMPARE(f.window.gridRegister->verticalHeader()->defaultSectionSize(), height);
    QCOMPARE(f.window.gridRegister->horizontalHeader()->height(), height);
    const QVariant titleFont = f.window.registerModel->headerData(
        RegisterTableModel::ColPayee, Qt::Horizontal, Qt::FontRole);
    QCOMPARE(titleFont.value<QFont>().pixelSize(), size.toInt());
}

// Catches a size outside the list kept in the store after OK instead of the 14 shown.
void TestPreferences::storedSizeOutsideListIsStoredAs14()
{
    PreferencesFixture f;
    f.store->WriteInteger("Preferences", "FontSize", 30);
    f.store->writes.clear();
    f.runPreferences([](TfrmPreferences &dialog) {
        return dialog.cboFontSize->currentIndex() == -1 ? int(QDialog::Accepted)
                                                        : int(QDialog::Rejected);
    });
    QCOMPARE(f.store->values.value("Preferences:FontSize").toInt(), 14);
    QCOMPARE(GridFontSize, 14);
}

// Catches a grid still painting the old colours after OK, in its rows or below them, or a current
// row lost on re-styling.
void TestPreferences::gridUsesNewColoursAndKeepsCurrentRow()
{
    PreferencesFixture f;
    TMemTable &table = *f.window.tblRegister;
    for (const QString payee : {"One", "Two", "Three"}) {
        table.Append();
        table.SetValue("Payee", payee);
        table.Post();
    }
    f.window.LocateID(2);
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window, WindowTimeoutMs));

    f.runPreferences([](TfrmPreferences &dialog) {
        dialog.cboBackgroundColor->setColor(0xFF0000FF);
        dialog.cboAlternatingColor->setColor(0xFF00FF00);
        dialog.cboFontColor->setColor(0xFF800080);
        dialog.cboSelectedColor->setColor(0xFFFFA500);
        return int(QDialog::Accepted);
    });

    QCOMPARE(f.window.CurrentID(), 2);
    const RegisterTableModel &model = *f.window.registerModel;
    const auto colourAt = [&model](int row, int role) {
        return model.data(model.index(row, RegisterTableModel::ColMemo), role).value<QColor>();
    };
    QCOMPARE(colourAt(0, Qt::BackgroundRole), QColor(0, 0, 255));
    QCOMPARE(colourAt(1, Qt::BackgroundRole), QColor(0, 255, 0));
    QCOMPARE(colourAt(2, Qt::ForegroundRole), QColor(128, 0, 128));

    // The selected row, the second, is painted in the new selection colour.
    TRegisterGrid &grid = *f.window.gridRegister;
    const QImage painted = grid.viewport()->grab().toImage();
    const QRect memoCell = grid.visualRect(model.index(1, RegisterTableModel::ColMemo));
    QCOMPARE(QColor(painted.pixel(memoCell.center())), QColor(255, 165, 0));
    // The empty area below the rows takes the new background at once.
    const QRect lastRow = grid.visualRect(model.index(2, RegisterTableModel::ColMemo));
    QCOMPARE(QColor(painted.pixel(lastRow.center() + QPoint(0, 3 * lastRow.height()))),
             QColor(0, 0, 255));
}

QTEST_MAIN(TestPreferences)
#include "tst_preferences.moc"
