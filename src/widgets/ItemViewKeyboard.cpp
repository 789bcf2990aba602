/*
 * FrameCurrentCell swaps in a delegate that paints each cell through QStyledItemDelegate with the
 * focus state removed, then draws its own frame on the focused cell. OpenContextMenuFromKeyboard
 * installs a filter that turns Menu and Shift+F10 into a keyboard context-menu event at the
 * current cell. The view owns both the delegate and the filter.
 */
#include "ItemViewKeyboard.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

class CurrentCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // The style draws its own focus frame only after a Tab and faintly, not to be seen on a
        // selected row; this one is drawn instead.
        QStyleOptionViewItem cell = option;
        cell.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, cell, index);
        if (!(option.state & QStyle::State_HasFocus))
            return;
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        // On a selected cell the frame takes the highlighted-text colour so it stands out against
        // the highlight; elsewhere it takes the highlight colour.
        painter->setPen(QPen(option.palette.color(selected ? QPalette::HighlightedText
                                                           : QPalette::Highlight),
                             2));
        painter->setBrush(Qt::NoBrush);
        // Inset by one pixel so the 2-pixel pen, centred on the rectangle's edge, stays inside the
        // cell.
        painter->drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
        painter->restore();
    }
};

class KeyboardContextMenu : public QObject
{
public:
    explicit KeyboardContextMenu(QAbstractItemView &view) : QObject(&view), m_view(view) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != &m_view || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Modifiers must match exactly, so Ctrl+Shift+F10 or Shift+Menu go on to the view
        // unchanged.
        const bool menuKey = key->key() == Qt::Key_Menu && key->modifiers() == Qt::NoModifier;
        const bool shiftF10 = key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier;
        if (!menuKey && !shiftF10)
            return false;
        const QRect cell = m_view.visualRect(m_view.currentIndex());
        // visualRect is in viewport coordinates and is invalid without a current index, in which
        // case the viewport's corner is used; the point is then mapped to the view, which receives
        // the event.
        const QPoint inViewport = cell.isValid() ? cell.center() : QPoint(0, 0);
        const QPoint at = m_view.viewport()->mapTo(&m_view, inViewport);
        // A keyboard request, as the platform sends for the Menu key where it has one.
        QContextMenuEvent request(QContextMenuEvent::Keyboard, at, m_view.mapToGlobal(at),
                                  key->modifiers());
        QCoreApplication::sendEvent(&m_view, &request);
        // Returning true keeps the key from the view, so it neither moves the current cell nor
        // starts a search.
        return true;
    }

private:
    QAbstractItemView &m_view;
};

} // namespace

void FrameCurrentCell(QAbstractItemView &view)
{
    view.setItemDelegate(new CurrentCellDelegate(&view));
}

void OpenContextMenuFromKeyboard(QAbstractItemView &view)
{
    view.installEventFilter(new KeyboardContextMenu(view));
}
