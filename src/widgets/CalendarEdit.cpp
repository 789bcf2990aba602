#include "widgets/CalendarEdit.h"

#include "settings/LocaleDates.h"

#include <QKeyEvent>

namespace {

bool isModifier(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
        return true;
    default:
        return false;
    }
}

bool typesText(const QKeyEvent *event)
{
    return !event->text().isEmpty() && event->text().at(0).isPrint();
}

} // namespace

CalendarEdit::CalendarEdit(QWidget *parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(FourDigitYearDateFormat());
}

// A separator of the date format: its marks between the day, month and year.
bool CalendarEdit::isSeparator(const QKeyEvent *event) const
{
    const QString text = event->text();
    return text.size() == 1 && !text.at(0).isLetterOrNumber() && text.at(0).isPrint()
           && displayFormat().contains(text);
}

bool CalendarEdit::leavesSection(const QKeyEvent *event) const
{
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return isSeparator(event);
    }
}

bool CalendarEdit::showsNoDate() const
{
    return !specialValueText().isEmpty() && date() == minimumDate();
}

bool CalendarEdit::completeShortYear()
{
    const QString yearText = sectionText(YearSection);
    if (yearText.isEmpty() || yearText.size() > 2)
        return false;
    bool yearRead = false;
    bool monthRead = false;
    bool dayRead = false;
    const int year = yearText.toInt(&yearRead);
    const int month = sectionText(MonthSection).toInt(&monthRead);
    const int day = sectionText(DaySection).toInt(&dayRead);
    const QDate typed(YearFromTwoDigits(year), month, day);
    if (!yearRead || !monthRead || !dayRead || !typed.isValid())
        return false;
    setDate(typed);
    return true;
}

void CalendarEdit::keyPressEvent(QKeyEvent *event)
{
    // Shift or AltGr held for a separator comes as a key of its own, which changes nothing.
    if (isModifier(event->key())) {
        QDateEdit::keyPressEvent(event);
        return;
    }
    if (m_enteredByTyping && isSeparator(event)) {
        event->accept();
        return;
    }
    // The year is completed before it is left: QDateEdit would put the previous year back for
    // a year it cannot take as typed.
    if (currentSection() == YearSection && leavesSection(event) && completeShortYear())
        setCurrentSection(YearSection);
    // A field without a date starts from today's once a digit is typed into it.
    if (showsNoDate() && typesText(event) && event->text().at(0).isDigit()) {
        setDate(QDate::currentDate());
        setSelectedSection(sectionAt(0));
    }
    const int section = currentSectionIndex();
    QDateEdit::keyPressEvent(event);
    m_enteredByTyping = typesText(event) && currentSectionIndex() > section;
}

void CalendarEdit::mousePressEvent(QMouseEvent *event)
{
    m_enteredByTyping = false;
    QDateEdit::mousePressEvent(event);
}

void CalendarEdit::focusOutEvent(QFocusEvent *event)
{
    m_enteredByTyping = false;
    completeShortYear();
    QDateEdit::focusOutEvent(event);
}
