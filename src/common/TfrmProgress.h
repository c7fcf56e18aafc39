#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

// A small window that counts the steps of a long operation (an export, an
// import, a recalculation) while the operation runs in the same thread.
class TfrmProgress : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmProgress(QWidget *parent = nullptr);

    // Shows the window with a text and the number of steps to come.
    void start(const QString &text, int steps);
    // One step done; the window repaints now and then, not at every step.
    void step();
    int position() const;

private:
    QLabel *m_text;
    QProgressBar *m_bar;
};
