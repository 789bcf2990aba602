// The check branch of the print wizard: the check list on tabChooseChecks, its grid and context
// menu, and the check previews that Finish runs.
#include "frmReportDlgu.h"

#include "platform/Interaction.h"
#include "printing/CheckLayouts.h"
#include "printing/CheckList.h"
#include "printing/CheckListModel.h"
#include "printing/CheckTable.h"
#include "printing/report/ReportPreview.h"
#include "register/MemTable.h"
#include "register/RegisterContext.h"
#include "register/TableViewCursor.h"
#include "widgets/ColorComboBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyleOption>
#include <QTableView>

#include <algorithm>

namespace {

TCheckDetails checkDetailsOf(const TfrmReportDlg &wizard)
{
    TCheckDetails details;
    details.PrintCheckNumber = wizard.chkPrintCheckNumber->isChecked();
    details.RoutingNumber = wizard.edtRoutingNumber->text();
    details.AccountNumber = wizard.edtAccountNumber->text();
    details.PersonalInfo = wizard.edtPersonalInfo->toPlainText();
    details.BankingInfo = wizard.edtBankingInfo->toPlainText();
    details.TopMargin = wizard.edtTopMargin->text();
    details.Labels = wizard.chkLabels->isChecked();
    details.CurrencySymbol = wizard.edtCurrencySymbol->text();
    details.CurrencyWord = wizard.edtCurrencyWord->text();
    details.Lines = wizard.chkLines->isChecked();
    details.CheckColor = QColor::fromRgba(wizard.cboCheckColor->color());
    details.BorderColor = QColor::fromRgba(wizard.cboBorderColor->color());
    return details;
}

// Why the list has nothing to tick: the register holds no check, or the blank-check run has no
// number to start from or no length.
QString emptyCheckListMessage(const TfrmReportDlg &wizard)
{
    if (wizard.chkPrintBlankChecks->isChecked())
        return QStringLiteral("There are no blank checks to print. Enter a starting check number "
                              "and a number of checks other than 0.");
    return QStringLiteral("The register has no checks to print. Checks are the transactions "
                          "whose pay type is a check number.");
}

// Copies the marked checks into tblCheck and shows them in the layout. An empty list, or one
// without a marked check, is said so and nothing is shown.
void previewChecks(TfrmReportDlg &wizard, TCheckLayout layout)
{
    if (wizard.tblRegister->IsEmpty()) {
        Interaction::current().showError(emptyCheckListMessage(wizard));
        return;
    }
    const TCheckDetails details = checkDetailsOf(wizard);
    if (!FillCheckTable(*wizard.tblRegister, *wizard.tblCheck, details.RoutingNumber,
                        details.AccountNumber)) {
        Interaction::current().showError(
            QStringLiteral("You must check at least one Print checkbox."));
        return;
    }
    wizard.frxDBDataset1 = wizard.tblCheck;
    BuildCheckReport(wizard.frxReport1, layout, *wizard.frxDBDataset1, details);
    wizard.frxReport1.DocumentName = PrintDocumentName(QStringLiteral("Checks"));
    ShowReport(wizard.frxReport1, &wizard);
}

// The width the column's title needs, whole and beside the sort arrow, at the header's font.
int titleWidth(const QHeaderView &header, int column)
{
    QStyleOptionHeader title;
    title.initFrom(&header);
    title.orientation = Qt::Horizontal;
    title.section = column;
    title.text = CheckListModel::Title(column);
    title.sortIndicator = QStyleOptionHeader::SortDown;
    return header.style()->sizeFromContents(QStyle::CT_HeaderSection, &title, QSize(), &header)
        .width();
}

void showSortIndicator(QHeaderView &header, const CheckListModel &model)
{
    const int column = model.SortColumn();
    header.setSortIndicatorShown(column >= 0);
    header.setSortIndicator(column, Qt::AscendingOrder);
}

} // namespace

// Called once at creation, after the pages are built and before the settings are read.
void TfrmReportDlg::SetupCheckList()
{
    auto *model = new CheckListModel(*tblRegister, gridRegister);
    gridRegister->setModel(model);
    QHeaderView *header = gridRegister->horizontalHeader();
    header->setSectionsClickable(true);
    for (int column = 0; column < CheckListModel::ColumnCount; ++column) {
        gridRegister->setColumnWidth(
            column, std::max(CheckListModel::DefaultWidth(column), titleWidth(*header, column)));
    }

    // A title click sorts the list ascending by that column.
    connect(header, &QHeaderView::sectionClicked, this,
            [model](int column) { model->SortByColumn(column); });
    // The grid's current row and the list's cursor follow each other.
    new TableViewCursor(*gridRegister, *model);
    connect(model, &QAbstractItemModel::modelReset, this,
            [model, header] { showSortIndicator(*header, *model); });
}

void TfrmReportDlg::PopulateCheckTable()
{
    if (chkPrintBlankChecks->isChecked())
        FillBlankCheckList(*tblRegister, edtStartingCheckNo->text(), edtNumberofChecks->text());
    else
        FillRegisterCheckList(*tblRegister, RegisterContext::current().Table());
}

void TfrmReportDlg::miCheckAllPrintClick()
{
    SetAllPrint(*tblRegister, true);
}

void TfrmReportDlg::miUncheckAllPrintClick()
{
    SetAllPrint(*tblRegister, false);
}

void TfrmReportDlg::PreviewBusiness()
{
    previewChecks(*this, static_cast<TCheckLayout>(grpChecks->checkedId()));
}

void TfrmReportDlg::PreviewWallet()
{
    previewChecks(*this, TCheckLayout::Wallet3PerPage);
}
