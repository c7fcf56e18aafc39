#pragma once

#include <QGroupBox>

class QLabel;
class QPushButton;
class QStackedWidget;

// The common look of a report parameter panel: the chosen mode's caption on
// the left (PanelMode), the choice in one line on the right (the details
// panel) and "..." (btnSel) that opens the panel's choice dialog. A panel
// with a static text shows it in place of the details panel when the choice
// is too long for one line.
class TFramePanBase : public QGroupBox
{
    Q_OBJECT
public:
    QLabel *modePanel() const { return m_mode; }
    QLabel *detailsPanel() const { return m_details; }
    QLabel *staticText() const { return m_static; }
    QPushButton *selectButton() const { return m_select; }

protected:
    // detailsName: the details panel's name; staticName: the static text's,
    // none when empty.
    TFramePanBase(const QString &caption, const QString &detailsName, const QString &staticName, QWidget *parent);

    // widthTest: a long text moves to the static text, measured with the
    // font of the panel's dialog.
    void showTexts(const QString &modeCaption, const QString &displayText, bool widthTest, const QFont &dialogFont);
    // The handler of "...".
    virtual void choose() = 0;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitText();

    QLabel *m_mode;
    QStackedWidget *m_stack;
    QLabel *m_details;
    QLabel *m_static = nullptr;
    QPushButton *m_select;
    bool m_widthTest = false;
    QFont m_dialogFont;
};
