/*
 * Lists each opaque named colour as a swatch item whose data is its ARGB value, with the custom
 * item always last. m_colorIndex follows every selection except the custom item, so color() keeps
 * answering the last real colour while that item is shown, and a cancelled dialog can restore it.
 */
#include "ColorComboBox.h"

#include "platform/Interaction.h"

#include <QColorDialog>
#include <QPixmap>

namespace {
QIcon swatch(quint32 argb)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(QColor::fromRgba(argb));
    return QIcon(pixmap);
}
} // namespace

ColorComboBox::ColorComboBox(QWidget *parent) : QComboBox(parent)
{
    for (const QString &name : QColor::colorNames()) {
        const QColor color(name);
        if (color.alpha() != 255)
            continue; // "transparent"
        // Only the first letter is raised, so "aliceblue" shows as "Aliceblue"; the custom item is
        // not added yet, so count() appends.
        addColorItem(count(), name.left(1).toUpper() + name.mid(1), color.rgba());
    }
    addItem(tr("Custom..."));
    setCurrentIndex(0);
    connect(this, &QComboBox::activated, this, &ColorComboBox::onActivated);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0 && index != customItemIndex())
            m_colorIndex = index;
    });
}

int ColorComboBox::addColorItem(int position, const QString &text, quint32 argb)
{
    insertItem(position, swatch(argb), text, QVariant::fromValue(argb));
    return position;
}

quint32 ColorComboBox::color() const
{
    return itemData(m_colorIndex).value<quint32>();
}

void ColorComboBox::setColor(quint32 argb)
{
    int index = findData(QVariant::fromValue(argb));
    if (index < 0) {
        const QString text = QColor::fromRgba(argb).name(QColor::HexArgb);
        // Inserted at the custom item's index, which pushes that item down so it stays last; a
        // later call with the same value finds this item instead of adding another.
        index = addColorItem(customItemIndex(), text, argb);
    }
    setCurrentIndex(index);
}

void ColorComboBox::onActivated(int index)
{
    if (index != customItemIndex())
        return;
    QColorDialog dialog(QColor::fromRgba(color()), this);
    dialog.setOption(QColorDialog::ShowAlphaChannel);
    if (Interaction::current().execDialog(dialog) == QDialog::Accepted)
        setColor(dialog.currentColor().rgba());
    else
        setCurrentIndex(m_colorIndex);
}
