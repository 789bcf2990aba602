// A date field with a calendar pop-up, in the user's short date format with a four-digit year,
// that takes a date typed the ways people write it: with or without separators, with one- or
// two-digit days and months, and with a four- or two-digit year.
#pragma once

#include <QDateEdit>

class CalendarEdit : public QDateEdit
{
    Q_OBJECT

public:
    explicit CalendarEdit(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool isSeparator(const QKeyEvent *event) const;
    bool leavesSection(const QKeyEvent *event) const;
    bool showsNoDate() const;
    // Replaces a year typed with one or two digits by the year it stands for; false when the
    // year section holds no such year.
    bool completeShortYear();

    // The current section was reached by typing (it filled the one before, or a separator was
    // typed): a separator typed now is the one after that section and moves no further.
    bool m_enteredByTyping = false;
};
