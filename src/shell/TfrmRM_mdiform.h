#pragma once

#include <QWidget>

class Session;

// The base of the manager's child windows: takes its opening number (Tag,
// from 1000 on, for the window panel's order), restores its size when shown
// (else opens at its default size), fits inside the main window's work area,
// and keeps its size when closed.
class TfrmRM_mdiform : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmRM_mdiform(Session &session, QWidget *parent = nullptr);

    Session &session() const { return m_session; }

    int Tag() const { return m_tag; }
    // The size the window opens at while no size of it is stored; in the
    // main window it is kept inside the work area either way.
    void setDefaultSize(const QSize &size) { m_defaultSize = size; }
    QSize defaultSize() const { return m_defaultSize; }

signals:
    // The window became the main window's active child (its status text is due).
    void activated();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:

    Session &m_session;
    int m_tag = 0;
    QSize m_defaultSize;
    bool m_sizeRestored = false;
};
