#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// The borderless progress window shown while a program loads its lookups
// after connecting. The caller drives it: start, one step before each piece
// of work, close at the end.
class TfrmWelcome : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmWelcome(QWidget *parent = nullptr);

    // Shows the window centred on the screen with an empty bar of stepCount steps.
    void start(int stepCount);

    // Sets the bar to position and the step text, and paints both at once:
    // the loading that follows runs without returning to the event loop.
    void NewStep(const QString &text, int position);
    void setStep(int index, const QString &text) { NewStep(text, index); }

    QString stepText() const;
    int position() const;
    int stepCount() const;

private:
    QLabel *m_heading = nullptr;
    QLabel *m_step = nullptr;
    QProgressBar *m_bar = nullptr;
};
