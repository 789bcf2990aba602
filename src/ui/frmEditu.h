// The list editor: adds, changes and deletes the entries of one pick list, kept sorted.
#pragma once

#include <QDialog>
#include <QStringList>

class QAction;
class QLineEdit;
class QListWidget;
class QPushButton;

class TfrmEdit : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmEdit(QWidget *parent = nullptr);

    // The list box's entries; setEntries sorts them, entries() returns them in sorted order.
    void setEntries(const QStringList &entries);
    QStringList entries() const;

    QLineEdit *const edtItem;
    QPushButton *const btnAdd;
    QListWidget *const lbItems;
    QPushButton *const btnOk;
    QAction *const miDeleteSelected; // the list box's context menu

private:
    void addEntry(const QString &text);
    void btnAddClick();
    void lbItemsDblClick();
    void miDeleteSelectedClick();
};
