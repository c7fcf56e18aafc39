#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

class Session;
class QCheckBox;
class QLabel;
class QMainWindow;
class QPlainTextEdit;
class QPushButton;

// The floating tip-of-the-day window of the manager's workstation. It never
// takes the focus from the window the user works in, and it stays above the
// main window only as its tool window, not above other programs' windows.
class TfrmAssistant : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmAssistant(Session &session, QWidget *parent = nullptr);

    // Which tip is shown (0-based). Browsing changes it for this run only;
    // the stored MesIndex is left alone.
    int TipIndex() const { return m_tipIndex; }
    void setTipIndex(int index);

    QString tipText() const;
    QString tipNumberText() const;

    // Shows the window when hidden and hides it when visible.
    void toggle(QMainWindow *mainWindow);

    // Keeps the window 30 px inside the main window's lower right corner,
    // above its status bar, or in another corner when that one would cover
    // the control that has the focus. The main window calls it when moved or
    // resized, and it is placed again on every show.
    void placeBy(const QMainWindow *mainWindow);
    // Where the window's top left goes, from the outer frames; avoid is the
    // focused control's rectangle (none when invalid).
    static QPoint placement(const QRect &mainFrame, int statusBarHeight, const QSize &assistantFrame,
                            const QRect &avoid = QRect());

    void showNext();
    void showPrevious();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showTip();
    void showOnRunClicked(bool checked);

    Session &m_session;
    int m_tipIndex = 0;
    QLabel *m_number = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    QCheckBox *m_showOnRun = nullptr;
    QPushButton *m_close = nullptr;
};
