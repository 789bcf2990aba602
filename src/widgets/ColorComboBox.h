// A drop-down list of the named colours, each with a swatch, and a last item that picks any
// colour (alpha included) through the colour dialog. A colour outside the named ones is shown
// as its own "#aarrggbb" item.
#pragma once

#include <QComboBox>

class ColorComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ColorComboBox(QWidget *parent = nullptr);

    // The ARGB colour of the selected item.
    quint32 color() const;
    void setColor(quint32 argb);

    // The index of the item that opens the colour dialog.
    int customItemIndex() const { return count() - 1; }

private:
    void onActivated(int index);
    int addColorItem(int position, const QString &text, quint32 argb);

    int m_colorIndex = 0; // the selected colour item, restored when the dialog is cancelled
};
