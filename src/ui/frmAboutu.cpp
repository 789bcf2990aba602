/*
 * Builds the about box by hand at a fixed 400 by 251 size: an icon, four centred labels at fixed
 * positions, and an Ok button that closes the window.
 */
#include "frmAboutu.h"

#include "widgets/ScreenPlacement.h"

#include <QLabel>
#include <QPushButton>

namespace {
QLabel *AddLabel(QWidget *parent, const QString &text, int pixelSize, int top, int height)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    // Every label spans x 75 to 325, so its text is centred in the 400-pixel-wide window.
    label->setGeometry(75, top, 250, height);
    return label;
}
} // namespace

TfrmAbout::TfrmAbout(QWidget *parent) : QWidget(parent, Qt::Dialog)
{
    // Closing only hides the window; whoever created it keeps ownership.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(400, 251);
    CentreOnScreen(*this);

    auto *picture = new QLabel(this);
    picture->setPixmap(QIcon(QStringLiteral(":/icons/cheque.png")).pixmap(64, 64));
    picture->setGeometry(32, 16, 64, 64);

    AddLabel(this, QStringLiteral("Pennyloft"), 20, 16, 31);
    // PENNYLOFT_VERSION must be a string literal, since it is pasted next to "Version " inside
    // QStringLiteral.
    AddLabel(this, QStringLiteral("Version " PENNYLOFT_VERSION), 16, 53,
             25)->setObjectName(QStringLiteral("lblVersion"));
    AddLabel(this, QStringLiteral("A checkbook register"), 16, 82, 25);
    AddLabel(this, QStringLiteral("for your desktop"), 16, 112, 25);

    Button1 = new QPushButton(QStringLiteral("Ok"), this);
    QFont buttonFont = Button1->font();
    buttonFont.setPixelSize(13);
    Button1->setFont(buttonFont);
    Button1->setGeometry(160, 192, 80, 22);
    connect(Button1, &QPushButton::clicked, this, &QWidget::close);
}
