/*
 * Builds the pick-list editor: a line edit and an Add button above a sorted list, an Ok button
 * below, and a Delete Selected context action. Entries reach the list only through addEntry, which
 * wraps each one in PickListItem so that sorting uses PickListLess. Add trims the text and strips
 * control characters. Double-clicking an entry moves its text back into the edit so it can be
 * changed, and deleting asks for confirmation through Interaction. The caller fills the list with
 * setEntries, runs the dialog, then reads entries() back.
 */
#include "frmEditu.h"

#include "PickLists.h"
#include "platform/Interaction.h"
#include "register/Utility.h"
#include "widgets/ScreenPlacement.h"

#include <QAction>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// Keeps the list box in the editor's order, which ignores the case of a-z only.
class PickListItem : public QListWidgetItem
{
public:
    explicit PickListItem(const QString &text) : QListWidgetItem(text) {}
    // QListWidget's sorting calls this operator, so the list order follows PickListLess rather
    // than plain string order.
    bool operator<(const QListWidgetItem &other) const override
    {
        return PickListLess(text(), other.text());
    }
};

} // namespace

TfrmEdit::TfrmEdit(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint),
      edtItem(new QLineEdit(this)),
      btnAdd(new QPushButton(tr("Add"), this)),
      lbItems(new QListWidget(this)),
      btnOk(new QPushButton(tr("Ok"), this)),
      miDeleteSelected(new QAction(tr("Delete Selected"), this))
{
    setWindowTitle(tr("Edit"));
    setObjectName(QStringLiteral("frmEdit"));
    QFont dialogFont = font();
    dialogFont.setPixelSize(14);
    setFont(dialogFont);

    // The editor has no labels: its two controls are named for screen readers.
    edtItem->setAccessibleName(tr("New Entry"));
    lbItems->setAccessibleName(tr("Entries"));
    // Sorting is on before any item is added, so each addItem lands at its sorted place.
    lbItems->setSortingEnabled(true);
    lbItems->setContextMenuPolicy(Qt::ActionsContextMenu);
    lbItems->addAction(miDeleteSelected);
    btnOk->setFixedWidth(80);
    btnAdd->setFixedWidth(80);
    // Return in the edit must not close the editor: it adds the entry instead.
    btnAdd->setAutoDefault(false);
    // With neither button taking Return, Return in the edit reaches only returnPressed, which adds
    // the entry.
    btnOk->setAutoDefault(false);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(27, 24, 27, 20);
    layout->setVerticalSpacing(18);
    layout->addWidget(edtItem, 0, 0);
    layout->addWidget(btnAdd, 0, 1);
    layout->addWidget(lbItems, 1, 0, 1, 2);
    layout->addWidget(btnOk, 2, 0, 1, 2, Qt::AlignHCenter);
    setFixedSize(440, 363);
    CentreOnScreen(*this);

    setTabOrder(edtItem, btnAdd);
    setTabOrder(btnAdd, btnOk);
    edtItem->setFocus();

    connect(btnAdd, &QPushButton::clicked, this, &TfrmEdit::btnAddClick);
    connect(edtItem, &QLineEdit::returnPressed, this, &TfrmEdit::btnAddClick);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(lbItems, &QListWidget::itemDoubleClicked, this, &TfrmEdit::lbItemsDblClick);
    connect(miDeleteSelected, &QAction::triggered, this, &TfrmEdit::miDeleteSelectedClick);
}

// The list is cleared first, so each call replaces the entries. Duplicates are kept as separate
// entries.
void TfrmEdit::setEntries(const QStringList &entries)
{
    lbItems->clear();
    for (const QString &entry : entries)
        addEntry(entry);
}

QStringList TfrmEdit::entries() const
{
    QStringList texts;
    for (int row = 0; row < lbItems->count(); ++row)
        texts << lbItems->item(row)->text();
    return texts;
}

void TfrmEdit::addEntry(const QString &text)
{
    lbItems->addItem(new PickListItem(text));
}

void TfrmEdit::btnAddClick()
{
    const QString text = TrimText(WithoutControlCharacters(edtItem->text()));
    // Input that is blank or made only of control characters adds nothing and stays in the edit.
    if (text.isEmpty())
        return;
    addEntry(text);
    edtItem->clear();
}

void TfrmEdit::lbItemsDblClick()
{
    QListWidgetItem *item = lbItems->currentItem();
    // An item can stay current after its selection is cleared, so it must be both current and
    // selected.
    if (!item || !item->isSelected())
        return;
    edtItem->setText(item->text());
    // Deleting the item takes it out of the list. The text now sits in the edit, so Add puts the
    // changed version back in sorted order.
    delete item;
}

void TfrmEdit::miDeleteSelectedClick()
{
    QListWidgetItem *item = lbItems->currentItem();
    if (!item || !item->isSelected())
        return;
    // The entry is removed only when the user confirms; otherwise the list is unchanged.
    if (Interaction::current().confirm(tr("Delete selected item?")))
        delete item;
}
