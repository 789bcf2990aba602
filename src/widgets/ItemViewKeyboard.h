// Aids for using an item view from the keyboard: the current cell shows a clear frame, so the
// user sees which cell Space ticks and the arrow keys leave, and the context menu opens with
// Shift+F10 or the Menu key at that cell.
#pragma once

class QAbstractItemView;

// Gives the view a delegate that paints as QStyledItemDelegate does and frames the current cell
// while the view has the focus.
void FrameCurrentCell(QAbstractItemView &view);

// Shift+F10 and the Menu key open the view's context menu (as its context-menu policy says) at
// the current cell, or at the top of the view when there is none.
void OpenContextMenuFromKeyboard(QAbstractItemView &view);
