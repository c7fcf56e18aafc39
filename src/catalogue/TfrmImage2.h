#pragma once

#include <QDialog>
#include <QImage>

class QLabel;

// A picture shown at its own size; the caller sets the picture and the title.
class TfrmImage2 : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmImage2(QWidget *parent = nullptr);

    void setPicture(const QImage &picture);
    QImage picture() const { return m_picture; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QImage m_picture;
    QLabel *m_image;
};
