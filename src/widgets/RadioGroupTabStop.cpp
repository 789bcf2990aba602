/*
 * placeTabStop gives StrongFocus to one button and ClickFocus to the others; KeepTabStopOnChecked
 * runs it once and again on every buttonToggled signal.
 */
#include "RadioGroupTabStop.h"

#include <QAbstractButton>
#include <algorithm>
#include <QButtonGroup>

namespace {

bool canTakeFocus(const QAbstractButton *button)
{
    return !button->isHidden() && button->isEnabled();
}

void placeTabStop(const QButtonGroup &group)
{
    const QList<QAbstractButton *> buttons = group.buttons();
    QAbstractButton *stop = group.checkedButton();
    // Without a usable ticked button, the first shown and enabled one in group order takes the
    // stop; if none qualifies, every button gets ClickFocus.
    if (!stop || !canTakeFocus(stop)) {
        const auto first = std::find_if(buttons.begin(), buttons.end(), canTakeFocus);
        stop = first == buttons.end() ? nullptr : *first;
    }
    // The others still take focus from a click and from the arrow keys.
    for (QAbstractButton *button : buttons)
        button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

} // namespace

void KeepTabStopOnChecked(QButtonGroup &group)
{
    placeTabStop(group);
    QObject::connect(&group, &QButtonGroup::buttonToggled, &group,
                     [&group] { placeTabStop(group); });
}
