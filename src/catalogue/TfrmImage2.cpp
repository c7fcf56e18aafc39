/*
 * A dialog with one centred label holding a picture; the dialog takes the picture's own size when
 * it is shown.
 */
#include "TfrmImage2.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

TfrmImage2::TfrmImage2(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmImage2"));
    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_image);
}

void TfrmImage2::setPicture(const QImage &picture)
{
    // The image is kept as well as the pixmap, because showEvent sizes the dialog from it.
    m_picture = picture;
    m_image->setPixmap(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
}

void TfrmImage2::showEvent(QShowEvent *event)
{
    // A null picture leaves the dialog at its current size instead of resizing it to 0x0.
    if (!m_picture.isNull())
        resize(m_picture.size());
    QDialog::showEvent(event);
}
