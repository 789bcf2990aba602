// The grid's table model over the register table: structure, texts, roles, and how it follows
// the table's changes.
#include "register/MemTable.h"
#include "register/RegisterState.h"
#include "ui/RegisterTableModel.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QFont>
#include <QSignalSpy>
#include <QtTest>

class tst_RegisterModel : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TMemTable> table;
    std::unique_ptr<RegisterTableModel> model;

    void appendRow(const QVariant &income, const QVariant &expense, double balance, bool cleared,
                   const QString &payee = QStringLiteral("Payee"))
    {
        table->Append();
        table->SetValue(QStringLiteral("Date"), QDate(2026, 3, 14));
        table->SetValue(QStringLiteral("Pay Type"), QStringLiteral("101"));
        table->SetValue(QStringLiteral("Payee"), payee);
        table->SetValue(QStringLiteral("Income"), income);
        table->SetValue(QStringLiteral("Expense"), expense);
        table->SetValue(QStringLiteral("Balance"), balance);
        table->SetValue(QStringLiteral("Cleared"), cleared);
        table->Post();
    }

    QVariant cell(int row, int column, int role = Qt::DisplayRole) const
    {
        return model->data(model->index(row, column), role);
    }

private slots:
    void init()
    {
        QLocale::setDefault(QLocale::c());
        GridFontColor = 0xFF000000;
        GridNegativeColor = 0xFFFF0000;
        GridBackgroundColor = 0xFFFFFFFF;
        GridAlternatingColor = 0xFFD3D3D3;
        GridFontSize = 14;
        table.reset(CreateRegisterTable());
        model = std::make_unique<RegisterTableModel>(*table);
    }

    // Breaks Qt's model contract (row counts, indexes, signals) while rows come, go and move,
    // or passes a change on as a reset, which loses the views' selection and scroll position:
    // a persistent index (what a selection holds) must stay on its transaction throughout.
    void modelContract()
    {
        QAbstractItemModelTester tester(model.get(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(model.get(), &QAbstractItemModel::modelReset);
        QSignalSpy moves(model.get(), &QAbstractItemModel::rowsMoved);
        appendRow(10.0, QVariant(), 10, false, QStringLiteral("M"));
        appendRow(QVariant(), 2.5, 7.5, true, QStringLiteral("C"));
        table->SetIndexFieldNames(QStringLiteral("Payee:AN")); // C M
        QCOMPARE(resets.count(), 1);
        const QPersistentModelIndex m = model->index(1, RegisterTableModel::ColPayee);
        const auto payeeOfM = [&] { return m.data().toString(); };

        appendRow(1.0, QVariant(), 8.5, false, QStringLiteral("G")); // C G M
        QCOMPARE(m.row(), 2);
        table->Edit();
        table->SetValue(QStringLiteral("Payee"), QStringLiteral("Z")); // down: C M Z
        table->Post();
        QCOMPARE(m.row(), 1);
        table->Edit();
        table->SetValue(QStringLiteral("Payee"), QStringLiteral("A")); // up: A C M
        table->Post();
        QCOMPARE(m.row(), 2);
        table->First();
        table->Delete(); // C M
        QCOMPARE(m.row(), 1);
        QCOMPARE(payeeOfM(), QStringLiteral("M"));
        QCOMPARE(moves.count(), 2);
        QCOMPARE(resets.count(), 1);

        table->BeginUpdate();
        appendRow(1.0, QVariant(), 8.5, false, QStringLiteral("B"));
        table->SetIndexFieldNames(QStringLiteral("Payee:DN"));
        table->EndUpdate();
        QCOMPARE(resets.count(), 2);
        table->EmptyDataSet();
        QCOMPARE(model->rowCount(), 0);
    }

    // The invalid index is no cell: asking about it must not warn (checkIndex() would).
    void invalidIndex()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        appendRow(1.0, QVariant(), 1, false);
        QCOMPARE(model->data(QModelIndex()), QVariant());
        QCOMPARE(model->flags(QModelIndex()), Qt::NoItemFlags);
        QCOMPARE(model->data(model->index(0, RegisterTableModel::ColBalance)).toString(),
                 QStringLiteral("1.00"));
    }

    // Wrong titles, order or column count; ID must not be shown.
    void columnsAndTitles()
    {
        const QStringList titles = {"Date",    "Pay Type", "Payee",   "Memo",
                                    "Income", "Expense",  "Balance", "Cleared"};
        QCOMPARE(model->columnCount(), titles.size());
        for (int column = 0; column < titles.size(); ++column)
            QCOMPARE(model->headerData(column, Qt::Horizontal).toString(), titles[column]);
    }

    // Amounts must show "#.00" (".00", no thousands separator), empty when without value;
    // dates with four-digit years; Cleared as a check box and no text.
    void texts()
    {
        appendRow(1234.5, QVariant(), 0, true);
        appendRow(QVariant(), 0.5, -0.01, false);
        QCOMPARE(cell(0, RegisterTableModel::ColIncome).toString(), QStringLiteral("1234.50"));
        QCOMPARE(cell(0, RegisterTableModel::ColExpense).toString(), QString());
        QCOMPARE(cell(0, RegisterTableModel::ColBalance).toString(), QStringLiteral(".00"));
        QCOMPARE(cell(1, RegisterTableModel::ColExpense).toString(), QStringLiteral(".50"));
        QCOMPARE(cell(1, RegisterTableModel::ColBalance).toString(), QStringLiteral("-.01"));
        QVERIFY(cell(0, RegisterTableModel::ColDate).toString().contains(QStringLiteral("2026")));
        QCOMPARE(cell(0, RegisterTableModel::ColCleared, Qt::CheckStateRole).toInt(),
                 int(Qt::Checked));
        QCOMPARE(cell(1, RegisterTableModel::ColCleared, Qt::CheckStateRole).toInt(),
                 int(Qt::Unchecked));
        QVERIFY(cell(0, RegisterTableModel::ColCleared).isNull());
        QVERIFY(!(model->flags(model->index(0, 0)) & Qt::ItemIsEditable));
        QVERIFY(!(model->flags(model->index(0, 7)) & Qt::ItemIsUserCheckable));
    }

    // Only a negative Balance takes the negative colour (zero does not, nor Income/Expense);
    // odd rows of the current order take the alternating background.
    void colours()
    {
        appendRow(QVariant(), 5.0, 0, false);
        appendRow(QVariant(), 5.0, -0.01, false);
        appendRow(QVariant(), 5.0, -3, false);
        const auto foreground = [&](int row, int column) {
            return cell(row, column, Qt::ForegroundRole).value<QColor>().rgba();
        };
        const auto background = [&](int row) {
            const QVariant colour = cell(row, RegisterTableModel::ColPayee, Qt::BackgroundRole);
            return colour.value<QColor>().rgba();
        };
        QCOMPARE(foreground(0, RegisterTableModel::ColBalance), GridFontColor);
        QCOMPARE(foreground(1, RegisterTableModel::ColBalance), GridNegativeColor);
        QCOMPARE(foreground(1, RegisterTableModel::ColExpense), GridFontColor);
        QCOMPARE(background(0), GridBackgroundColor);
        QCOMPARE(background(1), GridAlternatingColor);
        QCOMPARE(background(2), GridBackgroundColor);

        // Sorted, the colours follow the position, not the row.
        table->SetIndexFieldNames(QStringLiteral("Balance:AN"));
        QCOMPARE(foreground(0, RegisterTableModel::ColBalance), GridNegativeColor);
        QCOMPARE(background(1), GridAlternatingColor);
    }

    // Amounts right-aligned, texts left; the font is GridFontSize pixels for cells and titles.
    void alignmentAndFont()
    {
        appendRow(1.0, QVariant(), 1, false);
        const auto horizontal = [&](int column) {
            return Qt::Alignment(cell(0, column, Qt::TextAlignmentRole).toInt())
                & Qt::AlignHorizontal_Mask;
        };
        QCOMPARE(horizontal(RegisterTableModel::ColIncome), Qt::AlignRight);
        QCOMPARE(horizontal(RegisterTableModel::ColBalance), Qt::AlignRight);
        QCOMPARE(horizontal(RegisterTableModel::ColPayee), Qt::AlignLeft);
        GridFontSize = 20;
        QCOMPARE(cell(0, 0, Qt::FontRole).value<QFont>().pixelSize(), 20);
        const QVariant titleFont = model->headerData(0, Qt::Horizontal, Qt::FontRole);
        QCOMPARE(titleFont.value<QFont>().pixelSize(), 20);
    }

    // A command inside the update bracket must reach the view as one signal, not one per row:
    // a reset when rows came or went, else one change over the rows whose values changed.
    void oneSignalPerBracket()
    {
        QSignalSpy resets(model.get(), &QAbstractItemModel::modelReset);
        QSignalSpy changes(model.get(), &QAbstractItemModel::dataChanged);
        table->BeginUpdate();
        for (int i = 0; i < 5; ++i)
            appendRow(1.0, QVariant(), i, false);
        table->First();
        table->Edit();
        table->SetValue(QStringLiteral("Payee"), QStringLiteral("x"));
        table->Post();
        table->EndUpdate();
        QCOMPARE(resets.count(), 1);
        QCOMPARE(changes.count(), 0);
        QCOMPARE(model->rowCount(), 5);

        table->BeginUpdate();
        for (int row : {3, 1}) {
            table->SetRecNo(row + 1);
            table->PostValue(table->FieldIndex(QStringLiteral("Balance")), 9.0);
        }
        table->EndUpdate();
        QCOMPARE(resets.count(), 1);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.first().at(0).toModelIndex().row(), 1);
        QCOMPARE(changes.first().at(1).toModelIndex().row(), 3);
    }
};

QTEST_MAIN(tst_RegisterModel)
#include "tst_registermodel.moc"
