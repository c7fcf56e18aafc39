#pragma once

#include <QWidget>

class QLabel;

// A borderless note in the middle of the screen while the exit copy and the
// clean-up of old copies run.
class TfrmBackupMes : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmBackupMes(QWidget *parent = nullptr);

    // Shows the text and paints it at once: the work that follows blocks.
    void showText(const QString &text);
    QString text() const;

private:
    QLabel *m_label;
};
