#pragma once

#include <QWidget>

// The base of the manager's child windows: takes its opening number (Tag,
// from 1000 on, for the window panel's order), restores its size when shown
// and keeps it when closed.
class TfrmRM_mdiform : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmRM_mdiform(QWidget *parent = nullptr);

    int Tag() const { return m_tag; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    int m_tag = 0;
    bool m_sizeRestored = false;
};
