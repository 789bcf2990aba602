/*
 * NameControl makes the label the control's buddy and copies the label's text, minus its '&'
 * mnemonic marks, into an accessible name only when the control has none. It then attaches a
 * LabelClick filter that the label owns, so the filter lives and dies with the label.
 */
#include "ControlLabels.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {

// Watches its label for a click and passes it on to the label's buddy.
class LabelClick : public QObject
{
public:
    explicit LabelClick(QLabel *label) : QObject(label), m_label(label)
    {
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_label && event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // Only a left release that ends over the label counts, so a press dragged off the
            // label does nothing.
            if (mouse->button() == Qt::LeftButton
                && m_label->rect().contains(mouse->position().toPoint()))
                actOnBuddy();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void actOnBuddy() const
    {
        QWidget *control = m_label->buddy();
        if (control == nullptr || !control->isEnabled() || !control->isVisible())
            return;
        control->setFocus(Qt::MouseFocusReason);
        // A button is clicked after it takes the focus, which toggles a check box or selects a
        // radio button.
        if (auto *button = qobject_cast<QAbstractButton *>(control))
            button->click();
    }

    QLabel *m_label;
};

} // namespace

void NameControl(QLabel *label, QWidget *control)
{
    label->setBuddy(control);
    if (control->accessibleName().isEmpty())
        control->setAccessibleName(QString(label->text()).remove(QLatin1Char('&')));
    new LabelClick(label);
}
